/*
 * Checks the running balances of the account statement, CAD_IT_CONTA, and the entries that
 * payments and receipts of titles post to it. Rows are written as SQL text; the database numbers
 * the entries, posts reversals and recomputes balances, and the tests compare the resulting lines,
 * the balance kept on the account and the fixture's list of inconsistent balances. Two tests run
 * case tables that clear the statement before each case. The last one uses a second attachment to
 * show how two settlements of one account affect each other.
 */
#include "database/server_logic/financeiro_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using ExtratoTest = test::FinanceiroTest;
using Linhas = std::vector<std::string>;

// An entry typed on the statement window (numbered by the database).
QString lanca(int conta, const char* data, double debito, double credito) {
    // SEQ is sent as 1 each time and replaced by the next number of the account, which cases rely
    // on when they delete SEQ 2 or 3. QString::arg() writes these doubles with a decimal point
    // whatever the locale, so 25.5 stays valid SQL.
    return QStringLiteral(
               "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, "
               "REFERENCIA, DEBITO, CREDITO) VALUES (1, %1, 1, '%2', 'L', 'R', %3, %4)")
        .arg(conta)
        .arg(QLatin1String(data))
        .arg(debito)
        .arg(credito);
}

// A balance is credit minus debit, summed by date and then by number. In the first back-dated case
// the 50 of day 1 is typed last, yet the lines read 50, then 50 + 100 = 150, then 150 - 20 = 130.
TEST_F(ExtratoTest, BalancesRunInDateAndNumberOrderAndFollowEveryChange) {
    struct Caso {
        const char* nome;
        // One case lowers the first credit from 100 to 90.2 and deletes a credit of 0.1. Together
        // that moves each later balance by 9.9, so the last line goes from 97.7 to 87.8.
        std::vector<QString> comandos;
        // Each line is date, history, debit, credit and balance. In binary floating point 0.1 +
        // 0.2 is slightly more than 0.3, while the expected lines demand exactly 0.3 and then 0.
        Linhas extrato;  // account 1
        // The balance kept on the account itself, which must equal the last line of its statement,
        // or 0 when no line is left.
        const char* saldo_conta;
    } const casos[] = {
        {"entries in date order",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-02", 30, 0)},
         {"2024-03-01|L|0|100|100", "2024-03-02|L|30|0|70"},
         "70"},
        {"a back-dated entry shifts every later balance",
         {lanca(1, "2024-03-05", 0, 100), lanca(1, "2024-03-10", 20, 0),
          lanca(1, "2024-03-01", 0, 50)},
         {"2024-03-01|L|0|50|50", "2024-03-05|L|0|100|150", "2024-03-10|L|20|0|130"},
         "130"},
        {"same-day entries are summed in number order",
         {lanca(1, "2024-03-05", 10, 0), lanca(1, "2024-03-05", 0, 25.5)},
         {"2024-03-05|L|10|0|-10", "2024-03-05|L|0|25.5|15.5"},
         "15.5"},
        {"deleting an entry recomputes from its date and keeps earlier balances",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-05", 40, 0),
          lanca(1, "2024-03-09", 0, 10),
          "DELETE FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1 AND DATA = '2024-03-05'"},
         {"2024-03-01|L|0|100|100", "2024-03-09|L|0|10|110"},
         "110"},
        {"deleting the only entry leaves the account at 0",
         {lanca(1, "2024-03-01", 0, 100), "DELETE FROM CAD_IT_CONTA"},
         {},
         "0"},
        {"an edited amount recomputes the account",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-02", 30, 0),
          "UPDATE CAD_IT_CONTA SET CREDITO = 80 WHERE DATA = '2024-03-01'"},
         {"2024-03-01|L|0|80|80", "2024-03-02|L|30|0|50"},
         "50"},
        {"an entry moved to a later date recomputes from the earlier one",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-02", 30, 0),
          "UPDATE CAD_IT_CONTA SET DATA = '2024-03-03' WHERE DATA = '2024-03-01'"},
         {"2024-03-02|L|30|0|-30", "2024-03-03|L|0|100|70"},
         "70"},
        {"an entry moved to another account leaves both right",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-02", 0, 5),
          "UPDATE CAD_IT_CONTA SET CONTA = 2 WHERE DATA = '2024-03-01'"},
         {"2024-03-02|L|0|5|5"},
         "5"},
        {"tenths summed many times stay at two places",
         {lanca(1, "2024-03-01", 0, 0.1), lanca(1, "2024-03-01", 0, 0.2),
          lanca(1, "2024-03-01", 0.3, 0)},
         {"2024-03-01|L|0|0.1|0.1", "2024-03-01|L|0|0.2|0.3", "2024-03-01|L|0.3|0|0"},
         "0"},
        {"back-dated entries land among same-day entries and shift every later balance",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-05", 10, 0),
          lanca(1, "2024-03-05", 0, 20), lanca(1, "2024-03-10", 5, 0),
          lanca(1, "2024-03-05", 0, 1), lanca(1, "2024-03-01", 0, 7)},
         {"2024-03-01|L|0|100|100", "2024-03-01|L|0|7|107", "2024-03-05|L|10|0|97",
          "2024-03-05|L|0|20|117", "2024-03-05|L|0|1|118", "2024-03-10|L|5|0|113"},
         "113"},
        {"deleting an entry in the middle of a day recomputes the ones after it",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-05", 10, 0),
          lanca(1, "2024-03-05", 0, 20), lanca(1, "2024-03-05", 3, 0),
          lanca(1, "2024-03-06", 0, 1),
          "DELETE FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1 AND SEQ = 3"},
         {"2024-03-01|L|0|100|100", "2024-03-05|L|10|0|90", "2024-03-05|L|3|0|87",
          "2024-03-06|L|0|1|88"},
         "88"},
        {"deleting the last entry leaves the account at the one before it",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-01", 30, 0),
          "DELETE FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1 AND SEQ = 2"},
         {"2024-03-01|L|0|100|100"},
         "100"},
        {"an amount edited in the middle of a day keeps the balances before it",
         {lanca(1, "2024-03-05", 0, 100), lanca(1, "2024-03-05", 10, 0),
          lanca(1, "2024-03-05", 0, 20), lanca(1, "2024-03-07", 1, 0),
          "UPDATE CAD_IT_CONTA SET DEBITO = 40 WHERE EMPRESA = 1 AND CONTA = 1 AND SEQ = 2"},
         {"2024-03-05|L|0|100|100", "2024-03-05|L|40|0|60", "2024-03-05|L|0|20|80",
          "2024-03-07|L|1|0|79"},
         "79"},
        {"an early entry edited and another deleted move every later day by the same amount",
         {lanca(1, "2024-03-01", 0, 100), lanca(1, "2024-03-02", 0, 0.1), lanca(1, "2024-03-04", 12.35, 0),
          lanca(1, "2024-03-04", 0, 7), lanca(1, "2024-03-09", 0.05, 0), lanca(1, "2024-03-20", 0, 3),
          "UPDATE CAD_IT_CONTA SET CREDITO = 90.2 WHERE EMPRESA = 1 AND CONTA = 1 AND SEQ = 1",
          "DELETE FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1 AND SEQ = 2"},
         {"2024-03-01|L|0|90.2|90.2", "2024-03-04|L|12.35|0|77.85", "2024-03-04|L|0|7|84.85",
          "2024-03-09|L|0.05|0|84.8", "2024-03-20|L|0|3|87.8"},
         "87.8"},
        {"deleting a transfer removes both entries and recomputes both accounts",
         {lanca(1, "2024-03-01", 0, 100),
          "INSERT INTO MOV_TRANSF_ENTRE_CONTAS (EMPRESA, NUMERO) VALUES (1, 7)",
          "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
          "CREDITO, TRANSFERENCIA) VALUES (1, 1, 1, '2024-03-02', 'T', 'R', 40, 0, 7)",
          "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
          "CREDITO, TRANSFERENCIA) VALUES (1, 2, 1, '2024-03-02', 'T', 'R', 0, 40, 7)",
          "DELETE FROM MOV_TRANSF_ENTRE_CONTAS WHERE NUMERO = 7"},
         {"2024-03-01|L|0|100|100"},
         "100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptying the table also lets the numbering start at 1 again, which the cases that
        // address an entry by SEQ need.
        sql(QStringLiteral("DELETE FROM CAD_IT_CONTA"));
        for (const auto& comando : c.comandos) {
            sql(comando);
        }
        EXPECT_EQ(extrato(1), c.extrato);
        EXPECT_EQ(saldo_conta(1), c.saldo_conta);
        EXPECT_EQ(saldos_inconsistentes(), Linhas{});
        // Counts surplus entries that share a number. COUNT(DISTINCT) skips nulls, so an entry
        // left without a number makes the difference non-zero too.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT SEQ) FROM CAD_IT_CONTA "
                                       "WHERE CONTA = 1")),
                  "0");
    }
}

// Settlement rows of payable title 1 (supplier 100) and receivable title 1 (customer 200).
QString pagar(int seq, int conta, int forma, const char* data, double valor,
              const char* resto = "0, 0, NULL, NULL") {
    // The rows all settle the same title, so seq must differ between rows that exist together.
    // resto supplies the last four columns as SQL text: interest, discount, issued cheque and
    // received cheque.
    return QStringLiteral(
               "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, "
               "SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, "
               "JUROS_PAGO, DESCONTO_CONCEDIDO, CHEQUE_EMITIDO, CHEQUE_RECEBIDO) VALUES "
               "(1, 'NF', 100, 1, '1', 1, %1, %2, %3, '%4', %5, %6)")
        .arg(seq)
        .arg(conta)
        .arg(forma)
        .arg(QLatin1String(data))
        .arg(valor)
        .arg(QLatin1String(resto));
}
// Takes the same leading arguments as pagar, but the last two values of resto differ: here they
// are the received cheque and the bank fee. With the default fee of 0 a receipt posts a single
// entry.
QString receber(int seq, int conta, int forma, const char* data, double valor,
                const char* resto = "0, 0, NULL, 0") {
    return QStringLiteral(
               "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
               "NUMERO, SERIE, PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, "
               "VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO, "
               "TARIFA_RECEBER) VALUES (1, '001', 'DP', 200, 1, '1', 1, %1, %2, %3, "
               "'%4', %5, %6)")
        .arg(seq)
        .arg(conta)
        .arg(forma)
        .arg(QLatin1String(data))
        .arg(valor)
        .arg(QLatin1String(resto));
}

// A posted entry is not edited. A change that counts adds a reversal on the old date and account
// and then the new posting: raising a payment from 50 to 70 gives -50, back to 0, then -70.
TEST_F(ExtratoTest, SettlementsPostReverseAndRepostOnTheirAccount) {
    struct Caso {
        const char* nome;
        // Payments and receipts differ when only the date changes: the payment is reversed and
        // posted on the new day, while the receipt's entry stays where it was. The cases without
        // back-dating show the same difference for an unchanged interest of 0.
        std::vector<QString> comandos;
        // With accounting orientation a receipt of 100 is a debit and brings -100, then a payment
        // of 30 is a credit and brings -70; the balance is still credit minus debit. The word hoje
        // marks an entry dated the day of the run.
        Linhas extrato;            // account 1
        // Deleting a cheque settlement puts the amount less interest plus discount back on the
        // title: 90 - 0 + 10 takes 100 to 200, and 105 - 5 + 2 takes 100 to 202. The last payment
        // date falls back to the settlement that is left, or to null when there is none.
        const char* titulos = "";  // payable | receivable title 1: SALDO, SALDO_LIQUIDO, ...
    } const casos[] = {
        {"a payment goes out on its payment date",
         {pagar(1, 1, 1, "2024-03-10", 50)},
         {"2024-03-10|Pagto NOTA 1|50|0|-50"}},
        {"a receipt with a bank fee gives two entries",
         {receber(1, 1, 1, "2024-03-10", 100, "0, 0, NULL, 2.5")},
         {"2024-03-10|Recto VENDA 1|0|100|100",
          "2024-03-10|Tarifa Bancaria Ref. Recto VENDA 1|2.5|0|97.5"}},
        {"accounting orientation swaps the sides and the balance falls",
         {"UPDATE CAD_EMPRESA SET UTILIZA_FINANCEIRO_CONTABIL = '2'",
          receber(1, 1, 1, "2024-03-10", 100), pagar(1, 1, 1, "2024-03-11", 30)},
         {"2024-03-10|Recto VENDA 1|100|0|-100", "2024-03-11|Pagto NOTA 1|0|30|-70"}},
        {"the cash-flow switch off posts nothing, not even on change or delete",
         {"UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1'", pagar(1, 1, 1, "2024-03-10", 50),
          receber(1, 1, 1, "2024-03-10", 50), "UPDATE MOV_IT_CONTAS_PAGAR SET VALOR_PAGO = 60",
          "UPDATE MOV_IT_CONTAS_RECEBER SET VALOR_PAGO = 60", "DELETE FROM MOV_IT_CONTAS_PAGAR",
          "DELETE FROM MOV_IT_CONTAS_RECEBER"},
         {}},
        {"a bookkeeping form posts nothing; changed to a cash form it posts the new entry only",
         {pagar(1, 1, 2, "2024-03-10", 50), "UPDATE MOV_IT_CONTAS_PAGAR SET FORMA_PAGAMENTO = 1"},
         {"2024-03-10|Pagto NOTA 1|50|0|-50"}},
        {"a cash form changed to a bookkeeping one posts the reversal only",
         {receber(1, 1, 1, "2024-03-10", 40),
          "UPDATE MOV_IT_CONTAS_RECEBER SET FORMA_PAGAMENTO = 2"},
         {"2024-03-10|Recto VENDA 1|0|40|40", "2024-03-10|Estorno VENDA 1|40|0|0"}},
        {"an update reverses the old amount and posts the new one",
         {pagar(1, 1, 1, "2024-03-10", 50), "UPDATE MOV_IT_CONTAS_PAGAR SET VALOR_PAGO = 70"},
         {"2024-03-10|Pagto NOTA 1|50|0|-50", "2024-03-10|Estorno NOTA 1|0|50|0",
          "2024-03-10|Pagto NOTA 1|70|0|-70"}},
        {"a payment moved from day 5 to day 8 is reversed on day 5 and posted on day 8",
         {pagar(1, 1, 1, "2024-03-05", 50),
          "UPDATE MOV_IT_CONTAS_PAGAR SET DATA_PAGAMENTO = '2024-03-08'"},
         {"2024-03-05|Pagto NOTA 1|50|0|-50", "2024-03-05|Estorno NOTA 1|0|50|0",
          "2024-03-08|Pagto NOTA 1|50|0|-50"}},
        {"a receipt moved to another account leaves the first and reaches the second",
         {receber(1, 1, 1, "2024-03-05", 50), "UPDATE MOV_IT_CONTAS_RECEBER SET CONTA = 2"},
         {"2024-03-05|Recto VENDA 1|0|50|50", "2024-03-05|Estorno VENDA 1|50|0|0"}},
        {"a receipt whose date alone changes posts nothing",
         {receber(1, 1, 1, "2024-03-05", 50),
          "UPDATE MOV_IT_CONTAS_RECEBER SET DATA_PAGAMENTO = '2024-03-09'"},
         {"2024-03-05|Recto VENDA 1|0|50|50"}},
        {"a deleted receipt is reversed with its fee",
         {receber(1, 1, 1, "2024-03-05", 100, "0, 0, NULL, 2.5"),
          "DELETE FROM MOV_IT_CONTAS_RECEBER"},
         {"2024-03-05|Recto VENDA 1|0|100|100",
          "2024-03-05|Tarifa Bancaria Ref. Recto VENDA 1|2.5|0|97.5",
          "2024-03-05|Estorno VENDA 1|100|0|-2.5",
          "2024-03-05|Tarifa Bancaria Ref. Estorno VENDA 1|0|2.5|0"}},
        {"a back-dated payment shifts the later balances",
         {receber(1, 1, 1, "2024-03-10", 100), pagar(1, 1, 1, "2024-03-20", 30),
          pagar(2, 1, 1, "2024-03-01", 10)},
         {"2024-03-01|Pagto NOTA 1|10|0|-10", "2024-03-10|Recto VENDA 1|0|100|90",
          "2024-03-20|Pagto NOTA 1|30|0|60"}},
        {"without back-dating a payment is posted today",
         {"UPDATE CAD_EMPRESA SET LANCAMENTO_RETROATIVO_IT_CONTA = '1'",
          pagar(1, 1, 1, "2024-03-10", 50)},
         {"hoje|Pagto NOTA 1|50|0|-50"}},
        {"without back-dating any change of a payment made another day reposts it today",
         {"UPDATE CAD_EMPRESA SET LANCAMENTO_RETROATIVO_IT_CONTA = '1'",
          pagar(1, 1, 1, "2024-03-10", 50), "UPDATE MOV_IT_CONTAS_PAGAR SET JUROS_PAGO = 0",
          receber(1, 1, 1, "2024-03-10", 20), "UPDATE MOV_IT_CONTAS_RECEBER SET JUROS_PAGO = 0"},
         {"hoje|Pagto NOTA 1|50|0|-50", "hoje|Estorno NOTA 1|0|50|0", "hoje|Pagto NOTA 1|50|0|-50",
          "hoje|Recto VENDA 1|0|20|-30"}},
        {"a payment with a received cheque posts on insert only",
         {pagar(1, 1, 1, "2024-03-10", 50, "0, 0, NULL, 9"),
          "UPDATE MOV_IT_CONTAS_PAGAR SET VALOR_PAGO = 60", "DELETE FROM MOV_IT_CONTAS_PAGAR"},
         {"2024-03-10|Pagto NOTA 1|50|0|-50"}},
        {"a deleted payment by issued cheque reopens its title and posts nothing",
         {pagar(1, 1, 1, "2024-03-10", 40), pagar(2, 1, 1, "2024-03-12", 90, "0, 10, 5, NULL"),
          "DELETE FROM MOV_IT_CONTAS_PAGAR WHERE SEQ = 2"},
         {"2024-03-10|Pagto NOTA 1|40|0|-40"},
         "200|200|2024-03-10 100|100|null|null|null"},
        {"a deleted receipt by cheque reopens its title as not paid in cash",
         {receber(1, 1, 1, "2024-03-10", 105, "5, 2, 8, 0"), "DELETE FROM MOV_IT_CONTAS_RECEBER"},
         {},
         "100|100|null 202|202|null|1|1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // With the switch off, deleting settlements posts no reversals, so this has to come before
        // the two deletes.
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1'"));
        sql(QStringLiteral("DELETE FROM MOV_IT_CONTAS_PAGAR"));
        sql(QStringLiteral("DELETE FROM MOV_IT_CONTAS_RECEBER"));
        sql(QStringLiteral("DELETE FROM CAD_IT_CONTA"));
        // Title balances are written after the deletes, as deleting a cheque settlement adds its
        // amount back to the title.
        sql(
            QStringLiteral("UPDATE MOV_CONTAS_PAGAR SET SALDO = 100, SALDO_LIQUIDO = 100, "
                           "ULTIMA_DATA_PAGAMENTO = NULL"));
        sql(
            QStringLiteral("UPDATE MOV_CONTAS_RECEBER SET SALDO = 100, SALDO_LIQUIDO = 100, "
                           "ULTIMA_DATA_PAGAMENTO = NULL, ENTRADA = NULL, A_VISTA = NULL"));
        // The state each case starts from: cash flow posted, ordinary sides, back-dating allowed.
        // Cases turn single switches over in their own commands, and this puts them back.
        sql(QStringLiteral(
            "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', "
            "UTILIZA_FINANCEIRO_CONTABIL = '1', LANCAMENTO_RETROATIVO_IT_CONTA = '2'"));
        for (const auto& comando : c.comandos) {
            sql(comando);
        }
        EXPECT_EQ(extrato(1), c.extrato);
        EXPECT_EQ(saldos_inconsistentes(), Linhas{});
        // An empty string means the case makes no statement about the titles, so the comparison is
        // left out.
        if (*c.titulos) {
            EXPECT_EQ(
                valor(QStringLiteral("SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO "
                                     "FROM MOV_CONTAS_PAGAR WHERE NUMERO = 1")) +
                    " " +
                    valor(QStringLiteral(
                        "SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, ENTRADA, A_VISTA "
                        "FROM MOV_CONTAS_RECEBER WHERE NUMERO = 1")),
                c.titulos);
        }
    }
}

// 'Tarifa Bancaria Ref. ' has 21 characters and 'Recto ' has 6, so with a reference of 80 the fee
// text would be 107 long and loses its last 7. The receipt's own text has 86 and stays whole.
TEST_F(ExtratoTest, AFeeHistoryIsCutAtAHundredCharacters) {
    sql(QStringLiteral("UPDATE MOV_CONTAS_RECEBER SET REFERENCIA = '%1' WHERE NUMERO = 1")
            .arg(QString(80, QLatin1Char('X'))));
    sql(receber(1, 1, 1, "2024-03-10", 100, "0, 0, NULL, 1"));
    // The receipt is numbered before its fee, so ordering by SEQ settles which text comes first.
    const auto historicos =
        linhas(QStringLiteral("SELECT HISTORICO FROM CAD_IT_CONTA ORDER BY SEQ"));
    // ASSERT stops the test on a wrong count, as indexing a shorter vector below would be
    // undefined.
    ASSERT_EQ(historicos.size(), 2u);
    EXPECT_EQ(historicos[0], "Recto " + std::string(80, 'X'));
    EXPECT_EQ(historicos[1], ("Tarifa Bancaria Ref. Recto " + std::string(80, 'X')).substr(0, 100));
}

// Two attachments settle titles of one account at the same time: the second meets the
// first's lock on the account before it numbers or sums anything, and its retry after the
// first commits leaves the statement as a serial run would.
TEST_F(ExtratoTest, TwoAttachmentsSettlingOneAccountEndAsASerialRun) {
    sql(receber(1, 1, 1, "2024-03-15", 100));
    auto outra = database().connect();
    db::Transaction a(db());
    db::Transaction b(*outra);
    a.start();
    b.start();
    // Runs a command inside the given transaction and leaves that open. The statement object ends
    // with the call, while the transaction keeps its locks until commit or rollback.
    auto executa = [](db::Connection& c, db::Transaction& t, const QString& comando) {
        db::Statement st(c, comando.toStdString(), &t);
        st.execute();
    };
    executa(db(), a, pagar(1, 1, 1, "2024-03-10", 30));
    bool conflito = false;
    // conflito stays false both when nothing is thrown and when the error is not a lock conflict,
    // and either fails the check below.
    try {
        executa(*outra, b, pagar(2, 1, 1, "2024-03-05", 20));
    } catch (const db::Error& e) {
        conflito = e.isLockConflict();
    }
    EXPECT_TRUE(conflito);
    // The order counts: b gives up its failed transaction, a commits, and only then does b start
    // again, so that its new transaction can see the payment of 30 and sum with it.
    b.rollback();
    a.commit();
    b.start();
    executa(*outra, b, pagar(2, 1, 1, "2024-03-05", 20));
    b.commit();
    // A settlement of another account is never held up.
    db::Transaction c(db());
    db::Transaction d(*outra);
    c.start();
    d.start();
    // Both transactions are open at once, but one posts to account 1 and the other to account 2.
    // An exception from either call would fail the test.
    executa(db(), c, pagar(3, 1, 1, "2024-03-06", 1));
    executa(*outra, d, receber(2, 2, 1, "2024-03-06", 7));
    c.commit();
    d.commit();

    // Lines follow the payment dates and not the order of commit: the 20 and the 1 stand before
    // the 30 that was committed first. The balances run -20, -21, -51, and the receipt of 100
    // brings 49.
    EXPECT_EQ(extrato(1),
              (Linhas{"2024-03-05|Pagto NOTA 1|20|0|-20", "2024-03-06|Pagto NOTA 1|1|0|-21",
                      "2024-03-10|Pagto NOTA 1|30|0|-51", "2024-03-15|Recto VENDA 1|0|100|49"}));
    EXPECT_EQ(saldo_conta(1), "49");
    EXPECT_EQ(saldo_conta(2), "7");
    EXPECT_EQ(saldos_inconsistentes(), Linhas{});
}

}  // namespace
}  // namespace zx

/*
 * Drives cheques through their situations with plain updates and checks what the database triggers
 * do in response. For a received cheque, each case compares the account postings, the cheque's own
 * history and the state of the titles it paid; for an issued cheque, only the postings are
 * compared. The received cases share one database, so the loop brings the rows back to a fixed
 * start before each of them. The issued cheque goes through its steps without a reset, so there
 * every step builds on the one before.
 */
#include "database/server_logic/financeiro_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using ChequesTest = test::FinanceiroTest;
using Linhas = std::vector<std::string>;

// The cheque starts as 'Pendente' on account 3 with a value of 150. Number 555 and holder MARIA
// return in the texts of the postings, and the 150 in their amounts.
const char* const kCheque =
    "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, NUMERO_CHEQUE, TITULAR, VALOR, "
    "CONTA, STATUS) VALUES (1, 1, 200, 555, 'MARIA', 150, 3, 'Pendente')";

// Builds an update of cheque 1 from a piece of SQL that is pasted in as it stands, so texts in it
// need their own quotes. UTF-8 keeps accented situations such as 'Depósito Pendente' intact, which
// matters because the triggers compare these words.
QString muda(const char* atribuicoes) {
    return QStringLiteral("UPDATE MOV_CHEQUE_RECEBIDO SET %1 WHERE NUMERO = 1")
        .arg(QString::fromUtf8(atribuicoes));
}

// Payments made with cheque 1: two of receivable title 1, one of title 2 (which also has a
// cash payment), and one of payable title 1. The bookkeeping form keeps them off the accounts.
const char* const kPagamentos[] = {
    "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
    "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
    "DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO) VALUES (1, '001', 'DP', 200, 1, '1', 1, 1, 1, 2, "
    "'2024-03-02', 105, 5, 2, 1)",
    "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
    "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
    "DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO) VALUES (1, '001', 'DP', 200, 1, '1', 1, 2, 1, 2, "
    "'2024-03-03', 50, 0, 0, 1)",
    "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
    "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
    "DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO) VALUES (1, '001', 'DP', 200, 2, '1', 1, 1, 1, 2, "
    "'2024-03-04', 30, 0, 0, 1)",
    "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
    "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
    "DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO) VALUES (1, '001', 'DP', 200, 2, '1', 1, 2, 1, 2, "
    "'2024-03-01', 10, 0, 0, NULL)",
    "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
    "SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, "
    "CHEQUE_RECEBIDO) VALUES (1, 'NF', 100, 1, '1', 1, 1, 1, 2, '2024-03-05', 60, 0, 0, 1)",
};

// State of the titles when no payment has been undone. For receivables 1 and 2 it gives balance,
// net balance, last payment date and A_VISTA; for payable 1 it gives the first three. After
// "pagos" come the amounts received, by title and sequence, and then the amount paid to the
// supplier. The balances stay at 100 although payments exist, because inserting those payments
// does not lower them.
const char* const kTitulosAbertos =
    "r1 100|100|null|null r2 100|100|null|null p1 100|100|null pagos 105,50,30,10 60";
// State after the cheque failed and its receivable payments were undone. Each payment gives back
// its value less interest plus discount: title 1 goes to 100 + (105 - 5 + 2) + 50 = 252, and title
// 2 to 100 + 30 = 130. The payments stay as rows with value 0. Title 2 keeps its payment of 10
// made without the cheque, so its last payment date becomes 2024-03-01, while title 1 has no other
// payment and gets null. The payable is not touched.
const char* const kRecebiveisReabertos =
    "r1 252|252|null|1 r2 130|130|2024-03-01|1 p1 100|100|null pagos 0,0,0,10 60";

// A transition is recognised by the old and the new situation together. A step the triggers do not
// know, such as 'Pendente' straight to 'Depósito Liberado', changes the cheque but posts nothing
// and adds no history.
TEST_F(ChequesTest, EachTransitionOfAReceivedChequePostsWritesItsHistoryAndReopensTitles) {
    struct Caso {
        const char* nome;
        // The commands run one by one, since each update is one transition. An empty list leaves
        // only the registration made by the insert.
        std::vector<QString> comandos;  // after the cheque's insert and its payments
        // A credit raises the balance of its account and a debit lowers it. A deposit first takes
        // 150 out of account 3, and account 2 receives it only on release. When the account and
        // the value change together, the old account gives up the old 150 and the new one receives
        // 120. Under the accounting orientation the same withdrawal is posted as a credit, so the
        // balance goes from 150 to 300.
        Linhas lancamentos;             // account | history | reference | debit | credit | balance
        // The history belongs to the cheque and goes when the cheque is deleted, while the account
        // postings remain and gain a reversal. A change of value alone appears in the postings but
        // not here.
        Linhas historico;               // history | reference, oldest first
        // Most cases use one of the two shared states above. Where a pass-on is reversed, the
        // supplier's payment row is removed, so the text ends in a blank, and the payable goes
        // back up to 100 + 60 = 160. Where the passed-on cheque bounces, that row stays with value
        // 0 and the receivables are reopened as well. A cheque that bounces and is then given back
        // must not reopen them twice: 252 stays 252.
        const char* titulos;
    } const casos[] = {
        {"registration",
         {},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150"},
         {"Cheque Recebido na Conta|3  -  COFRE"},
         kTitulosAbertos},
        {"deposit",
         {muda("STATUS = 'Depósito Pendente', CONTA = 2")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|150|0|0"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0"},
         kTitulosAbertos},
        {"deposit released",
         {muda("STATUS = 'Depósito Pendente', CONTA = 2"), muda("STATUS = 'Depósito Liberado'")},
         {"2|Depósito Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|150|0|0"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0",
          "Depósito do Cheque Liberado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº "
          "CONTA..: 99887-0"},
         kTitulosAbertos},
        {"pending deposit cancelled",
         {muda("STATUS = 'Depósito Pendente', CONTA = 2"), muda("STATUS = 'Pendente', CONTA = 1")},
         {"1|Cancelamento Depósito Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|150|0|0"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0",
          "Cancelamento do Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   "
          "Nº CONTA..: 99887-0"},
         kTitulosAbertos},
        {"released deposit reversed",
         {muda("STATUS = 'Depósito Pendente', CONTA = 2"), muda("STATUS = 'Depósito Liberado'"),
          muda("STATUS = 'Depósito Pendente'")},
         {"2|Depósito Cheque Nº 555|Titular..: MARIA|0|150|150",
          "2|Estorno Depósito Cheque Nº 555|Titular..: MARIA|150|0|0",
          "3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|150|0|0"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0",
          "Depósito do Cheque Liberado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº "
          "CONTA..: 99887-0",
          "Estorno do Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº "
          "CONTA..: 99887-0"},
         kTitulosAbertos},
        {"deposited cheque bounced",
         {muda("STATUS = 'Depósito Pendente', CONTA = 2"),
          muda("STATUS = 'Cheque s/ Fundo', CONTA = 3")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|150|0|0",
          "3|Cheque s/ Fundo Nº 555|Titular..: MARIA|0|150|150"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0",
          "Devolução do Cheque Depositado (Cheque s/ Fundo)|2  -  BANCO   AGENCIA..: 1234-5   Nº "
          "CONTA..: 99887-0"},
         kRecebiveisReabertos},
        {"passed on to a supplier",
         {muda("STATUS = 'Repassado', FORNECEDOR = 100")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Repassado ao Fornecedor|100  -  FORNECEDOR UM"},
         kTitulosAbertos},
        {"pass-on reversed",
         {muda("STATUS = 'Repassado', FORNECEDOR = 100"),
          muda("STATUS = 'Pendente', FORNECEDOR = NULL")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Estorno Cheque Repassado Nº 555|Titular..: MARIA|0|150|300"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Repassado ao Fornecedor|100  -  FORNECEDOR UM",
          "Estorno do Cheque Repassado ao Fornecedor|100  -  FORNECEDOR UM"},
         "r1 100|100|null|null r2 100|100|null|null p1 160|160|null pagos 105,50,30,10 "},
        {"passed-on cheque bounced",
         {muda("STATUS = 'Repassado', FORNECEDOR = 100"),
          muda("STATUS = 'Cheque s/ Fundo', FORNECEDOR = NULL")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Cheque s/ Fundo Nº 555|Titular..: MARIA|0|150|300"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Repassado ao Fornecedor|100  -  FORNECEDOR UM",
          "Devolução do Cheque Repassado (Cheque s/ Fundo)|100  -  FORNECEDOR UM"},
         "r1 252|252|null|1 r2 130|130|2024-03-01|1 p1 160|160|null pagos 0,0,0,10 0"},
        {"given back to the customer",
         {muda("STATUS = 'Devolvido', MOTIVO_DEVOLUCAO_CHEQUE = 'ASSINATURA'")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Devolução Cheque Nº 555|Titular..: MARIA|150|0|0"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Devolução do Cheque ao Cliente|Motivo..: ASSINATURA"},
         kRecebiveisReabertos},
        {"bounced cheque given back, then taken back: titles stay open",
         {muda("STATUS = 'Depósito Pendente', CONTA = 2"),
          muda("STATUS = 'Cheque s/ Fundo', CONTA = 3"),
          muda("STATUS = 'Devolvido', MOTIVO_DEVOLUCAO_CHEQUE = 'SEM FUNDOS'"),
          muda("STATUS = 'Pendente', MOTIVO_DEVOLUCAO_CHEQUE = NULL")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|150|0|0",
          "3|Cheque s/ Fundo Nº 555|Titular..: MARIA|0|150|150",
          "3|Devolução Cheque s/ Fundo Nº 555|Titular..: MARIA|150|0|0",
          "3|Estorno Cheque Devolvido Nº 555|Titular..: MARIA|0|150|150"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0",
          "Devolução do Cheque Depositado (Cheque s/ Fundo)|2  -  BANCO   AGENCIA..: 1234-5   Nº "
          "CONTA..: 99887-0",
          "Devolução do Cheque s/ Fundo ao Cliente|Motivo..: SEM FUNDOS",
          "Estorno do Cheque Devolvido ao Cliente|3  -  COFRE"},
         kRecebiveisReabertos},
        {"moved to another account with a new value",
         {muda("CONTA = 1, VALOR = 120")},
         {"1|Transferência Cheque Nº 555|Da Conta..:  3  -  COFRE|0|120|120",
          "3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Transferência Cheque Nº 555|Para a Conta..:  1  -  CAIXA|150|0|0"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Transferência do Cheque|Da Conta..: 3 - COFRE  Para a Conta..:  1  -  CAIXA"},
         kTitulosAbertos},
        {"a new value only",
         {muda("VALOR = 120")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Estorno Cheque Nº 555|Titular..: MARIA|150|0|0",
          "3|Cobrança Cheque Nº 555|Titular..: MARIA|0|120|120"},
         {"Cheque Recebido na Conta|3  -  COFRE"},
         kTitulosAbertos},
        {"a change of situation the lifecycle does not know",
         {muda("STATUS = 'Depósito Liberado', CONTA = 2")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150"},
         {"Cheque Recebido na Conta|3  -  COFRE"},
         kTitulosAbertos},
        {"deletion",
         {"DELETE FROM MOV_CHEQUE_RECEBIDO"},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Estorno Cheque Nº 555|Titular..: MARIA|150|0|0"},
         {},
         kTitulosAbertos},
        {"accounting orientation",
         {"UPDATE CAD_EMPRESA SET UTILIZA_FINANCEIRO_CONTABIL = '2'",
          muda("STATUS = 'Depósito Pendente', CONTA = 2")},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150",
          "3|Retirada p/ Depósito Cheque Nº 555|Titular..: MARIA|0|150|300"},
         {"Cheque Recebido na Conta|3  -  COFRE",
          "Cheque Depositado na Conta Bancária|2  -  BANCO   AGENCIA..: 1234-5   Nº CONTA..: "
          "99887-0"},
         kTitulosAbertos},
        {"cash flow not controlled: nothing but the deletion of the history",
         {"UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1'",
          muda("STATUS = 'Depósito Pendente', CONTA = 2"),
          muda("STATUS = 'Cheque s/ Fundo', CONTA = 3"), "DELETE FROM MOV_CHEQUE_RECEBIDO"},
         {"3|Cobrança Cheque Nº 555|Titular..: MARIA|0|150|150"},
         {},
         kTitulosAbertos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cash flow control is switched off before the clean-up, so that deleting the last case's
        // cheque is not treated as a reversal to be posted.
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1'"));
        // The account postings are deleted last, so that anything left there by the deletes before
        // them goes too.
        for (const char* t : {"MOV_CHEQUE_RECEBIDO", "MOV_IT_CONTAS_RECEBER", "MOV_IT_CONTAS_PAGAR",
                              "CAD_IT_CONTA"}) {
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        }
        sql(QStringLiteral("UPDATE MOV_CONTAS_PAGAR SET SALDO = 100, SALDO_LIQUIDO = 100"));
        // The balances are set by hand because earlier cases have raised them, for instance to 252
        // and 130. The last payment date and A_VISTA are also changed by a reopening and return to
        // NULL.
        sql(
            QStringLiteral("UPDATE MOV_CONTAS_RECEBER SET SALDO = 100, SALDO_LIQUIDO = 100, "
                           "ULTIMA_DATA_PAGAMENTO = NULL, ENTRADA = NULL, A_VISTA = NULL"));
        // Control has to be on again before the cheque is inserted, as its registration is the
        // first posting that is expected. The orientation is set back because one case changes it
        // to '2'.
        sql(
            QStringLiteral("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', "
                           "UTILIZA_FINANCEIRO_CONTABIL = '1'"));
        // The payments already name cheque 1 before it is inserted. When the case's commands run,
        // the cheque and its links to the titles are both in place.
        for (const char* p : kPagamentos) {
            sql(QString::fromUtf8(p));
        }
        sql(QString::fromUtf8(kCheque));
        for (const auto& comando : c.comandos) {
            sql(comando);
        }
        // Rows are sorted by account before sequence, so a posting on account 2 is listed ahead of
        // earlier ones on account 3. Filtering by document, number, customer and today's date
        // means that a posting with a wrong value in one of these is missing from the result and
        // fails the case.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, HISTORICO, REFERENCIA, DEBITO, CREDITO, "
                                        "SALDO FROM CAD_IT_CONTA WHERE DOCUMENTO = 'CH' AND "
                                        "DATA = CURRENT_DATE AND NUMERO = 1 AND CLIENTE = 200 "
                                        "ORDER BY CONTA, SEQ")),
                  c.lancamentos);
        // Only one cheque exists at this point, so no filter by its number is needed. A history
        // row without a time, or with another date, would be left out and make the lists differ.
        EXPECT_EQ(linhas(QStringLiteral("SELECT HISTORICO, REFERENCIA FROM MOV_IT_CHEQUE_RECEBIDO "
                                        "WHERE DATA = CURRENT_DATE AND HORA IS NOT NULL "
                                        "ORDER BY SEQ")),
                  c.historico);
        // Gathers the titles and their payments into one text that can be compared with the shared
        // states. The casts drop the decimals, so 105 is not written with a fraction. The inner
        // query fixes the order of the amounts, and COALESCE is needed because LIST over no rows
        // gives NULL, as happens when the supplier's payment has been removed.
        const std::string titulos =
            "r1 " +
            valor(QStringLiteral("SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, A_VISTA "
                                 "FROM MOV_CONTAS_RECEBER WHERE NUMERO = 1")) +
            " r2 " +
            valor(QStringLiteral("SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, A_VISTA "
                                 "FROM MOV_CONTAS_RECEBER WHERE NUMERO = 2")) +
            " p1 " +
            valor(QStringLiteral("SELECT SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO FROM "
                                 "MOV_CONTAS_PAGAR WHERE NUMERO = 1")) +
            " pagos " +
            valor(QStringLiteral(
                "SELECT LIST(CAST(VALOR_PAGO AS INTEGER), ',') FROM (SELECT VALOR_PAGO FROM "
                "MOV_IT_CONTAS_RECEBER ORDER BY NUMERO, SEQ)")) +
            " " +
            valor(QStringLiteral("SELECT COALESCE(LIST(CAST(VALOR_PAGO AS INTEGER)), '') FROM "
                                 "MOV_IT_CONTAS_PAGAR"));
        EXPECT_EQ(titulos, c.titulos);
        // This check must come back empty after every case, in addition to the exact rows compared
        // above.
        EXPECT_EQ(saldos_inconsistentes(), Linhas{});
    }
}

// Nothing reaches the account while the cheque is pending. Clearing it posts a debit, and
// returning it to pending posts the opposite credit while the first posting stays.
TEST_F(ChequesTest, AnIssuedChequePostsWhenItClearsAndIsReversedOnItsClearingDate) {
    // The value has three decimals on purpose of the check on rounding: 80.456 has to be posted as
    // 80.46.
    sql(
        QStringLiteral("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, "
                       "FORNECEDOR, DESTINATARIO, VALOR, STATUS) VALUES (1, 4, 2, 901, 100, "
                       "'FORNECEDOR UM', 80.456, 'Pendente')"));
    struct Passo {
        const char* atribuicoes;
        // Each list holds all postings so far, not only those of the step. The new payee of the
        // first step posts nothing by itself but appears in the later references. The last step
        // gives no date, yet its reversal carries 2024-04-02, the clearing date kept on the
        // cheque, and brings the balance from -80.46 back to 0.
        Linhas lancamentos;  // date | history | reference | supplier | debit | credit | balance
    } const passos[] = {
        {"DESTINATARIO = 'OUTRO'", {}},
        {"STATUS = 'Baixado', DATA_BAIXA = '2024-04-02'",
         {"2024-04-02|Emissão Cheque Nº 901|Destinatário..: OUTRO|100|80.46|0|-80.46"}},
        {"STATUS = 'Pendente'",
         {"2024-04-02|Emissão Cheque Nº 901|Destinatário..: OUTRO|100|80.46|0|-80.46",
          "2024-04-02|Estorno Cheque Nº 901|Destinatário..: OUTRO|100|0|80.46|0"}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.atribuicoes);
        sql(QStringLiteral("UPDATE MOV_CHEQUE_EMITIDO SET %1 WHERE NUMERO = 4")
                .arg(QString::fromUtf8(p.atribuicoes)));
        // There is no filter on today's date here, as the postings take the clearing date, so DATA
        // is selected and compared instead.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DATA, HISTORICO, REFERENCIA, FORNECEDOR, DEBITO, "
                                        "CREDITO, SALDO FROM CAD_IT_CONTA WHERE CONTA = 2 AND "
                                        "DOCUMENTO = 'CH' ORDER BY SEQ")),
                  p.lancamentos);
    }
}

}  // namespace
}  // namespace zx

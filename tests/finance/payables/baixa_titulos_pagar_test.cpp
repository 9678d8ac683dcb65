// The payables desk's bulk settlements through their dialogs, over the desk's rows of one
// supplier as PRO_MOV_CONTAS_PAGAR lists them, on a real database; the accounts are checked
// after every run.

#include "finance/payables/fixture_pagar.h"

#include "finance/payables/baixa_titulos_pagar.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QAbstractButton>
#include <QLineEdit>
#include <QLabel>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace zx::test {
namespace {

// The desk's pending rows of supplier 30 in number order, marks as given.
class GradePagar {
public:
    // Reads the rows once, when it is built. What other connections store later does not show in
    // it, and the tests use exactly that to hand a run an outdated grid: build the grid first,
    // then change the tables.
    GradePagar() : prov_(dm->Firebird, "MOV_CONTAS_PAGAR") {
        // DOCUMENTO in descending order puts the "NF" titles before the "CH" rows of cheques, and
        // within them the number decides which title is paid first.
        prov_.setSql("SELECT * FROM PRO_MOV_CONTAS_PAGAR('Pendente Fornecedor', 1, NULL, 30, NULL, NULL, NULL) "
                     "ORDER BY DOCUMENTO DESC, NUMERO");
        ds.setProvider(&prov_);
        ds.open();
    }
    // Marks one title as the clerk would. The ASSERT only leaves this method, so a number that is
    // not listed fails the test without ending it.
    void marca(int numero) {
        ASSERT_TRUE(ds.locate("NUMERO", {db::Value(numero)}));
        ds.edit();
        // "2" is the value of a marked row. The mark is posted to the client dataset alone, so the
        // stored title does not change.
        ds.fieldByName("SELECIONA_REGISTRO") = QStringLiteral("2");
        ds.post();
    }
    // Public because roda() hands it to the settlement functions.
    db::ClientDataSet ds;

private:
    db::Provider prov_;
};

class BaixaTitulosPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // Nothing below may run on a database that the base could not prepare, and a failure there
        // does not end this method by itself.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        mensagens();
        // The desk and its three settlement dialogs each have rights of their own, granted by
        // window name.
        for (const char* t : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_dinheiro",
                              "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido",
                              "frmmov_contas_pagar_baixa_titulo_com_cheque_emitido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        // Bank 1 is what chequeCliente() writes on its cheques and what the clerk types to find
        // them.
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        host_.setWindowTitle(QStringLiteral("Contas a Pagar"));
    }

    // Only number, value and reference change; the rest of the key stays at its defaults, which is
    // why messages name the titles "1/1" and "2/1". The reference returns in the statement line as
    // "Pagto NF 1".
    TituloPagarTeste titulo(int numero, double valor) {
        TituloPagarTeste t;
        t.numero = numero;
        t.valor = valor;
        t.referencia = QStringLiteral("NF %1").arg(numero);
        tituloPagar(t);
        return t;
    }

    // The customers' cheque `numero` held in the safe (account 3).
    void chequeCliente(int numero, int numero_cheque, double valor, const char* status = "Pendente") {
        // The clerk finds a cheque again by bank 1, branch 0001, account 123 and its own number,
        // so numero_cheque must differ between the cheques of one test. std::to_string writes the
        // value with a decimal point, as SQL needs.
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
                "CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, " +
                std::to_string(numero) + ", 1, '0001', '123', " + std::to_string(numero_cheque) + ", 12, '" + status +
                "', " + std::to_string(valor) + ", DATE '2024-07-01', 'MARIA', 3)");
    }

    // Opens and closes a connection of its own for one statement, so the change is stored when it
    // returns and a dialog already open does not know of it.
    static void outraEstacao(const std::string& sql) {
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        outra.execute(sql);
        outra.disconnect();
    }

    // Another workstation pays `valor` of title `numero` in cash on 2024-06-20 (its first payment
    // row), leaving `saldo`.
    static void pagaEmOutraEstacao(int numero, int valor, int saldo) {
        // SEQ is fixed at 1, so the title may not have a payment yet.
        outraEstacao("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                     "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO) "
                     "VALUES (1, 'NF', 30, " + std::to_string(numero) + ", '1', 1, 1, DATE '2024-06-20', " +
                     std::to_string(valor) + ", 0, 0, 1, 1)");
        // The balance is the caller's figure and is not worked out here: 60 paid of 100 has to be
        // passed with 40.
        outraEstacao("UPDATE MOV_CONTAS_PAGAR SET SALDO = " + std::to_string(saldo) + ", SALDO_LIQUIDO = " +
                     std::to_string(saldo) + ", ULTIMA_DATA_PAGAMENTO = DATE '2024-06-20' WHERE NUMERO = " +
                     std::to_string(numero));
    }

    using Baixa = pagar::ResultadoBaixa (*)(QWidget*, db::ClientDataSet&);
    // Runs one settlement from beginning to end. The settlement function does not return while its
    // dialog is open, so the script is handed to comJanelas(), which plays it on the dialog when
    // that appears. The result tells whether the run wrote anything.
    bool roda(Baixa baixa, GradePagar& g, const std::function<void(Driver&)>& roteiro) {
        bool gravou = false;
        // The flag is set inside the lambda and read after comJanelas() has returned, when dialog
        // and save are both over.
        comJanelas([&] { gravou = static_cast<bool>(baixa(&host_, g.ds)); }, {roteiro});
        return gravou;
    }

    // The cash dialog as the clerk fills it.
    static std::function<void(Driver&)> dinheiro(const QString& valor, const QString& desconto = {},
                                                 const QString& data = QStringLiteral("20062024")) {
        // Gives back a script and types nothing yet. The date is eight digits, day first, without
        // separators: "20062024" is 20 June 2024.
        return preencheBaixaDinheiro(valor, desconto, data);
    }

    // The company cheque dialog given a new cheque 555 of account 2 at 30 days for `valor`.
    static std::function<void(Driver&)> chequeEmpresa555(const QString& valor) {
        // Copies valor, because the script runs long after the argument has gone.
        return [valor](Driver& p) {
            EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                         {{"CONTA", QStringLiteral("2")},
                                          {"NUMERO_CHEQUE", QStringLiteral("555")},
                                          {"DIAS", QStringLiteral("30")},
                                          {"VALOR", valor}}));
            p.clica(QStringLiteral("btngravar"));
        };
    }

    // SEQ|DATA_PAGAMENTO|VALOR_PAGO|DESCONTO_CONCEDIDO|CONTA|FORMA|CHEQUE_RECEBIDO|CHEQUE_EMITIDO of a title.
    QStringList pagamentos(int numero) {
        // A payment without a cheque holds NULL in these columns; COALESCE turns that into 0, so
        // the expected rows read "...|0|0".
        return linhas(QStringLiteral("SELECT SEQ, DATA_PAGAMENTO, VALOR_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                                     "FORMA_PAGAMENTO, COALESCE(CHEQUE_RECEBIDO, 0), COALESCE(CHEQUE_EMITIDO, 0) "
                                     "FROM MOV_IT_CONTAS_PAGAR "
                                     "WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQ")
                          .arg(numero));
    }

    // Parent of the dialogs, with the desk's title. It is never shown itself.
    QDialog host_;
};

// Compares, for each case, the rows and balances of all its titles and the total the run reports
// in total_baixa.
TEST_F(BaixaTitulosPagarTest, CashFillsTheTitlesInGridOrderWithTheDiscountFirst) {
    struct Caso {
        const char* nome;
        std::vector<double> valores;
        // Numbers of the titles marked in the grid. An empty list is not "nothing to pay": the run
        // then takes the pending titles in order.
        std::vector<int> marcados;
        const char* valor;
        const char* desconto;
        // One list for each title in number order; an empty one means that the money did not reach
        // that title.
        std::vector<QStringList> linhas;
        std::vector<const char*> saldos;
        // Cash used plus discount, not the amount typed: 70,00 typed over a single title of 50
        // gives 50.
        double total;
    };
    // First case: the discount goes in first, so title 1 closes with 10 off and 90 in cash; the
    // other 30 go to title 2 and leave 20. Second: title 1 owes only 5, which the discount covers
    // with no cash, and the remaining 5 off go to title 2 with the 50 in cash, 100 - 55 = 45.
    // Third: 70 pays 50 and then 20, and title 3 gets nothing. Fourth: the 20 beyond the marked
    // title do not spill over to the unmarked one.
    const std::vector<Caso> casos = {
        {"120.00 with 10.00 off over 100.00 and 50.00", {100, 50}, {1, 2}, "120,00", "10,00",
         {{"1|2024-06-20|90|10|1|1|0|0"}, {"1|2024-06-20|30|0|1|1|0|0"}}, {"0|0", "20|20"}, 130},
        {"a discount above a balance writes it off and carries on", {5, 100}, {1, 2}, "50,00", "10,00",
         {{"1|2024-06-20|0|5|1|1|0|0"}, {"1|2024-06-20|50|5|1|1|0|0"}}, {"0|0", "45|45"}, 60},
        {"no mark: every pending title until the money runs out", {50, 50, 50}, {}, "70,00", "",
         {{"1|2024-06-20|50|0|1|1|0|0"}, {"1|2024-06-20|20|0|1|1|0|0"}, {}}, {"0|0", "30|30", "50|50"}, 70},
        {"only the marked title", {50, 50}, {2}, "70,00", "",
         {{}, {"1|2024-06-20|50|0|1|1|0|0"}}, {"50|50", "0|0"}, 50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Payments go before the titles they belong to.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        std::vector<TituloPagarTeste> ts;
        for (std::size_t i = 0; i < c.valores.size(); ++i) {
            // Titles are numbered from 1, so index 0 of the expected lists belongs to title 1.
            ts.push_back(titulo(static_cast<int>(i) + 1, c.valores[i]));
        }
        // Built after the titles are stored, because it reads them only once.
        GradePagar g;
        for (int n : c.marcados) {
            g.marca(n);
        }
        // Lowered for each case, so a flag left up by the previous run cannot pass for this one.
        baixa_gravada = false;
        EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_dinheiro, g,
                         dinheiro(QString::fromLatin1(c.valor), QString::fromLatin1(c.desconto))));
        EXPECT_TRUE(baixa_gravada);
        for (std::size_t i = 0; i < ts.size(); ++i) {
            EXPECT_EQ(pagamentos(ts[i].numero), c.linhas[i]) << "title " << i + 1;
            EXPECT_EQ(saldoPagar(ts[i]), QString::fromLatin1(c.saldos[i])) << "title " << i + 1;
        }
        EXPECT_DOUBLE_EQ(total_baixa, c.total);
        confereContas();
    }
}

// The "Pagto " line of each row: dated by the retroactive switch, in DEBITO or, for companies
// keeping accounting-style postings, in CREDITO; a title with two rows takes SEQ 3.
TEST_F(BaixaTitulosPagarTest, CashPostsOnePagtoLinePerRowAndNumbersAfterTheStoredRows) {
    struct Caso {
        const char* nome;
        // '2' dates the statement line by the payment, '1' by the database's current date.
        const char* retroativo;
        // '1' posts the amount in DEBITO, '2' in CREDITO.
        const char* contabil;
        const char* linha;  // DATA|HISTORICO|DEBITO|CREDITO; "hoje": the database's date
    };
    const std::vector<Caso> casos = {
        {"retroactive, debit", "2", "1", "2024-06-18|Pagto NF 1|40|0"},
        {"the database's date, debit", "1", "1", "hoje|Pagto NF 1|40|0"},
        {"accounting-style: credit", "2", "2", "2024-06-18|Pagto NF 1|0|40"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        // Company settings are in place before the titles and payments of the case are written.
        empresa(std::string("LANCAMENTO_RETROATIVO_IT_CONTA = '") + c.retroativo + "', UTILIZA_FINANCEIRO_CONTABIL = '" +
                c.contabil + "'");
        TituloPagarTeste t = titulo(1, 100);
        // Two payments of 10 are stored beforehand, so the title owes 80 and the run's own row has
        // to take SEQ 3.
        pagamentoPagar(t, 1, 10, 1, 1);
        pagamentoPagar(t, 2, 10, 1, 1);
        executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 80, SALDO_LIQUIDO = 80");
        // Cleared a second time after the stored payments, so that the only line the query below
        // can find is the run's.
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        GradePagar g;
        // Dated the 18th, two days before the date used elsewhere, so a line dated by the payment
        // can be told from one dated otherwise.
        EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_dinheiro, g, dinheiro(QStringLiteral("40,00"), {},
                                                                           QStringLiteral("18062024"))));
        // Index 2 is the third row by SEQ, after the two stored beforehand.
        EXPECT_EQ(pagamentos(1).value(2), QStringLiteral("3|2024-06-18|40|0|1|1|0|0"));
        EXPECT_EQ(saldoPagar(t), QStringLiteral("40|40"));
        // "hoje" is replaced by the server's CURRENT_DATE, which moves with the calendar, while
        // the payment date is a fixed one. Comparing the whole list also proves that there is just
        // one line.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DATA, HISTORICO, COALESCE(DEBITO, 0), COALESCE(CREDITO, 0) "
                                        "FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 1")),
                  QStringList{QString::fromLatin1(c.linha).replace(
                      QStringLiteral("hoje"), linhas(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).value(0))});
        confereContas();
    }
}

TEST_F(BaixaTitulosPagarTest, LeavingTheCashDialogWritesNothing) {
    const TituloPagarTeste t = titulo(1, 100);
    GradePagar g;
    // Account and amount are filled in first, so it is a dialog ready to be saved that btnsair
    // leaves.
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_dinheiro, g, [](Driver& p) {
        p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
        p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("50,00"));
        p.clica(QStringLiteral("btnsair"));
    }));
    EXPECT_TRUE(pagamentos(1).isEmpty());
    EXPECT_EQ(saldoPagar(t), QStringLiteral("100|100"));
}

// Another workstation paid 60.00 of the first title after this grid was read: the run pays
// from the stored balances, as if it had run after the other one, and loses no payment.
TEST_F(BaixaTitulosPagarTest, TwoWorkstationsPayingOneSupplierGiveTheBalancesOfOneRunAfterTheOther) {
    const TituloPagarTeste a = titulo(1, 100);
    const TituloPagarTeste b = titulo(2, 100);
    GradePagar g;
    // Stored after the grid was built: the grid still says 100 for title 1 while the table says
    // 40.
    pagaEmOutraEstacao(1, 60, 40);
    // Of the 100,00 the first title takes the 40 it still owes and the second gets 60, which
    // leaves 40 there. Paying from the grid would put all 100 on title 1 and overpay it by 60.
    EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_dinheiro, g, dinheiro(QStringLiteral("100,00"))));
    // The other workstation's row keeps SEQ 1 and this run's follows as 2.
    EXPECT_EQ(pagamentos(1), (QStringList{"1|2024-06-20|60|0|1|1|0|0", "2|2024-06-20|40|0|1|1|0|0"}));
    EXPECT_EQ(pagamentos(2), QStringList{"1|2024-06-20|60|0|1|1|0|0"});
    EXPECT_EQ(saldoPagar(a), QStringLiteral("0|0"));
    EXPECT_EQ(saldoPagar(b), QStringLiteral("40|40"));
    confereContas();
}

// Another workstation pays while the clerk has the cash dialog open. Cash the titles no longer
// owe would be left over as change for money the supplier was never owed: such a run is
// refused whole; one whose money still goes wholly to the titles, or whose surplus the dialog
// had already shown as change, is stored.
TEST_F(BaixaTitulosPagarTest, CashThatTheTitlesNoLongerOweBecauseAnotherWorkstationPaidIsRefusedWhole) {
    struct Caso {
        const char* nome;
        std::vector<int> marcados;
        int outra_paga;  // of title 1 (100.00), while the dialog is open; 0: nobody
        const char* valor;
        // Also the value that the run returns and the one that baixa_gravada must show.
        bool gravado;
        const char* saldo1;
        const char* saldo2;
        const char* diz = "";  // the word that it was stored
    };
    // Title 1 is worth 100 and title 2 is worth 50. Refused: 100 typed when title 1 owes 0 or 70;
    // 150 typed when the two owe 70 + 50 = 120, or 0 + 50. Stored: 100 typed against 120 owed, 70
    // + 30, which leaves 20 on title 2. In the last case the 20 of change were there before anyone
    // else paid, so they are no reason to refuse.
    const std::vector<Caso> casos = {
        {"the marked title paid off elsewhere", {1}, 100, "100,00", false, "0|0", "50|50"},
        {"the marked title partly paid elsewhere", {1}, 30, "100,00", false, "70|70", "50|50"},
        {"both marked, one partly paid elsewhere", {1, 2}, 30, "150,00", false, "70|70", "50|50"},
        {"no mark, the first paid off elsewhere", {}, 100, "150,00", false, "0|0", "50|50"},
        {"partly paid elsewhere, the cash still all owed", {1, 2}, 30, "100,00", true, "0|0", "20|20",
         "Atenção: Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 100,00, Conta 1 - CAIXA."},
        {"change the dialog showed, nobody else", {1}, 0, "120,00", true, "0|0", "50|50",
         "Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 100,00, Conta 1 - CAIXA."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        const TituloPagarTeste a = titulo(1, 100);
        const TituloPagarTeste b = titulo(2, 50);
        GradePagar g;
        for (int n : c.marcados) {
            g.marca(n);
        }
        // Empties the queue, since the whole list is compared after the run.
        mensagens();
        baixa_gravada = false;
        const bool gravou = roda(pagar::baixa_titulos_pagar_dinheiro, g, [&](Driver& p) {
            // Inside the script, so the payment lands while the dialog is open, after it has read
            // its total and before the clerk saves.
            if (c.outra_paga > 0) {
                pagaEmOutraEstacao(1, c.outra_paga, 100 - c.outra_paga);
            }
            // Builds the cash script and plays it at once on this same dialog.
            dinheiro(QString::fromLatin1(c.valor))(p);
        });
        EXPECT_EQ(gravou, c.gravado);
        EXPECT_EQ(baixa_gravada, c.gravado);
        if (c.gravado) {
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.diz)});
        } else {
            EXPECT_EQ(mensagens(), QStringList{"Atenção: O Título do Fornecedor foi Alterado por outro Usuário "
                                               "enquanto a Baixa era feita. Os Dados serão Recarregados. "
                                               "Verifique..."});
            // Title 2 is looked at as well, because a run stopped halfway could have left a row
            // there.
            EXPECT_EQ(pagamentos(2), QStringList()) << "nothing of the refused run";
            EXPECT_EQ(pagamentos(1).size(), c.outra_paga > 0 ? 1 : 0) << "only the other workstation's row";
        }
        EXPECT_EQ(saldoPagar(a), QString::fromLatin1(c.saldo1));
        EXPECT_EQ(saldoPagar(b), QString::fromLatin1(c.saldo2));
        confereContas();
        conferePagar();
    }
}

// Pays with stored cheques of customers. Several rows may point to one cheque, and each cheque
// used ends up passed on to supplier 30.
TEST_F(BaixaTitulosPagarTest, CustomersChequesPayTheTitlesAndArePassedOnToTheSupplier) {
    struct Caso {
        const char* nome;
        std::vector<double> titulos;
        // Values of the cheques, typed into the dialog in this order and numbered from 900.
        std::vector<double> cheques;
        const char* desconto;
        std::vector<QStringList> linhas;  // VALOR_PAGO|DESCONTO_CONCEDIDO|CHEQUE_RECEBIDO per title
        std::vector<const char*> saldos;
    };
    // A row settles no more than its cheque has left, discount included and taken first. 95 with 5
    // off: 90 + 5 uses up 95, and the 5 left in the cheque make a second row. 3 with 10 off: three
    // rows of pure discount, 3 + 3 + 3, then 2 in money with the last 1 off, then the final 1, in
    // all 13 off the balance of 100. Two cheques of 60 over 50 and 70: the first pays 50 and 10,
    // the second 60.
    const std::vector<Caso> casos = {
        {"95.00 and 5.00 off over 100.00", {100}, {95}, "5,00", {{"90|5|1", "5|0|1"}}, {"0|0"}},
        {"3.00 with 10.00 off", {100}, {3}, "10,00", {{"0|3|1", "0|3|1", "0|3|1", "2|1|1", "1|0|1"}}, {"87|87"}},
        {"two of 60.00 over 50.00 and 70.00", {50, 70}, {60, 60}, "", {{"50|0|1"}, {"10|0|1", "60|0|2"}},
         {"0|0", "0|0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        std::vector<TituloPagarTeste> ts;
        for (std::size_t i = 0; i < c.titulos.size(); ++i) {
            ts.push_back(titulo(static_cast<int>(i) + 1, c.titulos[i]));
        }
        for (std::size_t i = 0; i < c.cheques.size(); ++i) {
            // Stored number and cheque number run side by side: cheque 1 is number 900, cheque 2
            // is number 901.
            chequeCliente(static_cast<int>(i) + 1, 900 + static_cast<int>(i), c.cheques[i]);
        }
        GradePagar g;
        EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_cliente, g, [&](Driver& p) {
            for (std::size_t i = 0; i < c.cheques.size(); ++i) {
                // Bank, branch, account and number are enough to find the stored cheque; its value
                // is not typed.
                EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                             {{"BANCO", QStringLiteral("1")},
                                              {"AGENCIA", QStringLiteral("0001")},
                                              {"NUMERO_CONTA", QStringLiteral("123")},
                                              {"NUMERO_CHEQUE", QString::number(900 + i)}}));
            }
            // The field is left alone when the case has no discount.
            if (*c.desconto) {
                p.digita(QStringLiteral("edtdesconto"), QString::fromLatin1(c.desconto));
            }
            p.clica(QStringLiteral("btngravar"));
        }));
        for (std::size_t i = 0; i < ts.size(); ++i) {
            EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO, CHEQUE_RECEBIDO FROM "
                                            "MOV_IT_CONTAS_PAGAR WHERE NUMERO = %1 ORDER BY SEQ")
                                 .arg(ts[i].numero)),
                      c.linhas[i])
                << "title " << i + 1;
            EXPECT_EQ(saldoPagar(ts[i]), QString::fromLatin1(c.saldos[i])) << "title " << i + 1;
        }
        // DISTINCT folds the cheques of the case into one line, so a single expected line proves
        // that all of them carry the same status, supplier and date.
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT STATUS, FORNECEDOR, DATA_CHEQUE_REPASSADO FROM "
                                        "MOV_CHEQUE_RECEBIDO")),
                  QStringList{QStringLiteral("Repassado|30|2024-06-20")});
        confereContas();
    }
}

// Each refused cheque stays out of the list, so btngravar finds the list empty and adds a third
// message of its own.
TEST_F(BaixaTitulosPagarTest, ACustomersChequeNotPendingIsRefusedInTheDialog) {
    titulo(1, 100);
    chequeCliente(1, 900, 50, "Repassado");
    chequeCliente(2, 901, 50, "Depositado");
    GradePagar g;
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_cliente, g, [](Driver& p) {
        // The result of typing a row is not checked here, since both rows are meant to be refused.
        for (const char* n : {"900", "901"}) {
            digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                             {{"BANCO", QStringLiteral("1")},
                              {"AGENCIA", QStringLiteral("0001")},
                              {"NUMERO_CONTA", QStringLiteral("123")},
                              {"NUMERO_CHEQUE", QString::fromLatin1(n)}});
        }
        p.clica(QStringLiteral("btngravar"));
    }));
    // The order matters: one refusal for each cheque as typed, then the one from the save.
    EXPECT_EQ(mensagens(), (QStringList{
                               "Atenção: O Cheque do Cliente MARIA\nencontra-se com o Status Repassado\n\nSomente é "
                               "possível utilizar Cheques de Clientes com o Status Pendente. Verifique...",
                               "Atenção: O Cheque do Cliente MARIA\nencontra-se com o Status Depositado\n\nSomente é "
                               "possível utilizar Cheques de Clientes com o Status Pendente. Verifique...",
                               "Atenção: Cheques do Cliente não Informado. Verifique...",
                           }));
    EXPECT_TRUE(pagamentos(1).isEmpty());
}

// The second of three cheques is deposited at another workstation while the dialog is open:
// the run writes none of them.
TEST_F(BaixaTitulosPagarTest, ACustomersChequeThatLeftPendingMeanwhileStopsTheWholeRun) {
    const TituloPagarTeste t = titulo(1, 300);
    for (int i = 1; i <= 3; ++i) {
        // Cheques 1 to 3 carry the numbers 900 to 902, 50 each, so together they stay below the
        // 300 owed.
        chequeCliente(i, 899 + i, 50);
    }
    GradePagar g;
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_cliente, g, [](Driver& p) {
        for (const char* n : {"900", "901", "902"}) {
            digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                             {{"BANCO", QStringLiteral("1")},
                              {"AGENCIA", QStringLiteral("0001")},
                              {"NUMERO_CONTA", QStringLiteral("123")},
                              {"NUMERO_CHEQUE", QString::fromLatin1(n)}});
        }
        // Changed once all three were accepted in the dialog, so only the check made by the run
        // itself can notice it.
        outraEstacao("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Depositado' WHERE NUMERO = 2");
        p.clica(QStringLiteral("btngravar"));
    }));
    EXPECT_TRUE(pagamentos(1).isEmpty());
    EXPECT_EQ(saldoPagar(t), QStringLiteral("300|300"));
    // Cheques 1 and 3 are still pending: the first, handled before the failing one, was not left
    // passed on.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
              (QStringList{"1|Pendente", "2|Depositado", "3|Pendente"}));
    confereContas();
}

TEST_F(BaixaTitulosPagarTest, ANewCompanyChequeIsRegisteredPendingAndPaysAtItsDueDate) {
    const TituloPagarTeste a = titulo(1, 120);
    const TituloPagarTeste b = titulo(2, 100);
    // Counted beforehand, to show afterwards that a cheque still pending adds no line to the
    // statement.
    const QString linhasConta = linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")).value(0);
    GradePagar g;
    EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [](Driver& p) {
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                     {{"CONTA", QStringLiteral("2")},
                                      {"NUMERO_CHEQUE", QStringLiteral("555")},
                                      {"DIAS", QStringLiteral("30")},
                                      {"VALOR", QStringLiteral("200,00")}}));
        p.clica(QStringLiteral("btngravar"));
    }));
    // Thirty days from 20 June give the due date 20 July. Payee and reference were not typed; they
    // come filled in.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, FORNECEDOR, "
                                    "DESTINATARIO, REFERENCIA, STATUS FROM MOV_CHEQUE_EMITIDO")),
              QStringList{"2|555|2024-06-20|2024-07-20|200|30|FORNECEDOR UM|PAGTO DOS TITULOS|Pendente"});
    // The run chooses the cheque's number, so it is read back before the expected payment rows are
    // put together.
    const QString cheque = linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_EMITIDO")).value(0);
    // The cheque of 200 pays 120 here and 80 on title 2, which keeps 20 open. Both rows are dated
    // by the cheque's due date, not by the day of the run.
    EXPECT_EQ(pagamentos(1), QStringList{"1|2024-07-20|120|0|2|3|0|" + cheque});
    EXPECT_EQ(pagamentos(2), QStringList{"1|2024-07-20|80|0|2|3|0|" + cheque});
    EXPECT_EQ(saldoPagar(a), QStringLiteral("0|0"));
    EXPECT_EQ(saldoPagar(b), QStringLiteral("20|20"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")).value(0), linhasConta);
    confereContas();
}

// Cells typed as the clerk types them: each text into the focused cell (the first key opens its
// editor), then Tab; an empty text only Tabs past the cell.
void digitaComTab(Driver& p, const QStringList& textos) {
    for (const QString& t : textos) {
        for (const QChar c : t) {
            // Asked for again at each character: the first key opens the cell's editor, which
            // takes the focus, and the following keys must go there and not to the grid.
            QWidget* alvo = QApplication::focusWidget();
            // Goes through a single Latin-1 character, enough for the digits, commas and plain
            // capitals typed here.
            QTest::keyClick(alvo, c.toLatin1());
        }
        p.tecla(Qt::Key_Tab);
        // Lets the editor close and the next cell take the focus before more keys are sent.
        QCoreApplication::processEvents();
    }
}

// A company cheque typed cell by cell with Tab, the last cell left by Tab too, and saved with
// "Gravar": the row is the cheque handed back, as when Return had stored it.
TEST_F(BaixaTitulosPagarTest, ACompanyChequeRowTypedWithTabIsSavedByGravar) {
    const TituloPagarTeste a = titulo(1, 120);
    GradePagar g;
    QString total;
    EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [&](Driver& p) {
        // The typing helper sends keys to whatever has the focus, so the grid must have it first.
        p.foca(QStringLiteral("dbcheques"));
        // Conta, Nº Cheque, Vencto (left for Dias), Dias, Valor, the payee as proposed, Observação.
        digitaComTab(p, {QStringLiteral("2"), QStringLiteral("557"), QString(), QStringLiteral("30"),
                         QStringLiteral("120,00"), QString(), QStringLiteral("PRIMEIRA PARCELA")});
        p.clica(QStringLiteral("btngravar"));
    }));
    // A complaint about a missing value would mean that moving on with Tab had checked the row too
    // early. Other messages are let through.
    for (const QString& m : mensagens()) {
        EXPECT_FALSE(m.contains(QStringLiteral("não Informado"))) << m.toStdString();
    }
    // Reading the whole row back shows that each text landed in its own column, and that the due
    // date was worked out from the 30 days, its own cell having been passed over.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, NUMERO_CHEQUE, VENCIMENTO, VALOR, DESTINATARIO, OBSERVACAO, STATUS "
                                    "FROM MOV_CHEQUE_EMITIDO")),
              QStringList{"2|557|2024-07-20|120|FORNECEDOR UM|PRIMEIRA PARCELA|Pendente"});
    const QString cheque = linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_EMITIDO")).value(0);
    EXPECT_EQ(pagamentos(1), QStringList{"1|2024-07-20|120|0|2|3|0|" + cheque});
    EXPECT_EQ(saldoPagar(a), QStringLiteral("0|0"));
    confereContas();

    // Typed so without its value, "Gravar" says what is missing and hands nothing back.
    GradePagar outra;
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_empresa, outra, [&](Driver& p) {
        p.foca(QStringLiteral("dbcheques"));
        // The fifth text, the value, is left empty; account, number and days are there.
        digitaComTab(p, {QStringLiteral("2"), QStringLiteral("558"), QString(), QStringLiteral("30"), QString(),
                         QString(), QString()});
        p.clica(QStringLiteral("btngravar"));
        // The refusal keeps the dialog open, so the script has to leave it with btnsair or the run
        // would not end.
        EXPECT_TRUE(p.janela()->isVisible());
        p.clica(QStringLiteral("btnsair"));
    }));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Valor do Cheque não Informado. Verifique...")});
    // The one cheque is that of the first half of the test.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")), QStringList{"1"});
}

// Another workstation paid a title after this grid was read: the company cheque typed against the
// grid's balances would be worth more than the titles still owe, so the run is refused whole.
TEST_F(BaixaTitulosPagarTest, ACompanyChequeWorthMoreThanTheTitlesStillOweIsRefusedWhole) {
    const TituloPagarTeste a = titulo(1, 120);
    const TituloPagarTeste b = titulo(2, 100);
    GradePagar g;
    // Title 2 is paid off after the grid was read, so the grid still counts 220 where the tables
    // hold 120.
    pagaEmOutraEstacao(2, 100, 0);
    // A cheque of 200 against 120 owed would leave 80 without a title, and a cheque cannot give
    // change as cash does.
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [](Driver& p) {
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                     {{"CONTA", QStringLiteral("2")},
                                      {"NUMERO_CHEQUE", QStringLiteral("555")},
                                      {"DIAS", QStringLiteral("30")},
                                      {"VALOR", QStringLiteral("200,00")}}));
        p.clica(QStringLiteral("btngravar"));
    }));
    EXPECT_EQ(mensagens(), QStringList{"Atenção: O Título do Fornecedor foi Alterado por outro Usuário enquanto a "
                                       "Baixa era feita. Os Dados serão Recarregados. Verifique..."});
    EXPECT_TRUE(pagamentos(1).isEmpty());
    EXPECT_EQ(pagamentos(2), QStringList{"1|2024-06-20|100|0|1|1|0|0"});
    EXPECT_EQ(saldoPagar(a), QStringLiteral("120|120"));
    // The new cheque is not registered either: the refusal covers it together with the payments.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")), QStringList{"0"});
    confereContas();
}

TEST_F(BaixaTitulosPagarTest, APendingCompanyChequeOfTheSupplierIsReused) {
    const TituloPagarTeste a = titulo(1, 100);
    // Supplier and status are left at their defaults, which make it a pending cheque of supplier
    // 30.
    chequeEmitido({.numero = 7, .conta = 2, .numero_cheque = 777, .valor = 60});
    GradePagar g;  // the cheque shows as a "CH" row and takes no part
    EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [](Driver& p) {
        // Account and number alone point to the stored cheque; value and due date come from it.
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                     {{"CONTA", QStringLiteral("2")}, {"NUMERO_CHEQUE", QStringLiteral("777")}}));
        p.clica(QStringLiteral("btngravar"));
    }));
    // Still one cheque: typing the number of a stored one must not register it a second time.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")), QStringList{"1"});
    // Points to cheque 7 and takes over its value of 60 and its due date.
    EXPECT_EQ(pagamentos(1), QStringList{"1|2024-07-20|60|0|2|3|0|7"});
    EXPECT_EQ(saldoPagar(a), QStringLiteral("40|40"));
    confereContas();
}

// The cash dialog's checks in their order; each refusal keeps the dialog open and writes
// nothing; the change shows what passes the total to pay.
TEST_F(BaixaTitulosPagarTest, TheCashDialogRefusesWhatIsMissingAndShowsTheChange) {
    const TituloPagarTeste t = titulo(1, 100);
    struct Caso {
        const char* nome;
        const char* conta;
        const char* forma;
        const char* data;
        const char* valor;
        const char* mensagem;
    };
    // Each case spoils one field and fills the others properly, so the message can come only from
    // that field. "31022024" has the right shape but is no day of the calendar.
    const std::vector<Caso> casos = {
        {"no account", "", "1", "20062024", "10,00",
         "Atenção: Conta Corrente / Caixa não Informado ou Inexistente. Verifique..."},
        {"an account that does not exist", "99", "1", "20062024", "10,00",
         "Atenção: Conta Corrente / Caixa não Informado ou Inexistente. Verifique..."},
        {"no payment form", "1", "", "20062024", "10,00",
         "Atenção: Forma de Pagamento não Informado ou Inexistente. Verifique..."},
        {"a date that is none", "1", "1", "31022024", "10,00",
         "Atenção: Data de Pagamento não Informada ou Inválida. Verifique..."},
        {"no amount", "1", "1", "20062024", "",
         "Atenção: Valor Pago não Informado ou Inválido. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GradePagar g;
        // With title 1 marked, the dialog has a total to pay of 100,00, from which the change
        // below is counted.
        g.marca(1);
        QString troco, aberto;
        EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_dinheiro, g, [&](Driver& p) {
            EXPECT_EQ(p.texto(QStringLiteral("edttotal_receber")), QStringLiteral("100,00"));
            p.digita(QStringLiteral("edtconta"), QString::fromLatin1(c.conta));
            p.digita(QStringLiteral("edtforma_pagamento"), QString::fromLatin1(c.forma));
            p.digita(QStringLiteral("edtdata_pagamento"), QString::fromLatin1(c.data));
            p.digita(QStringLiteral("edtvalor_pago"), QString::fromLatin1(c.valor));
            // Return leaves the last field, so its text is taken before the save is tried.
            p.tecla(Qt::Key_Return);
            // Throws away what typing and leaving the fields may have shown, so only the refusal
            // of the save remains to be compared.
            mensagens();
            p.tecla(Qt::Key_F10);
            // Read right after the refused save and kept for later, because the dialog is gone
            // when the run returns.
            aberto = QString::number(p.janela()->isVisible());
            // 130 typed against 100 to pay: the change has to show 30,00. This runs after each
            // refusal, which also shows that the dialog is still usable.
            p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("130,00"));
            p.tecla(Qt::Key_Return);
            troco = p.texto(QStringLiteral("edttroco"));
            p.clica(QStringLiteral("btnsair"));
        }));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(aberto, QStringLiteral("1"));
        EXPECT_EQ(troco, QStringLiteral("30,00"));
        EXPECT_TRUE(pagamentos(1).isEmpty());
        EXPECT_EQ(saldoPagar(t), QStringLiteral("100|100"));
    }
}

TEST_F(BaixaTitulosPagarTest, ACustomersChequeTypedTwiceIsRefused) {
    titulo(1, 100);
    chequeCliente(1, 900, 50);
    GradePagar g;
    // Starts at a count that no list can have, so a script that never ran would not pass for an
    // empty list.
    int linhasLista = -1;
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_cliente, g, [&](Driver& p) {
        // The very same cheque twice. The second is refused, so the total stays at 50,00 and not
        // 100,00.
        for (int i = 0; i < 2; ++i) {
            digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                             {{"BANCO", QStringLiteral("1")},
                              {"AGENCIA", QStringLiteral("0001")},
                              {"NUMERO_CONTA", QStringLiteral("123")},
                              {"NUMERO_CHEQUE", QStringLiteral("900")}});
        }
        // Counts the rows of the dataset behind the grid, and has to do so inside the script,
        // while the dialog still exists.
        linhasLista = static_cast<ui::ModeloGrade*>(p.controle<QTableView>(QStringLiteral("dbcheques"))->model())
                          ->dataSet()
                          .recordCount();
        EXPECT_EQ(p.texto(QStringLiteral("edttotal_cheques")), QStringLiteral("50,00"));
        p.clica(QStringLiteral("btnsair"));
    }));
    EXPECT_EQ(mensagens(), QStringList{"Atenção: O Cheque do Cliente MARIA\njá se encontra lançado. Verifique..."});
    EXPECT_EQ(linhasLista, 1);
}

// The company cheque dialog takes only the supplier's pending, free cheques on bank accounts.
TEST_F(BaixaTitulosPagarTest, TheCompanyChequeDialogRefusesWhatCannotPayTheSupplier) {
    const TituloPagarTeste t = titulo(1, 100);
    // A second supplier, to own a cheque that supplier 30 may not use.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (40, 'OUTRO FORNECEDOR', '2')");
    // Three stored cheques, each unfit for one reason: another supplier's, already cleared, and
    // one that the lines below tie to a title.
    chequeEmitido({.numero = 1, .conta = 2, .numero_cheque = 701, .valor = 10, .fornecedor = 40});
    chequeEmitido({.numero = 2, .conta = 2, .numero_cheque = 702, .valor = 10, .status = QStringLiteral("Baixado")});
    chequeEmitido({.numero = 3, .conta = 2, .numero_cheque = 703, .valor = 10});
    TituloPagarTeste outro = titulo(9, 10);
    // The payment of title 9 points to cheque 3. The cheque is still pending, so this tie is the
    // only thing against it.
    pagamentoPagar(outro, 1, 10, 2, kChequeEmitido, 3);
    // Title 9 was paid in full, so its balance is brought to zero to match.
    executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0, SALDO_LIQUIDO = 0 WHERE NUMERO = 9");
    struct Caso {
        const char* nome;
        // Column and text, typed in this order. A case stops at the cell that matters, so the cash
        // box needs no cheque number.
        std::vector<std::pair<const char*, QString>> celulas;
        const char* mensagem;
    };
    // The first three name stored cheques. Number 800 is not stored, so those rows are new
    // cheques: a due date of 19/06/2024 lies one day before the issue, and the others lack a
    // proper value.
    const std::vector<Caso> casos = {
        {"another supplier's", {{"CONTA", "2"}, {"NUMERO_CHEQUE", "701"}},
         "Atenção: O Referido Cheque não Pertence ao Fornecedor FORNECEDOR UM. Verifique..."},
        {"cleared", {{"CONTA", "2"}, {"NUMERO_CHEQUE", "702"}},
         "Atenção: O Cheque Emitido encontra-se com o Status Baixado. Somente é Possível Lançar Cheques com Status "
         "\"Pendente\". Verifique..."},
        {"already tied to a title", {{"CONTA", "2"}, {"NUMERO_CHEQUE", "703"}},
         "Atenção: O Referido Cheque já Possuí Títulos Vinculados no Contas a Pagar. Verifique..."},
        {"on the cash box", {{"CONTA", "1"}},
         "Atenção: A Conta CAIXA não é uma Conta Bancária.\nSomente é possível utilizar Contas Bancárias (Conta "
         "Corrente e/ou Aplicação Financeira). Verifique..."},
        {"due before it is issued", {{"CONTA", "4"}, {"NUMERO_CHEQUE", "800"}, {"VENCIMENTO", "19/06/2024"}},
         "Atenção: Data de Vencimento não pode ser menor que a Data de Emissão. Verifique"},
        {"without a value", {{"CONTA", "4"}, {"NUMERO_CHEQUE", "800"}, {"DIAS", "5"}},
         "Atenção: Valor do Cheque não Informado. Verifique..."},
        {"a value that is no number", {{"CONTA", "4"}, {"NUMERO_CHEQUE", "800"}, {"DIAS", "5"}, {"VALOR", "dez"}},
         "Atenção: 'dez' não é um valor numérico válido. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GradePagar g;
        int linhasLista = -1;
        EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [&](Driver& p) {
            // Whether the row was accepted is not asked, as some cases are refused at a cell and
            // others only as a whole row.
            digitaLinhaGrade(p, QStringLiteral("dbcheques"), c.celulas);
            auto& ds = static_cast<ui::ModeloGrade*>(p.controle<QTableView>(QStringLiteral("dbcheques"))->model())
                           ->dataSet();
            ui::Janela::executa([&] {
                // A row still being typed is posted here, for the checks that need the whole row.
                // In Browse there is nothing to post.
                if (ds.state() != db::ClientDataSet::State::Browse) {
                    ds.post();
                }
            });
            QCoreApplication::processEvents();
            // Drops a row that was refused and is still open, so the count below sees accepted
            // rows only.
            ds.cancel();
            linhasLista = 0;
            for (ds.first(); !ds.eof(); ds.next()) {
                // A blank row waiting for input has no cheque number and is not counted.
                linhasLista += ds.fieldByName("NUMERO_CHEQUE").asInteger() > 0 ? 1 : 0;
            }
            p.clica(QStringLiteral("btnsair"));
        }));
        // Only the first message is compared, since posting the same row again may repeat it or
        // add another.
        EXPECT_EQ(mensagens().value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(linhasLista, 0);
    }
    EXPECT_TRUE(pagamentos(1).isEmpty());
    EXPECT_EQ(saldoPagar(t), QStringLiteral("100|100"));
    // The three stored at the start; none of the refused rows was registered.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")), QStringList{"3"});
}

// A chosen cheque tied to another title by another workstation while the dialog is open: the
// run registers no new cheque and pays nothing.
TEST_F(BaixaTitulosPagarTest, ACompanyChequeTakenMeanwhileStopsTheWholeRun) {
    const TituloPagarTeste t = titulo(1, 300);
    chequeEmitido({.numero = 7, .conta = 2, .numero_cheque = 777, .valor = 60});
    GradePagar g;
    EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [](Driver& p) {
        // The new cheque is typed first on purpose: the run meets it before the one that fails,
        // and still must not leave it registered.
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                     {{"CONTA", QStringLiteral("2")},
                                      {"NUMERO_CHEQUE", QStringLiteral("555")},
                                      {"DIAS", QStringLiteral("10")},
                                      {"VALOR", QStringLiteral("50,00")}}));
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                     {{"CONTA", QStringLiteral("2")}, {"NUMERO_CHEQUE", QStringLiteral("777")}}));
        // Clears cheque 777 after the dialog has accepted it and just before the save.
        outraEstacao("UPDATE MOV_CHEQUE_EMITIDO SET STATUS = 'Baixado', DATA_BAIXA = DATE '2024-06-20' "
                     "WHERE NUMERO = 7");
        p.clica(QStringLiteral("btngravar"));
    }));
    // The fixed start of the message is 36 characters long, accented letters counting as one each;
    // the rest is left open.
    EXPECT_EQ(mensagens().value(0).left(36), QStringLiteral("Atenção: O Cheque Emitido Nº 777 foi"));
    EXPECT_TRUE(pagamentos(1).isEmpty());
    EXPECT_EQ(saldoPagar(t), QStringLiteral("300|300"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_EMITIDO")), QStringList{"7"});
    confereContas();
}

// The audit rows: each payment row under the dialog's screen, each cheque written under its own
// registration's screen.
TEST_F(BaixaTitulosPagarTest, EachRunAuditsItsRowsAndCheques) {
    // Looks up the code of a window by its name, because the audit rows store the code.
    const auto tela = [this](const char* nome) {
        return linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '%1'").arg(
                          QString::fromLatin1(nome)))
            .value(0);
    };
    titulo(1, 100);
    titulo(2, 100);
    chequeCliente(1, 900, 30);
    GradePagar g;
    // The cheque of 30 is less than title 1 owes, so this run writes a single payment row.
    ASSERT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_cliente, g, [](Driver& p) {
        digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                         {{"BANCO", QStringLiteral("1")},
                          {"AGENCIA", QStringLiteral("0001")},
                          {"NUMERO_CONTA", QStringLiteral("123")},
                          {"NUMERO_CHEQUE", QStringLiteral("900")}});
        p.clica(QStringLiteral("btngravar"));
    }));
    // A new grid, so the second run starts from the balances left by the first: 70 and 100.
    GradePagar h;
    // The cheque of 100 pays 70 on title 1 and 30 on title 2, hence the two audited payment rows
    // under its dialog.
    ASSERT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_empresa, h, [](Driver& p) {
        digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                         {{"CONTA", QStringLiteral("2")},
                          {"NUMERO_CHEQUE", QStringLiteral("555")},
                          {"DIAS", QStringLiteral("1")},
                          {"VALOR", QStringLiteral("100,00")}});
        p.clica(QStringLiteral("btngravar"));
    }));
    // Grouped with a count, so a row audited twice would show as a higher number.
    QStringList auditoria = linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS, TELA_SISTEMA, COUNT(*) FROM "
                                                           "HISTORICO_SISTEMA GROUP BY NOME_TABELA, STATUS, TELA_SISTEMA"));
    QStringList esperado{"MOV_CHEQUE_EMITIDO|Inclusão|" + tela("frmmov_cheque_emitido") + "|1",
                         "MOV_CHEQUE_RECEBIDO|Alteração|" + tela("frmmov_cheque_recebido") + "|1",
                           "MOV_IT_CONTAS_PAGAR|Inclusão|" +
                               tela("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido") + "|1",
                           "MOV_IT_CONTAS_PAGAR|Inclusão|" +
                               tela("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido") + "|2"};
    // The query sets no order, so both lists are sorted before they are compared.
    auditoria.sort();
    esperado.sort();
    EXPECT_EQ(auditoria, esperado);
}

// F2 in the cash dialog opens the product lookup; the rows then go under the desk's screen, as
// after the dialog's registration keys.
TEST_F(BaixaTitulosPagarTest, AfterTheProductLookupTheCashRunIsAuditedUnderTheDesk) {
    titulo(1, 100);
    // In place before the run starts, so that F2 meets this substitute instead of the real lookup.
    TelaSubstituta produto(QStringLiteral("frmcons_produto_individual"));
    GradePagar g;
    ASSERT_TRUE(roda(pagar::baixa_titulos_pagar_dinheiro, g, [](Driver& p) {
        // Pressed before the dialog is filled in, so the payment is saved after the lookup has
        // come and gone.
        p.tecla(Qt::Key_F2);
        preencheBaixaDinheiro(QStringLiteral("40,00"), {}, QStringLiteral("20062024"))(p);
    }));
    EXPECT_EQ(produto.aberturas, 1);
    // The desk's own code and not the dialog's, which is what the payment row is expected to
    // carry.
    const QString desk =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_contas_pagar'")).value(0);
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS, TELA_SISTEMA FROM HISTORICO_SISTEMA")),
              QStringList{"MOV_IT_CONTAS_PAGAR|Inclusão|" + desk});
}

// Another workstation is in the middle of paying the same title: this run says so at once and
// writes nothing; once the other one is done, the title can be paid.
TEST_F(BaixaTitulosPagarTest, ATitleHeldByAnotherRunStopsThisOneUntilThatEnds) {
    const TituloPagarTeste a = titulo(1, 100);
    const TituloPagarTeste b = titulo(2, 100);
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    {
        // The inner block keeps the other transaction open for the whole of the first run and ends
        // it before the connection is closed.
        db::Transaction tx(outra);
        tx.start();
        db::Statement st(outra, "UPDATE MOV_CONTAS_PAGAR SET SALDO = 90, SALDO_LIQUIDO = 90 WHERE NUMERO = 2", &tx);
        // Not committed: Firebird keeps the changed row from other writers until this transaction
        // ends, while readers still see the old balance.
        st.execute();
        GradePagar g;
        // 150,00 is enough for title 1 and half of title 2, so the run cannot avoid the held row.
        EXPECT_FALSE(roda(pagar::baixa_titulos_pagar_dinheiro, g, dinheiro(QStringLiteral("150,00"))));
        EXPECT_EQ(mensagens(), QStringList{"Atenção: O Título do Fornecedor foi Alterado por outro Usuário enquanto a "
                                           "Baixa era feita. Os Dados serão Recarregados. Verifique..."});
        // Title 1 was free, yet it gets no payment either: the run is stored whole or not at all.
        EXPECT_TRUE(pagamentos(1).isEmpty());
        EXPECT_EQ(saldoPagar(a), QStringLiteral("100|100"));
        // Taken back rather than committed, so title 2 still owes 100 and the second run can leave
        // 50 on it.
        tx.rollback();
    }
    outra.disconnect();
    GradePagar g;
    EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_dinheiro, g, dinheiro(QStringLiteral("150,00"))));
    EXPECT_EQ(saldoPagar(a), QStringLiteral("0|0"));
    EXPECT_EQ(saldoPagar(b), QStringLiteral("50|50"));
    confereContas();
}

// The money of a settlement reaches the statement only while the company controls cash flow and
// for forms of kind "Financeiro": a run that posts nothing for either reason says which setting
// governs it, once for all its titles, in the system's own captions; one that posts says nothing.
TEST_F(BaixaTitulosPagarTest, ARunThatPostsNoStatementLineSaysOnceWhichSettingGovernsIt) {
    struct Caso {
        const char* nome;
        const char* fluxo;       // CONTROLA_FLUXO_CAIXA; NULL as a new installation leaves it
        const char* tipo_baixa;  // of the cash form
        bool empresa;            // paid with a company cheque rather than cash
        // Pieces that must all be found in the one notice, so the wording around them may vary.
        QStringList diz;         // what the one message holds; empty: no message
        int linhas;              // statement lines the run posts
    };
    const QString chave = QStringLiteral("\"01 - Controla Fluxo de Caixa / Conta Corrente\"");
    const QString configuracoes = QStringLiteral("Configurações do Sistema");
    // Cash over two titles posts two lines when both settings allow it. A company cheque posts
    // none in either case, but only the switch being off is worth a notice: with it on, the
    // missing line is not the setting's doing.
    const std::vector<Caso> casos = {
        {"a new installation", "NULL", "Financeiro", false, {chave, configuracoes}, 0},
        {"switched off", "'1'", "Financeiro", false, {chave, configuracoes}, 0},
        {"a form of kind Contábil", "'2'", "Contábil", false,
         {QStringLiteral("DINHEIRO: Tipo da Baixa \"Contábil\""), QStringLiteral("\"Tipo da Baixa\" \"Financeiro\"")}, 0},
        {"posted", "'2'", "Financeiro", false, {}, 2},
        {"a company cheque, switched off", "NULL", "Financeiro", true, {chave}, 0},
        {"a company cheque, switched on", "'2'", "Financeiro", true, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        // Both values are set for each case, so none inherits the rule of the one before.
        regraExtrato(c.fluxo, c.tipo_baixa);
        titulo(1, 100);
        titulo(2, 50);
        GradePagar g;
        mensagens();
        // 150,00 settles both titles, 100 + 50, by either way of paying, so the balance check
        // after the branches holds for both.
        if (c.empresa) {
            EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_cheque_empresa, g, [](Driver& p) {
                EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                             {{"CONTA", QStringLiteral("2")},
                                              {"NUMERO_CHEQUE", QStringLiteral("556")},
                                              {"DIAS", QStringLiteral("30")},
                                              {"VALOR", QStringLiteral("150,00")}}));
                p.clica(QStringLiteral("btngravar"));
            }));
        } else {
            EXPECT_TRUE(roda(pagar::baixa_titulos_pagar_dinheiro, g, dinheiro(QStringLiteral("150,00"))));
        }
        // Only the number is given; the other key fields stay at the defaults with which titulo()
        // stored it.
        EXPECT_EQ(saldoPagar({.numero = 2}), QStringLiteral("0|0"));
        const QStringList ditas = avisosExtrato();
        // A single notice although two titles were paid: it belongs to the run and not to the
        // title.
        ASSERT_EQ(ditas.size(), c.diz.isEmpty() ? 0 : 1) << ditas.join(u'\n').toStdString();
        for (const QString& parte : c.diz) {
            EXPECT_TRUE(ditas.value(0).contains(parte)) << parte.toStdString() << "\n" << ditas.value(0).toStdString();
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")).value(0), QString::number(c.linhas));
        confereContas();
    }
}

// Once committed each run says what it settled: the titles, the money, the discount and where
// the money went, in a box that closes by itself; a run that writes nothing says none of it.
TEST_F(BaixaTitulosPagarTest, EachRunSaysWhatItSettled) {
    struct Caso {
        const char* nome;
        Baixa baixa;
        std::function<void(Driver&)> roteiro;
        const char* diz;  // empty: no word of a payment
    };
    // The customer's cheque of 95.00 stored in the loop below, found by its four identifying
    // fields.
    const auto chequeCliente900 = [](Driver& p) {
        EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                     {{"BANCO", QStringLiteral("1")},
                                      {"AGENCIA", QStringLiteral("0001")},
                                      {"NUMERO_CONTA", QStringLiteral("123")},
                                      {"NUMERO_CHEQUE", QStringLiteral("900")}}));
        p.clica(QStringLiteral("btngravar"));
    };
    // The titles owe 80 and 60. Cash of 130 with 10 off closes both, 140 in all; cash of 40 stays
    // within title 1, so only that one is named. The customer's cheque of 95 pays 80 + 15 and the
    // company's of 130 pays 80 + 50, so both titles are named.
    const std::vector<Caso> casos = {
        {"cash over two titles with a discount", pagar::baixa_titulos_pagar_dinheiro,
         dinheiro(QStringLiteral("130,00"), QStringLiteral("10,00")),
         "Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 130,00, Desconto R$ 10,00, Conta 1 - CAIXA."},
        {"cash that pays one title only", pagar::baixa_titulos_pagar_dinheiro, dinheiro(QStringLiteral("40,00")),
         "Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 40,00, Conta 1 - CAIXA."},
        {"a customer's cheque passed on", pagar::baixa_titulos_pagar_cheque_cliente, chequeCliente900,
         "Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 95,00, Cheque do Cliente Nº 900 de MARIA."},
        {"a company cheque", pagar::baixa_titulos_pagar_cheque_empresa, chequeEmpresa555(QStringLiteral("130,00")),
         "Pagamento Gravado com Sucesso: 2 Título(s) (Nº 1/1, 2/1), R$ 130,00, Cheque Emitido Nº 555 da Conta 2 - "
         "BANCO."},
        {"the dialog left", pagar::baixa_titulos_pagar_dinheiro, [](Driver& p) { p.clica(QStringLiteral("btnsair")); },
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        titulo(1, 80);
        titulo(2, 60);
        chequeCliente(1, 900, 95);
        GradePagar g;
        mensagens();
        // The raw requests are cleared as well, because the loop below goes through them and not
        // through mensagens().
        messages().shown.clear();
        const bool gravou = roda(c.baixa, g, c.roteiro);
        // A text to expect and a run that wrote something go together; the case without a text is
        // the dialog that was left.
        EXPECT_EQ(gravou, *c.diz != 0);
        std::vector<ui::MessageRequest> ditas;
        for (const ui::MessageRequest& m : messages().shown) {
            // Picks out the message of the save, as a run may also show others, such as the notice
            // about the statement.
            if (m.text.contains(QStringLiteral("Gravado com Sucesso"))) {
                ditas.push_back(m);
            }
        }
        if (!*c.diz) {
            EXPECT_TRUE(ditas.empty());
            // Goes on to the next case, as the checks below need a message to look at.
            continue;
        }
        ASSERT_EQ(ditas.size(), 1u);
        EXPECT_EQ(ditas[0].text, QString::fromUtf8(c.diz));
        EXPECT_EQ(ditas[0].kind, QStringLiteral("Atenção"));
        EXPECT_EQ(ditas[0].seconds, kSegundosAviso) << "the box closes by itself";
    }
}

// Each cheque dialog opens wide enough for what it shows: every label, box and button whole and
// inside the window, and its grid as wide as its columns where the screen leaves room.
TEST_F(BaixaTitulosPagarTest, TheChequeDialogsOpenWideEnoughForTheirControlsAndColumns) {
    titulo(1, 120);
    const Baixa baixas[] = {pagar::baixa_titulos_pagar_cheque_empresa, pagar::baixa_titulos_pagar_cheque_cliente};
    for (Baixa baixa : baixas) {
        GradePagar g;
        // What the run returns does not matter here: the script only measures the dialog and
        // leaves it.
        roda(baixa, g, [&](Driver& p) {
            QWidget* j = p.janela();
            SCOPED_TRACE(j->objectName().toStdString());
            for (QWidget* w : j->findChildren<QWidget*>()) {
                // Limited to the controls whose text can be cut off; containers and frames are
                // passed over.
                const bool controle = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w);
                // (the grid's own parts are the grid's)
                bool na_grade = false;
                // Climbs from the control to the dialog. Headers, editors and buttons inside a
                // grid have their own scrolling, and so may lie partly out of sight.
                for (QWidget* a = w->parentWidget(); a && a != j; a = a->parentWidget()) {
                    na_grade = na_grade || qobject_cast<QAbstractItemView*>(a);
                }
                if (!controle || na_grade || !w->isVisible()) {
                    continue;
                }
                // A label without an object name is reported by its text, so a failure says which
                // one it was.
                const QString nome = w->objectName().isEmpty() && qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                                                            : w->objectName();
                // The position is brought into the dialog's coordinates first, since a control
                // inside a panel counts from the panel.
                EXPECT_TRUE(j->rect().contains(QRect(w->mapTo(j, QPoint(0, 0)), w->size()))) << nome.toStdString();
                // The size hint of a line edit is a general preferred width that has nothing to do
                // with its content, so boxes are held to their minimum hint, labels and buttons to
                // the full one.
                EXPECT_GE(w->width(), qobject_cast<QLineEdit*>(w) ? w->minimumSizeHint().width() : w->sizeHint().width())
                    << nome.toStdString();
            }
            // The grid shows as many of its columns as the screen leaves room for.
            auto* t = p.controle<QTableView>(QStringLiteral("dbcheques"));
            const int tela = j->screen()->availableGeometry().width();
            // Wants the full width of the columns, but no more than half the screen: columns of
            // 900 px need 900 on a screen of 1920, and 512 on one of 1024.
            EXPECT_GE(t->viewport()->width(), std::min(t->horizontalHeader()->length(), tela / 2))
                << "a grid " << t->viewport()->width() << " px wide in a window " << j->width() << " px wide";
            p.clica(QStringLiteral("btnsair"));
        });
    }
}

// A run adds its payment rows and its new cheque without reading the rows and cheques already
// stored: beside another supplier's three thousand titles, each paid by a cheque of its own, the
// save the dialog hands over reads almost none of them and still writes what it always wrote.
TEST_F(BaixaTitulosPagarTest, ARunReadsNoneOfTheStoredPaymentsAndCheques) {
    // Writes 3000 sets for supplier 31 inside the server: a cheque, a title with nothing left to
    // pay and the payment that ties the two. Titles are 1001 to 4000 and cheques 100001 to 103000,
    // well away from titles 1 and 2 of the cases.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, "
            "FORNECEDOR, DESTINATARIO, REFERENCIA, STATUS) VALUES (1, 100000 + :I, 2, 10000 + :I, DATE '2023-01-02', "
            "DATE '2023-02-01', 10, 31, 'TRANSPORTADORA LONGE', 'PAGTO DOS TITULOS', 'Pendente'); "
            "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, "
            "VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA) VALUES (1, 'NF', 31, 1000 + :I, '1', 1, DATE '2023-01-02', "
            "DATE '2023-02-01', 10, 0, 0, 'NF ' || (1000 + :I)); "
            "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, CHEQUE_EMITIDO) "
            "VALUES (1, 'NF', 31, 1000 + :I, '1', 1, 1, DATE '2023-02-01', 10, 0, 0, 2, 3, 100000 + :I); "
            "I = I + 1; END END");
    struct Caso {
        const char* nome;
        Baixa baixa;
        std::function<void(Driver&)> roteiro;
        QStringList primeiro;  // the payment rows of titles 1 and 2
        QStringList segundo;
        const char* saldo;  // of title 2
        int cheques;        // the cheques of supplier 30 after the run
    };
    // "@" holds the place of the cheque's number, which is known only after the run. 150 pays 100
    // on title 1 and 50 on title 2, which keeps 10 of its 60.
    const std::vector<Caso> casos = {
        {"cash", pagar::baixa_titulos_pagar_dinheiro, dinheiro(QStringLiteral("150,00")),
         {"1|2024-06-20|100|0|1|1|0|0"}, {"1|2024-06-20|50|0|1|1|0|0"}, "10|10", 0},
        {"a new company cheque", pagar::baixa_titulos_pagar_cheque_empresa, chequeEmpresa555(QStringLiteral("150,00")),
         {"1|2024-07-20|100|0|2|3|0|@"}, {"1|2024-07-20|50|0|2|3|0|@"}, "10|10", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Limited to supplier 30, so the three thousand sets stay in place for both cases.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR WHERE FORNECEDOR = 30");
        executa("DELETE FROM MOV_CONTAS_PAGAR WHERE FORNECEDOR = 30");
        executa("DELETE FROM MOV_CHEQUE_EMITIDO WHERE FORNECEDOR = 30");
        const TituloPagarTeste a = titulo(1, 100);
        const TituloPagarTeste b = titulo(2, 60);
        GradePagar g;
        // Counted from the moment the dialog is done: the save, not the dialog's own lookups.
        long long pagamentosAntes = -1;
        long long chequesAntes = -1;
        // The cheques from the start: the dialog finds a typed cheque by account and number through
        // the cheques' index.
        const long long chequesNaAbertura = leituras_tabela(banco(), "MOV_CHEQUE_EMITIDO");
        EXPECT_TRUE(roda(c.baixa, g, [&](Driver& p) {
            // finished() comes when the dialog closes, between the clerk's last click and the
            // save, so the two counts taken here part the dialog's reads from those of the run.
            QObject::connect(qobject_cast<QDialog*>(p.janela()), &QDialog::finished, [&] {
                pagamentosAntes = leituras_tabela(banco(), "MOV_IT_CONTAS_PAGAR");
                chequesAntes = leituras_tabela(banco(), "MOV_CHEQUE_EMITIDO");
            });
            c.roteiro(p);
        }));
        // Still -1 would mean that the signal never came, and the differences below would say
        // nothing.
        ASSERT_GE(pagamentosAntes, 0) << "the dialog was done";
        const long long pagamentosLidos = leituras_tabela(banco(), "MOV_IT_CONTAS_PAGAR") - pagamentosAntes;
        const long long chequesLidos = leituras_tabela(banco(), "MOV_CHEQUE_EMITIDO") - chequesAntes;
        // The counters only grow, so the difference is what the save itself read. The limit leaves
        // room for lookups through an index, while one pass over the table would come to 3000.
        EXPECT_LT(pagamentosLidos, 50) << "payment rows read";
        EXPECT_LT(chequesLidos, 50) << "issued cheques read";
        EXPECT_LT(leituras_tabela(banco(), "MOV_CHEQUE_EMITIDO") - chequesNaAbertura, 50) << "issued cheques read, the dialog's too";
        // Gives 0 for the cash case, which has no cheque; its expected rows hold no "@" to
        // replace.
        const QString cheque =
            linhas(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM MOV_CHEQUE_EMITIDO WHERE FORNECEDOR = 30")).value(0);
        // Takes the list by value, because replaceInStrings() changes the list it is called on and
        // the table of cases is constant.
        const auto comCheque = [&](QStringList l) { return l.replaceInStrings(QStringLiteral("@"), cheque); };
        EXPECT_EQ(pagamentos(1), comCheque(c.primeiro));
        EXPECT_EQ(pagamentos(2), comCheque(c.segundo));
        EXPECT_EQ(saldoPagar(a), QStringLiteral("0|0"));
        EXPECT_EQ(saldoPagar(b), QString::fromLatin1(c.saldo));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO WHERE FORNECEDOR = 30")).value(0).toInt(),
                  c.cheques);
        // The other supplier's payments are all still there, so the low count of reads does not
        // come from an emptied table.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR WHERE FORNECEDOR = 31")),
                  QStringList{QStringLiteral("3000")});
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test

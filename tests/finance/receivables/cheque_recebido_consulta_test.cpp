// The customer-cheque lookup: the newest cheques on opening, the caller's filter word, typed
// searches by cheque number, customer and due date, and the chosen cheque handed back.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/consulta_teste.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace consulta_cheque {

// Fills the cheque table with forty cheques whose status, customer and due date all follow from
// their number, so a test can work out which rows a search must list. Callers steer the lookup
// through globals: filtro_relatorio and cliente_selecionado must be set before it opens, and the
// chosen cheque comes back in codigo_retorno and the *_cheque_selecionado variables. The values
// below are positions in the visible grid, so their order has to follow its columns. Each opening
// goes through abre, and the searches and grid readings act on the window it opened.
enum Coluna { ColCliente = 0, ColTitular, ColBanco, ColCheque, ColVencimento, ColValor, ColStatus };

// Indexed by the cheque's number modulo 5, so cheque 5 is Pendente and cheque 3 is Cheque s/
// Fundo. The filter cases below rely on this order; reordering the texts would break their
// expected lists.
const char* const kStatus[] = {"Pendente", "Depósito Pendente", "Repassado", "Cheque s/ Fundo", "Devolvido"};

class ConsultaChequeTest : public ConsultaTeste<ContasReceberTest> {
protected:
    void SetUp() override {
        ConsultaTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The word is a global that the lookup reads on opening; cleared here and in TearDown, it
        // cannot narrow the list of a test that sets none.
        filtro_relatorio.clear();
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (14, 'ANTONIO ALVES', '2')");
        // Cheques 1 to 40: status and customer in turn, cheque numbers 1001 up, due dates a day apart.
        for (int n = 1; n <= 40; ++n) {
            // The multiple of 3 is tested first, so cheque 6 belongs to customer 14 although it is
            // even. Cheque 2 goes to customer 13 and cheque 1 to customer 12.
            const int cliente = n % 3 == 0 ? 14 : n % 2 == 0 ? 13 : 12;
            // arg replaces every %1 at once, so the number n also serves as branch, account, value
            // and days added to 1 July: cheque 14 has AG14, a value of 14 and falls due on
            // 15/07/2024.
            executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
                                   "NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, "
                                   "REFERENCIA, STATUS, CONTA) VALUES (1, %1, 1, 'AG%1', 'CC%1', %2, DATE '2024-06-01', "
                                   "DATEADD(%1 DAY TO DATE '2024-07-01'), %1, %3, '%4', 'TITULAR %5', 'VENDA', '%6', 1)")
                        .arg(n)
                        .arg(1000 + n)
                        .arg(cliente)
                        .arg(cliente == 14 ? QStringLiteral("ANTONIO ALVES")
                                           : cliente == 13 ? QStringLiteral("JOSE ISENTO") : QStringLiteral("MARIA DAS DORES"))
                        .arg(n, 2, 10, QLatin1Char('0'))
                        .arg(QString::fromUtf8(kStatus[n % 5]))
                        .toStdString());
            // One number is drawn for each row inserted, which keeps the generator in step with
            // the numbers given by hand.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_RECEBIDO"));
        }
    }
    void TearDown() override {
        // The driver works on the window, so it goes first, and both go before the base fixture
        // takes the database down.
        d.reset();
        j.reset();
        filtro_relatorio.clear();
        ConsultaTeste::TearDown();
    }
    Driver& abre() { return abreConsulta(QStringLiteral("frmcons_cheque_recebido")); }
    // Makes the cheque number the default column. The call must name the base class: a plain
    // atual(c) would find this same method and recurse without end.
    QString atual(int c = ColCheque) { return ConsultaTeste::atual(c); }
};

TEST_F(ConsultaChequeTest, OpensOnTheNewestNineteenWithTheNewestChosenAndHandsItBack) {
    auto& t = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta dos Cheques dos Clientes"));
    const QStringList n = coluna(ColCheque);
    // The newest 19 of 40 are cheques 22 to 40. They are listed oldest first, so the newest is on
    // the last row, and that is the row chosen on opening.
    ASSERT_EQ(n.size(), 19);
    EXPECT_EQ(n.first(), QStringLiteral("1022"));
    EXPECT_EQ(n.last(), QStringLiteral("1040"));
    EXPECT_EQ(atual(), QStringLiteral("1040"));
    t.foca(QStringLiteral("dbconsulta"));
    t.tecla(Qt::Key_Up);
    EXPECT_EQ(atual(), QStringLiteral("1039"));
    t.tecla(Qt::Key_Return);
    // The code handed back is the cheque's record number, 39, while numero_cheque_selecionado is
    // the number printed on it, 1039.
    EXPECT_EQ(codigo_retorno, 39);
    EXPECT_EQ(banco_cheque_selecionado, 1);
    EXPECT_EQ(agencia_cheque_selecionado, QStringLiteral("AG39"));
    EXPECT_EQ(conta_cheque_selecionado, QStringLiteral("CC39"));
    EXPECT_EQ(numero_cheque_selecionado, 1039);
    EXPECT_FALSE(j->isVisible());

    // Leaving chooses nothing.
    codigo_retorno = 0;
    // codigo_retorno was set back to 0 just before, so the 39 of the first choice cannot be taken
    // for an answer from this window.
    auto& s = abre();
    s.tecla(Qt::Key_Escape);
    EXPECT_EQ(codigo_retorno, 0);
}

TEST_F(ConsultaChequeTest, TheCallersWordFiltersTheListAndTheCustomerIsAParameter) {
    struct Caso {
        const char* palavra;
        // Counts only for the word CLIENTE; the other rows pass 0 and list cheques of every
        // customer.
        int cliente;
        std::function<bool(int)> lista;  // which cheque numbers (1..40) the filter keeps
    };
    // The remainders are positions in kStatus, so the second row keeps Pendente (0) and Cheque s/
    // Fundo (3). The word PENDENTE must not bring in Depósito Pendente (1), although that status
    // contains it.
    const std::vector<Caso> casos = {
        {"PENDENTE", 0, [](int n) { return n % 5 == 0; }},
        {"PENDENTE E CHEQUE S/ FUNDO", 0, [](int n) { return n % 5 == 0 || n % 5 == 3; }},
        {"REPASSADO", 0, [](int n) { return n % 5 == 2; }},
        {"DEVOLVIDO", 0, [](int n) { return n % 5 == 4; }},
        {"DEPOSITO PENDENTE", 0, [](int n) { return n % 5 == 1; }},
        // Every status of that customer.
        {"CLIENTE", 14, [](int n) { return n % 3 == 0; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        // Both globals are set before abre, since the lookup takes its filter from them as it
        // opens.
        filtro_relatorio = QString::fromUtf8(c.palavra);
        cliente_selecionado = c.cliente;
        abre();
        QStringList esperado;
        for (int n = 1; n <= 40; ++n) {
            if (c.lista(n)) {
                esperado << QString::number(1000 + n);
            }
        }
        // Applies the lookup's limit of 19 rows by dropping the oldest. The longest list here is
        // the two-status one, with 16 cheques, so the limit matters only if cheques or cases are
        // added.
        while (esperado.size() > 19) {
            esperado.removeFirst();
        }
        EXPECT_EQ(coluna(ColCheque), esperado);
        j->reject();
    }
}

TEST_F(ConsultaChequeTest, TypedSearchesByChequeNumberCustomerAndDueDate) {
    abre();
    // A digit searches cheque numbers from it upwards.
    pesquisa(QStringLiteral("1005"));
    // The check boxes show which search is active, and the kind of text typed sets them without a
    // click.
    EXPECT_FALSE(d->controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    EXPECT_EQ(coluna(ColCheque).value(0), QStringLiteral("1005"));
    EXPECT_EQ(atual(), QStringLiteral("1005"));
    // A letter switches to the customer's name.
    pesquisa(QStringLiteral("JOSE"));
    EXPECT_TRUE(d->controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    EXPECT_EQ(atual(ColCliente), QStringLiteral("JOSE ISENTO"));
    // JOSE ISENTO is customer 13, who has the even cheques that are not multiples of 3; the first
    // of those is cheque 2.
    EXPECT_EQ(atual(), QStringLiteral("1002"));
    // The due date: from the date typed; a text that is no date leaves the list as it was.
    d->tecla(Qt::Key_F4);
    EXPECT_TRUE(d->controle<QCheckBox>(QStringLiteral("cbdata_vencimento"))->isChecked());
    EXPECT_FALSE(d->controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    // The date is typed as digits without separators. Cheque n falls due n days after 1 July, so
    // 15/07/2024 belongs to cheque 14.
    pesquisa(QStringLiteral("15072024"));
    EXPECT_EQ(atual(ColVencimento), QStringLiteral("15/07/2024"));
    EXPECT_EQ(atual(), QStringLiteral("1014"));
    const QStringList antes = coluna(ColCheque);
    // Empties the list so that the position used below counts from this search.
    mensagens();
    comJanelas([&] { QTest::keyClicks(grade(), QStringLiteral("3")); }, {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    // value(1) takes the second message and gives an empty text when there are fewer than two, so
    // a missing warning fails the comparison instead of reading past the end.
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Data do Vencimento não Informado ou Inválido. Verifique..."));
    EXPECT_EQ(coluna(ColCheque), antes);
}

// Up on the first row reads the rows before it; with fewer than 19 before it, the list starts
// again from the beginning of the table.
TEST_F(ConsultaChequeTest, UpOnTheFirstRowReadsBackwardsOrRestartsFromTheTop) {
    auto& t = abre();
    pesquisa(QStringLiteral("1030"));
    EXPECT_EQ(coluna(ColCheque).value(0), QStringLiteral("1030"));
    t.foca(QStringLiteral("dbconsulta"));
    t.tecla(Qt::Key_Up);
    QStringList l = coluna(ColCheque);
    ASSERT_FALSE(l.isEmpty());
    // Cheque 1030 has 29 cheques before it, enough to read backwards. The list then ends on 1029,
    // the row just above the old first one, and that row is chosen.
    EXPECT_EQ(l.first(), QStringLiteral("1001"));
    EXPECT_EQ(l.last(), QStringLiteral("1029"));
    EXPECT_EQ(atual(), QStringLiteral("1029"));

    pesquisa(QStringLiteral("1003"));
    t.foca(QStringLiteral("dbconsulta"));
    t.tecla(Qt::Key_Up);
    l = coluna(ColCheque);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first(), QStringLiteral("1001"));
    // Just two cheques come before 1003, so the list is read afresh from the top and must hold at
    // least a full 19 rows, not those two alone.
    EXPECT_GE(l.size(), 19);
    // Neither way of moving up may raise a message, the restart from the top included.
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace consulta_cheque
}  // namespace zx::test

// The delivery control: the shippers' NF-e listed by delivery situation, the occurrences
// recorded in one run with the scheduled-delivery dialog, the failure mail, the filter dialog's
// conditions and the printed list.

#include "../platform/report/report_fixtures.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/net/servidor_smtp_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace zx::test {
namespace {

// Name the window is registered under. It is also the key its screen rights are set with, and the
// filter dialog's name begins with it.
const QString kTelaEntrega = QStringLiteral("frmmov_nota_fiscal_compra_controle_entrega");

// Grid columns by position.
constexpr int kColunaNumero = 0;
// These positions follow the model's column order, so a column inserted in the grid shifts them
// and the tests would read the wrong cells without a compile error.
constexpr int kColunaTransportadora = 9;
constexpr int kColunaStatusCte = 11;
// This column and the two after it replace one another: under type 2 the state is hidden and the
// date and period show, under the other types the reverse.
constexpr int kColunaStatusEntrega = 12;
constexpr int kColunaDataProgramada = 13;
constexpr int kColunaPeriodo = 14;
// Holds "✔" for a selected invoice and an empty text otherwise, so the tests read the selection as
// plain text.
constexpr int kColunaSelecao = 15;

// Fixture for the delivery-control tests. The helpers write rows straight into the database, open
// the window by its registered name and work it through a Driver, then read the result from the
// grid, the messages and the tables. Rows must be inserted before a filter type is clicked,
// because that click is what reads the list.
class ControleEntregaTest : public JanelaTest {
protected:
    // The base set-up comes first because the inserts below need what it prepares. People are
    // created here for the tests to share, while invoices and loadings are left to each test.
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        // Recipients in Curitiba (PR) and Campinas (SP); a supplier who is no customer; carriers
        // with and without a trade name.
        pessoa(10, "ANA DESTINO", "'2', '1'",
               "4106902, '80.010-000', 'RUA XV', 100, 'CENTRO', '(41) 3333-0001'");
        // This recipient lives in another state, city and CEP range than person 10, which lets the
        // ordering and filter tests tell the two apart.
        pessoa(11, "BRUNO DESTINO", "'2', '1'",
               "3509502, '13.010-000', 'AV BRASIL', 5, 'JARDIM', '(19) 3333-0002'");
        // Both role flags are '1', which means no role here. The filter dialog must refuse this
        // person as a recipient, though the invoices use it as their supplier.
        pessoa(12, "FORNECEDOR SEM PAPEL", "'1', '1'",
               "4106902, '80.020-000', 'RUA A', 1, 'B', ''");
        // The role pair is customer then carrier, and '2' grants the role, so "'1', '2'" makes a
        // carrier who is no customer.
        pessoa(20, "RAPIDO TRANSPORTES LTDA", "'1', '2'",
               "4106902, '80.030-000', 'RUA T', 2, 'C', ''", "'RAPIDO'");
        // The trade name is two blanks, not NULL: the list must treat blanks as no trade name and
        // show the full name.
        pessoa(21, "LENTO CARGAS LTDA", "'1', '2'", "4106902, '80.040-000', 'RUA L', 3, 'D', ''",
               "'  '");
        // Empties the message list, so that a test comparing it whole sees just what its own steps
        // raised.
        mensagens();
    }

    // These three are globals that outlive the fixture. Left set, a later test would print to a
    // stale path, use another server's certificate file or get the fixed answer of the connection
    // probe.
    void TearDown() override {
        forms::impressora_relatorios = {};
        arquivo_ca_email.clear();
        sonda_conexao_internet = nullptr;
        JanelaTest::TearDown();
    }

    // Apart from the name, the text arguments are raw SQL pasted into the VALUES list, so they
    // bring their own quotes. `papeis` holds two values and `endereco` six: city, CEP, street,
    // number, district and phone. `fantasia` is raw as well so that it can be NULL. A name with an
    // apostrophe would end its literal early.
    void pessoa(int codigo, const char* nome, const char* papeis, const char* endereco,
                const char* fantasia = "NULL") {
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, CIDADE, CEP, "
            "ENDERECO, NUMERO, BAIRRO, "
            "FONE_01, FANTASIA) VALUES (" +
            std::to_string(codigo) + ", '1', '1', '1', '" + nome + "', " + papeis + ", " +
            endereco + ", " + fantasia + ")");
    }

    // A shipper's NF-e kept as a purchase invoice: internal number n, invoice number 1000 + n,
    // series "1", its key ending in n.
    void nota(int n, int destinatario = 10, const char* status_entrega = nullptr,
              const char* data_programada = nullptr) {
        // Company 1 and supplier 12 are fixed, so person 12 must exist. A null state is written as
        // SQL NULL, meaning no occurrence yet. The date and period go together: a given date
        // brings the period 'Tarde', a null one leaves both NULL.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
            "SERIE_NOTA_FISCAL, EMISSAO, "
            "FORNECEDOR, DESTINATARIO, STATUS, TIPO_NOTA_FISCAL, CHAVE_ACESSO, "
            "IDENTIFICACAO_ARQUIVO_XML, STATUS_ENTREGA, "
            "DATA_ENTREGA_PROGRAMADA, PERIODO_ENTREGA_PROGRAMADA) VALUES (1, " +
            std::to_string(n) + ", " + std::to_string(1000 + n) + ", '1', '2026-03-02', 12, " +
            std::to_string(destinatario) + ", 'Lançada', 'Compra', '" + chave(n).toStdString() +
            "', '" + chave(n).toStdString() + "', " +
            (status_entrega ? "'" + std::string(status_entrega) + "'" : std::string("NULL")) +
            ", " +
            (data_programada ? "'" + std::string(data_programada) + "', 'Tarde'"
                             : std::string("NULL, NULL")) +
            ")");
    }
    static QString chave(int n) {
        // Builds the 44 digits of an NF-e key: a fixed prefix of 25 followed by n padded with
        // zeros to 19. For n = 3 the key ends in "0003", so different invoices get different keys.
        return QStringLiteral("4126031122233300018155001%1").arg(n, 19, 10, QLatin1Char('0'));
    }

    // Puts the invoices into one loading, with SEQ counting from 1 in the order given. `numero`
    // must be new to the test, but an invoice may appear in several loadings, which is how the
    // tests get the same invoice listed twice.
    void carregamento(int numero, const char* status, std::initializer_list<int> notas,
                      int transportadora = 20) {
        executa(
            "INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO, "
            "STATUS) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(transportadora) + ", '2026-03-03', '" +
            status + "')");
        int seq = 0;
        for (int n : notas) {
            executa(
                "INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, "
                "NUMERO_NOTA_COMPRA) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(++seq) + ", " + std::to_string(n) +
                ")");
        }
    }

    // A CT-e in `status` carrying invoice n, its key kept as the CT-e window keeps it: in groups
    // of four.
    void conhecimento(int numero, const char* status, int n) {
        // Cuts the key into 11 groups with a space before every group but the first, giving 44
        // digits and 10 spaces. The invoice keeps its key unspaced, so the window has to match the
        // two forms to find the CT-e.
        QString agrupada;
        for (int i = 0; i < 44; i += 4) {
            agrupada += (i ? QStringLiteral(" ") : QString()) + chave(n).mid(i, 4);
        }
        executa(
            "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS) "
            "VALUES (1, 1, " +
            std::to_string(numero) + ", '2026-03-03', '" + status + "')");
        // The CT-e is tied to the invoice by the key in its item row alone; no invoice number is
        // stored there.
        executa(
            "INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ, "
            "ARQUIVO_XML_NFE) VALUES (1, 1, " +
            std::to_string(numero) + ", 1, '" + agrupada.toStdString() + "')");
    }

    // Creates the window, shows it and lets the pending events run before a test touches it. The
    // caller owns the dialog and must keep it alive longer than the Driver, which works on the
    // bare pointer; declaring the dialog first gives that order of destruction.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(kTelaEntrega);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    static QTableView* grade(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbnotas"));
    }
    // Invoice numbers in the order shown, repeated when an invoice has several rows. With
    // `nota(n)` they read 1000 + n, while the tables are queried by n.
    static QStringList numeros(Driver& d) { return textosColuna(grade(d), kColunaNumero); }
    // Clicks the radio button of type k, from 0 to 4. The click itself reads the list again, with
    // no further button to press, and drops the selection.
    static void tipo(Driver& d, int k) { d.clica(QStringLiteral("rbtipo_filtro_%1").arg(k)); }
    static QAction* item(Driver& d, int k) {
        // The occurrences are menu actions, not widgets, so they are looked up among the window's
        // actions by object name.
        auto* a = d.janela()->findChild<QAction*>(QStringLiteral("mnistatus_%1").arg(k));
        EXPECT_NE(a, nullptr);
        return a;
    }
    // Packs the state of the nine occurrences into one text, occurrence k at position k - 1.
    // "NYYYYYYYY" thus means that occurrence 1 is disabled and the other eight are enabled, and a
    // mismatch shows at once which one differs.
    static QString itensHabilitados(Driver& d) {
        QString s;
        for (int k = 1; k <= 9; ++k) {
            s += item(d, k)->isEnabled() ? QLatin1Char('Y') : QLatin1Char('N');
        }
        return s;
    }
    static void clicaLinha(Driver& d, int linha) {
        QTableView* g = grade(d);
        // A real mouse click, because selecting by click is what is being tested. It goes to the
        // viewport since visualRect gives viewport coordinates. Under types 1 and 2 a second click
        // on the same row unselects it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(linha, 0)).center());
        QCoreApplication::processEvents();
    }
    // Moves the current row without a click, so the selection marks stay as they are. The current
    // row matters when nothing is selected, as an occurrence is then recorded for it.
    static void linhaAtual(Driver& d, int linha) {
        grade(d)->setCurrentIndex(grade(d)->model()->index(linha, 0));
        QCoreApplication::processEvents();
    }
    // Every listed invoice selected through F7, answering "Sim".
    static void selecionaTodas(Driver& d) {
        // The answer is queued before the key, because the question is asked while the key is
        // being handled. F7 toggles: with all rows already selected it would ask to clear them, so
        // this needs a list that is not fully selected. The question is then discarded, which
        // keeps it out of the caller's message checks.
        messages().answers = {true};
        d.tecla(Qt::Key_F7);
        mensagens();
    }
    // Occurrence k recorded from the status menu, confirmed; the scripts work the dialogs it opens.
    static QStringList registra(Driver& d, int k,
                                std::vector<std::function<void(Driver&)>> roteiros = {}) {
        // Queues one "Sim" for the confirmation, whatever the number of invoices. The names of the
        // dialogs opened are returned, and script i works the i-th dialog. The confirmation stays
        // in the message list, so it comes first when a test reads the messages.
        messages().answers = {true};
        return comJanelas([&] { item(d, k)->trigger(); }, std::move(roteiros));
    }

    // The whole occurrence history in the order recorded, columns joined by "|" and NULL shown as
    // "<null>". The last column is the user, which the tests expect to be 1.
    QStringList ocorrencias() {
        return linhas(QStringLiteral(
            "SELECT NUMERO_NOTA_COMPRA, OCORRENCIA_TRANSPORTE, DATA_ENTREGA_PROGRAMADA, "
            "PERIODO_ENTREGA_PROGRAMADA, USUARIO_SISTEMA FROM MOV_IT_NOTA_COMPRA_ENTREGA "
            "ORDER BY NUMERO"));
    }
    // State, date and period as they stand on the invoice itself, by internal number. Compared
    // with the history, it shows what an occurrence overwrites and what it leaves on record.
    QStringList situacao(int n) {
        return linhas(
            QStringLiteral(
                "SELECT STATUS_ENTREGA, DATA_ENTREGA_PROGRAMADA, PERIODO_ENTREGA_PROGRAMADA FROM "
                "MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = %1")
                .arg(n));
    }

    // The delivery situations, one invoice each (invoice numbers 1001 to 1008).
    void situacoes() {
        nota(1);                                          // never loaded
        nota(2);                                          // in a loading still open
        nota(3);                                          // loaded
        nota(4, 10, "Cliente Ausente");                   // loaded, a failed attempt
        nota(5, 10, "Entrega Programada", "2026-04-10");  // loaded and scheduled
        nota(6, 10, "Entregue");                          // loaded and delivered
        nota(7, 10, "Entrega Cancelada");                 // loaded and cancelled
        nota(8, 10, "Entrega Cancelada");                 // cancelled before any loading
        // An open loading does not count as loaded, so invoice 2 is still listed under type 0
        // beside invoice 1, which has no loading.
        carregamento(1, "Pré-Carregamento", {2});
        // Invoice 8 is left out on purpose: it must appear under type 4 beside the loaded invoice
        // 7, and not under type 0 although it was never loaded.
        carregamento(2, "Carregamento", {3, 4, 5, 6, 7});
    }
};

// Each filter type lists its invoices and enables its occurrences; the scheduled type shows the
// date and period in place of the state; a cancelled invoice is listed under "Entrega cancelada"
// whether or not it was ever loaded.
TEST_F(ControleEntregaTest, EachFilterTypeListsItsInvoicesAndEnablesItsOccurrences) {
    situacoes();
    // Invoice 3 gets two CT-es, pending and generated, to show which one the list prefers and that
    // the second does not double the row.
    conhecimento(1, "CTE Pendente", 3);
    conhecimento(2, "CTE Gerada", 3);
    conhecimento(3, "CTE Autorizada", 4);
    // One filter type with the invoices it must list and the enabled occurrences, coded as in
    // `itensHabilitados`.
    struct Caso {
        int tipo;
        QStringList numeros;
        const char* itens;
    };
    // Type 0 leaves just occurrence 9 enabled and type 1 all nine. Types 2, 3 and 4 each disable
    // one: 1 ("Entrega Programada"), 2 ("Entregue") and 9. The eight invoices of `situacoes`
    // appear once each over the five types, so an invoice falling under two types or none would
    // fail here.
    const Caso casos[] = {
        {0, {"1001", "1002"}, "NNNNNNNNY"}, {1, {"1003", "1004"}, "YYYYYYYYY"},
        {2, {"1005"}, "NYYYYYYYY"},         {3, {"1006"}, "YNYYYYYYY"},
        {4, {"1007", "1008"}, "YYYYYYYYN"},
    };
    auto j = janela();
    Driver d(j.get());
    // Before a type is chosen nothing is listed, so no occurrence may be enabled.
    EXPECT_EQ(itensHabilitados(d), QStringLiteral("NNNNNNNNN"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        tipo(d, c.tipo);
        EXPECT_EQ(numeros(d), c.numeros);
        EXPECT_EQ(itensHabilitados(d), QString::fromLatin1(c.itens));
        // The label counts listed rows, so it must agree with the grid for each type.
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbregistros"))->text(),
                  QStringLiteral("%1 registros encontrados").arg(c.numeros.size()));
        EXPECT_EQ(grade(d)->isColumnHidden(kColunaStatusEntrega), c.tipo == 2);
        EXPECT_EQ(grade(d)->isColumnHidden(kColunaDataProgramada), c.tipo != 2);
        EXPECT_EQ(grade(d)->isColumnHidden(kColunaPeriodo), c.tipo != 2);
        // A type that finds invoices says nothing. Reading the messages also empties them for the
        // next turn of the loop.
        EXPECT_EQ(mensagens(), QStringList());
    }
    // The generated CT-e wins over the pending one; an authorised one shows nothing. The carrier
    // shows its trade name.
    tipo(d, 1);
    // Rows 1003 and 1004. The first has both a pending and a generated CT-e, the second an
    // authorised one, hence the empty text.
    EXPECT_EQ(textosColuna(grade(d), kColunaStatusCte), (QStringList{"CTE Gerada", ""}));
    EXPECT_EQ(textosColuna(grade(d), kColunaTransportadora), (QStringList{"RAPIDO", "RAPIDO"}));
    tipo(d, 2);
    EXPECT_EQ(textosColuna(grade(d), kColunaDataProgramada), QStringList{"10/04/2026"});
    EXPECT_EQ(textosColuna(grade(d), kColunaPeriodo), QStringList{"Tarde"});

    // Nothing of the type: said so. "Limpar" empties the list and chooses no type.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET STATUS_ENTREGA = NULL WHERE NUMERO = 6");
    // Invoice 6 was the one delivered invoice. With its state cleared it counts as loaded and
    // undelivered, so type 3 has nothing left to list.
    tipo(d, 3);
    EXPECT_EQ(numeros(d), QStringList());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Nenhum registro encontrado. Verifique...")});
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(grade(d)->model()->rowCount(), 0);
    EXPECT_EQ(itensHabilitados(d), QStringLiteral("NNNNNNNNN"));
    // An exclusive group of radio buttons normally keeps one checked, so all five are read to show
    // that "Limpar" really leaves none.
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(
            d.controle<QRadioButton>(QStringLiteral("rbtipo_filtro_%1").arg(k))->isChecked());
    }
}

// Listed by state, city, recipient and number; a second loading and the carrier without trade
// name show on their own row.
TEST_F(ControleEntregaTest, TheListGoesByStateCityRecipientAndNumber) {
    // Invoice 1 goes to Campinas (SP) and the other two to Curitiba (PR), so sorting by number
    // alone would give a different list.
    nota(1, 11);
    nota(2, 10);
    nota(3, 10);
    // The loading order 3, 1, 2 differs from the expected list, so neither the SEQ nor the order
    // of insertion can pass for the sorting.
    carregamento(1, "Carregamento", {3, 1, 2}, 21);
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    // PR comes before SP, which puts 1002 and 1003 ahead of 1001. Those two share state, city and
    // recipient, so the number decides between them.
    EXPECT_EQ(numeros(d), (QStringList{"1002", "1003", "1001"}));
    EXPECT_EQ(textosColuna(grade(d), kColunaTransportadora).value(0),
              QStringLiteral("LENTO CARGAS LTDA"));
}

// The scheduled date is asked per invoice: a past date and a missing period are refused, a
// cancelled dialog skips its invoice; "Entregue" afterwards clears the invoice's date and period
// and keeps them in the history.
TEST_F(ControleEntregaTest, ScheduledDeliveriesAskTheirDateAndPeriod) {
    nota(1);
    nota(2);
    nota(3);
    carregamento(1, "Carregamento", {1, 2, 3});
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    selecionaTodas(d);
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"✔", "✔", "✔"}));
    // Taken from the current date, because the dialog compares with today: a fixed date would one
    // day fall in the past and be refused.
    const QDate amanha = QDate::currentDate().addDays(1);
    QStringList vistos;
    // Three selected invoices open three dialogs in list order, one script for each: refusals and
    // then a confirmation, a cancellation, a plain confirmation.
    const QStringList abertas = registra(
        d, 1,
        {[&](Driver& p) {
             // The labels are read before anything is typed, to check that the first dialog
             // presents the first invoice.
             for (const char* rotulo : {"lbnota_fiscal", "lbdestinatario", "lbendereco"}) {
                 vistos << p.controle<QLabel>(QLatin1String(rotulo))->text();
             }
             // Yesterday is refused first. Tomorrow then passes the date check but stops at the
             // period, which starts unchosen. Both refusals leave the same dialog open, so one
             // script can go on to index 0, "Manhã", and confirm.
             p.digita(QStringLiteral("edtdata"),
                      QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
             p.clica(QStringLiteral("btnconfirmar"));
             p.digita(QStringLiteral("edtdata"), amanha.toString(QStringLiteral("dd/MM/yyyy")));
             p.clica(QStringLiteral("btnconfirmar"));
             p.controle<QComboBox>(QStringLiteral("cbperiodo"))->setCurrentIndex(0);
             p.clica(QStringLiteral("btnconfirmar"));
         },
         [](Driver& p) { p.clica(QStringLiteral("btncancelar")); },
         [&](Driver& p) {
             p.digita(QStringLiteral("edtdata"), amanha.toString(QStringLiteral("dd/MM/yyyy")));
             p.controle<QComboBox>(QStringLiteral("cbperiodo"))->setCurrentIndex(1);
             p.clica(QStringLiteral("btnconfirmar"));
         }});
    // Three dialogs for three invoices: a refusal does not open another one, and the cancellation
    // does not stop the run before the third.
    EXPECT_EQ(abertas.size(), 3);
    EXPECT_EQ(vistos, (QStringList{"1001/1", "ANA DESTINO",
                                   "RUA XV, 100. CENTRO. CURITIBA-PR. 80.010-000"}));
    // One confirmation serves the whole run, followed by the two refusals of the first dialog.
    // Cancelling the second dialog raises no message.
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Confirmação: Deseja realmente definir o status das notas fiscais "
                                 "selecionadas para \"Entrega Programada\"?"),
                  QStringLiteral("Atenção: A data informada é menor que a data atual"),
                  QStringLiteral("Atenção: Informe o período para a entrega programada")}));
    // The tables give dates back as ISO text, while the dialog takes dd/MM/yyyy.
    const QString data = amanha.toString(Qt::ISODate);
    EXPECT_EQ(ocorrencias(), (QStringList{"1|Entrega Programada|" + data + "|Manhã|1",
                                          "3|Entrega Programada|" + data + "|Tarde|1"}));
    EXPECT_EQ(situacao(1), QStringList{"Entrega Programada|" + data + "|Manhã"});
    // The cancelled invoice has neither an occurrence nor a change of state, although it belonged
    // to the confirmed run.
    EXPECT_EQ(situacao(2), QStringList{"<null>|<null>|<null>"});
    EXPECT_EQ(situacao(3), QStringList{"Entrega Programada|" + data + "|Tarde"});
    // The list was read again: the scheduled ones left type 1.
    EXPECT_EQ(numeros(d), QStringList{"1002"});

    tipo(d, 2);
    ASSERT_EQ(numeros(d), (QStringList{"1001", "1003"}));
    // Nothing is selected after the list is read anew, so the occurrence falls on the current row,
    // invoice 1.
    linhaAtual(d, 0);
    // The empty result shows that "Entregue" opens no dialog; the date is asked for occurrence 1.
    EXPECT_EQ(registra(d, 2), QStringList());
    EXPECT_EQ(situacao(1), QStringList{"Entregue|<null>|<null>"});
    EXPECT_EQ(ocorrencias().value(0), "1|Entrega Programada|" + data + "|Manhã|1");
    // The history grows instead of being rewritten: rows 0 and 1 are the scheduled deliveries of
    // invoices 1 and 3, and the new occurrence is row 2.
    EXPECT_EQ(ocorrencias().value(2), QStringLiteral("1|Entregue|<null>|<null>|1"));
    EXPECT_EQ(numeros(d), QStringList{"1003"});
}

// One run is one transaction: an invoice gone meanwhile makes the database refuse its occurrence,
// and none of the run stays. An invoice held by two loadings gets one occurrence.
TEST_F(ControleEntregaTest, ARunIsRecordedWholeOrNotAtAll) {
    nota(1);
    nota(2);
    nota(3);
    auto j = janela();
    Driver d(j.get());
    tipo(d, 0);
    ASSERT_EQ(numeros(d), (QStringList{"1001", "1002", "1003"}));
    selecionaTodas(d);
    // Deleted behind the window's back, so the grid still holds invoice 3, selected, when the run
    // starts.
    executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 3");
    // Type 0 enables just occurrence 9, so the failing run has to use it.
    registra(d, 9);
    const QStringList m = mensagens();
    // The confirmation comes first, then the database error. The check stops the test if the
    // second is absent, since m[1] is read next.
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("NUMERO_NOTA_COMPRA = 3"))) << m[1].toStdString();
    // Invoices 1 and 2 were valid and listed before the failing one, yet they have no occurrence
    // either: the run was rolled back.
    EXPECT_EQ(ocorrencias(), QStringList());
    EXPECT_EQ(situacao(1), QStringList{"<null>|<null>|<null>"});
    // The list is read again after a failed run too, so the deleted invoice is gone from it.
    EXPECT_EQ(numeros(d), (QStringList{"1001", "1002"}));

    // Two loadings give invoice 1 two rows. Both get selected, and the run has to reduce them to
    // one invoice.
    carregamento(1, "Carregamento", {1});
    carregamento(2, "Carregamento", {1});
    tipo(d, 1);
    ASSERT_EQ(numeros(d), (QStringList{"1001", "1001"}));
    selecionaTodas(d);
    registra(d, 2);
    // A single row in the whole history. The rolled-back run left none, and the two selected rows
    // of invoice 1 produced one occurrence, not two.
    EXPECT_EQ(ocorrencias(), QStringList{"1|Entregue|<null>|<null>|1"});
}

// Failed deliveries are mailed once per run, after the commit, to the company's delivery-control
// address; a delivery is not mailed, nor anything without that address.
TEST_F(ControleEntregaTest, FailedDeliveriesAreMailedOncePerRun) {
    net::teste::ServidorSmtp smtp;
    // The local server's certificate is signed by a test authority, so the mail routine is given
    // that authority's file to accept the TLS connection.
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    // Answers yes in place of a real check, so the test does not depend on the machine being
    // online.
    sonda_conexao_internet = [] { return true; };
    {
        db::Statement st(
            dm->Firebird,
            R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
            SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (1, 'TRANSPORTES', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        // The account keeps its password enciphered, so it goes through the same cipher first and
        // is bound as bytes, because the result need not be valid text.
        st.param("SENHA") = db::Value::bytes(
            cifra_senha_email(QString::fromStdString(smtp.opcoes().senha)).toStdString());
        // The port is taken from the running server, which is why the server has to be started
        // before the account is written.
        st.param("PORTA") = smtp.Porta();
        st.execute();
    }
    // Ties the user to account 1 and turns on the first of the three ways of sending. '2' is on
    // and '1' off: the next test sets all three to '1' and is told that no method is configured.
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 1, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
        "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    executa(
        "UPDATE CAD_EMPRESA SET NOME = 'TRANSPORTES ZX', EMAIL_CONTROLE_ENTREGA = "
        "'entregas@teste.local' WHERE CADASTRO = 1");
    // Loads the session data again, after both updates and before the window opens, so that the
    // mail works with the account and the company address just written.
    carrega_dados_sessao();
    nota(1);
    nota(2);
    nota(3);
    carregamento(1, "Carregamento", {1, 2, 3});
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    // Rows 1 and 2 clicked (selected), row 3 current only after a second click unselects it.
    for (int linha : {0, 1, 2, 2}) {
        // Rows 0, 1, 2 and 2 again: the last click undoes the third selection, leaving two
        // invoices selected out of three.
        clicaLinha(d, linha);
    }
    // Puts the current row back on a selected one, so the unselected third row has no claim to the
    // occurrence.
    linhaAtual(d, 1);
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"✔", "✔", ""}));
    registra(d, 3);
    mensagens();
    auto enviadas = smtp.Eventos("mensagem");
    // Two invoices in the run, one mail: it is sent per run and lists them all.
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0]["para"].toArray().at(0).toString(),
              QStringLiteral("entregas@teste.local"));
    // The server stores what it received in a file, which is parsed here. The subject must carry
    // the name of the occurrence.
    const QJsonObject m = net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(),
              QStringLiteral("Controle de Entregas Não Efetuadas: Cliente Ausente"));
    const QString corpo = m["partes"].toArray().at(0).toObject()["texto"].toString();
    // The body is split at either kind of line ending, as the transport may turn "\n" into "\r\n".
    // After the company name, a blank line and the heading comes one line per invoice, with key,
    // number and series.
    EXPECT_EQ(corpo.split(QRegularExpression(QStringLiteral("\r?\n"))),
              (QStringList{"TRANSPORTES ZX", "", "Segue a lista de notas fiscais:",
                           chave(1) + " (1001/1)", chave(2) + " (1002/1)"}))
        << corpo.toStdString();
    // A single part, so the list travels in the body and nothing is attached.
    EXPECT_EQ(m["partes"].toArray().size(), 1);
    EXPECT_EQ(ocorrencias().size(), 2);

    // Delivered: nothing mailed.
    selecionaTodas(d);
    // "Cliente Ausente" keeps invoices under type 1, so all three are still listed and get
    // occurrence 2. The history goes from 2 rows to 2 + 3 = 5 while the mail count stays at 1.
    registra(d, 2);
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 1u);
    EXPECT_EQ(ocorrencias().size(), 5);
}

// A mail the user has no way to send is refused by the mail routine; the occurrences stay
// recorded and the list shows them.
TEST_F(ControleEntregaTest, AMailThatCannotGoLeavesTheRunRecorded) {
    // All three ways of sending are turned off, while the delivery address below is set, so the
    // run does try to mail.
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '1', "
        "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', "
        "UTILIZA_WLM_ENVIO_EMAIL = '1'");
    executa(
        "UPDATE CAD_EMPRESA SET EMAIL_CONTROLE_ENTREGA = 'entregas@teste.local' WHERE CADASTRO = "
        "1");
    carrega_dados_sessao();
    nota(1);
    carregamento(1, "Carregamento", {1});
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    // No row is selected, so the run takes the current one, which is the only invoice listed.
    registra(d, 4);
    // Message 0 is the confirmation and message 1 the refusal of the mail. It comes after the
    // commit, so it cannot undo the occurrence checked next.
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Nenhum método de envio de email foi "
                                                   "configurado para este usuário. Verifique..."));
    EXPECT_EQ(ocorrencias(), QStringList{"1|Endereço não Encontrado|<null>|<null>|1"});
    EXPECT_EQ(textosColuna(grade(d), kColunaStatusEntrega), QStringList{"Endereço não Encontrado"});
}

// The filter dialog: each checked condition asks its value; the values reach the list as
// parameters, so a quote in them changes nothing; a person without the role is refused by name.
TEST_F(ControleEntregaTest, TheFilterDialogNarrowsTheListWithItsValues) {
    // Same loading, different recipients: a condition on the loading or carrier keeps both
    // invoices, one on the recipient, CEP, city or state keeps one.
    nota(1, 10);
    nota(2, 11);
    carregamento(7, "Carregamento", {1, 2});
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    ASSERT_EQ(numeros(d), (QStringList{"1001", "1002"}));
    mensagens();
    // One use of the filter dialog: the box to check, the fields to type into and the outcome. A
    // null `mensagem` means the condition is accepted and `lista` holds the invoices expected.
    struct Caso {
        const char* caixa;
        std::vector<std::pair<const char*, const char*>> campos;
        const char* mensagem;  // refused with it, or listed
        QStringList lista;
    };
    // The first seven cases check a box and fill in nothing, so each must be refused with its own
    // message. The series "1' OR '1'='1" would match every invoice if pasted into the SQL; as a
    // parameter it is just a series nobody has. The CEP range is typed as bare digits but has to
    // match stored values such as '80.010-000', which lies within 80000000 to 80999999.
    const std::vector<Caso> casos = {
        {"cbnumero_nota_fiscal", {}, "Informe o número da nota fiscal a ser filtrada.", {}},
        {"cbcarregamento", {}, "Informe o número do carregamento a ser filtrado.", {}},
        {"cbdestinatario", {}, "Informe o destinatário a ser filtrado.", {}},
        {"cbtransportadora", {}, "Informe a transportadora a ser filtrada.", {}},
        {"cbfaixa_cep", {}, "Informe a faixa de CEP a ser filtrada.", {}},
        {"cbcidade", {}, "Informe a cidade a ser filtrada.", {}},
        {"cbestado", {}, "Informe o estado a ser filtrado.", {}},
        {"cbnumero_nota_fiscal",
         {{"edtnumero_nota_fiscal", "1002"}, {"edtserie_nota_fiscal", "1"}},
         nullptr,
         {"1002"}},
        {"cbnumero_nota_fiscal",
         {{"edtnumero_nota_fiscal", "1002"}, {"edtserie_nota_fiscal", "1' OR '1'='1"}},
         nullptr,
         {}},
        {"cbcarregamento", {{"edtcarregamento", "7"}}, nullptr, {"1001", "1002"}},
        {"cbcarregamento", {{"edtcarregamento", "8"}}, nullptr, {}},
        {"cbdestinatario", {{"edtdestinatario", "11"}}, nullptr, {"1002"}},
        {"cbtransportadora", {{"edttransportadora", "20"}}, nullptr, {"1001", "1002"}},
        {"cbfaixa_cep",
         {{"edtcep_inicial", "80000000"}, {"edtcep_final", "80999999"}},
         nullptr,
         {"1001"}},
        {"cbcidade", {{"edtcidade", "3509502"}}, nullptr, {"1002"}},
        {"cbestado", {{"edtestado", "PR"}}, nullptr, {"1001"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        // The dialog is opened anew for each case with its boxes unchecked, so conditions do not
        // add up: loading 8 finds nothing, yet the next case lists 1002.
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                           f.clica(QLatin1String(c.caixa));
                           for (const auto& [campo, valor] : c.campos) {
                               f.digita(QLatin1String(campo), QString::fromUtf8(valor));
                           }
                           // F12 applies the filter and closes the dialog. On a refusal it stays
                           // open, so the script has to leave by "btnsair" or the dialog would
                           // keep waiting.
                           f.tecla(Qt::Key_F12);
                           if (c.mensagem) {
                               EXPECT_TRUE(f.janela()->isVisible());
                               f.clica(QStringLiteral("btnsair"));
                           }
                       }});
        EXPECT_EQ(
            abertas,
            QStringList{QStringLiteral("frmmov_nota_fiscal_compra_controle_entrega_opcao_filtro")});
        const QStringList m = mensagens();
        if (c.mensagem) {
            EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            continue;
        }
        EXPECT_EQ(numeros(d), c.lista);
        // A filter that matches nothing is reported like an empty type. The message is expected
        // exactly when the list is empty.
        EXPECT_EQ(m, c.lista.isEmpty() ? QStringList{QStringLiteral(
                                             "Atenção: Nenhum registro encontrado. Verifique...")}
                                       : QStringList());
    }
    // A supplier typed as the recipient, a customer as the carrier: refused by name, emptied.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                   // Person 12 has neither role. The code is judged on leaving the field, so
                   // clicking the next box is what triggers the refusal and empties it.
                   f.clica(QStringLiteral("cbdestinatario"));
                   f.digita(QStringLiteral("edtdestinatario"), QStringLiteral("12"));
                   f.clica(QStringLiteral("cbtransportadora"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtdestinatario")), QString());
                   f.digita(QStringLiteral("edttransportadora"), QStringLiteral("10"));
                   // Moving the focus away makes the dialog judge the carrier code; the recipient
                   // field is merely somewhere to go.
                   f.foca(QStringLiteral("edtdestinatario"));
                   EXPECT_EQ(f.texto(QStringLiteral("edttransportadora")), QString());
                   f.digita(QStringLiteral("edttransportadora"), QStringLiteral("21"));
                   f.foca(QStringLiteral("edtdestinatario"));
                   // The counterpart of the refusals: a real carrier is kept and named, and adds
                   // no message to the two expected below.
                   EXPECT_EQ(f.texto(QStringLiteral("edtnome_transportadora")),
                             QStringLiteral("LENTO CARGAS LTDA"));
                   f.clica(QStringLiteral("btnsair"));
               }});
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Atenção: FORNECEDOR SEM PAPEL Não está configurado como "
                                 "Cliente/Destinatário. Verifique..."),
                  QStringLiteral("Atenção: ANA DESTINO Não está configurado como Transportadora. "
                                 "Verifique...")}));
}

// The filter dialog's fields: a box shows its fields, emptied and focused; code fields take
// digits only; leaving a code names it or empties it; F4 looks up, F3 opens the registration;
// "Limpar" empties the checked boxes' fields. A lookup opened there leaves the window its rights.
TEST_F(ControleEntregaTest, TheFilterDialogNamesItsCodesAndOpensTheirWindows) {
    nota(1, 10);
    carregamento(1, "Carregamento", {1});
    // Replaces the person lookup with a window that returns code 10 and counts its openings. Both
    // substitutes are set up before the dialog and stay alive for the whole test.
    TelaSubstituta consultaPessoa(QStringLiteral("frmcons_pessoa"), 10);
    TelaSubstituta cadastroCidade(QStringLiteral("frmcad_cidade"));
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                   EXPECT_FALSE(f.visivel(QStringLiteral("edtcidade")));
                   f.clica(QStringLiteral("cbcidade"));
                   EXPECT_TRUE(f.visivel(QStringLiteral("edtcidade")));
                   EXPECT_EQ(f.focado(), QStringLiteral("edtcidade"));
                   // The letter is dropped as it is typed, so "41a06902" leaves the seven digits
                   // 4106902, the code of Curitiba.
                   f.digita(QStringLiteral("edtcidade"), QStringLiteral("41a06902"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtcidade")), QStringLiteral("4106902"));
                   f.tecla(Qt::Key_Return);
                   EXPECT_EQ(f.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("CURITIBA"));
                   // Return left the field to look up the name, so the focus is brought back: F3
                   // works on the field that has it.
                   f.foca(QStringLiteral("edtcidade"));
                   f.tecla(Qt::Key_F3);
                   EXPECT_EQ(cadastroCidade.aberturas, 1);
                   // No city has code 1. Code and name are emptied together, so the old name
                   // cannot stay beside a missing code, and no message is raised, as the final
                   // check shows.
                   f.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
                   f.tecla(Qt::Key_Return);
                   EXPECT_EQ(f.texto(QStringLiteral("edtcidade")), QString());
                   EXPECT_EQ(f.texto(QStringLiteral("edtnome_cidade")), QString());

                   f.clica(QStringLiteral("cbestado"));
                   f.digita(QStringLiteral("edtestado"), QStringLiteral("pr"));
                   f.tecla(Qt::Key_Return);
                   EXPECT_EQ(f.texto(QStringLiteral("edtestado")), QStringLiteral("PR"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtnome_estado")), QStringLiteral("PARANÁ"));

                   f.clica(QStringLiteral("cbdestinatario"));
                   // F4 can be pressed straight away because checking the box moved the focus to
                   // its code field. The returned code is then named without leaving the field by
                   // hand.
                   f.tecla(Qt::Key_F4);
                   EXPECT_EQ(consultaPessoa.aberturas, 1);
                   EXPECT_EQ(f.texto(QStringLiteral("edtdestinatario")), QStringLiteral("10"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtnome_destinatario")),
                             QStringLiteral("ANA DESTINO"));

                   // Checked again, a box starts empty; "Limpar" empties what is checked.
                   f.clica(QStringLiteral("cbestado"));
                   // The second of two clicks: the first unchecked the box, this one checks it
                   // again, and the "PR" typed earlier must be gone.
                   f.clica(QStringLiteral("cbestado"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtestado")), QString());
                   f.digita(QStringLiteral("edtestado"), QStringLiteral("SP"));
                   f.clica(QStringLiteral("btnlimpar"));
                   EXPECT_EQ(f.texto(QStringLiteral("edtestado")), QString());
                   EXPECT_EQ(f.texto(QStringLiteral("edtdestinatario")), QString());
                   // "Limpar" emptied the fields but left the boxes checked. State and city are
                   // unchecked here because F12 refuses a checked condition without a value, and
                   // the recipient alone is filled in.
                   f.clica(QStringLiteral("cbestado"));
                   f.clica(QStringLiteral("cbcidade"));
                   f.digita(QStringLiteral("edtdestinatario"), QStringLiteral("10"));
                   f.tecla(Qt::Key_F12);
               }});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(numeros(d), QStringList{"1001"});
    // Type 1 still enables all nine occurrences, though other windows were opened from the dialog
    // in the meantime.
    EXPECT_EQ(itensHabilitados(d), QStringLiteral("YYYYYYYYY"));
}

// Rows are picked by a click only under types 1 and 2; F7 asks before it selects or clears
// them all and names what it will do next; a new list starts unselected.
TEST_F(ControleEntregaTest, SelectionFollowsTheFilterType) {
    // Neither invoice is loaded, so both are listed under type 0, where a click must not select.
    nota(1);
    nota(2);
    auto j = janela();
    Driver d(j.get());
    tipo(d, 0);
    clicaLinha(d, 0);
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"", ""}));
    auto* caixa = d.controle<QCheckBox>(QStringLiteral("cbselecionar_todas"));
    // Answers no. The question must come before any change, so neither the box nor the marks may
    // move.
    messages().answers = {false};
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas selecionar todos as Notas Fiscais?")});
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"", ""}));
    selecionaTodas(d);
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(caixa->text(),
              QStringLiteral("( F7 ) - Desmarcar Todas as Notas Fiscais Selecionadas"));
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"✔", "✔"}));
    // Done by hand and not through `selecionaTodas`, which would discard the question compared
    // below. With the rows selected, the same key now asks to clear them.
    messages().answers = {true};
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Desejas desmarcar todos as Notas Fiscais selecionadas?")});
    EXPECT_EQ(caixa->text(), QStringLiteral("( F7 ) - Selecionar Todas as Notas Fiscais"));
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"", ""}));
    selecionaTodas(d);
    // The same type clicked again still reads the list anew, which drops the selection and the
    // box's check with it.
    tipo(d, 0);
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(textosColuna(grade(d), kColunaSelecao), (QStringList{"", ""}));
}

// The scheduled-delivery dialog refuses a date that does not exist; Esc cancels it.
TEST_F(ControleEntregaTest, TheScheduledDialogRefusesAnInvalidDateAndEscCancels) {
    nota(1);
    carregamento(1, "Carregamento", {1});
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    // 31/02/2030 lies in the future, so the refusal can come from nothing but the day that does
    // not exist. The dialog stays open for a correction, and Esc then leaves it.
    registra(d, 1, {[](Driver& p) {
                 p.digita(QStringLiteral("edtdata"), QStringLiteral("31/02/2030"));
                 p.clica(QStringLiteral("btnconfirmar"));
                 EXPECT_TRUE(p.janela()->isVisible());
                 p.tecla(Qt::Key_Escape);
             }});
    // Message 0 is the confirmation of the run, so the refusal of the date is message 1.
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Data inválida"));
    EXPECT_EQ(ocorrencias(), QStringList());
}

// The printed list, read back by pdftotext: the filter block, the rows in list order, the
// scheduled date and period in place of the state, and the count.
TEST_F(ControleEntregaTest, ThePrintedListShowsTheFilterAndTheRows) {
    QTemporaryDir dir;
    // Sends the report to a PDF in a temporary folder in place of a printer. It must be set before
    // printing, and `dir` has to live until the file has been read.
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("entregas.pdf"));
    // Invoice 1 goes to PR with the later date and invoice 2 to SP with the earlier one. The list
    // expected below, 1002 before 1001, therefore cannot come from the state or the number.
    nota(1, 10, "Entrega Programada", "2026-04-10");
    nota(2, 11, "Entrega Programada", "2026-04-09");
    carregamento(1, "Carregamento", {1, 2});
    auto j = janela();
    Driver d(j.get());
    // No type is chosen yet, so the list is empty: printing is refused before the print dialog
    // opens.
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não existem dados a serem exibidos "
                                                      "no relatório. Verifique a sua seleção...")});
    tipo(d, 2);
    ASSERT_EQ(numeros(d), (QStringList{"1002", "1001"}));
    // Chooses the printer and not the screen preview; the output file set above turns that
    // printing into the PDF.
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& p) {
                   p.clica(QStringLiteral("rbImpressora"));
                   p.clica(QStringLiteral("btnok"));
               }});
    const QString texto = report::testing::pdfText(forms::impressora_relatorios.outputFile);
    for (const char* esperado :
         {"Controle de Entregas", "Opções de Filtro ==>", "Filtro ==>",
          "NF-e recebida e entrega programada", "Destinatário", "Nome do Destinatário",
          "Status Entrega", "BRUNO DESTINO", "13.010-000", "CAMPINAS",
          "Entrega Programada: 09/04/2026 (Tarde)", "ANA DESTINO",
          "Entrega Programada: 10/04/2026 (Tarde)", "2 Registros"}) {
        // On a miss the whole extracted text is shown, since the missing piece alone would not
        // tell whether it is absent or was laid out differently.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    }
    // Finding both names says nothing about their order, so their positions are compared with the
    // order of the grid.
    EXPECT_LT(texto.indexOf(QStringLiteral("BRUNO DESTINO")),
              texto.indexOf(QStringLiteral("ANA DESTINO")));
    // Landscape: wider than tall.
    const QString pagina = report::testing::pdfInfo(forms::impressora_relatorios.outputFile,
                                                    QStringLiteral("Page size"));
    // 842 x 595 points is A4 on its side. The start is compared because pdfinfo may add the
    // paper's name after the size.
    EXPECT_TRUE(pagina.startsWith(QStringLiteral("842 x 595"))) << pagina.toStdString();
}

// The window follows the screen rights: without the right to consult it does not open; without
// the right to save no occurrence can be chosen.
TEST_F(ControleEntregaTest, TheWindowFollowsTheScreenRights) {
    // The shared check covers the opening of the window by its rights; the rest of the test deals
    // with the right to save.
    confereDireitosAoMostrar(kTelaEntrega, [] { return criaTela(kTelaEntrega); });
    nota(1);
    carregamento(1, "Carregamento", {1});
    // Consulting is allowed and saving is not, so the window opens and lists invoices with every
    // occurrence disabled.
    direitos(kTelaEntrega, true, false, false);
    {
        auto j = janela();
        Driver d(j.get());
        tipo(d, 1);
        EXPECT_EQ(itensHabilitados(d), QStringLiteral("NNNNNNNNN"));
        // Triggering a disabled QAction does nothing in Qt, so no occurrence may reach the table
        // even when the menu is worked from code.
        registra(d, 2);
        EXPECT_EQ(ocorrencias(), QStringList());
    }
    direitos(kTelaEntrega, true, true, false);
    // A new window for the new rights, the first having been closed at the end of its block. The
    // same invoice and type now enable all nine, so the right to save was what held them back.
    auto j = janela();
    Driver d(j.get());
    tipo(d, 1);
    EXPECT_EQ(itensHabilitados(d), QStringLiteral("YYYYYYYYY"));
}

}  // namespace
}  // namespace zx::test

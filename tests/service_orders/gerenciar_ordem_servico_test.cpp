// The management desk of workshop orders worked through its keys, grid, buttons and filter
// dialog on a real database: the five statuses, the release of F10, the save right that governs
// only "Baixar", the superseded version, the reopening that keeps the closing, the searches,
// the sort by title, the late rows and the filters.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/envio_email.h"
#include "common/erros_banco.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/connection.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/report/preview_window.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/registro_cadastros.h"
#include "service_orders/biblioteca_ordem_servico_teste.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/ordem_servico_teste.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_filtro.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_gerenciar.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace zx::test {
namespace {

// These names are lookup keys as well as labels. The desk's name serves both to set rights and to
// create the window, the grid's name is also what the focus checks compare with, and the closing
// screen's name is registered only by the tests that want that screen to exist.
const QString kTelaGerOs = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_gerenciar");
const QString kGradeOs = QStringLiteral("dbordem_servico");
const QString kBaixaOs = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");

// A stand-in screen that notes the order handed to it and closes at once.
class JanelaAnotaOs : public QDialog {
public:
    // The list belongs to whoever registered the screen and is held by reference, so it has to
    // outlive the window.
    JanelaAnotaOs(QWidget* pai, QList<int>& numeros) : QDialog(pai), numeros_(numeros) {
        setModal(true);
    }

protected:
    // The order number travels in the global numero_documento, so it is read at the moment of
    // showing: what is noted is what the caller had set before opening the window. The rejection
    // is queued with a zero timer and not called here, so that showing finishes first and the
    // close comes from the event loop, which is the loop a modal caller is waiting in.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        numeros_ << numero_documento;
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    QList<int>& numeros_;
};

// Registers the recording screen under a name for as long as the object lives. The factory
// captures this object's address, so it must stay where it was built and outlive the windows made
// from it. Several openings add to the same list in order: closing 15 and then 10 leaves {15, 10}.
// A test that wants the screen to be absent simply creates no such object.
struct TelaAnotaOs {
    explicit TelaAnotaOs(const QString& n) : nome(n) {
        registerScreen(nome, [this](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<JanelaAnotaOs>(pai, numeros);
        });
    }
    ~TelaAnotaOs() { unregisterScreen(nome); }
    QString nome;
    QList<int> numeros;
};

class GerenciarOrdemServicoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // A return or skip inside the base SetUp does not stop this one, so without this check the
        // inserts below would run on a database that was never made ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ordem_servico::registra_tela_gerenciar_ordem_servico();
        criaCliente(QStringLiteral("MARIA CLIENTE"), 20, QStringLiteral("maria@exemplo.com.br"));
        criaPessoa(QStringLiteral("JOSE FORNECEDOR"), 21);
        criaCliente(QStringLiteral("ANA SEM EMAIL"), 22);
        criaAtendente(QStringLiteral("PEDRO ATENDENTE"), 0, false, 23);
        criaVeiculo(QStringLiteral("ABC-1234"), QStringLiteral("GOL 1.0"), 0, 7);
        criaVeiculo(QStringLiteral("XYZ-9876"), QStringLiteral("UNO MILLE"), 0, 8);
        // The arguments run number, status, customer, vehicle, original order, version,
        // description and total. Nearly every expected list in these tests follows from these
        // seven rows, so a changed customer, vehicle or total here changes results far below.
        ordem(10, "Aberta", 20, 7, 10, 1, "BARULHO NO MOTOR", 100);
        ordem(11, "Fechada", 20, 8, 11, 1, "TROCA DE OLEO", 250.5);
        // The closing date and partial values give the reopening test something to lose. They add
        // up to the order's total: 200.5 + 50 = 250.5.
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = DATE '2026-03-02', TOTAL_PRODUTO = "
            "200.5, "
            "TOTAL_SERVICO = 50 WHERE NUMERO = 11");
        ordem(12, "Cancelada", 22, 7, 12, 1, "ALINHAMENTO", 80);
        ordem(13, "Faturada", 22, 8, 13, 1, "FREIOS", 310);
        // Orders 14 and 15 are two versions of one job: both carry 14 as the original, and 14 is
        // "Alterada" because version 2 replaced it. That is why 14 is missing from the lists while
        // 15 shows.
        ordem(14, "Alterada", 20, 7, 14, 1, "REVISAO", 500);
        ordem(15, "Aberta", 20, 7, 14, 2, "REVISAO COMPLETA", 650);
        // The only late order: its promise is three days back, while the others take the default
        // of five days ahead.
        ordem(16, "Aberta", 22, 8, 16, 1, "ELETRICA", 45, -3);
        // Reading the messages also empties them, so whatever the preparation produced is dropped
        // here and each test starts from an empty list.
        mensagens();
    }

    // An order promised `dias` from today (negative: late), emitted earlier the lower its number.
    void ordem(int numero, const char* status, int cliente, int veiculo, int original, int versao,
               const char* descricao, double total, int dias = 5) {
        OrdemTeste o;
        o.numero = numero;
        o.status = QString::fromUtf8(status);
        o.cliente = cliente;
        o.veiculo = veiculo;
        o.atendente = 23;
        o.original = original;
        o.versao = versao;
        o.descricao = QString::fromUtf8(descricao);
        o.total = total;
        // The emission day follows the number: order 10 is dated 20 days ago and order 16 is dated
        // 14 days ago, so number order and date order agree. Numbers above 30 would be dated in
        // the future.
        o.emissao = QDate::currentDate().addDays(numero - 30);
        o.previsao = QDate::currentDate().addDays(dias);
        criaOrdem(o);
    }

    // The window is shown and not executed, so control comes back to the test, which then drives
    // it. Pending events are processed first so that work queued by the showing is done before the
    // first check.
    static std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTelaGerOs);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static QTableView* grade(Driver& d) { return d.controle<QTableView>(kGradeOs); }
    // Column 0 holds the order number, so this list gives both which orders are shown and in what
    // sequence. The other helpers take row positions in that same sequence.
    static QStringList numeros(Driver& d) { return textosColuna(grade(d), 0); }
    static void linha(Driver& d, int i) {
        grade(d)->setCurrentIndex(grade(d)->model()->index(i, 0));
        QCoreApplication::processEvents();
    }
    // The control that has the window's focus (the window need not be the active one).
    static QString foco(QWidget* j) {
        return j->focusWidget() ? j->focusWidget()->objectName() : QString();
    }
    static int linhaAtual(Driver& d) { return grade(d)->currentIndex().row(); }
    // Item views take mouse events on their viewport, and visualRect answers in viewport
    // coordinates, so the clicks go there and not to the table itself. The single click first
    // makes the row current, so the double click acts on a row already selected.
    static void duploClique(Driver& d, int i) {
        QTableView* g = grade(d);
        const QRect r = g->visualRect(g->model()->index(i, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    }
    // Aims at the middle of the title as it stands on screen, with horizontal scrolling taken into
    // account: a section starting at 120 and 80 wide is clicked at x = 160. Clicking near an edge
    // could start a column resize instead of a sort.
    static void clicaTitulo(Driver& d, int coluna) {
        QHeaderView* h = grade(d)->horizontalHeader();
        const int x = h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, h->height() / 2));
        QCoreApplication::processEvents();
    }
    // Reads the stored status straight from the table and not from the grid, so it shows what was
    // really written. An order that does not exist gives an empty string.
    QString statusOs(int numero) {
        return linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                          .arg(numero))
            .value(0);
    }
    // Recorded messages have the form "title: text", which is why the expected strings begin with
    // "Atenção: " or "Confirmação: ". The literal is cut into pieces only for line length; the
    // pieces join without a break.
    static QString naoDisponivel() {
        return QStringLiteral(
            "Atenção: A tela \"Baixa da Ordem de Serviço\" ainda não está disponível nesta versão "
            "do sistema. Esta "
            "etapa foi deixada de lado.");
    }
};

// F6 to F10 list their status, newest number first; "Todos" leaves the superseded version out.
TEST_F(GerenciarOrdemServicoTest, TheStatusKeysListTheirOrdersAndAllLeavesSupersededVersionsOut) {
    direitos(kTelaGerOs, true, false, false);  // F10's release does nothing without the right
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "10"})) << "the open orders at first";
    // F6 comes last although the desk opens on the open orders: returning from the full list shows
    // that the key really reloads, which a first press on an unchanged list would not.
    const struct {
        int tecla;
        const char* radio;
        QStringList esperado;
    } casos[] = {
        {Qt::Key_F7, "rbcanceladas", {"12"}},
        {Qt::Key_F8, "rbfechadas", {"11"}},
        {Qt::Key_F9, "rbfaturadas", {"13"}},
        {Qt::Key_F10, "rbtodas", {"16", "15", "13", "12", "11", "10"}},
        {Qt::Key_F6, "rbabertas", {"16", "15", "10"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.radio);
        d.tecla(c.tecla);
        EXPECT_EQ(numeros(d), c.esperado);
        EXPECT_TRUE(d.controle<QRadioButton>(QString::fromLatin1(c.radio))->isChecked());
        EXPECT_EQ(foco(j.get()), kGradeOs) << "the reload gives the grid the focus";
    }
    // With the save right, F10's release would leave the "not available" message here, because
    // this test registers no closing screen.
    EXPECT_EQ(mensagens(), QStringList());
}

// F10's press lists all orders; its release opens the closing window for the row then selected,
// only while "Baixar" is enabled; without the closing window the user is told it is not there.
TEST_F(GerenciarOrdemServicoTest, F10ListsAllOnPressAndClosesTheSelectedRowOnRelease) {
    // One row for each outcome. The press reloads the full list with 16 on top, and the release
    // then acts on that row, hence {16} in the first case. Without the right the release is
    // silent, even with the closing screen registered. With the right but no screen, the user gets
    // the message.
    const struct {
        bool gravar;
        bool baixa_registrada;
        QList<int> abertas;
        QStringList mensagens;
    } casos[] = {
        {true, true, {16}, {}},
        {false, true, {}, {}},
        {true, false, {}, {naoDisponivel()}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.gravar ? "save right" : "no save right") +
                     (c.baixa_registrada ? ", closing window there" : ", no closing window"));
        direitos(kTelaGerOs, true, c.gravar, false);
        // Declared before the desk so that it is destroyed after it: the closing screen stays
        // registered for the whole life of the window that may open it.
        std::unique_ptr<TelaAnotaOs> baixa;
        if (c.baixa_registrada) {
            baixa = std::make_unique<TelaAnotaOs>(kBaixaOs);
        }
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.habilitado(QStringLiteral("btnbaixar")), c.gravar);
        d.foca(kGradeOs);
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(numeros(d), (QStringList{"16", "15", "13", "12", "11", "10"}));
        // In the case without a closing screen there is no recorder to ask, and the message below
        // is the only evidence.
        if (baixa) {
            EXPECT_EQ(baixa->numeros, c.abertas);
        }
        EXPECT_EQ(mensagens(), c.mensagens);
        j->reject();
    }
}

// Without the save right Enter and a double click on the grid do nothing, with it they close the
// row; "Reabrir", "Imprimir" and "E-mail" work either way.
TEST_F(GerenciarOrdemServicoTest, OnlyBaixarFollowsTheSaveRight) {
    for (const bool gravar : {true, false}) {
        SCOPED_TRACE(gravar ? "save right" : "no save right");
        direitos(kTelaGerOs, true, gravar, false);
        TelaAnotaOs baixa(kBaixaOs);
        auto j = abre();
        Driver d(j.get());
        // The open list is 16, 15, 10. Enter acts on row 1, which is order 15, and the double
        // click on row 2, which is order 10; this explains the expected {15, 10}.
        linha(d, 1);
        d.foca(kGradeOs);
        d.tecla(Qt::Key_Return);
        duploClique(d, 2);
        EXPECT_EQ(baixa.numeros, gravar ? (QList<int>{15, 10}) : QList<int>());
        d.tecla(Qt::Key_F8);
        // The scripted answer is set before the click because the question is answered while the
        // click is still being handled.
        messages().answers = {true};
        d.clica(QStringLiteral("btnreabrir"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Confirmação: Desejas Realmente Reabrir a Ordem de Serviço ?")});
        EXPECT_EQ(statusOs(11), QStringLiteral("Aberta"));
        // Puts order 11 back to closed behind the desk's back, so that the second pass of the loop
        // finds the same starting point.
        executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Fechada' WHERE NUMERO = 11");
        d.tecla(Qt::Key_F6);
        // Row 0 of the open orders is 16, whose customer 22 was created without an address. The
        // mail refusal further down depends on this row staying current through the declined
        // print.
        linha(d, 0);
        messages().answers = {false};
        d.clica(QStringLiteral("btnimprimir"));
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?")});
        // The mail of an order whose customer has no address: asked, then refused.
        messages().answers = {true};
        d.clica(QStringLiteral("btnemail"));
        EXPECT_EQ(mensagens(),
                  (QStringList{
                      QStringLiteral("Confirmação: Desejas Enviar a Ordem de Serviço por Email ?"),
                      QStringLiteral("Atenção: E-mail do Cliente não Informado. Verifique...")}));
        j->reject();
    }
}

// A row superseded after the list was loaded: "Baixar" opens the newest version of the job,
// "Reabrir" and "Imprimir" refuse it with its status.
TEST_F(GerenciarOrdemServicoTest, ASupersededRowOpensItsNewestVersionAndIsNotReopened) {
    TelaAnotaOs baixa(kBaixaOs);
    auto j = abre();
    Driver d(j.get());
    ASSERT_EQ(numeros(d), (QStringList{"16", "15", "10"}));
    // The change goes directly to the database, so the desk still shows order 10 in row 2 as if it
    // were open. This is the state left when another station alters an order while the list is on
    // screen.
    executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Alterada' WHERE NUMERO = 10");
    // Two later versions are added, and the middle one is superseded as well. The desk must
    // therefore reach version 3, order 18, and not stop at the next version, order 17.
    ordem(17, "Alterada", 20, 7, 10, 2, "BARULHO NO MOTOR", 100);
    ordem(18, "Aberta", 20, 7, 10, 3, "BARULHO NO MOTOR E CORREIA", 180);
    linha(d, 2);
    d.clica(QStringLiteral("btnbaixar"));
    EXPECT_EQ(baixa.numeros, QList<int>{18});
    // Order 10 has left the list and 18 has entered on top, so row 2 now holds order 15, which the
    // next step relies on.
    EXPECT_EQ(numeros(d), (QStringList{"18", "16", "15"})) << "the list reloaded";

    executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Alterada' WHERE NUMERO = 15");
    linha(d, 2);
    // A "yes" is at hand, yet only the refusal is expected: the status is checked before the
    // question is asked. If the order were reversed, this answer would let the reopening go on.
    messages().answers = {true};
    d.clica(QStringLiteral("btnreabrir"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: A Ordem de Serviço do Cliente se encontra Alterada. Impossível Reabrir a "
            "Ordem de Serviço")});
    EXPECT_EQ(statusOs(15), QStringLiteral("Alterada"));
    EXPECT_EQ(foco(j.get()), kGradeOs);
    // The refused order is still the current row, so printing meets the same status, "Alterada".
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: A Ordem de Serviço do Cliente se encontra Alterada. Impossível Imprimir a "
            "Ordem de Serviço")});
}

// Reopening asks first; a closed order goes back to "Aberta" with its closing date and values,
// audited under the workshop order's screen; invoiced and cancelled orders are refused.
TEST_F(GerenciarOrdemServicoTest, ReopeningKeepsTheClosingAndRefusesFinalStatuses) {
    auto j = abre();
    Driver d(j.get());
    // The same query is run before and after the reopening, so that the closing date and the three
    // totals can be compared in one string.
    const QString fechamento = QStringLiteral(
        "SELECT STATUS, DATA_FECHAMENTO, TOTAL_PRODUTO, TOTAL_SERVICO, TOTAL_ORDEM_SERVICO FROM "
        "MOV_ORDEM_SERVICO "
        "WHERE NUMERO = 11");
    // The two refused statuses have a "yes" waiting and still must show no question. The closed
    // order is asked about and answered with "no", so its status has to remain. Nothing in this
    // table changes order 11, which the steps after the loop need closed.
    const struct {
        int tecla;
        int numero;
        bool resposta;
        QStringList mensagens;
        QString status;
    } casos[] = {
        {Qt::Key_F9,
         13,
         true,
         {QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Faturada. Impossível "
                         "Reabrir a Ordem de "
                         "Serviço")},
         QStringLiteral("Faturada")},
        {Qt::Key_F7,
         12,
         true,
         {QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Cancelada. Impossível "
                         "Reabrir a Ordem "
                         "de Serviço")},
         QStringLiteral("Cancelada")},
        {Qt::Key_F8,
         11,
         false,
         {QStringLiteral("Confirmação: Desejas Realmente Reabrir a Ordem de Serviço ?")},
         QStringLiteral("Fechada")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        d.tecla(c.tecla);
        // Each of these statuses holds exactly one order, so the row the button acts on is known
        // without moving the cursor.
        ASSERT_EQ(numeros(d), QStringList{QString::number(c.numero)});
        messages().answers = {c.resposta};
        d.clica(QStringLiteral("btnreabrir"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(statusOs(c.numero), c.status);
    }
    const QStringList antes = linhas(fechamento);
    d.tecla(Qt::Key_F8);
    messages().answers = {true};
    d.clica(QStringLiteral("btnreabrir"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Realmente Reabrir a Ordem de Serviço ?")});
    // Builds the expected row from the old one by changing only the text before the first
    // separator: "Fechada|..." becomes "Aberta|...". Whatever followed must come back identical,
    // which is how the kept closing date and totals are proved.
    QString depois = antes.value(0);
    depois.replace(0, depois.indexOf(QLatin1Char('|')), QStringLiteral("Aberta"));
    EXPECT_EQ(linhas(fechamento), QStringList{depois});
    EXPECT_EQ(numeros(d), QStringList()) << "the closed orders listed again";
    // Exactly one audit row is expected under the order's own screen, so the refused and declined
    // attempts above must have left none. The fallback "0" keeps the statement valid SQL when that
    // screen has no entry.
    EXPECT_EQ(
        linhasHistorico(
            QStringLiteral(
                "SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA WHERE TELA_SISTEMA = %1")
                .arg(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                           "'frmmov_ordem_servico_oficina_mecanica'"))
                         .value(0, QStringLiteral("0")))),
        QStringList{QStringLiteral("MOV_ORDEM_SERVICO|Alteração")});
}

// The three searches work on the loaded rows: found, the cursor goes to the row; not found, the
// message and the cursor stays.
TEST_F(GerenciarOrdemServicoTest, TheSearchesFindOrTellAndKeepTheCursor) {
    registra_telas_cadastros();
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("rbtodas"));
    // Order 14 exists in the database but is superseded and not loaded, so F3 does not find it,
    // while F4 finds 15 by its original number 14. Vehicle 8 is on orders 16, 13 and 11, in rows
    // 0, 2 and 4. With the cursor starting in row 3, the expected hit is 11, the one below it, and
    // not the first in the list.
    const struct {
        int tecla;
        QString digitado;
        QString numero;  // empty: not found
        QString mensagem;
    } casos[] = {
        {Qt::Key_F3, QStringLiteral("12"), QStringLiteral("12"), {}},
        {Qt::Key_F3,
         QStringLiteral("14"),
         {},
         QStringLiteral("Atenção: Número da Ordem de Serviço Inexistente. Verifique...")},
        {Qt::Key_F4, QStringLiteral("14"), QStringLiteral("15"), {}},
        {Qt::Key_F4,
         QStringLiteral("99"),
         {},
         QStringLiteral("Atenção: Número da Ordem de Serviço Original Inexistente. Verifique...")},
        {Qt::Key_F12, QStringLiteral("XYZ9876"), QStringLiteral("11"), {}},  // the prompt puts the dash
        {Qt::Key_F12,
         QStringLiteral("AAA0000"),
         {},
         QStringLiteral("Atenção: Placa do Veículo Inexistente. Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        // Every search starts from row 3, order 12. A search that fails must leave the cursor
        // there, and a search for original 14 must move it up to row 1.
        linha(d, 3);
        const QString antes = numeros(d).value(linhaAtual(d));
        // The program's own one-value prompt, typed into.
        EXPECT_EQ(comJanelas([&] { d.tecla(c.tecla); },
                             {[&c](Driver& p) {
                                 p.digita(QStringLiteral("edtprocura"), c.digitado);
                                 p.tecla(Qt::Key_Return);
                             }}),
                  QStringList{QStringLiteral("frmConsulta")});
        EXPECT_EQ(numeros(d).value(linhaAtual(d)), c.numero.isEmpty() ? antes : c.numero);
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(foco(j.get()), kGradeOs);
        // The field beside the grid must follow the cursor as well: on order 15 it shows 14. The
        // expected value is read from the database for whichever row is current after the search.
        EXPECT_EQ(
            d.texto(QStringLiteral("edtnumero_ordem_servico_original")),
            linhas(
                QStringLiteral(
                    "SELECT NUMERO_ORDEM_SERVICO_ORIGINAL FROM MOV_ORDEM_SERVICO WHERE NUMERO = ") +
                numeros(d).value(linhaAtual(d)))
                .value(0));
    }
}

// A title sorts by its column and turns blue ("VR." does not sort); late rows are red.
TEST_F(GerenciarOrdemServicoTest, TitlesSortAndLateRowsAreRed) {
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("rbtodas"));
    QAbstractItemModel* m = grade(d)->model();
    // Collects every column whose title is drawn in blue, so a check against one number also
    // proves that the previously sorted title lost its colour.
    const auto azul = [m] {
        QList<int> r;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::ForegroundRole).value<QColor>() ==
                QColor(Qt::blue)) {
                r << c;
            }
        }
        return r;
    };
    EXPECT_EQ(azul(), QList<int>{0});
    // The clicks build on each other, so the sequence matters: "VR." is expected to leave column 4
    // blue only because column 4 was clicked just before. Column 7 must sort by value: 45, 80,
    // 100, 250.5, 310, 650 gives 16, 12, 10, 11, 13, 15, whereas a sort of the displayed text
    // would put 100 before 45.
    const struct {
        int coluna;
        QList<int> azul;
        QStringList esperado;
    } casos[] = {
        {4, {4}, {}},  // customer name
        {1, {4}, {}},  // "VR." changes nothing
        {7, {7}, {"16", "12", "10", "11", "13", "15"}},
        {5, {5}, {"15", "10", "12", "11", "13", "16"}},
        {2, {2}, {"16", "15", "13", "12", "11", "10"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        const QStringList antes = numeros(d);
        clicaTitulo(d, c.coluna);
        EXPECT_EQ(azul(), c.azul);
        if (c.coluna == 1) {
            EXPECT_EQ(numeros(d), antes);
        } else if (c.coluna == 4 || c.coluna == 5) {
            // Ties keep no order of their own: compare the sorted column instead.
            QStringList col = textosColuna(grade(d), c.coluna);
            QStringList ordenada = col;
            ordenada.sort();
            EXPECT_EQ(col, ordenada);
        } else {
            EXPECT_EQ(numeros(d), c.esperado);
        }
    }
    // The colour is matched by order number and not by row position, so this check holds whatever
    // sort the last click left.
    const QStringList lista = numeros(d);
    for (int i = 0; i < lista.size(); ++i) {
        const QColor cor = m->data(m->index(i, 3), Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(cor, lista[i] == QLatin1String("16") ? QColor(Qt::red) : QColor(Qt::black))
            << lista[i].toStdString();
    }
}

// The filter dialog narrows by vehicle and customer; left with "Sair" it clears both; a person
// who is no customer is named and not used.
TEST_F(GerenciarOrdemServicoTest, TheFilterDialogNarrowsClearsAndRefusesNonCustomers) {
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("rbtodas"));
    // Opens the filter dialog, runs the script inside it and returns the names of the windows that
    // opened. By the time it returns the dialog is closed, so the globals and the grid can be
    // checked directly.
    const auto filtra = [&](std::function<void(Driver&)> roteiro) {
        return comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {std::move(roteiro)});
    };
    EXPECT_EQ(
        filtra([](Driver& f) {
            f.digita(QStringLiteral("edtveiculo"), QStringLiteral("7"));
            f.digita(QStringLiteral("edtcliente"), QStringLiteral("20"));
            // Moving the focus away from the customer field gives its lookup the occasion to fill
            // the name before the texts are read.
            f.foca(QStringLiteral("edtveiculo"));
            EXPECT_EQ(f.texto(QStringLiteral("edtplaca_veiculo")), QStringLiteral("ABC-1234"));
            EXPECT_EQ(f.texto(QStringLiteral("edtdescricao_veiculo")), QStringLiteral("GOL 1.0"));
            EXPECT_EQ(f.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("MARIA CLIENTE"));
            f.clica(QStringLiteral("btnfiltrar"));
        }),
        QStringList{QStringLiteral("frmmov_ordem_servico_oficina_mecanica_filtro")});
    // Both conditions apply together: order 12 has vehicle 7 but another customer, and order 11
    // has customer 20 but another vehicle. Order 14 matches both and is left out as superseded.
    EXPECT_EQ(numeros(d), (QStringList{"15", "10"}));
    // The dialog hands its choice to the desk through these two globals, where 0 means no filter.
    EXPECT_EQ(filtro_veiculo_ordem_servico, 7);
    EXPECT_EQ(filtro_cliente_ordem_servico, 20);

    filtra([](Driver& f) {
        EXPECT_EQ(f.texto(QStringLiteral("edtveiculo")), QString()) << "cleared when it opens";
        EXPECT_EQ(f.focado(), QStringLiteral("edtveiculo"));
        // A vehicle is typed before leaving to show that "Sair" neither takes the new value 8 nor
        // goes back to the 7 that was in force.
        f.digita(QStringLiteral("edtveiculo"), QStringLiteral("8"));
        f.clica(QStringLiteral("btnsair"));
    });
    EXPECT_EQ(filtro_veiculo_ordem_servico, 0);
    EXPECT_EQ(filtro_cliente_ordem_servico, 0);
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "13", "12", "11", "10"}));

    filtra([](Driver& f) {
        f.digita(QStringLiteral("edtcliente"), QStringLiteral("21"));
        f.foca(QStringLiteral("edtveiculo"));
        EXPECT_EQ(f.texto(QStringLiteral("edtcliente")), QString());
        EXPECT_EQ(f.texto(QStringLiteral("edtnome_cliente")), QString());
        // The same number is tried a second way, straight from the field to the filter button.
        // Across both attempts the message is expected only once, and the customer filter must end
        // at 0.
        f.digita(QStringLiteral("edtcliente"), QStringLiteral("21"));
        f.clica(QStringLiteral("btnfiltrar"));
    });
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: JOSE FORNECEDOR não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(filtro_cliente_ordem_servico, 0);
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "13", "12", "11", "10"}));

    filtra([](Driver& f) {
        f.digita(QStringLiteral("edtveiculo"), QStringLiteral("8a"));
        EXPECT_EQ(f.texto(QStringLiteral("edtveiculo")), QStringLiteral("8")) << "only digits";
        f.clica(QStringLiteral("btnfiltrar"));
    });
    EXPECT_EQ(numeros(d), (QStringList{"16", "13", "11"}));
    // Clears the filter and also changes the status: the list goes from all orders of vehicle 8 to
    // the open orders of every vehicle, which brings 15 and 10 back and drops 13 and 11.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(filtro_veiculo_ordem_servico, 0);
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "10"}))
        << "\"Limpar\" lists the open orders unfiltered";
}

// With no order listed every action says so; "Novo" opens an empty order.
TEST_F(GerenciarOrdemServicoTest, AnEmptyListRefusesTheRowActionsAndNovoOpensANewOrder) {
    // The table is emptied before the desk is created, so the very first load already finds
    // nothing.
    executa("DELETE FROM MOV_ORDEM_SERVICO");
    TelaAnotaOs baixa(kBaixaOs);
    TelaAnotaOs ordem_nova(QStringLiteral("frmmov_ordem_servico_oficina_mecanica"));
    auto j = abre();
    Driver d(j.get());
    const struct {
        const char* botao;
        QString mensagem;
    } casos[] = {
        {"btnbaixar",
         QStringLiteral("Atenção: Não Existem Ordens de Serviço a serem Baixados. Verifique...")},
        {"btnreabrir",
         QStringLiteral("Atenção: Não Existem Ordens de Serviço a serem Alterados. Verifique...")},
        {"btnimprimir",
         QStringLiteral("Atenção: Não Existem Ordens de Serviço a serem Impressos. Verifique...")},
        {"btnemail",
         QStringLiteral("Atenção: Não Existem Ordens de Serviço a serem Enviadas. Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        d.clica(QString::fromLatin1(c.botao));
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    }
    EXPECT_TRUE(baixa.numeros.isEmpty());
    numero_documento = 12;  // as a print leaves it
    d.clica(QStringLiteral("btnnovo"));
    // The recorder reads the global when its window is shown, so 0 proves that the leftover 12 was
    // reset before the opening and not after it.
    EXPECT_EQ(ordem_nova.numeros, QList<int>{0});
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Gerenciar Ordens de Serviço"));
}

// An order another station holds is neither closed nor reopened: the database's refusal is shown
// and nothing is written; once it is free the same reopening goes through.
TEST_F(GerenciarOrdemServicoTest, AnOrderHeldElsewhereIsNeitherClosedNorReopened) {
    // Installs the application's own error handler so that an error raised in a button's action
    // becomes a message the test can read.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    // The handler is global to all windows, so it is taken out again on every way out of the test,
    // including a failed ASSERT. Being declared first, this guard is destroyed last, after the
    // desk and the second connection.
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    TelaAnotaOs baixa(kBaixaOs);
    auto j = abre();
    Driver d(j.get());
    d.tecla(Qt::Key_F8);
    ASSERT_EQ(numeros(d), QStringList{"11"});
    // A second connection with the same parameters plays the other station. The lock object uses
    // this connection and is declared after it, so it is destroyed first.
    db::Connection outra(banco().params());
    outra.connect();
    auto trava = std::make_unique<forms::TravaRegistro>(outra);
    ASSERT_TRUE(bloqueia_ordem_servico(*trava, 11));
    for (const char* botao : {"btnbaixar", "btnreabrir"}) {
        SCOPED_TRACE(botao);
        messages().answers = {true};
        d.clica(QString::fromLatin1(botao));
        const QStringList vistas = mensagens();
        // The single message must not contain "Desejas", the word of the confirmation questions:
        // the lock is tried before anything is asked. Its exact text is left open because it comes
        // from the database's refusal.
        EXPECT_EQ(vistas.size(), 1);
        EXPECT_FALSE(vistas.value(0).contains(QLatin1String("Desejas")))
            << vistas.value(0).toStdString();
    }
    EXPECT_TRUE(baixa.numeros.isEmpty());
    EXPECT_EQ(statusOs(11), QStringLiteral("Fechada"));
    trava->libera();
    messages().answers = {true};
    d.clica(QStringLiteral("btnreabrir"));
    EXPECT_EQ(statusOs(11), QStringLiteral("Aberta"));
}

// F11 starts the desk again (open orders, number order, no filters); F2 and Ctrl+H open the
// product lookup and the order's history and give back the desk's caption and the workshop
// order's screen; Esc closes.
TEST_F(GerenciarOrdemServicoTest, TheDeskKeys) {
    auto j = abre();
    Driver d(j.get());
    const QString telaOrdem =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                              "'frmmov_ordem_servico_oficina_mecanica'"))
            .value(0);
    // Moves the desk away from its starting state in three ways, with a vehicle filter, another
    // status and another sorted column, so that F11 has all three to undo. Order 11 is the one
    // closed order with vehicle 8.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[](Driver& f) {
                   f.digita(QStringLiteral("edtveiculo"), QStringLiteral("8"));
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    d.tecla(Qt::Key_F8);
    clicaTitulo(d, 7);
    ASSERT_EQ(numeros(d), QStringList{"11"});
    d.tecla(Qt::Key_F11);
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "10"}));
    EXPECT_EQ(filtro_veiculo_ordem_servico, 0);
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbabertas"))->isChecked());
    EXPECT_EQ(grade(d)->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::blue));
    EXPECT_EQ(grade(d)->model()->headerData(7, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::white));

    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
        const char* tela;
    } casos[] = {
        {Qt::Key_F2, Qt::NoModifier, "frmcons_produto_individual"},
        {Qt::Key_H, Qt::ControlModifier, "frmcons_historico_sistema"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        TelaSubstituta filho(QString::fromLatin1(c.tela));
        // Cleared in each round, so after the loop it holds only what Ctrl+H put there. The checks
        // below look for the key column and for 16, the row on top since F11.
        filtro_relatorio.clear();
        d.foca(kGradeOs);
        d.tecla(c.tecla, c.mods);
        EXPECT_EQ(filho.aberturas, 1);
        // The caption and the current screen are globals shared with the child windows, so they
        // are checked after each one closes: the desk has to have its own values in place again.
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Gerenciar Ordens de Serviço"));
        EXPECT_EQ(QString::number(tela_sistema_atual), telaOrdem);
    }
    EXPECT_TRUE(filtro_relatorio.contains(QLatin1String("[NUMERO]")))
        << filtro_relatorio.toStdString();
    EXPECT_TRUE(filtro_relatorio.contains(QLatin1String("[16]"))) << filtro_relatorio.toStdString();
    // The status under the mouse is drawn blue, the others black; leaving it makes all black.
    auto* fechadas = d.controle<QRadioButton>(QStringLiteral("rbfechadas"));
    // The enter event is sent directly and handled before the call returns, so the result depends
    // neither on the real mouse position nor on waiting.
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(fechadas, &entra);
    for (const char* r : {"rbabertas", "rbcanceladas", "rbfechadas", "rbfaturadas", "rbtodas"}) {
        EXPECT_EQ(d.controle<QRadioButton>(QString::fromLatin1(r))->styleSheet(),
                  std::string_view(r) == "rbfechadas" ? QStringLiteral("color: blue")
                                                      : QStringLiteral("color: black"))
            << r;
    }
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(fechadas, &sai);
    EXPECT_EQ(fechadas->styleSheet(), QStringLiteral("color: black"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
}

// The filter dialog's lookups and registrations: the vehicle lookup fills the vehicle, the
// customers-of-vehicle lookup gets the vehicle and fills the person it answers (a non-customer
// then not used as a filter), F3 opens the registrations.
TEST_F(GerenciarOrdemServicoTest, TheFilterDialogLookupsAndRegistrations) {
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("rbtodas"));
    // The second argument is the code the replaced lookup answers with: vehicle 8 and person 21.
    // The two registration screens give no answer; only their openings are counted.
    TelaSubstituta veiculos(QStringLiteral("frmcons_veiculo_oficina"), 8);
    TelaSubstituta clientes(QStringLiteral("frmcons_cliente_veiculo"), 21);
    TelaSubstituta cadVeiculo(QStringLiteral("frmcad_veiculo_oficina"));
    TelaSubstituta cadPessoa(QStringLiteral("frmcad_pessoa"));
    comJanelas(
        [&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
            f.foca(QStringLiteral("edtveiculo"));
            f.tecla(Qt::Key_F4);
            EXPECT_EQ(veiculos.aberturas, 1);
            EXPECT_EQ(f.texto(QStringLiteral("edtveiculo")), QStringLiteral("8"));
            EXPECT_EQ(f.texto(QStringLiteral("edtplaca_veiculo")), QStringLiteral("XYZ-9876"));
            EXPECT_EQ(f.texto(QStringLiteral("edtdescricao_veiculo")), QStringLiteral("UNO MILLE"));
            f.clica(QStringLiteral("sbconsulta_cliente"));
            EXPECT_EQ(clientes.aberturas, 1);
            // The lookup learns the vehicle in two ways: a caption made of plate and description,
            // and the code in the global veiculo_selecionado checked next.
            EXPECT_EQ(clientes.texto_recebido, QStringLiteral("XYZ-9876 - UNO MILLE"));
            EXPECT_EQ(veiculo_selecionado, 8);
            EXPECT_EQ(f.texto(QStringLiteral("edtcliente")), QStringLiteral("21"));
            EXPECT_EQ(f.texto(QStringLiteral("edtnome_cliente")),
                      QStringLiteral("JOSE FORNECEDOR"));
            // F3 depends on the focused field: from the vehicle it opens the vehicle registration,
            // from the customer the person registration. The focus is set explicitly before each
            // press for that reason.
            f.foca(QStringLiteral("edtveiculo"));
            f.tecla(Qt::Key_F3);
            EXPECT_EQ(cadVeiculo.aberturas, 1);
            f.foca(QStringLiteral("edtcliente"));
            f.tecla(Qt::Key_F3);
            EXPECT_EQ(cadPessoa.aberturas, 1);
            EXPECT_EQ(titulo_tela_atual, QStringLiteral("Opção de Filtro das Ordens de Serviço"));
            f.clica(QStringLiteral("btnfiltrar"));
        }});
    // Vehicle and customer are judged separately: person 21 is dropped for not being a customer,
    // while vehicle 8 still filters and leaves 16, 13 and 11.
    EXPECT_EQ(filtro_veiculo_ordem_servico, 8);
    EXPECT_EQ(filtro_cliente_ordem_servico, 0);
    EXPECT_EQ(numeros(d), (QStringList{"16", "13", "11"}));
}

// "Imprimir" reads its row again from the database, and only it: a DAV another station printed
// yesterday is refused, and the row shows the stored total while an order opened meanwhile stays
// out of the list.
TEST_F(GerenciarOrdemServicoTest, PrintingReadsItsRowAgainAndNotTheList) {
    auto j = abre();
    Driver d(j.get());
    ASSERT_EQ(numeros(d), (QStringList{"16", "15", "10"}));
    // Simulates another station after the list was loaded: the order is marked '2', printed, with
    // yesterday's date, and its total goes from 650 to 999.9.
    executa(
        "UPDATE MOV_ORDEM_SERVICO SET DAV_IMPRESSO = '2', DAV_IMPRESSO_DATA = CURRENT_DATE - 1, "
        "TOTAL_ORDEM_SERVICO = 999.9 WHERE NUMERO = 15");
    // An open order that a full reload would bring in as the top row; its absence afterwards shows
    // that only one row was read again.
    ordem(19, "Aberta", 20, 7, 19, 1, "PNEUS", 300);
    linha(d, 1);
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: A Ordem de Serviço do Cliente já foi Impresso. Não é "
                               "Mais Permitido Re-Imprimir a Ordem de Serviço")});
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "10"}));
    // The refused row is refreshed all the same: row 1 shows the new total, written with a comma
    // and two decimals.
    EXPECT_EQ(textosColuna(grade(d), 7).value(1), QStringLiteral("999,90"));
    EXPECT_EQ(foco(j.get()), kGradeOs);
}

// From the desk the DAV goes through the print options window; left with "Sair" nothing was
// printed and the order stays unmarked, its caption and the desk's back.
TEST_F(GerenciarOrdemServicoTest, PrintingFromTheDeskLeftInTheOptionsWindowMarksNothing) {
    // This print option is a global that lives on between tests, so an earlier choice is wiped
    // before the desk is used.
    opcao_impressao_dav.clear();
    auto j = abre();
    Driver d(j.get());
    linha(d, 1);
    messages().answers = {true};
    QString titulo;
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[&titulo](Driver& o) {
                       // The caption is copied out while the options window is open, since the
                       // window is gone by the time the checks run.
                       titulo = o.janela()->windowTitle();
                       o.clica(QStringLiteral("btnsair"));
                   }});
    EXPECT_EQ(abertas,
              QStringList{QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_impressao")});
    EXPECT_EQ(titulo, QStringLiteral("Opção de Impressão"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?")});
    // The pair "1" and no date is the unprinted state. A finished print would turn it into "2"
    // with a date.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT DAV_IMPRESSO, DAV_IMPRESSO_DATA FROM MOV_ORDEM_SERVICO WHERE NUMERO = 15")),
        QStringList{QStringLiteral("1|<null>")});
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Gerenciar Ordens de Serviço"));
    EXPECT_EQ(numeros(d), (QStringList{"16", "15", "10"}));
}

// The desk over a workshop the report library prints from, with a mail account whose server is
// the SMTP sink on loopback.
class GerenciarOrdemServicoImpressaoTest : public BibliotecaOrdemServicoTest {
protected:
    void SetUp() override {
        BibliotecaOrdemServicoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The mail account is written to the database before the session data is loaded, so that
        // the session picks up the account pointing at the local server.
        net::teste::contaEmailNoServidor(banco(), smtp_);
        carrega_dados_sessao();
        ordem_servico::registra_tela_gerenciar_ordem_servico();
    }
    // GoogleTest calls this even when SetUp failed or was skipped, so these steps must also work
    // with nothing prepared. The probe and the mail connection are global; they are put back
    // before the base class takes its environment down, so the next test does not inherit them.
    void TearDown() override {
        sonda_conexao_internet = nullptr;
        libera_conexao_smtp();
        BibliotecaOrdemServicoTest::TearDown();
    }
    // As a member it lives until after TearDown, so the server is still there when the mail
    // connection to it is released.
    net::teste::ServidorSmtp smtp_;
};

// "E-mail" from the desk sends the selected order to its customer with the closing layout.
TEST_F(GerenciarOrdemServicoImpressaoTest, TheDeskMailsTheSelectedOrderToItsCustomer) {
    const int numero = ordemCompleta();
    auto j = criaTela(kTelaGerOs);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    d.clica(QStringLiteral("rbtodas"));
    // The mail goes to the current row, so the complete order has to be the first in the list.
    // Listing all statuses makes this independent of the status it was created with.
    ASSERT_EQ(textosColuna(d.controle<QTableView>(kGradeOs), 0).value(0), QString::number(numero));
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnemail"));
    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Desejas Enviar a Ordem de Serviço por Email ?"),
                     QStringLiteral("Atenção: O E-mail foi Enviado com Sucesso.")}));
    const auto enviadas = smtp_.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(enviadas.size(), 1u);
    const QJsonObject msg =
        net::teste::ServidorSmtp::LeMensagem(enviadas.back()["arquivo"].toString());
    // The number is 42: the subject pads it to six digits, 000042, while the attached file's name
    // uses it bare.
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Ordem de Serviço Nº 000042"));
    EXPECT_EQ(enviadas.back()["para"].toArray(), QJsonArray{QStringLiteral("ana@cliente.local")});
    EXPECT_EQ(msg["partes"].toArray()[1].toObject()["arquivo"].toString(),
              QStringLiteral("Ordem_Servico_42.pdf"));
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Gerenciar Ordens de Serviço"));
}

// The DAV printed from the desk through the options window and the report library: the order is
// marked printed today, and on that day "Imprimir" asks again instead of refusing.

TEST_F(GerenciarOrdemServicoImpressaoTest, APrintFromTheDeskMarksTheOrderAndMayBeRepeatedThatDay) {
    opcao_impressao_dav.clear();
    const int numero = ordemCompleta();
    executa("UPDATE MOV_ORDEM_SERVICO SET STATUS = 'Fechada' WHERE NUMERO = " +
            std::to_string(numero));
    auto j = criaTela(kTelaGerOs);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    d.tecla(Qt::Key_F8);
    ASSERT_EQ(textosColuna(d.controle<QTableView>(kGradeOs), 0),
              QStringList{QString::number(numero)});
    mensagens();
    const QString pdf = QDir(pastaTemporaria()).filePath(QStringLiteral("dav_gerenciar.pdf"));
    // The first pass prints an unmarked order; the second meets the mark and today's date left by
    // the first and must get the question again, not the refusal given for yesterday's print.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // Without this removal the file from the first pass would satisfy the existence check of
        // the second.
        QFile::remove(pdf);
        messages().answers = {true};
        QStringList previas;
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[&](Driver& o) {
                           previas = comJanelas(
                               [&] { o.clica(QStringLiteral("btnselecionar")); }, {[&](Driver& p) {
                                   // The cast relies on this window being the report preview,
                                   // which the test confirms by name once both windows are closed.
                                   // Saving to PDF lets the report run to its end without a
                                   // printer.
                                   static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                               }});
                       }});
        EXPECT_EQ(
            abertas,
            QStringList{QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_impressao")});
        EXPECT_EQ(previas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?")});
        // Expects "2|0": marked as printed, with zero days between the stored date and today.
        // Counting days avoids depending on the time of day kept in the column.
        EXPECT_EQ(
            linhas(QStringLiteral(
                       "SELECT DAV_IMPRESSO, DATEDIFF(DAY FROM CAST(DAV_IMPRESSO_DATA AS DATE) TO "
                       "CURRENT_DATE) FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                       .arg(numero)),
            QStringList{QStringLiteral("2|0")});
    }
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Gerenciar Ordens de Serviço"));
}

}  // namespace
}  // namespace zx::test

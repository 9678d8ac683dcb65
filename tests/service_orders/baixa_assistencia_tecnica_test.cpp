// The technical-assistance orders worked through their windows on the template database: the
// empty opening window the menu and the person history open by name, and the closing window
// with its pages, its closing question and the checks of its save.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "forms/janela_movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/umov_ordem_servico_assistencia_tecnica_baixa.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zx::test {
namespace baixa_assistencia_tecnica {

// The closing window takes its rights from this name, which is the opening window's screen name
// without "_baixa". Turning rights off under it is what disables "Gravar" in the tests further
// down.
const QString kTelaPrivilegioBaixaAt = QStringLiteral("frmmov_ordem_servico_assistencia_tecnica");

// Base of the fixtures here. It adds the registration of the service-order screens to the database
// setup inherited from OrdemServicoTest, because the tests create and open the windows by name and
// not by class.
class AssistenciaTecnicaTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // A fatal gtest failure or a skip leaves only the function it happens in, so the caller
        // has to look for it. Without this check the rest would run on a setup that never
        // finished. The derived fixtures repeat it for the same reason.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        // Reading the messages also empties the list. The tests rely on this: each later reading
        // holds only what was shown since the one before.
        mensagens();
    }
};

// The person history hands the order's number; the window shows nothing and leaves the order as
// it was.
TEST_F(AssistenciaTecnicaTest, TheOpeningWindowOpensByNameEmptyAndClosesWithEsc) {
    OrdemTeste o;
    o.itens.emplace_back();
    const int numero = criaOrdem(o);
    // Status and total are read before the window opens and compared with the same query
    // afterwards, so the test need not know what values criaOrdem() stored.
    const QString antes =
        linhas(QStringLiteral(
                   "SELECT STATUS, TOTAL_ORDEM_SERVICO FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                   .arg(numero))
            .join(QLatin1Char(';'));
    // The order number reaches the window through this global, so it has to be set before the
    // screen is opened.
    numero_documento = numero;
    QString titulo;
    // Starts at -1 so that the check for 0 fails if the window step below never runs.
    int controles = -1;
    // comJanelas() runs the first function, hands each window that opens to the matching step in
    // the list and returns the names of the windows opened.
    const QStringList abertas = comJanelas(
        [this] {
            EXPECT_TRUE(
                abreTela(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"), nullptr));
        },
        {[&](Driver& d) {
            titulo = d.janela()->windowTitle();
            // Direct children are enough to prove the window empty: a widget deeper down would
            // need a parent that is counted here.
            controles = static_cast<int>(
                d.janela()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
            d.tecla(Qt::Key_Escape);
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_ordem_servico_assistencia_tecnica")});
    EXPECT_EQ(titulo, QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"));
    EXPECT_EQ(controles, 0);
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "SELECT STATUS, TOTAL_ORDEM_SERVICO FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                   .arg(numero))
            .join(QLatin1Char(';')),
        antes);
    EXPECT_TRUE(mensagens().isEmpty());
}

// The closing window of a technical-assistance order, shown for the order in numero_documento as
// the product history hands it over.
class BaixaAssistenciaTest : public AssistenciaTecnicaTest {
protected:
    // Grants full rights, so a test that needs a restricted user calls direitos() again before
    // opening the window.
    void SetUp() override {
        AssistenciaTecnicaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        direitos(kTelaPrivilegioBaixaAt, true, true, true);
        // This global decides whether a coupon is offered after closing. Cleared, it keeps the
        // coupon question out of the expected messages; the tests that want it set "Sim"
        // themselves and clear it again.
        usa_impressora_fiscal.clear();
        peca_ = produtoCodigo(501, QStringLiteral("PLACA MAE"));
    }

    // The window goes first, while what the base fixture set up is still there. Left to the
    // member's own destructor, it would outlive the base TearDown.
    void TearDown() override {
        janela_.reset();
        AssistenciaTecnicaTest::TearDown();
    }

    // Opens the closing window on an order and returns the driver for it. The driver is built on
    // the raw pointer owned by janela_, so it must not be used after janela_.reset() or after
    // another abre().
    Driver abre(int numero) {
        numero_documento = numero;
        janela_ = criaTela(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica_baixa"));
        EXPECT_NE(janela_, nullptr);
        janela_->show();
        // No event loop runs in a test, so the events queued by showing the window are handled by
        // hand. The second round picks up what the first may have queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return Driver(janela_.get());
    }

    // Valid only between abre() and janela_.reset(). The helpers below reach the records and the
    // pages through it.
    forms::JanelaMovimento& movimento() {
        return *dynamic_cast<forms::JanelaMovimento*>(janela_.get());
    }
    // Detail 0 of the window's record is the order's items, the same rows the grid shows. Tests
    // read its state to tell whether the user stands on a new row.
    db::ClientDataSet& itens() { return movimento().registro().detalhe(0); }
    // Pages are compared by object name: "tsitens" is where an editable order starts and
    // "tsfinanceiro" where a read-only one does.
    QString abaAtual() { return movimento().abas()->currentWidget()->objectName(); }

    // The focus into the item grid, as Tab brings it there.
    void entraGrade(QTableView* grade) {
        // Qt gives the keyboard focus only inside the active window. Without this call setFocus()
        // would merely be remembered, and digitaCelula(), which types into the focused widget,
        // would miss the grid.
        QApplication::setActiveWindow(janela_.get());
        // The page has to be in front before the focus is set, because a hidden widget does not
        // take the focus until it is shown.
        movimento().selecionaAba(Tfrmmov_ordem_servico_assistencia_tecnica_baixa::Aba::Itens);
        grade->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // F10 as the user saves: "Gravar" takes the focus and is pressed.
    static void grava(Driver& d) { d.tecla(Qt::Key_F10); }

    // Text typed into the current cell of the item grid, then Enter.
    static void digitaCelula(const QString& texto) {
        // The focused widget is asked again for each key, since the first key can open a cell
        // editor that takes the focus from the grid. Keep the text within Latin-1: toLatin1()
        // turns other characters into 0.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Returns the chosen columns of one order of company 1 as text joined by "|", with "<null>"
    // for a null. For example "STATUS, DATA_FECHAMENTO" gives "Fechada|2026-12-10".
    QString ordem(int numero, const QString& colunas) {
        const QStringList l = linhas(
            QStringLiteral("SELECT %1 FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %2")
                .arg(colunas)
                .arg(numero));
        // A missing order gets a text of its own, so it shows up in a failed comparison and is not
        // taken for empty columns.
        return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.front();
    }

    // Makes sure a product with this exact code exists and returns the code. A product already
    // there is left as it is, with its own description and type, so the same code can be asked for
    // repeatedly without a duplicate.
    int produtoCodigo(int codigo, const QString& descricao,
                      const QString& tipo = QStringLiteral("Revenda")) {
        if (linhas(QStringLiteral(
                       "SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1")
                       .arg(codigo))
                .isEmpty()) {
            criaProduto(descricao, tipo, codigo);
        }
        return codigo;
    }

    // Owns the window under test. Tests that loop over cases reset it at the end of each pass,
    // because abre() creates the next window before the assignment would destroy the old one.
    std::unique_ptr<QDialog> janela_;
    // Code of the priced product that the tests put on their orders; the price itself comes from
    // the order's item, not from here.
    int peca_ = 0;
};

TEST_F(BaixaAssistenciaTest,
       AnOrderOpensEditableUnlessInvoicedOrCancelledWithTheEquipmentAndTechnician) {
    // The first four statuses open for editing. The last two open read only, each with a notice
    // that names the status.
    const struct {
        QString status;
        bool editavel;
    } casos[] = {
        {QStringLiteral("Aberta"), true},          {QStringLiteral("Concluida"), true},
        {QStringLiteral("Aguardando Peça"), true}, {QStringLiteral("Fechada"), true},
        {QStringLiteral("Faturada"), false},       {QStringLiteral("Cancelada"), false},
    };
    const int equipamento =
        criaEquipamento(QStringLiteral("IMPRESSORA HP 1102"), QStringLiteral("HP"));
    const int tecnico = criaFuncionario(QStringLiteral("RITA TECNICA"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status.toStdString());
        OrdemTeste o;
        o.status = c.status;
        // An item starts with product, quantity and unit price, so this is two pieces at 15.
        o.itens = {{peca_, 2, 15, false, {}}};
        const int numero =
            criaOrdemAssistencia(o, equipamento, tecnico, QStringLiteral("Garantia"));
        Driver d = abre(numero);
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Baixa da Ordem de Serviço"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_equipamento")),
                  QStringLiteral("IMPRESSORA HP 1102"));
        EXPECT_EQ(d.texto(QStringLiteral("edtmarca_equipamento")), QStringLiteral("HP"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_tecnico")), QStringLiteral("RITA TECNICA"));
        // The options of the group are told apart by the number at the end of their names.
        // "Garantia" is 1; the tests further down use 2 for "Contrato", 4 for "Retrabalho" and 8
        // for "Outros".
        EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rgforma_cobranca_1"))->isChecked());
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.editavel);
        EXPECT_EQ(d.controle<QGroupBox>(QStringLiteral("rgforma_cobranca"))->isEnabled(),
                  c.editavel);
        // The user starts on an empty row.
        EXPECT_EQ(itens().state() == db::ClientDataSet::State::Insert, c.editavel);
        if (c.editavel) {
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(abaAtual(), QStringLiteral("tsitens"));
        } else {
            EXPECT_EQ(mensagens(),
                      QStringList{
                          QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra ") +
                          c.status + QStringLiteral(". Impossível Alterar ou Excluir o Registro")});
            EXPECT_EQ(abaAtual(), QStringLiteral("tsfinanceiro"));
        }
        janela_.reset();
    }
}

// Saving an open order asks to close it: "Sim" stores it "Fechada" with its closing date, "Não"
// keeps its status with no closing date; either way the window closes. "Fechada" is not asked.
TEST_F(BaixaAssistenciaTest, SavingAnOpenOrderAsksToCloseIt) {
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?");
    // "gravado" is the status and closing date expected in the database. In the "Não" rows the
    // date is typed as well but stays null, so the answer decides whether it is stored, not the
    // field.
    const struct {
        QString status;
        bool resposta;
        QString gravado;
        QStringList mensagens;
    } casos[] = {
        {QStringLiteral("Aberta"), true, QStringLiteral("Fechada|2026-12-10"), {pergunta}},
        {QStringLiteral("Concluida"), true, QStringLiteral("Fechada|2026-12-10"), {pergunta}},
        {QStringLiteral("Aguardando Peça"), true, QStringLiteral("Fechada|2026-12-10"), {pergunta}},
        {QStringLiteral("Concluida"), false, QStringLiteral("Concluida|<null>"), {pergunta}},
        {QStringLiteral("Aguardando Peça"),
         false,
         QStringLiteral("Aguardando Peça|<null>"),
         {pergunta}},
        {QStringLiteral("Fechada"), true, QStringLiteral("Fechada|2026-12-10"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.status + (c.resposta ? " Sim" : " Não")).toStdString());
        OrdemTeste o;
        o.status = c.status;
        o.itens = {{peca_, 1, 20, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        // The date is typed as day, month and year without separators: 10122026 is stored as
        // 2026-12-10.
        d.digita(QStringLiteral("edtdata_fechamento"), QStringLiteral("10122026"));
        // Moving on to another field ends the edit of the date, as it would for a user, before F10
        // is pressed.
        d.foca(QStringLiteral("edtvalor_frete"));
        // Answers must be in place before the key is sent, because the question is asked while the
        // save runs. For "Fechada" nothing is asked and the answer goes unused; the next pass
        // replaces the list.
        messages().answers = {c.resposta};
        grava(d);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_FALSE(janela_->isVisible());
        EXPECT_EQ(ordem(numero, QStringLiteral("STATUS, DATA_FECHAMENTO")), c.gravado);
        janela_.reset();
    }
}

// Closing checks every item's price: a product above 1 without one stops the save with nothing
// written; the generic item 1 has none and passes, and so does an unpriced item cancelled here.
TEST_F(BaixaAssistenciaTest, ClosingRefusesAnUnpricedProductButNotTheGenericItem) {
    // Any code above 1 would do here. The message is expected to carry this description, so the
    // two have to stay the same.
    const int sem_preco = produtoCodigo(57, QStringLiteral("FONTE 19V"));
    const int generico = produtoCodigo(1, QStringLiteral("ITEM GENERICO"));
    // The three cases differ in one thing at a time: an unpriced product kept is refused, while
    // the same product cancelled, or item 1 kept, lets the save through.
    const struct {
        int produto;
        bool cancela;  // the unpriced item cancelled in the grid before the save
        bool recusa;
    } casos[] = {{sem_preco, false, true}, {generico, false, false}, {sem_preco, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.produto);
        SCOPED_TRACE(c.cancela ? "cancelled" : "kept");
        OrdemTeste o;
        o.status = QStringLiteral("Concluida");
        // The first item is priced, so the outcome depends on the second alone. That one is row 1
        // of the grid.
        o.itens = {{peca_, 1, 30, false, {}}, {c.produto, 1, 0, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        if (c.cancela) {
            auto* grade = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
            entraGrade(grade);
            // Entering the grid leaves the user on a new empty row. It is dropped first, so that
            // row 1 below is the stored item.
            itens().cancel();
            // The last column of the grid is the cancel mark; typing "s" there sets the item to
            // "Sim".
            grade->setCurrentIndex(grade->model()->index(1, grade->model()->columnCount() - 1));
            digitaCelula(QStringLiteral("s"));
        }
        d.digita(QStringLiteral("edtdata_fechamento"), QStringLiteral("10122026"));
        // The freight is a marker for the save: 7 in the database means the order was written,
        // null means it was not.
        d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("7"));
        d.foca(QStringLiteral("edtvalor_despesa"));
        messages().answers = {true};
        grava(d);
        // The closing question comes first and the price check after it, so a refusal shows two
        // messages. The window then stays open on the items page, where the price is missing.
        if (c.recusa) {
            EXPECT_EQ(
                mensagens(),
                (QStringList{
                    QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?"),
                    QStringLiteral(
                        "Atenção: O Produto FONTE 19V está sem Preço de Venda. Verifique...")}));
            EXPECT_TRUE(janela_->isVisible());
            EXPECT_EQ(abaAtual(), QStringLiteral("tsitens"));
            // Status, freight and date are read together to show that the refused save stored none
            // of them, although the user had already agreed to close.
            EXPECT_EQ(ordem(numero, QStringLiteral("STATUS, VALOR_FRETE, DATA_FECHAMENTO")),
                      QStringLiteral("Concluida|<null>|<null>"));
        } else {
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?")});
            EXPECT_FALSE(janela_->isVisible());
            EXPECT_EQ(ordem(numero, QStringLiteral("STATUS, VALOR_FRETE")),
                      QStringLiteral("Fechada|7"));
        }
        janela_.reset();
    }
}

// The prescription page shows the equipment's prescription only where the company keeps them,
// never for change.
TEST_F(BaixaAssistenciaTest, ThePrescriptionPageShowsOnlyWhenTheCompanyUsesIt) {
    // The doctor goes in before the prescription that refers to him by 901; his name is looked for
    // on the page below.
    executa("INSERT INTO CAD_MEDICO (CADASTRO, NOME) VALUES (901, 'DR HOUSE')");
    executa(QStringLiteral("INSERT INTO MOV_RECEITA_MEDICA (EMPRESA, NUMERO, CLIENTE, MEDICO, "
                           "EMISSAO, ESFERICO_DIREITO, "
                           "ARMACAO) VALUES (1, 77, %1, 901, '2026-12-01', 1.25, 'ARO DE METAL')")
                .arg(clientePadrao())
                .toStdString());
    // The last argument ties the equipment to prescription 77. The order names only the equipment,
    // so the page has to find the prescription through it.
    const int equipamento = criaEquipamento(QStringLiteral("OCULOS"), QStringLiteral("RAYBAN"), 77);
    for (const QString& uso : {QStringLiteral("1"), QStringLiteral("2")}) {
        SCOPED_TRACE(uso.toStdString());
        // The company setting is changed before the window is opened, since the page is shown or
        // hidden for the order being opened: "1" hides it and "2" shows it.
        empresa(QStringLiteral("USA_RECEITA_MEDICA_OS = '%1'").arg(uso));
        OrdemTeste o;
        o.itens = {{peca_, 1, 20, false, {}}};
        Driver d = abre(criaOrdemAssistencia(o, equipamento));
        EXPECT_EQ(
            movimento().abaVisivel(Tfrmmov_ordem_servico_assistencia_tecnica_baixa::Aba::Receita),
            uso == QLatin1String("2"));
        // The fields are checked in both passes: they are filled even when the page is hidden, so
        // the setting changes what is visible and not what is loaded.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero_receita")), QStringLiteral("77"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_medico_receita")), QStringLiteral("DR HOUSE"));
        EXPECT_EQ(d.texto(QStringLiteral("edtarmacao_receita")), QStringLiteral("ARO DE METAL"));
        for (const char* nome :
             {"edtnumero_receita", "edtesferico_direito_receita", "edtarmacao_receita"}) {
            // With no focus policy neither Tab nor a click enters the field. Together with the
            // read-only check below, this keeps the prescription out of the user's reach.
            EXPECT_EQ(d.controle<QWidget>(QString::fromLatin1(nome))->focusPolicy(), Qt::NoFocus)
                << nome;
            EXPECT_TRUE(d.controle<QLineEdit>(QString::fromLatin1(nome))->isReadOnly()) << nome;
        }
        janela_.reset();
    }
}

// "1" is the generic item: taken as typed, with no lookup, no price and unit "PC", whether the
// order's DAV was printed or not; stored items are still cancelled after the print.
TEST_F(BaixaAssistenciaTest, TheGenericItemAndCancellingAreTakenWhateverTheDavPrint) {
    for (const QString& dav : {QStringLiteral("1"), QStringLiteral("2")}) {
        SCOPED_TRACE(dav.toStdString());
        OrdemTeste o;
        o.dav_impresso = dav;
        // A printed DAV, "2", also gets a print date, set to yesterday; an unprinted one, "1",
        // gets a null date.
        o.dav_impresso_data =
            dav == QLatin1String("2") ? QDate::currentDate().addDays(-1) : QDate();
        o.itens = {{peca_, 1, 25, false, {}}};
        Driver d = abre(criaOrdemAssistencia(o));
        auto* grade = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
        ASSERT_NE(grade, nullptr);
        entraGrade(grade);
        ASSERT_EQ(itens().state(), db::ClientDataSet::State::Insert);
        // Column 0 is where the product code goes. The test stops here if the user starts
        // elsewhere, because the "1" typed next would land in another field.
        ASSERT_EQ(grade->currentIndex().column(), 0);
        // No window steps are given, as none should open: a product lookup started by the code
        // would appear in the returned list.
        const QStringList abertas = comJanelas([] { digitaCelula(QStringLiteral("1")); });
        EXPECT_EQ(abertas, QStringList());
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), 1);
        EXPECT_EQ(itens().fieldByName("UNIDADE_PRODUTO").asString(), QStringLiteral("PC"));
        // The quantity is not typed; taking the item proposes 1, while the price stays at 0.
        EXPECT_DOUBLE_EQ(itens().fieldByName("QUANTIDADE").asFloat(), 1.0);
        EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR").asFloat(), 0.0);
        EXPECT_EQ(itens().fieldByName("DESCRICAO_PRODUTO").asString().trimmed(), QString());

        // The generic row was only tried out and is dropped without saving. That leaves the stored
        // item as row 0, the one cancelled next.
        itens().cancel();
        grade->setCurrentIndex(grade->model()->index(0, grade->model()->columnCount() - 1));
        digitaCelula(QStringLiteral("s"));
        EXPECT_EQ(mensagens(), QStringList());
        // The dataset is placed on the first item again, so the mark is read from the stored row
        // and not from wherever Enter left the cursor.
        itens().first();
        EXPECT_EQ(itens().fieldByName("ITEM_CANCELADO").asString(), QStringLiteral("Sim"));
        janela_.reset();
    }
}

// Freight and expenses add to the items, the discount comes off, on screen and in the save.
TEST_F(BaixaAssistenciaTest, TheOrderTotalTakesFreightExpensesAndDiscount) {
    OrdemTeste o;
    o.status = QStringLiteral("Concluida");
    // The items make 1 x 100 + 2 x 25 = 150. With freight 10 and expenses 5 added and the discount
    // of 15 taken off, the total is 150 + 10 + 5 - 15 = 150.
    o.itens = {{peca_, 1, 100, false, {}}, {peca_, 2, 25, false, {}}};
    const int numero = criaOrdemAssistencia(o);
    Driver d = abre(numero);
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("10"));
    d.digita(QStringLiteral("edtvalor_despesa"), QStringLiteral("5"));
    d.digita(QStringLiteral("edtvalor_desconto"), QStringLiteral("15"));
    // Leaving the discount field ends its edit, so the total on screen is read with all three
    // values taken in.
    d.foca(QStringLiteral("edtvalor_frete"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("150,00"));
    // "Não" keeps the order "Concluida", which shows that the total is stored by a plain save as
    // well as by one that closes the order.
    messages().answers = {false};
    grava(d);
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(ordem(numero,
                    QStringLiteral(
                        "STATUS, VALOR_FRETE, VALOR_DESPESA, VALOR_DESCONTO, TOTAL_ORDEM_SERVICO")),
              QStringLiteral("Concluida|10|5|15|150"));
}

// A save the database refuses (an item held by another station) leaves the window open on what
// was typed and bills nothing; the same save once the item is free closes and bills the order.
TEST_F(BaixaAssistenciaTest, ARefusedSaveKeepsTheWindowOpenAndBillsNothing) {
    // With "2" the company offers the invoice after closing. This makes the invoice question a
    // sign of whether the save was taken for a success.
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '2'"));
    const QString fechar =
        QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?");
    const QString emitir = QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?");
    for (const bool recusada : {true, false}) {
        SCOPED_TRACE(recusada ? "item held elsewhere" : "item free");
        OrdemTeste o;
        o.status = QStringLiteral("Concluida");
        o.itens = {{peca_, 1, 40, false, {}}, {peca_, 1, 60, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        auto* grade = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
        entraGrade(grade);
        // The second item is cancelled in the grid so that the save has to write exactly the row
        // held by the other connection.
        itens().cancel();
        grade->setCurrentIndex(grade->model()->index(1, grade->model()->columnCount() - 1));
        digitaCelula(QStringLiteral("s"));
        d.digita(QStringLiteral("edtdata_fechamento"), QStringLiteral("10122026"));
        // A separate connection to the same database plays the other station. It is opened after
        // the window, so loading the order meets no conflict and only the save does.
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        if (recusada) {
            outra.defaultTransaction().start();
            // The update is left uncommitted, which holds the row with SEQ 2. The order's own row
            // stays free, so the failure comes in the middle of the save and not at its start.
            db::Statement st(
                outra,
                QStringLiteral("UPDATE MOV_IT_ORDEM_SERVICO SET HORA_INCLUSAO = '10:00:00' "
                               "WHERE EMPRESA = 1 AND NUMERO = %1 AND SEQ = 2")
                    .arg(numero)
                    .toStdString(),
                &outra.defaultTransaction());
            st.execute();
        }
        // "Sim" closes the order and "Não" declines the invoice. In the refused pass the second
        // answer is not used, because the invoice is never offered.
        messages().answers = {true, false};
        grava(d);
        const QStringList vistas = mensagens();
        ASSERT_FALSE(vistas.isEmpty());
        EXPECT_EQ(vistas.front(), fechar);
        // The invoice question must appear in exactly one of the two passes, the one where the
        // item is free.
        EXPECT_EQ(vistas.contains(emitir), !recusada)
            << vistas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(janela_->isVisible(), recusada);
        if (recusada) {
            // Ends the other station's hold before the order is read back. The two messages
            // expected in this pass are the closing question and the report of the failed save.
            outra.defaultTransaction().rollback();
            EXPECT_EQ(vistas.size(), 2) << vistas.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(ordem(numero, QStringLiteral("STATUS")),
                  recusada ? QStringLiteral("Concluida") : QStringLiteral("Fechada"));
        // The item is read as well as the order's status. After a refusal both keep their old
        // values, so the save is stored as a whole or not at all.
        EXPECT_EQ(
            linhas(QStringLiteral(
                       "SELECT ITEM_CANCELADO FROM MOV_IT_ORDEM_SERVICO WHERE EMPRESA = 1 AND "
                       "NUMERO = %1 AND SEQ = 2")
                       .arg(numero)),
            QStringList{recusada ? QStringLiteral("Não") : QStringLiteral("Sim")});
        janela_.reset();
    }
}

// F2 opens the product lookup and Ctrl+H the order's audit history; the window's own title and
// rights are in force again afterwards.
TEST_F(BaixaAssistenciaTest, TheLookupAndHistoryKeysOpenTheirScreens) {
    // One right is switched off so that this set differs from the one the fixture grants; the
    // check after the lookup can then tell whether this screen's own rights are back.
    direitos(kTelaPrivilegioBaixaAt, true, true, false);
    OrdemTeste o;
    o.itens = {{peca_, 1, 20, false, {}}};
    const int numero = criaOrdemAssistencia(o);
    Driver d = abre(numero);
    confereTelaAposFilho(*janela_, kTelaPrivilegioBaixaAt, Qt::Key_F2,
                         QStringLiteral("frmcons_produto_individual"));
    // Takes the place of the history screen under its name and counts how often it is opened, so
    // the key is tested without the real screen.
    TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
    // Emptied first, so that an order number found in it afterwards was put there by Ctrl+H.
    filtro_relatorio.clear();
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(historico.aberturas, 1);
    EXPECT_TRUE(filtro_relatorio.contains(QString::number(numero)))
        << filtro_relatorio.toStdString();
    EXPECT_EQ(titulo_tela_atual, janela_->windowTitle());
}

// Entering the closing date of an order being edited puts today there when it has none; a date
// typed stays; a read-only order gets nothing.
TEST_F(BaixaAssistenciaTest, EnteringTheClosingDateProposesTodayWhileEditing) {
    const QDate hoje(2026, 12, 17);
    // The program's clock is a replaceable function. Fixing it at one day makes "today"
    // predictable; it is set back to the real clock at the end because it is shared with the other
    // tests.
    relogio = [hoje] { return QDateTime(hoje, QTime(9, 0)); };
    const struct {
        QString status;
        QString digitada;
        QString mostrada;
    } casos[] = {
        {QStringLiteral("Concluida"), QString(), QStringLiteral("17/12/2026")},
        {QStringLiteral("Concluida"), QStringLiteral("01122026"), QStringLiteral("01/12/2026")},
        {QStringLiteral("Faturada"), QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.status + QLatin1Char(' ') + c.digitada).toStdString());
        OrdemTeste o;
        o.status = c.status;
        o.itens = {{peca_, 1, 20, false, {}}};
        Driver d = abre(criaOrdemAssistencia(o));
        // The proposal is tied to the date field gaining the focus, which Qt reports only in the
        // active window.
        QApplication::setActiveWindow(janela_.get());
        // When a date is typed, the focus leaves the field and comes back below, so the second
        // entry finds a value already there and must not replace it.
        if (!c.digitada.isEmpty()) {
            d.digita(QStringLiteral("edtdata_fechamento"), c.digitada);
            d.foca(QStringLiteral("edtvalor_frete"));
        }
        d.foca(QStringLiteral("edtdata_fechamento"));
        QCoreApplication::processEvents();
        // An empty date field still shows the separators of its mask. With blanks and underscores
        // removed, that leaves "//".
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_fechamento"))
                      .remove(QLatin1Char(' '))
                      .remove(QLatin1Char('_')),
                  c.mostrada.isEmpty() ? QStringLiteral("//") : c.mostrada);
        janela_.reset();
    }
    relogio = [] { return QDateTime::currentDateTime(); };
}

// "Nota" and "Cupom" ask an open or finished order to be closed first and refuse a cancelled one,
// on the financial page; an order waiting for a part may be billed.
TEST_F(BaixaAssistenciaTest, BillingAsksAnOpenOrFinishedOrderToBeClosedFirst) {
    // Both ways of billing are switched on, the invoice by the company setting and the coupon by
    // the printer global, so that both buttons can be pressed.
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '2'"));
    usa_impressora_fiscal = QStringLiteral("Sim");
    const QString se = QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra ");
    // The wording differs by status: "Aberta" and "Concluida" tell the user to close the order
    // first, while "Cancelada" says it is impossible. "Aguardando Peça" goes straight to the
    // question.
    const struct {
        QString status;
        QString botao;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("Aberta"), QStringLiteral("btnnota_fiscal"),
         se + QStringLiteral("Aberta\rFeche a Ordem de Serviço para Emitir uma Nota Fiscal")},
        {QStringLiteral("Concluida"), QStringLiteral("btnnota_fiscal"),
         se + QStringLiteral("Concluida\rFeche a Ordem de Serviço para Emitir uma Nota Fiscal")},
        {QStringLiteral("Cancelada"), QStringLiteral("btnnota_fiscal"),
         se + QStringLiteral("Cancelada\rImpossível Emitir uma Nota Fiscal")},
        {QStringLiteral("Aguardando Peça"), QStringLiteral("btnnota_fiscal"),
         QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?")},
        {QStringLiteral("Aberta"), QStringLiteral("btncupom_fiscal"),
         se + QStringLiteral("Aberta\rFeche a Ordem de Serviço para Emitir o Cupom Fiscal")},
        {QStringLiteral("Concluida"), QStringLiteral("btncupom_fiscal"),
         se + QStringLiteral("Concluida\rFeche a Ordem de Serviço para Emitir o Cupom Fiscal")},
        {QStringLiteral("Cancelada"), QStringLiteral("btncupom_fiscal"),
         se + QStringLiteral("Cancelada\rImpossível Emitir um Cupom Fiscal")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.botao + QLatin1Char(' ') + c.status).toStdString());
        OrdemTeste o;
        o.status = c.status;
        o.itens = {{peca_, 1, 20, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        // Drops what was shown on opening, since a cancelled order brings its own notice. The next
        // reading then holds only the button's message.
        mensagens();
        // Questions start with "Confirmação" and refusals with "Atenção", so the expected text
        // itself tells which case this is. Only a refusal has to lead to the financial page.
        const bool recusa = !c.mensagem.startsWith(QStringLiteral("Confirmação"));
        // The empty list shows that no invoice or coupon window opens, not even after the
        // question, for which no answer is scripted.
        EXPECT_EQ(comJanelas([&d, &c] { d.clica(c.botao); }), QStringList());
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        if (recusa) {
            EXPECT_EQ(abaAtual(), QStringLiteral("tsfinanceiro"));
        }
        EXPECT_EQ(ordem(numero, QStringLiteral("STATUS")), c.status);
        janela_.reset();
    }
    usa_impressora_fiscal.clear();
}

// An order another station holds opens read only after the database's error.
TEST_F(BaixaAssistenciaTest, AnOrderHeldByAnotherStationOpensReadOnly) {
    OrdemTeste o;
    o.status = QStringLiteral("Concluida");
    o.itens = {{peca_, 1, 20, false, {}}};
    const int numero = criaOrdemAssistencia(o);
    QString erro;
    // The error is caught by the window's handler and not by the test, so it is copied out here.
    // The handler writes to a local variable and has to be removed before the test ends.
    ui::Janela::defineTratadorErros(
        [&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    // Here the order's own row is held, and before the window opens, so the conflict arises while
    // opening and not while saving.
    outra.defaultTransaction().start();
    db::Statement st(
        outra,
        QStringLiteral(
            "UPDATE MOV_ORDEM_SERVICO SET NOME_SOLICITANTE = 'OUTRA' WHERE EMPRESA = 1 AND "
            "NUMERO = %1")
            .arg(numero)
            .toStdString(),
        &outra.defaultTransaction());
    st.execute();
    Driver d = abre(numero);
    // The database words this conflict in either of two ways, so both are accepted.
    EXPECT_TRUE(erro.contains(QStringLiteral("deadlock")) ||
                erro.contains(QStringLiteral("lock conflict")))
        << erro.toStdString();
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.controle<QGroupBox>(QStringLiteral("rgforma_cobranca"))->isEnabled());
    outra.defaultTransaction().rollback();
    ui::Janela::defineTratadorErros({});
    janela_.reset();
    // The other station's change was rolled back and the window wrote nothing, so the requester's
    // name is the one the order was created with.
    EXPECT_EQ(ordem(numero, QStringLiteral("STATUS, NOME_SOLICITANTE")),
              QStringLiteral("Concluida|MARIA SOLICITANTE"));
}

// Leaving with changes asks first: "Não" stays on them, "Sim" leaves the order as it was stored.
TEST_F(BaixaAssistenciaTest, LeavingWithChangesAsksBeforeDroppingThem) {
    OrdemTeste o;
    o.status = QStringLiteral("Concluida");
    o.itens = {{peca_, 1, 20, false, {}}};
    const int numero = criaOrdemAssistencia(o);
    Driver d = abre(numero);
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("10"));
    // Leaving the freight field passes the value on to the order, which gives the window a change
    // to ask about.
    d.foca(QStringLiteral("edtvalor_despesa"));
    const QString pergunta = QStringLiteral(
        "Confirmação: O Sistema Detectou que os Dados da Ordem de Serviço foram Alterados.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    // "Não" has to come first: the same window is used for both passes, and "Sim" closes it.
    for (const bool sai : {false, true}) {
        SCOPED_TRACE(sai);
        messages().answers = {sai};
        d.tecla(Qt::Key_Escape);
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(janela_->isVisible(), !sai);
    }
    EXPECT_EQ(ordem(numero, QStringLiteral("STATUS, VALOR_FRETE")),
              QStringLiteral("Concluida|<null>"));
}

// A user who may only consult the screen sees the order without taking it.
TEST_F(BaixaAssistenciaTest, AUserWhoMayNotSaveOnlySeesTheOrder) {
    // Only the first right is left. The order is "Concluida", which would otherwise open for
    // editing, so the disabled button comes from the rights and not from the status.
    direitos(kTelaPrivilegioBaixaAt, true, false, false);
    OrdemTeste o;
    o.status = QStringLiteral("Concluida");
    o.itens = {{peca_, 1, 20, false, {}}};
    const int numero = criaOrdemAssistencia(o);
    Driver d = abre(numero);
    EXPECT_TRUE(janela_->isVisible());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // The window looks as it does for an invoiced order, on the financial page, but without a
    // notice, because nothing is wrong with the order itself.
    EXPECT_EQ(abaAtual(), QStringLiteral("tsfinanceiro"));
    EXPECT_EQ(mensagens(), QStringList());
    // Not held: another station takes the order at once.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    // The window is still open at this point, so the check covers an order that is being displayed
    // and not one already let go.
    EXPECT_NO_THROW(testa_bloqueio_ordem_servico(outra, numero));
}

// A save that closes the order bills it at once: "Nota" first, then "Cupom", each only when the
// company and the station offer it.
TEST_F(BaixaAssistenciaTest, ClosingBillsByNotaThenCupom) {
    const QString fechar =
        QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?");
    const QString nota = QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?");
    const QString cupom = QStringLiteral("Confirmação: Desejas Emitir o Cupom Fiscal ?");
    // The four combinations of company setting and printer show that the two offers are
    // independent: the coupon is asked for even when there is no invoice question before it.
    const struct {
        bool nf;
        bool impressora;
        QStringList mensagens;
    } casos[] = {
        {true, true, {fechar, nota, cupom}},
        {true, false, {fechar, nota}},
        {false, true, {fechar, cupom}},
        {false, false, {fechar}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("nf %1 impressora %2").arg(c.nf).arg(c.impressora).toStdString());
        // "2" makes the company offer the invoice and "1" does not. The setting is written in each
        // pass, so no value is carried over from the pass before.
        empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '%1'").arg(c.nf ? 2 : 1));
        usa_impressora_fiscal = c.impressora ? QStringLiteral("Sim") : QString();
        OrdemTeste o;
        o.status = QStringLiteral("Aguardando Peça");
        o.itens = {{peca_, 1, 20, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        d.digita(QStringLiteral("edtdata_fechamento"), QStringLiteral("10122026"));
        // "Sim" closes the order and both offers are declined. Passes with fewer questions leave
        // the last answers unused.
        messages().answers = {true, false, false};
        grava(d);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_FALSE(janela_->isVisible());
        // Declining the offers does not undo the closing: the order remains "Fechada" and can be
        // billed later.
        EXPECT_EQ(ordem(numero, QStringLiteral("STATUS")), QStringLiteral("Fechada"));
        janela_.reset();
    }
    usa_impressora_fiscal.clear();
}

// "Cancelar" on an order without a coupon asks first; "Sim" cancels it and the window closes.
TEST_F(BaixaAssistenciaTest, CancellingAnOrderAsksAndClosesTheWindow) {
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas Realmente Cancelar a Ordem de Servico ?");
    // The cheque gate the cancellation asks, as the program has it.
    registra_tela_situacao_cheque_contas_receber();
    // Takes the screen out of the registry when the test ends, whichever way it is left, so that
    // later tests do not find it there.
    struct Solta {
        ~Solta() { unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber")); }
    } solta;
    for (const bool resposta : {false, true}) {
        SCOPED_TRACE(resposta);
        OrdemTeste o;
        o.status = QStringLiteral("Concluida");
        o.itens = {{peca_, 1, 20, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        messages().answers = {resposta};
        d.clica(QStringLiteral("btncancelar"));
        EXPECT_EQ(mensagens(), QStringList{pergunta});
        EXPECT_EQ(janela_->isVisible(), !resposta);
        // The status is read from the database, so "Sim" is shown to have stored the cancellation
        // and not merely closed the window.
        EXPECT_EQ(ordem(numero, QStringLiteral("STATUS")),
                  resposta ? QStringLiteral("Cancelada") : QStringLiteral("Concluida"));
        janela_.reset();
    }
}

// "Limpar" drops what was typed on the order and starts again on an empty item row; the forma de
// cobrança chosen then is stored.
TEST_F(BaixaAssistenciaTest, LimparDropsTheChangesAndStartsOnAnEmptyItemRow) {
    OrdemTeste o;
    o.status = QStringLiteral("Concluida");
    o.itens = {{peca_, 1, 20, false, {}}};
    // The order starts with "Contrato", option 2, so that both the change to "Outros" and the
    // return to the stored value can be seen.
    const int numero = criaOrdemAssistencia(o, 0, 0, QStringLiteral("Contrato"));
    Driver d = abre(numero);
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("10"));
    d.clica(QStringLiteral("rgforma_cobranca_8"));
    d.foca(QStringLiteral("edtvalor_despesa"));
    EXPECT_EQ(movimento().cabecalho().fieldByName("FORMA_COBRANCA").asString(),
              QStringLiteral("Outros"));
    d.clica(QStringLiteral("btnlimpar"));
    // The freight was null, and a null reads as 0.0 here. The change count below shows that the
    // typed 10 is gone and not just hidden.
    EXPECT_EQ(movimento().cabecalho().fieldByName("VALOR_FRETE").asFloat(), 0.0);
    EXPECT_EQ(movimento().cabecalho().changeCount(), 0);
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rgforma_cobranca_2"))->isChecked());
    EXPECT_EQ(abaAtual(), QStringLiteral("tsitens"));
    EXPECT_EQ(itens().state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(mensagens(), QStringList());
    // The forma de cobrança chosen is what the order stores.
    d.clica(QStringLiteral("rgforma_cobranca_4"));
    // "Não" stores the order without closing it. The freight must still be null afterwards, which
    // proves that the 10 dropped by "Limpar" did not come back with the save.
    messages().answers = {false};
    grava(d);
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_EQ(ordem(numero, QStringLiteral("FORMA_COBRANCA, VALOR_FRETE")),
              QStringLiteral("Retrabalho|<null>"));
}

// The remarks take capitals; a second Enter in a row leaves the memo for "Gravar".
TEST_F(BaixaAssistenciaTest, TheRemarksTakeCapitalsAndASecondEnterGoesToGravar) {
    OrdemTeste o;
    o.status = QStringLiteral("Concluida");
    o.itens = {{peca_, 1, 20, false, {}}};
    Driver d = abre(criaOrdemAssistencia(o));
    QApplication::setActiveWindow(janela_.get());
    d.digita(QStringLiteral("meobservacao"), QStringLiteral("troca de tela"));
    EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("TROCA DE TELA"));
    // The first Enter stays in the memo, as it would to start a new line. Only the one right after
    // it moves on.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("meobservacao"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // Neither Enter may leave a line break behind: the text is the same as before the two keys.
    EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("TROCA DE TELA"));
}

// "Nota" on a closed order opens the sales invoice window by name; the order becomes "Faturada"
// only when that window saved an invoice of its items, and stays "Fechada" when it was left.
class NotaAssistenciaTest : public BaixaAssistenciaTest {
protected:
    // Adds what the sales invoice window needs for a complete invoice: its screen and rules, the
    // rights to it, a customer with address and tax number, the supporting records and the company
    // settings that point to them.
    void SetUp() override {
        BaixaAssistenciaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_nota_fiscal_venda();
        registra_regras_nfe();
        direitos(QStringLiteral("frmmov_nota_fiscal_venda"), true, true, true);
        // The city comes before the customer below, whose address refers to it by 9201.
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (9201, 'CAMPINAS', 'SP', "
            "1058)");
        // The operation 5933 is the one the company setting at the end names for invoicing service
        // orders; the two codes have to agree.
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
            "DESCRICAO_NOTA_FISCAL, "
            "USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, "
            "MOVIMENTA_ESTOQUE, "
            "TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS) "
            "VALUES (1, '5933', 'SERVICO 5933', 'PRESTACAO', '1', '1', '1', '2', '000', '2', '1', "
            "'1', '1')");
        // Written as update-or-insert on the key, so it works whether or not the template database
        // already has these rows. The user's step in the test types these same codes: 3, 5 and
        // 03.01.01.01.001.
        for (const char* sql : {"UPDATE OR INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, "
                                "DESCRICAO) VALUES (1, 3, 'CARTEIRA') "
                                "MATCHING (EMPRESA, CADASTRO)",
                                "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, "
                                "DESCRICAO) VALUES (1, 5, 'ASSISTENCIA') "
                                "MATCHING (EMPRESA, CADASTRO)",
                                "UPDATE OR INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, "
                                "DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                                "VALUES (1, '03.01.01.01.001', 'SERVICOS', 'Analítico', 'Receita') MATCHING "
                                "(EMPRESA, CADASTRO)"}) {
            executa(sql);
        }
        executa(
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, "
            "INDICADOR_TIPO_FRETE) "
            "VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)");
        cliente_ = criaCliente(QStringLiteral("CLIENTE DE CAMPINAS"));
        executa(
            QStringLiteral(
                "UPDATE CAD_PESSOA SET CIDADE = 9201, ESTADO = 'SP', CNPJ_CPF = '529.982.247-25', "
                "NUMERO_ENDERECO = '10', PAIS = 1058 WHERE CADASTRO = %1")
                .arg(cliente_)
                .toStdString());
        // This reaches all products of company 1, including the part created by the base SetUp,
        // which therefore has to run before it.
        executa(
            "UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '000', ALIQUOTA_ICMS = 18, PIS_COFINS = '1' "
            "WHERE EMPRESA = 1");
        // Ties the records above together: invoices offered for service orders, operation 5933 and
        // freight mode 9.
        empresa(
            QStringLiteral("USA_NF_ORDEM_SERVICO = '2', UTILIZA_NFE = '1', ESTADO = 'SP', "
                           "SERIE_NOTA_FISCAL_VENDA = '1', "
                           "CFOP_FATURAMENTO_ORDEM_SERVICO = '5933', USA_LIMITE_ITENS_NOTA_VENDA = "
                           "'1', MODALIDADE_FRETE_NFE = 9, "
                           "FORMA_PAGAMENTO_NFE = 0"));
    }

    // These two globals outlast the window, so they are emptied to keep a value left by one test
    // out of the next.
    void TearDown() override {
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
        BaixaAssistenciaTest::TearDown();
    }

    int cliente_ = 0;
};

TEST_F(NotaAssistenciaTest, TheOrderIsInvoicedOnlyWhenTheInvoiceWindowSavedItsItems) {
    for (const bool salva : {false, true}) {
        SCOPED_TRACE(salva ? "saved" : "left");
        OrdemTeste o;
        // The order is already "Fechada", so the button leads straight to the invoice question
        // with no demand to close it first.
        o.status = QStringLiteral("Fechada");
        o.cliente = cliente_;
        o.itens = {{peca_, 2, 30, false, {}}};
        const int numero = criaOrdemAssistencia(o);
        Driver d = abre(numero);
        QApplication::setActiveWindow(janela_.get());
        // "Sim" to the invoice question, which is what opens the window handled below.
        messages().answers = {true};
        const QStringList abertas = comJanelas(
            [&d] { d.clica(QStringLiteral("btnnota_fiscal")); }, {[salva](Driver& nota) {
                // The window fills itself as its first events: the order's row arrives.
                auto* j = qobject_cast<Tfrmmov_nota_fiscal_venda*>(nota.janela());
                ASSERT_NE(j, nullptr);
                // Inside this step the name stands for the invoice's item rows and hides the
                // fixture's query helper linhas().
                db::ClientDataSet& linhas = j->nota().cdsit_nota_venda_produto;
                // Waits for the row by handling events, for at most 50 rounds, and stops as soon
                // as it is there. If it never comes, the count below fails instead of the test
                // hanging.
                for (int i = 0; i < 50 && linhas.recordCount() == 0; ++i) {
                    QCoreApplication::processEvents();
                }
                EXPECT_EQ(linhas.recordCount(), 1);
                if (!salva) {
                    // The question to undo the new invoice: "Sim".
                    messages().answers.push_back(true);
                    // Leaves the invoice without saving it; the return skips the fields that only
                    // the saving pass fills in.
                    nota.tecla(Qt::Key_Escape);
                    return;
                }
                // Technical assistance hands no collection instruction, cost centre or account:
                // the user completes them.
                nota.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("3"));
                nota.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("5"));
                // The account is typed as bare digits; they stand for 03.01.01.01.001, the account
                // created in SetUp.
                nota.digita(QStringLiteral("edtplano_contas"), QStringLiteral("03010101001"));
                // Going back to the first field ends the edit of the account before F10 saves the
                // invoice.
                nota.foca(QStringLiteral("edtinstrucao_cobranca"));
                // Invoiced ("Sim"), not printed ("Não").
                messages().answers = {true, false};
                nota.tecla(Qt::Key_F10);
            }},
            std::chrono::seconds(60));
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_nota_fiscal_venda")});
        // Invoice items keep the number of the order they came from. One such row in the saved
        // pass and none in the other is the fact the order's status has to follow.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE "
                                        "NUMERO_ORDEM_SERVICO_IMPORTADO = %1")
                             .arg(numero)),
                  QStringList{salva ? QStringLiteral("1") : QStringLiteral("0")});
        // The window was opened in both passes, so opening it is not enough to make the order
        // "Faturada".
        EXPECT_EQ(ordem(numero, QStringLiteral("STATUS")),
                  salva ? QStringLiteral("Faturada") : QStringLiteral("Fechada"));
        janela_.reset();
    }
}

}  // namespace baixa_assistencia_tecnica
}  // namespace zx::test

// Opening the purchase invoice window and moving through its invoices: the pending invoices
// told on opening, a handed invoice shown read only with its kind's boxes, typed numbers below
// and above the generator, previous and next, the row lock of "Alterar", the document already
// entered, and the window's keys.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTableView>

namespace zx::test {
namespace abertura_nota_compra {

using Aba = Tfrmmov_nota_fiscal_compra::Aba;

class AberturaNotaCompraTest : public NotaCompraTest {
protected:
    // Puts collected messages one per line, so that a failed comparison prints a readable list.
    static QString msgs(const QStringList& m) { return m.join(QLatin1Char('\n')); }
};

TEST_F(AberturaNotaCompraTest, OpeningTellsThePendingInvoicesInOrder) {
    // Opened while no invoice is stored, so there is nothing to tell. mensagens() hands over what
    // was shown since its last call, which is why some tests call it just to drop earlier
    // messages.
    auto vazia = abre();
    EXPECT_EQ(mensagens(), QStringList());
    vazia.reset();
    // Stored as 12, 3, 7 while the text expected below reads "3, 7, 12", so the list has to be
    // sorted by entry number and not follow the order of storing.
    for (int n : {12, 3, 7}) {
        guardaNota(n, 100 + n, "1");
    }
    // A launched invoice whose number falls between the pending ones: were the status not looked
    // at, the count would be 4 and the list would show 5.
    guardaNota(5, 105, "1", "Lançada");
    auto j = abre();
    const QStringList m = mensagens();
    EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: O Sistema Detectou que Existem 3 Notas Fiscais com o Status "
                                            "\"Pendente\".\r\rNúmero Lançamentos..: \r\r3, 7, 12")})
        << msgs(m).toStdString();
    // Told once: "Limpar" does not tell it again.
    Driver d(j.get());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(mensagens(), QStringList());
    // A handed invoice is shown without it.
    auto k = abre(5);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(AberturaNotaCompraTest, AHandedInvoiceIsShownReadOnlyWithItsKindsBoxes) {
    // The last two arguments are further column names and their values for the stored row, each
    // starting with its own comma.
    guardaNota(5, 105, "1", "Lançada", ", STATUS_ENTREGA", ", 'Entregue'");
    guardaNota(6, 106, "1", "Lançada");
    // The kind is changed on the stored row before the window opens, so that 5 and 6 differ in
    // kind and stepping from one to the other has to switch the boxes.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET TIPO_NOTA_FISCAL = 'Conhecimento de Frete', FORNECEDOR = 21 WHERE NUMERO = 6");
    auto j = abre(5);
    Driver d(j.get());
    // The mode tells what is on screen: 0 a stored invoice, 1 a new one that takes the generator's
    // number, 2 a new one that keeps the number typed.
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblstatus"))->text(), QStringLiteral("Lançada"));
    EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("lblstatus_entrega"))->text(), QStringLiteral("Entregue"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_natureza_operacao")), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnexcluir")));
    // The field itself refuses changes, not just the "Gravar" button.
    EXPECT_TRUE(j->nota().cdsnota_fiscal_compra.fieldByName("SERIE_NOTA_FISCAL").readOnly);
    EXPECT_TRUE(d.visivel(QStringLiteral("gbcalculo_imposto")));
    EXPECT_FALSE(d.visivel(QStringLiteral("gbconhecimento_frete")));
    EXPECT_TRUE(j->abaVisivel(Aba::Itens));
    // "Gravar" on a stored invoice not opened for change does nothing.
    forms::JanelaMovimento::executa([&] { j->btngravarClick(); });
    // The handler was called directly because the button is disabled here and would take no click.
    // Silence shows that it stopped before the header's checks could complain.
    EXPECT_EQ(mensagens(), QStringList());
    // A freight bill: its own box, no items tab.
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    EXPECT_FALSE(d.visivel(QStringLiteral("gbcalculo_imposto")));
    EXPECT_FALSE(d.visivel(QStringLiteral("gbtransportadora")));
    EXPECT_FALSE(d.visivel(QStringLiteral("gbdados_adicionais")));
    EXPECT_TRUE(d.visivel(QStringLiteral("gbconhecimento_frete")));
    EXPECT_FALSE(j->abaVisivel(Aba::Itens));
    // Going back to 5 must bring the items tab back: the boxes follow the invoice shown, not the
    // one the window was opened with.
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_TRUE(j->abaVisivel(Aba::Itens));
}

TEST_F(AberturaNotaCompraTest, ATypedNumberBelowTheGeneratorIsKeptAndOneAboveTakesTheGeneratorsAtTheSave) {
    // Ten numbers drawn and not used, so the next one the generator gives is 11.
    for (int i = 0; i < 10; ++i) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_NOTA_FISCAL_COMPRA"));
    }
    // Stored for the last part of the test, where its number is typed. It is pending, so each
    // window opened below tells about it first.
    guardaNota(4, 104, "1");
    // Typed number, mode after it, number stored. 3 lies below the generator and is kept (mode 2,
    // stored as 3); 50 lies above it, so the window stays in mode 1 and the save stores 11.
    // Getting 11 in the second case also shows that neither opening a window nor saving 3 drew a
    // number.
    struct Caso {
        const char* digitado;
        int modo;
        int gravada;
    } const casos[] = {{"3", 2, 3}, {"50", 1, 11}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        auto j = abre();
        // Drops the pending notice of the opening, or the check after F10 would find it and fail.
        mensagens();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero"), QString::fromLatin1(caso.digitado));
        // The mode is read after the focus has left the number field, as it would when someone
        // types a number and goes on.
        d.foca(QStringLiteral("edtserie_nota_fiscal"));
        EXPECT_EQ(j->modo_inclusao(), caso.modo);
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
        // The document numbers come out as 202 and 201. They must differ, since supplier and
        // series are the same in both cases and an equal number would be a document already
        // entered. They also show which case wrote the row.
        for (auto [coluna, v] : std::vector<std::pair<const char*, db::Value>>{
                 {"FORNECEDOR", kFornecedor}, {"NUMERO_NOTA_FISCAL", 200 + caso.modo},
                 {"SERIE_NOTA_FISCAL", "1"}, {"MODELO_DOCUMENTO_FISCAL", "55"}}) {
            c.fieldByName(coluna).setValue(v);
        }
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        // The save leaves the number it stored in this global, so it has to read 11 and not the 50
        // typed.
        EXPECT_EQ(numero_documento, caso.gravada);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_NOTA_FISCAL FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = %1")
                             .arg(caso.gravada)),
                  QStringList{QString::number(200 + caso.modo)});
    }
    // A stored number typed opens that invoice.
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtserie_nota_fiscal"));
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO_NOTA_FISCAL").asInteger(), 104);
    // The audit row of the saves names the number stored.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA "
                                             "WHERE NOME_TABELA = 'MOV_NOTA_FISCAL_COMPRA'")),
              QStringList{QStringLiteral("2")});
}

TEST_F(AberturaNotaCompraTest, AlterarHoldsTheRowAndAnotherWorkstationHoldingItDropsTheChanges) {
    guardaNota(5, 105, "1");
    auto j = abre(5);
    Driver d(j.get());
    // A connection of its own on the window's database, so that its transaction competes with the
    // window's for the row.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    {
        // Another workstation is changing the invoice: "Alterar" stops with the database's error.
        db::Transaction t(outra);
        t.start();
        // Left uncommitted, this update holds the row until the rollback below, so the window
        // cannot lock it in between.
        outra.executeImmediate("UPDATE MOV_NOTA_FISCAL_COMPRA SET OBSERVACAO = 'X' WHERE NUMERO = 5", &t);
        // Called directly instead of clicked: the error has to reach EXPECT_THROW, and Qt's event
        // dispatch is no place to throw through.
        EXPECT_THROW(j->btnalterarClick(), db::Error);
        // The lock comes before the change of state: when it fails, the window is still only
        // showing the invoice.
        EXPECT_FALSE(j->emEdicao());
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        // The parts' call to renew the lock drops what was changed and passes the error on.
        j->nota().cdsnota_fiscal_compra.edit();
        // Posted to the client dataset only, so it is a pending change that the database has not
        // seen. The failed lock below must put the series back from Z to 1 and leave nothing
        // pending.
        j->nota().cdsnota_fiscal_compra.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("Z"));
        j->nota().cdsnota_fiscal_compra.post();
        EXPECT_THROW(j->bloqueia_registro_nota(), db::Error);
        EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("SERIE_NOTA_FISCAL").asString(), QStringLiteral("1"));
        EXPECT_FALSE(j->nota().pendente());
        // Frees the row; without it the click on "Alterar" that follows would meet the same
        // conflict.
        t.rollback();
    }
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_TRUE(j->emEdicao());
    EXPECT_TRUE(j->registro().bloqueado());
    // Leaving the invoice has to give up its lock, or other workstations could not change it while
    // this window stays open.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_FALSE(j->registro().bloqueado());
}

TEST_F(AberturaNotaCompraTest, TheSameDocumentOfTheSenderLoadsTheEntryThatHoldsIt) {
    guardaNota(5, 105, "A");
    auto j = abre();
    mensagens();
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
    // A value typed and not saved. Loading the stored entry must replace it: the number ends as
    // 105 and nothing is pending.
    c.fieldByName("NUMERO_NOTA_FISCAL").setValue(999);
    // The series is part of what makes a document the same: number 105 of this supplier in series
    // B is not entered yet, so the answer is false and the new invoice stays on screen.
    EXPECT_FALSE(j->verifica_nota_ja_lancada(kFornecedor, 105, QStringLiteral("B")));
    EXPECT_EQ(j->modo_inclusao(), 1);
    // True means that the entry was found, told and loaded in place of the new invoice, so the
    // mode goes from 1 to 0.
    EXPECT_TRUE(j->verifica_nota_ja_lancada(kFornecedor, 105, QStringLiteral("A")));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: A Referida Nota Fiscal já se encontra Lançada no Sistema. Verifique...\r"
                               "Nº Nota Fiscal      ==>  105\rSérie Nota Fiscal  ==>  A\r"
                               "Remetente          ==>  DISTRIBUIDORA NORTE")});
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(c.fieldByName("NUMERO").asInteger(), 5);
    EXPECT_EQ(c.fieldByName("NUMERO_NOTA_FISCAL").asInteger(), 105);
    EXPECT_FALSE(j->nota().pendente());
    // The entry shown is not "another".
    EXPECT_FALSE(j->verifica_nota_ja_lancada(kFornecedor, 105, QStringLiteral("A")));
}

// The pointer over an import link draws it blue, and moving on over the window black again.
TEST_F(AberturaNotaCompraTest, TheImportLinksTurnBlueUnderThePointer) {
    auto j = abre();
    // A QLabel paints its text in the palette's WindowText, so that role is the one to compare.
    const auto cor = [&j](const char* nome) {
        return j->findChild<QLabel*>(QString::fromLatin1(nome))->palette().color(QPalette::WindowText);
    };
    // The pointer moving over a widget, as the window system hands it over.
    const auto move = [](QWidget* w, QPoint p) {
        // sendEvent delivers before it returns, so the colour can be read on the next line without
        // running the event loop.
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // Each link takes its turn under the pointer while the other must stay black, so a handler
    // that coloured both would fail.
    for (const auto& [sob, outro] : {std::pair{"lblimportar_produtos", "lblimportar_notfis"},
                                     std::pair{"lblimportar_notfis", "lblimportar_produtos"}}) {
        SCOPED_TRACE(sob);
        auto* l = j->findChild<QLabel*>(QString::fromLatin1(sob));
        move(l, l->rect().center());
        EXPECT_EQ(cor(sob), QColor(Qt::blue));
        EXPECT_EQ(cor(outro), QColor(Qt::black));
        // The move goes to the window itself, at a point near its corner. No leave event is sent
        // to the label, so the black has to come back from the window's own mouse move.
        move(j.get(), QPoint(2, 2));
        EXPECT_EQ(cor(sob), QColor(Qt::black));
    }
}

TEST_F(AberturaNotaCompraTest, KeysJumpBetweenFieldsAndReachTheirCallPoints) {
    auto j = abre();
    Driver d(j.get());
    // Entering a grid checks the header first: one that passes.
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
    // Model, number and series are filled because the last key of the table enters the legislation
    // grid, and a failing header check would keep the focus out of it.
    c.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("55"));
    c.fieldByName("NUMERO_NOTA_FISCAL").setValue(1);
    c.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
    struct Caso {
        const char* de;
        int tecla;
        const char* para;
    } const casos[] = {
        {"edtfornecedor", Qt::Key_Up, "edtrecebimento"},
        {"edtbase_icms", Qt::Key_Up, "edtfornecedor"},
        {"edtplano_contas", Qt::Key_Up, "edttransportadora"},
        {"edtmodelo_documento_fiscal", Qt::Key_Return, "edtnumero_nota_fiscal"},
        {"edtfornecedor", Qt::Key_Return, "edtbase_icms"},
        {"edttotal_nota", Qt::Key_Return, "edttransportadora"},
        {"edttransportadora", Qt::Key_Return, "edtplano_contas"},
        {"edtobservacao_lancamento_fiscal", Qt::Key_Return, "dbit_nota_compra_legislacao"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.de) + " -> " + caso.para);
        d.foca(QString::fromLatin1(caso.de));
        d.tecla(caso.tecla);
        EXPECT_EQ(d.focado(), QString::fromLatin1(caso.para)) << d.focado().toStdString();
    }
    // F12 reaches the import of products: with the header's checks passed it asks for the kind.
    mensagens();
    // The screen registered here only counts its calls and returns null, so F12 is seen to arrive
    // without any window opening.
    int tipos = 0;
    registerScreen(QStringLiteral("frmmov_nota_fiscal_compra_importacao"),
                   [&tipos](QWidget*) -> std::unique_ptr<QDialog> {
                       ++tipos;
                       return nullptr;
                   });
    db::ClientDataSet& cab = j->nota().cdsnota_fiscal_compra;
    // Fields take values only while the dataset is editing or inserting, and the jumps above may
    // have posted the header.
    if (cab.state() == db::ClientDataSet::State::Browse) {
        cab.edit();
    }
    for (auto [coluna, v] : std::vector<std::pair<const char*, db::Value>>{
             {"FORNECEDOR", kFornecedor}, {"NUMERO_NOTA_FISCAL", 123}, {"SERIE_NOTA_FISCAL", "1"},
             {"NATUREZA_OPERACAO", "1.102.01"}, {"MODELO_DOCUMENTO_FISCAL", "55"}}) {
        cab.fieldByName(coluna).setValue(v);
    }
    d.foca(QStringLiteral("edtnatureza_operacao"));
    d.tecla(Qt::Key_F12);
    // The factory holds a reference to the local counter, so it must be gone before the test
    // returns.
    unregisterScreen(QStringLiteral("frmmov_nota_fiscal_compra_importacao"));
    // On a failure the messages name the header check that stopped F12 on its way.
    EXPECT_EQ(tipos, 1) << mensagens().join(QLatin1Char('\n')).toStdString();
    // Two Enters in the memo: the first line break is taken back and the focus moves on.
    d.foca(QStringLiteral("mmobservacao"));
    d.tecla(Qt::Key_A);
    d.tecla(Qt::Key_Return);
    d.tecla(Qt::Key_Return);
    EXPECT_NE(d.focado(), QStringLiteral("mmobservacao"));
    // Found by type alone, so this relies on the memo being the first plain text editor under the
    // window.
    EXPECT_EQ(j->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("a"));
}

}  // namespace abertura_nota_compra
}  // namespace zx::test

// The correction letter window's lookups (invoice, carriers, the person registration) and the
// row lock a stored letter is held by from "Alterar" to the save.

#include "gerenciar_nfe_teste.h"

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "registrations/registro_cadastros.h"
#include "sales/gerenciar_nfe.h"
#include "support/scripted_messages.h"

#include <QPlainTextEdit>
#include <QTableView>

namespace zx::test {
namespace {

// Works the correction letter window through its keys and buttons, with scripts answering the
// windows it opens. SetUp registers the screens and stores two carriers; abreCarta() opens the
// letter, and escolhe() builds the script that picks a row in a lookup. Which letter is loaded,
// and how the person registration opens, travels through globals, so tests set them before opening
// and TearDown clears them. The second test adds another database connection to see from outside
// whether the letter's row is locked.
class CartaConsultasTest : public GerenciarNFeTest {
protected:
    void SetUp() override {
        GerenciarNFeTest::SetUp();
        // The lookups and the person registration the letter opens.
        registra_telas_cadastros();
        // The two carriers differ only in number and name, so the test can tell whether a choice
        // landed in the carrier or the re-dispatch field.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES "
                "(30, '1', '1', '1', 'RAPIDO CARGAS', '1', '2', '1')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES "
                "(31, '1', '1', '1', 'SEGUNDA TRANSPORTES', '1', '2', '1')");
    }
    void TearDown() override {
        // These globals outlive the window; left set, they would make a later test open on this
        // test's letter.
        serie_nota_carta_correcao = numero_nota_carta_correcao = numero_carta_correcao_selecionada = 0;
        cadastra_transportadora = altera_transportadora = false;
        GerenciarNFeTest::TearDown();
    }
    // The window is created through the screen registry by name. Showing it and delivering the
    // pending events lets the work tied to its display finish before the caller looks at it.
    std::unique_ptr<QDialog> abreCarta() {
        auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_carta_correcao"));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // A lookup script choosing the listed row whose first column reads `codigo`.
    static std::function<void(Driver&)> escolhe(const QString& codigo, int coluna = 0) {
        // The arguments are captured by value because the script runs after escolhe() has
        // returned. `coluna` selects the column compared: the invoice lookup passes 1 to find
        // "43", the carriers use 0. With several matches the last one wins; with none, the row
        // already current is what gets selected.
        return [codigo, coluna](Driver& p) {
            auto* g = p.controle<QTableView>(QStringLiteral("dbconsulta"));
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                if (g->model()->index(r, coluna).data().toString().trimmed() == codigo) {
                    g->setCurrentIndex(g->model()->index(r, coluna));
                }
            }
            p.clica(QStringLiteral("btnselecionar"));
        };
    }
};

TEST_F(CartaConsultasTest, TheLookupsFillTheInvoiceAndBothCarriersAndF3OpensTheCarrierRegistration) {
    nota(43, QStringLiteral("NFE Autorizada"));
    auto j = abreCarta();
    Driver d(j.get());
    d.foca(QStringLiteral("edtnumero_nf"));
    // F4 acts on the focused field, so the number field is focused first. comJanelas returns the
    // names of the windows that opened, which shows that the right lookup came up.
    QStringList vistas = comJanelas([&] { d.tecla(Qt::Key_F4); }, {escolhe(QStringLiteral("43"), 1)});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_nota_fiscal_venda")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nf")), QStringLiteral("43"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE SP"));
    // The invoice has no letter yet, so the window proposes number 1.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    // Lookups share this global title, so it must name the letter's window again once they close.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    // The carrier box shows the carriers' lookup buttons; a chosen carrier moves on to the
    // re-dispatch field, a chosen re-dispatch carrier to the text, which names both.
    EXPECT_FALSE(d.visivel(QStringLiteral("sbconsulta_transportadora")));
    d.clica(QStringLiteral("cbreferente_mudanca_transportadora"));
    EXPECT_TRUE(d.visivel(QStringLiteral("sbconsulta_redespacho")));
    vistas = comJanelas([&] { d.clica(QStringLiteral("sbconsulta_transportadora")); }, {escolhe(QStringLiteral("30"))});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_pessoa")});
    EXPECT_TRUE(consulta_transportadoras);
    EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QStringLiteral("30"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("RAPIDO CARGAS"));
    EXPECT_EQ(j->focusWidget()->objectName(), QStringLiteral("edtredespacho"));
    // The key is sent without focusing a field, relying on the move to the re-dispatch field
    // checked just above.
    comJanelas([&] { d.tecla(Qt::Key_F4); }, {escolhe(QStringLiteral("31"))});
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_redespacho")), QStringLiteral("SEGUNDA TRANSPORTES"));
    EXPECT_EQ(j->focusWidget()->objectName(), QStringLiteral("mecorrecao"));
    const QString texto = d.texto(QStringLiteral("mecorrecao"));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("A MERCADORIA SERÁ TRANSPORTADA PELA EMPRESA RAPIDO CARGAS, ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("O REDESPACHO SERÁ FEITO PELA EMPRESA SEGUNDA TRANSPORTES, ")));

    // Giving up the lookup keeps the field.
    d.foca(QStringLiteral("edttransportadora"));
    // With no script the lookup is closed without a choice.
    comJanelas([&] { d.tecla(Qt::Key_F4); });
    EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QStringLiteral("30"));

    // F3 opens the person registration for carriers; afterwards this window's screen again.
    // A customer another window handed over (the e-invoice manager's cheques) is not opened in
    // its place.
    cliente_selecionado = 30;
    bool transportadora_durante = false;
    // Starts as "?" so that the empty name expected later can only come from the script having
    // read the box.
    QString nome_durante = QStringLiteral("?");
    vistas = comJanelas([&] { d.tecla(Qt::Key_F3); },
                        {[&](Driver& p) {
                            // The flags are sampled while the registration is open, because they
                            // are expected to be cleared by the time it closes.
                            transportadora_durante = cadastra_transportadora && altera_transportadora;
                            nome_durante = p.texto(QStringLiteral("edtnome"));
                        }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcad_pessoa")});
    EXPECT_TRUE(transportadora_durante);
    EXPECT_EQ(nome_durante, QString());
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_FALSE(cadastra_transportadora);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    // Ctrl+H: the letter's audit rows.
    EXPECT_EQ(comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); }),
              QStringList{QStringLiteral("frmcons_historico_sistema")});
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

// Checks the lock from both sides: first this window holds the row and the other connection is
// refused, then the other connection holds it and "btnalterar" is refused.
TEST_F(CartaConsultasTest, AlterarHoldsTheStoredLetterAndOneHeldElsewhereCannotBeChanged) {
    nota(44, QStringLiteral("NFE Autorizada"));
    // LOTE_CCE is left null, which lets the final query show whether either of the competing
    // updates was kept.
    executa("INSERT INTO MOV_IT_NOTA_CARTA_CORRECAO (EMPRESA, SERIE_NF, NUMERO_NF, NUMERO, EMISSAO, CORRECAO, STATUS, "
            "MUDANCA_TRANSPORTADORA, MUDANCA_VOLUME) VALUES (1, 1, 44, 1, '2024-03-16 10:00:00', 'TEXTO PENDENTE DA CARTA', "
            "'CCE Pendente', '1', '1')");
    // A separate connection with the same parameters plays the second user.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    // Tries to update the letter and reports whether the row was free. The rollback runs in both
    // cases, so a successful try neither changes the row nor keeps it locked. A held row must come
    // back as an error, not a wait: the window holding it runs on this same thread, so an endless
    // wait would never be released.
    const auto tentaOutra = [&] {
        db::Transaction t(outra);
        t.start();
        bool livre = true;
        try {
            outra.executeImmediate("UPDATE MOV_IT_NOTA_CARTA_CORRECAO SET LOTE_CCE = 9 WHERE NUMERO_NF = 44", &t);
        } catch (const db::Error&) {
            livre = false;
        }
        t.rollback();
        return livre;
    };
    QString erro;
    // The error handler writes to the local `erro`, so it must not outlive this test. The guard
    // removes it on every exit, including the early return of a failed ASSERT, and being declared
    // after `erro` it is destroyed first.
    struct VoltaTratador {
        ~VoltaTratador() { ui::Janela::defineTratadorErros({}); }
    } volta;
    ui::Janela::defineTratadorErros([&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    serie_nota_carta_correcao = 1;
    numero_nota_carta_correcao = 44;
    numero_carta_correcao_selecionada = 1;
    auto j = abreCarta();
    Driver d(j.get());
    ASSERT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("CCE Pendente"));
    // Opening the letter only reads it. This also proves that the probing update is valid, so its
    // later refusal can be put down to the lock.
    EXPECT_TRUE(tentaOutra());
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(tentaOutra());
    // "Limpar" lets it go.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(tentaOutra());

    // Held by the other attachment: "Alterar" is refused with the server's error.
    db::Transaction t(outra);
    t.start();
    outra.executeImmediate("UPDATE MOV_IT_NOTA_CARTA_CORRECAO SET LOTE_CCE = 7 WHERE NUMERO_NF = 44", &t);
    // The first window is destroyed here, so its driver `d` must not be used again; `d2` is made
    // for the new one.
    j.reset();
    // The letter is named again for the second opening.
    serie_nota_carta_correcao = 1;
    numero_nota_carta_correcao = 44;
    numero_carta_correcao_selecionada = 1;
    j = abreCarta();
    Driver d2(j.get());
    d2.clica(QStringLiteral("btnalterar"));
    // `erro` was still empty after the first "btnalterar", which succeeded; now it must hold a
    // message, while saving stays disabled and the focus returns to the letter's number.
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(d2.habilitado(QStringLiteral("btngravar")));
    EXPECT_EQ(j->focusWidget()->objectName(), QStringLiteral("edtnumero"));
    // Undoes the other connection's update before the final look at the table.
    t.rollback();
    j.reset();
    // "0" stands for the null LOTE_CCE, so neither the 9 of the probes nor the 7 of the held
    // update was kept.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(LOTE_CCE, 0), STATUS FROM MOV_IT_NOTA_CARTA_CORRECAO")),
              QStringList{QStringLiteral("0|CCE Pendente")});
}

}  // namespace
}  // namespace zx::test

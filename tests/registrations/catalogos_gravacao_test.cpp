// The registration family's saves under rights and refusals: the prevention password, a save
// the database refuses, browsing only, F10 with "Gravar" off, and the F2 and Ctrl+H screens.

#include "common/janelas_compartilhadas.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

// Runs the save button and function keys of two simple registration windows against real tables.
// SetUp stores row 7, "TRANSPORTE", and replaces the password prompt with a hook that counts its
// calls and answers from senha_certa. A test opens a window with abre, drives its controls by name
// through Driver, then compares the stored rows, the audit rows in HISTORICO_SISTEMA and the
// messages shown.
class GravacaoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'TRANSPORTE', '1')");
        // The prompt hands its answer back through senha_prevencao_confirmada, not a return value.
        // The hook reads senha_certa at the moment of the call, so a test sets it before clicking
        // "Gravar".
        mostra_senha_prevencao = [this] {
            ++pedidos_senha;
            senha_prevencao_confirmada = senha_certa;
        };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is cleared before the fixture goes away;
        // a later call would otherwise reach a destroyed object.
        mostra_senha_prevencao = nullptr;
        test::CadastroTest::TearDown();
    }
    // Typing the code is not enough: the stored row is read when the focus leaves edtcadastro,
    // hence the move to edtdescricao.
    void carrega7(Driver& d) {
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
        d.foca(QStringLiteral("edtdescricao"));
    }
    int pedidos_senha = 0;
    bool senha_certa = false;
};

TEST_F(GravacaoTest, ThePreventionPasswordGuardsExistingRowsOnly) {
    direitos(QStringLiteral("frmcad_ramo_atividade"), true, true, true, true);
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    // A new row is saved without it.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PESCA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(pedidos_senha, 0);
    // Two rows are the seeded 7 and the new "PESCA".
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("2")});

    // A change refused at the password applies nothing and keeps the row on screen.
    carrega7(d);
    // A loaded row opens for browsing with "Gravar" off, so "Alterar" has to come before the
    // typing.
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("LOGISTICA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(pedidos_senha, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_RAMO_ATIVIDADE WHERE CADASTRO = 7")),
              QStringList{QStringLiteral("TRANSPORTE")});
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("LOGISTICA"));
    // The single "Inclusão" belongs to "PESCA"; the change stopped at the password left no audit
    // row.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão")});

    // Given, the change goes.
    senha_certa = true;
    // Nothing is typed again: the window is still in change with "LOGISTICA" in it. The count
    // going from 1 to 2 shows that a second attempt asks for the password again.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(pedidos_senha, 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_RAMO_ATIVIDADE WHERE CADASTRO = 7")),
              QStringList{QStringLiteral("LOGISTICA")});
}

TEST_F(GravacaoTest, ARefusedSaveShowsTheSystemsMessageLogsTheServersRollsBackAndKeepsTheRow) {
    auto j = abre(QStringLiteral("frmcad_familia"));
    Driver d(j.get());
    // CAD_FAMILIA is empty here, so the window proposes 1. The collision below depends on that
    // code.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // Another workstation stores the code shown first.
    executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'DE OUTRO', '1')");
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("TINTAS"));
    d.clica(QStringLiteral("btngravar"));
    // Reading the messages also empties the list, which is why the later check after the good save
    // can expect none. The size is asserted before m[0] is used.
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], QStringLiteral("Atenção: Já Existe um Registro de Família com CADASTRO = 1. Verifique..."));
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Tabela..: CAD_FAMILIA"))) << texto.toStdString();
    // The engine's own text is kept for support.
    EXPECT_TRUE(texto.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"))) << texto.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_FAMILIA")),
              QStringList{QStringLiteral("1|DE OUTRO")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("0")});
    // The row and its audit entry go through two connections, so the refusal has to end the
    // transaction on both.
    EXPECT_FALSE(banco().inTransaction());
    EXPECT_FALSE(historico().inTransaction());
    // The row stays as typed; once the code is free again it goes, with one audit row only.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TINTAS"));
    // The other row moves to code 2 instead of being deleted, so the final listing shows both rows
    // and proves the retry stored "TINTAS" under the code 1 it had on screen.
    executa("UPDATE CAD_FAMILIA SET CADASTRO = 2 WHERE CADASTRO = 1");
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_FAMILIA ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|TINTAS"), QStringLiteral("2|DE OUTRO")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão")});
}

TEST_F(GravacaoTest, WithoutTheSaveRightOnlyBrowsing) {
    // The user may open the window but not save, change or delete.
    direitos(QStringLiteral("frmcad_ramo_atividade"), true, false, false);
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnexcluir")));
    // The description is locked even on the new row the window opens with, while edtcadastro still
    // takes a code, so carrega7 can bring row 7 up.
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtdescricao"))->isReadOnly());
    carrega7(d);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TRANSPORTE"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    // F10 is a way to save that does not go through the disabled button, so it is tried by itself.
    // It has to be ignored silently, without a message or an audit row.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("0")});
}

TEST_F(GravacaoTest, F10WithGravarOffDoesNothing) {
    // No rights are restricted here: "Gravar" is off only because a stored row is being browsed.
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    carrega7(d);
    // Asserted, since with the button on F10 would be an ordinary save and the rest would prove
    // nothing.
    ASSERT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    d.tecla(Qt::Key_F10);
    // Still on the row: a save would have moved to a new one.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(GravacaoTest, F2AndCtrlHOpenTheirScreensThenCaptionAndRightsReturn) {
    // The substitutes take the place of the real screens under these names and count their
    // openings, so they must exist before the keys are pressed. The underscore in historico_ keeps
    // it from hiding the fixture's historico().
    test::TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    test::TelaSubstituta historico_(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    // Taken once the window is open, as the value that must be back after each of the two screens
    // closes.
    const int tela = tela_sistema_atual;
    carrega7(d);
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(produtos.aberturas, 1);
    // The caption, screen number and save right are shared variables rather than members of the
    // window, so they are compared again after each key.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro do Ramo de Atividade"));
    EXPECT_EQ(tela_sistema_atual, tela);
    EXPECT_TRUE(permite_gravar_tela);
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(historico_.aberturas, 1);
    // The history screen gets its filter from the row on screen, here code 7.
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[CADASTRO] = [7]"))) << filtro_relatorio.toStdString();
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro do Ramo de Atividade"));
    EXPECT_EQ(tela_sistema_atual, tela);
    EXPECT_TRUE(permite_gravar_tela);
}

}  // namespace
}  // namespace zx

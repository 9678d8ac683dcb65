/*
 * Checks the screen rights of one user against a test database. SetUp stores six screens and six
 * grants for company 1 and user 1, and the tests then look up the screens by form name.
 * verifica_privilegio_tela leaves its answer in shared globals, the screen code and the save,
 * delete and password flags, and shows a message when it refuses; carrega_privilegio_tela sets the
 * flags but leaves the current screen alone. The globals outlive a test, so SetUp assigns the
 * company, user and login, and TearDown clears the password hook and its flag.
 */
#include "common/privilegios.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Screens 10 (consult, save, password), 11 (consult only), 12 (no consult), 13 (blocked), 14
// (a module that is inactive), 15 (no row), and a row pointing at no screen.
class PrivilegiosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Screen 14 belongs to module 6, so it drops out through its module although its own row
        // has INATIVO '1'.
        db().execute("UPDATE CAD_MODULO_SISTEMA SET INATIVO = '2' WHERE CADASTRO = 6");
        struct Tela {
            int codigo;
            const char* nome;
            int modulo;
            const char* bloqueado;
        };
        for (const Tela& t :
             {Tela{10, "frmcad_banco", 1, "1"}, Tela{11, "frmcad_conta", 1, "1"},
              Tela{12, "frmcad_rota", 1, "1"}, Tela{13, "frmcad_pais", 1, "2"},
              Tela{14, "frmcad_departamento_empresa", 6, "1"}, Tela{15, "frmcad_cidade", 1, "1"}}) {
            db::Statement st(
                db(),
                "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, MODULO_SISTEMA, INATIVO, BLOQUEADO) "
                "VALUES (:C, :N, :M, '1', :B)");
            st.param("C") = t.codigo;
            st.param("N") = QString::fromLatin1(t.nome);
            st.param("M") = t.modulo;
            st.param("B") = QString::fromLatin1(t.bloqueado);
            st.execute();
        }
        concede(10, "Sim", "Sim", "Sim");
        concede(11, "Sim", "Não", "Não");
        // The save right is given without the consult right, to show that saving is worth nothing
        // on a screen that can't be consulted.
        concede(12, "Não", "Sim", "Não");
        concede(13, "Sim", "Sim", "Não");
        concede(14, "Sim", "Sim", "Não");
        // No screen row has code 99, so this grant must not add an entry to the menu list.
        concede(99, "Sim", "Sim", "Não");
        empresa_atual = 1;
        usuario_logado = 1;
        // The leading space is why the refusal text expects two spaces after "Usuário".
        login_usuario = QStringLiteral(" ADMINISTRADOR");
    }
    void TearDown() override {
        // The hook can hold a lambda that refers to a finished test's local variables, so it must
        // not stay installed.
        mostra_senha_prevencao = nullptr;
        usa_senha_prevencao_tela = false;
        DatabaseTest::TearDown();
    }
    // Company, user and the delete right are fixed, so the globals must name company 1 and user 1
    // for a grant to count. The values go through fromUtf8 because "Não" is not plain ASCII.
    void concede(int tela, const char* consultar, const char* gravar, const char* senha) {
        db::Statement st(
            db(),
            "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, "
            "PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO) "
            "VALUES (1, 1, :T, :C, :G, 'Sim', :S)");
        st.param("T") = tela;
        st.param("C") = QString::fromUtf8(consultar);
        st.param("G") = QString::fromUtf8(gravar);
        st.param("S") = QString::fromUtf8(senha);
        st.execute();
    }
};

TEST_F(PrivilegiosTest, AConsultableScreenLeavesItsRights) {
    EXPECT_TRUE(
        verifica_privilegio_tela(db(), QStringLiteral("frmcad_conta"), QStringLiteral("Contas")));
    EXPECT_EQ(tela_sistema_atual, 11);
    EXPECT_FALSE(permite_gravar_tela);
    EXPECT_TRUE(permite_excluir_tela);
    EXPECT_FALSE(usa_senha_prevencao_tela);
    // The second screen has the opposite save and password rights, so leftovers from the first
    // call would show.
    EXPECT_TRUE(
        verifica_privilegio_tela(db(), QStringLiteral("frmcad_banco"), QStringLiteral("Bancos")));
    EXPECT_TRUE(permite_gravar_tela);
    EXPECT_TRUE(usa_senha_prevencao_tela);
    EXPECT_TRUE(test::messages().shown.empty());
}

TEST_F(PrivilegiosTest, WithoutTheConsultRightTheWindowIsRefused) {
    tela_sistema_atual = 10;
    // The three names fail for different reasons, a refused consult right, no grant and no such
    // screen, and all end in the same message with the title passed in.
    for (const char* nome : {"frmcad_rota", "frmcad_cidade", "frmcad_inexistente"}) {
        SCOPED_TRACE(nome);
        test::messages().shown.clear();
        EXPECT_FALSE(verifica_privilegio_tela(db(), QLatin1String(nome), QStringLiteral("Rotas")));
        EXPECT_EQ(tela_sistema_atual, 0);
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_EQ(
            test::messages().shown[0].text,
            QStringLiteral("Usuário  ADMINISTRADOR não tem Permissão para Consultar a Tela Rotas\r"
                           "Verifique com o Administrador do Sistema da sua Empresa"));
    }
}

TEST_F(PrivilegiosTest, RestoringRightsShowsNothingAndKeepsTheScreen) {
    tela_sistema_atual = 5;
    EXPECT_EQ(carrega_privilegio_tela(db(), QStringLiteral("frmcad_banco")), 10);
    EXPECT_TRUE(permite_gravar_tela);
    // A refusal returns 0 and also takes away the save right that the call for frmcad_banco had
    // just left.
    EXPECT_EQ(carrega_privilegio_tela(db(), QStringLiteral("frmcad_rota")), 0);
    EXPECT_FALSE(permite_gravar_tela);
    EXPECT_EQ(tela_sistema_atual, 5);
    EXPECT_TRUE(test::messages().shown.empty());
    // The code lookup ignores the block, so blocked screen 13 is still found; an unknown name
    // gives 0.
    EXPECT_EQ(busca_codigo_tela(db(), QStringLiteral("frmcad_pais")), 13);
    EXPECT_EQ(busca_codigo_tela(db(), QStringLiteral("frmnada")), 0);
}

TEST_F(PrivilegiosTest, TheMenuListsActiveScreensOfActiveModulesOnly) {
    QStringList telas = telas_permitidas(db(), 1, 1);
    // Sorting keeps the check independent of the order in which the rows are returned.
    telas.sort();
    EXPECT_EQ(telas, (QStringList{QStringLiteral("frmcad_banco"), QStringLiteral("frmcad_conta")}));
    // Grants exist for the pair 1 and 1, so another first number finds none.
    EXPECT_TRUE(telas_permitidas(db(), 2, 1).isEmpty());
}

TEST_F(PrivilegiosTest, ThePreventionPasswordIsAskedOnlyWhenTheScreenWantsIt) {
    int perguntas = 0;
    // Stands in for the dialog: it counts the questions and answers through
    // senha_prevencao_confirmada, as a refused password would.
    mostra_senha_prevencao = [&] {
        ++perguntas;
        senha_prevencao_confirmada = false;
    };
    usa_senha_prevencao_tela = true;
    // The argument true skips the question even though the screen wants the password.
    EXPECT_TRUE(verifica_senha_prevencao(true));
    EXPECT_EQ(perguntas, 0);
    EXPECT_FALSE(verifica_senha_prevencao(false));
    EXPECT_EQ(perguntas, 1);
    mostra_senha_prevencao = nullptr;  // no dialog installed: never approved
    // An approval left over in the global must not count when there is no dialog to ask.
    senha_prevencao_confirmada = true;
    EXPECT_FALSE(verifica_senha_prevencao(false));
    usa_senha_prevencao_tela = false;
    EXPECT_TRUE(verifica_senha_prevencao(false));
}

}  // namespace
}  // namespace zx

// The correction fields' registration, opened from the correction letter's grid, keeps the
// letter window's rights: a user who may only look at letters may not change or delete fields.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"

#include <QTest>

namespace zx {
namespace {

// Stores a single field, code 1, for the registration to show. The rights and the current code are
// globals that outlive a test, so TearDown puts them back.
class CamposCartaCorrecaoCteDireitosTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked about before going on to the insert.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        codigo_registro_atual = 0;
        mostra_botao_novo_consulta = false;
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, TIPO_CAMPO) VALUES (1, 'OBSERVACAO', 'compl', 'xObs', 'Varchar')");
    }
    void TearDown() override {
        codigo_registro_atual = 0;
        permite_gravar_tela = permite_excluir_tela = false;
        test::JanelaTest::TearDown();
    }
};

TEST_F(CamposCartaCorrecaoCteDireitosTest, TheLettersRightsHoldInTheFieldsRegistration) {
    static const struct {
        const char* caso;
        bool gravar, excluir;
    } kCasos[] = {
        {"look only", false, false},
        {"save, not delete", true, false},
        {"save and delete", true, true},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.caso);
        // Rights are given under the letter window's name and checked under that same name, but
        // the window created next is the fields' registration. Its buttons can follow the case
        // only if it takes over the rights left by that check.
        direitos(QStringLiteral("frmmov_carta_correcao_cte"), true, c.gravar, c.excluir);
        ASSERT_TRUE(verifica_privilegio_tela(dm->Firebird,
                                             QStringLiteral("frmmov_carta_correcao_cte"),
                                             QStringLiteral("Carta de Correção do CT-e")));
        auto j = criaTela(QStringLiteral("frmcad_campos_carta_correcao_cte"));
        ASSERT_NE(j, nullptr);
        test::Driver d(j.get());
        // Before a code is typed the form is ready for a new field, so "Gravar" already depends on
        // the right to save.
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.gravar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnexcluir")), c.excluir);
        // The stored field shown: "Alterar" only with the right to save.
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        // Leaving the code is what brings the stored row into the form.
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("OBSERVACAO"));
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), c.gravar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnexcluir")), c.excluir);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

}  // namespace
}  // namespace zx

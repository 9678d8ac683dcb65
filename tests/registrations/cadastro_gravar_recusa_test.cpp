// A registration window saves only what its fields accepted: F10 leaves the field first, and a
// field whose check refuses what was typed keeps the focus and the text typed, and nothing is
// stored. (A click on "Gravar" never gets its release past the refusal's message box.)

#include "app/sessao.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

namespace zx {
namespace {

using test::Driver;

class CadastroGravarRecusaTest : public test::CadastroTest {};

TEST_F(CadastroGravarRecusaTest, F10FromARefusedFieldSavesNothingAndKeepsWhatWasTyped) {
    executa("UPDATE CAD_EMPRESA SET IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    carrega_dados_sessao();
    {
        auto j = abre(QStringLiteral("frmcad_conta"));
        Driver d(j.get());
        test::escolhe(d, QStringLiteral("cbtipo_conta"), 0);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("caixa"));
        d.clica(QStringLiteral("cbgera_boleto_bancario"));
        test::mensagens();
        d.digita(QStringLiteral("edtcnpj_cpf_boleto"), QStringLiteral("11144477736"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf_boleto"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf_boleto")), QStringLiteral("11144477736"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAIXA"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_CONTA")), QStringList{QStringLiteral("0")});

        // Mended, the same key saves.
        d.digita(QStringLiteral("edtcnpj_cpf_boleto"), QStringLiteral("11144477735"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, CNPJ_CPF_BOLETO FROM CAD_CONTA")),
                  QStringList{QStringLiteral("CAIXA|111.444.777-35")});
    }
}

}  // namespace
}  // namespace zx

// A workstation whose secrets key cannot be read still opens its company: the certificate
// passwords that do not open only leave the components without a certificate.
#include <gtest/gtest.h>

#include <QFile>

#include "ambiente_fiscal_teste.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/segredos.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "support/janela_teste.h"

namespace zx::fiscal {
namespace {

class EmpresaSemChaveTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        ambiente = std::make_unique<teste_config::AmbienteFiscal>();
        instala_componentes_fiscais();
        test::mensagens();
        chave_anterior = arquivo_chave_segredos();
    }
    void TearDown() override {
        define_arquivo_chave_segredos(chave_anterior);
        ambiente.reset();
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        test::JanelaTest::TearDown();
    }
    std::unique_ptr<teste_config::AmbienteFiscal> ambiente;
    QString chave_anterior;
};

TEST_F(EmpresaSemChaveTest, TheCompanyOpensAndIsConfiguredWhenTheSecretsKeyCannotBeRead) {
    // The key's folder lies under a plain file: it can be neither read nor created, and no
    // older key file is there either.
    const QString arquivo = ambiente->dir.path() + QStringLiteral("/arquivo");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    define_arquivo_chave_segredos(arquivo + QStringLiteral("/UDF/segredos.chave"));
    ambiente->ajuste(QStringLiteral("Certificados/ArquivoChave"),
                     ambiente->dir.path() + QStringLiteral("/nao-existe.bin"));
    executa("UPDATE CAD_EMPRESA SET ESTADO = 'PR', AMBIENTE_NFE = 'Produção', CERTIFICADO_DIGITAL_NFE = '" +
            ambiente->serie_empresa + "' WHERE CADASTRO = 1");
    ASSERT_NO_THROW(carrega_dados_sessao());
    ASSERT_TRUE(dm->qryempresa.active());
    TZxNFe& dfe = componentes_fiscais().ZxDFe;
    EXPECT_EQ(dfe.Configuracoes().WebServices().UF(), "PR");
    EXPECT_EQ(dfe.Configuracoes().WebServices().Ambiente, taProducao);
    EXPECT_TRUE(dfe.Configuracoes().Certificados().ArquivoPFX().empty());
    EXPECT_NO_THROW(configura_componente_nfe());
    EXPECT_EQ(componentes_fiscais().ZxNFe1.Configuracoes().WebServices().UF(), "PR");
}

}  // namespace
}  // namespace zx::fiscal

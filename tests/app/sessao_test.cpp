#include "app/sessao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "support/scripted_messages.h"

namespace zx {
namespace {

class SessaoTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("CAIXA"), QStringLiteral("C"));
        executa(
            "UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA CENTRAL', CNPJ_CPF = '12.345.678/0001-95', "
            "TIPO_PAPEL_PADRAO_IMPRESSORA = 'Carta' WHERE CADASTRO = 1");
        entra(1, 2);
    }
};

TEST_F(SessaoTest, LoadsTheRowsOfTheCompanyAndTheUser) {
    carrega_dados_sessao();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CENTRAL"));
    EXPECT_EQ(login_usuario, QStringLiteral("CAIXA"));
    EXPECT_EQ(dm->qryusuario_sistema.fieldByName("CADASTRO").asInteger(), 2);
    EXPECT_EQ(dm->qryparametro_sistema.fieldByName("CADASTRO").asInteger(), 1);
    EXPECT_EQ(papel_relatorio_codigo, 1);
    EXPECT_EQ(papel_relatorio_tipo, QLatin1Char('S'));
    EXPECT_EQ(obtem_cnpj_empresa_numeros(), QStringLiteral("12345678000195"));
    EXPECT_EQ(obtem_cnpj_empresa_formatado(), QStringLiteral("12.345.678/0001-95"));

    executa("UPDATE CAD_EMPRESA SET TIPO_PAPEL_PADRAO_IMPRESSORA = NULL WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_EQ(papel_relatorio_codigo, 9);
    EXPECT_EQ(papel_relatorio_tipo, QLatin1Char('4'));
}

TEST_F(SessaoTest, CompanySwitchesAreReadByName) {
    carrega_dados_sessao();
    EXPECT_FALSE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '2' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_TRUE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    EXPECT_TRUE(test::messages().shown.empty());
    // A switch the row does not have reads as off after its message.
    EXPECT_FALSE(verifica_parametro_empresa(QStringLiteral("NAO_EXISTE")));
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(
        test::messages().shown[0].text,
        QStringLiteral(
            "Erro: O campo \"NAO_EXISTE\" não foi encontrado na qryempresa ou qryempresa_compra."));
}

TEST_F(SessaoTest, ReconnectingIsRefusedWhileTheTillsAreOffLine) {
    if (servidor_) {
        GTEST_SKIP() << "the marker lies in a server folder this workstation cannot open";
    }
    modo_off_line = true;
    QFile(QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"))
        .open(QIODevice::WriteOnly);
    EXPECT_FALSE(reconecta_banco_servidor());
    EXPECT_TRUE(modo_off_line);
    QFile::remove(QString::fromStdString(pasta_) +
                  QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"));
    EXPECT_TRUE(reconecta_banco_servidor());
    EXPECT_FALSE(modo_off_line);
    EXPECT_EQ(dm->qryusuario_sistema.fieldByName("LOGIN").asString(), QStringLiteral("CAIXA"));
}

}  // namespace
}  // namespace zx

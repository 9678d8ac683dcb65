// The municipal NFS-e file of a saved service invoice and its cancellation, compared byte for
// byte with fixture files (ISO-8859-1, values holding "&" and "<"), and its edge cases.
#include "app/udm.h"
#include "common/uglobal.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "support/scripted_messages.h"

#include <QFile>

namespace zx::test {
namespace nfse_arquivo {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixture(const char* nome) {
    return qEnvironmentVariable("ZX_SOURCE_DIR") + QStringLiteral("/tests/sales/fixtures/") + QLatin1String(nome);
}

class NfseArquivoTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        prepara_emissao_nfe();
        prepara_servicos_nfse();
    }
};

TEST_F(NfseArquivoTest, TheFileAndItsCancellationEqualTheFixtures) {
    grava_nota_servicos(201, 100.0);
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 201, QStringLiteral("NFSe")));
    const QString arquivo = diretorio_servidor + QStringLiteral("/NFSe/Empresa_001/NFSe_201.xml");
    EXPECT_EQ(le(arquivo), le(fixture("NFSe_201.xml")));
    EXPECT_TRUE(xml_nfse.contains(QStringLiteral("Troca de óleo &amp; filtro &lt;motor&gt;")));

    texto_retorno = QStringLiteral("Serviço lançado em duplicidade & cancelado");
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 201, QStringLiteral("NFSe"), true));
    EXPECT_EQ(le(diretorio_servidor + QStringLiteral("/NFSe/Empresa_001/NFSe_201_cancelamento.xml")),
              le(fixture("NFSe_201_cancelamento.xml")));
    // The invoice's own file is kept beside it.
    EXPECT_EQ(le(arquivo), le(fixture("NFSe_201.xml")));
}

TEST_F(NfseArquivoTest, EdgeCasesOfTheFile) {
    // A zero service total apportions no discount instead of dividing by zero.
    grava_nota_servicos(202, 0.0);
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 202, QStringLiteral("NFSe")));
    EXPECT_TRUE(xml_nfse.contains(QStringLiteral("<valor_tributavel>40,00</valor_tributavel>"))) << xml_nfse.toStdString();
    EXPECT_TRUE(xml_nfse.contains(QStringLiteral("<email>a@x.com.br</email>")));
    EXPECT_TRUE(xml_nfse.contains(QStringLiteral("<tipo>J</tipo>")));

    // An empty first description writes no service group; a CPF customer is "F".
    grava_nota_teste(203, {{"CNPJ_CPF_CLIENTE", "123.456.789-09"}, {"TOTAL_SERVICO", 10.0}}, {}, {},
                     {{{"SERVICO", 10}, {"DESCRICAO_SERVICO", ""}, {"TOTAL", 10.0}}});
    executa("UPDATE CAD_PESSOA SET EMAIL = 'unico@x.com.br' WHERE CADASTRO = 1");
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 203, QStringLiteral("NFSe")));
    EXPECT_FALSE(xml_nfse.contains(QStringLiteral("<itens>")));
    EXPECT_TRUE(xml_nfse.contains(QStringLiteral("<tipo>F</tipo>")));
    EXPECT_TRUE(xml_nfse.contains(QStringLiteral("<email>unico@x.com.br</email>")));

    // A server folder that cannot hold the NFS-e folder: the message, false, no file.
    QFile bloqueio(diretorio_servidor + QStringLiteral("/bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString anterior = diretorio_servidor;
    diretorio_servidor = bloqueio.fileName();
    messages().shown.clear();
    EXPECT_FALSE(gera_xml_nota_fiscal_eletronica(1, 1, 203, QStringLiteral("NFSe")));
    diretorio_servidor = anterior;
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, QStringLiteral("O Sistema não Conseguiu criar o Diretório ") +
                                            bloqueio.fileName() + QStringLiteral("/NFSe. Verifique..."));
}

}  // namespace nfse_arquivo
}  // namespace zx::test

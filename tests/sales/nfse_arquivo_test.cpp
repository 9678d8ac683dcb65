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
        if (HasFatalFailure()) {
            return;
        }
        prepara_emissao_nfe();
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "DESCRICAO, CODIGO_SERVICO, SITUACAO_TRIBUTARIA_SERVICO, TRIBUTA_MUNICIPIO_PRESTADOR) VALUES "
                "(1, 10, '1', '1', 'MANUTENCAO', '1401', 1, '2')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "DESCRICAO, CODIGO_SERVICO, SITUACAO_TRIBUTARIA_SERVICO, TRIBUTA_MUNICIPIO_PRESTADOR) VALUES "
                "(1, 11, '1', '1', 'INSTALACAO', '0702', 2, '1')");
        executa("UPDATE CAD_PESSOA SET FANTASIA = 'Oficina & Cia', EMAIL = 'a@x.com.br;b@x.com.br', "
                "COMPLEMENTO = 'SALA 2' WHERE CADASTRO = 1");
    }
    // Two services, 40.00 and 60.00, 10.00 of discount, approximate taxes, and the characters
    // that an XML text must escape in the description, the observation and the phone.
    void grava_servicos(int numero, double total_servico) {
        grava_nota_teste(numero,
                         {{"STATUS", "NFSE Pendente"}, {"NOME_CLIENTE", "José da Silva-ME"}, {"TOTAL_NOTA", 90.0},
                          {"TOTAL_PRODUTO", 0.0}, {"TOTAL_SERVICO", total_servico}, {"VALOR_DESCONTO", 10.0},
                          {"ALIQUOTA_ISS", 2.0}, {"VALOR_IMPOSTO_NACIONAL", 4.5}, {"VALOR_IMPOSTO_MUNICIPAL", 1.25},
                          {"OBSERVACAO_EXTRA", "Pedido <urgente> & revisado"}, {"FONE_01_CLIENTE", "(11) 5555&1234"},
                          {"NUMERO_NFSE", 57}},
                         {},
                         {},
                         {{{"SERVICO", 10}, {"DESCRICAO_SERVICO", "Troca de óleo & filtro <motor>"}, {"TOTAL", 40.0}},
                          {{"SERVICO", 11}, {"DESCRICAO_SERVICO", "Instalação"}, {"TOTAL", 60.0}}});
    }
};

TEST_F(NfseArquivoTest, TheFileAndItsCancellationEqualTheFixtures) {
    grava_servicos(201, 100.0);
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
    grava_servicos(202, 0.0);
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

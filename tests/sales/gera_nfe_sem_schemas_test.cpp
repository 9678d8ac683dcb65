// A machine without the authority's schema packages: the invoice's NF-e is still generated and
// signed, and the window and the error log say once that it was not validated here and where
// the packages go.
#include "common/log_erro.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "platform/crypto/certificados_teste.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>

namespace zx::test {
namespace {

class GeraNfeSemSchemasTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        prepara_emissao_nfe();
        pasta_ = diretorio_servidor.toStdString() + "/Schemas/";
        QDir().mkpath(QString::fromStdString(pasta_));
        fiscal::componentes_fiscais().ZxNFe1.Configuracoes().Arquivos().DefinePathSchemas(pasta_);
    }
    std::string pasta_;
};

TEST_F(GeraNfeSemSchemasTest, TheDocumentIsGeneratedSignedAndTheLackSaidOnce) {
    grava_nota_teste(21, {}, {{}}, {});
    grava_nota_teste(22, {}, {{}}, {});
    messages().shown.clear();
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 21, QStringLiteral("NFe")));
    fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
    ASSERT_EQ(componente.NotasFiscais.Count(), 1u);
    std::string saida;
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(componente.NotasFiscais.ObtemItem(0).XMLAssinado, "infNFe", saida))
        << saida;
    const QString aviso = QStringLiteral("O XML não foi Validado Localmente: os Schemas (XSD) da SEFAZ não foram "
                                         "Encontrados na Pasta ") +
                          QString::fromStdString(pasta_) +
                          QStringLiteral(". O Documento foi Gerado, Assinado e Segue para Envio. Para Validar os "
                                         "Próximos, Coloque os Pacotes de Schemas nessa Pasta ou Indique a Pasta "
                                         "deles em ZX_SCHEMAS_DIR.");
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + aviso});
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(log.readAll()).count(QStringLiteral("não foi Validado Localmente")), 1);
    log.close();

    // The next invoice goes the same way, without saying it again.
    ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 22, QStringLiteral("NFe")));
    EXPECT_FALSE(componente.NotasFiscais.ObtemItem(0).XMLAssinado.empty());
    EXPECT_EQ(mensagens(), QStringList{});
}

}  // namespace
}  // namespace zx::test

// The own-XML import registering its parties: a customer who carries the goods itself is one
// new person named by both the customer and the carrier columns, and a second file of that
// customer in the same run finds the person the first one wrote.
#include "admin/importacao_xml_proprio_teste.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace importacao_xml_proprio_pessoas {

using fiscal::TNFe;

const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_importar_xml_proprio");
const QString kSucesso =
    QStringLiteral("Atenção: Os arquivos selecionados foram importados com sucesso.");

// The recipient, unregistered, takes the goods in its own truck.
void retira_propria(TNFe& n) {
    n.dest.CNPJouCPF = "04252011000110";
    n.dest.xNome = "CLIENTE QUE RETIRA LTDA";
    n.dest.IE = "110042490114";
    n.dest.indIEDest = fiscal::ieContribuinte;
    n.dest.enderDest.xLgr = "RUA DO XML";
    n.dest.enderDest.nro = "55";
    n.transp.modFrete = fiscal::mdDestinatario;
    n.transp.transporta.CNPJouCPF = "04252011000110";
    n.transp.transporta.xNome = "CLIENTE QUE RETIRA LTDA";
    n.transp.transporta.IE = "110042490114";
    n.transp.transporta.xEnder = "RUA DO XML, 55";
    n.transp.transporta.xMun = "SAO PAULO";
    n.transp.transporta.UF = "SP";
}

class ImportacaoXmlPessoasTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        diretorio_servidor = pasta_.path() + QStringLiteral("/servidor");
        QDir().mkpath(diretorio_servidor);
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81' WHERE CADASTRO = 1");
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, "
                "'SAO PAULO', 'SP')");
        carrega_dados_sessao();
        gerador_ = std::make_unique<fiscal::teste::ComponenteTeste>();
        janela_ = abreTelaAdmin(kTela);
        ASSERT_NE(janela_, nullptr);
        janela_->show();
        mensagens();
    }
    void TearDown() override {
        janela_.reset();
        gerador_.reset();
        AdminTest::TearDown();
    }

    QTemporaryDir pasta_;
    std::unique_ptr<fiscal::teste::ComponenteTeste> gerador_;
    std::unique_ptr<QDialog> janela_;
};

TEST_F(ImportacaoXmlPessoasTest, ACustomerCarryingItsOwnGoodsIsRegisteredOnceForBothFiles) {
    const QString lote = pasta_.path() + QStringLiteral("/retira");
    grava_xml_nfe(*gerador_, lote + QStringLiteral("/301.xml"), 301, retira_propria);
    grava_xml_nfe(*gerador_, lote + QStringLiteral("/302.xml"), 302, retira_propria);
    const QString antes =
        linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0);

    escolhe_pasta_importacao(*janela_, lote);
    EXPECT_EQ(importa_todos(*janela_), QStringList{kSucesso});

    const QStringList pessoas = linhas(QStringLiteral(
        "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CNPJ_CPF = "
        "'04.252.011/0001-10'"));
    ASSERT_EQ(pessoas.size(), 1) << pessoas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0),
              QString::number(antes.toInt() + 1));
    const QString cadastro = pessoas[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(pessoas[0].section(QLatin1Char('|'), 1), QStringLiteral("CLIENTE QUE RETIRA LTDA|2"));
    // Both invoices name the person by the code it was written under, as customer and carrier.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, CLIENTE, TRANSPORTADORA, CNPJ_CPF_TRANSPORTADORA FROM "
                  "MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 ORDER BY NUMERO")),
              (QStringList{QStringLiteral("301|%1|%1|04.252.011/0001-10").arg(cadastro),
                           QStringLiteral("302|%1|%1|04.252.011/0001-10").arg(cadastro)}));
}

}  // namespace importacao_xml_proprio_pessoas
}  // namespace zx::test

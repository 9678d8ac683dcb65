// The MD-e window's double click on a pending summary while the authority cannot be reached:
// the acknowledgement that has to go first fails, and the user is told the download failed and
// that the full XML is not available yet; the row stays pending and no purchase entry opens.
// And what a child window leaves in the lookups' shared text is no quick search of the list.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTableView>
#include <QTest>

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

using net::teste::Simulador;

QString chave_fornecedor() {
    const std::string base = "3519051144477700016155001000000901100000901";
    int digito = 0;
    fiscal::CalculaDigitoChaveAcesso(base, digito);
    return QString::fromStdString(base) + QString::number(digito);
}

class FalhaDownloadMDeTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_gerenciar_mde();
        // The services' addresses are those of a simulator that is gone: nothing answers there.
        const std::string pasta = crypto::teste::PastaCertificados();
        auto sim = std::make_unique<Simulador>(std::vector<std::string>{});
        const std::string base = sim->Url("/ws/");
        ambiente_ = std::make_unique<fiscal::teste_config::AmbienteFiscal>(
            "[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=" + base + "NFeDistribuicaoDFe\nRecepcaoEvento_1.00=" + base +
            "NFeRecepcaoEvento4\n[NFe_SP_H]\nRecepcaoEvento_1.00=" + base + "NFeRecepcaoEvento4\n");
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"), QString::fromStdString(Simulador::ArquivoCA()));
        sim.reset();
        fiscal::instala_componentes_fiscais();
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = "
                "'Homologação', CERTIFICADO_DIGITAL_NFE = '" +
                ambiente_->serie_empresa + "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        fiscal::componentes_fiscais().ZxDFe.Configuracoes().WebServices().DefineTimeOut(8000);
        fiscal::espera_download_xml = [](int) {};
        executa("INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CNPJ_CPF, CHAVE_ACESSO, "
                "NOME_DESTINATARIO, EMISSAO, TOTAL, STATUS, SITUACAO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                "EXCLUIDA, DUPLICADA, TIPO_XML, TIPO_NOTA_FISCAL, SITUACAO_NOTA_FISCAL, AUTORIZACAO, ARQUIVO_XML) "
                "VALUES (1, 1, '000000000000001', '11.444.777/0001-61', '" +
                chave_fornecedor().toStdString() +
                "', 'DISTRIBUIDORA NORTE', '2024-03-10 10:00:00', 100, 'Autorizada', 'Pendente', '000000901', "
                "'001', 'Não', 'Não', 'Resumido', 'Saída', 1, '2024-03-10 10:00:00', '<resNFe/>')");
        mensagens();
    }
    void TearDown() override {
        fiscal::espera_download_xml = nullptr;
        ambiente_.reset();
        NotaCompraTest::TearDown();
    }

    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente_;
};

TEST_F(FalhaDownloadMDeTest, TheUnreachableAuthorityIsToldAsAFailedDownloadAndTheRowStaysPending) {
    auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde"));
    ASSERT_TRUE(j);
    j->show();
    QCoreApplication::processEvents();
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->model()->rowCount(), 1);
    const QModelIndex linha = g->model()->index(0, 5);  // "Número"
    const QStringList abertas = comJanelas([&] {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(linha).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(linha).center());
    });
    EXPECT_TRUE(abertas.isEmpty()) << abertas.join(QStringLiteral(", ")).toStdString();
    const QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 2) << vistas.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(vistas[0].startsWith(
        QStringLiteral("Atenção: Erro ao tentar realizar o download do arquivo xml completo.\n\n")))
        << vistas[0].toStdString();
    EXPECT_GT(vistas[0].size(),
              QStringLiteral("Atenção: Erro ao tentar realizar o download do arquivo xml completo.\n\n").size());
    EXPECT_EQ(vistas[1], QStringLiteral("Atenção: XML completo ainda não disponível para download. Aguarde 2 "
                                        "minutos e tente novamente."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SITUACAO, TIPO_XML, PROTOCOLO_ENVIO FROM MOV_REGISTRO_NF_DESTINADA")),
              QStringList{QStringLiteral("Pendente|Resumido|<null>")});
    EXPECT_TRUE(fiscal::caminho_arquivo_auxiliar.isEmpty());
}

// A supplier chosen in the filter dialog's lookup by its code: the text searched there is not
// taken as an NF-e number by the reload that follows.
TEST_F(FalhaDownloadMDeTest, TheFilterDialogsLookupLeavesNoQuickSearchBehind) {
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = '11.444.777/0001-61' WHERE CADASTRO = 20");
    auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde"));
    ASSERT_TRUE(j);
    j->show();
    QCoreApplication::processEvents();
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"));
    ASSERT_EQ(g->model()->rowCount(), 1);
    Driver d(j.get());
    // The lookup searched by code: its search text stays behind, as the real one leaves it.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 20, QStringLiteral("20"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {[&](Driver& f) {
                   f.clica(QStringLiteral("cbfornecedor"));
                   f.tecla(Qt::Key_F4);
                   f.clica(QStringLiteral("btnfiltrar"));
               }});
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(filtro_relatorio, QStringLiteral(" AND CNPJ_CPF = :F_CNPJ_CPF"));
    EXPECT_EQ(g->model()->rowCount(), 1);
    EXPECT_TRUE(texto_retorno.isEmpty());
    // The same after the registration dialog is left without a choice.
    texto_retorno = QStringLiteral("20");
    comJanelas([&] { d.clica(QStringLiteral("btnregistrar")); }, {[](Driver& r) { r.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace
}  // namespace zx::test

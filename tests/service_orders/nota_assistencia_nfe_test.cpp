// "Nota" of a technical-assistance order at a company that issues NF-e, through the closing
// window and the real sales invoice window on the template database: the products and the
// services go on separate invoices, both of the NF-e kind under the invoicing nature, with the
// order's short observation and no collection instruction, cost centre or account; the freight
// goes on the products invoice only.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace nota_assistencia_nfe {

// What one invoice window received: the hand-off values and the rows it imported.
struct NotaRecebida {
    // Taken from the global modelo_documento_fiscal and not from the invoice dataset, so it has to
    // be read while the invoice window is open.
    QString modelo;
    QString serie;
    QString natureza;
    QString observacao;
    // The numbers start at -1 because 0 is an expected result for several of them: a value that
    // was not read cannot pass for one that came back empty.
    int instrucao = -1;
    int centro = -1;
    QString plano;
    double frete = -1;
    int produtos = -1;
    int servicos = -1;
};

// Fixture for an NF-e company in SP with one part, one service and a customer of the same state.
// It sets the workshop defaults to values other than zero, so that their absence from the invoice
// can be seen.
class NotaAssistenciaNfeTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone; without
        // this check the statements below would run on a database that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The windows are later created by name through criaTela, so their registration comes
        // before any test body.
        registra_telas_ordem_servico();
        registra_tela_nota_fiscal_venda();
        registra_regras_nfe();
        direitos(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"), true, true, true);
        direitos(QStringLiteral("frmmov_nota_fiscal_venda"), true, true, true);
        usa_impressora_fiscal.clear();
        // Nature 5933 is the one the test expects on both invoices. The other code in the company
        // settings, 5999, gets no row here.
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
            "DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
            "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, "
            "INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, GERA_PARTILHA_ICMS) VALUES (1, '5933', "
            "'SERVICO 5933', 'PRESTACAO', '1', '1', '1', '2', '000', '2', '1', '1', '1')");
        // The company's own workshop settings, which technical assistance does not hand over.
        executa(
            "UPDATE OR INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES "
            "(1, 3, 'CARTEIRA') MATCHING (EMPRESA, CADASTRO)");
        executa(
            "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, "
            "'ASSISTENCIA') MATCHING (EMPRESA, CADASTRO)");
        // Freight mode 9 is the one MODALIDADE_FRETE_NFE names in the company settings below.
        executa(
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, "
            "INDICADOR_TIPO_FRETE) VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)");
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (9201, 'CAMPINAS', "
            "'SP', 1058)");
        // The customer is created first and then moved to the city just inserted, in the company's
        // own state, which goes with a nature that begins with 5.
        cliente_ = criaCliente(QStringLiteral("CLIENTE DE CAMPINAS"));
        executa(QStringLiteral("UPDATE CAD_PESSOA SET CIDADE = 9201, ESTADO = 'SP', CNPJ_CPF = "
                               "'529.982.247-25', NUMERO_ENDERECO = '10', PAIS = 1058 WHERE "
                               "CADASTRO = %1")
                    .arg(cliente_)
                    .toStdString());
        peca_ = criaProduto(QStringLiteral("PLACA MAE"), QStringLiteral("Revenda"), 501);
        // The kind "Prestação de Serviço" is what makes this product a service line; the part
        // above is "Revenda".
        servico_ =
            criaProduto(QStringLiteral("MAO DE OBRA"), QStringLiteral("Prestação de Serviço"), 502);
        // The update has no product in its WHERE, so it reaches both products only because it runs
        // after they were created.
        executa(
            "UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '000', ALIQUOTA_ICMS = 18, PIS_COFINS = '1' "
            "WHERE EMPRESA = 1");
        // The two series tell the invoices apart, 1 for products and 2 for services. The two CFOP
        // settings differ on purpose of the check: a services invoice that took its own setting
        // would show 5999 instead of 5933.
        empresa(QStringLiteral(
            "USA_NF_ORDEM_SERVICO = '2', UTILIZA_NFE = '2', ESTADO = 'SP', "
            "SERIE_NOTA_FISCAL_VENDA = '1', SERIE_NOTA_FISCAL_SERVICO = '2', "
            "CFOP_FATURAMENTO_ORDEM_SERVICO = '5933', CFOP_FAT_ORDEM_SERVICO_SERV = '5999', "
            "INSTRUCAO_COBRANCA_OS = 3, CENTRO_CUSTO_ORDEM_SERVICO = 5, "
            "USA_LIMITE_ITENS_NOTA_VENDA = '1', MODALIDADE_FRETE_NFE = 9, "
            "FORMA_PAGAMENTO_NFE = 0"));
    }
    // The window goes before the base fixture is taken down, and the globals it shares with the
    // invoice window are emptied so that the next test does not start with them.
    void TearDown() override {
        janela_.reset();
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
        OrdemServicoTest::TearDown();
    }

    // Held by the fixture and not by the test, so that an ASSERT that leaves the test early still
    // has the window destroyed in TearDown.
    std::unique_ptr<QDialog> janela_;
    int cliente_ = 0;
    int peca_ = 0;
    int servico_ = 0;
};

TEST_F(NotaAssistenciaNfeTest, ProductsAndServicesGoOnTwoNfeInvoicesUnderTheInvoicingNature) {
    OrdemTeste o;
    o.status = QStringLiteral("Fechada");
    o.cliente = cliente_;
    // Two parts at 30 and one service at 50 give the 60 and 50 written to the order's totals
    // below.
    o.itens = {{peca_, 2, 30, false, {}}, {servico_, 1, 50, false, {}}};
    const int numero = criaOrdemAssistencia(o);
    executa(QStringLiteral("UPDATE MOV_ORDEM_SERVICO SET VALOR_FRETE = 7, TOTAL_PRODUTO = 60, "
                           "TOTAL_SERVICO = 50 WHERE EMPRESA = 1 AND NUMERO = %1")
                .arg(numero)
                .toStdString());
    // The closing window learns its order from this global, which therefore has to be set before
    // criaTela.
    numero_documento = numero;
    janela_ = criaTela(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica_baixa"));
    ASSERT_NE(janela_, nullptr);
    janela_->show();
    QCoreApplication::processEvents();
    Driver d(janela_.get());
    QApplication::setActiveWindow(janela_.get());

    std::vector<NotaRecebida> recebidas;
    // Runs once for each invoice window, while that window is open: waits for the rows, copies the
    // values and leaves. An ASSERT in here ends the lambda and not the test, hence the check on
    // the size of recebidas afterwards.
    const auto registra = [&](Driver& nota) {
        auto* j = qobject_cast<Tfrmmov_nota_fiscal_venda*>(nota.janela());
        ASSERT_NE(j, nullptr);
        NotaFiscalVenda& nf = j->nota();
        // The rows arrive through the event loop. The wait ends at the first product or service
        // row, or after 50 rounds, so that an invoice left empty fails on its counts instead of
        // hanging the test.
        for (int i = 0; i < 50 && nf.cdsit_nota_venda_produto.recordCount() +
                                          nf.cdsit_nota_venda_servico.recordCount() ==
                                      0;
             ++i) {
            QCoreApplication::processEvents();
        }
        NotaRecebida r;
        r.modelo = modelo_documento_fiscal;
        db::ClientDataSet& c = nf.cdsnota_fiscal_venda;
        r.serie = c.fieldByName("SERIE").asString();
        r.natureza = c.fieldByName("NATUREZA_OPERACAO_01").asString();
        r.observacao = c.fieldByName("OBSERVACAO_EXTRA").asString();
        r.instrucao = c.fieldByName("INSTRUCAO_COBRANCA").asInteger();
        r.centro = c.fieldByName("CENTRO_CUSTO").asInteger();
        r.plano = c.fieldByName("PLANO_CONTAS").asString();
        r.frete = c.fieldByName("VALOR_FRETE").asFloat();
        r.produtos = nf.cdsit_nota_venda_produto.recordCount();
        r.servicos = nf.cdsit_nota_venda_servico.recordCount();
        recebidas.push_back(r);
        // Left without saving: the question to undo the new invoice, "Sim".
        messages().answers.push_back(true);
        // The answer is queued before the key because the question comes up while the key is being
        // handled.
        nota.tecla(Qt::Key_Escape);
    };
    // This answers the question of the closing window; the scripts append one more answer for each
    // invoice they leave.
    messages().answers = {true};
    const QStringList abertas = comJanelas([&d] { d.clica(QStringLiteral("btnnota_fiscal")); },
                                           {registra, registra}, std::chrono::seconds(60));
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmmov_nota_fiscal_venda"),
                                    QStringLiteral("frmmov_nota_fiscal_venda")}));
    // Kept in a variable because reading the messages empties the list, and they are needed again
    // below.
    const QStringList vistas = mensagens();
    // Fatal, since the loop below indexes two entries.
    ASSERT_EQ(recebidas.size(), 2u) << vistas.join(QLatin1Char('\n')).toStdString();
    const QString observacao = QStringLiteral("ORDEM SERVICO N.: ") + QString::number(numero);
    // In the order the windows open: products on series 1 with the freight of 7, then services on
    // series 2 without it. The counts are rows, so two units of the part still make 1.
    const struct {
        const char* serie;
        double frete;
        int produtos;
        int servicos;
    } esperadas[] = {{"1", 7, 1, 0}, {"2", 0, 0, 1}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NotaRecebida& r = recebidas[i];
        EXPECT_EQ(r.modelo, QStringLiteral("NFe"));
        EXPECT_EQ(r.serie, QString::fromLatin1(esperadas[i].serie));
        EXPECT_EQ(r.natureza, QStringLiteral("5933"));
        EXPECT_TRUE(r.observacao.contains(observacao)) << r.observacao.toStdString();
        // The vehicle lines belong to the observation of a workshop order; here the order number
        // stands without them.
        EXPECT_FALSE(r.observacao.contains(QStringLiteral("MODELO VEICULO")));
        // The company has instruction 3 and cost centre 5, so the zeros show that neither was
        // handed over.
        EXPECT_EQ(r.instrucao, 0);
        EXPECT_EQ(r.centro, 0);
        EXPECT_EQ(r.plano, QString());
        EXPECT_DOUBLE_EQ(r.frete, esperadas[i].frete);
        EXPECT_EQ(r.produtos, esperadas[i].produtos);
        EXPECT_EQ(r.servicos, esperadas[i].servicos);
    }
    const QString desfaz = QStringLiteral(
        "Confirmação: O Sistema Detectou que a Nota Fiscal não foi Salvo.\r\rDesejas Realmente "
        "Sair "
        "da Tela e Desfazer a Inclusão ?");
    // One question covers both invoices; the undo question then comes once per window.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?"),
                                   desfaz, desfaz}))
        << vistas.join(QLatin1Char('\n')).toStdString();
    // Both windows were left: the order stays "Fechada".
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND "
                                    "NUMERO = %1")
                         .arg(numero)),
              QStringList{QStringLiteral("Fechada")});
}

}  // namespace nota_assistencia_nfe
}  // namespace zx::test

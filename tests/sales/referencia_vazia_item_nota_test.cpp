// A product line keyed by reference, typed through the invoice's product grid: erasing the
// reference in the cell clears the line; it never brings up a product whose reference was
// stored blank (as a variation without reference leaves it).
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace zx::test {
namespace referencia_vazia_item_nota {

class ReferenciaVaziaItemNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        clienteCompleto();
        pessoa(13, "NOME, TIPO_VENDEDOR", "'VENDEDOR DA CASA', '2'");
        empresa("SERIE_NOTA_FISCAL_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
                "VERIFICA_ESTOQUE_PRODUTO_VENDA = '1', USA_REFERENCIA_COMPRA_VENDA = '2'");
        for (const char* p : {"21, 'PORCA', 'AR-21'", "30, 'PARAFUSO SEM REFERENCIA', ''"}) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, REFERENCIA, UNIDADE, "
                                "PRECO_VENDA, CONTROLA_ESTOQUE, ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, "
                                "ENTRADA_ESTOQUE_COMPOSICAO, CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS) "
                                "VALUES (1, ") +
                    p + ", 'UN', 3, '1', 0, '1', '1', '61091000', '000', 18)");
        }
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                "STATUS, CLIENTE, NOME_CLIENTE, ESTADO_CLIENTE, NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, "
                "FINALIDADE_EMISSAO_NFE, EMISSAO, DATA_SAIDA, VENDEDOR, NOME_VENDEDOR) VALUES (1, 1, 5, 'NF', '1', "
                "'NFE Pendente', 1, 'CLIENTE SP', 'SP', '5102', '1', 'Normal', CURRENT_DATE, CURRENT_DATE, 13, "
                "'VENDEDOR DA CASA')");
        modelo_documento_fiscal = QStringLiteral("NFe");
        serie_documento = QStringLiteral("1");
        numero_documento = 5;
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        mensagens();
    }
    void TearDown() override {
        if (j && j->isVisible()) {
            messages().answers = {true};
            j->reject();
        }
        d.reset();
        j.reset();
        mensagens();
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbnota_venda_produto")); }
    // The keys typed into the current line's entry cell, then Enter.
    void digitaEntrada(const std::vector<int>& teclas) {
        j->selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Produtos);
        grade()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        grade()->setCurrentIndex(grade()->model()->index(std::max(grade()->currentIndex().row(), 0), 0));
        for (const int t : teclas) {
            d->tecla(t);
        }
        d->tecla(Qt::Key_Return);
    }
    QString campo(const char* nome) {
        return j->nota().cdsit_nota_venda_produto.fieldByName(nome).asString().trimmed();
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ReferenciaVaziaItemNotaTest, ErasingTheReferenceClearsTheLineAndFindsNoBlankReference) {
    d->clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    digitaEntrada({Qt::Key_A, Qt::Key_R, Qt::Key_Minus, Qt::Key_2, Qt::Key_1});
    ASSERT_EQ(campo("PRODUTO"), QStringLiteral("21")) << mensagens().join(QLatin1Char(';')).toStdString();
    ASSERT_EQ(campo("REFERENCIA"), QStringLiteral("AR-21"));
    mensagens();

    // The cell's text typed over and erased: nothing is asked for.
    grade()->setCurrentIndex(grade()->model()->index(grade()->currentIndex().row(), 0));
    digitaEntrada({Qt::Key_X, Qt::Key_Backspace});
    EXPECT_NE(campo("PRODUTO"), QStringLiteral("30"));
    EXPECT_NE(campo("DESCRICAO_PRODUTO"), QStringLiteral("PARAFUSO SEM REFERENCIA"));
    EXPECT_EQ(campo("DESCRICAO_PRODUTO"), QString());
    EXPECT_EQ(campo("REFERENCIA"), QString());
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace referencia_vazia_item_nota
}  // namespace zx::test

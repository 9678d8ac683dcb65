// Esc in the invoice's product grid closes the window as anywhere else in it, and a window with
// a line typed asks first: "Não" keeps it open with the line, "Sim" closes it storing nothing.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>

#include <memory>

namespace zx::test {
namespace esc_grade_produtos_nota {

// Drives the sales invoice window through its keys to see what Esc does in the product grid while
// a typed line is still unsaved. The setup stores invoice 5 and points the global model, series
// and number at it before the window is built. The tests then press the edit button, type product
// code 1 in the grid and queue the answer to the question Esc raises. Answers go into messages()
// ahead of the key, and mensagens() hands over the texts raised since its last call, so a bare
// call to it just empties the list.
class EscGradeProdutosNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        clienteCompleto();
        pessoa(13, "NOME, TIPO_VENDEDOR", "'VENDEDOR DA CASA', '2'");
        empresa("SERIE_NOTA_FISCAL_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1'");
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                "STATUS, CLIENTE, NOME_CLIENTE, ESTADO_CLIENTE, NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, "
                "FINALIDADE_EMISSAO_NFE, EMISSAO, DATA_SAIDA, VENDEDOR, NOME_VENDEDOR) VALUES (1, 1, 5, 'NF', '1', "
                "'NFE Pendente', 1, 'CLIENTE SP', 'SP', '5102', '1', 'Normal', CURRENT_DATE, CURRENT_DATE, 13, "
                "'VENDEDOR DA CASA')");
        // These globals must be set before the window is constructed, since they tell it which
        // stored invoice to open. TearDown resets the number and the model so they do not reach a
        // later test.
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
        // The second test ends with the window still open. The yes is queued before reject() in
        // case closing asks about the typed line.
        if (j && j->isVisible()) {
            messages().answers = {true};
            j->reject();
        }
        // The driver holds a plain pointer to the window, so it goes before the window does.
        d.reset();
        j.reset();
        mensagens();
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbnota_venda_produto")); }
    // The product code typed into the current line's first cell through the keys.
    void digitaProduto(const QString& codigo) {
        j->selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Produtos);
        grade()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // With no current cell row() is -1, and max turns that into row 0. Column 0 takes the
        // product code.
        grade()->setCurrentIndex(grade()->model()->index(std::max(grade()->currentIndex().row(), 0), 0));
        for (const QChar c : codigo) {
            d->tecla(c.unicode());
        }
        d->tecla(Qt::Key_Return);
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

const QString kPergunta = QStringLiteral(
    "Confirmação: O Sistema Detectou que os Dados da Nota Fiscal foram Alterados.\r\rDesejas Realmente Sair da Tela e "
    "Desfazer as Alterações ?");

TEST_F(EscGradeProdutosNotaTest, EscInTheGridWithALineTypedAsksBeforeClosing) {
    d->clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    digitaProduto(QStringLiteral("1"));
    ASSERT_EQ(j->nota().cdsit_nota_venda_produto.fieldByName("DESCRICAO_PRODUTO").asString(), QStringLiteral("CAMISETA"))
        << mensagens().join(QLatin1Char(';')).toStdString();
    // Empties what typing raised, so the list compared after Esc holds the question alone.
    mensagens();
    // The focus may sit in the grid or in an editor inside it. Anywhere else, Esc would prove
    // nothing about the grid.
    ASSERT_TRUE(grade()->hasFocus() || grade()->isAncestorOf(QApplication::focusWidget()));

    messages().answers = {false};
    d->tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->nota().cdsit_nota_venda_produto.fieldByName("DESCRICAO_PRODUTO").asString(), QStringLiteral("CAMISETA"));
    EXPECT_TRUE(d->habilitado(QStringLiteral("btngravar")));

    messages().answers = {true};
    d->tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_FALSE(j->isVisible());
    // The setup inserts no product line, so 0 means the typed one was not stored.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO")), QStringList{QStringLiteral("0")});
}

// A code still in the cell's editor: "Não" keeps the window and the code, which Enter then places.
TEST_F(EscGradeProdutosNotaTest, EscWithACodeStillInTheCellKeepsItOnNo) {
    d->clica(QStringLiteral("btnalterar"));
    j->selecionaAba(Tfrmmov_nota_fiscal_venda::Aba::Produtos);
    grade()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    grade()->setCurrentIndex(grade()->model()->index(std::max(grade()->currentIndex().row(), 0), 0));
    // No Return follows, unlike in digitaProduto, so the code is still in the editor when Esc
    // arrives.
    d->tecla(Qt::Key_1);
    mensagens();
    messages().answers = {false};
    d->tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    ASSERT_TRUE(j->isVisible());
    // Return now commits the kept text. Had Esc dropped it, no product would be found and the
    // description would not be CAMISETA.
    d->tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->nota().cdsit_nota_venda_produto.fieldByName("DESCRICAO_PRODUTO").asString(), QStringLiteral("CAMISETA"));
}

}  // namespace esc_grade_produtos_nota
}  // namespace zx::test

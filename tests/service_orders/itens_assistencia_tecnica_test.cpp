// The item grid of the technical-assistance closing window where it parts from the workshop's,
// typed through the window on the template database: a discount is checked on the row's own
// price, a stored item's refusals point to cancelling it, and a repeated product refused takes
// its price off the row.

#include "service_orders/itens_ordem_teste.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace zx::test {
namespace itens_assistencia_tecnica_teste {

// Grid columns of the technical-assistance kind.
enum ColunaAt : int {
    kAtEntrada = 0,
    kAtQuantidade = 3,
    kAtDesconto = 5,
    kAtValor = 6,
    kAtCancelado = 8,
};

class ItensAssistenciaTest : public GradeItensOrdemTest {
protected:
    void SetUp() override {
        GradeItensOrdemTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica"), true, true, true);
        usa_impressora_fiscal.clear();
        executa(
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1')");
        empresa(QStringLiteral(
            "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
            "UTILIZA_TRUNCAMENTO_VENDA = '1', USA_DESCONTO_CLIENTE_VENDA = '1', "
            "UTILIZA_LIMITE_DESCONTO_VENDA = '1', UTILIZA_SENHA_PRECO_MINIMO = '1', "
            "USA_DESCONTO_PRECO_A_VISTA = '2', PERMITE_VENDER_PRECO_PROMOCAO = '1', "
            "UTILIZA_TABELA_PRECO_VENDA = '1', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1'"));
        mensagens();
    }

    // Codes of their own: 1 is the generic item.
    int produto(int codigo, const QString& descricao, double preco, double minimo) {
        const int c = criaProduto(descricao, QStringLiteral("Revenda"), codigo);
        executa(QStringLiteral("UPDATE CAD_PRODUTO SET PRECO_VENDA = %1, UNIDADE = 'UN', "
                               "PRECO_VENDA_MINIMO = %2 WHERE EMPRESA = 1 AND CADASTRO = %3")
                    .arg(preco)
                    .arg(minimo)
                    .arg(c)
                    .toStdString());
        return c;
    }

    // The closing window on the order as the product history opens it, the focus in the grid.
    void abre(int numero) {
        abreGrade(QStringLiteral("frmmov_ordem_servico_assistencia_tecnica_baixa"), numero);
    }
};

// The price typed first (80 of a list price of 100) is the one the discount comes off: 10 % of
// it falls under the minimum of 75 and asks, where the list price less 10 % would not; 5 % of it
// stays above and is taken without a question.
TEST_F(ItensAssistenciaTest, ADiscountIsCheckedOnTheRowsOwnPrice) {
    const QString abaixo = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto DISPLAY se encontra abaixo do Preço Mínimo "
        "Permitido.\r\rPreço Mínimo Permitido  ==> 75,00\rPreço Máximo Permitido ==> 0,00\r\r"
        "Desejas continuar mesmo assim ?");
    const struct {
        const char* nome;
        const char* digitado;
        std::deque<bool> respostas;
        bool pergunta;
        double desconto;  // PERCENTUAL_DESCONTO afterwards
    } casos[] = {
        {"under the minimum, refused", "10", {false}, true, 20},
        {"under the minimum, taken", "10", {true}, true, 10},
        {"above the minimum", "5", {}, false, 5},
    };
    const int p = produto(601, QStringLiteral("DISPLAY"), 100, 75);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(criaOrdemAssistencia());
        celula(kAtEntrada, QString::number(p));
        celula(kAtValor, QStringLiteral("80"));
        ASSERT_EQ(mensagens(), QStringList());
        ASSERT_EQ(valor("VALOR"), 80.0);
        ASSERT_EQ(valor("PERCENTUAL_DESCONTO"), 20.0);
        messages().answers = c.respostas;
        celula(kAtDesconto, QString::fromLatin1(c.digitado));
        EXPECT_EQ(mensagens(), c.pergunta ? QStringList{abaixo} : QStringList());
        EXPECT_EQ(valor("PERCENTUAL_DESCONTO"), c.desconto);
        EXPECT_EQ(valor("TOTAL"), 100 - c.desconto);
        janela_.reset();
    }
}

// A stored item keeps its product and figures; each refusal says that cancelling is what is
// left, and the cancel column still takes "sim".
TEST_F(ItensAssistenciaTest, AStoredItemRefusesChangesAndPointsToItsCancelColumn) {
    const int p = produto(602, QStringLiteral("FONTE ATX"), 300, 0);
    const int outro = produto(603, QStringLiteral("COOLER"), 50, 0);
    const struct {
        int coluna;
        QString texto;
        const char* oque;
    } casos[] = {
        {kAtEntrada, QString::number(outro), "o Produto"},
        {kAtQuantidade, QStringLiteral("2"), "a Quantidade do Produto"},
        {kAtDesconto, QStringLiteral("5"), "o % Desconto do Produto"},
        {kAtValor, QStringLiteral("250"), "o Valor do Produto"},
    };
    OrdemTeste o;
    o.itens = {{p, 1, 300, false, {}}};
    abre(criaOrdemAssistencia(o));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.oque);
        vaiPara(0, c.coluna);
        celula(c.coluna, c.texto);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Não é Mais Permitido Alterar ") +
                              QString::fromUtf8(c.oque) +
                              QStringLiteral(" na Ordem de Serviço. Somente é Permitido Cancelar o "
                                             "Item,\rutilizando a opção \"Cancelado\" (Sim/Não) "
                                             "no Final da Coluna do Item")});
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), p);
        EXPECT_EQ(valor("QUANTIDADE") * valor("VALOR"), 300.0);
        EXPECT_EQ(itens().changeCount(), 0);
    }
    vaiPara(0, kAtCancelado);
    celula(kAtCancelado, QStringLiteral("sim"));
    vaiPara(0, kAtQuantidade);
    EXPECT_EQ(mensagens(), QStringList());
    itens().first();
    EXPECT_EQ(itens().fieldByName("ITEM_CANCELADO").asString(), QStringLiteral("Sim"));
    EXPECT_EQ(valor("TOTAL"), 0.0);
}

// A product already on the order asks; "Não" leaves the row without the product and its price.
TEST_F(ItensAssistenciaTest, ARepeatedProductRefusedLeavesNoPrice) {
    const int p = produto(604, QStringLiteral("TECLADO"), 40, 0);
    OrdemTeste o;
    o.itens = {{p, 1, 40, false, {}}};
    abre(criaOrdemAssistencia(o));
    messages().answers = {false};
    celula(kAtEntrada, QString::number(p));
    EXPECT_EQ(mensagens(),
              QStringList{
                  QStringLiteral("Confirmação: O Produto ( %1 ) TECLADO Já se Encontra Lançado na "
                                 "Ordem de Serviço.\r\rDesejas Incluir o Produto Mesmo Assim ?")
                      .arg(p)});
    EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), 0);
    EXPECT_EQ(valor("VALOR"), 0.0);
    EXPECT_EQ(valor("TOTAL"), 0.0);
}

}  // namespace itens_assistencia_tecnica_teste
}  // namespace zx::test

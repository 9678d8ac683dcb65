// Numbers typed into the item panel of the purchase invoice window: boxes, totals, whole units,
// the taxes with the header's freight, the IPI rate from its value, and the PIS and COFINS rates
// a nature without credit clears.
#include "platform/db/clientdataset.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/itens_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zx::test {
namespace calculos_item_compra_janela {

using namespace itens_compra;

// A text typed into the panel control of a line column (or of the box group).
struct Tecla {
    // Name of a column of the line, not of a control: controle() turns it into the control that
    // gets the text, and the results are read back under the same kind of name.
    const char* coluna;
    // UTF-8 text as a user would type it. The cases use both "1,5" and "1.5": the piece product
    // ignores the first, the kilo product takes the second as 1.5.
    const char* texto;
};
// A number read from the line's dataset once the typing is over, so it shows what was stored and
// not how the panel formats it.
struct Resultado {
    const char* coluna;
    double valor;
};

// One run in a window of its own. Example with freight 10 over products of 200 and a line of 50:
// the share is 50 * 10 / 200 = 2.5, the IPI base 52.5, the ICMS base after a 10 % reduction 47.25,
// and 12 % of that 5.67.
struct CasoJanela {
    const char* nome;
    bool sped;             // the company generates the SPED Fiscal (the whole panel shows)
    const char* natureza;  // the header's, which a new line takes
    // Written straight into the header as VALOR_FRETE and TOTAL_PRODUTO. The line's freight share
    // divides by produtos; with 0 there is no share, and a line of 50 keeps its bases at 50.
    double frete, produtos;
    const char* produto;  // typed into the product box
    bool caixa;           // Enter in the product box opens the box group
    // Typed in this order, which is part of the case: a rate of 12 followed later by 0 checks that
    // the second entry clears what the first one computed.
    std::vector<Tecla> digitados;
    std::vector<Resultado> esperados;
    // The complete list expected, in order; an empty list asserts that the typing showed no
    // message.
    QStringList mensagens;
};

// Compared as a whole, line break included. PREGO is the DESCRICAO that SetUp gives product 41, so
// the two must change together.
const QString kFracaoJanela = QStringLiteral(
    "Atenção: A Unidade de Compra do Produto PREGO\nNão permite Efetuar uma Compra com Quantidade "
    "Fracionária. "
    "Verifique...");

// Product 41 is sold by the piece, 42 by the kilo; 1.102.01 gives no PIS or COFINS credit,
// 1.101.01 gives both; the company's rates are 1,65 and 7,6.
const CasoJanela kCasosJanela[] = {
    {"tres caixas de doze a 30,00 menos 5,00",
     false,
     "1.102.01",
     0,
     0,
     "41",
     true,
     {{"QUANTIDADE_CAIXA", "3"},
      {"UNIDADES_CAIXA", "12"},
      {"PRECO_CAIXA", "30"},
      {"VALOR_DESCONTO", "5"}},
     {{"QUANTIDADE", 36}, {"VALOR", 2.5}, {"TOTAL", 85}},
     {}},
    {"total de 100,00 por 3 unidades",
     false,
     "1.102.01",
     0,
     0,
     "41",
     false,
     {{"QUANTIDADE", "3"}, {"TOTAL", "100"}},
     {{"VALOR", 33.333}},
     {}},
    {"total de 100,00 sem quantidade",
     false,
     "1.102.01",
     0,
     0,
     "41",
     false,
     {{"QUANTIDADE", "0"}, {"TOTAL", "100"}},
     {{"VALOR", 0}, {"TOTAL", 100}},
     {}},
    {"frete de 10,00 sobre 200,00 numa linha de 50,00",
     true,
     "1.102.01",
     10,
     200,
     "41",
     false,
     {{"ALIQUOTA_ICMS", "12"},
      {"PERCENTUAL_REDUCAO_BC_ICMS", "10"},
      {"ALIQUOTA_IPI", "5"},
      {"VALOR", "50"}},
     {{"BASE_ICMS", 47.25}, {"VALOR_ICMS", 5.67}, {"BASE_IPI", 52.5}},
     {}},
    {"produtos da nota zerados",
     true,
     "1.102.01",
     10,
     0,
     "41",
     false,
     {{"ALIQUOTA_ICMS", "12"}, {"ALIQUOTA_IPI", "5"}, {"VALOR", "50"}},
     {{"BASE_ICMS", 50}, {"BASE_IPI", 50}},
     {}},
    {"alíquota do ICMS digitada 0",
     true,
     "1.102.01",
     0,
     0,
     "41",
     false,
     {{"ALIQUOTA_ICMS", "12"},
      {"PERCENTUAL_REDUCAO_BC_ICMS", "10"},
      {"VALOR", "50"},
      {"ALIQUOTA_ICMS", "0"}},
     {{"ALIQUOTA_ICMS", 0}, {"BASE_ICMS", 0}, {"VALOR_ICMS", 0}, {"PERCENTUAL_REDUCAO_BC_ICMS", 0}},
     {}},
    {"1,5 na unidade sem fração é ignorado",
     false,
     "1.102.01",
     0,
     0,
     "41",
     false,
     {{"VALOR", "10"}, {"QUANTIDADE", "1,5"}},
     {{"QUANTIDADE", 1}, {"TOTAL", 10}},
     {}},
    {"2 na unidade sem fração",
     false,
     "1.102.01",
     0,
     0,
     "41",
     false,
     {{"VALOR", "10"}, {"QUANTIDADE", "1,5"}, {"QUANTIDADE", "2"}},
     {{"QUANTIDADE", 2}, {"TOTAL", 20}},
     {}},
    {"1.5 em quilos",
     false,
     "1.102.01",
     0,
     0,
     "42",
     false,
     {{"VALOR", "10"}, {"QUANTIDADE", "1.5"}},
     {{"QUANTIDADE", 1.5}, {"TOTAL", 15}},
     {}},
    {"1,5 unidade por caixa",
     false,
     "1.102.01",
     0,
     0,
     "41",
     true,
     {{"QUANTIDADE_CAIXA", "2"}, {"PRECO_CAIXA", "30"}, {"UNIDADES_CAIXA", "1,5"}},
     {{"UNIDADES_CAIXA", 0}, {"TOTAL", 60}},
     {kFracaoJanela}},
    {"valor do IPI 5,00 sobre 100,00",
     false,
     "1.102.01",
     10,
     200,
     "41",
     false,
     {{"VALOR", "100"}, {"VALOR_IPI", "5"}},
     {{"BASE_IPI", 100}, {"ALIQUOTA_IPI", 5}, {"VALOR_IPI", 5}},
     {}},
    {"PIS e COFINS limpos no primeiro cálculo sem crédito",
     true,
     "1.102.01",
     0,
     0,
     "41",
     false,
     {{"QUANTIDADE", "2"}},
     {{"ALIQUOTA_PIS", 0}, {"ALIQUOTA_COFINS", 0}, {"BASE_PIS", 0}, {"BASE_COFINS", 0}},
     {}},
    {"PIS e COFINS da empresa com crédito",
     true,
     "1.101.01",
     0,
     0,
     "41",
     false,
     {{"VALOR", "30"}, {"QUANTIDADE", "2"}},
     {{"ALIQUOTA_PIS", 1.65},
      {"BASE_PIS", 60},
      {"VALOR_PIS", 0.99},
      {"ALIQUOTA_COFINS", 7.6},
      {"BASE_COFINS", 60},
      {"VALOR_COFINS", 4.56}},
     {}},
};

// The three box columns have controls of their own in the box group; any other column is looked up
// by controle_coluna.
QString controle(const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    if (c == QLatin1String("QUANTIDADE_CAIXA")) {
        return kQuantidadeCaixa;
    }
    if (c == QLatin1String("UNIDADES_CAIXA")) {
        return kUnidadesCaixa;
    }
    if (c == QLatin1String("PRECO_CAIXA")) {
        return kPrecoCaixa;
    }
    return controle_coluna(coluna);
}

class CalculosItemCompraJanelaTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // statements below would run on a fixture that is not ready.
        if (HasFatalFailure()) {
            return;
        }
        // The units use UPDATE OR INSERT because their rows may already be there. Fractions are
        // refused with '1' (UN) and allowed with '2' (KG); the credit flags of the natures read
        // the same way, '1' for none and '2' for credit. Nature 1.102.01 is only updated, so its
        // row has to come from the base fixture.
        for (const char* s : {
                 "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                 "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1')",
                 "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                 "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'KG', 'QUILO', '2')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, UNIDADE, "
                 "BAIXA_ESTOQUE_COMPOSICAO, "
                 "ENTRADA_ESTOQUE_COMPOSICAO) VALUES (1, 41, 'PREGO', '1', 'UN', '1', '1')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, UNIDADE, "
                 "BAIXA_ESTOQUE_COMPOSICAO, "
                 "ENTRADA_ESTOQUE_COMPOSICAO) VALUES (1, 42, 'ARAME', '1', 'KG', '1', '1')",
                 "UPDATE CAD_NATUREZA_OPERACAO SET GERA_CREDITO_DEBITO_PIS = '1', "
                 "GERA_CREDITO_DEBITO_COFINS = '1' "
                 "WHERE CADASTRO = '1.102.01'",
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
                 "MOVIMENTA_ESTOQUE, "
                 "USA_NOTA_FISCAL_REFERENCIADA, TRIBUTO_PIS, TRIBUTO_COFINS, "
                 "GERA_CREDITO_DEBITO_PIS, "
                 "GERA_CREDITO_DEBITO_COFINS) VALUES (1, '1.101.01', 'COMPRA PARA "
                 "INDUSTRIALIZACAO', 'Entrada', '1', "
                 "'2', '1', '50', '50', '2', '2')",
             }) {
            executa(s);
        }
    }
};

TEST_F(CalculosItemCompraJanelaTest, NumerosDigitadosNoPainelDoItem) {
    for (const CasoJanela& c : kCasosJanela) {
        SCOPED_TRACE(c.nome);
        // The company row is written before the window opens, so that the window starts with this
        // case's SPED setting and PIS and COFINS rates.
        empresa(
            std::string(
                "TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
                "USA_GRADE_FORNECEDOR_COMPRA = '1', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
                "GERA_SPED_FISCAL = '") +
            (c.sped ? "2'" : "1'"));
        auto j = abre();
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
        db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
        // The window may open with the header already being inserted or edited; edit() is called
        // just for a header that is merely being browsed.
        if (n.state() == db::ClientDataSet::State::Browse) {
            n.edit();
        }
        // The header is filled before the new line is created, because the line takes its nature
        // from here and its taxes use the freight and the product total.
        n.fieldByName("FORNECEDOR").setValue(kFornecedor);
        n.fieldByName("NATUREZA_OPERACAO").setValue(QString::fromLatin1(c.natureza));
        n.fieldByName("VALOR_FRETE").setValue(c.frete);
        n.fieldByName("TOTAL_PRODUTO").setValue(c.produtos);
        // Empties the list of messages shown so far, so that the comparison at the end sees those
        // of the typing alone.
        mensagens();

        Driver d(j.get());
        // The new line starts with quantity 1: cases that type just a VALOR of 50 expect bases
        // worked out from a total of 50.
        d.clica(kNovo);
        d.digita(caixa_produto_item(*j), QString::fromLatin1(c.produto));
        if (c.caixa) {
            d.tecla(Qt::Key_Return);
        }
        for (const Tecla& t : c.digitados) {
            d.digita(controle(t.coluna), QString::fromUtf8(t.texto));
        }
        // Moves the focus to a header control, so that the last control typed into is left before
        // the line is read.
        d.foca(kNatureza);
        // If the product was not accepted the numbers below would mean nothing, so this ends the
        // whole test and not just the case.
        ASSERT_EQ(it.fieldByName("PRODUTO").asInteger(), QString::fromLatin1(c.produto).toInt());
        for (const Resultado& r : c.esperados) {
            // The tolerance is a few units in the last place, so the column must already hold the
            // rounded number: 100 / 3 has to be stored as 33.333.
            EXPECT_DOUBLE_EQ(it.fieldByName(r.coluna).asFloat(), r.valor) << r.coluna;
        }
        EXPECT_EQ(mensagens(), c.mensagens);
        // Drops the unposted line before the window goes away and the next case opens another.
        it.cancel();
    }
}

}  // namespace calculos_item_compra_janela
}  // namespace zx::test

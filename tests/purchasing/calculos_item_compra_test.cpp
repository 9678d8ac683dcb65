// The arithmetic of a purchase invoice line: numbers typed into its cells (decimals, messages,
// what each recomputes), whole units, boxes, the taxes with the header's shared amounts, and the
// routines the imports call; then the same typed into the window's item panel.
#include "purchasing/calculos_item_compra.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/itens_nota_compra.h"
#include "purchasing/nota_fiscal_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/janela_teste.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace zx::test {
namespace calculos_item_compra {

// Has to match the shown message exactly, line break included. PARAFUSO is the DESCRICAO SetUp
// gives product 1, the one sold by the piece.
const QString kFracao = QStringLiteral(
    "Atenção: A Unidade de Compra do Produto PARAFUSO\nNão permite Efetuar uma Compra com "
    "Quantidade Fracionária. "
    "Verifique...");

// A value preset on the header or the line before the typing.
struct Valor {
    const char* coluna;
    // A db::Value, so that one list can hold whole numbers (PRODUTO), decimals (rates) and text
    // (NATUREZA_OPERACAO).
    db::Value valor;
};
// A text typed into a cell of the line (in the window, into its panel control).
struct Digitado {
    const char* coluna;
    // UTF-8 text with a decimal comma, handed to setText in the first group of tests and typed
    // into a control in the window tests.
    const char* texto;
};
// A value of the line afterwards.
struct Esperado {
    const char* coluna;
    // The number after rounding, which differs by column: a typed VALOR of 2,12345 is kept as
    // 2.1235, a discount of 0,505 as 0.51, and 4 * 2.1235 - 0.51 = 7.984 gives a TOTAL of 7.98.
    double valor;
};

// One scenario on a fresh header and line. Boxes, for example: 3 boxes of 12 at 30 less 5 give
// QUANTIDADE 3 * 12 = 36, VALOR 30 / 12 = 2.5 and TOTAL 3 * 30 - 5 = 85, and a second case types
// the same cells in the reverse order to show that the result does not depend on it.
struct Caso {
    const char* nome;
    // Header amounts that the line shares in proportion to its total. With expenses of 20, a
    // discount of 4 and products of 200, a line of 100 gets 10 and 2, so its ICMS and IPI bases
    // become 100 + 10 - 2 = 108. PIS and COFINS leave the freight out: their base stays at the
    // line's total of 200.
    std::vector<Valor> cabecalho;
    // Starting values of the line. Cases that expect a column to be cleared preset it to something
    // other than zero, since a zero found in an untouched column would prove nothing.
    std::vector<Valor> linha;
    // Typed one after the other, each entry working on what the previous ones left. A typed IPI
    // value works backwards: 5 on a total of 100 gives base 100 and rate 5, without the freight;
    // on a total of 0 the value stays 5 and the rate 0, as there is nothing to divide by.
    std::vector<Digitado> digitados;
    // Columns left out of this list are not checked. A typed ICMS base of 33,333 is kept as 33.33,
    // and 18 % of it, 5.9994, becomes 6; a reduction keeps six decimals, so 33,3333333 on 100
    // gives a base of 66.67 and, at 12 %, a value of 8.
    std::vector<Esperado> esperados;
    // An empty list is a check too. A QUANTIDADE of 1,5 on the piece product is dropped silently
    // and the old quantity stays, whereas 1,5 in UNIDADES_CAIXA shows kFracao and stores 0; TOTAL
    // is still 2 * 30 = 60 there, because it comes from the boxes and their price.
    QStringList mensagens;
};

// Product 1 is sold by the piece (no fractions), product 2 by the kilo; nature 1.102.01 gives no
// PIS or COFINS credit, 1.101.01 gives both.
const Caso kCasos[] = {
    {"tres caixas de doze a 30,00 menos 5,00",
     {},
     {},
     {{"QUANTIDADE_CAIXA", "3"},
      {"UNIDADES_CAIXA", "12"},
      {"PRECO_CAIXA", "30"},
      {"VALOR_DESCONTO", "5"}},
     {{"QUANTIDADE", 36}, {"VALOR", 2.5}, {"TOTAL", 85}},
     {}},
    {"desconto antes das caixas",
     {},
     {},
     {{"VALOR_DESCONTO", "5"},
      {"PRECO_CAIXA", "30"},
      {"UNIDADES_CAIXA", "12"},
      {"QUANTIDADE_CAIXA", "3"}},
     {{"QUANTIDADE", 36}, {"VALOR", 2.5}, {"TOTAL", 85}},
     {}},
    {"total de 100,00 por 3 unidades",
     {},
     {},
     {{"QUANTIDADE", "3"}, {"TOTAL", "100"}},
     {{"VALOR", 33.333}, {"TOTAL", 100}},
     {}},
    {"total de 100,00 sem quantidade",
     {},
     {},
     {{"QUANTIDADE", "0"}, {"TOTAL", "100"}},
     {{"VALOR", 0}, {"TOTAL", 100}},
     {}},
    {"quantidade, preço e desconto dão o total",
     {},
     {},
     {{"QUANTIDADE", "4"}, {"VALOR", "2,12345"}, {"VALOR_DESCONTO", "0,505"}},
     {{"VALOR", 2.1235}, {"VALOR_DESCONTO", 0.51}, {"TOTAL", 7.98}},
     {}},
    {"frete rateado na base do ICMS com redução e na do IPI",
     {{"VALOR_FRETE", 10.0}, {"TOTAL_PRODUTO", 200.0}},
     {},
     {{"ALIQUOTA_ICMS", "12"},
      {"PERCENTUAL_REDUCAO_BC_ICMS", "10"},
      {"ALIQUOTA_IPI", "5"},
      {"QUANTIDADE", "1"},
      {"VALOR", "50"}},
     {{"BASE_ICMS", 47.25}, {"VALOR_ICMS", 5.67}, {"BASE_IPI", 52.5}, {"VALOR_IPI", 2.63}},
     {}},
    {"despesa soma e desconto da nota subtrai",
     {{"VALOR_DESPESA", 20.0}, {"VALOR_DESCONTO_NOTA_FISCAL", 4.0}, {"TOTAL_PRODUTO", 200.0}},
     {},
     {{"ALIQUOTA_ICMS", "10"}, {"ALIQUOTA_IPI", "10"}, {"QUANTIDADE", "2"}, {"VALOR", "50"}},
     {{"BASE_ICMS", 108}, {"VALOR_ICMS", 10.8}, {"BASE_IPI", 108}, {"VALOR_IPI", 10.8}},
     {}},
    {"produtos da nota zerados não rateiam",
     {{"VALOR_FRETE", 10.0}, {"TOTAL_PRODUTO", 0.0}},
     {},
     {{"ALIQUOTA_ICMS", "12"}, {"ALIQUOTA_IPI", "5"}, {"QUANTIDADE", "1"}, {"VALOR", "50"}},
     {{"BASE_ICMS", 50}, {"VALOR_ICMS", 6}, {"BASE_IPI", 50}, {"VALOR_IPI", 2.5}},
     {}},
    {"alíquota do ICMS digitada 0 limpa base, valor e redução",
     {},
     {{"TOTAL", 50.0},
      {"ALIQUOTA_ICMS", 12.0},
      {"BASE_ICMS", 45.0},
      {"VALOR_ICMS", 5.4},
      {"PERCENTUAL_REDUCAO_BC_ICMS", 10.0}},
     {{"ALIQUOTA_ICMS", "0"}},
     {{"ALIQUOTA_ICMS", 0}, {"BASE_ICMS", 0}, {"VALOR_ICMS", 0}, {"PERCENTUAL_REDUCAO_BC_ICMS", 0}},
     {}},
    {"base do ICMS digitada dá o valor",
     {},
     {{"ALIQUOTA_ICMS", 18.0}},
     {{"BASE_ICMS", "33,333"}},
     {{"BASE_ICMS", 33.33}, {"VALOR_ICMS", 6}},
     {}},
    {"base do IPI digitada sem alíquota zera o valor",
     {},
     {{"VALOR_IPI", 3.0}},
     {{"BASE_IPI", "30"}},
     {{"BASE_IPI", 30}, {"VALOR_IPI", 0}},
     {}},
    {"redução com seis casas",
     {},
     {{"TOTAL", 100.0}, {"ALIQUOTA_ICMS", 12.0}},
     {{"PERCENTUAL_REDUCAO_BC_ICMS", "33,3333333"}},
     {{"PERCENTUAL_REDUCAO_BC_ICMS", 33.333333}, {"BASE_ICMS", 66.67}, {"VALOR_ICMS", 8}},
     {}},
    {"1,5 na unidade sem fração é ignorado e 2 aceito",
     {},
     {{"PRODUTO", 1}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0}, {"TOTAL", 10.0}},
     {{"QUANTIDADE", "1,5"}},
     {{"QUANTIDADE", 1}, {"TOTAL", 10}},
     {}},
    {"2 na unidade sem fração",
     {},
     {{"PRODUTO", 1}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0}},
     {{"QUANTIDADE", "2"}},
     {{"QUANTIDADE", 2}, {"TOTAL", 20}},
     {}},
    {"1,5 na unidade que permite fração",
     {},
     {{"PRODUTO", 2}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0}},
     {{"QUANTIDADE", "1,5"}},
     {{"QUANTIDADE", 1.5}, {"TOTAL", 15}},
     {}},
    {"1,5 unidade por caixa na unidade sem fração",
     {},
     {{"PRODUTO", 1}, {"UNIDADES_CAIXA", 12.0}},
     {{"QUANTIDADE_CAIXA", "2"}, {"PRECO_CAIXA", "30"}, {"UNIDADES_CAIXA", "1,5"}},
     {{"UNIDADES_CAIXA", 0}, {"QUANTIDADE", 0}, {"VALOR", 0}, {"TOTAL", 60}},
     {kFracao}},
    {"1,5 unidade por caixa na unidade que permite fração",
     {},
     {{"PRODUTO", 2}},
     {{"QUANTIDADE_CAIXA", "2"}, {"PRECO_CAIXA", "30"}, {"UNIDADES_CAIXA", "1,5"}},
     {{"UNIDADES_CAIXA", 1.5}, {"QUANTIDADE", 3}, {"VALOR", 20}, {"TOTAL", 60}},
     {}},
    {"valor do IPI 5,00 sobre 100,00",
     {{"VALOR_FRETE", 10.0}, {"TOTAL_PRODUTO", 200.0}},
     {{"TOTAL", 100.0}},
     {{"VALOR_IPI", "5"}},
     {{"BASE_IPI", 100}, {"ALIQUOTA_IPI", 5}, {"VALOR_IPI", 5}},
     {}},
    {"valor do IPI 0 limpa base e alíquota",
     {},
     {{"TOTAL", 100.0}, {"BASE_IPI", 100.0}, {"ALIQUOTA_IPI", 5.0}, {"VALOR_IPI", 5.0}},
     {{"VALOR_IPI", "0"}},
     {{"BASE_IPI", 0}, {"ALIQUOTA_IPI", 0}, {"VALOR_IPI", 0}},
     {}},
    {"valor do IPI sem total da linha",
     {},
     {{"TOTAL", 0.0}},
     {{"VALOR_IPI", "5"}},
     {{"BASE_IPI", 0}, {"ALIQUOTA_IPI", 0}, {"VALOR_IPI", 5}},
     {}},
    {"PIS e COFINS limpos no primeiro cálculo quando a natureza não dá crédito",
     {},
     {{"NATUREZA_OPERACAO", "1.102.01"},
      {"ALIQUOTA_PIS", 1.65},
      {"ALIQUOTA_COFINS", 7.6},
      {"VALOR", 100.0}},
     {{"QUANTIDADE", "2"}},
     {{"ALIQUOTA_PIS", 0},
      {"BASE_PIS", 0},
      {"VALOR_PIS", 0},
      {"ALIQUOTA_COFINS", 0},
      {"BASE_COFINS", 0},
      {"VALOR_COFINS", 0}},
     {}},
    {"PIS e COFINS sobre o total quando a natureza dá crédito",
     {{"VALOR_FRETE", 10.0}, {"TOTAL_PRODUTO", 200.0}},
     {{"NATUREZA_OPERACAO", "1.101.01"},
      {"ALIQUOTA_PIS", 1.65},
      {"ALIQUOTA_COFINS", 7.6},
      {"VALOR", 100.0}},
     {{"QUANTIDADE", "2"}},
     {{"ALIQUOTA_PIS", 1.65},
      {"BASE_PIS", 200},
      {"VALOR_PIS", 3.3},
      {"ALIQUOTA_COFINS", 7.6},
      {"BASE_COFINS", 200},
      {"VALOR_COFINS", 15.2}},
     {}},
    {"natureza sem cadastro não dá crédito",
     {},
     {{"NATUREZA_OPERACAO", "1.999.99"}, {"ALIQUOTA_PIS", 1.65}, {"VALOR", 100.0}},
     {{"QUANTIDADE", "1"}},
     {{"ALIQUOTA_PIS", 0}, {"BASE_PIS", 0}},
     {}},
    {"PIS de 1,65 % sobre 30,00 arredonda para cima",
     {},
     {{"NATUREZA_OPERACAO", "1.101.01"}, {"ALIQUOTA_PIS", 1.65}, {"QUANTIDADE", 1.0}},
     {{"VALOR", "30"}},
     {{"BASE_PIS", 30}, {"VALOR_PIS", 0.5}},
     {}},
    {"caixas demais para um número inteiro",
     {},
     {{"QUANTIDADE_CAIXA", 4}},
     {{"QUANTIDADE_CAIXA", "99999999999"}},
     {{"QUANTIDADE_CAIXA", 0}},
     {QStringLiteral(
         "Atenção: Quantidade de Caixas do Produto não Informado ou Inválido. Verifique...")}},
    {"caixas com letras",
     {},
     {{"QUANTIDADE_CAIXA", 4}},
     {{"QUANTIDADE_CAIXA", "1,5"}},
     {{"QUANTIDADE_CAIXA", 0}},
     {QStringLiteral(
         "Atenção: Quantidade de Caixas do Produto não Informado ou Inválido. Verifique...")}},
};

// Each cell that has its own message: letters typed give that message and 0.
const std::pair<const char*, const char*> kMensagens[] = {
    {"VALOR_DESCONTO", "Valor do Desconto do Produto Inválido. Verfifique..."},
    {"TOTAL", "Total do Produto não Informado ou Inválido. Verfifique..."},
    {"QUANTIDADE_CAIXA", "Quantidade de Caixas do Produto não Informado ou Inválido. Verifique..."},
    {"UNIDADES_CAIXA", "Unidade da Caixa do Produto não Informado ou Inválido. Verifique..."},
    {"PRECO_CAIXA", "Preço da Caixa do Produto não Informado ou Inválido. Verifique..."},
    {"PERCENTUAL_REDUCAO_BC_ICMS",
     "Percentual de redução na base cálculo do ICMS Inválido. Verifique..."},
    {"BASE_ICMS", "Base do ICMS Inválido. Verifique..."},
    {"VALOR_ICMS", "Valor do ICMS Inválido. Verifique..."},
    {"BASE_IPI", "Base do IPI Inválido. Verifique..."},
    {"VALOR_IPI", "Valor do IPI Inválido. Verifique..."},
    {"MVA_ST", "MVA da ST Inválido. Verifique..."},
    {"ALIQUOTA_SUBST_TRIBUTARIA", "Alíquota da ST Inválido. Verifique..."},
    {"BASE_SUBSTITUICAO_TRIBUTARIA", "Base da ST Inválido. Verifique..."},
    {"VALOR_SUBSTITUICAO_TRIBUTARIA", "Valor da ST Inválido. Verifique..."},
};

// Tests the arithmetic without the purchase window: two datasets over the invoice's header and
// line tables, joined by liga_calculos_item_compra. Both are in insert state when a test starts,
// so tests can write to fields at once.
class CalculosItemCompraTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // UN refuses fractions ('1') and KG allows them ('2'). Nature 1.102.01 has both credit
        // flags at '1' (no credit), 1.101.01 at '2' (credit). Nature 1.999.99 must stay out of
        // this list: a case uses it as a nature with no row and expects its PIS rate and base to
        // be 0.
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                 "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1')",
                 "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                 "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'KG', 'QUILO', '2')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                 "ENTRADA_ESTOQUE_COMPOSICAO, "
                 "DESCRICAO, UNIDADE) VALUES (1, 1, '1', '1', 'PARAFUSO', 'UN')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                 "ENTRADA_ESTOQUE_COMPOSICAO, "
                 "DESCRICAO, UNIDADE) VALUES (1, 2, '1', '1', 'ARAME', 'KG')",
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, "
                 "USA_NOTA_FISCAL_REFERENCIADA, "
                 "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS, "
                 "MOVIMENTA_ESTOQUE) "
                 "VALUES (1, '1.102.01', '1', '1', '1', '1', '2')",
                 "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, "
                 "USA_NOTA_FISCAL_REFERENCIADA, "
                 "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_PIS, GERA_CREDITO_DEBITO_COFINS, "
                 "MOVIMENTA_ESTOQUE) "
                 "VALUES (1, '1.101.01', '1', '1', '2', '2', '2')",
             }) {
            executa(sql);
        }
        // Both datasets are opened before the handlers are attached, since the handlers sit on the
        // fields of the open datasets.
        abre(cabecalho_, nota_, "MOV_NOTA_FISCAL_COMPRA");
        abre(linhas_, item_, "MOV_IT_NOTA_FISCAL_COMPRA");
        // Called once per test; the test that closes and reopens the lines relies on this one
        // call.
        liga_calculos_item_compra(item_, nota_);
        nota_.append();
        item_.append();
        // Discards whatever was shown during the set-up, so that tests can compare the full list
        // of messages.
        mensagens();
    }

    // An empty dataset over the table's columns.
    void abre(std::unique_ptr<db::Provider>& p, db::ClientDataSet& ds, const char* tabela) {
        // The dataset gets a bare pointer, so the provider is kept by the caller's unique_ptr and
        // has to live as long as the dataset uses it.
        p = std::make_unique<db::Provider>(dm->Firebird, tabela);
        // The number -1 is there to match no invoice: the query brings the table's real columns,
        // with their types, and no rows.
        p->setSql(std::string("SELECT * FROM ") + tabela + " WHERE EMPRESA = 1 AND NUMERO = -1");
        ds.setProvider(p.get());
        ds.open();
    }

    // Reads whole-number columns such as QUANTIDADE_CAIXA as double as well, so one comparison
    // serves all the lists.
    double valor(const char* coluna) { return item_.fieldByName(coluna).asFloat(); }

    // Declared before the datasets on purpose: members are destroyed in reverse order, so the
    // datasets go first and do not outlive the providers they point to.
    std::unique_ptr<db::Provider> cabecalho_, linhas_;
    db::ClientDataSet nota_, item_;
};

TEST_F(CalculosItemCompraTest, CelulasDigitadasRecalculamALinha) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // SetUp or the previous case left both records unposted. Cancelling and appending again
        // gives the case blank ones, so no value carries over.
        nota_.cancel();
        item_.cancel();
        nota_.append();
        item_.append();
        // The header comes first because the recalculations started by the typing read its
        // freight, expenses, discount and product total.
        for (const Valor& v : c.cabecalho) {
            nota_.fieldByName(v.coluna).setValue(v.valor);
        }
        for (const Valor& v : c.linha) {
            // setValue hands over a ready value, with no text to parse or round as a typed number.
            item_.fieldByName(v.coluna).setValue(v.valor);
        }
        for (const Digitado& d : c.digitados) {
            // setText is the path of a typed cell: it parses the text, rounds it, and lets the
            // handlers recompute the other columns.
            item_.fieldByName(d.coluna).setText(QString::fromUtf8(d.texto));
        }
        for (const Esperado& e : c.esperados) {
            EXPECT_DOUBLE_EQ(valor(e.coluna), e.valor) << e.coluna;
        }
        // Reading the messages also empties the list, so the next case starts from none.
        EXPECT_EQ(mensagens(), c.mensagens);
    }
}

TEST_F(CalculosItemCompraTest, LetrasNumaCelulaDaoSuaMensagemEZero) {
    for (const auto& [coluna, mensagem] : kMensagens) {
        SCOPED_TRACE(coluna);
        // A non-zero start, so that the 0 expected below has to come from the refused text.
        item_.fieldByName(coluna).setValue(7);
        // Begins with digits on purpose: a conversion that stopped at the first letter would store
        // 12 instead of refusing the text.
        item_.fieldByName(coluna).setText(QStringLiteral("12a"));
        EXPECT_DOUBLE_EQ(valor(coluna), 0);
        // A list of exactly one message, so a second one raised by the recalculation that follows
        // would fail here.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(mensagem)});
    }
}

// The cells without a message of their own keep their value and say the text is no number.
TEST_F(CalculosItemCompraTest, LetrasSemMensagemPropriaMantemOValor) {
    // These four refuse the text instead of turning it into 0; the typed -1 shows that a minus
    // sign is refused just as letters are.
    for (const char* coluna : {"QUANTIDADE", "VALOR", "ALIQUOTA_ICMS", "ALIQUOTA_IPI"}) {
        SCOPED_TRACE(coluna);
        item_.fieldByName(coluna).setValue(7.0);
        // Abort leaves setText before anything is stored, which is why the 7 is still there
        // afterwards. Callers that type into these cells have to expect the exception.
        EXPECT_THROW(item_.fieldByName(coluna).setText(QStringLiteral("-1")), Abort);
        EXPECT_DOUBLE_EQ(valor(coluna), 7);
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Atenção: '-1' não é um número válido. Verifique...")});
    }
}

TEST_F(CalculosItemCompraTest, ParcelaDoFreteDaLinha) {
    nota_.fieldByName("VALOR_FRETE").setValue(10.0);
    nota_.fieldByName("VALOR_DESPESA").setValue(1.0);
    nota_.fieldByName("VALOR_DESCONTO_NOTA_FISCAL").setValue(0.0);
    nota_.fieldByName("TOTAL_PRODUTO").setValue(200.0);
    item_.fieldByName("TOTAL").setValue(50.0);
    // The result is a snapshot: changing the header or the line later does not alter p, so the
    // function is called again after each change.
    ParcelasCabecalhoItem p = parcelas_cabecalho_item(item_, nota_);
    // 10 * 50 / 200 = 2.5 for the freight, and in the same proportion 1 * 50 / 200 = 0.25 for the
    // expenses.
    EXPECT_DOUBLE_EQ(p.frete, 2.5);
    EXPECT_DOUBLE_EQ(p.despesa, 0.25);
    EXPECT_DOUBLE_EQ(p.desconto, 0);
    nota_.fieldByName("VALOR_FRETE").setValue(1.0);
    nota_.fieldByName("TOTAL_PRODUTO").setValue(3.0);
    item_.fieldByName("TOTAL").setValue(2.0);
    // 1 * 2 / 3 = 0.6667 shows that a share is rounded to three decimals, not to two like the tax
    // values.
    EXPECT_DOUBLE_EQ(parcelas_cabecalho_item(item_, nota_).frete, 0.667);
    // With no product total there is nothing to divide by, and the shares are 0 even though
    // freight and expenses are still filled in.
    nota_.fieldByName("TOTAL_PRODUTO").setValue(0.0);
    p = parcelas_cabecalho_item(item_, nota_);
    EXPECT_DOUBLE_EQ(p.frete, 0);
    EXPECT_DOUBLE_EQ(p.despesa, 0);
}

// What the imports call on a line they filled, whatever the line's state.
TEST_F(CalculosItemCompraTest, RotinasDasImportacoes) {
    item_.fieldByName("QUANTIDADE").setValue(10.0);
    item_.fieldByName("VALOR").setValue(3.0);
    // With no boxes the routine keeps the typed quantity and price, so the total is 10 * 3 = 30
    // instead of being worked out from a box price.
    item_.fieldByName("QUANTIDADE_CAIXA").setValue(0);
    calcula_caixa_item(item_);
    EXPECT_DOUBLE_EQ(valor("TOTAL"), 30);
    item_.fieldByName("ALIQUOTA_ICMS").setValue(12.0);
    item_.fieldByName("ALIQUOTA_IPI").setValue(10.0);
    item_.fieldByName("NATUREZA_OPERACAO").setValue("1.101.01");
    item_.fieldByName("ALIQUOTA_PIS").setValue(1.65);
    item_.fieldByName("ALIQUOTA_COFINS").setValue(7.6);
    // Posting takes the line out of edit state, which is the situation the next call has to cope
    // with.
    item_.post();
    calcula_impostos_item(item_, nota_);
    // The routine reopened the posted line for editing and left it so; posting it again is up to
    // the caller.
    EXPECT_EQ(item_.state(), db::ClientDataSet::State::Edit);
    // The header has no amounts to share, so the bases are the total of 30: 10 % is 3 of IPI, 12 %
    // is 3.6 of ICMS (the IPI is not added to that base), 1.65 % is 0.495, rounded up to 0.5, and
    // 7.6 % is 2.28.
    EXPECT_DOUBLE_EQ(valor("VALOR_IPI"), 3);
    EXPECT_DOUBLE_EQ(valor("VALOR_ICMS"), 3.6);
    EXPECT_DOUBLE_EQ(valor("VALOR_PIS"), 0.5);
    EXPECT_DOUBLE_EQ(valor("VALOR_COFINS"), 2.28);

    // The ST columns were empty until now; they are filled so that zera_st_item has something to
    // clear.
    item_.fieldByName("MVA_ST").setValue(40.0);
    item_.fieldByName("ALIQUOTA_SUBST_TRIBUTARIA").setValue(18.0);
    item_.fieldByName("BASE_SUBSTITUICAO_TRIBUTARIA").setValue(42.0);
    item_.fieldByName("VALOR_SUBSTITUICAO_TRIBUTARIA").setValue(7.56);
    item_.fieldByName("PERCENTUAL_REDUCAO_BC_ICMS").setValue(10.0);
    zera_reducao_icms_item(item_);
    // Clearing the reduction leaves the ICMS rate alone; that rate goes later, with
    // zera_icms_item.
    EXPECT_DOUBLE_EQ(valor("PERCENTUAL_REDUCAO_BC_ICMS"), 0);
    EXPECT_DOUBLE_EQ(valor("ALIQUOTA_ICMS"), 12);
    // Five separate routines, one for each tax, whose combined effect is checked in the loop
    // below.
    zera_st_item(item_);
    zera_icms_item(item_);
    zera_ipi_item(item_);
    zera_pis_item(item_);
    zera_cofins_item(item_);
    for (const char* c :
         {"MVA_ST", "ALIQUOTA_SUBST_TRIBUTARIA", "BASE_SUBSTITUICAO_TRIBUTARIA",
          "VALOR_SUBSTITUICAO_TRIBUTARIA", "ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS",
          "ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI", "ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS",
          "ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS"}) {
        EXPECT_DOUBLE_EQ(valor(c), 0) << c;
    }
    // Clearing the taxes does not touch the line's total.
    EXPECT_DOUBLE_EQ(valor("TOTAL"), 30);
}

// The handlers stay on the fields when the lines are read again.
TEST_F(CalculosItemCompraTest, HandlersSeguemAReabertura) {
    // The line appended by SetUp is dropped first, so that the dataset is closed with nothing
    // pending.
    item_.cancel();
    item_.close();
    item_.open();
    item_.append();
    // Nothing attaches the handlers again after open(). The price 100 / 3 = 33.333 can appear only
    // if typing TOTAL still triggers the recalculation.
    item_.fieldByName("QUANTIDADE").setText(QStringLiteral("3"));
    item_.fieldByName("TOTAL").setText(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(valor("VALOR"), 33.333);
}

// The same numbers typed into the window's item panel.

using namespace itens_compra;

// The window counterpart of Caso. The line cannot be preset here: it starts from what the window
// gives a new line, and everything else has to be typed.
struct CasoJanela {
    const char* nome;
    bool sped;             // the company generates the SPED Fiscal (the whole panel shows)
    const char* natureza;  // the header's, which a new line takes
    // Header freight and product total. Freight 10 over 200 adds 2.5 to a line of 50: IPI base
    // 52.5, ICMS base 47.25 after a 10 % reduction. With a product total of 0 both bases stay at
    // 50.
    double frete, produtos;
    const char* produto;  // typed into the product box
    bool caixa;           // Enter in the product box opens the box group
    // Order counts here as well: one case types QUANTIDADE 1,5, which is ignored, and then 2, to
    // show that the cell still accepts a whole number afterwards.
    std::vector<Digitado> digitados;
    std::vector<Esperado> esperados;
    // All the messages expected from opening the line to leaving the last control; empty means
    // that none may appear.
    QStringList mensagens;
};

// The same text as kFracao but for product 41, whose DESCRICAO in this fixture is PREGO.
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

// Lets the cases name columns for both typing and reading. The box group's controls are not found
// through controle_coluna, so their three columns are answered first.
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

// Works on the real window, so the numbers pass through the panel's controls before they reach the
// handlers tested above.
class CalculosItemCompraJanelaTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // Failing or skipping in the base SetUp returns here normally, so both are checked before
        // any statement runs.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Products 41 and 42 differ in their unit, which decides whether 1,5 is accepted. Nature
        // 1.102.01 is changed rather than inserted, so the base fixture must supply it, and its
        // flags are set to no credit; 1.101.01 is added with credit for both taxes.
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
        // Set anew for each case and before abre(), because the SPED flag decides how much of the
        // panel the window shows.
        empresa(
            std::string(
                "TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
                "USA_GRADE_FORNECEDOR_COMPRA = '1', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
                "GERA_SPED_FISCAL = '") +
            (c.sped ? "2'" : "1'"));
        auto j = abre();
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
        db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
        // edit() is needed only if the header opened in browse state; otherwise it already accepts
        // values.
        if (n.state() == db::ClientDataSet::State::Browse) {
            n.edit();
        }
        // Has to come before the new line, which copies the nature; with 1.101.01, a line of 2 *
        // 30 = 60 then gets PIS 0.99 and COFINS 4.56 from the company's rates.
        n.fieldByName("FORNECEDOR").setValue(kFornecedor);
        n.fieldByName("NATUREZA_OPERACAO").setValue(QString::fromLatin1(c.natureza));
        n.fieldByName("VALOR_FRETE").setValue(c.frete);
        n.fieldByName("TOTAL_PRODUTO").setValue(c.produtos);
        // Clears messages from opening the window and filling the header.
        mensagens();

        Driver d(j.get());
        // Starts a line with quantity 1, which is what remains when 1,5 is refused for a piece
        // product: 1 * 10 = 10.
        d.clica(kNovo);
        d.digita(caixa_produto_item(*j), QString::fromLatin1(c.produto));
        if (c.caixa) {
            d.tecla(Qt::Key_Return);
        }
        for (const Digitado& t : c.digitados) {
            d.digita(controle(t.coluna), QString::fromUtf8(t.texto));
        }
        // Leaves the last panel control before the fields are read, as a user would by going on to
        // the header.
        d.foca(kNatureza);
        // Stops the test if the product box did not put the product on the line, since its unit
        // governs the quantity rules checked next.
        ASSERT_EQ(it.fieldByName("PRODUTO").asInteger(), QString::fromLatin1(c.produto).toInt());
        for (const Esperado& r : c.esperados) {
            // Read from the dataset, not from the control, so display formatting plays no part in
            // the comparison.
            EXPECT_DOUBLE_EQ(it.fieldByName(r.coluna).asFloat(), r.valor) << r.coluna;
        }
        EXPECT_EQ(mensagens(), c.mensagens);
        // The line is abandoned, not posted, so a case leaves no item behind for the next one.
        it.cancel();
    }
}

}  // namespace calculos_item_compra
}  // namespace zx::test

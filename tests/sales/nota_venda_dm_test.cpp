// The data module's sales invoice: line taxes on every post, header sums, defaults, save.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"

#include <map>
#include <variant>

namespace zx::test {
namespace nota_dm {

// Expected column: a number, a text, or NULL (std::monostate).
using Esperado = std::variant<std::monostate, double, const char*>;
using Colunas = std::vector<std::pair<const char*, Esperado>>;

// Reads the dataset's current record, so the line to check must be the current one when this is
// called. Mismatches are non-fatal expectations: one wrong column does not hide the next, and the
// code after the call still runs.
void confere(db::ClientDataSet& ds, const Colunas& colunas, const std::string& caso) {
    for (const auto& [coluna, esperado] : colunas) {
        const db::Field& f = ds.fieldByName(coluna);
        // Empty braces in a table build the first alternative, std::monostate, so {"CENQ", {}}
        // asks for NULL, not for 0 or an empty text.
        if (std::holds_alternative<std::monostate>(esperado)) {
            EXPECT_TRUE(f.isNull()) << caso << ": " << coluna << " = " << f.asString().toStdString();
        } else if (const double* n = std::get_if<double>(&esperado)) {
            // NULL is tested apart from the value, so that a column left empty is reported even
            // where the number expected is 0.0. The tolerance of 1e-9 absorbs binary fractions and
            // nothing more: an unrounded 4.8546 does not pass for 4.85.
            EXPECT_FALSE(f.isNull()) << caso << ": " << coluna;
            EXPECT_NEAR(f.asFloat(), *n, 1e-9) << caso << ": " << coluna;
        } else {
            EXPECT_EQ(f.asString().toStdString(), std::get<const char*>(esperado)) << caso << ": " << coluna;
        }
    }
}

void poeValores(db::ClientDataSet& ds, const std::vector<std::pair<const char*, db::Value>>& valores) {
    for (const auto& [c, v] : valores) {
        ds.fieldByName(c).setValue(v);
    }
}

// The header has to be posted before its lines, because a line's taxes also draw on header values
// such as the customer's state, the freight and the weight. The checks read the line straight
// after lancaItem, while it is still the current record.
class NotaVendaDmTest : public NotaVendaTest {
protected:
    // A new invoice for the customer, posted with the header values given.
    void novaNota(const std::vector<std::pair<const char*, db::Value>>& cabecalho) {
        // Opening with 0, 0 before the append starts each invoice apart from the one before. The
        // case that expects a header weight of 0 depends on it.
        dm->abre_nota_fiscal_venda(0, 0);
        dm->cdsnota_fiscal_venda.append();
        poeValores(dm->cdsnota_fiscal_venda, cabecalho);
        dm->cdsnota_fiscal_venda.post();
    }
    void lancaItem(const std::vector<std::pair<const char*, db::Value>>& valores) {
        dm->cdsit_nota_venda_produto.append();
        poeValores(dm->cdsit_nota_venda_produto, valores);
        dm->cdsit_nota_venda_produto.post();
    }
};

using V = std::vector<std::pair<const char*, db::Value>>;

// The customer's state takes part in choosing the ICMS rate: product 1 under 5102 is expected at
// 18 for this customer and at 12, with a reduced base, for the one in MG.
const V kClienteSp{{"CLIENTE", 1}, {"ESTADO_CLIENTE", "SP"}, {"CNPJ_CPF_CLIENTE", "11.222.333/0001-81"},
                   {"IE_RG_CLIENTE", "110042490114"}, {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}};
const V kConsumidorBa{{"CLIENTE", 2}, {"ESTADO_CLIENTE", "BA"}, {"CNPJ_CPF_CLIENTE", "123.456.789-09"},
                      {"IE_RG_CLIENTE", ""}, {"TIPO_IE", "NÃO CONTRIBUINTE"}, {"NOTA_VENDA_CONSUMIDOR_FINAL", "2"}};
// Outside SP as well, but with the flag at "1": its line keeps ALIQUOTA_INTERESTADUAL at 0 and
// shares nothing.
const V kIndustriaMg{{"CLIENTE", 3}, {"ESTADO_CLIENTE", "MG"}, {"CNPJ_CPF_CLIENTE", "22.333.444/0001-90"},
                     {"IE_RG_CLIENTE", "0620012345678"}, {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}};
const V kExterior{{"CLIENTE", 4}, {"ESTADO_CLIENTE", "EX"}, {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}};

struct CasoItem {
    const char* nome;
    // Written as the assignments of an UPDATE, column = 'value'. A column changed here must also
    // be in the reset at the end of the test's loop, or the change leaks into the next case.
    std::string empresa;  // company columns changed first, empty for none
    V cabecalho;
    V item;
    // Columns not listed go unchecked, so a case names the ones its rule touches; the first case
    // is the broad one.
    Colunas esperado;
};

// Amounts are rounded to cents and the tax burden to three decimals. In the first case 3 x 9.99 =
// 29.97, and 10 percent of it, 2.997, becomes 3.00, leaving 26.97. ICMS at 18 is 4.8546, stored as
// 4.85, while the state burden at the same rate is 4.855. With truncation on, the same discount is
// cut to 2.99 and the total is 26.98; the 9.00 typed as discount gives way to the percentage.
TEST_F(NotaVendaDmTest, EveryLineColumnEqualsTheHandComputation) {
    // Substitution adds the margin to the ICMS base: 40.00 plus 40 percent is 56.00, whose 18
    // percent, 10.08, less the line's own ICMS of 2.80, gives 7.28. Without an ICMS base only the
    // margin is taxed: 50.00 less 2.00 is 48.00, the margin of 40 halved is 20 percent, so the
    // base is 9.60 and the tax 1.73. Apportioned freight counts per unit in the shared base: 10 x
    // (5.00 + 1.50) = 65.00. Import duty joins later bases: 200.00 + 20.00 = 220.00 for both IPI
    // and ICMS.
    const CasoItem casos[] = {
        {"discount cut and rounded, CST 20 at 18 without reduction, PIS and burden",
         "",
         kClienteSp,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 3.0}, {"VALOR", 9.99},
          {"PERCENTUAL_DESCONTO", 10.0}},
         {{"VALOR_DESCONTO", 3.0}, {"TOTAL", 26.97}, {"PESO_BRUTO", 0.75}, {"PESO_LIQUIDO", 0.6},
          {"VOLUME", 0.0037}, {"CUBAGEM", 0.038}, {"PRECO_CUSTO", 6.5}, {"CUSTO_MEDIO", 6.457},
          {"CODIGO_EXCECAO_NCM", "01"}, {"GENERO_ITEM_PRODUTO", 61.0}, {"TRIBUTO_IPI", "53"}, {"CENQ", {}},
          {"CEST", "2806300"}, {"CLASSIFICACAO_FISCAL", "61091000"}, {"ALIQUOTA_IPI", 0.0}, {"BASE_IPI", 0.0},
          {"VALOR_IPI", 0.0}, {"TRIBUTO_ICMS", "020"}, {"TRIBUTO_SIMPLES_NACIONAL", {}}, {"ALIQUOTA_ICMS", 18.0},
          {"ALIQUOTA_ICMS_DESTINO", 0.0}, {"ALIQUOTA_INTERESTADUAL", 0.0}, {"PERCENTUAL_PARTILHA", 0.0},
          {"PERCENTUAL_REDUCAO_ICMS", 0.0}, {"BASE_CALCULO_REDUCAO_ICMS", 0.0}, {"BASE_ICMS", 26.97},
          {"VALOR_ICMS", 4.85}, {"BASE_ICMS_DESTINO", 0.0}, {"BASE_SUBST_TRIBUTARIA", 0.0},
          {"VALOR_SUBST_TRIBUTARIA", 0.0}, {"TRIBUTO_PIS", "01"}, {"ALIQUOTA_PIS", 1.65}, {"BASE_PIS", 26.97},
          {"VALOR_PIS", 0.45}, {"TRIBUTO_COFINS", "01"}, {"ALIQUOTA_COFINS", 7.6}, {"BASE_COFINS", 26.97},
          {"VALOR_COFINS", 2.05}, {"ALIQUOTA_DEBITO_ICMS", 0.0}, {"VALOR_DEBITO_SUBST_TRIBUTARIA", 0.0},
          {"ALIQUOTA_IMPOSTO_NACIONAL", 13.45}, {"ALIQUOTA_IMPOSTO_IMPORTACAO", 0.0},
          {"ALIQUOTA_IMPOSTO_ESTADUAL", 18.0}, {"ALIQUOTA_IMPOSTO_MUNICIPAL", 0.5}, {"VALOR_IMPOSTO_NACIONAL", 3.627},
          {"VALOR_IMPOSTO_IMPORTACAO", 0.0}, {"VALOR_IMPOSTO_ESTADUAL", 4.855}, {"VALOR_IMPOSTO_MUNICIPAL", 0.135}}},
        {"discount cut with truncation on",
         "UTILIZA_TRUNCAMENTO_VENDA = '2'",
         kClienteSp,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 3.0}, {"VALOR", 9.99},
          {"PERCENTUAL_DESCONTO", 10.0}, {"VALOR_DESCONTO", 9.0}},
         {{"VALOR_DESCONTO", 2.99}, {"TOTAL", 26.98}}},
        {"a discount amount typed without a percentage is replaced by 0",
         "",
         kClienteSp,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0},
          {"VALOR_DESCONTO", 4.0}},
         {{"VALOR_DESCONTO", 0.0}, {"TOTAL", 10.0}}},
        {"CST 20 at 12 with 33.33 reduction (buyer's state rate)",
         "",
         kIndustriaMg,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 100.0}},
         {{"ALIQUOTA_ICMS", 12.0}, {"ALIQUOTA_INTERESTADUAL", 0.0}, {"PERCENTUAL_REDUCAO_ICMS", 33.33},
          {"BASE_CALCULO_REDUCAO_ICMS", 33.33}, {"BASE_ICMS", 66.67}, {"VALOR_ICMS", 8.0}}},
        {"interstate final consumer: rate becomes the interstate one, sharing to the destination",
         "",
         kConsumidorBa,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "6108"}, {"QUANTIDADE", 2.0}, {"VALOR", 50.0}},
         {{"TOTAL", 100.0}, {"ALIQUOTA_ICMS", 7.0}, {"ALIQUOTA_ICMS_DESTINO", 19.0}, {"ALIQUOTA_FCP_DESTINO", 2.0},
          {"ALIQUOTA_INTERESTADUAL", 7.0}, {"PERCENTUAL_PARTILHA", 100.0}, {"BASE_CALCULO_REDUCAO_ICMS", 0.0},
          {"BASE_ICMS", 100.0}, {"VALOR_ICMS", 7.0}, {"BASE_ICMS_DESTINO", 100.0}, {"VALOR_FCP_DESTINO", 2.0},
          {"VALOR_ICMS_INTER_ORIGEM", 0.0}, {"VALOR_ICMS_INTER_DESTINO", 12.0}, {"TRIBUTO_PIS", {}},
          {"VALOR_PIS", 0.0}, {"LEGISLACAO", {}}}},
        {"CST 60 under substitution to a consumer in another state keeps its ICMS base",
         "",
         kConsumidorBa,
         {{"PRODUTO", 3}, {"NATUREZA_OPERACAO", "5405"}, {"QUANTIDADE", 10.0}, {"VALOR", 5.0},
          {"VALOR_FRETE_RATEADO", 1.5}, {"BASE_ICMS", 40.0}, {"VALOR_ICMS", 2.8},
          {"ALIQUOTA_SUBST_TRIBUTARIA", 18.0}, {"MVA_SUBST_TRIBUTARIA", "40"}},
         {{"TRIBUTO_ICMS", "060"}, {"ALIQUOTA_ICMS", 7.0}, {"ALIQUOTA_ICMS_DESTINO", 25.0}, {"LEGISLACAO", 7.0},
          {"BASE_ICMS", 40.0}, {"VALOR_ICMS", 2.8}, {"BASE_ICMS_DESTINO", 40.0}, {"VALOR_FCP_DESTINO", 0.8},
          {"VALOR_ICMS_INTER_ORIGEM", 0.0}, {"VALOR_ICMS_INTER_DESTINO", 7.2}, {"BASE_SUBST_TRIBUTARIA", 56.0},
          {"VALOR_SUBST_TRIBUTARIA", 7.28}, {"BASE_DEBITO_SUBST_TRIBUTARIA", 35.0},
          {"VALOR_DEBITO_SUBST_TRIBUTARIA", 4.55}, {"PESO_BRUTO", 3.5}, {"ALIQUOTA_IMPOSTO_NACIONAL", 0.0}}},
        {"CST 60 with a base of 0 shares quantity times price plus freight",
         "",
         kConsumidorBa,
         {{"PRODUTO", 3}, {"NATUREZA_OPERACAO", "5405"}, {"QUANTIDADE", 10.0}, {"VALOR", 5.0},
          {"VALOR_FRETE_RATEADO", 1.5}, {"BASE_ICMS", 0.0}, {"VALOR_ICMS", 0.0}},
         {{"BASE_ICMS", 0.0}, {"BASE_ICMS_DESTINO", 65.0}, {"VALOR_FCP_DESTINO", 1.3},
          {"VALOR_ICMS_INTER_DESTINO", 11.7}, {"BASE_SUBST_TRIBUTARIA", 0.0}}},
        {"substitution without ICMS base, margin reduced by half, ST debit from cost",
         "",
         kClienteSp,
         {{"PRODUTO", 3}, {"NATUREZA_OPERACAO", "5405"}, {"QUANTIDADE", 10.0}, {"VALOR", 5.0},
          {"VALOR_DESCONTO_RATEADO", 2.0}, {"ALIQUOTA_SUBST_TRIBUTARIA", 18.0}, {"MVA_SUBST_TRIBUTARIA", "40"},
          {"REDUCAO_SUBST_TRIBUTARIA", 50.0}},
         {{"ALIQUOTA_ICMS", 0.0}, {"BASE_ICMS", 0.0}, {"VALOR_ICMS", 0.0}, {"BASE_ICMS_DESTINO", 0.0},
          {"BASE_SUBST_TRIBUTARIA", 9.6}, {"VALOR_SUBST_TRIBUTARIA", 1.73}, {"BASE_DEBITO_SUBST_TRIBUTARIA", 10.0},
          {"VALOR_DEBITO_SUBST_TRIBUTARIA", 1.8}}},
        {"IPI with header freight and a header weight of 0 falls back to the goods value; PIS 06 computed",
         "",
         [] {
             // The shared customer is const, so the freight goes on a copy. On the first line the
             // header still weighs 0 and no share by weight can be formed: the IPI base stays at
             // the goods value, 4 x 25.00 = 100.00, without the 10.00 of freight.
             V v = kClienteSp;
             v.emplace_back("VALOR_FRETE", 10.0);
             return v;
         }(),
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5101"}, {"QUANTIDADE", 4.0}, {"VALOR", 25.0},
          {"ALIQUOTA_IPI", 10.0}},
         {{"PESO_BRUTO", 1.0}, {"TRIBUTO_IPI", "50"}, {"CENQ", "999"}, {"ALIQUOTA_IPI", 10.0}, {"BASE_IPI", 100.0},
          {"VALOR_IPI", 10.0}, {"TRIBUTO_ICMS", "020"}, {"BASE_ICMS", 100.0}, {"VALOR_ICMS", 18.0},
          {"TRIBUTO_PIS", "06"}, {"ALIQUOTA_PIS", 1.65}, {"BASE_PIS", 100.0}, {"VALOR_PIS", 1.65},
          {"TRIBUTO_COFINS", "06"}, {"VALOR_COFINS", 7.6}}},
        {"import: duty in the IPI and ICMS bases, origin 2 takes the import burden",
         "",
         kExterior,
         {{"PRODUTO", 2}, {"NATUREZA_OPERACAO", "3102"}, {"QUANTIDADE", 1.0}, {"VALOR", 200.0},
          {"ALIQUOTA_IMPORTACAO", 10.0}, {"ALIQUOTA_IPI", 5.0}},
         {{"BASE_CALCULO_IMPORTACAO", 200.0}, {"VALOR_IMPORTACAO", 20.0}, {"BASE_IPI", 220.0}, {"VALOR_IPI", 11.0},
          {"TRIBUTO_ICMS", "200"}, {"ALIQUOTA_ICMS", 18.0}, {"BASE_ICMS", 220.0}, {"VALOR_ICMS", 39.6},
          {"ALIQUOTA_IMPOSTO_NACIONAL", 0.0}, {"ALIQUOTA_IMPOSTO_IMPORTACAO", 24.1}, {"VALOR_IMPOSTO_IMPORTACAO", 48.2},
          {"VALOR_IMPOSTO_ESTADUAL", 36.0}, {"VALOR_IMPOSTO_MUNICIPAL", 1.0}, {"TRIBUTO_PIS", {}},
          {"CEST", {}}, {"GENERO_ITEM_PRODUTO", {}}}},
        {"ICMS credit of a Simples seller to a Lucro Real buyer",
         "REGIME_TRIBUTARIO_NOTA_VENDA = '1'",
         kIndustriaMg,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5403"}, {"QUANTIDADE", 2.0}, {"VALOR", 10.0}},
         {{"TRIBUTO_ICMS", "010"}, {"ALIQUOTA_ICMS", 12.0}, {"PERCENTUAL_REDUCAO_ICMS", 0.0}, {"BASE_ICMS", 20.0},
          {"VALOR_ICMS", 2.4}, {"ALIQUOTA_DEBITO_ICMS", 2.56}, {"BASE_DEBITO_ICMS", 20.0},
          {"VALOR_DEBITO_ICMS", 0.51}}},
        {"no credit for a Simples buyer",
         "REGIME_TRIBUTARIO_NOTA_VENDA = '1'",
         kClienteSp,
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5403"}, {"QUANTIDADE", 2.0}, {"VALOR", 10.0}},
         {{"ALIQUOTA_DEBITO_ICMS", 0.0}, {"BASE_DEBITO_ICMS", 0.0}, {"VALOR_DEBITO_ICMS", 0.0}}},
    };
    for (const CasoItem& c : casos) {
        // Adds the case's name to failures raised inside the helpers, which are the same code for
        // the whole table.
        SCOPED_TRACE(c.nome);
        if (!c.empresa.empty()) {
            empresa(c.empresa);
        }
        novaNota(c.cabecalho);
        // The expected columns are filled in by the post; the case supplies just the typed ones.
        lancaItem(c.item);
        confere(dm->cdsit_nota_venda_produto, c.esperado, c.nome);
        // Puts both company columns back whichever one the case changed. It is reached after
        // failed checks too, since confere does not stop the test.
        empresa("UTILIZA_TRUNCAMENTO_VENDA = '1', REGIME_TRIBUTARIO_NOTA_VENDA = '3'");
    }
}

// The order of events is the point here: a line's freight share is worked out from the header
// weight as it stands before that line is added. The same line posted twice therefore gets two
// different IPI bases.
TEST_F(NotaVendaDmTest, IpiWeightShareUsesTheHeaderWeightBeforeThePost) {
    V cabecalho = kClienteSp;
    cabecalho.emplace_back("VALOR_FRETE", 10.0);
    novaNota(cabecalho);
    // Product 1 weighs 0.25 kg gross a unit, so these 4 units make a line of 1 kg worth 100.00.
    const V item{{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5101"}, {"QUANTIDADE", 4.0}, {"VALOR", 25.0},
                 {"ALIQUOTA_IPI", 10.0}};
    lancaItem(item);
    EXPECT_DOUBLE_EQ(dm->cdsit_nota_venda_produto.fieldByName("BASE_IPI").asFloat(), 100.0);
    // The header now weighs 1 kg: the second line of 1 kg takes the whole freight.
    EXPECT_DOUBLE_EQ(dm->cdsnota_fiscal_venda.fieldByName("PESO_BRUTO").asFloat(), 1.0);
    lancaItem(item);
    // The share is 10.00 x 1 kg / 1 kg = 10.00, added to 100.00. Were the header weight updated
    // first, it would be 2 kg, the share 5.00 and the base 105.00.
    EXPECT_DOUBLE_EQ(dm->cdsit_nota_venda_produto.fieldByName("BASE_IPI").asFloat(), 110.0);
    EXPECT_DOUBLE_EQ(dm->cdsit_nota_venda_produto.fieldByName("VALOR_IPI").asFloat(), 11.0);
}

TEST_F(NotaVendaDmTest, ALineWithoutIcmsSituationIsRefusedWithAMessage) {
    novaNota(kClienteSp);
    // Appended and filled by hand instead of through lancaItem, so that the expectation covers the
    // post alone and not an exception from the filling.
    dm->cdsit_nota_venda_produto.append();
    poeValores(dm->cdsit_nota_venda_produto,
               {{"PRODUTO", 4}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0}});
    // Takes out the messages gathered so far; the single one counted below must come from the
    // refused post.
    mensagens();
    EXPECT_THROW(dm->cdsit_nota_venda_produto.post(), Abort);
    // The refused line stays open for insertion with its values, neither stored nor dropped, so it
    // can be corrected and posted again.
    EXPECT_EQ(dm->cdsit_nota_venda_produto.state(), db::ClientDataSet::State::Insert);
    const QStringList m = mensagens();
    // Fatal on purpose: the next line reads m[0], which an empty list does not have.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Situação Tributária do ICMS"))) << m[0].toStdString();
}

}  // namespace nota_dm
}  // namespace zx::test

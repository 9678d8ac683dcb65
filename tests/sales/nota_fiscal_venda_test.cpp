// The invoice window's record: the line post with its checks and taxes, the one-transaction
// apply with the definitive number, the item audit and the row hashes.
#include "app/udm.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"

#include <variant>

namespace zx::test {
namespace nota_janela {

using V = std::vector<std::pair<const char*, db::Value>>;
using Esperado = std::variant<std::monostate, double, const char*>;

// Drives NotaFiscalVenda through its datasets: a header is posted, product lines are posted under
// it, and grava_nota_fiscal_venda stores both. The outcome is read from the in-memory datasets,
// from the message queue emptied by mensagens(), and from the tables through linhas and
// linhasHistorico. A new invoice carries estado_registro_nota = 1 and gets its final number in the
// save; a stored one is reopened by its key with the state set to 0. A refused line leaves its
// post as Abort, while a refused save is reported through erro_gravacao.
class NotaJanelaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
    }
    // The record was built on the fixture's connection; left to the member's own destructor it
    // would go only after the base TearDown.
    void TearDown() override {
        nf.reset();
        NotaVendaTest::TearDown();
    }
    // A new invoice numbered at the save, shown with `numero`.
    void nova(int numero, const V& cabecalho = {}) {
        nf->abre(0, 0);
        // With 1 the save may replace the shown number; tests that reopen a stored invoice set 0
        // before abre.
        nf->estado_registro_nota = 1;
        auto& n = nf->cdsnota_fiscal_venda;
        n.append();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", numero}, {"TIPO_NOTA", "NF"},
                             {"COMUNICADO_ENVIO_NFE_POR_EMAIL", "1"}, {"STATUS", "NFE Pendente"},
                             {"FINALIDADE_EMISSAO_NFE", "Normal"}, {"CLIENTE", 1}, {"ESTADO_CLIENTE", "SP"},
                             {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}}) {
            n.fieldByName(c).setValue(v);
        }
        for (auto [c, v] : cabecalho) {
            n.fieldByName(c).setValue(v);
        }
        n.post();
    }
    // Appends and posts one line under the current header. The values in valores are applied last,
    // so a case can replace a default such as SEQ.
    void linha(const V& valores) {
        auto& it = nf->cdsit_nota_venda_produto;
        it.append();
        const db::Value seq = it.aggregateByName("SEQUENCIA").value();
        for (auto [c, v] : V{{"EMPRESA", 1}, {"SERIE", 1},
                             {"NUMERO", nf->cdsnota_fiscal_venda.fieldByName("NUMERO").value()},
                             {"SEQ", seq.isNull() ? 1 : seq.asInteger() + 1}, {"DESCRICAO_PRODUTO", "ITEM"}}) {
            it.fieldByName(c).setValue(v);
        }
        for (auto [c, v] : valores) {
            it.fieldByName(c).setValue(v);
        }
        it.post();
    }
    // The type of the expected value picks the check: an empty one demands null, a double is
    // compared as a number, and text must match exactly.
    void confere(const std::vector<std::pair<const char*, Esperado>>& colunas, const char* caso) {
        auto& it = nf->cdsit_nota_venda_produto;
        for (const auto& [coluna, esperado] : colunas) {
            const db::Field& f = it.fieldByName(coluna);
            if (std::holds_alternative<std::monostate>(esperado)) {
                EXPECT_TRUE(f.isNull()) << caso << ": " << coluna;
            } else if (const double* v = std::get_if<double>(&esperado)) {
                // The tolerance only absorbs binary fractions; a wrong cent or a wrong fourth
                // place in a weight still fails.
                EXPECT_NEAR(f.asFloat(), *v, 1e-9) << caso << ": " << coluna;
            } else {
                EXPECT_EQ(f.asString().toStdString(), std::get<const char*>(esperado)) << caso << ": " << coluna;
            }
        }
    }
    std::unique_ptr<NotaFiscalVenda> nf;
};

// Typed taxes do not have one fate: the consumer case enters a base of 99 and ICMS of 9 and must
// get 0 for both, while the import case must keep its 123 and 4.56.
TEST_F(NotaJanelaTest, LineColumnsFollowTheWindowsOwnRules) {
    executa("UPDATE CAD_NATUREZA_OPERACAO SET TRIBUTO_ICMS_CONSUMIDOR = '040' WHERE CADASTRO = '6108'");
    struct Caso {
        const char* nome;
        V cabecalho;
        V item;
        std::vector<std::pair<const char*, Esperado>> esperado;
    };
    // First case: quantity times price is 23.47, 10 percent is 2.347 and is stored as 2.35,
    // leaving 21.12; 18 percent of that is 3.8016, stored as 3.80. Reduction: 100 - 33.33 = 66.67,
    // and 12 percent gives 8.0004, stored as 8.00. Share: (50 + 2.50) x 2 = 105; the 2 percent FCP
    // is 2.10, and the rate difference 19 - 7 = 12 percent gives 12.60, all of it to the
    // destination because the share is 100 percent.
    const Caso casos[] = {
        {"working discount 2.347 rounded; weights with four places, burden with two",
         {},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.2345}, {"VALOR", 23.47 / 1.2345},
          {"PERCENTUAL_DESCONTO", 10.0}, {"ALIQUOTA_ICMS", 18.0}},
         {{"VALOR_DESCONTO", 2.35}, {"TOTAL", 21.12}, {"PESO_BRUTO", 0.3086}, {"CUBAGEM", 0.0154},
          {"BASE_ICMS", 21.12}, {"VALOR_ICMS", 3.8}, {"VALOR_IMPOSTO_NACIONAL", 2.84}, {"VALOR_IMPOSTO_MUNICIPAL", 0.11}}},
        {"rate 12 with a 33.33 reduction; expenses stay out of the ICMS base",
         {},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 100.0},
          {"ALIQUOTA_ICMS", 12.0}, {"VALOR_DESPESA_RATEADO", 10.0}},
         {{"BASE_CALCULO_REDUCAO_ICMS", 33.33}, {"BASE_ICMS", 66.67}, {"VALOR_ICMS", 8.0}}},
        {"the consumer situation of the nature wins for a final consumer",
         {{"NOTA_VENDA_CONSUMIDOR_FINAL", "2"}, {"ESTADO_CLIENTE", "BA"}},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "6108"}, {"QUANTIDADE", 2.0}, {"VALOR", 50.0}, {"ALIQUOTA_ICMS", 7.0},
          {"BASE_ICMS", 99.0}, {"VALOR_ICMS", 9.0}},
         {{"TRIBUTO_ICMS", "040"}, {"BASE_ICMS", 0.0}, {"VALOR_ICMS", 0.0}}},
        {"a share without ICMS incidence: base of price plus freight share times quantity",
         {{"NOTA_VENDA_CONSUMIDOR_FINAL", "2"}, {"ESTADO_CLIENTE", "BA"}},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5949"}, {"QUANTIDADE", 2.0}, {"VALOR", 50.0},
          {"VALOR_FRETE_RATEADO", 2.5}, {"ALIQUOTA_ICMS_DESTINO", 19.0}, {"ALIQUOTA_INTERESTADUAL", 7.0},
          {"ALIQUOTA_FCP_DESTINO", 2.0}, {"PERCENTUAL_PARTILHA", 100.0}},
         {{"TRIBUTO_ICMS", "040"}, {"BASE_ICMS", 0.0}, {"BASE_ICMS_DESTINO", 105.0}, {"VALOR_FCP_DESTINO", 2.1},
          {"VALOR_ICMS_INTER_DESTINO", 12.6}, {"VALOR_ICMS_INTER_ORIGEM", 0.0}}},
        {"PIS and COFINS situation 06 keep their code at rate 0",
         {},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5101"}, {"QUANTIDADE", 4.0}, {"VALOR", 25.0}, {"ALIQUOTA_ICMS", 18.0},
          {"ALIQUOTA_IPI", 10.0}, {"CLASSIFICACAO_FISCAL", "61091000"}},
         {{"TRIBUTO_PIS", "06"}, {"ALIQUOTA_PIS", 0.0}, {"BASE_PIS", 0.0}, {"VALOR_PIS", 0.0}, {"TRIBUTO_COFINS", "06"},
          {"VALOR_COFINS", 0.0}, {"BASE_IPI", 100.0}, {"VALOR_IPI", 10.0}, {"BASE_ICMS", 100.0}}},
        {"substitution with ICMS base and IPI; ST debit for a Lucro Real buyer",
         {{"CLIENTE", 3}},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5403"}, {"QUANTIDADE", 4.0}, {"VALOR", 25.0}, {"ALIQUOTA_ICMS", 18.0},
          {"ALIQUOTA_SUBST_TRIBUTARIA", 18.0}, {"MVA_SUBST_TRIBUTARIA", "40"}},
         {{"BASE_ICMS", 100.0}, {"VALOR_ICMS", 18.0}, {"BASE_SUBST_TRIBUTARIA", 140.0}, {"VALOR_SUBST_TRIBUTARIA", 7.2},
          {"BASE_DEBITO_SUBST_TRIBUTARIA", 36.4}, {"VALOR_DEBITO_SUBST_TRIBUTARIA", 1.87}}},
        {"an import line keeps its typed taxes; PIS is still recomputed",
         {},
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "3102"}, {"QUANTIDADE", 1.0}, {"VALOR", 100.0},
          {"NUMERO_ADICAO_IMPORTACAO", 1}, {"SEQ_ADICAO_IMPORTACAO", 1}, {"ALIQUOTA_IMPORTACAO", 10.0},
          {"BASE_ICMS", 123.0}, {"VALOR_ICMS", 4.56}, {"VALOR_IMPORTACAO", 7.0}},
         {{"BASE_ICMS", 123.0}, {"VALOR_ICMS", 4.56}, {"VALOR_IMPORTACAO", 7.0}, {"TRIBUTO_PIS", {}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nova(1, c.cabecalho);
        linha(c.item);
        // The substitution case in numbers: 4 x 25 = 100, raised by the 40 percent margin to 140;
        // 18 percent of 140 is 25.20, less the line's own ICMS of 18.00 leaves 7.20. The debit
        // base 36.4 is 26 raised by the same margin, and 18 percent of the added 10.40 is 1.872,
        // stored as 1.87.
        confere(c.esperado, c.nome);
    }
    // With truncation the same working discount is cut.
    empresa("UTILIZA_TRUNCAMENTO_VENDA = '2'");
    nova(1);
    // Here 2.347 becomes 2.34, so the total is 23.47 - 2.34 = 21.13, a cent more than with
    // rounding.
    linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 23.47},
           {"PERCENTUAL_DESCONTO", 10.0}});
    confere({{"VALOR_DESCONTO", 2.34}, {"TOTAL", 21.13}}, "truncation");
}

// The exact message also tells how far the post got. With customer 1 the substitution debit stops
// at the tax regime; with customer 3 it passes that point and stops at the missing cost of product
// 4. The complementary line has no quantity or price and is not stopped for them.
TEST_F(NotaJanelaTest, TheLinePostRefusesWhatCannotBeComputed) {
    struct Caso {
        V cabecalho;
        V item;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{}, {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "9999"}, {"QUANTIDADE", 1.0}, {"VALOR", 1.0}},
         "Natureza de Operação do Produto não Informado. Verifique..."},
        {{}, {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 0.0}, {"VALOR", 1.0}},
         "Quantidade do Produto não Informado ou Inválido. Verifique..."},
        {{}, {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5405"}, {"QUANTIDADE", 1.0}, {"VALOR", 1.0},
              {"ALIQUOTA_SUBST_TRIBUTARIA", 18.0}, {"MVA_SUBST_TRIBUTARIA", "40"}},
         "Para Calcular o Débito da Substituição Tributária, o Cliente precisa estar Enquadrado no \"Lucro Real\"\r"
         "ou \"Lucro Presumido\". Verifique no Cadastro do Cliente o Enquadramento Tributário"},
        {{{"CLIENTE", 3}}, {{"PRODUTO", 4}, {"NATUREZA_OPERACAO", "5405"}, {"QUANTIDADE", 1.0}, {"VALOR", 1.0},
                            {"ALIQUOTA_SUBST_TRIBUTARIA", 18.0}, {"MVA_SUBST_TRIBUTARIA", "40"}},
         "O Produto  ITEM\rNão Possui Preço de Custo Cadastrado. Para Calcular o Débito da Substituição Tributária "
         "informe o Preço de Custo"},
        {{{"FINALIDADE_EMISSAO_NFE", "Complementar"}},
         // Origin 9: a situation a fresh installation lacks.
         {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"TRIBUTO_ICMS", "900"}, {"VALOR_ICMS", 5.0}},
         "CST do Icms não Informado. Verifique..."},
        {{}, {{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "3102"}, {"QUANTIDADE", 1.0}, {"VALOR", 1.0}},
         "Nº da Adição da Importação não Informado ou Inválido. Verifique..."},
    };
    for (const Caso& c : casos) {
        nova(1, c.cabecalho);
        // Empties the queue, so the comparison below sees only what this line's post reports.
        mensagens();
        EXPECT_THROW(linha(c.item), Abort) << c.mensagem;
        // Comparing whole lists also proves that the post stops at its first failed check, since a
        // second message would make the list longer.
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)}) << c.mensagem;
        // The refused line stays open for correction instead of being dropped, which is why the
        // case has to cancel it before the next one.
        EXPECT_EQ(nf->cdsit_nota_venda_produto.state(), db::ClientDataSet::State::Insert);
        nf->cdsit_nota_venda_produto.cancel();
    }
    // With the situation registered the complementary line goes on to its ICMS trio.
    executa("INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO) VALUES ('900')");
    nova(1, {{"FINALIDADE_EMISSAO_NFE", "Complementar"}});
    mensagens();
    // The same line as in the fifth case; only the registered situation differs, so it now gets
    // past that check and stops at the missing rate.
    EXPECT_THROW(linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"TRIBUTO_ICMS", "900"}, {"VALOR_ICMS", 5.0}}),
                 Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Alíquota do Icms do Produto não Informado ou Inválido. Verifique...")});
}

TEST_F(NotaJanelaTest, ItemLimitAndLinesWithoutProduct) {
    // The value '2' turns the limit on and '1', set further down, turns it off; the second column
    // holds the number of lines allowed.
    empresa("USA_LIMITE_ITENS_NOTA_VENDA = '2', QUANTIDADE_ITENS_NOTA_PRODUTO = 2");
    nova(1);
    const V item{{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0},
                 {"ALIQUOTA_ICMS", 18.0}};
    linha(item);
    linha(item);
    mensagens();
    // No cancel follows this refusal: two lines remain and the next step edits one of them
    // directly, unlike the lines refused in the test above.
    EXPECT_THROW(linha(item), Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Somente é permitido lançar no máximo 2 Itens na Nota Fiscal de Produtos. "
                               "Verifique...")});
    EXPECT_EQ(nf->cdsit_nota_venda_produto.recordCount(), 2);
    // Editing a line of a full invoice is allowed.
    nf->cdsit_nota_venda_produto.edit();
    nf->cdsit_nota_venda_produto.fieldByName("QUANTIDADE").setValue(3.0);
    nf->cdsit_nota_venda_produto.post();
    // One line is now 3 x 10 and the other still 1 x 10.
    EXPECT_DOUBLE_EQ(nf->cdsnota_fiscal_venda.fieldByName("TOTAL_PRODUTO").asFloat(), 40);

    empresa("USA_LIMITE_ITENS_NOTA_VENDA = '1'");
    // Product 77 comes without a nature, yet no exception is expected: the line simply does not
    // stay. With the limit off, the unchanged count of 2 cannot come from the limit check.
    linha({{"PRODUTO", 77}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0}});
    EXPECT_EQ(nf->cdsit_nota_venda_produto.recordCount(), 2);
    EXPECT_DOUBLE_EQ(nf->cdsnota_fiscal_venda.fieldByName("TOTAL_PRODUTO").asFloat(), 40);
    EXPECT_DOUBLE_EQ(nf->cdsnota_fiscal_venda.fieldByName("QUANTIDADE").asFloat(), 4);
    // Weights typed on the header survive the post that the save itself causes.
    nf->cdsnota_fiscal_venda.edit();
    nf->cdsnota_fiscal_venda.fieldByName("PESO_BRUTO").setValue(12.5);
    // With this flag set, posting a line must leave the typed 12.5 alone and not replace it with
    // the sum of the lines' weights. The header is still in edit at that moment.
    nf->gravar_focado = true;
    nf->cdsit_nota_venda_produto.edit();
    nf->cdsit_nota_venda_produto.post();
    EXPECT_DOUBLE_EQ(nf->cdsnota_fiscal_venda.fieldByName("PESO_BRUTO").asFloat(), 12.5);
}

// The save takes the highest stored number plus one. Header, lines, numero_documento and the audit
// text must all move to 16 together, since a line left at 15 would fall under the other invoice.
TEST_F(NotaJanelaTest, ANewInvoiceShownAs15IsStoredAs16WhenAnotherStoresItFirst) {
    nova(15);
    const V item{{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0},
                 {"ALIQUOTA_ICMS", 18.0}};
    linha(item);
    linha(item);
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL) "
            "VALUES (1, 1, 15, 'NF', '1')");
    nf->grava_nota_fiscal_venda();
    EXPECT_FALSE(nf->erro_gravacao);
    EXPECT_EQ(numero_documento, 16);
    // Each row comes back as one string with its columns joined by a bar. Row 15 was inserted
    // without a total, and the two lines of 10 make 20.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, TOTAL_NOTA FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("15|<null>"), QStringLiteral("16|20")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY SEQ")),
              (QStringList{QStringLiteral("16|1"), QStringLiteral("16|2")}));
    // Its rows and its product got their digests inside the save.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 16 AND HASH_MD5 IS NOT NULL "
                                    "AND HASH_MD5 <> '0'")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO WHERE HASH_MD5 IS NOT NULL")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO WHERE CADASTRO = 1 AND HASH_MD5 IS NOT NULL")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão")});
    // The audit text must carry the stored number; composed before the renumbering it would say
    // 15.
    EXPECT_TRUE(linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA"))
                    .join(QString())
                    .contains(QStringLiteral("[16]")));

    // A product altered outside the program keeps its invalid mark through the next save.
    executa("UPDATE CAD_PRODUTO SET DESCRICAO = 'ALTERADA' WHERE CADASTRO = 1");
    nf->estado_registro_nota = 0;
    nf->abre(1, 16);
    nf->cdsnota_fiscal_venda.edit();
    // The freight change only gives the save something to write; the product itself is not edited.
    nf->cdsnota_fiscal_venda.fieldByName("VALOR_FRETE").setValue(1.0);
    nf->cdsnota_fiscal_venda.post();
    nf->grava_nota_fiscal_venda();
    EXPECT_FALSE(nf->erro_gravacao);
    // Had the save simply computed fresh digests, the altered product would look valid again.
    EXPECT_EQ(linhas(QStringLiteral("SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_PRODUTO WHERE CADASTRO = 1")),
              QStringList{QStringLiteral("0|0")});
}

TEST_F(NotaJanelaTest, ARefusedLineRollsEverythingBackAndStaysPending) {
    nova(1);
    const V item{{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 10.0},
                 {"ALIQUOTA_ICMS", 18.0}};
    linha(item);
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ) VALUES (1, 1, 1, 1)");
    mensagens();
    nf->grava_nota_fiscal_venda();
    EXPECT_TRUE(nf->erro_gravacao);
    EXPECT_EQ(mensagens().size(), 1);
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("0")});
    // The changes may be cleared only once everything is stored, or the second save below would
    // find nothing to write.
    EXPECT_EQ(nf->cdsnota_fiscal_venda.changeCount(), 1);
    EXPECT_EQ(nf->cdsit_nota_venda_produto.changeCount(), 1);
    // The audit row of the failed try must be discarded; if kept, the second save would store it
    // too and the last check would find two rows.
    EXPECT_EQ(cdshistorico_sistema().changeCount(), 0);
    executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
    nf->grava_nota_fiscal_venda();
    EXPECT_FALSE(nf->erro_gravacao);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_PRODUTO")), QStringList{QStringLiteral("1|1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("1")});
}

// Each save is compared with the state left by the one before, so the price change is not reported
// again when a later save deletes and adds lines.
TEST_F(NotaJanelaTest, TheItemAuditComparesQuantitiesWithFourPlacesAndPricesWithThree) {
    empresa("GRAVA_HIST_ITEM_NOTA_VENDA = '2'");
    nova(1);
    for (double valor : {10.0004, 20.0, 30.0}) {
        linha({{"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", valor},
               {"ALIQUOTA_ICMS", 18.0}});
    }
    nf->grava_nota_fiscal_venda();
    ASSERT_FALSE(nf->erro_gravacao);
    nf->estado_registro_nota = 0;
    nf->abre(1, 1);
    auto& it = nf->cdsit_nota_venda_produto;
    // Reads the newest audit row again at each call, so it must be called after the save in
    // question.
    const auto ultimo = [&] {
        return linhasHistorico(QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO DESC")).value(0);
    };
    // Quantity 1 -> 1.00001 is no change at four places.
    it.first();
    it.edit();
    it.fieldByName("QUANTIDADE").setValue(1.00001);
    it.post();
    nf->grava_nota_fiscal_venda();
    EXPECT_FALSE(ultimo().contains(QStringLiteral("[PRODUTO "))) << ultimo().toStdString();
    // Price 10.0004 -> 10.0006 is one at three.
    it.first();
    it.edit();
    it.fieldByName("VALOR").setValue(10.0006);
    it.post();
    nf->grava_nota_fiscal_venda();
    // At three places the prices are 10.000 and 10.001; at two both would be 10.00 and the change
    // would go unnoticed.
    EXPECT_EQ(ultimo().count(QStringLiteral("[PRODUTO ")), 1) << ultimo().toStdString();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("[Alteração]")));
    // Deleting the second of three and adding a fourth: one exclusion, one inclusion, by SEQ.
    it.first();
    it.next();
    it.deleteRecord();
    linha({{"SEQ", 4}, {"PRODUTO", 1}, {"NATUREZA_OPERACAO", "5102"}, {"QUANTIDADE", 1.0}, {"VALOR", 5.0},
           {"ALIQUOTA_ICMS", 18.0}});
    nf->grava_nota_fiscal_venda();
    const QString texto = ultimo();
    EXPECT_EQ(texto.count(QStringLiteral("[PRODUTO ")), 2) << texto.toStdString();
    EXPECT_LT(texto.indexOf(QStringLiteral("[PRODUTO 2]")), texto.indexOf(QStringLiteral("[PRODUTO 4]")));
    EXPECT_LT(texto.indexOf(QStringLiteral("[Exclusão]")), texto.indexOf(QStringLiteral("[Inclusão]")));
}

// Plain functions, so no fixture or database is needed. The boolean passed with the kind decides
// whether a status word gets the kind's prefix: NFCE Gerada with it, a bare Faturada without.
TEST(NotaRegistroTest, KindsStatusWordsAndXmlPath) {
    EXPECT_EQ(tipo_documento_nota(QStringLiteral("NFe"), true).status_pendente, QStringLiteral("NFE Pendente"));
    EXPECT_EQ(tipo_documento_nota(QStringLiteral("NFe"), false).modelo, QStringLiteral("01"));
    EXPECT_EQ(tipo_documento_nota(QStringLiteral("NFCe"), true).coluna_serie, QStringLiteral("SERIE_NF_CONSUMIDOR"));
    EXPECT_EQ(tipo_documento_nota(QStringLiteral("NFSe"), true).modelo, QStringLiteral("57"));
    EXPECT_EQ(status_nota(QStringLiteral("NFCe"), true, QStringLiteral("Gerada")), QStringLiteral("NFCE Gerada"));
    EXPECT_EQ(status_nota(QStringLiteral("NFe"), false, QStringLiteral("Faturada")), QStringLiteral("Faturada"));
    EXPECT_TRUE(status_permite_exclusao(QStringLiteral("NFSE Pendente")));
    // The two permissions differ: a generated invoice can no longer be deleted but can still be
    // changed, and an authorised one cannot be changed.
    EXPECT_FALSE(status_permite_exclusao(QStringLiteral("NFE Gerada")));
    EXPECT_TRUE(status_permite_alteracao(QStringLiteral("NFE Gerada")));
    EXPECT_FALSE(status_permite_alteracao(QStringLiteral("NFE Autorizada")));
    const QString chave = QStringLiteral("35261211222333000181550010000000161000000168-nfe.xml");
    // The month folder is read from the key: after the leading 35, the digits 2612 become 202612.
    // The company number is padded to three digits.
    EXPECT_EQ(caminho_xml_nota(QStringLiteral("/srv"), 1, chave, true),
              QStringLiteral("/srv/NF-e/Empresa_001/202612/NFe/") + chave);
    // Slashes in the name are dropped, so the parent steps collapse into a plain file name inside
    // the NFe folder.
    EXPECT_EQ(caminho_xml_nota(QStringLiteral("/srv"), 1, QStringLiteral("../../x"), false),
              QStringLiteral("/srv/NF-e/Empresa_001/NFe/....x"));
}

}  // namespace nota_janela
}  // namespace zx::test

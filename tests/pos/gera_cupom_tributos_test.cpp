// The receipt generator's taxes of an item on a till database beside the server, with the
// printer simulator: PIS and COFINS at the company's rates only for an item subject to them, the
// approximate taxes of the product by its origin, and the coupon's head summing them over the
// items sold and leaving a cancelled one out.
#include "app/pos/estado_cupom.h"
#include "app/sessao.h"
#include "common/origem_dados.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "support/scripted_messages.h"

#include <memory>

namespace zx::test {
namespace gera_cupom_tributos {

struct ItemTributado {
    int produto;
    const char* pis_cofins;  // "2": subject to PIS and COFINS
    double valor;
    double quantidade;
};

class GeraCupomTributosTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"), QJsonArray{QStringLiteral("T1800")}}});
        ecf::registra_frente_caixa();
        ecf::le_tabela_aliquotas_impressora_fiscal();
        // A national product (origin 0) and an imported one (origin 1), each with its
        // approximate-tax rates: national, import, state, municipal.
        for (const char* s : {
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
                 "ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, "
                 "ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL) "
                 "VALUES (1, 1, '000', 13.45, 15.7, 18, 2.5)",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS, "
                 "ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, "
                 "ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL) "
                 "VALUES (1, 2, '100', 13.45, 15.7, 18, 2.5)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
                 "VEN_COMISSAO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
             }) {
            executaCaixa(s);
        }
        for (const char* s : {
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 2, '100')",
             }) {
            executa(s);
        }
        // The approximate taxes are read where the sale's lookups read: the till here.
        defineEmpresa(QStringLiteral("USA_DADOS_SINCRONIZADOS_ECF"), QStringLiteral("1"));
        defineEmpresa(QStringLiteral("UTILIZA_TRUNCAMENTO_VENDA"), QStringLiteral("1"));
        defineEmpresa(QStringLiteral("ALIQUOTA_ISS"), QStringLiteral("0"));
        defineEmpresa(QStringLiteral("ALIQUOTA_PIS"), QStringLiteral("0.65"));
        defineEmpresa(QStringLiteral("ALIQUOTA_COFINS"), QStringLiteral("3"));
        vendedor_cupom = 23;
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
        cliente_selecionado = 0;
        ecf::mostra_forma_pagamento = false;
        limpaDiario();
    }
    void TearDown() override {
        gerador_.reset();
        vendedor_cupom = numero_documento = cliente_selecionado = ano_atual = 0;
        numero_cupom_impressora = numero_cupom_frente_caixa = 0;
        tipo_documento.clear();
        serie_documento.clear();
        tipo_documento_cupom.clear();
        ignora_contadores_cupom = false;
        totais_acumulados_cupom.fill(0);
        origem_dados = QStringLiteral("Servidor");
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }
    Tfrmmov_gera_cupom_fiscal& cria() {
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        return *gerador_;
    }
    static void vende(Tfrmmov_gera_cupom_fiscal& g, const ItemTributado& i) {
        g.adiciona_item_cupom(i.produto, QStringLiteral("789"), QStringLiteral("CANETA"),
                              QStringLiteral("REF"), QStringLiteral("UN"), QStringLiteral("000"),
                              QString::fromLatin1(i.pis_cofins), QStringLiteral("Produto"),
                              QStringLiteral("A"), QStringLiteral("T"), i.valor, i.quantidade, 0,
                              18, 1, 1);
        g.vende_item_cupom();
    }

    std::unique_ptr<Tfrmmov_gera_cupom_fiscal> gerador_;
};

// Item by item: BASE_PIS|VALOR_PIS|BASE_COFINS|VALOR_COFINS, then the four approximate taxes
// (national, import, state, municipal) of the item's total.
TEST_F(GeraCupomTributosTest, AnItemCarriesItsPisCofinsAndApproximateTaxes) {
    const struct {
        const char* nome;
        ItemTributado item;
        const char* linha;
    } casos[] = {
        {"national, subject to PIS and COFINS",
         {1, "2", 33.33, 3},
         "99.99|0.65|99.99|3.00|13.449|0.000|17.998|2.500"},
        {"national, not subject",
         {1, "1", 33.33, 3},
         "0.00|0.00|0.00|0.00|13.449|0.000|17.998|2.500"},
        {"imported, subject", {2, "2", 10, 2}, "20.00|0.13|20.00|0.60|0.000|3.140|3.600|0.500"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Tfrmmov_gera_cupom_fiscal& g = cria();
        ASSERT_FALSE(cupom_interrompido);
        vende(g, c.item);
        EXPECT_EQ(linhasCaixa("SELECT CAST(BASE_PIS AS NUMERIC(15,2)), "
                              "CAST(VALOR_PIS AS NUMERIC(15,2)), CAST(BASE_COFINS AS "
                              "NUMERIC(15,2)), CAST(VALOR_COFINS AS NUMERIC(15,2)), "
                              "CAST(VALOR_IMPOSTO_NACIONAL AS NUMERIC(15,3)), "
                              "CAST(VALOR_IMPOSTO_IMPORTACAO AS NUMERIC(15,3)), "
                              "CAST(VALOR_IMPOSTO_ESTADUAL AS NUMERIC(15,3)), "
                              "CAST(VALOR_IMPOSTO_MUNICIPAL AS NUMERIC(15,3)) "
                              "FROM MOV_IT_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.linha)});
        gerador_.reset();
        ecf::cancela_cupom_fiscal();
        executaCaixa("DELETE FROM MOV_IT_CUPOM_FISCAL");
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL_ANDAMENTO");
        limpaDiario();
        caixas();
    }
}

// Three items sold, the second cancelled: the head holds the sums of the other two, taxes and
// totals alike, each to the cent.
TEST_F(GeraCupomTributosTest, TheHeadSumsTheTaxesOfTheItemsSoldWithoutTheCancelledOne) {
    Tfrmmov_gera_cupom_fiscal& g = cria();
    ASSERT_FALSE(cupom_interrompido);
    vende(g, {1, "2", 33.33, 3});
    vende(g, {1, "2", 50, 1});
    g.cancela_ultimo_item();
    vende(g, {2, "2", 10, 2});
    EXPECT_EQ(linhasCaixa("SELECT CAST(BASE_PIS AS NUMERIC(15,2)), CAST(VALOR_PIS AS "
                          "NUMERIC(15,2)), CAST(BASE_COFINS AS NUMERIC(15,2)), "
                          "CAST(VALOR_COFINS AS NUMERIC(15,2)), "
                          "CAST(VALOR_IMPOSTO_NACIONAL AS NUMERIC(15,3)), "
                          "CAST(VALOR_IMPOSTO_IMPORTACAO AS NUMERIC(15,3)), "
                          "CAST(VALOR_IMPOSTO_ESTADUAL AS NUMERIC(15,3)), "
                          "CAST(VALOR_IMPOSTO_MUNICIPAL AS NUMERIC(15,3)), "
                          "CAST(TOTAL_PRODUTO AS NUMERIC(15,2)), "
                          "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral(
                  "119.99|0.78|119.99|3.60|13.450|3.140|21.600|3.000|119.99|119.99")});
}

}  // namespace gera_cupom_tributos
}  // namespace zx::test

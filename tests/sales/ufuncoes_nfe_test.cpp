/*
 * Checks the tax rules applied to a sales invoice: interstate, product, destination and poverty
 * fund rates, the sharing percentage, the next invoice number and the purpose code. The rate tests
 * start from a combination that yields a rate and then vary the inputs, so an expected 0 marks a
 * gate that has closed. Rates such as 19 or 25 are not among the arguments, so they must agree
 * with the data behind the fixture. The sharing and numbering tests insert their own invoices
 * between checks, which makes the order of those steps significant.
 */
#include "app/regras_nfe.h"
#include "sales/fixture_nota_venda.h"
#include "sales/ufuncoes_nfe.h"

namespace zx::test {
namespace {

using RegrasNfeTest = NotaVendaTest;

TEST_F(RegrasNfeTest, InterstateRateFollowsThe7And12RuleAndImportedGoodsGet4) {
    struct Caso {
        const char* natureza;
        const char* consumidor;
        const char* origem;
        const char* destino;
        // The first digit matters by itself: from SP to BA, 000 gives 7 while 100 and 200 give 4.
        // The last two digits decide incidence, so 040 gives 0 although the own rate is 18.
        const char* tributo;
        // A rate of 0 closes the gate under 000, but not for nature 5405 under 060, where the
        // result is still 7.
        double aliquota;
        double esperado;
    };
    const Caso casos[] = {
        {"5102", "2", "SP", "BA", "000", 18, 7},
        {"5102", "2", "SP", "BA", "100", 18, 4},
        {"5102", "2", "SP", "BA", "200", 18, 4},
        {"5102", "2", "SP", "MG", "000", 18, 12},
        {"5102", "2", "ES", "SP", "000", 18, 12},
        {"5102", "2", "SP", "EX", "000", 18, 0},   // abroad: the gate fails
        {"5102", "2", "SP", "SP", "000", 18, 0},   // same state
        {"5102", "1", "SP", "BA", "000", 18, 0},   // not a final consumer
        {"5102", "2", "SP", "BA", "040", 18, 0},   // exempt situation
        {"5102", "2", "SP", "BA", "000", 0, 0},    // no own rate
        {"5405", "2", "SP", "BA", "060", 0, 7},    // substitution counts as incidence
        {"9999", "2", "SP", "BA", "000", 18, 0},   // unknown nature
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(obtem_aliquota_interestadual(c.natureza, c.consumidor, c.origem, c.destino, c.tributo, c.aliquota),
                  c.esperado)
            << c.natureza << " " << c.origem << ">" << c.destino << " " << c.tributo;
    }
    // The freight-document rule has no 4 % case.
    EXPECT_EQ(obtem_aliquota_interestadual_cte("5102", "2", "SP", "BA"), 7);
    EXPECT_EQ(obtem_aliquota_interestadual_cte("5102", "2", "SP", "EX"), 0);
}

TEST_F(RegrasNfeTest, LineIcmsRateComesFromTheBuyersStateOnlyForARegisteredCompany) {
    struct Caso {
        const char* natureza;
        const char* consumidor;
        const char* documento;
        // Besides marking a registered company, this decides the 060 rows: for consumer 2, ISENTO
        // keeps the product's 17 while the number 123 gives 0.
        const char* ie;
        const char* cliente;
        const char* tributo;
        // The usual 17 differs from the 12 and 18 expected from the states, so the result shows
        // which source was used.
        double produto;
        double esperado;
    };
    const Caso casos[] = {
        {"5102", "1", "12.345.678/0001-95", "123456", "MG", "000", 17, 12},  // CNPJ with IE: buyer's state
        {"5102", "1", "123.456.789-09", "", "MG", "000", 17, 18},            // CPF: company's state
        {"5102", "1", "12.345.678/0001-95", "", "MG", "000", 17, 18},        // CNPJ without IE
        {"5102", "1", "12.345.678/0001-95", "123456", "SP", "000", 17, 17},  // same state: product's
        {"5102", "1", "", "", "SP", "000", 0, 0},                            // no product rate
        {"5949", "1", "", "", "SP", "000", 17, 0},                           // nature's 040 overrides
        {"5405", "2", "", "ISENTO", "SP", "000", 17, 17},                    // 060 to an exempt consumer
        {"5405", "2", "", "123", "SP", "000", 17, 0},                        // 060 otherwise
        {"9999", "1", "", "", "SP", "000", 17, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(obtem_aliquota_icms_produto(c.natureza, c.consumidor, c.documento, c.ie, "SP", c.cliente, c.tributo,
                                              c.produto),
                  c.esperado)
            << c.natureza << " " << c.documento << " " << c.cliente;
    }
    // Nature 5101 lets the product's 10 through; 5102 and the unknown 9999 turn the same 10 into
    // 0.
    EXPECT_EQ(obtem_aliquota_ipi_produto("5101", 10), 10);
    EXPECT_EQ(obtem_aliquota_ipi_produto("5102", 10), 0);
    EXPECT_EQ(obtem_aliquota_ipi_produto("9999", 10), 0);
}

TEST_F(RegrasNfeTest, DestinationAndPovertyFundRatesUseTheClassificationFirst) {
    // The function reports through this global as well as by its return value. Starting from 99
    // proves that the call itself writes the 0 expected below, and does not merely leave an old
    // value alone.
    legislacao_aliquota_destino = 99;
    EXPECT_EQ(obtem_aliquota_icms_destino("5102", "2", "61091000", "SP", "BA", "000", 18), 19);
    EXPECT_EQ(legislacao_aliquota_destino, 0);
    // This classification gets 25 where the previous one got 19 for the same states, and leaves 7
    // in the global. A caller that needs that value must read it before the next call overwrites
    // it.
    EXPECT_EQ(obtem_aliquota_icms_destino("5102", "2", "22030000", "SP", "BA", "000", 18), 25);
    EXPECT_EQ(legislacao_aliquota_destino, 7);
    // Substitution incidence opens the destination rates even without own ICMS.
    EXPECT_EQ(obtem_aliquota_icms_destino("5405", "2", "61091000", "SP", "BA", "060", 0), 19);
    EXPECT_EQ(obtem_aliquota_fcp("5405", "2", "SP", "BA", "060", 0), 2);
    EXPECT_EQ(obtem_aliquota_icms_destino("5102", "2", "61091000", "SP", "EX", "000", 18), 0);
    // Nature 5949 closes the destination rate even with situation 000 and an own rate of 18.
    EXPECT_EQ(obtem_aliquota_icms_destino("5949", "2", "61091000", "SP", "BA", "000", 18), 0);
    EXPECT_EQ(obtem_aliquota_fcp("5102", "2", "SP", "BA", "000", 18), 2);
    EXPECT_EQ(obtem_aliquota_fcp("5102", "2", "SP", "MG", "000", 18), 0);
    EXPECT_EQ(obtem_aliquota_fcp("5102", "1", "SP", "BA", "000", 18), 0);
    // The freight-document variants take no tax situation or own rate, and 5949 does not close
    // them: the same nature that gave 0 above gives 25 here.
    EXPECT_EQ(obtem_aliquota_icms_destino_cte("5949", "2", "22030000", "SP", "BA"), 25);
    EXPECT_EQ(obtem_aliquota_fcp_cte("5949", "2", "SP", "BA"), 2);
}

TEST_F(RegrasNfeTest, SharingFollowsTheYearOfTheReturnedInvoice) {
    const QString nc = QStringLiteral("NÃO CONTRIBUINTE");
    const QString dev = QStringLiteral("Devolução");
    // Without an invoice year the result depends on the day the test runs: -1 up to the end of
    // 2018 and 100 from 2019 on.
    const double hoje = QDate::currentDate().year() <= 2018 ? -1 : 100;
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, "Normal", "6108", 0, 1, 1), hoje);
    // For a return, the year passed in replaces the current one, so these results stay fixed
    // whenever the test runs: 2015 to 2018 climb from 20 to 80 in steps of 20.
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 2016, 1, 1), 40);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 2015, 1, 1), 20);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 2017, 1, 1), 60);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 2018, 1, 1), 80);
    // A year before the steps begin falls through to 100, not to the lowest step of 20.
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 2014, 1, 1), 100);
    // Gates: contributor, same state, abroad, nature without sharing, exempt nature.
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", "CONTRIBUINTE", "Normal", "6108", 0, 1, 1), 0);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "SP", "2", nc, "Normal", "6108", 0, 1, 1), 0);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "EX", "2", nc, "Normal", "6108", 0, 1, 1), 0);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "1", nc, "Normal", "6108", 0, 1, 1), 0);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, "Normal", "5102", 0, 1, 1), 0);
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, "Normal", "5949", 0, 1, 1), 0);
    EXPECT_EQ(obtem_percentual_partilha_icms_cte("SP", "BA", "2", nc, "6108"), hoje);
    EXPECT_EQ(obtem_percentual_partilha_icms_cte("SP", "BA", "2", nc, "5102"), 0);

    // A return of an invoice issued in 2016, found through its referenced document.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "EMISSAO) VALUES (1, 1, 7, 'NF', '1', '2016-05-10')");
    // The returning invoice is dated 2019 on purpose: its own year would give 100, so the 40
    // expected below can come only from invoice 7, issued in 2016.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "EMISSAO) VALUES (1, 1, 30, 'NF', '1', '2019-03-01')");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, SERIE_NOTA_FISCAL, "
            "NUMERO_NOTA_FISCAL) VALUES (1, 1, 30, 1, 1, 7)");
    // Year 0 makes the function look the year up, going from invoice 30 through its reference to
    // invoice 7.
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 0, 1, 30), 40);
    // Invoice 31 has no reference to follow, so the result falls back to the one for the current
    // date.
    EXPECT_EQ(obtem_percentual_partilha_icms("SP", "BA", "2", nc, dev, "6108", 0, 1, 31), hoje);
}

TEST_F(RegrasNfeTest, NumbersAndPurposeCodes) {
    // An empty series starts at 1.
    EXPECT_EQ(gera_proximo_numero_nota_fiscal_venda(1), 1);
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL) "
            "VALUES (1, 1, 15, 'NFC', '1')");
    EXPECT_EQ(gera_proximo_numero_nota_fiscal_venda(1), 16);  // every kind shares the series
    EXPECT_EQ(gera_proximo_numero_nota_fiscal_venda(2), 1);
    // The text must match exactly, including case: an empty text and "normal" both end in 3, the
    // same code as "Ajuste", so a misspelt purpose raises no error.
    const std::pair<const char*, int> finalidades[] = {
        {"Normal", 1}, {"Complementar", 2}, {"Devolução", 4}, {"Ajuste", 3}, {"", 3}, {"normal", 3}};
    for (const auto& [texto, codigo] : finalidades) {
        EXPECT_EQ(converte_finalidade_nfe(QString::fromUtf8(texto)), codigo) << texto;
    }
}

}  // namespace
}  // namespace zx::test

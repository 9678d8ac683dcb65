// A saved invoice's referenced paper invoice, CT-e and fiscal coupon (with its receipt's cash
// register), its delivery place with a CNPJ and its substitute's registration, as the NF-e the
// component signs and validates carries them.
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "support/schemas.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Each test saves an invoice that differs from the base one only in the columns under test, then
// searches the signed XML for literal fragments.
class GeraNfeReferenciasTest : public NotaVendaTest {
protected:
    void SetUp() override {
        // Stands before the base SetUp, so that no database is prepared when the macro leaves this
        // function.
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        prepara_emissao_nfe();
    }
    // Saves one invoice with a single unchanged base line, generates it and returns the signed
    // XML. The checks inside are EXPECT because ASSERT needs a void function. An empty result
    // means the component does not hold exactly one document, so callers assert on that before
    // searching.
    std::string gera(int numero, const ColunasNota& cabecalho, const std::vector<ColunasNota>& referenciadas) {
        grava_nota_teste(numero, cabecalho, {{}}, referenciadas);
        EXPECT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QStringLiteral("NFe")));
        fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
        return componente.NotasFiscais.Count() == 1 ? componente.NotasFiscais.ObtemItem(0).XMLAssinado
                                                    : std::string();
    }
};

TEST_F(GeraNfeReferenciasTest, EachReferencedModelFillsItsOwnGroup) {
    // Matches the 2D case below by coupon 123 and counter 4. The expected nECF 007 is this row's
    // CAIXA, not the 9 in the reference's NUMERO_ECF.
    executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, "
            "NUMERO_CONTADOR_CUPOM_FISCAL, CLIENTE, STATUS, TIPO_DOCUMENTO, EMISSAO, NUMERO_SERIE_CRIPTOGRAFADO, "
            "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '007', 2026, 9, 123, 4, 1, "
            "'Faturado', 'RV', '2026-11-20', 'X', 'X', 'X')");
    struct Caso {
        const char* modelo;
        std::vector<ColunasNota> linhas;
        std::vector<const char*> contem;
    };
    // The inputs are deliberately not in their final form. A CNPJ of 13 digits is filled with a
    // leading zero to 14, 5 November 2026 becomes 2611, coupon 123 becomes 000123, and the CT-e
    // file name loses its prefix and ending, which leaves the key of 44 digits.
    const Caso casos[] = {
        {"01",
         {{{"SEQ", 1}, {"CODIGO_ESTADO_IBGE", 35}, {"EMISSAO", QDate(2026, 11, 5)}, {"CNPJ_CPF", "1.222.333/0001-81"},
           {"SERIE_NOTA_FISCAL", 2}, {"NUMERO_NOTA_FISCAL", 55}}},
         {"<refNF><cUF>35</cUF><AAMM>2611</AAMM><CNPJ>01222333000181</CNPJ><mod>01</mod><serie>2</serie>"
          "<nNF>55</nNF></refNF>"}},
        {"57",
         {{{"SEQ", 1}, {"IDENTIFICACAO_ARQUIVO_XML", "CTe35261211222333000181570010000000011000000017-cte.xml"}}},
         {"<NFref><refCTe>35261211222333000181570010000000011000000017</refCTe></NFref>"}},
        {"2D",
         {{{"SEQ", 1}, {"NUMERO_CUPOM_FISCAL", 123}, {"NUMERO_ECF", 9}, {"NUMERO_CONTADOR_CUPOM_FISCAL", 4}}},
         {"<refECF><mod>2D</mod><nECF>007</nECF><nCOO>000123</nCOO></refECF>"}},
    };
    // Raised before use, so the cases are invoices 71 to 73; they share one database and need
    // different numbers.
    int numero = 70;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const std::string xml = gera(++numero, {{"MODELO_NOTA_REFERENCIADA", c.modelo}}, c.linhas);
        ASSERT_FALSE(xml.empty());
        for (const char* parte : c.contem) {
            EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
        }
    }
}

TEST_F(GeraNfeReferenciasTest, TheDeliveryPlaceOfACompanyAndTheSubstitutesRegistration) {
    // Holds what both invoices share. The delivery place's own registration is left out, since it
    // is the one column in which they differ.
    const ColunasNota entrega{{"ENDERECO_ENTREGA_CLIENTE", "RUA DA ENTREGA"},
                              {"NUMERO_END_ENTREGA_CLIENTE", "200"},
                              {"BAIRRO_ENTREGA_CLIENTE", "BRÁS"},
                              {"CEP_ENTREGA_CLIENTE", "03001-000"},
                              {"CIDADE_ENTREGA_CLIENTE", 3550308},
                              {"NOME_CIDADE_ENTREGA_CLIENTE", "SÃO PAULO"},
                              {"ESTADO_ENTREGA_CLIENTE", "SP"},
                              {"NOME_LOCAL_ENTREGA", "DEPÓSITO CENTRAL"},
                              {"CNPJ_CPF_LOCAL_ENTREGA_CLIENTE", "11.222.333/0001-81"},
                              {"INSCRICAO_ESTADUAL_ST", "110.042.490.114"}};
    ColunasNota contribuinte = entrega;
    contribuinte.push_back({"IE_LOCAL_ENTREGA_CLIENTE", "110042490114"});
    const std::string xml = gera(81, contribuinte, {});
    ASSERT_FALSE(xml.empty());
    // Accents and punctuation are expected to go: BRÁS becomes BRAS and 03001-000 becomes
    // 03001000. The delivery group is matched in two pieces, which leaves open what stands between
    // CEP and IE.
    for (const char* parte : {"<IEST>110042490114</IEST>",
                              "<entrega><CNPJ>11222333000181</CNPJ><xNome>DEPOSITO CENTRAL</xNome>"
                              "<xLgr>RUA DA ENTREGA</xLgr><nro>200</nro><xBairro>BRAS</xBairro>"
                              "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>03001000</CEP>",
                              "<IE>110042490114</IE></entrega>"}) {
        EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
    }

    ColunasNota isento = entrega;
    isento.push_back({"IE_LOCAL_ENTREGA_CLIENTE", "ISENTO"});
    const std::string sem_ie = gera(82, isento, {});
    ASSERT_FALSE(sem_ie.empty());
    const size_t inicio = sem_ie.find("<entrega>");
    // Has to stop the test here, because substr throws when its start is npos.
    ASSERT_NE(inicio, std::string::npos) << sem_ie;
    // The search is limited to the delivery group, as an IE tag elsewhere in the document would
    // say nothing about this rule.
    const std::string grupo = sem_ie.substr(inicio, sem_ie.find("</entrega>") - inicio);
    EXPECT_EQ(grupo.find("<IE>"), std::string::npos) << grupo;
}

}  // namespace
}  // namespace zx::test

// What a saved invoice's carrier, volume, collection address, cubage and the program's maker
// become in its NF-e: the carrier's document and exempt registration, the plate of an internal
// sale, the one volume, the texts the additional information gathers and the technical
// responsible, each checked in the signed document the authority's schema accepts.
#include "app/udm.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"
#include "support/schemas.h"

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Runs on the sales fixture with the NF-e issuer data added, and turns a set of header columns
// into the signed XML of the resulting invoice.
class GeraNfeTransporteTextosTest : public NotaVendaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        NotaVendaTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be checked here before the preparation touches the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        prepara_emissao_nfe();
    }
    // Saves the invoice, generates its NF-e and returns the signed text. It returns an empty
    // string unless the component holds exactly one document, so callers assert that the result
    // isn't empty before searching it.
    std::string gera(int numero, const ColunasNota& cabecalho) {
        // The inner braces are one empty item, which gives one default product line; the last pair
        // means no referenced rows.
        grava_nota_teste(numero, cabecalho, {{}}, {});
        // EXPECT, because the ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, numero, QStringLiteral("NFe")));
        fiscal::TZxNFe& componente = fiscal::componentes_fiscais().ZxNFe1;
        return componente.NotasFiscais.Count() == 1 ? componente.NotasFiscais.ObtemItem(0).XMLAssinado
                                                    : std::string();
    }
};

TEST_F(GeraNfeTransporteTextosTest, CarrierVolumeCubageCollectionAddressAndTechnicalResponsible) {
    // As the two invoices show, '2' prints the cubage and '1' leaves it out.
    executa("UPDATE CAD_EMPRESA SET IMPRIME_CUBAGEM_NFE = '2' WHERE CADASTRO = 1");
    // The open dataset still holds the row it fetched earlier; reopening it fetches the changed
    // setting.
    dm->qryempresa.close();
    dm->qryempresa.open();
    // Cleared first, so that the row inserted next is the only one the reopened query can return.
    executa("DELETE FROM CAD_SOFTWARE_HOUSE");
    executa("INSERT INTO CAD_SOFTWARE_HOUSE (CADASTRO, NOME, ENDERECO, BAIRRO, NOME_CIDADE, ESTADO, CNPJ, "
            "INSCRICAO_ESTADUAL, INSCRICAO_MUNICIPAL, FONE, PESSOA_CONTATO, NOME_SOFTWARE, VERSAO_SOFTWARE, "
            "ARQUIVO_EXECUTAVEL, NUMERO_LAUDO_PAF_ECF, EMAIL) VALUES (1, 'ZENTORIX SISTEMAS', 'RUA', 'CENTRO', "
            "'SAO PAULO', 'SP', '11222333000181', '1', '1', '(11)3333-4444', 'MARIA SOUZA', 'ZENTORIX', '1.0', "
            "'ZX', 'L1', 'suporte@zentorix.com.br')");
    dm->qrysoftware_house.close();
    dm->qrysoftware_house.open();
    // Several inputs are deliberately untidy: " isenta " must become ISENTO, the plate loses its
    // hyphen, accents are dropped, and the stored freight mode 4 comes out as modFrete 1.
    const std::string xml =
        gera(61, {{"TRANSPORTADORA", 1}, {"NOME_TRANSPORTADORA", "TRANSPORTES SÃO JOÃO"},
                  {"CNPJ_CPF_TRANSPORTADORA", "11.222.333/0001-81"}, {"IE_RG_TRANSPORTADORA", " isenta "},
                  {"ENDERECO_TRANSPORTADORA", "RUA DAS ÁRVORES, 5"}, {"NOME_CIDADE_TRANSPORTADORA", "SÃO PAULO"},
                  {"ESTADO_TRANSPORTADORA", "SP"}, {"MODALIDADE_FRETE", 4}, {"PLACA", "ABC-1D23"},
                  {"UF_PLACA", "SP"}, {"VOLUME", 3.0}, {"ESPECIE", "CAIXA"}, {"MARCA", " "},
                  {"PESO_LIQUIDO", 10.5}, {"PESO_BRUTO", 12.25}, {"CUBAGEM", 1234.5},
                  {"ENDERECO_COBRANCA_CLIENTE", "RUA DA COBRANCA"}, {"NUMERO_END_COBRANCA_CLIENTE", "10"},
                  {"BAIRRO_COBRANCA_CLIENTE", "CENTRO"}, {"CEP_COBRANCA_CLIENTE", "01001-000"},
                  {"NOME_CIDADE_COBRANCA_CLIENTE", "SAO PAULO"}, {"ESTADO_COBRANCA_CLIENTE", "SP"}});
    ASSERT_FALSE(xml.empty());
    // Most fragments span neighbouring elements, so they check order and adjacency as well as
    // values. Formatting is covered too: 12.25 becomes 12.250 in the weight, and 1234.5 becomes
    // 1.234,500 in the text.
    for (const char* parte :
         {"<modFrete>1</modFrete>",
          "<transporta><CNPJ>11222333000181</CNPJ><xNome>TRANSPORTES SAO JOAO</xNome><IE>ISENTO</IE>"
          "<xEnder>RUA DAS ARVORES, 5</xEnder><xMun>SAO PAULO</xMun><UF>SP</UF></transporta>",
          "<veicTransp><placa>ABC1D23</placa><UF>SP</UF></veicTransp>",
          "<vol><qVol>3</qVol><esp>CAIXA</esp><pesoL>10.500</pesoL><pesoB>12.250</pesoB></vol>",
          "<infCpl>MD-5: ;", "CUBAGEM: 1.234,500 M3; ;",
          "DADOS DA COBRANCA..: RUA DA COBRANCA, 10, CENTRO - 01001-000 - SAO PAULO - SP;",
          "<infRespTec><CNPJ>11222333000181</CNPJ><xContato>MARIA SOUZA</xContato>"
          "<email>suporte@zentorix.com.br</email><fone>1133334444</fone></infRespTec>"}) {
        EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
    }
    // The brand was saved as a single space, which must give no element rather than an empty one.
    EXPECT_EQ(xml.find("<marca>"), std::string::npos);

    // An interstate sale carries no plate; without the company's cubage setting the text has none.
    executa("UPDATE CAD_EMPRESA SET IMPRIME_CUBAGEM_NFE = '1' WHERE CADASTRO = 1");
    dm->qryempresa.close();
    dm->qryempresa.open();
    // Operation 6102 replaces the default 5102 while the customer stays in SP, so the code alone
    // marks the sale as interstate. The plate and a cubage of 2.0 are still saved, so their
    // absence below comes from the rules and not from missing data.
    const std::string interestadual =
        gera(62, {{"NATUREZA_OPERACAO_01", "6102"}, {"TRANSPORTADORA", 1}, {"NOME_TRANSPORTADORA", "TRANSP"},
                  {"CNPJ_CPF_TRANSPORTADORA", "529.982.247-25"}, {"PLACA", "ABC1D23"}, {"UF_PLACA", "SP"},
                  {"CUBAGEM", 2.0}});
    ASSERT_FALSE(interestadual.empty());
    // The carrier's document has 11 digits here, so it goes out as CPF; the 14 digits of the first
    // invoice gave a CNPJ.
    EXPECT_NE(interestadual.find("<transporta><CPF>52998224725</CPF>"), std::string::npos) << interestadual;
    EXPECT_EQ(interestadual.find("<veicTransp>"), std::string::npos) << interestadual;
    EXPECT_EQ(interestadual.find("CUBAGEM"), std::string::npos) << interestadual;
}

}  // namespace
}  // namespace zx::test

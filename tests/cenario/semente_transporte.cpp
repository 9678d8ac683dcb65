// The carrier's records, written by the scenario's seed.
#include "cenario/estacao_transporte.h"

#include "app/udm.h"
#include "support/janela_teste.h"

namespace zx::test::cenario {
namespace {

// The screens are listed apart from the loop that grants them, so a new transport screen needs
// only its name here.
const char* const kTelasTransporte[] = {
    "frmmov_conhecimento_transporte",
    "frmmov_conhecimento_transporte_gerenciar_cte",
    "frmmov_manifesto_documento_fiscal",
    "frmmov_manifesto_documento_fiscal_gerenciar",
};

}  // namespace

// The order of the statements matters: country 1058 comes before the city, tribute '000' before
// the nature that uses it, carrier 800 before its vehicle and driver, route 5 before its state.
// City 3550308 is used by three of the people but not written here, so it has to come from
// elsewhere in the database.
void semeiaTransporte() {
    // Without MATCHING, Firebird matches an UPDATE OR INSERT on the primary key, so the country,
    // city, tribute and nature may already exist. The plain INSERTs take their keys to be free.
    // The trip runs from city 3550308 to 3509502, both in SP, which is why the route lists one
    // state and the nature is an in-state one.
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME) VALUES (1058, 'BRASIL')",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3509502, "
             "'CAMPINAS', 'SP', 1058)",
             "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', "
             "'TRIBUTADA')",
             "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
             "INCIDE_ICMS, TRIBUTO_ICMS, "
             "DESCRICAO_NOTA_FISCAL) VALUES (1, '5.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE', "
             "'2', '000', "
             "'PREST. SERV. TRANSPORTE')",
             // The carrier is the company itself; its tractor and the route of the trip.
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, CIDADE, TIPO_TRANSPORTADORA, "
             "TRA_RNTRC) VALUES (800, "
             "'TRANSPORTES AGUIA LTDA', '11.222.333/0001-81', 3550308, '2', '12345678')",
             "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, "
             "ESTADO_PLACA, TARA, "
             "CAPACIDADE_KG) VALUES (800, 1, 'Tração', 'ABC1D23', 'SP', 8000, 0)",
             "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'CAPITAL - INTERIOR')",
             "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (5, 1, 'SP')",
             "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, NOME, CPF, TRANSPORTADORA) VALUES (1, "
             "'JOAO DA ESTRADA', "
             "'529.982.247-25', 800)",
             // The shipper, the shop it sends to and the wholesaler who pays the freight.
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, CEP, CIDADE, "
             "CNPJ_CPF, IE_RG, TIPO_IE, "
             "BAIRRO, FONE_01, PAIS, CONSUMIDOR_FINAL, CLI_BLOQUEAR_VENDA_CREDIARIO, TIPO_CLIENTE) "
             "VALUES (701, "
             "'FABRICA DE MOVEIS LTDA', 'RUA DAS FLORES', '10', '01001-000', 3550308, "
             "'11.444.777/0001-61', "
             "'110.042.490.114', 'CONTRIBUINTE', 'CENTRO', '(11) 3333-4444', 1058, '1', '1', '2')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, CEP, CIDADE, "
             "CNPJ_CPF, IE_RG, TIPO_IE, "
             "BAIRRO, FONE_01, PAIS, CONSUMIDOR_FINAL, CLI_BLOQUEAR_VENDA_CREDIARIO, TIPO_CLIENTE) "
             "VALUES (702, "
             "'LOJA DE CAMPINAS LTDA', 'RUA DOIS', '20', '13.100-000', 3509502, "
             "'22.333.444/0001-81', NULL, 'ISENTO', "
             "'CENTRO', '(11) 3333-4444', 1058, '1', '1', '2')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, CEP, CIDADE, "
             "CNPJ_CPF, IE_RG, TIPO_IE, "
             "BAIRRO, FONE_01, PAIS, CONSUMIDOR_FINAL, CLI_BLOQUEAR_VENDA_CREDIARIO, TIPO_CLIENTE) "
             "VALUES (705, "
             "'ATACADO PAGADOR LTDA', 'RUA QUATRO', '40', '01001-000', 3550308, "
             "'44.555.666/0001-81', "
             "'110.042.490.114', 'CONTRIBUINTE', 'CENTRO', '(11) 3333-4444', 1058, '1', '1', '2')",
         }) {
        // The statements are fixed text, so a code changed in one must be changed by hand in the
        // others: 800 stands in the carrier, its vehicle and its driver.
        dm->Firebird.execute(sql);
    }
    // The certificates are copied from the NF-e column of the same row, so that one must be stored
    // before this runs; otherwise both copies are NULL. '12345678' repeats the registration given
    // to carrier 800, and '5.353.01' the nature written above, so each pair must change together.
    // 'Homologação' is the tax authority's test environment. Setting REMETENTE_PADRAO_CTE to NULL
    // clears any default sender left there.
    dm->Firebird.execute(
        "UPDATE CAD_EMPRESA SET AMBIENTE_CTE = 'Homologação', REGISTRO_TRANSPORTE_RODOVIARIO = "
        "'12345678', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'Pago', PRODUTO_PADRAO_CTE = 'MÓVEIS', "
        "TOMADOR_CTE = 'Remetente', REMETENTE_PADRAO_CTE = NULL, CFOP_CTE_INTERNA = '5.353.01', "
        "SERIE_MDFE = 1, AMBIENTE_MDFE = 'Homologação', "
        "CERTIFICADO_DIGITAL_CTE = CERTIFICADO_DIGITAL_NFE, "
        "CERTIFICADO_DIGITAL_MDFE = CERTIFICADO_DIGITAL_NFE WHERE CADASTRO = 1");
    for (const char* tela : kTelasTransporte) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
}

}  // namespace zx::test::cenario

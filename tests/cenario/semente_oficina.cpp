// The workshop's part of the seed: the vehicle the counter's customer owns, the attendant, the
// counter's products sold as parts at a price, their stock committed by open orders, and what
// "Nota" hands the invoice window (natures, series, collection instruction, cost centre and
// account of the orders).
#include "cenario/estacao_oficina.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "support/janela_teste.h"

#include <initializer_list>
#include <string>

namespace zx::test::cenario {

// Writes natures first, then records and company settings, then screen rights. In the long list
// what is referred to comes before what refers to it: brand 61 before model 61, the model before
// the vehicle, the vehicle before its owner row. The counter's two products must exist already,
// since an UPDATE that finds no row changes nothing.
void semeiaOficina() {
    const std::string veiculo = std::to_string(kVeiculoOficina);
    // A CFOP beginning with 5 is for operations inside the state and one beginning with 6 for
    // other states, so each operation comes as a pair. TIPO_CONTROLE_ESTOQUE 'Saída' is the value
    // by which confereEstoque subtracts the quantities of items invoiced under these natures.
    for (const char* cfop : {"5933", "6933", "5929", "6929"}) {
        dm->Firebird.execute(
            std::string(
                "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                "DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
                "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TIPO_CONTROLE_ESTOQUE, "
                "TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
                "GERA_PARTILHA_ICMS, GERA_DUPLICATA) VALUES (1, '") +
            cfop + "', 'OFICINA " + cfop +
            "', 'PRESTACAO', '1', '1', '1', '2', 'Saída', '000', '2', "
            "'1', '1', '1', '2')");
    }
    // The last statement points the company at instruction 3, cost centre 5, account '3.1.01' and
    // natures 5933 and 5929, all written before it; a code changed there must be changed in its
    // own row too. ESTOQUE_EMPENHADO starts at 0 rather than NULL because in SQL a quantity added
    // to NULL stays NULL.
    for (
        const std::string& s : std::initializer_list<std::string>{
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA, "
            "VEN_INATIVO, "
            "TIPO_FUNCIONARIO, FUN_INATIVO) VALUES (" +
                std::to_string(kAtendenteOficina) +
                ", 'CARLOS ATENDENTE', '1', '2', 1, '1', '1', '1')",
            "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 61, "
            "'SCANIA', '1')",
            "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
            "VALUES (1, 61, 'R 450', 61, '1')",
            "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, MODELO_VEICULO, "
            "ANO_FABRICACAO, "
            "ANO_MODELO, COR, KM, INATIVO) VALUES (1, " +
                veiculo +
                ", 'CAVALO MECANICO BRANCO', 'RIB-4A21', 61, 2020, 2021, 'BRANCO', 310000, '1')",
            "INSERT INTO CAD_VEICULO_PROPRIETARIO (EMPRESA, CADASTRO, SEQ, PROPRIETARIO) VALUES "
            "(1, " +
                veiculo + ", 1, " + std::to_string(kClienteOficina) + ")",
            "UPDATE CAD_PRODUTO SET PRECO_VENDA = 25, TIPO = 'Revenda', UNIDADE = 'UN', "
            "ESTOQUE_EMPENHADO = 0 "
            "WHERE EMPRESA = 1 AND CADASTRO IN (" +
                std::to_string(kProdutos[0]) + ", " + std::to_string(kProdutos[1]) + ")",
            "UPDATE OR INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES "
            "(1, 3, 'CARTEIRA') "
            "MATCHING (EMPRESA, CADASTRO)",
            "UPDATE OR INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, "
            "'OFICINA') "
            "MATCHING (EMPRESA, CADASTRO)",
            "UPDATE OR INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
            "TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '3.1.01', 'SERVICOS', 'Analítico', 'Receita') MATCHING (EMPRESA, CADASTRO)",
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, "
            "INDICADOR_TIPO_FRETE) "
            "VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)",
            // Several orders of the one vehicle open at once, at several desks.
            "UPDATE CAD_EMPRESA SET EMPENHAR_ORDEM_SERVICO = '2', USA_TELA_FUNCION_ORDEM_SERVICO = "
            "'1', "
            "CONSULTA_HISTORICO_CLIENTE = '1', PERMITE_OS_MESMO_VEICULO = '2', "
            "MUDA_VEICULO_CLIENTE_OS = '1', "
            "USA_NF_ORDEM_SERVICO = '2', FATURAMENTO_OS_IMPRIME_CUPOM = '1', "
            "SERIE_NOTA_FISCAL_SERVICO = '2', "
            "CFOP_FATURAMENTO_ORDEM_SERVICO = '5933', CFOP_FAT_ORDEM_SERVICO_SERV = '5933', "
            "CFOP_ECF_ORDEM_SERVICO = '5929', INSTRUCAO_COBRANCA_OS = 3, "
            "CENTRO_CUSTO_ORDEM_SERVICO = 5, "
            "PLANO_CONTAS_ORDEM_SERVICO = '3.1.01', USA_LIMITE_ITENS_NOTA_VENDA = '1' WHERE "
            "CADASTRO = 1",
        }) {
        // The statements run in list order. The plain INSERTs take their keys to be free, while
        // the UPDATE OR INSERT ones accept a row that another part of the seed has already
        // written.
        dm->Firebird.execute(s);
    }
    for (const char* tela :
         {"frmmov_ordem_servico_oficina_mecanica", "frmmov_ordem_servico_oficina_mecanica_baixa",
          "frmmov_nota_fiscal_servico"}) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
    // Kept last, so that whatever it loads is read after the company settings above have changed.
    carrega_dados_sessao();
}

}  // namespace zx::test::cenario

// The data module's lookups that the shared sales routines read.
#include "app/udm.h"

namespace zx {

// Gives passos the list of a product's steps in ascending order and busca the one step in force
// for a quantity. With steps at 5 and 10, a quantity of 7 keeps only the step of 5 and answers its
// PERCENTUAL; 12 keeps both, and the descending order puts 10 first. A quantity of 3 gives no row,
// so an empty result means that no step applies.
void prepara_consultas_preco_quantidade(db::Provider& passos, db::ClientDataSet& qrypassos, db::Provider& busca,
                                        db::ClientDataSet& qrybusca) {
    passos.setSql(
        "SELECT EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL FROM CAD_IT_PRODUTO_PRECO_POR_QTDE "
        "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO ORDER BY QUANTIDADE");
    qrypassos.setProvider(&passos);
    // Steps are whole quantities: the quantity is compared as it is given, not rounded to the
    // column's type, or 4,5 units would reach the step of 5.
    busca.setSql(
        "SELECT FIRST 1 PP.PERCENTUAL FROM CAD_IT_PRODUTO_PRECO_POR_QTDE PP "
        "WHERE PP.EMPRESA = :EMPRESA AND PP.PRODUTO = :PRODUTO "
        "AND PP.QUANTIDADE <= CAST(:QUANTIDADE AS DOUBLE PRECISION) "
        "ORDER BY PP.QUANTIDADE DESC");
    // The starting values also set the kind of each parameter: integers for the two keys, a double
    // for the quantity so that its fraction survives.
    busca.param("EMPRESA") = 0;
    busca.param("PRODUTO") = 0;
    busca.param("QUANTIDADE") = 0.0;
    qrybusca.setProvider(&busca);
}

// Only wires SQL and providers together; nothing is opened here. The datasets are handed the
// addresses of the providers, so these have to live as long as the datasets do.
void Tdm::preparaVendas() {
    dspcontas_receber_aux.setSql(
        "SELECT CONVENIO, EMISSAO, VENCIMENTO, SALDO, ULTIMA_DATA_PAGAMENTO, CLI_NAO_COBRAR_JUROS_MENSAL, "
        "SALDO_DISPONIVEL_CARTAO, SALDO_BLOQUEADO_CARTAO FROM PRO_MOV_CONTAS_RECEBER(:EVENTO, :EMPRESA, "
        ":CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, :PARCELA)");
    // The procedure takes eight parameters: three start here as a null QString and five below as
    // the integer 0. One added to the call needs its name in the loop of its kind.
    for (const char* p : {"EVENTO", "CAIXA", "DOCUMENTO"}) {
        dspcontas_receber_aux.param(p) = QString();
    }
    for (const char* p : {"EMPRESA", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
        dspcontas_receber_aux.param(p) = 0;
    }
    qrycontas_receber_aux.setProvider(&dspcontas_receber_aux);
    qrycontas_receber_aux.setPacketRecords(-1);

    // No starting values here: EMPRESA, NUMERO and PRODUTO have to be set before the dataset is
    // opened.
    dspit_tabela_preco_venda.setSql(
        "SELECT EMPRESA, NUMERO, PRODUTO, PRECO_VENDA FROM MOV_IT_TABELA_PRECO_VENDA "
        "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND PRODUTO = :PRODUTO");
    qryit_tabela_preco_venda.setProvider(&dspit_tabela_preco_venda);

    qrybusca_produto.setSql(
        "SELECT CADASTRO, DESCRICAO, UNIDADE, CODIGO_BARRA, REFERENCIA, CLASSIFICACAO_FISCAL, CFOP_ENTRADA, "
        "INATIVO, FATOR_CONVERSAO, ESTOQUE FROM PRO_BUSCA_PRODUTO(:VEMPRESA, :VPRODUTO, :VREFERENCIA, "
        ":VCODIGO_BARRA, :VCODIGO_BARRA_2, :VFORNECEDOR, :VCODIGO_PRODUTO_FORNECEDOR, "
        ":VDESCRICAO_PRODUTO_FORNECEDOR)");
    // Its parameters are set by limpa_parametros_busca_produto before every search.
    cdsbusca_produto.setProvider(&qrybusca_produto);
    cdsbusca_produto.setPacketRecords(-1);

    prepara_consultas_preco_quantidade(dspproduto_preco_por_quantidade, qryproduto_preco_por_quantidade,
                                       dspproduto_busca_percentual_desconto_por_quantidade,
                                       qryproduto_busca_percentual_desconto_por_quantidade);
}

}  // namespace zx

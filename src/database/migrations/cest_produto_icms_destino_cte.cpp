// 2017-11: company settings of e-mail, MD-e, retroactive posting, update mode and what the web
// site may change; NSU zero-filling and search indexes of invoices and coupons; reminder
// document references, partners of customers and the product's CEST from its classification.
// 2017-12: ICMS due to the destination state on the CT-e, the export flag of sales invoices for
// the suppliers' interface and the conversion code of the tax codes.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2017_2018.h"

#include "common/uglobal.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servidor.h"

namespace zx {

using namespace migracao;

namespace {

// Each product of the company in use takes the CEST of its fiscal classification; a product
// without one, or whose classification has none, keeps its own. One statement instead of a
// walk over the products: it is logged, and a failure leaves every product as it was.
bool copia_cest_classificacao(MotorAtualizacao& m) {
    const QString classificacao = QStringLiteral(
        "FROM CAD_CLASSIFICACAO_FISCAL C WHERE C.CADASTRO = P.CLASSIFICACAO_FISCAL AND "
        "C.CEST <> ''");
    return m.executa_comando_sql(
        QStringLiteral("UPDATE CAD_PRODUTO P SET P.CEST = (SELECT MAX(C.CEST) ") + classificacao +
        QStringLiteral(")\nWHERE P.EMPRESA = ") + QString::number(empresa_atual) +
        QStringLiteral(" AND EXISTS (SELECT 1 ") + classificacao + QLatin1Char(')'));
}

}  // namespace

void atualiza_banco_2017_11(MotorAtualizacao& m) {
    m.executa_lote({
        campo_opcional("CAD_PESSOA", "CNPJ_EMPRESA_RECEBE_VENDA", "VARCHAR", "18"),
        campo_sinalizador("CAD_EMPRESA", "USA_CONTA_EMAIL_PADRAO_WLM", "2"),
        campo_sinalizador("CAD_EMPRESA", "UTILIZA_ORDEM_DESC_MDE", "1"),
        altera_tipo("CAD_EMPRESA", "EMAIL_CONTABILIDADE", "VARCHAR", "120"),
        Unidade::chamada(cria_trigger_mov_registro_nf_destinada_01),
        // Only shorter NSUs are filled: a longer one would be cut.
        sql("UPDATE MOV_REGISTRO_NF_DESTINADA SET NSU = LPAD(NSU, 15, '0') "
            "WHERE CHAR_LENGTH(NSU) < 15"),
        indice("IDX_MOV_IT_NOTA_VENDA_PED_SEQ", "MOV_IT_NOTA_VENDA_PRODUTO",
               "EMPRESA, NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO"),
        indice("IDX_MOV_IT_NOTA_COMPRA_PED_SEC", "MOV_IT_NOTA_FISCAL_COMPRA",
               "EMPRESA, NUMERO_PEDIDO_COMPRA, NUMERO_ITEM_PEDIDO_COMPRA"),
        indice("IDX_MOV_NOTA_FISCAL_VENDA1", "MOV_NOTA_FISCAL_VENDA", "EMPRESA, NUMERO"),
        indice("IDX_MOV_IT_NOTA_VEN_REF_CHAVE", "MOV_IT_NOTA_VENDA_REFERENCIADA",
               "EMPRESA, IDENTIFICACAO_ARQUIVO_XML"),
        indice("IDX_MOV_NOTA_FISCAL_VENDA_CHAVE", "MOV_NOTA_FISCAL_VENDA",
               "EMPRESA, IDENTIFICACAO_ARQUIVO_XML_NFE"),
        indice("IDX_EMIS_STATUS_MOV_NOTA_VENDA", "MOV_NOTA_FISCAL_VENDA",
               "EMPRESA, EMISSAO, STATUS"),
        indice("IDXEMISSAO_MOV_CUPOM_CARTAO", "MOV_CUPOM_FISCAL",
               "EMPRESA, TIPO_DOCUMENTO, EMISSAO, STATUS"),
        campo_opcional("CAD_EMPRESA", "SPED_OBS_DOC_REFERENCIADO", "INTEGER"),
        campo_sinalizador("CAD_EMPRESA", "LANCAMENTO_RETROATIVO_IT_CONTA", "1"),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_02),
        Unidade::chamada(cria_procedure_pro_cad_it_conta_recalc_saldo),
        campo_sinalizador("CAD_USUARIO_SISTEMA", "RESP_PEDIDO_VENDA_INTEGRACAO", "1"),
        campo_opcional("CAD_LEMBRETE", "TIPO_DOCUMENTO", "VARCHAR", "30"),
        campo_opcional("CAD_LEMBRETE", "SERIE_DOCUMENTO", "INTEGER"),
        campo_opcional("CAD_LEMBRETE", "NUMERO_DOCUMENTO", "INTEGER"),
        campo_sinalizador("CAD_EMPRESA", "MODO_ATUALIZACAO", "1"),
        campo_sinalizador("CAD_EMPRESA", "SITE_ALTERAR_PRECO_BASE", "2"),
        campo_sinalizador("CAD_EMPRESA", "SITE_ALTERAR_PRECO_CUSTO", "2"),
        campo_sinalizador("CAD_EMPRESA", "SITE_ALTERAR_PRECO_VENDA", "2"),
        campo_sinalizador("CAD_EMPRESA", "SITE_ALTERAR_ESTOQUE", "2"),
        campo_sinalizador("CAD_EMPRESA", "SITE_ALTERAR_PRAZO", "2"),
        campo_sinalizador("CAD_EMPRESA", "SITE_ALTERAR_INATIVO", "2"),
        campo_opcional("CAD_PRODUTO", "INF_NUT_RESFRIAMENTO", "VARCHAR", "30"),
        campo_sinalizador("CAD_PESSOA", "FOR_USA_VENDA_A_ORDEM", "1"),
        campo_opcional("CAD_PRODUTO", "CEST", "VARCHAR", "10",
                       {Unidade::chamada(copia_cest_classificacao)}),
        tela("frmmov_nota_fiscal_compra_gerenciar_mde", "EMISSAO MANIFESTACAO DESTINATARIO", 2, 3),
        campo_opcional("MOV_NOTA_FISCAL_VENDA", "USUARIO_FATURAMENTO", "INTEGER"),
        campo_opcional("CAD_PESSOA", "CLI_NOME_RESPONSAVEL", "VARCHAR", "80"),
        campo_opcional("CAD_PESSOA", "CLI_NOME_RESPONSAVEL_02", "VARCHAR", "80"),
        campo_opcional("CAD_PESSOA", "CLI_CPF_RESPONSAVEL_02", "VARCHAR", "15"),
        campo_opcional("CAD_PESSOA", "CLI_NUMERO_FUNCIONARIOS", "INTEGER"),
    });
}

void atualiza_banco_2017_12(MotorAtualizacao& m) {
    const char* const cte = "MOV_CONHECIMENTO_TRANSPORTE";
    m.executa_lote({
        situacao_trigger("MOV_IT_CONTAS_PAGAR_04", "Ativa"),
        campo_opcional(cte, "ALIQUOTA_ICMS_DESTINO", "DOUBLE PRECISION"),
        campo_opcional(cte, "ALIQUOTA_FCP_DESTINO", "DOUBLE PRECISION"),
        campo_opcional(cte, "ALIQUOTA_INTERESTADUAL", "DOUBLE PRECISION"),
        campo_opcional(cte, "PERCENTUAL_PARTILHA", "DOUBLE PRECISION"),
        campo_opcional(cte, "BASE_ICMS_DESTINO", "DOUBLE PRECISION"),
        campo_opcional(cte, "VALOR_FCP_DESTINO", "DOUBLE PRECISION"),
        campo_opcional(cte, "VALOR_ICMS_INTER_ORIGEM", "DOUBLE PRECISION"),
        campo_opcional(cte, "VALOR_ICMS_INTER_DESTINO", "DOUBLE PRECISION"),
        campo_opcional("MOV_IT_NOTA_VENDA_PRODUTO", "NOTA_DEVOLUCAO_ACAO_PEDIDO", "VARCHAR", "15"),
        campo_sinalizador("CAD_EMPRESA", "USA_VEICULO_DESPESA", "2"),
        Unidade::chamada(cria_procedure_pro_cad_it_conta_recalc_saldo),
        Unidade::chamada(cria_trigger_mov_it_contas_pagar_02),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_02),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_03),
        Unidade::chamada(cria_trigger_mov_it_contas_receber_04),
        // The triggers are switched off and on again on every run.
        situacao_trigger("MOV_NOTA_FISCAL_VENDA_03", "Desativa"),
        situacao_trigger("MOV_NOTA_FISCAL_VENDA_04", "Desativa"),
        situacao_trigger("MOV_NOTA_FISCAL_VENDA_05", "Desativa"),
        campo_sinalizador("MOV_NOTA_FISCAL_VENDA", "EXPORTAR_API_FORNECEDOR", "0"),
        situacao_trigger("MOV_NOTA_FISCAL_VENDA_03", "Ativa"),
        situacao_trigger("MOV_NOTA_FISCAL_VENDA_04", "Ativa"),
        situacao_trigger("MOV_NOTA_FISCAL_VENDA_05", "Ativa"),
        campo_opcional("CAD_TRIBUTO_SIMPLES_NACIONAL", "CONVERSAO", "VARCHAR", "3"),
        campo_opcional("CAD_TRIBUTO_ICMS", "CONVERSAO", "VARCHAR", "3"),
        campo_opcional("CAD_TRIBUTO_PIS", "CONVERSAO", "VARCHAR", "2"),
        campo_opcional("CAD_TRIBUTO_COFINS", "CONVERSAO", "VARCHAR", "2"),
        campo_opcional("CAD_TRIBUTO_IPI", "CONVERSAO", "VARCHAR", "2"),
    });
}

}  // namespace zx

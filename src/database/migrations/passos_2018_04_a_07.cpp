// Monthly steps 2018-04 to 2018-07: card-service settings of the cash registers and card
// receipts of coupons, purchase-invoice options, nutrition-label data of products and the NF-e
// purpose of purchase invoices.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2018_2019.h"

#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2018_04(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_FRENTE_CAIXA", "CAPPTA_PDV", "INTEGER", "", "", false),
        campo("CAD_FRENTE_CAIXA", "CAPPTA_CHAVE", "VARCHAR", "50", "", false),
        campo("CAD_FRENTE_CAIXA", "CAPPTA_TIPO_PARCELAMENTO", "VARCHAR", "20", "", false,
              {atualiza("CAD_FRENTE_CAIXA", "CAPPTA_TIPO_PARCELAMENTO", "Loja")}),
        campo("MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CLIENTE", "BLOB", "500", "", false),
        campo("MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_LOJA", "BLOB", "500", "", false),
        campo("MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_CUPOM_REF", "INTEGER", "", "", false),
        campo("MOV_CUPOM_FISCAL", "CAPPTA_COMPROVANTE_NUM_CTRL", "VARCHAR", "15", "", false),
        instala(cria_trigger_mov_cupom_fiscal_cond_pagto_01),
        campo("CAD_EMPRESA", "NOTA_COMPRA_MENSAGEM_PEDIDO", "VARCHAR", "1", "2", false,
              {atualiza("CAD_EMPRESA", "NOTA_COMPRA_MENSAGEM_PEDIDO", "2")}),
        campo("MOV_PEDIDO_COMPRA", "VALOR_FRETE", "DOUBLE PRECISION", "", "0", false,
              {atualiza("MOV_PEDIDO_COMPRA", "VALOR_FRETE", "0")}),
        campo("CAD_EMPRESA", "NOTA_COMPRA_MANIF_CONF_OP_AUTO", "VARCHAR", "1", "2", false,
              {atualiza("CAD_EMPRESA", "NOTA_COMPRA_MANIF_CONF_OP_AUTO", "2")}),
        comando_sql("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE CODIGO_BARRA = 'SEM GTIN'"),
        comando_sql("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR WHERE CODIGO_BARRA = 'SEM GTIN'"),
        instala(cria_procedure_pro_corrige_grade_for_duplicada),
        instala(cria_procedure_pro_mov_cupom_fiscal),
        campo("MOV_NOTA_FISCAL_VENDA", "URL_NFSE", "VARCHAR", "150", "", false),
    });
}

void atualiza_banco_2018_05(MotorAtualizacao& m) {
    m.executa_lote({
        indice("IDX_MOV_CONTAS_RECEBER_001", "MOV_CONTAS_RECEBER", "CLIENTE, VENCIMENTO, SALDO"),
        campo("CAD_EMPRESA", "MOSTRA_CLIENTE_EM_ATRASO", "VARCHAR", "1", "1", false,
              {atualiza("CAD_EMPRESA", "MOSTRA_CLIENTE_EM_ATRASO", "1")}),
        campo("CAD_PESSOA", "OPERADORA_CARTAO", "VARCHAR", "15", "", false),
        campo("CAD_PESSOA", "OPERADORA_CARTAO_CONTA", "INTEGER", "", "", false),
        campo("MOV_IT_CONTAS_RECEBER", "OPERADORA_CARTAO", "INTEGER", "", "", false),
        instala("cria_procedure_pro_mov_it_ordem_mecanica"),
        instala("cria_procedure_pro_mov_it_ordem_servico"),
        tela("frmrel_nota_fiscal_compra_lote", "RELATORIO DE NOTAS DE COMPRA POR LOTE", 2, 4),
    });
}

void atualiza_banco_2018_06(MotorAtualizacao& m) {
    m.executa_lote({
        // Companies that exist now get the option on; new ones start with the default, off.
        campo("CAD_EMPRESA", "XML_PESQUISA_CODIGO_BARRA", "VARCHAR", "1", "1", false,
              {atualiza("CAD_EMPRESA", "XML_PESQUISA_CODIGO_BARRA", "2")}),
        campo("MOV_INVENTARIO", "DATA_GERACAO", "DATE", "", "", false,
              {comando_sql("UPDATE MOV_INVENTARIO SET DATA_GERACAO = DATA_FINAL")}),
        campo("CAD_EMPRESA", "USA_IMPRESSAO_PC_PAISAGEM", "VARCHAR", "1", "1", false,
              {atualiza("CAD_EMPRESA", "USA_IMPRESSAO_PC_PAISAGEM", "1")}),
        campo("CAD_PRODUTO", "INF_NUT_CONTEM_GLUTEN", "VARCHAR", "1", "1", false,
              {atualiza("CAD_PRODUTO", "INF_NUT_CONTEM_GLUTEN", "1")}),
        campo("CAD_PRODUTO", "INF_NUT_VENDA_POR_PESO", "VARCHAR", "1", "1", false,
              {atualiza("CAD_PRODUTO", "INF_NUT_VENDA_POR_PESO", "1")}),
        campo("CAD_PRODUTO", "PESO_EMBALAGEM", "DOUBLE PRECISION", "", "", false),
        campo("CAD_PRODUTO", "INF_NUT_CONSERVACAO", "BLOB", "240", "", false),
        campo("CAD_PRODUTO", "INF_NUT_CODIGO_CIDASC", "VARCHAR", "10", "", false),
        instala(cria_trigger_mov_nota_fiscal_venda_03),
        instala(cria_trigger_mov_it_contas_pagar_04),
    });
}

void atualiza_banco_2018_07(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_PESSOA", "CANCELA_PEDIDO_COMPRA_NAO_FAT", "VARCHAR", "1", "1", false,
              {atualiza("CAD_PESSOA", "CANCELA_PEDIDO_COMPRA_NAO_FAT", "1")}),
        campo("MOV_IT_NOTA_VENDA_PRODUTO", "NUMERO_PEDIDO_ASSISTENCIA", "INTEGER", "", "", false),
        instala(cria_trigger_mov_it_contas_pagar_03),
        instala(cria_trigger_mov_cheque_recebido_02),
        // The purchase triggers stay off only while every invoice gets its purpose.
        campo("MOV_NOTA_FISCAL_COMPRA", "FINALIDADE_EMISSAO_NFE", "VARCHAR", "30", "", false,
              {Unidade::chamada([](MotorAtualizacao& m) {
                   m.desativa_triggers_nota_fiscal_compra();
                   return true;
               }),
               atualiza("MOV_NOTA_FISCAL_COMPRA", "FINALIDADE_EMISSAO_NFE", "Normal"),
               Unidade::chamada([](MotorAtualizacao& m) {
                   m.ativa_triggers_nota_fiscal_compra();
                   return true;
               })}),
    });
}

}  // namespace zx

// Ninth batch of the 2017-07 baseline: operation-nature, company, account and person columns,
// with the NF-e product complement carried over from the switch it replaces.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2017_07_conta_natureza_operacao(MotorAtualizacao& m) {
    // The order matters around IMPRIME_REF_DESCRICAO_PRODUTO: both complement columns are filled
    // from it before exclui drops it. A company with '2' there ends with
    // LISTAR_COMPLEMENTO_PRODUTO_NFE '2' and the type 'Tamanho / Cor do Produto'; a company with
    // another value keeps the default '1' and a null type. Moving the drop up would leave both
    // UPDATE statements naming a column that is gone.
    m.executa_lote({
        adiciona("CAD_NATUREZA_OPERACAO", "USA_PRECO_CUSTO_PRODUTO VARCHAR(1) DEFAULT '1' NOT NULL"),
        adiciona("CAD_EMPRESA", "OPCAO_IMPRESSAO_RECIBO VARCHAR(10) DEFAULT '01 Via' NOT NULL"),
        adiciona("CAD_CONTA", "TIPO_LAYOUT VARCHAR(20)"),
        adiciona("CAD_EMPRESA", "LISTAR_COMPLEMENTO_PRODUTO_NFE VARCHAR(1) DEFAULT '1' NOT NULL",
                 {sql("UPDATE CAD_EMPRESA SET LISTAR_COMPLEMENTO_PRODUTO_NFE = '2'\n"
                      " WHERE IMPRIME_REF_DESCRICAO_PRODUTO = '2'")}),
        adiciona("CAD_EMPRESA", "TIPO_COMPLEMENTO_PRODUTO_NFE VARCHAR(30)",
                 {sql("UPDATE CAD_EMPRESA SET TIPO_COMPLEMENTO_PRODUTO_NFE = 'Tamanho / Cor do Produto'\n"
                      " WHERE IMPRIME_REF_DESCRICAO_PRODUTO = '2'")}),
        exclui("CAD_EMPRESA", "IMPRIME_REF_DESCRICAO_PRODUTO"),
        tela("frmrel_cupom_fiscal_condicao_pagamento_resumido",
             "RELATORIO CUPOM FISCAL (CONDICAO DE PAGAMENTO) RESUMIDO", 3, 4),
        adiciona("CAD_EMPRESA", "COMPLEMENTO_CONTABILIDADE VARCHAR(60)"),
        adiciona("CAD_PESSOA", "COMPLEMENTO VARCHAR(50)"),
    });
}

}  // namespace zx

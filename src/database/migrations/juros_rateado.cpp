// Sixteenth batch of the 2017-07 baseline: apportioned interest of coupon items, inclusion dates
// of order items and the fiscal printer's cash-register number.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

// Rows already stored are filled inside the batch: the apportioned interest becomes 0, and each
// sales-order or service-order item takes the EMISSAO of its own order, matched on EMPRESA and
// NUMERO. An item of an order issued on 10 March is dated 10 March.
void atualiza_banco_2017_07_juros_rateado(MotorAtualizacao& m) {
    // A nullable column added with a DEFAULT still reads NULL in old rows, so the interest column
    // carries its own fill. NUMERO_CAIXA_IMPRESSORA_FISCAL has neither, and old coupons keep it
    // null.
    m.executa_lote({
        adiciona("MOV_IT_CUPOM_FISCAL", "VALOR_JUROS_RATEADO DOUBLE PRECISION DEFAULT 0",
                 {zera("MOV_IT_CUPOM_FISCAL", "VALOR_JUROS_RATEADO")}),
        adiciona_obrigatoria("MOV_IT_PEDIDO_VENDA", "DATA_INCLUSAO", "DATE",
                             {sql("UPDATE MOV_IT_PEDIDO_VENDA I\n"
                                  "   SET I.DATA_INCLUSAO = (SELECT P.EMISSAO FROM MOV_PEDIDO_VENDA P\n"
                                  "                           WHERE P.EMPRESA = I.EMPRESA AND P.NUMERO = I.NUMERO)")}),
        adiciona_obrigatoria("MOV_IT_ORDEM_SERVICO", "DATA_INCLUSAO", "DATE",
                             {sql("UPDATE MOV_IT_ORDEM_SERVICO I\n"
                                  "   SET I.DATA_INCLUSAO = (SELECT O.EMISSAO FROM MOV_ORDEM_SERVICO O\n"
                                  "                           WHERE O.EMPRESA = I.EMPRESA AND O.NUMERO = I.NUMERO)")}),
        adiciona("MOV_IT_ORDEM_SERVICO", "ITEM_CANCELADO VARCHAR(3) DEFAULT 'Não' NOT NULL"),
        adiciona("MOV_CUPOM_FISCAL", "NUMERO_CAIXA_IMPRESSORA_FISCAL INTEGER"),
    });
}

}  // namespace zx

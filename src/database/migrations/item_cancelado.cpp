// Fourteenth batch of the 2017-07 baseline: the cancelled-item word of sales-order items.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2017_07_item_cancelado(MotorAtualizacao& m) {
    m.executa_lote({
        adiciona("MOV_IT_PEDIDO_VENDA", "ITEM_CANCELADO VARCHAR(3) DEFAULT 'Não' NOT NULL"),
    });
}

}  // namespace zx

// Fifteenth batch of the 2017-07 baseline: coupon numbers on orders, the SPED Fiscal screen and
// coupons that may be stored without a seller.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2017_07_sped_fiscal(MotorAtualizacao& m) {
    m.executa_lote({
        adiciona("MOV_PEDIDO_VENDA", "NUMERO_CUPOM_FISCAL INTEGER"),
        adiciona("MOV_ORDEM_SERVICO", "NUMERO_CUPOM_FISCAL INTEGER"),
        tela("frmmov_sped_fiscal", "GERACAO DO ARQUIVO DO SPED FISCAL", 5, 3),
        sql("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL\n"
            " WHERE RDB$FIELD_NAME = 'VENDEDOR' AND RDB$RELATION_NAME = 'MOV_CUPOM_FISCAL'"),
        sql("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL\n"
            " WHERE RDB$FIELD_NAME = 'NOME_VENDEDOR' AND RDB$RELATION_NAME = 'MOV_CUPOM_FISCAL'"),
    });
}

}  // namespace zx

// Second batch of the 2017-07 baseline: the composition stock switch of products.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

void atualiza_banco_2017_07_baixa_composicao(MotorAtualizacao& m) {
    m.executa_lote({
        adiciona("CAD_PRODUTO", "BAIXA_ESTOQUE_COMPOSICAO VARCHAR(1) DEFAULT '1' NOT NULL"),
    });
}

}  // namespace zx

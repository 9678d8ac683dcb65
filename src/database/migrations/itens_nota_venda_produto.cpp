#include "database/migrations/itens_nota_venda_produto.h"

#include "database/migrations/colunas_esquema_base.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void completa_itens_nota_venda_produto(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    adiciona_colunas_esquema_base(m, QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"));
    m.confirma_alteracoes_pendentes();
}

void registra_passo_itens_nota_venda_produto(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while a column is missing.
    registro.registra_passo({2019, 9, 102, QStringLiteral("completa_itens_nota_venda_produto"),
                             completa_itens_nota_venda_produto});
}

}  // namespace zx

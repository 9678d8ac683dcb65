#include "database/migrations/itens_tabela_preco_promocao.h"

#include "database/migrations/colunas_esquema_base.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void completa_itens_tabela_preco_promocao(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    adiciona_colunas_esquema_base(m, QStringLiteral("MOV_IT_TABELA_PRECO_PROMOCAO"));
    m.confirma_alteracoes_pendentes();
}

void registra_passo_itens_tabela_preco_promocao(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while a column is missing.
    registro.registra_passo({2019, 9, 91, QStringLiteral("completa_itens_tabela_preco_promocao"),
                             completa_itens_tabela_preco_promocao});
}

}  // namespace zx

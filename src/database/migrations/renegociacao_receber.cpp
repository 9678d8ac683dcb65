// No step wrote what deleting a renegotiation does to its titles, so a deletion left the old
// titles consumed and the new ones behind.

#include "database/migrations/renegociacao_receber.h"

#include "database/migrations/colunas_esquema_base.h"
#include "database/server_logic/renegociacao_receber.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void instala_renegociacao_receber(MotorAtualizacao& m) {
    // Older installations lack the amounts the consumed title keeps.
    adiciona_colunas_esquema_base(m, QStringLiteral("MOV_CONTAS_RECEBER"));
    m.confirma_alteracoes_pendentes();
    cria_triggers_renegociacao_titulo(m);
    m.confirma_alteracoes_pendentes();
}

void registra_passo_renegociacao_receber(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and on a new installation.
    registro.registra_passo({2019, 9, 88, QStringLiteral("instala_renegociacao_receber"),
                             instala_renegociacao_receber});
}

}  // namespace zx

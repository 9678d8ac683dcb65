// No step wrote what closing, reopening or deleting a purchase order does to the vehicle's costs
// and to the order's payables, so a reopened order kept titles no window could reach again.

#include "database/migrations/ordem_compra.h"

#include "database/server_logic/ordem_compra.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QString>

namespace zx {

void instala_ordem_compra(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    cria_triggers_ordem_compra(m);
    m.confirma_alteracoes_pendentes();
}

void registra_passo_ordem_compra(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and on a new installation.
    registro.registra_passo({2019, 9, 95, QStringLiteral("instala_ordem_compra"), instala_ordem_compra});
}

}  // namespace zx

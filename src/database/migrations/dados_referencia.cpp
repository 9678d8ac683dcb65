// Countries, states, municipalities, document models, tax codes, tax regimes and units of
// measure, written where the database lacks their keys: a row the user made or changed stays as
// it is. A fresh installation gets them through this step too, in its whole update.

#include "database/migrations/dados_referencia.h"

#include "database/referencia/dados_referencia.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

void inclui_dados_referencia(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    referencia::carrega_dados_referencia(m.principal());
}

void registra_passo_dados_referencia(RegistroAtualizacao& registro) {
    // Behind the newest month's gate, after every step that makes a table it fills.
    registro.registra_passo(
        {2019, 9, 50, QStringLiteral("inclui_dados_referencia"), inclui_dados_referencia});
}

}  // namespace zx

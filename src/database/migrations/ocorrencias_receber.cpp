// The settlement and occurrence windows read a title's occurrences through a listing that no
// step wrote, so a new database had none and the windows could not open.

#include "database/migrations/ocorrencias_receber.h"

#include "database/migrations/lote_literal.h"

#include "database/server_logic/ocorrencias_receber.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

void instala_ocorrencias_receber(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    cria_procedure_pro_mov_it_receber_ocorrencia(m);
    m.confirma_alteracoes_pendentes();
}

// The window of an instalment's occurrences checks its own rights, so its screen must exist.
void registra_tela_ocorrencia_titulo(MotorAtualizacao& m) {
    m.executa_lote({migracao::tela("frmmov_contas_receber_ocorrencia_titulo", "OCORRENCIA TITULO CLIENTE", 4, 3)});
}

void registra_passo_ocorrencias_receber(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and on a new installation.
    registro.registra_passo(
        {2019, 9, 77, QStringLiteral("instala_ocorrencias_receber"), instala_ocorrencias_receber});
    registro.registra_passo(
        {2019, 9, 87, QStringLiteral("registra_tela_ocorrencia_titulo"), registra_tela_ocorrencia_titulo});
}

}  // namespace zx

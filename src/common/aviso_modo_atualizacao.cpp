/*
 * Decides whether to show the update-mode notice, testing the connection before the flag is read
 * so that an off-line workstation makes no query, and showing nothing while no window routine is
 * set.
 */
#include "common/aviso_modo_atualizacao.h"

#include "common/janelas_compartilhadas.h"
#include "common/modo_atualizacao.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace zx {

void avisa_modo_atualizacao(db::Connection& db) {
    if (modo_off_line || falha_conexao_servidor || !db.connected()) {
        return;
    }
    bool avisar = false;
    try {
        avisar = deve_avisar_modo_atualizacao(db);
    } catch (const db::Error&) {
        return;  // polled again in 30 seconds
    }
    if (avisar && mostra_aviso_modo_atualizacao) {
        mostra_aviso_modo_atualizacao();
    }
}

}  // namespace zx

#pragma once
// Update mode: CAD_EMPRESA.MODO_ATUALIZACAO = "2" tells every workstation to leave the program.

namespace zx {
namespace db {
class Connection;
}

// The technician released this workstation from the notice until the program ends.
inline bool dispensa_aviso_modo_atualizacao = false;

// Adds MODO_ATUALIZACAO (VARCHAR(1), every row "1") when the column is missing.
void abre_modo_atualizacao(db::Connection& db);
// True when update mode is on for `empresa_atual`.
bool verifica_modo_atualizacao(db::Connection& db);
// Turns it on or off; a failure rolls back, leaves the stored value and throws.
void grava_modo_atualizacao(db::Connection& db, bool ligado);
// Whether this workstation must show the notice now.
bool deve_avisar_modo_atualizacao(db::Connection& db);

}  // namespace zx

#pragma once

namespace zx {
namespace db {
class Connection;
}

// Shows the update-mode notice (mostra_aviso_modo_atualizacao) when the workstation is
// on-line, the company's MODO_ATUALIZACAO is "2" and the technician has not released it.
// A database error while reading the flag shows nothing: the next poll tries again.
void avisa_modo_atualizacao(db::Connection& db);

}  // namespace zx

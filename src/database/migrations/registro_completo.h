#pragma once
// Everything an update run of this program executes, registered in one place: the installers of
// the server objects, the dated steps of the main database, the customer-specific steps and the
// steps of the cash-register database.

namespace zx {

class RegistroAtualizacao;

void registra_atualizacao_completa(RegistroAtualizacao& registro);

}  // namespace zx

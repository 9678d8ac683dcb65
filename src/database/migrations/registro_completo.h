#pragma once
// Everything an update run of this program executes, registered in one place: the installers of
// the server objects, the dated steps of the main database, the customer-specific steps and the
// steps of the cash-register database.

namespace zx {

class RegistroAtualizacao;

// Without `dados_referencia` the databases it updates get no reference rows (countries, cities,
// tax codes...): the installation benchmark times them apart that way.
void registra_atualizacao_completa(RegistroAtualizacao& registro, bool dados_referencia = true);

}  // namespace zx

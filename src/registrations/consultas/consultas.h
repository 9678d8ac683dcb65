#pragma once
// The lookups that windows of every area open: persons, companies, the audit log.

#include "registrations/catalogs/catalogos.h"

namespace zx::consultas {

const std::vector<catalogos::Membro>& membros();
void registra_telas();

catalogos::Membro membro_consulta_pessoa();
catalogos::Membro membro_consulta_empresa();
catalogos::Membro membro_consulta_produto();
// The audit-log lookup: a filter over the audit rows, no catalogue.
void registra_consulta_historico();

}  // namespace zx::consultas

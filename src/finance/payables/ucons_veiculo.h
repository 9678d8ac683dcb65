#pragma once
// The company's vehicles looked up by plate, description or code within a status; the
// accessories every company shares, with their lookup and registration; and the small dialog
// that edits or shows one free text.

#include "registrations/catalogs/catalogos.h"

namespace zx::pagar {

catalogos::Membro membro_acessorio_veiculo();
void registra_telas_consulta_veiculo();

}  // namespace zx::pagar

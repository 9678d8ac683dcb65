#pragma once
// The vehicles that come to the workshop: identification, plate, model, cost centre and, when
// the company keeps them, their owners. A plate another vehicle of the company already has
// brings that vehicle up instead of a second one.

#include "registrations/catalogs/catalogos.h"

class QString;

namespace zx::ordem_servico {

// The registration window and its lookup as a member of the registration family (the lookup is
// registered with the other service-order lookups).
catalogos::Membro membro_veiculo_oficina();

void registra_tela_veiculo_oficina();

// A Delphi-style edit mask (">lll-#c##;1;_") as the input mask a line edit takes.
QString mascara_entrada_delphi(const QString& mascara);

}  // namespace zx::ordem_servico

#pragma once
// The phone book: contacts that are not persons of the registrations.

#include "registrations/catalogs/catalogos.h"

#include <vector>

namespace zx::agenda {

catalogos::Membro membro_agenda_telefonica();

// Its members, for the family's tables and the screen registry.
std::vector<catalogos::Membro> membros();

}  // namespace zx::agenda

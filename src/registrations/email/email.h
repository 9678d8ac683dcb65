#pragma once
// The outgoing e-mail accounts' registration and lookup.

#include "registrations/catalogs/catalogos.h"

namespace zx::email {

catalogos::Membro membro_email_configuracao_conta();

}  // namespace zx::email

#pragma once
// How the invoice table and the support window's NF-e lists name an NF-e's finality and form
// of emission (the texts the invoice window stores).

#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/xml/conversao.h"

#include <QString>

namespace zx::admin::suporte {

QString texto_finalidade_nfe(fiscal::TdfeFinalidadeEmissao f);  // "Normal", "Devolução", ...
QString texto_forma_emissao_nfe(fiscal::TdfeTipoEmissao t);     // "Normal", "Contingência FSDA", ...

}  // namespace zx::admin::suporte

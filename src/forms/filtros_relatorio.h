#pragma once
// Filter fields several report windows declare alike.

#include "forms/relatorio.h"

#include <QString>

namespace zx::forms {

// The state (edtestado, its two letters, the name in edtnome_estado), looked up among the ICMS
// states and compared on `coluna`: by default the state of the person's city, so a person
// without a city row never passes.
FiltroCodigo filtro_estado_relatorio(const QString& legenda,
                                     const QString& coluna = QStringLiteral("CI.ESTADO"));

}  // namespace zx::forms

#pragma once
// The lookup of the CT-e value types: code, description and whether lines of the type add to
// the freight bill's total.

#include "forms/consulta.h"

namespace zx::transporte {

forms::DeclaracaoConsulta declaracao_consulta_conhecimento_transporte_tipo_valor();

}  // namespace zx::transporte

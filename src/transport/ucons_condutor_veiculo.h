#pragma once
// "Consulta dos Condutores de Veículos": the drivers by name, by their carrier's name or by
// code, 30 at a time, handing back the chosen driver's code.

#include "forms/consulta.h"

namespace zx::transporte {

forms::DeclaracaoConsulta declaracao_consulta_condutor_veiculo();

}  // namespace zx::transporte

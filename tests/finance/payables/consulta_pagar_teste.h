#pragma once
// A payables lookup window opened on the payables company (see ConsultaTeste).

#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/consulta_teste.h"

namespace zx::test {

using ConsultaPagarTest = ConsultaTeste<ContasPagarTest>;

}  // namespace zx::test

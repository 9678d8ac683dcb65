#pragma once
// The registration of the CT-e fields a correction letter may correct: for each, the description
// the clerk picks and the XML group and field names the correction event carries. One list for
// every company; it opens with F3 from the letter's grid (no menu entry).

#include "registrations/catalogs/catalogos.h"

namespace zx::transporte {

catalogos::Membro membro_campos_carta_correcao_cte();

}  // namespace zx::transporte

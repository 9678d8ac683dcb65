/*
 * Links and unlinks from one entry list, so both directions cover the same entries.
 */
#include "pos/fiscal_printer/ufuncoes_bematech_dp.h"

namespace zx::ecf {

Dp20::~Dp20() {
    desliga_entradas();
}

void Dp20::liga_entradas() {
    ZX_ECF_ENTRADAS_DP20(ZX_ECF_LIGA)
}

void Dp20::desliga_entradas() {
    ZX_ECF_ENTRADAS_DP20(ZX_ECF_DESLIGA)
}

}  // namespace zx::ecf

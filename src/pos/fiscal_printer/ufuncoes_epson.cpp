/*
 * Links and unlinks from one entry list; destruction unlinks before the base part goes.
 */
#include "pos/fiscal_printer/ufuncoes_epson.h"

namespace zx::ecf {

Epson::~Epson() {
    desliga_entradas();
}

void Epson::liga_entradas() {
    ZX_ECF_ENTRADAS_EPSON(ZX_ECF_LIGA)
}

void Epson::desliga_entradas() {
    ZX_ECF_ENTRADAS_EPSON(ZX_ECF_DESLIGA)
}

}  // namespace zx::ecf

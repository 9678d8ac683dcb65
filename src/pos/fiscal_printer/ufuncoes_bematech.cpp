/*
 * Links and unlinks from one entry list; the destructor unlinks while this override can still be
 * reached.
 */
#include "pos/fiscal_printer/ufuncoes_bematech.h"

namespace zx::ecf {

Bematech::~Bematech() {
    desliga_entradas();
}

void Bematech::liga_entradas() {
    ZX_ECF_ENTRADAS_BEMATECH(ZX_ECF_LIGA)
}

void Bematech::desliga_entradas() {
    ZX_ECF_ENTRADAS_BEMATECH(ZX_ECF_DESLIGA)
}

}  // namespace zx::ecf

/*
 * Links and unlinks from one entry list; destruction also goes through the unlinking routine.
 */
#include "pos/fiscal_printer/ufuncoes_daruma.h"

namespace zx::ecf {

Daruma::~Daruma() {
    desliga_entradas();
}

void Daruma::liga_entradas() {
    ZX_ECF_ENTRADAS_DARUMA(ZX_ECF_LIGA)
}

void Daruma::desliga_entradas() {
    ZX_ECF_ENTRADAS_DARUMA(ZX_ECF_DESLIGA)
}

}  // namespace zx::ecf

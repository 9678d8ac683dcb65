#include "printing/uimprimir_dos.h"

namespace zx::printing {

void Tfrmimprimir_dos::btncupom_fiscalClick() {}

}  // namespace zx::printing

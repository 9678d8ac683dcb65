#include "printing/uimprimir_dos.h"

namespace zx::printing {

void Tfrmimprimir_dos::btnnota_fiscal_consumidorClick() {}

}  // namespace zx::printing

#include "printing/uimprimir_dos.h"

namespace zx::printing {

void Tfrmimprimir_dos::btnpedido_compraClick() {}

void Tfrmimprimir_dos::btnordem_compraClick() {}

}  // namespace zx::printing

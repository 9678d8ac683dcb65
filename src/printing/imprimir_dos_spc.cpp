#include "printing/uimprimir_dos.h"

namespace zx::printing {

void Tfrmimprimir_dos::btnenviar_titulo_spc_por_clienteClick() {}

void Tfrmimprimir_dos::btnenviar_titulo_spc_por_periodoClick() {}

void Tfrmimprimir_dos::btnretirar_titulo_spc_por_clienteClick() {}

void Tfrmimprimir_dos::btnretirar_titulo_spc_por_periodoClick() {}

}  // namespace zx::printing

#include "printing/uimprimir_dos.h"

namespace zx::printing {

void Tfrmimprimir_dos::btnrecibo_cliente_sem_tituloClick() {}

void Tfrmimprimir_dos::btnrecibo_cliente_com_tituloClick() {}

void Tfrmimprimir_dos::btnrecibo_fornecedor_sem_tituloClick() {}

void Tfrmimprimir_dos::btnrecibo_fornecedor_com_tituloClick() {}

}  // namespace zx::printing

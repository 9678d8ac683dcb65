#include "service_orders/telas_ordem_servico.h"

namespace zx {

void registra_telas_ordem_servico() {
}

}  // namespace zx

#include "service_orders/telas_ordem_servico.h"
#include "service_orders/ucad_modelo_veiculo.h"
#include "service_orders/ucad_veiculo_oficina.h"

namespace zx {

void registra_telas_ordem_servico() {
    ordem_servico::registra_tela_veiculo_oficina();
    ordem_servico::registra_tela_modelo_veiculo();
}

}  // namespace zx

#include "service_orders/telas_ordem_servico.h"

#include "service_orders/umov_ordem_servico_oficina_mecanica_gerenciar.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_impressao.h"

namespace zx {

void registra_telas_ordem_servico() {
    ordem_servico::registra_tela_gerenciar_ordem_servico();
    registra_tela_opcao_impressao_ordem_servico();
}

}  // namespace zx

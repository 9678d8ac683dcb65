/*
 * Calls the registration function of each service-order window and lookup in turn, building no
 * window itself; a screen name can be opened only after this has run.
 */
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/ucad_modelo_veiculo.h"
#include "service_orders/ucad_veiculo_oficina.h"

#include "service_orders/ucons_cliente_veiculo.h"
#include "service_orders/ucons_modelo_veiculo.h"
#include "service_orders/ucons_ordem_servico.h"
#include "service_orders/ucons_veiculo_oficina.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_gerenciar.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_impressao.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_baixa.h"

namespace zx {

void registra_telas_ordem_servico() {
    // Unqualified calls resolve to functions in zx, while the qualified ones live in
    // zx::ordem_servico. A new service-order window needs its own call in this list to become
    // reachable by name.
    registra_tela_abertura_ordem_servico();
    ordem_servico::registra_tela_veiculo_oficina();
    ordem_servico::registra_tela_modelo_veiculo();
    ordem_servico::registra_consulta_ordem_servico();
    ordem_servico::registra_consulta_cliente_veiculo();
    ordem_servico::registra_consulta_veiculo_oficina();
    ordem_servico::registra_consulta_modelo_veiculo();
    ordem_servico::registra_tela_gerenciar_ordem_servico();
    registra_tela_opcao_impressao_ordem_servico();
    registra_tela_baixa_ordem_servico();
}

}  // namespace zx

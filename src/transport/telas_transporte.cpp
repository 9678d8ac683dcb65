#include "transport/telas_transporte.h"

#include "registrations/catalogs/catalogos.h"
#include "transport/ucad_conhecimento_transporte_tipo_valor.h"
#include "transport/umov_conhecimento_transporte.h"
#include "transport/umov_conhecimento_transporte_gerenciar_cte.h"
#include "transport/umov_recebimento_mercadoria.h"
#include "transport/umov_recebimento_mercadoria_consulta_pedido.h"

namespace zx {

void registra_telas_transporte() {
    catalogos::registra_membro(transporte::membro_conhecimento_transporte_tipo_valor());
    transporte::registra_tela_gerenciar_cte();
    transporte::registra_tela_conhecimento_transporte();
    transporte::registra_tela_recebimento_mercadoria();
    transporte::registra_tela_recebimento_mercadoria_consulta_pedido();
}

}  // namespace zx

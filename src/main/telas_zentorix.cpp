#include "main/telas_zentorix.h"

#include "admin/registro_admin.h"
#include "app/inicializacao.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/telas_pagar.h"
#include "finance/receivables/telas_receber.h"
#include "pos/telas_frente_caixa.h"
#include "printing/telas_impressao.h"
#include "purchasing/telas_compras.h"
#include "registrations/registro_cadastros.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "sales/gerenciar_nfe.h"
#include "sales/ufuncoes_nfe.h"
#include "service_orders/telas_ordem_servico.h"
#include "stock/telas_estoque.h"
#include "transport/telas_transporte.h"

namespace zx {

// After the application object: some declarations read the program's folder (the user's skins).
void registra_telas_zentorix() {
    registra_telas_programa();
    registra_telas_cadastros();
    registra_telas_admin();
    printing::registra_telas_impressao();
    registra_telas_vendas();
    // The invoice's tax rules, which every invoice window reads (typed, imported or made from
    // an order or a coupon).
    registra_regras_nfe();
    registra_telas_compras();
    registra_telas_estoque();
    registra_telas_receber();
    registra_telas_pagar();
    registra_telas_banco();
    registra_telas_transporte();
    registra_telas_ordem_servico();
    relatorios_vendas::registra_telas_relatorios_vendas();
    relatorios_financeiros::registra_telas_relatorios_financeiros();
    relatorios_compras_estoque::registra_telas_relatorios_compras_estoque();
    registra_telas_frente_caixa();
}

}  // namespace zx

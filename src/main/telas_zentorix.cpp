#include "main/telas_zentorix.h"

#include "admin/registro_admin.h"
#include "app/inicializacao.h"
#include "finance/banking/telas_banco.h"
#include "finance/payables/telas_pagar.h"
#include "finance/receivables/telas_receber.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/telas_cappta.h"
#include "pos/telas_cartao_fidelidade.h"
#include "pos/telas_consulta_cupom.h"
#include "pos/telas_cupom_fiscal_documento.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/telas_impressora_fiscal.h"
#include "pos/telas_produto_preco.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_reducao_z_manutencao.h"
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
    registra_telas_impressora_fiscal();
    registra_telas_cappta();
    registra_telas_consulta_cupom();
    registra_tela_reducao_z_manutencao();
    registra_telas_situacao_financeira();
    registra_telas_produto_preco();
    registra_telas_cartao_fidelidade();
    registra_telas_forma_pagamento();
    registra_cupom_fiscal_documento();
    ecf::registra_frente_caixa();
    ecf::registra_comprovante_nao_fiscal();
}

}  // namespace zx

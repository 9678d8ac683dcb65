/*
 * Registers the payables windows by calling the registration routine of each window's module in
 * turn. The calls take no arguments and return nothing, so a new window needs its header above and
 * its call in the list below. Windows opened by name depend on this having run first.
 */
#include "finance/payables/telas_pagar.h"

#include "finance/payables/ucons_conhecimento_frete.h"
#include "finance/payables/ucad_veiculo.h"
#include "finance/payables/ucons_despesa.h"
#include "finance/payables/ucons_ordem_compra.h"
#include "finance/payables/umov_cheque_emitido.h"
#include "finance/payables/umov_contas_pagar_baixa_titulo.h"
#include "finance/payables/umov_contas_pagar_baixa_titulo_cheque.h"
#include "finance/payables/umov_contas_pagar.h"
#include "finance/payables/umov_contas_pagar_alteracao.h"
#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"
#include "finance/payables/umov_contas_pagar_opcao_filtro.h"
#include "finance/payables/umov_contas_pagar_opcao_impressao.h"
#include "finance/payables/umov_contas_pagar_vencimentos.h"
#include "finance/payables/umov_conhecimento_frete.h"
#include "finance/payables/umov_despesa.h"
#include "finance/payables/umov_extrato_financeiro.h"
#include "finance/payables/umov_extrato_financeiro_cheques.h"
#include "finance/payables/umov_ordem_compra.h"
#include "finance/payables/umov_ordem_compra_baixa.h"
#include "finance/payables/umov_ordem_compra_gerenciar.h"

namespace zx {

// One call covers a whole module, which may register more than one window.
void registra_telas_pagar() {
    pagar::registra_telas_cheque_emitido();
    pagar::registra_tela_condicao_pagamento_pagar();
    pagar::registra_vencimentos_contas_pagar();
    pagar::registra_tela_contas_pagar();
    pagar::registra_filtros_contas_pagar();
    pagar::registra_tela_contas_pagar_opcao_impressao();
    pagar::registra_tela_extrato_financeiro();
    pagar::registra_listas_cheques_extrato();
    pagar::registra_tela_baixa_titulo_pagar();
    pagar::registra_telas_baixa_titulos_pagar();
    pagar::registra_alteracao_contas_pagar();
    pagar::registra_tela_conhecimento_frete();
    pagar::registra_consulta_conhecimento_frete();
    // This call also registers the vehicle lookup through registra_telas_consulta_veiculo, which
    // is why the lookup has no line of its own here. Adding one would register it twice.
    pagar::registra_tela_cadastro_veiculo();
    pagar::registra_tela_despesa();
    pagar::registra_consulta_despesa();
    pagar::registra_tela_ordem_compra();
    pagar::registra_consulta_ordem_compra();
    pagar::registra_tela_ordem_compra_baixa();
    pagar::registra_tela_ordem_compra_gerenciar();
}

}  // namespace zx

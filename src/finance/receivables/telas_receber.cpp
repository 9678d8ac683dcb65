/*
 * Gathers the registration of the receivables windows behind one entry point, so that startup code
 * needs to know a single function and not the header of each window. Control runs straight down
 * the list, and each call leaves the actual registering to the module that owns the window. Two
 * catalog entries take another path: their descriptions are fetched here and handed to the shared
 * catalog module.
 */
#include "finance/receivables/telas_receber.h"

#include "finance/receivables/ucad_ocorrencia_titulo.h"
#include "finance/receivables/ucad_situacao_titulo.h"
#include "finance/receivables/umov_contas_receber_ocorrencia_titulo.h"
#include "finance/receivables/umov_contas_receber_alteracao.h"
#include "registrations/catalogs/catalogos.h"
#include "finance/receivables/umov_cheque_recebido.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "finance/receivables/umov_contas_receber.h"
#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo_com_cheque_recebido.h"
#include "finance/receivables/uselecao_cheque_recebido_valor_maior_saldo.h"
#include "finance/receivables/umov_adiantamento_recebimento.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo_com_dinheiro.h"
#include "finance/receivables/umov_contas_receber_calculo_troco.h"
#include "finance/receivables/umov_contas_receber_opcao_impressao.h"
#include "finance/receivables/umov_contas_receber_impressao_boleto_bancario.h"
#include "finance/receivables/umov_comprovante_entrega.h"
#include "finance/receivables/umov_contas_receber_opcao_retirada_titulo_spc.h"
#include "finance/receivables/umov_emissao_contrato_compra_venda.h"
#include "finance/receivables/umov_recibo.h"
#include "finance/receivables/umov_receita.h"
#include "finance/receivables/ucons_receita.h"
#include "finance/receivables/umov_contrato_manutencao.h"
#include "finance/receivables/umov_renegociacao_titulo_cliente.h"

namespace zx {

// Nothing here guards against a second call, which would run each registration again. A new window
// needs its header included above and its call added to this list. Calls written with receber::
// live in that nested namespace and the others directly in zx, so the prefix has to follow the
// declaration.
void registra_telas_receber() {
    // These two pass the result of a membro_ function to catalogos, while the calls below take no
    // argument.
    catalogos::registra_membro(receber::membro_situacao_titulo());
    catalogos::registra_membro(receber::membro_ocorrencia_titulo());
    receber::registra_tela_ocorrencia_titulo();
    receber::registra_tela_alteracao_titulo();
    receber::registra_telas_cheque_recebido();
    registra_tela_contas_receber();
    registra_tela_situacao_cheque_contas_receber();
    registra_telas_titulos_cliente();
    registra_tela_baixa_titulo();
    registra_tela_condicao_pagamento_receber();
    registra_tela_baixa_titulo_com_cheque();
    registra_tela_selecao_cheque_valor_maior_saldo();
    receber::registra_tela_adiantamento_recebimento();
    registra_tela_baixa_titulo_com_dinheiro();
    registra_tela_calculo_troco();
    registra_tela_contas_receber_opcao_impressao();
    registra_tela_impressao_boleto_bancario();
    receber::registra_telas_comprovante_entrega();
    registra_tela_opcao_retirada_titulo_spc();
    registra_tela_emissao_contrato_compra_venda();
    receber::registra_telas_recibo();
    receber::registra_tela_receita();
    receber::registra_consulta_receita();
    receber::registra_tela_contrato_manutencao();
    receber::registra_telas_renegociacao();
}

}  // namespace zx

/*
 * Gathers the registration of the banking windows in one call, so that program start needs to know
 * a single function and not each window's header.
 */
#include "finance/banking/telas_banco.h"

#include "finance/banking/ucons_extrato_financeiro_transferencia.h"
#include "finance/banking/umov_adiantamento_fornecedor.h"
#include "finance/banking/umov_exportacao_duplicatas.h"
#include "finance/banking/umov_extrato_financeiro_transferencia.h"
#include "finance/banking/umov_contas_pagar_fornecedor.h"
#include "finance/banking/ciclo_cheque.h"
#include "finance/banking/umov_bordero.h"
#include "finance/banking/umov_gerar_lote_boleto_bancario.h"
#include "finance/banking/umov_cancelamento_cobranca_boleto_bancario.h"
#include "finance/banking/umov_boleto_retorno.h"
#include "finance/banking/umov_emissao_titulo_spc.h"
#include "finance/banking/umov_emissao_carta_aviso_debito.h"
#include "finance/banking/urel_contas_receber_recebido_cliente.h"
#include "finance/banking/urel_balancete_financeiro_diario_resumido.h"
#include "finance/banking/urel_movimentacao_caixa.h"
#include "finance/banking/urel_contas_receber_por_cliente_resumido.h"
#include "finance/banking/urel_contas_receber_diario_detalhado.h"
#include "finance/banking/urel_controle_crediario.h"

namespace zx {

// Has to run before any of these windows is opened by name. The registrars of the supplier advance
// and of the transfer search only hand registerScreen a name, a title and a function that makes
// the window, so neither window is built here. A new banking window joins the list with its header
// above and its registrar's call below.
void registra_telas_banco() {
    bancario::registra_tela_exportacao_duplicatas();
    bancario::registra_tela_adiantamento_fornecedor();
    bancario::registra_tela_transferencia();
    // The transfer search is a screen of its own, with its own name, apart from the window
    // registered just before it.
    bancario::registra_consulta_transferencia();
    bancario::registra_tela_contas_pagar_fornecedor();
    bancario::registra_telas_ciclo_cheque();
    bancario::registra_tela_bordero();
    bancario::registra_tela_gerar_lote_boleto_bancario();
    bancario::registra_tela_cancelamento_cobranca_boleto_bancario();
    bancario::registra_tela_boleto_retorno();
    bancario::registra_telas_emissao_titulo_spc();
    bancario::registra_tela_emissao_carta_aviso_debito();
    bancario::registra_tela_contas_receber_recebido_cliente();
    bancario::registra_tela_balancete_financeiro_diario_resumido();
    bancario::registra_tela_movimentacao_caixa();
    bancario::registra_tela_relatorio_contas_receber_por_cliente_resumido();
    bancario::registra_tela_relatorio_contas_receber_diario_detalhado();
    bancario::registra_tela_relatorio_controle_crediario();
}

}  // namespace zx

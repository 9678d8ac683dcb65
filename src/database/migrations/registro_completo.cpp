/*
 * Collects the steps of an update run in one RegistroAtualizacao by passing it through the
 * registration function of each group: server-object installers first, then the dated groups from
 * 2017-07 to 2019-09, then steps added one at a time. Nothing is migrated at this point: a step is
 * entered as year, month, place, name and function pointer, and that function gets its
 * MotorAtualizacao only when the run calls it. A new migration therefore needs its header included
 * and its registration call added here, or the run does not reach it.
 */
#include "database/migrations/registro_completo.h"

#include "database/migrations/boleto_retorno.h"
#include "database/migrations/venda_frente_caixa.h"
#include "database/migrations/cadastros_ecf.h"
#include "database/migrations/ordem_servico_oficina.h"
#include "database/migrations/suporte_tecnico.h"
#include "database/migrations/rotinas_udr.h"
#include "database/migrations/chave_regime_tributario.h"
#include "database/migrations/dados_referencia.h"
#include "database/migrations/grade_familia_edi.h"
#include "database/migrations/indices_consultas.h"
#include "database/migrations/itens_movimentacao_estoque.h"
#include "database/migrations/itens_tabela_preco_promocao.h"
#include "database/migrations/itens_nota_venda_produto.h"
#include "database/migrations/marca_veiculo_empresa.h"
#include "database/migrations/numeracao_listagens_servico.h"
#include "database/migrations/ocorrencias_receber.h"
#include "database/migrations/ordem_compra.h"
#include "database/migrations/renegociacao_receber.h"
#include "database/migrations/veiculos_listas.h"
#include "database/migrations/cheque_comprovante.h"
#include "database/migrations/passos_2017_07.h"
#include "database/migrations/passos_2017_07_cauda.h"
#include "database/migrations/passos_2017_07_email_cte.h"
#include "database/migrations/passos_frente_caixa.h"
#include "database/migrations/promocao_cest_carregamento.h"
#include "database/migrations/recebimento_chave_nfe.h"
#include "database/migrations/destinatario_compra.h"
#include "database/migrations/segredos_selados.h"
#include "database/migrations/senha_email_empresa.h"
#include "database/migrations/passos_mensais_2017_2018.h"
#include "database/migrations/passos_mensais_2018_2019.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/server_logic/exclusao_cabecalho_estoque.h"
#include "database/server_logic/historico_produto.h"
#include "database/server_logic/instaladores_historico_pessoa.h"
#include "database/server_logic/instaladores_servicos.h"
#include "database/server_logic/instaladores_servidor.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/server_logic/numeracao_requisicao_servico.h"
#include "database/server_logic/exclusao_itens_pedido_compra.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {

// The order of these calls is not the order of the places: each entry carries its own year, month
// and place. Place 18 of 2017-07, for one, is entered after both calls that register that month's
// batches. Whoever moves or adds a call should look at the numbers inside the registration
// function as well.
void registra_atualizacao_completa(RegistroAtualizacao& registro, bool dados_referencia) {
    registra_instaladores_estoque_compras_vendas(registro);
    registra_instaladores_servicos(registro);
    registra_instaladores_financeiro(registro);
    registra_transporte_ordens_servico(registro);
    registra_instaladores_historico_pessoa(registro);
    registra_passos_frente_caixa(registro);
    registra_passos_2017_07_lotes_literais(registro);
    registra_passos_2017_07_lotes_finais(registro);
    // Two places of the 2017-07 group belong to server objects installed mid-way.
    registro.registra_passo({2017, 7, 18, QStringLiteral("cria_triggers_mov_it_movimentacao_estoque"),
                             cria_triggers_mov_it_movimentacao_estoque});
    registro.registra_passo({2017, 7, 31, QStringLiteral("cria_procedures_cheque_recebido"),
                             cria_procedures_cheque_recebido});
    registra_passos_2017_07_email_cte(registro);
    registra_passo_2017_07_promocao_cest_carregamento(registro);
    registra_passo_2017_07_grade_familia_edi(registro);
    // The two monthly groups meet without a gap: this one ends at 2018-03 and the next starts at
    // 2018-04.
    registra_passos_mensais_2017_08_a_2018_03(registro);
    registra_passos_mensais_2018_04_a_2019_09(registro);
    registra_passo_indices_consultas(registro);
    registra_numeracao_requisicao_servico(registro);
    registra_exclusao_itens_pedido_compra(registro);
    registra_passo_chave_regime_tributario(registro);
    // This step sits in 2019-09, the newest month, whose gate lets it run on every update. A step
    // placed there has to accept finding its work done: this one returns at once when EMAIL_SENHA
    // already holds 60 characters or more.
    registra_passo_senha_email_empresa(registro);
    // Place 5, right behind the e-mail password step at 4. Its table lists EMAIL_SENHA too, but a
    // column that is already wide enough is left as it is, so the two do not undo each other.
    registra_passo_segredos_selados(registro);
    registra_passo_destinatario_compra(registro);
    registra_historico_produto(registro);
    registra_exclusao_cabecalho_estoque(registro);
    registra_passo_marca_veiculo_empresa(registro);
    registra_passo_numeracao_listagens_servico(registro);
    registra_passo_ocorrencias_receber(registro);
    registra_passo_renegociacao_receber(registro);
    registra_passo_ordem_compra(registro);
    registra_passo_itens_movimentacao_estoque(registro);
    registra_passo_itens_tabela_preco_promocao(registro);
    registra_passo_itens_nota_venda_produto(registro);
    registra_passo_veiculos_listas(registro);
    registra_passo_cheque_comprovante(registro);
    registra_passo_boleto_retorno(registro);
    registra_passo_recebimento_chave_nfe(registro);
    registra_passos_venda_frente_caixa(registro);
    registra_passo_cadastros_ecf(registro);
    registra_passo_ordem_servico_oficina(registro);
    registra_passo_suporte_tecnico(registro);
    // Place 102, one behind suporte_tecnico at 101. When it acts, it reopens the main connection
    // before and after the new declarations.
    registra_passo_rotinas_udr(registro);
    // With false the step is not entered at all, rather than entered and skipped during the run.
    if (dados_referencia) {
        registra_passo_dados_referencia(registro);
    }
}

}  // namespace zx

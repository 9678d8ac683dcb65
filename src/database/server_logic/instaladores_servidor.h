#pragma once
// Installers of the triggers and stored procedures that keep stock, costs, reserved stock,
// monthly sales and the purchase and sales listings inside the main database. Each installer
// sends one CREATE OR ALTER statement (line by line through the updater's statement buffer)
// and returns whether it ran; a refused statement is only logged by the updater.

#include <QString>
#include <QStringList>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// --- triggers of the trigger list -------------------------------------------------------------
bool cria_trigger_cad_pessoa_01(MotorAtualizacao& m);
bool cria_trigger_cad_pessoa_03(MotorAtualizacao& m);
bool cria_trigger_cad_produto_01(MotorAtualizacao& m);
bool cria_trigger_mov_it_nota_fiscal_compra_02(MotorAtualizacao& m);
bool cria_trigger_mov_it_nota_fiscal_compra_04(MotorAtualizacao& m);
bool cria_trigger_mov_it_nota_fiscal_compra_05(MotorAtualizacao& m);
bool cria_trigger_mov_it_nota_venda_produto_03(MotorAtualizacao& m);
bool cria_trigger_mov_it_nota_venda_produto_04(MotorAtualizacao& m);
bool cria_trigger_mov_nota_fiscal_compra_02(MotorAtualizacao& m);
bool cria_trigger_mov_nota_fiscal_compra_06(MotorAtualizacao& m);
bool cria_trigger_mov_nota_fiscal_venda_02(MotorAtualizacao& m);
bool cria_trigger_mov_nota_fiscal_venda_03(MotorAtualizacao& m);
bool cria_trigger_mov_nota_fiscal_venda_04(MotorAtualizacao& m);
bool cria_trigger_mov_pedido_venda_02(MotorAtualizacao& m);
bool cria_trigger_mov_registro_nf_destinada_01(MotorAtualizacao& m);
bool cria_trigger_mov_tabela_preco_promocao_01(MotorAtualizacao& m);

// The three stock-movement triggers, in order; a step of the 2017-07 group runs it.
void cria_triggers_mov_it_movimentacao_estoque(MotorAtualizacao& m);

// --- procedures ---------------------------------------------------------------------------------
bool cria_procedure_pro_busca_produto(MotorAtualizacao& m);
bool cria_procedure_pro_corrige_grade_for_duplicada(MotorAtualizacao& m);
bool cria_procedure_pro_hist_compra_mensal_produto(MotorAtualizacao& m);
bool cria_procedure_pro_hist_nota_fiscal_compra(MotorAtualizacao& m);
bool cria_procedure_pro_hist_pedido_venda(MotorAtualizacao& m);
bool cria_procedure_pro_hist_pedido_compra(MotorAtualizacao& m);
bool cria_procedure_pro_hist_venda_cliente(MotorAtualizacao& m);
bool cria_procedure_pro_mov_nota_fiscal_venda_nfe(MotorAtualizacao& m);
bool cria_procedure_pro_mov_nfe_devolucao_venda(MotorAtualizacao& m);
bool cria_procedure_pro_mov_ordem_compra(MotorAtualizacao& m);
// Installed only by the 2019-08 step, after the indexes they read.
bool cria_procedure_pro_hist_cupom_fiscal(MotorAtualizacao& m);
bool cria_procedure_pro_hist_nota_fiscal_venda(MotorAtualizacao& m);

// Puts the installers above that belong to the two recreation lists at their list positions.
void registra_instaladores_estoque_compras_vendas(RegistroAtualizacao& registro);

// Every object these installers write, in installation order, and the statement of one
// ("" for an unknown name).
QStringList objetos_estoque_compras_vendas();
QString texto_objeto_servidor(const QString& nome);

}  // namespace zx

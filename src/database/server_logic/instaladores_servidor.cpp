/*
 * Installs the triggers and procedures for people, products, stock, purchases and sales by looking
 * up their statements in one catalogue. A public installer names its object and returns the
 * catalogue's result, with no preparation before the statement. The whole catalogue goes to the
 * update registry in one call, and the same catalogue answers requests for object names and texts.
 */
#include "database/server_logic/instaladores_servidor.h"

#include "database/server_logic/catalogo.h"
#include "database/server_logic/textos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

namespace zx {
namespace {

// Four groups make up the catalogue, with registrations first, then stock, purchases and sales.
// The list of names follows this order, so moving a group moves its objects in
// objetos_estoque_compras_vendas().
const logica::Catalogo& catalogo_servidor() {
    static const logica::Catalogo c{logica::objetos_cadastros(), logica::objetos_estoque(),
                                    logica::objetos_compras(), logica::objetos_vendas()};
    return c;
}

// The single way from the installers below to the catalogue; a step that should apply to all of
// them, such as a check before sending, belongs here.
bool instala_servidor(MotorAtualizacao& m, const char* nome) {
    return catalogo_servidor().instala(m, nome);
}

}  // namespace

bool cria_trigger_cad_pessoa_01(MotorAtualizacao& m) {
    return instala_servidor(m, "CAD_PESSOA_01");
}
bool cria_trigger_cad_pessoa_03(MotorAtualizacao& m) {
    return instala_servidor(m, "CAD_PESSOA_03");
}
bool cria_trigger_cad_produto_01(MotorAtualizacao& m) {
    return instala_servidor(m, "CAD_PRODUTO_01");
}
// The numbers in these names belong to the database objects and are not a running count: for this
// table 02, 04 and 05 have installers here. Renumbering one would address another trigger.
bool cria_trigger_mov_it_nota_fiscal_compra_02(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_IT_NOTA_FISCAL_COMPRA_02");
}
bool cria_trigger_mov_it_nota_fiscal_compra_04(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_IT_NOTA_FISCAL_COMPRA_04");
}
bool cria_trigger_mov_it_nota_fiscal_compra_05(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_IT_NOTA_FISCAL_COMPRA_05");
}
bool cria_trigger_mov_it_nota_venda_produto_03(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_IT_NOTA_VENDA_PRODUTO_03");
}
bool cria_trigger_mov_it_nota_venda_produto_04(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_IT_NOTA_VENDA_PRODUTO_04");
}
bool cria_trigger_mov_nota_fiscal_compra_02(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_NOTA_FISCAL_COMPRA_02");
}
bool cria_trigger_mov_nota_fiscal_compra_06(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_NOTA_FISCAL_COMPRA_06");
}
bool cria_trigger_mov_nota_fiscal_venda_02(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_NOTA_FISCAL_VENDA_02");
}
bool cria_trigger_mov_nota_fiscal_venda_03(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_NOTA_FISCAL_VENDA_03");
}
bool cria_trigger_mov_nota_fiscal_venda_04(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_NOTA_FISCAL_VENDA_04");
}
bool cria_trigger_mov_pedido_venda_02(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_PEDIDO_VENDA_02");
}
bool cria_trigger_mov_registro_nf_destinada_01(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_REGISTRO_NF_DESTINADA_01");
}
bool cria_trigger_mov_tabela_preco_promocao_01(MotorAtualizacao& m) {
    return instala_servidor(m, "MOV_TABELA_PRECO_PROMOCAO_01");
}

// Has no result to return: the three statements are sent whatever becomes of the earlier ones. A
// caller that needs to know whether they arrived has to look in the updater's log.
void cria_triggers_mov_it_movimentacao_estoque(MotorAtualizacao& m) {
    instala_servidor(m, "MOV_IT_MOVIMENTACAO_ESTOQUE_01");
    instala_servidor(m, "MOV_IT_MOVIMENTACAO_ESTOQUE_02");
    instala_servidor(m, "MOV_IT_MOVIMENTACAO_ESTOQUE_03");
}

bool cria_procedure_pro_busca_produto(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_BUSCA_PRODUTO");
}
bool cria_procedure_pro_corrige_grade_for_duplicada(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_CORRIGE_GRADE_FOR_DUPLICADA");
}
bool cria_procedure_pro_hist_compra_mensal_produto(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_COMPRA_MENSAL_PRODUTO");
}
bool cria_procedure_pro_hist_nota_fiscal_compra(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_NOTA_FISCAL_COMPRA");
}
bool cria_procedure_pro_hist_pedido_venda(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_PEDIDO_VENDA");
}
bool cria_procedure_pro_hist_pedido_compra(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_PEDIDO_COMPRA");
}
bool cria_procedure_pro_hist_venda_cliente(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_VENDA_CLIENTE");
}
bool cria_procedure_pro_mov_nota_fiscal_venda_nfe(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_MOV_NOTA_FISCAL_VENDA_NFE");
}
bool cria_procedure_pro_mov_nfe_devolucao_venda(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_MOV_NFE_DEVOLUCAO_VENDA");
}
bool cria_procedure_pro_mov_ordem_compra(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_MOV_ORDEM_COMPRA");
}
// This body sends no index statement, so the order of indexes first, procedure second is kept by
// the step that calls it.
bool cria_procedure_pro_hist_cupom_fiscal(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_CUPOM_FISCAL");
}
bool cria_procedure_pro_hist_nota_fiscal_venda(MotorAtualizacao& m) {
    return instala_servidor(m, "PRO_HIST_NOTA_FISCAL_VENDA");
}

// Passes no callbacks, so the entries run with the catalogue's own handling. If an installer above
// gains extra work, such as creating an index, it needs a callback here too; otherwise the
// recreation lists would go past that work.
void registra_instaladores_estoque_compras_vendas(RegistroAtualizacao& registro) {
    catalogo_servidor().registra(registro);
}

// Comes straight from the catalogue, so an object added to one of its four groups appears here
// with no change to this function.
QStringList objetos_estoque_compras_vendas() {
    return catalogo_servidor().nomes();
}

// The name is the one in the database, such as CAD_PESSOA_01, not that of the C++ installer.
QString texto_objeto_servidor(const QString& nome) {
    return catalogo_servidor().texto(nome);
}

}  // namespace zx

#pragma once
// The server objects of the product history and of the sale-price change report: the monthly
// sales and the sale-price changes of a product, and the trigger that records each change of a
// product's sale price.

#include <QStringList>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

bool cria_procedure_pro_hist_venda_mensal_produto(MotorAtualizacao& m);
bool cria_procedure_pro_hist_alteracao_preco_venda(MotorAtualizacao& m);
bool cria_trigger_cad_produto_06(MotorAtualizacao& m);

// The three above, and the goods-receipt listing again where the receipt's invoice links exist,
// so that databases already past the carrier step get its current form.
void instala_historico_produto(MotorAtualizacao& m);

// A step behind the newest month's gate: it runs on every update and on a new installation.
void registra_historico_produto(RegistroAtualizacao& registro);

QStringList objetos_historico_produto();

}  // namespace zx

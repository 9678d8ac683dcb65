#pragma once
// Installers of the server-side objects of the point of sale (coupons, payment lines, Z
// reductions), service orders, pre-sales, the receivables listing and transport, and the
// routines that switch the service-order triggers around schema changes.

#include <QString>
#include <QStringList>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

bool cria_trigger_mov_cupom_fiscal_03(MotorAtualizacao& m);
bool cria_trigger_mov_cupom_fiscal_cond_pagto_01(MotorAtualizacao& m);
bool cria_trigger_mov_cupom_fiscal_cond_pagto_03(MotorAtualizacao& m);
bool cria_trigger_mov_cupom_fiscal_reducao_z_03(MotorAtualizacao& m);
bool cria_trigger_mov_cupom_fiscal_reducao_z_04(MotorAtualizacao& m);
bool cria_trigger_mov_it_cupom_fiscal_01(MotorAtualizacao& m);
bool cria_trigger_mov_it_cupom_fiscal_02(MotorAtualizacao& m);
bool cria_procedure_pro_mov_cupom_fiscal(MotorAtualizacao& m);
bool cria_procedure_pro_mov_it_cupom_fiscal(MotorAtualizacao& m);
bool cria_trigger_mov_ordem_servico_01(MotorAtualizacao& m);
bool cria_trigger_mov_ordem_servico_02(MotorAtualizacao& m);
bool cria_trigger_mov_it_ordem_servico_02(MotorAtualizacao& m);
bool cria_trigger_mov_it_ordem_servico_03(MotorAtualizacao& m);
bool cria_trigger_mov_registro_pre_venda_03(MotorAtualizacao& m);
bool cria_trigger_mov_it_registro_pre_venda_02(MotorAtualizacao& m);
bool cria_trigger_mov_it_registro_pre_venda_03(MotorAtualizacao& m);
bool cria_trigger_mov_it_registro_pre_venda_04(MotorAtualizacao& m);
bool cria_procedure_pro_mov_registro_pre_venda(MotorAtualizacao& m);
bool cria_procedure_pro_mov_contas_receber(MotorAtualizacao& m);

// ALTER TRIGGER ... ACTIVE / INACTIVE, one logged statement per trigger.
void ativa_triggers_ordem_servico(MotorAtualizacao& m);
void desativa_triggers_ordem_servico(MotorAtualizacao& m);
void ativa_triggers_item_ordem_servico(MotorAtualizacao& m);
void desativa_triggers_item_ordem_servico(MotorAtualizacao& m);

// Puts the installers above that belong to the two recreation lists at their list positions.
void registra_instaladores_servicos(RegistroAtualizacao& registro);

// Every object these installers write, in installation order, and the statement of one
// ("" for an unknown name).
QStringList objetos_servicos();
QString texto_objeto_servicos(const QString& nome);

}  // namespace zx

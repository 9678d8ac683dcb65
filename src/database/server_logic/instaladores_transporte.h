#pragma once
// Installers of the transport objects (transport-document value lines, freight-bill checks,
// routes, loading control), of the service-order listings and of the objects that the carrier
// installation's own update steps install; those steps themselves.

#include <QString>
#include <QStringList>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// --- transport ------------------------------------------------------------------------------
bool cria_trigger_cad_rota_01(MotorAtualizacao& m);
// Sends the check's first text (its lines only), then the full one: where the full one is
// refused, the first stays in force.
bool cria_trigger_mov_conhecimento_conf_01(MotorAtualizacao& m);
bool cria_trigger_mov_conhecimento_transporte_01(MotorAtualizacao& m);
// MOV_IT_CONTROLE_CARREGAMENTO_01, MOV_IT_CONTROLE_CARREGAMENTO_02 and
// MOV_CONTROLE_CARREGAMENTO_01, each its own logged statement; the result of the last.
bool cria_triggers_controle_carregamento(MotorAtualizacao& m);
// In neither list: the 2019-08 step installs them.
bool cria_procedure_pro_grava_valor_conhecimento(MotorAtualizacao& m);
bool cria_procedure_pro_gera_valor_conhecimento(MotorAtualizacao& m);

// --- service-order listings -----------------------------------------------------------------
bool cria_procedure_pro_hist_ordem_servico(MotorAtualizacao& m);
bool cria_procedure_pro_mov_it_ordem_mecanica(MotorAtualizacao& m);
bool cria_procedure_pro_mov_it_ordem_servico(MotorAtualizacao& m);
bool cria_procedure_pro_mov_ordem_servico(MotorAtualizacao& m);
bool cria_procedure_pro_mov_ordem_servico_mecanica(MotorAtualizacao& m);

// --- objects of the carrier installation's own steps ----------------------------------------
bool cria_procedure_pro_hist_recebimento_mercadoria(MotorAtualizacao& m);
bool cria_procedure_pro_lista_numeros(MotorAtualizacao& m);
bool cria_trigger_cad_faixa_cep_001(MotorAtualizacao& m);
bool cria_trigger_mov_contas_receber_09(MotorAtualizacao& m);
bool cria_trigger_mov_it_nota_compra_entrega_02(MotorAtualizacao& m);

// --- the carrier installation's own steps (each behind the main database's version gate) ----
void atualiza_especifico_2018_12(MotorAtualizacao& m);
void atualiza_especifico_2019_01(MotorAtualizacao& m);
void atualiza_especifico_2019_04(MotorAtualizacao& m);
void atualiza_especifico_2019_05(MotorAtualizacao& m);
void atualiza_especifico_2019_07(MotorAtualizacao& m);
void atualiza_especifico_2019_08(MotorAtualizacao& m);
void atualiza_especifico_2019_09(MotorAtualizacao& m);

// Puts the installers above that belong to the two recreation lists at their list positions
// and registers the carrier installation's steps.
void registra_transporte_ordens_servico(RegistroAtualizacao& registro);

// Every object these installers write, in installation order, and the statement of one
// ("" for an unknown name).
QStringList objetos_transporte_ordens_servico();
QString texto_objeto_transporte(const QString& nome);

}  // namespace zx

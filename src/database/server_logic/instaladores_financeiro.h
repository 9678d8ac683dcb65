#pragma once
// Installers of the triggers and stored procedures that keep the account statements, the
// settlement postings, the cheques and the expenses inside the main database. Each installer
// sends one CREATE OR ALTER statement through the updater's statement buffer and returns
// whether it ran; a refused statement is only logged by the updater.

#include <QString>
#include <QStringList>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// --- triggers of the trigger list -------------------------------------------------------------
bool cria_trigger_cad_it_conta_02(MotorAtualizacao& m);
bool cria_trigger_mov_transf_entre_contas_01(MotorAtualizacao& m);
bool cria_trigger_mov_it_contas_pagar_02(MotorAtualizacao& m);
bool cria_trigger_mov_it_contas_pagar_03(MotorAtualizacao& m);
bool cria_trigger_mov_it_contas_pagar_04(MotorAtualizacao& m);
bool cria_trigger_mov_it_contas_receber_02(MotorAtualizacao& m);
bool cria_trigger_mov_it_contas_receber_03(MotorAtualizacao& m);
bool cria_trigger_mov_it_contas_receber_04(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_emitido_01(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_01(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_02(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_03(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_04(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_05(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_06(MotorAtualizacao& m);
bool cria_trigger_mov_cheque_recebido_07(MotorAtualizacao& m);
bool cria_trigger_mov_despesa_02(MotorAtualizacao& m);

// --- procedures of the procedure list ---------------------------------------------------------
bool cria_procedure_pro_cad_it_conta_recalc_saldo(MotorAtualizacao& m);
bool cria_procedure_pro_mov_contas_pagar(MotorAtualizacao& m);
// An ALTER PROCEDURE: it fails (and is logged) where the procedure does not exist yet.
bool altera_procedure_pro_mov_it_contas_receber(MotorAtualizacao& m);

// The numbering of statement entries (and of cheque history rows and vehicle cost rows): next
// number of the account under a lock of the account row. In neither list; the schema step that
// creates the tables installs them.
void cria_triggers_numeracao_financeiro(MotorAtualizacao& m);

// An inserted expense's cost copy on its vehicle, and a deleted expense taking its payable
// titles (payment rows first), and its cost copy (a step behind the newest month's gate).
void cria_triggers_despesa(MotorAtualizacao& m);

// The received-cheque and agreement-closing listings, in this order (a step of the 2017-07
// group runs it).
void cria_procedures_cheque_recebido(MotorAtualizacao& m);

// The payable payment rows, the instalments an own cheque paid and the payable cheque gate's
// lists (a step behind the newest month's gate runs it on every update).
void cria_procedures_cheque_emitido(MotorAtualizacao& m);

// The three receivable settlement triggers switched on ("Ativa") or off ("Desativa"), each by
// its own logged statement.
void ativa_triggers_item_contas_receber(MotorAtualizacao& m);
void desativa_triggers_item_contas_receber(MotorAtualizacao& m);

// Puts the installers above that belong to the two recreation lists at their list positions.
void registra_instaladores_financeiro(RegistroAtualizacao& registro);

// Every object these installers write, in installation order, and the statement of one
// ("" for an unknown name).
QStringList objetos_financeiro();
QString texto_objeto_financeiro(const QString& nome);

}  // namespace zx

#pragma once
// Installers of the six listings of the person history that no dated step installs. They stand
// in the procedure recreation list after its 22 standard entries.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

bool cria_procedure_pro_hist_cheque_emitido(MotorAtualizacao& m);
bool cria_procedure_pro_hist_cheque_recebido(MotorAtualizacao& m);
bool cria_procedure_pro_hist_despesa(MotorAtualizacao& m);
bool cria_procedure_pro_hist_ordem_compra(MotorAtualizacao& m);
bool cria_procedure_pro_hist_conhecimento_frete(MotorAtualizacao& m);
bool cria_procedure_pro_hist_receita(MotorAtualizacao& m);

void registra_instaladores_historico_pessoa(RegistroAtualizacao& registro);

}  // namespace zx

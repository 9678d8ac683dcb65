#pragma once
// Server objects that no earlier step installed on a new database, installed on every update.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void instala_numeracao_listagens_servico(MotorAtualizacao& m);
void registra_passo_numeracao_listagens_servico(RegistroAtualizacao& registro);

}  // namespace zx

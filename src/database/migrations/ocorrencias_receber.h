#pragma once
// The listing of a receivable instalment's occurrences, which no earlier step installed.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void instala_ocorrencias_receber(MotorAtualizacao& m);
void registra_passo_ocorrencias_receber(RegistroAtualizacao& registro);

}  // namespace zx

#pragma once
// The bank return records already settled, so a return file read again settles nothing twice.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void instala_boleto_retorno(MotorAtualizacao& m);
void registra_passo_boleto_retorno(RegistroAtualizacao& registro);

}  // namespace zx

#pragma once
// Vehicle brands kept per company on databases where one list served every company.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void separa_marca_veiculo_por_empresa(MotorAtualizacao& m);
void registra_passo_marca_veiculo_empresa(RegistroAtualizacao& registro);

}  // namespace zx

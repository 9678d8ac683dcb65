#pragma once
// The purchase order's cost copy and payable titles kept by the database.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void instala_ordem_compra(MotorAtualizacao& m);
void registra_passo_ordem_compra(RegistroAtualizacao& registro);

}  // namespace zx

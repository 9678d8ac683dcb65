#pragma once
// What the workshop's service orders need of the schema beyond the earlier steps: the item's
// reference as wide as the product's, a vehicle active unless said otherwise, and the indexes
// the order windows read through (a company's orders of one status, a vehicle's orders, the
// versions of one job).

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

// Acts only where something is missing or narrower; runs on every update.
void completa_ordem_servico_oficina(MotorAtualizacao& m);
void registra_passo_ordem_servico_oficina(RegistroAtualizacao& registro);

}  // namespace zx

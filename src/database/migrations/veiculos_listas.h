#pragma once
// The vehicle's pending tasks of the purchase and of the sale, and the company's vehicle models,
// on databases made before them. (Its colour and odometer come with the service-order listings.)

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void completa_veiculos_listas(MotorAtualizacao& m);
void registra_passo_veiculos_listas(RegistroAtualizacao& registro);

}  // namespace zx

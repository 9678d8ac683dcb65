#pragma once
// The statements of the point-of-sale, service-order, pre-sale, receivables and transport
// objects, one function per area. Internal to this library.

#include "database/server_logic/textos.h"

namespace zx::logica {

std::vector<Objeto> objetos_ordem_servico_pre_venda();
std::vector<Objeto> objetos_receber();
std::vector<Objeto> objetos_ponto_venda();

}  // namespace zx::logica

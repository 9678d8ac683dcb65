#pragma once
// The statements of the transport objects, the service-order listings and the objects of the
// carrier installation's own steps. Internal to this library.

#include "database/server_logic/textos.h"

namespace zx::logica {

std::vector<Objeto> objetos_transporte();
std::vector<Objeto> objetos_listagens_ordem_servico();
std::vector<Objeto> objetos_especificos();

// The freight-bill check's first text (its lines only), sent before the full one.
QString texto_conhecimento_conf_01_inicial();

}  // namespace zx::logica

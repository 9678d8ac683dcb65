// Sales invoices, orders, returns, promotions and the sales listings.

#include "database/server_logic/textos.h"

namespace zx::logica {

std::vector<Objeto> objetos_vendas() { return {}; }

}  // namespace zx::logica

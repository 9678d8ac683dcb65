#include "finance/boletos/banks/bancos.h"

namespace zx {

void registra_banco_237() {}

}  // namespace zx

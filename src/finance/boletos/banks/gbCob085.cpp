#include "finance/boletos/banks/bancos.h"

namespace zx {

void registra_banco_085() {}

}  // namespace zx

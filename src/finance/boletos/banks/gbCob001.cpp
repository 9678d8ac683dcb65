#include "finance/boletos/banks/bancos.h"

namespace zx {

void registra_banco_001() {}

}  // namespace zx

#include "finance/boletos/banks/bancos.h"

namespace zx {

void registra_banco_756() {}

}  // namespace zx

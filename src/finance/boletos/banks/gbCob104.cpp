#include "finance/boletos/banks/bancos.h"

namespace zx {

void registra_banco_104() {}

}  // namespace zx

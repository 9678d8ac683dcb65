/*
 * Registers the library's banks by explicit calls, one function per bank code, so this list does
 * not rely on static initialisation; a bank added to the library needs its own call to be
 * registered with them.
 */
#include "finance/boletos/banks/bancos.h"

namespace zx {

// Called once by the registry before its first lookup.
void registra_bancos_biblioteca() {
    registra_banco_001();
    registra_banco_085();
    registra_banco_756();
    registra_banco_104();
    registra_banco_237();
    registra_banco_341();
    registra_banco_399();
    registra_banco_409();
    registra_banco_389();
    registra_banco_479();
    registra_banco_038();
    registra_banco_151();
    registra_banco_244();
    registra_banco_347();
    registra_banco_422();
    registra_banco_275();
    registra_banco_021();
    registra_banco_745();
    registra_banco_394();
    registra_banco_353();
    registra_banco_291();
    registra_banco_033();
    registra_banco_320();
}

}  // namespace zx

#pragma once
// The bank classes this library carries; each registers its factory under "TgbBanco" + code.

namespace zx {

// Registers every bank below; the registry calls it once, before its first lookup.
void registra_bancos_biblioteca();

void registra_banco_001();
void registra_banco_085();
void registra_banco_756();
void registra_banco_104();
void registra_banco_237();
void registra_banco_341();
void registra_banco_399();
void registra_banco_409();
void registra_banco_389();
void registra_banco_479();
void registra_banco_038();
void registra_banco_151();
void registra_banco_244();
void registra_banco_347();
void registra_banco_422();
void registra_banco_275();
void registra_banco_021();
void registra_banco_745();
void registra_banco_394();
void registra_banco_353();
void registra_banco_291();
void registra_banco_033();
void registra_banco_320();

}  // namespace zx

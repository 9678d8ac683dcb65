#pragma once
// SIGTERM and SIGINT end the program as its own "Sair" would: the event loops leave and the
// start-up frees the data modules. The embedded Firebird engine takes these signals for
// itself when the first database is attached, so this is installed after that.

namespace zx {

// Installs the handlers (again, when called again) on the application's event loop.
void instala_encerramento_por_sinal();
// A signal asked the program to end.
bool encerramento_solicitado();

}  // namespace zx

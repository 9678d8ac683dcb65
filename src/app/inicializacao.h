#pragma once
// The program's start-up: configuration, connections, login, main window, message loop.

#include "database/instalacao/instalacao.h"

#include <QString>

#include <functional>
#include <vector>

namespace zx {

// Steps up to the login: prepares the process, reads the INI file, checks the databases,
// creates the data module and the main window and deals with a failed connection. False when
// the program must end (the reason was shown). The whole run (executa_sistema) makes the main
// window and runs the steps given to adia_para_apos_login only once the login window shows.
bool prepara_sistema();
// Start-up work the login window does not need: run, in the order given, once the login window
// has been drawn, and in any case before a key or click reaches it or it closes.
void adia_para_apos_login(std::function<void()> passo);
// The whole run; the process's exit code.
int executa_sistema();
// Frees what prepara_sistema created (the data module and the main window).
void encerra_sistema();

// "Sim" when this workstation is a till with a fiscal printer: the key Impressora_Fiscal of the
// INI file, read before the rest of the start-up configuration. "Nao" otherwise.
QString le_estacao_frente_caixa();

// Registers the windows of the shell itself in the screen registry.
void registra_telas_shell();
// Registers every window the program opens (the shell's and each subsystem's); the start-up
// and the installation, which writes their catalogue rows, both call it.
void registra_telas_programa();
// What the installation writes to the screen catalogue: every screen the menu opens by
// privilege and every window registered so far, with its caption.
std::vector<instalacao::TelaPrograma> telas_programa();

}  // namespace zx

#pragma once
// The server restarted once in the middle of a run: the scenario's side (when) and the
// workstation's side (the dead connection met on a save, and the program opened again).

#include "cenario/cenario.h"
#include "cenario/estacao.h"

#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

namespace zx::test::cenario {

// Waits until the workstations of run `rodada` (their output files in `pasta`) have told
// `salvos` saves together, then restarts the server. What it did, for the test: "" when every
// workstation ended first.
QString reiniciaNoMeio(Servidor& servidor, const QString& pasta, int rodada,
                       const std::vector<std::unique_ptr<QProcess>>& processos, int salvos);

// The step met the server gone: its failure carrying the system's message for the dead
// connection (the first such), empty when it did not.
QString conexaoPerdida(const Passo& p);
// The clerk closes the program and opens it again: windows and data modules gone, then the
// start-up's login once the server answers (true) or it never does within the wait.
bool reabreEstacao(const QString& dados, const QString& historico);

}  // namespace zx::test::cenario

/*
 * Polls the workstations' output files until their saves add up to the number asked for, then
 * restarts the server. Empty text comes back both when every process ended short of it and when
 * the time ran out.
 */
#include "cenario/reinicio_servidor.h"

#include "support/processos_teste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace zx::test::cenario {

QString reiniciaNoMeio(Servidor& servidor, const QString& pasta, int rodada,
                       const std::vector<std::unique_ptr<QProcess>>& processos, int salvos) {
    // As long as a workstation runs: the bound only keeps a stuck run from hanging here.
    QDeadlineTimer prazo{std::chrono::milliseconds(kEsperaProcessoMs)};
    while (!prazo.hasExpired()) {
        int contados = 0;
        bool alguma_roda = false;
        for (int i = 0; i < static_cast<int>(processos.size()); ++i) {
            // State first, file second: a process seen as ended here has written its last saves
            // before they are counted.
            alguma_roda = alguma_roda || processos[i]->state() != QProcess::NotRunning;
            QFile f(pasta + QStringLiteral("/estacao_%1_%2.out").arg(rodada).arg(i));
            if (f.open(QIODevice::ReadOnly)) {
                contados += static_cast<int>(f.readAll().count("salvo "));
            }
        }
        // Tested before the ended check, so a last pass that reaches the number still restarts the
        // server.
        if (contados >= salvos) {
            return servidor.reinicia() ? QStringLiteral("restarted after %1 saves").arg(contados)
                                       : QStringLiteral("the server did not start again: ") + servidor.erro();
        }
        if (!alguma_roda) {
            return {};
        }
        QThread::msleep(50);
        QCoreApplication::processEvents();  // the children's ends
    }
    return {};
}

}  // namespace zx::test::cenario

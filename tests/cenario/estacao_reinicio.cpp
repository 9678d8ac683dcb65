// The workstation's side of the server restart: a save that met the server gone shows the
// system's message; the program has no road back to the server but the till's transfer, so the
// clerk closes it and opens it again.
#include "cenario/reinicio_servidor.h"

#include "app/udm.h"
#include "cenario/estacao_pdv.h"
#include "platform/db/error.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QThread>

namespace zx::test::cenario {

QString conexaoPerdida(const Passo& p) {
    // The system's message for a connection whose server went away; the client library's own
    // words never reach the clerk, so a failure carrying them is a failure of the day.
    static const QString kConexaoPerdida = QStringLiteral("A Conexão com o Banco de Dados foi Perdida");
    for (const QString& f : p.falhas) {
        if (f.contains(kConexaoPerdida)) {
            return f;
        }
    }
    return {};
}

bool reabreEstacao(const QString& dados, const QString& historico) {
    // Whatever window the failure left open goes with the program.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            w->hide();
        }
    }
    largaPdv();
    encerraEstacao();
    delete dm;
    dm = nullptr;
    mensagens();
    // The server may still be starting: the clerk tries again until it answers.
    QDeadlineTimer prazo{std::chrono::milliseconds(kEsperaProcessoMs)};
    for (;;) {
        try {
            conectaComoAdministrador(paramsFor(dados.toStdString()), paramsFor(historico.toStdString()), true);
            break;
        } catch (const db::Error&) {
            delete dm;
            dm = nullptr;
            if (prazo.hasExpired()) {
                return false;
            }
            QThread::msleep(200);
        }
    }
    preparaEstacao();
    mensagens();
    return true;
}

}  // namespace zx::test::cenario

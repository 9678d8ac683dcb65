// A workstation of the shared-server scenario, as a process of its own:
//   zx_cenario_estacao <main database> <audit database> <roles, comma-separated> <documents> <seed>
// It logs in as the program's start-up does (through the server ZX_TEST_SERVER_ENV names) and
// shows the program's main window, which prepares what the workstation ran in its last runs (kept
// beside the configuration file ZX_INI names): "preparo <milliseconds from making the main window
// to the end of its preparing> <statements>". Then it
// saves <documents> documents in turn through the windows of its roles, printing one line per
// save ("salvo <role> <milliseconds> <conflicts> <document>", then "cpu <milliseconds>" of this
// process's processor time in it) for the scenario to collect; a piece of a step timed on its own
// comes before its save as a "parte" line. A save that fails ends the run with a failure.
// ZX_CENARIO_MORRE_EM=<n>: from document n on, the next save that commits the main and audit
// databases together kills the process (SIGKILL) once the main one committed, the worst moment of
// a save.
#include "cenario/estacao.h"
#include "cenario/reinicio_servidor.h"

#include "app/preparo_consultas.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/erros_banco.h"
#include "platform/ui/aplicacao.h"
#include "platform/ui/janela.h"
#include "common/fuso_horario.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

QStringList argumentos;
// Far above any save's time on a loaded machine, far below the scenario's limit.
constexpr qint64 kPassoPresoMs = 240000;

TEST(Estacao, SalvaOsDocumentosDosSeusPapeis) {
    using namespace zx::test;
    ASSERT_EQ(argumentos.size(), 5) << "usage: zx_cenario_estacao <main db> <audit db> <roles> <documents> <seed>";
    const QStringList papeis = argumentos[2].split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int documentos = argumentos[3].toInt();
    std::mt19937 sorte(argumentos[4].toUInt());
    ASSERT_FALSE(papeis.isEmpty());
    conectaComoAdministrador(paramsFor(argumentos[0].toStdString()), paramsFor(argumentos[1].toStdString()), true);
    // The windows go before the data module, on a failure as well.
    struct Fim {
        ~Fim() {
            cenario::encerraEstacao();
            delete zx::frmmenu;  // clears the pointer itself
            delete zx::dm;
            zx::dm = nullptr;
        }
    } fim;
    // Errors no window handles go to the program's handler, as its main menu sets it.
    zx::ui::Janela::defineTratadorErros(zx::trata_erro_aplicacao);
    cenario::preparaEstacao();
    // The day starts where a clerk's does, on the program's main window shown after the login
    // (its first show reloads the session, builds the menu by the rights and draws the first
    // window of the process); its timers run through the day as they do at a desk.
    QElapsedTimer preparo;
    preparo.start();
    zx::frmmenu = new zx::Tfrmmenu();
    zx::frmmenu->show();
    QCoreApplication::processEvents();
    const QStringList ditas = mensagens();  // what it told, which the clerk answered
    ASSERT_TRUE(zx::frmmenu->isVisible() && !zx::frmmenu->encerrado())
        << "the main window did not open: " << ditas.join(QStringLiteral(" / ")).toStdString();
    // The clerk's first document comes once the window has prepared what the desk ran in its last
    // days (seconds after the login at a desk; here as soon as it is done).
    const zx::PreparoConsultas* preparado = zx::frmmenu->preparo_consultas();
    ASSERT_NE(preparado, nullptr);
    while (!preparado->concluido()) {
        ASSERT_LT(preparo.elapsed(), kPassoPresoMs) << "the main window's preparing never ended";
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    std::printf("preparo %lld %d\n", static_cast<long long>(preparo.elapsed()), preparado->preparadas());
    std::fflush(stdout);
    // A window waiting for an answer the script never gives would hold the day until ctest's
    // limit: a save that takes minutes ends the workstation, naming the window left open. The
    // timer also runs inside a modal window's own loop.
    QElapsedTimer passo_atual;
    QString passo_nome;
    QTimer vigia;
    vigia.setInterval(5000);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!passo_atual.isValid() || passo_atual.elapsed() < kPassoPresoMs) {
            return;
        }
        const QWidget* aberta = QApplication::activeModalWidget();
        std::fprintf(stderr, "%s: no save after %lld s; window open: %s\n", qPrintable(passo_nome),
                     static_cast<long long>(passo_atual.elapsed() / 1000),
                     aberta ? qPrintable(aberta->objectName() + QStringLiteral(" \"") + aberta->windowTitle() +
                                         QLatin1Char('"'))
                            : "none");
        std::fflush(stderr);
        std::_Exit(3);
    });
    vigia.start();
    bool ok = false;
    const int morre_em = qEnvironmentVariable("ZX_CENARIO_MORRE_EM").toInt(&ok);
    for (int i = 0; i < documentos; ++i) {
        if (ok && i == morre_em) {
            qputenv("ZX_TEST_KILL_2PC", "first-commit");
        }
        const QString& papel = papeis[i % papeis.size()];
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu0 = cenario::cpuMs();
        passo_atual.start();
        passo_nome = QStringLiteral("document %1 (%2)").arg(i).arg(papel);
        cenario::Passo p = cenario::passo(papel, i / papeis.size(), sorte);
        // The server went away under the save: the clerk opens the program again and saves anew.
        if (const QString perdida = cenario::conexaoPerdida(p); !perdida.isEmpty()) {
            std::printf("reaberto %s %s\n", qPrintable(papel), qPrintable(perdida.simplified()));
            ASSERT_TRUE(cenario::reabreEstacao(argumentos[0], argumentos[1])) << "the server never answered again";
            p = cenario::passo(papel, i / papeis.size(), sorte);
        }
        const qint64 ms = relogio.elapsed();
        ASSERT_TRUE(p.falhas.isEmpty()) << "document " << i << " (" << papel.toStdString()
                                        << "): " << p.falhas.join(QStringLiteral("; ")).toStdString();
        std::printf("salvo %s %lld %d %s\n", qPrintable(papel), static_cast<long long>(ms), p.conflitos,
                    qPrintable(p.documento));
        std::printf("cpu %lld\n", static_cast<long long>(cenario::cpuMs() - cpu0));
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    zx::fixa_fuso_horario();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    zx::ui::Aplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Its own case whatever filter the scenario's environment carries (GTEST_FILTER).
    GTEST_FLAG_SET(filter, "Estacao.*");
    for (int i = 1; i < argc; ++i) {
        argumentos << QString::fromLocal8Bit(argv[i]);
    }
    zx::test::messages();  // no message ever waits for a user here
    return RUN_ALL_TESTS();
}

#include "app/encerramento_sinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace zx {
namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_solicitado = 0;

// Only async-signal-safe work here: the event loop does the rest.
extern "C" void ao_sinal(int) {
    g_solicitado = 1;
    if (g_pipe[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    }
}

void encerra() {
    char buffer[16];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    // Every nested loop (a modal window) leaves too, not only the main one.
    QCoreApplication::exit(0);
}

}  // namespace

void instala_encerramento_por_sinal() {
    if (g_pipe[0] < 0) {
        if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
            g_pipe[0] = g_pipe[1] = -1;
            return;  // without the pipe the engine's own handling stays
        }
        auto* notificador =
            new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notificador, &QSocketNotifier::activated, notificador, [] { encerra(); });
    }
    struct sigaction acao = {};
    acao.sa_handler = ao_sinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
}

bool encerramento_solicitado() {
    return g_solicitado != 0;
}

}  // namespace zx

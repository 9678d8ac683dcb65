/*
 * Gets a loopback port from the kernel and holds the waits on a child process to one shared limit,
 * kEsperaProcessoMs.
 */
#include "support/processos_teste.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zx::test {

int portaLivre() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("sem socket para achar uma porta livre");
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
    ::close(fd);  // bound, never listened on: nothing answers there
    if (!ok) {
        throw std::runtime_error("sem porta livre");
    }
    // getsockname replaced the zero port with the assigned one, in network byte order.
    return ntohs(a.sin_port);
}

bool aguardaInicio(QProcess& p) {
    return p.waitForStarted(kEsperaProcessoMs);
}

bool aguardaFim(QProcess& p) {
    // waitForFinished answers false for a process no longer running, so the state is asked first.
    return p.state() == QProcess::NotRunning || p.waitForFinished(kEsperaProcessoMs);
}

bool aguardaLinha(QProcess& p) {
    const QDeadlineTimer prazo(kEsperaProcessoMs);
    while (!p.canReadLine()) {
        // Output can arrive without ending a line, so each pass waits only for what remains of the
        // one deadline.
        if (prazo.hasExpired() || !p.waitForReadyRead(static_cast<int>(prazo.remainingTime()))) {
            return p.canReadLine();
        }
    }
    return true;
}

void encerra(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(kEsperaProcessoMs);
    }
}

}  // namespace zx::test

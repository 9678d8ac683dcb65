#include "platform/os/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zx::os {

std::vector<ProcessInfo> userProcesses() {
    std::vector<ProcessInfo> r;
    const uid_t eu = ::getuid();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& p : pids) {
        bool ok = false;
        const long pid = p.toLong(&ok);
        if (!ok)
            continue;
        struct stat st {};
        const QByteArray dir = QByteArray("/proc/") + p.toLatin1();
        if (::stat(dir.constData(), &st) != 0 || st.st_uid != eu)
            continue;
        ProcessInfo info;
        info.pid = pid;
        info.executable = QFileInfo(QString::fromLatin1(dir) + QStringLiteral("/exe")).symLinkTarget();
        QFile comm(QString::fromLatin1(dir) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            info.name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        // comm is cut at 15 characters; the program file's own name is whole.
        if (!info.executable.isEmpty())
            info.name = QFileInfo(info.executable).fileName();
        r.push_back(info);
    }
    return r;
}

bool terminateProcess(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

bool networkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace zx::os

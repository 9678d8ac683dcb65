/*
 * Drives systemd units by running systemctl as a child process, and keeps an in-memory counterpart
 * behind the same interface. Queries and requests share one blocking helper that turns a failed
 * launch, a time-out or a crash into -1, so callers need only compare its result with 0. The
 * in-memory class answers from a map of states and logs start and stop requests.
 */
#include "platform/os/service_manager.h"

#include <QProcess>

namespace zx::os {

SystemdServiceManager::SystemdServiceManager(int timeoutMs, QString systemctl)
    : timeoutMs_(timeoutMs), systemctl_(std::move(systemctl)) {}

// The launch and the run each get the full timeoutMs_, so a call can block for about twice that.
int SystemdServiceManager::run(const QStringList& args, QString* output) {
    QProcess p;
    p.start(systemctl_, args);
    if (!p.waitForStarted(timeoutMs_)) {
        return -1;
    }
    if (!p.waitForFinished(timeoutMs_)) {
        // kill() only sends the signal; the short wait lets QProcess collect the child before p is
        // destroyed.
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    if (output) {
        *output = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

ServiceState SystemdServiceManager::state(const QString& service) {
    QString out;
    // is-active answers with a non-zero code for inactive units; the text says which.
    if (run({QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState"),
             QStringLiteral("--value"), service},
            &out) != 0) {
        return ServiceState::Unknown;
    }
    // LoadState is read from the first line, ActiveState from the second: "loaded", "active" gives
    // Running, while "not-found", "inactive" gives Unknown, not Stopped.
    const QStringList lines = out.split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines[0].trimmed() != QLatin1String("loaded")) {
        return ServiceState::Unknown;
    }
    const QString active = lines[1].trimmed();
    if (active == QLatin1String("active") || active == QLatin1String("reloading")) {
        return ServiceState::Running;
    }
    if (active == QLatin1String("inactive") || active == QLatin1String("failed")) {
        return ServiceState::Stopped;
    }
    if (active == QLatin1String("activating")) {
        return ServiceState::StartPending;
    }
    if (active == QLatin1String("deactivating")) {
        return ServiceState::StopPending;
    }
    return ServiceState::Unknown;
}

bool SystemdServiceManager::start(const QString& service) {
    return run({QStringLiteral("start"), service}, nullptr) == 0;
}

bool SystemdServiceManager::stop(const QString& service) {
    return run({QStringLiteral("stop"), service}, nullptr) == 0;
}

ServiceState FakeServiceManager::state(const QString& service) {
    const auto it = states_.find(service);
    return it == states_.end() ? ServiceState::Unknown : it->second;
}

bool FakeServiceManager::start(const QString& service) {
    // Logged before the lookup, so requests for unknown services show up in calls() too.
    calls_.push_back(QStringLiteral("start ") + service);
    const auto it = states_.find(service);
    if (it == states_.end()) {
        return false;
    }
    it->second = ServiceState::Running;
    return true;
}

bool FakeServiceManager::stop(const QString& service) {
    calls_.push_back(QStringLiteral("stop ") + service);
    const auto it = states_.find(service);
    if (it == states_.end()) {
        return false;
    }
    it->second = ServiceState::Stopped;
    return true;
}

}  // namespace zx::os

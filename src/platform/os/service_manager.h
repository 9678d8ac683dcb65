#pragma once
// Starting and stopping background services of the machine.

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace zx::os {

// The states a service can be found in, numbered as the program has always numbered them.
enum class ServiceState {
    Unknown = 0,
    Stopped = 1,
    StartPending = 2,
    StopPending = 3,
    Running = 4,
    ContinuePending = 5,
    PausePending = 6,
    Paused = 7
};

class ServiceManager {
public:
    virtual ~ServiceManager() = default;
    // Unknown when the service cannot be queried.
    virtual ServiceState state(const QString& service) = 0;
    // False when the request failed; nothing is thrown.
    virtual bool start(const QString& service) = 0;
    virtual bool stop(const QString& service) = 0;
};

// systemd units, through systemctl, each call bounded by a time-out.
class SystemdServiceManager : public ServiceManager {
public:
    explicit SystemdServiceManager(int timeoutMs = 60000, QString systemctl = "systemctl");
    ServiceState state(const QString& service) override;
    bool start(const QString& service) override;
    bool stop(const QString& service) override;

private:
    int run(const QStringList& args, QString* output);
    int timeoutMs_;
    QString systemctl_;
};

// Services kept in memory, for tests: a service unknown to it cannot be queried.
class FakeServiceManager : public ServiceManager {
public:
    void add(const QString& service, ServiceState state) { states_[service] = state; }
    ServiceState state(const QString& service) override;
    bool start(const QString& service) override;
    bool stop(const QString& service) override;

    // "start x" / "stop x", in call order.
    const std::vector<QString>& calls() const { return calls_; }

private:
    std::map<QString, ServiceState> states_;
    std::vector<QString> calls_;
};

}  // namespace zx::os

#pragma once
// Invoice triggers held off around a repair that rewrites invoice rows: the active user
// triggers of the named tables are recorded (trigger, workstation, moment) before they are
// switched off, and exactly those are switched on again whatever happens. Names left recorded by
// a run cut short are switched on when the support window next opens. Nobody else may be
// attached meanwhile, and the update lock (CAD_EMPRESA.BANCO_EM_USO = "2") keeps logins out.

#include <QString>

#include <memory>
#include <vector>

namespace zx::admin::suporte {

class GatilhosDesligados {
public:
    // The active user triggers of these tables. Refused (the system's message listing the other
    // attachments, then a silent abort) while another workstation is attached.
    // One at a time: a second asked for while one lives finds the update lock taken and is
    // refused the same way, so a repair names all its tables in one call. Nothing to hold off
    // (no active trigger) asks nothing of anyone and takes no lock.
    static std::unique_ptr<GatilhosDesligados> das_tabelas(const std::vector<QString>& tabelas);
    // These triggers by name, those that exist and are active.
    static std::unique_ptr<GatilhosDesligados> por_nome(const std::vector<QString>& gatilhos);
    ~GatilhosDesligados();  // switches them on again and releases the lock
    GatilhosDesligados(const GatilhosDesligados&) = delete;
    GatilhosDesligados& operator=(const GatilhosDesligados&) = delete;

    // The triggers switched off, in the order they were.
    const std::vector<QString>& gatilhos() const;

    struct Dados;

private:
    explicit GatilhosDesligados(std::unique_ptr<Dados> d);
    std::unique_ptr<Dados> d_;
};

// Switches on the triggers a run cut short left recorded (the support window calls it when it
// opens); the names switched on.
std::vector<QString> religa_gatilhos_pendentes();

}  // namespace zx::admin::suporte

#pragma once
// The mass-mail sender as the main window sees it. The sender itself lives with the mass-mail
// window, above this layer; it registers its maker at start-up.

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace zx {

class EnvioMalaDireta {
public:
    virtual ~EnvioMalaDireta() = default;
    // Read by the interface thread while the sender writes them.
    virtual bool em_execucao() const = 0;
    virtual int enviados() const = 0;             // messages attempted
    virtual int enviados_com_sucesso() const = 0;  // messages the server took
    virtual int com_endereco() const = 0;         // lines with an address (known once it ended)
    virtual void aguarda() = 0;                   // until the run has ended
    // The message that tells why the run sent nothing (empty when it did not stop on its own);
    // read once it has ended.
    virtual QString falha() const { return {}; }
    std::atomic<int> total_destinatarios{0};
};

// Starts the sender of the company's mass mail with that number (running at once).
inline std::function<std::unique_ptr<EnvioMalaDireta>(int numero)> fabrica_envio_mala_direta;

}  // namespace zx

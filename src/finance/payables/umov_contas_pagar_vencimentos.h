#pragma once
// The due-date list of one document's payable titles ("frmmov_contas_pagar_vencimentos"), opened
// with the document's key in the login state; it opens the alteration of one instalment.

#include <functional>
#include <memory>

namespace zx::pagar {

// What makes the BNDES notice blink; a test puts its own in place and ticks it by hand.
class TemporizadorAviso {
public:
    virtual ~TemporizadorAviso() = default;
    virtual void inicia(int intervalo_ms, std::function<void()> tique) = 0;
    virtual void para() = 0;
};
// Empty: a Qt timer of the window.
inline std::function<std::unique_ptr<TemporizadorAviso>()> cria_temporizador_aviso;

void registra_vencimentos_contas_pagar();

}  // namespace zx::pagar

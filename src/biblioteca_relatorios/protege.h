#pragma once
// The program calls the library's routines through plain C pointers: nothing may leave them as
// an exception. A failure is shown and ends the print.

#include "common/mensagens.h"

#include <QString>

#include <exception>
#include <utility>

namespace zx::biblioteca {

template <class Acao>
void protege(Acao&& acao) {
    try {
        std::forward<Acao>(acao)();
    } catch (const std::exception& e) {
        try {
            mostra_erro(QString::fromUtf8(e.what()));
        } catch (...) {
            // The message itself failed: the print just ends.
        }
    } catch (...) {
        // Nothing more can be said of it; the print ends.
    }
}

}  // namespace zx::biblioteca

#define ZX_EXPORTA extern "C" __attribute__((visibility("default")))

#pragma once
// Named points where a test makes the program die as a power cut would. Inert unless the
// environment named one when the program started: ZX_PONTO_FALHA=nome dies at the first pass
// through `nome`, ZX_PONTO_FALHA=nome@3 at the third. Dying is SIGKILL on itself: no
// destructor, no flush, no rollback runs.

namespace zx {

namespace detalhe_ponto_falha {
// The point named at start, or null: inert points cost one comparison with it.
extern const char* const armado;
void passa(const char* nome);
}  // namespace detalhe_ponto_falha

inline void ponto_falha(const char* nome) {
    if (detalhe_ponto_falha::armado != nullptr) [[unlikely]] {
        detalhe_ponto_falha::passa(nome);
    }
}

}  // namespace zx

/*
 * Clears the shared confirmation flag, runs the window if one is set, then reads the flag, so an
 * earlier confirmation never counts again.
 */
#include "common/janelas_compartilhadas.h"

#include "common/uglobal.h"

namespace zx {
namespace {

bool confirma(const std::function<void()>& janela) {
    senha_prevencao_confirmada = false;
    if (janela) {
        janela();
    }
    return senha_prevencao_confirmada;
}

}  // namespace

bool confirma_senha_prevencao() {
    return confirma(mostra_senha_prevencao);
}

bool confirma_senha_intervencao_tecnica() {
    return confirma(mostra_senha_intervencao_tecnica);
}

}  // namespace zx

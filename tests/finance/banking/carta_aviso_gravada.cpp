// A report library for tests: each debit-letter call is written, routine and arguments in order
// joined by '|', as one line of the file ZX_CARTAS_GRAVADAS names.

#include <cstdio>
#include <cstdlib>

namespace {

void grava_carta(const char* rotina, int empresa, const char* filtro, const char* ordem) {
    const char* arquivo = std::getenv("ZX_CARTAS_GRAVADAS");
    if (!arquivo) {
        return;
    }
    if (std::FILE* f = std::fopen(arquivo, "a")) {
        std::fprintf(f, "%s|%d|%s|%s\n", rotina, empresa, filtro, ordem);
        std::fclose(f);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void imprime_carta_aviso_debito(
    int empresa, const char* filtro, const char* ordem) {
    grava_carta("imprime_carta_aviso_debito", empresa, filtro, ordem);
}

extern "C" __attribute__((visibility("default"))) void imprime_carta_aviso_debito_sem_valores(
    int empresa, const char* filtro, const char* ordem) {
    grava_carta("imprime_carta_aviso_debito_sem_valores", empresa, filtro, ordem);
}

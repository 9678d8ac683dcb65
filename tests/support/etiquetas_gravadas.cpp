// A report library for tests: its label routines write each call, arguments in order and
// joined by '|', as one line of the file ZX_ETIQUETAS_GRAVADAS names.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// The format attribute makes the compiler check the arguments against the format, as it does for
// printf. Opening in append mode and closing on every call leaves whole lines for a reader between
// calls, and creates the file again after the reader has removed it. With the variable unset,
// nothing is recorded.
__attribute__((format(printf, 1, 2))) void grava_chamada(const char* formato, ...) {
    const char* arquivo = std::getenv("ZX_ETIQUETAS_GRAVADAS");
    if (!arquivo) {
        return;
    }
    if (std::FILE* f = std::fopen(arquivo, "a")) {
        va_list args;
        va_start(args, formato);
        std::vfprintf(f, formato, args);
        va_end(args);
        std::fclose(f);
    }
}

}  // namespace

// C linkage and default visibility export the plain name, so it can be looked up at run time. A
// price of 12.5 is written as 12.50.
extern "C" __attribute__((visibility("default"))) void imprime_etiqueta_produto(
    const char* empresa, const char* cnpj, const char* modelo, const char* porta, int posicao,
    int produto, const char* codigo_barra, const char* descricao, const char* referencia,
    const char* tamanho, const char* cor, double preco, int fim_linha, const char* unidade_calculo,
    double preco_unidade_calculo) {
    grava_chamada("%s|%s|%s|%s|%d|%d|%s|%s|%s|%s|%s|%.2f|%d|%s|%.2f\n", empresa, cnpj, modelo,
                  porta, posicao, produto, codigo_barra, descricao, referencia, tamanho, cor, preco,
                  fim_linha, unidade_calculo, preco_unidade_calculo);
}

// Eight fields against the product label's fifteen, with no marker for the kind.
extern "C" __attribute__((visibility("default"))) void imprime_etiqueta_pessoa(
    const char* cnpj, const char* porta, const char* nome, const char* endereco,
    const char* bairro, const char* cidade, int colunas, int fim_linha) {
    grava_chamada("%s|%s|%s|%s|%s|%s|%d|%d\n", cnpj, porta, nome, endereco, bairro, cidade,
                  colunas, fim_linha);
}

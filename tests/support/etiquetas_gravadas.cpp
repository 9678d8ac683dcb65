// A report library for tests: its product-label routine writes each call, arguments in order
// and joined by '|', as one line of the file ZX_ETIQUETAS_GRAVADAS names.

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void imprime_etiqueta_produto(
    const char* empresa, const char* cnpj, const char* modelo, const char* porta, int posicao,
    int produto, const char* codigo_barra, const char* descricao, const char* referencia,
    const char* tamanho, const char* cor, double preco, int fim_linha, const char* unidade_calculo,
    double preco_unidade_calculo) {
    const char* arquivo = std::getenv("ZX_ETIQUETAS_GRAVADAS");
    if (!arquivo) {
        return;
    }
    if (std::FILE* f = std::fopen(arquivo, "a")) {
        std::fprintf(f, "%s|%s|%s|%s|%d|%d|%s|%s|%s|%s|%s|%.2f|%d|%s|%.2f\n", empresa, cnpj, modelo,
                     porta, posicao, produto, codigo_barra, descricao, referencia, tamanho, cor,
                     preco, fim_linha, unidade_calculo, preco_unidade_calculo);
        std::fclose(f);
    }
}

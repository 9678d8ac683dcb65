/*
 * Runs the shared supplier test over one looked-up row, reading its columns by name.
 */
#include "finance/payables/credor_pagar.h"

#include "forms/relatorio.h"

namespace zx::pagar {

std::optional<QString> teste_credor(const forms::LinhaCodigo& l) {
    return forms::teste_fornecedor([&l](const char* c) { return forms::coluna_linha(l, c); });
}

}  // namespace zx::pagar

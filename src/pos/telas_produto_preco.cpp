/*
 * Registers the price lookup window by name; the factory creates it only when called, with the
 * caller's widget as parent.
 */
#include "pos/telas_produto_preco.h"

#include "app/registro_telas.h"
#include "pos/ucons_produto_preco.h"

namespace zx {

void registra_telas_produto_preco() {
    registerScreen(QStringLiteral("frmcons_produto_preco"),
                   QStringLiteral("Consulta do Preço de Venda do Produto"),
                   [](QWidget* pai) { return std::make_unique<Tfrmcons_produto_preco>(pai); });
}

}  // namespace zx

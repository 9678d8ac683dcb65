// The invoice header's lookups, field exits and the checks that go with them, written apart
// from the window. Until a field's routine is wired in here, its keys and button do nothing
// and its exit leaves the value as typed.

#include "sales/umov_nota_fiscal_venda.h"

namespace zx {

bool Tfrmmov_nota_fiscal_venda::tecla_campo_cabecalho(const QString&, int) {
    return false;
}

void Tfrmmov_nota_fiscal_venda::consulta_campo_cabecalho(const QString&) {}

void Tfrmmov_nota_fiscal_venda::saida_campo_cabecalho(const QString&) {}

void Tfrmmov_nota_fiscal_venda::novo_registro_cabecalho() {}

void Tfrmmov_nota_fiscal_venda::valida_cabecalho_complementar() {}

}  // namespace zx

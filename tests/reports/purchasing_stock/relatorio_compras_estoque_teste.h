#pragma once
// What the purchase, stock and product report tests share: the report test base with those
// report windows registered.

#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"
#include "support/relatorio_teste.h"

namespace zx::test {

class RelatorioComprasEstoqueTest : public RelatorioImpressoTest {
protected:
    void SetUp() override {
        RelatorioImpressoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        relatorios_compras_estoque::registra_telas_relatorios_compras_estoque();
    }
};

}  // namespace zx::test

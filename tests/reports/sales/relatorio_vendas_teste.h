#pragma once
// What the sales report tests share: the report test base with the sales report windows
// registered.

#include "reports/sales/telas_relatorios_vendas.h"
#include "support/relatorio_teste.h"

namespace zx::test {

class RelatorioVendasTest : public RelatorioImpressoTest {
protected:
    void SetUp() override {
        RelatorioImpressoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        relatorios_vendas::registra_telas_relatorios_vendas();
    }
};

}  // namespace zx::test

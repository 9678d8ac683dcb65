#pragma once
// What the financial and registration report tests share: the report test base with those
// report windows registered.

#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/relatorio_teste.h"

namespace zx::test {

class RelatorioFinanceiroTest : public RelatorioImpressoTest {
protected:
    void SetUp() override {
        RelatorioImpressoTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        relatorios_financeiros::registra_telas_relatorios_financeiros();
    }
};

}  // namespace zx::test

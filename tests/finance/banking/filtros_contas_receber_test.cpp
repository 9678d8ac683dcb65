// The filter rows of the receivable reports: the chart-of-accounts range a code stands for.

#include "finance/banking/filtros_contas_receber.h"

#include <gtest/gtest.h>

namespace zx::bancario {
namespace {

TEST(FaixaPlanoContas, ASyntheticCodeTakesEveryAccountUnderItAndAnAnalyticOneItself) {
    struct Caso {
        const char* codigo;
        const char* tipo;
        const char* ate;
    };
    static const Caso casos[] = {
        {"01.  .  .  .   ", "Sintético", "01.99.99.99.999"},
        {"03.02.  .  .   ", "Sintético", "03.02.99.99.999"},
        {"03.02.01.  .   ", "Sintético", "03.02.01.99.999"},
        {"03.02.01.07.   ", "Sintético", "03.02.01.07.999"},
        {"03.02.01.07.  5", "Sintético", "03.02.01.07.999"},
        {"03.02.01.07.015", "Sintético", "03.02.01.07.015"},
        {"03.02.01.07.015", "Analítico", "03.02.01.07.015"},
        {"03.02.  .  .   ", "Analítico", "03.02.  .  .   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto [de, ate] = faixa_plano_contas(QString::fromUtf8(c.codigo), QString::fromUtf8(c.tipo));
        EXPECT_EQ(de.toStdString(), c.codigo);
        EXPECT_EQ(ate.toStdString(), c.ate);
    }
}

}  // namespace
}  // namespace zx::bancario

#pragma once
// What the financial and registration report tests share: the report test base with those
// report windows registered.

#include "common/uglobal.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/relatorio_teste.h"

namespace zx::test {

class RelatorioFinanceiroTest : public RelatorioImpressoTest {
protected:
    void SetUp() override {
        RelatorioImpressoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        relatorios_financeiros::registra_telas_relatorios_financeiros();
    }
};

// F3 in the person field `campo` opens the person registration plain, whatever another window
// left: no person selected, no supplier or carrier to register or change.
inline void confere_cadastro_pessoa_simples(Driver& d, const QString& campo) {
    cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = true;
    cliente_selecionado = fornecedor_selecionado = 30;
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(campo);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_FALSE(cadastra_fornecedor || altera_fornecedor || cadastra_transportadora ||
                 altera_transportadora);
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_EQ(fornecedor_selecionado, 0);
}

}  // namespace zx::test

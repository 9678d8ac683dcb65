// The road from a sales invoice to its due-date list: "Vencimento" on an invoice that already
// has titles shows them.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "platform/ui/modelo_grade.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace vencimentos_nota {

class VencimentosNotaTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("UPDATE CAD_NATUREZA_OPERACAO SET GERA_DUPLICATA = '2' WHERE CADASTRO = '5102'");
        registra_telas_receber();
        // The invoice's own road, as it is while the payment condition is not in the build.
        unregisterScreen(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
    }
};

TEST_F(VencimentosNotaTest, VencimentoOnAnInvoiceWithTitlesShowsItsDueDates) {
    grava_nota_teste(60, {{"TIPO_NOTA", "NF"}, {"NOTA_FISCAL_ENTRADA", "1"}}, {{}}, {});
    titulo(60);
    mostra(60);
    QStringList vencimentos;
    const QStringList janelas = comJanelas([&] { executaAcao(&AcoesNotaVenda::btnvencimentoClick); },
                                           {[&](Driver& d) {
                                               auto* m = static_cast<ui::ModeloGrade*>(
                                                   d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model());
                                               for (int i = 0; i < m->rowCount(); ++i) {
                                                   vencimentos << m->valor(i, "VENCIMENTO").asDate().toString(
                                                                      QStringLiteral("dd/MM/yyyy"));
                                               }
                                           }});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmmov_contas_receber_vencimentos")});
    EXPECT_EQ(vencimentos, QStringList{QStringLiteral("10/01/2027")});

    // Without titles the payment condition is what it needs.
    grava_nota_teste(61, {{"TIPO_NOTA", "NF"}, {"NOTA_FISCAL_ENTRADA", "1"}}, {{}}, {});
    mostra(61);
    QStringList m;
    const QStringList nenhuma = comJanelas([&] { m = executaAcao(&AcoesNotaVenda::btnvencimentoClick); });
    EXPECT_EQ(nenhuma, QStringList());
    EXPECT_EQ(m.join(u'|').contains(QStringLiteral("Condição de Pagamento")), true) << m.join(u'|').toStdString();
}

}  // namespace vencimentos_nota
}  // namespace zx::test

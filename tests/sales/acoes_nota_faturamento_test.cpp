// A paper invoice's billing after its save: printed only when the billed status was stored.
#include "app/udm.h"
#include "common/uglobal.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <optional>

namespace zx::test {
namespace acoes_faturamento {

const QString kPergunta = QStringLiteral("Confirmação: Desejas Faturar a Nota Fiscal de CLIENTE SP ?");

class FaturamentoNotaTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        // Paper invoices: the company issues no NF-e.
        empresaNfe(false);
        modelo_documento_fiscal = QStringLiteral("NFe");
    }
};

TEST_F(FaturamentoNotaTest, APaperInvoiceIsPrintedOnlyWhenItsBillingWasStored) {
    struct Caso {
        const char* nome;
        bool outra_estacao;  // another workstation holds the row while the billing is applied
        const char* status;  // stored afterwards
        bool imprime;
    };
    const Caso casos[] = {
        {"the billing stored: printed", false, "Faturada", true},
        {"the billing not stored: not printed", true, "Pendente", false},
    };
    int numero = 60;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        grava_nota_teste(numero, {{"TIPO_NOTA", "NF"}, {"STATUS", "Pendente"}}, {{}}, {});
        mostra(numero);
        QStringList m;
        {
            std::optional<OutraEstacao> outra;
            if (c.outra_estacao) {
                outra.emplace("UPDATE MOV_NOTA_FISCAL_VENDA SET OBSERVACAO_EXTRA = 'OUTRA' WHERE NUMERO = " +
                              std::to_string(numero));
            }
            m = executaAcao(&AcoesNotaVenda::apos_gravacao, {true});
        }
        ASSERT_FALSE(m.isEmpty());
        EXPECT_EQ(m.first(), kPergunta);
        EXPECT_EQ(coluna(numero, "STATUS"), QString::fromLatin1(c.status));
        EXPECT_EQ(chamadas.contains(QStringLiteral("imprimir")), c.imprime)
            << chamadas.join(QLatin1Char(',')).toStdString();
        if (c.outra_estacao) {
            // The refusal is told; nothing says the invoice was billed.
            EXPECT_GE(m.size(), 2) << m.join(QStringLiteral(" || ")).toStdString();
        }
    }
}

}  // namespace acoes_faturamento
}  // namespace zx::test

// "Imprimir" on the workshop closing window while the order holds values typed and not yet
// saved: whatever the print answer, what the user typed on the order stays on screen and is what
// "Gravar" then writes.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace baixa_oficina_impressao {

// Types freight and expenses on an order's closing window, declines the print question, and checks
// the values first on screen and then in the table. The window learns which order to open from the
// global numero_documento, and the stored row is read back by SQL, so the screen cannot vouch for
// itself. Each answer is scripted before the click that asks for it, and reading the messages
// empties the record for the next step.
const QDate kHoje(2026, 5, 20);

class BaixaOficinaImpressaoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // A fatal assertion or a skip in the base SetUp only returns from that function, so it has
        // to be tested here before the screens and rights are set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(ordem_servico::kTelaOrdemServico, true, true, true);
        relogio = [] { return QDateTime(kHoje, QTime(9, 30)); };
        numero_documento = 0;
        mensagens();
    }

    void TearDown() override {
        // relogio is a global that outlives the fixture; left alone, the fixed 09:30 would reach
        // the tests that run afterwards.
        relogio = [] { return QDateTime::currentDateTime(); };
        OrdemServicoTest::TearDown();
    }

    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa"));
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    QString coluna(int numero, const QString& colunas) {
        const QStringList l =
            linhas(QStringLiteral("SELECT ") + colunas +
                   QStringLiteral(" FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = ") +
                   QString::number(numero));
        return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.front();
    }
};

// Freight, expenses and remarks typed, then "Imprimir" declined: the fields still show them and
// "Gravar" stores them with the total they make.
TEST_F(BaixaOficinaImpressaoTest, ValuesTypedBeforeImprimirAreKeptAndSaved) {
    OrdemTeste o;
    o.status = QStringLiteral("Aberta");
    // Items of 1 x 60 and 2 x 20 make 100, so freight 4 and expenses 6.5 must give 110.5.
    o.itens = {{0, 1, 60}, {0, 2, 20}};
    const int n = criaOrdem(o);
    auto j = abre(n);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("4"));
    d.digita(QStringLiteral("edtvalor_despesa"), QStringLiteral("6,5"));
    // Moves the focus off the expenses, so "6,5" has been entered and left like any finished field
    // before the print is asked for.
    d.foca(QStringLiteral("edtvalor_desconto"));
    messages().answers = {false};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?")});
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_frete")), QStringLiteral("4,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_despesa")), QStringLiteral("6,50"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("110,50"));

    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?")});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(coluna(n, QStringLiteral("STATUS, VALOR_FRETE, VALOR_DESPESA, TOTAL_ORDEM_SERVICO")),
              QStringLiteral("Aberta|4|6.5|110.5"));
}

}  // namespace baixa_oficina_impressao
}  // namespace zx::test

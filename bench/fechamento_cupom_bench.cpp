// Closing a 100-item coupon with a discount: from `totaliza_cupom` to the head "Faturado" saved
// with its payment row, title and settlement, on the printer simulator with its durable writes
// on (target: 1 s). The operator's time in the cash dialog is left out: the figure is the
// screen's opening plus F12 to the end. Prints median, min and max over 7 coupons, and the F12
// part alone.
#include "medidas.h"
#include "pos/finalizacao_cupom_teste.h"

#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace zx::test {
namespace {

using FechamentoCupomBench = finalizacao_cupom_teste::FinalizacaoCupomTelaTest;

TEST_F(FechamentoCupomBench, ClosingA100ItemCouponWithADiscount) {
    simulador().duravel(true);
    std::vector<double> fechamento;
    std::vector<double> finalizacao;
    for (int cupom = 1; cupom <= 7; ++cupom) {
        // 100 items of 10.00, less a discount of 7.77.
        novoCupom(std::vector<finalizacao_cupom_teste::FinItem>(100, {"CANETA", "Produto", 10, 1}));
        QElapsedTimer relogio;
        qint64 abertura = 0;
        qint64 f12 = 0;
        relogio.start();
        comJanelas([&] { gerador_->totaliza_cupom(7.77, 0); }, {[&](Driver& d) {
                       abertura = relogio.nsecsElapsed();
                       comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(QStringLiteral("1000"))});
                       f12 = relogio.nsecsElapsed();
                       d.tecla(Qt::Key_F12);
                   }});
        const qint64 fim = relogio.nsecsElapsed();
        ASSERT_TRUE(gerador_->cupom_faturado()) << caixas().join('\n').toStdString();
        fechamento.push_back(static_cast<double>(abertura + fim - f12) / 1e6);
        finalizacao.push_back(static_cast<double>(fim - f12) / 1e6);
        gerador_.reset();
    }
    // Every coupon recorded with its cash payment, title and settlement.
    EXPECT_EQ(linhasCaixa("SELECT COUNT(*), CAST(SUM(TOTAL_CUPOM_FISCAL) AS NUMERIC(15,2)) FROM "
                          "MOV_CUPOM_FISCAL WHERE STATUS = 'Faturado'"),
              QStringList{QStringLiteral("7|6945.61")});
    EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
              QStringList{QStringLiteral("7")});
    EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER"),
              QStringList{QStringLiteral("7")});
    std::printf(
        "closing a 100-item coupon with a discount, totalling to the saved head (ms): %s "
        "[target 1000]\n",
        bench::Texto(fechamento).c_str());
    std::printf("  of it F12 to the end (ms): %s\n", bench::Texto(finalizacao).c_str());
    std::printf("again: build/bin/fechamento_cupom_bench\n");
}

}  // namespace
}  // namespace zx::test

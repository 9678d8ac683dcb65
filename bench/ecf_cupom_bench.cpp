// The fiscal printer layer against the printer simulator, on the embedded till database:
// - a coupon of 100 items, from its opening to the end of its closing message (target: 100 ms
//   with the simulator's durable writes off; reported beside it with them on);
// - one status analysis (target: 20 us): the layer's own judgement of a result that needs no
//   status read, and, beside it, a Bematech analysis that reads the status from the simulator.
// Prints median, min and max over the runs.
#include "medidas.h"
#include "pos/impressora_fiscal_teste.h"

#include <QElapsedTimer>

#include <cstdio>

namespace zx::test {
namespace {

using namespace zx::ecf;

class EcfCupomBench : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        executaCaixa(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100) DO BEGIN "
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, CLASSIFICACAO_FISCAL, CEST) VALUES (1, "
            ":I, '8471.30.12', "
            "IIF(MOD(:I, 2) = 0, '01.001.00', '')); I = I + 1; END END");
    }
    // Milliseconds of one coupon of 100 items, opened to the end of its closing message.
    double cupom100() {
        QElapsedTimer t;
        t.start();
        abre_cupom_fiscal();
        for (int i = 1; i <= 100; ++i) {
            vende_item_cupom_fiscal(i, i % 3 == 0 ? QStringLiteral("7891234567890") : QString(),
                                    QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("UN"),
                                    QStringLiteral("Produto"),
                                    i % 5 == 0 ? QStringLiteral("060") : QStringLiteral("000"),
                                    1 + i % 3, 2.5, i % 7 == 0 ? 0.1 : 0, 18);
        }
        inicia_fechamento_cupom_fiscal(0, 1);
        efetua_forma_pagamento_cupom_fiscal(QStringLiteral("DINHEIRO"), 1, 1000);
        termina_fechamento_cupom_fiscal(
            QStringLiteral("5"), QStringLiteral("JOAO"), QStringLiteral("10"),
            QStringLiteral("MARIA"), QStringLiteral("123.456.789-09"), QStringLiteral("RUA A"),
            QStringLiteral("CENTRO"), {}, QStringLiteral("CURITIBA"), QStringLiteral("PR"), {}, 0,
            0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        EXPECT_FALSE(erro_impressora_fiscal);
        return ms;
    }
};

TEST_F(EcfCupomBench, CouponOf100ItemsThroughTheLayerAndTheSimulator) {
    for (const bool duravel : {false, true}) {
        std::vector<double> tempos;
        for (int rodada = 0; rodada < 7; ++rodada) {
            ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
            simulador().duravel(duravel);
            tempos.push_back(cupom100());
        }
        std::printf(
            "coupon of 100 items, opening to closing message, durable writes %s (ms): %s%s\n",
            duravel ? "on" : "off", bench::Texto(tempos).c_str(), duravel ? "" : " [target 100]");
    }
}

TEST_F(EcfCupomBench, OneStatusAnalysis) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    simulador().duravel(false);
    const auto mede = [](int vezes, const auto& analise) {
        std::vector<double> tempos;
        for (int rodada = 0; rodada < 7; ++rodada) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < vezes; ++i) {
                analise();
            }
            tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e3 / vezes);
        }
        return tempos;
    };
    const auto propria = mede(10000, [] {
        retorno_impressora_fiscal = 2;  // a code of no message: judged without a status read
        EXPECT_TRUE(analisa_retorno_bematech(QStringLiteral("Bematech_FI_NumeroCupom")));
    });
    std::printf("status analysis, the layer's own judgement (us): %s [target 20]\n",
                bench::Texto(propria).c_str());
    const auto com_status = mede(200, [] {
        retorno_impressora_fiscal = 1;  // the status bytes read back from the simulator
        EXPECT_TRUE(analisa_retorno_bematech(QStringLiteral("Bematech_FI_NumeroCupom")));
    });
    std::printf("status analysis with the simulator's status read (us): %s\n",
                bench::Texto(com_status).c_str());
}

}  // namespace
}  // namespace zx::test

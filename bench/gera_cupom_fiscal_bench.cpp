// The receipt generator adding and selling one item: the item row, the printer layer against the
// printer simulator (durable writes on) and the till save with its row hashes (target: 30 ms).
// Prints median, min and max over the items of a 60-item coupon.
#include "medidas.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/umov_gera_cupom_fiscal.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace zx::test {
namespace {

// Measures each of sixty items sold on a single coupon, on top of the printer test fixture. The
// fixture adds products 1 to 60, a seller and the document's identity, which is kept in globals;
// the test connects the simulated printer, registers the till, reads the rates and only then
// creates the one generator used for all the items.
class GeraCupomFiscalBench : public ImpressoraFiscalTest {
protected:
    // The base class goes first because the inserts need the till database it sets up. The product
    // numbers match the index of the selling loop.
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        executaCaixa(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 60) DO BEGIN "
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS, ALIQUOTA_IMPOSTO_NACIONAL, "
            "ALIQUOTA_IMPOSTO_ESTADUAL) VALUES (1, :I, '000', 10, 5); I = I + 1; END END");
        executaCaixa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) "
            "VALUES (23, 'VICTOR VENDEDOR', '2', 1)");
        vendedor_cupom = 23;
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
    }
    // The globals outlive the fixture, so they are put back to empty before the base class takes
    // down its own part.
    void TearDown() override {
        vendedor_cupom = numero_documento = 0;
        tipo_documento.clear();
        serie_documento.clear();
        ImpressoraFiscalTest::TearDown();
    }
};

TEST_F(GeraCupomFiscalBench, AddingAndSellingOneItem) {
    ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
    ecf::registra_frente_caixa();
    ecf::le_tabela_aliquotas_impressora_fiscal();
    // Switched on before the generator is created, so every timed item pays for the durable
    // writes.
    simulador().duravel(true);
    auto gerador = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
    // Stops here if creating the generator left the coupon marked as interrupted, since the
    // timings would then mean nothing.
    ASSERT_FALSE(cupom_interrompido);
    std::vector<double> tempos;
    for (int i = 1; i <= 60; ++i) {
        QElapsedTimer t;
        t.start();
        gerador->adiciona_item_cupom(i, QString(), QStringLiteral("PRODUTO %1").arg(i),
                                     QStringLiteral("REF"), QStringLiteral("UN"),
                                     QStringLiteral("000"), QStringLiteral("2"),
                                     QStringLiteral("Produto"), QStringLiteral("A"),
                                     QStringLiteral("T"), 2.5, 1 + i % 3, 0, 18, 1, 1);
        gerador->vende_item_cupom();
        // One sample covers both calls, adding and selling, converted from nanoseconds to
        // milliseconds.
        tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    // Checked once after the loop; being an EXPECT, it fails the test but still lets the figures
    // be printed.
    EXPECT_FALSE(erro_impressora_fiscal);
    std::printf("adding and selling one item, generator to till save (ms): %s [target 30]\n",
                bench::Texto(tempos).c_str());
    // The generator is destroyed before the two global hooks are cleared, so they remain in place
    // for as long as it exists.
    gerador.reset();
    zx::le_contador_cupom_fiscal_impressora = nullptr;
    zx::le_numero_cupom_impressora_fiscal = nullptr;
}

}  // namespace
}  // namespace zx::test

// A saved invoice of 990 product lines generated as an NF-e: filled from the database, signed
// and validated against the authority's schema by the component. Prints wall and processor time
// of the whole call over 5 runs (median, min, max); the target is 1 s.
// Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR (the test certificates), as the tests do.
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe.h"
#include "medidas.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe.h"
#include "sales/gera_nfe_teste.h"

#include <cstdio>

namespace zx::test {
namespace {

using GeraNfeBench = NotaVendaTest;

TEST_F(GeraNfeBench, Generate990LineNfe) {
    prepara_emissao_nfe();
    constexpr int kLinhas = 990;
    std::vector<ColunasNota> itens;
    for (int i = 0; i < kLinhas; ++i) {
        itens.push_back({{"QUANTIDADE", 1.0 + i % 7}, {"VALOR", 10.0}, {"TOTAL", 10.0 * (1 + i % 7)},
                         {"VALOR_DESCONTO_RATEADO", 0.01}, {"ALIQUOTA_PIS", 1.65}, {"BASE_PIS", 10.0},
                         {"VALOR_PIS", 0.17}, {"ALIQUOTA_COFINS", 7.6}, {"BASE_COFINS", 10.0},
                         {"VALOR_COFINS", 0.76}, {"COMPLEMENTO", "LINHA " + QString::number(i + 1)}});
    }
    grava_nota_teste(1, {{"VALOR_DESCONTO", 9.9}}, itens, {});
    std::vector<double> parede, cpu;
    for (int rodada = 0; rodada < 5; ++rodada) {
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        ASSERT_TRUE(gera_xml_nota_fiscal_eletronica(1, 1, 1, QStringLiteral("NFe")));
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        ASSERT_EQ(fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.ObtemItem(0).NFe.det.Count(),
                  static_cast<size_t>(kLinhas));
    }
    std::printf("generate, sign and validate a 990-line NF-e, wall (s): %s\n", bench::Texto(parede).c_str());
    std::printf("                                      processor (s): %s\n", bench::Texto(cpu).c_str());
    std::printf("again: cd build/tests/sales && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... ../../bin/gera_nfe_bench\n");
}

}  // namespace
}  // namespace zx::test

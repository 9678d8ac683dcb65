// A stored CT-e carrying 990 NF-e generated as its XML: read from the database, filled into the
// model, signed, validated against the document and road-modal schemas and kept on the row.
// Prints wall and processor time of the whole call over 5 runs (median, min, max); the target
// is 1 s. Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR (the test certificates), as the tests do.
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/cte/cte.h"
#include "medidas.h"
#include "transport/fixture_gera_cte.h"
#include "transport/gera_xml_cte.h"

#include <cstdio>

namespace zx::test {
namespace {

using GeraXmlCteBench = GeraCteTest;

TEST_F(GeraXmlCteBench, Generate990KeyCTe) {
    constexpr int kChaves = 990;
    std::vector<std::string> chaves;
    for (int i = 0; i < kChaves; ++i) {
        chaves.push_back(chave_cte_teste(55, "11444777000161", 1000 + i));
    }
    grava_cte(1, {}, chaves);
    std::vector<double> parede, cpu;
    for (int rodada = 0; rodada < 5; ++rodada) {
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        const QString chave = transporte::GeraXMLCTe(1, 1, 1);
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        ASSERT_EQ(chave.size(), 44);
        ASSERT_EQ(fiscal::componentes_fiscais()
                      .ZxCTe.Conhecimentos.ObtemItem(0)
                      .CTe.infCTeNorm.infDoc.infNFe.Count(),
                  static_cast<size_t>(kChaves));
    }
    std::printf("generate, sign, validate and store a CT-e of 990 NF-e keys, wall (s): %s\n",
                bench::Texto(parede).c_str());
    std::printf("                                                   processor (s): %s\n",
                bench::Texto(cpu).c_str());
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/gera_xml_cte_bench\n");
}

}  // namespace
}  // namespace zx::test

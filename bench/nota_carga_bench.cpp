// Eight workstations saving and billing 25 invoices each at once through one Firebird server,
// beside one workstation saving 25 alone: saves per second, and each save's time (median, min,
// max). Needs the loopback server: bench/run-db-bench starts one and runs this.
#include "medidas.h"
#include "sales/numeracao_carga_teste.h"

#include <cstdio>

namespace zx::test {
namespace {

TEST(NumeracaoCargaFilho, SalvaNotas) {
    executa_filho_carga();
}

using NotaCargaBench = NumeracaoCargaTest;

void imprime(const char* nome, int processos, int notas, const ResultadoCarga& r) {
    std::printf("%s: %d x %d invoices, %zu saved in %.2f s, %.1f saves/s\n", nome, processos, notas,
                r.gravacoes_ms.size(), r.parede_s, static_cast<double>(r.gravacoes_ms.size()) / r.parede_s);
    std::printf("  save time (ms): %s\n", bench::Texto(r.gravacoes_ms, "%.1f").c_str());
    if (!r.falhas.isEmpty()) {
        std::printf("  %lld workstation(s) had saves refused; the first says:\n%s\n",
                    static_cast<long long>(r.falhas.size()), r.falhas.front().left(2000).toUtf8().constData());
    }
}

TEST_F(NotaCargaBench, EightWorkstationsBesideOne) {
    if (!testServer()) {
        GTEST_SKIP() << "needs the loopback server: bench/run-db-bench";
    }
    const ResultadoCarga sozinha = executaCarga(1, 25);
    imprime("one workstation", 1, 25, sozinha);
    executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
    const ResultadoCarga oito = executaCarga(8, 25);
    imprime("eight workstations", 8, 25, oito);
    std::printf("again: bench/run-db-bench\n");
}

}  // namespace
}  // namespace zx::test

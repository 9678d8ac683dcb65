// A company's day on one server, measured: the scenario of tests/cenario (its own loopback
// server, the current-schema databases, the shared seed) run first with one workstation, then
// with N at once on the same databases, each saving invoices, receivable settlements and
// transfers through their windows. For each kind of document: the throughput (documents per
// minute of the run, over every workstation) and the median, 95th percentile, minimum and
// maximum of a save's wall time, 1 workstation beside N (the cost of sharing).
//   cenario_servidor_bench [workstations = 8] [documents per workstation = 50]
#include "cenario/cenario.h"
#include "medidas.h"

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace zx::test::cenario;

namespace {

struct Figuras {
    int documentos = 0;
    double por_minuto = 0;
    double mediana = 0, p95 = 0, minimo = 0, maximo = 0;
};

double percentil(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(std::ceil(p * v.size())) - 1;
    return v[std::min(i, v.size() - 1)];
}

// Each kind's figures of one run that took `segundos`; false when a workstation failed.
bool figuras(const std::vector<Estacao>& estacoes, double segundos, std::map<QString, Figuras>& f) {
    std::map<QString, std::vector<double>> tempos;
    bool ok = true;
    for (const Estacao& e : estacoes) {
        if (!e.ok()) {
            std::fprintf(stderr, "workstation %s failed:\n%s%s\n", qPrintable(e.papeis), qPrintable(e.saida),
                         qPrintable(e.erros));
            ok = false;
        }
        for (const auto& s : e.salvos) {
            tempos[s.documento.section(QLatin1Char(' '), 0, 0)].push_back(static_cast<double>(s.ms));
        }
    }
    for (auto& [tipo, v] : tempos) {
        const bench::Resumo r = bench::Resume(v);
        f[tipo] = {static_cast<int>(v.size()), v.size() * 60.0 / segundos, r.mediana, percentil(v, 0.95), r.minimo,
                   r.maximo};
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 8;
    Configuracao config;
    config.documentos = argc > 2 ? std::atoi(argv[2]) : 50;
    config.titulos = 200;
    Cenario c(config);
    if (!c.pronto()) {
        std::fprintf(stderr, "%s\n", qPrintable(c.erro()));
        return 1;
    }
    std::map<QString, Figuras> uma, varias;
    const double u0 = bench::Parede();
    const std::vector<Estacao> so = c.roda(QStringList{QStringLiteral("balcao,financeiro,transporte")});
    const bool ok1 = figuras(so, bench::Parede() - u0, uma);
    QStringList papeis;
    for (int i = 0; i < n; ++i) {
        papeis << (i % 2 == 0 ? QStringLiteral("balcao,financeiro,transporte") : QStringLiteral("financeiro,transporte,balcao"));
    }
    const double v0 = bench::Parede();
    const std::vector<Estacao> todas = c.roda(papeis);
    const bool okn = figuras(todas, bench::Parede() - v0, varias);
    c.encerra();
    std::printf("%d documents per workstation; save wall time in ms\n", config.documentos);
    for (const auto& [tipo, a] : uma) {
        const Figuras& b = varias[tipo];
        std::printf("%-13s 1 workstation: %4d docs, %6.1f/min, median %6.0f, p95 %6.0f (min %.0f, max %.0f)\n",
                    qPrintable(tipo), a.documentos, a.por_minuto, a.mediana, a.p95, a.minimo, a.maximo);
        std::printf("%-13s %d workstations: %4d docs, %6.1f/min, median %6.0f, p95 %6.0f (min %.0f, max %.0f); "
                    "median %.2fx the single one\n",
                    qPrintable(tipo), n, b.documentos, b.por_minuto, b.mediana, b.p95, b.minimo, b.maximo,
                    a.mediana > 0 ? b.mediana / a.mediana : 0.0);
    }
    return ok1 && okn ? 0 : 1;
}

// Writes NF-e of 2 and of 21 items and prints documents per second of processor time on one
// thread (so the rate is per core): the first, cold pass apart from the warm ones that follow.
// Then one document written again and again with its signature element, as a program that
// runs all day does: the cost of the 10th writing beside the last one's.
//   nfe_writer_bench [documents per pass, 10000] [warm passes, 5] [rewrites, 3000]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"
#include "medidas.h"

using namespace zx::fiscal;

namespace {

// Documents per second of one pass over every document.
double Passada(std::vector<std::unique_ptr<TNFe>>& notas, size_t& bytes) {
    bytes = 0;
    const double t0 = bench::CpuThread();
    for (auto& n : notas) {
        TNFeW w(*n);
        w.Opcoes.GerarTagAssinatura = taSempre;
        w.MontaXML();
        bytes += w.Gerador.ArquivoFormatoXML.size();
    }
    return notas.size() / (bench::CpuThread() - t0);
}

std::vector<double> Mede(int itens, int documentos, int passadas) {
    std::vector<std::unique_ptr<TNFe>> notas;
    notas.reserve(documentos);
    for (int i = 0; i < documentos; ++i) {
        notas.push_back(NFeExemplo(itens));
        notas.back()->ide.nNF = i + 1;
    }
    size_t bytes = 0;
    const double fria = Passada(notas, bytes);
    std::vector<double> quentes;
    for (int k = 0; k < passadas; ++k)
        quentes.push_back(Passada(notas, bytes));
    std::printf("%2d itens (%.1f KiB por documento), documentos/s por núcleo:\n", itens,
                bytes / 1024.0 / documentos);
    std::printf("  primeira passada (fria): %.0f\n", fria);
    std::printf("  passadas seguintes     : %s\n", bench::Texto(quentes, "%.0f").c_str());
    return quentes;
}

// Microseconds of each of `vezes` writings of one document by the same writer.
std::vector<double> Reescritas(int vezes) {
    auto nfe = NFeExemplo(2);
    TNFeW w(*nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    std::vector<double> us;
    for (int i = 0; i < vezes; ++i) {
        const double t0 = bench::CpuThread();
        w.MontaXML();
        us.push_back((bench::CpuThread() - t0) * 1e6);
    }
    return us;
}

}  // namespace

int main(int argc, char** argv) {
    const int documentos = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int passadas = std::max(5, argc > 2 ? std::atoi(argv[2]) : 5);
    const int vezes = std::max(20, argc > 3 ? std::atoi(argv[3]) : 3000);
    bench::Reproduz(argc, argv);
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    const std::vector<double> dois = Mede(2, documentos, passadas);
    Mede(21, documentos, passadas);
    std::printf("meta de 20000 documentos/s para 2 itens (mediana quente): %s\n",
                bench::Resume(dois).mediana >= 20000 ? "atingida" : "NÃO atingida");

    // Five rounds of rewrites; each gives the median of calls 10-19 and of the last ten.
    std::vector<double> decima, ultima;
    for (int k = 0; k < 5; ++k) {
        const std::vector<double> us = Reescritas(vezes);
        decima.push_back(bench::Resume({us.begin() + 9, us.begin() + 19}).mediana);
        ultima.push_back(bench::Resume({us.end() - 10, us.end()}).mediana);
    }
    std::printf("um documento escrito %d vezes com a assinatura, µs por escrita:\n", vezes);
    std::printf("  10ª escrita : %s\n", bench::Texto(decima, "%.1f").c_str());
    std::printf("  última      : %s\n", bench::Texto(ultima, "%.1f").c_str());
    return 0;
}

// Reads NF-e of 21 items (each inside nfeProc, signed, as an authorised document is stored) and
// prints documents per second: the median, min and max of the rounds, each round reading every
// document once, in processor time of this thread (the wall time beside it). Runs on one
// thread, so the rate is per core. The target is the release before the reader's exactness
// checks, measured beside it: run both builds' benchmarks in alternating rounds.
//   nfe_reader_bench [documents, 2000] [rounds, 7]
// A small count with one round serves profiling runs (callgrind).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"
#include "medidas.h"

using namespace zx::fiscal;

int main(int argc, char** argv) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    const int kDocumentos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    constexpr int kItens = 21;
    bench::Reproduz(argc, argv);
    std::vector<std::string> textos;
    textos.reserve(kDocumentos);
    for (int i = 0; i < kDocumentos; ++i) {
        auto n = NFeExemplo(kItens);
        n->ide.nNF = i + 1;
        n->procNFe.nProt = "135240000012345";
        n->procNFe.cStat = 100;
        n->procNFe.xMotivo = "Autorizado o uso da NF-e";
        n->procNFe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
        TNFeW w(*n);
        w.Opcoes.GerarTagAssinatura = taSempre;
        w.MontaXML();
        textos.push_back(w.Gerador.ArquivoFormatoXML);
    }
    size_t bytes = 0;
    for (const std::string& t : textos)
        bytes += t.size();
    std::vector<double> cpu, parede;
    for (int r = 0; r < rodadas; ++r) {
        size_t itens = 0;
        const double c0 = bench::CpuThread(), p0 = bench::Parede();
        for (const std::string& t : textos) {
            TNFe nfe;
            TNFeR leitor(nfe);
            leitor.Leitor.AtribuiArquivo(t);
            leitor.LeXML();
            itens += nfe.det.Count();
        }
        cpu.push_back(kDocumentos / (bench::CpuThread() - c0));
        parede.push_back(kDocumentos / (bench::Parede() - p0));
        if (itens != static_cast<size_t>(kDocumentos) * kItens) {
            std::printf("erro: %zu itens lidos\n", itens);
            return 2;
        }
    }
    std::printf("%d itens, %d documentos de %.1f KiB, documentos/s por núcleo:\n", kItens,
                kDocumentos, bytes / 1024.0 / kDocumentos);
    std::printf("  processador: %s\n", bench::Texto(cpu, "%.0f").c_str());
    std::printf("  parede     : %s\n", bench::Texto(parede, "%.0f").c_str());
    const double porSegundo = bench::Resume(cpu).mediana;
    std::printf("  µs por item (processador, mediana): %.2f\n", 1e6 / porSegundo / kItens);
    std::printf("meta de 12000 documentos/s: %s\n",
                porSegundo >= 12000 ? "atingida" : "NÃO atingida");
    return porSegundo >= 12000 ? 0 : 1;
}

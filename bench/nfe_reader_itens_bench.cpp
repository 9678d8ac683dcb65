// Reads NF-e of 1,000, 4,000 and 8,000 items (pretty-printed with CR LF, inside nfeProc, as a
// large authorised document is stored) and prints the median, min and max time of 7 readings
// each, and the median time per item. Reading is linear: the time per item of the largest
// document stays within 20 % of the smallest one's, or the run fails.
//   nfe_reader_itens_bench [sizes, smallest first; 1000 4000 8000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"

using namespace zx::fiscal;

namespace {

std::string Documento(int itens) {
    auto n = NFeExemplo(itens);
    n->procNFe.nProt = "135240000012345";
    n->procNFe.cStat = 100;
    n->procNFe.xMotivo = "Autorizado o uso da NF-e";
    n->procNFe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    TNFeW w(*n);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.Gerador.Opcoes.IdentarXML = true;
    w.MontaXML();
    // Windows line breaks, as such files usually come.
    std::string t;
    for (char c : w.Gerador.ArquivoFormatoXML) {
        if (c == '\n')
            t += '\r';
        t += c;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    constexpr int kRodadas = 7;
    // Other sizes may be given, smallest first (e.g. 21 8000, or one size for a profiling run).
    std::vector<int> tamanhos = {1000, 4000, 8000};
    if (argc > 1) {
        tamanhos.clear();
        for (int i = 1; i < argc; ++i)
            tamanhos.push_back(std::max(1, std::atoi(argv[i])));
    }
    std::vector<double> porItem;
    for (int itens : tamanhos) {
        const std::string texto = Documento(itens);
        std::vector<double> ms;
        for (int r = 0; r < kRodadas; ++r) {
            TNFe nfe;
            TNFeR leitor(nfe);
            leitor.Leitor.AtribuiArquivo(texto);
            auto inicio = std::chrono::steady_clock::now();
            leitor.LeXML();
            std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - inicio;
            if (nfe.det.Count() != static_cast<size_t>(itens)) {
                std::printf("erro: %zu itens lidos de %d\n", nfe.det.Count(), itens);
                return 2;
            }
            ms.push_back(d.count());
        }
        std::sort(ms.begin(), ms.end());
        const double mediana = ms[ms.size() / 2];
        porItem.push_back(mediana * 1000.0 / itens);
        std::printf(
            "%5d itens (%6.2f MiB): mediana %8.2f ms, mín %8.2f ms, máx %8.2f ms, "
            "%6.2f µs por item\n",
            itens, texto.size() / 1048576.0, mediana, ms.front(), ms.back(), porItem.back());
    }
    const double razao = porItem.back() / porItem.front();
    std::printf("tempo por item, %d / %d itens: %.2f (meta: até 1.20): %s\n", tamanhos.back(),
                tamanhos.front(), razao, razao <= 1.2 ? "atingida" : "NÃO atingida");
    return razao <= 1.2 ? 0 : 1;
}

// Reads NF-e of 1,000, 4,000 and 8,000 items inside nfeProc, as a large authorised document is
// stored, each both pretty-printed with CR LF (as such files usually come) and compact, in
// alternating rounds, and prints the median, min and max time of 7 readings of each, and the
// median time per item. Reading is linear: the pretty-printed time per item of the largest
// document stays within 15 % of the smallest one's; and the blanks cost little: at every size
// the pretty-printed document takes at most 1.3 times the compact one's time per item. Else the
// run fails.
//   nfe_reader_itens_bench [c | i] [sizes, smallest first; 1000 4000 8000]
// "c" or "i" reads only the compact or only the pretty-printed form (one reading each, for a
// profiling run).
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

std::string Documento(int itens, bool identado) {
    auto n = NFeExemplo(itens);
    n->procNFe.nProt = "135240000012345";
    n->procNFe.cStat = 100;
    n->procNFe.xMotivo = "Autorizado o uso da NF-e";
    n->procNFe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    TNFeW w(*n);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.Gerador.Opcoes.IdentarXML = identado;
    w.MontaXML();
    if (!identado)
        return w.Gerador.ArquivoFormatoXML;
    // Windows line breaks, as such files usually come.
    std::string t;
    for (char c : w.Gerador.ArquivoFormatoXML) {
        if (c == '\n')
            t += '\r';
        t += c;
    }
    return t;
}

// The median of 7 readings (ms), with min and max; false when an item went missing.
bool Mede(const std::string& texto, int itens, int rodadas, std::vector<double>& ms) {
    for (int r = 0; r < rodadas; ++r) {
        TNFe nfe;
        TNFeR leitor(nfe);
        leitor.Leitor.AtribuiArquivo(texto);
        auto inicio = std::chrono::steady_clock::now();
        leitor.LeXML();
        std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - inicio;
        if (nfe.det.Count() != static_cast<size_t>(itens)) {
            std::printf("erro: %zu itens lidos de %d\n", nfe.det.Count(), itens);
            return false;
        }
        ms.push_back(d.count());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    int rodadas = 7;
    // Other sizes may be given, smallest first (e.g. 21 8000, or one size for a profiling run).
    std::vector<int> tamanhos = {1000, 4000, 8000};
    bool compacto = true, identado = true;
    int primeiro = 1;
    if (argc > 1 && (argv[1] == std::string("c") || argv[1] == std::string("i"))) {
        identado = argv[1][0] == 'i';
        compacto = !identado;
        rodadas = 1;
        primeiro = 2;
    }
    if (argc > primeiro) {
        tamanhos.clear();
        for (int i = primeiro; i < argc; ++i)
            tamanhos.push_back(std::max(1, std::atoi(argv[i])));
    }
    std::vector<double> porItem[2];
    bool ok = true;
    for (int itens : tamanhos) {
        const std::string textos[2] = {compacto ? Documento(itens, false) : std::string(),
                                       identado ? Documento(itens, true) : std::string()};
        std::vector<double> ms[2];
        // One reading of each form in turn, so that both meet the same load.
        for (int r = 0; r < rodadas; ++r)
            for (int f = 0; f < 2; ++f)
                if ((f == 0 ? compacto : identado) && !Mede(textos[f], itens, 1, ms[f]))
                    return 2;
        for (int f = 0; f < 2; ++f) {
            if (ms[f].empty())
                continue;
            std::sort(ms[f].begin(), ms[f].end());
            const double mediana = ms[f][ms[f].size() / 2];
            porItem[f].push_back(mediana * 1000.0 / itens);
            std::printf(
                "%5d itens, %s (%6.2f MiB): mediana %8.2f ms, mín %8.2f ms, máx %8.2f ms, "
                "%6.2f µs por item\n",
                itens, f == 0 ? "compacto     " : "identado CRLF", textos[f].size() / 1048576.0,
                mediana, ms[f].front(), ms[f].back(), porItem[f].back());
        }
        if (compacto && identado) {
            const double r = porItem[1].back() / porItem[0].back();
            std::printf("%5d itens: identado / compacto por item %.2f (meta: até 1.30): %s\n", itens,
                        r, r <= 1.3 ? "atingida" : "NÃO atingida");
            ok = ok && r <= 1.3;
        }
    }
    const std::vector<double>& linear = porItem[identado ? 1 : 0];
    const double razao = linear.back() / linear.front();
    std::printf("tempo por item, %d / %d itens: %.2f (meta: até 1.15): %s\n", tamanhos.back(),
                tamanhos.front(), razao, razao <= 1.15 ? "atingida" : "NÃO atingida");
    return razao <= 1.15 && ok ? 0 : 1;
}

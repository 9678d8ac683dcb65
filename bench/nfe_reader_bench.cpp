// Reads 10,000 NF-e of 21 items (each inside nfeProc, signed, as an authorised document is
// stored) and prints documents per second. Runs on one thread, so the rate is per core.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"

using namespace zx::fiscal;

int main(int argc, char** argv) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    // A smaller count for profiling runs (callgrind).
    const int kDocumentos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    constexpr int kItens = 21;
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
    size_t bytes = 0, itens = 0;
    auto inicio = std::chrono::steady_clock::now();
    for (const std::string& t : textos) {
        TNFe nfe;
        TNFeR r(nfe);
        r.Leitor.AtribuiArquivo(t);
        r.LeXML();
        bytes += t.size();
        itens += nfe.det.Count();
    }
    std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    double porSegundo = kDocumentos / s.count();
    std::printf(
        "%d itens: %d documentos em %.3f s = %.0f documentos/s por núcleo "
        "(%.1f KiB por documento, %zu itens lidos)\n",
        kItens, kDocumentos, s.count(), porSegundo, bytes / 1024.0 / kDocumentos, itens);
    std::printf("meta de 10000 documentos/s: %s\n",
                porSegundo >= 10000 ? "atingida" : "NÃO atingida");
    return porSegundo >= 10000 ? 0 : 1;
}

// Writes 10,000 road CT-e carrying 20 NF-e keys each, then reads them back, five runs each,
// and prints the median, minimum and maximum documents per second. One thread: the rate is
// per core.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"

using namespace zx::fiscal;
using namespace zx::fiscal::cte;

namespace {

constexpr int kDocumentos = 10000;
constexpr int kChaves = 20;
constexpr int kRodadas = 5;

struct Resumo {
    double mediana, minimo, maximo;
};

// Takes its own copy of the rates, so sorting leaves the caller's run order alone. With the 5 runs
// used here, index 5 / 2 = 2 picks the third sorted rate, the true median; an even count would
// give the upper of the two middle ones. The vector must not be empty, since the median, front and
// back are read directly.
Resumo Resume(std::vector<double> taxas) {
    std::sort(taxas.begin(), taxas.end());
    return {taxas[taxas.size() / 2], taxas.front(), taxas.back()};
}

}  // namespace

int main() {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    std::vector<std::unique_ptr<TCTe>> docs;
    docs.reserve(kDocumentos);
    for (int i = 0; i < kDocumentos; ++i) {
        docs.push_back(CTeExemplo(kChaves));
        docs.back()->ide.nCT = i + 1;
        docs.back()->procCTe.nProt = "135240000012345";
        docs.back()->procCTe.cStat = 100;
        docs.back()->procCTe.xMotivo = "Autorizado o uso do CT-e";
        docs.back()->procCTe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    }
    // Sized once and refilled by each round, so the reading half of a round parses the texts its
    // own writing half has just produced.
    std::vector<std::string> textos(kDocumentos);
    std::vector<double> escrita, leitura;
    size_t bytes = 0, alertas = 0, chaves = 0;
    for (int r = 0; r < kRodadas; ++r) {
        // Cleared every round, so the size and alert figures printed at the end describe the last
        // round, not the sum of five.
        bytes = alertas = 0;
        auto inicio = std::chrono::steady_clock::now();
        for (int i = 0; i < kDocumentos; ++i) {
            TCTeW w(*docs[i]);
            w.MontaXML();
            alertas += w.Gerador.ListaDeAlertas.size();
            // Moving spares a copy of the whole XML inside the timed loop. The size has to be
            // taken from textos[i] afterwards, because the generator's string has by then given up
            // its content.
            textos[i] = std::move(w.Gerador.ArquivoFormatoXML);
            bytes += textos[i].size();
        }
        std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
        // Documents per second: 10,000 written in 0.4 s count as 25,000.
        escrita.push_back(kDocumentos / s.count());

        // 10,000 documents of 20 keys give 200,000 here when every key is read back.
        chaves = 0;
        inicio = std::chrono::steady_clock::now();
        for (const std::string& t : textos) {
            TCTe c;
            TCTeR leitor(c);
            leitor.Leitor.AtribuiArquivo(t);
            leitor.LeXML();
            chaves += c.infCTeNorm.infDoc.infNFe.Count();
        }
        s = std::chrono::steady_clock::now() - inicio;
        leitura.push_back(kDocumentos / s.count());
    }
    Resumo e = Resume(escrita), l = Resume(leitura);
    std::printf("%d CT-e de %d chaves (%.1f KiB cada, %zu alertas, %zu chaves lidas), %d rodadas\n",
                kDocumentos, kChaves, bytes / 1024.0 / kDocumentos, alertas, chaves, kRodadas);
    std::printf("escrita: mediana %.0f, mínimo %.0f, máximo %.0f documentos/s por núcleo "
                "(meta 20000: %s)\n",
                e.mediana, e.minimo, e.maximo, e.mediana >= 20000 ? "atingida" : "NÃO atingida");
    std::printf("leitura: mediana %.0f, mínimo %.0f, máximo %.0f documentos/s por núcleo "
                "(meta 10000: %s)\n",
                l.mediana, l.minimo, l.maximo, l.mediana >= 10000 ? "atingida" : "NÃO atingida");
    // Only the medians decide the exit code, so one slow round does not fail the run as long as
    // the third best still meets its target.
    return e.mediana >= 20000 && l.mediana >= 10000 ? 0 : 1;
}

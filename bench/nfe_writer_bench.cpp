// Writes 10,000 NF-e of 2 items and 10,000 of 21 items and prints documents per second.
// Runs on one thread, so the rate is per core.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"

using namespace zx::fiscal;

static double Mede(int itens, int documentos) {
    std::vector<std::unique_ptr<TNFe>> notas;
    notas.reserve(documentos);
    for (int i = 0; i < documentos; ++i) {
        notas.push_back(NFeExemplo(itens));
        notas.back()->ide.nNF = i + 1;
    }
    size_t bytes = 0, alertas = 0;
    auto inicio = std::chrono::steady_clock::now();
    for (auto& n : notas) {
        TNFeW w(*n);
        w.Opcoes.GerarTagAssinatura = taSempre;
        w.MontaXML();
        bytes += w.Gerador.ArquivoFormatoXML.size();
        alertas += w.Gerador.ListaDeAlertas.size();
    }
    std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    double porSegundo = documentos / s.count();
    std::printf(
        "%2d itens: %d documentos em %.3f s = %.0f documentos/s por núcleo "
        "(%.1f KiB por documento, %zu alertas)\n",
        itens, documentos, s.count(), porSegundo, bytes / 1024.0 / documentos, alertas);
    return porSegundo;
}

int main() {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    double dois = Mede(2, 10000);
    Mede(21, 10000);
    std::printf("meta de 20000 documentos/s para 2 itens: %s\n",
                dois >= 20000 ? "atingida" : "NÃO atingida");
    return 0;
}

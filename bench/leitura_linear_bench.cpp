// Reading time per item or key of an NF-e (items), a CT-e (keys of infDoc/infNFe) and an MDF-e
// (keys of infMunDescarga/infNFe) of 1,000, 16,000 and 200,000 of them, all built here: the
// median, minimum and maximum processor time of whole readings, and the time per item. Reading
// is linear: the time per item of every size stays within 2x of the smallest size's, or the run
// fails.
//
// The 200,000-item documents stay under the readers' 16 MiB limit, so their items are short: an
// NF-e item holds a product code and value only.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/fuso_horario.h"
#include "medidas.h"

using namespace zx::fiscal;

namespace {

constexpr int kTamanhos[] = {1000, 16000, 200000};
constexpr double kRazaoMaxima = 2.0;

// An NF-e of one item written by the writer, its item replaced by `itens` short ones.
std::string NFe(int itens) {
    auto n = NFeExemplo(1);
    TNFeW w(*n);
    w.MontaXML();
    const std::string& t = w.Gerador.ArquivoFormatoXML;
    const size_t inicio = t.find("<det ");
    const size_t fim = t.find("<total>");
    std::string r = t.substr(0, inicio);
    r.reserve(static_cast<size_t>(itens) * 80 + t.size());
    for (int i = 1; i <= itens; ++i) {
        const std::string k = std::to_string(i);
        r += "<det nItem=\"" + k + "\"><prod><cProd>" + k +
             "</cProd><vProd>1.00</vProd></prod></det>";
    }
    r += t.substr(fim);
    return r;
}

std::string CTe(int chaves) {
    auto c = cte::CTeExemplo(chaves);
    cte::TCTeW w(*c);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

std::string MDFe(int chaves) {
    auto m = mdfe::MDFeExemplo();
    // NF-e keys are a manifest of the carrier's own cargo.
    m->ide.tpEmit = mdfe::teTranspCargaPropria;
    auto& mun = m->infDoc.infMunDescarga[0];
    mun.infCTe.Clear();
    for (int i = 1; i <= chaves; ++i)
        mun.infNFe.AdicionaNovo().chNFe = mdfe::ChaveNFeDoMDFe(i);
    m->tot.qCTe = 0;
    m->tot.qNFe = chaves;
    mdfe::TMDFeW w(*m);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

size_t LeNFe(std::string texto) {
    TNFe n;
    TNFeR r(n);
    r.Leitor.AtribuiArquivo(std::move(texto));
    r.LeXML();
    return n.det.Count();
}

size_t LeCTe(std::string texto) {
    cte::TCTe c;
    cte::TCTeR r(c);
    r.Leitor.AtribuiArquivo(std::move(texto));
    r.LeXML();
    return c.infCTeNorm.infDoc.infNFe.Count();
}

size_t LeMDFe(std::string texto) {
    mdfe::TMDFe m;
    mdfe::TMDFeR r(m);
    r.Leitor.AtribuiArquivo(std::move(texto));
    r.LeXML();
    return m.infDoc.infMunDescarga.Count() ? m.infDoc.infMunDescarga[0].infNFe.Count() : 0;
}

struct Documento {
    const char* nome;
    const char* unidade;
    std::function<std::string(int)> gera;
    std::function<size_t(std::string)> le;
};

}  // namespace

int main(int argc, char** argv) {
    bench::Reproduz(argc, argv);
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
    const Documento documentos[] = {
        {"NF-e", "itens", NFe, LeNFe},
        {"CT-e", "chaves infNFe", CTe, LeCTe},
        {"MDF-e", "chaves infNFe", MDFe, LeMDFe},
    };
    bool linear = true;
    std::printf("%-6s %8s %9s  %-46s %10s\n", "doc", "itens", "MiB", "leitura (ms de processador)",
                "µs/item");
    for (const Documento& d : documentos) {
        double primeiro = 0;
        for (int n : kTamanhos) {
            const std::string texto = d.gera(n);
            // Small documents are read more often, so that each size takes about as long.
            const int rodadas = n >= 100000 ? 5 : n >= 10000 ? 15 : 101;
            std::vector<double> ms;
            for (int r = 0; r < rodadas; ++r) {
                // The text is copied before the clock starts: the reading, not the copy.
                std::string copia = texto;
                const double c0 = bench::CpuThread();
                const size_t lidos = d.le(std::move(copia));
                ms.push_back((bench::CpuThread() - c0) * 1000);
                if (lidos != static_cast<size_t>(n)) {
                    std::printf("erro: %s com %zu %s lidos de %d\n", d.nome, lidos, d.unidade, n);
                    return 2;
                }
            }
            const bench::Resumo s = bench::Resume(ms);
            const double porItem = s.mediana * 1000.0 / n;
            if (primeiro == 0)
                primeiro = porItem;
            const double razao = porItem / primeiro;
            linear = linear && razao <= kRazaoMaxima;
            std::printf("%-6s %8d %9.2f  %-46s %10.3f  (x%.2f)\n", d.nome, n,
                        texto.size() / 1048576.0, bench::Texto(ms, "%.2f").c_str(), porItem, razao);
        }
    }
    std::printf("tempo por item de cada tamanho, até %.1fx o de 1000: %s\n", kRazaoMaxima,
                linear ? "atingido" : "NÃO atingido");
    return linear ? 0 : 1;
}

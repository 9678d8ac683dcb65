// Prints the 1-item, the 21-item and a 990-item DANFE (portrait, then landscape) to PDF and
// reports milliseconds each: median, min and max of five runs after a warm-up, in processor
// time of the process (the wall time beside it). Targets: 20 ms, 30 ms, 400 ms. Run from the
// source folder (reads tests/fixtures/danfe):
//   danfe_pdf_bench [runs, 5]
// With ZX_DANFE_PDFS=<folder> it only prints each case once into its own subfolder there, so
// that two builds' pages can be compared.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_reader.h"
#include "medidas.h"

using namespace zx::fiscal;

static std::unique_ptr<TNFe> Le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "não abriu %s\n", qPrintable(arquivo));
        std::exit(1);
    }
    auto nfe = std::make_unique<TNFe>();
    TNFeR r(*nfe);
    r.Leitor.AtribuiArquivo(f.readAll().toStdString());
    r.LeXML();
    return nfe;
}

// The 21-item document with its items repeated up to n.
static std::unique_ptr<TNFe> ComItens(const QString& arquivo, size_t n) {
    auto base = Le(arquivo);
    auto nfe = Le(arquivo);
    while (nfe->det.Count() < n) {
        const TDetCollectionItem& origem = base->det[nfe->det.Count() % base->det.Count()];
        TDetCollectionItem& d = nfe->det.NovoItem();
        d.prod.cProd = origem.prod.cProd;
        d.prod.xProd = origem.prod.xProd;
        d.prod.NCM = origem.prod.NCM;
        d.prod.CFOP = origem.prod.CFOP;
        d.prod.uCom = origem.prod.uCom;
        d.prod.qCom = origem.prod.qCom;
        d.prod.vUnCom = origem.prod.vUnCom;
        d.prod.vProd = origem.prod.vProd;
        d.imposto.ICMS.vBC = origem.imposto.ICMS.vBC;
        d.imposto.ICMS.vICMS = origem.imposto.ICMS.vICMS;
        d.imposto.ICMS.pICMS = origem.imposto.ICMS.pICMS;
    }
    return nfe;
}

static int rodadas = 5;

static void Mede(const char* rotulo, double alvo, const TNFe& nfe, const QString& pasta,
                 TdfeTipoImpressao tipo = tiRetrato) {
    std::vector<double> cpu, parede;
    for (int i = 0; i < rodadas; ++i) {
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tipo);
        danfe.DefinePathPDF(pasta);
        const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
        danfe.ImprimirDANFEPDF(&nfe);
        cpu.push_back((bench::CpuProcesso() - c0) * 1000);
        parede.push_back((bench::Parede() - p0) * 1000);
    }
    std::printf("%-19s ms: %s (alvo %.0f); parede: mediana %.1f\n", rotulo,
                bench::Texto(cpu, "%.1f").c_str(), alvo, bench::Resume(parede).mediana);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QStringLiteral("tests/fixtures/danfe/");
    QTemporaryDir pasta;
    auto um = Le(dir + QStringLiteral("nfe_1_item.xml"));
    auto vinte = Le(dir + QStringLiteral("nfe_21_itens.xml"));
    auto muitos = ComItens(dir + QStringLiteral("nfe_21_itens.xml"), 990);
    if (const QString saida = qEnvironmentVariable("ZX_DANFE_PDFS"); !saida.isEmpty()) {
        auto cem = ComItens(dir + QStringLiteral("nfe_21_itens.xml"), 100);
        const std::pair<const char*, const TNFe*> casos[] = {
            {"1", um.get()}, {"21", vinte.get()}, {"100", cem.get()}, {"990", muitos.get()}};
        for (const auto tipo : {tiRetrato, tiPaisagem}) {
            for (const auto& [nome, nfe] : casos) {
                const QString sub = QStringLiteral("%1/%2-%3")
                                        .arg(saida, tipo == tiRetrato ? QStringLiteral("retrato")
                                                                      : QStringLiteral("paisagem"))
                                        .arg(QLatin1String(nome));
                QDir().mkpath(sub);
                TZxNFeDANFeRL danfe;
                danfe.DefineTipoDANFE(tipo);
                danfe.DefinePathPDF(sub);
                danfe.ImprimirDANFEPDF(nfe);
            }
        }
        return 0;
    }
    rodadas = std::max(5, argc > 1 ? std::atoi(argv[1]) : 5);
    bench::Reproduz(argc, argv);
    {
        TZxNFeDANFeRL danfe;  // fonts and caches warm up once
        danfe.DefinePathPDF(pasta.path());
        danfe.ImprimirDANFEPDF(um.get());
    }
    Mede("DANFE   1 item", 20, *um, pasta.path());
    Mede("DANFE  21 itens", 30, *vinte, pasta.path());
    Mede("DANFE 990 itens", 400, *muitos, pasta.path());
    // The landscape shares the engine and most of the form; its figures go with the same targets.
    Mede("paisagem   1 item", 20, *um, pasta.path(), tiPaisagem);
    Mede("paisagem  21 itens", 30, *vinte, pasta.path(), tiPaisagem);
    Mede("paisagem 990 itens", 400, *muitos, pasta.path(), tiPaisagem);
    return 0;
}

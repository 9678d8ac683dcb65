// Prints the 1-item, the 21-item and a 990-item DANFE (portrait, then landscape) to PDF and
// reports milliseconds each. Targets: 20 ms, 30 ms, 400 ms. Run from the source folder (reads
// tests/fixtures/danfe).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_reader.h"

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

static double Mede(const TNFe& nfe, const QString& pasta, TdfeTipoImpressao tipo = tiRetrato) {
    double melhor = 1e9;
    for (int i = 0; i < 5; ++i) {
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tipo);
        danfe.DefinePathPDF(pasta);
        QElapsedTimer t;
        t.start();
        danfe.ImprimirDANFEPDF(&nfe);
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
    }
    return melhor;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QStringLiteral("tests/fixtures/danfe/");
    QTemporaryDir pasta;
    auto um = Le(dir + QStringLiteral("nfe_1_item.xml"));
    auto vinte = Le(dir + QStringLiteral("nfe_21_itens.xml"));
    auto muitos = ComItens(dir + QStringLiteral("nfe_21_itens.xml"), 990);
    Mede(*um, pasta.path());  // fonts and caches warm up once
    std::printf("DANFE   1 item : %7.1f ms (alvo 20)\n", Mede(*um, pasta.path()));
    std::printf("DANFE  21 itens: %7.1f ms (alvo 30)\n", Mede(*vinte, pasta.path()));
    std::printf("DANFE 990 itens: %7.1f ms (alvo 400)\n", Mede(*muitos, pasta.path()));
    // The landscape shares the engine and most of the form; its figures go with the same targets.
    std::printf("paisagem   1 item : %7.1f ms (alvo 20)\n", Mede(*um, pasta.path(), tiPaisagem));
    std::printf("paisagem  21 itens: %7.1f ms (alvo 30)\n", Mede(*vinte, pasta.path(), tiPaisagem));
    std::printf("paisagem 990 itens: %7.1f ms (alvo 400)\n",
                Mede(*muitos, pasta.path(), tiPaisagem));
    return 0;
}

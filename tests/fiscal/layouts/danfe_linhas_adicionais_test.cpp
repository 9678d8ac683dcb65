// Additional data made of many short lines (each ended by ";", as lot lists and remarks are
// typed): every line reaches the printed DANFE, in the box or in its continuation, however
// many there are, also when the continuation runs over more than a page.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

TEST(DANFELinhasAdicionais, EveryShortLineOfTheAdditionalDataIsPrinted) {
    const struct {
        const char* nome;
        TdfeTipoImpressao tipo;
        int linhas;
    } casos[] = {
        {"portrait, a few lines past the box", tiRetrato, 14},
        {"portrait, many lines", tiRetrato, 80},
        {"landscape, many lines", tiPaisagem, 50},
        {"portrait, more lines than a page holds", tiRetrato, 220},
        {"landscape, more lines than a page holds", tiPaisagem, 120},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir temp;
        auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
        QStringList entradas;
        for (int i = 1; i <= caso.linhas; ++i) {
            entradas << QStringLiteral("LOTE L%1 VAL 12/27").arg(i, 3, 10, QChar(u'0'));
        }
        nfe->infAdic.infCpl = (entradas.join(u';') + u';').toStdString();
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(caso.tipo);
        danfe.MostraStatus = false;
        danfe.DefinePathPDF(temp.path());
        danfe.ImprimirDANFEPDF(nfe.get());
        const QString texto = pdfText(danfe.ArquivoPDF()).simplified();
        int faltam = 0;
        for (const QString& e : entradas) {
            faltam += texto.contains(e) ? 0 : 1;
        }
        EXPECT_EQ(faltam, 0) << texto.toStdString();
        EXPECT_FALSE(texto.contains(u';'));
    }
}

}  // namespace
}  // namespace zx::fiscal

// The DAMDFE's document list and footer read from the printed PDF: the documents of a town
// alternate between the left and the right column in their order, and the footer names the
// moment of printing, the user and the system.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/mdfe/damdfe_report.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// The line of the page's text that holds the key, or an empty text.
QString LinhaCom(const QString& pagina, const QString& chave) {
    for (const QString& l : pagina.split(u'\n')) {
        if (l.contains(chave)) {
            return l;
        }
    }
    return {};
}

TEST(DAMDFEColunas, ATownsDocumentsAlternateBetweenTheColumnsAndTheFooterNamesUserAndSystem) {
    QTemporaryDir dir;
    mdfe::TZxMDFe componente;
    TZxMDFeDAMDFeRL damdfe;
    damdfe.DefineZxMDFe(&componente);
    damdfe.DefinePathPDF(dir.path());
    damdfe.MostraStatus = false;
    damdfe.Relogio = report::testing::fixedClock;
    damdfe.Usuario = QStringLiteral("MARIA");
    damdfe.Sistema = QStringLiteral("ZENTORIX");

    mdfe::TMDFe& m = componente.Manifestos.Adiciona().MDFe;
    m = std::move(*mdfe::MDFeRodoviarioCompleto());
    m.ide.tpAmb = taProducao;
    m.ide.nMDF = 77;
    const std::string chave = MontaChaveAcesso(35, SoDigitos(m.emit.CNPJCPF), 58, m.ide.serie, 77,
                                               1, m.ide.cMDF, m.ide.dhEmi);
    m.infMDFe.Id = "MDFe" + chave;
    m.infDoc.infMunDescarga.Clear();
    auto& mun = m.infDoc.infMunDescarga.AdicionaNovo();
    mun.xMunDescarga = "MARINGA";
    for (int i = 1; i <= 7; ++i) {
        mun.infNFe.AdicionaNovo().chNFe = mdfe::ChaveNFeDoMDFe(i);
    }
    m.tot.qNFe = 7;
    m.procMDFe.cStat = 100;
    m.procMDFe.nProt = "935190000012345";
    damdfe.ImprimirDAMDFEPDF(&m);

    const QString pagina = pdfText(damdfe.ArquivoPDF(), 1);
    const auto chaveNFe = [](int i) {
        return QString::fromStdString(FormataChaveAcesso(mdfe::ChaveNFeDoMDFe(i)));
    };
    // Documents 0, 2, 4, 6 on the left; 1, 3, 5 beside them on the right.
    for (int i = 1; i <= 7; i += 2) {
        SCOPED_TRACE(i);
        const QString l = LinhaCom(pagina, chaveNFe(i));
        ASSERT_FALSE(l.isEmpty()) << pagina.toStdString();
        EXPECT_TRUE(l.trimmed().startsWith(QStringLiteral("NF-e"))) << l.toStdString();
        if (i < 7) {
            EXPECT_GT(l.indexOf(chaveNFe(i + 1)), l.indexOf(chaveNFe(i))) << l.toStdString();
        } else {
            EXPECT_EQ(l.count(QStringLiteral("NF-e")), 1) << l.toStdString();
        }
    }
    const QString texto = pagina.simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Município MARINGA")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("DATA E HORA DA IMPRESSÃO: 09/03/2024 14:05 USUÁRIO: MARIA")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Desenvolvido por ZENTORIX")));
}

}  // namespace
}  // namespace zx::fiscal

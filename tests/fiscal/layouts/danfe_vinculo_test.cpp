// The NF-e component and its list printing through the linked DANFE component.
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// Tests load fixture invoices into an NF-e component and print the list, or a single note, through
// the DANFE component linked to it. They cover the message when no layout is linked, the link seen
// from both ends and after either one is destroyed, the names of the PDFs, and the folder worked
// out from the first loaded invoice. The fixture path starts from the ZX_SOURCE_DIR environment
// variable, so the tests need it set to the source folder.
std::string ArquivoFixtureDanfe(const char* nome) {
    return qgetenv("ZX_SOURCE_DIR").toStdString() + "/tests/fixtures/danfe/" + nome;
}

// Turns a throw into text that can be compared. When nothing is thrown, the fixed text returned
// matches no expected message, so the check fails and shows why. Only exceptions derived from
// std::exception are caught.
std::string MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

TEST(ImpressaoListaNFe, WithoutADANFEEachPrintNamesTheMissingComponent) {
    TZxNFe componente;
    ASSERT_TRUE(componente.NotasFiscais.CarregaArquivo(ArquivoFixtureDanfe("nfe_1_item.xml")));
    ASSERT_TRUE(componente.NotasFiscais.CarregaArquivo(ArquivoFixtureDanfe("nfce_consumidor.xml")));
    NotaFiscal& nfe = componente.NotasFiscais.ObtemItem(0);
    NotaFiscal& nfce = componente.NotasFiscais.ObtemItem(1);
    // The model decides which component the message names, DANFCe for 65, so the fixture's model
    // is confirmed first.
    ASSERT_EQ(nfce.NFe.ide.mod, 65);
    EXPECT_EQ(MensagemDe([&] { nfe.Imprime(); }), "Componente DANFe não associado.");
    EXPECT_EQ(MensagemDe([&] { nfe.ImprimePDF(); }), "Componente DANFe não associado.");
    EXPECT_EQ(MensagemDe([&] { nfce.Imprime(); }), "Componente DANFCe não associado.");
    // The list as a whole names the DANFE, although its second note is a consumer invoice.
    EXPECT_EQ(MensagemDe([&] { componente.NotasFiscais.ImprimeDANFE(); }),
              "Componente DANFE não associado.");
    EXPECT_EQ(MensagemDe([&] { componente.NotasFiscais.ImprimeDANFEPDF(); }),
              "Componente DANFE não associado.");
    EXPECT_THROW(componente.NotasFiscais.VerificaDANFE(), EZxNFeException);
}

TEST(ImpressaoListaNFe, TheLinkHoldsBothWaysAndDiesWithEitherSide) {
    TZxNFe componente;
    TZxNFe outro;
    {
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tiPaisagem);
        danfe.DefineZxNFe(&componente);
        EXPECT_EQ(componente.DANFE(), &danfe);
        // A new document takes the layout's print type.
        EXPECT_EQ(componente.NotasFiscais.Adiciona().NFe.ide.tpImp, tiPaisagem);

        // Linking from the other side moves the layout: the new component gets it and the first
        // must lose it, since a layout points to one component at a time.
        outro.DefineDANFE(&danfe);
        EXPECT_EQ(danfe.ZxNFe(), &outro);
        EXPECT_EQ(componente.DANFE(), nullptr);
    }
    // The layout was destroyed at the end of the block above. Had the component kept its pointer,
    // this would return the address of a dead object.
    EXPECT_EQ(outro.DANFE(), nullptr);

    TZxNFeDANFeRL danfe;
    {
        // Now the component dies first, and the layout must forget it in the same way.
        TZxNFe temporario;
        temporario.DefineDANFE(&danfe);
        EXPECT_EQ(danfe.ZxNFe(), &temporario);
    }
    EXPECT_EQ(danfe.ZxNFe(), nullptr);
}

TEST(ImpressaoListaNFe, TheListWritesAPdfPerLoadedNFeAndOneNFeOnlyItself) {
    QTemporaryDir dir;
    TZxNFe componente;
    TZxNFeDANFeRL danfe;
    danfe.Relogio = [] { return QDateTime(QDate(2024, 3, 20), QTime(10, 0, 0)); };
    danfe.DefinePathPDF(dir.path());
    componente.DefineDANFE(&danfe);
    for (const char* f : {"nfe_1_item.xml", "nfe_21_itens.xml"})
        ASSERT_TRUE(componente.NotasFiscais.CarregaArquivo(ArquivoFixtureDanfe(f)));

    componente.NotasFiscais.ImprimeDANFEPDF();
    const QStringList arquivos = danfe.ArquivoPDF().split(QStringLiteral("\r\n"));
    // Stops the test before the loop indexes the list. ArquivoPDF holds the names joined by line
    // breaks, in the order of the loaded notes.
    ASSERT_EQ(arquivos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const NotaFiscal& n = componente.NotasFiscais.ObtemItem(static_cast<size_t>(i));
        EXPECT_EQ(QFileInfo(arquivos[i]).fileName(),
                  QString::fromStdString(n.ObtemNumID()) + QStringLiteral("-nfe.pdf"));
        EXPECT_TRUE(pdfText(arquivos[i]).contains(FormataNumeroNF(n.NFe.ide.nNF)));
    }

    NotaFiscal& segunda = componente.NotasFiscais.ObtemItem(1);
    // Printing one note replaces the list of names: ArquivoPDF then holds this file alone, not
    // three.
    segunda.ImprimePDF();
    EXPECT_EQ(QFileInfo(danfe.ArquivoPDF()).fileName(),
              QString::fromStdString(segunda.ObtemNumID()) + QStringLiteral("-nfe.pdf"));
}

TEST(ImpressaoListaNFe, ThePdfFolderFollowsTheComponentsFileRulesForTheFirstNFe) {
    QTemporaryDir dir;
    TZxNFe componente;
    TArquivosConfNFe& a = componente.Configuracoes().Arquivos();
    // These settings add the levels of the path expected below: the emitter's digits, the year and
    // month, and the NFe folder. The month comes from the emission date.
    a.SepararPorCNPJ = true;
    a.AdicionarLiteral = true;
    a.EmissaoPathNFe = true;
    a.DefineSepararPorMes(true);
    TZxNFeDANFeRL danfe;
    danfe.DefinePathPDF(dir.path());
    danfe.UsaSeparadorPathPDF = true;
    // Nothing loaded: the folder as given.
    EXPECT_EQ(danfe.PathPDF(), dir.path() + u'/');
    componente.DefineDANFE(&danfe);
    ASSERT_TRUE(componente.NotasFiscais.CarregaArquivo(ArquivoFixtureDanfe("nfe_1_item.xml")));
    const TNFe& nfe = componente.NotasFiscais.ObtemItem(0).NFe;
    const PartesDataHora emissao = DecodificaDataHora(nfe.ide.dhEmi);
    // The month is padded to two digits, since March would otherwise give 20243. An emission of
    // 20/03/2024 gives the folder 202403 between the CNPJ and NFe.
    const QString esperado =
        dir.path() + u'/' + QString::fromStdString(SoDigitos(nfe.emit.CNPJouCPF)) + u'/' +
        QStringLiteral("%1%2").arg(emissao.ano).arg(emissao.mes, 2, 10, QLatin1Char('0')) +
        QStringLiteral("/NFe/");
    EXPECT_EQ(danfe.PathPDF(), esperado);
}

}  // namespace
}  // namespace zx::fiscal

// The portrait DANFE's item rows and additional data read from the PDF: the tax situation by
// the regime, the units by the print setting, the item's own information apart or in the
// description, and the pieces the additional-data box is made of, in their order.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// The PDF's lines, each with its runs of blanks made one.
QStringList LinhasDoPdf(const QString& pdf) {
    QStringList linhas;
    // Reads page 1 alone, which is enough for the one-item note. Lines stay separate because the
    // test below checks which texts share a line and in what order the lines come.
    for (const QString& l : pdfText(pdf, 1).split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            linhas << l.simplified();
        }
    }
    return linhas;
}

TEST(DANFERetratoItens, TheItemRowAndTheAdditionalDataFollowTheDocumentAndTheSettings) {
    struct Caso {
        const char* nome;
        std::function<void(TNFe&, TZxNFeDANFeRL&)> muda;
        std::vector<const char*> linhas;  // whole-line fragments, in this order down the page
        std::vector<const char*> ausentes;
    };
    // An empty change prints the fixture as it is, which gives the row the other cases depart
    // from: 2 units at 13,75.
    const std::vector<Caso> casos = {
        {"normal regime",
         {},
         {"CST", "P00001 PRODUTO DE TESTE 001 94036000 000 6101 UN 2,00 13,75"},
         {"CSOSN"}},
        {"Simples Nacional",
         [](TNFe& n, TZxNFeDANFeRL&) {
             // Under the Simples regime the column is headed CSOSN, and sn102 prints as 0102, four
             // digits where the normal regime has three.
             n.emit.CRT = rtSimplesNacional;
             n.det[0].imposto.ICMS.CSOSN = sn102;
         },
         {"CSOSN", "P00001 PRODUTO DE TESTE 001 94036000 0102 6101 UN"},
         {}},
        {"taxable units",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             // The taxable unit, quantity and price take the place of the commercial ones. Both
             // pairs give the same total: 50 × 0.55 and 2 × 13.75 are 27.50.
             d.ImprimeValor = iuTributavel;
             n.det[0].prod.uTrib = "KG";
             n.det[0].prod.qTrib = Currency(50);
             n.det[0].prod.vUnTrib = 0.55;
         },
         {"94036000 000 6101 KG 50,00 0,55"},
         {" UN 2,00"}},
        {"commercial and taxable units",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             // Both sets print, the commercial one first, and neither replaces the other.
             d.ImprimeValor = iuComercialETributavel;
             n.det[0].prod.uTrib = "KG";
             n.det[0].prod.qTrib = Currency(50);
             n.det[0].prod.vUnTrib = 0.55;
         },
         {"6101 UN 2,00 13,75", "KG 50,00 0,55"},
         {}},
        {"the item's information apart",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             // Apart from the description, a semicolon becomes a line break and is not printed
             // itself. The first fragment has the next column's code right after the product name,
             // which shows that the description was left alone.
             d.ExibeInforAdicProduto = infSeparadamente;
             n.det[0].infAdProd = "LOTE A1;VALIDADE 12/2025";
         },
         {"P00001 PRODUTO DE TESTE 001 94036000", "LOTE A1", "VALIDADE 12/2025"},
         {"LOTE A1 VALIDADE", "LOTE A1;"}},
        {"the item's information in the description",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             // It takes both settings: infDescricao moves the information into the description,
             // and with the line breaks off the semicolon becomes a dash.
             d.ExibeInforAdicProduto = infDescricao;
             d.QuebraLinhaEmDetalhamentos = false;
             n.det[0].infAdProd = "LOTE A1;VALIDADE 12/2025";
         },
         {"PRODUTO DE TESTE 001 - LOTE A1 - VALIDADE 12/2025"},
         {}},
        {"contingency protocol and SUFRAMA first",
         [](TNFe& n, TZxNFeDANFeRL&) {
             // In this contingency the protocol moves into the additional data. The order of the
             // fragments checks the order of the pieces: protocol, SUFRAMA registration, then the
             // note's own text.
             n.ide.tpEmis = teFSDA;
             n.dest.ISUF = "200100300";
             n.infAdic.infCpl = "PEDIDO 4455";
         },
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO: 141240000012345 20/03/2024 08:16:05",
          "INSCRIÇÃO SUFRAMA: 200100300", "PEDIDO 4455"},
         {}},
        {"no contingency, no protocol line",
         [](TNFe& n, TZxNFeDANFeRL&) { n.dest.ISUF = "200100300"; },
         {"INSCRIÇÃO SUFRAMA: 200100300"},
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO:"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir temp;
        // Loaded anew for each case, so one case's changes do not reach the next.
        auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tiRetrato);
        danfe.MostraStatus = false;
        danfe.DefinePathPDF(temp.path());
        if (c.muda) {
            c.muda(*nfe, danfe);
        }
        danfe.ImprimirDANFEPDF(nfe.get());
        const QStringList linhas = LinhasDoPdf(danfe.ArquivoPDF());
        qsizetype de = 0;
        for (const char* t : c.linhas) {
            qsizetype achada = -1;
            // The search begins at the line where the previous fragment was found, not after it,
            // so two fragments may share a line but none may stand higher than the one before.
            for (qsizetype i = de; i < linhas.size() && achada < 0; ++i) {
                if (linhas[i].contains(QString::fromUtf8(t))) {
                    achada = i;
                }
            }
            EXPECT_GE(achada, 0) << t << "\n" << linhas.join(u'\n').toStdString();
            // A fragment that is not found leaves the starting point alone, so the later ones are
            // still looked for and reported on their own.
            if (achada >= 0) {
                de = achada;
            }
        }
        // Joining with line breaks keeps an absent fragment from matching across two lines: LOTE
        // A1 above VALIDADE must not count as "LOTE A1 VALIDADE".
        const QString texto = linhas.join(u'\n');
        for (const char* t : c.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
    }
}

// The ISSQN block and the additional data stand on the first sheet only; the later sheets
// carry the item columns under the continuation title.
TEST(DANFERetratoItens, LaterSheetsCarryOnlyTheItemsUnderTheContinuationTitle) {
    QTemporaryDir temp;
    auto nfe = LeFixture(QStringLiteral("nfe_3_paginas.xml"));
    TZxNFeDANFeRL danfe;
    danfe.DefineTipoDANFE(tiRetrato);
    danfe.MostraStatus = false;
    // Asks for the ISSQN block outright, so that its absence from pages 2 and 3 is due to the page
    // and not to the note's values.
    danfe.ExibeDadosISSQN = true;
    danfe.DefinePathPDF(temp.path());
    danfe.ImprimirDANFEPDF(nfe.get());
    const QString pdf = danfe.ArquivoPDF();
    // Stops the test here if the count differs, since the loop reads three pages and treats the
    // third as the last.
    ASSERT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QString texto = pdfText(pdf, p).simplified();
        const bool primeira = p == 1;
        EXPECT_EQ(texto.contains(QStringLiteral("CÁLCULO DO ISSQN")), primeira);
        EXPECT_EQ(texto.contains(QStringLiteral("DADOS ADICIONAIS")), primeira);
        // Page 3 matches too, because the title of the continued additional data ends in the same
        // words; page 2 has just items.
        EXPECT_EQ(texto.contains(QStringLiteral("INFORMAÇÕES COMPLEMENTARES")), primeira || p == 3);
        EXPECT_EQ(texto.contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")),
                  !primeira);
        // True on all three pages, since the continuation title contains the plain title.
        EXPECT_EQ(texto.contains(QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")), true);
        EXPECT_TRUE(texto.contains(QStringLiteral("CÓDIGO")));
    }
}

}  // namespace
}  // namespace zx::fiscal

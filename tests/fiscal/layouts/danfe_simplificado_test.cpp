// The one-column DANFE of small-format printers, read from its PDF: the status line and the
// protocol caption each document state gives, the emitter, recipient and item texts, and the
// approximate-taxes line.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "fiscal/layouts/danfe_report.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// Each test prints the fixture invoice with the simplified layout into a PDF inside a temporary
// folder and looks for texts in what is read back. A test hands Imprime a small function that may
// change the invoice and the component before the print, and gets back an object that keeps both
// alive beside the text. Texts are matched as plain substrings, so the table test also checks that
// the status lines a row does not expect are absent.
const char* const kCancelada = "NF-e CANCELADA";
const char* const kDenegada = "NF-e DENEGADA";
const char* const kHomologacao = "HOMOLOGAÇÂO - SEM VALOR FISCAL";
const char* const kContingencia =
    "DANFE em Contingencia - impresso em decorrencia de problemas tecnicos";

// Members are destroyed in reverse order: the component goes before the invoice it printed, and
// the folder, which deletes the PDF with it, goes last. A test that reads the PDF again, as the
// page count does, has to keep the whole object.
struct Simplificado {
    QTemporaryDir temp;
    std::unique_ptr<TNFe> nfe;
    TZxNFeDANFeRL danfe;
    QString texto;
};

// A plain function pointer takes only lambdas without captures, so a change can work on nothing
// but its two arguments. A null pointer prints the fixture as loaded.
std::unique_ptr<Simplificado> Imprime(void (*muda)(TNFe&, TZxNFeDANFeRL&)) {
    auto s = std::make_unique<Simplificado>();
    s->nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    s->danfe.DefineTipoDANFE(tiSimplificado);
    s->danfe.DefinePathPDF(s->temp.path());
    // The change runs after the layout type and folder are set and before the print, so it can
    // override either of them and its edits still reach the PDF.
    if (muda) {
        muda(*s->nfe, s->danfe);
    }
    s->danfe.ImprimirDANFEPDF(s->nfe.get());
    // simplified() turns line breaks and runs of blanks into one blank, so a sentence wrapped over
    // several lines of the narrow column is still found whole. Expected texts must therefore hold
    // single blanks only.
    s->texto = pdfText(s->danfe.ArquivoPDF()).simplified();
    return s;
}

// Later rules replace earlier ones: homologation, then the authority's answer, then contingency.
TEST(DANFESimplificado, TheStatusLineAndTheProtocolCaptionFollowTheDocument) {
    struct Caso {
        const char* nome;
        void (*muda)(TNFe&, TZxNFeDANFeRL&);
        const char* status;   // the one status text printed, or none
        const char* legenda;  // protocol caption
        std::vector<const char*> textos;
    };
    const Caso casos[] = {
        {"autorizada", nullptr, nullptr, "Protocolo de Autorização",
         {"141240000012345 20/03/2024 08:16:05", "EMISSÃO NORMAL"}},
        {"evento vinculado: o motivo",
         [](TNFe& n, TZxNFeDANFeRL&) {
             n.procNFe.cStat = 135;
             n.procNFe.xMotivo = "Evento registrado e vinculado a NF-e";
         },
         "Evento registrado e vinculado a NF-e", "Protocolo de Autorização:", {}},
        {"cancelamento homologado",
         [](TNFe& n, TZxNFeDANFeRL&) { n.procNFe.cStat = 101; }, kCancelada,
         "Protocolo de Homologação de Cancelamento", {}},
        {"impressa como cancelada",
         [](TNFe&, TZxNFeDANFeRL& d) { d.Cancelada = true; }, kCancelada,
         "Protocolo de Autorização", {}},
        {"cancelada sem resposta da Sefaz",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             // With cStat at 0 the Cancelada flag prints no status line, while the row before,
             // which keeps the fixture's answer, expects the cancelled one. The caption also
             // changes, to the form with the colon.
             n.procNFe.cStat = 0;
             d.Cancelada = true;
         },
         nullptr, "Protocolo de Autorização:", {}},
        {"denegada",
         [](TNFe& n, TZxNFeDANFeRL&) {
             // The expected line is the fixed denial text, not the xMotivo set here; the event row
             // above expects its xMotivo instead.
             n.procNFe.cStat = 110;
             n.procNFe.xMotivo = "Uso Denegado";
         },
         kDenegada, "Protocolo de Denegação de Uso", {}},
        {"homologação",
         [](TNFe& n, TZxNFeDANFeRL&) { n.ide.tpAmb = taHomologacao; }, kHomologacao,
         "Protocolo de Autorização", {}},
        {"homologação em FS-DA: a contingência vence",
         [](TNFe& n, TZxNFeDANFeRL&) {
             // Both conditions hold at once, so this row tests the order of the rules: the
             // contingency line must be there and the homologation line must not.
             n.ide.tpAmb = taHomologacao;
             n.ide.tpEmis = teFSDA;
         },
         kContingencia, "Protocolo de Autorização:", {"CONTINGENCIA FS-DA"}},
        {"texto de protocolo do componente",
         [](TNFe&, TZxNFeDANFeRL& d) { d.TextoProtocolo = QStringLiteral("PROTOCOLO 999 MANUAL"); },
         nullptr, "Protocolo de Autorização", {"PROTOCOLO 999 MANUAL"}},
    };
    // The fixture's own answer text is printed by no state of this table.
    const char* const todos[] = {kCancelada, kDenegada, kHomologacao, kContingencia,
                                 "Evento registrado", "Autorizado o uso da NF-e"};
    const char* const legendas[] = {"Protocolo de Autorização:", "Protocolo de Autorização",
                                    "Protocolo de Homologação de Cancelamento",
                                    "Protocolo de Denegação de Uso"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = Imprime(c.muda);
        for (const char* t : todos) {
            // An entry is expected when the row's status begins with it. "Evento registrado" is a
            // prefix of the event row's longer text, so it alone is expected there. A null status
            // stops at the first test, and then all the entries must be absent.
            const bool esperado = c.status != nullptr && QString::fromUtf8(c.status).startsWith(
                                                             QString::fromUtf8(t));
            EXPECT_EQ(s->texto.contains(QString::fromUtf8(t)), esperado)
                << t << "\n"
                << s->texto.toStdString();
        }
        // "Protocolo de Autorização:" holds "Protocolo de Autorização": the longest caption found
        // is the one printed.
        QString achada;
        for (const char* l : legendas) {
            const QString t = QString::fromUtf8(l);
            // For a caption with the colon both forms are found, 24 and 25 characters long, and
            // the longer one wins whatever the order of the list. When none is found, achada stays
            // empty and the comparison fails.
            if (s->texto.contains(t) && t.size() > achada.size()) {
                achada = t;
            }
        }
        EXPECT_EQ(achada, QString::fromUtf8(c.legenda)) << s->texto.toStdString();
        for (const char* t : c.textos) {
            EXPECT_TRUE(s->texto.contains(QString::fromUtf8(t))) << t << "\n"
                                                                 << s->texto.toStdString();
        }
        // The component's own text must replace the protocol number, not stand beside it; the
        // first row shows that this number is printed otherwise.
        if (c.muda != nullptr && std::string(c.nome) == "texto de protocolo do componente") {
            EXPECT_FALSE(s->texto.contains(QStringLiteral("141240000012345")));
        }
    }
}

// The emitter's and recipient's three lines, the number and emission lines, one item's two lines
// with its additional text, and the totals.
TEST(DANFESimplificado, PartiesItemAndTotalsPrintAsTheDocumentHoldsThem) {
    const auto s = Imprime([](TNFe& n, TZxNFeDANFeRL&) {
        n.dest.enderDest.nro = "0";  // "0" is no number
        n.det[0].infAdProd = "LOTE 42";
    });
    const QString& t = s->texto;
    // The last entry carries a computed share: 8,25 of taxes over the invoice total of 62,50 gives
    // 13,20%.
    for (const char* esperado : {
             "INDUSTRIA DE MOVEIS PINHEIRO LTDA",
             "RODOVIA DO CAFE, 2500, BLOCO B, DISTRITO INDUSTRIAL, CURITIBA/ PR",
             "CNPJ: 76.543.210/0001-55 IE: 9012345678",
             "0 - ENTRADA / 1 - SAÍDA",
             "Número: 000.001.234 - Série: 001",
             "Emissão: 20/03/2024 08:15:00",
             "DESTINATÁRIO",
             "LOJA DE DECORACAO & CIA LTDA",
             "AVENIDA BRASIL, CENTRO, SAO PAULO/ SP",
             "CPF/CNPJ: 11.444.777/0001-61 IE: 111222333444",
             "ITEM CÓDIGO DESCRIÇÃO DO PRODUTO",
             "QTDE UNID. V. UNIT. (R$) V. ITEM (R$)",
             "001 P00001 PRODUTO DE TESTE 001",
             "InfAd: LOTE 42",
             "27,50",
             "Qtde Total de Itens 1",
             "Valor Total 62,50",
             "Valor aprox. dos tributos: 8,25(13,20%)(Fonte: IBPT)",
         }) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                             << t.toStdString();
    }
    EXPECT_FALSE(t.contains(QStringLiteral("AVENIDA BRASIL, 0")));
    EXPECT_EQ(pdfInfo(s->danfe.ArquivoPDF(), QStringLiteral("Pages")), QStringLiteral("1"));
}

// The share divides the taxes by vNF. With vNF at zero there is nothing to divide by, and the line
// must keep its amount of 8,25 and show 0,00%.
TEST(DANFESimplificado, WithoutAnInvoiceTotalTheTaxesShareIsZero) {
    const auto s = Imprime([](TNFe& n, TZxNFeDANFeRL&) { n.total.ICMSTot.vNF = Currency(0); });
    EXPECT_TRUE(s->texto.contains(QStringLiteral("Valor aprox. dos tributos: 8,25(0,00%)(Fonte: IBPT)")))
        << s->texto.toStdString();
}

}  // namespace
}  // namespace zx::fiscal

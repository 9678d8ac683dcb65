// The portrait DANFE's blocks read from the PDF: the addresses, the pickup and delivery places,
// the invoice, ISSQN and approximate-taxes boxes, the stub's summary, the maker and print lines,
// the duplicates grid and the volume lines, and two DANFE in one job each counting its pages.
#include <QFileInfo>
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

// A 13 px row, for example, is 9.75 points in the PDF.
constexpr double kPontosPorPixel = 0.75;  // points per design pixel

// Keeps together what a printed PDF depends on: QTemporaryDir deletes its folder when destroyed,
// so the file can be read only while this object lives. The note is declared before the component
// and therefore outlives it.
struct RetratoImpresso {
    QTemporaryDir temp;
    std::unique_ptr<TNFe> nfe;
    TZxNFeDANFeRL danfe;
    QString pdf;
};

// Loads a fixture, sets the portrait defaults, lets the test change both the note and the
// component, and prints. The changes come after the defaults, so a case can override any of them,
// and before the print, so they show in the PDF.
std::unique_ptr<RetratoImpresso> ImprimeRetrato(
    const char* arquivo, const std::function<void(TNFe&, TZxNFeDANFeRL&)>& ajusta) {
    auto r = std::make_unique<RetratoImpresso>();
    r->nfe = LeFixture(QString::fromLatin1(arquivo));
    r->danfe.DefineTipoDANFE(tiRetrato);
    r->danfe.MostraStatus = false;
    // A fixed clock makes the printed date and time predictable; the case with a user expects
    // exactly 20/03/2024 10:00:00.
    r->danfe.Relogio = [] { return QDateTime(QDate(2024, 3, 20), QTime(10, 0, 0)); };
    r->danfe.DefinePathPDF(r->temp.path());
    // Cases that change nothing pass an empty function, and calling an empty std::function would
    // throw.
    if (ajusta) {
        ajusta(*r->nfe, r->danfe);
    }
    r->danfe.ImprimirDANFEPDF(r->nfe.get());
    r->pdf = r->danfe.ArquivoPDF();
    return r;
}

TEST(DANFERetratoBlocos, EachBlockPrintsWhatItsRulesSay) {
    // One variation of the one-item note: the change to make, the texts that must appear somewhere
    // in the PDF, in no particular order, and those that must appear nowhere in it.
    struct Caso {
        const char* nome;
        std::function<void(TNFe&, TZxNFeDANFeRL&)> muda;
        std::vector<const char*> textos;
        std::vector<const char*> ausentes;
    };
    const std::vector<Caso> casos = {
        {"as issued",
         {},
         {"DADOS DA FATURA", "VALOR APROX. DOS TRIBUTOS", "8,25",
          "EMISSÃO: 20/03/2024 - DEST. / REM.: LOJA DE DECORACAO & CIA LTDA - VALOR TOTAL: R$ "
          "62,50",
          "Zentorix - www.zentorix.com.br", "AVENIDA BRASIL, 77"},
         {"LOCAL DE RETIRADA", "LOCAL DE ENTREGA", "CÁLCULO DO ISSQN", "DATA / HORA DA IMPRESSÃO"}},
        {"number zero and no complement",
         [](TNFe& n, TZxNFeDANFeRL&) {
             // A number of "0" means there is none: the street prints without ", 0". Emitter,
             // recipient and pickup all have it here, so the single absent text ", 0" covers the
             // three addresses.
             n.emit.enderEmit.nro = "0";
             n.emit.enderEmit.xCpl.clear();
             n.dest.enderDest.nro = "0";
             n.retirada.xNome = "DEPOSITO CENTRAL";
             n.retirada.xLgr = "RUA DA FABRICA";
             n.retirada.nro = "0";
             n.retirada.xBairro = "SAO BRAZ";
             n.retirada.xMun = "CURITIBA";
             n.retirada.UF = "PR";
             // The delivery place has a real number and a complement, and so shows the full form
             // of the address: street, number, then the complement after a dash.
             n.entrega.xNome = "FILIAL NORTE";
             n.entrega.xLgr = "RUA DO CLIENTE";
             n.entrega.nro = "15";
             n.entrega.xCpl = "FUNDOS";
             n.entrega.xMun = "SAO PAULO";
             n.entrega.UF = "SP";
         },
         {"RODOVIA DO CAFE - DISTRITO INDUSTRIAL - CEP:81200-000 - CURITIBA",
          "INFORMAÇÕES DO LOCAL DE RETIRADA", "DEPOSITO CENTRAL", "INFORMAÇÕES DO LOCAL DE ENTREGA",
          "RUA DO CLIENTE, 15 - FUNDOS"},
         {", 0", "RODOVIA DO CAFE, 2500", "BLOCO B"}},
        {"pickup without a street",
         [](TNFe& n, TZxNFeDANFeRL&) { n.retirada.xNome = "DEPOSITO CENTRAL"; },
         {},
         {"LOCAL DE RETIRADA", "DEPOSITO CENTRAL"}},
        {"no approximate taxes",
         [](TNFe& n, TZxNFeDANFeRL&) { n.total.ICMSTot.vTotTrib = Currency(0); },
         {"VALOR TOTAL DOS PRODUTOS"},
         {"VALOR APROX. DOS TRIBUTOS"}},
        {"invoice without a number",
         [](TNFe& n, TZxNFeDANFeRL&) { n.cobr.fat.nFat.clear(); },
         {},
         {"DADOS DA FATURA"}},
        {"invoice box switched off",
         [](TNFe&, TZxNFeDANFeRL& d) { d.ExibeCampoFatura = false; },
         {},
         {"DADOS DA FATURA"}},
        {"ISSQN asked for",
         [](TNFe&, TZxNFeDANFeRL& d) { d.ExibeDadosISSQN = true; },
         {"CÁLCULO DO ISSQN", "INSCRIÇÃO MUNICIPAL", "VALOR DO ISSQN"},
         {}},
        {"ISSQN values and a municipal registration",
         [](TNFe& n, TZxNFeDANFeRL&) {
             // Without ExibeDadosISSQN the block needs both ISSQN values and the emitter's
             // municipal registration. This case has the two; the next one clears the registration
             // and loses the block.
             n.total.ISSQNtot.vServ = Currency(40);
             n.total.ISSQNtot.vBC = Currency(40);
             n.total.ISSQNtot.vISS = Currency(2);
             n.emit.IM = "7654321";
         },
         {"CÁLCULO DO ISSQN", "7654321", "40,00"},
         {}},
        {"ISSQN values without a municipal registration",
         [](TNFe& n, TZxNFeDANFeRL&) {
             n.total.ISSQNtot.vServ = Currency(40);
             n.emit.IM.clear();
         },
         {},
         {"CÁLCULO DO ISSQN"}},
        {"the stub's own summary",
         [](TNFe&, TZxNFeDANFeRL& d) {
             // A given text replaces the default summary of emission, recipient and total; the two
             // are not printed together.
             d.TextoResumoCanhoto = QStringLiteral("ENTREGA AGENDADA PARA SEXTA");
         },
         {"ENTREGA AGENDADA PARA SEXTA", "DATA DE RECEBIMENTO"},
         {"EMISSÃO: 20/03/2024"}},
        {"no summary in the stub",
         [](TNFe&, TZxNFeDANFeRL& d) {
             // The switch wins over the text: with ExibeResumoCanhoto off, even a given summary is
             // left out, while the rest of the stub, such as the receiving date, stays.
             d.ExibeResumoCanhoto = false;
             d.TextoResumoCanhoto = QStringLiteral("ENTREGA AGENDADA PARA SEXTA");
         },
         {"DATA DE RECEBIMENTO"},
         {"EMISSÃO: 20/03/2024", "ENTREGA AGENDADA"}},
        {"user and no maker line",
         [](TNFe&, TZxNFeDANFeRL& d) {
             // The print line appears once there is a user, and an empty Sistema removes the maker
             // line. The two are independent, so one case can check both.
             d.Usuario = QStringLiteral("MARIA");
             d.Sistema.clear();
         },
         {"DATA / HORA DA IMPRESSÃO: 20/03/2024 10:00:00 - MARIA"},
         {"Zentorix - www.zentorix.com.br"}},
        {"emitter's fax, site and e-mail; a foreign recipient",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             // The fax is given as bare digits and printed with the telephone's punctuation, after
             // it on the same line.
             d.Fax = QStringLiteral("4133335555");
             d.Site = QStringLiteral("www.pinheiro.com.br");
             d.Email = QStringLiteral("nfe@pinheiro.com.br");
             // With the CNPJ or CPF empty, the foreign identification is what identifies the
             // recipient.
             n.dest.CNPJouCPF.clear();
             n.dest.idEstrangeiro = "PY998877";
         },
         {"TEL: (41)3333-4444 - FAX: (41)3333-5555", "www.pinheiro.com.br", "nfe@pinheiro.com.br",
          "PY998877"},
         {"11.444.777/0001-61"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = ImprimeRetrato("nfe_1_item.xml", c.muda);
        // Extraction pads columns with blanks and breaks lines; simplified() turns each such run
        // into one blank, so a phrase can be compared whole.
        const QString texto = pdfText(r->pdf).simplified();
        for (const char* t : c.textos) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        for (const char* t : c.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
    }
}

// Up to 60 duplicates in rows of four, each row 13 px: the blocks below move down by a row's
// height for every row beyond the first, and the sixty-first is not printed.
TEST(DANFERetratoBlocos, DuplicatesFillRowsOfFourUpToSixty) {
    // Builds a change that replaces the fixture's duplicates with n of its own. The inner lambda
    // copies n, because it runs after this call has returned.
    const auto duplicatas = [](int n) {
        return [n](TNFe& nfe, TZxNFeDANFeRL&) {
            nfe.cobr.dup.Clear();
            for (int i = 1; i <= n; ++i) {
                TDupCollectionItem& d = nfe.cobr.dup.Adiciona();
                // Padding to three digits keeps the numbers distinct as text: unpadded, a search
                // for D6 would also find D60.
                d.nDup = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
                d.dVenc = nfe.ide.dhEmi;
                d.vDup = Currency(1);
            }
        };
    };
    // The top of the word CÁLCULO marks where the blocks below the grid begin; y grows down the
    // page, so a larger value means a taller grid.
    const auto calculo = [](const RetratoImpresso& r) {
        return Acha(r.pdf, 1, QStringLiteral("CÁLCULO")).y0;
    };
    const auto quatro = ImprimeRetrato("nfe_1_item.xml", duplicatas(4));
    const auto cinco = ImprimeRetrato("nfe_1_item.xml", duplicatas(5));
    const auto muitas = ImprimeRetrato("nfe_1_item.xml", duplicatas(61));
    // Five duplicates need a second row, which pushes the blocks down by 13 px, or 9.75 points.
    EXPECT_NEAR(calculo(*cinco) - calculo(*quatro), 13 * kPontosPorPixel, 0.5);
    // Sixty duplicates fill 15 rows, 14 more than the first case: 14 × 13 × 0.75 = 136.5 points.
    // Had the sixty-first been given room, there would be a sixteenth row and 146.25 points.
    EXPECT_NEAR(calculo(*muitas) - calculo(*quatro), 14 * 13 * kPontosPorPixel, 0.5);
    const QString texto = pdfText(muitas->pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("D060")));
    EXPECT_FALSE(texto.contains(QStringLiteral("D061")));
    EXPECT_TRUE(pdfText(cinco->pdf).contains(QStringLiteral("D005")));
}

// Each volume gets its own line of the transport block's third row, one line below the other;
// the items start that much lower.
TEST(DANFERetratoBlocos, EachVolumeHasItsLineInTheTransportBlock) {
    const auto volumes = [](TNFe& nfe, TZxNFeDANFeRL&) {
        const char* especies[] = {"CAIXA", "FARDO", "PALETE"};
        nfe.transp.vol.Clear();
        for (int i = 0; i < 3; ++i) {
            TVolCollectionItem& v = nfe.transp.vol.Adiciona();
            v.qVol = i + 1;
            v.esp = especies[i];
            v.marca = "PINHEIRO";
            // Gives 10.5, 21 and 31.5, which print with three decimals and a comma.
            v.pesoB = Currency(10.5 * (i + 1));
        }
    };
    const auto um = ImprimeRetrato("nfe_1_item.xml", {});
    const auto tres = ImprimeRetrato("nfe_1_item.xml", volumes);
    const double caixa = Acha(tres->pdf, 1, QStringLiteral("CAIXA")).y0;
    const double fardo = Acha(tres->pdf, 1, QStringLiteral("FARDO")).y0;
    const double palete = Acha(tres->pdf, 1, QStringLiteral("PALETE")).y0;
    // The distance between two lines is measured on the page and then used as the unit for the
    // other checks, so no row height is written here.
    const double linha = fardo - caixa;
    // Without this lower bound, volumes printed on top of one another would give a distance near
    // zero and satisfy the comparisons below.
    EXPECT_GT(linha, 5);
    EXPECT_NEAR(palete - fardo, linha, 0.5);
    // Extra volumes grow the block downwards: the first line stays where the note with its single
    // volume has it.
    EXPECT_NEAR(Acha(um->pdf, 1, QStringLiteral("CAIXA")).y0, caixa, 0.5);
    const auto produtos = [](const RetratoImpresso& r) {
        return Acha(r.pdf, 1, QStringLiteral("PRODUTO")).y0;
    };
    // Three volumes are two lines more than one, so the items start two line distances lower.
    EXPECT_NEAR(produtos(*tres) - produtos(*um), 2 * linha, 1.0);
    const QString texto = pdfText(tres->pdf).simplified();
    for (const char* peso : {"10,500", "21,000", "31,500"}) {
        EXPECT_TRUE(texto.contains(QLatin1String(peso))) << peso;
    }
}

// Two DANFE printed together make one job in which each counts its own sheets.
TEST(DANFERetratoBlocos, TwoDANFEInOneJobEachCountTheirOwnSheets) {
    QTemporaryDir temp;
    // Both notes are declared before the component, which is given bare pointers to them, so they
    // are still there while it prints.
    const auto tres = LeFixture(QStringLiteral("nfe_3_paginas.xml"));
    const auto uma = LeFixture(QStringLiteral("nfe_1_item.xml"));
    TZxNFeDANFeRL danfe;
    danfe.DefineTipoDANFE(tiRetrato);
    danfe.MostraPreview = false;
    // The setup step stays on because the dialog hook replaced below is what names the output
    // file.
    danfe.MostraSetup = true;
    danfe.MostraStatus = false;
    danfe.NotasFiscais = {tres.get(), uma.get()};
    const QString arquivo = temp.path() + QStringLiteral("/lote.pdf");
    // The hook is static and so shared by the other tests. It is put back after the print, since
    // the replacement refers to a local variable of this test.
    const auto anterior = TDFeReportFortes::DialogoImpressao;
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        o.outputFile = arquivo;
        return true;
    };
    // Without an argument the call prints the notes in NotasFiscais, in their order, as one job.
    danfe.ImprimirDANFE();
    TDFeReportFortes::DialogoImpressao = anterior;
    // Three sheets and one sheet make four; the loop below reads pages 1 to 4 and relies on it.
    ASSERT_EQ(pdfInfo(arquivo, QStringLiteral("Pages")), QStringLiteral("4"));
    const QString folhas[] = {QStringLiteral("FL. 1/3"), QStringLiteral("FL. 2/3"),
                              QStringLiteral("FL. 3/3"), QStringLiteral("FL. 1/1")};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(pdfText(arquivo, p).simplified().contains(folhas[p - 1])) << p;
    }
    // The last page belongs to the second note, which shows that the batch kept the order of the
    // list.
    EXPECT_TRUE(pdfText(arquivo, 4).contains(QStringLiteral("000.001.234")));
}

// The status the authority gave: a denial marks every sheet; any other answer than an
// authorisation prints its motive as the status, without the protocol.
TEST(DANFERetratoBlocos, TheAuthoritysAnswerMarksEverySheet) {
    // One answer from the authority: a null marca means that no status mark may appear, and
    // protocolo tells whether the protocol number is expected on the sheets.
    struct Caso {
        int cStat;
        const char* motivo;
        const char* marca;
        bool protocolo;
    };
    // For 302 a fixed mark takes the place of the motive and the protocol stays. For 204 the
    // motive itself is the mark and the protocol goes, although the note still holds one. For 100
    // there is just the protocol.
    const Caso casos[] = {
        {302, "Uso Denegado: Irregularidade fiscal do destinatario", "NF-e DENEGADA", true},
        {204, "Rejeicao: Duplicidade de NF-e", "Rejeicao: Duplicidade de NF-e", false},
        {100, "Autorizado o uso da NF-e", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        const auto r = ImprimeRetrato("nfe_3_paginas.xml", [&c](TNFe& n, TZxNFeDANFeRL&) {
            n.procNFe.cStat = c.cStat;
            n.procNFe.xMotivo = c.motivo;
        });
        ASSERT_EQ(pdfInfo(r->pdf, QStringLiteral("Pages")), QStringLiteral("3"));
        const std::string protocolo = r->nfe->procNFe.nProt;
        // Each text contains the empty string, so an empty protocol would make the check below
        // meaningless.
        ASSERT_FALSE(protocolo.empty());
        for (int p = 1; p <= 3; ++p) {
            const QString texto = pdfText(r->pdf, p).simplified();
            if (c.marca != nullptr) {
                EXPECT_TRUE(texto.contains(QString::fromUtf8(c.marca))) << p;
            } else {
                EXPECT_FALSE(texto.contains(QStringLiteral("DENEGADA")) ||
                             texto.contains(QStringLiteral("CANCELADA")))
                    << p;
            }
            // Comparing with the expected flag checks both directions: present when it should be,
            // absent when it should not.
            EXPECT_EQ(texto.contains(QString::fromStdString(protocolo)), c.protocolo) << p;
        }
    }
}

// The PDF names itself: title, keywords and creator, as the file's properties show them.
TEST(DANFERetratoBlocos, ThePdfsPropertiesNameTheInvoice) {
    const auto r = ImprimeRetrato("nfe_1_item.xml", {});
    EXPECT_EQ(pdfInfo(r->pdf, QStringLiteral("Title")),
              QStringLiteral("DANFE - Nota fiscal nº 000.001.234"));
    // The number and the total are formatted as on the page, while the CNPJ keeps its bare digits.
    EXPECT_EQ(pdfInfo(r->pdf, QStringLiteral("Keywords")),
              QStringLiteral("Número:000.001.234; Data de emissão: 20/03/2024; Destinatário: LOJA "
                             "DE DECORACAO & CIA LTDA; "
                             "CNPJ: 11444777000161; Valor total: 62,50"));
    EXPECT_EQ(pdfInfo(r->pdf, QStringLiteral("Creator")),
              QStringLiteral("Zentorix (Componente NF-e)"));
}

}  // namespace
}  // namespace zx::fiscal

// The DACTE printed to PDF and read back with poppler and zbar, as an outside checker would.
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using cte::TCTe;

// The lookup compares the text of the names, so a misspelt case name compiles and shows up only at
// run time. ADD_FAILURE is used because the fatal gtest macros need a void function. The fallback
// example keeps the returned pointer usable, so callers dereference it unchecked and the test goes
// on, already marked as failed.
std::unique_ptr<TCTe> DoCaso(const char* nome) {
    for (const cte::CasoCTe& c : cte::CasosCTe()) {
        if (QLatin1String(c.nome) == QLatin1String(nome)) {
            return c.monta();
        }
    }
    ADD_FAILURE() << "caso ausente: " << nome;
    return cte::CTeExemplo();
}

// Authorised, with its key, protocol and QR code, as a processed CT-e reads.
void Autoriza(TCTe& c, int cStat = 100) {
    // The key is computed from the state, issuer, model, series, number, emission type and date,
    // so a case that changes one of these must do so before calling Autoriza. The emission type is
    // an enum counted from zero while the key takes a code counted from one, hence the + 1.
    const std::string chave =
        MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, c.ide.mod, c.ide.serie, c.ide.nCT,
                         static_cast<int>(c.ide.tpEmis) + 1, c.ide.cCT, c.ide.dhEmi);
    c.infCTe.Id = "CTe" + chave;
    c.procCTe.cStat = cStat;
    // Every status but 100 gets the duplicate text, including 0, 101 and 110. A case that expects
    // the cancelled or denied mark therefore proves that the mark comes from the number, not from
    // this reason.
    c.procCTe.xMotivo = cStat == 100 ? "Autorizado o uso do CT-e" : "Rejeicao: Duplicidade de CT-e";
    c.procCTe.nProt = "135240000012345";
    c.procCTe.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
    // The address is filled whatever the status. A case that must print without a QR code has to
    // clear it after this call.
    c.infCTeSupl.qrCodCTe =
        "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + chave + "&tpAmb=1";
}

// Emptying the four lists first makes the number of printed documents depend on quantos alone,
// whatever the base case brought along. Numbers run from 1, so document 25 is found on paper as
// "NF-E 000000025". With 0 the CT-e is left with no documents in these lists.
void Documentos(TCTe& c, int quantos) {
    c.infCTeNorm.infDoc.infNF.Clear();
    c.infCTeNorm.infDoc.infOutros.Clear();
    c.infCTeNorm.docAnt.emiDocAnt.Clear();
    c.infCTeNorm.infDoc.infNFe.Clear();
    for (int i = 1; i <= quantos; ++i) {
        c.infCTeNorm.infDoc.infNFe.AdicionaNovo().chave = cte::ChaveNFeExemplo(i);
    }
}

// Id holds "CTe" plus the key, and taking just the digits drops that prefix. The result is the
// form used in the file name and in the barcode.
QString Chave(const TCTe& c) {
    return QString::fromStdString(SoDigitos(c.infCTe.Id));
}

// The folder has to be set before printing, and the file name is asked for afterwards. Paper size,
// logo and flags such as Cancelada must already be on the printer when this is called. The CT-e is
// passed by address and stays owned by the caller.
QString Grava(TZxCTeDACTeRL& dacte, const TCTe& c, const QString& pasta) {
    dacte.DefinePathPDF(pasta);
    dacte.MostraStatus = false;
    dacte.ImprimirDACTEPDF(&c);
    return dacte.ArquivoPDF();
}

// Equal -f and -l values limit pdftotext to page n, and the final "-" sends the text to standard
// output. The -layout option keeps columns apart with runs of spaces and keeps the line breaks, so
// a caption of several words may need simplified() before it is searched for.
QString Pagina(const QString& pdf, int n) {
    return report::testing::runTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), QStringLiteral("-f"),
                                     QString::number(n), QStringLiteral("-l"), QString::number(n),
                                     pdf, QStringLiteral("-")});
}

// One row of a table-driven test, shared by the portrait and the A5 tables. The builder receives
// the printer as well as returning the CT-e, because some marks are flags of the printer. It is a
// plain function pointer, so the lambdas cannot capture anything. The texts in tem must appear in
// the PDF and those in naoTem must not; both are UTF-8 and matched with single spaces.
struct CasoDACTE {
    const char* nome;
    std::unique_ptr<TCTe> (*monta)(TZxCTeDACTeRL&);
    int paginas;
    std::vector<const char*> tem;
    std::vector<const char*> naoTem;
};

// Documents print two to a row, so 25 of them make 13 rows: 10 on page 1 and 3 on page 2. With 400
// there are 200 rows, split 10, 71, 71 and 48 over four pages.
std::unique_ptr<TCTe> Lotacao200ComDocumentos(int docs) {
    auto c = DoCaso("rodoviario 2.00 lotacao");
    Documentos(*c, docs);
    Autoriza(*c);
    return c;
}

const CasoDACTE kCasosDACTE[] = {
    {"rodoviario 3.00 com 3 documentos",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         Documentos(*c, 3);
         Autoriza(*c);
         return c;
     },
     1,
     {"DACTE", "REMETENTE", "DESTINATÁRIO", "TOMADOR DO SERVIÇO", "VALOR TOTAL DO SERVIÇO",
      "1.500,00", "DOCUMENTOS ORIGINÁRIOS", "NF-E 000000003", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
      "135240000012345", "INDICADOR DO CT-E GLOBALIZADO", "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO",
      "CFOP - NATUREZA DA OPERAÇÃO", "1/1"},
     {"CT-e CANCELADO", "AMBIENTE DE HOMOLOGAÇÃO"}},
    // Full load 2.00: 10 rows on page 1, the rest from page 2, 71 rows a page.
    {"25 documentos em lotação 2.00", [](TZxCTeDACTeRL&) { return Lotacao200ComDocumentos(25); },
     2, {"LOTAÇÃO", "IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR", "NF-E 000000025", "1/2"}, {}},
    {"200 linhas em lotação 2.00", [](TZxCTeDACTeRL&) { return Lotacao200ComDocumentos(400); }, 4,
     {"NF-E 000000400"}, {}},
    // Without the full-load band the list still continues on page 2.
    {"25 documentos em 3.00",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         Documentos(*c, 25);
         Autoriza(*c);
         return c;
     },
     2, {"NF-E 000000021", "NF-E 000000025"}, {}},
    {"CT-e OS",
     [](TZxCTeDACTeRL&) {
         // The OS form replaces the cargo and document boxes with its own, so the case checks both
         // that its boxes are there and that the usual ones are gone.
         auto c = DoCaso("CT-e OS valores");
         Autoriza(*c);
         return c;
     },
     1,
     {"PERCURSO DO VEÍCULO", "VALOR DO PIS", "CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES"},
     {"DOCUMENTOS ORIGINÁRIOS", "PRODUTO PREDOMINANTE"}},
    {"complemento",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("complemento");
         Autoriza(*c);
         return c;
     },
     1, {"CT-e COMPLEMENTADO", "CHAVE DO CT-E COMPLEMENTADO"}, {}},
    {"anulação",
     [](TZxCTeDACTeRL&) {
         // The absent "DE ANULAÇÃO" separates this form from the substitute one below, which does
         // print a key under that wording.
         auto c = DoCaso("anulacao");
         Autoriza(*c);
         return c;
     },
     1, {"CT-e ANULADO / SUBSTITUÍDO", "CHAVE CT-E ANUALADO"}, {"DE ANULAÇÃO"}},
    {"substituto",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("substituto refCteAnu");
         Autoriza(*c);
         return c;
     },
     1, {"CHAVE CT-E SUBSTITUÍDO", "CHAVE CT-E DE ANULAÇÃO"}, {}},
    {"aéreo",
     [](TZxCTeDACTeRL&) {
         // The long absent text is the ordinary receipt declaration, which the air form replaces.
         // The two literals join into one string, and it can match across printed lines because
         // the page text has its whitespace collapsed.
         auto c = DoCaso("aereo perigoso");
         Autoriza(*c);
         return c;
     },
     1,
     {"INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "Lei 7.565", "EXPEDIDOR / REMETENTE",
      "INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS", "PREVISÃO DO FLUXO DA CARGA"},
     {"DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU POR "
      "CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE NOME"}},
    {"aquaviário",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("aquaviario conteineres");
         Autoriza(*c);
         return c;
     },
     1, {"DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO", "PORTO DE EMBARQUE"}, {}},
    {"ferroviário",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("ferroviario");
         Autoriza(*c);
         return c;
     },
     1, {"FERROVIÁRIO"}, {"DADOS ESPECÍFICOS DO MODAL"}},
    {"multimodal",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("multimodal");
         Autoriza(*c);
         return c;
     },
     1, {"SEGURO DA VIAGEM"}, {}},
    {"FS-DA",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("FS-DA");
         // Status 0 stands for a CT-e with no answer yet, as when it is printed in contingency.
         // The contingency data box then takes the place of the protocol.
         Autoriza(*c, 0);
         // This must follow Autoriza, which fills the address again. With it empty, the
         // consultation text is expected to be gone.
         c->infCTeSupl.qrCodCTe.clear();
         return c;
     },
     1, {"DADOS DO CT-E", "DACTE em Contingência - Impresso em decorrência de problemas técnicos."},
     {"Consulta de autenticidade"}},
    {"EPEC",
     [](TZxCTeDACTeRL& d) {
         auto c = DoCaso("rodoviario 3.00");
         // The emission type is part of the access key, so it is set before Autoriza builds the
         // key. Set afterwards, the key would still carry the old type.
         c->ide.tpEmis = teDPEC;
         Autoriza(*c, 0);
         d.EPECEnviado = true;
         return c;
     },
     1, {"DADOS DO CT-E", "EPEC regularmente recebida pela Receita Federal do Brasil"}, {}},
    {"homologação",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("toma4 homologacao");
         Autoriza(*c);
         return c;
     },
     1, {"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"}, {}},
    {"cancelado",
     [](TZxCTeDACTeRL& d) {
         auto c = DoCaso("rodoviario 3.00");
         Autoriza(*c);
         // The cancellation is told to the printer while the CT-e keeps status 100. On the A4
         // portrait this flag is enough for the mark; the A5 table has the opposite case.
         d.Cancelada = true;
         return c;
     },
     1, {"CT-e CANCELADO"}, {}},
    {"denegado",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         // The reason text here still speaks of a duplicate, so the denied mark and the changed
         // protocol caption can only follow from status 110.
         Autoriza(*c, 110);
         return c;
     },
     1, {"CT-e DENEGADO", "PROTOCOLO DE DENEGAÇÃO DE USO"}, {}},
    {"rejeitado",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         // For a rejection the form prints the reason itself, which is why the expected text
         // equals the xMotivo that Autoriza sets.
         Autoriza(*c, 204);
         return c;
     },
     1, {"Rejeicao: Duplicidade de CT-e"}, {}},
    // A previous paper document with no kind text keeps its row, under its code.
    {"documento anterior 13",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         // References are needed here: filling a copy would leave the item in the list blank. The
         // issuer's number is stored as bare digits and expected with its punctuation, and series
         // 7 with number 4321 is expected as "7-4321".
         auto& emi = c->infCTeNorm.docAnt.emiDocAnt.AdicionaNovo();
         emi.CNPJCPF = "11222333000181";
         auto& pap = emi.idDocAnt.AdicionaNovo().idDocAntPap.AdicionaNovo();
         pap.tpDoc = cte::daBL;
         pap.serie = "7";
         pap.nDoc = "4321";
         Autoriza(*c);
         return c;
     },
     1, {"7-4321", "11.222.333/0001-81"}, {}},
};

// The case is built before printing because the builder may also set flags on the printer. The
// finished PDF is then checked from outside for its name, page count, paper, key and texts.
TEST(DACTEImpresso, EachKindOfCTePrintsItsBoxesMarksAndPages) {
    QTemporaryDir dir;
    // A non-empty ZX_DACTE_MANTEM keeps the folder after the test, so the PDFs can be opened.
    // Otherwise the folder is deleted with dir at the end of the test.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    for (const CasoDACTE& caso : kCasosDACTE) {
        SCOPED_TRACE(caso.nome);
        // A new printer for each case keeps flags such as Cancelada or EPECEnviado from carrying
        // over into the next one.
        TZxCTeDACTeRL dacte;
        auto c = caso.monta(dacte);
        const QString pdf = Grava(dacte, *c, dir.path());
        EXPECT_TRUE(pdf.endsWith(Chave(*c) + QStringLiteral("-cte.pdf"))) << pdf.toStdString();
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), caso.paginas);
        EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A4")));
        // Collapsing spaces and line breaks lets a caption match even where the form wraps it or
        // pdftotext spreads its words.
        const QString texto = pdfText(pdf).simplified();
        // The key is looked for in its formatted form, since that is how it is printed for
        // reading.
        EXPECT_TRUE(texto.contains(QString::fromStdString(FormataChaveAcesso(Chave(*c).toStdString()))));
        for (const char* t : caso.tem) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        }
        for (const char* t : caso.naoTem) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
    }
}

TEST(DACTEImpresso, DocumentRowsSplitTenOnPageOneAndSeventyOneOnEachFurtherPage) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    TZxCTeDACTeRL dacte;
    auto c = Lotacao200ComDocumentos(400);
    const QString pdf = Grava(dacte, *c, dir.path());
    // Row r holds documents 2r-1 (left) and 2r (right).
    auto pagina = [&](int doc) {
        // The number is padded with zeros to nine digits, so 21 is searched as "NF-E 000000021".
        // The fixed width keeps document 2 from matching inside 20 or 21.
        const QString n = QStringLiteral("NF-E %1").arg(doc, 9, 10, QChar(u'0'));
        for (int p = 1; p <= 4; ++p) {
            if (Pagina(pdf, p).contains(n)) {
                return p;
            }
        }
        // Pages count from 1, so 0 marks a document found nowhere and fails the comparison below.
        return 0;
    };
    // The pairs sit on both sides of each page break. Page 1 ends with row 10, document 20; page 2
    // with row 81, document 162; page 3 with row 152, document 304. A shift of one row in either
    // direction moves one of them to another page.
    const struct {
        int doc, pagina;
    } casos[] = {{1, 1}, {20, 1}, {21, 2}, {162, 2}, {163, 3}, {304, 3}, {305, 4}, {400, 4}};
    for (const auto& k : casos) {
        EXPECT_EQ(pagina(k.doc), k.pagina) << k.doc;
    }
    // The header repeats on every page; the parties only on the first.
    EXPECT_TRUE(Pagina(pdf, 3).contains(QStringLiteral("3/4")));
    EXPECT_FALSE(Pagina(pdf, 3).contains(QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO")));
}

TEST(DACTEImpresso, BarcodesDecodeToTheKeyTheContingencyDataAndTheQrAddress) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    {
        TZxCTeDACTeRL dacte;
        auto c = DoCaso("rodoviario 3.00");
        Autoriza(*c);
        const QString pdf = Grava(dacte, *c, dir.path());
        const QStringList codigos = CodigosNaPagina(pdf, 1, 300);
        // The decoder puts the symbology before the data, so a match proves both the kind of
        // barcode and its content.
        EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + Chave(*c))) << codigos.join(u'|').toStdString();
        EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") +
                                     QString::fromStdString(c->infCTeSupl.qrCodCTe)));
    }
    {
        TZxCTeDACTeRL dacte;
        auto c = DoCaso("FS-DA");
        Autoriza(*c, 0);
        const QString pdf = Grava(dacte, *c, dir.path());
        const QString dados = QString::fromStdString(cte::TZxCTe::GeraDadosContingencia(*c));
        // The length is asserted first, because a wrong string would make the two searches below
        // meaningless.
        ASSERT_EQ(dados.size(), 36);
        EXPECT_TRUE(CodigosNaPagina(pdf, 1, 300).contains(QStringLiteral("CODE-128:") + dados));
        EXPECT_TRUE(pdfText(pdf).simplified().contains(
            QString::fromStdString(FormataChaveAcesso(dados.toStdString()))));
    }
}

TEST(DACTEImpresso, TheA5PrintsFourRowsAPageOnAnA5Sheet) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    TZxCTeDACTeRL dacte;
    dacte.TamanhoPapel = tpA5;
    // A logo that is no picture leaves the logo empty instead of stopping the print.
    dacte.Logo = dir.filePath(QStringLiteral("nao_existe.png"));
    auto c = DoCaso("rodoviario 3.00");
    // Nine documents make five rows. Four rows, documents 1 to 8, fill page 1, and document 9 is
    // left alone on page 2.
    Documentos(*c, 9);
    Autoriza(*c);
    const QString pdf = Grava(dacte, *c, dir.path());
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A5")))
        << pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), 2);
    const QString p1 = Pagina(pdf, 1);
    const QString p2 = Pagina(pdf, 2);
    // The A5 numbers its pages with two digits, unlike the portrait's "1/1".
    EXPECT_TRUE(p1.contains(QStringLiteral("01/02")));
    EXPECT_TRUE(p2.contains(QStringLiteral("02/02")));
    EXPECT_TRUE(p1.contains(QStringLiteral("NF-E 000000008")));
    EXPECT_FALSE(p1.contains(QStringLiteral("NF-E 000000009")));
    EXPECT_TRUE(p2.contains(QStringLiteral("NF-E 000000009")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TP DOC.")));
    // A road CT-e takes the road stub, neither of the air bands.
    EXPECT_TRUE(p1.contains(QStringLiteral("CHEGADA DATA/HORA")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Lei 7.565")));
    EXPECT_FALSE(p1.contains(QStringLiteral("MODAL AÉREO")));
}

// Two copies on A4 is the A4 portrait form itself.
TEST(DACTEImpresso, TheTwoCopyA4PrintsThePortraitForm) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    TZxCTeDACTeRL dacte;
    dacte.TamanhoPapel = tpA4_2vias;
    auto c = DoCaso("rodoviario 3.00");
    Documentos(*c, 3);
    Autoriza(*c);
    const QString pdf = Grava(dacte, *c, dir.path());
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), 1);
    const QString texto = pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DOCUMENTOS ORIGINÁRIOS")));
}

// Where the A5 departs from the portrait, one CT-e each.
const CasoDACTE kCasosA5[] = {
    // Stubs, cargo band, complement box and document rows are all bound to a normal CT-e.
    {"complemento",
     [](TZxCTeDACTeRL&) {
         // The column header "TP DOC." still prints while the rows do not. Searching for "NF-E 0"
         // catches any row, because the nine-digit numbers used here start with a zero.
         auto c = DoCaso("complemento");
         Autoriza(*c);
         return c;
     },
     1, {"DACTE", "REMETENTE", "TP DOC."},
     {"CHEGADA DATA/HORA", "PRODUTO PREDOMINANTE", "CT-e COMPLEMENTADO", "COMPLEMENTADO",
      "NF-E 0"}},
    {"contingência FS-DA",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("FS-DA");
         Autoriza(*c, 0);
         return c;
     },
     1, {"DADOS DO CT-E", "DACTE em Contingência - Impresso em decorrência de problemas técnicos."},
     {}},
    // The DACTE's own cancelled flag is not read: only status 101 marks it.
    {"cancelada sem o status",
     [](TZxCTeDACTeRL& d) {
         auto c = DoCaso("rodoviario 3.00");
         Autoriza(*c);
         d.Cancelada = true;
         return c;
     },
     1, {"135240000012345"}, {"CT-e CANCELADO"}},
    {"status 101",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         // The printer's Cancelada flag is left alone, so the mark has to come from the status in
         // the CT-e.
         Autoriza(*c, 101);
         return c;
     },
     1, {"CT-e CANCELADO"}, {}},
    // An NFC-e keeps its place in the pairing but prints nothing.
    {"NFC-e entre os outros documentos",
     [](TZxCTeDACTeRL&) {
         auto c = DoCaso("rodoviario 3.00");
         // Removes the documents of the base case, so the two added below are the only ones in
         // these lists. The NFC-e takes the first place of the pair and the declaration the
         // second.
         Documentos(*c, 0);
         auto& nfce = c->infCTeNorm.infDoc.infOutros.AdicionaNovo();
         nfce.tpDoc = cte::tdNFCe;
         nfce.descOutros = cte::ChaveNFeExemplo(7);
         auto& decl = c->infCTeNorm.infDoc.infOutros.AdicionaNovo();
         decl.tpDoc = cte::tdDeclaracao;
         decl.nDoc = "777";
         Autoriza(*c);
         return c;
     },
     1, {"DECLAR", "Declaração Doc.: 777"}, {"NFC-e", "NFC-E"}},
};

TEST(DACTEImpresso, TheA5DepartsFromThePortraitWhereItsOwnRulesSay) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    for (const CasoDACTE& caso : kCasosA5) {
        SCOPED_TRACE(caso.nome);
        TZxCTeDACTeRL dacte;
        dacte.TamanhoPapel = tpA5;
        auto c = caso.monta(dacte);
        const QString pdf = Grava(dacte, *c, dir.path());
        // A wrong sheet stops the test at once, since the texts and page counts that follow belong
        // to the A5 form.
        ASSERT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A5")));
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), caso.paginas);
        const QString texto = pdfText(pdf).simplified();
        for (const char* t : caso.tem) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        for (const char* t : caso.naoTem) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
        // The contingency digits show as text only: the key is the one barcode.
        EXPECT_EQ(CodigosNaPagina(pdf, 1, 300),
                  QStringList{QStringLiteral("CODE-128:") + Chave(*c)});
    }
    // Without system or user the footer still reads " - " at its right.
    TZxCTeDACTeRL dacte;
    dacte.TamanhoPapel = tpA5;
    dacte.Sistema.clear();
    dacte.Usuario.clear();
    auto c = DoCaso("rodoviario 3.00");
    Autoriza(*c);
    const QString p1 = Pagina(Grava(dacte, *c, dir.path()), 1);
    // The page text is not simplified here, because that would remove the line ends. With the
    // multiline option, $ matches at the end of the caption's own line, so nothing may follow the
    // lone dash.
    EXPECT_TRUE(p1.contains(QRegularExpression(QStringLiteral("DATA E HORA DA IMPRESSÃO:\\s+-\\s*$"),
                                               QRegularExpression::MultilineOption)))
        << p1.toStdString();
}

// An air CT-e on the A5: the air receipt at the top and the air data under the documents, both
// on page 1 only, and no road stub.
TEST(DACTEImpresso, TheA5OfAnAirCTePrintsTheAirReceiptAndTheAirBandOnPageOne) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    TZxCTeDACTeRL dacte;
    dacte.TamanhoPapel = tpA5;
    auto c = DoCaso("aereo perigoso");
    // Enough documents to run over to a second page, which the checks for page 1 only depend on.
    Documentos(*c, 9);
    Autoriza(*c);
    const QString pdf = Grava(dacte, *c, dir.path());
    ASSERT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A5")));
    const int paginas = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
    // With a single page the loop below would not run and its checks would pass without testing
    // anything.
    ASSERT_GE(paginas, 2);
    const QString p1 = Pagina(pdf, 1).simplified();
    for (const char* t : {"Lei 7.565", "transporte Aéreo.", "EXPEDIDOR / REMETENTE",
                          "DESTINATÁRIO / RECEBEDOR", "DATA / HORA", "ASSINATURA",
                          "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "NÚMERO OPERACIONAL",
                          "12345678901", "NÚMERO DA MINUTA", "0000000123",
                          "LOJA OU AGENTE EMISSOR", "DADOS RELATIVOS A RETIRADA DA CARGA"}) {
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t << "\n" << p1.toStdString();
    }
    EXPECT_FALSE(p1.contains(QStringLiteral("CHEGADA DATA/HORA")));
    for (int n = 2; n <= paginas; ++n) {
        const QString p = Pagina(pdf, n);
        SCOPED_TRACE(n);
        EXPECT_FALSE(p.contains(QStringLiteral("Lei 7.565")));
        EXPECT_FALSE(p.contains(QStringLiteral("MODAL AÉREO")));
        EXPECT_TRUE(p.contains(QStringLiteral("DACTE")));
    }
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("NF-E 000000009")));
}


// The A5's bands keep their fixed heights: each box caption sits 1 px under its band's top, so
// the distance between the captions of two bands in a row is the upper band's height.
TEST(DACTEImpresso, TheA5BandsKeepTheirFixedHeights) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    TZxCTeDACTeRL dacte;
    dacte.TamanhoPapel = tpA5;
    auto c = DoCaso("rodoviario 3.00");
    // A shipper name makes the EXPEDIDOR band print. Without it there would be no caption to
    // measure between CFOP and PRODUTO.
    c->exped.xNome = "EXPEDIDOR LTDA";
    Documentos(*c, 2);
    Autoriza(*c);
    const QString pdf = Grava(dacte, *c, dir.path());
    // Band heights are given in pixels at 96 to the inch and PDF positions in points at 72, so 56
    // px becomes 42 pt.
    constexpr double kPt = 72.0 / 96.0;
    const double nome = Acha(pdf, 1, QStringLiteral("NOME")).y0;
    const double modal = Acha(pdf, 1, QStringLiteral("MODAL")).y0;
    const double cfop = Acha(pdf, 1, QStringLiteral("CFOP")).y0;
    const double exped = Acha(pdf, 1, QStringLiteral("EXPEDIDOR")).y0;
    const double produto = Acha(pdf, 1, QStringLiteral("PRODUTO")).y0;
    // The search starts a little below the PRODUTO caption, so that a TOTAL higher on the page is
    // not taken for the one in the value band.
    const double total = Acha(pdf, 1, QStringLiteral("TOTAL"), produto + 5).y0;
    const double rntrc = Acha(pdf, 1, QStringLiteral("RNTRC")).y0;
    // Each ate is the de of the next entry, so the bands are measured as one unbroken chain.
    // Taking 11 px off the name caption brings it to the same 1 px offset as the others.
    const struct {
        const char* banda;
        double de, ate, altura;
    } casos[] = {
        // The stub's name box starts 11 px down its band.
        {"rlb_01_Recibo", nome - 11 * kPt, modal, 56},
        {"rlb_02_Cabecalho", modal, cfop, 112},
        {"rlb_03_DadosDACTe", cfop, exped, 81},
        {"rlb_03_DadosRedespachoExpedidor", exped, produto, 65},
        {"rlb_04_DadosNotaFiscal", produto, total, 65},
        {"rlb_06_ValorPrestacao", total, rntrc, 47},
    };
    for (const auto& caso : casos) {
        // The tolerance of 0.5 pt is less than one pixel, 0.75 pt, so rounding passes but a band
        // one pixel too high or too low does not.
        EXPECT_NEAR(caso.ate - caso.de, caso.altura * kPt, 0.5) << caso.banda;
    }
    // The bands above leave no room for a document row: the column header and the rows go to
    // page 2, the header 11 high (its captions 2 px down) above the first row.
    const double tp = Acha(pdf, 2, QStringLiteral("TP")).y0;
    const double linha = Acha(pdf, 2, QStringLiteral("NF-E"), tp + 2).y0;
    // From the caption to the bottom of the header is 11 - 2 = 9 px, and the row's text lies 3 px
    // further down: 12 px, or 9 pt.
    EXPECT_NEAR(linha - tp, (11 - 2 + 3) * kPt, 0.5);
}

}  // namespace
}  // namespace zx::fiscal

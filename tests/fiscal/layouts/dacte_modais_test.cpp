// The portrait DACTE's documents list and its modal and cargo-detail bands, read back from the
// PDF.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using namespace cte;

// Looks the sample up by its exact name. An unknown name marks the test as failed but still
// returns a default CT-e, so callers can dereference the result without a check.
std::unique_ptr<TCTe> AmostraModal(const char* nome) {
    for (const CasoCTe& c : CasosCTe()) {
        if (QLatin1String(c.nome) == QLatin1String(nome)) {
            return c.monta();
        }
    }
    ADD_FAILURE() << "caso ausente: " << nome;
    return CTeExemplo();
}

// Keeps one printed DACTE and its inputs together. Members are destroyed in reverse order: the
// report goes before the CT-e it printed, and the directory goes last, so the PDF can be read for
// as long as this object lives.
struct DACTEModal {
    QTemporaryDir dir;
    std::unique_ptr<TCTe> cte;
    TZxCTeDACTeRL dacte;
    QString pdf;
};

std::unique_ptr<DACTEModal> ImprimeModal(const char* amostra,
                                         const std::function<void(TCTe&)>& ajusta) {
    auto p = std::make_unique<DACTEModal>();
    // Setting ZX_DACTE_MANTEM to any non-empty value keeps the directory after the test, so the
    // PDF can be opened and looked at.
    p->dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DACTE_MANTEM"));
    p->cte = AmostraModal(amostra);
    TCTe& c = *p->cte;
    // Runs before the key is built, so a change to the model, series, number or issuer reaches the
    // key. The status and protocol are set afterwards and overwrite whatever the callback put
    // there.
    ajusta(c);
    c.infCTe.Id = "CTe" + MontaChaveAcesso(c.ide.cUF, c.emit.CNPJ, c.ide.mod, c.ide.serie,
                                           c.ide.nCT, 1, c.ide.cCT, c.ide.dhEmi);
    c.procCTe.cStat = 100;
    c.procCTe.nProt = "135240000012345";
    p->dacte.DefinePathPDF(p->dir.path());
    p->dacte.MostraStatus = false;
    p->dacte.ImprimirDACTEPDF(&c);
    p->pdf = p->dacte.ArquivoPDF();
    return p;
}

// Every kind of document takes its kind, issuer and number texts, in the order of the groups,
// two to a row: the left half for the first, third... document, the right for the others.
TEST(DACTEDocumentos, EachKindTakesItsTextsAndItsHalfOfTheRow) {
    const std::string nfe = ChaveNFeExemplo(55);
    // Model 65, series 1, number 77. The document's nDoc is left empty below, so the printed
    // "000000077" can come only from this key.
    const std::string nfce1 = MontaChaveAcesso(35, "11444777000161", 65, 1, 77, 1, 1234, CodificaData(2024, 3, 1));
    const std::string nfce2 = MontaChaveAcesso(35, "11444777000161", 65, 1, 78, 1, 1234, CodificaData(2024, 3, 1));
    auto p = ImprimeModal("rodoviario 3.00", [&](TCTe& c) {
        TInfDoc& d = c.infCTeNorm.infDoc;
        // The sample's own documents would shift the rows and halves checked below, so every list
        // is emptied first.
        d.infNF.Clear();
        d.infNFe.Clear();
        d.infOutros.Clear();
        c.infCTeNorm.docAnt.emiDocAnt.Clear();
        auto& nf = d.infNF.AdicionaNovo();
        nf.serie = "3";
        nf.nDoc = "100";
        d.infNFe.AdicionaNovo().chave = nfe;
        auto outro = [&](TTipoDocumentoOutrosCTe tp, const std::string& nDoc,
                         const std::string& desc) {
            auto& o = d.infOutros.AdicionaNovo();
            o.tpDoc = tp;
            o.nDoc = nDoc;
            o.descOutros = desc;
        };
        outro(tdDeclaracao, "D1", "");
        // The blanks around the key are deliberate: this document is expected as "NFC-E 000000077"
        // and the one with the bare key as "NFC-e 000000078". Both keys must still print in their
        // formatted form.
        outro(tdNFCe, "", " " + nfce1 + " ");
        outro(tdNFCe, "", nfce2);
        outro(tdCFeSAT, "S9", "");
        outro(tdDutoviario, "P7", "");
        // The description is trimmed and then cut to 20 characters, giving "DESCRICAO MUITO LONG".
        // Cutting before trimming would spend two of them on the blanks and end at "LO".
        outro(tdOutros, "O5", "  DESCRICAO MUITO LONGA DO DOCUMENTO");
        auto& emi = c.infCTeNorm.docAnt.emiDocAnt.AdicionaNovo();
        emi.CNPJCPF = "84226100000120";
        auto& id1 = emi.idDocAnt.AdicionaNovo();
        // An electronic one listed first still follows the paper ones.
        emi.idDocAnt.AdicionaNovo().idDocAntEle.AdicionaNovo().chCTe = ChaveCTeExemplo(5);
        // Paper documents are expected as series and number, so this one reads "1-9" and the next
        // "2-8".
        auto& ctrc = id1.idDocAntPap.AdicionaNovo();
        ctrc.tpDoc = daCTRC;
        ctrc.serie = "1";
        ctrc.nDoc = "9";
        auto& tif = id1.idDocAntPap.AdicionaNovo();
        tif.tpDoc = daTIF;
        tif.serie = "2";
        tif.nDoc = "8";
    });
    const QString texto = pdfText(p->pdf).simplified();
    for (const char* t : {"NF-E 000000055", "NFC-E 000000077", "NFC-e 000000078", "CF-e SAT.: S9",
                          "Declaração Doc.: D1", "Dutoviário Doc.: P7",
                          "DESCRICAO MUITO LONG Doc.: O5", "84.226.100/0001-20"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(texto.contains(QString::fromStdString(FormataChaveAcesso(nfe))));
    EXPECT_TRUE(texto.contains(QString::fromStdString(FormataChaveAcesso(nfce1))));
    EXPECT_TRUE(texto.contains(QString::fromStdString(FormataChaveAcesso(ChaveCTeExemplo(5)))));
    // The cut falls just before the final A, so the whole word must not appear anywhere.
    EXPECT_FALSE(texto.contains(QStringLiteral("LONGA")));

    // Row by row: (word of the document, right half?).
    struct Celula {
        const char* palavra;
        int linha;
        bool direita;
    };
    // Eleven documents fill six rows. Counting from 0, document i stands in row i / 2, on the
    // right when i is odd: S9 is document 5, so row 2, right half.
    const Celula celulas[] = {
        {"3-100", 0, false},     {"000000055", 0, true}, {"D1", 1, false},
        {"000000077", 1, true},  {"000000078", 2, false}, {"S9", 2, true},
        {"P7", 3, false},        {"O5", 3, true},        {"1-9", 4, false},
        {"2-8", 4, true},        {"CT-E", 5, false},
    };
    // 595 points is the width of an A4 page, so the middle lies at 297.5.
    const double meio = 595.0 / 2;
    // Zero marks a row whose height is not known yet; the first cell found in a row sets it and
    // its neighbour is compared with it.
    double y[6] = {};
    for (const Celula& k : celulas) {
        SCOPED_TRACE(k.palavra);
        // The search starts under the list's caption, because words such as "CT-E" may also stand
        // higher on the page.
        const Palavra w = Acha(p->pdf, 1, QString::fromUtf8(k.palavra),
                               Acha(p->pdf, 1, QStringLiteral("ORIGINÁRIOS")).y1);
        EXPECT_EQ(w.x0 > meio, k.direita) << w.x0;
        if (y[k.linha] == 0) {
            y[k.linha] = w.y0;
        }
        EXPECT_NEAR(w.y0, y[k.linha], 1);
    }
    // More than 3 points between rows, well above the 1 point allowed within a row, so two rows
    // cannot pass as one.
    for (int i = 1; i < 6; ++i) {
        EXPECT_GT(y[i], y[i - 1] + 3) << i;
    }
    // The last row's right half stays empty.
    for (const Palavra& w : Palavras(p->pdf, 1)) {
        EXPECT_FALSE(std::abs(w.y0 - y[5]) < 1 && w.x0 > meio) << w.texto.toStdString();
    }
}

// Each modal band, and the cargo-detail bands around it, print their values as the document
// holds them.
TEST(DACTEModais, EachBandPrintsItsValues) {
    struct Caso {
        const char* nome;
        // Must match a name in CasosCTe exactly, since AmostraModal compares the whole text.
        const char* amostra;
        std::function<void(TCTe&)> muda;
        // Phrases sought in the text with runs of blanks and line breaks reduced to one space. A
        // phrase spanning several cells, such as "0000000123 LOJA GRU NÃO", therefore also checks
        // that the values come out side by side.
        std::vector<const char*> presentes, ausentes;
    };
    // A modal caption that must be missing matters as much as the values: it shows that the bands
    // of the other modals stay off the page.
    const Caso casos[] = {
        {"rodoviário 2.00 em lotação",
         "rodoviario 2.00 lotacao",
         [](TCTe& c) {
             // The trailer joins the tractor the sample already has, so both "Tração" and
             // "Reboque" must appear, each with its own plate and RNTRC.
             TVeicCollectionItem& r = c.infCTeNorm.rodo.veic.AdicionaNovo();
             r.tpVeic = tvReboque;
             r.placa = "REB0001";
             r.UF = "PR";
             r.prop.RNTRC = "11112222";
             // Index 0 relies on the sample carrying a toll voucher; here only its payer is filled
             // in.
             c.infCTeNorm.rodo.valePed[0].CNPJPg = "11444777000161";
             // Seals are joined with a slash after each one, the last included:
             // "LACRE-01/LACRE-02/".
             c.infCTeNorm.rodo.lacRodo.AdicionaNovo().nLacre = "LACRE-02";
             // Added to show that only the first driver is printed: this name and CPF are both on
             // the absent list.
             TMotoCollectionItem& m = c.infCTeNorm.rodo.moto.AdicionaNovo();
             m.xNome = "SEGUNDO MOTORISTA";
             m.CPF = "52998224725";
         },
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - LOTAÇÃO", "RNTRC DA EMPRESA", "12345678",
          "CIOT LOTAÇÃO", "12345678 123456789012 SIM 18/03/2024",
          "IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR", "Tração", "Reboque", "ABC1234", "REB0001",
          "87654321", "11112222", "CNPJ FORNECEDOR", "84.226.100/0001-20", "11.444.777/0001-61",
          "998877", "MOTORISTA DA SILVA", "111.444.777-35", "LACRE-01/LACRE-02/",
          "INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS", "1203", "GASOLINA", "II", "1000 L",
          "SEGURADORA XYZ", "AP123", "00000000000000000321"},
         {"SEGUNDO MOTORISTA", "529.982.247-25"}},
        {"rodoviário 2.00 fracionada",
         "rodoviario 2.00 fracionada",
         [](TCTe&) {},
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - CARGA FRACIONADA", "123456789012 NÃO 18/03/2024"},
         {"IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR", "VALE-PEDÁGIO"}},
        {"rodoviário 3.00 com veículo novo",
         "rodoviario 3.00",
         [](TCTe& c) { c.infCTeNorm.veicNovos[0].vUnit = Currency(80000.5); },
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO", "DATA PREVISTA DE ENTREGA",
          "ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO", "12345678 18/03/2024",
          "DE TRANSPORTE RODOVIÁRIO EM VIGOR",
          "INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS", "9BWZZZ377VT004251", "01 - BRANCO",
          "123456", "80000,5", "500"},
         {"CIOT", "LOTAÇÃO", "CARGA FRACIONADA", "80.000", "NOME DA SEGURADORA"}},
        {"aéreo",
         "aereo perigoso",
         [](TCTe& c) {
             // These four fields are set to texts of their own, so each can be recognised in the
             // air bands.
             c.compl_.xCaracSer = "SERVICO EXPRESSO";
             c.infCTeNorm.aereo.IdT = "CC-778";
             c.infCTeNorm.aereo.xLAgEmi = "LOJA GRU";
             c.ide.xDetRetira = "BALCAO DO TERMINAL";
         },
         {"INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "SERVICO EXPRESSO", "ENTREGA RAPIDA",
          "12345678901", "0000000123", "850,00", "CC-778", "RETIRA", "0000000123 LOJA GRU NÃO",
          "BALCAO DO TERMINAL", "3480", "PREVISÃO DO FLUXO DA CARGA"},
         {"DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"}},
        {"aéreo com retirada",
         "aereo perigoso",
         [](TCTe& c) { c.ide.retira = rtSim; },
         {"0000000123 SIM"},
         {"0000000123 NÃO"}},
        {"aquaviário",
         "aquaviario conteineres",
         [](TCTe& c) {
             // Barges share one cell with a slash between them, "BALSA 1/BALSA 2".
             c.infCTeNorm.aquav.balsa.AdicionaNovo().xBalsa = "BALSA 2";
             c.infCTeNorm.aquav.prtEmb = "SANTOS";
             c.infCTeNorm.aquav.prtDest = "MANAUS";
         },
         {"DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO", "SANTOS", "MANAUS", "NAVIO ESTRELA",
          "1.500,00", "375,00", "CABOTAGEM", "SUL", "BALSA 1/BALSA 2"},
         {"INTERIOR", "MSKU1234567"}},
        {"CT-e OS rodoviário do emitente",
         "CT-e OS valores",
         [](TCTe& c) {
             // The vehicle has no owner data set here, so the TAF, the state registration and the
             // CNPJ printed must be those of the issuer.
             TRodoOS& os = c.infCTeNorm.rodoOS;
             os.TAF = "TAF000111";
             os.NroRegEstadual = "REG000222";
             os.veic.placa = "OSV1234";
             os.veic.RENAVAM = "987654321";
             // The quantity takes four decimals and prints as "3,0000".
             c.infCTeNorm.infServico.qCarga = Currency(3);
         },
         {"TERMO AUTORIZAÇÃO DE FRETAMENTO", "TAF000111", "REG000222", "OSV1234", "987654321",
          "11.222.333/0001-81", "INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO", "3,0000",
          "TRANSPORTE DE VALORES", "SEGURO DA VIAGEM", "Emitente"},
         {"RNTRC DA EMPRESA", "DOCUMENTOS ORIGINÁRIOS"}},
        {"CT-e OS rodoviário do proprietário",
         "CT-e OS valores",
         [](TCTe& c) {
             // The company's TAF and registration are filled here only to be displaced: once the
             // vehicle has an owner, the owner's TAF must print and neither of these two may
             // appear.
             TRodoOS& os = c.infCTeNorm.rodoOS;
             os.TAF = "TAF000111";
             os.NroRegEstadual = "REG000222";
             os.veic.prop.TAF = "TAFDONO99";
             // This number is expected as bare digits, without the CPF mask.
             os.veic.prop.CNPJCPF = "52998224725";
             // Moves the insurance from the issuer to the taker, so "Tomador" must replace
             // "Emitente".
             c.infCTeNorm.seg[0].respSeg = rsTomadorServico;
         },
         {"TAFDONO99", "52998224725", "Tomador"},
         {"TAF000111", "REG000222", "11.222.333/0001-81 SEGURO", "Emitente"}},
        {"ferroviário", "ferroviario", [](TCTe&) {}, {"FERROVIÁRIO"},
         {"DADOS ESPECÍFICOS DO MODAL", "INFORMAÇÕES ESPECÍFICAS DO MODAL"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case prints a DACTE of its own, and a failed phrase does not stop the remaining
        // phrases or cases.
        auto p = ImprimeModal(caso.amostra, caso.muda);
        const QString texto = pdfText(p->pdf).simplified();
        for (const char* t : caso.presentes) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        for (const char* t : caso.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
    }
}

// A long proper name wraps inside its cell; the next product's cells still start on one line,
// under the longer cell of the product above.
TEST(DACTEModais, EachDangerousProductKeepsItsCellsOnItsOwnRow) {
    auto p = ImprimeModal("rodoviario 2.00 lotacao", [](TCTe& c) {
        auto& peri = c.infCTeNorm.peri;
        // Has to be a copy, not a reference, because Clear on the next line empties the list it
        // comes from.
        TPeriCollectionItem primeiro = peri[0];
        peri.Clear();
        auto& longo = peri.AdicionaNovo();
        // The copy comes first and the changes after it; the other way round the assignment would
        // wipe them. The fields not named below stay equal in both products.
        longo = primeiro;
        longo.nONU = "1993";
        longo.qTotProd = "77 KG";
        // Long enough to need more than one line. Its first and last words, LIQUIDO and FINAL,
        // serve below as marks for the top and bottom of the cell.
        longo.xNomeAE =
            "LIQUIDO INFLAMAVEL NAO ESPECIFICADO DE OUTRA FORMA CONTENDO MISTURA DE "
            "HIDROCARBONETOS AROMATICOS E ALIFATICOS FINAL";
        auto& segundo = peri.AdicionaNovo();
        segundo = primeiro;
        segundo.nONU = "1203";
        segundo.xNomeAE = "GASOLINA";
        segundo.qTotProd = "1000 L";
    });
    // The lower edge of the band's heading. Each search below starts from it, so the same words or
    // numbers higher on the page are not taken for cells of this list.
    const double abaixo = Acha(p->pdf, 1, QStringLiteral("PERIGOSOS")).y1;
    const Palavra onu1 = Acha(p->pdf, 1, QStringLiteral("1993"), abaixo);
    const Palavra nome1 = Acha(p->pdf, 1, QStringLiteral("LIQUIDO"), abaixo);
    const Palavra fim1 = Acha(p->pdf, 1, QStringLiteral("FINAL"), abaixo);
    const Palavra onu2 = Acha(p->pdf, 1, QStringLiteral("1203"), abaixo);
    const Palavra nome2 = Acha(p->pdf, 1, QStringLiteral("GASOLINA"), abaixo);
    const Palavra qtd2 = Acha(p->pdf, 1, QStringLiteral("1000"), abaixo);
    EXPECT_NEAR(onu1.y0, nome1.y0, 1);
    EXPECT_GT(fim1.y0, nome1.y1 - 0.5);  // the name wraps
    EXPECT_GT(onu2.y0, fim1.y1 - 0.5);   // the next product starts under it
    // All three cells of the second product must share a line. If each column flowed on its own,
    // the number and quantity would rise beside the wrapped name above while the name stayed
    // lower.
    EXPECT_NEAR(onu2.y0, nome2.y0, 1);
    EXPECT_NEAR(qtd2.y0, nome2.y0, 1);
    // The box holds both: the band after it starts below the last line.
    EXPECT_GT(Acha(p->pdf, 1, QStringLiteral("COMPONENTES")).y0, nome2.y1);
}

// The new vehicles' list keeps each vehicle on its own row as well.
TEST(DACTEModais, EachNewVehicleKeepsItsCellsOnItsOwnRow) {
    // The sample supplies the first vehicle and its chassis; only the colour is lengthened.
    auto p = ImprimeModal("rodoviario 3.00", [](TCTe& c) {
        auto& v = c.infCTeNorm.veicNovos;
        // FABRICA is the last word, so its position marks the last line of the wrapped cell.
        v[0].xCor = "AZUL METALICO PEROLIZADO ESPECIAL DE FABRICA";
        auto& segundo = v.AdicionaNovo();
        // Differs from the first chassis only in its final digits, enough for a whole-word search
        // to tell the two rows apart.
        segundo.chassi = "9BWZZZ377VT009999";
        segundo.cCor = "02";
        segundo.xCor = "PRETO";
        segundo.cMod = "654321";
        segundo.vUnit = Currency(91000);
        segundo.vFrete = Currency(650);
    });
    const Palavra chassi1 = Acha(p->pdf, 1, QStringLiteral("9BWZZZ377VT004251"));
    const Palavra fim1 = Acha(p->pdf, 1, QStringLiteral("FABRICA"));
    const Palavra chassi2 = Acha(p->pdf, 1, QStringLiteral("9BWZZZ377VT009999"));
    const Palavra cor2 = Acha(p->pdf, 1, QStringLiteral("PRETO"));
    // The freight is expected without decimals or padding, a plain "650" for Currency(650).
    const Palavra frete2 = Acha(p->pdf, 1, QStringLiteral("650"));
    EXPECT_GT(fim1.y0, chassi1.y1 - 0.5);  // the colour wraps
    // The half point of slack lets the word boxes of neighbouring lines overlap slightly without
    // failing the check.
    EXPECT_GT(chassi2.y0, fim1.y1 - 0.5);
    // The colour and the freight must sit on the chassis line, which a column flowing
    // independently of the wrapped one would break.
    EXPECT_NEAR(cor2.y0, chassi2.y0, 1);
    EXPECT_NEAR(frete2.y0, chassi2.y0, 1);
}

}  // namespace
}  // namespace zx::fiscal

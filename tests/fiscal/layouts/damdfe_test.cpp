// The DAMDFE: its link to the MDF-e component, the PDF and batch calls, the layout's boxes,
// marks and pages, and the MDF-e event printouts.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/mdfe/damdfe_report.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"
#include "platform/report/error.h"

namespace zx::fiscal {
namespace {

using namespace testes;
using mdfe::TMDFe;
using mdfe::TZxMDFe;

// The %1 takes the manifest's 44-digit key. MontaRodoviario fills it to build the manifest, and
// the two-page test fills it again to know what the QR code read back from the PDF must say.
const QString kQR =
    QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=%1&tpAmb=1");

// An authorised road manifest: tractor with two drivers, two trailers (the second without its
// own RNTRC), `documentos` NF-e to one town and a CT-e to another.
void MontaRodoviario(TMDFe& m, int numero, int documentos) {
    // The move replaces the whole manifest, so it has to come before the edits below; anything set
    // on m earlier is lost.
    m = std::move(*mdfe::MDFeRodoviarioCompleto());
    m.ide.tpAmb = taProducao;
    m.ide.nMDF = numero;
    // Index 2 is the third trailer of the example, so indexes 0 and 1 stay. Giving only the first
    // its own RNTRC lets the printing test tell the two sources of that number apart.
    m.rodo.veicReboque.Delete(2);
    m.rodo.veicReboque[0].prop.RNTRC = "55555555";
    // The key takes the number from the parameter and the issuer, series, code and emission date
    // from the example just moved in. Each number therefore gives a different key, and with it a
    // different PDF name, so manifests loaded together do not overwrite each other's files.
    const std::string chave = MontaChaveAcesso(35, SoDigitos(m.emit.CNPJCPF), 58, m.ide.serie,
                                               numero, 1, m.ide.cMDF, m.ide.dhEmi);
    m.infMDFe.Id = "MDFe" + chave;
    m.infMDFeSupl.qrCodMDFe = kQR.arg(QString::fromStdString(chave)).toStdString();
    // The town is added after those the example brings, which stay in the list. With `documentos`
    // at 0 the loop does not run and the town has no NF-e.
    auto& mun = m.infDoc.infMunDescarga.AdicionaNovo();
    mun.xMunDescarga = "LONDRINA";
    for (int i = 1; i <= documentos; ++i) {
        mun.infNFe.AdicionaNovo().chNFe = mdfe::ChaveNFeDoMDFe(i);
    }
    m.tot.qNFe = documentos;
    // Two kinds of line separator in one text, a semicolon and an escaped break tag. The printing
    // test checks that neither of them reaches the page as characters.
    m.infAdic.infCpl = "PRIMEIRA LINHA;SEGUNDA LINHA&lt;br&gt;TERCEIRA LINHA";
    m.procMDFe.cStat = 100;
    m.procMDFe.xMotivo = "Autorizado o uso do MDF-e";
    m.procMDFe.nProt = "935190000012345";
    // Printed right after the protocol number, to the second, as 10/05/2019 14:35:12.
    m.procMDFe.dhRecbto = CodificaDataHora(2019, 5, 10, 14, 35, 12);
}

// A component and a layout linked to each other, writing into a temporary folder. The members are
// destroyed in reverse order: the layout goes first, then the component, and the folder last,
// after both of its users are gone.
struct DAMDFeDeTeste {
    QTemporaryDir dir;
    TZxMDFe componente;
    TZxMDFeDAMDFeRL damdfe;
    DAMDFeDeTeste() {
        // The PDFs are deleted with the folder unless the environment variable has a value; set it
        // to keep them and look at the pages after a run.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("ZX_DAMDFE_MANTEM"));
        damdfe.DefineZxMDFe(&componente);
        damdfe.DefinePathPDF(dir.path());
        damdfe.MostraStatus = false;
        // A fixed clock makes the printed moment the same on every run, so that texts holding it
        // can be compared whole.
        damdfe.Relogio = report::testing::fixedClock;
    }
    // Adds one more manifest to the component's list and returns a reference into that list, not a
    // copy. It must not be used after the list is cleared.
    TMDFe& Carrega(int numero, int documentos) {
        TMDFe& m = componente.Manifestos.Adiciona().MDFe;
        MontaRodoviario(m, numero, documentos);
        return m;
    }
};

// The form built for a manifest, to read its bands without printing.
std::unique_ptr<TfrlDAMDFeRL> Formulario(const TZxMDFeDAMDFeClass& c, const TMDFe& m) {
    auto f = CriaDAMDFeRetrato();
    // The form gets plain pointers, so the manifest and the layout class must outlive it. Both
    // have to be set before Prepara, which builds the bands from them.
    f->MDFe = &m;
    f->Componente = &c;
    f->Prepara();
    return f;
}

// Drops the letters in front of the key in the Id. The digits left name the PDF and are the
// content of its barcode.
QString Chave(const TMDFe& m) {
    return QString::fromStdString(SoDigitos(m.infMDFe.Id));
}

// Follows one link through a takeover by another layout, a return to the first one and the
// destruction of each side, checking that no pointer to a destroyed object is left behind.
TEST(DAMDFEComponente, TheLinkRunsBothWaysAndEndsWithEitherSide) {
    TZxMDFe componente;
    {
        TZxMDFeDAMDFeRL damdfe;
        damdfe.DefineZxMDFe(&componente);
        EXPECT_EQ(componente.DAMDFE(), &damdfe);
        TZxMDFeDAMDFeRL outro;
        // Linking from the component's side replaces the layout it had, and both ends must change:
        // the new layout learns its component and the old one forgets it.
        componente.DefineDAMDFE(&outro);
        EXPECT_EQ(outro.ZxMDFe(), &componente);
        EXPECT_EQ(damdfe.ZxMDFe(), nullptr);
        // The same takeover started from the layout's side, which must release the other layout
        // too.
        damdfe.DefineZxMDFe(&componente);
        EXPECT_EQ(outro.ZxMDFe(), nullptr);
    }
    // The linked layout has just been destroyed at the end of the block, so the component must
    // have dropped its pointer.
    EXPECT_EQ(componente.DAMDFE(), nullptr);
    TZxMDFeDAMDFeRL damdfe;
    {
        // The opposite order: here the component dies first and the layout lives on.
        TZxMDFe outro;
        outro.DefineDAMDFE(&damdfe);
        EXPECT_EQ(damdfe.ZxMDFe(), &outro);
    }
    EXPECT_EQ(damdfe.ZxMDFe(), nullptr);

    TZxMDFeDAMDFeClass base;
    // Pointers to members let one loop call the four operations. The text beside each is the exact
    // message expected, and the comparison is case-sensitive: the first message ends in "DAMDFe"
    // while the method ends in "DAMDFE".
    const std::pair<const char*, void (TZxMDFeDAMDFeClass::*)(const TMDFe*)> ops[] = {
        {"ImprimirDAMDFe", &TZxMDFeDAMDFeClass::ImprimirDAMDFE},
        {"ImprimirDAMDFePDF", &TZxMDFeDAMDFeClass::ImprimirDAMDFEPDF},
        {"ImprimirEVENTO", &TZxMDFeDAMDFeClass::ImprimirEVENTO},
        {"ImprimirEVENTOPDF", &TZxMDFeDAMDFeClass::ImprimirEVENTOPDF}};
    for (const auto& [nome, op] : ops) {
        try {
            (base.*op)(nullptr);
            // Reached only when the call returns normally. It records the failure and lets the
            // loop go on to the remaining operations.
            ADD_FAILURE() << nome;
        } catch (const EZxDFeException& e) {
            EXPECT_STREQ(e.what(), nome);
        }
    }
}

TEST(DAMDFEImpresso, ARoadManifestOverTwoPagesRepeatsTheHeaderAndPrintsTotalsOnceObservationLast) {
    DAMDFeDeTeste t;
    // 150 NF-e, on top of the example's own documents, are enough to push the list onto a second
    // page. A change in row height or in the header may call for another number here.
    TMDFe& m = t.Carrega(4321, 150);
    t.damdfe.ImprimirDAMDFEPDF(&m);
    const QString pdf = t.damdfe.ArquivoPDF();
    EXPECT_EQ(pdf, t.dir.filePath(Chave(m) + QStringLiteral("-mdfe.pdf")));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), 2);
    EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")),
              QStringLiteral("DAMDFe - MDFe nº 000.004.321"));
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Keywords")),
              QStringLiteral("Número:000.004.321; Data de emissão: 10/05/2019; CNPJ: "
                             "11.222.333/0001-81"));

    // Runs of spaces and line breaks collapse into single spaces, so the expected texts do not
    // depend on the gaps between boxes.
    const QString p1 = pdfText(pdf, 1).simplified();
    const QString p2 = pdfText(pdf, 2).simplified();
    const QString chave = QString::fromStdString(FormataChaveAcesso(Chave(m).toStdString()));
    // These belong to the header and to the list's title, which must come again on the second
    // page.
    for (const QString& p : {p1, p2}) {
        EXPECT_TRUE(p.contains(QStringLiteral("DAMDFE")));
        EXPECT_TRUE(p.contains(chave));
        EXPECT_TRUE(p.contains(QStringLiteral("000.004.321")));
        EXPECT_TRUE(p.contains(QStringLiteral("935190000012345 10/05/2019 14:35:12")));
        EXPECT_TRUE(p.contains(QStringLiteral("RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS")));
    }
    EXPECT_TRUE(p1.contains(QStringLiteral("1/2")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2/2")));
    // Texts of the first page alone: vehicles, drivers, modal, totals, insurance, towns and
    // issuer. The totals also show the number format, with a dot for thousands and a comma for
    // decimals, as in 1.500,50.
    for (const char* t1 : {"ABC-1D23 - SP",
                           "REB-1000 - SP",
                           "REB-1001 - SP",
                           "55555555",
                           "JOAO DA SILVA",
                           "MARIA SOUZA",
                           "111.444.777-35",
                           "529.982.247-25",
                           "MODAL RODOVIÁRIO DE CARGA",
                           "QTDE CT-e",
                           "PESO TOTAL (Kg)",
                           "12,3456",
                           "1.500,50",
                           "11.444.777/0001-61",
                           "Responsável pelo Seguro - TOMADOR SERVICO",
                           "SEGURADORA BRASIL",
                           "AV-1; AV-2",
                           "Município CURITIBA",
                           "Município LONDRINA",
                           "TRANSPORTADORA ZENTORIX LTDA",
                           "CNPJ: 11.222.333/0001-81",
                           "CEP: 01310-100 - SAO PAULO - SP"}) {
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t1))) << t1;
    }
    // The tractor's own RNTRC, the first trailer's, and the second's from the ANTT group.
    EXPECT_TRUE(p1.contains(QStringLiteral("87654321")));
    EXPECT_TRUE(p1.contains(QStringLiteral("12345678")));
    // The modal and totals boxes must not come again with the repeated header.
    EXPECT_FALSE(p2.contains(QStringLiteral("MODAL RODOVIÁRIO")));
    EXPECT_FALSE(p2.contains(QStringLiteral("QTDE CT-e")));
    // The observation closes the document, so it may appear only on the last page.
    EXPECT_FALSE(p1.contains(QStringLiteral("Observação")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Observação")));
    const QString obs = pdfText(pdf, 2);
    EXPECT_LT(obs.indexOf(QStringLiteral("PRIMEIRA LINHA")),
              obs.indexOf(QStringLiteral("SEGUNDA")));
    EXPECT_FALSE(obs.contains(QStringLiteral("LINHA;")));
    EXPECT_FALSE(obs.contains(QStringLiteral("&lt;")));
    // Every document once, the last on page 2.
    const QString todos = p1 + p2;
    // Samples from the start, the middle and the end of the list. Counting over the joined pages
    // catches both a document lost at the page break and one printed on both sides of it.
    for (int i : {1, 75, 150}) {
        EXPECT_EQ(todos.count(QString::fromStdString(FormataChaveAcesso(mdfe::ChaveNFeDoMDFe(i)))),
                  1)
            << i;
    }
    EXPECT_TRUE(p2.contains(QString::fromStdString(FormataChaveAcesso(mdfe::ChaveNFeDoMDFe(150)))));

    // The codes are decoded from the rendered page and come back as type, colon and content. This
    // proves that they can be read, which the page's text could not show.
    const QStringList codigos = CodigosNaPagina(pdf, 1, 300);
    EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + Chave(m)))
        << codigos.join(u' ').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + kQR.arg(Chave(m))))
        << codigos.join(u' ').toStdString();
}

TEST(DAMDFEImpresso, MarksWeightsColumnsAndTheQrFollowTheManifest) {
    TZxMDFeDAMDFeRL c;
    // Each case is one state of the manifest and the mark it must print. The rows also fix the
    // precedence: the closed flag wins over the cancelled flag, and the cancelled flag wins over
    // an authorised status of 100.
    struct Caso {
        const char* nome;
        TdfeTipoAmbiente tpAmb;
        int cStat;
        bool cancelada, encerrado;
        const char* marca;
    } casos[] = {
        {"homologação", taHomologacao, 100, false, false,
         "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {"não enviado", taProducao, 0, false, false, "MDF-E NÃO ENVIADO PARA SEFAZ"},
        {"autorizado", taProducao, 100, false, false, ""},
        {"cancelado", taProducao, 101, false, false, "MDF-e CANCELADO"},
        {"marcado cancelado", taProducao, 100, true, false, "MDF-e CANCELADO"},
        {"encerrado", taProducao, 100, false, true, "MDF-e ENCERRADO"},
        {"encerrado e cancelado", taProducao, 100, true, true, "MDF-e ENCERRADO"},
        {"denegado", taProducao, 110, false, false, "MDF-e DENEGADO"},
        {"rejeitado", taProducao, 204, false, false, "Rejeicao: Duplicidade de MDF-e"},
    };
    for (const Caso& k : casos) {
        // Names the case in the failure message, since all of them fail on the same line.
        SCOPED_TRACE(k.nome);
        TMDFe m;
        MontaRodoviario(m, 7, 0);
        m.ide.tpAmb = k.tpAmb;
        m.procMDFe.cStat = k.cStat;
        // The reason is the same in all cases, so the fixed marks prove that they do not come from
        // it; only the status 204 case prints it.
        m.procMDFe.xMotivo = "Rejeicao: Duplicidade de MDF-e";
        // The two flags belong to the layout class, not to the manifest, and c is shared by the
        // cases, so both are set each time.
        c.Cancelada = k.cancelada;
        c.Encerrado = k.encerrado;
        auto f = Formulario(c, m);
        // A hidden label may still hold a text, so visibility is checked before the text counts as
        // a mark.
        const report::Element& e = f->Relatorio().element(QStringLiteral("rlb_6_Observacao"),
                                                          QStringLiteral("rllMsgTeste"));
        EXPECT_EQ(e.visible ? e.text : QString(), QString::fromUtf8(k.marca));
    }
    // The same c builds the forms below, which must not inherit the flags of the last case.
    c.Cancelada = c.Encerrado = false;

    // Seven documents: 0, 2, 4, 6 on the left, 1, 3, 5 on the right; kilograms and tons.
    TMDFe m;
    MontaRodoviario(m, 8, 6);
    // Removing the example's town moves LONDRINA to index 0. Its six NF-e and the CT added next
    // make seven documents, an odd number that leaves the last row half full.
    m.infDoc.infMunDescarga.Delete(0);
    // The two values come out in the opposite order in the list, as 2-77.
    m.infDoc.infMunDescarga[0].infCT.AdicionaNovo() = {"77", 2};
    m.tot.cUnid = umcKG;
    m.tot.qCarga = 1234.5;
    auto f = Formulario(c, m);
    report::RowSource& linhas = *f->Relatorio().source;
    QStringList esquerda, direita;
    // Each row carries two documents, one per column, so seven documents give four rows. Reading
    // the source directly checks the order without depending on positions on a page.
    for (linhas.rewind(); !linhas.eof(); linhas.next()) {
        esquerda << linhas.value(QStringLiteral("ESQUERDA")).toString();
        direita << linhas.value(QStringLiteral("DIREITA")).toString();
    }
    const auto nfe = [](int i) {
        return QStringLiteral("NF-e          ") +
               QString::fromStdString(FormataChaveAcesso(mdfe::ChaveNFeDoMDFe(i)));
    };
    // The CT comes before the NF-e: CT-e, CT, NF-e, NF, MDF-e.
    EXPECT_EQ(esquerda, (QStringList{QStringLiteral("CT            11.222.333/0001-81 - 2-77"),
                                     nfe(2), nfe(4), nfe(6)}));
    // The fourth row has no seventh partner: its right cell is empty, but the row still exists.
    EXPECT_EQ(direita, (QStringList{nfe(1), nfe(3), nfe(5), QString()}));
    report::Report& r = f->Relatorio();
    EXPECT_EQ(r.element(QStringLiteral("RLBand1"), QStringLiteral("capPeso")).text,
              QStringLiteral("PESO TOTAL (Kg)"));
    // The weight has four decimals whatever was given: 1234.5 becomes 1.234,5000.
    EXPECT_EQ(r.element(QStringLiteral("RLBand1"), QStringLiteral("valPeso")).text,
              QStringLiteral("1.234,5000"));
    m.tot.cUnid = umcTON;
    m.infMDFeSupl.qrCodMDFe = "  ";
    // Read from the first form, which was prepared while the manifest still had its QR text.
    // Changing the manifest afterwards does not alter that form, so a second one is built to
    // compare with.
    const double comQR =
        r.element(QStringLiteral("rlb_1_DadosManifesto"), QStringLiteral("rlbCodigoBarras"))
            .rect.width();
    auto semQR = Formulario(c, m);
    EXPECT_EQ(semQR->Relatorio().element(QStringLiteral("RLBand1"), QStringLiteral("capPeso")).text,
              QStringLiteral("PESO TOTAL (Ton)"));
    report::Band& cab = semQR->Relatorio().band(QStringLiteral("rlb_1_DadosManifesto"));
    // Without a QR text the image is absent from the band, not merely hidden, so looking it up
    // throws.
    EXPECT_THROW(cab.element(QStringLiteral("imgQRCode")), report::Error);
    // The barcode grows into the space the QR code leaves, by more than 100 units of the layout.
    EXPECT_GT(cab.element(QStringLiteral("rlbCodigoBarras")).rect.width(), comQR + 100);
}

TEST(DAMDFEImpresso, EachModalPrintsItsOwnBandsAndTheProtocolFollowsTheEmission) {
    DAMDFeDeTeste t;
    // For each modal, the function that builds its example, the texts its page must show and the
    // texts of other modals that it must not show.
    struct Caso {
        const char* nome;
        std::unique_ptr<TMDFe> (*monta)();
        std::vector<const char*> tem, naoTem;
    } casos[] = {
        {"aquaviário",
         mdfe::MDFeAquaviario,
         {"MODAL AQUAVIÁRIO DE CARGA", "Código da Embarcação", "EMB01", "NAVIO ZENTORIX",
          "Nome do Terminal de Carregamento", "TC01", "TERMINAL SANTOS",
          "Nome do Terminal de Descarregamento", "TD01", "TERMINAL PARANAGUA", "MDF-e",
          "QTDE MDF-e"},
         {"Veículo", "Condutor"}},
        {"aéreo", mdfe::MDFeAereo, {"MODAL AÉREO DE CARGA"}, {"Veículo", "Embarcação"}},
        {"ferroviário", mdfe::MDFeFerroviario, {"MODAL FERROVIÁRIO DE CARGA"}, {"Veículo"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto m = k.monta();
        // The new key gives each example its own file name. The digits come from the example's own
        // issuer, number, code and date.
        m->infMDFe.Id = "MDFe" + MontaChaveAcesso(35, SoDigitos(m->emit.CNPJCPF), 58, 1,
                                                  m->ide.nMDF, 1, m->ide.cMDF, m->ide.dhEmi);
        // The manifest is passed to the call and never enters the component's list, so printing
        // does not depend on what is loaded there.
        t.damdfe.ImprimirDAMDFEPDF(m.get());
        const QString texto = pdfText(t.damdfe.ArquivoPDF()).simplified();
        for (const char* s : k.tem) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
        }
        for (const char* s : k.naoTem) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(s))) << s;
        }
        // Homologation marks the last page.
        EXPECT_TRUE(texto.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    }

    TMDFe m;
    MontaRodoviario(m, 9, 1);
    // Builds a new form on each call, so changes made to the manifest or the layout between calls
    // are seen. The text is returned by value, copied before the temporary form is destroyed.
    auto protocolo = [&] {
        return Formulario(t.damdfe, m)
            ->Relatorio()
            .element(QStringLiteral("rlb_1_DadosManifesto"), QStringLiteral("valProtocolo"))
            .text;
    };
    EXPECT_EQ(protocolo(), QStringLiteral("935190000012345   10/05/2019 14:35:12"));
    // A protocol given to the layout replaces the one made from the manifest's number and date.
    t.damdfe.Protocolo = QStringLiteral("PROTOCOLO INFORMADO");
    EXPECT_EQ(protocolo(), QStringLiteral("PROTOCOLO INFORMADO"));
    // Contingency wins over both: the notice is printed even though Protocolo is still set. The
    // moment in its brackets comes from the layout's clock, not from the manifest's emission date.
    m.ide.tpEmis = teContingencia;
    EXPECT_EQ(protocolo(),
              QStringLiteral("Impressão em contingência. Obrigatória a autorização em 168 horas "
                             "após esta Emissão (") +
                  report::testing::fixedClock().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                  u')');
}

TEST(DAMDFEComponente, ThePdfFolderFollowsTheComponentsFileRulesForTheFirstManifest) {
    DAMDFeDeTeste t;
    // A reference to the component's own settings, so the changes below take effect without being
    // stored back.
    mdfe::TArquivosConfMDFe& a = t.componente.Configuracoes().Arquivos();
    a.SepararPorCNPJ = true;
    a.AdicionarLiteral = true;
    a.EmissaoPathMDFe = true;
    a.DefineSepararPorMes(true);
    t.damdfe.UsaSeparadorPathPDF = true;
    const QString base = t.dir.path() + u'/';
    // The folder rules belong to the component. Without the link the layout can only answer with
    // the base folder, which comes back with a slash at its end.
    t.componente.DefineDAMDFE(nullptr);
    EXPECT_EQ(t.damdfe.PathPDF(), base);
    t.componente.DefineDAMDFE(&t.damdfe);
    EXPECT_EQ(t.damdfe.PathPDF(), base);  // nothing loaded
    const TMDFe& m = t.Carrega(31, 1);
    // Base folder, then the issuer's CNPJ, the year and month, and the literal. The month is that
    // of the emission, 10/05/2019, which gives 201905.
    const QString pasta = base + QStringLiteral("11222333000181/201905/MDFe/");
    EXPECT_EQ(t.damdfe.PathPDF(), pasta);
    // Called without a manifest, it prints what the component has loaded, creating the nested
    // folders on the way.
    t.damdfe.ImprimirDAMDFEPDF();
    EXPECT_EQ(t.damdfe.ArquivoPDF(), pasta + Chave(m) + QStringLiteral("-mdfe.pdf"));
    EXPECT_TRUE(QFileInfo::exists(t.damdfe.ArquivoPDF()));
}

TEST(DAMDFEComponente, ThreeManifestsMakeThreePdfsAndOneJobNumberedFromOneEach) {
    DAMDFeDeTeste t;
    for (int n : {11, 12, 13}) {
        t.Carrega(n, 2);
    }
    t.damdfe.ImprimirDAMDFEPDF();
    for (size_t i = 0; i < 3; ++i) {
        const QString pdf = t.dir.filePath(Chave(t.componente.Manifestos.ObtemItem(i).MDFe) +
                                           QStringLiteral("-mdfe.pdf"));
        EXPECT_TRUE(QFileInfo::exists(pdf)) << i;
    }
    // After a batch the property holds the path of the last file only.
    EXPECT_EQ(t.damdfe.ArquivoPDF(),
              t.dir.filePath(Chave(t.componente.Manifestos.ObtemItem(2).MDFe) +
                             QStringLiteral("-mdfe.pdf")));

    // The dialogue is a static hook shared by every layout, so the old one is kept and put back at
    // the end. Left in place, the lambda would refer to local variables that no longer exist.
    const auto anterior = TDFeReportFortes::DialogoImpressao;
    int dialogos = 0;
    const QString job = t.dir.filePath(QStringLiteral("job.pdf"));
    // Stands in for the print dialogue: it counts the calls, sends the job to a file and returns
    // true so that printing goes on.
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        ++dialogos;
        o.outputFile = job;
        return true;
    };
    t.damdfe.MostraPreview = false;
    // With the preview off and the setup on, the job passes through the hook above.
    t.damdfe.MostraSetup = true;
    t.damdfe.ImprimirDAMDFE();
    EXPECT_EQ(dialogos, 1);
    // One dialogue and one file for the three manifests, yet each is numbered on its own: three
    // pages, each marked 1/1.
    EXPECT_EQ(pdfInfo(job, QStringLiteral("Pages")).toInt(), 3);
    EXPECT_EQ(pdfText(job).count(QStringLiteral("1/1")), 3);
    // With nothing loaded the call must end before the dialogue, so the count stays at one.
    t.componente.Manifestos.Clear();
    t.damdfe.ImprimirDAMDFE();
    EXPECT_EQ(dialogos, 1);
    TDFeReportFortes::DialogoImpressao = anterior;
}

// One manifest prints itself, alone, through the linked layout; without one, the message.
TEST(DAMDFEComponente, AManifestPrintsItselfThroughTheLinkedLayout) {
    DAMDFeDeTeste t;
    // Two manifests are loaded so that printing the second can be told from printing the whole
    // list.
    for (int n : {21, 22}) {
        t.Carrega(n, 2);
    }
    auto& segundo = t.componente.Manifestos.ObtemItem(1);
    const auto anterior = TDFeReportFortes::DialogoImpressao;
    const QString job = t.dir.filePath(QStringLiteral("um.pdf"));
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        o.outputFile = job;
        return true;
    };
    t.damdfe.MostraPreview = false;
    t.damdfe.MostraSetup = true;
    segundo.Imprime();
    TDFeReportFortes::DialogoImpressao = anterior;
    EXPECT_EQ(pdfInfo(job, QStringLiteral("Pages")).toInt(), 1);
    segundo.ImprimePDF();
    EXPECT_TRUE(QFileInfo::exists(t.dir.filePath(Chave(segundo.MDFe) + QStringLiteral("-mdfe.pdf"))));
    // The first manifest's file must not exist, which shows that the call did not run over the
    // list.
    EXPECT_FALSE(QFileInfo::exists(
        t.dir.filePath(Chave(t.componente.Manifestos.ObtemItem(0).MDFe) + QStringLiteral("-mdfe.pdf"))));

    // A component that was never linked to a layout. Printing must fail with the message instead
    // of doing nothing.
    TZxMDFe solto;
    auto& avulso = solto.Manifestos.Adiciona();
    MontaRodoviario(avulso.MDFe, 5, 1);
    try {
        avulso.Imprime();
        ADD_FAILURE() << "printed without a layout";
    } catch (const mdfe::EZxMDFeException& e) {
        EXPECT_STREQ(e.what(), "Componente DAMDFE não associado.");
    }
}

// An event registered with status 135, with the fields common to all kinds; the caller adds the
// details of its own kind.
mdfe::TEventoMDFeItem EventoMDFe(const std::string& chave, TdfeTipoEvento tipo, int seq) {
    mdfe::TEventoMDFeItem e;
    e.InfEvento.chMDFe = chave;
    e.InfEvento.CNPJ = "11222333000181";
    e.InfEvento.tpEvento = tipo;
    e.InfEvento.tpAmb = taProducao;
    e.InfEvento.nSeqEvento = seq;
    e.InfEvento.dhEvento = CodificaDataHora(2019, 5, 12, 9, 15, 0);
    // The Id joins the type code, the key and the sequence in two digits: a cancellation with
    // sequence 1 gives ID110111, the key and 01. The fixed zero makes this right only for
    // sequences from 1 to 9.
    e.InfEvento.Id = "ID" + e.InfEvento.ObtemTipoEventoTexto() + chave + "0" + std::to_string(seq);
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = "Evento registrado e vinculado a MDF-e";
    e.RetInfEvento.chMDFe = chave;
    e.RetInfEvento.nSeqEvento = seq;
    e.RetInfEvento.nProt = "935190000099999";
    e.RetInfEvento.dhRegEvento = CodificaDataHora(2019, 5, 12, 9, 15, 7);
    return e;
}

TEST(DAMDFEEvento, EachEventPrintsOnItsOwnPageWithItsManifest) {
    DAMDFeDeTeste t;
    const TMDFe& m = t.Carrega(555, 1);
    const std::string chave = SoDigitos(m.infMDFe.Id);
    auto canc = EventoMDFe(chave, tevCancelamento, 1);
    canc.InfEvento.detEvento.nProt = "935190000012345";
    canc.InfEvento.detEvento.xJust = "CARGA NAO EMBARCADA NO VEICULO";
    auto enc = EventoMDFe(chave, tevEncerramento, 2);
    enc.InfEvento.detEvento.nProt = "935190000012345";
    enc.InfEvento.detEvento.dtEnc = CodificaData(2019, 5, 13);
    enc.InfEvento.detEvento.cUF = 41;
    enc.InfEvento.detEvento.cMun = 4106902;
    auto cond = EventoMDFe(chave, tevInclusaoCondutor, 3);
    cond.InfEvento.detEvento.xNome = "PEDRO ALVES";
    cond.InfEvento.detEvento.CPF = "52998224725";
    // Another type, of a manifest not loaded: its own title, no manifest boxes.
    auto dfe = EventoMDFe(std::string(44, '3'), tevInclusaoDFe, 1);
    // The first three events carry the key of the loaded manifest and the last one a key that
    // matches nothing, so the same call covers events with and without their manifest.
    t.componente.EventoMDFe().Evento = {canc, enc, cond, dfe};
    t.damdfe.ImprimirEVENTOPDF();

    struct Caso {
        const mdfe::TEventoMDFeItem& ev;
        std::vector<const char*> tem, naoTem;
    } casos[] = {
        {canc,
         {"CANCELAMENTO", "CONSULTE A AUTENTICIDADE DO CANCELAMENTO",
          "Protocolo do MDFe Cancelado: 935190000012345",
          "Motivo do Cancelamento : CARGA NAO EMBARCADA", "MANIFESTO ELETRÔNICO DE DOCUMENTOS",
          "000.000.555", "TRANSPORTADORA ZENTORIX LTDA", "11.222.333/0001-81", "110111",
          "135 - Evento registrado", "935190000099999 12/05/2019 09:15:07", "PRODUÇÃO"},
         {"CARTA DE CORREÇÃO", "TOMADOR", "HOMOLOGAÇÃO"}},
        {enc,
         {"ENCERRAMENTO", "Protocolo do MDFe Encerrado: 935190000012345",
          "Data do Encerramento : 13/05/2019", "Código da UF : 41",
          "Código do Município : 4106902"},
         {}},
        {cond,
         {"INCLUSÃO DE CONDUTOR", "Dados do Motorista", "CPF : 52998224725", "Nome: PEDRO ALVES"},
         {}},
        {dfe, {"INCLUSAO DF-E", "110115"}, {"CARTA DE CORREÇÃO", "EMITENTE", "Protocolo do MDFe"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ev.InfEvento.Id);
        // The file is named by the digits of the event's Id, so events of the same manifest get
        // separate files.
        const QString pdf = t.dir.filePath(QString::fromStdString(SoDigitos(k.ev.InfEvento.Id)) +
                                           QStringLiteral("-procEventoMDFe.pdf"));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")).toInt(), 1);
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")),
                  QStringLiteral("DAMDFe EVENTO - MDFe ") +
                      QString::fromStdString(k.ev.InfEvento.chMDFe));
        // The number among the keywords is the event's sequence, not the manifest's number: the
        // closing, with sequence 2, gives 000.000.002.
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Keywords")),
                  QStringLiteral("Número: 000.000.00%1; Data de emissão: 12/05/2019; CNPJ: "
                                 "11222333000181")
                      .arg(k.ev.InfEvento.nSeqEvento));
        const QString texto = pdfText(pdf).simplified();
        for (const char* s : k.tem) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
        }
        for (const char* s : k.naoTem) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(s))) << s;
        }
    }
    EXPECT_EQ(t.damdfe.ArquivoPDF(),
              t.dir.filePath(QString::fromStdString(SoDigitos(dfe.InfEvento.Id)) +
                             QStringLiteral("-procEventoMDFe.pdf")));

    // Printed: one job per event, a manifest given to the call going with every one of them.
    const auto anterior = TDFeReportFortes::DialogoImpressao;
    QStringList jobs;
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        // The list's size before the append numbers the files from evento0.pdf on, keeping each
        // job in its own file.
        o.outputFile = t.dir.filePath(QStringLiteral("evento%1.pdf").arg(jobs.size()));
        jobs << o.outputFile;
        return true;
    };
    t.damdfe.MostraPreview = false;
    t.damdfe.MostraSetup = true;
    t.damdfe.ImprimirEVENTO(&m);
    // Restored before the assertion below, which leaves the test at once when it fails.
    TDFeReportFortes::DialogoImpressao = anterior;
    ASSERT_EQ(jobs.size(), 4);
    EXPECT_TRUE(pdfText(jobs[2]).contains(QStringLiteral("INCLUSÃO DE CONDUTOR")));
    // The last event printed no issuer above, as its manifest is not loaded; with m given to the
    // call it now does.
    EXPECT_TRUE(pdfText(jobs[3]).contains(QStringLiteral("TRANSPORTADORA ZENTORIX LTDA")));
}

}  // namespace
}  // namespace zx::fiscal

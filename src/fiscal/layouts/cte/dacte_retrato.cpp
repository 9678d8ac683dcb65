/*
 * Draws one CT-e as the portrait A4 DACTE, by adding bands of boxes, captions, memos and barcodes
 * to the report that the form owns. Prepara drives it: it sets up the page, copies the document
 * rows into memory, then calls one drawing method per section, chosen by the CT-e's kind, model,
 * modal and layout version. The drawing methods read the CT-e through c(), place their boxes
 * against the shared width W and stack their bands in call order, so the order inside Prepara is
 * the order on paper. Document rows are split: the first ten print in the main flow and the rest
 * on pages added after everything else. CriaDACTeRetrato hands out the form, whose CTe and
 * Componente must be set before Prepara runs.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "fiscal/layouts/cte/dacte_comum.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace dacte;
using report::BandKind;

namespace {

// Counted in rows of two documents, so the first box holds up to 20 documents. Documentos stops at
// this row and DocumentosContinuacao starts from it; both must use the same constant or rows would
// be lost or printed twice.
constexpr int kLinhasPagina1 = 10;
// Rows in each continuation box. A full one is 71 * 11 + 26 = 807 high, and it shares its page
// with the repeated page header, so a larger value or a taller row has to be checked against the
// page height.
constexpr int kLinhasContinuacao = 71;
// Height of one document row. CaixaDocumentos uses it both for the box height and for the row
// positions, which keeps the last row inside the frame.
constexpr double kAlturaLinhaDoc = 11;

const Font kMarca{QStringLiteral("Times New Roman"), 20.25, true};

// Forces the text to exactly `tamanho` characters, by cutting a longer one and padding a shorter
// one with spaces on the right. AnuladoSubstituido uses it to form columns inside a single string,
// which works because that text is set in a fixed-width font. "NÚMERO" at 24 becomes six letters
// and 18 spaces.
QString Ajusta(const QString& texto, int tamanho) {
    return texto.left(tamanho).leftJustified(tamanho, u' ');
}

// Rows of cells under column captions, each row as high as its longest cell wraps to, so that
// a long text does not set the next row's cells out of line.
struct LinhasEmColunas {
    // One inner vector per row, one string per column. `alturas` runs parallel to it, with one
    // height per row, and `altura` is their sum.
    std::vector<std::vector<QString>> linhas;
    std::vector<double> alturas;
    // Total height of the rows, ready once the constructor returns. Callers need it before they
    // create the band, since the band and its frames are sized from it.
    double altura = 0;

    // Measures each row with the font and widths that Poe is later given; passing different ones
    // there would leave cells too low for their text. `larguras` needs an entry for each cell of
    // the longest row, as it is indexed without a check. With no rows, `altura` stays 0.
    LinhasEmColunas(std::vector<std::vector<QString>> l, const std::vector<double>& larguras,
                    const Font& f)
        : linhas(std::move(l)) {
        // Loops over the member and not over the parameter, whose contents have been moved away by
        // now.
        for (const auto& linha : linhas) {
            // A row is at least 10 high, even when its cells are empty. Fractions are rounded up
            // so that the last line of a wrapped cell isn't cut: cells measuring 9.2 and 18.4 give
            // a row of 19.
            double h = 10;
            for (size_t i = 0; i < linha.size(); ++i) {
                h = std::max(h, std::ceil(AlturaTexto(linha[i], f, larguras[i])));
            }
            alturas.push_back(h);
            altura += h;
        }
    }
    // Memos at x[i] (width larguras[i]) from `y`, aligned by `alinha`.
    void Poe(Band& b, const QString& nome, const std::vector<double>& x,
             const std::vector<double>& larguras, double y, const Font& f,
             const std::vector<Align>& alinha) const {
        // Walks down by each row's own height, so the cells of a row share one top edge. Element
        // names carry the column first and then the row: "rlmPeri2_0" is the third column of the
        // first row. `x`, `larguras` and `alinha` are indexed by column and must cover them all.
        for (size_t k = 0; k < linhas.size(); ++k) {
            for (size_t i = 0; i < linhas[k].size(); ++i) {
                Element& m = b.add(Element::memo(nome + QStringLiteral("%1_%2").arg(i).arg(k),
                                                 {x[i], y, larguras[i], alturas[k]}, linhas[k][i],
                                                 f, false));
                m.align = alinha[i];
            }
            y += alturas[k];
        }
    }
};

// The A4 portrait form. It keeps no state between sections apart from W and linhas_, which Prepara
// fills before the first band is drawn; the sections themselves depend on the CT-e and the
// component, and not on each other's results.
class TfrmDACTeRLRetrato : public TfrmDACTeRL {
public:
    void Prepara() override;

private:
    // Shorthand for the CT-e, dereferenced without a check, so CTe must be set before Prepara or
    // any drawing method is called.
    const TCTe& c() const { return *CTe; }
    bool Normal() const { return c().ide.tpCTe == tcNormal; }
    // Model 67 is the CT-e OS; the ordinary CT-e is model 57. The OS has its own blocks for
    // parties, service and federal taxes, and skips the cargo and documents boxes.
    bool Os() const { return c().ide.mod == 67; }
    // Layout 3.00 moved or dropped several fields. This test decides, among others, whether the
    // header shows the globalised CT-e, whether insurance and CIOT print, and where the delivery
    // date is read from.
    bool V3() const { return c().infCTe.versao >= 3.0; }
    // Usable page width, which the sections take as their right edge. The initial value holds
    // until Prepara replaces it with the real content width, before any band is added.
    double W = 742;

    void Canhoto(bool rodape);
    void ReciboAereo();
    void Cabecalho();
    void DadosDACTe();
    void DadosOS();
    void NotaFiscal();
    void Complemento();
    void Perigosos();
    void PrestacaoOS();
    void ValorPrestacao();
    void Documentos();
    void AnuladoSubstituido();
    void FluxoCarga();
    void VeiculosNovos();
    void Observacoes();
    void Seguradora();
    void Rodoviario();
    void Lotacao();
    void Aereo();
    void Aquaviario();
    void Emitente();
    void Sistema();
    void DocumentosContinuacao();
    // One documents box: its rows from `de` (at most `n`).
    Band& CaixaDocumentos(const QString& nome, int de, int n);

    // The documents copied out of the dataset, one entry per printed row, with the cells in the
    // dataset's field order. CaixaDocumentos relies on that order: three cells for the left half,
    // then three for the right.
    std::vector<std::vector<QVariant>> linhas_;
};

// Builds the whole report for the CT-e and component already set. Meant for one call per form
// object: linhas_ and the report's bands are added to and not cleared first, so a second call
// would repeat them. The sections stack in the order called here, so moving a call moves its block
// on the paper.
void TfrmDACTeRLRetrato::Prepara() {
    relatorio_.page = report::PageSetup::a4();
    relatorio_.page.marginLeftMm = relatorio_.page.marginRightMm = 7;
    relatorio_.page.marginTopMm = relatorio_.page.marginBottomMm = 7;
    relatorio_.title = QStringLiteral("CT-e: ") + FormataNumeroNF(c().ide.nCT);
    relatorio_.source = documentos_.get();
    // The report ends up without a row source, because the source is cleared further down, so it
    // must be told to print although it has no rows.
    relatorio_.printWhenEmpty = true;
    // Has to come after the margins are set and before the first section is drawn: the width
    // follows from the margins, and the sections fix their coordinates as they run.
    W = relatorio_.page.contentWidthPx();
    // False keeps the halves of CF-e SAT and NFC-e documents, which the A5 form leaves empty.
    CarregaDocumentos(false);
    // Takes the rows out of the dataset into linhas_, so that the documents boxes can read them by
    // index and print a slice of them. With no documents, linhas_ stays empty and the first box is
    // drawn with one blank row.
    for (documentos_->rewind(); !documentos_->eof(); documentos_->next()) {
        std::vector<QVariant> linha;
        for (const QString& f : documentos_->fieldNames()) {
            linha.push_back(documentos_->value(f));
        }
        linhas_.push_back(std::move(linha));
    }
    // The form is drawn once; its bands read the CT-e, not the dataset's cursor.
    relatorio_.source = nullptr;

    // A delivery receipt goes with normal and complementary CT-e; annulments and substitutes print
    // none. PosCanhoto then places it at the head or the foot, except in the air modal, whose own
    // receipt is drawn at the head whatever PosCanhoto says.
    const bool recibo = Normal() || c().ide.tpCTe == tcComplemento;
    if (recibo && c().ide.modal != mtAereo && Componente->PosCanhoto == prCabecalho) {
        Canhoto(false);
    }
    if (recibo && c().ide.modal == mtAereo) {
        ReciboAereo();
    }
    Cabecalho();
    if (Os()) {
        DadosOS();
    } else {
        DadosDACTe();
    }
    // Cargo data appears for normal and substitute CT-e. A complement skips this box and prints
    // the key of the CT-e it complements, yet it still gets the documents box further down.
    if ((Normal() || c().ide.tpCTe == tcSubstituto) && !Os()) {
        NotaFiscal();
    }
    if (c().ide.tpCTe == tcComplemento) {
        Complemento();
    }
    if (!c().infCTeNorm.peri.empty()) {
        Perigosos();
    }
    if (Os()) {
        PrestacaoOS();
    }
    ValorPrestacao();
    // DocumentosContinuacao repeats this condition. The two must change together: otherwise rows
    // past the tenth would print without their first box, or be dropped.
    if ((Normal() || c().ide.tpCTe == tcComplemento || c().ide.tpCTe == tcSubstituto) && !Os()) {
        Documentos();
    }
    if (c().ide.tpCTe == tcAnulacao || c().ide.tpCTe == tcSubstituto) {
        AnuladoSubstituido();
    }
    if (V3() && c().ide.mod == 57 && c().ide.modal == mtAereo) {
        FluxoCarga();
    }
    if (!c().infCTeNorm.veicNovos.empty()) {
        VeiculosNovos();
    }
    Observacoes();
    if (Os() || c().ide.modal == mtMultimodal) {
        Seguradora();
    }
    // The modal's own block is printed for normal CT-e only, and at most one of the three applies.
    // Road full-load details go in a second band, and only for layouts before 3.00, the ones where
    // this form reads `lota`.
    if (Normal() && c().ide.modal == mtRodoviario) {
        Rodoviario();
        if (!V3() && c().infCTeNorm.rodo.lota == ltSim) {
            Lotacao();
        }
    }
    if (Normal() && c().ide.modal == mtAereo) {
        Aereo();
    }
    if (Normal() && c().ide.modal == mtAquaviario) {
        Aquaviario();
    }
    Emitente();
    Sistema();
    // The foot receipt is added after the system line but before the continuation pages, so it
    // stays with the main flow and doesn't end up behind the last documents page.
    if (recibo && c().ide.modal != mtAereo && Componente->PosCanhoto == prRodape) {
        Canhoto(true);
    }
    // Must stay the last call. Each continuation box starts a new page, so a section added after
    // it would follow the documents there and not the first part of the DACTE.
    DocumentosContinuacao();
}

// Draws the receipt at the head or the foot. The head version is a page header limited to the
// first page; the foot version is a title band, so it follows the other sections. The foot one is
// taller because it has a summary line and higher boxes: 14 + 12 + 2 * 24 = 74, with the cut line
// at 81 of 84. At the head, 14 + 2 * 19 = 52, with the cut line at 53 of 56.
void TfrmDACTeRLRetrato::Canhoto(bool rodape) {
    const double h = rodape ? 84 : 56;
    Band& b = rodape ? relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_18_Recibo"), h)
                     : relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlb_01_Recibo"), h);
    b.firstPageOnly = !rodape;
    Texto(b, QStringLiteral("rllDeclaracao"), {0, 2, W, 10},
          QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO "
                         "PELO QUE DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
          kSentenca, Align::Center);
    double y = 14;
    // The foot receipt reserves the 12 units of the summary line even when ExibeResumoCanhoto is
    // off, so the boxes below keep their place and the fixed band height still fits.
    if (rodape) {
        Texto(b, QStringLiteral("rllResumo"), {0, y, W, 10},
              Componente->ExibeResumoCanhoto ? ResumoCanhoto() : QString(), kEstilo.valor,
              Align::Center);
        y += 12;
    }
    const double h2 = rodape ? 24 : 19;
    // Name, RG and signature are drawn with captions and no value, to be filled in on paper; the
    // arrival and departure boxes get an underscore pattern for the same purpose. The signature
    // box spans both rows, hence 2 * h2.
    CampoEvento(b, QStringLiteral("Nome"), {0, y, 200, h2}, QStringLiteral("NOME"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("RG"), {0, y + h2, 200, h2}, QStringLiteral("RG"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("Assinatura"), {200, y, 200, 2 * h2},
                QStringLiteral("ASSINATURA / CARIMBO"), {}, kEstilo);
    const Font ph{QStringLiteral("Arial"), 9};
    CampoEvento(b, QStringLiteral("Chegada"), {400, y, 170, h2},
                QStringLiteral("CHEGADA DATA/HORA"), QStringLiteral("__/__/__    __:__"),
                TEstiloEvento{kEstilo.secao, kEstilo.legenda, ph});
    CampoEvento(b, QStringLiteral("Saida"), {400, y + h2, 170, h2},
                QStringLiteral("SAÍDA DATA/HORA"), QStringLiteral("__/__/__    __:__"),
                TEstiloEvento{kEstilo.secao, kEstilo.legenda, ph});
    Caixa(b, QStringLiteral("frmNumero"), {570, y, W - 570, 2 * h2});
    Texto(b, QStringLiteral("rllCTe"), {574, y + 2, W - 578, 10},
          !rodape && Os() ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E"), kEstilo.secao,
          Align::Center);
    Texto(b, QStringLiteral("rllNumero"), {574, y + 14, W - 578, 14},
          QStringLiteral("N. ") + FormataNumeroNF(c().ide.nCT), kValor13, Align::Center);
    Texto(b, QStringLiteral("rllSerie"), {574, y + 32, W - 578, 12},
          QStringLiteral("SÉRIE: ") + QString::number(c().ide.serie), kEstilo.valor,
          Align::Center);
    Element& corte = Linha(b, QStringLiteral("linCorte"), {0, h - 3}, {W, h - 3});
    corte.dashed = true;
}

// The air receipt has a fixed band height of 111, and its contents come from the shared
// ReciboAereoDACTe. Like the ordinary head receipt, it is kept to the first page.
void TfrmDACTeRLRetrato::ReciboAereo() {
    Band& b = relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlb_01_Recibo_Aereo"), 111);
    b.firstPageOnly = true;
    ReciboAereoDACTe(b, W, 40);
}

// Draws the header, 166 high, as a page header that isn't limited to the first page. The left 300
// units hold the issuer (down to 112) and two rows of boxes of 27 each, 112 + 27 + 27 = 166. The
// right part, from X, holds title, numbers, key and protocol, and ends at the same height, so
// changing one row's height means shifting what lies below it.
void TfrmDACTeRLRetrato::Cabecalho() {
    const double h = 166;
    Band& b = relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlb_02_Cabecalho"), h);
    const TZxCTeDACTeRL& comp = *Componente;
    // Issuer.
    Caixa(b, QStringLiteral("frmEmitente"), {0, 0, 300, 112});
    Element& logo = b.add(Element::imageOf(QStringLiteral("rliLogo"), {4, 4, 94, 62}));
    const bool temLogo = TDFeReportFortes::CarregaLogo(logo, comp.Logo);
    // The enlarged logo takes the whole 300 x 112 issuer box, and the issuer's name and address
    // are then not drawn. Testing temLogo too means that a logo that fails to load falls back to
    // the text and doesn't leave the box empty.
    if (comp.ExpandeLogoMarca && temLogo) {
        logo.rect = {3, 3, 294, 106};
        logo.stretch = true;
    } else {
        // Without a logo the text starts at 7, is 288 wide and centred. With one it starts at 100,
        // to the right of the 94-wide image, is 196 wide, and the address lines are aligned left.
        const double x = temLogo ? 100 : 7;
        const double w = temLogo ? 196 : 288;
        Texto(b, QStringLiteral("rlmEmitente"), {x, 4, w, 14}, Qs(c().emit.xNome),
              Font{QStringLiteral("Times New Roman"), 9, true}, Align::Center)
            .wordWrap = true;
        Element& dados = b.add(Element::memo(QStringLiteral("rlmDadosEmitente"),
                                             {x, 20, w, 90},
                                             LinhasEmitente(c(), comp, false).join(u'\n'),
                                             Font{QStringLiteral("Times New Roman"), 6}, false));
        dados.align = temLogo ? Align::Left : Align::Center;
    }
    // Title and modal.
    const double X = 300;
    Caixa(b, QStringLiteral("frmTitulo"), {X, 0, 240, 30});
    Texto(b, QStringLiteral("rllDACTE"), {X, 2, 240, 13}, QStringLiteral("DACTE"),
          Font{QStringLiteral("Times New Roman"), 9, true}, Align::Center);
    Texto(b, QStringLiteral("rllDocumentoAuxiliar"), {X, 16, 240, 12},
          QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"),
          kEstilo.legenda, Align::Center);
    CampoEvento(b, QStringLiteral("Modal"), {X + 240, 0, W - X - 240, 30}, QStringLiteral("MODAL"),
                Qs(std::string(ModalParaDescricao(c().ide.modal))), kEstilo, Align::Center);
    // Numbers row.
    CampoEvento(b, QStringLiteral("Modelo"), {X, 30, 40, 26}, QStringLiteral("MODELO"),
                QString::number(c().ide.mod), kEstilo, Align::Center);
    CampoEvento(b, QStringLiteral("Serie"), {X + 40, 30, 40, 26}, QStringLiteral("SÉRIE"),
                QString::number(c().ide.serie), kEstilo, Align::Center);
    CampoEvento(b, QStringLiteral("Numero"), {X + 80, 30, 84, 26}, QStringLiteral("NÚMERO"),
                FormataNumeroNF(c().ide.nCT), TEstiloEvento{{}, kEstilo.legenda, kValor13},
                Align::Center);
    // Page number and page count are worked out by the report engine when it prints, as the number
    // of pages isn't known while the bands are being built.
    Element& folha = b.add(Element::systemField(QStringLiteral("rllFolha"),
                                                {X + 166, 41, 46, 12},
                                                report::SystemField::PageOfPages, kEstilo.valor,
                                                Align::Center));
    (void)folha;
    Caixa(b, QStringLiteral("frmFolha"), {X + 164, 30, 50, 26});
    Texto(b, QStringLiteral("capFolha"), {X + 166, 31, 46, 9}, QStringLiteral("FOLHA"),
          kEstilo.legenda);
    CampoEvento(b, QStringLiteral("Emissao"), {X + 214, 30, 110, 26},
                QStringLiteral("DATA E HORA DE EMISSÃO"), FormataDataHora(c().ide.dhEmi), kEstilo);
    CampoEvento(b, QStringLiteral("Suframa"), {X + 324, 30, W - X - 324, 26},
                QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), Qs(c().dest.ISUF), kEstilo);
    // Key and QR code.
    const QString chave = Qs(SoDigitos(c().infCTe.Id));
    // A code of blanks counts as absent. When there is one, the QR box takes the right 112 units
    // from 56 down to 166, and the key, protocol and consultation boxes give up that width.
    // larguraChave and wp hold the same value for this reason and must stay in step.
    const bool qr = !Qs(c().infCTeSupl.qrCodCTe).trimmed().isEmpty();
    const double larguraChave = qr ? W - X - 112 : W - X;
    Caixa(b, QStringLiteral("frmChave"), {X, 56, larguraChave, 56});
    b.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"),
                             {X + 20, 58, larguraChave - 40, 26}, report::BarcodeKind::Code128,
                             chave));
    Texto(b, QStringLiteral("capChave"), {X + 3, 85, 120, 9}, QStringLiteral("Chave de acesso"),
          kEstilo.legenda);
    Texto(b, QStringLiteral("rllChave"), {X + 3, 95, larguraChave - 6, 14},
          FormataChave(chave.toStdString()), kValor11, Align::Center);
    if (qr) {
        Caixa(b, QStringLiteral("frmQRCode"), {W - 112, 56, 112, 110});
        b.add(Element::barcodeOf(QStringLiteral("imgQRCode"), {W - 108, 60, 104, 102},
                                 report::BarcodeKind::QrCode,
                                 Qs(c().infCTeSupl.qrCodCTe).trimmed()));
    }
    // Kinds, taker or global CT-e.
    CampoEvento(b, QStringLiteral("TipoCTe"), {0, 112, 150, 27}, QStringLiteral("TIPO DO CT-E"),
                Qs(std::string(TipoCTeParaDescricao(c().ide.tpCTe))), kEstilo);
    CampoEvento(b, QStringLiteral("TipoServico"), {150, 112, 150, 27},
                QStringLiteral("TIPO DO SERVIÇO"),
                Qs(std::string(TipoServicoCTeParaDescricao(c().ide.tpServ))), kEstilo);
    // The two boxes of the lower left row change meaning with the layout. Before 3.00 they are the
    // taker and the form of payment. From 3.00 they are the globalised CT-e flag and its text, the
    // latter shown only when the flag is yes. A 3.00 CT-e OS uses the full 300 units for CFOP and
    // nature of the operation.
    QString cap1 = QStringLiteral("TOMADOR DO SERVIÇO");
    QString val1 = TomadorDescricao(c());
    QString cap2 = QStringLiteral("FORMA DE PAGAMENTO");
    QString val2 = Qs(std::string(FormaPagamentoCTeParaDescricao(c().ide.forPag)));
    double w1 = 150;
    if (V3() && Os()) {
        cap1 = QStringLiteral("CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES - NATUREZA DA OPERAÇÃO");
        val1 = CFOPNatureza(c());
        cap2.clear();
        val2.clear();
        w1 = 300;
    } else if (V3()) {
        cap1 = QStringLiteral("INDICADOR DO CT-E GLOBALIZADO");
        cap2 = QStringLiteral("INFORMAÇÕES DO CT-E GLOBALIZADO");
        const bool global = c().ide.indGlobalizado == iuzSim;
        val1 = global ? QStringLiteral("SIM") : QStringLiteral("NÃO");
        val2 = global ? Qs(c().infCTeNorm.infGlobalizado.xObs).trimmed() : QString();
    }
    CampoEvento(b, QStringLiteral("Tomador"), {0, 139, w1, 27}, cap1, val1, kEstilo);
    // A first box 300 wide has used the whole row, so the second one is left out; drawn at 150, it
    // would lie on top of the first.
    if (w1 < 300) {
        CampoEvento(b, QStringLiteral("FormaPagamento"), {150, 139, 150, 27}, cap2, val2, kEstilo);
    }
    // Protocol, consultation or contingency data.
    const Protocolo p = ProtocoloDe(c());
    const double wp = qr ? W - X - 112 : W - X;
    CampoEvento(b, QStringLiteral("Protocolo"), {X, 112, wp, 27}, p.legenda, p.valor,
                TEstiloEvento{{}, kEstilo.legenda, kValor11}, Align::Center);
    Caixa(b, QStringLiteral("frmConsulta"), {X, 139, wp, 27});
    // In contingency the consultation text gives way to a second Code 128 barcode built from
    // p.dados. It is centred in the box: with W at 742 and a QR code, wp is 330 and the bars start
    // (330 - 270) / 2 = 30 units from its left edge.
    if (p.contingencia) {
        b.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarrasContingencia"),
                                 {X + (wp - 270) / 2, 140, 270, 25}, report::BarcodeKind::Code128,
                                 p.dados));
    } else {
        const Font f{QStringLiteral("Times New Roman"), 6, true};
        Texto(b, QStringLiteral("rllConsulta1"), {X, 141, wp, 11},
              QStringLiteral("Consulta de autenticidade no portal nacional do CT-e, no site da "
                             "Sefaz"),
              f, Align::Center);
        Texto(b, QStringLiteral("rllConsulta2"), {X, 152, wp, 11},
              QStringLiteral("Autorizadora, ou em http://www.cte.fazenda.gov.br/portal"), f,
              Align::Center);
    }
}

// Draws CFOP, origin, destination and the parties of a CT-e that isn't OS. The fixed band height
// is the sum of its rows: 24 + 24 + 58 + 58 + 46 = 210.
void TfrmDACTeRLRetrato::DadosDACTe() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_03_DadosDACTe"), 210);
    CampoEvento(b, QStringLiteral("CFOP"), {0, 0, W, 24},
                QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"), CFOPNatureza(c()),
                TEstiloEvento{{}, kEstilo.legenda, kValor11});
    CampoEvento(b, QStringLiteral("Origem"), {0, 24, W / 2, 24},
                QStringLiteral("ORIGEM DA PRESTAÇÃO"), Origem(c()), kEstilo);
    CampoEvento(b, QStringLiteral("Destino"), {W / 2, 24, W / 2, 24},
                QStringLiteral("DESTINO DA PRESTAÇÃO"), Destino(c()), kEstilo);
    const double h = 58;
    const TEndereco vazio;
    CaixaParte(b, QStringLiteral("Remetente"), {0, 48, W / 2, h}, QStringLiteral("REMETENTE"),
               c().rem.xNome, c().rem.CNPJCPF, c().rem.IE, c().rem.fone, c().rem.enderReme, false);
    CaixaParte(b, QStringLiteral("Destinatario"), {W / 2, 48, W / 2, h},
               QStringLiteral("DESTINATÁRIO"), c().dest.xNome, c().dest.CNPJCPF, c().dest.IE,
               c().dest.fone, c().dest.enderDest, false);
    // Shipper and receiver are optional. An empty name blanks the whole party, even if other
    // fields of the group are filled, while the box and caption are still drawn so that the grid
    // stays complete. `vazio` stands in for the address in that case.
    const bool exped = !c().exped.xNome.empty();
    const bool receb = !c().receb.xNome.empty();
    CaixaParte(b, QStringLiteral("Expedidor"), {0, 48 + h, W / 2, h}, QStringLiteral("EXPEDIDOR"),
               exped ? c().exped.xNome : "", exped ? c().exped.CNPJCPF : "",
               exped ? c().exped.IE : "", exped ? c().exped.fone : "",
               exped ? c().exped.enderExped : vazio, false);
    CaixaParte(b, QStringLiteral("Recebedor"), {W / 2, 48 + h, W / 2, h},
               QStringLiteral("RECEBEDOR"), receb ? c().receb.xNome : "",
               receb ? c().receb.CNPJCPF : "", receb ? c().receb.IE : "",
               receb ? c().receb.fone : "", receb ? c().receb.enderReceb : vazio, false);
    // The taker: its own group, or the party that toma03 names.
    const TToma4& t4 = c().ide.toma4;
    // A filled toma4 group wins over toma03. Its name is the test for being present, so a toma4
    // without a name falls through to the party that toma03 points to.
    if (!t4.xNome.empty()) {
        CaixaParte(b, QStringLiteral("Tomador"), {0, 48 + 2 * h, W, 46},
                   QStringLiteral("TOMADOR DO SERVIÇO"), t4.xNome, t4.CNPJCPF, t4.IE, t4.fone,
                   t4.enderToma, true);
    } else {
        switch (c().ide.toma03.toma) {
            case tmExpedidor:
                CaixaParte(b, QStringLiteral("Tomador"), {0, 48 + 2 * h, W, 46},
                           QStringLiteral("TOMADOR DO SERVIÇO"), c().exped.xNome,
                           c().exped.CNPJCPF, c().exped.IE, c().exped.fone, c().exped.enderExped,
                           true);
                break;
            case tmRecebedor:
                CaixaParte(b, QStringLiteral("Tomador"), {0, 48 + 2 * h, W, 46},
                           QStringLiteral("TOMADOR DO SERVIÇO"), c().receb.xNome,
                           c().receb.CNPJCPF, c().receb.IE, c().receb.fone, c().receb.enderReceb,
                           true);
                break;
            case tmDestinatario:
                CaixaParte(b, QStringLiteral("Tomador"), {0, 48 + 2 * h, W, 46},
                           QStringLiteral("TOMADOR DO SERVIÇO"), c().dest.xNome, c().dest.CNPJCPF,
                           c().dest.IE, c().dest.fone, c().dest.enderDest, true);
                break;
            // The sender is the fallback: it is used for its own code and for any value other than
            // the three above.
            default:
                CaixaParte(b, QStringLiteral("Tomador"), {0, 48 + 2 * h, W, 46},
                           QStringLiteral("TOMADOR DO SERVIÇO"), c().rem.xNome, c().rem.CNPJCPF,
                           c().rem.IE, c().rem.fone, c().rem.enderReme, true);
                break;
        }
    }
}

// The OS replaces the sender, recipient and other parties with the start, end and route of the
// service and a single taker, read from c().toma and not from the toma03/toma4 groups.
void TfrmDACTeRLRetrato::DadosOS() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_03_DadosDACTe_OS"), 100);
    CampoEvento(b, QStringLiteral("Inicio"), {0, 0, W / 3, 24},
                QStringLiteral("INÍCIO DA PRESTAÇÃO"), Origem(c()), kEstilo);
    CampoEvento(b, QStringLiteral("Termino"), {W / 3, 0, W / 3, 24},
                QStringLiteral("TÉRMINO DA PRESTAÇÃO"), Destino(c()), kEstilo);
    // The states crossed are joined in the order of the CT-e: SP and MG print as "SP - MG". With
    // no route the box stays, with an empty value.
    QStringList percurso;
    for (const auto& p : c().ide.infPercurso) {
        percurso << Qs(p.UFPer);
    }
    CampoEvento(b, QStringLiteral("Percurso"), {2 * W / 3, 0, W / 3, 24},
                QStringLiteral("PERCURSO DO VEÍCULO"), percurso.join(QStringLiteral(" - ")),
                kEstilo);
    CaixaParte(b, QStringLiteral("Tomador"), {0, 24, W, 52}, QStringLiteral("TOMADOR DO SERVIÇO"),
               c().toma.xNome, c().toma.CNPJCPF, c().toma.IE, c().toma.fone, c().toma.enderToma,
               true);
    // Sets the final height: 24 for the first row, 52 for the taker and 2 of space below. The
    // height given when the band was created is replaced.
    b.height = 78;
}

// Draws the goods, their quantities and, for layouts before 3.00, the insurance. The insurance row
// adds 36 units, hence the two band heights: 24 + 40 + 2 = 66 without it and 24 + 40 + 36 = 100
// with it.
void TfrmDACTeRLRetrato::NotaFiscal() {
    const bool seguro = !V3();
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_04_DadosNotaFiscal"),
                                 seguro ? 100 : 66);
    const TInfCarga& carga = c().infCTeNorm.infCarga;
    CampoEvento(b, QStringLiteral("ProdPred"), {0, 0, W * 0.4, 24},
                QStringLiteral("PRODUTO PREDOMINANTE"), Qs(carga.proPred), kEstilo);
    CampoEvento(b, QStringLiteral("OutCat"), {W * 0.4, 0, W * 0.35, 24},
                QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), Qs(carga.xOutCat), kEstilo);
    CampoEvento(b, QStringLiteral("ValorCarga"), {W * 0.75, 0, W * 0.25, 24},
                QStringLiteral("VALOR TOTAL DA MERCADORIA"), Mascara(carga.vCarga, m5),
                TEstiloEvento{{}, kEstilo.legenda, kEstilo.secao}, Align::Right);
    // QuantidadesDe sorts the cargo's quantities into five lists, one per box. A list with several
    // entries prints one under the other; an empty one leaves its box blank. `colunas`, `legendas`
    // and `nomes` are parallel arrays, so a new column has to go into all three at the same index,
    // and into the divisor of wq.
    const Quantidades q = QuantidadesDe(c());
    const QStringList* colunas[] = {&q.pesoBruto, &q.pesoBC, &q.pesoAferido, &q.cubagem,
                                    &q.volumes};
    const QString legendas[] = {QStringLiteral("PESO BRUTO (Kg)"),
                                QStringLiteral("PESO BASE CÁLC. (Kg)"),
                                QStringLiteral("PESO AFERIDO (Kg)"), QStringLiteral("CUBAGEM (M3)"),
                                QStringLiteral("QTDE. VOLUMES (Unid)")};
    const QString nomes[] = {QStringLiteral("PesoBruto"), QStringLiteral("PesoBC"),
                             QStringLiteral("PesoAferido"), QStringLiteral("Cubagem"),
                             QStringLiteral("Volumes")};
    const double wq = W / 5;
    for (int i = 0; i < 5; ++i) {
        Caixa(b, QStringLiteral("frm") + nomes[i], {i * wq, 24, wq, 40});
        Texto(b, QStringLiteral("cap") + nomes[i], {i * wq + 3, 25, wq - 6, 9}, legendas[i],
              kEstilo.legenda);
        Element& m = b.add(Element::memo(QStringLiteral("rlm") + nomes[i],
                                         {i * wq + 3, 34, wq - 6, 29}, colunas[i]->join(u'\n'),
                                         kEstilo.valor, false));
        m.align = Align::Right;
    }
    // Each policy adds one entry to each of the four lists, empty values included, so that the
    // same position in each list belongs to the same policy.
    if (seguro) {
        QStringList nome, resp, apol, aver;
        for (const auto& s : c().infCTeNorm.seg) {
            nome << Qs(s.xSeg);
            resp << Qs(std::string(ResponsavelSeguroCTeParaDescricao(s.respSeg)));
            apol << Qs(s.nApol);
            aver << Qs(s.nAver);
        }
        const QString caps[] = {QStringLiteral("NOME DA SEGURADORA"), QStringLiteral("RESPONSÁVEL"),
                                QStringLiteral("NÚMERO DA APÓLICE"),
                                QStringLiteral("NÚMERO DA AVERBAÇÃO")};
        const QStringList* vals[] = {&nome, &resp, &apol, &aver};
        const double ws = W / 4;
        for (int i = 0; i < 4; ++i) {
            const QString n = QStringLiteral("Seguro%1").arg(i);
            Caixa(b, QStringLiteral("frm") + n, {i * ws, 64, ws, 36});
            Texto(b, QStringLiteral("cap") + n, {i * ws + 3, 65, ws - 6, 9}, caps[i],
                  kEstilo.legenda);
            b.add(Element::memo(QStringLiteral("rlm") + n, {i * ws + 3, 74, ws - 6, 25},
                                vals[i]->join(u'\n'), kEstilo.valor, false));
        }
    }
}

// The box has room for two complemented CT-e, but the data read here holds one key, so the right
// pair is drawn with captions only. The amount shown is this CT-e's own total service value.
void TfrmDACTeRLRetrato::Complemento() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_05_Complemento"), 52);
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11}, QStringLiteral("CT-e COMPLEMENTADO"),
          kEstilo.secao, Align::Center);
    const double m = W / 2;
    CampoEvento(b, QStringLiteral("Chave1"), {0, 12, m * 0.7, 38},
                QStringLiteral("CHAVE DO CT-E COMPLEMENTADO"), Qs(c().infCteComp.chCTe), kEstilo);
    CampoEvento(b, QStringLiteral("Valor1"), {m * 0.7, 12, m * 0.3, 38},
                QStringLiteral("VALOR COMPLEMENTADO"), Mascara(c().vPrest.vTPrest, m3), kEstilo,
                Align::Right);
    CampoEvento(b, QStringLiteral("Chave2"), {m, 12, m * 0.7, 38},
                QStringLiteral("CHAVE DO CT-E COMPLEMENTADO"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("Valor2"), {m + m * 0.7, 12, m * 0.3, 38},
                QStringLiteral("VALOR COMPLEMENTADO"), {}, kEstilo);
}

// Draws the dangerous goods as a table. Prepara calls it only when there is at least one. The rows
// are measured first because the band height depends on them: rows of 10 and 19 give altura 29, hl
// 33 and a band of 57.
void TfrmDACTeRLRetrato::Perigosos() {
    // Left edges of the five columns, closed by W so that each width is the difference of two
    // neighbours. The last column takes what is left after 630. Text is inset by 2 on each side,
    // which is why `larg` is 4 less than the column.
    const double x[] = {0, 80, 330, 530, 630, W};
    std::vector<double> xs, larg;
    for (int i = 0; i < 5; ++i) {
        xs.push_back(x[i] + 2);
        larg.push_back(x[i + 1] - x[i] - 4);
    }
    std::vector<std::vector<QString>> celulas;
    for (const auto& p : c().infCTeNorm.peri) {
        celulas.push_back(
            {Qs(p.nONU), Qs(p.xNomeAE), Qs(p.xClaRisco), Qs(p.grEmb), Qs(p.qTotProd)});
    }
    const LinhasEmColunas linhas(std::move(celulas), larg, kEstilo.valor);
    const double hl = linhas.altura + 4;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_06_ProdutosPerigosos"),
                                 24 + hl);
    Caixa(b, QStringLiteral("frmPerigosos"), {0, 0, W, 24 + hl});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11},
          QStringLiteral("INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS"), kEstilo.secao, Align::Center);
    const QString caps[] = {QStringLiteral("NRO. ONU"), QStringLiteral("NOME APROPRIADO"),
                            QStringLiteral("CLASSE/SUBCLASSE E RISCO SUBSIDIÁRIO"),
                            QStringLiteral("GRUPO DE EMBALAGEM"),
                            QStringLiteral("QTDE TOTAL PRODUTO")};
    for (int i = 0; i < 5; ++i) {
        Caixa(b, QStringLiteral("frmPeri%1").arg(i), {x[i], 12, x[i + 1] - x[i], 12 + hl});
        Texto(b, QStringLiteral("capPeri%1").arg(i), {x[i] + 2, 13, x[i + 1] - x[i] - 4, 9},
              caps[i], kEstilo.legenda);
    }
    linhas.Poe(b, QStringLiteral("rlmPeri"), xs, larg, 24, kEstilo.valor,
               {Align::Center, Align::Left, Align::Left, Align::Left, Align::Left});
}

void TfrmDACTeRLRetrato::PrestacaoOS() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_CTeOS_PrestacaoServico"), 40);
    Caixa(b, QStringLiteral("frmPrestacao"), {0, 0, W, 38});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11},
          QStringLiteral("INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO"), kEstilo.secao, Align::Center);
    Texto(b, QStringLiteral("capQuantidade"), {3, 13, 100, 9}, QStringLiteral("QUANTIDADE"),
          kEstilo.legenda);
    Texto(b, QStringLiteral("capDescricao"), {150, 13, 300, 9},
          QStringLiteral("DESCRIÇÃO DOS SERVIÇOS PRESTADOS"), kEstilo.legenda);
    const TinfServico& s = c().infCTeNorm.infServico;
    // A quantity of zero is treated as not given and prints blank instead of a formatted zero. The
    // description then follows after a fixed run of spaces in the same string.
    const QString qtd = s.qCarga == Currency(0) ? QString() : Mascara(s.qCarga, m7);
    Texto(b, QStringLiteral("rllServico"), {3, 24, W - 6, 11},
          QStringLiteral("  ") + qtd + QString(25, u' ') + Qs(s.xDescServ), kEstilo.valor);
}

// Draws the components of the price, the totals and the taxes. The components take 62, the tax
// title 12 and the ICMS row 26, ending at 100. The OS has a further row of 26 for federal taxes,
// which is the difference between the heights 114 and 140.
void TfrmDACTeRLRetrato::ValorPrestacao() {
    const double h = Os() ? 140 : 114;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_06_ValorPrestacao"), h);
    Caixa(b, QStringLiteral("frmComponentes"), {0, 0, W, 62});
    Texto(b, QStringLiteral("rllTituloComponentes"), {0, 1, W, 11},
          QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO"), kEstilo.secao,
          Align::Center);
    const Componentes comp = ComponentesDe(c());
    // The right 180 units are kept for the two totals and the rest is shared by three pairs of
    // name and value. ComponentesDe has already spread the components over the three, so each pair
    // here is two memos with matching lines.
    const double wc = (W - 180) / 3;
    for (int i = 0; i < 3; ++i) {
        const double x = i * wc;
        Texto(b, QStringLiteral("capNome%1").arg(i), {x + 3, 12, wc * 0.6, 9},
              QStringLiteral("NOME"), kEstilo.legenda);
        Texto(b, QStringLiteral("capValor%1").arg(i), {x + wc * 0.6, 12, wc * 0.4 - 3, 9},
              QStringLiteral("VALOR"), kEstilo.legenda, Align::Right);
        b.add(Element::memo(QStringLiteral("rlmNome%1").arg(i), {x + 3, 21, wc * 0.6, 40},
                            comp.nome[i].join(u'\n'), kEstilo.valor, false));
        Element& v = b.add(Element::memo(QStringLiteral("rlmValor%1").arg(i),
                                         {x + wc * 0.6, 21, wc * 0.4 - 3, 40},
                                         comp.valor[i].join(u'\n'), kEstilo.valor, false));
        v.align = Align::Right;
        Linha(b, QStringLiteral("linComp%1").arg(i), {x + wc, 12}, {x + wc, 62});
    }
    const TEstiloEvento grande{{}, kEstilo.legenda, kValor11};
    CampoEvento(b, QStringLiteral("ValorTotal"), {W - 180, 12, 180, 25},
                QStringLiteral("VALOR TOTAL DO SERVIÇO"), Mascara(c().vPrest.vTPrest, m4), grande,
                Align::Right);
    CampoEvento(b, QStringLiteral("ValorReceber"), {W - 180, 37, 180, 25},
                QStringLiteral("VALOR A RECEBER"), Mascara(c().vPrest.vRec, m4), grande,
                Align::Right);
    // Tax.
    Caixa(b, QStringLiteral("frmImposto"), {0, 62, W, 12});
    Texto(b, QStringLiteral("rllTituloImposto"), {0, 63, W, 11},
          QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"), kEstilo.secao, Align::Center);
    const TICMS& i = c().imp.ICMS;
    QString red, bc, aliq, valor, st;
    // Reads only the tax group that SituTrib selects, as the others hold no data for this CT-e.
    // Whatever a group lacks stays an empty string: case 00 has no reduction, and case 60 fills
    // "ICMS ST" with the tax withheld earlier and leaves "VALOR ICMS" blank. Any other situation
    // prints its description with empty amounts.
    switch (i.SituTrib) {
        case cstIcms00:
            bc = Mascara(i.ICMS00.vBC, m2);
            aliq = Mascara(i.ICMS00.pICMS, m0);
            valor = Mascara(i.ICMS00.vICMS, m0);
            break;
        case cstIcms20:
            red = Mascara(i.ICMS20.pRedBC, m0);
            bc = Mascara(i.ICMS20.vBC, m2);
            aliq = Mascara(i.ICMS20.pICMS, m0);
            valor = Mascara(i.ICMS20.vICMS, m0);
            break;
        case cstIcms60:
            bc = Mascara(i.ICMS60.vBCSTRet, m2);
            aliq = Mascara(i.ICMS60.pICMSSTRet, m0);
            st = Mascara(i.ICMS60.vICMSSTRet, m2);
            break;
        case cstIcms90:
            red = Mascara(i.ICMS90.pRedBC, m0);
            bc = Mascara(i.ICMS90.vBC, m2);
            aliq = Mascara(i.ICMS90.pICMS, m0);
            valor = Mascara(i.ICMS90.vICMS, m2);
            break;
        case cstIcmsOutraUF:
            red = Mascara(i.ICMSOutraUF.pRedBCOutraUF, m0);
            bc = Mascara(i.ICMSOutraUF.vBCOutraUF, m2);
            aliq = Mascara(i.ICMSOutraUF.pICMSOutraUF, m0);
            valor = Mascara(i.ICMSOutraUF.vICMSOutraUF, m2);
            break;
        default:
            break;
    }
    // Widths are in sixths of the page: 1.5 + 1 + 0.8 + 1 + 0.8 = 5.1 of them, and the last box
    // takes the remainder so that the row ends exactly at W.
    const double wt = W / 6;
    CampoEvento(b, QStringLiteral("SitTrib"), {0, 74, wt * 1.5, 26},
                QStringLiteral("SITUAÇÃO TRIBUTÁRIA"),
                Qs(std::string(CSTICMSParaDescricao(i.SituTrib))), kEstilo);
    CampoEvento(b, QStringLiteral("BaseCalc"), {wt * 1.5, 74, wt, 26},
                QStringLiteral("BASE DE CÁLCULO"), bc, kEstilo, Align::Right);
    CampoEvento(b, QStringLiteral("AliqICMS"), {wt * 2.5, 74, wt * 0.8, 26},
                QStringLiteral("ALÍQ. ICMS"), aliq, kEstilo, Align::Right);
    CampoEvento(b, QStringLiteral("ValorICMS"), {wt * 3.3, 74, wt, 26},
                QStringLiteral("VALOR ICMS"), valor, kEstilo, Align::Right);
    CampoEvento(b, QStringLiteral("RedBC"), {wt * 4.3, 74, wt * 0.8, 26},
                QStringLiteral("% RED.BC.CALC."), red, kEstilo, Align::Right);
    CampoEvento(b, QStringLiteral("ICMSST"), {wt * 5.1, 74, W - wt * 5.1, 26},
                QStringLiteral("ICMS ST"), st, kEstilo, Align::Right);
    // Federal taxes, for the OS alone. Both arrays are matched by index, so captions and amounts
    // must keep the same order.
    if (Os()) {
        const TinfTribFed& f = c().imp.infTribFed;
        const QString caps[] = {QStringLiteral("VALOR DO PIS"), QStringLiteral("VALOR COFINS"),
                                QStringLiteral("VALOR DO IMPOSTO DE RENDA"),
                                QStringLiteral("VALOR DO INSS"), QStringLiteral("VALOR DO CSLL")};
        const Currency vals[] = {f.vPIS, f.vCOFINS, f.vIR, f.vINSS, f.vCSLL};
        for (int k = 0; k < 5; ++k) {
            CampoEvento(b, QStringLiteral("TribFed%1").arg(k), {k * W / 5, 100, W / 5, 26},
                        caps[k], Mascara(vals[k], m4),
                        TEstiloEvento{{}, kEstilo.legenda, kEstilo.secao}, Align::Right);
        }
    }
}

// Draws the rows from `de` up to `ate`, the end being cut to the rows that exist, so a caller may
// ask for more than there are. The height always allows for one row, so a CT-e without documents
// gets an empty box of 24 + 11 + 2 = 37; three rows give 59. Returns the band so that the caller
// can set its page break.
Band& TfrmDACTeRLRetrato::CaixaDocumentos(const QString& nome, int de, int n) {
    const int ate = std::min<int>(de + n, static_cast<int>(linhas_.size()));
    const double linhas = std::max<double>(1, ate - de);
    const double hm = linhas * kAlturaLinhaDoc;
    Band& b = relatorio_.addBand(BandKind::Title, nome, 24 + hm + 2);
    Caixa(b, QStringLiteral("frmDocumentos"), {0, 0, W, 24 + hm + 2});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11}, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"),
          kEstilo.secao, Align::Center);
    const double m = W / 2;
    // Offsets and widths of the three columns within one half. The second half uses the same ones
    // shifted by m, and the third column's width depends on the page so that it stops 3 units
    // short of the dividing line.
    const double x0[] = {0, 52, 264};
    const double larg[] = {50, 210, m - 270};
    const QString caps[] = {QStringLiteral("TP DOC."), QStringLiteral("CNPJ/CPF EMITENTE"),
                            QStringLiteral("SÉRIE/NRO. DOCUMENTO")};
    const Font f{QStringLiteral("Times New Roman"), 5.6};
    for (int lado = 0; lado < 2; ++lado) {
        for (int k = 0; k < 3; ++k) {
            Texto(b, QStringLiteral("cap%1_%2").arg(k).arg(lado + 1),
                  {lado * m + 3 + x0[k], 13, larg[k], 9}, caps[k], kEstilo.legenda);
        }
    }
    // One line per row, each cell on it: a text wider than its column takes a smaller type
    // rather than wrap, which would set the row's cells on different lines. A half without a
    // kind prints nothing (an odd last document leaves the right half empty).
    for (int i = de; i < ate; ++i) {
        const auto& l = linhas_[static_cast<size_t>(i)];
        const double y = 23 + (i - de) * kAlturaLinhaDoc;
        for (int lado = 0; lado < 2; ++lado) {
            // Cell 3 * lado is the kind: index 0 for the left half and 3 for the right.
            if (l[static_cast<size_t>(3 * lado)].toString().isEmpty()) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                // Cells lie in groups of three per half: lado 1 with k 2 is index 5, the document
                // number of the right half.
                QString v = l[static_cast<size_t>(3 * lado + k)].toString();
                // The issuer column is cut to 54 characters first, which limits how far the type
                // below has to shrink to fit the 210 units.
                if (k == 1) {
                    v = v.left(54);
                }
                // Works on a copy of the font, so that one long text makes only its own cell
                // smaller and not the cells after it.
                Font fc = f;
                fc.pointSize = TamanhoQueCabe(v, fc, larg[k]);
                // The row number in the name counts from the start of this box, so names repeat
                // from one documents box to the next; the band name is what tells those apart.
                Texto(b, QStringLiteral("rllDocumentos%1_%2_%3").arg(k).arg(lado + 1).arg(i - de),
                      {lado * m + 3 + x0[k], y, larg[k], kAlturaLinhaDoc}, v, fc);
            }
        }
    }
    Linha(b, QStringLiteral("linDivisor"), {m, 12}, {m, 24 + hm});
    return b;
}

// The first ten rows, in the main flow. Drawn even when there are no documents.
void TfrmDACTeRLRetrato::Documentos() {
    CaixaDocumentos(QStringLiteral("rlb_07_HeaderItens"), 0, kLinhasPagina1);
}

void TfrmDACTeRLRetrato::DocumentosContinuacao() {
    if (!((Normal() || c().ide.tpCTe == tcComplemento || c().ide.tpCTe == tcSubstituto) &&
          !Os())) {
        return;
    }
    // Rows past the first page continue on pages of their own, whatever bands came before.
    int n = 0;
    // Starts where the first box stopped and goes on in steps of 71. With 90 rows, Documentos
    // prints 0 to 9, the first pass here 10 to 80 and the second 81 to 89. With ten rows or fewer
    // the loop doesn't run and no page is added.
    for (int de = kLinhasPagina1; de < static_cast<int>(linhas_.size());
         de += kLinhasContinuacao) {
        Band& b = CaixaDocumentos(QStringLiteral("rlb_07_HeaderItens_%1").arg(++n), de,
                                  kLinhasContinuacao);
        // The break comes before the box, so each continuation begins at the top of a page, below
        // the repeated header.
        b.newPageBefore = true;
    }
}

// Called for annulments and substitutes, so the else branch below is always a substitute. An
// annulment shows the one CT-e it annuls; a substitute shows the CT-e it replaces on the left and
// the annulment CT-e on the right.
void TfrmDACTeRLRetrato::AnuladoSubstituido() {
    const QString k = Os() ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E");
    auto linha = [](const std::string& chave) {
        const QString ch = Qs(SoDigitos(chave));
        // The CT-e number is taken out of the key itself: after state (2), year and month (4),
        // CNPJ (14), model (2) and series (3), that is 25 digits, come the 9 of the number. It
        // prints with its leading zeros, padded to 17 characters, with the formatted key behind
        // it.
        return Ajusta(ch.mid(25, 9), 17) + FormataChave(ch.toStdString());
    };
    auto legenda = [&k](const QString& fim) {
        return Ajusta(QStringLiteral("NÚMERO"), 24) + QStringLiteral("CHAVE  ") + k + fim;
    };
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_Cte_Anulado_Substituido"), 40);
    Caixa(b, QStringLiteral("frmAnulado"), {0, 0, W, 38});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11},
          QStringLiteral("CT-e  ANULADO / SUBSTITUÍDO"), kEstilo.secao, Align::Center);
    // The number and key are columns made of spaces within one string, so this text needs a font
    // whose characters all have the same width.
    const Font mono{QStringLiteral("Courier New"), 6};
    const double m = W / 2;
    if (c().ide.tpCTe == tcAnulacao) {
        Texto(b, QStringLiteral("capEsquerda"), {3, 13, m - 6, 9},
              legenda(QStringLiteral("  ANUALADO")), mono);
        Texto(b, QStringLiteral("rlmEsquerda"), {3, 24, m - 6, 11},
              linha(c().infCteAnu.chCte), mono);
    } else {
        Texto(b, QStringLiteral("capEsquerda"), {3, 13, m - 6, 9},
              legenda(QStringLiteral("  SUBSTITUÍDO")), mono);
        Texto(b, QStringLiteral("rlmEsquerda"), {3, 24, m - 6, 11},
              linha(c().infCTeNorm.infCteSub.chCte), mono);
        Texto(b, QStringLiteral("capDireita"), {m + 3, 13, m - 6, 9},
              legenda(QStringLiteral("  DE ANULAÇÃO")), mono);
        Texto(b, QStringLiteral("rlmDireita"), {m + 3, 24, m - 6, 11},
              linha(c().infCTeNorm.infCteSub.refCteAnu), mono);
    }
}

// The planned cargo route, printed for air CT-e of model 57 from layout 3.00 on. Stops on the way
// go one per line in the middle box.
void TfrmDACTeRLRetrato::FluxoCarga() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_Fluxo_Carga"), 44);
    Caixa(b, QStringLiteral("frmFluxo"), {0, 0, W, 42});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11}, QStringLiteral("PREVISÃO DO FLUXO DA CARGA"),
          kEstilo.secao, Align::Center);
    const TFluxo& f = c().compl_.fluxo;
    QStringList pass;
    for (const auto& p : f.pass) {
        pass << Qs(p.xPass);
    }
    const double t = W / 3;
    CampoEvento(b, QStringLiteral("Origem"), {0, 12, t, 30},
                QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE ORIGEM"),
                Qs(f.xOrig), kEstilo);
    CampoEvento(b, QStringLiteral("Passagem"), {t, 12, t, 30},
                QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE PASSAGEM"),
                pass.join(u'\n'), kEstilo);
    CampoEvento(b, QStringLiteral("Destino"), {2 * t, 12, t, 30},
                QStringLiteral("SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE DESTINO"),
                Qs(f.xDest), kEstilo);
}

void TfrmDACTeRLRetrato::VeiculosNovos() {
    // Shortest decimal text, comma as separator, no grouping.
    auto numero = [](Currency v) {
        return QString::number(v.ParaDouble(), 'g', 15).replace(u'.', u',');
    };
    std::vector<std::vector<QString>> celulas;
    for (const auto& v : c().infCTeNorm.veicNovos) {
        celulas.push_back({Qs(v.chassi), Qs(v.cCor) + QStringLiteral(" - ") + Qs(v.xCor),
                           Qs(v.cMod), numero(v.vUnit), numero(v.vFrete)});
    }
    const double w = W / 5;
    std::vector<double> xs, larg;
    for (int i = 0; i < 5; ++i) {
        xs.push_back(i * w + 2);
        larg.push_back(w - 4);
    }
    // Built before the band, as in Perigosos, because the frame and band heights come from the
    // measured rows. The widths passed here and to Poe are the same vector, so each cell is drawn
    // at the width it was measured for.
    const LinhasEmColunas linhas(std::move(celulas), larg, kEstilo.valor);
    const double hl = linhas.altura + 4;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_06_VeiculosNovos"), 24 + hl);
    Caixa(b, QStringLiteral("frmVeiculos"), {0, 0, W, 24 + hl});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11},
          QStringLiteral("INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS"), kEstilo.secao,
          Align::Center);
    const QString caps[] = {QStringLiteral("CHASSI"), QStringLiteral("COR"),
                            QStringLiteral("MARCA/MODELO"), QStringLiteral("VR. UNIT. DO VEÍCULO"),
                            QStringLiteral("FRETE UNITARIO")};
    for (int i = 0; i < 5; ++i) {
        Texto(b, QStringLiteral("capVeic%1").arg(i), {i * w + 2, 13, w - 4, 9}, caps[i],
              kEstilo.legenda);
    }
    linhas.Poe(b, QStringLiteral("rlmVeic"), xs, larg, 23, kEstilo.valor,
               std::vector<Align>(5, Align::Left));
}

// Sizes the observations box to its text and lays the status mark over it. ObservacoesDe supplies
// the text and MarcaDe the mark, which may be empty; the component's EPECEnviado and Cancelada
// flags feed them.
void TfrmDACTeRLRetrato::Observacoes() {
    QString texto = ObservacoesDe(c(), Componente->EPECEnviado, false);
    const QString marca = MarcaDe(c(), Componente->Cancelada, false);
    // In the test environment a short text is filled up with blank lines to enlarge the box: two
    // lines get four breaks to reach six, and an empty text gets six. A text of five lines or more
    // is left as it is.
    if (c().ide.tpAmb == taHomologacao) {
        int linhas = texto.isEmpty() ? 0 : static_cast<int>(texto.count(u'\n')) + 1;
        if (linhas < 5) {
            while (linhas < 6) {
                texto += u'\n';
                ++linhas;
            }
        }
    }
    // Measured at W - 8, the width of the memo below. The frame adds 14 for the title and 2 at the
    // bottom, which is why the memo's height is frame - 16.
    const double hm = AlturaTexto(texto, kEstilo.valor, W - 8);
    double frame = hm + 16;
    double banda = frame + 4;
    // The mark is 36 high and needs room even when there is little text. With hm at 20 the band
    // would be 40, so it is raised to 68 and the frame to 64, which puts the mark at (64 - 36) / 2
    // + 6 = 20. A taller box keeps its height.
    if (!marca.isEmpty() && banda < 68) {
        frame = 64;
        banda = 68;
    }
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_09_Obs"), banda);
    Caixa(b, QStringLiteral("frmObs"), {0, 0, W, frame});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11}, QStringLiteral("OBSERVAÇÕES"),
          kEstilo.secao, Align::Center);
    b.add(Element::memo(QStringLiteral("rlmObs"), {4, 14, W - 8, frame - 16}, texto, kEstilo.valor,
                        false));
    Element& m = Texto(b, QStringLiteral("rllMarca"), {0, (frame - 36) / 2 + 6, W, 36}, marca,
                       kMarca, Align::Center);
    // The element is added in either case and merely hidden when there is no mark. Grey keeps the
    // observations readable where the two overlap.
    m.visible = !marca.isEmpty();
    m.color = 0xFF9A9A9A;
}

void TfrmDACTeRLRetrato::Seguradora() {
    QStringList resp, nome, apol;
    // Indexed by the numeric value of respSeg, so the order here must follow the enum: 4 gives
    // "Emitente". The range test below guards the index, and fromUtf8 is needed for the accent in
    // "Destinatário".
    static const char* const kResp[] = {"Remetente", "Expedidor", "Recebedor",
                                        "Destinatário", "Emitente", "Tomador"};
    for (const auto& s : c().infCTeNorm.seg) {
        const int r = static_cast<int>(s.respSeg);
        if (r >= 0 && r < 6) {
            resp << QString::fromUtf8(kResp[r]);
        }
        nome << Qs(s.xSeg);
        apol << Qs(s.nApol);
    }
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_Dados_Seguradora"), 44);
    Caixa(b, QStringLiteral("frmSeguro"), {0, 0, W, 42});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11}, QStringLiteral("SEGURO DA VIAGEM"),
          kEstilo.secao, Align::Center);
    const double t = W / 3;
    CampoEvento(b, QStringLiteral("Responsavel"), {0, 12, t, 30}, QStringLiteral("RESPONSÁVEL"),
                resp.join(u'\n'), kEstilo);
    CampoEvento(b, QStringLiteral("Seguradora"), {t, 12, t, 30},
                QStringLiteral("NOME DA SEGURADORA"), nome.join(u'\n'), kEstilo);
    CampoEvento(b, QStringLiteral("Apolice"), {2 * t, 12, t, 30},
                QStringLiteral("NÚMERO DA APÓLICE"), apol.join(u'\n'), kEstilo);
}

// Draws the road block. The title names full load or fractional cargo only before layout 3.00. A
// 3.00 OS has a different set of five boxes and leaves by the early return; the rest of the method
// serves the other CT-e.
void TfrmDACTeRLRetrato::Rodoviario() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_10_ModRodFracionado"), 40);
    const TRodo& r = c().infCTeNorm.rodo;
    QString titulo = QStringLiteral("DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO");
    if (!V3()) {
        titulo += r.lota == ltSim ? QStringLiteral(" - LOTAÇÃO")
                                  : QStringLiteral(" - CARGA FRACIONADA");
    }
    Caixa(b, QStringLiteral("frmRodo"), {0, 0, W, 39});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11}, titulo, kEstilo.secao, Align::Center);
    if (V3() && Os()) {
        const TRodoOS& os = c().infCTeNorm.rodoOS;
        // If the vehicle's owner has either registration, the owner supplies all three: TAF, state
        // registration and CNPJ/CPF. Mixing them with the issuer's data would show a registration
        // beside somebody else's tax number. Otherwise all three come from the issuer's side.
        const bool doDono = !os.veic.prop.TAF.empty() || !os.veic.prop.NroRegEstadual.empty();
        const QString caps[] = {QStringLiteral("TERMO AUTORIZAÇÃO DE FRETAMENTO"),
                                QStringLiteral("Nº DE REGISTRO ESTADUAL"),
                                QStringLiteral("PLACA DO VEÍCULO"),
                                QStringLiteral("RENAVAM DO VEÍCULO"), QStringLiteral("CNPJ/CPF")};
        const QString vals[] = {Qs(doDono ? os.veic.prop.TAF : os.TAF),
                                Qs(doDono ? os.veic.prop.NroRegEstadual : os.NroRegEstadual),
                                Qs(os.veic.placa), Qs(os.veic.RENAVAM),
                                Qs(doDono ? os.veic.prop.CNPJCPF : c().emit.CNPJ)};
        // Four boxes of 148 take 592 units, and the fifth runs from there to W.
        for (int i = 0; i < 5; ++i) {
            CampoEvento(b, QStringLiteral("RodoOS%1").arg(i), {i * 148.0, 12, i < 4 ? 148 : W - 592, 30},
                        caps[i], vals[i], kEstilo);
        }
        return;
    }
    const double q = W / 4;
    CampoEvento(b, QStringLiteral("RNTRC"), {0, 12, q, 27}, QStringLiteral("RNTRC DA EMPRESA"),
                Qs(r.RNTRC), kEstilo);
    if (!V3()) {
        CampoEvento(b, QStringLiteral("CIOT"), {q, 12, q * 0.6, 27}, QStringLiteral("CIOT"),
                    Qs(r.CIOT), kEstilo);
        CampoEvento(b, QStringLiteral("Lotacao"), {q * 1.6, 12, q * 0.4, 27},
                    QStringLiteral("LOTAÇÃO"),
                    r.lota == ltSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"), kEstilo);
    }
    // The expected delivery date lives in the complement group from 3.00 on, and in the road group
    // before that. A value of 0 means that no date was given, and the box is then left blank
    // rather than showing the zero date.
    const TDateTime prev =
        V3() ? c().compl_.Entrega.comData.dProg : r.dPrev;
    CampoEvento(b, QStringLiteral("Previsao"), {q * 2, 12, q * 0.8, 27},
                QStringLiteral("DATA PREVISTA DE ENTREGA"),
                prev.valor > 0 ? FormataData(prev) : QString(), kEstilo);
    Caixa(b, QStringLiteral("frmSentenca"), {q * 2.8, 12, W - q * 2.8, 27});
    b.add(Element::memo(QStringLiteral("rllSentenca"), {q * 2.8 + 3, 14, W - q * 2.8 - 6, 26},
                        QStringLiteral("ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE "
                                       "TRANSPORTE RODOVIÁRIO EM VIGOR"),
                        kEstilo.legenda, false));
}

// Full-load details for layouts before 3.00: vehicles on the left, toll vouchers on the right,
// driver and seals below. The lists are columns of one table, with each vehicle or voucher adding
// one entry to each list of its half.
void TfrmDACTeRLRetrato::Lotacao() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_11_ModRodLot104"), 100);
    const TRodo& r = c().infCTeNorm.rodo;
    QStringList tipo, placa, uf, rntrc;
    for (const auto& v : r.veic) {
        // Any vehicle that isn't the tractor is printed as a trailer.
        tipo << (v.tpVeic == tvTracao ? QStringLiteral("Tração") : QStringLiteral("Reboque"));
        placa << Qs(v.placa);
        uf << Qs(v.UF);
        rntrc << Qs(v.prop.RNTRC);
    }
    QStringList forn, resp, comprovante;
    for (const auto& v : r.valePed) {
        forn << CNPJCPF(v.CNPJForn);
        resp << CNPJCPF(v.CNPJPg);
        comprovante << Qs(v.nCompra);
    }
    Caixa(b, QStringLiteral("frmLotacao"), {0, 0, W, 98});
    const double m = W / 2;
    Texto(b, QStringLiteral("rllConjunto"), {0, 1, m, 11},
          QStringLiteral("IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR"), kEstilo.secao, Align::Center);
    Texto(b, QStringLiteral("rllValePedagio"), {m, 1, m, 11},
          QStringLiteral("INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO"), kEstilo.secao, Align::Center);
    Linha(b, QStringLiteral("linMeio"), {m, 0}, {m, 66});
    // One caption with a memo below it, from 22 to 65, so the lists stay above the driver and
    // seals row that starts at 66. It adds to the band `b` captured by reference.
    auto coluna = [&](const QString& n, double x, double w, const QString& cap,
                      const QStringList& v) {
        Texto(b, QStringLiteral("cap") + n, {x + 2, 13, w - 4, 9}, cap, kEstilo.legenda);
        b.add(Element::memo(QStringLiteral("rlm") + n, {x + 2, 22, w - 4, 43}, v.join(u'\n'),
                            kEstilo.valor, false));
    };
    coluna(QStringLiteral("Tipo"), 0, 80, QStringLiteral("TIPO"), tipo);
    coluna(QStringLiteral("Placa"), 80, 100, QStringLiteral("PLACA"), placa);
    coluna(QStringLiteral("UF"), 180, 40, QStringLiteral("UF"), uf);
    coluna(QStringLiteral("RNTRC"), 220, m - 220, QStringLiteral("RNTRC"), rntrc);
    coluna(QStringLiteral("CNPJForn"), m, 120, QStringLiteral("CNPJ FORNECEDOR"), forn);
    coluna(QStringLiteral("NCompra"), m + 120, 120, QStringLiteral("NÚMERO COMPROVANTE"),
           comprovante);
    coluna(QStringLiteral("CNPJPg"), m + 240, m - 240, QStringLiteral("CNPJ RESPONSÁVEL"), resp);
    // The driver list may be empty, and the first entry is read only when it isn't. Just the first
    // driver is shown, as the box has room for one name.
    const bool moto = !r.moto.empty();
    CampoEvento(b, QStringLiteral("Motorista"), {0, 66, m * 0.7, 32},
                QStringLiteral("NOME DO MOTORISTA"), moto ? Qs(r.moto[0].xNome) : QString(),
                kEstilo);
    CampoEvento(b, QStringLiteral("CPFMotorista"), {m * 0.7, 66, m * 0.3, 32},
                QStringLiteral("CPF DO MOTORISTA"), moto ? CNPJCPF(r.moto[0].CPF) : QString(),
                kEstilo);
    // Each seal is followed by a slash, the last one too: seals 10 and 11 print as "10/11/".
    QString lacres;
    for (const auto& l : r.lacRodo) {
        lacres += Qs(l.nLacre) + u'/';
    }
    CampoEvento(b, QStringLiteral("Lacres"), {m, 66, m, 32},
                QStringLiteral("IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO"), lacres, kEstilo);
}

// Supplies the band and the width; the content of the air block is drawn by the shared
// ModalAereoDACTe. The height of 97 must suit what that function draws.
void TfrmDACTeRLRetrato::Aereo() {
    ModalAereoDACTe(relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_12_ModAereo"), 97), c(),
                    W);
}

// Three rows of 26 below the title: 12 + 3 * 26 = 90, the height of the frame, with 2 more for the
// band.
void TfrmDACTeRLRetrato::Aquaviario() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_13_ModAquaviario"), 92);
    const TAquav& a = c().infCTeNorm.aquav;
    static const char* const kDirecao[] = {"NORTE", "LESTE", "SUL", "OESTE"};
    QStringList balsas;
    for (const auto& x : a.balsa) {
        balsas << Qs(x.xBalsa);
    }
    Caixa(b, QStringLiteral("frmAquav"), {0, 0, W, 90});
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, W, 11},
          QStringLiteral("DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO"), kEstilo.secao, Align::Center);
    const double t = W / 3;
    CampoEvento(b, QStringLiteral("PrtEmb"), {0, 12, t, 26}, QStringLiteral("PORTO DE EMBARQUE"),
                Qs(a.prtEmb), kEstilo);
    CampoEvento(b, QStringLiteral("PrtDest"), {t, 12, t, 26}, QStringLiteral("PORTO DE DESTINO"),
                Qs(a.prtDest), kEstilo);
    CampoEvento(b, QStringLiteral("Navio"), {2 * t, 12, t, 26},
                QStringLiteral("IDENTIFICAÇÃO DO NAVIO / REBOCADOR"), Qs(a.xNavio), kEstilo);
    CampoEvento(b, QStringLiteral("VPrest"), {0, 38, t, 26},
                QStringLiteral("VR DA B. DE CALC. AFRMM"), Mascara(a.vPrest, m2), kEstilo,
                Align::Right);
    CampoEvento(b, QStringLiteral("VAFRMM"), {t, 38, t, 26}, QStringLiteral("VLR DO AFRMM"),
                Mascara(a.vAFRMM, m2), kEstilo, Align::Right);
    CampoEvento(b, QStringLiteral("TpNav"), {2 * t, 38, t / 2, 26},
                QStringLiteral("TIPO DE NAVEGAÇÃO"),
                a.tpNav == navInterior ? QStringLiteral("INTERIOR") : QStringLiteral("CABOTAGEM"),
                kEstilo);
    CampoEvento(b, QStringLiteral("Direc"), {2.5 * t, 38, t / 2, 26}, QStringLiteral("DIREÇÃO"),
                QString::fromLatin1(kDirecao[std::clamp(static_cast<int>(a.direc), 0, 3)]),
                kEstilo);
    CampoEvento(b, QStringLiteral("Balsas"), {0, 64, 2 * t, 26},
                QStringLiteral("IDENTIFICAÇÃO DA(S) BALSA(S)"), balsas.join(u'/'), kEstilo);
    CampoEvento(b, QStringLiteral("Conteiners"), {2 * t, 64, t, 26},
                QStringLiteral("IDENTIFICAÇÃO DOS CONTEINERS"), {}, kEstilo);
}

// Draws the issuer's remarks and those reserved for the tax office side by side, in boxes of equal
// height that follow the longer text.
void TfrmDACTeRLRetrato::Emitente() {
    // Line breaks as in the observations: "<BR>" as read from the XML or still escaped.
    QStringList emissor, fisco;
    for (const auto& o : c().compl_.ObsCont) {
        emissor << QuebrasBR(o.xCampo) + QStringLiteral(": ") + QuebrasBR(o.xTexto);
    }
    // The tax office's general text comes first, ahead of its tagged remarks. A text of blanks is
    // skipped so that it doesn't leave an empty first line.
    if (!Qs(c().imp.infAdFisco).trimmed().isEmpty()) {
        fisco << QuebrasBR(c().imp.infAdFisco);
    }
    for (const auto& o : c().compl_.ObsFisco) {
        fisco << QuebrasBR(o.xCampo) + QStringLiteral(": ") + QuebrasBR(o.xTexto);
    }
    // A semicolon also counts as a line break here: "A;B" prints on two lines. This has to happen
    // before the heights are measured, or the added lines would not be counted.
    QString e = emissor.join(u'\n').replace(u';', u'\n');
    QString f = fisco.join(u'\n').replace(u';', u'\n');
    // The measuring widths are fixed and a little narrower than the memos (222 against 234 on the
    // right), so the height comes out on the generous side and wrapped text isn't cut at the
    // bottom.
    const double he = AlturaTexto(e, kEstilo.valor, 486);
    const double hf = AlturaTexto(f, kEstilo.valor, 222);
    // At least 34, otherwise the taller text plus 18 for the caption and margins. Heights of 40
    // and 10 give a frame of 58, a band of 60 and memos of 42.
    const double frame = std::max(34.0, std::max(he, hf) + 18);
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_16_DadosExcEmitente"),
                                 frame + 2);
    Caixa(b, QStringLiteral("frmEmissor"), {0, 0, W - 240, frame});
    Texto(b, QStringLiteral("capEmissor"), {3, 1, 300, 11},
          QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CT-E"), kEstilo.secao);
    b.add(Element::memo(QStringLiteral("rlmEmissor"), {3, 14, W - 246, frame - 16}, e,
                        kEstilo.valor, false));
    Caixa(b, QStringLiteral("frmFisco"), {W - 240, 0, 240, frame});
    Texto(b, QStringLiteral("capFisco"), {W - 237, 1, 230, 11}, QStringLiteral("RESERVADO AO FISCO"),
          kEstilo.secao);
    b.add(Element::memo(QStringLiteral("rlmFisco"), {W - 237, 14, 234, frame - 16}, f,
                        kEstilo.valor, false));
}

// The closing line. The print time is taken from the component's Agora and its element is hidden
// unless ImprimirHoraSaida is set. System and user are joined by a dash as soon as one of them is
// filled; with both empty the right side stays blank.
void TfrmDACTeRLRetrato::Sistema() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_17_Sistema"), 14);
    const TZxCTeDACTeRL& comp = *Componente;
    Texto(b, QStringLiteral("rllDataHoraImpressao"), {0, 2, W / 2, 10},
          QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
              comp.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
          kEstilo.legenda)
        .visible = comp.ImprimirHoraSaida;
    const bool sistema = !comp.Sistema.isEmpty() || !comp.Usuario.isEmpty();
    Texto(b, QStringLiteral("rllSistema"), {W / 2, 2, W / 2, 10},
          sistema ? comp.Sistema + QStringLiteral(" - ") + comp.Usuario : QString(),
          kEstilo.legenda, Align::Right);
}

}  // namespace

// Matches TfrmDACTeRL::Fabrica, so it can be passed to ImprimeLote and GravaPDF. Each call gives a
// new form owned by the caller, with CTe and Componente still null; both have to be set before
// Prepara.
std::unique_ptr<TfrmDACTeRL> CriaDACTeRetrato() {
    return std::make_unique<TfrmDACTeRLRetrato>();
}

}  // namespace zx::fiscal

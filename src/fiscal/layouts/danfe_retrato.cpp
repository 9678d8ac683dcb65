/*
 * Lays out the A4 DANFE of an NF-e, portrait or landscape, as bands of positioned texts, boxes,
 * lines and barcodes for the report engine. Prepara drives it: it sets page size, fonts and shared
 * measures, then calls the Monta methods in the order in which the blocks appear. Those methods
 * draw from a band's left edge to the current W, so a caller changes W before a call and restores
 * it after. Some work waits for printing: beforePrint handlers count pages, place the watermark,
 * fill the item rows and, in the landscape, widen the item bands once page 1 is done. The two
 * functions at the end create the form behind its base class.
 */
#include <QFileInfo>

#include <functional>
#include <map>

#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/danfe_formularios.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace danfe;
using report::BandKind;
using report::SystemField;

namespace {

// One column of the items table, measured in pixels from the band's left edge. The name is also a
// key: the header and row elements are named from it, and PreencheItem picks the value to print by
// it. The two captions are the upper and lower line of the heading.
struct Coluna {
    QString nome;
    double x = 0, w = 0;
    QString cap1, cap2;
    Align alinha = Align::Right;
};

// The portrait form; the landscape form is the same with its own page, stub and columns.
class TfrlDANFeRLRetrato : public TfrlDANFeRL {
public:
    explicit TfrlDANFeRLRetrato(bool paisagem = false) : paisagem_(paisagem) {}
    void Prepara() override;

private:
    void MontaCanhoto(BandKind tipo);
    void MontaCanhotoBarra(BandKind tipo);
    void MontaDivisao(BandKind tipo);
    void MontaEmitente();
    void MontaDestinatario();
    void MontaLocal(const TLocal& local, const QString& nome, const QString& titulo);
    void MontaFatura();
    void MontaDuplicatas();
    void MontaImposto();
    void MontaImpostoPaisagem(Band& b, bool trib);
    void MontaTransporte();
    void MontaFaixas();
    void MontaCabecalhoItens();
    void MontaItens();
    void MontaContinuacao();
    void MontaISSQN();
    void MontaDadosAdicionais();
    void MontaCanhotoLateral(Band& b);
    void MontaMarcaDagua();
    void PreencheItem(Band& b, int indice);
    double TituloBloco(Band& b, const QString& titulo, const QString& lateral = {});
    void Secao(const std::function<void()>& monta);
    void AlargaSemCanhoto();

    bool paisagem_ = false;

    // Right edge for whatever is being built now. Prepara and Secao narrow or widen it around a
    // call and then put it back, while handlers that run during printing see the value left at the
    // end of Prepara.
    double W = 0;
    // Height of one row of boxed fields; Prepara replaces the default with AltLinhaComun, and the
    // bands size themselves in multiples of it.
    double A = 30;
    Fontes f;
    // Status texts and flags worked out once by SituacaoDe, then read by the emitter header
    // (status, protocol, portal lines, second barcode) and by the strips above the items.
    Situacao sit;
    // The additional information already divided in two: the part for the box on page 1 and the
    // part that goes on after the items.
    DadosAdicionais dados;
    std::vector<Coluna> colunas;
    // Owned here because the sub-detail receives a bare pointer to it, so it has to live as long
    // as the report is printed.
    std::unique_ptr<LinhasItens> itens;
    // The receipt sentence, shared by the three forms of the stub.
    QString frase;
    bool mostraISSQN = false;

    // Landscape: page 1 keeps the stub beside the bands (x1 from the content's left edge, width
    // W1); later pages use the whole width WTotal.
    double WTotal = 0;
    // Zero also means "no stub on the left": the portrait and the landscape with its stub on the
    // right both leave it at 0, and the tests for x1 > 0 rely on that.
    double x1 = 0;
    double linhaItem = 10;  // item row height; the landscape's follows the font
    double T = 11;  // height of a block title over its boxes; the landscape rotates them aside
    // Filled by TituloBloco and read by Secao right after the block is built. The key is the
    // band's address, which stays the same while more bands are added because the report holds its
    // bands by pointer.
    std::map<const Band*, QString> titulosLaterais;
    // Bands that print on page 1 and later pages: drawn beside the stub, widened once page 1
    // is done (the row that did not fit page 1 too, as it is drawn after that).
    std::vector<std::pair<Band*, std::vector<Element>>> seguemCanhoto;
    // Dividing position for AlargaSemCanhoto, just inside the description column: edges up to here
    // go with the left side of the table, edges beyond it with the right side.
    double xAlarga = 0;
    // Page being printed, counted from 1 by the watermark band and set back to 0 before each
    // print.
    int paginas = 0;
};

// Strip at the left of a landscape block that holds its rotated title. Secao takes it off W and
// shifts the block by it, and MontaImpostoPaisagem subtracts it from its fixed positions, so all
// three must use the same figure.
constexpr double kLarguraTituloLateral = 32;

constexpr double kLarguraCanhoto = 73;  // stub 57 + cut line 16

// Moves what the band holds at the time of the call. Elements added later are not shifted, so code
// that adds some afterwards has to place them in final coordinates or shift them itself.
void Desloca(Band& b, double dx) {
    for (Element& e : b.elements) {
        e.rect.translate(dx, 0);
    }
}

QString NumeroNF(int n) {
    return QStringLiteral("Nº ") + FormataNumeroNF(n);
}

// Pads the series to three digits: 1 gives "SÉRIE 001", and a longer number is kept whole. The
// landscape does not use this and prints the bare number.
QString SerieNF(int s) {
    return QStringLiteral("SÉRIE ") + QStringLiteral("%1").arg(s, 3, 10, QChar(u'0'));
}

// Builds the whole report. The order of the calls is the order of the blocks on paper, and it also
// carries dependencies: measures and fonts come first, the watermark band precedes the other
// headers, and the items header precedes the item rows because it defines their columns.
void TfrlDANFeRLRetrato::Prepara() {
    const TNFe& nfe = *NFe;
    TZxNFeDANFeRL& c = *Componente;
    ConfiguraLimites(paisagem_ ? tiPaisagem : tiRetrato);
    relatorio_.page = report::PageSetup::a4();
    TDFeReportFortes::AjustaMargens(relatorio_, c);
    if (paisagem_) {
        relatorio_.page.orientation = report::Orientation::Landscape;
    }
    // Keeps just the digits of the Id, which drops its "NFe" prefix and leaves the 44-digit access
    // key.
    relatorio_.title = Qs(SoDigitos(nfe.infNFe.Id));
    // Read after the margins and the orientation are set, since the content width depends on both.
    W = WTotal = relatorio_.page.contentWidthPx();
    if (paisagem_) {
        // The receipt stub and its cut line stand beside the bands on page 1.
        W = WTotal - kLarguraCanhoto;
        // With the stub at the foot setting, the landscape puts it on the right and the bands
        // start at 0; otherwise it stands on the left and the bands start 73 px in.
        x1 = c.PosCanhoto == prRodape ? 0 : kLarguraCanhoto;
        // Landscape titles are rotated beside the boxes, so the bands must not reserve height for
        // a title line above them.
        T = 0;
    }
    A = c.AltLinhaComun;
    f = FontesDe(c.Fonte);
    if (paisagem_) {
        // MontaItens builds the row with this height and PreencheItem uses it as the minimum, so
        // it has to be settled before either runs.
        linhaItem = c.Fonte.Nome == nfCourierNew ? 10 : 11;
        // Values take the size of the other fields whatever the family.
        f.valor.pointSize = c.Fonte.TamanhoFonteDemaisCampos;
    }
    sit = SituacaoDe(nfe, c);
    // A percentage cannot be taken off an amount, so the net total column is switched off. This
    // writes to the component itself, not to a copy, and has to come before the items header and
    // rows, which both choose captions and values by this flag.
    if (c.ImprimeDescPorPercentual) {
        c.ImprimeTotalLiquido = false;
    }
    // Divides the text between the box of page 1, drawn by MontaDadosAdicionais, and the rest,
    // drawn by MontaContinuacao, so both must work from this single result.
    dados = DistribuiDadosAdicionais(nfe, c, LinhasInfAd, CaracteresInfAd, CaracteresContinuacao);
    frase = QStringLiteral(
                "RECEBEMOS DE %1 OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")
                .arg(Qs(nfe.emit.xNome));
    const auto& iss = nfe.total.ISSQNtot;
    // The services block appears when the setting asks for it, or when the three service totals
    // add up to more than zero and the issuer has a municipal registration. Without that
    // registration the amounts alone do not bring it up.
    mostraISSQN = c.ExibeDadosISSQN ||
                  ((iss.vServ + iss.vBC + iss.vISS) > Currency(0) && !nfe.emit.IM.empty());

    const bool stubNoTopo = c.PosCanhoto != prRodape;
    // Has to be the first header band: its handler advances the page count, which the second
    // landscape header reads when it decides whether to print.
    MontaMarcaDagua();
    // Continuous forms get no stub at all, and the landscape draws its own at the side of the
    // emitter band, so this top stub is for the portrait on separate sheets.
    if (stubNoTopo && !c.FormularioContinuo && !paisagem_) {
        if (c.PosCanhotoLayout == prlBarra) {
            MontaCanhotoBarra(BandKind::PageHeader);
        } else {
            MontaCanhoto(BandKind::PageHeader);
        }
        MontaDivisao(BandKind::PageHeader);
    }
    MontaEmitente();
    if (paisagem_) {
        // The band that MontaEmitente has just added. It is shifted before the side stub goes in,
        // because MontaCanhotoLateral places and shifts its own elements; the other way round they
        // would move twice.
        Band& primeira = *relatorio_.bands().back();
        Desloca(primeira, x1);
        // This narrower header belongs to page 1, where the stub stands beside it; a second copy
        // built below serves the remaining pages.
        primeira.firstPageOnly = true;
        if (!c.FormularioContinuo) {
            MontaCanhotoLateral(primeira);
        }
        // Later pages: the same header over the whole width.
        const double w1 = W;
        W = WTotal;
        MontaEmitente();
        // Complements the flag on the first header: this copy drops out on page 1 and prints from
        // page 2 on, so a page gets exactly one emitter header.
        relatorio_.bands().back()->beforePrint = [this](Band&, report::Context& ctx) {
            if (paginas == 1) {
                ctx.skipBand();
            }
        };
        // The blocks that follow are drawn on page 1, so the width beside the stub has to be back
        // before they are built.
        W = w1;
    }
    Secao([&] { MontaDestinatario(); });
    Secao([&] {
        MontaLocal(nfe.retirada, QStringLiteral("rlbRetirada"),
                   QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"));
    });
    Secao([&] {
        MontaLocal(nfe.entrega, QStringLiteral("rlbEntrega"),
                   QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"));
    });
    Secao([&] { MontaFatura(); });
    Secao([&] { MontaDuplicatas(); });
    Secao([&] { MontaImposto(); });
    Secao([&] { MontaTransporte(); });
    // Marks where the bands that may continue on later pages begin: the strips, the items header,
    // the item rows and the continuation text. In the landscape they need the shift and the saved
    // copy made below.
    const size_t antesItens = relatorio_.bands().size();
    MontaFaixas();
    MontaCabecalhoItens();
    MontaItens();
    MontaContinuacao();
    if (paisagem_) {
        for (size_t i = antesItens; i < relatorio_.bands().size(); ++i) {
            Band& b = *relatorio_.bands()[i];
            Desloca(b, x1);
            // Saves the elements after the shift, so the copy holds the page 1 positions that are
            // restored before each print.
            seguemCanhoto.push_back({&b, b.elements});
        }
        // The description column takes the stub's width.
        for (const Coluna& col : colunas) {
            if (col.nome == QLatin1String("Descricao")) {
                // The 5 px take in the column's separator and the left edges of its caption and
                // text, which start at 0, 1 and 2 px from the column. They all move with the left
                // side, while the column's right edges move with the right side, and that is what
                // widens it.
                xAlarga = x1 + col.x + 5;
            }
        }
    }
    Secao([&] { MontaISSQN(); });
    Secao([&] { MontaDadosAdicionais(); });
    // Printing alters the bands: the count advances and the landscape rows are widened. Undoing
    // both here lets the same report be printed again from a page 1 that still has its stub;
    // widening without this reset would move the edges a second time.
    relatorio_.beforePrint = [this](report::Context&) {
        paginas = 0;
        for (auto& [b, elementos] : seguemCanhoto) {
            b->elements = elementos;
        }
    };
    // At the foot the cut line is added ahead of the stub, the reverse of the order at the top, so
    // that it lies between the stub and the rest of the page in both places.
    if (!stubNoTopo && !c.FormularioContinuo && !paisagem_) {
        MontaDivisao(BandKind::PageFooter);
        if (c.PosCanhotoLayout == prlBarra) {
            MontaCanhotoBarra(BandKind::PageFooter);
        } else {
            MontaCanhoto(BandKind::PageFooter);
        }
    }
    // The emitter header shows the page number together with the total, which is not known until
    // the pages have been laid out.
    relatorio_.needsPageCount = true;
}

// Builds the plain stub: the receipt sentence, date and signature cells on the left, and a 110 px
// cell with the NF-e number and series on the right. The band is 2 px taller than its frame. The
// same code serves the top and the foot of the page, told apart by the band kind.
void TfrlDANFeRLRetrato::MontaCanhoto(BandKind tipo) {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    Band& b = relatorio_.addBand(tipo, QStringLiteral("rlbReciboHeader"), 52);
    const double dir = W - 110;
    Caixa(b, QStringLiteral("frmCanhoto"), {0, 0, W, 50});
    Linha(b, QStringLiteral("linDireita"), {dir, 0}, {dir, 50});
    Linha(b, QStringLiteral("linDivisao"), {0, 25}, {dir, 25});
    Linha(b, QStringLiteral("linData"), {120, 25}, {120, 50});
    Texto(b, QStringLiteral("rllRecebemosDe"), {3, 2, dir - 6, 10}, frase, f.legenda);
    Element& resumo = Texto(b, QStringLiteral("rllResumo"), {3, 13, dir - 6, 10}, {}, f.legenda);
    // The reference is used before the next element goes in, because adding elements can move the
    // earlier ones.
    resumo.visible = c.ExibeResumoCanhoto;
    if (c.ExibeResumoCanhoto) {
        // A summary text set by the user replaces the automatic one, which joins the issue date,
        // the recipient and the total of the note.
        resumo.text = !c.TextoResumoCanhoto.isEmpty()
                          ? c.TextoResumoCanhoto
                          : QStringLiteral("EMISSÃO: ") + FormataData(nfe.ide.dhEmi) +
                                QStringLiteral("  -  DEST. / REM.: ") + Qs(nfe.dest.xNome) +
                                QStringLiteral("  -  VALOR TOTAL: R$ ") +
                                FormataBR(nfe.total.ICMSTot.vNF);
    }
    const double yCap = c.ExibeResumoCanhoto ? 28 : 18;
    Texto(b, QStringLiteral("rllDataRecebimento"), {3, yCap, 114, 9},
          QStringLiteral("DATA DE RECEBIMENTO"), f.legenda);
    Texto(b, QStringLiteral("rllIdentificacao"), {123, yCap, dir - 126, 9},
          QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), f.legenda);
    Texto(b, QStringLiteral("rllNFe"), {dir, 2, 110, 16}, QStringLiteral("NF-e"),
          Font{f.valor.family, 12, true}, Align::Center);
    Texto(b, QStringLiteral("rllNumNF0"), {dir, 19, 110, 13}, NumeroNF(nfe.ide.nNF),
          Font{f.valor.family, 8.5, true}, Align::Center);
    Texto(b, QStringLiteral("rllSERIE0"), {dir, 33, 110, 13}, SerieNF(nfe.ide.serie),
          Font{f.valor.family, 8.5, true}, Align::Center);
    // The stub is torn off the first sheet; later pages do not repeat it.
    b.firstPageOnly = true;
}

// Builds the stub that also carries the access key as a barcode, for reading the receipt by
// scanner. Without the summary line the frame shrinks from 85 to 65 px and the dividing line rises
// from 46 to 25, which leaves the barcode nearly the same height.
void TfrlDANFeRLRetrato::MontaCanhotoBarra(BandKind tipo) {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    const double altura = c.ExibeResumoCanhoto ? 85 : 65;
    Band& b = relatorio_.addBand(tipo, QStringLiteral("rlbReciboHeaderBarra"), altura + 2);
    Caixa(b, QStringLiteral("frmCanhoto"), {0, 0, W, altura});
    Texto(b, QStringLiteral("rllRecebemosDe"), {3, 1, W - 6, 10}, frase, f.legenda);
    double divisao = 25;
    if (c.ExibeResumoCanhoto) {
        Texto(b, QStringLiteral("rllResumo"), {3, 16, W - 6, 10},
              !c.TextoResumoCanhoto.isEmpty()
                  ? c.TextoResumoCanhoto
                  : QStringLiteral("EMISSÃO: ") + FormataData(nfe.ide.dhEmi) +
                        QStringLiteral("  -  DEST. / REM.: ") + Qs(nfe.dest.xNome) +
                        QStringLiteral("  -  VALOR TOTAL: R$ ") + FormataBR(nfe.total.ICMSTot.vNF),
              f.legenda);
        divisao = 16 + 20 + 10;
    }
    // Left of this line are the date and signature cells, right of it the barcode. It is a fixed
    // position, so the barcode's width is what follows the page width.
    const double linhaDir = 447;
    Linha(b, QStringLiteral("linDivisao"), {0, divisao}, {linhaDir, divisao});
    Linha(b, QStringLiteral("linDireita"), {linhaDir, divisao}, {linhaDir, altura});
    Linha(b, QStringLiteral("linData"), {120, divisao}, {120, altura});
    Texto(b, QStringLiteral("rllDataRecebimento"), {3, divisao + 1, 114, 9},
          QStringLiteral("DATA DE RECEBIMENTO"), f.legenda);
    Texto(b, QStringLiteral("rllIdentificacao"), {123, divisao + 1, linhaDir - 126, 9},
          QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), f.legenda);
    // Keeps 3 px clear above and below: with the summary 85 - 46 - 6 gives bars 33 px high,
    // without it 65 - 25 - 6 gives 34. The content is the digits of the access key, the same as in
    // the header's barcode.
    b.add(Element::barcodeOf(QStringLiteral("imgBarraCanhoto"),
                             {linhaDir + 3, divisao + 3, W - linhaDir - 8, altura - divisao - 6},
                             report::BarcodeKind::Code128, Qs(SoDigitos(nfe.infNFe.Id))));
    const double y = c.ExibeResumoCanhoto ? divisao / 2 - 5 : 1;
    Texto(b, QStringLiteral("rllNFe"), {450, y, 40, 12}, QStringLiteral("NF-e"),
          Font{f.valor.family, 9, true});
    Texto(b, QStringLiteral("rllNumNF0"), {490, y, 110, 12}, NumeroNF(nfe.ide.nNF),
          Font{f.valor.family, 9, true});
    Texto(b, QStringLiteral("rllSERIE0"), {600, y, W - 600, 12}, SerieNF(nfe.ide.serie),
          Font{f.valor.family, 9});
    b.firstPageOnly = true;
}

// The dashed cut line, in the middle of a 12 px band. It is limited to the first page like the
// stub it separates, otherwise later pages would show a cut line with nothing to cut.
void TfrlDANFeRLRetrato::MontaDivisao(BandKind tipo) {
    Band& b = relatorio_.addBand(tipo, QStringLiteral("rlbDivisaoRecibo"), 12);
    Element& l = Linha(b, QStringLiteral("linCorte"), {0, 6}, {W, 6});
    l.dashed = true;
    b.firstPageOnly = true;
}

// Builds the page header with the emitter, DANFE and access key boxes and two rows of fields.
// Horizontal positions right of the DANFE box derive from W, so the landscape calls it twice, with
// the narrow and then the full width. With rows of 30 px the band is 130 + 60 + 3 = 193 px high.
void TfrlDANFeRLRetrato::MontaEmitente() {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    const double H = 130;
    Band& b =
        relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlbEmitente"), H + 2 * A + 1 + 2);
    // The landscape's emitter box holds a 450 px logo when the logo takes the whole box.
    const double xD = paisagem_ ? 460 : 320, wD = 125, xK = xD + wD + 2, wK = W - xK;
    // On a continuous form the three boxes, the emitter's data and the fixed captions inside the
    // boxes are left out. The variable parts still print: operation type, number, series, page,
    // barcode, key and the field rows below.
    const bool continuo = c.FormularioContinuo;

    // Emitter box.
    Element& logo = b.add(Element::imageOf(QStringLiteral("rliLogo"), {4, 14, 90, 100}));
    // The logo element is added even when there is no image, because it is looked up by name
    // further down. On a continuous form the test stops early and no image is loaded.
    const bool temLogo = !continuo && TDFeReportFortes::CarregaLogo(logo, c.Logo);
    if (!continuo) {
        Caixa(b, QStringLiteral("frmEmitente"), {0, 0, xD - 2, H});
        Texto(b, QStringLiteral("rllIdentificacaoEmitente"), {2, 2, xD - 6, 9},
              QStringLiteral("IDENTIFICAÇAO DO EMITENTE"), f.legenda, Align::Center);
        const double xNome = temLogo ? 98 : 4;
        const QString endereco = EnderecoLinha(nfe.emit.enderEmit.xLgr, nfe.emit.enderEmit.nro,
                                               nfe.emit.enderEmit.xCpl, QStringLiteral(" ")) +
                                 QStringLiteral(" - ") + Qs(nfe.emit.enderEmit.xBairro).trimmed() +
                                 (paisagem_ ? QStringLiteral(" CEP:") : QStringLiteral(" - CEP:")) +
                                 FormataCEP(nfe.emit.enderEmit.CEP) + QStringLiteral(" - ") +
                                 Qs(nfe.emit.enderEmit.xMun) + QStringLiteral(" - ") +
                                 Qs(nfe.emit.enderEmit.UF);
        QString tel = QStringLiteral("TEL: ") + FormataFone(nfe.emit.enderEmit.fone);
        if (!c.Fax.isEmpty()) {
            tel += QStringLiteral(" - FAX: ") + FormataFone(c.Fax.toStdString());
        }
        // Address and telephone are always present; site and e-mail add a line each when filled
        // in, so the block has two to four lines.
        QStringList linhas{endereco, tel};
        if (!c.Site.isEmpty()) {
            linhas << c.Site;
        }
        if (!c.Email.isEmpty()) {
            linhas << c.Email;
        }
        Element& nome = b.add(
            Element::memo(QStringLiteral("rlmEmitente"), {xNome, 14, xD - 6 - xNome, 30},
                          c.NomeEmitenteImpresso(nfe.emit.xNome, nfe.emit.xFant), f.nome, false));
        nome.align = Align::Center;
        // The landscape keeps the address beside the logo's place whether a logo loads or not.
        const double xEnd = paisagem_ ? 98 : xNome;
        // The last element added to the emitter box, so this reference stays good through the
        // adjustments below, while the logo and the name have to be fetched again.
        Element& end = b.add(Element::memo(QStringLiteral("rlmEndereco"),
                                           {xEnd, 46, xD - 6 - xEnd, H - 15 - 46},
                                           linhas.join(u'\n'), f.endereco, false));
        end.align = Align::Center;
        // Looked up again: adding elements moves the earlier ones.
        Element& imagem = b.element(QStringLiteral("rliLogo"));
        Element& razao = b.element(QStringLiteral("rlmEmitente"));
        // The landscape's emitter box has no room for the logo over the name.
        if (c.LogoemCima && !paisagem_) {
            imagem.rect = {8, 16, 258, 42};
            razao.rect = {8, 58, 255, 28};
            end.rect = {8, 80, 255, H - 95};
        }
        // The logo takes the whole box and hides the name and address, which is why it also
        // requires that an image was really loaded: otherwise the box would show no emitter at
        // all. Coming after the logo-on-top case, its rectangle wins when both settings are on.
        if (c.ExpandeLogoMarca && temLogo) {
            razao.visible = false;
            end.visible = false;
            imagem.rect = {2, 14, paisagem_ ? 450.0 : 268.0, 101};
            imagem.stretch = true;
        }
    }

    // DANFE box.
    if (!continuo) {
        Caixa(b, QStringLiteral("frmDANFE"), {xD, 0, wD, H});
        Texto(b, QStringLiteral("rllDANFE"), {xD, 4, wD, 16}, QStringLiteral("DANFE"),
              Font{f.valor.family, 12, true}, Align::Center);
        Texto(b, QStringLiteral("rllDocumento1"), {xD, 22, wD, 9},
              QStringLiteral("DOCUMENTO AUXILIAR DA"), f.legenda, Align::Center);
        Texto(b, QStringLiteral("rllDocumento2"), {xD, 31, wD, 9},
              QStringLiteral("NOTA FISCAL ELETRÔNICA"), f.legenda, Align::Center);
        Texto(b, QStringLiteral("rllEntrada"), {xD + 10, 46, 70, 9}, QStringLiteral("0 - ENTRADA"),
              f.legenda);
        Texto(b, QStringLiteral("rllSaida"), {xD + 10, 56, 70, 9}, QStringLiteral("1 - SAÍDA"),
              f.legenda);
        Caixa(b, QStringLiteral("frmTipoNF"), {xD + 88, 45, 20, 20});
    }
    // Prints the operation type inside the small square beside the "0 - ENTRADA" and "1 - SAÍDA"
    // captions. It is outside the test above, so it also prints on a continuous form, which has no
    // square.
    Texto(b, QStringLiteral("rllTipoEntradaSaida"), {xD + 88, 45, 20, 20},
          Qs(std::string(TipoOperacaoNFParaTexto(nfe.ide.tpNF))), Font{f.valor.family, 11, true},
          Align::Center)
        .valign = report::VAlign::Center;
    // Courier's wide figures: the landscape's number is 2 points smaller and 1 px lower.
    const bool courier = paisagem_ && c.Fonte.Nome == nfCourierNew;
    Texto(b, QStringLiteral("rllNumNF1"), {xD, courier ? 73.0 : 72.0, wD, 14},
          paisagem_ ? QStringLiteral("Nº ") + FormataNumeroNF(nfe.ide.nNF) : NumeroNF(nfe.ide.nNF),
          Font{f.valor.family, courier ? 7.0 : 9.0, true}, Align::Center);
    // The landscape shows the series without padding, so series 1 reads "SÉRIE 1" there and "SÉRIE
    // 001" in the portrait.
    Texto(b, QStringLiteral("rllSERIE1"), {xD, 87, wD, 14},
          paisagem_ ? QStringLiteral("SÉRIE ") + QString::number(nfe.ide.serie)
                    : SerieNF(nfe.ide.serie),
          Font{f.valor.family, 9, true}, Align::Center);
    Texto(b, QStringLiteral("rllFL"), {xD + 20, 102, 30, 13}, QStringLiteral("FL."),
          Font{f.valor.family, 8.5, true}, Align::Right);
    b.add(Element::systemField(QStringLiteral("rllPageNumber"), {xD + 53, 102, 60, 13},
                               SystemField::PageOfPages, Font{f.valor.family, 8.5, true}));

    // Access key box.
    if (!continuo) {
        Caixa(b, QStringLiteral("frmChave"), {xK, 0, wK, H});
    }
    // The status text takes the same area as the barcode, in light grey and added ahead of it, and
    // is hidden when there is no status to show.
    Element& status = Texto(b, QStringLiteral("rllStatus"), {xK, 4, wK, 36}, sit.status,
                            Font{f.valor.family, 15, true}, Align::Center);
    status.valign = report::VAlign::Center;
    status.color = 0xFFB0B0B0;
    status.visible = !sit.status.isEmpty();
    const QString digitos = Qs(SoDigitos(nfe.infNFe.Id));
    // Leaves 10 px on each side of the bars and stops at 300 px. With a content width of 756 px
    // the portrait's key box is 756 - 447 = 309 px wide, so the bars take 289.
    const double wBarras = std::min(wK - 20, 300.0);
    b.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"),
                             {xK + (wK - wBarras) / 2, 5, wBarras, 34},
                             report::BarcodeKind::Code128, digitos));
    if (!continuo) {
        Texto(b, QStringLiteral("rllChaveAcesso"), {xK + 3, 42, wK - 6, 9},
              QStringLiteral("CHAVE DE ACESSO"), f.legenda);
    }
    const QString chave = FormataChave(nfe.infNFe.Id);
    Font fc{f.valor.family, 8.5, true};
    // The size starts at 8.5 and is fitted to the box, so that the formatted key stays on one line
    // whatever the font family.
    fc.pointSize = TamanhoQueCabe(chave, fc, wK - (paisagem_ ? 10 : 20));
    Texto(b, QStringLiteral("rllChave"), {xK + 3, 51, wK - 6, 13}, chave, fc, Align::Center);
    if (sit.portal && paisagem_) {
        Texto(b, QStringLiteral("rllConsulta1"), {xK + 3, 70, wK - 6, 10},
              QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), f.item,
              Align::Center);
        Texto(b, QStringLiteral("rllConsulta2"), {xK + 3, 81, wK - 6, 10},
              QLatin1String(kPortal) + QStringLiteral(" ou no site da Sefaz autorizadora"), f.item,
              Align::Center);
    } else if (sit.portal) {
        Texto(b, QStringLiteral("rllConsulta1"), {xK + 3, 70, wK - 6, 10},
              QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), f.item,
              Align::Center);
        Texto(b, QStringLiteral("rllConsulta2"), {xK + 3, 81, wK - 6, 10}, QLatin1String(kPortal),
              f.item, Align::Center);
        Texto(b, QStringLiteral("rllConsulta3"), {xK + 3, 92, wK - 6, 10},
              QStringLiteral("ou no site da Sefaz Autorizadora"), f.item, Align::Center);
    }
    // Code 128 packs two digits into an 11-module symbol, hence 5.5 modules a digit plus 35 for
    // start, check and stop. The 44-digit key takes 277 modules and the 36 contingency digits 233,
    // so beside a 289 px key barcode this one is about 243 px wide. It uses the same height range
    // as the portal lines, so the layout counts on the two flags not being set together.
    if (sit.segundaBarra) {
        // Same module width as the key's barcode, so that both keep their quiet zones.
        const double w = wBarras * (sit.dadosContingencia.size() * 5.5 + 35) / (44 * 5.5 + 35);
        b.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarrasFS"),
                                 {xK + (wK - w) / 2, 70, w, 34}, report::BarcodeKind::Code128,
                                 sit.dadosContingencia));
    }

    // Field rows.
    const int red = ReducaoPDF;
    Campo(b, QStringLiteral("NatOp"), {0, H, xK, A}, QStringLiteral("NATUREZA DE OPERAÇÃO"),
          Qs(nfe.ide.natOp), f, Align::Left, red);
    // The box is drawn even when there is no protocol to show; caption and value are then empty,
    // and the row keeps its shape.
    Campo(b, QStringLiteral("Protocolo"), {xK, H, wK, A},
          sit.protocoloVisivel ? sit.legendaProtocolo : QString(),
          sit.protocoloVisivel ? sit.valorProtocolo : QString(), f, Align::Center);
    const double t = W / 3;
    Campo(b, QStringLiteral("IE"), {0, H + A, t, A}, QStringLiteral("INSCRIÇÃO ESTADUAL"),
          Qs(nfe.emit.IE), f, Align::Left, red);
    Campo(b, QStringLiteral("IEST"), {t, H + A, t, A},
          QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), Qs(nfe.emit.IEST), f, Align::Left,
          red);
    Campo(b, QStringLiteral("CNPJ"), {2 * t, H + A, W - 2 * t, A}, QStringLiteral("CNPJ / CPF"),
          FormataCNPJCPF(nfe.emit.CNPJouCPF), f, Align::Left, red);
}

// The landscape's stub: a strip of rotated texts down the left edge of the first page.
void TfrlDANFeRLRetrato::MontaCanhotoLateral(Band& b) {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    const report::PageSetup& p = relatorio_.page;
    // The stub runs down the whole printable height, far beyond the bottom of the emitter band
    // that holds it. As that band prints on page 1 alone, the stub does too.
    const double h = report::mmToPx(p.pageHeightMm() - p.marginTopMm - p.marginBottomMm);
    // The emitter's own elements have already been shifted by Prepara; from this index on are the
    // stub's, which the loop at the end shifts.
    const size_t primeiro = b.elements.size();
    // Beside the bands: left of them (cut line on the right), or right of them.
    const double x = x1 > 0 ? -kLarguraCanhoto : W + kLarguraCanhoto - 57;
    // The cut line falls in the middle of the 16 px gap. On the left the stub is set at -73 and
    // the line at -8, which the final shift of 73 turns into 0 to 57 and 65; on the right the line
    // is at W + 8 and the stub starts at W + 16.
    const double corteX = x1 > 0 ? -8 : W + 8;
    Caixa(b, QStringLiteral("frmCanhotoLateral"), {x, 0, 57, h});
    // Width of the part that holds the rotated sentence, with room for a second line of text when
    // the summary is shown.
    const double linha = c.ExibeResumoCanhoto ? 25 : 15;
    // Down the strip there are three stretches: signature to h - 330, date from there to h - 120,
    // and the number cell in the last 120 px. This line stops at the number cell, which uses the
    // full width of the stub.
    Linha(b, QStringLiteral("linCanhotoInterna"), {x + linha, 0}, {x + linha, h - 120});
    Linha(b, QStringLiteral("linCanhotoData"), {x + linha, h - 330}, {x + 57, h - 330});
    Linha(b, QStringLiteral("linCanhotoNumero"), {x, h - 120}, {x + 57, h - 120});
    // Adds a rotated, centred text. The rectangle is the space taken on the page, so it is tall
    // and narrow, and the text's length is limited by its height.
    auto girado = [&](const QString& nome, QRectF r, const QString& texto, const Font& fonte) {
        Element& e = Texto(b, nome, r, texto, fonte, Align::Center);
        e.rotation = 90;
        e.valign = report::VAlign::Center;
        return &e;
    };
    girado(QStringLiteral("rllRecebemosDeLateral"), {x + 1, 0, 11, h - 120}, frase, f.legenda);
    if (c.ExibeResumoCanhoto) {
        girado(QStringLiteral("rllResumoLateral"), {x + 12, 0, 11, h - 120},
               !c.TextoResumoCanhoto.isEmpty()
                   ? c.TextoResumoCanhoto
                   : QStringLiteral("EMISSÃO: ") + FormataData(nfe.ide.dhEmi) +
                         QStringLiteral("  -  DEST. / REM.: ") + Qs(nfe.dest.xNome) +
                         QStringLiteral("  -  VALOR TOTAL: R$ ") + FormataBR(nfe.total.ICMSTot.vNF),
               f.legenda);
    }
    girado(QStringLiteral("rllDataRecebimentoLateral"), {x + linha + 3, h - 330, 10, 210},
           QStringLiteral("DATA DE RECEBIMENTO"), f.legenda);
    girado(QStringLiteral("rllIdentificacaoLateral"), {x + linha + 3, 0, 10, h - 330},
           QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), f.legenda);
    girado(QStringLiteral("rllNFeLateral"), {x + 2, h - 118, 16, 116}, QStringLiteral("NF-e"),
           Font{f.valor.family, 10, true});
    girado(QStringLiteral("rllNumNF0"), {x + 20, h - 118, 16, 116},
           QStringLiteral("Nº ") + FormataNumeroNF(nfe.ide.nNF), Font{f.valor.family, 8, true});
    girado(QStringLiteral("rllSERIE0"), {x + 38, h - 118, 16, 116},
           QStringLiteral("SÉRIE ") + QString::number(nfe.ide.serie),
           Font{f.valor.family, 8, true});
    Element& corte = Linha(b, QStringLiteral("linCorteLateral"), {corteX, 0}, {corteX, h});
    corte.dashed = true;
    // Turns positions relative to the bands into page positions; with the stub on the right x1 is
    // 0 and nothing moves.
    for (size_t i = primeiro; i < b.elements.size(); ++i) {
        b.elements[i].rect.translate(x1, 0);
    }
}

// Counts the report's pages (this band heads each of them) and places the watermark: centred
// on the items, between their header and the page's footers (the landscape keeps it at fixed
// heights, 427 px from the top on page 1 and 300 px after).
void TfrlDANFeRLRetrato::MontaMarcaDagua() {
    // Zero height keeps this band from pushing the others down, and being the first header makes
    // its top the top of the page content, so the image can be placed in page coordinates.
    Band& b = relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlbMarcaDagua"), 0);
    Element& marca = b.add(Element::imageOf(QStringLiteral("rliMarcaDagua1"), {0, 0, 336, 234}));
    // The load is tried once the path is known to be a file, and the image stays hidden when
    // either test fails. The band itself is still needed, since its handler counts the pages.
    marca.visible =
        QFileInfo(Componente->MarcadAgua).isFile() && marca.loadImageFile(Componente->MarcadAgua);
    b.beforePrint = [this](Band& band, report::Context&) {
        ++paginas;
        const bool primeira = paginas == 1;
        Element& e = band.elements.front();
        if (paisagem_) {
            // Centres the image across the bands: beside the stub on page 1, over the full width
            // on later pages.
            const double x = primeira ? x1 : 0, w = primeira ? W : WTotal;
            e.rect.moveTo(x + (w - 336) / 2, primeira ? 427 : 300);
            return;
        }
        // Adds up what stands above and below the items on this page, from the current heights of
        // the bands. Bands that are hidden or limited to page 1 take no space where they do not
        // print, and title bands count on page 1 alone.
        double topo = 0, rodape = 0;
        for (const auto& bp : relatorio_.bands()) {
            const Band& o = *bp;
            if (!o.visible || (o.firstPageOnly && !primeira)) {
                continue;
            }
            switch (o.kind) {
                case BandKind::Title:
                    topo += primeira ? o.height : 0;
                    break;
                case BandKind::PageHeader:
                case BandKind::ColumnHeader:
                    topo += o.height;
                    break;
                case BandKind::PageFooter:
                    rodape += o.height;
                    break;
                default:
                    break;
            }
        }
        const report::PageSetup& p = relatorio_.page;
        const double corpo = report::mmToPx(p.pageHeightMm() - p.marginTopMm - p.marginBottomMm);
        // Centres the 234 px image between the end of the headers and the start of the footers.
        // With headers of 500, a body of 1000 and footers of 150 the top is (500 + 1000 - 150 -
        // 234) / 2 = 558, which leaves 58 px free on both sides.
        e.rect.moveTo((W - 336) / 2, (topo + corpo - rodape - 234) / 2);
    };
}

// A block title over a band of boxed rows (portrait), or rotated at their left (landscape,
// placed by Secao once the band's height is known). Returns where the boxes start.
double TfrlDANFeRLRetrato::TituloBloco(Band& b, const QString& titulo, const QString& lateral) {
    if (paisagem_) {
        // Nothing is drawn yet: the title is left for Secao, which knows the height of the boxes
        // once the block is complete. A shorter or two-line wording is preferred where the caller
        // gives one.
        titulosLaterais[&b] = lateral.isEmpty() ? titulo : lateral;
        return 0;
    }
    Texto(b, QStringLiteral("rllTitulo"), {0, 1, 500, 10}, titulo, f.titulo);
    return T;
}

// Builds the bands of one block; the landscape narrows them by the rotated title's width and
// sets them beside the stub of page 1 (the blocks print on page 1 only).
void TfrlDANFeRLRetrato::Secao(const std::function<void()>& monta) {
    // Bands from this index on are the ones added by the block. There may be none, since a block
    // without data returns without adding a band, and then the loop below does nothing.
    const size_t antes = relatorio_.bands().size();
    if (!paisagem_) {
        monta();
        return;
    }
    const double w1 = W;
    // The block draws itself in a width reduced by the title strip, and W goes back to its earlier
    // value before the next block.
    W = w1 - kLarguraTituloLateral;
    monta();
    W = w1;
    for (size_t i = antes; i < relatorio_.bands().size(); ++i) {
        Band& b = *relatorio_.bands()[i];
        // Makes room for the stub, if it is on the left, and for the title strip. The title is
        // added after this shift, so its own position already includes x1.
        Desloca(b, x1 + kLarguraTituloLateral);
        const auto t = titulosLaterais.find(&b);
        if (t == titulosLaterais.end()) {
            continue;
        }
        // Finds the lowest edge of the band's boxes, so the title is centred on them and not on
        // the spare pixels at the foot of the band.
        double altura = 0;
        for (const Element& e : b.elements) {
            if (e.kind == report::ElementKind::Box) {
                altura = std::max(altura, e.rect.bottom());
            }
        }
        Font fonte = f.titulo;
        fonte.family = QStringLiteral("Arial");
        fonte.pointSize = 8;
        fonte.bold = true;
        // Short boxes (one row of the invoice) take a smaller size than 8 points.
        for (const QString& linha : t->second.split(u'\n')) {
            // Each line is fitted starting from the size left by the one before, so the size that
            // remains suits all lines of the title. The length available is the height of the
            // boxes, as the text is rotated.
            fonte.pointSize = TamanhoQueCabe(linha, fonte, altura - 5);
        }
        Element& e = Texto(b, QStringLiteral("rllTituloLateral"),
                           {x1 + 2, 1, kLarguraTituloLateral - 4, altura - 3}, t->second, fonte,
                           Align::Center);
        e.rotation = 90;
        e.valign = report::VAlign::Center;
    }
}

// Page 1 is done: the stub and its cut line are gone, the bands that go on take their width.
void TfrlDANFeRLRetrato::AlargaSemCanhoto() {
    // Gives the stub's 73 px to the description column. With the stub on the left, edges up to
    // xAlarga move 73 px left and the others stay; with it on the right, the first stay and the
    // others move 73 px right. Both ways the columns beside the description keep their widths.
    const double esquerda = x1 > 0 ? -kLarguraCanhoto : 0;
    const double direita = x1 > 0 ? 0 : kLarguraCanhoto;
    for (auto& par : seguemCanhoto) {
        for (Element& e : par.first->elements) {
            // The two edges of an element are judged separately: the description text has one on
            // each side of the limit and grows, a narrow column has both on the same side and just
            // moves, and the row's background and base line stretch across the page.
            const double l = e.rect.left(), r = e.rect.right();
            e.rect.setLeft(l + (l <= xAlarga ? esquerda : direita));
            e.rect.setRight(r + (r <= xAlarga ? esquerda : direita));
        }
    }
}

// Three rows of recipient data. The narrower fields have fixed widths counted from the right edge,
// and the first field of each row takes what is left, so a wider page benefits name, address and
// city.
void TfrlDANFeRLRetrato::MontaDestinatario() {
    const TNFe& nfe = *NFe;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlbDestinatario"), T + 3 * A + 3);
    const double y = TituloBloco(b, QStringLiteral("DESTINATÁRIO / REMETENTE"),
                                 QStringLiteral("DESTINATÁRIO\n/ REMETENTE"));
    const int red = ReducaoPDF;
    const auto& d = nfe.dest;
    const auto& e = d.enderDest;
    Campo(b, QStringLiteral("DestNome"), {0, y, W - 230, A}, QStringLiteral("NOME / RAZÃO SOCIAL"),
          Qs(d.xNome), f, Align::Left, red);
    // A foreign recipient's identification takes the place of the CNPJ or CPF when it is filled
    // in.
    Campo(b, QStringLiteral("DestCNPJ"), {W - 230, y, 130, A}, QStringLiteral("CNPJ / CPF"),
          d.idEstrangeiro.empty() ? FormataCNPJCPF(d.CNPJouCPF) : Qs(d.idEstrangeiro), f,
          Align::Center);
    Campo(b, QStringLiteral("DestEmissao"), {W - 100, y, 100, A}, QStringLiteral("DATA DA EMISSÃO"),
          FormataData(nfe.ide.dhEmi), f, Align::Center);
    Campo(b, QStringLiteral("DestEndereco"), {0, y + A, W - 330, A}, QStringLiteral("ENDEREÇO"),
          EnderecoLinha(e.xLgr, e.nro, e.xCpl, QStringLiteral(" ")), f, Align::Left, red);
    Campo(b, QStringLiteral("DestBairro"), {W - 330, y + A, 130, A},
          QStringLiteral("BAIRRO / DISTRITO"), Qs(e.xBairro), f, Align::Left, red);
    Campo(b, QStringLiteral("DestCEP"), {W - 200, y + A, 100, A}, QStringLiteral("CEP"),
          FormataCEP(e.CEP), f, Align::Center);
    Campo(b, QStringLiteral("DestSaida"), {W - 100, y + A, 100, A},
          QStringLiteral("DATA SAÍDA / ENTRADA"), FormataData(nfe.ide.dhSaiEnt), f, Align::Center);
    Campo(b, QStringLiteral("DestMunicipio"), {0, y + 2 * A, W - 380, A},
          QStringLiteral("MUNICÍPIO"), Qs(e.xMun), f, Align::Left, red);
    Campo(b, QStringLiteral("DestFone"), {W - 380, y + 2 * A, 130, A}, QStringLiteral("FONE / FAX"),
          FormataFone(e.fone), f, Align::Center);
    Campo(b, QStringLiteral("DestUF"), {W - 250, y + 2 * A, 30, A}, QStringLiteral("UF"), Qs(e.UF),
          f, Align::Center);
    Campo(b, QStringLiteral("DestIE"), {W - 220, y + 2 * A, 120, A},
          QStringLiteral("INSCRIÇÃO ESTADUAL"), Qs(d.IE), f, Align::Center);
    QString hora;
    // Version 2.0 of the document keeps the time of departure in a field of its own; the other
    // versions have it within the departure date.
    const TDateTime saida = nfe.infNFe.ObtemVersao() != 2.0 ? nfe.ide.dhSaiEnt : nfe.ide.hSaiEnt;
    // A value of 0 means no departure was given. A time of exactly 00:00:00 also leaves the box
    // empty, since it cannot be told from a date without a time.
    if (saida.valor != 0) {
        const PartesDataHora p = DecodificaDataHora(saida);
        if (p.hora || p.minuto || p.segundo) {
            hora = FormataHora(saida);
        }
    }
    Campo(b, QStringLiteral("DestHora"), {W - 100, y + 2 * A, 100, A},
          QStringLiteral("HORA DA SAÍDA"), hora, f, Align::Center);
}

void TfrlDANFeRLRetrato::MontaLocal(const TLocal& l, const QString& nome, const QString& titulo) {
    // The street decides whether the place exists: without it the block is left out, even if other
    // fields are filled in.
    if (l.xLgr.empty()) {
        return;
    }
    Band& b = relatorio_.addBand(BandKind::Title, nome, T + (paisagem_ ? 2 : 3) * A + 3);
    const double y = TituloBloco(b, titulo,
                                 nome == QLatin1String("rlbRetirada")
                                     ? QStringLiteral("INFORMAÇÕES\nDE RETIRADA")
                                     : QStringLiteral("INFORMAÇÕES\nDE ENTREGA"));
    const int red = ReducaoPDF;
    // Both layouts of a field side by side: three rows in the portrait, two in the landscape,
    // where the telephone goes up to the first row and city and state to the second. In each
    // layout the fields of a row meet edge to edge and end at W, so changing one width means
    // changing its neighbour.
    struct Lugar {
        const char* sufixo;
        QString legenda, valor;
        Align alinha;
        QRectF retrato, paisagem;  // the wide page holds the place in two rows
    };
    const Lugar lugares[] = {
        {"Nome",
         QStringLiteral("NOME / RAZÃO SOCIAL"),
         Qs(l.xNome),
         Align::Left,
         {0, y, W - 290, A},
         {0, y, W - 400, A}},
        {"CNPJ",
         QStringLiteral("CNPJ / CPF"),
         FormataCNPJCPF(l.CNPJouCPF),
         Align::Center,
         {W - 290, y, 150, A},
         {W - 400, y, 140, A}},
        {"IE",
         QStringLiteral("INSCRIÇÃO ESTADUAL"),
         Qs(l.IE),
         Align::Center,
         {W - 140, y, 140, A},
         {W - 260, y, 130, A}},
        {"Endereco",
         QStringLiteral("ENDEREÇO"),
         EnderecoLinha(l.xLgr, l.nro, l.xCpl, QStringLiteral(" - ")),
         Align::Left,
         {0, y + A, W - 290, A},
         {0, y + A, W - 500, A}},
        {"Bairro",
         QStringLiteral("BAIRRO / DISTRITO"),
         Qs(l.xBairro),
         Align::Left,
         {W - 290, y + A, 190, A},
         {W - 500, y + A, 170, A}},
        {"CEP",
         QStringLiteral("CEP"),
         FormataCEP(l.CEP),
         Align::Center,
         {W - 100, y + A, 100, A},
         {W - 330, y + A, 80, A}},
        {"Municipio",
         QStringLiteral("MUNICÍPIO"),
         Qs(l.xMun),
         Align::Left,
         {0, y + 2 * A, W - 290, A},
         {W - 250, y + A, 210, A}},
        {"UF",
         QStringLiteral("UF"),
         Qs(l.UF),
         Align::Center,
         {W - 290, y + 2 * A, 40, A},
         {W - 40, y + A, 40, A}},
        {"Fone",
         QStringLiteral("TELEFONE / FAX"),
         FormataFone(l.fone),
         Align::Center,
         {W - 250, y + 2 * A, 250, A},
         {W - 130, y, 130, A}},
    };
    for (const Lugar& c : lugares) {
        // The element name starts with the block's name, so pick-up and delivery fields keep
        // distinct names although the suffixes repeat. The PDF reduction goes to the left-aligned
        // fields, which hold free text.
        Campo(b, nome + QLatin1String(c.sufixo), paisagem_ ? c.paisagem : c.retrato, c.legenda,
              c.valor, f, c.alinha, c.alinha == Align::Left ? red : 0);
    }
}

void TfrlDANFeRLRetrato::MontaFatura() {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    const TFat& fat = nfe.cobr.fat;
    bool mostra = c.ExibeCampoFatura;
    QString pagamento;
    // From version 4.0 the payment indicator is not consulted, and the block depends on there
    // being an invoice number. In earlier versions cash and term payments show the block even
    // without an invoice, while any other indicator requires one. ExibeCampoFatura switched off
    // hides it in all cases.
    if (nfe.infNFe.ObtemVersao() >= 4.0) {
        pagamento = QStringLiteral("DADOS DA FATURA");
        mostra = mostra && !fat.nFat.empty();
    } else {
        switch (nfe.ide.indPag) {
            case cpVista:
                pagamento = paisagem_ ? QStringLiteral("PAGAMENTO À VISTA")
                                      : QStringLiteral("PAGAMENTO A VISTA");
                break;
            case cpPrazo:
                pagamento = QStringLiteral("PAGAMENTO A PRAZO");
                break;
            default:
                pagamento = QStringLiteral("OUTROS");
                mostra = mostra && !fat.nFat.empty();
                break;
        }
    }
    if (!mostra) {
        return;
    }
    // The landscape's box is 4 px taller than its row.
    const double alto = paisagem_ ? A + 4 : A;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlbFaturaReal"),
                                 T + alto + (paisagem_ ? 2 : 3));
    const double y = TituloBloco(b, QStringLiteral("FATURA"));
    Caixa(b, QStringLiteral("frmFatura"), {0, y, W, alto});
    Texto(b, QStringLiteral("rllPagamento"), {3, y + 1, 250, 9}, QStringLiteral("PAGAMENTO"),
          f.legenda);
    Texto(b, QStringLiteral("rllFormaPagamento"), {3, y + 10, 250, A - 11}, pagamento, f.valor)
        .valign = report::VAlign::Bottom;
    // Without an invoice number the block ends here and shows the payment form alone.
    if (fat.nFat.empty()) {
        return;
    }
    const double xs[] = {264, 439, 541, 652};
    const QString caps[] = {QStringLiteral("NÚMERO"), QStringLiteral("VALOR ORIGINAL"),
                            QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR LÍQUIDO")};
    const QString vals[] = {Qs(fat.nFat), FormataBR(fat.vOrig), FormataBR(fat.vDesc),
                            FormataBR(fat.vLiq)};
    for (int i = 0; i < 4; ++i) {
        // The positions are drawn for a width of 756 px and scaled to the real one. The fourth
        // column has no successor, so it runs to the right edge.
        const double x = xs[i] * W / 756;
        const double w = (i < 3 ? xs[i + 1] * W / 756 : W) - x - 4;
        Texto(b, QStringLiteral("rllFat%1").arg(i), {x, y + 1, w, 9}, caps[i], f.legenda);
        Texto(b, QStringLiteral("rllFatValor%1").arg(i), {x, y + 10, w, A - 11}, vals[i], f.valor)
            .valign = report::VAlign::Bottom;
    }
}

void TfrlDANFeRLRetrato::MontaDuplicatas() {
    const TNFe& nfe = *NFe;
    const size_t porLinha = paisagem_ ? 5 : 4;
    const double passo = paisagem_ ? 12 : 13;
    // The grid holds at most 60 instalments in the portrait and 15 in the landscape; those beyond
    // the limit are not printed.
    const size_t n = std::min<size_t>(nfe.cobr.dup.Count(), paisagem_ ? 15 : 60);
    if (n == 0) {
        return;
    }
    // Rounds up to whole rows: 7 instalments at 4 a row give (7 + 3) / 4 = 2 rows, and the grid is
    // then 13 + 27 = 40 px high in the portrait.
    const size_t linhas = (n + porLinha - 1) / porLinha;
    const double alt = static_cast<double>(linhas - 1) * passo + 27;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlbFatura"),
                                 T + alt + (paisagem_ ? 1 : 6));
    // Up to five instalments fill a single landscape row, whose box is 27 px high and too short
    // for the full word when rotated.
    const double y =
        TituloBloco(b, paisagem_ ? (n < 6 ? QStringLiteral("DUPL") : QStringLiteral("DUPLICATA"))
                                 : QStringLiteral("DUPLICATAS"));
    Caixa(b, QStringLiteral("frmDuplicatas"), {0, y, W, alt});
    const double cw = W / static_cast<double>(porLinha);
    for (size_t col = 0; col < porLinha; ++col) {
        const double x = col * cw;
        if (col > 0) {
            Linha(b, QStringLiteral("linDup%1").arg(col), {x, y}, {x, y + alt});
        }
        Texto(b, QStringLiteral("capDupNum%1").arg(col), {x + 3, y + 1, 60, 9},
              QStringLiteral("Nº DUPLICATA"), f.legenda);
        Texto(b, QStringLiteral("capDupVenc%1").arg(col), {x + 66, y + 1, 56, 9},
              QStringLiteral("VENC."), f.legenda);
        Texto(b, QStringLiteral("capDupValor%1").arg(col), {x + 120, y + 1, cw - 124, 9},
              QStringLiteral("VALOR"), f.legenda, Align::Right);
    }
    for (size_t i = 0; i < n; ++i) {
        const auto& d = nfe.cobr.dup[i];
        // Fills the grid row by row. In the portrait the sixth instalment (i = 5) falls in the
        // second column of the second row, at 12 + 13 = 25 px from the top of the box.
        const double x = static_cast<double>(i % porLinha) * cw;
        const double yy = y + 12 + static_cast<double>(i / porLinha) * passo;
        const QString k = QString::number(i + 1);
        Texto(b, QStringLiteral("rllNumDup") + k, {x + 3, yy, 62, 12}, Qs(d.nDup), f.item);
        Texto(b, QStringLiteral("rllVencDup") + k, {x + 60, yy, 60, 12}, FormataData(d.dVenc),
              f.item);
        Texto(b, QStringLiteral("rllValorDup") + k, {x + 120, yy, cw - 124, 12}, FormataBR(d.vDup),
              f.item, Align::Right);
    }
    if (paisagem_) {
        // Nothing in the grid outgrows the other fields' size by more than a point.
        const TFonte& fonte = Componente->Fonte;
        // Runs before Secao adds the rotated title, so the title keeps its own size. An element
        // that is reduced also takes the weight set for the other fields.
        for (Element& e : b.elements) {
            if (e.font.pointSize > fonte.TamanhoFonteDemaisCampos + 1) {
                e.font.pointSize = fonte.TamanhoFonteDemaisCampos + 1;
                e.font.bold = fonte.Negrito;
            }
        }
    }
}

void TfrlDANFeRLRetrato::MontaImposto() {
    const TNFe& nfe = *NFe;
    const auto& t = nfe.total.ICMSTot;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlbImposto"), T + 2 * A + 3);
    const double y =
        TituloBloco(b, QStringLiteral("CÁLCULO DO IMPOSTO"), QStringLiteral("CÁLCULO\nDO IMPOSTO"));
    const double k = W / 756;
    const bool trib = t.vTotTrib > Currency(0);
    // The band and its title are common to both layouts; from here the landscape uses its own
    // fixed positions and the rest of this method serves the portrait.
    if (paisagem_) {
        MontaImpostoPaisagem(b, trib);
        return;
    }
    // One left edge for each box of the first row: six when the approximate taxes are shown, five
    // when not. The number must match the fields put in linha1 below. The last box has no
    // following edge and runs to W.
    std::vector<double> div = trib ? std::vector<double>{0, 112, 228, 344, 460, 573}
                                   : std::vector<double>{0, 141, 285, 429, 573};
    std::vector<std::pair<QString, QString>> linha1{
        {QStringLiteral("BASE DE CÁLCULO DO ICMS"), FormataBR(t.vBC)},
        {QStringLiteral("VALOR DO ICMS"), FormataBR(t.vICMS)},
        {paisagem_ ? QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO")
                   : QStringLiteral("BASE CÁLC. ICMS SUBST."),
         FormataBR(t.vBCST)},
        {paisagem_ ? QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO")
                   : QStringLiteral("VALOR DO ICMS SUBST."),
         FormataBR(t.vST)}};
    if (trib) {
        linha1.push_back({paisagem_ ? QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS")
                                    : QStringLiteral("VALOR APROX. DOS TRIBUTOS"),
                          FormataBR(t.vTotTrib)});
    }
    linha1.push_back({QStringLiteral("VALOR TOTAL DOS PRODUTOS"), FormataBR(t.vProd)});
    for (size_t i = 0; i < linha1.size(); ++i) {
        const double x = div.size() > i ? div[i] * k : 573 * k;
        const double fim = i + 1 < div.size() ? div[i + 1] * k : W;
        Campo(b, QStringLiteral("Imp1_%1").arg(i), {x, y, fim - x, A}, linha1[i].first,
              linha1[i].second, f, Align::Right);
    }
    const std::pair<QString, QString> linha2[] = {
        {QStringLiteral("VALOR DO FRETE"), FormataBR(t.vFrete)},
        {QStringLiteral("VALOR DO SEGURO"), FormataBR(t.vSeg)},
        {QStringLiteral("DESCONTO"), FormataBR(t.vDesc)},
        {paisagem_ ? QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS")
                   : QStringLiteral("OUTRAS DESP. ACESS."),
         FormataBR(t.vOutro)},
        {QStringLiteral("VALOR DO IPI"), FormataBR(t.vIPI)},
        {QStringLiteral("VALOR TOTAL DA NOTA"), FormataBR(t.vNF)}};
    const double d2[] = {0, 112, 228, 344, 460, 573, 756};
    for (int i = 0; i < 6; ++i) {
        const double x = d2[i] * k;
        const double fim = i < 5 ? d2[i + 1] * k : W;
        Campo(b, QStringLiteral("Imp2_%1").arg(i), {x, y + A, fim - x, A}, linha2[i].first,
              linha2[i].second, f, Align::Right);
    }
}

// The landscape's boxes stand at fixed places from the band's left edge (the rotated title
// takes its first 32 px): the approximate taxes get a box of their own only when there are any.
void TfrlDANFeRLRetrato::MontaImpostoPaisagem(Band& b, bool trib) {
    const auto& t = NFe->total.ICMSTot;
    // Secao has already taken the title strip off W, so adding it back gives the right edge in the
    // same coordinates as the fixed positions.
    const double x0 = kLarguraTituloLateral, fim = W + x0;
    // These lists hold the edges of the boxes, so they need one entry more than there are fields:
    // seven for six boxes with the approximate taxes, six for five without.
    const std::vector<double> div1 = trib ? std::vector<double>{x0, 182, 334, 486, 638, 789, fim}
                                          : std::vector<double>{x0, 219, 409, 599, 789, fim};
    const std::vector<double> div2{x0, 182, 334, 486, 638, 789, fim};
    std::vector<std::pair<QString, QString>> linha1{
        {QStringLiteral("BASE DE CÁLCULO DO ICMS"), FormataBR(t.vBC)},
        {QStringLiteral("VALOR DO ICMS"), FormataBR(t.vICMS)},
        {QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO"), FormataBR(t.vBCST)},
        {QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO"), FormataBR(t.vST)}};
    if (trib) {
        linha1.push_back({QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS"), FormataBR(t.vTotTrib)});
    }
    linha1.push_back({QStringLiteral("VALOR TOTAL DOS PRODUTOS"), FormataBR(t.vProd)});
    const std::pair<QString, QString> linha2[] = {
        {QStringLiteral("VALOR DO FRETE"), FormataBR(t.vFrete)},
        {QStringLiteral("VALOR DO SEGURO"), FormataBR(t.vSeg)},
        {QStringLiteral("DESCONTO"), FormataBR(t.vDesc)},
        {QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"), FormataBR(t.vOutro)},
        {QStringLiteral("VALOR DO IPI"), FormataBR(t.vIPI)},
        {QStringLiteral("VALOR TOTAL DA NOTA"), FormataBR(t.vNF)}};
    // Draws one captioned box. The edges come in by value, so taking off the strip leaves the
    // lists unchanged: 182 becomes 150 here, and Secao's shift later brings it back to 182 from
    // the block's left edge.
    auto caixa = [&](const QString& nome, double de, double ate, double y,
                     const std::pair<QString, QString>& campo) {
        // Band coordinates start after the rotated title.
        de -= x0;
        ate -= x0;
        Caixa(b, QStringLiteral("frm") + nome, {de, y, ate - de, A});
        Texto(b, QStringLiteral("cap") + nome, {de + 3, y + 1, ate - de - 6, 9}, campo.first,
              f.legenda);
        Texto(b, QStringLiteral("val") + nome, {de + 7, y + 10, ate - de - 10, A - 11},
              campo.second, f.valor, Align::Right)
            .valign = report::VAlign::Bottom;
    };
    for (size_t i = 0; i < linha1.size(); ++i) {
        caixa(QStringLiteral("Imp1_%1").arg(i), div1[i], div1[i + 1], 0, linha1[i]);
    }
    for (size_t i = 0; i < 6; ++i) {
        caixa(QStringLiteral("Imp2_%1").arg(i), div2[i], div2[i + 1], A, linha2[i]);
    }
}

// Two rows on the carrier and vehicle and a third with the volumes. The third row grows with the
// number of volumes, and the band's height includes that growth.
void TfrlDANFeRLRetrato::MontaTransporte() {
    const TNFe& nfe = *NFe;
    const TTransp& tr = nfe.transp;
    const double alturaVol = 10;
    // Counts at least one volume, so that the row of boxes is drawn empty when there are none.
    const size_t nVol = std::max<size_t>(1, tr.vol.Count());
    // The first volume fits in the normal row and each further one adds 10 px, so three volumes
    // make the row 20 px taller.
    const double extra = static_cast<double>(nVol - 1) * alturaVol;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlbTransp"),
                                 T + 3 * A + extra + (paisagem_ ? 4 : 3));
    const double y = TituloBloco(b, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"),
                                 QStringLiteral("TRANSPORTADOR\nVOL. TRANSP."));
    const double k = W / 756;
    const int red = ReducaoPDF;
    bool ok = false;
    // The freight description is chosen by the version of the document, as the same code reads
    // differently between versions.
    const TdfeVersaoDF versao = VersaoDFDoNumero(ok, nfe.infNFe.ObtemVersao());
    Campo(b, QStringLiteral("TransNome"), {0, y, 270 * k, A}, QStringLiteral("RAZÃO SOCIAL"),
          Qs(tr.transporta.xNome), f, Align::Left, red);
    Campo(b, QStringLiteral("TransFrete"), {270 * k, y, 130 * k, A},
          QStringLiteral("FRETE POR CONTA"),
          Qs(std::string(DescricaoModalidadeFrete(tr.modFrete, versao))), f, Align::Left, red);
    Campo(b, QStringLiteral("TransANTT"), {400 * k, y, 80 * k, A}, QStringLiteral("CÓDIGO ANTT"),
          Qs(tr.veicTransp.RNTC), f, Align::Center);
    Campo(b, QStringLiteral("TransPlaca"), {480 * k, y, 80 * k, A},
          QStringLiteral("PLACA DO VEÍCULO"), Qs(tr.veicTransp.placa), f, Align::Center);
    Campo(b, QStringLiteral("TransUFPlaca"), {560 * k, y, 30 * k, A}, QStringLiteral("UF"),
          Qs(tr.veicTransp.UF), f, Align::Center);
    Campo(b, QStringLiteral("TransCNPJ"), {590 * k, y, W - 590 * k, A},
          QStringLiteral("CNPJ / CPF"), FormataCNPJCPF(tr.transporta.CNPJouCPF), f, Align::Center);
    Campo(b, QStringLiteral("TransEndereco"), {0, y + A, 400 * k, A}, QStringLiteral("ENDEREÇO"),
          Qs(tr.transporta.xEnder), f, Align::Left, red);
    Campo(b, QStringLiteral("TransMunicipio"), {400 * k, y + A, 160 * k, A},
          QStringLiteral("MUNICÍPIO"), Qs(tr.transporta.xMun), f, Align::Left, red);
    Campo(b, QStringLiteral("TransUF"), {560 * k, y + A, 30 * k, A}, QStringLiteral("UF"),
          Qs(tr.transporta.UF), f, Align::Center);
    Campo(b, QStringLiteral("TransIE"), {590 * k, y + A, W - 590 * k, A},
          QStringLiteral("INSCRIÇÃO ESTADUAL"), Qs(tr.transporta.IE), f, Align::Center);

    const double cols[] = {0, 80, 220, 360, 480, 618, 756};
    const QString caps[] = {QStringLiteral("QUANTIDADE"), QStringLiteral("ESPÉCIE"),
                            QStringLiteral("MARCA"),      QStringLiteral("NUMERAÇÃO"),
                            QStringLiteral("PESO BRUTO"), QStringLiteral("PESO LÍQUIDO")};
    const double y3 = y + 2 * A;
    const double alt3 = A + extra + (paisagem_ ? 2 : 0);
    for (int i = 0; i < 6; ++i) {
        const double x = cols[i] * k;
        const double fim = i < 5 ? cols[i + 1] * k : W;
        Caixa(b, QStringLiteral("frmVol%1").arg(i), {x, y3, fim - x, alt3});
        Texto(b, QStringLiteral("capVol%1").arg(i), {x + 2, y3 + 1, fim - x - 4, 9}, caps[i],
              f.legenda);
    }
    for (size_t v = 0; v < tr.vol.Count(); ++v) {
        const auto& vol = tr.vol[v];
        // A quantity or weight of zero is printed as blank; weights carry three decimals.
        const QString vals[] = {vol.qVol > 0 ? QString::number(vol.qVol) : QString(),
                                Qs(vol.esp),
                                Qs(vol.marca),
                                Qs(vol.nVol),
                                vol.pesoB > Currency(0) ? FormataBR(vol.pesoB, 3) : QString(),
                                vol.pesoL > Currency(0) ? FormataBR(vol.pesoL, 3) : QString()};
        const double yy = y3 + A - 12 + static_cast<double>(v) * alturaVol;
        for (int i = 0; i < 6; ++i) {
            const double x = cols[i] * k;
            const double fim = i < 5 ? cols[i + 1] * k : W;
            Texto(b, QStringLiteral("rllVol%1_%2").arg(i).arg(v), {x + 3, yy, fim - x - 6, 11},
                  vals[i], f.valor, i >= 4 || i == 0 ? Align::Right : Align::Left);
        }
    }
}

// Adds the two grey strips, one for the status and one for the contingency notice. They are column
// headers, so they print above the items header on each page. Both are added every time and merely
// hidden when not needed, and the watermark's calculation skips hidden bands.
void TfrlDANFeRLRetrato::MontaFaixas() {
    Band& cd =
        relatorio_.addBand(BandKind::ColumnHeader, QStringLiteral("rlbCanceladaDenegada"), 34);
    cd.visible = sit.faixa;
    Element& fx = Caixa(cd, QStringLiteral("frmFaixa"), {0, 2, W, 28}, 0);
    fx.fillColor = kCinza;
    Texto(cd, QStringLiteral("rllFaixa"), {0, 2, W, 28}, sit.textoFaixa,
          Font{f.valor.family, 16, true}, Align::Center)
        .valign = report::VAlign::Center;

    Band& av =
        relatorio_.addBand(BandKind::ColumnHeader, QStringLiteral("rlbAvisoContingencia"), 34);
    av.visible = sit.avisoContingencia;
    Element& fa = Caixa(av, QStringLiteral("frmAviso"), {0, 2, W, 30}, 0);
    fa.fillColor = kCinza;
    Texto(av, QStringLiteral("rllAviso1"), {0, 3, W, 14}, sit.aviso1, Font{f.valor.family, 9, true},
          Align::Center);
    Texto(av, QStringLiteral("rllAviso2"), {0, 18, W, 12}, sit.aviso2, f.item, Align::Center);
}

// Defines the columns and draws their heading. It fills the shared list that MontaItens and
// PreencheItem follow, so it has to run before the rows are built. The columns at the right have
// fixed widths and the description takes the rest: with 756 px and a code width of 54, the
// portrait leaves 756 - 466 - 56 = 234 px for it.
void TfrlDANFeRLRetrato::MontaCabecalhoItens() {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    const double L = c.LarguraCodProd;
    const bool sn = nfe.emit.CRT == rtSimplesNacional || nfe.emit.CRT == rtSimplesNacionalMEI;
    // With the net total on, the same two columns change meaning: the first shows the discount and
    // the second the net value, instead of the gross total and the discount. PreencheItem swaps
    // the values by the same flag, so captions and values must be changed together.
    const bool liquido = c.ImprimeTotalLiquido;
    struct Direita {
        const char* nome;
        double w;
        QString cap1, cap2;
    };
    std::vector<Direita> direita{
        {"NCM", 44, QStringLiteral("NCM / SH"), {}},
        {"CST", 26, sn ? QStringLiteral("CSOSN") : QStringLiteral("CST"), {}},
        {"CFOP", 26, QStringLiteral("CFOP"), {}},
        {"Unidade", 24, QStringLiteral("UNID."), {}},
        // The landscape's caption is spelled out and needs the room.
        {"Quantidade",
         paisagem_ ? 50.0 : 42.0,
         paisagem_ ? QStringLiteral("QUANTIDADE") : QStringLiteral("QUANT."),
         {}},
        {"ValorUnitario", 46, QStringLiteral("VALOR"), QStringLiteral("UNITÁRIO")},
        {"ValorTotal", 46, QStringLiteral("VALOR"),
         liquido ? QStringLiteral("DESCONTO") : QStringLiteral("TOTAL")},
        {"Desconto", 42,
         c.ImprimeDescPorPercentual ? QStringLiteral("PERC.(%)") : QStringLiteral("VALOR"),
         liquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("DESCONTO")},
        {"BaseICMS", 44, QStringLiteral("BASE"), QStringLiteral("CÁLC. ICMS")},
        {"ValorICMS", 40, QStringLiteral("VALOR"), QStringLiteral("I.C.M.S.")}};
    // Pushed at this point to keep the order on paper: the tax substitution columns stand between
    // the ICMS value and the IPI value.
    if (paisagem_) {
        direita.push_back({"BaseST", 44, QStringLiteral("BASE CALC"), QStringLiteral("ICMS S.T.")});
        direita.push_back({"ValorST", 40, QStringLiteral("VALOR"), QStringLiteral("ICMS S.T.")});
    }
    direita.push_back({"ValorIPI", 38, QStringLiteral("VALOR"), QStringLiteral("I.P.I.")});
    // The two rate columns have to stay next to each other and 24 px wide each, because one
    // caption is drawn across both, 48 px from the left edge of the first.
    direita.push_back({"AliqICMS", 24, QStringLiteral("ALÍQUOTAS"), QStringLiteral("ICMS")});
    direita.push_back({"AliqIPI", 24, {}, QStringLiteral("IPI")});
    double larguraDir = 0;
    for (const Direita& d : direita) {
        larguraDir += d.w;
    }
    colunas.clear();
    colunas.push_back({QStringLiteral("Codigo"),
                       0,
                       L + 2,
                       (paisagem_ ? L : L + 2) < 114
                           ? QStringLiteral("CÓDIGO DO PROD. / SERV.")
                           : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"),
                       {},
                       Align::Left});
    double xDesc = L + 2;
    // Just the landscape has room for a column for the EAN; in the portrait the code column may
    // carry it, through CodigoImpresso.
    if (paisagem_ && c.ExibeEAN()) {
        colunas.push_back(
            {QStringLiteral("EAN"), xDesc, 72, QStringLiteral("EAN"), {}, Align::Left});
        xDesc += 72;
    }
    const double wDesc = W - larguraDir - xDesc;
    colunas.push_back({QStringLiteral("Descricao"),
                       xDesc,
                       wDesc,
                       wDesc < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                                  : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"),
                       {},
                       Align::Left});
    double x = W - larguraDir;
    // The first four of this group (NCM, CST, CFOP and unit) are codes and are centred; the
    // amounts after them align right. Inserting a column among the first four shifts that limit.
    for (size_t i = 0; i < direita.size(); ++i) {
        colunas.push_back({QString::fromLatin1(direita[i].nome), x, direita[i].w, direita[i].cap1,
                           direita[i].cap2, i < 4 ? Align::Center : Align::Right});
        x += direita[i].w;
    }

    Band& b = relatorio_.addBand(BandKind::ColumnHeader, QStringLiteral("rlbCabecalhoItens"), 38);
    Texto(b, QStringLiteral("rllTituloItens"), {0, 1, W, 10},
          QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"), f.titulo);
    Element& faixa = Caixa(b, QStringLiteral("frmCabecalhoItens"), {0, 12, W, 25});
    faixa.fillColor = kCinza;
    for (const Coluna& col : colunas) {
        // The first column needs no separator, as the frame already closes it. The line before the
        // IPI rate starts at the lower half, so it does not cut the caption shared with the ICMS
        // rate.
        if (col.x > 0) {
            const double topo = col.nome == QLatin1String("AliqIPI") ? 24 : 12;
            Linha(b, QStringLiteral("lin") + col.nome, {col.x, topo}, {col.x, 37});
        }
        const bool alicotas = col.nome == QLatin1String("AliqICMS");
        if (alicotas) {
            Texto(b, QStringLiteral("cap1") + col.nome, {col.x, 13, 48, 10}, col.cap1, f.legenda,
                  Align::Center);
            Linha(b, QStringLiteral("linAliq"), {col.x, 24}, {col.x + 48, 24});
            Texto(b, QStringLiteral("cap2") + col.nome, {col.x, 25, 24, 10}, col.cap2, f.legenda,
                  Align::Center);
            continue;
        }
        if (col.nome == QLatin1String("AliqIPI")) {
            Texto(b, QStringLiteral("cap2") + col.nome, {col.x, 25, 24, 10}, col.cap2, f.legenda,
                  Align::Center);
            continue;
        }
        const QString cap = col.cap2.isEmpty() ? col.cap1 : col.cap1 + u'\n' + col.cap2;
        Element& e = b.add(Element::memo(QStringLiteral("cap") + col.nome,
                                         {col.x + 1, 13, col.w - 2, 23}, cap, f.legenda, false));
        e.align = Align::Center;
        e.valign = report::VAlign::Center;
    }
    if (paisagem_) {
        // The column is 26 px wide whatever the tax regime, so its heading is reduced, further for
        // the longer word CSOSN.
        b.element(QStringLiteral("capCST")).font.pointSize = sn ? 4 : 5;
    }
    b.beforePrint = [this](Band& band, report::Context& ctx) {
        const bool continuacao = ctx.pageNumber() > 1;
        band.element(QStringLiteral("rllTituloItens")).text =
            continuacao ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")
                        : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS");
        if (!paisagem_) {
            return;
        }
        if (!continuacao) {
            // Later pages lower the height to 35, so page 1 has to set it again when the same band
            // is printed once more.
            band.height = 38;
            return;
        }
        // Later landscape pages: a header of fixed height, none when there are no items.
        if (NFe->det.Count() == 0) {
            ctx.skipBand();
            return;
        }
        constexpr double kAltura = 35;
        band.height = kAltura;
        // Cuts the frame and separators, which reach 37 px, to the lower band. The saved elements
        // restored before each print undo this for the next page 1.
        for (Element& e : band.elements) {
            if (e.rect.bottom() > kAltura) {
                e.rect.setBottom(kAltura);
            }
        }
    };
}

void TfrlDANFeRLRetrato::MontaItens() {
    const TNFe& nfe = *NFe;
    // Creates the row source for the sub-detail, with one row per item of the note, and keeps it
    // in a member so that the pointer handed over stays valid.
    itens = std::make_unique<LinhasItens>(static_cast<int>(nfe.det.Count()));
    report::SubDetail& sub = relatorio_.addSubDetail(QStringLiteral("subItens"), itens.get());
    Band& b = relatorio_.addBand(BandKind::SubDetail, QStringLiteral("rlbItens"), linhaItem,
                                 nullptr, &sub);
    // The order of addition matters, because PreencheItem finds the elements by position: the
    // background is 0, the column texts follow in the order of the columns, then come the vertical
    // lines, and the base line is last.
    Element& fundo = Caixa(b, QStringLiteral("frmFundo"), {0, 0, W, linhaItem}, 0);
    fundo.fillColor = kCinza;
    for (const Coluna& col : colunas) {
        Element& e =
            b.add(Element::memo(QStringLiteral("txt") + col.nome,
                                {col.x + 2, 1, col.w - 4, linhaItem - 2}, {}, f.item, false));
        e.align = col.alinha;
    }
    Linha(b, QStringLiteral("linEsquerda"), {0, 0}, {0, linhaItem});
    for (const Coluna& col : colunas) {
        if (col.x > 0) {
            Linha(b, QStringLiteral("lin") + col.nome, {col.x, 0}, {col.x, linhaItem});
        }
    }
    Linha(b, QStringLiteral("linDireita"), {W, 0}, {W, linhaItem});
    Linha(b, QStringLiteral("linBase"), {0, linhaItem}, {W, linhaItem});
    // The row's ITEM value is a zero-based index into the note's items. One band serves all rows,
    // so its texts and heights are rewritten for each of them.
    b.beforePrint = [this](Band& band, report::Context& ctx) {
        PreencheItem(band, ctx.value(QStringLiteral("ITEM")).toInt());
    };

    // A second band of the same sub-detail, printed under its item with the additional product
    // information. Its elements are also used by position: memo, left line, right line, base line.
    Band& inf =
        relatorio_.addBand(BandKind::SubDetail, QStringLiteral("RLBandInfAd"), 12, nullptr, &sub);
    Element& memo =
        inf.add(Element::memo(QStringLiteral("RLMemoInfAd"), {3, 1, W - 6, 10}, {}, f.item, false));
    (void)memo;
    Linha(inf, QStringLiteral("linEsquerda"), {0, 0}, {0, 12});
    Linha(inf, QStringLiteral("linDireita"), {W, 0}, {W, 12});
    Linha(inf, QStringLiteral("linBase"), {0, 12}, {W, 12});
    inf.beforePrint = [this](Band& band, report::Context& ctx) {
        const int i = ctx.value(QStringLiteral("ITEM")).toInt();
        QString texto = Qs(NFe->det[static_cast<size_t>(i)].infAdProd).trimmed();
        // Skipped when the item has no such text, or when the setting is not to print it
        // separately.
        if (texto.isEmpty() || Componente->ExibeInforAdicProduto != infSeparadamente) {
            ctx.skipBand();
            return;
        }
        // A semicolon in the text stands for a line break, and is converted before measuring so
        // that the height counts those lines.
        texto.replace(u';', u'\n');
        // Rounds the text height up and adds 2 px: a text of 23.4 px makes a band of 26, with the
        // memo 25 high, the side lines stretched to 26 and the base line moved there.
        const double h = std::ceil(AlturaTexto(texto, f.item, W - 6)) + 2;
        band.height = h;
        band.elements[0].text = texto;
        band.elements[0].rect.setHeight(h - 1);
        band.elements[1].rect.setHeight(h);
        band.elements[2].rect.setHeight(h);
        band.elements[3].rect.moveTop(h);
    };
}

// Fills the row band for one item: picks the values by column, measures each text, then stretches
// the background and lines to the tallest one. It relies on the element order set up in
// MontaItens.
void TfrlDANFeRLRetrato::PreencheItem(Band& b, int i) {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    const TDetCollectionItem& d = nfe.det[static_cast<size_t>(i)];
    const TProd& p = d.prod;
    const TICMS& icms = d.imposto.ICMS;
    const TIPI& ipi = d.imposto.IPI;

    QString unidade, quantidade, unitario;
    const bool trib = c.ImprimeValor == iuTributavel;
    // Both units are shown when that is asked for and they differ. When they are equal the other
    // branch runs with trib false and prints the commercial values once.
    if (c.ImprimeValor == iuComercialETributavel && p.uCom != p.uTrib) {
        unidade = c.UnidadesImpressas(p.uCom, p.uTrib);
        quantidade = c.QuantidadesImpressas(p.qCom.ParaDouble(), p.qTrib.ParaDouble());
        unitario = c.ValoresUnitariosImpressos(p.vUnCom, p.vUnTrib);
    } else {
        unidade = Qs(trib ? p.uTrib : p.uCom);
        quantidade = c.FormataQuantidade(true, (trib ? p.qTrib : p.qCom).ParaDouble());
        unitario = c.FormataValorUnitario(trib ? p.vUnTrib : p.vUnCom);
    }
    const double D = c.ValorDescontoItem(p.qCom.ParaDouble(), p.vUnCom, p.vDesc.ParaDouble());
    QString total, desconto;
    // For a product value of 100,00 and a discount of 10,00 the two columns read 10,00 and 90,00
    // with the net total, or 100,00 and 10,00 without it. When the discount is shown as a
    // percentage Prepara has turned the net total off, so D is not subtracted from an amount in
    // that case.
    if (c.ImprimeTotalLiquido) {
        total = FormataBR(D);
        desconto = FormataBR(p.vProd.ParaDouble() - D);
    } else {
        total = FormataBR(p.vProd);
        desconto = FormataBR(D);
    }
    const QString origem = Qs(std::string(OrigemMercadoriaParaTexto(icms.orig)));
    // The origin digit goes in front of the tax situation code: origin 0 with CST 00 gives 000,
    // and for an issuer under Simples origin 0 with CSOSN 102 gives 0102.
    const QString cst = nfe.emit.CRT == rtSimplesNacional || nfe.emit.CRT == rtSimplesNacionalMEI
                            ? origem + Qs(std::string(CSOSNParaTexto(icms.CSOSN)))
                            : origem + Qs(std::string(CSTICMSParaTexto(icms.CST)));
    // Finds a value by the column's name, so both layouts share it although the portrait lacks
    // some columns. A name's place in the list is its case number: a new column has to be added to
    // both at the same position, and a name not in the list prints as empty.
    auto valor = [&](const QString& coluna) -> QString {
        static const QStringList kOrdem{
            QStringLiteral("Codigo"),        QStringLiteral("EAN"),
            QStringLiteral("Descricao"),     QStringLiteral("NCM"),
            QStringLiteral("CST"),           QStringLiteral("CFOP"),
            QStringLiteral("Unidade"),       QStringLiteral("Quantidade"),
            QStringLiteral("ValorUnitario"), QStringLiteral("ValorTotal"),
            QStringLiteral("Desconto"),      QStringLiteral("BaseICMS"),
            QStringLiteral("ValorICMS"),     QStringLiteral("BaseST"),
            QStringLiteral("ValorST"),       QStringLiteral("ValorIPI"),
            QStringLiteral("AliqICMS"),      QStringLiteral("AliqIPI")};
        switch (kOrdem.indexOf(coluna)) {
            case 0:
                // The landscape has its own optional EAN column and prints the product code alone
                // here; the portrait leaves the choice between codes to CodigoImpresso.
                return paisagem_ ? Qs(p.cProd) : c.CodigoImpresso(p.cEAN, p.cProd);
            case 1:
                return Qs(p.cEAN);
            case 2:
                return c.DescricaoProduto(nfe, i);
            case 3:
                return Qs(p.NCM);
            case 4:
                return cst;
            case 5:
                return Qs(p.CFOP);
            case 6:
                return unidade;
            case 7:
                return quantidade;
            case 8:
                return unitario;
            case 9:
                return total;
            case 10:
                return desconto;
            case 11:
                return FormataBR(icms.vBC);
            case 12:
                return FormataBR(icms.vICMS);
            case 13:
                return FormataBR(icms.vBCST);
            case 14:
                return FormataBR(icms.vICMSST);
            case 15:
                return FormataBR(ipi.vIPI);
            case 16:
                return FormataBR(icms.pICMS);
            case 17:
                return FormataBR(ipi.pIPI);
            default:
                return {};
        }
    };
    double altura = linhaItem;
    for (size_t k = 0; k < colunas.size(); ++k) {
        // Offset by one because the background is the first element.
        Element& e = b.elements[k + 1];
        e.text = valor(colunas[k].nome);
        // A text without line breaks that fits the column keeps the normal row height, and just
        // the others go through the wrapped measurement. On later landscape pages the description
        // column is wider, so the same text may need fewer lines there.
        const bool simples =
            !e.text.contains(u'\n') && LarguraTexto(e.text, f.item) <= e.rect.width();
        const double h = simples ? linhaItem - 2 : AlturaTexto(e.text, f.item, e.rect.width());
        e.rect.setHeight(h);
        // The extra pixel is for the texts starting 1 px down. A wrapped text of 24.3 px gives a
        // row of 26, while single-line texts leave the row at its minimum.
        altura = std::max(altura, std::ceil(h) + 1);
    }
    b.height = altura;
    b.elements[0].rect.setHeight(altura);
    // Shades the second, fourth and following even rows. Visibility is set on each call, as the
    // band still holds the state of the previous item.
    b.elements[0].visible = c.AlternaCoresProdutos && i % 2 == 1;
    const size_t primeiraLinha = colunas.size() + 1;
    // The vertical lines take the row's height. The last element is left out because it is the
    // horizontal base line, which is moved down and not stretched.
    for (size_t k = primeiraLinha; k + 1 < b.elements.size(); ++k) {
        b.elements[k].rect.setHeight(altura);
    }
    b.elements.back().rect.moveTop(altura);
}

void TfrlDANFeRLRetrato::MontaContinuacao() {
    if (dados.continuacao.isEmpty()) {
        return;
    }
    // A band is never split across pages: the text goes in parts that each fit a later page
    // under its header and item columns, one box running down through them.
    constexpr double kAlturaParte = 240;
    QStringList partes;
    QString parte;
    // Gathers whole lines while the part stays within 240 px. A single line that measures more
    // than that is still accepted as a part of its own, since the test requires the current part
    // to have content.
    for (const QString& linha : dados.continuacao.split(u'\n')) {
        const QString junta = parte.isEmpty() ? linha : parte + u'\n' + linha;
        if (!parte.isEmpty() && AlturaTexto(junta, f.memo, W - 6) > kAlturaParte) {
            partes << parte;
            parte = linha;
        } else {
            parte = junta;
        }
    }
    // The loop stores a part when the next one begins, so the last one is still pending here.
    partes << parte;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // The first part carries the title and the top line, the last one the base line, and a
        // single part is both. The parts between have side lines over their full height, so the
        // pieces join into one box.
        const bool primeira = i == 0, ultima = i + 1 == partes.size();
        const double h = std::ceil(AlturaTexto(partes[i], f.memo, W - 6));
        const double topo = primeira ? 2 : 0, yMemo = primeira ? 14 : 0;
        // A single part with 50 px of text ends at 14 + 50 + 3 = 67, in a band of 68 px. Middle
        // parts add no margin, which keeps the side lines unbroken.
        const double base = yMemo + h + (ultima ? 3 : 0);
        const QString sufixo = primeira ? QString() : QString::number(i + 1);
        Band& b = relatorio_.addBand(BandKind::Summary,
                                     QStringLiteral("rlbContinuacaoInformacoesComplementares") + sufixo,
                                     base + (ultima ? 1 : 0));
        Linha(b, QStringLiteral("linContinuacaoEsquerda"), {0, topo}, {0, base});
        Linha(b, QStringLiteral("linContinuacaoDireita"), {W, topo}, {W, base});
        if (primeira) {
            Linha(b, QStringLiteral("linContinuacaoTopo"), {0, topo}, {W, topo});
            Texto(b, QStringLiteral("rllContinuacao"), {3, 3, W - 6, 10},
                  QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"), f.titulo);
        }
        if (ultima) {
            Linha(b, QStringLiteral("linContinuacaoBase"), {0, base}, {W, base});
        }
        b.add(Element::memo(QStringLiteral("rlmContinuacao") + sufixo, {3, yMemo, W - 6, h},
                            partes[i], f.memo, false));
    }
}

// Municipal tax totals in four equal boxes, in a footer of page 1. The condition was settled in
// Prepara, and without it no band is added, so the footer takes no space.
void TfrlDANFeRLRetrato::MontaISSQN() {
    if (!mostraISSQN) {
        return;
    }
    const TNFe& nfe = *NFe;
    const auto& iss = nfe.total.ISSQNtot;
    Band& b = relatorio_.addBand(BandKind::PageFooter, QStringLiteral("rlbISSQN"), T + A + 3);
    const double y = TituloBloco(b, QStringLiteral("CÁLCULO DO ISSQN"), QStringLiteral("ISSQN"));
    const double q = W / 4;
    Campo(b, QStringLiteral("IM"), {0, y, q, A}, QStringLiteral("INSCRIÇÃO MUNICIPAL"),
          Qs(nfe.emit.IM), f);
    Campo(b, QStringLiteral("VServ"), {q, y, q, A}, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"),
          FormataBR(iss.vServ), f, Align::Right);
    Campo(b, QStringLiteral("BCISS"), {2 * q, y, q, A}, QStringLiteral("BASE DE CÁLCULO DO ISSQN"),
          FormataBR(iss.vBC), f, Align::Right);
    Campo(b, QStringLiteral("VISS"), {3 * q, y, W - 3 * q, A}, QStringLiteral("VALOR DO ISSQN"),
          FormataBR(iss.vISS), f, Align::Right);
    b.firstPageOnly = true;
}

void TfrlDANFeRLRetrato::MontaDadosAdicionais() {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    // The landscape's twelve lines of 142 characters take a smaller pitch than the portrait's ten.
    if (paisagem_) {
        // Changed before the line height is measured, as the box is sized from it. The
        // continuation text was built earlier and keeps the original size.
        f.memo.pointSize = 5.5;
    }
    const double linha = AlturaLinha(f.memo);
    // Height for the number of lines that the text was divided by, plus 14 px: the caption takes
    // 11 at the top and the memo starts right below it.
    const double caixa = std::ceil(linha * LinhasInfAd) + 14;
    Band& b = relatorio_.addBand(BandKind::PageFooter, QStringLiteral("rlbDadosAdicionais"),
                                 T + caixa + 14);
    const double y =
        TituloBloco(b, QStringLiteral("DADOS ADICIONAIS"), QStringLiteral("DADOS\nADICIONAIS"));
    const double wInf = std::round(W * 0.66);
    Caixa(b, QStringLiteral("frmInfCpl"), {0, y, wInf, caixa});
    Texto(b, QStringLiteral("rllInfCpl"), {2, y + 1, 200, 9},
          QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), f.legenda);
    b.add(Element::memo(QStringLiteral("rmlInformacoesComplementares"),
                        {3, y + 11, wInf - 6, caixa - 12}, dados.caixa, f.memo, false));
    Caixa(b, QStringLiteral("frmFisco"), {wInf, y, W - wInf, caixa});
    Texto(b, QStringLiteral("rllFisco"), {wInf + 2, y + 1, 200, 9},
          QStringLiteral("RESERVADO AO FISCO"), f.legenda);
    // The test environment notice is centred over both boxes, and shows when the note was issued
    // in that environment.
    Element& homolog = Texto(b, QStringLiteral("rllHomologacao"), {0, y + caixa / 2 - 10, W, 20},
                             QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"),
                             Font{f.valor.family, 13, true}, Align::Center);
    homolog.visible = nfe.ide.tpAmb == taHomologacao;
    homolog.color = 0xFF606060;
    // The line with date, time and user appears when a user is set. The clock is read while the
    // report is being built, so the time is that of preparation and does not change between pages.
    Element& usuario =
        Texto(b, QStringLiteral("rllDataHoraImpressao"), {0, y + caixa + 2, W / 2, 10},
              QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                  c.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                  QStringLiteral(" - ") + c.Usuario,
              f.legenda);
    usuario.visible = !c.Usuario.isEmpty();
    Element& sistema = Texto(b, QStringLiteral("rllSistema"), {W / 2, y + caixa + 2, W / 2, 10},
                             c.Sistema, f.legenda, Align::Right);
    sistema.visible = !c.Sistema.isEmpty();
    b.firstPageOnly = true;
    if (paisagem_) {
        // This footer closes page 1, so its handler is the point at which the stub is left behind.
        // The band prints on the first page alone, so the widening happens once in a print.
        b.beforePrint = [this](Band&, report::Context&) { AlargaSemCanhoto(); };
    }
}

}  // namespace

// The form's class is local to this source, so callers create it here and work with it through the
// base class.
std::unique_ptr<TfrlDANFeRL> CriaDANFeRetrato() {
    return std::make_unique<TfrlDANFeRLRetrato>();
}

std::unique_ptr<TfrlDANFeRL> CriaDANFePaisagem() {
    return std::make_unique<TfrlDANFeRLRetrato>(true);
}

}  // namespace zx::fiscal

/*
 * Builds the reduced landscape A5 print of a CT-e as a list of report bands. Prepara sets up the
 * page, loads the documents and then calls one method per section; the order of those calls is the
 * order in which the bands are registered. The sections read the CT-e and the component settings
 * through pointers inherited from the base form, so both must be set before Prepara runs. Texts
 * that several DACTE layouts need, such as protocol, remarks and status mark, come from the dacte
 * helpers. Page numbers and the row count are settled later, in callbacks that run while the
 * report prints.
 */
#include <algorithm>

#include "fiscal/layouts/cte/dacte_comum.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace dacte;
using report::BandKind;

namespace {

// Counts rows, not documents: each row carries two, so a full page lists eight. Four rows of 16
// need 64 units, which the bands above them have to leave free.
constexpr int kLinhasPagina = 4;

// The A5 DACTE: an older, reduced arrangement of the portrait on an A5 sheet lying on its long
// side; its documents are detail rows, four to a page.
class TfrmDACTeRLRetratoA5 : public TfrmDACTeRL {
public:
    void Prepara() override;

private:
    // Dereferences the inherited pointer with no check, so no section may run before a CT-e has
    // been assigned.
    const TCTe& c() const { return *CTe; }
    // True for tcNormal alone. It guards the parts that make sense only with the normal CT-e
    // group: receipts, cargo data, the air section and the document rows.
    bool Normal() const { return c().ide.tpCTe == tcNormal; }
    // Usable page width, on which the columns of each section are based. The initial figure lasts
    // only until Prepara replaces it with the width computed from the paper and margins.
    double W = 742;
    // Detail rows placed since the last forced page break; shared by the report callback that
    // clears it and the row callback in Documentos that advances it.
    int contador_ = 0;

    void Canhoto(bool rodape);
    void Cabecalho();
    void DadosDACTe();
    void Redespacho();
    void NotaFiscal();
    void ValorPrestacao();
    void Observacoes();
    void Documentos();
    void Sistema();
};

// Everything the sections depend on is settled first: paper, margins, W and the data source.
// Calling a section earlier would lay it out with the initial width. The method only adds bands
// and never clears earlier ones, so it is meant for a freshly created form.
void TfrmDACTeRLRetratoA5::Prepara() {
    relatorio_.page = report::PageSetup::a5();
    relatorio_.page.orientation = report::Orientation::Landscape;
    relatorio_.page.marginLeftMm = relatorio_.page.marginRightMm = 7;
    relatorio_.page.marginTopMm = relatorio_.page.marginBottomMm = 7;
    relatorio_.title = QStringLiteral("CT-e: ") + FormataNumeroNF(c().ide.nCT);
    // The header prints "page/total", and the total is known only if the report is asked to count
    // its pages.
    relatorio_.needsPageCount = true;
    // A CT-e without listed documents has no detail rows but must still give a printed page.
    relatorio_.printWhenEmpty = true;
    // Has to follow the orientation and margin settings, since the width is derived from them;
    // taken before, it would describe another page shape.
    W = relatorio_.page.contentWidthPx();
    CarregaDocumentos(true);
    // The report receives a plain pointer while documentos_ keeps ownership, so the list must be
    // loaded before this line and stay alive, unreplaced, for as long as the report can print.
    relatorio_.source = documentos_.get();
    // Without this reset a second run would start with the count left by the first and break the
    // page too early.
    relatorio_.beforePrint = [this](report::Context&) { contador_ = 0; };

    // The receipt stub goes in before the header so that it sits at the top of the sheet. Air
    // transport is left out because it has its own receipt, added just below whatever PosCanhoto
    // says.
    if (Normal() && c().ide.modal != mtAereo && Componente->PosCanhoto == prCabecalho) {
        Canhoto(false);
    }
    if (Normal() && c().ide.modal == mtAereo) {
        Band& recibo =
            relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlb_01_Recibo_Aereo"), 146);
        recibo.firstPageOnly = true;
        // The 48 is the height given to the legal text; the signature boxes start below it and end
        // at 117, inside the 146 of this band.
        ReciboAereoDACTe(recibo, W, 48);
    }
    Cabecalho();
    DadosDACTe();
    // One named party is enough to bring in the band; Redespacho then leaves the other half blank.
    // With neither, the 65 units stay free for other bands.
    if (!c().exped.xNome.empty() || !c().receb.xNome.empty()) {
        Redespacho();
    }
    if (Normal()) {
        NotaFiscal();
    }
    ValorPrestacao();
    Observacoes();
    Documentos();
    if (Normal() && c().ide.modal == mtAereo) {
        // Under the documents of page 1 only.
        Band& aereo =
            relatorio_.addBand(BandKind::PageFooter, QStringLiteral("rlb_12_ModAereo"), 97);
        aereo.firstPageOnly = true;
        ModalAereoDACTe(aereo, c(), W);
    }
    // The bottom stub is a Summary band like the one from Sistema, so it is registered ahead of it
    // to keep the system line last. The position is a single setting, so a CT-e gets the stub at
    // the top or at the bottom, never both.
    if (Normal() && c().ide.modal != mtAereo && Componente->PosCanhoto == prRodape) {
        Canhoto(true);
    }
    Sistema();
}

// Draws the tear-off receipt. The same boxes serve both positions: only the band kind, the height,
// the number prefix and the first-page rule depend on rodape.
void TfrmDACTeRLRetratoA5::Canhoto(bool rodape) {
    const double h = rodape ? 68 : 56;
    Band& b = relatorio_.addBand(rodape ? BandKind::Summary : BandKind::PageHeader,
                                 rodape ? QStringLiteral("rlb_18_Recibo")
                                        : QStringLiteral("rlb_01_Recibo"),
                                 h);
    // In the page header the stub would otherwise come back on each page. As a Summary band it
    // needs no such limit.
    b.firstPageOnly = !rodape;
    Texto(b, QStringLiteral("rllDeclaracao"), {0, 1, W, 9},
          QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO "
                         "PELO QUE DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
          Font{QStringLiteral("Times New Roman"), 5.5}, Align::Center);
    const double y = 11;
    // Half of what remains after the declaration (11) and the strip for the cut line (4). At the
    // bottom this is (68 - 11 - 4) / 2 = 26.5, at the top (56 - 11 - 4) / 2 = 20.5, so the boxes
    // end at h - 4 in both cases.
    const double hh = (h - y - 4) / 2;
    CampoEvento(b, QStringLiteral("Nome"), {0, y, 200, hh}, QStringLiteral("NOME"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("RG"), {0, y + hh, 200, hh}, QStringLiteral("RG"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("Assinatura"), {200, y, 200, 2 * hh},
                QStringLiteral("ASSINATURA / CARIMBO"), {}, kEstilo);
    CampoEvento(b, QStringLiteral("Chegada"), {400, y, 170, hh},
                QStringLiteral("CHEGADA DATA/HORA"), QStringLiteral("__/__/__    __:__"), kEstilo);
    CampoEvento(b, QStringLiteral("Saida"), {400, y + hh, 170, hh},
                QStringLiteral("SAÍDA DATA/HORA"), QStringLiteral("__/__/__    __:__"), kEstilo);
    Caixa(b, QStringLiteral("frmNumero"), {570, y, W - 570, 2 * hh});
    Texto(b, QStringLiteral("rllCTe"), {574, y + 1, W - 578, 9}, QStringLiteral("CT-E"),
          kEstilo.secao, Align::Center);
    Texto(b, QStringLiteral("rllNumero"), {574, y + 10, W - 578, 12},
          (rodape ? QStringLiteral("N° ") : QStringLiteral("No ")) + FormataNumeroNF(c().ide.nCT),
          kValor11, Align::Center);
    // Three digits is a minimum width: series 1 prints as "001", and a longer number would not be
    // cut.
    Texto(b, QStringLiteral("rllSerie"), {574, y + 22, W - 578, 9},
          QStringLiteral("SÉRIE: %1").arg(c().ide.serie, 3, 10, QChar(u'0')), kEstilo.valor,
          Align::Center);
    // The dashed cut line lies 2 units below the boxes and 2 above the end of the band, so it
    // touches neither.
    Element& corte = Linha(b, QStringLiteral("linCorte"), {0, h - 2}, {W, h - 2});
    corte.dashed = true;
}

void TfrmDACTeRLRetratoA5::Cabecalho() {
    // 112 high, not 148: with 148 page 1 of the 134 mm high sheet would hold two document rows
    // instead of four.
    Band& b = relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlb_02_Cabecalho"), 112);
    const TZxCTeDACTeRL& comp = *Componente;
    Caixa(b, QStringLiteral("frmEmitente"), {0, 0, 300, 86});
    // The logo element is added even when no picture can be loaded; temLogo then decides how much
    // room the text beside it gets. The reference is finished with before the next element is
    // added to the band.
    Element& logo = b.add(Element::imageOf(QStringLiteral("rliLogo"), {7, 4, 70, 46}));
    // A logo that names no readable picture stays empty, as on the portrait.
    const bool temLogo = TDFeReportFortes::CarregaLogo(logo, comp.Logo.trimmed());
    logo.stretch = true;
    // An expanded logo fills the 300 x 86 issuer box less a margin of 2, which leaves no room for
    // text: the issuer's name and address lines are then not printed at all. Without a loaded
    // picture the setting is ignored and the text appears.
    if (comp.ExpandeLogoMarca && temLogo) {
        logo.rect = {2, 2, 296, 82};
    } else {
        // The logo ends at 7 + 70 = 77, so text starts at 80 beside it, or at 7 when there is
        // none. Subtracting x from 296 keeps the right edge fixed in both cases.
        const double x = temLogo ? 80 : 7;
        Texto(b, QStringLiteral("rlmEmitente"), {x, 3, 296 - x, 12}, Qs(c().emit.xNome),
              Font{QStringLiteral("Times New Roman"), 8.25, true}, Align::Center);
        b.add(Element::memo(QStringLiteral("rlmDadosEmitente"), {x, 16, 296 - x, 68},
                            LinhasEmitente(c(), comp, true).join(u'\n'),
                            Font{QStringLiteral("Times New Roman"), 5.5}, false));
    }
    const double X = 300;
    Caixa(b, QStringLiteral("frmTitulo"), {X, 0, 240, 22});
    Texto(b, QStringLiteral("rllDACTE"), {X, 1, 240, 11}, QStringLiteral("DACTE"),
          Font{QStringLiteral("Times New Roman"), 8.25, true}, Align::Center);
    Texto(b, QStringLiteral("rllDocumentoAuxiliar"), {X, 12, 240, 9},
          QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"),
          kEstilo.legenda, Align::Center);
    CampoEvento(b, QStringLiteral("Modal"), {X + 240, 0, W - X - 240, 22}, QStringLiteral("MODAL"),
                Qs(std::string(ModalParaDescricao(c().ide.modal))), kEstilo, Align::Center);
    CampoEvento(b, QStringLiteral("Modelo"), {X, 22, 40, 22}, QStringLiteral("MODELO"),
                QString::number(c().ide.mod), kEstilo, Align::Center);
    CampoEvento(b, QStringLiteral("Serie"), {X + 40, 22, 40, 22}, QStringLiteral("SÉRIE"),
                QStringLiteral("%1").arg(c().ide.serie, 3, 10, QChar(u'0')), kEstilo,
                Align::Center);
    CampoEvento(b, QStringLiteral("Numero"), {X + 80, 22, 84, 22}, QStringLiteral("NÚMERO"),
                FormataNumeroNF(c().ide.nCT), kEstilo, Align::Center);
    // "00/00" only holds the place, since the page is not known while the band is being built.
    CampoEvento(b, QStringLiteral("Folha"), {X + 164, 22, 50, 22}, QStringLiteral("FOLHA"),
                QStringLiteral("00/00"), kEstilo, Align::Center);
    // Runs each time the header prints and overwrites the placeholder, giving "02/03" on page 2 of
    // 3. The element is looked up by name, so renaming the "Folha" field means changing the name
    // here too.
    b.beforePrint = [](report::Band& banda, report::Context& ctx) {
        banda.element(QStringLiteral("valFolha")).text =
            QStringLiteral("%1/%2")
                .arg(ctx.pageNumber(), 2, 10, QChar(u'0'))
                .arg(ctx.pageCount(), 2, 10, QChar(u'0'));
    };
    CampoEvento(b, QStringLiteral("Emissao"), {X + 214, 22, 110, 22},
                QStringLiteral("DATA E HORA DE EMISSÃO"), FormataDataHora(c().ide.dhEmi), kEstilo);
    CampoEvento(b, QStringLiteral("Suframa"), {X + 324, 22, W - X - 324, 22},
                QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO"), Qs(c().dest.ISUF), kEstilo);
    // The Id attribute carries a "CTe" prefix before the digits. Only the digits may go into the
    // barcode and into the grouped text below it, so both take this stripped value.
    const QString chave = Qs(SoDigitos(c().infCTe.Id));
    Caixa(b, QStringLiteral("frmChave"), {X, 44, W - X, 42});
    b.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"), {X + 20, 46, W - X - 40, 20},
                             report::BarcodeKind::Code128, chave));
    Texto(b, QStringLiteral("capChave"), {X + 3, 66, 80, 9}, QStringLiteral("Chave de acesso"),
          kEstilo.legenda);
    Texto(b, QStringLiteral("rllChave"), {X + 60, 72, W - X - 66, 13},
          FormataChave(chave.toStdString()), kValor11, Align::Center);
    CampoEvento(b, QStringLiteral("TipoCTe"), {0, 86, 100, 24}, QStringLiteral("TIPO DO CT-E"),
                Qs(std::string(TipoCTeParaDescricao(c().ide.tpCTe))), kEstilo);
    CampoEvento(b, QStringLiteral("TipoServico"), {100, 86, 100, 24},
                QStringLiteral("TIPO DO SERVIÇO"),
                Qs(std::string(TipoServicoCTeParaDescricao(c().ide.tpServ))), kEstilo);
    CampoEvento(b, QStringLiteral("Tomador"), {200, 86, 100, 24},
                QStringLiteral("TOMADOR DO SERVIÇO"), TomadorDescricao(c()), kEstilo);
    // The A5 shows the contingency digits but never their barcode.
    Protocolo p = ProtocoloDe(c());
    // For this emission type ProtocoloDe returns the contingency digits under its own caption.
    // Here the caption becomes the DPEC registration number, so those digits are cleared and do
    // not appear under a label they do not belong to.
    if (c().ide.tpEmis == teDPEC) {
        p.legenda = QStringLiteral("NÚMERO DE REGISTRO DPEC");
        p.valor.clear();
    } else if (p.legenda == QLatin1String("N. PROTOCOLO")) {
        p.legenda = QStringLiteral("N° PROTOCOLO");
    }
    // Uses the larger bold value font instead of the standard one, so the style is rebuilt with
    // the shared caption font and an empty section font.
    CampoEvento(b, QStringLiteral("Protocolo"), {X, 86, W - X, 24}, p.legenda, p.valor,
                TEstiloEvento{{}, kEstilo.legenda, kValor11}, Align::Center);
}

// Route data on top, parties below: 22 + 59 = 81, the height of the band. CaixaParte fills 52
// units in its two-line form, so the party boxes could lose at most 7 before the last row crossed
// the frame.
void TfrmDACTeRLRetratoA5::DadosDACTe() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_03_DadosDACTe"), 81);
    CampoEvento(b, QStringLiteral("CFOP"), {0, 0, W / 2, 22},
                QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"), CFOPNatureza(c()), kEstilo);
    CampoEvento(b, QStringLiteral("Origem"), {W / 2, 0, W / 4, 22},
                QStringLiteral("ORIGEM DA PRESTAÇÃO"), Origem(c()), kEstilo);
    CampoEvento(b, QStringLiteral("Destino"), {W * 0.75, 0, W / 4, 22},
                QStringLiteral("DESTINO DA PRESTAÇÃO"), Destino(c()), kEstilo);
    CaixaParte(b, QStringLiteral("Remetente"), {0, 22, W / 2, 59}, QStringLiteral("REMETENTE"),
               c().rem.xNome, c().rem.CNPJCPF, c().rem.IE, c().rem.fone, c().rem.enderReme, false);
    CaixaParte(b, QStringLiteral("Destinatario"), {W / 2, 22, W / 2, 59},
               QStringLiteral("DESTINATÁRIO"), c().dest.xNome, c().dest.CNPJCPF, c().dest.IE,
               c().dest.fone, c().dest.enderDest, false);
}

// Both boxes are drawn whenever the band exists. Each party counts as present only if it has a
// name; otherwise blank strings and an empty address are passed, and none of its other data is
// shown.
void TfrmDACTeRLRetratoA5::Redespacho() {
    Band& b =
        relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_03_DadosRedespachoExpedidor"), 65);
    // Named rather than created in the call, so that both sides of the choice are existing objects
    // and CaixaParte can take either by reference.
    const TEndereco vazio;
    const bool e = !c().exped.xNome.empty();
    const bool r = !c().receb.xNome.empty();
    CaixaParte(b, QStringLiteral("Expedidor"), {0, 0, W / 2, 65}, QStringLiteral("EXPEDIDOR"),
               e ? c().exped.xNome : "", e ? c().exped.CNPJCPF : "", e ? c().exped.IE : "",
               e ? c().exped.fone : "", e ? c().exped.enderExped : vazio, false);
    CaixaParte(b, QStringLiteral("Recebedor"), {W / 2, 0, W / 2, 65}, QStringLiteral("RECEBEDOR"),
               r ? c().receb.xNome : "", r ? c().receb.CNPJCPF : "", r ? c().receb.IE : "",
               r ? c().receb.fone : "", r ? c().receb.enderReceb : vazio, false);
}

// Three rows of 22, 22 and 21 make up the 65 of the band: cargo description, quantities beside
// insurance, and ICMS. Prepara calls it for normal CT-e only, because cargo and insurance live in
// infCTeNorm.
void TfrmDACTeRLRetratoA5::NotaFiscal() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_04_DadosNotaFiscal"), 65);
    const TInfCarga& carga = c().infCTeNorm.infCarga;
    CampoEvento(b, QStringLiteral("ProdPred"), {0, 0, W * 0.35, 22},
                QStringLiteral("PRODUTO PREDOMINANTE"), Qs(carga.proPred), kEstilo);
    CampoEvento(b, QStringLiteral("OutCat"), {W * 0.35, 0, W * 0.35, 22},
                QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), Qs(carga.xOutCat), kEstilo);
    CampoEvento(b, QStringLiteral("ValorCarga"), {W * 0.7, 0, W * 0.3, 22},
                QStringLiteral("VALOR TOTAL DA MERCADORIA"), {}, kEstilo);
    const Quantidades q = QuantidadesDe(c());
    // Lists and captions are paired by index, so a new quantity needs an entry in both arrays at
    // the same place, and the loop limit and wq adjusted. The pointers refer into q, which must
    // outlive the loop.
    const QStringList* cols[] = {&q.pesoBruto, &q.pesoBC, &q.pesoAferido, &q.cubagem, &q.volumes};
    const QString caps[] = {QStringLiteral("PESO BRUTO (Kg)"),
                            QStringLiteral("PESO BASE CÁLC. (Kg)"),
                            QStringLiteral("PESO AFERIDO (Kg)"), QStringLiteral("CUBAGEM (M3)"),
                            QStringLiteral("QTDE. VOLUMES (Unid)")};
    const double wq = W / 10;
    for (int i = 0; i < 5; ++i) {
        // Several quantities of one kind share a box, separated by blanks. Five boxes of W / 10
        // fill the left half; the four insurance boxes of W / 8 fill the right.
        CampoEvento(b, QStringLiteral("Qtd%1").arg(i), {i * wq, 22, wq, 22}, caps[i],
                    cols[i]->join(QStringLiteral(" ")), kEstilo, Align::Right);
    }
    const bool seg = !c().infCTeNorm.seg.empty();
    // Only the first insurance entry is printed. With none the pointer is null, and each field
    // below tests it and stays blank; indexing the empty list would be undefined.
    const TSegCollectionItem* s = seg ? &c().infCTeNorm.seg[0] : nullptr;
    const double xs = W / 2;
    const double ws = W / 8;
    CampoEvento(b, QStringLiteral("Seguradora"), {xs, 22, ws, 22},
                QStringLiteral("NOME DA SEGURADORA"), s ? Qs(s->xSeg) : QString(), kEstilo);
    CampoEvento(b, QStringLiteral("Responsavel"), {xs + ws, 22, ws, 22},
                QStringLiteral("RESPONSÁVEL"),
                s ? Qs(std::string(ResponsavelSeguroCTeParaDescricao(s->respSeg))) : QString(),
                kEstilo);
    CampoEvento(b, QStringLiteral("Apolice"), {xs + 2 * ws, 22, ws, 22},
                QStringLiteral("NÚMERO DA APÓLICE"), s ? Qs(s->nApol) : QString(), kEstilo);
    CampoEvento(b, QStringLiteral("Averbacao"), {xs + 3 * ws, 22, ws, 22},
                QStringLiteral("NÚMERO DA AVERBAÇÃO"), s ? Qs(s->nAver) : QString(), kEstilo);
    const TdfeSituacaoTributariaICMS cst = c().imp.ICMS.SituTrib;
    CampoEvento(b, QStringLiteral("SitTrib"), {0, 44, W * 0.4, 21},
                QStringLiteral("SITUAÇÃO TRIBUTÁRIA"),
                Qs(std::string(CSTICMSParaTexto(cst))) + QStringLiteral("-") +
                    Qs(std::string(CSTICMSParaDescricao(cst))),
                kEstilo);
    const QString vazios[] = {QStringLiteral("BASE DE CÁLCULO"), QStringLiteral("ALÍQ. ICMS"),
                              QStringLiteral("VALOR ICMS"), QStringLiteral("% RED.BC.CALC."),
                              QStringLiteral("ICMS ST")};
    for (int i = 0; i < 5; ++i) {
        // The tax situation takes 40% of the width and five boxes of 12% take the other 60%, so
        // the row closes exactly at W.
        CampoEvento(b, QStringLiteral("Icms%1").arg(i), {W * 0.4 + i * W * 0.12, 44, W * 0.12, 21},
                    vazios[i], {}, kEstilo);
    }
}

// Shows the price components in three columns, with the totals in a strip of 160 on the right. For
// W = 742 each column is (742 - 160) / 3 = 194 wide.
void TfrmDACTeRLRetratoA5::ValorPrestacao() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_06_ValorPrestacao"), 47);
    const Componentes comp = ComponentesDe(c());
    const double wc = (W - 160) / 3;
    Caixa(b, QStringLiteral("frmComponentes"), {0, 0, W, 47});
    for (int i = 0; i < 3; ++i) {
        const double x = i * wc;
        Texto(b, QStringLiteral("capNome%1").arg(i), {x + 3, 1, wc * 0.6, 9},
              QStringLiteral("NOME"), kEstilo.legenda);
        Texto(b, QStringLiteral("capValor%1").arg(i), {x + wc * 0.6, 1, wc * 0.4 - 3, 9},
              QStringLiteral("VALOR"), kEstilo.legenda, Align::Right);
        // Names and values are two separate memos. They line up because ComponentesDe appends one
        // entry to each list per component; skipping an empty name or value there would shift the
        // lines against each other.
        b.add(Element::memo(QStringLiteral("rlmNome%1").arg(i), {x + 3, 9, wc * 0.6, 36},
                            comp.nome[i].join(u'\n'), Font{QStringLiteral("Times New Roman"), 6},
                            false));
        Element& v = b.add(Element::memo(QStringLiteral("rlmValor%1").arg(i),
                                         {x + wc * 0.6, 9, wc * 0.4 - 3, 36},
                                         comp.valor[i].join(u'\n'),
                                         Font{QStringLiteral("Times New Roman"), 6}, false));
        v.align = Align::Right;
    }
    // The two totals are 23 and 24 high and together fill the 47 of the band. They come from the
    // CT-e's own total fields and are not summed from the listed components.
    CampoEvento(b, QStringLiteral("ValorTotal"), {W - 160, 0, 160, 23},
                QStringLiteral("VALOR TOTAL DO SERVIÇO"), Mascara(c().vPrest.vTPrest, m4),
                TEstiloEvento{{}, kEstilo.legenda, kValor11}, Align::Right);
    CampoEvento(b, QStringLiteral("ValorReceber"), {W - 160, 23, 160, 24},
                QStringLiteral("VALOR A RECEBER"), Mascara(c().vPrest.vRec, m4),
                TEstiloEvento{{}, kEstilo.legenda, kValor11}, Align::Right);
}

// Splits the width into 240 for road data, 200 for the tax authority and the rest for remarks: 302
// when W is 742. The left part stacks 18 + 18 + 20 to reach the same 56 as the boxes beside it.
void TfrmDACTeRLRetratoA5::Observacoes() {
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_09_Obs"), 56);
    const TRodo& r = c().infCTeNorm.rodo;
    const double wr = 240;
    CampoEvento(b, QStringLiteral("RNTRC"), {0, 0, wr / 2, 18}, QStringLiteral("RNTRC DA EMPRESA"),
                Qs(r.RNTRC), kEstilo);
    CampoEvento(b, QStringLiteral("CIOT"), {wr / 2, 0, wr / 2, 18}, QStringLiteral("CIOT"),
                Qs(r.CIOT), kEstilo);
    // Any value other than ltSim prints as "NÃO", so an unset field reads the same as an explicit
    // no.
    CampoEvento(b, QStringLiteral("Lotacao"), {0, 18, wr / 3, 18}, QStringLiteral("LOTAÇÃO"),
                r.lota == ltSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"), kEstilo);
    // A zero date means no forecast and leaves the box blank instead of printing the calendar's
    // base day.
    CampoEvento(b, QStringLiteral("Previsao"), {wr / 3, 18, wr * 2 / 3, 18},
                QStringLiteral("DATA PREVISTA DE ENTREGA"),
                r.dPrev.valor > 0 ? FormataData(r.dPrev) : QString(), kEstilo);
    Caixa(b, QStringLiteral("frmSentenca"), {0, 36, wr, 20});
    Texto(b, QStringLiteral("rllSentenca"), {3, 40, wr - 6, 12},
          QStringLiteral("ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO DE TRANSP. RODO.EM VIGOR"),
          kEstilo.legenda);
    const double wf = 200;
    const double wo = W - wr - wf;
    Caixa(b, QStringLiteral("frmObs"), {wr, 0, wo, 56});
    Texto(b, QStringLiteral("capObs"), {wr + 3, 1, wo - 6, 9},
          QStringLiteral("Observações - Informações Complementares"), kEstilo.legenda);
    // The second argument, whether the EPEC was sent, matters only to layouts other than A5, so
    // false changes nothing here.
    b.add(Element::memo(QStringLiteral("rlmObs"), {wr + 3, 10, wo - 6, 45},
                        ObservacoesDe(c(), false, true), Font{QStringLiteral("Times New Roman"), 6},
                        false));
    // With the A5 flag set, MarcaDe ignores Cancelada; the cancelled mark then depends on status
    // 101 alone.
    const QString marca = MarcaDe(c(), Componente->Cancelada, true);
    Element& m = Texto(b, QStringLiteral("rllMarca"), {wr, 14, wo, 30}, marca,
                       Font{QStringLiteral("Times New Roman"), 14, true}, Align::Center);
    // The mark shares its area with the remarks, so the element is hidden when there is nothing to
    // say.
    m.visible = !marca.isEmpty();
    m.color = 0xFF9A9A9A;
    QStringList fisco;
    for (const auto& o : c().compl_.ObsFisco) {
        fisco << Qs(o.xCampo) + QStringLiteral(": ") + Qs(o.xTexto);
    }
    Caixa(b, QStringLiteral("frmFisco"), {W - wf, 0, wf, 56});
    Texto(b, QStringLiteral("capFisco"), {W - wf + 3, 1, wf - 6, 9},
          QStringLiteral("RESERVADO AO FISCO"), kEstilo.legenda);
    b.add(Element::memo(QStringLiteral("rlmFisco"), {W - wf + 3, 10, wf - 6, 45},
                        fisco.join(u'\n'), Font{QStringLiteral("Times New Roman"), 6}, false));
}

// Lays out the list as two equal groups side by side. Captions in the column header and fields in
// the detail row repeat the same offsets from x, so moving a column means changing both loops.
void TfrmDACTeRLRetratoA5::Documentos() {
    Band& h = relatorio_.addBand(BandKind::ColumnHeader, QStringLiteral("rlb_07_HeaderItens"), 11);
    const double m = W / 2;
    for (int i = 0; i < 2; ++i) {
        const double x = i * m + 3;
        Texto(h, QStringLiteral("capTipo%1").arg(i), {x, 2, 60, 9}, QStringLiteral("TP DOC."),
              kEstilo.legenda);
        Texto(h, QStringLiteral("capCNPJ%1").arg(i), {x + 60, 2, 140, 9},
              QStringLiteral("CNPJ/CPF EMITENTE"), kEstilo.legenda);
        Texto(h, QStringLiteral("capDocumento%1").arg(i), {x + 230, 2, 130, 9},
              QStringLiteral("SÉRIE/NRO. DOCUMENTO"), kEstilo.legenda);
    }
    Caixa(h, QStringLiteral("frmHeader"), {0, 0, W, 11});
    Band& d = relatorio_.addBand(BandKind::Detail, QStringLiteral("rlb_08_Itens"), 16);
    // For the other CT-e types the rows are hidden while the column captions above are still
    // printed.
    d.visible = Normal();
    const QString sufixo[] = {QStringLiteral("_1"), QStringLiteral("_2")};
    for (int i = 0; i < 2; ++i) {
        const double x = i * m + 3;
        // The suffixes _1 and _2 pick the left and right document of one source row; the field
        // names must match those of the list that CarregaDocumentos fills.
        d.add(Element::dataField(QStringLiteral("rldbTipo") + sufixo[i], {x, 3, 62, 11},
                                 QStringLiteral("TIPO") + sufixo[i], kEstilo.valor));
        d.add(Element::dataField(QStringLiteral("rldbCNPJ") + sufixo[i], {x + 64, 3, 164, 11},
                                 QStringLiteral("CNPJCPF") + sufixo[i], kEstilo.valor));
        d.add(Element::dataField(QStringLiteral("rldbDocumento") + sufixo[i],
                                 {x + 230, 3, m - 236, 11}, QStringLiteral("DOCUMENTO") + sufixo[i],
                                 kEstilo.valor));
    }
    Linha(d, QStringLiteral("linItem"), {0, 15}, {W, 15});
    // The callback runs long after this method has returned, so m is captured by value; a
    // reference to the local would dangle. Through this it needs the form to be alive while the
    // report prints.
    d.beforePrint = [this, m](report::Band& b, report::Context& ctx) {
        // A key with no document text spreads over the empty document column.
        for (const QString& s : {QStringLiteral("_1"), QStringLiteral("_2")}) {
            const bool semDoc = ctx.text(QStringLiteral("DOCUMENTO") + s).trimmed().isEmpty();
            // The same element is reused from row to row, so the normal width must be set again
            // and not only the wide one. For W = 742 the wide field is 371 - 70 = 301: it starts
            // at 67 and ends at 368, just short of the second group.
            b.element(QStringLiteral("rldbCNPJ") + s).rect.setWidth(semDoc ? m - 70 : 164);
        }
        // Must be assigned for each row, false included, or one break would repeat on all later
        // rows. Rows 1 to 4 find the counter at 0 to 3; row 5 finds 4, moves to a new page and
        // leaves the counter at 1, so the next break falls before row 9.
        b.newPageBefore = contador_ == kLinhasPagina;
        if (contador_ == kLinhasPagina) {
            contador_ = 0;
        }
        ++contador_;
    };
}

// Closes the report. It is registered last so that it follows the bottom receipt when there is
// one.
void TfrmDACTeRLRetratoA5::Sistema() {
    Band& b = relatorio_.addBand(BandKind::Summary, QStringLiteral("rlb_17_Sistema"), 13);
    Texto(b, QStringLiteral("rllDataHoraImpressao"), {0, 2, W / 2, 10},
          QStringLiteral("DATA E HORA DA IMPRESSÃO: "), kEstilo.legenda);
    Texto(b, QStringLiteral("rllSistema"), {W / 2, 2, W / 2, 10},
          Componente->Sistema + QStringLiteral(" - ") + Componente->Usuario, kEstilo.legenda,
          Align::Right);
}

}  // namespace

// The only way to this class from outside, as it sits in an unnamed namespace. The caller owns the
// form, which has none of this layout's bands until Prepara has been called.
std::unique_ptr<TfrmDACTeRL> CriaDACTeRetratoA5() {
    return std::make_unique<TfrmDACTeRLRetratoA5>();
}

}  // namespace zx::fiscal

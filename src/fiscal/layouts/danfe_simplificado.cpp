/*
 * Lays out the simplified DANFE as a single column of bands and hands the form out through a
 * factory function. Prepara computes the fixed texts and positions once from the note and the
 * component, while the item rows are filled later, by a callback that runs for each row as it
 * prints. That callback reads the note and component through the form, so the form and both
 * objects must stay alive until printing ends.
 */
#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/danfe_formularios.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace danfe;
using report::BandKind;

namespace {

// The one-column DANFE of small-format printers: 90 mm wide, as tall as its content.
class TfrlDANFeRLSimplificado : public TfrlDANFeRL {
public:
    void Prepara() override;

private:
    // The report receives only a raw pointer to this row source, so the form owns it for as long
    // as the report is used.
    std::unique_ptr<LinhasItens> itens;
};

// Empty parts are left out together with their comma, and so is a street number of "0"; city and
// state are appended in every case. Street "Rua A", number "0", district "Centro", city "Campinas"
// and state "SP" give "Rua A, Centro, Campinas/ SP".
QString Endereco(const TEndereco& e) {
    QString r = Qs(e.xLgr);
    if (!e.nro.empty() && e.nro != "0") {
        r += QStringLiteral(", ") + Qs(e.nro);
    }
    if (!e.xCpl.empty()) {
        r += QStringLiteral(", ") + Qs(e.xCpl);
    }
    if (!e.xBairro.empty()) {
        r += QStringLiteral(", ") + Qs(e.xBairro);
    }
    return r + QStringLiteral(", ") + Qs(e.xMun) + QStringLiteral("/ ") + Qs(e.UF);
}

// Needs NFe and Componente set beforehand, as both are dereferenced at once. Bands are added in
// the order they should appear within their kind.
void TfrlDANFeRLSimplificado::Prepara() {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    report::Report& r = relatorio_;
    r.page = report::PageSetup::custom(90, 180);
    r.page.unlimitedHeight = true;
    TDFeReportFortes::AjustaMargens(r, c);
    r.title = QStringLiteral("NF-e: ") + FormataNumeroNF(nfe.ide.nNF);
    // Read only after the margins are adjusted, because nearly every rectangle below is derived
    // from this usable width.
    const double W = r.page.contentWidthPx();
    const QString tnr = QStringLiteral("Times New Roman");
    const Font titulo{tnr, 8, true};
    const Font valor{tnr, 7.5};
    const Font pequeno{tnr, 6.5};
    const Font negrito{tnr, 7.5, true};
    const int cStat = nfe.procNFe.cStat;
    // Decides both the emission caption and the last rule of the status line, so the two agree.
    const bool contingencia = nfe.ide.tpEmis == teContingencia || nfe.ide.tpEmis == teFSDA;

    Band& chave = r.addBand(BandKind::Title, QStringLiteral("rlb01_Chave"), 108);
    Texto(chave, QStringLiteral("rllTitulo"), {0, 0, W, 12},
          QStringLiteral("DANFE Simplificado da NF-e"), titulo, Align::Center);
    // The Id of an NF-e has the letters "NFe" in front of its 44-digit access key, so only the
    // digits go into the barcode.
    chave.add(Element::barcodeOf(QStringLiteral("imgBarras"), {4, 14, W - 8, 34},
                                 report::BarcodeKind::Code128, Qs(SoDigitos(nfe.infNFe.Id))));
    Texto(chave, QStringLiteral("lblChave"), {0, 50, W, 11}, QStringLiteral("CHAVE DE ACESSO"),
          negrito, Align::Center);
    Texto(chave, QStringLiteral("rllChave"), {0, 61, W, 11}, FormataChave(nfe.infNFe.Id), pequeno,
          Align::Center);
    // This caption stays for the other emission types and for a status that matches none of the
    // cases below. A normal emission with status 101, for example, gets the cancellation caption
    // instead.
    QString legenda = QStringLiteral("Protocolo de Autorização:");
    if (nfe.ide.tpEmis == teNormal || nfe.ide.tpEmis == teSCAN) {
        if (cStat == 100) {
            legenda = QStringLiteral("Protocolo de Autorização");
        } else if (cStat == 101 || cStat == 151 || cStat == 155) {
            legenda = QStringLiteral("Protocolo de Homologação de Cancelamento");
        } else if (StatusDenegado(cStat)) {
            legenda = QStringLiteral("Protocolo de Denegação de Uso");
        }
    }
    Texto(chave, QStringLiteral("lblProtocolo"), {0, 74, W, 11}, legenda, negrito, Align::Center);
    // A protocol text set on the component replaces the number and receipt date taken from the
    // note.
    Texto(chave, QStringLiteral("rllProtocolo"), {0, 86, W, 11},
          c.TextoProtocolo.isEmpty()
              ? Qs(nfe.procNFe.nProt) + u' ' + FormataDataHora(nfe.procNFe.dhRecbto)
              : c.TextoProtocolo,
          valor, Align::Center);

    Band& emit = r.addBand(BandKind::Title, QStringLiteral("rlb02_Emitente"), 40);
    // Added with no height; the real rectangle is set below, once it is known whether a logo could
    // be loaded.
    Element& logo = emit.add(Element::imageOf(QStringLiteral("imgLogo"), {2, 2, W - 4, 0}));
    const bool temLogo = TDFeReportFortes::CarregaLogo(logo, c.Logo);
    // The expanded logo takes the place of the issuer's name and address. It ends at 13 + 108 =
    // 121, inside the band height of 124, and its width is capped at 284 or the column less 4.
    if (c.ExpandeLogoMarca && temLogo) {
        logo.rect = {2, 13, std::min(284.0, W - 4), 108};
        logo.stretch = true;
        emit.height = 124;
    } else {
        double y = 2;
        // A normal logo is centred and spans 2 to 52, so the issuer text moves down to 54; without
        // a logo the text starts at 2.
        if (temLogo) {
            logo.rect = {(W - 120) / 2, 2, 120, 50};
            y = 54;
        }
        const QString texto = c.NomeEmitenteImpresso(nfe.emit.xNome, nfe.emit.xFant) + u'\n' +
                              Endereco(nfe.emit.enderEmit) + u'\n' + QStringLiteral("CNPJ: ") +
                              FormataCNPJCPF(nfe.emit.CNPJouCPF) + QStringLiteral(" IE: ") +
                              Qs(nfe.emit.IE);
        Element& m = emit.add(
            Element::memo(QStringLiteral("rlmEmitente"), {0, y, W, 10}, texto, valor, true));
        m.align = Align::Center;
        emit.height = y + 12;
    }

    Band& gerais = r.addBand(BandKind::ColumnHeader, QStringLiteral("rlb03_DadosGerais"), 50);
    Texto(gerais, QStringLiteral("rllTipoEmissao"), {0, 1, W, 11},
          contingencia ? QStringLiteral("CONTINGENCIA FS-DA") : QStringLiteral("EMISSÃO NORMAL"),
          negrito, Align::Center);
    Texto(gerais, QStringLiteral("lblEntradaSaida"), {0, 13, W - 30, 11},
          QStringLiteral("0 - ENTRADA / 1 - SAÍDA"), valor);
    Caixa(gerais, QStringLiteral("frmTipo"), {W - 24, 12, 14, 13});
    Texto(gerais, QStringLiteral("rllTipo"), {W - 24, 12, 14, 13},
          Qs(std::string(TipoOperacaoNFParaTexto(nfe.ide.tpNF))), negrito, Align::Center);
    // The series is padded with zeros to three digits, so series 1 prints as 001.
    Texto(gerais, QStringLiteral("rllNumero"), {0, 26, W, 11},
          QStringLiteral("Número: ") + FormataNumeroNF(nfe.ide.nNF) + QStringLiteral(" - Série: ") +
              QStringLiteral("%1").arg(nfe.ide.serie, 3, 10, QChar(u'0')),
          valor);
    Texto(gerais, QStringLiteral("rllEmissao"), {0, 37, W, 11},
          QStringLiteral("Emissão: ") + FormataDataHora(nfe.ide.dhEmi), valor);
    // Skips the band from the second page on. The recipient band copies this handler, while the
    // item captions band has none and is not skipped.
    gerais.beforePrint = [](Band&, report::Context& ctx) {
        if (ctx.pageNumber() > 1) {
            ctx.skipBand();
        }
    };

    // Status line: each rule that applies replaces the one before.
    QString status;
    if (nfe.ide.tpAmb == taHomologacao) {
        status = QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL");
    }
    // With no status code (0) this whole block is passed over, the component's Cancelada flag
    // included. With that flag set and status 100 the text is "NF-e CANCELADA", but a code outside
    // the known groups then overwrites it with the reason returned for the note.
    if (cStat > 0) {
        if (c.Cancelada || cStat == 101 || cStat == 151 || cStat == 155) {
            status = QStringLiteral("NF-e CANCELADA");
        }
        if (StatusDenegado(cStat)) {
            status = QStringLiteral("NF-e DENEGADA");
        }
        if (cStat != 100 && cStat != 101 && cStat != 151 && cStat != 155 &&
            !StatusDenegado(cStat)) {
            status = Qs(nfe.procNFe.xMotivo);
        }
    }
    // Comes last, so contingency hides every earlier message, the homologation one included.
    if (contingencia) {
        status =
            QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos");
    }
    Band& dest = r.addBand(BandKind::ColumnHeader, QStringLiteral("rlb04_Destinatario"), 20);
    Linha(dest, QStringLiteral("linTopo"), {0, 0}, {W, 0});
    Texto(dest, QStringLiteral("lblDestinatario"), {0, 1, W, 11}, QStringLiteral("DESTINATÁRIO"),
          titulo, Align::Center);
    double y = 13;
    // The status takes room only when there is one. The recipient text is then pushed down by the
    // measured height of the message plus 1, so a message that wraps does not run into it.
    if (!status.isEmpty()) {
        Element& s = dest.add(
            Element::memo(QStringLiteral("rllMsgStatus"), {0, y, W, 12}, status, negrito, false));
        s.align = Align::Center;
        y += AlturaTexto(status, negrito, W) + 1;
    }
    const QString destinatario = Qs(nfe.dest.xNome) + u'\n' + Endereco(nfe.dest.enderDest) + u'\n' +
                                 QStringLiteral("CPF/CNPJ: ") + FormataCNPJCPF(nfe.dest.CNPJouCPF) +
                                 QStringLiteral(" IE: ") + Qs(nfe.dest.IE);
    dest.add(Element::memo(QStringLiteral("rlmDestinatario"), {0, y, W, 10}, destinatario, valor,
                           true))
        .align = Align::Center;
    dest.height = y + 12;
    // The handler must already be assigned to gerais here, as this copies it. It also relies on
    // the earlier band reference staying valid after another band is added.
    dest.beforePrint = gerais.beforePrint;

    Band& cab = r.addBand(BandKind::ColumnHeader, QStringLiteral("rlb05a_Cab_Itens"), 26);
    Linha(cab, QStringLiteral("linTopo"), {0, 1}, {W, 1});
    Texto(cab, QStringLiteral("c1"), {0, 3, 26, 10}, QStringLiteral("ITEM"), negrito);
    Texto(cab, QStringLiteral("c2"), {28, 3, 60, 10}, QStringLiteral("CÓDIGO"), negrito);
    Texto(cab, QStringLiteral("c3"), {90, 3, W - 90, 10}, QStringLiteral("DESCRIÇÃO DO PRODUTO"),
          negrito);
    Texto(cab, QStringLiteral("c4"), {0, 14, 60, 10}, QStringLiteral("QTDE"), negrito);
    Texto(cab, QStringLiteral("c5"), {62, 14, 40, 10}, QStringLiteral("UNID."), negrito);
    Texto(cab, QStringLiteral("c6"), {104, 14, 70, 10}, QStringLiteral("V. UNIT. (R$)"), negrito,
          Align::Right);
    Texto(cab, QStringLiteral("c7"), {176, 14, W - 176, 10}, QStringLiteral("V. ITEM (R$)"),
          negrito, Align::Right);

    // One row for each item of the note; the row source must exist before the sub-detail that
    // points to it.
    itens = std::make_unique<LinhasItens>(static_cast<int>(nfe.det.Count()));
    report::SubDetail& sub = r.addSubDetail(QStringLiteral("subItens"), itens.get());
    Band& it =
        r.addBand(BandKind::SubDetail, QStringLiteral("rlb05b_Desc_Itens"), 24, nullptr, &sub);
    // The order in which elements join this band matters: the callback below reaches them by
    // index, with item 0, code 1, description 2 and the four figures 3 to 6. An element inserted
    // in between would shift the texts into the wrong columns.
    Texto(it, QStringLiteral("txtItem"), {0, 1, 26, 10}, {}, valor);
    Texto(it, QStringLiteral("txtCodigo"), {28, 1, 60, 10}, {}, valor);
    Element& desc =
        it.add(Element::memo(QStringLiteral("txtDescricao"), {90, 1, W - 90, 10}, {}, valor, true));
    (void)desc;
    const QString nomes[] = {QStringLiteral("txtQtde"), QStringLiteral("txtUnid"),
                             QStringLiteral("txtVUnit"), QStringLiteral("txtVItem")};
    const QRectF rects[] = {
        {0, 12, 60, 10}, {62, 12, 40, 10}, {104, 12, 70, 10}, {176, 12, W - 176, 10}};
    // Quantity and unit are left-aligned, the two prices right-aligned like their captions. The
    // four sit under the description, whose length varies by item, hence the bottom anchor.
    for (int i = 0; i < 4; ++i) {
        Element& e = Texto(it, nomes[i], rects[i], {}, valor, i >= 2 ? Align::Right : Align::Left);
        e.anchorBottom = true;
    }
    // Captures the form rather than the local references, which end with Prepara while this runs
    // during printing.
    it.beforePrint = [this](Band& b, report::Context& ctx) {
        // ITEM is a zero-based index into the note's items, so the printed number is one higher:
        // index 0 shows as 001.
        const int i = ctx.value(QStringLiteral("ITEM")).toInt();
        const TDetCollectionItem& d = NFe->det[static_cast<size_t>(i)];
        const TProd& p = d.prod;
        QString descricao = Qs(p.xProd);
        // Additional product information follows the description after a blank line, in the same
        // element.
        if (!d.infAdProd.empty()) {
            descricao += QStringLiteral("\n\nInfAd: ") + Qs(d.infAdProd);
        }
        b.elements[0].text = QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0'));
        b.elements[1].text = Componente->CodigoImpresso(p.cEAN, p.cProd);
        b.elements[2].text = descricao;
        b.elements[3].text = Componente->FormataQuantidade(true, p.qCom.ParaDouble());
        b.elements[4].text = Qs(p.uCom);
        b.elements[5].text = Componente->FormataValorUnitario(p.vUnCom);
        b.elements[6].text = FormataBR(p.vProd);
    };

    Band& tot = r.addBand(BandKind::Summary, QStringLiteral("rlb06a_Totais"), 26);
    Linha(tot, QStringLiteral("linTopo"), {0, 1}, {W, 1});
    Texto(tot, QStringLiteral("lblQtde"), {0, 3, W / 2, 11}, QStringLiteral("Qtde Total de Itens"),
          valor);
    // Counts the item lines of the note, not the sum of their quantities.
    Texto(tot, QStringLiteral("rllQtde"), {W / 2, 3, W / 2, 11}, QString::number(nfe.det.Count()),
          valor, Align::Right);
    Texto(tot, QStringLiteral("lblTotal"), {0, 14, W / 2, 11}, QStringLiteral("Valor Total"),
          negrito);
    Texto(tot, QStringLiteral("rllTotal"), {W / 2, 14, W / 2, 11}, FormataBR(nfe.total.ICMSTot.vNF),
          negrito, Align::Right);

    const double vNF = nfe.total.ICMSTot.vNF.ParaDouble();
    const double trib = nfe.total.ICMSTot.vTotTrib.ParaDouble();
    Band& tributos = r.addBand(BandKind::Summary, QStringLiteral("rlb06b_Tributos"), 14);
    // The share is the tax total over the note total: 31 on a note of 200 gives 15.5 percent. A
    // note total of zero prints a share of zero instead of dividing by it.
    Texto(tributos, QStringLiteral("rllTributos"), {0, 1, W, 11},
          QStringLiteral("Valor aprox. dos tributos: ") + FormataBR(trib) + u'(' +
              FormataBR(vNF > 0 ? trib * 100 / vNF : 0.0) + QStringLiteral("%)(Fonte: IBPT)"),
          pequeno, Align::Center);

    Band& rodape = r.addBand(BandKind::PageFooter, QStringLiteral("rlb05c_Lin_Itens"), 4);
    Linha(rodape, QStringLiteral("linFim"), {0, 2}, {W, 2});
}

}  // namespace

// Its signature matches Fabrica, so it can be passed to ImprimeLote or GravaPDF. The form it
// returns has no bands until its fields are set and Prepara is called.
std::unique_ptr<TfrlDANFeRL> CriaDANFeSimplificado() {
    return std::make_unique<TfrlDANFeRLSimplificado>();
}

}  // namespace zx::fiscal

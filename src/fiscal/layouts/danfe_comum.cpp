/*
 * Builds the pieces a DANFE layout shares: the font set, drawing helpers that add elements to a
 * band, the status and notices of the invoice, the additional-data text and text measurement.
 * Campo draws through Caixa and Texto, while SituacaoDe only fills a plain result for a layout to
 * draw. DistribuiDadosAdicionais takes its parts from PartesDadosAdicionais, wraps them and splits
 * them between the box and a continuation. The measuring functions all go through
 * report::designMetrics, and LarguraTexto also keeps a per-thread table of widths.
 */
#include "fiscal/layouts/danfe_comum.h"

#include "fiscal/layouts/danfe_rl.h"
#include "fiscal/nfe/nfe.h"

namespace zx::fiscal::danfe {

// Any font name other than nfArial or nfCourierNew falls back to Times New Roman.
Fontes FontesDe(const TFonte& fonte) {
    QString familia = QStringLiteral("Times New Roman");
    double menos = 0;
    if (fonte.Nome == nfArial) {
        familia = QStringLiteral("Arial");
    } else if (fonte.Nome == nfCourierNew) {
        familia = QStringLiteral("Courier New");
        // Courier New is set smaller: one point off the field values and half a point off captions
        // and items, so 5.5 becomes 5. Titles, the issuer name and the address keep their size.
        menos = 1;
    }
    Fontes f;
    f.legenda = Font{familia, 5.5 - menos / 2};
    f.titulo = Font{familia, 6.5, true};
    f.valor = Font{familia, fonte.TamanhoFonteDemaisCampos - menos, fonte.Negrito};
    f.item = Font{familia, 5.5 - menos / 2};
    // The memo font ignores the chosen family and is fixed at Courier New 6.8.
    f.memo = Font{QStringLiteral("Courier New"), 6.8};
    f.nome = Font{familia, static_cast<double>(fonte.TamanhoFonteRazaoSocial), true};
    f.endereco =
        Font{familia,
             static_cast<double>(fonte.TamanhoFonteEndereco > 0 ? fonte.TamanhoFonteEndereco : 7)};
    return f;
}

Element& Caixa(Band& b, const QString& nome, QRectF r, double pena) {
    return b.add(Element::box(nome, r, pena));
}

Element& Linha(Band& b, const QString& nome, QPointF de, QPointF ate, double pena) {
    return b.add(Element::line(nome, de, ate, pena));
}

Element& Texto(Band& b, const QString& nome, QRectF r, const QString& texto, const Font& f,
               Align a) {
    return b.add(Element::label(nome, r, texto, f, a));
}

// Draws a framed field with its caption on top and its value below. The frm, cap and val prefixes
// keep the three element names distinct for one nome.
void Campo(Band& b, const QString& nome, QRectF r, const QString& legenda, const QString& valor,
           const Fontes& f, Align a, int reducao) {
    Caixa(b, QStringLiteral("frm") + nome, r);
    Texto(b, QStringLiteral("cap") + nome, {r.x() + 2, r.y() + 1, r.width() - 4, 9}, legenda,
          f.legenda);
    // The value starts 10 below the top and ends 1 above the bottom: a 100 x 20 field leaves it 94
    // x 9.
    QRectF v{r.x() + 3, r.y() + 10, r.width() - 6, r.height() - 11};
    // reducao narrows left-aligned values only, and the width never drops below 1.
    if (a == Align::Left && reducao > 0) {
        v.setWidth(std::max(1.0, v.width() - reducao));
    }
    Element& e = Texto(b, QStringLiteral("val") + nome, v, valor, f.valor, a);
    e.valign = report::VAlign::Bottom;
}

// Works in three steps whose order matters: the status text, then the protocol fields by emission
// type, then the contingency notices. Later steps override or test what earlier ones set.
Situacao SituacaoDe(const TNFe& nfe, const TZxNFeDANFeRL& c) {
    Situacao s;
    const int cStat = nfe.procNFe.cStat;
    const TdfeTipoEmissao tp = nfe.ide.tpEmis;
    s.faixa = c.Cancelada;
    // The component's flag wins over cStat, so a note marked as cancelled there shows the band
    // whatever status it carries.
    if (c.Cancelada) {
        s.status = QStringLiteral("NF-e CANCELADA");
        s.textoFaixa = s.status;
    } else if (cStat <= 0) {
        // Other emission types with no status keep the default status and visibility here; the
        // switch below fills in what they show.
        if (tp == teNormal || tp == teSCAN) {
            s.status = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
            s.protocoloVisivel = false;
        }
    } else if (cStat == 100) {
        s.status.clear();
    } else if (StatusCancelado(cStat)) {
        s.status = QStringLiteral("NF-e CANCELADA");
    } else if (StatusDenegado(cStat)) {
        s.status = QStringLiteral("NF-e DENEGADA");
        s.faixa = true;
        s.textoFaixa = s.status;
    } else {
        s.status = Qs(nfe.procNFe.xMotivo);
        s.protocoloVisivel = false;
    }

    // A protocol text set on the component replaces the number and date taken from the note.
    const QString protocolo = c.TextoProtocolo.isEmpty() ? Qs(nfe.procNFe.nProt) + u' ' +
                                                               FormataDataHora(nfe.procNFe.dhRecbto)
                                                         : c.TextoProtocolo;
    switch (tp) {
        case teContingencia:
        case teFSDA:
            s.segundaBarra = true;
            s.dadosContingencia = Qs(c.DadosContingenciaDe(nfe));
            s.legendaProtocolo = QStringLiteral("DADOS DA NF-E");
            s.valorProtocolo = FormataChave(s.dadosContingencia.toStdString());
            // Turns the field back on even if the status step hid it, since here it carries the
            // contingency data instead of a protocol.
            s.protocoloVisivel = true;
            break;
        case teDPEC:
            s.portal = true;
            // Without a protocol number only the component's text can supply the EPEC
            // registration; once there is one, the usual protocol is shown.
            if (nfe.procNFe.nProt.empty()) {
                s.avisoContingencia = true;
                s.aviso1 = QStringLiteral(
                    "DANFE impresso em contingência - DPEC regularmente recebida pela Receita "
                    "Federal do Brasil");
                s.legendaProtocolo = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
                s.valorProtocolo = c.TextoProtocolo;
            } else {
                s.valorProtocolo = protocolo;
            }
            break;
        case teNormal:
        case teSCAN:
        case teSVCAN:
        case teSVCRS:
        case teSVCSP:
            s.portal = cStat > 0;
            s.valorProtocolo = protocolo;
            break;
        case teOffLine:
            break;
    }
    if (tp != teNormal) {
        s.avisoContingencia = true;
        // Keeps the DPEC wording set above; the general notice is only for types that have none
        // yet.
        if (s.aviso1.isEmpty()) {
            s.aviso1 = QStringLiteral(
                "DANFE em Contingência - Impresso em decorrência de problemas técnicos");
        }
        // Both the entry time and the reason are needed; a zero dhCont counts as not filled in.
        if (nfe.ide.dhCont.valor != 0 && !nfe.ide.xJust.empty()) {
            s.aviso2 = QStringLiteral("Data / Hora da entrada em contingência: ") +
                       FormataDataHora(nfe.ide.dhCont) + QStringLiteral(" Motivo contingência: ") +
                       Qs(nfe.ide.xJust);
        }
    }
    return s;
}

// Joins street, number and complement, leaving out a number that is empty or "0". With " - " as
// sepCpl, "Rua A", "12" and "sala 3" give "Rua A, 12 - sala 3".
QString EnderecoLinha(const std::string& xLgr, const std::string& nro, const std::string& xCpl,
                      const QString& sepCpl) {
    QString r = Qs(xLgr).trimmed();
    if (!nro.empty() && nro != "0") {
        r += QStringLiteral(", ") + Qs(nro);
    }
    if (!Qs(xCpl).trimmed().isEmpty()) {
        r += sepCpl + Qs(xCpl).trimmed();
    }
    return r;
}

QStringList PartesDadosAdicionais(const TNFe& nfe, const TZxNFeDANFeRL& c) {
    QStringList partes;
    // For these two types SituacaoDe uses the protocol field for contingency data, so the
    // authorization protocol is printed here instead.
    if ((nfe.ide.tpEmis == teContingencia || nfe.ide.tpEmis == teFSDA) &&
        nfe.procNFe.cStat == 100) {
        partes << QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + Qs(nfe.procNFe.nProt) +
                      u' ' + FormataDataHora(nfe.procNFe.dhRecbto);
    }
    if (!nfe.dest.ISUF.empty()) {
        partes << QStringLiteral("INSCRIÇÃO SUFRAMA: ") + Qs(nfe.dest.ISUF);
    }
    // Added even when all the texts are empty, so the list always has at least one part.
    partes << c.TextoDocumentosReferenciados(nfe) + c.TextoInfAdFisco(nfe) + c.TextoObsFisco(nfe) +
                  c.TextoProcRef(nfe) + c.TextoObsCont(nfe) + c.TextoInfCpl(nfe) +
                  c.TextoContingencia(nfe);
    return partes;
}

DadosAdicionais DistribuiDadosAdicionais(const TNFe& nfe, const TZxNFeDANFeRL& c, int linhasCaixa,
                                         int largura, int larguraContinuacao) {
    QStringList linhas;
    for (const QString& parte : PartesDadosAdicionais(nfe, c)) {
        TfrlDANFeRL::QuebraTexto(parte, largura, linhas);
    }
    DadosAdicionais d;
    // Counts the lines before the cut, at the box width: 15 lines with linhasCaixa 12 give 15
    // here, 12 in the box and 3 to wrap again.
    d.linhas = static_cast<int>(linhas.size());
    if (linhas.size() > linhasCaixa) {
        QStringList resto;
        // The overflow is joined and wrapped again because the continuation may have another
        // width. Semicolons stay in until wrapping is done and are removed only from the final
        // text.
        TfrlDANFeRL::QuebraTexto(linhas.mid(linhasCaixa).join(QString()), larguraContinuacao,
                                 resto);
        d.continuacao = resto.join(u'\n').remove(u';');
        linhas = linhas.mid(0, linhasCaixa);
    }
    d.caixa = linhas.join(u'\n').remove(u';');
    return d;
}

}  // namespace zx::fiscal::danfe

#include <QFontMetricsF>
#include <QHash>

#include <vector>

#include "platform/report/fonts.h"

namespace zx::fiscal::danfe {

double AlturaTexto(const QString& texto, const Font& f, double largura) {
    if (texto.isEmpty()) {
        return 0;
    }
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QFontMetricsF fm = report::designMetrics(f);
    // The huge height leaves only the width to limit the layout, so the result is the full wrapped
    // height.
    return fm.boundingRect(QRectF(0, 0, largura, 1e7), Qt::AlignLeft | Qt::TextWordWrap, t)
        .height();
}

double LarguraTexto(const QString& texto, const Font& f) {
    // Item after item prints the same units, codes and figures: each text of a font is
    // measured once, since shaping it is most of what laying an item out costs. Only texts and
    // widths are kept, no font object, so nothing here outlives the application's fonts.
    struct Larguras {
        Font fonte;
        QHash<QString, double> porTexto;
    };
    thread_local std::vector<Larguras> fontes;
    Larguras* m = nullptr;
    for (Larguras& c : fontes) {
        const Font& o = c.fonte;
        // Every font attribute that changes a width must be compared here, or two fonts would
        // share one table and return each other's widths.
        if (o.pointSize == f.pointSize && o.bold == f.bold && o.italic == f.italic &&
            o.underline == f.underline && o.family == f.family) {
            m = &c;
            break;
        }
    }
    if (m == nullptr) {
        m = &fontes.emplace_back(Larguras{f, {}});
    }
    if (const auto it = m->porTexto.constFind(texto); it != m->porTexto.constEnd()) {
        return it.value();
    }
    // Bounded: a long run of distinct descriptions starts the table again.
    if (m->porTexto.size() >= 16384) {
        m->porTexto.clear();
    }
    const double largura = report::designMetrics(f).horizontalAdvance(texto);
    m->porTexto.insert(texto, largura);
    return largura;
}

double AlturaLinha(const Font& f) {
    return report::designMetrics(f).lineSpacing();
}

// Shrinks by half points until the text fits on one line or the size is 4 or less. The result may
// still be too wide, and can end below 4: 6.8 steps down to 4.3 and then 3.8.
double TamanhoQueCabe(const QString& texto, Font f, double largura) {
    while (f.pointSize > 4 && report::designMetrics(f).horizontalAdvance(texto) > largura) {
        f.pointSize -= 0.5;
    }
    return f.pointSize;
}

}  // namespace zx::fiscal::danfe

/*
 * Lays out the printouts of an NF-e event and of a number voiding and sends them to print or to a
 * PDF. Each public function at the end builds a form and hands it to ImprimeOuGravaDFe, with an
 * empty file name for printing and the target path for a PDF. The event form is composed here band
 * by band, and the sum of the band heights later places the watermark. The voiding form copies the
 * reply into a plain structure and leaves the layout to MontaFormularioInutilizacao. The NF-e is
 * optional in both: a null pointer drops what depends on it.
 */
#include "fiscal/layouts/danfe_evento.h"

#include <QFileInfo>

#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/layouts/danfe_rl.h"
#include "fiscal/layouts/evento_comum.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/report/pdf_output.h"

namespace zx::fiscal {

using namespace danfe;
using report::BandKind;

// The event's own code wins; 0 there means "not given", and the code is then taken from the first
// two digits of the access key. A key starting with "35" gives 35.
int TEventoNFeImpresso::ObtemCodigoOrgao() const {
    if (infEvento.cOrgao != 0) {
        return infEvento.cOrgao;
    }
    // On an empty key substr(0, 2) yields an empty string rather than throwing. The size test then
    // gives 0, so std::stoi never sees an empty or one-character text.
    const std::string d = infEvento.chNFe.substr(0, 2);
    return ContemSoDigitos(d) && d.size() == 2 ? std::stoi(d) : 0;
}

// Looks the six-digit event code up in a fixed table; a code that is not listed gives an empty
// string, and the description box then prints blank. MontaEvento keeps its own accented titles for
// the same codes, so a new event has to be entered in both places.
std::string TEventoNFeImpresso::ObtemDescricaoEvento() const {
    static const std::pair<const char*, const char*> kDescricoes[] = {
        {"110110", "Carta de Correcao"},
        {"110111", "Cancelamento"},
        {"110112", "Cancelamento por substituicao"},
        {"110140", "EPEC"},
        {"210200", "Confirmacao da Operacao"},
        {"210210", "Ciencia da Operacao"},
        {"210220", "Desconhecimento da Operacao"},
        {"210240", "Operacao nao Realizada"}};
    for (const auto& [codigo, descricao] : kDescricoes) {
        if (infEvento.tpEvento == codigo) {
            return descricao;
        }
    }
    return {};
}

namespace {

using Estilo = TEstiloEvento;
using Formulario = TFormularioDFe;

// Times New Roman is the fallback for any font choice other than Arial and Courier New. Courier
// New is set one point smaller, because its fixed pitch runs wider: 9, 5 and 8 points instead of
// 10, 6 and 9. The user's bold setting reaches the field values alone; section titles are bold
// regardless.
Estilo EstiloDe(const TZxNFeDANFeRL& c) {
    Estilo e;
    QString familia = QStringLiteral("Times New Roman");
    double menos = 0;
    if (c.Fonte.Nome == nfArial) {
        familia = QStringLiteral("Arial");
    } else if (c.Fonte.Nome == nfCourierNew) {
        familia = QStringLiteral("Courier New");
        menos = 1;
    }
    e.secao = Font{familia, 10 - menos, true};
    e.legenda = Font{familia, 6 - menos};
    e.valor = Font{familia, 9 - menos, c.Fonte.Negrito};
    return e;
}

QString Fone(const std::string& fone) {
    return FormataFone(fone);
}

// Emitter or recipient box of an event page.
double Parte(report::Report& r, const QString& nome, const QString& titulo, const std::string& doc,
             const std::string& xNome, const TEndereco& e, const std::string& IE, double W,
             const Estilo& s) {
    // The 98 pixels are a 16-pixel title strip, three field rows of 26 and a gap of 4. MontaEvento
    // repeats this sum to reserve the place of absent parties, so the two must change together.
    Band& b = r.addBand(BandKind::Title, nome, 16 + 3 * 26 + 4);
    Texto(b, QStringLiteral("rllSecao"), {0, 2, W, 13}, titulo, s.secao);
    const double y = 16;
    // Street and number are joined by a comma, the complement by a blank: "Rua A, 10 Sala 2".
    // Without a complement no trailing blank is left.
    QString endereco = Qs(e.xLgr) + QStringLiteral(", ") + Qs(e.nro);
    if (!e.xCpl.empty()) {
        endereco += u' ' + Qs(e.xCpl);
    }
    // The first field of each row takes what the fixed widths leave, so every row ends exactly at
    // W. In the second row that is (W - 290) + 190 + 100.
    CampoEvento(b, QStringLiteral("Nome"), {0, y, W - 180, 26},
                QStringLiteral("NOME / RAZÃO SOCIAL"), Qs(xNome), s);
    CampoEvento(b, QStringLiteral("CNPJ"), {W - 180, y, 180, 26}, QStringLiteral("CNPJ / CPF"),
                FormataCNPJCPF(doc), s);
    CampoEvento(b, QStringLiteral("Endereco"), {0, y + 26, W - 290, 26}, QStringLiteral("ENDEREÇO"),
                endereco, s);
    CampoEvento(b, QStringLiteral("Bairro"), {W - 290, y + 26, 190, 26},
                QStringLiteral("BAIRRO / DISTRITO"), Qs(e.xBairro), s);
    CampoEvento(b, QStringLiteral("CEP"), {W - 100, y + 26, 100, 26}, QStringLiteral("CEP"),
                FormataCEP(e.CEP), s);
    CampoEvento(b, QStringLiteral("Municipio"), {0, y + 52, W - 330, 26},
                QStringLiteral("MUNICÍPIO"), Qs(e.xMun), s);
    CampoEvento(b, QStringLiteral("Fone"), {W - 330, y + 52, 130, 26}, QStringLiteral("FONE / FAX"),
                Fone(e.fone), s);
    CampoEvento(b, QStringLiteral("UF"), {W - 200, y + 52, 40, 26}, QStringLiteral("UF"), Qs(e.UF),
                s);
    CampoEvento(b, QStringLiteral("IE"), {W - 160, y + 52, 160, 26},
                QStringLiteral("INSCRIÇÃO ESTADUAL"), Qs(IE), s);
    // The caller adds this to its running height, which is how it knows where the parties end.
    return b.height;
}

// Builds the whole event page and returns the form that owns it. Bands of the same kind print in
// the order they are added, so the order of the blocks below is the order on paper. When nfe is
// null the emitter and recipient boxes and the PDF information are left out.
std::unique_ptr<Formulario> MontaEvento(TZxNFeDANFeRL& c, const TEventoNFeImpresso& ev,
                                        const TNFe* nfe) {
    auto f = std::make_unique<Formulario>();
    report::Report& r = f->relatorio;
    r.page = report::PageSetup::a4();
    // Margins come before W is read: the content width depends on them, and every box below is
    // sized from W.
    TDFeReportFortes::AjustaMargens(r, c);
    r.title = QStringLiteral("Danfe Retrato ");
    const double W = r.page.contentWidthPx();
    const Estilo s = EstiloDe(c);
    const auto& ie = ev.infEvento;
    const std::string tp = ie.tpEvento;

    // This title stays for codes the chain below does not know. The chosen text is printed twice,
    // in the page header and over the event box.
    QString titulo = QStringLiteral("NOME DO EVENTO");
    if (tp == "110110") {
        titulo = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    } else if (tp == "110111") {
        titulo = QStringLiteral("CANCELAMENTO DE NF-E");
    } else if (tp == "210200") {
        titulo = QStringLiteral("CONFIRMAÇÃO DA OPERAÇÃO");
    } else if (tp == "210210") {
        titulo = QStringLiteral("CIÊNCIA DA EMISSÃO/OPERAÇÃO");
    } else if (tp == "210220") {
        titulo = QStringLiteral("DESCONHECIMENTO DA OPERAÇÃO");
    } else if (tp == "210240") {
        titulo = QStringLiteral("OPERAÇÃO NÃO REALIZADA");
    } else if (tp == "110140") {
        titulo = QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
    } else if (tp == "110112") {
        titulo = QStringLiteral("CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO");
    }
    const bool cce = tp == "110110";
    const bool epec = tp == "110140";
    // These events print a justification box, but the text is filled further down for 110111 and
    // 210240 alone; for the other three the box stays empty at its minimum height.
    const bool comJustificativa =
        tp == "110111" || tp == "210200" || tp == "210210" || tp == "210220" || tp == "210240";
    // Catches every remaining code, 110112 included. Such events get the justification box as well
    // as the conditions and correction boxes.
    const bool outro = !cce && !epec && !comJustificativa;

    // The watermark goes under everything else; where it stands is known once the bands are.
    Band& fundo = r.addBand(BandKind::PageHeader, QStringLiteral("rlbMarcaDagua"), 0);
    // The band has no height, so the image takes no room from the header. Its position of 0, 0 is
    // provisional; the reference is kept so that the rectangle can be moved at the end.
    Element& marca = fundo.add(Element::imageOf(QStringLiteral("rliMarcaDagua"), {0, 0, 336, 234}));
    // The tests run from left to right, so loading is tried only for a path that names an existing
    // file. A failed load hides the element too.
    marca.visible = !c.MarcadAgua.isEmpty() && QFileInfo(c.MarcadAgua).isFile() &&
                    marca.loadImageFile(c.MarcadAgua);

    // Header.
    Band& cab = r.addBand(BandKind::PageHeader, QStringLiteral("rlbCabecalho"), 62);
    Element& logo = cab.add(Element::imageOf(QStringLiteral("rliLogo"), {0, 2, 80, 56}));
    const bool temLogo = TDFeReportFortes::CarregaLogo(logo, c.Logo);
    // With a logo the text starts 8 pixels after its 80-pixel box and stops 8 before the right
    // edge, hence W - 96. Without one it has 8 pixels on either side. The choice follows the
    // result of the load, not the setting, so a logo that fails to load leaves no hole.
    const double x = temLogo ? 88 : 8;
    const double w = temLogo ? W - 96 : W - 16;
    Texto(cab, QStringLiteral("rllTituloEvento"), {x, 4, w, 22}, titulo,
          Font{s.secao.family, 12, true}, Align::Center);
    Texto(
        cab, QStringLiteral("rllLinha1"), {x, 28, w, 12},
        QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
        s.valor, Align::Center);
    Texto(cab, QStringLiteral("rllLinha2"), {x, 42, w, 12},
          QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), s.valor,
          Align::Center);
    Linha(cab, QStringLiteral("linCabecalho"), {0, 60}, {W, 60});

    // Document box from the key.
    const std::string k = SoDigitos(ie.chNFe);
    // Cuts a piece out of the key by position. The length test is needed because
    // std::string::substr throws when the start lies past the end; a missing or short key gives
    // empty fields instead.
    auto parte = [&](size_t de, size_t n) {
        return de < k.size() ? Qs(k.substr(de, n)) : QString();
    };
    Band& doc = r.addBand(BandKind::Title, QStringLiteral("rlbNFe"), 16 + 2 * 26 + 50);
    Texto(doc, QStringLiteral("rllSecao"), {0, 2, W, 13}, QStringLiteral("NOTA FISCAL ELETRÔNICA"),
          s.secao);
    CampoEvento(doc, QStringLiteral("Modelo"), {0, 16, 80, 26}, QStringLiteral("MODELO"),
                parte(20, 2), s);
    CampoEvento(doc, QStringLiteral("Serie"), {80, 16, 80, 26}, QStringLiteral("SÉRIE"),
                parte(22, 3), s);
    // The nine digits of the number are shown in groups of three with their leading zeros:
    // 000001234 prints as 000.001.234.
    CampoEvento(doc, QStringLiteral("Numero"), {160, 16, 140, 26}, QStringLiteral("NÚMERO"),
                parte(25, 3) + u'.' + parte(28, 3) + u'.' + parte(31, 3), s);
    // The key holds the year before the month, so the pieces are swapped: the digits 2403 at
    // position 2 print as 03/24.
    CampoEvento(doc, QStringLiteral("MesAno"), {300, 16, W - 300, 26},
                QStringLiteral("MÊS / ANO DA EMISSÃO"), parte(4, 2) + u'/' + parte(2, 2), s);
    CampoEvento(doc, QStringLiteral("Chave"), {0, 42, W, 26}, QStringLiteral("CHAVE DE ACESSO"),
                Qs(FormataChaveAcesso(k)), s);
    doc.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"), {(W - 360) / 2, 72, 360, 44},
                               report::BarcodeKind::Code128, Qs(ie.chNFe)));
    doc.height = 16 + 52 + 50;

    // Event box.
    Band& evb = r.addBand(BandKind::Title, QStringLiteral("rlbEvento"), 16 + 3 * 26 + 4);
    Texto(evb, QStringLiteral("rllSecao"), {0, 2, W, 13}, titulo, s.secao);
    // Four equal columns. The last one is given W - 3 * q rather than q, so that it closes on the
    // right edge whatever the rounding.
    const double q = W / 4;
    CampoEvento(evb, QStringLiteral("Orgao"), {0, 16, q, 26}, QStringLiteral("ORGAO"),
                QString::number(ev.ObtemCodigoOrgao()), s);
    CampoEvento(evb, QStringLiteral("Ambiente"), {q, 16, q, 26}, QStringLiteral("AMBIENTE"),
                AmbienteImpresso(ie.tpAmb), s);
    CampoEvento(evb, QStringLiteral("DataEvento"), {2 * q, 16, q, 26},
                QStringLiteral("DATA / HORA DO EVENTO"), FormataDataHora(ie.dhEvento), s);
    CampoEvento(evb, QStringLiteral("Evento"), {3 * q, 16, W - 3 * q, 26}, QStringLiteral("EVENTO"),
                Qs(tp), s);
    CampoEvento(evb, QStringLiteral("Descricao"), {0, 42, 2 * q, 26},
                QStringLiteral("DESCRIÇÃO DO EVENTO"), Qs(ev.ObtemDescricaoEvento()), s);
    CampoEvento(evb, QStringLiteral("Sequencia"), {2 * q, 42, q, 26},
                QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(ie.nSeqEvento), s);
    CampoEvento(evb, QStringLiteral("Versao"), {3 * q, 42, W - 3 * q, 26},
                QStringLiteral("VERSÃO DO EVENTO"), Qs(ie.versaoEvento), s);
    // From here on the fields come from the authority's reply to the event, not from the event
    // that was sent.
    const auto& ret = ev.retInfEvento;
    CampoEvento(evb, QStringLiteral("Status"), {0, 68, 2 * q, 26}, QStringLiteral("STATUS"),
                QString::number(ret.cStat) + QStringLiteral(" - ") + Qs(ret.xMotivo), s);
    CampoEvento(evb, QStringLiteral("Protocolo"), {2 * q, 68, q, 26}, QStringLiteral("PROTOCOLO"),
                Qs(ret.nProt), s);
    CampoEvento(evb, QStringLiteral("Registro"), {3 * q, 68, W - 3 * q, 26},
                QStringLiteral("DATA / HORA DO REGISTRO"), FormataDataHora(ret.dhRegEvento), s);

    // Justification.
    QString justificativa;
    // A substitution also names the key of the document that replaces the cancelled one, on a line
    // of its own below the reason.
    if (tp == "110111" || tp == "210240") {
        justificativa = Qs(ie.detEvento.xJust);
    } else if (tp == "110112") {
        justificativa = Qs(ie.detEvento.xJust) + u'\n' + Qs(ie.detEvento.chNFeRef);
    }
    if (comJustificativa || outro) {
        // The text is measured at W - 8, the same width the memo gets below; if the two differed,
        // the lines would break elsewhere and the height would be wrong. A text 40 pixels high
        // gives a box of 54 and a band of 72, and a short or empty one still gets 26.
        const double h = std::max(26.0, AlturaTexto(justificativa, s.valor, W - 8) + 14);
        Band& j = r.addBand(BandKind::Title, QStringLiteral("rlbJustificativa"), h + 18);
        Caixa(j, QStringLiteral("frmJustificativa"), {0, 16, W, h});
        Texto(j, QStringLiteral("rllSecao"), {0, 2, W, 13}, QStringLiteral("JUSTIFICATIVA"),
              s.secao);
        j.add(Element::memo(QStringLiteral("rlmJustificativa"), {4, 20, W - 8, h - 6},
                            justificativa, s.valor, false));
    }

    // Adds up the bands so far, header included, as the distance from the top of the printable
    // area to the end of the justification.
    double fim = 0;
    for (const auto& banda : r.bands()) {
        fim += banda->height;
    }
    // Without the document the parties' bands are left out, but the mark keeps its place.
    double fimDestinatario = fim;
    if (nfe != nullptr) {
        fim += Parte(r, QStringLiteral("rlbEmitente"), QStringLiteral("EMITENTE"),
                     nfe->emit.CNPJouCPF, nfe->emit.xNome, nfe->emit.enderEmit, nfe->emit.IE, W, s);
        fim += Parte(r, QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"),
                     nfe->dest.CNPJouCPF, nfe->dest.xNome, nfe->dest.enderDest, nfe->dest.IE, W,
                     s);
        fimDestinatario = fim;
    } else {
        // Two party boxes of 98 pixels each. Only the mark's position uses this reserve; fim
        // itself is not raised, since nothing is printed there.
        fimDestinatario += 2 * (16 + 3 * 26 + 4);
    }
    // Starts from what is really on the page, without the reserve for absent parties, and grows
    // with the boxes below.
    double fimCorrecao = fim;

    // Conditions and correction.
    if (cce || epec || outro) {
        QString condicoes;
        QString cabecalho = QStringLiteral("CONDIÇÕES DE USO");
        if (cce) {
            condicoes = Qs(ie.detEvento.xCondUso);
            // The text arrives as one run with semicolons as separators. Each becomes a line
            // break, and the list after ": I" starts on a new line too.
            condicoes.replace(u';', u'\n');
            condicoes.replace(QStringLiteral(": I"), QStringLiteral(":\nI"));
        } else if (epec) {
            cabecalho = QStringLiteral("DESCRIÇÃO");
            const auto& d = ie.detEvento;
            // The labels are padded to 16 characters, so the colons line up in the fixed-pitch
            // font chosen below.
            condicoes = QStringLiteral("Destinatário    : ") + Qs(d.destCNPJCPF) +
                        QStringLiteral("\nValor da Nota   : ") + FormataBR(d.vNF) +
                        QStringLiteral("\nValor do ICMS   : ") + FormataBR(d.vICMS) +
                        QStringLiteral("\nValor do ICMS ST: ") + FormataBR(d.vST);
        }
        const Font memo{QStringLiteral("Courier New"), 8};
        // The extra 22 pixels keep a strip free at the bottom of the box for the heading of the
        // correction. With a text of 100, h is 122: the memo ends at 122, the heading starts at
        // 124 and the frame closes at 138.
        const double h = std::max(40.0, AlturaTexto(condicoes, memo, W - 8) + 22);
        Band& cu = r.addBand(BandKind::Title, QStringLiteral("rlbCondUso"), h + 18);
        fimCorrecao += cu.height;
        Texto(cu, QStringLiteral("rllSecao"), {0, 2, W, 13}, cabecalho, s.secao);
        Caixa(cu, QStringLiteral("frmCondUso"), {0, 16, W, h});
        cu.add(Element::memo(QStringLiteral("rlmCondUso"), {4, 20, W - 8, h - 20}, condicoes, memo,
                             false));
        // An EPEC has no correction box after this one, so its heading is hidden.
        Texto(cu, QStringLiteral("rllCorrecao"), {2, 16 + h - 14, 200, 13},
              QStringLiteral("CORREÇÃO"), s.secao)
            .visible = !epec;
        if (cce || outro) {
            QString correcao = Qs(ie.detEvento.xCorrecao);
            correcao.replace(u';', u'\n');
            const double hc = std::max(60.0, AlturaTexto(correcao, s.valor, W - 8) + 8);
            // A summary band prints after the title bands, which places the correction below the
            // conditions and directly under its heading.
            Band& co = r.addBand(BandKind::Summary, QStringLiteral("rlbCorrecao"), hc + 4);
            fimCorrecao += co.height;
            Caixa(co, QStringLiteral("frmCorrecao"), {0, 0, W, hc});
            co.add(Element::memo(QStringLiteral("rlmCorrecao"), {4, 4, W - 8, hc - 6}, correcao,
                                 s.valor, false));
        }
    }

    // Centred on half the bottom of the correction band, or of the recipient's where the
    // correction does not print; other events keep it in the middle of the page.
    const report::PageSetup& pg = r.page;
    const double corpo = report::mmToPx(pg.pageHeightMm() - pg.marginTopMm - pg.marginBottomMm);
    // The three flags exclude one another, so the last case is exactly the "outro" events. It uses
    // the page height because their mark does not follow the boxes.
    const double centro = cce || epec          ? fimCorrecao / 2
                          : comJustificativa ? fimDestinatario / 2
                                             : corpo / 2;
    // QRectF::moveTo sets the top left corner and keeps the size, so half of the image's 336 x 234
    // is taken off. With the correction ending at 800 the centre is 400 and the mark starts at
    // 283. A new image size has to be changed here as well.
    marca.rect.moveTo((W - 336) / 2, centro - 234 / 2.0);
    RodapeEvento(r, W,
           QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
               c.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" - ") +
               c.Usuario,
           !c.Usuario.isEmpty(), c.Sistema, s);

    // Title and keywords describe the NF-e, so without it the form keeps the information it was
    // created with.
    if (nfe != nullptr) {
        const QString numero = FormataNumeroNF(nfe->ide.nNF);
        f->info.title = QStringLiteral("Evento - Nota fiscal nº ") + numero;
        f->info.keywords = QStringLiteral("Número:") + numero +
                           QStringLiteral("; Data de emissão: ") + FormataData(nfe->ide.dhEmi) +
                           QStringLiteral("; Destinatário: ") + Qs(nfe->dest.xNome) +
                           QStringLiteral("; CNPJ: ") + Qs(nfe->dest.CNPJouCPF) +
                           QStringLiteral("; Valor total: ") + FormataBR(nfe->total.ICMSTot.vNF);
    }
    return f;
}

// Translates the reply into the structure of the shared voiding form and passes the same font
// style as the event page. The page is made from the reply alone; nfe serves just the PDF title
// and keywords, and may be null.
std::unique_ptr<Formulario> MontaInutilizacao(TZxNFeDANFeRL& c, const TRetInutNFeImpresso& inut,
                                              const TNFe* nfe) {
    TInutilizacaoImpressa d;
    d.titulo = QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E");
    d.tpAmb = inut.tpAmb;
    d.cUF = inut.cUF;
    d.ano = inut.ano;
    d.mod = inut.mod;
    d.serie = inut.serie;
    d.inicial = inut.nNFIni;
    d.final = inut.nNFFin;
    d.cStat = inut.cStat;
    d.xMotivo = Qs(inut.xMotivo);
    d.xJust = Qs(inut.xJust);
    d.nProt = Qs(inut.nProt);
    d.dhRecbto = inut.dhRecbto;
    auto f = MontaFormularioInutilizacao(c, d, EstiloDe(c));
    if (nfe != nullptr) {
        const QString numero = FormataNumeroNF(nfe->ide.nNF);
        f->info.title = QStringLiteral("Inutilização - Nota fiscal nº ") + numero;
        f->info.keywords = QStringLiteral("Número:") + numero +
                           QStringLiteral("; Data de emissão: ") + FormataData(nfe->ide.dhEmi) +
                           QStringLiteral("; Destinatário: ") + Qs(nfe->dest.xNome) +
                           QStringLiteral("; CNPJ: ") + Qs(nfe->dest.CNPJouCPF);
    }
    return f;
}

}  // namespace

// The form lives in a local pointer and is destroyed on return, so the report must not be referred
// to after this call.
void ImprimeEvento(TZxNFeDANFeRL& c, const TEventoNFeImpresso& evento, const TNFe* nfe) {
    auto f = MontaEvento(c, evento, nfe);
    ImprimeOuGravaDFe(c, *f, {}, OrigemNFe());
}

void GravaPDFEvento(TZxNFeDANFeRL& c, const TEventoNFeImpresso& evento, const TNFe* nfe,
                    const QString& arquivo) {
    // Comes before the form is built, because the builder and the output both work on this same
    // component.
    TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    auto f = MontaEvento(c, evento, nfe);
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemNFe());
}

void ImprimeInutilizacao(TZxNFeDANFeRL& c, const TRetInutNFeImpresso& inut, const TNFe* nfe) {
    auto f = MontaInutilizacao(c, inut, nfe);
    ImprimeOuGravaDFe(c, *f, {}, OrigemNFe());
}

void GravaPDFInutilizacao(TZxNFeDANFeRL& c, const TRetInutNFeImpresso& inut, const TNFe* nfe,
                          const QString& arquivo) {
    TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    auto f = MontaInutilizacao(c, inut, nfe);
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemNFe());
}

}  // namespace zx::fiscal

/*
 * Builds the printed forms for a fiscal event and for the voiding of a range of numbers. Each
 * builder creates a form on the heap, sets A4 and the component's margins, then adds bands from
 * top to bottom, placing cells against the content width W. CampoEvento draws the captioned cells.
 * Band heights are sums of the row heights written out by hand, so a change to a row has to be
 * carried into its band and into the rows below it. The finished form goes back to the caller,
 * which owns it and prints it or writes it to a file.
 */
#include "fiscal/layouts/evento_comum.h"

#include <algorithm>

#include "fiscal/layouts/danfe_comum.h"

namespace zx::fiscal {

using namespace danfe;
using report::BandKind;

// Draws a cell as three elements, named from `nome` with the prefixes "frm", "cap" and "val". The
// value starts 11 units down and gets the cell's height less 12, so a 26-unit row leaves it 14. A
// cell must therefore be taller than 12.
void CampoEvento(Band& b, const QString& nome, QRectF r, const QString& legenda,
                 const QString& valor, const TEstiloEvento& e, Align a) {
    Caixa(b, QStringLiteral("frm") + nome, r);
    Texto(b, QStringLiteral("cap") + nome, {r.x() + 2, r.y() + 1, r.width() - 4, 9}, legenda,
          e.legenda);
    Texto(b, QStringLiteral("val") + nome, {r.x() + 3, r.y() + 11, r.width() - 6, r.height() - 12},
          valor, e.valor, a);
}

// Only 2 prints as homologation; any other code, zero included, prints as production.
QString AmbienteImpresso(int tpAmb) {
    return tpAmb == 2 ? QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")
                      : QStringLiteral("PRODUÇÃO");
}

// Both texts are added in either case and only their visibility changes, so a hidden one still
// exists in the band under its name. They share one line, each with half of W.
void RodapeEvento(report::Report& r, double W, const QString& esquerda, bool mostraEsquerda,
                  const QString& direita, const TEstiloEvento& s) {
    Band& b = r.addBand(BandKind::PageFooter, QStringLiteral("rlbUsuario"), 14);
    Texto(b, QStringLiteral("rllDataHoraImpressao"), {0, 2, W / 2, 10}, esquerda, s.legenda)
        .visible = mostraEsquerda;
    Texto(b, QStringLiteral("rllSistema"), {W / 2, 2, W / 2, 10}, direita, s.legenda, Align::Right)
        .visible = !direita.isEmpty();
}

namespace {

const Font kTituloEvento{QStringLiteral("Times New Roman"), 12, true};
const Font kLinhaEvento{QStringLiteral("Times New Roman"), 9.75};

// Adds one party's box, for the issuer or the service taker. The height of 98 is 16 for the
// section title, three rows of 26 and 4 of space below. In each row the right-hand cells have
// fixed widths and the first takes the rest: 190 + 100 leaves W - 290 in the second row and 150 +
// 180 leaves W - 330 in the third, so W has to exceed 330.
void CaixaParteEvento(report::Report& r, const QString& nome, const QString& titulo,
                      const QString& legendaDoc, const TParteEvento& p, double W,
                      const TEstiloEvento& s) {
    Band& b = r.addBand(BandKind::Title, nome, 16 + 3 * 26 + 4);
    Texto(b, QStringLiteral("rllSecao"), {0, 2, W, 13}, titulo, s.secao);
    const double y = 16;
    CampoEvento(b, QStringLiteral("Nome"), {0, y, W - 180, 26},
                QStringLiteral("NOME / RAZÃO SOCIAL"), p.xNome, s);
    CampoEvento(b, QStringLiteral("CNPJ"), {W - 180, y, 180, 26}, legendaDoc, p.documento, s);
    CampoEvento(b, QStringLiteral("Endereco"), {0, y + 26, W - 290, 26}, QStringLiteral("ENDEREÇO"),
                p.endereco, s);
    CampoEvento(b, QStringLiteral("Bairro"), {W - 290, y + 26, 190, 26}, QStringLiteral("BAIRRO"),
                p.bairro, s);
    CampoEvento(b, QStringLiteral("CEP"), {W - 100, y + 26, 100, 26}, QStringLiteral("CEP"), p.CEP,
                s);
    CampoEvento(b, QStringLiteral("Municipio"), {0, y + 52, W - 330, 26},
                QStringLiteral("MUNICÍPIO"), p.municipio, s);
    CampoEvento(b, QStringLiteral("Fone"), {W - 330, y + 52, 150, 26}, QStringLiteral("FONE / FAX"),
                p.fone, s);
    CampoEvento(b, QStringLiteral("IE"), {W - 180, y + 52, 180, 26},
                QStringLiteral("INSCRIÇÃO ESTADUAL"), p.IE, s);
}

void CorrecoesEvento(report::Report& r, const std::vector<TCorrecaoEvento>& correcoes, double W,
                     const TEstiloEvento& s) {
    // Each correction adds one entry to each of the four lists, so the same line across the
    // columns belongs to the same correction.
    QStringList item, grupo, campo, valor;
    for (const TCorrecaoEvento& co : correcoes) {
        item << co.item;
        grupo << co.grupo;
        campo << co.campo;
        valor << co.valor;
    }
    // An empty list still gets the height of one line, so the box prints with a blank row.
    const double linhas = std::max<double>(1, static_cast<double>(item.size()));
    // Lower edge of the box: 16 for the title, 12 for the captions, 14 per line and 6 of padding.
    // Three corrections give 76, which is a box 60 high starting at 16, in a band of 80.
    const double h = 16 + 12 + linhas * 14 + 6;
    Band& co = r.addBand(BandKind::Title, QStringLiteral("rlb_07_Correcao"), h + 4);
    Texto(co, QStringLiteral("rllSecao"), {0, 2, W, 13}, QStringLiteral("CORREÇÃO"), s.secao);
    Caixa(co, QStringLiteral("frmCorrecao"), {0, 16, W, h - 16});
    // Five edges for four columns: W closes the last one, so x[i + 1] is valid for each column.
    const double x[] = {0, 60, 220, 380, W};
    const QString legendas[] = {QStringLiteral("ITEM"), QStringLiteral("GRUPO"),
                                QStringLiteral("CAMPO"), QStringLiteral("VALOR")};
    const QStringList* colunas[] = {&item, &grupo, &campo, &valor};
    const QString nomes[] = {QStringLiteral("Item"), QStringLiteral("Grupo"),
                             QStringLiteral("Campo"), QStringLiteral("Valor")};
    for (int i = 0; i < 4; ++i) {
        Texto(co, QStringLiteral("cap") + nomes[i], {x[i] + 3, 18, x[i + 1] - x[i] - 6, 10},
              legendas[i], s.legenda);
        co.add(Element::memo(QStringLiteral("rlm") + nomes[i],
                             {x[i] + 3, 30, x[i + 1] - x[i] - 6, linhas * 14},
                             colunas[i]->join(u'\n'), s.valor, false));
        if (i > 0) {
            Linha(co, QStringLiteral("lin") + nomes[i], {x[i], 16}, {x[i], h});
        }
    }
}

}  // namespace

// Bands go in from top to bottom, and flags in `e` decide which optional ones exist. The issuer
// and service taker boxes sit under temDocumento, so without a document neither prints, even with
// temTomador on.
std::unique_ptr<TFormularioDFe> MontaFormularioEvento(const TZxDFeReport& c,
                                                      const TEventoImpresso& e) {
    auto f = std::make_unique<TFormularioDFe>();
    report::Report& r = f->relatorio;
    r.page = report::PageSetup::a4();
    TDFeReportFortes::AjustaMargens(r, c);
    // ImprimeOuGravaDFe passes this title on as the print's document name; sequence 1 gives
    // "Evento: 000.000.001".
    r.title = QStringLiteral("Evento: ") + FormataNumeroNF(e.nSeqEvento);
    // Read only after the paper and margins are set, since the cells below are placed against it.
    const double W = r.page.contentWidthPx();
    const TEstiloEvento s;

    Band& tit = r.addBand(BandKind::PageHeader, QStringLiteral("rlb_01_Titulo"), 66);
    Caixa(tit, QStringLiteral("frmTitulo"), {0, 0, W, 62});
    Texto(tit, QStringLiteral("rllTituloEvento"), {0, 4, W, 22}, e.titulo, kTituloEvento,
          Align::Center);
    Texto(tit, QStringLiteral("rllLinha1"), {0, 28, W, 14}, e.linha1, kLinhaEvento, Align::Center);
    Texto(tit, QStringLiteral("rllLinha2"), {0, 43, W, 14}, e.linha2, kLinhaEvento, Align::Center);

    if (e.temDocumento) {
        const TDocumentoEvento& doc = e.documento;
        // With a barcode the band is 118 high: the bars start at 72, take 42 and leave 4 below.
        // Without one the two rows end at 68 and the band at 72.
        Band& d = r.addBand(BandKind::Title, QStringLiteral("rlb_02_Documento"),
                            doc.barras ? 16 + 52 + 50 : 16 + 52 + 4);
        Texto(d, QStringLiteral("rllSecao"), {0, 2, W, 13}, doc.secao, s.secao);
        CampoEvento(d, QStringLiteral("Modelo"), {0, 16, 80, 26}, QStringLiteral("MODELO"),
                    doc.modelo, s);
        CampoEvento(d, QStringLiteral("Serie"), {80, 16, 80, 26}, QStringLiteral("SÉRIE"),
                    doc.serie, s);
        CampoEvento(d, QStringLiteral("Numero"), {160, 16, 160, 26}, QStringLiteral("NÚMERO"),
                    doc.numero, s, Align::Right);
        CampoEvento(d, QStringLiteral("Emissao"), {320, 16, W - 320, 26},
                    QStringLiteral("DATA E HORA DE EMISSÃO"), doc.emissao, s);
        CampoEvento(d, QStringLiteral("Chave"), {0, 42, W, 26}, QStringLiteral("Chave de acesso"),
                    FormataChave(doc.chave), s);
        if (doc.barras) {
            // The bars carry the key as stored, while the field above prints it through
            // FormataChave.
            d.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"),
                                     {(W - 360) / 2, 72, 360, 42}, report::BarcodeKind::Code128,
                                     QString::fromStdString(doc.chave)));
        }
        CaixaParteEvento(r, QStringLiteral("rlb_03_Emitente"), QStringLiteral("EMITENTE"),
                         QStringLiteral("CNPJ"), doc.emitente, W, s);
        if (doc.temTomador) {
            CaixaParteEvento(r, QStringLiteral("rlb_04_Tomador"),
                             QStringLiteral("TOMADOR DO SERVIÇO"), QStringLiteral("CNPJ / CPF"),
                             doc.tomador, W, s);
        }
    }

    Band& evb = r.addBand(BandKind::Title, QStringLiteral("rlb_05_Evento"), 16 + 3 * 26 + 4);
    Texto(evb, QStringLiteral("rllSecao"), {0, 2, W, 13}, e.secaoEvento, s.secao);
    const double q = W / 4;
    CampoEvento(evb, QStringLiteral("Orgao"), {0, 16, q, 26}, QStringLiteral("ORGÃO"),
                QString::number(e.orgao), s);
    // The flag is turned back into the code AmbienteImpresso expects, so both forms share one
    // wording.
    CampoEvento(evb, QStringLiteral("Ambiente"), {q, 16, q, 26}, QStringLiteral("AMBIENTE"),
                AmbienteImpresso(e.homologacao ? 2 : 1), s);
    CampoEvento(evb, QStringLiteral("DataEvento"), {2 * q, 16, 2 * q, 26},
                QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO"), e.dhEvento, s);
    CampoEvento(evb, QStringLiteral("Evento"), {0, 42, q, 26}, QStringLiteral("EVENTO"), e.codigo,
                s);
    CampoEvento(evb, QStringLiteral("Descricao"), {q, 42, 2 * q, 26},
                QStringLiteral("DESCRIÇÃO DO EVENTO"), e.descricao, s);
    CampoEvento(evb, QStringLiteral("Sequencia"), {3 * q, 42, q, 26},
                QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(e.nSeqEvento), s);
    CampoEvento(evb, QStringLiteral("Status"), {0, 68, 2 * q, 26}, QStringLiteral("STATUS"),
                e.status, s);
    CampoEvento(evb, QStringLiteral("Protocolo"), {2 * q, 68, 2 * q, 26}, e.legendaProtocolo,
                e.protocolo, s);

    if (e.descricaoImpressa) {
        const QString texto = e.linhas.join(u'\n');
        // The text is measured at W - 8, the width the memo gets below, so the box grows with it:
        // a text 60 high gives a box of 70 and a band of 90. In homologation the minimum is 40
        // because the notice, 30 high and centred over the box, must fit even when the text is
        // short.
        const double h = std::max(e.homologacao ? 40.0 : 20.0,
                                  AlturaTexto(texto, e.fonteMemo, W - 8) + 10);
        Band& cu = r.addBand(BandKind::Title, QStringLiteral("rlb_06_Condicoes"), h + 20);
        // With memoVisivel off the title and text are hidden, but the box is still drawn and still
        // sized for the text.
        Texto(cu, QStringLiteral("rllSecao"), {0, 2, W, 13}, e.cabecalhoDescricao, s.secao)
            .visible = e.memoVisivel;
        Caixa(cu, QStringLiteral("frmCondicoes"), {0, 16, W, h});
        cu.add(Element::memo(QStringLiteral("rlmCondicoes"), {4, 20, W - 8, h - 8}, texto,
                             e.fonteMemo, false))
            .visible = e.memoVisivel;
        Texto(cu, QStringLiteral("rllHomologacao"), {0, 16 + (h - 30) / 2, W, 30},
              QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
              Font{QStringLiteral("Times New Roman"), 20, true}, Align::Center)
            .visible = e.homologacao;
    }
    if (e.correcao) {
        CorrecoesEvento(r, e.correcoes, W, s);
    }
    // The time comes from Agora, so a clock set in Relogio also governs this line.
    RodapeEvento(r, W,
                 QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                     c.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 true, e.rodapeDireita, s);
    return f;
}

// The style is taken by value: its caption and value fonts are replaced below without touching the
// caller's copy, and only the section font still comes from the caller.
std::unique_ptr<TFormularioDFe> MontaFormularioInutilizacao(const TZxDFeReport& c,
                                                            const TInutilizacaoImpressa& d,
                                                            TEstiloEvento s) {
    auto f = std::make_unique<TFormularioDFe>();
    report::Report& r = f->relatorio;
    r.page = report::PageSetup::a4();
    TDFeReportFortes::AjustaMargens(r, c);
    r.title = QStringLiteral("Inutilização");
    const double W = r.page.contentWidthPx();
    s.legenda = Font{QStringLiteral("Times New Roman"), 5.25};
    // Has to be set before the justification is measured, because AlturaTexto and the memo must
    // use the same font.
    s.valor = Font{QStringLiteral("Times New Roman"), 9.75};

    Band& t = r.addBand(BandKind::Title, QStringLiteral("rlb_01_Titulo"), 66);
    Caixa(t, QStringLiteral("frmTitulo"), {0, 0, W, 62});
    Texto(t, QStringLiteral("rllTitulo"), {0, 4, W, 22}, d.titulo,
          Font{QStringLiteral("Times New Roman"), 12, true}, Align::Center);
    Texto(t, QStringLiteral("rllLinha1"), {0, 28, W, 13},
          QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
          s.valor, Align::Center);
    Texto(t, QStringLiteral("rllLinha2"), {0, 43, W, 13},
          QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), s.valor,
          Align::Center);

    // Height of the justification box, at least 28. The 14 added to the text covers the caption
    // line above the memo and a little space below. A text 50 high gives a box of 64 with a memo
    // of 52, and the band becomes 16 + 84 + 64 + 4 = 168.
    const double hj = std::max(28.0, AlturaTexto(d.xJust, s.valor, W - 8) + 14);
    Band& b =
        r.addBand(BandKind::Title, QStringLiteral("rlb_03_Inutilizacao"), 16 + 3 * 28 + hj + 4);
    Texto(b, QStringLiteral("rllSecao"), {0, 2, W, 13}, QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"),
          s.secao);
    const double q = W / 3;
    CampoEvento(b, QStringLiteral("Orgao"), {0, 16, q, 28}, QStringLiteral("ORGÃO"),
                QString::number(d.cUF), s);
    CampoEvento(b, QStringLiteral("Ambiente"), {q, 16, q, 28}, QStringLiteral("AMBIENTE"),
                AmbienteImpresso(d.tpAmb), s);
    CampoEvento(b, QStringLiteral("Ano"), {2 * q, 16, W - 2 * q, 28}, QStringLiteral("ANO"),
                QString::number(d.ano), s);
    CampoEvento(b, QStringLiteral("Modelo"), {0, 44, q, 28}, QStringLiteral("MODELO"),
                QString::number(d.mod), s);
    CampoEvento(b, QStringLiteral("Serie"), {q, 44, q, 28}, QStringLiteral("SÉRIE"),
                QString::number(d.serie), s);
    CampoEvento(b, QStringLiteral("Numeracao"), {2 * q, 44, W - 2 * q, 28},
                QStringLiteral("NÚMERAÇÃO INUTILIZADA"),
                QString::number(d.inicial) + QStringLiteral(" a ") + QString::number(d.final), s);
    CampoEvento(b, QStringLiteral("Status"), {0, 72, 2 * q, 28}, QStringLiteral("STATUS"),
                QString::number(d.cStat) + QStringLiteral(" - ") + d.xMotivo, s);
    // With no receipt date FormataDataHora gives an empty string, so just the protocol number
    // shows.
    CampoEvento(b, QStringLiteral("Protocolo"), {2 * q, 72, W - 2 * q, 28},
                QStringLiteral("Nº PROTOCOLO"), d.nProt + u' ' + FormataDataHora(d.dhRecbto), s);
    // Starts at 100, where the three rows of 28 that begin at 16 end.
    Caixa(b, QStringLiteral("frmJustificativa"), {0, 100, W, hj});
    Texto(b, QStringLiteral("capJustificativa"), {2, 101, 200, 9}, QStringLiteral("JUSTIFICATIVA"),
          s.legenda);
    b.add(Element::memo(QStringLiteral("rlmJustificativa"), {4, 111, W - 8, hj - 12}, d.xJust,
                        s.valor, false));

    // Joins the system name and the user with " - ", or uses whichever one is filled in. With both
    // empty the fixed text takes over, so `direita` is not empty here and RodapeEvento shows the
    // right side.
    QString direita = c.Sistema.trimmed();
    if (!c.Usuario.isEmpty()) {
        direita = direita.isEmpty() ? c.Usuario : direita + QStringLiteral(" - ") + c.Usuario;
    }
    if (direita.isEmpty()) {
        direita = QStringLiteral("Desenvolvido por Zentorix - www.zentorix.com.br");
    }
    RodapeEvento(r, W,
                 QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                     c.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 true, direita, s);
    return f;
}

}  // namespace zx::fiscal

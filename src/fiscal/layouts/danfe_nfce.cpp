/*
 * Builds the NFC-e consumer receipt on 75 mm paper, from the QR code text to the finished report,
 * and prints it or writes it to a PDF. The receipt's data come from the caller's TDadosReciboNFCe
 * when it brings item rows; otherwise they are derived from the NF-e document.
 * TfrlReciboNFCe::Prepara lays out everything and needs the document and the component set
 * beforehand, which ReciboCom does for the two public output functions. Document-wide values are
 * read from the first item row, so the rows and the layout depend on the same column names.
 */
#include "fiscal/layouts/danfe_nfce.h"

#include "fiscal/layouts/dfe_impressao.h"

#include <QCryptographicHash>

#include <algorithm>

#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/danfe_formularios.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/report/pdf_output.h"

namespace zx::fiscal {

using namespace danfe;
using report::BandKind;

namespace {

// Writes the UTF-8 bytes of the text as hexadecimal digits. Only the letters differ between the
// two forms: "-" is 2d or 2D. The case matters, because the result is part of the text that is
// hashed.
QString Hex(const QString& texto, bool minusculas) {
    const QByteArray h = texto.toUtf8().toHex();
    return minusculas ? QString::fromLatin1(h) : QString::fromLatin1(h).toUpper();
}

// The QR code parameters take two decimals with a point, not the comma of the printed amounts:
// 12.5 becomes "12.50".
QString Ponto(Currency v) {
    return Qs(v.Formata(2, '.'));
}

}  // namespace

// A QR code text carried by the document is returned as it is, apart from outer blanks. Otherwise
// the text is assembled from the document, the receipt data and the configuration. The order of
// the parameters counts: the hash is taken over the exact string.
QString TextoQRCodeNFCe(const TNFe& nfe, const TDadosReciboNFCe& dados,
                        const TConfiguracaoQRCodeNFCe& cfg, const QDateTime& agora) {
    const QString doDocumento = Qs(nfe.infNFeSupl.qrCode).trimmed();
    if (!doDocumento.isEmpty()) {
        return doDocumento;
    }
    // The environment is recognised by its label, not by the document's own code. Any other text,
    // an empty one included, counts as production, so the spelling must match what
    // DadosReciboDaNFe writes.
    const bool homologacao = dados.ambiente == QStringLiteral("Homologação");
    // For these three state codes the hexadecimal pieces are in lower case; the hash at the end is
    // in upper case for every state.
    const bool minusculas = nfe.ide.cUF == 35 || nfe.ide.cUF == 41 || nfe.ide.cUF == 50;
    const PartesDataHora p = DecodificaDataHora(nfe.ide.dhEmi);
    // Zero padding keeps every part at a fixed width. 5 March 2024 at 9:07:02 gives
    // "2024-03-05T09:07:02-03:00", which goes into the text in hexadecimal.
    const QString dataHora = QStringLiteral("%1-%2-%3T%4:%5:%6-03:00")
                                 .arg(p.ano, 4, 10, QChar(u'0'))
                                 .arg(p.mes, 2, 10, QChar(u'0'))
                                 .arg(p.dia, 2, 10, QChar(u'0'))
                                 .arg(p.hora, 2, 10, QChar(u'0'))
                                 .arg(p.minuto, 2, 10, QChar(u'0'))
                                 .arg(p.segundo, 2, 10, QChar(u'0'));
    QString idToken = cfg.idToken;
    QString token = cfg.csc;
    if (homologacao) {
        idToken = cfg.idTokenHomologacao;
        // The homologation token is derived rather than configured: the first eight digits of the
        // emitter's CNPJ, the current year and the configured suffix. Digits starting 12345678 in
        // 2024 give "123456782024" plus the suffix. The year is taken from the moment passed in,
        // not from the issue date.
        token = Qs(SoDigitos(nfe.emit.CNPJouCPF)).left(8) + QString::number(agora.date().year()) +
                cfg.sufixoTokenHomologacao;
    }
    QString texto = QStringLiteral("chNFe=") + Qs(SoDigitos(nfe.infNFe.Id)) +
                    QStringLiteral("&nVersao=100&tpAmb=") +
                    (homologacao ? QStringLiteral("2") : QStringLiteral("1"));
    // The parameter is left out altogether, not sent empty, when the consumer is not identified.
    if (!nfe.dest.CNPJouCPF.empty()) {
        texto += QStringLiteral("&cDest=") + Qs(nfe.dest.CNPJouCPF);
    }
    texto += QStringLiteral("&dhEmi=") + Hex(dataHora, minusculas) + QStringLiteral("&vNF=") +
             Ponto(nfe.total.ICMSTot.vNF) + QStringLiteral("&vICMS=") +
             Ponto(nfe.total.ICMSTot.vICMS) + QStringLiteral("&digVal=") +
             Hex(Qs(nfe.signature.DigestValue), minusculas) + QStringLiteral("&cIdToken=") +
             idToken;
    // The token is appended for the hash only and never enters the returned text, while idToken
    // does. The hash has to be computed before its own parameter is added, and it does not cover
    // the address.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((texto + token).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .toUpper());
    texto += QStringLiteral("&cHashQRCode=") + hash;
    // Nothing is put between the address and "chNFe=", so the configured address must bring its
    // own "?".
    return (homologacao ? cfg.urlHomologacao : cfg.urlProducao) + texto;
}

// Makes one row per item, with the column names Prepara binds its fields to. The values of the
// whole document, such as total, protocol and taxes, are repeated in each row, since Prepara reads
// them from the first. A document without items gives a source without rows.
std::unique_ptr<report::MemoryRowSource> ItensReciboDaNFe(const TNFe& nfe) {
    auto linhas = std::make_unique<report::MemoryRowSource>(
        QStringList{QStringLiteral("PRODUTO"),
                    QStringLiteral("DESCRICAO_PRODUTO"),
                    QStringLiteral("QUANTIDADE"),
                    QStringLiteral("UNIDADE_PRODUTO"),
                    QStringLiteral("VALOR"),
                    QStringLiteral("TOTAL"),
                    QStringLiteral("TOTAL_NOTA"),
                    QStringLiteral("EMISSAO"),
                    QStringLiteral("IDENTIFICACAO_ARQUIVO_XML_NFE"),
                    QStringLiteral("CNPJ_CPF"),
                    QStringLiteral("NOME"),
                    QStringLiteral("ENDERECO"),
                    QStringLiteral("NUMERO_ENDERECO"),
                    QStringLiteral("BAIRRO"),
                    QStringLiteral("NOME_CIDADE"),
                    QStringLiteral("ESTADO"),
                    QStringLiteral("PROTOCOLO_ENVIO_NFE"),
                    QStringLiteral("VALOR_IMPOSTO_NACIONAL"),
                    QStringLiteral("VALOR_IMPOSTO_IMPORTACAO"),
                    QStringLiteral("VALOR_IMPOSTO_ESTADUAL"),
                    QStringLiteral("VALOR_IMPOSTO_MUNICIPAL")});
    const auto& d = nfe.dest;
    for (const auto& det : nfe.det) {
        const TProd& p = det.prod;
        // The values are matched to the names above by position, 21 of each, so a new column must
        // be added at the same place in both lists. The total tax goes entirely into the first tax
        // column and the other three are zero, because Prepara adds up the four.
        linhas->append({Qs(p.cProd),
                        Qs(p.xProd),
                        p.qCom.ParaDouble(),
                        Qs(p.uCom),
                        p.vUnCom,
                        p.vProd.ParaDouble(),
                        nfe.total.ICMSTot.vNF.ParaDouble(),
                        FormataDataHora(nfe.ide.dhEmi),
                        Qs(SoDigitos(nfe.infNFe.Id)) + QStringLiteral("-nfe.xml"),
                        Qs(d.CNPJouCPF),
                        Qs(d.xNome),
                        Qs(d.enderDest.xLgr),
                        Qs(d.enderDest.nro),
                        Qs(d.enderDest.xBairro),
                        Qs(d.enderDest.xMun),
                        Qs(d.enderDest.UF),
                        Qs(nfe.procNFe.nProt),
                        nfe.total.ICMSTot.vTotTrib.ParaDouble(),
                        0.0,
                        0.0,
                        0.0});
    }
    return linhas;
}

// Fills in the emitter's side of the receipt. Rows and logo are not set here; Prepara supplies
// both after calling this.
TDadosReciboNFCe DadosReciboDaNFe(const TNFe& nfe) {
    TDadosReciboNFCe d;
    const auto& e = nfe.emit.enderEmit;
    d.nome = Qs(nfe.emit.xNome);
    d.endereco = Qs(e.xLgr);
    d.numero = Qs(e.nro);
    d.bairro = Qs(e.xBairro);
    d.cidade = Qs(e.xMun);
    d.estado = Qs(e.UF);
    d.cnpjCpf = FormataCNPJCPF(nfe.emit.CNPJouCPF);
    d.inscricaoEstadual = Qs(nfe.emit.IE);
    // TextoQRCodeNFCe and the homologation notice in Prepara compare this label literally, so a
    // change of wording has to be made in all three places.
    d.ambiente =
        nfe.ide.tpAmb == taHomologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
    return d;
}

namespace {

// The authority's names of the payment means; "99" prints what the document calls it.
QString NomeMeioPagamento(const TpagCollectionItem& p) {
    // The table is searched by the two-digit text of the code. A code without an entry, not just
    // "99", falls through to the document's own description.
    const std::string codigo(FormaPagamentoParaTexto(p.tPag));
    static const std::pair<const char*, const char*> kFormas[] = {
        {"01", "Dinheiro"},
        {"02", "Cheque"},
        {"03", "Cartão de Crédito"},
        {"04", "Cartão de Débito"},
        {"05", "Crediário"},
        {"10", "Vale Alimentação"},
        {"11", "Vale Refeição"},
        {"12", "Vale Presente"},
        {"13", "Vale Combustível"},
        {"14", "Duplicata Mercantil"},
        {"15", "Boleto Bancário"},
        {"16", "Depósito Bancário"},
        {"17", "Pagamento Instantâneo (PIX)"},
        {"18", "Transferência bancária, Carteira Digital"},
        {"19", "Programa de fidelidade, Cashback, Crédito Virtual"},
        {"20", "Pagamento Instantâneo (PIX) - Estático"},
        {"21", "Crédito em Loja"},
        {"22", "Pagamento Eletrônico não Informado"},
        {"90", "Sem pagamento"}};
    for (const auto& [c, nome] : kFormas) {
        if (codigo == c) {
            // The names hold accented letters, so they are decoded as UTF-8.
            return QString::fromUtf8(nome);
        }
    }
    const QString descricao = Qs(p.xPag).trimmed();
    return descricao.isEmpty() ? QStringLiteral("Outro") : descricao;
}

// Names the first payment only; Prepara lists each one in rows of its own. A document with no
// payment recorded is shown as paid in cash.
QString FormaPagamento(const TNFe& nfe) {
    return nfe.pag.empty() ? QStringLiteral("Dinheiro") : NomeMeioPagamento(nfe.pag[0]);
}

// The consumer as the document names it: nothing of the invoice's customer row that the
// document does not carry.
QStringList LinhasConsumidor(const TDest& d) {
    // Collects the printable lines in the order document, name, address, place. Parts that are
    // blank add no line, and an empty list tells Prepara to print that the consumer is not
    // identified.
    QStringList linhas;
    const std::string doc = SoDigitos(d.CNPJouCPF);
    if (!doc.empty()) {
        // Fourteen digits are a CNPJ; any other length is labelled CPF.
        linhas << (doc.size() == 14 ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) +
                      FormataCNPJCPF(doc);
    } else if (!d.idEstrangeiro.empty()) {
        // The foreign identification is used when the CNPJ or CPF field holds no digits.
        linhas << QStringLiteral("Id. Estrangeiro: ") + Qs(d.idEstrangeiro);
    }
    if (!Qs(d.xNome).trimmed().isEmpty()) {
        linhas << Qs(d.xNome).trimmed();
    }
    const auto& e = d.enderDest;
    // The street decides: without it, a number or complement alone prints nothing.
    if (!Qs(e.xLgr).trimmed().isEmpty()) {
        linhas << EnderecoLinha(e.xLgr, e.nro, e.xCpl, QStringLiteral(" - "));
    }
    QStringList local;
    // Joining only the filled parts avoids stray dashes: an empty district with "Campinas" and
    // "SP" gives "Campinas - SP".
    for (const std::string& parte : {e.xBairro, e.xMun, e.UF}) {
        if (!Qs(parte).trimmed().isEmpty()) {
            local << Qs(parte).trimmed();
        }
    }
    if (!local.isEmpty()) {
        linhas << local.join(QStringLiteral(" - "));
    }
    return linhas;
}

// The consumer receipt (75 mm paper). The QR code is drawn from its text as vectors: no
// picture file is written anywhere.
class TfrlReciboNFCe : public TfrlDANFeRL {
public:
    // Set by the caller before Prepara, or filled by Prepara from the document when it brings no
    // rows.
    TDadosReciboNFCe dados;
    // Owns the rows built from the document. dados.itens and the report's source are plain
    // pointers to them, so they have to live as long as the form; it stays null when the caller
    // provides the rows.
    std::unique_ptr<report::MemoryRowSource> proprios;

    void Prepara() override;
};

// Lays out the whole receipt. NFe and Componente are dereferenced at once, so both must be set
// first. Item fields are bound to the rows, while the summary texts are worked out here, before
// printing starts.
void TfrlReciboNFCe::Prepara() {
    const TNFe& nfe = *NFe;
    const TZxNFeDANFeRL& c = *Componente;
    // Missing rows are the sign that the document has to supply everything: dados is then replaced
    // as a whole. With rows from the caller, dados is used untouched, its logo included.
    if (dados.itens == nullptr) {
        // Copied first because the next assignment overwrites dados. The caller's logo is
        // preferred, then the component's.
        const QString logo = dados.logo;
        dados = DadosReciboDaNFe(nfe);
        dados.logo = logo.isEmpty() ? c.Logo : logo;
        proprios = ItensReciboDaNFe(nfe);
        dados.itens = proprios.get();
    }
    report::Report& r = relatorio_;
    r.page = report::PageSetup::custom(75, 297);
    r.page.marginLeftMm = r.page.marginTopMm = r.page.marginRightMm = 1;
    r.page.marginBottomMm = 0;
    r.title = QStringLiteral("NFC-e: ") + FormataNumeroNF(nfe.ide.nNF);
    r.source = dados.itens;
    // A receipt without item rows still has to print its header, totals and QR code.
    r.printWhenEmpty = true;
    const double W = r.page.contentWidthPx();
    const QString tnr = QStringLiteral("Times New Roman");
    const Font normal{tnr, 8.25};
    const Font negrito{tnr, 8.25, true};
    const Font pequeno{tnr, 6.75};
    const Font titulos{tnr, 6, true};
    const Font linhaItem{tnr, 6.75, true};

    Band& logo = r.addBand(BandKind::PageHeader, QStringLiteral("bndLogo"), 78);
    Element& img =
        logo.add(Element::imageOf(QStringLiteral("imglogo"), {(W - 267) / 2, 1, 267, 75}));
    // An empty path or a failed load hides the whole band, not just the picture.
    logo.visible =
        !dados.logo.trimmed().isEmpty() && TDFeReportFortes::CarregaLogo(img, dados.logo);

    Band& emp = r.addBand(BandKind::Title, QStringLiteral("bndEmpresa"), 86);
    // The company's name is printed whole: a long one shrinks to the paper's width.
    Font fonteNome = negrito;
    fonteNome.pointSize = TamanhoQueCabe(dados.nome, fonteNome, W);
    Texto(emp, QStringLiteral("qrlnome_empresa"), {0, 0, W, 12}, dados.nome, fonteNome,
          Align::Center);
    emp.add(Element::memo(QStringLiteral("qrlendereco_empresa"), {0, 13, W, 22},
                          dados.endereco + QStringLiteral(", ") + dados.numero +
                              QStringLiteral(" - ") + dados.bairro + QStringLiteral(" - ") +
                              dados.cidade + QStringLiteral(" - ") + dados.estado,
                          normal, false))
        .align = Align::Center;
    Texto(emp, QStringLiteral("qrlcnpj_empresa"), {0, 36, W, 11},
          QStringLiteral("CNPJ: ") + dados.cnpjCpf + QStringLiteral(" - IE: ") +
              dados.inscricaoEstadual,
          normal, Align::Center);
    Texto(emp, QStringLiteral("lbl1"), {0, 48, W, 11},
          QStringLiteral("DANFE NFC-e - Documento Auxiliar"), negrito, Align::Center);
    Texto(emp, QStringLiteral("lbl2"), {0, 59, W, 11},
          QStringLiteral("da Nota Fiscal Eletrônica de Consumidor Final"), negrito, Align::Center);
    Texto(emp, QStringLiteral("lbl3"), {0, 71, W, 13},
          QStringLiteral("Não permite aproveitamento de crédito do ICMS"), Font{tnr, 9},
          Align::Center);

    Band& cab = r.addBand(BandKind::ColumnHeader, QStringLiteral("bndTitulos"), 12);
    // Column positions are given for a design width of 276 and scaled to the real one. At W = 276
    // the third column stays at 150; at W = 300 it would move to 163. The item fields below use
    // the same scale.
    const double xs[] = {0, 48, 150, 178, 196, 236};
    const QString caps[] = {QStringLiteral("CÓDIGO"),   QStringLiteral("DESCRIÇÃO"),
                            QStringLiteral("QTD"),      QStringLiteral("UN"),
                            QStringLiteral("VL. UNIT"), QStringLiteral("VL. TOTAL")};
    // The bound must match the length of both arrays.
    for (int i = 0; i < 6; ++i) {
        Texto(cab, QStringLiteral("tit%1").arg(i), {xs[i] * W / 276, 1, 48, 10}, caps[i], titulos);
    }
    Linha(cab, QStringLiteral("linTitulos"), {0, 11}, {W, 11});

    Band& det = r.addBand(BandKind::Detail, QStringLiteral("bndItens"), 22);
    det.add(Element::dataField(QStringLiteral("PRODUTO"), {0, 0, 48, 10}, QStringLiteral("PRODUTO"),
                               linhaItem));
    Element& desc = det.add(Element::dataField(QStringLiteral("DESCRICAO_PRODUTO"),
                                               {48 * W / 276, 0, W - 48 * W / 276, 10},
                                               QStringLiteral("DESCRICAO_PRODUTO"), linhaItem));
    // Turns the data field into a wrapping memo that stretches, so a long description makes the
    // row taller instead of being cut.
    desc.kind = report::ElementKind::Memo;
    desc.autoStretch = true;
    Element& q = det.add(Element::dataField(
        QStringLiteral("QUANTIDADE"), {0, 11, 150 * W / 276 + 26, 10}, QStringLiteral("QUANTIDADE"),
        linhaItem, Align::Right, QStringLiteral(",0.000")));
    // The second line of the row hangs on the bottom of the band. When the description stretches,
    // quantity, unit and prices move down with it; otherwise they would be printed over it.
    q.anchorBottom = true;
    det.add(Element::dataField(QStringLiteral("UNIDADE_PRODUTO"), {180 * W / 276, 11, 18, 10},
                               QStringLiteral("UNIDADE_PRODUTO"), linhaItem))
        .anchorBottom = true;
    // Stands between the unit and the unit price, so the line reads as quantity times price.
    Texto(det, QStringLiteral("lblx"), {194 * W / 276, 11, 8, 10}, QStringLiteral("X"), linhaItem)
        .anchorBottom = true;
    det.add(Element::dataField(QStringLiteral("VALOR"), {196 * W / 276, 11, 38, 10},
                               QStringLiteral("VALOR"), linhaItem, Align::Right,
                               QStringLiteral(",0.00")))
        .anchorBottom = true;
    det.add(Element::dataField(QStringLiteral("TOTAL"), {236 * W / 276, 11, W - 236 * W / 276, 10},
                               QStringLiteral("TOTAL"), linhaItem, Align::Right,
                               QStringLiteral(",0.00")))
        .anchorBottom = true;
    // A count needs no field, hence the empty name. The summary's item quantity refers to this
    // total by the name "ITENS".
    r.addTotal(QStringLiteral("ITENS"), QString()).function = report::TotalFunction::Count;

    // The summary reads the document, not the rows (the rows have all been read by then).
    const QString chave = Qs(SoDigitos(nfe.infNFe.Id));
    // These start with the document's values, which stand when there are no rows; the first row
    // replaces them below.
    double tributos = 0;
    double totalNota = nfe.total.ICMSTot.vNF.ParaDouble();
    QString emissao = FormataDataHora(nfe.ide.dhEmi);
    QString protocolo = Qs(nfe.procNFe.nProt);
    QString arquivo = chave;
    report::RowSource& src = *dados.itens;
    // Goes back to the first row, as the source may have been read before. There is no call to
    // next(), so it is still on that row afterwards.
    src.rewind();
    if (!src.eof()) {
        const auto num = [&](const char* campo) {
            return src.value(QString::fromLatin1(campo)).toDouble();
        };
        const auto txt = [&](const char* campo) { return src.text(QString::fromLatin1(campo)); };
        // For rows built from the document this equals its total tax, since three of the columns
        // are zero.
        tributos = num("VALOR_IMPOSTO_NACIONAL") + num("VALOR_IMPOSTO_IMPORTACAO") +
                   num("VALOR_IMPOSTO_ESTADUAL") + num("VALOR_IMPOSTO_MUNICIPAL");
        totalNota = num("TOTAL_NOTA");
        // The stored date carries no time: the document's own moment of issue, when it has one.
        if (nfe.ide.dhEmi.valor == 0) {
            emissao = txt("EMISSAO");
        }
        protocolo = txt("PROTOCOLO_ENVIO_NFE");
        arquivo = txt("IDENTIFICACAO_ARQUIVO_XML_NFE");
    }
    // A total of zero would divide by zero, so the share is then shown as 0. Taxes of 30 on a
    // total of 200 give 15 percent.
    const QString percentual =
        totalNota > 0 ? FormataBR(tributos / totalNota * 100) : FormataBR(0.0);
    // Comes after dados has been settled, because the environment label in it chooses token and
    // address.
    const QString qrTexto = TextoQRCodeNFCe(nfe, dados, c.QRCodeNFCe, c.Agora());

    // The height of 10 is provisional: y runs down the band as rows are added, and the final
    // height is set from it at the end.
    Band& s = r.addBand(BandKind::Summary, QStringLiteral("RLBand6"), 10);
    double y = 2;
    Linha(s, QStringLiteral("linResumo"), {0, 0}, {W, 0});
    // Long payment names shrink so that label and value never run into each other.
    auto par = [&](const QString& nome, const QString& rotulo, const QString& valor) {
        // Each side gets the width the other leaves, less a gap of 6, but never has to yield more
        // than half the paper. With W = 276, a value 60 wide leaves the label 210, and a label of
        // 250 shrinks to that. The value may use 276 - 138 - 6 = 132, so it keeps its size. If
        // both are too long, each gets 132.
        const double larguraRotulo = W - std::min(LarguraTexto(valor, normal), W / 2) - 6;
        Font fRotulo = normal;
        fRotulo.pointSize = TamanhoQueCabe(rotulo, normal, larguraRotulo);
        const double larguraValor = W - std::min(LarguraTexto(rotulo, normal), W / 2) - 6;
        Font fValor = normal;
        fValor.pointSize = TamanhoQueCabe(valor, normal, larguraValor);
        Texto(s, QStringLiteral("lbl") + nome, {0, y, larguraRotulo, 11}, rotulo, fRotulo);
        Texto(s, nome, {W - larguraValor, y, larguraValor, 11}, valor, fValor, Align::Right);
        // y is captured by reference, so every call moves the shared position down one row.
        y += 11;
    };
    // Count and label share one row, so y advances after both.
    s.add(Element::totalField(QStringLiteral("qrlqtd_itens"), {W * 0.5, y, W * 0.5, 11},
                              QStringLiteral("ITENS"), QStringLiteral(",0.00"), normal));
    Texto(s, QStringLiteral("lblqtd"), {0, y, W * 0.6, 11}, QStringLiteral("Qtd. Total de Itens"),
          normal);
    y += 11;
    par(QStringLiteral("qrlvalor_total"), QStringLiteral("Valor Total R$"),
        QStringLiteral("R$ ") + FormataBR(totalNota));
    // Discount, change and payments come from the document even when the caller supplied the rows.
    par(QStringLiteral("qrldesconto"), QStringLiteral("Valor Desconto R$"),
        QStringLiteral("R$ ") + FormataBR(nfe.total.ICMSTot.vDesc));
    par(QStringLiteral("qrltroco"), QStringLiteral("Valor Troco R$"),
        QStringLiteral("R$ ") + FormataBR(nfe.pag.vTroco));
    par(QStringLiteral("qrlforma_pagamento"), QStringLiteral("Forma de Pagamento"),
        FormaPagamento(nfe));
    // Every payment the document records, as paid (the change is the row above).
    for (size_t i = 0; i < nfe.pag.Count(); ++i) {
        // Numbered from 1, so that each payment row has its own element name.
        par(QStringLiteral("qrlpagamento_%1").arg(i + 1), NomeMeioPagamento(nfe.pag[i]),
            QStringLiteral("R$ ") + FormataBR(nfe.pag[i].vPag));
    }
    par(QStringLiteral("qrlvalor_tributos"), QStringLiteral("Valor aprox. dos Tributos:"),
        QStringLiteral("R$ ") + FormataBR(tributos) + QStringLiteral(" (") + percentual +
            QStringLiteral("%)"));
    y += 3;
    // The series is padded to three digits: 1 prints as 001.
    Texto(s, QStringLiteral("qrlnumero"), {0, y, W, 11},
          QStringLiteral("Número: ") + FormataNumeroNF(nfe.ide.nNF) + QStringLiteral("  Serie: ") +
              QStringLiteral("%1").arg(nfe.ide.serie, 3, 10, QChar(u'0')),
          negrito, Align::Center);
    y += 11;
    Texto(s, QStringLiteral("qrlemissao_nfce"), {0, y, W, 11},
          QStringLiteral("Emissão: ") + emissao + QStringLiteral(" - Via do Consumidor"), normal,
          Align::Center);
    y += 13;
    Texto(s, QStringLiteral("lblconsulte"), {0, y, W, 11},
          QStringLiteral("Consulte pela chave de acesso em:"), normal, Align::Center);
    y += 11;
    // The state's own consultation address that the document carries; the configured one
    // only for documents without it.
    const QString urlChave = Qs(nfe.infNFeSupl.urlChave).trimmed();
    Texto(s, QStringLiteral("qrlurl_consulta_1"), {0, y, W, 10},
          urlChave.isEmpty() ? c.QRCodeNFCe.urlConsulta : urlChave, pequeno, Align::Center);
    y += 10;
    // This second line completes the configured address. When the document brings its own, both
    // the line and its height are dropped.
    if (urlChave.isEmpty()) {
        Texto(s, QStringLiteral("qrlurl_consulta_2"), {0, y, W, 10},
              QStringLiteral("tipoConsulta=completa&tipoConteudo=EeDcrmJ5vc1="), pequeno,
              Align::Center);
        y += 10;
    }
    y += 2;
    Texto(s, QStringLiteral("lblchave"), {0, y, W, 11}, QStringLiteral("CHAVE DE ACESSO"), negrito,
          Align::Center);
    y += 11;
    // With rows, arquivo is a file name that starts with the key; its first 44 characters are the
    // key itself, without "-nfe.xml". Without rows it is the bare key, which the cut leaves whole.
    Texto(s, QStringLiteral("qrlchave_acesso"), {0, y, W, 10},
          FormataChave(arquivo.left(44).toStdString()), pequeno, Align::Center);
    y += 13;
    const QStringList consumidor = LinhasConsumidor(nfe.dest);
    Texto(s, QStringLiteral("lblconsumidor"), {0, y, W, 11},
          consumidor.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")
                               : QStringLiteral("CONSUMIDOR"),
          negrito, Align::Center);
    y += 11;
    // One row per line, so everything below moves down with the number of lines.
    for (int i = 0; i < consumidor.size(); ++i) {
        // A long name or address shrinks to the paper's width rather than being cut.
        Font fonte = pequeno;
        fonte.pointSize = TamanhoQueCabe(consumidor[i], pequeno, W);
        Texto(s, QStringLiteral("qrlconsumidor_%1").arg(i + 1), {0, y, W, 10}, consumidor[i], fonte,
              Align::Center);
        y += 10;
    }
    y += 3;
    Texto(s, QStringLiteral("lblqrcode"), {0, y, W, 11},
          QStringLiteral("Consulta via leitor de QR Code"), normal, Align::Center);
    y += 12;
    // A square of 211 centred on the paper; advancing by 214 leaves 3 pixels before the protocol.
    Element& qr =
        s.add(Element::barcodeOf(QStringLiteral("qrlqrcode"), {(W - 211) / 2, y, 211, 211},
                                 report::BarcodeKind::QrCode, qrTexto));
    qr.quietZone = 1;
    y += 214;
    Texto(s, QStringLiteral("lblprotocolo"), {0, y, W, 11},
          QStringLiteral("Protocolo de Autorização"), negrito, Align::Center);
    y += 11;
    // An empty protocol is replaced by a notice that the document has no authorisation.
    Texto(s, QStringLiteral("qrlprotocolo_envio_nfce"), {0, y, W, 11},
          protocolo.isEmpty() ? QStringLiteral("NFe sem Autorização de Uso da SEFAZ") : protocolo,
          normal, Align::Center);
    y += 12;
    Element& homolog =
        Texto(s, QStringLiteral("lblhomologacao"), {0, y, W, 12},
              QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
              Font{tnr, 6, true}, Align::Center);
    // Only the visibility depends on the environment; the notice's room is kept in production too.
    homolog.visible = dados.ambiente == QStringLiteral("Homologação");
    // Set last, once y is known. y still marks the top of the homologation notice, so 14 covers
    // its 12 pixels and a margin of 2.
    s.height = y + 14;
}

}  // namespace

// Returns the form unprepared: its user has to set NFe and Componente and then call Prepara.
std::unique_ptr<TfrlDANFeRL> CriaDANFeNFCe() {
    return std::make_unique<TfrlReciboNFCe>();
}

namespace {

// Prepares a receipt from the caller's data. The form keeps the addresses of nfe and c, and its
// copy of dados still points to the caller's rows, so all of these must outlive the form.
std::unique_ptr<TfrlDANFeRL> ReciboCom(const TNFe& nfe, TZxNFeDANFeRL& c,
                                       const TDadosReciboNFCe& dados) {
    auto f = std::make_unique<TfrlReciboNFCe>();
    f->dados = dados;
    f->NFe = &nfe;
    f->Componente = &c;
    // Must follow the assignments above, since Prepara reads every one of them.
    f->Prepara();
    return f;
}

}  // namespace

void ImprimeReciboNFCe(TZxNFeDANFeRL& c, const TNFe& nfe, const TDadosReciboNFCe& dados) {
    auto f = ReciboCom(nfe, c, dados);
    report::Job job = JobDFe(c);
    // The job holds just a pointer to the report, so f has to stay alive until ImprimeJob returns.
    job.reports.push_back(&f->Relatorio());
    ImprimeJob(job, c, f->Relatorio().title);
}

void GravaPDFReciboNFCe(TZxNFeDANFeRL& c, const TNFe& nfe, const TDadosReciboNFCe& dados,
                        const QString& arquivo) {
    // Done before the receipt is built, because Prepara reads the same component.
    TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    auto f = ReciboCom(nfe, c, dados);
    report::PdfInfo info;
    // The title set by Prepara, "NFC-e: " and the number, also becomes the title of the PDF.
    info.title = f->Relatorio().title;
    GravaPDFDFe(c, f->Relatorio(), arquivo, info, OrigemNFe());
}

}  // namespace zx::fiscal

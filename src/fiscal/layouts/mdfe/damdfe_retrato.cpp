/*
 * Lays out the portrait DAMDFE as bands of a report. Prepara fixes the page and the width W, then
 * calls one method per block; they add their bands in the order they are called, with the road and
 * waterway blocks only for their own modal. Positions are in pixels, and texts of variable length
 * are measured or counted first, so that the band is created with its final height. The document
 * list is turned into rows kept by the form, two documents to a row and grouped by municipality. A
 * flag shared by three print callbacks holds the remarks footer back until the rows have ended.
 */
#include <algorithm>
#include <memory>

#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/evento_comum.h"
#include "fiscal/layouts/mdfe/damdfe_report.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace mdfe;
using namespace danfe;
using report::BandKind;

namespace {

// Section heading, caption and value fonts, in that order, smaller than the TEstiloEvento defaults
// of 10, 6 and 9 points and with values not in bold. Blocks that need a stronger value build their
// own style from this caption font.
const TEstiloEvento kEstiloMDFe{Font{QStringLiteral("Times New Roman"), 8.25, true},
                                Font{QStringLiteral("Times New Roman"), 5.25},
                                Font{QStringLiteral("Times New Roman"), 8.25}};
const Font kNegrito8{QStringLiteral("Times New Roman"), 8.25, true};
// The document rows: a fixed-pitch face keeps the kinds, keys and numbers in their columns.
const Font kDocumento{QStringLiteral("Courier New"), 6.5};
const Font kMarcaMDFe{QStringLiteral("Times New Roman"), 20.25, true};

// Height of one text line: the least height of a column in Rodoviario and the height of each
// terminal's line in Aquaviario.
constexpr double kLinhaRodo = 11;

// "ABC1D23" -> "ABC-1D23"
QString Placa(const std::string& placa) {
    // Three characters or fewer are returned as they are, so an empty plate gets no lone hyphen.
    // At most four characters follow the hyphen; the rest is dropped.
    const QString p = Qs(placa).trimmed();
    return p.size() > 3 ? p.left(3) + u'-' + p.mid(3, 4) : p;
}

QString CPF(const std::string& cpf) {
    return FormataCNPJCPF(cpf);
}

// Pads the kind to 14 characters, the same 14 that DocumentosTitulos uses to place its captions,
// so both must change together. "NF-e" gets ten spaces, and the key starts in column 15.
QString Prefixado(const char* tipo, const QString& valor) {
    return QString::fromUtf8(tipo).leftJustified(14, u' ') + valor;
}

// Depends on MDFe and Componente being set by the caller before Prepara, as both are dereferenced
// without a check.
class TfrlDAMDFeRLRetrato : public TfrlDAMDFeRL {
public:
    void Prepara() override;

private:
    const TMDFe& m() const { return *MDFe; }
    // Usable page width in pixels. The initial value is replaced in Prepara, and the blocks
    // position their right-hand boxes from it.
    double W = 742;

    void DadosManifesto();
    void Rodoviario();
    void LinhaModal();
    void Totais();
    void Aquaviario();
    void DocumentosTitulos();
    void Itens();
    void Observacao();

    // Owns the rows that the report reads through a plain pointer, so it has to live as long as
    // the report is printed.
    std::unique_ptr<report::MemoryRowSource> itens_;
    // True once the rows have ended. It is shared so that the print callbacks hold the flag itself
    // and need no pointer to the form.
    std::shared_ptr<bool> fim_ = std::make_shared<bool>(false);
};

// Meant to run once per form, since a second call would add all the bands again.
void TfrlDAMDFeRLRetrato::Prepara() {
    relatorio_.page = report::PageSetup::a4();
    relatorio_.page.marginLeftMm = relatorio_.page.marginRightMm = 7;
    relatorio_.page.marginTopMm = relatorio_.page.marginBottomMm = 7;
    // The component's margins are applied over the 7 mm defaults, and W is read only afterwards;
    // measured earlier, the boxes would not match the final width.
    TDFeReportFortes::AjustaMargens(relatorio_, *Componente);
    relatorio_.title = QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDF-e");
    W = relatorio_.page.contentWidthPx();
    DadosManifesto();
    if (m().ide.modal == moRodoviario) {
        Rodoviario();
    }
    LinhaModal();
    Totais();
    if (m().ide.modal == moAquaviario) {
        Aquaviario();
    }
    DocumentosTitulos();
    Itens();
    Observacao();
}

// Drawn as a page header, so issuer, key, protocol and identification repeat on each page. The
// upper boxes end at 150, the identification row runs from 154 to 182, and the band's 184 leaves
// two pixels below it.
void TfrlDAMDFeRLRetrato::DadosManifesto() {
    Band& b = relatorio_.addBand(BandKind::PageHeader, QStringLiteral("rlb_1_DadosManifesto"), 184);
    const TZxMDFeDAMDFeClass& comp = *Componente;
    const Temit& e = m().emit;
    const TenderEmit& ee = e.enderEmit;

    // The frame around every page, drawn from the header down to the bottom margin.
    const report::PageSetup& p = relatorio_.page;
    Caixa(b, QStringLiteral("frmRelatorio"),
          {0, 0, W, report::mmToPx(p.pageHeightMm() - p.marginTopMm - p.marginBottomMm)});
    // Issuer.
    Caixa(b, QStringLiteral("frmEmitente"), {0, 0, 330, 150});
    Element& logo = b.add(Element::imageOf(QStringLiteral("rliLogo"), {4, 4, 96, 64}));
    logo.stretch = true;
    const bool temLogo = TDFeReportFortes::CarregaLogo(logo, comp.Logo.trimmed());
    // An expanded logo takes over the issuer's box and its texts are not printed. If the logo
    // fails to load, the texts appear even with the switch on. Beside a normal logo they start at
    // 104 and are 222 wide; without a logo they start at 4 and are 322 wide.
    if (comp.ExpandeLogoMarca && temLogo) {
        logo.rect = {0, 0, 330, 142};
    } else {
        const double x = temLogo ? 104 : 4;
        const double w = 326 - x;
        Element& nome = Texto(b, QStringLiteral("rlmEmitente"), {x, 4, w, 30}, Qs(e.xNome),
                              kNegrito8, Align::Center);
        nome.wordWrap = true;
        QStringList l;
        // A number of "0" is left out, comma included.
        l << Qs(ee.xLgr) + (ee.nro == "0" ? QString() : QStringLiteral(", ") + Qs(ee.nro));
        if (!ee.xCpl.empty()) {
            l << Qs(ee.xCpl);
        }
        if (!ee.xBairro.empty()) {
            l << Qs(ee.xBairro);
        }
        l << QStringLiteral("CEP: ") + FormataCEP(ee.CEP) + QStringLiteral(" - ") + Qs(ee.xMun) +
                 QStringLiteral(" - ") + Qs(ee.UF);
        l << QStringLiteral("CNPJ: ") + FormataCNPJCPF(e.CNPJCPF);
        l << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + Qs(e.IE);
        l << QStringLiteral("TELEFONE: ") + FormataFone(ee.fone);
        if (!comp.Site.trimmed().isEmpty()) {
            l << QStringLiteral("SITE: ") + comp.Site;
        }
        if (!comp.Email.trimmed().isEmpty()) {
            l << QStringLiteral("E-MAIL: ") + comp.Email;
        }
        b.add(Element::memo(QStringLiteral("rlmDadosEmitente"), {x, 36, w, 110}, l.join(u'\n'),
                            Font{QStringLiteral("Times New Roman"), 7}, false))
            .align = Align::Center;
    }

    // Title, key and QR code.
    const double X = 334;
    const QString qr = Qs(m().infMDFeSupl.qrCodMDFe).trimmed();
    // The QR code takes 112 pixels at the right edge, plus 4 for the dividing line and gaps.
    // Without a code, the title, bars and key extend over that space.
    const double wr = qr.isEmpty() ? W - X : W - X - 116;
    Texto(b, QStringLiteral("rllDAMDFE"), {X, 2, wr, 22}, QStringLiteral("DAMDFE"),
          Font{QStringLiteral("Times New Roman"), 14.25, true}, Align::Center);
    Texto(b, QStringLiteral("rllDocumentoAuxiliar"), {X, 24, wr, 12},
          QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
          Font{QStringLiteral("Times New Roman"), 7}, Align::Center);
    // Letters in the Id are dropped and the rest is cut to 44 digits; the bars and the printed key
    // both come from this one string.
    const QString chave = Qs(SoDigitos(m().infMDFe.Id)).mid(0, 44);
    Caixa(b, QStringLiteral("frmControle"), {X, 38, wr, 52});
    Texto(b, QStringLiteral("capControle"), {X + 3, 39, 120, 9},
          QStringLiteral("Controle do Fisco"), kEstiloMDFe.legenda);
    b.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"), {X + 16, 49, wr - 32, 38},
                             report::BarcodeKind::Code128, chave));
    CampoEvento(
        b, QStringLiteral("Chave"), {X, 90, wr, 28}, QStringLiteral("Chave de acesso"),
        FormataChave(chave.toStdString()),
        TEstiloEvento{{}, kEstiloMDFe.legenda, Font{QStringLiteral("Times New Roman"), 8.25, true}},
        Align::Center);
    if (!qr.isEmpty()) {
        b.add(Element::barcodeOf(QStringLiteral("imgQRCode"), {W - 112, 0, 112, 112},
                                 report::BarcodeKind::QrCode, qr));
        Linha(b, QStringLiteral("linQRCode"), {W - 114, 0}, {W - 114, 118});
    }

    // Protocol.
    QString protocolo;
    Font fp{QStringLiteral("Times New Roman"), 8, true};
    // Emission type is tested first, so a contingency manifest shows the notice even if a protocol
    // is present. Next comes a protocol text set on the component, and last the number and receipt
    // time of the manifest's own reply. The notice is a long sentence, hence the font of 5 points
    // in place of 8.
    if (m().ide.tpEmis != teNormal) {
        fp = Font{QStringLiteral("Times New Roman"), 5};
        protocolo = QStringLiteral(
                        "Impressão em contingência. Obrigatória a autorização em 168 "
                        "horas após esta Emissão (") +
                    comp.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + u')';
    } else if (!comp.Protocolo.isEmpty()) {
        protocolo = comp.Protocolo;
    } else {
        protocolo =
            Qs(m().procMDFe.nProt) + QStringLiteral("   ") + FormataDataHora(m().procMDFe.dhRecbto);
    }
    CampoEvento(b, QStringLiteral("Protocolo"), {X, 118, W - X, 32},
                QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo,
                TEstiloEvento{{}, kEstiloMDFe.legenda, fp}, Align::Center);

    // Identification row.
    const double y = 154;
    // The first six widths add up to 530 and the seventh box takes what remains: 212 pixels if W
    // is 742.
    const double w[] = {60, 50, 110, 60, 170, 80};
    double x = 0;
    // Draws a box at the running x and moves x past it, so the calls must follow the order of the
    // boxes from left to right.
    auto campo = [&](const QString& nome, double largura, const QString& legenda,
                     const QString& valor) {
        CampoEvento(b, nome, {x, y, largura, 28}, legenda, valor, kEstiloMDFe, Align::Center);
        x += largura;
    };
    campo(QStringLiteral("Modelo"), w[0], QStringLiteral("MODELO"), Qs(m().ide.mod));
    // The series is padded with zeros to three digits: 1 prints as "001".
    campo(QStringLiteral("Serie"), w[1], QStringLiteral("SÉRIE"),
          QStringLiteral("%1").arg(m().ide.serie, 3, 10, QChar(u'0')));
    campo(QStringLiteral("Numero"), w[2], QStringLiteral("NÚMERO"), FormataNumeroNF(m().ide.nMDF));
    // The sheet box is drawn by hand because its value is a system field filled in during
    // printing, not a text known now. It therefore has to advance x itself.
    Caixa(b, QStringLiteral("frmFolha"), {x, y, w[3], 28});
    Texto(b, QStringLiteral("capFolha"), {x + 2, y + 1, w[3] - 4, 9}, QStringLiteral("FOLHA"),
          kEstiloMDFe.legenda);
    b.add(Element::systemField(QStringLiteral("rllFolha"), {x + 2, y + 12, w[3] - 4, 14},
                               report::SystemField::PageOfPages, kEstiloMDFe.valor, Align::Center));
    x += w[3];
    campo(QStringLiteral("Emissao"), w[4], QStringLiteral("DATA E HORA DE EMISSÃO"),
          FormataDataHora(m().ide.dhEmi));
    campo(QStringLiteral("UFCarrega"), w[5], QStringLiteral("UF Carrega"), Qs(m().ide.UFIni));
    campo(QStringLiteral("UFDescarrega"), W - x, QStringLiteral("UF Descar."), Qs(m().ide.UFFim));
}

void TfrlDAMDFeRLRetrato::Rodoviario() {
    const Trodo& r = m().rodo;
    // Vehicles: the tractor, then each trailer.
    QStringList placas, rntrc;
    // From layout version 3.00 the carrier's RNTRC is read from infANTT, before that from rodo
    // itself. It serves vehicles whose owner record has no RNTRC of its own.
    const std::string rntrcGeral = m().infMDFe.versao >= 3.0 ? r.infANTT.RNTRC : r.RNTRC;
    // Adds to both lists in one go, so that line n of the plates and line n of the RNTRC belong to
    // the same vehicle.
    auto veiculo = [&](const std::string& placa, const std::string& uf, const Tprop& prop) {
        placas << Placa(placa) + QStringLiteral(" - ") + Qs(uf);
        rntrc << Qs(!prop.RNTRC.empty() ? prop.RNTRC : rntrcGeral);
    };
    veiculo(r.veicTracao.placa, r.veicTracao.UF, r.veicTracao.prop);
    for (const auto& rb : r.veicReboque) {
        veiculo(rb.placa, rb.UF, rb.prop);
    }
    QStringList cpfs, nomes;
    for (const auto& c : r.veicTracao.condutor) {
        cpfs << CPF(c.CPF);
        nomes << Qs(c.xNome);
    }
    // Toll vouchers may sit in either of two places; the ones directly under rodo win when there
    // are any, otherwise those of infANTT are used, possibly none.
    const TvalePed& vale = !r.valePed.disp.empty() ? r.valePed : r.infANTT.valePed;
    QStringList pagadores, fornecedores, comprovantes;
    for (const auto& d : vale.disp) {
        pagadores << FormataCNPJCPF(d.CNPJPg);
        fornecedores << FormataCNPJCPF(d.CNPJForn);
        comprovantes << Qs(d.nCompra);
    }
    QStringList seguradoras, apolices, averbacoes;
    for (const auto& s : m().seg) {
        seguradoras << Qs(s.xSeg);
        apolices << Qs(s.nApol);
        // An insurer's endorsement numbers are joined into one entry, so that this list has as
        // many entries as the insurers and policies.
        QStringList av;
        for (const auto& a : s.aver) {
            av << Qs(a.nAver);
        }
        averbacoes << av.join(QStringLiteral("; "));
    }
    // The heading has room for a single responsible party, taken from the first insurance. With no
    // insurance the name stays empty.
    const QString responsavel =
        m().seg.empty() ? QString()
                        : Qs(std::string(ResponsavelSeguroMDFeParaDescricao(m().seg[0].respSeg)));

    const double M = W / 2;
    const Font& f = kEstiloMDFe.valor;
    // Measures the joined list wrapped at the column's width, never below one line, so an empty
    // column still keeps its space. The width passed must be the one coluna gives the memo, which
    // is its column less 6.
    auto altura = [&](const QStringList& l, double largura) {
        return std::max(kLinhaRodo, AlturaTexto(l.join(u'\n'), f, largura));
    };
    // The 26 covers the heading and caption, 24 pixels down to the memo, plus 2 below. With all
    // lists on one line of 11 or less, h1 is 37. Suppliers are not measured because they have one
    // entry for each payer, in the same format and width; the same holds for CPFs against driver
    // names in h2.
    const double h1 =
        26 + std::max({altura(placas, M / 2 - 6), altura(rntrc, M / 2 - 6),
                       altura(pagadores, M / 3 - 6), altura(comprovantes, M / 3 - 6)});
    const double h2 = 26 + std::max({altura(nomes, M - 106), altura(seguradoras, M / 3 - 6),
                                     altura(apolices, M / 3 - 6), altura(averbacoes, M / 3 - 6)});
    // The upper row starts at 2 and the lower one at 2 + h1, which leaves 2 of the extra 4 pixels
    // below the boxes.
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_2_Rodo"), h1 + h2 + 4);
    Linha(b, QStringLiteral("linTopo"), {0, 0}, {W, 0});
    // Prints a caption and one memo with the whole list, one entry per line. Side by side, the
    // columns of a box read as rows only because their lists are filled in step.
    auto coluna = [&](const QString& nome, double x, double y, double largura,
                      const QString& legenda, const QStringList& valores, double h) {
        Texto(b, QStringLiteral("cap") + nome, {x + 3, y + 14, largura - 6, 10}, legenda,
              kEstiloMDFe.legenda);
        b.add(Element::memo(QStringLiteral("rlm") + nome, {x + 3, y + 24, largura - 6, h - 24},
                            valores.join(u'\n'), f, false));
    };
    auto secao = [&](const QString& nome, double x, double y, double largura, double h,
                     const QString& titulo) {
        Caixa(b, QStringLiteral("frm") + nome, {x, y, largura, h});
        Texto(b, QStringLiteral("rll") + nome, {x + 3, y + 2, largura - 6, 12}, titulo,
              kEstiloMDFe.secao);
    };
    secao(QStringLiteral("Veiculo"), 0, 2, M, h1, QStringLiteral("Veículo"));
    coluna(QStringLiteral("Placa"), 0, 2, M / 2, QStringLiteral("Placa"), placas, h1);
    coluna(QStringLiteral("RNTRC"), M / 2, 2, M / 2, QStringLiteral("RNTRC"), rntrc, h1);
    secao(QStringLiteral("ValePedagio"), M, 2, W - M, h1, QStringLiteral("Vale Pedágio"));
    coluna(QStringLiteral("RespCNPJ"), M, 2, M / 3, QStringLiteral("Responsável CNPJ"), pagadores,
           h1);
    coluna(QStringLiteral("FornCNPJ"), M + M / 3, 2, M / 3, QStringLiteral("Fornecedor CNPJ"),
           fornecedores, h1);
    coluna(QStringLiteral("Comprovante"), M + 2 * M / 3, 2, W - M - 2 * M / 3,
           QStringLiteral("N. Comprovante"), comprovantes, h1);
    const double y2 = 2 + h1;
    secao(QStringLiteral("Condutor"), 0, y2, M, h2, QStringLiteral("Condutor"));
    coluna(QStringLiteral("CPF"), 0, y2, 100, QStringLiteral("CPF"), cpfs, h2);
    coluna(QStringLiteral("Nome"), 100, y2, M - 100, QStringLiteral("Nome"), nomes, h2);
    secao(QStringLiteral("Seguro"), M, y2, W - M, h2,
          QStringLiteral("Responsável pelo Seguro - ") + responsavel);
    coluna(QStringLiteral("Seguradora"), M, y2, M / 3, QStringLiteral("Nome da Seguradora"),
           seguradoras, h2);
    coluna(QStringLiteral("Apolice"), M + M / 3, y2, M / 3, QStringLiteral("Número da Apólice"),
           apolices, h2);
    coluna(QStringLiteral("Averbacao"), M + 2 * M / 3, y2, W - M - 2 * M / 3,
           QStringLiteral("Núm. da Averbação "), averbacoes, h2);
}

void TfrlDAMDFeRLRetrato::LinhaModal() {
    static const char* const kModais[] = {"MODAL RODOVIÁRIO DE CARGA", "MODAL AÉREO DE CARGA",
                                          "MODAL AQUAVIÁRIO DE CARGA",
                                          "MODAL FERROVIÁRIO DE CARGA"};
    // The modal's number is the index into kModais, so the texts must keep the order of the enum.
    // Clamping holds an unexpected value inside the table: 7 would print the fourth text.
    const int i = std::clamp(static_cast<int>(m().ide.modal), 0, 3);
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("RLBand2"), 22);
    Caixa(b, QStringLiteral("frmModal"), {0, 2, W, 18});
    Texto(b, QStringLiteral("rllModal"), {0, 4, W, 14}, QString::fromUtf8(kModais[i]),
          Font{QStringLiteral("Times New Roman"), 10, true}, Align::Center);
}

void TfrlDAMDFeRLRetrato::Totais() {
    const Ttot& t = m().tot;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("RLBand1"), 30);
    const double q = W / 5;
    const TEstiloEvento s{
        {}, kEstiloMDFe.legenda, Font{QStringLiteral("Times New Roman"), 9, true}};
    CampoEvento(b, QStringLiteral("QtdeCTe"), {0, 0, q, 28}, QStringLiteral("QTDE CT-e"),
                QString::number(t.qCTe), s, Align::Center);
    CampoEvento(b, QStringLiteral("QtdeNFe"), {q, 0, q, 28}, QStringLiteral("QTDE NF-e"),
                QString::number(t.qNFe), s, Align::Center);
    CampoEvento(b, QStringLiteral("QtdeMDFe"), {2 * q, 0, q, 28}, QStringLiteral("QTDE MDF-e"),
                QString::number(t.qMDFe), s, Align::Center);
    // Any unit other than umcTON is captioned in kilograms. The weight is printed with four
    // decimals and is not converted.
    CampoEvento(
        b, QStringLiteral("Peso"), {3 * q, 0, q, 28},
        t.cUnid == umcTON ? QStringLiteral("PESO TOTAL (Ton)") : QStringLiteral("PESO TOTAL (Kg)"),
        FormataMascara(t.qCarga, QStringLiteral(",#0.0000")), s, Align::Center);
    CampoEvento(b, QStringLiteral("Valor"), {4 * q, 0, W - 4 * q, 28},
                QStringLiteral("VALOR DA MERCADORIA R$"),
                FormataMascara(t.vCarga, QStringLiteral(",#0.00")), s, Align::Center);
}

void TfrlDAMDFeRLRetrato::Aquaviario() {
    const Taquav& a = m().aquav;
    QStringList cc, xc, cd, xd;
    for (const auto& t : a.infTermCarreg) {
        cc << Qs(t.cTermCarreg);
        xc << Qs(t.xTermCarreg);
    }
    for (const auto& t : a.infTermDescarreg) {
        cd << Qs(t.cTermDescarreg);
        xd << Qs(t.xTermDescarreg);
    }
    // The two lists share one height, set by the longer and never below one line. Three loading
    // terminals and one for unloading give ht = 14 + 33 + 4 = 51 and a band of 81.
    const double linhas = std::max<double>(
        1, static_cast<double>(std::max(a.infTermCarreg.Count(), a.infTermDescarreg.Count())));
    const double ht = 14 + linhas * kLinhaRodo + 4;
    Band& b = relatorio_.addBand(BandKind::Title, QStringLiteral("rlb_4_Aquav"), 30 + ht);
    const TEstiloEvento& s = kEstiloMDFe;
    CampoEvento(b, QStringLiteral("CodEmbarcacao"), {0, 0, W / 3, 28},
                QStringLiteral("Código da Embarcação"), Qs(a.cEmbar), s);
    CampoEvento(b, QStringLiteral("NomeEmbarcacao"), {W / 3, 0, W - W / 3, 28},
                QStringLiteral("Nome da Embarcação"), Qs(a.xEmbar), s);
    const double M = W / 2;
    // The box starts at 28 and the memos 14 lower, so their height of ht - 14 ends exactly at its
    // bottom edge.
    auto lista = [&](const QString& nome, double x, const QString& legenda,
                     const QStringList& codigos, const QStringList& nomes) {
        Caixa(b, QStringLiteral("frm") + nome, {x, 28, M, ht});
        Texto(b, QStringLiteral("capCod") + nome, {x + 3, 30, 60, 10}, QStringLiteral("Código"),
              s.legenda);
        Texto(b, QStringLiteral("capNome") + nome, {x + 70, 30, M - 74, 10}, legenda, s.legenda);
        b.add(Element::memo(QStringLiteral("rlmCod") + nome, {x + 3, 42, 64, ht - 14},
                            codigos.join(u'\n'), s.valor, false));
        b.add(Element::memo(QStringLiteral("rlmNome") + nome, {x + 70, 42, M - 74, ht - 14},
                            nomes.join(u'\n'), s.valor, false));
    };
    lista(QStringLiteral("Carreg"), 0, QStringLiteral("Nome do Terminal de Carregamento"), cc, xc);
    lista(QStringLiteral("Descarreg"), M, QStringLiteral("Nome do Terminal de Descarregamento"), cd,
          xd);
}

void TfrlDAMDFeRLRetrato::DocumentosTitulos() {
    Band& b =
        relatorio_.addBand(BandKind::ColumnHeader, QStringLiteral("rlb_7_Documentos_Titulos"), 30);
    Linha(b, QStringLiteral("linTopo"), {0, 1}, {W, 1});
    Texto(b, QStringLiteral("rllTitulo"), {0, 3, W, 12},
          QStringLiteral("RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS"), kNegrito8, Align::Center);
    // In a fixed-pitch face one character's width serves for all, so 14 * cw is where the text
    // after the kind begins. The captions use it to stand over the columns of the rows below.
    const double cw = LarguraTexto(QStringLiteral("0"), kDocumento);
    for (int i = 0; i < 2; ++i) {
        // The halves start at 4 and W / 2 + 4, the same positions as the two fields in Itens.
        const double x = 4 + i * W / 2;
        const QString n = QString::number(i + 1);
        Texto(b, QStringLiteral("capTipo") + n, {x, 17, 14 * cw, 10}, QStringLiteral("TP DOC."),
              kEstiloMDFe.legenda);
        Texto(b, QStringLiteral("capCNPJ") + n, {x + 14 * cw, 17, 120, 10},
              QStringLiteral("CNPJ/CPF EMITENTE"), kEstiloMDFe.legenda);
        Texto(b, QStringLiteral("capNumero") + n, {x + 14 * cw + 124, 17, 140, 10},
              QStringLiteral("SÉRIE/NRO. DOCUMENTO"), kEstiloMDFe.legenda);
    }
    Linha(b, QStringLiteral("linBase"), {0, 29}, {W, 29});
}

void TfrlDAMDFeRLRetrato::Itens() {
    itens_ = std::make_unique<report::MemoryRowSource>(
        QStringList{QStringLiteral("MUN"), QStringLiteral("MUNICIPIO"), QStringLiteral("ESQUERDA"),
                    QStringLiteral("DIREITA")});
    // Entries of infCT are printed with the manifest issuer's CNPJ, while those of infNF carry
    // their own.
    const std::string cnpjEmitente = m().emit.CNPJCPF;
    int indice = 0;
    for (const auto& mun : m().infDoc.infMunDescarga) {
        QStringList docs;
        for (const auto& d : mun.infCTe) {
            docs << Prefixado("CT-e", FormataChave(d.chCTe));
        }
        for (const auto& d : mun.infCT) {
            docs << Prefixado("CT", FormataCNPJCPF(cnpjEmitente) + QStringLiteral(" - ") +
                                        QString::number(d.serie) + u'-' + Qs(d.nCT));
        }
        for (const auto& d : mun.infNFe) {
            docs << Prefixado("NF-e", FormataChave(d.chNFe));
        }
        for (const auto& d : mun.infNF) {
            docs << Prefixado("NF", FormataCNPJCPF(d.CNPJ) + QStringLiteral(" - ") +
                                        QString::number(d.serie) + u'-' + QString::number(d.nNF));
        }
        for (const auto& d : mun.infMDFeTransp) {
            docs << Prefixado("MDF-e", FormataChave(d.chMDFe));
        }
        const QString titulo = QStringLiteral("Município %1 ").arg(Qs(mun.xMunDescarga));
        // Even-numbered documents on the left, odd-numbered on the right; a municipality
        // without documents still shows its heading.
        for (qsizetype i = 0; i < std::max<qsizetype>(docs.size(), 1); i += 2) {
            // value() gives an empty text past the end of the list. Three documents make the rows
            // (1st, 2nd) and (3rd, empty), and none makes a single row with both sides empty.
            itens_->append({indice, titulo, docs.value(i), docs.value(i + 1)});
        }
        // Groups break on this counter rather than on the name, so two entries with the same
        // municipality name keep separate headings.
        ++indice;
    }
    relatorio_.source = itens_.get();
    // A manifest without unloading municipalities has no rows at all, which is the case this
    // setting is for.
    relatorio_.printWhenEmpty = true;
    // The group must exist before its header and footer bands, which are tied to it by pointer.
    // Rows of one municipality are appended together, so each forms one unbroken group.
    report::Group& g = relatorio_.addGroup(QStringLiteral("grpMunicipio"), QStringLiteral("MUN"));
    Band& h = relatorio_.addBand(BandKind::GroupHeader, QStringLiteral("rlbMunicipio"), 14, &g);
    h.add(Element::dataField(QStringLiteral("rllMunicipio"), {4, 2, W - 8, 11},
                             QStringLiteral("MUNICIPIO"), kNegrito8));
    Band& d = relatorio_.addBand(BandKind::Detail, QStringLiteral("rlbItens"), 11);
    d.add(Element::dataField(QStringLiteral("rlmDocumentos1"), {4, 0, W / 2 - 6, 11},
                             QStringLiteral("ESQUERDA"), kDocumento));
    d.add(Element::dataField(QStringLiteral("rlmDocumentos2"), {W / 2 + 4, 0, W / 2 - 6, 11},
                             QStringLiteral("DIREITA"), kDocumento));
    Band& r = relatorio_.addBand(BandKind::GroupFooter, QStringLiteral("rlbFimMunicipio"), 3, &g);
    Linha(r, QStringLiteral("linBase"), {0, 2}, {W, 2});
}

void TfrlDAMDFeRLRetrato::Observacao() {
    const TZxMDFeDAMDFeClass& comp = *Componente;
    // Each semicolon in the remarks starts a new line. This is done before measuring, so the
    // height includes those lines.
    const QString obs = QuebrasBR(m().infAdic.infCpl).replace(u';', u'\n');
    QString marca;
    const int cStat = m().procMDFe.cStat;
    // Homologation outranks the other marks, then a manifest with no status yet. Status 100 with
    // neither flag set leaves the mark empty.
    if (m().ide.tpAmb == taHomologacao) {
        marca = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    } else if (cStat < 1) {
        marca = QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ");
    } else {
        // Later checks win.
        if (cStat == 101 || comp.Cancelada) {
            marca = QStringLiteral("MDF-e CANCELADO");
        }
        if (cStat == 100 && comp.Encerrado) {
            marca = QStringLiteral("MDF-e ENCERRADO");
        }
        if (cStat == 110) {
            marca = QStringLiteral("MDF-e DENEGADO");
        }
        if (cStat != 100 && cStat != 101 && cStat != 110) {
            marca = Qs(m().procMDFe.xMotivo);
        }
    }
    const Font fo{QStringLiteral("Times New Roman"), 8.25};
    // Remarks get at least 22 pixels, and the mark 34 only if there is one. Short remarks without
    // a mark make a band of 16 + 22 + 14 = 52, with a mark 86.
    const double ho = std::max(22.0, AlturaTexto(obs, fo, W - 8) + 4);
    const double hm = marca.isEmpty() ? 0 : 34;
    Band& b = relatorio_.addBand(BandKind::PageFooter, QStringLiteral("rlb_6_Observacao"),
                                 16 + ho + hm + 14);
    // Only the last page: the summary below marks the end of the rows.
    auto fim = fim_;
    // Skips the footer while the flag is false. The callback holds its own share of the flag, so
    // it does not depend on the local variable.
    b.beforePrint = [fim](Band&, report::Context& ctx) {
        if (!*fim) {
            ctx.skipBand();
        }
    };
    Linha(b, QStringLiteral("linTopo"), {0, 0}, {W, 0});
    Texto(b, QStringLiteral("rllObservacao"), {3, 2, 200, 12}, QStringLiteral("Observação"),
          kNegrito8);
    b.add(Element::memo(QStringLiteral("rlmObservacao"), {4, 16, W - 8, ho}, obs, fo, false));
    Texto(b, QStringLiteral("rllMsgTeste"), {0, 16 + ho, W, 32}, marca, kMarcaMDFe, Align::Center)
        .visible = !marca.isEmpty();
    const double yr = 16 + ho + hm;
    Linha(b, QStringLiteral("linRodape"), {0, yr}, {W, yr});
    QString impressao = QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                        comp.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (!comp.Usuario.isEmpty()) {
        impressao += QStringLiteral("   USUÁRIO: ") + comp.Usuario;
    }
    Texto(b, QStringLiteral("rllDataHoraImpressao"), {0, yr + 2, W / 2, 10}, impressao,
          Font{QStringLiteral("Times New Roman"), 6});
    Texto(b, QStringLiteral("rllSistema"), {W / 2, yr + 2, W / 2, 10},
          comp.Sistema.isEmpty() ? QString() : QStringLiteral("Desenvolvido por ") + comp.Sistema,
          Font{QStringLiteral("Times New Roman"), 6}, Align::Right);

    // A band of no height, added only for its callback, which sets the flag when the summary is
    // reached.
    Band& s = relatorio_.addBand(BandKind::Summary, QStringLiteral("rlbFim"), 0);
    s.beforePrint = [fim](Band&, report::Context&) { *fim = true; };
    // Resets the flag at the start of a run; otherwise a second run of the same report would begin
    // with it true and show the remarks on its first page.
    relatorio_.beforePrint = [fim](report::Context&) { *fim = false; };
}

}  // namespace

// Matches TfrlDAMDFeRL::Fabrica, so it can be passed to ImprimeLote and GravaPDF. The form comes
// back empty: its pointers must be set and Prepara called before it has a layout to print.
std::unique_ptr<TfrlDAMDFeRL> CriaDAMDFeRetrato() {
    return std::make_unique<TfrlDAMDFeRLRetrato>();
}

}  // namespace zx::fiscal

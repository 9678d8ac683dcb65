#include "fiscal/layouts/cte/dacte_evento.h"

#include <algorithm>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/layouts/danfe_comum.h"
#include "fiscal/layouts/evento_comum.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace cte;
using namespace danfe;
using report::BandKind;

namespace {

const TOrigemImpressao& OrigemEventoCTe() {
    static const TOrigemImpressao origem{QStringLiteral("Zentorix (Componente CT-e)"),
                                         QStringLiteral("Evento")};
    return origem;
}

const Font kTitulo16{QStringLiteral("Times New Roman"), 12, true};
const Font kLinha13{QStringLiteral("Times New Roman"), 9.75};

struct TextosEvento {
    QString linha1, linha2, linha3, cabecalho;
};

TextosEvento TextosDo(const TInfEventoCTe& ie) {
    switch (ie.tpEvento) {
        case tevCCe:
            return {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"),
                    QStringLiteral("Não possui valor fiscal, simples representação da CC-e "
                                   "indicada abaixo."),
                    QStringLiteral("CONSULTE A AUTENTICIDADE DA CARTA DE CORREÇÃO ELETRÔNICA NO "
                                   "SITE DA SEFAZ AUTORIZADORA."),
                    QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA")};
        case tevCancelamento:
            return {QStringLiteral("CANCELAMENTO"),
                    QStringLiteral("Não possui valor fiscal, simples representação do "
                                   "Cancelamento indicado abaixo."),
                    QStringLiteral("CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ "
                                   "AUTORIZADORA."),
                    QStringLiteral("CANCELAMENTO")};
        case tevEPEC:
            return {QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"),
                    QStringLiteral("Não possui valor fiscal, simples representação da EPEC "
                                   "indicada abaixo."),
                    QStringLiteral("CONSULTE A AUTENTICIDADE DA EPEC NO SITE DA SEFAZ VIRTUAL DE "
                                   "CONTINGÊNCIA DO RS/SP."),
                    QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA")};
        case tevPrestDesacordo:
            return {QStringLiteral("PRESTAÇÃO DE SERVIÇO EM DESACORDO"),
                    QStringLiteral("Não possui valor fiscal, simples representação do evento "
                                   "indicado abaixo."),
                    QStringLiteral("CONSULTE A AUTENTICIDADE DA PRESTAÇÃO DE SERVIÇO EM "
                                   "DESACORDO NO SITE DA SEFAZ AUTORIZADORA."),
                    QStringLiteral("PRESTAÇÃO DE SERVIÇO EM DESACORDO")};
        default: {
            // Any other event is titled by its own description, not as a correction letter.
            QString d = Qs(ie.ObtemDescricaoEvento()).toUpper();
            if (d.isEmpty()) {
                d = QStringLiteral("EVENTO ") + Qs(ie.ObtemTipoEventoTexto());
            }
            return {d,
                    QStringLiteral("Não possui valor fiscal, simples representação do evento "
                                   "indicado abaixo."),
                    QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), d};
        }
    }
}

struct ParteImpressa {
    std::string doc, xNome, IE, fone;
    const TEndereco* ender = nullptr;
};

void CaixaParte(report::Report& r, const QString& nome, const QString& titulo,
                const QString& legendaDoc, const ParteImpressa& p, double W,
                const TEstiloEvento& s) {
    Band& b = r.addBand(BandKind::Title, nome, 16 + 3 * 26 + 4);
    Texto(b, QStringLiteral("rllSecao"), {0, 2, W, 13}, titulo, s.secao);
    const double y = 16;
    TEndereco vazio;
    const TEndereco& e = p.ender != nullptr ? *p.ender : vazio;
    CampoEvento(b, QStringLiteral("Nome"), {0, y, W - 180, 26},
                QStringLiteral("NOME / RAZÃO SOCIAL"), Qs(p.xNome), s);
    CampoEvento(b, QStringLiteral("CNPJ"), {W - 180, y, 180, 26}, legendaDoc,
                FormataCNPJCPF(p.doc), s);
    CampoEvento(b, QStringLiteral("Endereco"), {0, y + 26, W - 290, 26}, QStringLiteral("ENDEREÇO"),
                e.xLgr.empty() ? QString() : Qs(e.xLgr) + QStringLiteral(", ") + Qs(e.nro), s);
    CampoEvento(b, QStringLiteral("Bairro"), {W - 290, y + 26, 190, 26}, QStringLiteral("BAIRRO"),
                Qs(e.xBairro), s);
    CampoEvento(b, QStringLiteral("CEP"), {W - 100, y + 26, 100, 26}, QStringLiteral("CEP"),
                FormataCEP(e.CEP), s);
    CampoEvento(b, QStringLiteral("Municipio"), {0, y + 52, W - 330, 26},
                QStringLiteral("MUNICÍPIO"),
                e.xMun.empty() ? QString() : Qs(e.xMun) + QStringLiteral(" - ") + Qs(e.UF), s);
    CampoEvento(b, QStringLiteral("Fone"), {W - 330, y + 52, 150, 26}, QStringLiteral("FONE / FAX"),
                FormataFone(p.fone), s);
    CampoEvento(b, QStringLiteral("IE"), {W - 180, y + 52, 180, 26},
                QStringLiteral("INSCRIÇÃO ESTADUAL"), Qs(p.IE), s);
}

ParteImpressa TomadorDe(const TCTe& c) {
    if (c.ide.mod == 67) {
        return {c.toma.CNPJCPF, c.toma.xNome, c.toma.IE, c.toma.fone, &c.toma.enderToma};
    }
    if (c.ide.mod != 57) {
        return {};
    }
    const TToma4& t4 = c.ide.toma4;
    if (!t4.xNome.empty()) {
        return {t4.CNPJCPF, t4.xNome, t4.IE, t4.fone, &t4.enderToma};
    }
    switch (c.ide.toma03.toma) {
        case tmExpedidor:
            return {c.exped.CNPJCPF, c.exped.xNome, c.exped.IE, c.exped.fone, &c.exped.enderExped};
        case tmRecebedor:
            return {c.receb.CNPJCPF, c.receb.xNome, c.receb.IE, c.receb.fone, &c.receb.enderReceb};
        case tmDestinatario:
            return {c.dest.CNPJCPF, c.dest.xNome, c.dest.IE, c.dest.fone, &c.dest.enderDest};
        default:
            return {c.rem.CNPJCPF, c.rem.xNome, c.rem.IE, c.rem.fone, &c.rem.enderReme};
    }
}

std::unique_ptr<TFormularioDFe> MontaEventoCTe(TZxCTeDACTeRL& c, const TEventoCTeItem& ev,
                                               const TCTe* cte) {
    auto f = std::make_unique<TFormularioDFe>();
    report::Report& r = f->relatorio;
    r.page = report::PageSetup::a4();
    TDFeReportFortes::AjustaMargens(r, c);
    const TInfEventoCTe& ie = ev.InfEvento;
    r.title = QStringLiteral("Evento: ") + FormataNumeroNF(ie.nSeqEvento);
    const double W = r.page.contentWidthPx();
    const TEstiloEvento s;
    const TextosEvento t = TextosDo(ie);
    const bool cce = ie.tpEvento == tevCCe;
    const bool conhecido = cce || ie.tpEvento == tevCancelamento || ie.tpEvento == tevEPEC ||
                           ie.tpEvento == tevPrestDesacordo;
    const bool homologacao = ie.tpAmb == taHomologacao;

    Band& tit = r.addBand(BandKind::PageHeader, QStringLiteral("rlb_01_Titulo"), 66);
    Caixa(tit, QStringLiteral("frmTitulo"), {0, 0, W, 62});
    Texto(tit, QStringLiteral("rllTituloEvento"), {0, 4, W, 22}, t.linha1, kTitulo16,
          Align::Center);
    Texto(tit, QStringLiteral("rllLinha1"), {0, 28, W, 14}, t.linha2, kLinha13, Align::Center);
    Texto(tit, QStringLiteral("rllLinha2"), {0, 43, W, 14}, t.linha3, kLinha13, Align::Center);

    if (cte != nullptr) {
        const std::string chave = SoDigitos(cte->infCTe.Id);
        Band& d = r.addBand(BandKind::Title, QStringLiteral("rlb_02_Documento"), 16 + 52 + 50);
        Texto(d, QStringLiteral("rllSecao"), {0, 2, W, 13},
              QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e"), s.secao);
        CampoEvento(d, QStringLiteral("Modelo"), {0, 16, 80, 26}, QStringLiteral("MODELO"),
                    QString::number(cte->ide.mod), s);
        CampoEvento(d, QStringLiteral("Serie"), {80, 16, 80, 26}, QStringLiteral("SÉRIE"),
                    QString::number(cte->ide.serie), s);
        CampoEvento(d, QStringLiteral("Numero"), {160, 16, 160, 26}, QStringLiteral("NÚMERO"),
                    FormataNumeroNF(cte->ide.nCT), s, Align::Right);
        CampoEvento(d, QStringLiteral("Emissao"), {320, 16, W - 320, 26},
                    QStringLiteral("DATA E HORA DE EMISSÃO"), FormataDataHora(cte->ide.dhEmi), s);
        CampoEvento(d, QStringLiteral("Chave"), {0, 42, W, 26}, QStringLiteral("Chave de acesso"),
                    FormataChave(chave), s);
        d.add(Element::barcodeOf(QStringLiteral("rlbCodigoBarras"), {(W - 360) / 2, 72, 360, 42},
                                 report::BarcodeKind::Code128, Qs(chave)));
        CaixaParte(r, QStringLiteral("rlb_03_Emitente"), QStringLiteral("EMITENTE"),
                   QStringLiteral("CNPJ"),
                   {cte->emit.CNPJ, cte->emit.xNome, cte->emit.IE, cte->emit.enderEmit.fone,
                    nullptr},
                   W, s);
        // The issuer's address has its own record; copy it into the common shape.
        Band& emit = r.band(QStringLiteral("rlb_03_Emitente"));
        const TEnderEmit& ee = cte->emit.enderEmit;
        emit.element(QStringLiteral("valEndereco")).text =
            Qs(ee.xLgr) + QStringLiteral(", ") + Qs(ee.nro);
        emit.element(QStringLiteral("valBairro")).text = Qs(ee.xBairro);
        emit.element(QStringLiteral("valCEP")).text = FormataCEP(ee.CEP);
        emit.element(QStringLiteral("valMunicipio")).text =
            Qs(ee.xMun) + QStringLiteral(" - ") + Qs(ee.UF);
        CaixaParte(r, QStringLiteral("rlb_04_Tomador"), QStringLiteral("TOMADOR DO SERVIÇO"),
                   QStringLiteral("CNPJ / CPF"), TomadorDe(*cte), W, s);
    }

    Band& evb = r.addBand(BandKind::Title, QStringLiteral("rlb_05_Evento"), 16 + 3 * 26 + 4);
    Texto(evb, QStringLiteral("rllSecao"), {0, 2, W, 13}, t.cabecalho, s.secao);
    const double q = W / 4;
    const TRetInfEventoCTe& ret = ev.RetInfEvento;
    CampoEvento(evb, QStringLiteral("Orgao"), {0, 16, q, 26}, QStringLiteral("ORGÃO"),
                QString::number(ie.ObtemCodigoOrgao()), s);
    CampoEvento(evb, QStringLiteral("Ambiente"), {q, 16, q, 26}, QStringLiteral("AMBIENTE"),
                AmbienteImpresso(homologacao ? 2 : 1), s);
    CampoEvento(evb, QStringLiteral("DataEvento"), {2 * q, 16, 2 * q, 26},
                QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO"), FormataDataHora(ie.dhEvento),
                s);
    CampoEvento(evb, QStringLiteral("Evento"), {0, 42, q, 26}, QStringLiteral("EVENTO"),
                Qs(ie.ObtemTipoEventoTexto()), s);
    CampoEvento(evb, QStringLiteral("Descricao"), {q, 42, 2 * q, 26},
                QStringLiteral("DESCRIÇÃO DO EVENTO"), Qs(ie.ObtemDescricaoEvento()), s);
    CampoEvento(evb, QStringLiteral("Sequencia"), {3 * q, 42, q, 26},
                QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(ie.nSeqEvento), s);
    CampoEvento(evb, QStringLiteral("Status"), {0, 68, 2 * q, 26}, QStringLiteral("STATUS"),
                QString::number(ret.cStat) + QStringLiteral(" - ") + Qs(ret.xMotivo), s);
    CampoEvento(evb, QStringLiteral("Protocolo"), {2 * q, 68, 2 * q, 26},
                QStringLiteral("N° PROTOCOLO"),
                Qs(ret.nProt) + u' ' + FormataDataHora(ret.dhRegEvento), s);

    if (conhecido || homologacao) {
        const TDetEventoCTe& d = ie.detEvento;
        QString cabecalho;
        QStringList linhas;
        switch (ie.tpEvento) {
            case tevCCe:
                cabecalho = QStringLiteral("CONDIÇÕES DE USO");
                linhas = {QStringLiteral("A Carta de Correção e disciplinada pelo Art. 58-B do "
                                         "CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
                                         "carta de correcao, para regularização"),
                          QStringLiteral("de erro ocorrido na emissão de documentos fiscais "
                                         "relativos a prestação de serviço de transporte, desde "
                                         "que o erro nao esteja relacionado com:"),
                          QStringLiteral("I - as variaveis que determinam o valor do imposto tais "
                                         "como: base de calculo, alíquota, diferença de preço, "
                                         "quantidade, valor da prestação;"),
                          QStringLiteral("II - a correção de dados cadastrais que implique "
                                         "mudanca do emitente, tomador, remetente ou do "
                                         "destinatário;"),
                          QStringLiteral("III - a data de emissão ou de saída.")};
                break;
            case tevCancelamento:
                cabecalho = QStringLiteral("DESCRIÇÃO");
                linhas = {QStringLiteral("Protocolo do CTe Cancelado: ") + Qs(d.nProt),
                          QStringLiteral("Motivo do Cancelamento    : ") + Qs(d.xJust),
                          QStringLiteral("Chave do CTe Cancelado    : ") + Qs(ie.chCTe)};
                break;
            case tevEPEC: {
                // Two decimals and a comma, no thousands grouping, whatever the locale.
                auto v = [](Currency x) { return FormataMascara(x.ParaDouble(), "0.00"); };
                cabecalho = QStringLiteral("DESCRIÇÃO");
                linhas = {QStringLiteral("Motivo do EPEC     : ") + Qs(d.xJust),
                          QStringLiteral("Valor do ICMS      : ") + v(d.vICMS),
                          QStringLiteral("Valor da Prestação : ") + v(d.vTPrest),
                          QStringLiteral("Valor da Carga     : ") + v(d.vCarga),
                          QStringLiteral("UF de inicio/fim da prestação: ") + Qs(d.UFIni) +
                              QStringLiteral(" / ") + Qs(d.UFFim)};
                break;
            }
            case tevPrestDesacordo:
                cabecalho = QStringLiteral("JUSTIFICATIVA");
                linhas = {Qs(d.xObs)};
                break;
            default:
                break;
        }
        const Font memo{QStringLiteral("Courier New"), 8.25};
        const QString texto = linhas.join(u'\n');
        const double h =
            std::max(homologacao ? 40.0 : 20.0, AlturaTexto(texto, memo, W - 8) + 10);
        Band& cu = r.addBand(BandKind::Title, QStringLiteral("rlb_06_Condicoes"), h + 20);
        Texto(cu, QStringLiteral("rllSecao"), {0, 2, W, 13}, cabecalho, s.secao).visible =
            conhecido;
        Caixa(cu, QStringLiteral("frmCondicoes"), {0, 16, W, h});
        Element& m = cu.add(
            Element::memo(QStringLiteral("rlmCondicoes"), {4, 20, W - 8, h - 8}, texto, memo, false));
        m.visible = conhecido;
        Texto(cu, QStringLiteral("rllHomologacao"), {0, 16 + (h - 30) / 2, W, 30},
              QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
              Font{QStringLiteral("Times New Roman"), 20, true}, Align::Center)
            .visible = homologacao;
    }

    if (cce) {
        QStringList item, grupo, campo, valor;
        for (const TInfCorrecaoCTe& co : ie.detEvento.infCorrecao) {
            item << QString::number(co.nroItemAlterado);
            grupo << Qs(co.grupoAlterado);
            campo << Qs(co.campoAlterado);
            valor << Qs(co.valorAlterado);
        }
        const double linhas = std::max<double>(1, static_cast<double>(item.size()));
        const double h = 16 + 12 + linhas * 14 + 6;
        Band& co = r.addBand(BandKind::Title, QStringLiteral("rlb_07_Correcao"), h + 4);
        Texto(co, QStringLiteral("rllSecao"), {0, 2, W, 13}, QStringLiteral("CORREÇÃO"), s.secao);
        Caixa(co, QStringLiteral("frmCorrecao"), {0, 16, W, h - 16});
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

    RodapeEvento(r, W,
                 QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                     c.Agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 true, c.Sistema + QStringLiteral(" - ") + c.Usuario, s);
    if (cte != nullptr) {
        InfoPDFDoCTe(*cte, QStringLiteral("DACTE - Conhecimento nº "), f->info.title,
                     f->info.keywords);
    }
    return f;
}

}  // namespace

void ImprimeEventoCTe(TZxCTeDACTeRL& c, const TEventoCTeItem& evento, const TCTe* cte,
                      const QString& arquivo) {
    if (!arquivo.isEmpty()) {
        TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    }
    auto f = MontaEventoCTe(c, evento, cte);
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemEventoCTe());
}

void ImprimeInutilizacaoCTe(TZxCTeDACTeRL& c, const TinutCTe& inut, const TCTe* cte,
                            const QString& arquivo) {
    if (!arquivo.isEmpty()) {
        TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    }
    const TRetInutCTe& ret = inut.retInutCTe;
    TInutilizacaoImpressa d;
    d.titulo = QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E");
    d.tpAmb = inut.tpAmb == taHomologacao ? 2 : 1;
    d.cUF = ret.cUF;
    d.ano = ret.ano;
    d.mod = ret.mod;
    d.serie = ret.serie;
    d.inicial = ret.nCTIni;
    d.final = ret.nCTFin;
    d.cStat = ret.cStat;
    d.xMotivo = Qs(ret.xMotivo);
    d.xJust = Qs(ret.xJust);
    d.nProt = Qs(ret.nProt);
    d.dhRecbto = ret.dhRecbto;
    auto f = MontaFormularioInutilizacao(c, d, TEstiloEvento{});
    if (cte != nullptr) {
        InfoPDFDoCTe(*cte, QStringLiteral("Inutilização - Conhecimento nº "), f->info.title,
                     f->info.keywords);
    }
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemEventoCTe());
}

}  // namespace zx::fiscal

/*
 * Builds and outputs the printed form of a CT-e event and of a number voiding. For an event, the
 * type picks the fixed texts and the description lines, the optional CT-e supplies the document
 * box and the tomador, and all of it is gathered in one TEventoImpresso that MontaFormularioEvento
 * turns into a form. The voiding fills a TInutilizacaoImpressa instead, almost wholly from the
 * reply to the request. Both share the way out: with an empty file name they skip the PDF filter,
 * and with a given one they adjust it before the form is built.
 */
#include "fiscal/layouts/cte/dacte_evento.h"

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

// Created on the first call and kept, so the event and the voiding printouts carry the same
// origin.
const TOrigemImpressao& OrigemEventoCTe() {
    static const TOrigemImpressao origem{QStringLiteral("Zentorix (Componente CT-e)"),
                                         QStringLiteral("Evento")};
    return origem;
}

// The names shift by one when copied to TEventoImpresso: linha1 becomes its titulo, linha2 its
// linha1 and linha3 its linha2. cabecalho heads the event's own section.
struct TextosEvento {
    QString linha1, linha2, linha3, cabecalho;
};

// Each return fills the four fields by position, in the order TextosEvento declares them. A type
// that gets its own case here also has to enter `conhecido` and the description switch in
// MontaEventoCTe, or its form is still handled there as an unknown event.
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
            // An event without a description falls back to "EVENTO " and its type text, so neither
            // the title nor the section heading, which share this string, is left blank.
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

// The values are matched to TParteEvento by position, so a change in its field order must be
// repeated here. Street and number print as "Rua A, 10" and town and state as "Campinas - SP";
// when the street or the town is empty the whole line is, which avoids a lone separator.
TParteEvento ParteDe(const std::string& doc, const std::string& xNome, const std::string& IE,
                     const std::string& fone, const TEndereco& e) {
    return {Qs(xNome),
            FormataCNPJCPF(doc),
            e.xLgr.empty() ? QString() : Qs(e.xLgr) + QStringLiteral(", ") + Qs(e.nro),
            Qs(e.xBairro),
            FormataCEP(e.CEP),
            e.xMun.empty() ? QString() : Qs(e.xMun) + QStringLiteral(" - ") + Qs(e.UF),
            FormataFone(fone),
            Qs(IE)};
}

// Finds the tomador according to the document model: 67 stores the party directly, while 57 either
// spells it out in toma4 or only names a role that points to another party of the CT-e.
TParteEvento TomadorDe(const TCTe& c) {
    if (c.ide.mod == 67) {
        return ParteDe(c.toma.CNPJCPF, c.toma.xNome, c.toma.IE, c.toma.fone, c.toma.enderToma);
    }
    // A model that is neither 67 nor 57 yields a party with blank fields, not an error.
    if (c.ide.mod != 57) {
        return ParteDe({}, {}, {}, {}, TEndereco{});
    }
    // A filled toma4 name wins over the role in toma03, so the role is looked at only when that
    // name is empty.
    const TToma4& t4 = c.ide.toma4;
    if (!t4.xNome.empty()) {
        return ParteDe(t4.CNPJCPF, t4.xNome, t4.IE, t4.fone, t4.enderToma);
    }
    switch (c.ide.toma03.toma) {
        case tmExpedidor:
            return ParteDe(c.exped.CNPJCPF, c.exped.xNome, c.exped.IE, c.exped.fone,
                           c.exped.enderExped);
        case tmRecebedor:
            return ParteDe(c.receb.CNPJCPF, c.receb.xNome, c.receb.IE, c.receb.fone,
                           c.receb.enderReceb);
        case tmDestinatario:
            return ParteDe(c.dest.CNPJCPF, c.dest.xNome, c.dest.IE, c.dest.fone,
                           c.dest.enderDest);
        // The sender covers its own role and also any value that has no case above.
        default:
            return ParteDe(c.rem.CNPJCPF, c.rem.xNome, c.rem.IE, c.rem.fone, c.rem.enderReme);
    }
}

// Gathers the event's data in a TEventoImpresso and has the form built from it. `cte` may be null:
// the form then has no document or tomador data and its PDF title and keywords are not set here.
std::unique_ptr<TFormularioDFe> MontaEventoCTe(TZxCTeDACTeRL& c, const TEventoCTeItem& ev,
                                               const TCTe* cte) {
    const TInfEventoCTe& ie = ev.InfEvento;
    const TextosEvento t = TextosDo(ie);
    const bool cce = ie.tpEvento == tevCCe;
    // The types that have their own texts in TextosDo and their own description lines below. The
    // two lists must stay in step with this one.
    const bool conhecido = cce || ie.tpEvento == tevCancelamento || ie.tpEvento == tevEPEC ||
                           ie.tpEvento == tevPrestDesacordo;
    TEventoImpresso e;
    e.titulo = t.linha1;
    e.linha1 = t.linha2;
    e.linha2 = t.linha3;
    if (cte != nullptr) {
        e.temDocumento = true;
        TDocumentoEvento& d = e.documento;
        d.secao = QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e");
        d.modelo = QString::number(cte->ide.mod);
        d.serie = QString::number(cte->ide.serie);
        d.numero = FormataNumeroNF(cte->ide.nCT);
        d.emissao = FormataDataHora(cte->ide.dhEmi);
        // The Id is reduced to its digits, which drops the letters in front of the key.
        d.chave = SoDigitos(cte->infCTe.Id);
        d.barras = true;
        d.emitente = EmitenteEvento(cte->emit.xNome, cte->emit.CNPJ, cte->emit.IE,
                                    cte->emit.enderEmit);
        d.temTomador = true;
        d.tomador = TomadorDe(*cte);
    }
    e.secaoEvento = t.cabecalho;
    CamposEvento(e, ie, ev.RetInfEvento);
    e.legendaProtocolo = QStringLiteral("N° PROTOCOLO");

    // An unknown event still has its description printed in the test environment. This function
    // does not set e.homologacao itself, so the line has to stay below CamposEvento, the call that
    // receives both the event and its reply.
    e.descricaoImpressa = conhecido || e.homologacao;
    e.memoVisivel = conhecido;
    const TDetEventoCTe& d = ie.detEvento;
    // Writes the description heading and lines by type. An event without a case leaves both as
    // they were, which goes with memoVisivel being false for it.
    switch (ie.tpEvento) {
        case tevCCe:
            e.cabecalhoDescricao = QStringLiteral("CONDIÇÕES DE USO");
            // One sentence of legal text cut by hand into separate lines. Each entry is a line of
            // its own, so a longer wording needs a new cut rather than a longer string.
            e.linhas = {QStringLiteral("A Carta de Correção e disciplinada pelo Art. 58-B do "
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
            e.cabecalhoDescricao = QStringLiteral("DESCRIÇÃO");
            // The labels are padded with spaces to 26 characters before the colon, so the colons
            // line up in a fixed-pitch font.
            e.linhas = {QStringLiteral("Protocolo do CTe Cancelado: ") + Qs(d.nProt),
                        QStringLiteral("Motivo do Cancelamento    : ") + Qs(d.xJust),
                        QStringLiteral("Chave do CTe Cancelado    : ") + Qs(ie.chCTe)};
            break;
        case tevEPEC: {
            // Two decimals and a comma, no thousands grouping, whatever the locale.
            auto v = [](Currency x) { return FormataMascara(x.ParaDouble(), "0.00"); };
            e.cabecalhoDescricao = QStringLiteral("DESCRIÇÃO");
            // With this mask an amount of 1234.5 reads 1234,50. The first four labels are padded
            // to the same length, 19 characters before the colon.
            e.linhas = {QStringLiteral("Motivo do EPEC     : ") + Qs(d.xJust),
                        QStringLiteral("Valor do ICMS      : ") + v(d.vICMS),
                        QStringLiteral("Valor da Prestação : ") + v(d.vTPrest),
                        QStringLiteral("Valor da Carga     : ") + v(d.vCarga),
                        QStringLiteral("UF de inicio/fim da prestação: ") + Qs(d.UFIni) +
                            QStringLiteral(" / ") + Qs(d.UFFim)};
            break;
        }
        case tevPrestDesacordo:
            e.cabecalhoDescricao = QStringLiteral("JUSTIFICATIVA");
            e.linhas = {Qs(d.xObs)};
            break;
        default:
            break;
    }
    e.correcao = cce;
    // The corrections are copied whatever the event type, in their original order, and an empty
    // list adds nothing. The `correcao` flag above is what marks the form as a correction letter.
    for (const TInfCorrecaoCTe& co : d.infCorrecao) {
        e.correcoes.push_back({QString::number(co.nroItemAlterado), Qs(co.grupoAlterado),
                               Qs(co.campoAlterado), Qs(co.valorAlterado)});
    }
    e.rodapeDireita = c.Sistema + QStringLiteral(" - ") + c.Usuario;
    auto f = MontaFormularioEvento(c, e);
    // The title and keywords go straight into the finished form's info, so this can only come
    // after the form exists.
    if (cte != nullptr) {
        InfoPDFDoCTe(*cte, QStringLiteral("DACTE - Conhecimento nº "), f->info.title,
                     f->info.keywords);
    }
    return f;
}

}  // namespace

// `cte` is the document the event refers to and may be null. The form is owned here and lives
// until the output call returns.
void ImprimeEventoCTe(TZxCTeDACTeRL& c, const TEventoCTeItem& evento, const TCTe* cte,
                      const QString& arquivo) {
    if (!arquivo.isEmpty()) {
        TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    }
    auto f = MontaEventoCTe(c, evento, cte);
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemEventoCTe());
}

// The numbers, the reason, the protocol and the receipt date come from the reply inside `inut`,
// not from the request, so a voiding whose reply was not filled in prints with whatever that reply
// holds.
void ImprimeInutilizacaoCTe(TZxCTeDACTeRL& c, const TinutCTe& inut, const TCTe* cte,
                            const QString& arquivo) {
    if (!arquivo.isEmpty()) {
        TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    }
    const TRetInutCTe& ret = inut.retInutCTe;
    TInutilizacaoImpressa d;
    d.titulo = QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E");
    // The environment is the one value taken from the request. Only taHomologacao becomes 2; any
    // other value prints as 1.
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
    // The CT-e serves only for the PDF title and keywords. Without it the form is complete but
    // keeps the info it was built with.
    if (cte != nullptr) {
        InfoPDFDoCTe(*cte, QStringLiteral("Inutilização - Conhecimento nº "), f->info.title,
                     f->info.keywords);
    }
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemEventoCTe());
}

}  // namespace zx::fiscal

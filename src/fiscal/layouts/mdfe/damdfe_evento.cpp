/*
 * Builds and prints the MDF-e event page. ImprimeEventoMDFe has MontaEventoMDFe copy the event,
 * its reply and an optional manifest into a TEventoImpresso, which MontaFormularioEvento turns
 * into a form that is then printed or written to a file. The texts depend on the event type:
 * TextosEventoMDFe picks the titles and MontaEventoMDFe the description lines. A type without a
 * case of its own still gets a complete page, titled by its description.
 */
#include "fiscal/layouts/dfe_impressao.h"
#include "fiscal/layouts/evento_comum.h"
#include "fiscal/layouts/mdfe/damdfe_report.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace mdfe;

namespace {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const TOrigemImpressao& OrigemEventoMDFe() {
    static const TOrigemImpressao origem{QStringLiteral("Zentorix (Componente MDF-e)"),
                                         QStringLiteral("Evento")};
    return origem;
}

// Title, its two lines and the event box's heading, by the event's type.
void TextosEventoMDFe(const TInfEventoMDFe& ie, TEventoImpresso& e) {
    switch (ie.tpEvento) {
        case tevCancelamento:
            e.titulo = QStringLiteral("CANCELAMENTO");
            e.linha1 = QStringLiteral(
                "Não possui valor fiscal, simples representação do "
                "Cancelamento indicado abaixo.");
            e.linha2 = QStringLiteral(
                "CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ "
                "AUTORIZADORA.");
            break;
        case tevEncerramento:
            e.titulo = QStringLiteral("ENCERRAMENTO");
            e.linha1 = QStringLiteral(
                "Não possui valor fiscal, simples representação do "
                "Encerramento indicado abaixo.");
            e.linha2 = QStringLiteral(
                "CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ "
                "AUTORIZADORA.");
            break;
        case tevInclusaoCondutor:
            e.titulo = QStringLiteral("INCLUSÃO DE CONDUTOR");
            e.linha1 = QStringLiteral(
                "Não possui valor fiscal, simples representação da "
                "Inclusão de Condutor indicada abaixo.");
            e.linha2 = QStringLiteral(
                "CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE "
                "DA SEFAZ AUTORIZADORA.");
            break;
        default: {
            // Any other event is titled by its own description, not as a correction letter.
            QString d = Qs(ie.ObtemDescricaoEvento()).toUpper();
            // An event with no description is titled by its type code: a type text of "110999"
            // would give "EVENTO 110999".
            if (d.isEmpty()) {
                d = QStringLiteral("EVENTO ") + Qs(ie.ObtemTipoEventoTexto());
            }
            e.titulo = d;
            e.linha1 = QStringLiteral(
                "Não possui valor fiscal, simples representação do evento "
                "indicado abaixo.");
            e.linha2 = QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.");
            break;
        }
    }
    // Set after the switch, so that the event box repeats the title whichever case chose it, the
    // fallback included.
    e.secaoEvento = e.titulo;
}

std::unique_ptr<TFormularioDFe> MontaEventoMDFe(const TZxMDFeDAMDFeClass& c,
                                                const TEventoMDFeItem& ev, const TMDFe* m) {
    const TInfEventoMDFe& ie = ev.InfEvento;
    const TRetInfEventoMDFe& ret = ev.RetInfEvento;
    TEventoImpresso e;
    TextosEventoMDFe(ie, e);
    // Without a manifest temDocumento stays false and the document fields keep their defaults.
    // Even with one, barras and temTomador are not set here, so they remain false.
    if (m != nullptr) {
        e.temDocumento = true;
        TDocumentoEvento& d = e.documento;
        d.secao = QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e");
        d.modelo = Qs(m->ide.mod);
        d.serie = QString::number(m->ide.serie);
        d.numero = FormataNumeroNF(m->ide.nMDF);
        d.emissao = FormataDataHora(m->ide.dhEmi);
        // SoDigitos drops the letters of the Id, because chave holds the 44 digits alone.
        d.chave = SoDigitos(m->infMDFe.Id);
        d.emitente = EmitenteEvento(m->emit.xNome, m->emit.CNPJCPF, m->emit.IE, m->emit.enderEmit);
    }
    CamposEvento(e, ie, ret);
    e.legendaProtocolo = QStringLiteral("Nº PROTOCOLO");

    const TDetEventoMDFe& d = ie.detEvento;
    // The labels with a value are padded to one width within each event, 27 characters before the
    // colon for cancelling and closing, so the colons line up only in a fixed-pitch face. A new
    // label has to keep that width.
    switch (ie.tpEvento) {
        case tevCancelamento:
            e.linhas = {QStringLiteral("Protocolo do MDFe Cancelado: ") + Qs(d.nProt),
                        QStringLiteral("Motivo do Cancelamento     : ") + Qs(d.xJust)};
            break;
        case tevEncerramento:
            e.linhas = {QStringLiteral("Protocolo do MDFe Encerrado: ") + Qs(d.nProt),
                        QStringLiteral("Data do Encerramento       : ") + FormataData(d.dtEnc),
                        QStringLiteral("Código da UF               : ") + QString::number(d.cUF),
                        QStringLiteral("Código do Município        : ") + QString::number(d.cMun)};
            break;
        case tevInclusaoCondutor:
            e.linhas = {QStringLiteral("Dados do Motorista"), QStringLiteral("CPF : ") + Qs(d.CPF),
                        QStringLiteral("Nome: ") + Qs(d.xNome)};
            break;
        default:
            break;
    }
    // Types without lines of their own hide the memo. The band itself is still printed under
    // homologation, so an unlisted event gives memoVisivel false and descricaoImpressa true there,
    // and both false in production.
    e.memoVisivel = !e.linhas.isEmpty();
    e.descricaoImpressa = e.memoVisivel || e.homologacao;
    e.cabecalhoDescricao = QStringLiteral("DESCRIÇÃO");
    // The memo keeps the form's fixed-pitch face (Lucida Console has no face of its own here).
    e.rodapeDireita = c.Sistema + QStringLiteral(" - ") + c.Usuario;

    // The document info is set on the finished form, since MontaFormularioEvento receives only the
    // event's texts and not the key or the CNPJ.
    auto f = MontaFormularioEvento(c, e);
    // Taken from the event, so that they are there also without the manifest.
    f->info.title = QStringLiteral("DAMDFe EVENTO - MDFe ") + Qs(ret.chMDFe);
    f->info.keywords = QStringLiteral("Número: ") + FormataNumeroNF(ret.nSeqEvento) +
                       QStringLiteral("; Data de emissão: ") + FormataData(ret.dhRegEvento) +
                       QStringLiteral("; CNPJ: ") + Qs(ie.CNPJ);
    return f;
}

}  // namespace

void ImprimeEventoMDFe(TZxMDFeDAMDFeClass& c, const TEventoMDFeItem& evento, const TMDFe* mdfe,
                       const QString& arquivo) {
    // Only a call with a file name adjusts the PDF filter, and it does so before the form is
    // built, the same order as in TfrlDAMDFeRL::GravaPDF.
    if (!arquivo.isEmpty()) {
        TDFeReportFortes::AjustaFiltroPDF(c, arquivo);
    }
    auto f = MontaEventoMDFe(c, evento, mdfe);
    ImprimeOuGravaDFe(c, *f, arquivo, OrigemEventoMDFe());
}

}  // namespace zx::fiscal

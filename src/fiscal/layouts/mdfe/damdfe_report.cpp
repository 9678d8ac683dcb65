/*
 * Decides which manifests and events get printed and under which file names, and leaves the
 * drawing to a form made by a factory. Without a given manifest the printing methods work on those
 * loaded in the linked component; events are always read from that component. Each form is
 * created, pointed at its manifest and component, and only then prepared. arquivoPDF_ is shared by
 * the two PDF methods and keeps the last name they chose.
 */
#include "fiscal/layouts/mdfe/damdfe_report.h"

#include "fiscal/layouts/dfe_impressao.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace mdfe;

namespace {

const TOrigemImpressao& OrigemMDFe() {
    static const TOrigemImpressao origem{QStringLiteral("Zentorix (Componente MDF-e)"),
                                         QStringLiteral("DAMDFE")};
    return origem;
}

QString DigitosDe(const std::string& texto) {
    return Qs(SoDigitos(texto));
}

// The pointers lead into the component's own items, so the list must not outlive a change to
// Manifestos. With no component linked the list is empty and no error is raised.
std::vector<const TMDFe*> Carregados(TZxMDFe* componente) {
    std::vector<const TMDFe*> lista;
    if (componente != nullptr) {
        for (size_t i = 0; i < componente->Manifestos.Count(); ++i) {
            lista.push_back(&componente->Manifestos.ObtemItem(i).MDFe);
        }
    }
    return lista;
}

// Events exist only in the component, so printing them without one is an error, whereas Carregados
// accepts a missing component.
TZxMDFe& VinculadoMDFe(const TZxMDFeDAMDFeClass& c) {
    if (c.ZxMDFe() == nullptr) {
        throw EZxDFeException("Componente MDF-e não associado.");
    }
    return *c.ZxMDFe();
}

}  // namespace

// --- TZxMDFeDAMDFeClass ---

void TZxMDFeDAMDFeClass::ErroAbstrato(const char* operacao) const {
    throw EZxDFeException(operacao);
}

// This class has no layout, so its four print operations throw with the operation's name as the
// message; TZxMDFeDAMDFeRL overrides them all.
void TZxMDFeDAMDFeClass::ImprimirDAMDFE(const TMDFe*) {
    ErroAbstrato("ImprimirDAMDFe");
}
void TZxMDFeDAMDFeClass::ImprimirDAMDFEPDF(const TMDFe*) {
    ErroAbstrato("ImprimirDAMDFePDF");
}
void TZxMDFeDAMDFeClass::ImprimirEVENTO(const TMDFe*) {
    ErroAbstrato("ImprimirEVENTO");
}
void TZxMDFeDAMDFeClass::ImprimirEVENTOPDF(const TMDFe*) {
    ErroAbstrato("ImprimirEVENTOPDF");
}

QString TZxMDFeDAMDFeClass::ObtemSubPastaPDF(const QString& pasta) const {
    TZxMDFe* componente = ZxMDFe();
    // With no manifest to take the issuer and date from, the folder is returned unchanged.
    if (componente == nullptr || componente->Manifestos.Count() == 0) {
        return pasta;
    }
    const TMDFe& m = componente->Manifestos.ObtemItem(0).MDFe;
    TArquivosConfMDFe& arquivos = componente->Configuracoes().Arquivos();
    // EmissaoPathMDFe files by the issue date; otherwise the current local date is used, so the
    // same manifest can land in another folder when written again later.
    const TDateTime data = arquivos.EmissaoPathMDFe ? m.ide.dhEmi : DataHoraLocalAtual();
    return QString::fromStdString(
        arquivos.ObtemPath(pasta.toStdString(), "MDFe", SoDigitos(m.emit.CNPJCPF), data, "MDFe"));
}

// --- TZxMDFeDAMDFeRL ---

void TZxMDFeDAMDFeRL::ImprimirDAMDFE(const TMDFe* mdfe) {
    const std::vector<const TMDFe*> lista =
        mdfe != nullptr ? std::vector{mdfe} : Carregados(ZxMDFe());
    TfrlDAMDFeRL::ImprimeLote(CriaDAMDFeRetrato, *this, lista);
}

void TZxMDFeDAMDFeRL::ImprimirDAMDFEPDF(const TMDFe* mdfe) {
    // Cleared first, so that a call with nothing to write does not leave the name of an earlier
    // file. After several manifests it holds the last one.
    arquivoPDF_.clear();
    const std::vector<const TMDFe*> lista =
        mdfe != nullptr ? std::vector{mdfe} : Carregados(ZxMDFe());
    for (const TMDFe* m : lista) {
        // The name is appended directly to PathPDF(), with no separator added here. An Id of
        // "MDFe" plus 44 digits gives those digits and "-mdfe.pdf".
        arquivoPDF_ = PathPDF() + DigitosDe(m->infMDFe.Id) + QStringLiteral("-mdfe.pdf");
        TfrlDAMDFeRL::GravaPDF(CriaDAMDFeRetrato, *this, *m, arquivoPDF_);
    }
}

// Looks among the loaded manifests by the event's key, with `dado` as the caller's own candidate.
// The result may be passed on as null, which prints the event without its document box.
const TMDFe* TZxMDFeDAMDFeRL::MDFeDoEvento(const TEventoMDFeItem& evento,
                                            const TMDFe* dado) const {
    return DocumentoDaChave(Carregados(ZxMDFe()), evento.InfEvento.chMDFe, dado,
                            [](const TMDFe& m) { return m.infMDFe.Id; });
}

void TZxMDFeDAMDFeRL::ImprimirEVENTO(const TMDFe* mdfe) {
    for (const TEventoMDFeItem& e : VinculadoMDFe(*this).EventoMDFe().Evento) {
        // A manifest given to the call goes with every event.
        ImprimeEventoMDFe(*this, e, mdfe != nullptr ? mdfe : MDFeDoEvento(e, nullptr), {});
    }
}

void TZxMDFeDAMDFeRL::ImprimirEVENTOPDF(const TMDFe* mdfe) {
    arquivoPDF_.clear();
    for (const TEventoMDFeItem& e : VinculadoMDFe(*this).EventoMDFe().Evento) {
        arquivoPDF_ = PathPDF() + DigitosDe(e.InfEvento.Id) + QStringLiteral("-procEventoMDFe.pdf");
        // Unlike ImprimirEVENTO, a given manifest is not used directly but goes through
        // MDFeDoEvento together with the event's key.
        ImprimeEventoMDFe(*this, e, MDFeDoEvento(e, mdfe), arquivoPDF_);
    }
}

// --- TfrlDAMDFeRL ---

namespace {

// Prepara reads both pointers, so they must be set before it runs. The form does not own the
// manifest or the component, and both must outlive it.
std::unique_ptr<TfrlDAMDFeRL> MontaDAMDFe(TfrlDAMDFeRL::Fabrica fabrica,
                                          const TZxMDFeDAMDFeClass& componente, const TMDFe& mdfe) {
    auto f = fabrica();
    f->MDFe = &mdfe;
    f->Componente = &componente;
    f->Prepara();
    return f;
}

}  // namespace

void TfrlDAMDFeRL::ImprimeLote(Fabrica fabrica, TZxMDFeDAMDFeClass& componente,
                               const std::vector<const TMDFe*>& lista) {
    // The lambda builds a fresh form for each manifest, because Prepara adds its bands to the
    // form's own report.
    ImprimeLoteFormularios(componente, lista, OrigemMDFe(),
                           [&](const TMDFe& m) { return MontaDAMDFe(fabrica, componente, m); });
}

void TfrlDAMDFeRL::GravaPDF(Fabrica fabrica, TZxMDFeDAMDFeClass& componente, const TMDFe& mdfe,
                            const QString& arquivo) {
    TDFeReportFortes::AjustaFiltroPDF(componente, arquivo);
    auto f = MontaDAMDFe(fabrica, componente, mdfe);
    report::PdfInfo info;
    const QString numero = FormataNumeroNF(mdfe.ide.nMDF);
    info.title = QStringLiteral("DAMDFe - MDFe nº ") + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    FormataData(mdfe.ide.dhEmi) + QStringLiteral("; CNPJ: ") +
                    Qs(mdfe.emit.CNPJCPF);
    GravaPDFDFe(componente, f->Relatorio(), arquivo, info, OrigemMDFe());
}

}  // namespace zx::fiscal

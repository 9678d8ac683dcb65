/*
 * Drives the DACTE output: it chooses the layout, names the PDF files, finds the CT-e behind an
 * event and prepares the data that the layouts draw. TZxCTeDACTeRL receives the requests, for one
 * given CT-e or for the list loaded in the linked component, and hands them to TfrmDACTeRL or to
 * the event and voiding functions. A form is always made by the factory, given its CT-e and
 * component, and only then prepared. arquivoPDF_ is shared by the PDF operations and is set before
 * each file is written.
 */
#include "fiscal/layouts/cte/dacte_report.h"

#include <QRegularExpression>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/layouts/cte/dacte_evento.h"
#include "fiscal/layouts/dfe_impressao.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

using namespace cte;

namespace {

const TOrigemImpressao& OrigemCTe() {
    static const TOrigemImpressao origem{QStringLiteral("Zentorix (Componente CT-e)"),
                                         QStringLiteral("DACT-e ")};
    return origem;
}

// Used to build file names, where only digits may pass: letters, separators and dots in an
// identifier are dropped.
QString Digitos(const std::string& texto) {
    return Qs(SoDigitos(texto));
}

// Only A5 has a factory of its own; any other paper size falls to the portrait layout.
TfrmDACTeRL::Fabrica FormularioPara(const fiscal::TZxCTeDACTEClass& c) {
    return c.TamanhoPapel == tpA5 ? CriaDACTeRetratoA5 : CriaDACTeRetrato;
}

}  // namespace

// --- TZxCTeDACTEClass ---

void fiscal::TZxCTeDACTEClass::ErroAbstrato(const char* operacao) const {
    throw EZxDFeException(operacao);
}

// The base class prints nothing: its six operations each throw EZxDFeException with the
// operation's name. TZxCTeDACTeRL defines its own version of all six.
void fiscal::TZxCTeDACTEClass::ImprimirDACTE(const TCTe*) {
    ErroAbstrato("ImprimirDACTE");
}
void fiscal::TZxCTeDACTEClass::ImprimirDACTEPDF(const TCTe*) {
    ErroAbstrato("ImprimirDACTEPDF");
}
void fiscal::TZxCTeDACTEClass::ImprimirEVENTO(const TCTe*) {
    ErroAbstrato("ImprimirEVENTO");
}
void fiscal::TZxCTeDACTEClass::ImprimirEVENTOPDF(const TCTe*) {
    ErroAbstrato("ImprimirEVENTOPDF");
}
void fiscal::TZxCTeDACTEClass::ImprimirINUTILIZACAO(const TCTe*) {
    ErroAbstrato("ImprimirINUTILIZACAO");
}
void fiscal::TZxCTeDACTEClass::ImprimirINUTILIZACAOPDF(const TCTe*) {
    ErroAbstrato("ImprimirINUTILIZACAOPDF");
}

// Derives the PDF folder from the first loaded CT-e alone, even when the list holds several of
// them. Without a component or with an empty list `pasta` comes back unchanged, and that test is
// also what makes reading item 0 valid.
QString fiscal::TZxCTeDACTEClass::ObtemSubPastaPDF(const QString& pasta) const {
    TZxCTe* componente = ZxCTE();
    if (componente == nullptr || componente->Conhecimentos.Count() == 0) {
        return pasta;
    }
    const TCTe& cte = componente->Conhecimentos.ObtemItem(0).CTe;
    TArquivosConfCTe& arquivos = componente->Configuracoes().Arquivos();
    // EmissaoPathCTe decides whether the path is built with the document's issue date or with the
    // current local time, so the same CT-e can get another folder on another day when it is off.
    const TDateTime data = arquivos.EmissaoPathCTe ? cte.ide.dhEmi : DataHoraLocalAtual();
    std::string literal;
    if (arquivos.AdicionarLiteral) {
        // Model 57 gives "CTe" and 67 gives "CTeOS". A model still at 0 takes the name of the
        // component's own model, and any other leaves the literal empty.
        literal = cte.ide.mod == 57   ? "CTe"
                  : cte.ide.mod == 67 ? "CTeOS"
                  : cte.ide.mod == 0  ? componente->ObtemNomeModeloDFe()
                                      : "";
    }
    return QString::fromStdString(
        arquivos.ObtemPath(pasta.toStdString(), literal, cte.emit.CNPJ, data, literal));
}

// --- TZxCTeDACTeRL ---

namespace {

// Returns pointers into the component's own list, in list order, without copying the documents.
// They are borrowed, so the list must not change while they are in use. A null component gives an
// empty result.
std::vector<const TCTe*> Carregados(TZxCTe* componente) {
    std::vector<const TCTe*> lista;
    if (componente != nullptr) {
        for (size_t i = 0; i < componente->Conhecimentos.Count(); ++i) {
            lista.push_back(&componente->Conhecimentos.ObtemItem(i).CTe);
        }
    }
    return lista;
}

// For the operations that cannot do without the component, since the events and the voiding
// request live in it. It throws where Carregados would just return nothing.
TZxCTe& Vinculado(const fiscal::TZxCTeDACTEClass& c) {
    if (c.ZxCTE() == nullptr) {
        throw EZxDFeException("Componente CT-e não associado.");
    }
    return *c.ZxCTE();
}

}  // namespace

void TZxCTeDACTeRL::ImprimirDACTE(const TCTe* cte) {
    // An empty list prints nothing rather than an empty job.
    const std::vector<const TCTe*> lista = cte != nullptr ? std::vector{cte} : Carregados(ZxCTE());
    TfrmDACTeRL::ImprimeLote(FormularioPara(*this), *this, lista);
}

// Writes one file per CT-e, named by the digits of its Id and "-cte.pdf". A given CT-e is written
// alone; with null the whole loaded list is, and a missing component ends the call quietly.
void TZxCTeDACTeRL::ImprimirDACTEPDF(const TCTe* cte) {
    auto nome = [this](const TCTe& c) {
        return PathPDF() + Digitos(c.infCTe.Id) + QStringLiteral("-cte.pdf");
    };
    if (cte != nullptr) {
        arquivoPDF_ = nome(*cte);
        TfrmDACTeRL::GravaPDF(FormularioPara(*this), *this, *cte, arquivoPDF_);
        return;
    }
    if (ZxCTE() == nullptr) {
        return;
    }
    TConhecimentos& lista = ZxCTE()->Conhecimentos;
    for (size_t i = 0; i < lista.Count(); ++i) {
        Conhecimento& item = lista.ObtemItem(i);
        // After the loop arquivoPDF_ holds the last file only, so each item also keeps its own
        // path in NomeArqPDF. Both are set before writing, so they are filled in even if GravaPDF
        // throws.
        arquivoPDF_ = nome(item.CTe);
        item.NomeArqPDF = arquivoPDF_.toStdString();
        TfrmDACTeRL::GravaPDF(FormularioPara(*this), *this, item.CTe, arquivoPDF_);
    }
}

// Looks for the CT-e by the key in the event, offering the loaded documents and the one given by
// the caller. The lambda tells the search which field holds a document's key. The result may be
// null, which the event form accepts.
const TCTe* TZxCTeDACTeRL::CTeDoEvento(const TEventoCTeItem& evento, const TCTe* dado) const {
    return DocumentoDaChave(Carregados(ZxCTE()), evento.InfEvento.chCTe, dado,
                            [](const TCTe& c) { return c.infCTe.Id; });
}

void TZxCTeDACTeRL::ImprimirEVENTO(const TCTe* cte) {
    for (const TEventoCTeItem& e : Vinculado(*this).EventoCTe().Evento) {
        ImprimeEventoCTe(*this, e, CTeDoEvento(e, cte), {});
    }
}

// Writes each event to its own file, named by the digits of the event's Id rather than the CT-e
// key, so several events of one CT-e do not share a name. arquivoPDF_ ends up with the last one.
void TZxCTeDACTeRL::ImprimirEVENTOPDF(const TCTe* cte) {
    for (const TEventoCTeItem& e : Vinculado(*this).EventoCTe().Evento) {
        arquivoPDF_ = PathPDF() + Digitos(e.InfEvento.Id) + QStringLiteral("-procEventoCTe.pdf");
        ImprimeEventoCTe(*this, e, CTeDoEvento(e, cte), arquivoPDF_);
    }
}

// The empty file name is what selects printing; the PDF version below passes a path to the same
// function.
void TZxCTeDACTeRL::ImprimirINUTILIZACAO(const TCTe* cte) {
    ImprimeInutilizacaoCTe(*this, Vinculado(*this).InutCTe(), cte, {});
}

void TZxCTeDACTeRL::ImprimirINUTILIZACAOPDF(const TCTe* cte) {
    TinutCTe& inut = Vinculado(*this).InutCTe();
    // Only the digits name the file: an identifier is "ID" and digits, but nothing that comes
    // from outside may put a folder or another extension into the name.
    arquivoPDF_ = PathPDF() + Digitos(inut.Id) + QStringLiteral("-procInutCTe.pdf");
    ImprimeInutilizacaoCTe(*this, inut, cte, arquivoPDF_);
}

// --- TfrmDACTeRL ---

TfrmDACTeRL::TfrmDACTeRL()
    : documentos_(std::make_unique<report::MemoryRowSource>(
          QStringList{QStringLiteral("TIPO_1"), QStringLiteral("CNPJCPF_1"),
                      QStringLiteral("DOCUMENTO_1"), QStringLiteral("TIPO_2"),
                      QStringLiteral("CNPJCPF_2"), QStringLiteral("DOCUMENTO_2")})) {}

TfrmDACTeRL::~TfrmDACTeRL() = default;

// Shared by the DACTE, event and voiding PDFs, which differ only in `prefixo`. Both output strings
// are replaced, not appended to, and the recipient's document goes in without a mask.
void InfoPDFDoCTe(const TCTe& cte, const QString& prefixo, QString& titulo, QString& palavras) {
    const QString numero = FormataNumeroNF(cte.ide.nCT);
    titulo = prefixo + numero;
    palavras = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
               FormataData(cte.ide.dhEmi) + QStringLiteral("; Destinatário: ") +
               Qs(cte.dest.xNome) + QStringLiteral("; CNPJ: ") + Qs(cte.dest.CNPJCPF);
}

namespace {

// The CT-e and the component must be set before Prepara runs, because the form reads its data
// through these pointers. It does not own them, so both have to outlive the returned form.
std::unique_ptr<TfrmDACTeRL> MontaDACTe(TfrmDACTeRL::Fabrica fabrica, TZxCTeDACTeRL& componente,
                                        const TCTe& cte) {
    auto f = fabrica();
    f->CTe = &cte;
    f->Componente = &componente;
    f->Prepara();
    return f;
}

}  // namespace

void TfrmDACTeRL::ImprimeLote(Fabrica fabrica, TZxCTeDACTeRL& componente,
                              const std::vector<const TCTe*>& lista) {
    // The lambda captures by reference and builds a form only when asked for that CT-e.
    ImprimeLoteFormularios(componente, lista, OrigemCTe(),
                           [&](const TCTe& c) { return MontaDACTe(fabrica, componente, c); });
}

void TfrmDACTeRL::GravaPDF(Fabrica fabrica, TZxCTeDACTeRL& componente, const TCTe& cte,
                           const QString& arquivo) {
    // The PDF filter is set for this file before the form is built, and the info is collected
    // last, just ahead of writing.
    TDFeReportFortes::AjustaFiltroPDF(componente, arquivo);
    auto f = MontaDACTe(fabrica, componente, cte);
    report::PdfInfo info;
    InfoPDFDoCTe(cte, QStringLiteral("DACTE - Conhecimento nº "), info.title, info.keywords);
    GravaPDFDFe(componente, f->Relatorio(), arquivo, info, OrigemCTe());
}

// Composes the one-line summary for the stub: issuer, issue date, tomador and amount receivable.
// The tomador's name comes from toma4 when filled and otherwise from the party that toma03 names.
QString TfrmDACTeRL::ResumoCanhoto() const {
    const TCTe& c = *CTe;
    QString tomador;
    if (!c.ide.toma4.xNome.empty()) {
        tomador = Qs(c.ide.toma4.xNome);
    } else {
        switch (c.ide.toma03.toma) {
            case tmRemetente:
                tomador = Qs(c.rem.xNome);
                break;
            case tmExpedidor:
                tomador = Qs(c.exped.xNome);
                break;
            case tmRecebedor:
                tomador = Qs(c.receb.xNome);
                break;
            case tmDestinatario:
                tomador = Qs(c.dest.xNome);
                break;
            // An unlisted role leaves the name blank, while TomadorDe in the event printout falls
            // back to the sender.
            default:
                break;
        }
    }
    return QStringLiteral("EMIT: ") + Qs(c.emit.xNome) + QStringLiteral(" - EMISSÃO: ") +
           FormataData(c.ide.dhEmi) + QStringLiteral("  -  TOMADOR: ") + tomador +
           QStringLiteral(" - VALOR A RECEBER: R$ ") +
           Componente->FormataValorUnitario(c.vPrest.vRec.ParaDouble());
}

namespace {

// Characters 26 to 34 of a key: the document number inside it.
QString NumeroDaChave(const QString& chave) {
    return chave.mid(25, 9);
}

// The table is indexed by the enum value itself, so its entries must keep the order of the enum
// from daCTRC to daTIF. A null result tells the caller that the kind has no text here.
const char* TipoDocAnterior(TTipoDocumentoAnteriorCTe tp) {
    static const char* const kTipos[] = {"CTRC", "CTAC", "ACT", "NF M7", "NF M27",
                                         "CAN",  "CTMC", "ATRE", "DTA", "CAI",
                                         "CCPI", "CA",   "TIF"};
    if (tp >= daCTRC && tp <= daTIF) {
        return kTipos[tp];
    }
    return tp == daOutros ? "Outros" : nullptr;
}

}  // namespace

// Fills the two-column document table. The documents are first collected in a single list, in the
// order NF, NF-e, others and previous transport documents, and only then paired into rows. Rows
// are appended and nothing here clears documentos_, so calling it twice on a form would repeat
// them.
void TfrmDACTeRL::CarregaDocumentos(bool a5) {
    const TCTe& c = *CTe;
    struct Doc {
        QString tipo, cnpj, documento;
    };
    std::vector<Doc> docs;
    const QString remetente = FormataCNPJCPF(c.rem.CNPJCPF);
    const TInfDoc& d = c.infCTeNorm.infDoc;
    for (const auto& nf : d.infNF) {
        docs.push_back({QStringLiteral("NF"), remetente, Qs(nf.serie) + u'-' + Qs(nf.nDoc)});
    }
    // For documents identified by a key, the formatted key takes the CNPJ/CPF column and the
    // document column stays empty. The type carries the number cut from the key.
    for (const auto& nfe : d.infNFe) {
        docs.push_back({QStringLiteral("NF-E ") + NumeroDaChave(Qs(nfe.chave)),
                        FormataChave(nfe.chave), {}});
    }
    for (const auto& o : d.infOutros) {
        switch (o.tpDoc) {
            case tdDeclaracao:
                docs.push_back({QStringLiteral("DECLAR"), remetente,
                                QStringLiteral("Declaração Doc.: ") + Qs(o.nDoc)});
                break;
            case tdDutoviario:
                docs.push_back({QStringLiteral("DUTO"), remetente,
                                QStringLiteral("Dutoviário Doc.: ") + Qs(o.nDoc)});
                break;
            case tdCFeSAT:
                docs.push_back(a5 ? Doc{} : Doc{QStringLiteral("CF-e SAT "), remetente,
                                                QStringLiteral("CF-e SAT.: ") + Qs(o.nDoc)});
                break;
            case tdNFCe: {
                const QString chave = Qs(o.descOutros).trimmed();
                // An even count means that this entry will land in the left column and an odd one
                // in the right, so the spelling of the type depends on the column.
                const QString tipo = docs.size() % 2 == 0 ? QStringLiteral("NFC-e ")
                                                          : QStringLiteral("NFC-E ");
                docs.push_back(a5 ? Doc{}
                                  : Doc{tipo + NumeroDaChave(chave),
                                        FormataChave(chave.toStdString()), {}});
                break;
            }
            default:
                // The free description is trimmed and cut to 20 characters before the number is
                // added, which leaves the number visible after a long text.
                docs.push_back({QStringLiteral("Outros"), remetente,
                                Qs(o.descOutros).trimmed().left(20) + QStringLiteral(" Doc.: ") +
                                    Qs(o.nDoc)});
                break;
        }
    }
    // The layout version decides which field holds the key of a previous electronic CT-e: chCTe
    // from 3.0 on, chave before that.
    const bool v3 = c.infCTe.versao >= 3.0;
    for (const auto& emi : c.infCTeNorm.docAnt.emiDocAnt) {
        for (const auto& id : emi.idDocAnt) {
            for (const auto& pap : id.idDocAntPap) {
                const char* tipo = TipoDocAnterior(pap.tpDoc);
                // A kind without its own text prints its code rather than vanish from the list.
                docs.push_back({tipo != nullptr ? QString::fromUtf8(tipo)
                                                : Qs(std::string(TipoDocumentoAnteriorCTeParaTexto(
                                                      pap.tpDoc))),
                                FormataCNPJCPF(emi.CNPJCPF), Qs(pap.serie) + u'-' + Qs(pap.nDoc)});
            }
        }
        // A second pass over the same groups, so that within one issuer all paper documents come
        // before the electronic ones.
        for (const auto& id : emi.idDocAnt) {
            for (const auto& ele : id.idDocAntEle) {
                docs.push_back(
                    {QStringLiteral("CT-E"), FormataChave(v3 ? ele.chCTe : ele.chave), {}});
            }
        }
    }
    // Pairs neighbours into rows: five documents give three rows, (0,1), (2,3) and (4,blank). The
    // bounds test supplies the blank right half when the count is odd, and an empty list adds no
    // row.
    for (size_t i = 0; i < docs.size(); i += 2) {
        const Doc& e = docs[i];
        const Doc dir = i + 1 < docs.size() ? docs[i + 1] : Doc{};
        documentos_->append(
            {e.tipo, e.cnpj, e.documento, dir.tipo, dir.cnpj, dir.documento});
    }
}

}  // namespace zx::fiscal

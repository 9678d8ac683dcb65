/*
 * Turns CT-e data into XML and back, and signs, validates, names and prints each document. A
 * Conhecimento owns one data object, and its writer and reader are both bound to that object, so
 * GeraXML goes from fields to text and LeXML from text to fields. Assina generates the text itself
 * before signing, while Valida judges whatever text is already stored and so needs a generated,
 * signed or loaded document. TConhecimentos cuts incoming text into documents and passes each
 * through LeXML. Settings come from the owning component and are read again at each operation.
 */
#include <filesystem>
#include <fstream>
#include <span>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal::cte {

namespace {

// Returns what lies between the first abre and the next fecha after it, without the markers. A
// missing marker gives an empty string, just as empty content does, so callers can't tell the two
// apart. With "[x]" and the markers "[" and "]", a becomes 1, b is 2 and the result is "x".
std::string TextoEntre(std::string_view xml, std::string_view abre, std::string_view fecha) {
    size_t a = xml.find(abre);
    if (a == std::string_view::npos)
        return {};
    a += abre.size();
    // Searching from a, past the opening marker, keeps an earlier closing marker from giving a
    // negative length.
    size_t b = xml.find(fecha, a);
    return b == std::string_view::npos ? std::string() : std::string(xml.substr(a, b - a));
}

}  // namespace

// The writer and reader keep working on *cte_, so cte_ must be built first. C++ initializes
// members in the order the class declares them, whatever the order of this list.
Conhecimento::Conhecimento(TZxCTe& componente)
    : TDocumentoDFe(componente),
      cte_(std::make_unique<TCTe>()),
      escritor_(std::make_unique<TCTeW>(*cte_)),
      leitor_(std::make_unique<TCTeR>(*cte_)),
      CTe(*cte_),
      componente_(componente) {
    const TConfiguracoesCTe& c = componente.Configuracoes();
    CTe.ide.mod = c.Geral().ModeloDFCodigo();
    CTe.infCTe.versao = VersaoCTeParaDouble(c.Geral().VersaoDF);
    CTe.ide.tpCTe = tcNormal;
    CTe.ide.verProc = "ZxCTe";
    CTe.ide.tpAmb = c.WebServices().Ambiente;
    CTe.ide.tpEmis = c.Geral().FormaEmissao;
    CTe.ide.indGlobalizado = iuzNao;
    CTe.infCTeNorm.infCteSub.indAlteraToma = iuzNao;
    // The print component is optional; without one, tpImp keeps the default of the data object.
    if (componente.DACTE())
        CTe.ide.tpImp = componente.DACTE()->TipoDACTE;
}

// Deleting through unique_ptr needs the complete types, which the headers included here supply.
Conhecimento::~Conhecimento() = default;

// Copies the current settings into the writer on each call, so a configuration change takes effect
// at the next generation without rebuilding the object.
std::string Conhecimento::GeraXML() {
    // The previous output is kept to tell, after writing, whether the content changed.
    std::string anterior = escritor_->Gerador.ArquivoFormatoXML;
    const TConfiguracoesCTe& c = componente_.Configuracoes();
    TGeradorOpcoes& o = escritor_->Gerador.Opcoes;
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    escritor_->Opcoes.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    escritor_->Opcoes.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    // The time zone settings are held outside escritor_, so they are assigned separately, and
    // before MontaXML starts writing.
    ConfiguracaoFusoHorario().Assign(c.WebServices().TimeZoneConf);
    escritor_->IdCSRT = c.RespTec().IdCSRT;
    escritor_->CSRT = c.RespTec().CSRT;
    escritor_->VersaoDF = c.Geral().VersaoDF;
    escritor_->MontaXML();
    DefineXML(escritor_->Gerador.ArquivoFormatoXML);
    // The file name is built from the document's Id, so a name held for older content may no
    // longer fit. Only the folder is kept: from "/notas/1-cte.xml" the new name is computed within
    // "/notas".
    if (!NomeArq.empty() && escritor_->Gerador.ArquivoFormatoXML != anterior)
        NomeArq = CalculaNomeArquivoCompleto(
            {}, std::filesystem::path(NomeArq).parent_path().string());
    // Alerts are rebuilt from this run alone, one per line; Valida later puts them in its error
    // message.
    Alertas.clear();
    for (const std::string& a : escritor_->Gerador.ListaDeAlertas)
        Alertas += a + "\n";
    return XMLOriginal;
}

void Conhecimento::Assina() {
    TDFeSSL& ssl = componente_.ProvedorSSL();
    const TConfiguracoesCTe& c = componente_.Configuracoes();
    // The certificate check against the issuer's CNPJ runs only when no OnAntesDeAssinar handler
    // is installed.
    if (!ssl.OnAntesDeAssinar)
        ssl.ValidaCNPJCertificado(CTe.emit.CNPJ);
    // The QR code depends only on the key, never on the signature: it goes in before the one
    // signature, so the text stored is exactly the text signed.
    CTe.signature = TSignature();
    // Clearing the supplement keeps a QR code from an earlier signing out of the new text when the
    // group isn't generated this time.
    CTe.infCTeSupl = TinfCTeSupl();
    TForcarGeracaoTag g = c.Geral().GerarInfCTeSupl;
    TdfeTipoAmbiente amb = c.WebServices().Ambiente;
    std::string assinado;
    try {
        // The first pass writes the document with no supplement. The QR code takes the Id, so it
        // is built after this pass, and a second pass is then needed to put it in the text.
        GeraXML();
        if (GeraGrupoForcado(g, amb)) {
            CTe.infCTeSupl.qrCodCTe = componente_.ObtemURLQRCode(CTe.ide.cUF, CTe.ide.tpAmb,
                                                                 CTe.infCTe.Id, CTe.ide.tpEmis);
            GeraXML();
        }
        bool os = c.Geral().ModeloDF() == moCTeOS;
        assinado = ssl.Assinar(ConverteXMLParaUTF8(XMLOriginal), os ? "CTeOS" : "CTe", "infCte");
    } catch (...) {
        // A failed signing must not leave an earlier signature looking current, so both the parsed
        // signature and the signed text are dropped before the error goes on to the caller.
        CTe.signature = TSignature();
        XMLAssinado.clear();
        throw;
    }
    // Reading the signature back into the fields keeps CTe in step with the signed text.
    LeAssinaturaDFe(assinado, CTe.signature);
    // The signed text is stored as it came back. Writing it again from the fields could change
    // bytes the signature covers.
    XMLOriginal = assinado;
    XMLAssinado = assinado;
    const TArquivosConfCTe& a = c.Arquivos();
    // With SalvarApenasCTeProcessados on, signing alone writes no file.
    if (a.Salvar && !a.SalvarApenasCTeProcessados) {
        std::string nome = NomeArq.empty() ? CalculaNomeArquivoCompleto() : NomeArq;
        componente_.GravaArquivo(nome, XMLAssinado, {}, true);
    }
}

// Reports failure by exception only: a normal return means both checks passed or no schemas were
// available. The transport mode group is checked first, then the whole document.
void Conhecimento::Valida() {
    // Without the authority's packages the document still goes out, unvalidated.
    if (!componente_.SchemasDisponiveis()) {
        componente_.RegistraSemValidacao();
        return;
    }
    std::string xml = XMLAssinado.empty() ? XMLOriginal : XMLAssinado;
    const std::string ns = std::string(kNamespaceCTe);
    bool okModelo = false;
    // The model comes from the document, not from the configuration, so a loaded document is
    // judged as what it is. An unknown model is handled as a plain CTe.
    TModeloCTe modelo = TextoParaModeloCTe(okModelo, std::to_string(CTe.ide.mod));
    bool os = okModelo && modelo == moCTeOS;
    const TConfiguracoesCTe& c = componente_.Configuracoes();
    // Judged in the version written, not in the one a carrier's document was read in.
    const double versao = NumeroVersaoCTeEscrita(CTe.infCTe.versao);
    // Stores both messages before throwing, so they stay readable on the object after the
    // exception is caught. ExibirErroSchema only chooses which one the exception carries.
    auto falha = [&](const std::string& titulo, const std::string& msg) {
        ErroValidacao = titulo + std::to_string(CTe.ide.nCT) + "\r\n" + Alertas;
        ErroValidacaoCompleto = ErroValidacao + "\r\n" + msg;
        throw EZxCTeException(c.Geral().ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
    };
    // Not all documents have their mode group checked: a CTe must be normal or a substitute, and a
    // CTeOS must be road transport with tpServ other than 6. The others go straight to the layout
    // check.
    bool validaModal = (!os && (CTe.ide.tpCTe == tcNormal || CTe.ide.tpCTe == tcSubstituto)) ||
                       (os && CTe.ide.modal == mtRodoviario && CTe.ide.tpServ != 6);
    if (validaModal) {
        TSchemaCTe schema = TZxCTe::ObtemSchemaModal(xml);
        static constexpr std::pair<TSchemaCTe, std::string_view> kTags[] = {
            {schcteModalAereo, "aereo"},         {schcteModalAquaviario, "aquav"},
            {schcteModalDutoviario, "duto"},     {schcteModalFerroviario, "ferrov"},
            {schcteModalRodoviario, "rodo"},     {schcteMultiModal, "multimodal"},
            {schcteModalRodoviarioOS, "rodoOS"}};
        std::string grupo;
        for (const auto& [s, t] : kTags)
            if (s == schema) {
                // The closing bracket in the marker keeps "rodo" from matching "rodoOS". The group
                // inherits its namespace inside the document, so once cut out it must declare that
                // namespace itself.
                std::string abre = "<" + std::string(t) + ">";
                grupo = "<" + std::string(t) + " xmlns=\"" + ns + "\">" +
                        std::string(Apara(TextoEntre(xml, abre, "</" + std::string(t) + ">"))) +
                        "</" + std::string(t) + ">";
            }
        std::string modal = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + grupo;
        std::string arquivo = componente_.ObtemArquivoSchemaModal(xml, versao);
        std::string msg;
        if (!componente_.ValidaSchema(modal, arquivo, msg))
            falha("Falha na validação do Modal do Conhecimento: ", msg);
    }
    std::string declaracao;
    size_t a = xml.find("<?");
    // The declaration is optional: without one, b stays npos and declaracao stays empty.
    size_t b = a == std::string::npos ? a : xml.find("?>", a);
    if (b != std::string::npos)
        declaracao = xml.substr(a, b + 2 - a);
    std::string raiz = os ? "CTeOS" : "CTe";
    // Rebuilds the document from its root's xmlns to its closing tag, which drops a surrounding
    // envelope and protocol that the layout schema doesn't describe.
    std::string doc = declaracao + "<" + raiz + " xmlns" +
                      TextoEntre(xml, "<" + raiz + " xmlns", "</" + raiz + ">") + "</" + raiz +
                      ">";
    std::string arquivo =
        componente_.ObtemArquivoSchemaLayout(os ? LayCTeRecepcaoOS : LayCTeRecepcao, versao);
    std::string msg;
    if (!componente_.ValidaSchema(doc, arquivo, msg))
        falha("Falha na validação dos dados do Conhecimento: ", msg);
}

bool Conhecimento::LeXML(std::string_view texto) {
    DefineXML(texto);
    // The reader gets the text as it came: it decodes each value once.
    leitor_->Leitor.AtribuiArquivo(std::string(texto));
    return leitor_->LeXML();
}

void Conhecimento::Imprime() {
    if (!componente_.DACTE())
        throw EZxCTeException("Componente DACTE não associado.");
    componente_.DACTE()->ImprimirDACTE(&CTe);
}

void Conhecimento::ImprimePDF() {
    if (!componente_.DACTE())
        throw EZxCTeException("Componente DACTE não associado.");
    componente_.DACTE()->ImprimirDACTEPDF(&CTe);
}

std::string Conhecimento::NumID() const {
    return std::string(Apara(SoDigitos(CTe.infCTe.Id)));
}

std::string Conhecimento::CalculaNomeArquivo() const {
    std::string id = NumID();
    // Without this check, documents lacking a key would all get the name "-cte.xml" and overwrite
    // one another.
    if (id.empty())
        throw EZxCTeException("ID Inválido. Impossível Salvar XML");
    return id + "-cte.xml";
}

std::string Conhecimento::CalculaPathArquivo() {
    TArquivosConfCTe& a = componente_.Configuracoes().Arquivos();
    // With EmissaoPathCTe off, a default date is passed instead of the issue date.
    TDateTime data = a.EmissaoPathCTe ? CTe.ide.dhEmi : TDateTime();
    return ComBarraDFe(a.ObtemPastaCTe(data, CTe.emit.CNPJ, 0));
}

int Conhecimento::cStat() const {
    return CTe.procCTe.cStat;
}
std::string Conhecimento::Msg() const {
    return CTe.procCTe.xMotivo;
}
bool Conhecimento::Confirmado() const {
    return TZxCTe::EstaConfirmado(cStat());
}
bool Conhecimento::Processado() const {
    return TZxCTe::EstaProcessado(cStat());
}

// ---- list

void TConhecimentos::ImprimeDACTE() {
    if (!Componente.DACTE())
        throw EZxCTeException("Componente DACTE não associado.");
    // A null document means no single one is chosen, unlike Conhecimento::Imprime, which passes
    // its own data.
    Componente.DACTE()->ImprimirDACTE(nullptr);
}

void TConhecimentos::ImprimeDACTEPDF() {
    if (!Componente.DACTE())
        throw EZxCTeException("Componente DACTE não associado.");
    Componente.DACTE()->ImprimirDACTEPDF(nullptr);
}

bool TConhecimentos::CarregaTexto(std::string_view texto, bool gerar) {
    // The kind is decided once for the whole text, so one call expects either CTe or CTeOS
    // documents, not a mixture.
    bool os = texto.find("</CTeOS>") != std::string_view::npos;
    std::string fecha = os ? "</CTeOS>" : "</CTe>";
    std::string_view resto = Apara(texto);
    // A batch is cut into its documents; each keeps the namespace the envelope gave it.
    std::string nsLote;
    if (std::optional<EnvelopeDeLote> lote = EnvelopeDoLote(resto, os ? "CTeOS" : "CTe")) {
        nsLote = std::move(lote->ns);
        resto.remove_prefix(lote->inicio);
    }
    while (true) {
        size_t p = resto.find(fecha);
        // The closing tag drives the loop: text after the last one is ignored.
        if (p == std::string_view::npos)
            break;
        size_t fim = p + fecha.size();
        // Only an envelope that closes right after this document belongs to it: a later
        // document's envelope is not merged into a bare one.
        std::string_view depois = resto.substr(fim);
        static constexpr std::string_view kEnvelopesOS[] = {"</cteOSProc>", "</procCTeOS>"};
        static constexpr std::string_view kEnvelopes[] = {"</cteProc>", "</procCTe>"};
        // The span has a fixed length of 2, so both tables must keep exactly two names.
        std::span<const std::string_view> envelopes(os ? kEnvelopesOS : kEnvelopes, 2);
        for (std::string_view env : envelopes) {
            size_t e = depois.find(env);
            if (e == std::string_view::npos)
                continue;
            // If the document ends at 100 and the 10-character "cteProc" closing tag starts 50
            // further on, fim becomes 160. Should another document close before that point, at 30
            // say, the envelope is that one's and fim stays 100.
            size_t proximo = depois.find(fecha);
            if (proximo == std::string_view::npos || e < proximo)
                fim += e + env.size();
            break;
        }
        Conhecimento& c = Adiciona();
        c.LeXML(DocumentoComNamespace(resto.substr(0, fim), nsLote));
        // A text handed in may come from outside: its signature is checked and kept with it.
        c.VerificaAssinatura();
        // Regeneration replaces the stored text, so it has to come after the signature check,
        // which needs the text as received.
        if (gerar)
            c.GeraXML();
        resto = Apara(resto.substr(fim));
    }
    // Counts the whole list, including documents that were there before this call.
    return Count() > 0;
}

bool TConhecimentos::CarregaArquivo(const std::string& arquivo, bool gerar) {
    return CarregaArquivoCom(arquivo,
                             [&](std::string_view texto) { return CarregaTexto(texto, gerar); });
}

}  // namespace zx::fiscal::cte

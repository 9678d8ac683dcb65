/*
 * Implements the MDF-e component: its configuration, the list of manifests, and the signing,
 * validation, sending and querying of them. EnviaLote checks the list's size and environment, has
 * every item signed and then validated, and only then hands over to the web services. Each
 * manifest keeps one model that its writer and its reader share, so GeraXML writes the model to
 * text and LeXML fills it from text. The configuration is read again at each step, so settings
 * changed between calls take effect on the next one. Refusals go through Recusa, while errors
 * inside a single manifest are thrown as EZxMDFeException.
 */
#include "fiscal/mdfe/mdfe_componente.h"

#include <filesystem>
#include <fstream>

#include "fiscal/dfe/dfe_ini.h"
#include "fiscal/dfe/dfe_protocolo.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/leitor.h"
#include "platform/crypto/certificate.h"

namespace zx::fiscal::mdfe {

namespace {

constexpr const char* kSecaoMDFe = "MDFe";

}  // namespace

// ---- configuration

void TGeralConfMDFe::GravaIni(TMemIniFile& ini) const {
    TGeralConf::GravaIni(ini);
    ini.GravaInteiro(kSecaoMDFe, "VersaoDF", VersaoDF);
    ini.GravaInteiro(kSecaoMDFe, "GerarInfMDFeSupl", GerarInfMDFeSupl);
}

// The current values are handed over as defaults for the two keys. For the version, 0 selects
// ve100 and any other number selects ve300, so a stored 7 is read as ve300.
void TGeralConfMDFe::LeIni(const TMemIniFile& ini) {
    TGeralConf::LeIni(ini);
    VersaoDF = ini.LeInteiro(kSecaoMDFe, "VersaoDF", VersaoDF) == 0 ? ve100 : ve300;
    GerarInfMDFeSupl = ForcarGeracaoDoIni(
        ini.LeInteiro(kSecaoMDFe, "GerarInfMDFeSupl", GerarInfMDFeSupl), GerarInfMDFeSupl);
}

std::string TArquivosConfMDFe::ObtemPastaMDFe(TDateTime data, std::string_view CNPJ) {
    return ObtemPath(PathMDFe, "MDFe", CNPJ, data, "MDFe");
}

TConfiguracoesMDFe::TConfiguracoesMDFe(TZxDFe* owner) : TConfiguracoes(owner) {
    SessaoIni = kSecaoMDFe;
}

// Geral() casts the base reference to TGeralConfMDFe without a check, so this factory must keep
// returning that type or one derived from it. The same holds for CriaArquivos and Arquivos().
std::unique_ptr<TGeralConf> TConfiguracoesMDFe::CriaGeral() {
    return std::make_unique<TGeralConfMDFe>(this);
}

std::unique_ptr<TArquivosConf> TConfiguracoesMDFe::CriaArquivos() {
    return std::make_unique<TArquivosConfMDFe>(this);
}

// ---- one manifest

Manifesto::Manifesto(TZxMDFe& componente)
    : TDocumentoDFe(componente),
      mdfe_(std::make_unique<TMDFe>()),
      escritor_(std::make_unique<TMDFeW>(*mdfe_)),
      leitor_(std::make_unique<TMDFeR>(*mdfe_)),
      MDFe(*mdfe_),
      componente_(componente) {
    // These values are copied once, when the manifest is created. A later change of environment in
    // the configuration does not reach the model, and EnviaLote refuses the batch if the two
    // differ.
    const TConfiguracoesMDFe& c = componente.Configuracoes();
    MDFe.ide.mod = "58";
    MDFe.infMDFe.versao = VersaoMDFeParaDouble(c.Geral().VersaoDF);
    MDFe.ide.verProc = "ZxMDFe";
    MDFe.ide.tpAmb = c.WebServices().Ambiente;
    MDFe.ide.tpEmis = c.Geral().FormaEmissao;
}

// Defined here because the header only forward-declares the model, writer and reader, and
// unique_ptr needs the complete types to delete them.
Manifesto::~Manifesto() = default;

// Copies the settings into the writer on every call, before MontaXML, so the text follows the
// configuration as it stands now and not as it was when the manifest was created.
std::string Manifesto::GeraXML() {
    const TConfiguracoesMDFe& c = componente_.Configuracoes();
    TGeradorOpcoes& o = escritor_->Gerador.Opcoes;
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    escritor_->Opcoes.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    escritor_->Opcoes.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    ConfiguracaoFusoHorario().Assign(c.WebServices().TimeZoneConf);
    escritor_->IdCSRT = c.RespTec().IdCSRT;
    escritor_->CSRT = c.RespTec().CSRT;
    escritor_->MontaXML();
    DefineXML(escritor_->Gerador.ArquivoFormatoXML);
    // Rebuilt from this run's alerts, one per line; without the clear, the two passes made by
    // Assina would pile up duplicates. Valida puts this text into its error messages.
    Alertas.clear();
    for (const std::string& a : escritor_->Gerador.ListaDeAlertas)
        Alertas += a + "\n";
    return XMLOriginal;
}

void Manifesto::Assina() {
    TDFeSSL& ssl = componente_.ProvedorSSL();
    // The match between certificate and issuer is checked only when no OnAntesDeAssinar handler is
    // set.
    if (!ssl.OnAntesDeAssinar)
        ssl.ValidaCNPJCertificado(SoDigitos(MDFe.emit.CNPJCPF));
    // The QR code depends only on the key: it goes in before the one signature, so the text
    // stored is exactly the text signed (never regenerated after signing).
    MDFe.signature = TSignature();
    MDFe.infMDFeSupl = TinfMDFeSupl();
    std::string assinado;
    try {
        // The first pass writes the text without the QR code. When the version is 3 or higher and
        // the configuration asks for the group, the address is built from the manifest's Id and a
        // second pass writes it into the text that gets signed.
        GeraXML();
        const TConfiguracoesMDFe& c = componente_.Configuracoes();
        if (MDFe.infMDFe.versao >= 3 &&
            GeraGrupoForcado(c.Geral().GerarInfMDFeSupl, c.WebServices().Ambiente)) {
            MDFe.infMDFeSupl.qrCodMDFe =
                componente_.ObtemURLQRCode(MDFe.ide.cUF, MDFe.ide.tpAmb, MDFe.infMDFe.Id,
                                           MDFe.ide.tpEmis);
            GeraXML();
        }
        assinado = ssl.Assinar(ConverteXMLParaUTF8(XMLOriginal), "MDFe", "infMDFe");
    } catch (...) {
        // A failed signing must not leave an earlier signature or signed text behind, since Valida
        // prefers XMLAssinado whenever it is not empty.
        MDFe.signature = TSignature();
        XMLAssinado.clear();
        throw;
    }
    // The signature is read back into the model, so the model agrees with the signed text, which
    // now replaces both stored texts.
    LeAssinaturaDFe(assinado, MDFe.signature);
    XMLOriginal = assinado;
    XMLAssinado = assinado;
    const TArquivosConfMDFe& a = componente_.Configuracoes().Arquivos();
    // With SalvarApenasMDFeProcessados set, nothing is written at this stage. A name already in
    // NomeArq is kept; otherwise one is calculated.
    if (a.Salvar && !a.SalvarApenasMDFeProcessados)
        componente_.GravaArquivo(NomeArq.empty() ? CalculaNomeArquivoCompleto() : NomeArq,
                                 XMLAssinado, {}, true);
}

void Manifesto::Valida() {
    // Without the authority's packages the document still goes out, unvalidated.
    if (!componente_.SchemasDisponiveis()) {
        componente_.RegistraSemValidacao();
        return;
    }
    // The signed text is preferred; an unsigned manifest is validated from XMLOriginal.
    std::string xml = XMLAssinado.empty() ? XMLOriginal : XMLAssinado;
    const TConfiguracoesMDFe& c = componente_.Configuracoes();
    // Both messages are stored on the manifest before the throw, so the full schema message stays
    // available in ErroValidacaoCompleto even when ExibirErroSchema is off and the exception
    // carries only the short one.
    auto falha = [&](const std::string& titulo, const std::string& msg) {
        ErroValidacao = titulo + std::to_string(MDFe.ide.nMDF) + "\r\n" + Alertas;
        ErroValidacaoCompleto = ErroValidacao + "\r\n" + msg;
        throw EZxMDFeException(c.Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                          : ErroValidacao);
    };
    static constexpr std::pair<std::string_view, TSchemaMDFe> kModais[] = {
        {"rodo", schmdfeModalRodoviario},
        {"aereo", schmdfeModalAereo},
        {"aquav", schmdfeModalAquaviario},
        {"ferrov", schmdfeModalFerroviario}};
    // The transport group has a schema of its own, so it is cut out and checked first. For road
    // transport, the content of <rodo> is wrapped in a new <rodo> root that declares the
    // namespace, which inside the manifest it inherits from its parent. If none of the four tags
    // is found, this check is skipped.
    std::string_view modal = EntreDFe(xml, "<infModal", "</infModal>");
    for (const auto& [tag, schema] : kModais) {
        std::string abre = "<" + std::string(tag) + ">";
        if (modal.find(abre) == std::string_view::npos)
            continue;
        std::string grupo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + std::string(tag) +
                            " xmlns=\"" + std::string(kNamespaceMDFe) + "\">" +
                            std::string(EntreDFe(modal, abre, "</" + std::string(tag) + ">")) +
                            "</" + std::string(tag) + ">";
        std::string msg;
        if (!componente_.ValidaSchema(
                grupo, componente_.ObtemArquivoSchemaMDFe(schema, MDFe.infMDFe.versao), msg))
            falha("Falha na validação do Modal do Manifesto: ", msg);
        break;
    }
    // Rebuilds the bare MDFe element from the text, which drops anything around it, such as an
    // mdfeProc envelope.
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe xmlns" +
                      std::string(EntreDFe(xml, "<MDFe xmlns", "</MDFe>")) + "</MDFe>";
    std::string msg;
    if (!componente_.ValidaSchema(
            doc, componente_.ObtemArquivoSchemaMDFe(schMDFe, MDFe.infMDFe.versao), msg))
        falha("Falha na validação dos dados do manifesto: ", msg);
}

bool Manifesto::LeXML(std::string_view texto) {
    DefineXML(texto);
    leitor_->Leitor.AtribuiArquivo(std::string(texto));
    return leitor_->LeXML();
}

// Keeps only the digits of the Id, so "MDFe3519" gives "3519". EnviaEvento compares this value
// with the event's key, and ConsultaSituacao sends it as the key to query.
std::string Manifesto::NumID() const {
    return SoDigitos(MDFe.infMDFe.Id);
}

std::string Manifesto::CalculaNomeArquivo() const {
    std::string id = NumID();
    if (id.empty())
        throw EZxMDFeException("ID Inválido. Impossível Salvar XML");
    return id + "-mdfe.xml";
}

// The emission date picks the folder only when EmissaoPathMDFe is set; otherwise a default
// TDateTime is passed on.
std::string Manifesto::CalculaPathArquivo() {
    TArquivosConfMDFe& a = componente_.Configuracoes().Arquivos();
    TDateTime data = a.EmissaoPathMDFe ? MDFe.ide.dhEmi : TDateTime();
    return ComBarraDFe(a.ObtemPastaMDFe(data, SoDigitos(MDFe.emit.CNPJCPF)));
}

int Manifesto::cStat() const {
    return MDFe.procMDFe.cStat;
}
std::string Manifesto::Msg() const {
    return MDFe.procMDFe.xMotivo;
}
// Narrower than Processado: status 110, 301 or 302 counts as processed but not as confirmed, so
// EnviaLote does not print it.
bool Manifesto::Confirmado() const {
    return cStat() == 100 || cStat() == 150;
}
bool Manifesto::Processado() const {
    return TZxMDFe::SituacaoProcessada(cStat());
}

void Manifesto::Imprime() {
    if (!componente_.DAMDFE())
        throw EZxMDFeException("Componente DAMDFE não associado.");
    // Passes this item's own model, because a null argument would print every loaded manifest.
    componente_.DAMDFE()->ImprimirDAMDFE(&MDFe);
}

void Manifesto::ImprimePDF() {
    if (!componente_.DAMDFE())
        throw EZxMDFeException("Componente DAMDFE não associado.");
    componente_.DAMDFE()->ImprimirDAMDFEPDF(&MDFe);
}

// ---- list

namespace {

// The root element's name without its prefix, past the declaration, comments and blanks.
std::string_view RaizDoTexto(std::string_view t) {
    size_t p = 0;
    while ((p = t.find('<', p)) != std::string_view::npos && p + 1 < t.size()) {
        if (t[p + 1] == '?' || t[p + 1] == '!') {
            // A comment is skipped up to "-->", since a '>' inside it does not close it;
            // declarations end at the first '>'. An unclosed one gives an empty name.
            size_t f = t.compare(p, 4, "<!--") == 0 ? t.find("-->", p) : t.find('>', p);
            if (f == std::string_view::npos)
                return {};
            p = f;
            continue;
        }
        size_t f = t.find_first_of(" \t\r\n/>", p + 1);
        // A name with no delimiter after it counts as empty. The result is a view into the
        // argument, so it must not outlive that text; "<a:enviMDFe versao" gives "enviMDFe".
        std::string_view nome = t.substr(p + 1, f == std::string_view::npos ? 0 : f - p - 1);
        size_t dois = nome.find(':');
        return dois == std::string_view::npos ? nome : nome.substr(dois + 1);
    }
    return {};
}

}  // namespace

bool TManifestos::CarregaTexto(std::string_view texto) {
    std::string_view resto = Apara(texto);
    // A batch would be cut at its manifest's end and read as a broken text: the reader names it.
    if (resto.find("enviMDFe") != std::string_view::npos && RaizDoTexto(resto) == "enviMDFe") {
        TMDFe lote;
        TMDFeR leitor(lote);
        leitor.Leitor.AtribuiArquivo(std::string(resto));
        leitor.LeXML();
    }
    while (true) {
        size_t p = resto.find("</MDFe>");
        if (p == std::string_view::npos)
            break;
        // 7 is the length of "</MDFe>", and the 11 below is that of "</mdfeProc>".
        size_t fim = p + 7;
        // Only the envelope that closes right after this manifest is its own.
        std::string_view depois = resto.substr(fim);
        // Take a bare manifest A followed by a processed manifest B. After A, the next "</MDFe>"
        // comes before "</mdfeProc>", so A is cut at its own end. After B only the envelope's end
        // remains, so B's piece is extended to include it and keeps its protocol.
        size_t e = depois.find("</mdfeProc>");
        size_t proximo = depois.find("</MDFe>");
        if (e != std::string_view::npos && (proximo == std::string_view::npos || e < proximo))
            fim += e + 11;
        Manifesto& m = Adiciona();
        m.LeXML(resto.substr(0, fim));
        // A text handed in may come from outside: its signature is checked and kept with it.
        m.VerificaAssinatura();
        resto = Apara(resto.substr(fim));
    }
    // The count covers the whole list, including items loaded before this call.
    return Count() > 0;
}

bool TManifestos::CarregaArquivo(const std::string& arquivo) {
    return CarregaArquivoCom(arquivo, [&](std::string_view texto) { return CarregaTexto(texto); });
}

// ---- component

TZxMDFe::TZxMDFe() {
    // Must come before the first use of Configuracoes(). Virtual calls made from this constructor
    // reach the overrides of this class, which they would not from the base constructor.
    Inicializa();
    Configuracoes().WebServices().RecursoServicos = "ZxMDFeServicos";
    eventoMDFe_ = std::make_unique<TEventoMDFe>();
    webServices_ = std::make_unique<TWebServicesMDFe>(*this);
}

TZxMDFe::~TZxMDFe() {
    // Unlinked first, so a layout that outlives the component does not keep a pointer to it.
    DefineDAMDFE(nullptr);
    webServices_.reset();
    Manifestos.Clear();
}

// The own pointer is changed before the other side is touched, so nested calls find a consistent
// state and end. If layout L belongs to component A and B takes it, B stores L, A is told to drop
// it, which clears L's back pointer, and then L points to B. Neither side owns the other.
void TZxMDFe::DefineDAMDFE(TZxMDFeDAMDFEClass* damdfe) {
    if (damdfe == damdfe_)
        return;
    TZxMDFeDAMDFEClass* antigo = damdfe_;
    damdfe_ = damdfe;
    if (antigo && antigo->zxmdfe_ == this)
        antigo->zxmdfe_ = nullptr;
    if (damdfe) {
        if (damdfe->zxmdfe_ && damdfe->zxmdfe_ != this)
            damdfe->zxmdfe_->DefineDAMDFE(nullptr);
        damdfe->zxmdfe_ = this;
    }
}

TZxMDFeDAMDFEClass::~TZxMDFeDAMDFEClass() {
    if (zxmdfe_)
        zxmdfe_->DefineDAMDFE(nullptr);
}

// Leaves the old component first, then lets DefineDAMDFE set both pointers, so the linking logic
// lives in one place.
void TZxMDFeDAMDFEClass::DefineZxMDFe(TZxMDFe* componente) {
    if (componente == zxmdfe_)
        return;
    if (zxmdfe_)
        zxmdfe_->DefineDAMDFE(nullptr);
    if (componente)
        componente->DefineDAMDFE(this);
}

std::unique_ptr<TConfiguracoes> TZxMDFe::CriaConfiguracoes() {
    return std::make_unique<TConfiguracoesMDFe>(this);
}

void TZxMDFe::DefineEtapa(TEtapaMDFe e) {
    if (e == etapa_)
        return;
    // Stored before the handler runs, so the handler sees the new stage; setting the same stage
    // again does not notify.
    etapa_ = e;
    if (OnStatusChange)
        OnStatusChange(*this);
}

std::string TZxMDFe::ObtemNameSpaceURI() const {
    return std::string(kNamespaceMDFe);
}

// An unknown service name gives an empty string instead of an exception.
std::string TZxMDFe::ObtemNomeSchemaServico(std::string_view servico) const {
    bool ok = false;
    TServicoMDFe s = ServicoParaLayoutMDFe(ok, servico);
    return ok ? std::string(SchemaMDFeParaTexto(LayoutMDFeParaSchema(s))) : std::string();
}

// versao is both input and output: zero or less is replaced by the configured version, and the
// caller sees the version used for the lookup. An empty UF falls back to the configured one.
void TZxMDFe::ObtemURLEVersao(TServicoMDFe servico, std::string& URL, double& versao,
                              std::string_view UF) {
    const TConfiguracoesMDFe& c = Configuracoes();
    if (versao <= 0)
        versao = VersaoMDFeParaDouble(c.Geral().VersaoDF);
    URL.clear();
    ObtemURLServico("MDFe", UF.empty() ? std::string_view(c.WebServices().UF()) : UF,
                    c.WebServices().Ambiente, LayoutMDFeParaServico(servico), versao, URL);
}

std::string TZxMDFe::ObtemArquivoSchemaMDFe(TSchemaMDFe schema, double versao) {
    if (versao <= 0)
        versao = VersaoMDFeParaDouble(Configuracoes().Geral().VersaoDF);
    return ObtemArquivoSchema(SchemaMDFeParaTexto(schema), versao);
}

std::string TZxMDFe::ObtemURLQRCode(int cUF, TdfeTipoAmbiente tpAmb, std::string_view chave,
                                    TdfeTipoEmissao tpEmis) {
    std::string url;
    try {
        url = ObtemURLDoServico("MDFe", ConverteCodigoEmUF(cUF), tpAmb, "URL-QRCode", 0);
    } catch (const EZxDFeException&) {
        // No address configured: the parameters still identify the manifest.
    }
    // With no address found, the result starts at the question mark, as in
    // "?chMDFe=...&tpAmb=...".
    if (url.find('?') == std::string::npos)
        url += '?';
    const std::string digitos = SoDigitos(chave);
    std::string p = "chMDFe=" + digitos + "&tpAmb=" + std::string(TipoAmbienteParaTexto(tpAmb));
    // Only the key's digits are signed, not the whole address. This needs a usable certificate,
    // which a normal emission does not need for the address.
    if (tpEmis == teContingencia)
        p += "&sign=" + ProvedorSSL().Certificado().signSha1Base64(digitos);
    return url + p;
}

// GeraExcecao may return instead of throwing, so callers write "return Recusa(...)" to stop in
// both cases.
bool TZxMDFe::Recusa(const std::string& mensagem) {
    GeraExcecao(mensagem);
    return false;
}

bool TZxMDFe::EnviaLoteNumero(int lote, bool imprimir, bool sincrono) {
    return EnviaLote(std::to_string(lote), imprimir, sincrono);
}

// The checks run before anything is signed: an empty list, two or more manifests in synchronous
// mode, or 51 in any mode are refused.
bool TZxMDFe::EnviaLote(const std::string& lote, bool imprimir, bool sincrono) {
    size_t n = Manifestos.Count();
    if (n == 0)
        return Recusa("ERRO: Nenhum MDF-e adicionado ao Lote");
    if (sincrono && n > 1)
        return Recusa(
            "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
            std::to_string(n));
    if (n > 50)
        return Recusa(
            "ERRO: Conjunto de MDF-e transmitidos (máximo de 50 MDF-e) excedido. Quantidade atual: " +
            std::to_string(n));
    // Nothing is signed or sent for an environment the component does not work in.
    for (size_t i = 0; i < n; ++i)
        if (Manifestos.ObtemItem(i).MDFe.ide.tpAmb != Configuracoes().WebServices().Ambiente)
            return Recusa("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                          "(Configuracoes.WebServices.Ambiente)");
    // Signing comes first because Valida checks the signed text. An exception from either step
    // leaves this method before anything is sent.
    Manifestos.Assina();
    Manifestos.Valida();
    const bool ok = WebServices().EnviaLote(lote, sincrono);
    // Printing goes by each manifest's own status and not by ok, so confirmed items are printed
    // even when the send as a whole answered false.
    if (damdfe_ && imprimir) {
        for (size_t i = 0; i < Manifestos.Count(); ++i)
            if (Manifestos.ObtemItem(i).Confirmado())
                Manifestos.ObtemItem(i).Imprime();
    }
    return ok;
}

bool TZxMDFe::EnviaEvento(int idLote) {
    TEventoMDFe& lote = EventoMDFe();
    size_t n = lote.Evento.size();
    if (n == 0)
        return Recusa("ERRO: Nenhum Evento adicionado ao Lote");
    if (n > 20)
        return Recusa(
            "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
            std::to_string(n));
    // The events are completed in place and all of them before the first request, so an unknown
    // key stops the batch with nothing sent.
    for (TEventoMDFeItem& item : lote.Evento) {
        TInfEventoMDFe& e = item.InfEvento;
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no manifest loaded, only the sequence number and the environment are filled in; the
        // issuer and protocol stay as the caller gave them.
        if (Manifestos.Count() == 0)
            continue;
        std::string chave = SoDigitos(e.chMDFe);
        Manifesto* doc = nullptr;
        for (size_t i = 0; i < Manifestos.Count() && !doc; ++i)
            if (Manifestos.ObtemItem(i).NumID() == chave)
                doc = &Manifestos.ObtemItem(i);
        if (!doc)
            return Recusa("Não existe MDFe com a chave [" + chave + "] carregado");
        if (Apara(e.CNPJ).empty())
            e.CNPJ = SoDigitos(doc->MDFe.emit.CNPJCPF);
        // Values given by the caller are kept. An event of type tevInclusaoCondutor is left
        // without a protocol.
        if (Apara(e.detEvento.nProt).empty() && e.tpEvento != tevInclusaoCondutor)
            e.detEvento.nProt = doc->MDFe.procMDFe.nProt;
    }
    TMDFeEnvEvento& servico = *WebServices().EnvEvento;
    servico.idLote = idLote;
    // One request per event; the first the authority does not register stops the batch.
    for (size_t i = 0; i < n; ++i) {
        servico.Indice = i;
        // Events sent before the failure are not undone: if the second of three is refused, the
        // first has already gone out and the third is never sent.
        if (!servico.Executa())
            return Recusa(servico.Msg);
    }
    return true;
}

bool TZxMDFe::ConsultaSituacao(const std::string& chave) {
    if (Manifestos.Count() == 0 && chave.empty())
        return Recusa("ERRO: Nenhum MDF-e ou Chave Informada!");
    TMDFeConsulta& c = *WebServices().Consulta;
    // A given key takes precedence over the loaded manifests, which are then not looped over.
    if (!chave.empty()) {
        c.DefineMDFeChave(chave);
        return c.Executa();
    }
    bool ok = true;
    for (size_t i = 0; i < Manifestos.Count(); ++i) {
        c.DefineMDFeChave(Manifestos.ObtemItem(i).NumID());
        // Executa stands to the left of && so that every manifest is queried even after one has
        // failed; the other way round, the first failure would skip the rest.
        ok = c.Executa() && ok;
    }
    return ok;
}

}  // namespace zx::fiscal::mdfe

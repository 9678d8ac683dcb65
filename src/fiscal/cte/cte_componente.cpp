/*
 * Drives the CT-e and CT-e OS component, from its settings in an INI file to sending, querying and
 * registering events. The configured model and emission form steer most paths: they pick the
 * service name, the address key and the batch limit. The send, query and event methods check their
 * input first, then hand the work to the objects behind WebServices(), which share this
 * component's configuration and its Conhecimentos list. A failed check goes through Recusa, whose
 * false result is returned at once. Contingency data and its check digit are computed without
 * touching component state.
 */
#include "fiscal/cte/cte_componente.h"

#include <filesystem>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_mensagens.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/dfe/dfe_ini.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/gerador.h"
#include "platform/crypto/certificate.h"

namespace zx::fiscal::cte {

namespace {
// Shared by the INI reads, the INI writes and SessaoIni, so a changed value moves all of them
// together and leaves keys stored under the old section unread.
constexpr const char* kSecaoCTe = "CTe";
}

// ---- configuration

void TGeralConfCTe::GravaIni(TMemIniFile& ini) const {
    TGeralConf::GravaIni(ini);
    ini.GravaInteiro(kSecaoCTe, "ModeloDF", modeloDF_);
    ini.GravaInteiro(kSecaoCTe, "VersaoDF", VersaoDF);
    ini.GravaInteiro(kSecaoCTe, "GerarInfCTeSupl", GerarInfCTeSupl);
}

void TGeralConfCTe::LeIni(const TMemIniFile& ini) {
    TGeralConf::LeIni(ini);
    int m = ini.LeInteiro(kSecaoCTe, "ModeloDF", modeloDF_);
    // Just a stored 1 selects moCTeOS; any other number becomes moCTe, so a stray value in the INI
    // cannot put an undefined model into modeloDF_.
    DefineModeloDF(m == 1 ? moCTeOS : moCTe);
    int v = ini.LeInteiro(kSecaoCTe, "VersaoDF", VersaoDF);
    // Works the other way round from the model: 0 gives ve200 and any other number, known or not,
    // gives ve300.
    VersaoDF = v == 0 ? ve200 : ve300;
    GerarInfCTeSupl = ForcarGeracaoDoIni(
        ini.LeInteiro(kSecaoCTe, "GerarInfCTeSupl", GerarInfCTeSupl), GerarInfCTeSupl);
}

void TArquivosConfCTe::GravaIni(TMemIniFile& ini) {
    TArquivosConfDocumentoDFe::GravaIni(ini);
    ini.GravaTexto(kSecaoCTe, "PathInu", PathInu);
}

void TArquivosConfCTe::LeIni(const TMemIniFile& ini) {
    TArquivosConfDocumentoDFe::LeIni(ini);
    PathInu = ini.LeTexto(kSecaoCTe, "PathInu", PathInu);
}

std::string TArquivosConfCTe::ObtemPastaCTe(TDateTime data, std::string_view CNPJ, int modelo) {
    std::string nome;
    // Model 0 follows the owner's configured model and falls back to "CTe" when there is no owner.
    // A code other than 0, 57 or 67 leaves nome empty, and ObtemPath then receives an empty folder
    // name.
    if (modelo == 0)
        nome = Configuracoes->Owner() ? Configuracoes->Owner()->ObtemNomeModeloDFe() : "CTe";
    else if (modelo == 57)
        nome = "CTe";
    else if (modelo == 67)
        nome = "CTeOS";
    return ObtemPath(PathCTe, nome, CNPJ, data, nome);
}

std::string TArquivosConfCTe::ObtemPastaInu(std::string_view CNPJ) {
    return ObtemPath(PathInu, "Inu", CNPJ);
}

TConfiguracoesCTe::TConfiguracoesCTe(TZxDFe* owner) : TConfiguracoes(owner) {
    SessaoIni = kSecaoCTe;
}

// TConfiguracoesCTe::Geral() downcasts with static_cast and no check, so the object made here must
// stay a TGeralConfCTe or a class derived from it. CriaArquivos has the same bond with Arquivos().
std::unique_ptr<TGeralConf> TConfiguracoesCTe::CriaGeral() {
    return std::make_unique<TGeralConfCTe>(this);
}

std::unique_ptr<TArquivosConf> TConfiguracoesCTe::CriaArquivos() {
    return std::make_unique<TArquivosConfCTe>(this);
}

// ---- component

TZxCTe::TZxCTe() {
    // Called from this constructor's body because virtual calls reach this class's overrides, such
    // as CriaConfiguracoes, from here on; inside the base constructor they would not. It must
    // precede the first use of Configuracoes() below.
    Inicializa();
    Configuracoes().WebServices().RecursoServicos = "ZxCTeServicos";
    inutCTe_ = std::make_unique<TinutCTe>();
    eventoCTe_ = std::make_unique<TEventoCTe>();
    // Created last: it receives *this, and by now the configuration, inutCTe_ and eventoCTe_
    // exist.
    webServices_ = std::make_unique<TWebServicesCTe>(*this);
}

TZxCTe::~TZxCTe() {
    // Unlinks the layout first, otherwise its zxcte_ would keep pointing at a destroyed component.
    // The web services, built around a reference to this component, go next, while the document
    // list and the configuration are still alive.
    DefineDACTE(nullptr);
    webServices_.reset();
    Conhecimentos.Clear();
}

// Keeps the two raw pointers in step and owns neither object. Moving layout D from component A to
// B runs so: B.dacte_ becomes D, A.DefineDACTE(nullptr) clears A.dacte_ and D.zxcte_, then
// D.zxcte_ becomes B.
void TZxCTe::DefineDACTE(TZxCTeDACTEClass* dacte) {
    if (dacte == dacte_)
        return;
    TZxCTeDACTEClass* antigo = dacte_;
    // Stored before the other side is touched, so a nested call with the same value meets the
    // early return above instead of repeating the work.
    dacte_ = dacte;
    if (antigo && antigo->zxcte_ == this)
        antigo->zxcte_ = nullptr;
    if (dacte) {
        if (dacte->zxcte_ && dacte->zxcte_ != this)
            dacte->zxcte_->DefineDACTE(nullptr);
        dacte->zxcte_ = this;
    }
}

TZxCTeDACTEClass::~TZxCTeDACTEClass() {
    if (zxcte_)
        zxcte_->DefineDACTE(nullptr);
}

void TZxCTeDACTEClass::DefineZxCTE(TZxCTe* componente) {
    if (componente == zxcte_)
        return;
    // DefineDACTE writes zxcte_ on this object, so it is not assigned here. A null componente
    // therefore ends with the layout simply detached.
    if (zxcte_)
        zxcte_->DefineDACTE(nullptr);
    if (componente)
        componente->DefineDACTE(this);
}

std::unique_ptr<TConfiguracoes> TZxCTe::CriaConfiguracoes() {
    return std::make_unique<TConfiguracoesCTe>(this);
}

void TZxCTe::DefineStatus(TStatusCTe s) {
    if (s == status_)
        return;
    // Stored before the event fires, so a handler reading Status() sees the new value, and one
    // that sets the same status again returns early without recursing.
    status_ = s;
    if (OnStatusChange)
        OnStatusChange(*this);
}

std::string TZxCTe::ObtemNomeModeloDFe() const {
    return std::string(ModeloCTeParaNome(Configuracoes().Geral().ModeloDF()));
}

std::string TZxCTe::ObtemNameSpaceURI() const {
    return std::string(kNamespaceCTe);
}

std::string TZxCTe::ObtemNomeSchemaServico(std::string_view servico) const {
    bool ok = false;
    TLayoutCTe layout = ServicoParaLayoutCTe(ok, servico);
    // An empty name signals an unknown service; ObtemArquivoSchemaLayout tests for it and returns
    // an empty path.
    if (!ok)
        return {};
    return std::string(SchemaCTeParaTexto(LayoutCTeParaSchema(layout)));
}

// Starts from the configured UF as lookup key and lets the emission form replace it. Under teDPEC
// the key depends on the state code: 35 gives SVC-RS, 31 gives SVC-SP, and a code in neither list
// gives an empty key. Forms without a case keep the UF.
void TZxCTe::ObtemURLServicoCTe(TLayoutCTe layout, std::string& URL, double& versao) {
    const TConfiguracoesCTe& c = Configuracoes();
    std::string chave = c.WebServices().UF();
    switch (c.Geral().FormaEmissao) {
        case teDPEC: {
            int uf = c.WebServices().UFCodigo();
            if (uf == 26 || uf == 35 || uf == 50 || uf == 51)
                chave = "SVC-RS";
            else if ((uf >= 11 && uf <= 17) || (uf >= 21 && uf <= 25) || (uf >= 27 && uf <= 29) ||
                     (uf >= 31 && uf <= 33) || (uf >= 41 && uf <= 43) || uf == 52 || uf == 53)
                chave = "SVC-SP";
            else
                chave.clear();
            break;
        }
        case teSVCAN:
            chave = "SVC-AN";
            break;
        case teSVCRS:
            chave = "SVC-RS";
            break;
        case teSVCSP:
            chave = "SVC-SP";
            break;
        default:
            break;
    }
    versao = VersaoCTeParaDouble(c.Geral().VersaoDF);
    // Cleared so that a lookup which writes nothing cannot leave the caller with the address of an
    // earlier call.
    URL.clear();
    ObtemURLServico(ObtemNomeModeloDFe(), chave, c.WebServices().Ambiente,
                    LayoutCTeParaServico(layout), versao, URL);
}

std::string TZxCTe::ObtemVersaoServicoCTe(TLayoutCTe layout) {
    const TConfiguracoesCTe& c = Configuracoes();
    double v = ObtemVersaoDoServico(ObtemNomeModeloDFe(), c.WebServices().UF(),
                                    c.WebServices().Ambiente, LayoutCTeParaServico(layout),
                                    VersaoCTeParaDouble(c.Geral().VersaoDF));
    return FormataDouble(v, 2);
}

std::string TZxCTe::ObtemArquivoSchemaLayout(TLayoutCTe layout, double versao) {
    std::string nome = ObtemNomeSchemaServico(LayoutCTeParaServico(layout));
    if (nome.empty())
        return {};
    // The base looks the file up without regard to case: the package writes cte_v3.00.xsd.
    return ObtemArquivoSchema(nome, versao);
}

std::string TZxCTe::ObtemArquivoSchemaCTe(TSchemaCTe schema, double versao) {
    if (versao == 0)
        return {};
    return ObtemArquivoSchema(SchemaCTeParaTexto(schema), versao);
}

std::string TZxCTe::ObtemArquivoSchemaModal(std::string_view xml, double versao) {
    return ObtemArquivoSchemaCTe(ObtemSchemaModal(xml), versao);
}

// Searches just the text between the infModal tags, so a like-named tag elsewhere in the document
// does not count. Returns schErro when either tag is missing or no listed modal is inside.
TSchemaCTe TZxCTe::ObtemSchemaModal(std::string_view xml) {
    // Left without the closing bracket so that an opening tag with attributes is found too. The
    // table tags do include it, which keeps "<rodo>" from matching "<rodoOS>".
    size_t a = xml.find("<infModal");
    size_t b = a == std::string_view::npos ? a : xml.find("</infModal>", a);
    if (b == std::string_view::npos)
        return schErro;
    std::string_view modal = Apara(xml.substr(a, b - a));
    static constexpr std::pair<std::string_view, TSchemaCTe> kModais[] = {
        {"<rodo>", schcteModalRodoviario},   {"<rodoOS>", schcteModalRodoviarioOS},
        {"<aereo>", schcteModalAereo},       {"<aquav>", schcteModalAquaviario},
        {"<duto>", schcteModalDutoviario},   {"<ferrov>", schcteModalFerroviario},
        {"<multimodal>", schcteMultiModal}};
    for (const auto& [tag, schema] : kModais)
        if (modal.find(tag) != std::string_view::npos)
            return schema;
    return schErro;
}

std::string TZxCTe::ObtemURLQRCode(int cUF, TdfeTipoAmbiente tpAmb, std::string_view chave,
                                   TdfeTipoEmissao tpEmis) {
    std::string url;
    try {
        url = ObtemURLDoServico("CTe", ConverteCodigoEmUF(cUF), tpAmb, "URL-QRCode", 0);
    } catch (const EZxDFeException&) {
        // No address configured: the parameters still identify the document.
    }
    if (url.find('?') == std::string::npos)
        url += '?';
    // Strips any non-digit, such as a letter prefix, since these same digits go both into the
    // address and into the signature.
    std::string digitos = SoDigitos(chave);
    std::string p = "chCTe=" + digitos + "&tpAmb=" + std::string(TipoAmbienteParaTexto(tpAmb));
    // Just these two emission forms add a signature, so they need a usable certificate; the others
    // build the address without one.
    if (tpEmis == teDPEC || tpEmis == teFSDA)
        p += "&sign=" + ProvedorSSL().Certificado().signSha1Base64(digitos);
    return url + p;
}

bool TZxCTe::Recusa(const std::string& mensagem) {
    GeraExcecao(mensagem);
    return false;
}

bool TZxCTe::EnviaLoteNumero(int lote, bool imprimir, bool sincrono) {
    return EnviaLote(std::to_string(lote), imprimir, sincrono);
}

bool TZxCTe::EnviaLote(const std::string& lote, bool imprimir, bool sincrono) {
    TWebServicesCTe& ws = WebServices();
    // Old answers are dropped before the checks, so a refused batch does not leave the results of
    // the previous one behind.
    ws.Enviar->Limpa();
    ws.Retorno->Limpa();
    size_t n = Conhecimentos.Count();
    if (n == 0)
        return Recusa("ERRO: Nenhum CT-e adicionado ao Lote");
    bool os = Configuracoes().Geral().ModeloDF() == moCTeOS;
    // Synchronous sending and CT-e OS take one document; asynchronous CT-e takes up to 50. Two
    // documents thus pass when sent asynchronously as CT-e and are refused otherwise.
    if ((sincrono || os) && n > 1)
        return Recusa(std::string(os ? "ERRO: Conjunto de CT-e OS transmitidos (máximo de 1 CT-e "
                                       "OS) excedido. Quantidade atual: "
                                     : "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) "
                                       "excedido. Quantidade atual: ") +
                      std::to_string(n));
    if (n > 50)
        return Recusa(
            "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: " +
            std::to_string(n));
    // Signing comes first so that validation sees the document with its signature in place.
    Conhecimentos.Assina();
    Conhecimentos.Valida();
    bool ok = os ? ws.EnviaOS(lote) : ws.Envia(lote, sincrono);
    // Depends on each document's own confirmation and not on ok, so in a mixed batch the confirmed
    // documents are printed and the rest skipped.
    if (dacte_ && imprimir) {
        for (size_t i = 0; i < Conhecimentos.Count(); ++i)
            if (Conhecimentos.ObtemItem(i).Confirmado())
                Conhecimentos.ObtemItem(i).Imprime();
    }
    return ok;
}

bool TZxCTe::ConsultaSituacao(const std::string& chave) {
    if (Conhecimentos.Count() == 0 && chave.empty())
        return Recusa("ERRO: Nenhum CT-e ou Chave Informada!");
    TCTeConsulta& c = *WebServices().Consulta;
    if (!chave.empty()) {
        // Querying by key discards the loaded documents; without a key the list is kept and one
        // request is made per document.
        Conhecimentos.Clear();
        c.DefineCTeChave(chave);
        c.Executa();
    } else {
        for (size_t i = 0; i < Conhecimentos.Count(); ++i) {
            c.DefineCTeChave(Conhecimentos.ObtemItem(i).NumID());
            c.Executa();
        }
    }
    return true;
}

bool TZxCTe::EnviaEvento(int idLote) {
    TEventoCTe& lote = EventoCTe();
    size_t n = lote.Evento.size();
    if (n == 0)
        return Recusa("ERRO: Nenhum Evento adicionado ao Lote");
    if (n > 20)
        return Recusa(
            "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
            std::to_string(n));
    TCTeEnvEvento& servico = *WebServices().EnvEvento;
    servico.idLote = idLote;
    // First pass: completes the events in place, by reference, before any is sent. A refusal here
    // therefore means no event of the batch has gone out, though a protocol query may have.
    for (TEventoCTeItem& item : lote.Evento) {
        TInfEventoCTe& e = item.InfEvento;
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no CT-e loaded there is nothing to complete from, so the event goes with the key,
        // CNPJ and protocol the caller filled in.
        if (Conhecimentos.Count() == 0)
            continue;
        std::string chave = SoDigitos(e.chCTe);
        Conhecimento* doc = nullptr;
        if (!chave.empty()) {
            for (size_t i = 0; i < Conhecimentos.Count() && !doc; ++i)
                if (Conhecimentos.ObtemItem(i).NumID() == chave)
                    doc = &Conhecimentos.ObtemItem(i);
            if (!doc)
                return Recusa("Não existe CTe com a chave [" + chave + "] carregado");
        } else {
            // An event without a key is tied to the first loaded document, however many are
            // loaded.
            doc = &Conhecimentos.ObtemItem(0);
            e.chCTe = doc->NumID();
        }
        if (e.CNPJ.empty())
            e.CNPJ = doc->CTe.emit.CNPJ;
        // A cancellation needs the authorization protocol: the caller's value wins, then the one
        // in the loaded document, and last a query by key.
        if (e.tpEvento == tevCancelamento && e.detEvento.nProt.empty()) {
            e.detEvento.nProt = doc->CTe.procCTe.nProt;
            if (e.detEvento.nProt.empty()) {
                TCTeConsulta& c = *WebServices().Consulta;
                c.DefineCTeChave(e.chCTe);
                if (!c.Executa())
                    return Recusa(c.Msg);
                e.detEvento.nProt = c.nProt;
            }
        }
    }
    // One request per event: each is signed, validated and answered on its own.
    for (size_t i = 0; i < n; ++i) {
        // Indice tells the service which event to send. If index 2 fails, events 0 and 1 have
        // already been sent and are not undone.
        servico.Indice = i;
        if (!servico.Executa())
            return Recusa(servico.Msg);
    }
    return true;
}

// Modulo 11 with weights 2 to 9 repeating from the right. For 34 zeros and a final 1 the sum is 2,
// so the digit is 11 - 2 = 9; with a final 6 the sum is 12, the remainder 1 and the digit 0. Since
// 0 is also the failure result, callers tell the two apart by valido.
int TZxCTe::CalculaDigitoContingencia(std::string_view texto, bool& valido) {
    static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
    valido = false;
    int soma = 0;
    for (size_t i = 0; i < kPesos.size(); ++i) {
        if (i >= texto.size() || texto[i] < '0' || texto[i] > '9')
            return 0;
        soma += (texto[i] - '0') * (kPesos[i] - '0');
    }
    // The loop catches short text; this catches text longer than the weights.
    if (texto.size() != kPesos.size())
        return 0;
    valido = true;
    int resto = soma % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

// Joins 35 digits and appends their check digit: state 2, emission 1, taker's document 14, service
// value 14, two ICMS flags of 1 each, and day 2.
std::string TZxCTe::GeraDadosContingencia(const TCTe& cte) {
    std::string UF, CNPJCPF;
    int cMun = 0;
    auto usa = [&](const std::string& doc, const TEndereco& e) {
        CNPJCPF = doc;
        UF = e.UF;
        cMun = e.cMun;
    };
    // Picks the service taker: model 67 has its own group, a filled toma4 comes next, and
    // otherwise toma03 points to one of the parties, with the sender as default.
    if (cte.ide.mod == 67)
        usa(cte.toma.CNPJCPF, cte.toma.enderToma);
    else if (!cte.ide.toma4.CNPJCPF.empty())
        usa(cte.ide.toma4.CNPJCPF, cte.ide.toma4.enderToma);
    else
        switch (cte.ide.toma03.toma) {
            case tmExpedidor:
                usa(cte.exped.CNPJCPF, cte.exped.enderExped);
                break;
            case tmRecebedor:
                usa(cte.receb.CNPJCPF, cte.receb.enderReceb);
                break;
            case tmDestinatario:
                usa(cte.dest.CNPJCPF, cte.dest.enderDest);
                break;
            default:
                usa(cte.rem.CNPJCPF, cte.rem.enderReme);
                break;
        }
    bool exterior = UF == "EX";
    // A municipality code starts with its state code, so 3550308 gives "35"; a foreign taker gets
    // "99" and a zeroed document below.
    std::string s = exterior ? "99" : std::to_string(cMun).substr(0, 2);
    switch (cte.ide.tpEmis) {
        case teContingencia:
        case teDPEC:
            s += "2";
            break;
        case teFSDA:
            s += "5";
            break;
        default:
            s += "0";
    }
    // Pads on the left but never cuts, so an overlong field would shift the layout and fail the
    // 35-digit check.
    auto zeros = [](std::string t, size_t n) {
        return t.size() < n ? std::string(n - t.size(), '0') + t : t;
    };
    s += exterior ? std::string(14, '0') : zeros(SoDigitos(CNPJCPF), 14);
    // The separator is dropped, leaving cents: 1234.56 becomes 00000000123456.
    s += zeros(SoDigitos(cte.vPrest.vTPrest.Formata(2)), 14);
    s += cte.imp.ICMS.ICMS00.vICMS.Bruto() != 0 ? "1" : "2";
    s += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.Bruto() != 0 ? "1" : "2";
    s += NumeroComZeros(DecodificaDataHora(cte.ide.dhEmi).dia, 2);
    bool valido = false;
    s += std::to_string(CalculaDigitoContingencia(s, valido));
    return s;
}

}  // namespace zx::fiscal::cte

/*
 * Turns the settings and invoice data of the NF-e and NFC-e component into INI entries, folder
 * paths, web service addresses, schema file names, contingency digits and QR code texts. The
 * service, schema and QR code methods read the settings when called, so a change shows in the next
 * result. Service lookups start from a layout, which gives a service name and then an address or
 * schema. The component and its printed-layout object point at each other, and both destructors
 * undo that link.
 */
#include "fiscal/nfe/nfe_componente.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/gerador.h"
#include "platform/crypto/certificate.h"

namespace zx::fiscal {

namespace {

constexpr const char* kNFe = "NFe";
constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// Writes two digits per byte, so "J" (0x4A) gives "4A" or "4a". The loop variable is unsigned
// because a plain char above 127 may be negative and would index before the table.
std::string Hexadecimal(std::string_view texto, bool minusculas) {
    static const char* maiusculo = "0123456789ABCDEF";
    static const char* minusculo = "0123456789abcdef";
    const char* d = minusculas ? minusculo : maiusculo;
    std::string r;
    r.reserve(texto.size() * 2);
    for (unsigned char c : texto) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

// Empty, non-numeric and overlong texts all give 0, the same as a typed zero. The limit of 9
// digits keeps std::stoi within int; a ten-digit number could make it throw.
int NumeroOuZeroNFe(std::string_view t) {
    std::string d(Apara(t));
    if (d.empty() || !ContemSoDigitos(d) || d.size() > 9)
        return 0;
    return std::stoi(d);
}

}  // namespace

// ---- configuration

void TGeralConfNFe::DefineIdCSC(std::string_view v) {
    // Normalised before comparing, so "1" and "000001" are the same id. Text that is not a number
    // ends up as zero, which ObtemURLQRCode treats as not configured.
    std::string novo = NumeroComZeros(NumeroOuZeroNFe(v), 6);
    if (novo != idCSC_)
        idCSC_ = novo;
}

void TGeralConfNFe::DefineCSC(std::string_view v) {
    if (v != csc_)
        csc_ = std::string(Apara(v));
}

void TGeralConfNFe::GravaIni(TMemIniFile& ini) const {
    TGeralConf::GravaIni(ini);
    const std::string& s = Configuracoes->SessaoIni;
    ini.GravaTexto(s, "IdCSC", idCSC_);
    // The security code is a secret: sealed like the certificate's password.
    ini.GravaTexto(s, "CSC", Configuracoes->SeloSegredo(csc_));
    ini.GravaInteiro(s, "ModeloDF", modeloDF_);
    ini.GravaInteiro(s, "VersaoDF", VersaoDF);
    ini.GravaLogico(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
    ini.GravaInteiro(s, "VersaoQRCode", VersaoQRCode);
    ini.GravaLogico(s, "CamposFatObrigatorios", CamposFatObrigatorios);
    ini.GravaInteiro(s, "TagNT2018005", ForcarGerarTagRejeicao938);
}

void TGeralConfNFe::LeIni(const TMemIniFile& ini) {
    TGeralConf::LeIni(ini);
    const std::string& s = Configuracoes->SessaoIni;
    DefineIdCSC(ini.LeTexto(s, "IdCSC", idCSC_));
    // Read without a default because the value held is clear text, while AbreSegredo expects the
    // sealed form. An empty entry keeps the CSC already held.
    std::string csc = ini.LeTexto(s, "CSC");
    if (!csc.empty())
        DefineCSC(Configuracoes->AbreSegredo(csc));
    DefineModeloDF(static_cast<TdfeModeloDF>(ini.LeInteiro(s, "ModeloDF", modeloDF_)));
    VersaoDF = static_cast<TdfeVersaoDF>(ini.LeInteiro(s, "VersaoDF", VersaoDF));
    AtualizarXMLCancelado = ini.LeLogico(s, "AtualizarXMLCancelado", AtualizarXMLCancelado);
    VersaoQRCode = static_cast<TdfeVersaoQrCode>(ini.LeInteiro(s, "VersaoQRCode", VersaoQRCode));
    CamposFatObrigatorios = ini.LeLogico(s, "CamposFatObrigatorios", CamposFatObrigatorios);
    ForcarGerarTagRejeicao938 =
        static_cast<TForcarGeracaoTag>(ini.LeInteiro(s, "TagNT2018005", ForcarGerarTagRejeicao938));
}

// The default modelo 0 takes the name of the owner component's current model, or "NFe" when the
// settings have no owner.
std::string TArquivosConfNFe::ObtemPathNFe(TDateTime data, std::string_view CNPJ, int modelo) {
    std::string nome;
    if (modelo == 55)
        nome = "NFe";
    else if (modelo == 65)
        nome = "NFCe";
    else if (modelo == 0)
        nome = Configuracoes->Owner() ? Configuracoes->Owner()->ObtemNomeModeloDFe() : "NFe";
    return ObtemPath(PathNFe, nome, CNPJ, data, nome);
}

std::string TArquivosConfNFe::ObtemPathEvento(TdfeTipoEvento tipo, std::string_view CNPJ,
                                              TDateTime data) {
    return ObtemPathDeEvento(PathEvento, tipo, CNPJ, data);
}

std::string TArquivosConfNFe::ObtemPathInu(std::string_view CNPJ) {
    return ObtemPath(PathInu, "Inu", CNPJ);
}

void TArquivosConfNFe::GravaIni(TMemIniFile& ini) {
    TArquivosConf::GravaIni(ini);
    const std::string s = Configuracoes->SessaoIni;
    ini.GravaLogico(s, "SalvarEvento", SalvarEvento);
    ini.GravaLogico(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
    ini.GravaLogico(s, "EmissaoPathNFe", EmissaoPathNFe);
    ini.GravaLogico(s, "NormatizarMunicipios", NormatizarMunicipios);
    ini.GravaTexto(s, "PathNFe", PathNFe);
    ini.GravaTexto(s, "PathInu", PathInu);
    ini.GravaTexto(s, "PathEvento", PathEvento);
    ini.GravaTexto(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfNFe::LeIni(const TMemIniFile& ini) {
    TArquivosConf::LeIni(ini);
    const std::string s = Configuracoes->SessaoIni;
    SalvarEvento = ini.LeLogico(s, "SalvarEvento", SalvarEvento);
    SalvarApenasNFeProcessadas =
        ini.LeLogico(s, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
    EmissaoPathNFe = ini.LeLogico(s, "EmissaoPathNFe", EmissaoPathNFe);
    NormatizarMunicipios = ini.LeLogico(s, "NormatizarMunicipios", NormatizarMunicipios);
    PathNFe = ini.LeTexto(s, "PathNFe", PathNFe);
    PathInu = ini.LeTexto(s, "PathInu", PathInu);
    PathEvento = ini.LeTexto(s, "PathEvento", PathEvento);
    PathArquivoMunicipios = ini.LeTexto(s, "PathArquivoMunicipios", PathArquivoMunicipios);
}

TConfiguracoesNFe::TConfiguracoesNFe(TZxDFe* owner) : TConfiguracoes(owner) {
    SessaoIni = kNFe;
}

// Must build a TGeralConfNFe or a class derived from it, because Geral() downcasts with an
// unchecked static_cast. CriaArquivos is bound to TArquivosConfNFe in the same way.
std::unique_ptr<TGeralConf> TConfiguracoesNFe::CriaGeral() {
    return std::make_unique<TGeralConfNFe>(this);
}

std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CriaArquivos() {
    return std::make_unique<TArquivosConfNFe>(this);
}

// ---- component

TZxNFe::TZxNFe() {
    // Called in this body, where virtual calls already reach overrides such as CriaConfiguracoes;
    // from a base class constructor they would not.
    Inicializa();
    Configuracoes().WebServices().RecursoServicos = "ZxNFeServicos";
}

TZxNFe::~TZxNFe() {
    // Unlinked first so that the layout object keeps no pointer to a destroyed component. The
    // notes are cleared below while the component is still whole, since each NotaFiscal holds
    // references to it and its settings.
    DefineDANFE(nullptr);
    webServices_.reset();
    NotasFiscais.Clear();
}

// Keeps the link one to one. With A linked to d1 and B to d2, A.DefineDANFE(d2) clears d1's
// pointer, makes B drop d2 and points d2 at A. Null only unlinks; nothing is deleted.
void TZxNFe::DefineDANFE(TZxNFeDANFEVinculo* danfe) {
    if (danfe == danfe_)
        return;
    TZxNFeDANFEVinculo* antigo = danfe_;
    danfe_ = danfe;
    if (antigo && antigo->zxnfe_ == this)
        antigo->zxnfe_ = nullptr;
    if (danfe) {
        if (danfe->zxnfe_ && danfe->zxnfe_ != this)
            danfe->zxnfe_->DefineDANFE(nullptr);
        // Has to come last, because the previous component's DefineDANFE(nullptr) sets this same
        // pointer to null.
        danfe->zxnfe_ = this;
    }
}

TZxNFeDANFEVinculo::~TZxNFeDANFEVinculo() {
    if (zxnfe_)
        zxnfe_->DefineDANFE(nullptr);
}

void TZxNFeDANFEVinculo::DefineZxNFe(TZxNFe* componente) {
    if (componente == zxnfe_)
        return;
    // This call resets zxnfe_ to null, so a null argument needs nothing more and DefineDANFE below
    // finds no earlier component to detach.
    if (zxnfe_)
        zxnfe_->DefineDANFE(nullptr);
    if (componente)
        componente->DefineDANFE(this);
}

std::unique_ptr<TConfiguracoes> TZxNFe::CriaConfiguracoes() {
    return std::make_unique<TConfiguracoesNFe>(this);
}

void TZxNFe::DefineStatus(TdfeStatusNFe s) {
    if (s == status_)
        return;
    // Stored before the event, so a handler that calls Status() sees the new value.
    status_ = s;
    if (OnStatusChange)
        OnStatusChange(*this);
}

std::string TZxNFe::ObtemNomeModeloDFe() const {
    return std::string(NomeDoModeloDF(Configuracoes().Geral().ModeloDF()));
}

std::string TZxNFe::ObtemNameSpaceURI() const {
    return std::string(kNamespaceNFe);
}

// Gives an empty string both for an unknown service and for a layout without a schema;
// ObtemArquivoSchemaLayout passes that on as an empty file name.
std::string TZxNFe::ObtemNomeSchemaServico(std::string_view servico) const {
    bool ok = false;
    TdfeLayoutNFe layout = LayoutNFeDoServico(ok, servico);
    if (!ok)
        return {};
    TSchemaNFe schema = SchemaDoLayoutNFe(layout);
    return schema == schErro ? std::string() : std::string(NomeDoSchemaNFe(schema));
}

bool TZxNFe::CStatConfirmado(int cStat) {
    switch (cStat) {
        case 100:
        case 110:
        case 150:
        case 301:
        case 302:
        case 303:
            return true;
        default:
            return false;
    }
}

bool TZxNFe::CStatProcessado(int cStat) {
    return CStatConfirmado(cStat);
}

bool TZxNFe::CStatCancelado(int cStat) {
    return cStat == 101 || cStat == 151 || cStat == 155;
}

// Relies on the order of the TdfeVersaoDF values. From ve310 on the one exception is NFC-e in
// ve310 for state code 13; the same state in ve400 gives true.
bool TZxNFe::UsaAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int codigoUF) {
    if (versao < ve310)
        return false;
    return !(modelo == moNFCe && versao == ve310 && codigoUF == 13);
}

void TZxNFe::ObtemDadosServicoLayout(TdfeLayoutNFe layout, double& versao, std::string& URL,
                                     std::string& servicoNS, std::string& soapAction) {
    TConfiguracoesNFe& c = Configuracoes();
    // In the two SVC contingency modes the address is looked up under the SVC name instead of the
    // configured state.
    std::string uf = c.WebServices().UF();
    if (c.Geral().FormaEmissao == teSVCAN)
        uf = "SVC-AN";
    else if (c.Geral().FormaEmissao == teSVCRS)
        uf = "SVC-RS";
    versao = NumeroDaVersaoDF(c.Geral().VersaoDF);
    URL.clear();
    servicoNS.clear();
    soapAction.clear();
    ObtemDadosServico(ObtemNomeModeloDFe(), uf, c.WebServices().Ambiente,
                      ServicoDoLayoutNFe(layout), versao, URL, servicoNS, soapAction);
}

std::string TZxNFe::ObtemVersaoServicoLayout(TdfeLayoutNFe layout) {
    TConfiguracoesNFe& c = Configuracoes();
    double v =
        ObtemVersaoDoServico(ObtemNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                             ServicoDoLayoutNFe(layout), NumeroDaVersaoDF(c.Geral().VersaoDF));
    return FormataDouble(v, 2);
}

std::string TZxNFe::ObtemArquivoSchemaLayout(TdfeLayoutNFe layout, double versao) {
    std::string nome = ObtemNomeSchemaServico(ServicoDoLayoutNFe(layout));
    if (nome.empty())
        return {};
    return ObtemArquivoSchema(nome, versao);
}

std::string TZxNFe::ObtemArquivoSchemaEvento(TSchemaNFe schema, double versao) {
    if (versao == 0)
        return {};
    std::string r = Configuracoes().Arquivos().PathSchemas();
    // An empty folder gets no slash, which would turn the relative file name into one at the root.
    if (!r.empty() && r.back() != '/')
        r += '/';
    r += SchemaDoEventoNFe(schema);
    // The EPEC details have one schema per model, named after it: e110140NFe, e110140NFCe.
    if (schema == schEnvEPEC)
        r += ObtemNomeModeloDFe();
    return r + "_v" + FormataDouble(versao, 2) + ".xsd";
}

// Joins state (2 digits), emission type (1), recipient document (14), total in centavos (14), ICMS
// flag (1), ST flag (1) and day of issue (2), then adds a modulo 11 check digit: 36 digits in all.
std::string TZxNFe::GeraDadosContingencia(const TNFe& n) {
    bool exterior = n.dest.enderDest.UF == kUFExterior;
    // An outgoing note takes the recipient's state and an incoming one the issuer's, from the
    // first two digits of the municipality code: 3550308 gives 35. A recipient abroad gives 99 in
    // both directions.
    std::string uf;
    if (exterior)
        uf = "99";
    else
        uf = std::to_string(n.ide.tpNF == toSaida ? n.dest.enderDest.cMun : n.emit.enderEmit.cMun)
                 .substr(0, 2);
    std::string tipo = "0";
    if (n.ide.tpEmis == teContingencia || n.ide.tpEmis == teFSDA || n.ide.tpEmis == teSVCAN ||
        n.ide.tpEmis == teSVCRS)
        tipo = std::string(TipoEmissaoParaTexto(n.ide.tpEmis));
    // An 11-digit CPF gets three zeros on the left; a recipient abroad becomes 14 zeros.
    std::string doc = exterior ? std::string(14, '0') : std::string(Apara(n.dest.CNPJouCPF));
    if (doc.size() < 14)
        doc.insert(0, 14 - doc.size(), '0');
    doc = doc.substr(0, 14);
    // Rounds halves away from zero, where the division alone would cut them off: a raw 123450
    // gives (123450 + 50) / 100 = 1235, and -123450 gives -1235.
    int64_t centavos =
        (n.total.ICMSTot.vNF.Bruto() + (n.total.ICMSTot.vNF.Bruto() >= 0 ? 50 : -50)) / 100;
    std::string total = std::to_string(centavos);
    if (total.size() < 14)
        total.insert(0, 14 - total.size(), '0');
    total = total.substr(total.size() - 14);
    std::string dia = NumeroComZeros(DecodificaDataHora(n.ide.dhEmi).dia, 2);
    std::string s = uf + tipo + doc + total + (n.total.ICMSTot.vICMS.Bruto() != 0 ? "1" : "2") +
                    (n.total.ICMSTot.vST.Bruto() != 0 ? "1" : "2") + dia;
    // Read from the right, the weights run from 2 to 9 and start again, one for each of the 35
    // digits.
    static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
    int digito = 0;
    if (s.size() == 35 && ContemSoDigitos(s)) {
        int soma = 0;
        for (size_t i = 0; i < 35; ++i)
            soma += (s[i] - '0') * (kPesos[i] - '0');
        int resto = soma % 11;
        // A remainder of 4 gives 7. Remainders 0 and 1 would give 11 and 10, which do not fit in
        // one digit, so they give 0.
        digito = resto <= 1 ? 0 : 11 - resto;
    }
    return s + std::to_string(digito);
}

// Under ve400 the setting is raised to at least veqr100, so the default veqr000 becomes veqr100.
// Any other layout version gives veqr000, whatever is configured.
TdfeVersaoQrCode TZxNFe::ObtemVersaoQRCode(TdfeVersaoQrCode configurada, TdfeVersaoDF versao) {
    if (versao == ve400)
        return configurada > veqr100 ? configurada : veqr100;
    return veqr000;
}

std::string TZxNFe::ObtemURLQRCode(int codigoUF, TdfeTipoAmbiente ambiente, std::string_view chave,
                                   std::string_view documentoDestinatario, TDateTime dhEmi,
                                   Currency vNF, Currency vICMS, std::string_view digestValue,
                                   double versao, std::string_view fusoEmi) {
    const TGeralConfNFe& g = Configuracoes().Geral();
    // A code built from the key would be a guess anyone can repeat: refuse instead.
    if (g.CSC().empty() || NumeroOuZeroNFe(g.IdCSC()) == 0)
        throw EZxNFeException(
            "CSC e Id do CSC da NFC-e não configurados: informe os valores fornecidos pela "
            "SEFAZ em Configurações da Empresa, Vendas, Nota Fiscal, página NFCe, botão \"CSC da "
            "NFC-e\", para gerar o QR Code");
    bool ok = false;
    TdfeVersaoDF versaoDF = VersaoDFDoNumero(ok, versao);
    // An unrecognised versao counts as ve200, which leads to veqr000 and the form with named
    // parameters.
    TdfeVersaoQrCode qr = ObtemVersaoQRCode(g.VersaoQRCode, ok ? versaoDF : ve200);
    std::string uf = ConverteCodigoEmUF(codigoUF);
    ConfiguracaoFusoHorario().Assign(Configuracoes().WebServices().TimeZoneConf);
    std::string base;
    try {
        base = ObtemURLDoServico("NFCe", uf, ambiente, "URL-QRCode", NumeroDaVersaoQRCode(qr));
    } catch (const EZxDFeException&) {
        // A missing address leaves the base empty; the code itself is still made.
    }
    std::string key = SoDigitos(chave);
    std::string dest(Apara(documentoDestinatario));
    bool minusculas = codigoUF == 35 || codigoUF == 41 || codigoUF == 50;
    std::string dh =
        Hexadecimal(DataHoraXMLDaUF(dhEmi, uf, fusoEmi), minusculas);
    // Encodes the characters of the digest text as they come, without decoding them first: "J4="
    // gives 4A343D.
    std::string dig = Hexadecimal(digestValue, minusculas);
    std::string csc = g.CSC();
    int id = NumeroOuZeroNFe(g.IdCSC());
    // Id 1 is written "1" for veqr200 and "000001" otherwise. The same text goes into the hash and
    // the address, so the two must not differ.
    std::string token = qr == veqr200 ? std::to_string(id) : NumeroComZeros(id, 6);
    std::string amb = std::string(TipoAmbienteParaTexto(ambiente));
    std::string params;
    // The hash is taken over this exact text, so changing the order, a separator or a number
    // format changes the hash too.
    if (qr != veqr200) {
        params = "chNFe=" + key + "&nVersao=100&tpAmb=" + amb;
        if (!dest.empty())
            params += "&cDest=" + dest;
        params += "&dhEmi=" + dh + "&vNF=" + vNF.Formata(2) + "&vICMS=" + vICMS.Formata(2) +
                  "&digVal=" + dig + "&cIdToken=";
    } else {
        params = key + "|2|" + amb + "|";
        // Keys with emission type 9 also carry the day, total and digest, as in
        // key|2|1|05|total|digest|. Both forms end in a separator, so the token can follow
        // directly.
        if (TipoEmissaoDaChave(key) == 9)
            params += NumeroComZeros(DecodificaDataHora(dhEmi).dia, 2) + "|" + vNF.Formata(2) +
                      "|" + dig + "|";
    }
    // The CSC enters the hash input but not the returned text, and the base address stays out of
    // the hash. These digits are uppercase even for the states that use lowercase above.
    std::string hash = Hexadecimal(crypto::sha1(params + token + csc), false);
    // The base may already hold a query, in which case the parameters are joined with "&". An
    // empty base gives a text that starts with "?".
    if (qr != veqr200)
        return base + (base.find('?') != std::string::npos ? "&" : "?") + params + token +
               "&cHashQRCode=" + hash;
    return base + (base.find("?p=") != std::string::npos ? "" : "?p=") + params + token + "|" +
           hash;
}

// Resolves the version as ObtemURLQRCode does, so both addresses belong to the same QR code
// version. An EZxDFeException from the lookup is not caught here and reaches the caller.
std::string TZxNFe::ObtemURLConsultaNFCe(int codigoUF, TdfeTipoAmbiente ambiente, double versao) {
    bool ok = false;
    TdfeVersaoDF versaoDF = VersaoDFDoNumero(ok, versao);
    TdfeVersaoQrCode qr =
        ObtemVersaoQRCode(Configuracoes().Geral().VersaoQRCode, ok ? versaoDF : ve200);
    return ObtemURLDoServico("NFCe", ConverteCodigoEmUF(codigoUF), ambiente, "URL-ConsultaNFCe",
                             NumeroDaVersaoQRCode(qr));
}

}  // namespace zx::fiscal

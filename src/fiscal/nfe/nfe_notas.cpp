#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {

namespace {

// The values of the signature as found in the signed text: the one the signer put last in the
// NFe, found from the end without reading the rest of the document again.
void LeAssinatura(std::string_view xml, TSignature& s) {
    static constexpr std::string_view kInicio = "<Signature";
    std::string_view sig;
    for (size_t p = xml.size(); p > 0;) {
        const void* q = memrchr(xml.data(), '<', p);
        if (!q)
            break;
        p = static_cast<size_t>(static_cast<const char*>(q) - xml.data());
        std::string_view resto = xml.substr(p);
        if (resto.starts_with(kInicio) && resto.size() > kInicio.size() &&
            (resto[kInicio.size()] == ' ' || resto[kInicio.size()] == '>')) {
            sig = resto;
            break;
        }
    }
    size_t ref = sig.find("Reference URI=");
    s.URI = ref == std::string_view::npos ? std::string() : ExtraiURI(sig.substr(ref), "URI");
    s.DigestValue = TextoEntreTags(sig, "DigestValue");
    s.SignatureValue = TextoEntreTags(sig, "SignatureValue");
    s.X509Certificate = TextoEntreTags(sig, "X509Certificate");
}

}  // namespace

NotaFiscal::NotaFiscal(TZxNFe& componente)
    : nfe_(std::make_unique<TNFe>()),
      escritor_(std::make_unique<TNFeW>(*nfe_)),
      leitor_(std::make_unique<TNFeR>(*nfe_)),
      NFe(*nfe_),
      EscritorNFe(*escritor_),
      LeitorNFe(*leitor_),
      ConfiguracoesNFe(componente.Configuracoes()),
      componente_(componente) {
    const TConfiguracoesNFe& c = ConfiguracoesNFe;
    NFe.ide.mod = c.Geral().ModeloDFCodigo();
    NFe.infNFe.versao = NumeroDaVersaoDF(c.Geral().VersaoDF);
    NFe.ide.tpNF = toSaida;
    NFe.ide.indPag = cpVista;
    NFe.ide.verProc = "ZxNFe";
    NFe.ide.tpAmb = c.WebServices().Ambiente;
    NFe.ide.tpEmis = c.Geral().FormaEmissao;
    if (componente.DANFE())
        NFe.ide.tpImp = componente.DANFE()->TipoDANFE();
    NFe.emit.enderEmit.xPais = "BRASIL";
    NFe.emit.enderEmit.cPais = 1058;
    NFe.emit.enderEmit.nro = "SEM NUMERO";
    NFe.dest.enderDest.xPais = "BRASIL";
    NFe.dest.enderDest.cPais = 1058;
}

NotaFiscal::~NotaFiscal() = default;

std::string NotaFiscal::MontaTexto(size_t& declaracao) {
    TConfiguracoesNFe& c = ConfiguracoesNFe;
    TGeradorOpcoes& o = EscritorNFe.Gerador.Opcoes;
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    EscritorNFe.Opcoes.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    EscritorNFe.Opcoes.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    EscritorNFe.Opcoes.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
    EscritorNFe.Opcoes.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
    EscritorNFe.Opcoes.GerarTXTSimultaneamente = false;
    ConfiguracaoFusoHorario().Assign(c.WebServices().TimeZoneConf);
    EscritorNFe.IdCSRT = c.RespTec().IdCSRT;
    EscritorNFe.CSRT = c.RespTec().CSRT;

    // The signature is put back unindented: whitespace inside SignedInfo would change what was
    // signed, and an indented document must still verify.
    EscritorNFe.Opcoes.GerarTagAssinatura = taNunca;
    EscritorNFe.MontaXML();
    const std::string& escrito = EscritorNFe.Gerador.ArquivoFormatoXML;
    std::string_view assinatura;
    size_t fim = std::string::npos;
    const TSignature& s = NFe.signature;
    if (!s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty()) {
        NFe.signature.URI = "#" + NFe.infNFe.Id;
        NFe.signature.Gerador.Opcoes.IdentarXML = false;
        NFe.signature.MontaXML();
        fim = escrito.rfind("</NFe>");
        if (fim != std::string::npos)
            assinatura = NFe.signature.Gerador.ArquivoFormatoXML;
    }
    Alertas.clear();
    for (const std::string& a : EscritorNFe.Gerador.ListaDeAlertas)
        Alertas += a + "\n";

    // The text as ConverteXMLParaUTF8 gives it, in one allocation.
    std::string_view inicio = std::string_view(escrito).substr(0, 50);
    std::string comeco;
    if (fim < 50) {
        comeco = escrito.substr(0, fim);
        comeco += assinatura;
        comeco += std::string_view(escrito).substr(fim);
        inicio = std::string_view(comeco).substr(0, 50);
    }
    declaracao = DeclaraUTF8(inicio) ? 0 : kDeclaracaoUTF8.size();
    std::string texto;
    texto.reserve(declaracao + escrito.size() + assinatura.size());
    texto.append(kDeclaracaoUTF8.substr(0, declaracao));
    if (fim == std::string::npos) {
        texto += escrito;
    } else {
        texto.append(escrito, 0, fim);
        texto += assinatura;
        texto.append(escrito, fim);
    }
    return texto;
}

void NotaFiscal::RenomeiaSeMudou(std::string_view texto) {
    if (!NomeArquivoXML.empty() && texto != ultimoGerado_) {
        std::string pasta = std::filesystem::path(NomeArquivoXML).parent_path().string();
        NomeArquivoXML = CalculaNomeArquivoCompleto({}, pasta);
    }
}

std::string NotaFiscal::GeraXML() {
    size_t declaracao = 0;
    std::string gerado = MontaTexto(declaracao);
    const std::string_view texto = std::string_view(gerado).substr(declaracao);
    RenomeiaSeMudou(texto);
    ultimoGerado_.assign(texto);
    XMLGerado = std::move(gerado);
    XMLAssinado = XMLEstaAssinado(XMLGerado) ? XMLGerado : std::string();
    return XMLGerado;
}

void NotaFiscal::Assina() {
    TDFeSSL& ssl = componente_.ProvedorSSL();
    if (!ssl.OnAntesDeAssinar)
        ssl.ValidaCNPJCertificado(NFe.emit.CNPJouCPF);
    // Sign last: the text stored is exactly the one signed. For an NFC-e a first signature
    // gives the digest the QR code needs, and the document with its QR code is signed again.
    NFe.signature = TSignature();
    NFe.infNFeSupl = TinfNFeSupl();
    std::string assinado, gerado;
    size_t declaracao = 0;
    // Generated and signed straight from the writer's text: what GeraXML would keep of it is
    // kept only when the signing fails.
    auto assinaGerado = [&] {
        gerado = MontaTexto(declaracao);
        RenomeiaSeMudou(std::string_view(gerado).substr(declaracao));
        assinado = ssl.Assinar(gerado, "NFe", "infNFe");
        LeAssinatura(assinado, NFe.signature);
    };
    try {
        assinaGerado();
        if (NFe.ide.mod == 65) {
            ultimoGerado_.assign(std::string_view(gerado).substr(declaracao));
            AdicionaQRCode();
            NFe.signature = TSignature();
            assinaGerado();
        }
    } catch (...) {
        // Nothing half-signed stays behind; the text generated last is, as GeraXML leaves it.
        NFe.signature = TSignature();
        NFe.infNFeSupl = TinfNFeSupl();
        if (!gerado.empty()) {
            ultimoGerado_.assign(std::string_view(gerado).substr(declaracao));
            XMLGerado = std::move(gerado);
        }
        XMLAssinado.clear();
        throw;
    }
    XMLGerado = ConverteXMLParaUTF8(std::move(assinado));
    XMLAssinado = XMLEstaAssinado(XMLGerado) ? XMLGerado : std::string();
    ultimoGerado_ = XMLGerado;

    TArquivosConfNFe& a = ConfiguracoesNFe.Arquivos();
    if (a.Salvar && !a.SalvarApenasNFeProcessadas) {
        std::string nome = NomeArquivoXML.empty() ? CalculaNomeArquivoCompleto() : NomeArquivoXML;
        componente_.GravaArquivo(nome, XMLAssinado, {}, true);
    }
}

void NotaFiscal::Valida() {
    // Without the authority's packages the document still goes out, unvalidated.
    if (!componente_.SchemasDisponiveis()) {
        componente_.RegistraSemValidacao();
        return;
    }
    std::string xml = XMLAssinado.empty() ? XMLGerado : XMLAssinado;
    double versao = NFe.infNFe.ObtemVersao();
    bool ok = false;
    TdfeVersaoDF versaoDF = VersaoDFDoNumero(ok, versao);
    TdfeModeloDF modelo = NFe.ide.mod == 65 ? moNFCe : moNFe;
    TdfeLayoutNFe layout = TZxNFe::UsaAutorizacao(ok ? versaoDF : ve200, modelo, NFe.ide.cUF)
                               ? lyAutorizacao
                               : lyRecepcao;
    // Only the NFe element: an nfeProc wrapper and its protocol are left out.
    std::string declaracao;
    size_t a = xml.find("<?");
    size_t b = a == std::string::npos ? a : xml.find("?>", a);
    if (b != std::string::npos)
        declaracao = xml.substr(a, b + 2 - a);
    std::string corpo;
    size_t ini = xml.find("<NFe xmlns");
    if (ini != std::string::npos) {
        ini += 10;
        size_t fim = xml.find("</NFe>", ini);
        corpo = xml.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    }
    std::string texto = declaracao + "<NFe xmlns" + corpo + "</NFe>";

    std::string schema = componente_.ObtemArquivoSchemaLayout(layout, versao);
    std::string msg;
    if (componente_.ValidaSchema(texto, schema, msg))
        return;
    ErroValidacao =
        "Falha na validação dos dados da nota: " + std::to_string(NFe.ide.nNF) + "\r\n" + Alertas;
    ErroValidacaoCompleto = ErroValidacao + "\r\n" + msg;
    throw EZxNFeException(ConfiguracoesNFe.Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                                    : ErroValidacao);
}

void NotaFiscal::AdicionaQRCode() {
    double versao = NFe.infNFe.ObtemVersao();
    std::string doc = !Apara(NFe.dest.idEstrangeiro).empty()
                          ? std::string(Apara(NFe.dest.idEstrangeiro))
                          : std::string(Apara(NFe.dest.CNPJouCPF));
    NFe.infNFeSupl.qrCode = componente_.ObtemURLQRCode(
        NFe.ide.cUF, NFe.ide.tpAmb, ObtemNumID(), doc, NFe.ide.dhEmi, NFe.total.ICMSTot.vNF,
        NFe.total.ICMSTot.vICMS, NFe.signature.DigestValue, versao, NFe.ide.dhEmiFuso);
    if (versao >= 4)
        NFe.infNFeSupl.urlChave =
            componente_.ObtemURLConsultaNFCe(NFe.ide.cUF, NFe.ide.tpAmb, versao);
}

bool NotaFiscal::CarregaXML(std::string_view texto) {
    DefineXMLGerado(texto);
    // The reader resolves the entities of each field and requires the layout's namespace, so
    // the text goes to it as it is.
    LeitorNFe.Leitor.AtribuiArquivo(std::string(texto));
    LeitorNFe.LeXML();
    ultimoGerado_.clear();
    return true;
}

bool NotaFiscal::GravaXML(std::string_view nomeArquivo, std::string_view pasta) {
    if (XMLGerado.empty())
        GeraXML();
    NomeArquivoXML = CalculaNomeArquivoCompleto(nomeArquivo, pasta);
    return componente_.GravaArquivo(NomeArquivoXML, XMLGerado, {}, true);
}

std::string NotaFiscal::CalculaNomeArquivo() const {
    std::string id = ObtemNumID();
    if (id.empty())
        throw EZxNFeException("ID Inválido. Impossível Salvar XML");
    return id + "-nfe.xml";
}

std::string NotaFiscal::CalculaPathArquivo() {
    TArquivosConfNFe& a = ConfiguracoesNFe.Arquivos();
    std::string pasta =
        a.ObtemPathNFe(a.EmissaoPathNFe ? NFe.ide.dhEmi : DataHoraLocalAtual(), NFe.emit.CNPJouCPF, NFe.ide.mod);
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    return pasta;
}

std::string NotaFiscal::CalculaNomeArquivoCompleto(std::string_view nomeArquivo,
                                                   std::string_view pasta) {
    std::string nome = nomeArquivo.empty() ? CalculaNomeArquivo() : std::string(nomeArquivo);
    if (!std::filesystem::path(nome).parent_path().empty())
        return nome;
    if (pasta.empty())
        return CalculaPathArquivo() + nome;
    std::string p(pasta);
    if (p.back() != '/')
        p += '/';
    return p + nome;
}

std::string NotaFiscal::ObtemNumID() const {
    return SoDigitos(NFe.infNFe.Id);
}

std::string NotaFiscal::ObtemXMLAssinado() {
    if (XMLAssinado.empty())
        Assina();
    return XMLAssinado;
}

void NotaFiscal::DefineXMLGerado(std::string_view texto) {
    XMLGerado = ConverteXMLParaUTF8(texto);
    XMLAssinado = XMLEstaAssinado(XMLGerado) ? XMLGerado : std::string();
}

int NotaFiscal::ObtemCStat() const {
    return NFe.procNFe.cStat;
}

std::string NotaFiscal::ObtemMsg() const {
    return NFe.procNFe.xMotivo;
}

bool NotaFiscal::Confirmada() const {
    return TZxNFe::CStatConfirmado(NFe.procNFe.cStat);
}

bool NotaFiscal::Processada() const {
    return TZxNFe::CStatProcessado(NFe.procNFe.cStat);
}

namespace {

TZxNFeDANFEVinculo& DANFEPara(TZxNFe& componente, const TNFe& nfe) {
    if (!componente.DANFE())
        throw EZxNFeException(std::string("Componente DA") + (nfe.ide.mod == 65 ? "NFCe" : "NFe") +
                              " não associado.");
    return *componente.DANFE();
}

}  // namespace

void NotaFiscal::Imprime() {
    DANFEPara(componente_, NFe).ImprimirDANFE(&NFe);
}

void NotaFiscal::ImprimePDF() {
    DANFEPara(componente_, NFe).ImprimirDANFEPDF(&NFe);
}

void TNotasFiscais::VerificaDANFE() const {
    if (!ComponenteNFe.DANFE())
        throw EZxNFeException("Componente DANFE não associado.");
}

void TNotasFiscais::ImprimeDANFE() {
    VerificaDANFE();
    ComponenteNFe.DANFE()->ImprimirDANFE();
}

void TNotasFiscais::ImprimeDANFEPDF() {
    VerificaDANFE();
    ComponenteNFe.DANFE()->ImprimirDANFEPDF();
}

NotaFiscal& TNotasFiscais::Adiciona() {
    itens_.push_back(std::make_unique<NotaFiscal>(ComponenteNFe));
    return *itens_.back();
}

void TNotasFiscais::Assina() {
    for (auto& n : itens_)
        n->Assina();
}

namespace {

// The local name of the tag whose name starts at `p`: "NFe" of "<ns2:NFe ...>".
std::string_view NomeLocal(std::string_view t, size_t p) {
    size_t q = p;
    while (q < t.size() && t[q] != '>' && t[q] != '/' && t[q] != ' ' && t[q] != '\t' &&
           t[q] != '\r' && t[q] != '\n')
        ++q;
    std::string_view nome = t.substr(p, q - p);
    const size_t dp = nome.find(':');
    return dp == std::string_view::npos ? nome : nome.substr(dp + 1);
}

// Offset past the first closing tag of `nome` at or after `de`, with a namespace prefix or
// without (</NFe>, </ns2:NFe>); npos when none.
size_t FimDaEtiqueta(std::string_view t, std::string_view nome, size_t de) {
    for (size_t p = t.find("</", de); p != std::string_view::npos; p = t.find("</", p + 2))
        if (NomeLocal(t, p + 2) == nome) {
            const size_t gt = t.find('>', p);
            return gt == std::string_view::npos ? gt : gt + 1;
        }
    return std::string_view::npos;
}

// Offset of the first start tag of `nome` at or after `de`, prefixed or not; npos when none.
size_t InicioDaEtiqueta(std::string_view t, std::string_view nome, size_t de) {
    for (size_t p = t.find('<', de); p != std::string_view::npos; p = t.find('<', p + 1))
        if (NomeLocal(t, p + 1) == nome)
            return p;
    return std::string_view::npos;
}

// The local name of the root element, past the declaration, comments and instructions.
std::string_view RaizDoTexto(std::string_view t) {
    for (size_t p = t.find('<'); p != std::string_view::npos; p = t.find('<', p + 1))
        if (p + 1 < t.size() && t[p + 1] != '?' && t[p + 1] != '!')
            return NomeLocal(t, p + 1);
    return {};
}

// Where the first document (nfeProc, procNFe or a bare NFe) starts; npos when none.
size_t InicioDeDocumento(std::string_view t) {
    size_t r = std::string_view::npos;
    for (std::string_view nome : {"nfeProc", "procNFe", "NFe"})
        r = std::min(r, InicioDaEtiqueta(t, nome, 0));
    return r;
}

}  // namespace

bool TNotasFiscais::CarregaTexto(std::string_view entrada, bool gerar) {
    // A supplier's file declared ISO-8859-1 is read as the UTF-8 it stands for.
    std::string texto = XMLEmUTF8(std::string(entrada));
    std::string inicio = texto.substr(0, 50);
    for (char& c : inicio)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t enc = inicio.find("encoding");
    if (enc != std::string::npos && inicio.find("utf-8", enc) != std::string::npos) {
        size_t a = texto.find("<?");
        size_t b = a == std::string::npos ? a : texto.find("?>", a);
        if (b != std::string::npos)
            texto.erase(a, b + 2 - a);
    }
    // A batch is cut into its documents; each keeps the namespace the envelope gave it.
    std::string nsLote;
    bool envelope = false;
    if (std::optional<EnvelopeDeLote> lote = EnvelopeDoLote(texto, "NFe")) {
        nsLote = std::move(lote->ns);
        texto.erase(0, lote->inicio);
    } else if (const std::string_view raiz = RaizDoTexto(texto);
               !raiz.empty() && raiz != "NFe" && raiz != "nfeProc" && raiz != "procNFe") {
        // Whole documents inside an envelope of some other program's: each is taken as it
        // stands, the envelope left out.
        envelope = true;
    }
    size_t fimNFe;
    while (true) {
        if (envelope) {
            const size_t inicio = InicioDeDocumento(texto);
            if (inicio == std::string::npos)
                break;
            texto.erase(0, inicio);
        }
        if ((fimNFe = FimDaEtiqueta(texto, "NFe", 0)) == std::string::npos)
            break;
        // A document ends at its own </NFe>, or at the end of the envelope that holds it;
        // an envelope further on belongs to a later document. Tags may carry prefixes.
        size_t fim = fimNFe;
        for (std::string_view envelope : {"nfeProc", "procNFe"}) {
            size_t e = FimDaEtiqueta(texto, envelope, fim);
            if (e != std::string::npos && InicioDaEtiqueta(texto, "NFe", fim) > e) {
                fim = e;
                break;
            }
        }
        std::string documento = texto.substr(0, fim);
        texto = std::string(Apara(std::string_view(texto).substr(fim)));
        // The whole text is UTF-8 by now: a later document's own declaration no longer holds.
        if (documento.compare(0, 5, "<?xml") == 0 && documento.find("?>") != std::string::npos)
            documento.erase(0, documento.find("?>") + 2);
        documento = DocumentoComNamespace(documento, nsLote);
        NotaFiscal& n = Adiciona();
        n.CarregaXML(documento);
        n.VerificacaoAssinatura = VerificaAssinaturaDFe(documento);
        // The protocol the file carries must be about that signature: a document re-signed
        // under its original protocol, or a protocol naming another key, does not verify. The
        // chain of the signer's certificate is judged where a document from outside is taken.
        TVerificacaoAssinatura& v = n.VerificacaoAssinatura;
        if (const TProtocoloDFe p = ProtocoloDoDFe(documento); v.Verificada() && p.Presente) {
            if (std::string motivo = ConfereProtocoloDFe(v.Chave, v.DigestValue, p.Chave, p.digVal);
                !motivo.empty()) {
                v.Situacao = saProtocoloNaoConfere;
                v.Motivo = std::move(motivo);
            }
        }
        if (gerar)
            n.GeraXML();
    }
    return !itens_.empty();
}

bool TNotasFiscais::CarregaArquivo(const std::string& arquivo, bool gerar) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in)
        throw EZxNFeException("Arquivo não encontrado: " + arquivo);
    std::ostringstream ss;
    ss << in.rdbuf();
    size_t antes = itens_.size();
    bool r = CarregaTexto(ss.str(), gerar);
    for (size_t i = antes; i < itens_.size(); ++i)
        itens_[i]->NomeArquivoXML = arquivo;
    return r;
}

void TNotasFiscais::Valida() {
    for (auto& n : itens_)
        n->Valida();
}

}  // namespace zx::fiscal

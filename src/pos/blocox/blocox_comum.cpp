/*
 * Supplies what the document builders share: enumeration texts, number format, the outer XML frame
 * and the file save. A build starts with IniciaDocumento, adds its elements to the common
 * generator and ends with ConcluiDocumento, which fills the original text and, when asked, the
 * signed one. Saving then relies on the signed text being empty for an unsigned build.
 */
#include "pos/blocox/blocox_comum.h"

#include <fstream>

#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/xml/conversao_tabela.h"
#include "fiscal/xml/moeda.h"
#include "pos/blocox/blocox_componente.h"

namespace zx::pos::blocox {

namespace comum_blocox {

using fiscal::ParCodigo;

// The written texts come from these tables, so a new enumeration value needs its pair here;
// without one its text is empty.
constexpr ParCodigo<TZxBlocoX_TipoCodigo> kTiposCodigo[] = {
    {"GTIN", tpcGTIN}, {"EAN", tpcEAN}, {"Proprio", tpcProprio}};
constexpr ParCodigo<TZxBlocoX_SituacaoTributaria> kSituacoesTributarias[] = {
    {"Isento", stIsento},
    {"Nao tributado", stNaoTributado},
    {"Substituicao tributaria", stSubstituicaoTributaria},
    {"Tributado pelo ICMS", stTributadoICMS},
    {"Tributado pelo ISSQN", stTributadoISSQN}};
constexpr ParCodigo<TZxBlocoX_Ippt> kIppts[] = {{"Proprio", ipProprio}, {"Terceiros", ipTerceiros}};

constexpr const char* kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

}  // namespace comum_blocox

std::string TipoCodigoParaTexto(TZxBlocoX_TipoCodigo t) {
    return std::string(fiscal::EnumeradoParaTexto(t, comum_blocox::kTiposCodigo));
}

std::string SituacaoTributariaParaTexto(TZxBlocoX_SituacaoTributaria t) {
    return std::string(fiscal::EnumeradoParaTexto(t, comum_blocox::kSituacoesTributarias));
}

std::string IpptParaTexto(TZxBlocoX_Ippt t) {
    return std::string(fiscal::EnumeradoParaTexto(t, comum_blocox::kIppts));
}

std::string FormataNumeroBlocoX(double valor, int casas) {
    // The fiscal documents' own writer: a point on every workstation, the decimal value typed
    // rounded half away from zero, and no sign on a value that rounds to zero.
    return fiscal::FormataDouble(valor, casas, '.');
}

// Only the reference is kept, so the component must outlive the builder. It may still be under
// construction at this point, as its own builder members are made with *this.
TZxBlocoX_BaseFile::TZxBlocoX_BaseFile(TZxBlocoX& owner) : owner_(owner) {}

TZxBlocoX_BaseFile::~TZxBlocoX_BaseFile() = default;

// The base versions raise instead of being pure, so a builder that lacks an override compiles and
// fails only when called.
void TZxBlocoX_BaseFile::GerarXML(bool) {
    throw EZxBlocoXException("Método não implementado \"GerarXML\"");
}

void TZxBlocoX_BaseFile::SaveToFileName(const std::string&, bool) {
    throw EZxBlocoXException("Método não implementado \"SaveToFileName\"");
}

void TZxBlocoX_BaseFile::GravaNoArquivo(const std::string& NomeArquivo) const {
    const std::string& texto = XMLAssinado.empty() ? XMLOriginal : XMLAssinado;
    // Binary mode keeps the bytes as built: text mode on Windows would turn the "\r\n" below into
    // "\r\r\n".
    std::ofstream f(NomeArquivo, std::ios::binary | std::ios::trunc);
    if (!f)
        throw EZxBlocoXException("Não foi possível criar o arquivo \"" + NomeArquivo + "\"");
    f << texto << "\r\n";
    // Writes are buffered, so a full disk may show only here; without the flush the check below
    // could pass and the error be lost in the destructor.
    f.flush();
    if (!f)
        throw EZxBlocoXException("Não foi possível gravar o arquivo \"" + NomeArquivo + "\"");
}

void TZxBlocoX_BaseFile::IniciaDocumento(const std::string& raiz) {
    // The generator is a member that lives across builds, so without this clearing a second
    // GerarXML would append to the first document, and an unsigned rebuild would save the old
    // signed text.
    XMLOriginal.clear();
    XMLAssinado.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.GravaTexto(comum_blocox::kDeclaracao);
    // The attribute goes in with the opening name only; ConcluiDocumento closes with the bare root
    // name.
    Gerador.GravaGrupo(raiz + " Versao=\"1.0\"");
    Gerador.GravaGrupo("Mensagem");
}

void TZxBlocoX_BaseFile::ConcluiDocumento(const std::string& raiz, bool Assinar) {
    Gerador.GravaGrupo("/Mensagem");
    Gerador.GravaGrupo("/" + raiz);
    // The conversion comes before signing, so the signature is made over the same UTF-8 text that
    // is kept in XMLOriginal.
    XMLOriginal = fiscal::ConverteXMLParaUTF8(Gerador.ArquivoFormatoXML);
    if (Assinar)
        XMLAssinado = owner_.AssinaMensagem(XMLOriginal, raiz);
}

void TZxBlocoX_BaseFile::GravaEstabelecimento() {
    Gerador.GravaGrupo("Estabelecimento");
    // The minimum of 1 marks Ie as required, so the component's Estabelecimento should be filled
    // before a build.
    GravaTexto("Ie", owner_.Estabelecimento.Ie, 1, 14);
    Gerador.GravaGrupo("/Estabelecimento");
}

void TZxBlocoX_BaseFile::GravaPafEcf() {
    Gerador.GravaGrupo("PafEcf");
    GravaTexto("NumeroCredenciamento", owner_.PafECF.NumeroCredenciamento, 1, 20);
    Gerador.GravaGrupo("/PafEcf");
}

void TZxBlocoX_BaseFile::GravaTexto(const char* tag, const std::string& valor, int minimo,
                                    int maximo) {
    Gerador.GravaCampo(fiscal::fcTexto, "", tag, minimo, maximo, 1, valor, "", true);
}

void TZxBlocoX_BaseFile::GravaNumero(const char* tag, double valor, int casas, int minimo,
                                     int maximo) {
    // The length limits apply to the formatted text, point and decimals included: 12.5 with 3
    // decimals is "12.500", 6 characters.
    Gerador.GravaCampo(fiscal::fcTexto, "", tag, minimo, maximo, 1,
                       FormataNumeroBlocoX(valor, casas), "", true);
}

}  // namespace zx::pos::blocox

/*
 * Validates XML text against an XSD schema with libxml2 and reports each finding as a line in
 * Portuguese. The constructor loads the schema once and Impl keeps it until the destructor; Valida
 * parses a text into a document of its own and checks it against that schema. During both loading
 * and validation libxml2 calls ColetaErroMutavel, which appends to the vector registered with it.
 * Validation findings are reworded by descreve_erro, which relies on the error code, the node and
 * pieces cut out of libxml2's English message.
 */
#include "fiscal/xml/validador_xsd.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <string>

#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal {

namespace {

// The fields the documents' layouts share, as the system's windows name them.
const std::map<std::string, std::string, std::less<>> kNomesCampos{
    {"CNPJ", "CNPJ"}, {"CPF", "CPF"}, {"IE", "Inscrição Estadual"}, {"xNome", "Razão Social / Nome"},
    {"xFant", "Nome Fantasia"}, {"xLgr", "Endereço"}, {"nro", "Número do Endereço"}, {"xCpl", "Complemento"},
    {"xBairro", "Bairro"}, {"cMun", "Código do Município"}, {"xMun", "Município"}, {"CEP", "CEP"}, {"UF", "Estado"},
    {"cPais", "Código do País"}, {"xPais", "País"}, {"fone", "Telefone"}, {"email", "E-mail"}, {"CFOP", "CFOP"},
    {"natOp", "Natureza da Operação"}, {"serie", "Série"}, {"nCT", "Número do CT-e"}, {"nNF", "Número da Nota"},
    {"nMDF", "Número do MDF-e"}, {"dhEmi", "Data e Hora da Emissão"}, {"dPrev", "Data da Previsão de Entrega"},
    {"vTPrest", "Valor Total da Prestação"}, {"vRec", "Valor a Receber"}, {"xNomeComp", "Componente do Valor"},
    {"vComp", "Valor do Componente"}, {"CST", "Situação Tributária"}, {"vBC", "Base de Cálculo do ICMS"},
    {"pICMS", "Alíquota do ICMS"}, {"vICMS", "Valor do ICMS"}, {"vCarga", "Valor da Carga"},
    {"proPred", "Produto Predominante"}, {"cUnid", "Unidade da Carga"}, {"tpMed", "Tipo da Medida"},
    {"qCarga", "Quantidade da Carga"}, {"RNTRC", "RNTRC"}, {"chave", "Chave de Acesso"},
    {"chNFe", "Chave de Acesso da NF-e"}, {"chCTe", "Chave de Acesso do CT-e"}, {"xObs", "Observações"},
    {"placa", "Placa"}, {"tara", "Tara"}, {"capKG", "Capacidade em KG"}, {"cInt", "Código Interno do Veículo"},
    {"vNF", "Valor Total da Nota"}, {"vProd", "Valor dos Produtos"}, {"NCM", "NCM"}, {"cProd", "Código do Produto"},
    {"xProd", "Descrição do Produto"}, {"qCom", "Quantidade"}, {"vUnCom", "Valor Unitário"}, {"uCom", "Unidade"},
    {"cEAN", "Código de Barras (GTIN)"}, {"cEANTrib", "Código de Barras Tributável (GTIN)"},
    {"infCpl", "Informações Complementares"}, {"infDoc", "Documentos Transportados"},
    {"toma", "Tomador do Serviço"}, {"vDesc", "Valor do Desconto"}, {"vFrete", "Valor do Frete"},
    {"infMunCarrega", "Município de Carregamento"}, {"condutor", "Condutor"}, {"veicTracao", "Veículo Tração"},
};

// The label is added only when it says more than the tag: serie gives "serie" (Série), while CNPJ,
// whose label is the same, and tags not in the table give just the quoted tag.
std::string nome_campo(const std::string& tag) {
    const auto it = kNomesCampos.find(tag);
    return it == kNomesCampos.end() || it->second == tag ? "\"" + tag + "\""
                                                         : "\"" + tag + "\" (" + it->second + ")";
}

// Takes the text between the first antes and the next depois after it. A missing mark and nothing
// between the marks both give an empty string, and the callers treat them alike.
std::string entre(const std::string& texto, const std::string& antes, const std::string& depois) {
    const size_t a = texto.find(antes);
    if (a == std::string::npos)
        return {};
    const size_t b = texto.find(depois, a + antes.size());
    return b == std::string::npos ? std::string() : texto.substr(a + antes.size(), b - a - antes.size());
}

// The fields a message expects, "( {ns}a, {ns}b )", by name.
std::string esperados(const std::string& msg) {
    // libxml2 words a single candidate and a choice of several differently, so the second form is
    // tried when the first is not found.
    std::string lista = entre(msg, "Expected is ( ", " )");
    if (lista.empty())
        lista = entre(msg, "Expected is one of ( ", " )");
    std::string r;
    size_t i = 0;
    while (i < lista.size()) {
        size_t fim = lista.find(", ", i);
        std::string item = lista.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
        // Drops the namespace: {ns}CPF becomes CPF, the form the name table is keyed by.
        if (const size_t f = item.rfind('}'); f != std::string::npos)
            item = item.substr(f + 1);
        r += (r.empty() ? "" : ", ") + nome_campo(item);
        if (fim == std::string::npos)
            break;
        i = fim + 2;
    }
    return r;
}

// The validator's finding in the system's words: the field by its name and what is wrong with it.
std::string descreve_erro(const xmlError* erro, const std::string& msg) {
    // The error may come without a node; the sentence then speaks of the document instead of a
    // field.
    const auto* no = static_cast<const xmlNode*>(erro->node);
    const std::string tag = no && no->name ? reinterpret_cast<const char*>(no->name) : "";
    // The offending value is found only in the message text, in one of three wordings: after "The
    // value", at the very start, or after the colon that follows the element's name. When none
    // matches, or the value is empty, the sentence simply leaves it out.
    std::string valor = entre(msg, "The value '", "'");
    if (valor.empty() && msg.rfind("'", 0) == 0)
        valor = entre(msg, "'", "' is not");
    if (valor.empty())
        valor = entre(msg, "': '", "' is not");
    const std::string campo = tag.empty() ? std::string("o documento") : "o campo " + nome_campo(tag);
    const std::string com_valor = valor.empty() ? std::string() : " (valor informado: '" + valor + "')";
    // The sentence is chosen by error code, so a code without a case of its own falls to the
    // general wording at the end, which does not quote the value.
    switch (erro->code) {
        case XML_SCHEMAV_CVC_PATTERN_VALID:
            return campo + " não está no formato que o leiaute exige" + com_valor;
        case XML_SCHEMAV_CVC_ENUMERATION_VALID:
            return campo + " não tem um dos códigos que o leiaute aceita" + com_valor;
        case XML_SCHEMAV_CVC_MINLENGTH_VALID:
            return campo + " é mais curto que o leiaute exige" + com_valor;
        case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
            return campo + " é mais longo que o leiaute permite" + com_valor;
        case XML_SCHEMAV_CVC_LENGTH_VALID:
            return campo + " não tem o tamanho que o leiaute exige" + com_valor;
        case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
        case XML_SCHEMAV_CVC_TYPE_3_1_1:
        case XML_SCHEMAV_CVC_TYPE_3_1_2:
            return campo + " tem um valor que o leiaute não aceita" + com_valor;
        // One code covers two findings, a required child that is missing and an element that is
        // out of place; only the message text tells them apart.
        case XML_SCHEMAV_ELEMENT_CONTENT:
            if (msg.find("Missing child") != std::string::npos)
                return "falta, dentro d" + campo.substr(1) + ", o campo " + esperados(msg);
            return campo + " não é esperado nesta posição" +
                   (esperados(msg).empty() ? std::string() : "; o leiaute espera " + esperados(msg));
        case XML_SCHEMAV_CVC_COMPLEX_TYPE_4:
            return "falta, n" + campo.substr(1) + ", o atributo \"" + entre(msg, "attribute '", "'") + "\"";
        default:
            return campo + " não está como o leiaute exige";
    }
}

// destino must be the vector of strings given when the callback was registered. The message is
// copied into it, so the lines outlive the libxml2 error.
void ColetaErro(void* destino, const xmlError* erro) {
    auto* lista = static_cast<std::vector<std::string>*>(destino);
    std::string msg = erro->message ? erro->message : "";
    // libxml2 ends its messages with a line break, which would split the line being built.
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' '))
        msg.pop_back();
    // Only findings of the schema validator are reworded. Errors from other libxml2 domains, such
    // as those raised while the schema itself is parsed, keep the library's own text.
    lista->push_back("linha " + std::to_string(erro->line) + ": " +
                     (erro->domain == XML_FROM_SCHEMASV ? descreve_erro(erro, msg) : msg));
}

// The callback handed to libxml2, taking a non-const error; ColetaErro does the work and only
// reads it.
void ColetaErroMutavel(void* destino, xmlError* erro) {
    ColetaErro(destino, erro);
}

}  // namespace

// Owns the parsed schema. The pointer stays null when loading fails, which is how the constructor
// detects the failure.
struct ValidadorXSD::Impl {
    xmlSchemaPtr schema = nullptr;
};

ValidadorXSD::ValidadorXSD(const std::string& arquivoXSD) : impl_(std::make_unique<Impl>()) {
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(arquivoXSD.c_str());
    std::vector<std::string> erros;
    if (ctx) {
        // Has to come before the parse, or its errors would not reach erros.
        xmlSchemaSetParserStructuredErrors(ctx, ColetaErroMutavel, &erros);
        impl_->schema = xmlSchemaParse(ctx);
        // The parsed schema does not depend on this context and lives on after it is freed.
        xmlSchemaFreeParserCtxt(ctx);
    }
    // Covers both a context that could not be created and a schema that did not parse. Only the
    // first error collected goes into the exception, if there is one.
    if (!impl_->schema) {
        std::string msg = "Não foi possível carregar o schema " + arquivoXSD;
        if (!erros.empty())
            msg += ": " + erros.front();
        throw EZxDFeException(msg);
    }
}

ValidadorXSD::~ValidadorXSD() {
    if (impl_->schema)
        xmlSchemaFree(impl_->schema);
}

// Discards what erros held before. Lines are added in the order libxml2 reports the findings, and
// one document can yield several.
bool ValidadorXSD::Valida(std::string_view xml, std::vector<std::string>& erros) const {
    erros.clear();
    // The length is passed, so the view needs no terminating zero. XML_PARSE_NONET forbids network
    // access while parsing, and the file name is just a label for the document.
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml",
                                  nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    // A text that is not well-formed never reaches the schema: the result is a single line with
    // libxml2's last error.
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        erros.push_back(std::string("XML mal formado: ") + (e && e->message ? e->message : ""));
        return false;
    }
    // The context serves this one run, while the schema is reused from call to call.
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(impl_->schema);
    xmlSchemaSetValidStructuredErrors(v, ColetaErroMutavel, &erros);
    int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // Both conditions count. xmlSchemaValidateDoc returns a nonzero value for an invalid document
    // and also for an internal failure, so false may come with an empty list.
    return r == 0 && erros.empty();
}

}  // namespace zx::fiscal

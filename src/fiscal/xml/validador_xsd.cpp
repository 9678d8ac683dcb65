#include "fiscal/xml/validador_xsd.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal {

namespace {

void ColetaErro(void* destino, const xmlError* erro) {
    auto* lista = static_cast<std::vector<std::string>*>(destino);
    std::string msg = erro->message ? erro->message : "";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' '))
        msg.pop_back();
    lista->push_back("linha " + std::to_string(erro->line) + ": " + msg);
}

void ColetaErroMutavel(void* destino, xmlError* erro) {
    ColetaErro(destino, erro);
}

}  // namespace

struct ValidadorXSD::Impl {
    xmlSchemaPtr schema = nullptr;
};

ValidadorXSD::ValidadorXSD(const std::string& arquivoXSD) : impl_(std::make_unique<Impl>()) {
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(arquivoXSD.c_str());
    std::vector<std::string> erros;
    if (ctx) {
        xmlSchemaSetParserStructuredErrors(ctx, ColetaErroMutavel, &erros);
        impl_->schema = xmlSchemaParse(ctx);
        xmlSchemaFreeParserCtxt(ctx);
    }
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

bool ValidadorXSD::Valida(std::string_view xml, std::vector<std::string>& erros) const {
    erros.clear();
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml",
                                  nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        erros.push_back(std::string("XML mal formado: ") + (e && e->message ? e->message : ""));
        return false;
    }
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(impl_->schema);
    xmlSchemaSetValidStructuredErrors(v, ColetaErroMutavel, &erros);
    int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    return r == 0 && erros.empty();
}

}  // namespace zx::fiscal

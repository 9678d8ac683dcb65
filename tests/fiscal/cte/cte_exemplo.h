#pragma once

#include <memory>
#include <span>
#include <string>

namespace zx::fiscal::cte {
class TCTe;

// A complete, valid road CT-e (model 57) of layout 3.00 from SP to PR carrying `chavesNFe`
// NF-e, with placeholder signature values so that it validates against the schema.
std::unique_ptr<TCTe> CTeExemplo(int chavesNFe = 2);
// A complete, valid CT-e OS (model 67) of layout 3.00: people transport under charter.
std::unique_ptr<TCTe> CTeOSExemplo();

// A valid NF-e access key (model 55, SP) numbered n.
std::string ChaveNFeExemplo(int n);
// A valid CT-e access key (model 57, SP) numbered n.
std::string ChaveCTeExemplo(int n);

// One document of the table and the schema that judges it.
struct CasoCTe {
    const char* nome;
    std::unique_ptr<TCTe> (*monta)();
    const char* pasta;   // schema package under ZX_SCHEMAS_DIR
    const char* schema;  // the document's schema
};
// Documents that together reach every group, modal, taker branch and tax variant the writer has;
// each is valid as built.
std::span<const CasoCTe> CasosCTe();

}  // namespace zx::fiscal::cte

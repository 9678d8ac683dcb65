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

// A carrier's CT-e of layout 4.00 as another system writes it, built as text from the
// authority's published 4.00 layout (this system writes 3.00): issuer 11.222.333/0001-81 from SP
// to PR, R$ 1.234,50, carrying two NF-e (ChaveNFeExemplo 1 and 2) in the normal kinds.
enum class TipoCTe40 {
    Rodoviario,   // road, with every infCTeNorm group the import and the DACTE use
    Multimodal,   // multimodal, with its own insurance
    Complemento,  // a complement of two CT-e (ChaveCTeExemplo 7 and 8): no infCTeNorm
};
struct CTe40 {
    std::string xml;    // the bare CTe, unsigned
    std::string chave;  // its access key
};
// `icms` replaces the ICMS group (ICMS00, 12% of 1.234,50) when given.
CTe40 CTe40Exemplo(TipoCTe40 tipo, const std::string& icms = {});
// A signed bare CTe 4.00 inside cteProc with the authority's protocol for `chave`.
std::string CTeProc40(const std::string& assinado, const std::string& chave);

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

#pragma once
// Authorised carrier CT-e files for the purchase imports: the example CT-e of the fiscal tests
// (issuer 11.222.333/0001-81), signed with the tests' certificate and wrapped with its
// authorisation protocol, as a carrier hands it over.

#include <functional>
#include <string>

#include "fiscal/cte/cte_exemplo.h"

namespace zx::fiscal::cte {
class TCTe;
}

namespace zx::test {

struct CTeTransportadora {
    std::string xml;    // the cteProc text
    std::string chave;  // the access key, 44 digits
};

// The example carrying `chaves_nfe` NF-e after `muda` (before the signature), signed; then
// `protocolo` fills the authorisation (the key is set already).
CTeTransportadora cte_transportadora_autorizado(const std::function<void(fiscal::cte::TCTe&)>& muda, int chaves_nfe,
                                                const std::function<void(fiscal::cte::TCTe&)>& protocolo);

// The CT-e of a text (bare or inside cteProc) signed anew with the certificate `pfx` of the
// tests' folder, as the carrier's software signs what it wrote; a protocol beside it takes the
// new digest, as the authority's for what was sent.
std::string assina_cte_transportadora(const std::string& xml, const char* pfx = "empresa.pfx");

// A carrier's CT-e of layout 4.00 (fiscal::cte::CTe40Exemplo of `tipo`), signed with the tests'
// certificate and wrapped with its authorisation protocol.
CTeTransportadora cte40_transportadora_autorizado(fiscal::cte::TipoCTe40 tipo);

}  // namespace zx::test

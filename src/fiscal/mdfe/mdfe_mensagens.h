#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal::mdfe {

// The fields of an infProt (and its infFisco) in the current group of `l` into `p`.
void LeInfProtMDFe(const TLeitor& l, TProcMDFe& p);

// The situation answer retConsSitMDFe; the synchronous send's retMDFe is read by it once its
// root is renamed (RetMDFeComoSituacao).
class TRetConsSitMDFe {
public:
    TLeitor Leitor;
    std::string versao;
    TdfeTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chMDFe;
    // Filled only for an authorised, cancelled or closed manifest: any other answer's protocol
    // is no authority's word on the manifest.
    TProcMDFe protMDFe;
    // Each registered event, read as an event answer; empty when the answer lists none.
    std::vector<std::unique_ptr<TRetEventoMDFe>> procEventoMDFe;
    std::string TextoProtMDFe;  // protMDFe as it came, tags included
    // False, keeping what was read, when retConsSitMDFe is missing or the text breaks the reader.
    bool LeXML();
};

// The synchronous send's answer under the situation answer's root.
std::string RetMDFeComoSituacao(const std::string& resposta);

}  // namespace zx::fiscal::mdfe

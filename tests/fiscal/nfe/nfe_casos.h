#pragma once

#include <functional>
#include <vector>

namespace zx::fiscal {
class TNFe;

// One adjustment of the example NF-e (nfe_exemplo.h) into a document of its own.
struct CasoNFe {
    const char* nome;
    std::function<void(TNFe&)> ajusta;
};

// The table of documents, NF-e and NFC-e, that are complete and valid after the adjustment.
const std::vector<CasoNFe>& CasosNFe();

}  // namespace zx::fiscal

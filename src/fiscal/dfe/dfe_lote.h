#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace zx::fiscal {

class TRetConsReciDFe;
struct TProtDFeCollectionItem;

// The documents of a batch as the protocols of its result reach them.
struct DocumentosDoLoteDFe {
    size_t quantidade = 0;
    std::function<std::string(size_t)> chave;  // digits of document i's key
    // Gives document i its protocol (and, when authorised, its processed file); raises
    // EZxDFeException when the protocol's digest is not the document's.
    std::function<void(size_t, const TProtDFeCollectionItem&)> aplica;
    std::function<bool(size_t)> confirmado;
    std::function<std::string(size_t)> resumo;  // "number->cStat-xMotivo"
};

struct ResultadoDoLoteDFe {
    bool algumConfirmado = false;
    std::string naoConfirmados;  // one resumo line per unconfirmed document
    std::string divergencia;     // the first digest mismatch, empty when none
};

// Applies every protocol of a batch result to the document of its key. A digest mismatch is
// kept and reported after all the others were applied, so one bad protocol does not leave the
// documents after it without theirs. Shared by the CT-e and the MDF-e.
ResultadoDoLoteDFe AplicaProtocolosDoLoteDFe(const TRetConsReciDFe& resposta,
                                             const DocumentosDoLoteDFe& documentos);

}  // namespace zx::fiscal

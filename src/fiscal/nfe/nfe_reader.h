#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fiscal/xml/leitor.h"

namespace zx::fiscal {

class TNFe;

// Reads one NF-e or NFC-e XML (a bare NFe or an nfeProc envelope, layouts 2.00 to 4.00) into a
// TNFe: the way back of TNFeW. The caller puts the text into Leitor (AtribuiArquivo) and calls
// LeXML. A broken or hostile text raises EZxDFeException with the reason and leaves the model
// as it was; a good one replaces the model whole.
class TNFeR {
public:
    explicit TNFeR(TNFe& nfe);
    ~TNFeR();

    TLeitor Leitor;
    TNFe* NFe;
    // What the last reading could not take as written: a code no table knows, named with its
    // field and value. The field keeps its model's default, never another code.
    std::vector<std::string> Alertas;
    // The elements of the last document read that the model does not hold, each named once
    // ("<cBarra>", "<IBSCBS> (IBS e CBS da reforma tributária)"); the signature and the
    // protocol are checked, not stored, and are not among them.
    std::vector<std::string> NaoLidos;

    bool LeXML();

private:
    struct Leitura;
};

}  // namespace zx::fiscal

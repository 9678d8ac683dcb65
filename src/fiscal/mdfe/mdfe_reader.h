#pragma once

#include <string>
#include <vector>

#include "fiscal/xml/leitor.h"

namespace zx::fiscal::mdfe {

class TMDFe;

// Fills a manifest from the text of an MDF-e XML, bare (MDFe) or processed (mdfeProc). The
// model changes only when the whole text was read: a broken text raises EZxDFeException with
// the reason and leaves it as it was; a layout version it does not know and the batch sent to
// the authority (enviMDFe) are refused by name.
class TMDFeR {
public:
    explicit TMDFeR(TMDFe& mdfe) : MDFe(&mdfe) {}
    TLeitor Leitor;
    TMDFe* MDFe;
    // What the last reading could not take as written: a code outside its table, a non-number
    // in a number field, an empty required field; each names its tag and value. The field keeps
    // the model's default, never another code or an invented 0.
    std::vector<std::string> Alertas;
    bool LeXML();
};

}  // namespace zx::fiscal::mdfe

#pragma once

#include "fiscal/xml/leitor.h"

namespace zx::fiscal::mdfe {

class TMDFe;

// Fills a manifest from the text of an MDF-e XML, bare (MDFe) or processed (mdfeProc). The
// model changes only when the whole text was read: a broken text raises EZxDFeException with
// the reason and leaves it as it was.
class TMDFeR {
public:
    explicit TMDFeR(TMDFe& mdfe) : MDFe(&mdfe) {}
    TLeitor Leitor;
    TMDFe* MDFe;
    bool LeXML();
};

}  // namespace zx::fiscal::mdfe

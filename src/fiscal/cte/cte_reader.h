#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/leitor.h"

namespace zx::fiscal::cte {

class TCTe;

// Reads one CT-e or CT-e OS XML (bare CTe/CTeOS or the processed cteProc/cteOSProc, layouts
// before 2.00, 2.00 and 3.00; a later one is refused) into a TCTe: the way back of TCTeW. The
// caller puts the text as it came (entities and all) into Leitor and calls LeXML. A broken or
// hostile text raises EZxDFeException with the reason and leaves the model as it was; a good one
// replaces it whole.
class TCTeR {
public:
    explicit TCTeR(TCTe& cte);
    ~TCTeR();

    TLeitor Leitor;
    TCTe* CTe;
    // What the last reading could not take as written: a code no table knows, a number that is
    // none, an element left empty, named with its field and value. The field keeps its model's
    // default.
    std::vector<std::string> Alertas;
    // The elements of the last document read that the model does not hold, each named once
    // ("<infGTVe>", "<IBSCBS> (IBS e CBS da reforma tributária)"); the signature and the
    // protocol are checked, not stored, and are not among them.
    std::vector<std::string> NaoLidos;

    bool LeXML();

private:
    struct Leitura;
};

// The NaoLidos of a CT-e text read apart, for an import that takes its fields another way;
// a text the reader refuses names the groups GruposNaoGuardados knows.
std::vector<std::string> ElementosNaoLidosCTe(std::string_view xml);

}  // namespace zx::fiscal::cte

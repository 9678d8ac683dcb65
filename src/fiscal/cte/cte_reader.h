#pragma once

#include <string>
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

    bool LeXML();

private:
    struct Leitura;
};

}  // namespace zx::fiscal::cte

#pragma once
// The fiscal-document components of the main data module, with their printed layouts. They live
// here, not on Tdm, because the shell's layers may not reach the fiscal engine; they are made on
// first use and last until the program ends.

#include "fiscal/cte/cte_componente.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/layouts/danfe_report.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/nfe/nfe_componente.h"

namespace zx::fiscal {

struct ComponentesFiscais {
    ComponentesFiscais();
    ~ComponentesFiscais();
    ComponentesFiscais(const ComponentesFiscais&) = delete;
    ComponentesFiscais& operator=(const ComponentesFiscais&) = delete;

    // NF-e and NFC-e issuing.
    TZxNFe ZxNFe1;
    TZxNFeDANFeRL ZxNFeDANFeRL1;
    // Received documents: distribution and the recipient's manifestation.
    TZxNFe ZxDFe;
    TZxNFeDANFeRL ZxDFeDANFeRL;
    cte::TZxCTe ZxCTe;
    TZxCTeDACTeRL ZxCTeDACTeRL1;
    cte::TZxCTe ZxCTeOS;
    TZxCTeDACTeRL ZxCTeDACTeRL2;
    mdfe::TZxMDFe ZxMDFe;
};

ComponentesFiscais& componentes_fiscais();

}  // namespace zx::fiscal

#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "fiscal/nfe/nfe_componente.h"

namespace zx::fiscal::teste {

// A services table in the shape the component reads, with made-up test addresses.
extern const char* const kServicosTeste;

std::string PastaSchemasNFe();

// An NF-e component as the program sets it up for issuing, working in a temporary folder:
// the test company's certificate, the schema package, the services table above, a CSC.
struct ComponenteTeste {
    ComponenteTeste();
    QTemporaryDir dir;
    std::string pasta;
    TZxNFe nfe;
    // Replaces the list's first document with the example NF-e adjusted by `ajusta`.
    NotaFiscal& Nota(const std::function<void(TNFe&)>& ajusta = {});
};

}  // namespace zx::fiscal::teste

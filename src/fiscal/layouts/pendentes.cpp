#include <stdexcept>
#include "fiscal/layouts/danfe_evento.h"
#include "fiscal/layouts/danfe_formularios.h"
namespace zx::fiscal {
std::unique_ptr<TfrlDANFeRL> CriaDANFePaisagem() {
    return CriaDANFeRetrato();
}
}  // namespace zx::fiscal

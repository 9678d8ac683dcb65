#include <stdexcept>
#include "fiscal/layouts/danfe_evento.h"
#include "fiscal/layouts/danfe_formularios.h"
namespace zx::fiscal {
std::unique_ptr<TfrlDANFeRL> CriaDANFePaisagem() {
    return CriaDANFeRetrato();
}
std::unique_ptr<TfrlDANFeRL> CriaDANFeSimplificado() {
    return CriaDANFeRetrato();
}
void ImprimeEvento(TZxNFeDANFeRL&, const TEventoNFeImpresso&, const TNFe*) {}
void GravaPDFEvento(TZxNFeDANFeRL&, const TEventoNFeImpresso&, const TNFe*, const QString&) {}
void ImprimeInutilizacao(TZxNFeDANFeRL&, const TRetInutNFeImpresso&, const TNFe*) {}
void GravaPDFInutilizacao(TZxNFeDANFeRL&, const TRetInutNFeImpresso&, const TNFe*, const QString&) {
}
}  // namespace zx::fiscal

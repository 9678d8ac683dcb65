#pragma once

#include <QString>

namespace zx::fiscal {

namespace cte {
class TCTe;
struct TEventoCTeItem;
class TinutCTe;
}  // namespace cte
class TZxCTeDACTeRL;

// The CT-e event and number-voiding printouts: printed, or written to `arquivo` when given.
void ImprimeEventoCTe(TZxCTeDACTeRL& componente, const cte::TEventoCTeItem& evento,
                      const cte::TCTe* cte, const QString& arquivo);
void ImprimeInutilizacaoCTe(TZxCTeDACTeRL& componente, const cte::TinutCTe& inut,
                            const cte::TCTe* cte, const QString& arquivo);

}  // namespace zx::fiscal

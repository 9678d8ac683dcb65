#include "platform/report/number_format.h"

#include "platform/ui/formato.h"

#include <QString>

namespace zx::report {

// One formatter for the whole system: the windows' display masks and the layouts' are the same.
// A layout's value without a mask prints as money (",0.00").
QString formatNumber(double value, const QString& mask) {
    return ui::formataNumero(value, mask.isEmpty() ? QStringLiteral(",0.00") : mask);
}

}  // namespace zx::report

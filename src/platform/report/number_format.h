#pragma once

class QString;

namespace zx::report {

// Formats a number with a display mask the way the layouts write them: "," in the mask asks
// for thousands grouping, the zeros and "#" after "." give the decimal places ("0" forces a
// place, "#" shows it only when not zero). Brazilian separators whatever the locale; the
// decimal form is rounded half away from zero (2.675 with two places gives 2,68). Text before
// or after the digits part of the mask is kept (e.g. "R$ ,0.00").
QString formatNumber(double value, const QString& mask);

}  // namespace zx::report

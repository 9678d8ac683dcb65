#pragma once

#include <QDateTime>

#include <functional>

namespace zx {

// The system's clock; tests put a fixed one in its place.
inline std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

}  // namespace zx

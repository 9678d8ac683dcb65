#pragma once
// Included first in every test source (the build passes it with -include): what most tests use.
// Compiled as part of each unity batch, it costs little; a precompiled header would cost more.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failure messages show texts as they read, not their code units; found by argument lookup, as
// QString lives in the global namespace.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

#pragma once
// Seen first by every test source, through the test code's precompiled header
// (ZX_TEST_PCH_HEADERS in cmake/Zentorix.cmake; with ZX_TEST_PCH off, passed with -include).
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

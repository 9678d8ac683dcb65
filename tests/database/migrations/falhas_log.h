#pragma once
// Reading an update log the way the migration tests compare it with their expected failures.

#include <QString>

#include <cstddef>
#include <set>

namespace zx::test {

// The failed statements of a log, each known by its first line (and the second when the first
// only names the table).
std::set<QString> falhas(const QString& log);

template <std::size_t N>
std::set<QString> conjunto(const char* const (&v)[N]) {
    std::set<QString> s;
    for (const char* c : v) {
        s.insert(QString::fromUtf8(c));
    }
    return s;
}

// Every failure that happened was expected, and every expected one happened.
void compara(const std::set<QString>& obtidas, const std::set<QString>& esperadas);

}  // namespace zx::test

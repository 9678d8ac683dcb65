#pragma once
// Runs tools/efd_validador, the independent reader of SPED Fiscal files, on files of a test.

#include <QString>
#include <QStringList>

#include <vector>

namespace zx::test {

struct Veredito {
    int codigo = -1;      // 0 accepted, 1 refused
    QStringList recusas;  // "RULE: line N: what"
};

Veredito valida_efd(const QString& arquivo);
// The same for many files, a few validators at a time.
std::vector<Veredito> valida_efd(const std::vector<QString>& arquivos);

}  // namespace zx::test

#pragma once
// The environment a test starts a till program in: offscreen windows and the failpoint it dies
// at (common/ponto_falha.h), none when `ponto` is empty, whatever the test's own held.

#include <QProcessEnvironment>
#include <QString>

namespace zx::test {

inline QProcessEnvironment ambiente_ponto_falha(const QString& ponto) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.remove(QStringLiteral("ZX_PONTO_FALHA"));
    if (!ponto.isEmpty()) {
        ambiente.insert(QStringLiteral("ZX_PONTO_FALHA"), ponto);
    }
    return ambiente;
}

}  // namespace zx::test

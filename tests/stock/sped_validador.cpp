/*
 * Runs the validator script on a list of files in batches of parallel python3 processes and gives
 * one verdict per file, in the order of the list. The form for a single file passes a list of one.
 * A process that does not start or finish fails the running test and leaves the default verdict,
 * with code -1.
 */
#include "stock/sped_validador.h"

#include "support/processos_teste.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zx::test {

Veredito valida_efd(const QString& arquivo) {
    return valida_efd(std::vector<QString>{arquivo}).front();
}

std::vector<Veredito> valida_efd(const std::vector<QString>& arquivos) {
    std::vector<Veredito> v(arquivos.size());
    constexpr size_t kLote = 8;
    for (size_t inicio = 0; inicio < arquivos.size(); inicio += kLote) {
        std::vector<std::unique_ptr<QProcess>> lote;
        // A batch starts together and is then awaited in turn: 10 files run as 8 and then 2.
        for (size_t k = inicio; k < std::min(arquivos.size(), inicio + kLote); ++k) {
            // Debian's own interpreter: the validator needs nothing beyond the standard library.
            lote.push_back(std::make_unique<QProcess>());
            lote.back()->start(QStringLiteral("/usr/bin/python3"),
                               {qEnvironmentVariable("ZX_SOURCE_DIR") +
                                    QStringLiteral("/tools/efd_validador/efd_validador"),
                                arquivos[k]});
        }
        for (size_t k = 0; k < lote.size(); ++k) {
            QProcess& p = *lote[k];
            if (!aguardaInicio(p) || !aguardaFim(p)) {
                ADD_FAILURE() << "o validador não terminou: " << arquivos[inicio + k].toStdString();
                continue;
            }
            Veredito& r = v[inicio + k];
            r.codigo = p.exitCode();
            r.recusas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            // Code 2 is neither verdict, so the script's error text becomes the test failure.
            if (r.codigo == 2) {
                ADD_FAILURE() << p.readAllStandardError().toStdString();
            }
        }
    }
    return v;
}

}  // namespace zx::test

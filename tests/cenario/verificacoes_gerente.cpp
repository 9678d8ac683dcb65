/*
 * Checks that each report the workstations told of exists as a PDF whose text, read back, holds
 * the title expected for its screen and the word Página.
 */
#include "cenario/estacao_gerente.h"
#include "cenario/verificacoes.h"

#include "platform/report/report_fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zx::test::cenario {

void confereRelatorios(const QStringList& informados) {
    // Read by pdftotext, not by the report engine that wrote them.
    for (const QString& i : informados) {
        SCOPED_TRACE(i.toStdString());
        const QString tela = i.section(QLatin1Char(' '), 0, 0);
        // The split is at the first space, so the path may itself contain spaces.
        const QString pdf = i.section(QLatin1Char(' '), 1);
        ASSERT_TRUE(QFile::exists(pdf));
        const QString texto = report::testing::pdfText(pdf);
        int qual = -1;
        for (int n = 0; n < 2; ++n) {
            if (tela == QLatin1String(kRelatoriosGerente[n])) {
                qual = n;
            }
        }
        // Ends the function before -1 could be used as an index.
        ASSERT_GE(qual, 0) << "a report the manager does not print";
        EXPECT_TRUE(texto.contains(QString::fromUtf8(kTitulosGerente[qual]))) << texto.left(400).toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Página"))) << texto.left(400).toStdString();
    }
}

}  // namespace zx::test::cenario

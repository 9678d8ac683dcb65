/*
 * Starts a test program and limits it to the tests of chosen source files. The Qt application is
 * built first, then InitGoogleTest parses the flags, and only after that can restringeAosArquivos
 * read the filter and replace it with an explicit list of test names. When the list comes out
 * empty the program ends with 1 instead of passing without having run a test.
 */
#include "platform/ui/aplicacao.h"

#include <QApplication>

#include "common/fuso_horario.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdio>
#include <string>

namespace {

// Applies a GoogleTest filter by hand: positive patterns, then after the first '-' the excluded
// ones.
bool casaFiltro(const std::string& filtro, const std::string& nome) {
    const auto casa = [&](std::string padroes) {
        std::size_t de = 0;
        while (de <= padroes.size()) {
            // A missing ':' ends the pattern at the end of the text. "A.*:B.x" gives "A.*" from 0
            // to 3 and "B.x" from 4 to 7; then 8 is past the size and the loop ends.
            const std::size_t ate = std::min(padroes.find(':', de), padroes.size());
            if (fnmatch(padroes.substr(de, ate - de).c_str(), nome.c_str(), 0) == 0) {
                return true;
            }
            de = ate + 1;
        }
        return false;
    };
    const std::size_t menos = filtro.find('-');
    const std::string positivos = menos == std::string::npos ? filtro : filtro.substr(0, menos);
    // A filter such as "-Foo.*" has no positive part, which means every test but the excluded.
    return casa(positivos.empty() ? std::string("*") : positivos) &&
           (menos == std::string::npos || !casa(filtro.substr(menos + 1)));
}

// ZX_TEST_FILES (a test program shared by several ctest entries, see zx_test's IN): only the
// tests written in these source files, within whatever --gtest_filter says.
bool restringeAosArquivos() {
    const QStringList arquivos = qEnvironmentVariable("ZX_TEST_FILES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (arquivos.isEmpty()) {
        return true;
    }
    const std::string filtro = GTEST_FLAG_GET(filter);
    std::string escolhidos;
    const auto* unidade = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unidade->total_test_suite_count(); ++i) {
        const auto* suite = unidade->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const auto* teste = suite->GetTestInfo(j);
            // Compared by file name alone, without folders.
            const QString arquivo = QString::fromUtf8(teste->file()).section(QLatin1Char('/'), -1);
            const std::string nome = std::string(suite->name()) + "." + teste->name();
            if (arquivos.contains(arquivo) && casaFiltro(filtro, nome)) {
                escolhidos += (escolhidos.empty() ? "" : ":") + nome;
            }
        }
    }
    if (escolhidos.empty()) {
        std::fprintf(stderr, "No test in %s matches the filter.\n", qPrintable(arquivos.join(QLatin1Char(','))));
        return false;
    }
    GTEST_FLAG_SET(filter, escolhidos);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zx::fixa_fuso_horario();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    zx::ui::Aplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!restringeAosArquivos()) {
        return 1;
    }
    zx::test::messages();  // no message ever waits for a user here
    return RUN_ALL_TESTS();
}

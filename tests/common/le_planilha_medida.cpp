// Reads one spreadsheet as the program does and says what came of it on its standard output:
// the sheet's rows and columns, or the refusal. The tests measure its peak memory. Its address
// space is capped, so that a reader gone wrong fails here instead of taking the machine.

#include "common/planilha.h"

#include <QString>

#include <sys/resource.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("uso: zx_le_planilha_medida <arquivo>\n", stderr);
        return 3;
    }
    const rlim_t teto = 3ull * 1024 * 1024 * 1024;
    const rlimit limite{teto, teto};
    setrlimit(RLIMIT_AS, &limite);
    try {
        const zx::Planilha p = zx::le_planilha(QString::fromLocal8Bit(argv[1]));
        std::printf("%d linhas, %d colunas\n", p.linhas, p.colunas);
        return 0;
    } catch (const zx::ErroPlanilha& e) {
        std::printf("%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 2;
    }
}

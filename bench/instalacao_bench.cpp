// Times a whole fresh installation into an empty folder (the three embedded databases, the
// program's whole update, the first company and its administrator), then the second run that
// only opens them. Target: the fresh installation under 10 seconds.
#include "database/instalacao/instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

int main(int argc, char** argv) {
    zx::db::initFirebirdRoot();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    zx::RegistroAtualizacao registro;
    zx::registra_atualizacao_completa(registro);
    zx::instalacao::OpcoesInstalacao o;
    o.pasta = dir.path() + "/dados";
    o.senha_administrador = QStringLiteral("senha-do-benchmark");
    try {
        for (const char* volta : {"fresh installation", "second run"}) {
            const auto t0 = std::chrono::steady_clock::now();
            const std::clock_t c0 = std::clock();
            const auto r = zx::instalacao::prepara_pasta_dados(o, registro);
            const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
            // Processor time too: on a busy machine the wall time mostly measures the others.
            const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
            std::printf("%-19s %.3f s wall, %.3f s processor (%lld databases created, update %s)\n",
                        volta, d.count(), cpu, static_cast<long long>(r.bancos_criados.size()),
                        r.log_atualizacao.isEmpty() ? "not needed" : "run");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "installation failed: %s\n", e.what());
        return 1;
    }
    return 0;
}

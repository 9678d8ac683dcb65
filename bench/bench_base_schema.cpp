// Times the creation of the three fresh embedded databases from the base schema (target: < 3 s).
#include "database/schema/base_schema.h"
#include "platform/db/connection.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

// Creates each database in a temporary folder, which QTemporaryDir removes at the end, and times
// every creation as well as the whole loop.
int main() {
    zx::db::initFirebirdRoot();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    struct Item {
        zx::schema::Banco banco;
        const char* arquivo;
    };
    const Item itens[] = {{zx::schema::Banco::Dados, "DADOS.FDB"},
                          {zx::schema::Banco::HistoricoSistema, "HISTORICO_SISTEMA.FDB"},
                          {zx::schema::Banco::FrenteCaixa, "FRENTE_CAIXA.FDB"}};
    const auto inicio = std::chrono::steady_clock::now();
    for (const auto& item : itens) {
        const auto t0 = std::chrono::steady_clock::now();
        // The parameters are built anew for each database, inside its timed stretch, and each gets
        // its own file.
        zx::db::ConnectionParams p;
        p.database = (dir.path() + "/" + item.arquivo).toStdString();
        p.user = "SYSDBA";
        zx::schema::criaBancoDados(p, item.banco);
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        std::printf("%-24s %.3f s\n", item.arquivo, d.count());
    }
    const std::chrono::duration<double> total = std::chrono::steady_clock::now() - inicio;
    std::printf("%-24s %.3f s (target < 3 s)\n", "total", total.count());
    // The time limit decides the exit code: 0 below three seconds, 2 at three seconds or more,
    // while 1 is kept for a missing temporary folder.
    return total.count() < 3.0 ? 0 : 2;
}

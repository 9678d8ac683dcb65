// Makes the base-schema templates that TestDatabase copies, once per build instead of once per
// test process: one file per database kind, and one holding only GENERATORS.
//   zx_modelo_esquema <folder>

#include "database/schema/base_schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "support/cache_teste.h"
#include "support/modelo_esquema.h"

#include <QString>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_modelo_esquema <folder>\n");
        return 2;
    }
    const std::string pasta = argv[1];
    try {
        zx::db::initFirebirdRoot();
        std::filesystem::create_directories(pasta);
        std::filesystem::remove(pasta + "/pronto");
        using zx::schema::Banco;
        for (const auto& [banco, vazio] : {std::pair{Banco::Dados, false}, std::pair{Banco::Dados, true},
                                           std::pair{Banco::HistoricoSistema, false},
                                           std::pair{Banco::FrenteCaixa, false}}) {
            const std::string arquivo = pasta + "/" + zx::test::nomeModeloEsquema(banco, vazio);
            std::filesystem::remove(arquivo);
            // Always embedded: the copies are what a server run opens.
            zx::db::ConnectionParams p;
            p.database = arquivo;
            p.user = "SYSDBA";
            if (vazio) {
                zx::db::Connection::createDatabase(p);
                zx::db::Connection c(p);
                c.connect();
                c.execute("CREATE TABLE GENERATORS (ID INTEGER NOT NULL PRIMARY KEY)");
                c.execute("INSERT INTO GENERATORS (ID) VALUES (1)");
            } else {
                zx::schema::criaBancoDados(p, banco);
            }
            // Test databases skip the flush to disk at every commit: nothing here must survive a
            // crash.
            p.forcedWrites = false;
            zx::db::Connection(p).connect();
            zx::test::gravaCacheTeste(arquivo);
        }
    } catch (const zx::db::Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::ofstream(pasta + "/pronto");
    return 0;
}

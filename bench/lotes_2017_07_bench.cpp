// Times the seventeen literal batches of the 2017-07 baseline over a fresh embedded base-schema
// database: the first run (objects created) and a repeated run (everything already there).
#include "common/uglobal.h"
#include "database/migrations/passos_2017_07.h"
#include "database/schema/base_schema.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/win1252.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

// Both passes share one connection and one registry, so the second finds the objects left by the
// first. The folder is declared before the connection and therefore outlives it, being removed
// only after the connection is destroyed.
int main() {
    zx::db::initFirebirdRoot();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    zx::db::ConnectionParams p;
    p.database = (dir.path() + "/DADOS.FDB").toStdString();
    p.user = "SYSDBA";
    zx::schema::criaBancoDados(p, zx::schema::Banco::Dados);
    zx::db::Connection c(p);
    c.connect();
    for (const QString& d : zx::declaracoes_funcoes_servidor().mid(0, 2)) {
        c.execute(zx::db::toWin1252(d));
    }
    // The folder and the two globals are set before the engine is created and opens its log.
    QDir().mkpath(dir.path() + "/Upgrade");
    zx::diretorio_servidor = dir.path();
    zx::empresa_atual = 1;
    zx::RegistroAtualizacao registro;
    zx::registra_passos_2017_07_lotes_literais(registro);
    for (const char* volta : {"first run", "repeated run"}) {
        // The clock also covers building the engine and opening and closing its log, not the steps
        // alone.
        const auto t0 = std::chrono::steady_clock::now();
        zx::MotorAtualizacao m(c, registro);
        m.abre_log_atualizacao();
        for (const auto& passo : registro.passos()) {
            passo.executa(m);
            // Confirming after each step keeps its changes from staying pending when the next one
            // starts.
            m.confirma_alteracoes_pendentes();
        }
        m.fecha_log_atualizacao();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        std::printf("2017-07 literal batches, %-13s %.3f s\n", volta, d.count());
    }
    return 0;
}

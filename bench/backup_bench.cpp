// The proven backup of a large main database: gbak's backup, the restore into a scratch copy,
// the row counts against the backup log and gfix's full validation, until the files take their
// names (target: 2 minutes for 1 GB). The size is ZX_BACKUP_MB (default 1024) megabytes of rows
// in one table beside the template's; wall time, median of the runs.
#include "admin/suporte/backup.h"
#include "medidas.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zx;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* mb_texto = std::getenv("ZX_BACKUP_MB");
    const long mb = mb_texto ? std::atol(mb_texto) : 1024;
    const int rodadas = 3;

    test::TestDatabase banco;
    db::ConnectionParams p = banco.params();
    {
        db::Connection c(p);
        c.connect();
        c.execute("CREATE TABLE BENCH_BACKUP (ID BIGINT NOT NULL PRIMARY KEY, A VARCHAR(200), "
                  "B VARCHAR(180), N DOUBLE PRECISION, D DATE)");
        // About 440 bytes a row on the page: rows for the size asked, in blocks of 100,000.
        const long linhas = mb * 1024L * 1024L / 440L;
        for (long inicio = 0; inicio < linhas; inicio += 100000) {
            const long fim = std::min(linhas, inicio + 100000);
            c.execute("EXECUTE BLOCK AS DECLARE I BIGINT = " + std::to_string(inicio) +
                      "; BEGIN WHILE (I < " + std::to_string(fim) +
                      ") DO BEGIN INSERT INTO BENCH_BACKUP VALUES (:I, "
                      // Text that does not pack away: the rows take their room on the pages.
                      "UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) || "
                      "UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()), "
                      "UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) || "
                      "UUID_TO_CHAR(GEN_UUID()), :I / 7.0, DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01')); "
                      "I = I + 1; END END");
        }
        c.disconnect();
    }
    const double tamanho = QFileInfo(QString::fromStdString(banco.file())).size() / 1048576.0;
    std::printf("main database: %.0f MB\n", tamanho);

    const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/backup_bench/");
    QDir().mkpath(pasta);
    std::vector<double> tempos;
    for (int i = 0; i < rodadas; ++i) {
        const double t0 = bench::Parede();
        const suporte::ResultadoBackup r = suporte::faz_backup_verificado(
            QString::fromStdString(p.database), pasta, QStringLiteral("Backup_DADOS_bench.fbk"),
            QStringLiteral("Log_Backup_DADOS_bench.txt"), QStringLiteral("DADOS.FDB"), p.user, p.password);
        const double t = bench::Parede() - t0;
        if (!r.ok) {
            std::printf("backup failed: %s\n", r.falha.toUtf8().constData());
            return 1;
        }
        tempos.push_back(t);
        std::printf("run %d: %.1f s\n", i + 1, t);
    }
    std::printf("proven backup of %.0f MB: %s s (target 120)\n", tamanho, bench::Texto(tempos, "%.1f").c_str());
    return 0;
}

// Inserts 100,000 rows of a 10-column table in one transaction with one prepared statement,
// fetches them all, and prints rows per second: embedded, and through the loopback server
// when a settings file from tests/support/fbserver.sh is given.
//   db_insert_fetch [server.env]
#include "database/schema/base_schema.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <map>

using namespace zx;

namespace {

// Times the same insert and fetch workload against a database created for the purpose and dropped
// afterwards. Main calls run once for the embedded engine and, when a settings file is given, once
// more with connection parameters read from it. Inside run the order matters: the database is
// created before connecting, the table before the insert is prepared, and the rows are committed
// before they are read back.
constexpr int kRows = 100'000;

// A steady clock is not moved by changes to the system time, so the difference cannot jump.
double seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void run(const char* label, const db::ConnectionParams& params) {
    db::Connection::createDatabase(params);
    db::Connection c(params);
    c.connect();
    c.execute(
        "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, EMPRESA INTEGER, NOME VARCHAR(60), "
        "DESCRICAO VARCHAR(100), VALOR NUMERIC(15,2), QUANTIDADE DOUBLE PRECISION, "
        "DATA DATE, MOMENTO TIMESTAMP, SITUACAO CHAR(1), CODIGO BIGINT)");

    db::Transaction tx(c);
    tx.start();
    db::Statement ins(c,
                      "INSERT INTO BENCH VALUES (:ID, :EMPRESA, :NOME, :DESCRICAO, :VALOR, "
                      ":QUANTIDADE, :DATA, :MOMENTO, :SITUACAO, :CODIGO)",
                      &tx);
    const QDate dia(2026, 12, 14);
    const QDateTime momento(dia, QTime(10, 30));
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 1; i <= kRows; ++i) {
        // Parameters go by position from zero, in the order of the table's columns.
        ins.param(0) = i;
        ins.param(1) = 1;
        // Text is passed as raw single-byte characters, \xBA being the ordinal sign in Latin-1.
        // The space after it also ends the hex escape.
        ins.param(2) = db::Value::bytes("Produto de teste n\xBA " + std::to_string(i));
        ins.param(3) = db::Value::bytes("Descri\xE7\xE3o do item para o benchmark");
        // An unscaled integer with exponent -2 gives exact cents: row 1 stores 0.07 and row
        // 100,000 stores 7000.00.
        ins.param(4) = db::Value::decimal(i * 7, -2);
        ins.param(5) = i * 0.5;
        ins.param(6) = dia;
        ins.param(7) = momento;
        ins.param(8) = db::Value::bytes("1");
        ins.param(9) = std::int64_t{i} * 1000;
        ins.execute();
    }
    // The commit is counted in the insert time.
    tx.commit();
    const double insertSeconds = seconds(t0);

    t0 = std::chrono::steady_clock::now();
    db::Statement sel(c, "SELECT * FROM BENCH");
    sel.execute();
    int rows = 0;
    double check = 0;
    while (sel.next()) {
        ++rows;
        // Reading a field of each row adds up VALOR; the full sum, 0.07 x 5,000,050,000, prints as
        // 350003500.
        check += sel.field(4).asDouble();
    }
    const double fetchSeconds = seconds(t0);
    std::printf("%-9s insert: %8.0f rows/s (%.2f s)   fetch: %8.0f rows/s (%.2f s, %d rows, %.0f)\n",
                label, kRows / insertSeconds, insertSeconds, rows / fetchSeconds, fetchSeconds,
                rows, check);
    c.dropDatabase();
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    db::ConnectionParams embedded;
    embedded.database = (dir.path() + QStringLiteral("/bench.fdb")).toStdString();
    embedded.user = "SYSDBA";
    run("embedded", embedded);

    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        std::map<QString, QString> kv;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            const auto eq = line.indexOf('=');
            // Lines with no equals sign, or starting with one, are skipped. The split is at the
            // first sign, so A=b=c stores "b=c" under A.
            if (eq > 0) {
                kv[line.left(eq)] = line.mid(eq + 1);
            }
        }
        db::ConnectionParams server;
        // Builds Firebird's host/port:path form. The path lies in this process's temporary folder,
        // so the server must run on this machine and be able to write there.
        server.database = (kv[QStringLiteral("ZX_SERVER_HOST")] + QLatin1Char('/') +
                           kv[QStringLiteral("ZX_SERVER_PORT")] + QLatin1Char(':') + dir.path() +
                           QStringLiteral("/bench_server.fdb"))
                              .toStdString();
        server.user = kv[QStringLiteral("ZX_SERVER_USER")].toStdString();
        server.password = kv[QStringLiteral("ZX_SERVER_PASSWORD")].toStdString();
        run("server", server);
    }
    return 0;
}

// Client datasets under load: open 100,000 rows, modify 10,000 and apply them in one run;
// then 10,000 posts into an in-memory dataset with a maintained SUM, timing the first and the
// last thousand posts (they must cost the same).
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace zx::db;

namespace {

// Seconds elapsed since `t`. The steady clock never goes backwards, so a change of the system time
// cannot distort a measurement.
double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main() {
    // Declared before the connection, so it is destroyed after it: the database file is deleted
    // only once the connection object is gone.
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = (dir.path() + QStringLiteral("/cds.fdb")).toStdString();
    p.user = "SYSDBA";
    Connection::createDatabase(p);
    Connection c(p);
    c.connect();
    c.execute(
        "CREATE TABLE ITEM (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, DESCRICAO VARCHAR(60), "
        "VALOR NUMERIC(15,2), QUANTIDADE DOUBLE PRECISION, DATA DATE, PRIMARY KEY (EMPRESA, CADASTRO))");
    {
        // One transaction holds all 100,000 inserts. The block ends the statement and then the
        // transaction before the provider reads the table.
        Transaction tx(c);
        Statement ins(c, "INSERT INTO ITEM VALUES (1, :C, :D, :V, :Q, '2026-12-14')", &tx);
        for (int i = 1; i <= 100'000; ++i) {
            ins.param("C") = i;
            ins.param("D") = Value::bytes("Item " + std::to_string(i));
            ins.param("V") = Value::decimal(i, -2);
            ins.param("Q") = 1.0;
            ins.execute();
        }
        tx.commit();
    }

    Provider provider(c, "ITEM");
    provider.setSql("SELECT * FROM ITEM ORDER BY CADASTRO");
    ClientDataSet ds;
    ds.setProvider(&provider);
    auto t = std::chrono::steady_clock::now();
    ds.open();
    const double openSeconds = since(t);

    t = std::chrono::steady_clock::now();
    ds.first();
    // Each edit is followed by ten steps, so the rows changed are 1, 11, 21 and so on up to
    // 99,991, spread over the whole set rather than bunched at its start. The new quantities start
    // at 2.0 while the seeded ones are 1.0, so every post carries a real change.
    for (int i = 0; i < 10'000; ++i) {
        ds.edit();
        ds.fieldByName("QUANTIDADE") = 2.0 + i;
        ds.post();
        for (int k = 0; k < 10; ++k) {
            ds.next();
        }
    }
    const double editSeconds = since(t);
    // Read before the updates are applied, so it counts the changes still pending.
    const int changes = ds.changeCount();
    t = std::chrono::steady_clock::now();
    const int errors = ds.applyUpdates(0);
    const double applySeconds = since(t);
    std::printf("open %d rows: %.2f s   modify %d: %.2f s   apply: %.2f s (%d errors)\n", ds.recordCount(),
                openSeconds, changes, editSeconds, applySeconds, errors);

    ClientDataSet mem;
    mem.addFieldDef({.name = "PARCELA", .type = ColumnInfo::Type::Integer});
    mem.addFieldDef({.name = "VALOR", .type = ColumnInfo::Type::Float});
    mem.addFieldDef({.name = "QUANTIDADE", .type = ColumnInfo::Type::Float});
    mem.createDataSet();
    // Added while the dataset is still empty, so the sum has to be maintained through every post.
    // Each row adds 2.0 * 1.5 = 3, which makes 30000.0 the expected total after 10,000 posts.
    auto& total = mem.addAggregate("TOTAL", "SUM(QUANTIDADE * VALOR)");
    double first = 0, last = 0;
    // Block 0 gives `first`, and `last` is overwritten until it holds block 9. Were the sum
    // recalculated from all rows at each post, block 9 would walk 9,001 to 10,000 rows per post
    // against 1 to 1,000 in block 0, and the two times would drift apart.
    for (int block = 0; block < 10; ++block) {
        t = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) {
            mem.append();
            mem.fieldByName("PARCELA") = block * 1000 + i;
            mem.fieldByName("VALOR") = 1.5;
            mem.fieldByName("QUANTIDADE") = 2.0;
            mem.post();
        }
        const double s = since(t);
        if (block == 0) {
            first = s;
        }
        last = s;
    }
    std::printf("SUM over 10000 posts: first 1000 posts %.2f ms, last 1000 posts %.2f ms, total %.1f\n",
                first * 1000, last * 1000, total.value().asDouble());
    return 0;
}

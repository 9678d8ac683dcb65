// A catalogue lookup over 200,000 rows, read as the lookup family reads it: 30 rows from the
// search value in the direction of travel, shown through the description index. Prints median,
// min and max of 7 runs for the first page, a page down and a page up (targets: 50 ms first
// page, 20 ms each further page). The table is the base schema's, with its indexes.
#include "database/schema/base_schema.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace zx::db;

namespace {

double ms(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Runs sql from the value pesquisa and shows the rows by description. The index is added again
// after every opening. It also puts a descending read back into ascending order, so the row
// nearest the search value is then the last one, which is why the page up ends with last().
void open(Provider& p, ClientDataSet& ds, const char* sql, const QString& pesquisa) {
    ds.close();
    p.setSql(sql);
    p.param("PESQUISA") = pesquisa;
    ds.open();
    ds.addIndex("IDXDESCRICAO", "DESCRICAO;CADASTRO");
    ds.setIndexName("IDXDESCRICAO");
}

// Takes the vector by value, so sorting leaves the caller's runs in order. It must not be empty;
// of 7 values the median is the fourth.
void print(const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-12s median %7.2f ms  min %7.2f ms  max %7.2f ms\n", name, v[v.size() / 2], v.front(), v.back());
}

}  // namespace

// Creates an empty database from the base schema, fills one table and times three moves in each of
// seven runs: open at a value, go one page down, go back to the first row and one page up. Each
// move starts from where the previous one left the dataset, so their order matters.
int main() {
    // Declared before the connection, so the folder is removed only after the connection is
    // destroyed.
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = (dir.path() + QStringLiteral("/consulta.fdb")).toStdString();
    p.user = "SYSDBA";
    zx::schema::criaBancoDados(p, zx::schema::Banco::Dados);
    Connection c(p);
    c.connect();
    {
        Transaction tx(c);
        Statement ins(c, "INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (:C, :D, :I)", &tx);
        for (int i = 1; i <= 200'000; ++i) {
            ins.param("C") = i;
            char d[40];
            // 7919 shares no factor with 200,000, so each number from 0 to 199,999 occurs once,
            // scattered over the codes: i = 1 gives "RAMO 007919". The product still fits an int
            // here, but would not beyond 271,181 rows.
            std::snprintf(d, sizeof d, "RAMO %06d", (i * 7919) % 200'000);
            ins.param("D") = Value::bytes(d);
            // Every tenth row is inactive. These are exactly the descriptions ending in 0, so the
            // reads skip one row in ten.
            ins.param("I") = Value::bytes(i % 10 == 0 ? "2" : "1");
            ins.execute();
        }
        tx.commit();
    }
    // This statement takes >= and the next one <, so a page up never repeats the row it starts
    // from. CADASTRO settles equal descriptions in both.
    const char* crescente =
        "SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_RAMO_ATIVIDADE WHERE INATIVO = '1' AND DESCRICAO >= "
        ":PESQUISA ORDER BY DESCRICAO, CADASTRO";
    const char* decrescente =
        "SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_RAMO_ATIVIDADE WHERE INATIVO = '1' AND DESCRICAO < "
        ":PESQUISA ORDER BY DESCRICAO DESC, CADASTRO DESC";
    std::vector<double> primeira, abaixo, acima;
    for (int run = 0; run < 7; ++run) {
        Provider provider(c, "CAD_RAMO_ATIVIDADE");
        ClientDataSet ds;
        ds.setProvider(&provider);
        ds.setPacketRecords(30);
        ds.setFetchOnDemand(false);
        auto t = std::chrono::steady_clock::now();
        // Run 3 searches "RAMO 13". RAMO 130000 is inactive, so the page goes from RAMO 130001 to
        // RAMO 130033.
        open(provider, ds, crescente, QStringLiteral("RAMO 1%1").arg(run));
        ds.first();
        primeira.push_back(ms(t));
        t = std::chrono::steady_clock::now();
        ds.last();
        ds.getNextPacket();
        ds.next();
        abaixo.push_back(ms(t));
        t = std::chrono::steady_clock::now();
        ds.first();
        // Copied out before open() closes the dataset it comes from. Both loaded pages are still
        // there, so this is the first row of the first page.
        const QString de = ds.fieldByName("DESCRICAO").asString();
        open(provider, ds, decrescente, de);
        ds.last();
        acima.push_back(ms(t));
        // The reopening replaces the two pages loaded before, so exactly 30 rows must be left.
        if (ds.recordCount() != 30) {
            std::fprintf(stderr, "unexpected page size %d\n", ds.recordCount());
            return 1;
        }
        ds.close();
    }
    print("first page", primeira);
    print("page down", abaixo);
    print("page up", acima);
    return 0;
}

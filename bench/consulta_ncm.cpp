// The NCM lookup over a full NCM table (10,500 classifications) on a copy of the template at the
// current schema, read as the lookup reads it: descriptions containing the text, 30 rows at a
// time. Prints median, min and max of 7 runs for the first page of a description search and for
// a further page (targets: 50 ms first page, 20 ms each further page).
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include "medidas.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace zx::db;

namespace {

// Milliseconds since t, with fractions; the clock is monotonic, so a change of the system time
// does not disturb a measurement.
double ms(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// The number of words matters. The second word of a description is picked by (i * 7) % 28, which
// only reaches positions 0, 7, 14 and 21: ANIMAIS, CEREAIS, COUROS and ALUMINIO. The search for
// "OUTROS COUROS" depends on COUROS being at one of them.
const char* const kPalavras[] = {"ANIMAIS", "CARNES", "PEIXES", "LEITE", "PLANTAS", "FRUTAS", "CAFE", "CEREAIS",
                                 "OLEOS", "ACUCARES", "BEBIDAS", "MINERAIS", "QUIMICOS", "PLASTICOS", "COUROS",
                                 "MADEIRA", "PAPEL", "TECIDOS", "CALCADOS", "VIDRO", "FERRO", "ALUMINIO",
                                 "MAQUINAS", "APARELHOS", "VEICULOS", "INSTRUMENTOS", "MOVEIS", "BRINQUEDOS"};

}  // namespace

// Fills a private copy of the template, then runs seven different searches, each through a new
// provider and dataset, timing the opening of the first page and the fetch of the second. It
// returns 1 if the template cannot be copied or a first page is not full.
int main() {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Removes the database with the folder at the end. It is declared before the connection, so it
    // is destroyed after it.
    QTemporaryDir dir;
    const QString arquivo = dir.path() + QStringLiteral("/ncm.fdb");
    if (!QFile::copy(QStringLiteral(ZX_BENCH_TEMPLATE_DIR "/DADOS.FDB"), arquivo)) {
        std::fprintf(stderr, "template not found: %s\n", ZX_BENCH_TEMPLATE_DIR);
        return 1;
    }
    // QFile::copy carries the template's permissions over, and a read-only copy could not be
    // filled.
    QFile(arquivo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ConnectionParams prm;
    prm.database = arquivo.toStdString();
    prm.user = "SYSDBA";
    Connection c(prm);
    c.connect();
    {
        Transaction tx(c);
        Statement ins(c,
                      "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, TIPO_CLASSIFICACAO, "
                      "CLASSIFICACAO_IMPORTADA) VALUES (:C, :D, :I, '0', '2')",
                      &tx);
        constexpr int kPalavrasN = sizeof kPalavras / sizeof *kPalavras;
        for (int i = 0; i < 10'500; ++i) {
            char codigo[16], descricao[100];
            // The first group changes every ten rows and the last digit within them, so no code
            // repeats: i = 1234 gives 0223.70.04.
            std::snprintf(codigo, sizeof codigo, "%04d.%02d.%02d", 100 + i / 10, i % 97, i % 10);
            // 7919 shares no factor with 10,500, so each type number from 00000 to 10499 occurs
            // once, in an order unrelated to the codes. i = 1234 gives "PEIXES - OUTROS COUROS DE
            // TIPO 07046".
            std::snprintf(descricao, sizeof descricao, "%s - OUTROS %s DE TIPO %05d", kPalavras[i % kPalavrasN],
                          kPalavras[(i * 7) % kPalavrasN], (i * 7919) % 10'500);
            ins.param("C") = Value::bytes(codigo);
            ins.param("D") = Value::bytes(descricao);
            // Every twentieth row is inactive, 525 in all, and the search must filter them out.
            ins.param("I") = Value::bytes(i % 20 == 0 ? "2" : "1");
            ins.execute();
        }
        tx.commit();
    }
    // The statement the lookup builds for a description search.
    const char* sql =
        "SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_CLASSIFICACAO_FISCAL WHERE INATIVO = '1' AND "
        "UPPER(DESCRICAO) LIKE '%' || CAST(:PESQUISA AS VARCHAR(100)) || '%' ORDER BY DESCRICAO, CADASTRO";
    // The texts are in capitals because the statement converts only the column with UPPER, not the
    // parameter. They range from narrow to broad: "LEITE" matches 375 active rows and "DE TIPO"
    // all 9,975 of them. Each matches more than 60, enough for two full pages.
    const char* buscas[] = {"MAQUINAS", "TIPO 01", "LEITE", "OUTROS COUROS", "VIDRO", "DE TIPO", "APARELHOS"};
    std::vector<double> primeira, seguinte;
    for (const char* busca : buscas) {
        Provider provider(c, "CAD_CLASSIFICACAO_FISCAL");
        ClientDataSet ds;
        ds.setProvider(&provider);
        ds.setPacketRecords(30);
        // Further rows are then asked for explicitly, by getNextPacket() below.
        ds.setFetchOnDemand(false);
        // Started before setSql(), so the first page includes setting up the statement as well as
        // reading and indexing the rows.
        auto t = std::chrono::steady_clock::now();
        provider.setSql(sql);
        provider.param("PESQUISA") = QString::fromLatin1(busca);
        ds.open();
        ds.addIndex("IDXDESCRICAO", "DESCRICAO;CADASTRO");
        ds.setIndexName("IDXDESCRICAO");
        ds.first();
        primeira.push_back(ms(t));
        if (ds.recordCount() != 30) {
            std::fprintf(stderr, "%s: unexpected first page of %d rows\n", busca, ds.recordCount());
            return 1;
        }
        t = std::chrono::steady_clock::now();
        // Stands on the last row loaded, fetches 30 more and steps onto the first of them. The
        // index has the same columns as the ORDER BY, so the new rows follow the old ones.
        ds.last();
        ds.getNextPacket();
        ds.next();
        seguinte.push_back(ms(t));
        ds.close();
    }
    std::printf("first page  %s ms\n", bench::Texto(primeira, "%.2f").c_str());
    std::printf("next page   %s ms\n", bench::Texto(seguinte, "%.2f").c_str());
    return 0;
}

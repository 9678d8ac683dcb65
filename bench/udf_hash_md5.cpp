// Hashes 1,000,000 short rows through UDF_GERA_HASH_MD5 in one server-side UPDATE on an
// embedded database and prints the time (target: under 10 seconds).
#include "common/hash_registro.h"
#include "database/updater/funcoes_servidor.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace zx;

int main() {
    constexpr int kRows = 1'000'000;
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = (dir.path() + "/hash.fdb").toStdString();
    p.user = "SYSDBA";
    db::Connection::createDatabase(p);
    p.forcedWrites = false;
    db::Connection c(p);
    c.connect();
    for (const QString& d : declaracoes_funcoes_servidor()) {
        c.execute(db::toWin1252(d));
    }
    c.execute("CREATE TABLE LINHA (ID INTEGER NOT NULL, EMPRESA INTEGER, DESCRICAO VARCHAR(40), "
              "HASH_MD5 VARCHAR(32) CHARACTER SET OCTETS)");
    c.executeImmediate(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(kRows) +
        ") DO BEGIN INSERT INTO LINHA (ID, EMPRESA, DESCRICAO) VALUES (:I, 1, 'PRODUTO ' || :I); "
        "I = I + 1; END END");

    const auto inicio = std::chrono::steady_clock::now();
    c.execute("UPDATE LINHA SET HASH_MD5 = UDF_GERA_HASH_MD5('" + chave_hash_registro().toStdString() +
              "', EMPRESA || ' ' || ID || ' ' || DESCRICAO)");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

    db::Statement st(c, "SELECT HASH_MD5 FROM LINHA WHERE ID = 123456");
    st.execute();
    const bool confere = st.next() && QByteArray::fromStdString(st.field(0).asBytes()) ==
                                          gera_hash_registro("1 123456 PRODUTO 123456");
    std::printf("UDF_GERA_HASH_MD5: %d rows in %.2f s (%.0f rows/s), target < 10 s: %s; "
                "digest equals the program's: %s\n",
                kRows, s, kRows / s, s < 10 ? "met" : "MISSED", confere ? "yes" : "NO");
    return s < 10 && confere ? 0 : 1;
}

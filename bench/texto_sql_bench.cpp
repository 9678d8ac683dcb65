// What handing SQL text to the engine in the attachment's character set costs: the conversion
// alone for an ASCII and an accented statement, next to one prepare of the same ASCII statement
// on an embedded database. Prints median, min and max of 7 runs (ns per statement).
//   texto_sql_bench
#include "medidas.h"
#include "platform/db/connection.h"
#include "platform/db/sqltext.h"
#include "platform/db/statement.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

// Pure ASCII on purpose, so its conversion can be compared with that of the accented text. The
// literal 'NFE Autorizada' must stay in it: main finds that piece to build the accented statement,
// and std::string::replace throws if the search returns npos.
const std::string kAscii =
    "SELECT N.EMPRESA, N.CADASTRO, N.CLIENTE, N.DATA_EMISSAO, N.VALOR_TOTAL_NOTA, N.STATUS, "
    "P.NOME, P.CNPJ_CPF, P.CIDADE, P.ESTADO FROM MOV_NOTA_FISCAL_VENDA N "
    "JOIN CAD_PESSOA P ON P.EMPRESA = N.EMPRESA AND P.CADASTRO = N.CLIENTE "
    "WHERE N.EMPRESA = :EMPRESA AND N.DATA_EMISSAO BETWEEN :INICIO AND :FIM "
    "AND N.STATUS = 'NFE Autorizada' ORDER BY N.DATA_EMISSAO, N.CADASTRO";

// The clock is read around a whole batch rather than around each call, so its own cost is spread
// over `vezes` calls. A batch of 200,000 calls lasting 20 ms gives 20,000,000 / 200,000 = 100 ns
// per call.
template <typename F>
std::vector<double> mede(int vezes, F&& f) {
    std::vector<double> r;
    for (int run = 0; run < 7; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < vezes; ++i) {
            f();
        }
        r.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0)
                        .count() / vezes);
    }
    return r;
}

}  // namespace

int main() {
    std::string acentuado = kAscii;
    // 14 is the length of "NFE Autorizada"; the quotes around it stay, so the result is still a
    // valid SQL literal.
    acentuado.replace(acentuado.find("NFE Autorizada"), 14, "Devolução de mercadoria");
    // Each call converts a fresh copy, so no call receives text already converted by the one
    // before. The copy is therefore part of the time; subtract the copy-only figure to get the
    // conversion alone.
    const auto ascii = mede(200'000, [] {
        std::string t = kAscii;
        db::encodeSqlText(t, "WIN1252");
    });
    const auto copia = mede(200'000, [] { std::string t = kAscii; });
    const auto acentos = mede(200'000, [&] {
        std::string t = acentuado;
        db::encodeSqlText(t, "WIN1252");
    });

    db::initFirebirdRoot();
    // Declared before the connection and the statement, so it is destroyed after them and the
    // folder is removed once they are gone.
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = (dir.path() + QStringLiteral("/bench.fdb")).toStdString();
    p.user = "SYSDBA";
    db::Connection::createDatabase(p);
    db::Connection c(p);
    c.connect();
    // Prepare resolves table and column names, so both tables must have every column kAscii
    // mentions. They stay empty because the query is never executed.
    c.execute("CREATE TABLE CAD_PESSOA (EMPRESA INTEGER, CADASTRO INTEGER, NOME VARCHAR(60), "
              "CNPJ_CPF VARCHAR(18), CIDADE VARCHAR(40), ESTADO CHAR(2))");
    c.execute("CREATE TABLE MOV_NOTA_FISCAL_VENDA (EMPRESA INTEGER, CADASTRO INTEGER, CLIENTE "
              "INTEGER, DATA_EMISSAO DATE, VALOR_TOTAL_NOTA NUMERIC(15,2), STATUS VARCHAR(30))");
    db::Statement st(c);
    // Fewer calls than for the conversions, but the result is still per statement, so the figures
    // compare directly.
    const auto prepara = mede(2'000, [&] { st.prepare(kAscii); });

    std::printf("copy of the ASCII text:       %s ns\n", bench::Texto(copia, "%.1f").c_str());
    std::printf("ASCII text, copy + encode:    %s ns\n", bench::Texto(ascii, "%.1f").c_str());
    std::printf("accented text, copy + encode: %s ns\n", bench::Texto(acentos, "%.1f").c_str());
    std::printf("prepare of the ASCII text:    %s ns\n", bench::Texto(prepara, "%.0f").c_str());
    std::printf("again: build/bin/texto_sql_bench\n");
    return 0;
}

// Hashes 1,000,000 short rows through UDF_GERA_HASH_MD5 in one server-side UPDATE on an
// embedded database (target: 8 seconds at most), through the module's external routine (as
// databases hold it where the engine loads those) and through the legacy declaration beside it,
// alternating round by round with the same UPDATE calling no function. Processor time of the
// whole process (the embedded engine is in it) beside the wall time; the machine's load is
// printed before and after, and each round's routine against its round's floor, which moves
// with the machine's speed as the routine does. A third argument names the forms run (u
// routine, l legacy declaration, f floor; all three by default): one form per run under
// callgrind gives each its instruction count, the floor's run taken from the others'. Under
// callgrind with --collect-atstart=no only the timed UPDATEs are counted.
//   udf_hash_md5 [rounds, 5] [rows, 1000000] [forms, ulf]
#include "common/hash_registro.h"
#include "database/updater/funcoes_servidor.h"
#include "medidas.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QTemporaryDir>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace zx;

namespace {

std::string carga() {
    std::ifstream f("/proc/loadavg");
    std::string s;
    std::getline(f, s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Reproduz(argc, argv);
    const int rodadas = std::max(1, argc > 1 ? std::atoi(argv[1]) : 5);
    const int linhas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1'000'000;
    const std::string formas = argc > 3 ? argv[3] : "ulf";
    std::printf("load before: %s\n", carga().c_str());
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = (dir.path() + "/hash.fdb").toStdString();
    p.user = "SYSDBA";
    db::Connection::createDatabase(p);
    p.forcedWrites = false;
    db::Connection c(p);
    c.connect();
    if (!servidor_carrega_rotinas_udr(c)) {
        std::fprintf(stderr, "the engine does not load the module's external routines\n");
        return 1;
    }
    // The legacy declarations under their own names, the routine under a name of its own.
    for (const QString& d : declaracoes_funcoes_servidor()) {
        c.execute(db::toWin1252(d));
    }
    for (QString d : declaracoes_funcoes_servidor_udr()) {
        if (d.contains(QLatin1String(" UDF_GERA_HASH_MD5 "))) {
            c.execute(db::toWin1252(d.replace(QLatin1String(" UDF_GERA_HASH_MD5 "),
                                              QLatin1String(" UDR_GERA_HASH_MD5 "))));
        }
    }
    const std::string chave = chave_hash_registro().toStdString();
    const int conferida = linhas / 2;
    const QByteArray esperado =
        gera_hash_registro(QByteArray::fromStdString("1 " + std::to_string(conferida) + " PRODUTO " +
                                                     std::to_string(conferida)));
    bool confere = true;
    // The third writes the row text itself, cut to the column: what the UPDATE costs without
    // any function, the floor under both.
    constexpr int kFormas = 3;
    std::vector<double> cpu[kFormas], parede[kFormas];
    const std::string texto = "EMPRESA || ' ' || ID || ' ' || DESCRICAO";
    const std::string expressoes[kFormas] = {"UDR_GERA_HASH_MD5('" + chave + "', " + texto + ")",
                                             "UDF_GERA_HASH_MD5('" + chave + "', " + texto + ")",
                                             "LEFT(" + texto + ", 32)"};
    const char* const rotulos[kFormas] = {"external routine (UDR)", "legacy declaration    ",
                                          "no function (floor)   "};
    // Each timed UPDATE writes the hashes of rows just inserted, as the original one-shot
    // measure did: rows already rewritten would add their old versions' clean-up to the figure.
    for (int r = 0; r < rodadas; ++r) {
        for (int k = 0; k < kFormas; ++k) {
            const int f = (r + k) % kFormas;
            if (formas.find("ulf"[f]) == std::string::npos) {
                continue;
            }
            c.execute("CREATE TABLE LINHA (ID INTEGER NOT NULL, EMPRESA INTEGER, DESCRICAO "
                      "VARCHAR(40), HASH_MD5 VARCHAR(32) CHARACTER SET OCTETS)");
            c.executeImmediate("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " +
                               std::to_string(linhas) +
                               ") DO BEGIN INSERT INTO LINHA (ID, EMPRESA, DESCRICAO) VALUES (:I, "
                               "1, 'PRODUTO ' || :I); I = I + 1; END END");
            const double c0 = bench::CpuProcesso(), p0 = bench::Parede();
            CALLGRIND_TOGGLE_COLLECT;
            c.execute("UPDATE LINHA SET HASH_MD5 = " + expressoes[f]);
            CALLGRIND_TOGGLE_COLLECT;
            cpu[f].push_back(bench::CpuProcesso() - c0);
            parede[f].push_back(bench::Parede() - p0);
            {
                db::Statement st(c, "SELECT HASH_MD5 FROM LINHA WHERE ID = " +
                                        std::to_string(conferida));
                st.execute();
                confere = confere && st.next() &&
                          (f == 2 || QByteArray::fromStdString(st.field(0).asBytes()) == esperado);
            }
            c.execute("DROP TABLE LINHA");
        }
    }
    std::printf("load after : %s\n", carga().c_str());
    const double alvo = 8.0 * linhas / 1'000'000;
    for (int f = 0; f < kFormas; ++f) {
        if (cpu[f].empty()) {
            continue;
        }
        std::printf("%s, %d rows, s of processor: %s\n", rotulos[f], linhas,
                    bench::Texto(cpu[f]).c_str());
        std::printf("%s, %d rows, s of wall     : %s\n", rotulos[f], linhas,
                    bench::Texto(parede[f]).c_str());
    }
    // The routine's own cost, each round against the floor timed beside it: on a shared host the
    // processor's speed swings by half from one minute to the next, for both forms alike.
    if (!cpu[0].empty() && cpu[0].size() == cpu[2].size()) {
        std::vector<double> acima, razao;
        for (std::size_t i = 0; i < cpu[0].size(); ++i) {
            acima.push_back(cpu[0][i] - cpu[2][i]);
            razao.push_back(cpu[0][i] / cpu[2][i]);
        }
        std::printf("routine over the floor of its round, s of processor: %s\n",
                    bench::Texto(acima).c_str());
        std::printf("routine / floor of its round                       : %s\n",
                    bench::Texto(razao, "%.2f").c_str());
    }
    if (cpu[0].empty()) {
        std::printf("digests equal the program's: %s\n", confere ? "yes" : "NO");
        return confere ? 0 : 1;
    }
    const double mediana = bench::Resume(cpu[0]).mediana;
    std::printf("target %.1f s of processor through the routine: %s; digests equal the "
                "program's: %s\n",
                alvo, mediana <= alvo ? "met" : "MISSED", confere ? "yes" : "NO");
    return mediana <= alvo && confere ? 0 : 1;
}

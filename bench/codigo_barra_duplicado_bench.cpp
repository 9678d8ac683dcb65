// The duplicate check a posted product barcode row runs against the company's barcodes, with
// 1,000,000 barcode rows (100,000 products of ten barcodes each): a barcode held by another
// product, one held by the row itself, and one nobody has. Prints median, min and max of 7 runs
// of each (target: 5 ms). The database is a copy of the current-schema template.
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/produtos/codigo_barra_produto.h"

#include "medidas.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace zx::db;

namespace {

// Milliseconds elapsed since `t`, with the fraction kept, because the checks are measured against
// a target of only a few.
double ms(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main() {
    QTemporaryDir dir;
    const QString banco = dir.path() + QStringLiteral("/DADOS.FDB");
    // The benchmark writes only to this copy, so the template stays unchanged. The copy fails when
    // the template is missing, and nothing can be measured without its tables.
    if (!QFile::copy(QStringLiteral(ZX_MODELO_DADOS), banco)) {
        std::fprintf(stderr, "no template at %s\n", ZX_MODELO_DADOS);
        return 1;
    }
    ConnectionParams p;
    p.database = banco.toStdString();
    p.user = "SYSDBA";
    Connection c(p);
    c.connect();
    {
        Transaction tx(c);
        // The barcode is product * 100 + sequence, padded to 13 digits: product 50000, row 5 gives
        // 5000005, stored as 0000005000005. Sequences stop at 10, below the factor 100, so no two
        // rows share a barcode.
        c.executeImmediate(
            "EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE S INTEGER; BEGIN "
            "WHILE (P <= 100000) DO BEGIN "
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, :P, 'PRODUTO ' || :P, "
            "'UN', '1'); S = 1; "
            "WHILE (S <= 10) DO BEGIN "
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, :P, :S, "
            "LPAD(CAST(:P * 100 + :S AS VARCHAR(13)), 13, '0')); S = S + 1; END "
            "P = P + 1; END END",
            &tx);
        tx.commit();
    }
    Statement conta(c, "SELECT COUNT(*) FROM CAD_IT_PRODUTO_CODIGO_BARRA");
    conta.execute();
    conta.next();
    const long long linhas = conta.field(0).asInt64();
    conta.close();

    // One question to the check: the barcode, the product and sequence of the row asking, and
    // whether another holder must be found.
    struct Caso {
        const char* nome;
        QString codigo;
        int produto, seq;
        bool achado;
    };
    // The first two cases ask about the same barcode from different rows, so only the exclusion of
    // the asking row separates them. The third barcode lies far above the largest one seeded,
    // 0000010000010. Changing the seeding formula means changing these literals too.
    const std::vector<Caso> casos{
        {"held by another product", QStringLiteral("0000005000005"), 7, 1, true},
        {"held by the row itself  ", QStringLiteral("0000005000005"), 50000, 5, false},
        {"held by nobody          ", QStringLiteral("7891000100103"), 7, 1, false},
    };
    std::vector<std::vector<double>> tempos(casos.size());
    for (int run = 0; run < 7; ++run) {
        // The three cases take turns within each run, so a slow spell of the machine is shared
        // among them instead of falling on one.
        for (std::size_t i = 0; i < casos.size(); ++i) {
            const auto& k = casos[i];
            const auto t = std::chrono::steady_clock::now();
            const auto r = zx::produtos::codigo_barra_cadastrado(c, 1, k.codigo, k.produto, k.seq);
            // The time is taken before the answer is checked, which keeps the comparison out of
            // it.
            tempos[i].push_back(ms(t));
            // A hit must also name product 50000, the only holder of that barcode. One wrong
            // answer ends the program before any timing is printed.
            if (r.has_value() != k.achado || (r && r->produto != 50000)) {
                std::fprintf(stderr, "wrong answer for %s\n", k.nome);
                return 1;
            }
        }
    }
    std::printf("%lld barcode rows of one company\n", linhas);
    for (std::size_t i = 0; i < casos.size(); ++i) {
        std::printf("duplicate check, %s %s ms (target 5 ms)\n", casos[i].nome, bench::Texto(tempos[i], "%.3f").c_str());
    }
    std::printf("again: scripts/build --target bench_codigo_barra_duplicado && build/bin/bench_codigo_barra_duplicado\n");
    return 0;
}

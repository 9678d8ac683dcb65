// The product-structure lookup over 20,000 nodes of one company (a tree of four levels), read
// as the lookup reads it: the nodes with their six ancestors joined by key, 30 rows from the
// search value, each row's path filled in. Prints median, min and max of 7 runs for the first
// page on opening (target: 50 ms), for a code search in the middle, and, for reference, for a
// description search. The database is a copy of the current-schema template.
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/produtos/produtos.h"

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

double ms(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

std::string grupo(int n, int largura) {
    std::string s = std::to_string(n);
    return std::string(static_cast<size_t>(largura) - s.size(), '0') + s;
}

// The node's stored code from its filled groups.
std::string codigo(const std::vector<std::string>& grupos) {
    static const char* branco = "   .   .   .    .     .      ";
    std::string c;
    for (size_t i = 0; i < grupos.size(); ++i) {
        c += (i ? "." : "") + grupos[i];
    }
    return c + (branco + c.size());
}

// One page as the lookup shows it; false when the page is not full.
bool pagina(Connection& c, const std::string& onde, const QString& pesquisa, std::vector<double>& tempos) {
    const auto t = std::chrono::steady_clock::now();
    Provider p(c, "CAD_ESTRUTURA_PRODUTO");
    ClientDataSet ds;
    ds.setProvider(&p);
    ds.setPacketRecords(30);
    ds.setFetchOnDemand(false);
    p.setSql(zx::produtos::selecao_estrutura() + " WHERE (E.EMPRESA = :EMPRESA AND E.INATIVO <> '2') AND " + onde);
    p.param("EMPRESA") = 1;
    p.param("PESQUISA") = pesquisa;
    ds.open();
    ds.addIndex("IDXCADASTRO", "CADASTRO");
    ds.setIndexName("IDXCADASTRO");
    for (ds.first(); !ds.eof(); ds.next()) {
        ds.edit();
        ds.fieldByName("DESCRICAO_ESTRUTURA").setAsString(zx::produtos::caminho_estrutura(ds));
        ds.post();
    }
    ds.mergeChangeLog();
    ds.first();
    tempos.push_back(ms(t));
    const bool cheia = ds.recordCount() == 30 && !ds.fieldByName("DESCRICAO_ESTRUTURA").asString().isEmpty();
    ds.close();
    return cheia;
}

}  // namespace

int main() {
    QTemporaryDir dir;
    const QString banco = dir.path() + QStringLiteral("/DADOS.FDB");
    if (!QFile::copy(QStringLiteral(ZX_MODELO_DADOS), banco)) {
        std::fprintf(stderr, "no template at %s\n", ZX_MODELO_DADOS);
        return 1;
    }
    ConnectionParams p;
    p.database = banco.toStdString();
    p.user = "SYSDBA";
    Connection c(p);
    c.connect();
    int nos = 0;
    {
        Transaction tx(c);
        Statement ins(c, "INSERT INTO CAD_ESTRUTURA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, :C, :D, '1')",
                      &tx);
        const auto insere = [&](const std::vector<std::string>& g) {
            ins.param("C") = Value::bytes(codigo(g));
            ins.param("D") = Value::bytes("NIVEL " + std::to_string(g.size()) + " " + g.back());
            ins.execute();
            ++nos;
        };
        for (int a = 1; a <= 20; ++a) {
            insere({grupo(a, 3)});
            for (int b = 1; b <= 10; ++b) {
                insere({grupo(a, 3), grupo(b, 3)});
                for (int d = 1; d <= 10; ++d) {
                    insere({grupo(a, 3), grupo(b, 3), grupo(d, 3)});
                    for (int e = 1; e <= 9; ++e) {
                        insere({grupo(a, 3), grupo(b, 3), grupo(d, 3), grupo(e, 4)});
                    }
                }
            }
        }
        tx.commit();
    }
    std::vector<double> abertura, codigoMeio, descricao;
    bool ok = true;
    for (int run = 0; run < 7; ++run) {
        ok = pagina(c, "E.CADASTRO >= :PESQUISA ORDER BY E.CADASTRO", QString(), abertura) && ok;
        ok = pagina(c, "E.CADASTRO >= :PESQUISA ORDER BY E.CADASTRO", QStringLiteral("011.005"), codigoMeio) && ok;
        std::string cond = "(";
        for (int k = 1; k <= 6; ++k) {
            cond += (k > 1 ? " OR E" : "E") + std::to_string(k) + ".DESCRICAO STARTING WITH :PESQUISA";
        }
        ok = pagina(c, cond + ") ORDER BY E.CADASTRO", QStringLiteral("NIVEL 4"), descricao) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "a page came short or without its paths\n");
        return 1;
    }
    std::printf("%d nodes of one company\n", nos);
    std::printf("first page on opening   %s ms (target 50 ms)\n", bench::Texto(abertura, "%.2f").c_str());
    std::printf("code search, mid table  %s ms\n", bench::Texto(codigoMeio, "%.2f").c_str());
    std::printf("description search      %s ms\n", bench::Texto(descricao, "%.2f").c_str());
    std::printf("again: scripts/build --target bench_estrutura_produto && build/bin/bench_estrutura_produto\n");
    return 0;
}

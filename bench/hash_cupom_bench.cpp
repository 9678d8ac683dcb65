// The row-hash check of the fiscal coupons ("2.8.9 - Cupom Fiscal...") over 100,000 coupons with
// 1,000,000 items whose hashes all match: every row read, its text formed and compared, nothing
// written (target 10 s). The database is the tests' (current-schema template); every column of
// the template's coupon and item tables but the card vouchers holds a value. The hashes are
// first written by a run of the item, then the check is timed 3 times, each run from the menu of
// the support window as a technician gives it (question, date, progress window, message).
#include "admin/suporte/hash_documentos.h"
#include "admin/telas_admin.h"
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "medidas.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace hash_cupom_bench {

constexpr int kCupons = 100'000;
constexpr int kItensPorCupom = 10;
const QDate kInicio(2025, 1, 1);

// A value of each column's type that varies with the row (:N) and the column (its position).
std::string expressao(const std::string& nome, int tipo, int tamanho, int posicao) {
    const std::string p = std::to_string(posicao);
    if (nome == "STATUS") {
        return "'Aberto'";  // the stock triggers act on billed coupons only
    }
    if (nome == "DOCUMENTO") {
        return "'CF'";
    }
    switch (tipo) {
        case 7:
        case 8:
        case 16:
            return "MOD(:N + " + p + ", 1000)";
        case 10:
        case 27:
            return "MOD(:N * 7 + " + p + ", 100000) / 100.0";
        case 12:
            return "DATEADD(MOD(:N, 365) DAY TO DATE '2025-01-01')";
        case 13:
            return "DATEADD(MOD(:N * 13, 86400) SECOND TO TIME '00:00:00')";
        case 35:
            return "DATEADD(MOD(:N * 13, 86400) SECOND TO TIMESTAMP '2025-01-01 00:00:00')";
        case 14:
        case 37:
            return tamanho == 1
                       ? "'1'"
                       : "SUBSTRING('ÁÇÃO ' || :N || ' " + p + " PRODUTO DE MEDIDA' FROM 1 FOR " +
                             std::to_string(tamanho) + ")";
        default:
            return {};  // blobs stay empty
    }
}

// "INSERT INTO T (keys, columns) VALUES (key values, expressions)" for every column the
// template gives the table.
std::string insercao(db::Connection& banco, const std::string& tabela,
                     const std::vector<std::string>& chaves,
                     const std::vector<std::string>& valores_chave) {
    std::string colunas, valores;
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        colunas += (i ? ", " : "") + chaves[i];
        valores += (i ? ", " : "") + valores_chave[i];
    }
    db::Statement st(banco, R"sql(SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE,
       COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), RF.RDB$FIELD_POSITION
  FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
 WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION)sql");
    st.param("T") = QString::fromStdString(tabela);
    st.execute();
    while (st.next()) {
        const std::string nome = st.field(0).asString().toStdString();
        if (std::find(chaves.begin(), chaves.end(), nome) != chaves.end() ||
            nome.rfind("HASH_MD5", 0) == 0) {
            continue;
        }
        const std::string e = expressao(nome, st.field(1).asInteger(), st.field(2).asInteger(),
                                        st.field(3).asInteger());
        if (!e.empty()) {
            colunas += ", " + nome;
            valores += ", " + e;
        }
    }
    return "INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ");";
}

void semeia(bench::AmbienteJanela& a) {
    db::Connection& banco = a.banco();
    const std::string cupom =
        insercao(banco, "MOV_CUPOM_FISCAL", {"EMPRESA", "CAIXA", "ANO", "NUMERO"},
                 {"1 + MOD(:N, 2)", "'00' || MOD(:N, 3)", "2025", ":N"});
    a.executa("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= " +
              std::to_string(kCupons) + ") DO BEGIN " + cupom + " N = N + 1; END END");
    const std::string item =
        insercao(banco, "MOV_IT_CUPOM_FISCAL", {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"},
                 {"1 + MOD(:C, 2)", "'00' || MOD(:C, 3)", "2025", ":C", ":S"});
    a.executa(
        "EXECUTE BLOCK AS DECLARE N INTEGER = 1; DECLARE C INTEGER; DECLARE S INTEGER; BEGIN WHILE "
        "(N <= " +
        std::to_string(kCupons * kItensPorCupom) + ") DO BEGIN C = 1 + (N - 1) / " +
        std::to_string(kItensPorCupom) + "; S = 1 + MOD(N - 1, " + std::to_string(kItensPorCupom) +
        "); " + item + " N = N + 1; END END");
}

// The menu item run from the support window: "Sim", the date typed into the prompt, the final
// message.
void corre_item(QDialog& janela) {
    test::messages().answers = {true, true};
    test::messages().shown.clear();
    auto* acao = janela.findChild<QAction*>(QStringLiteral("mnhash_cupom_fiscal"));
    test::comJanelas([&] { acao->trigger(); }, {[](test::Driver& p) {
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")),
                                          kInicio.toString(QStringLiteral("ddMMyyyy")));
                         p.tecla(Qt::Key_Return);
                     }});
}

}  // namespace hash_cupom_bench

int main(int argc, char** argv) {
    using namespace hash_cupom_bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    pausa_final_barra_progresso = 0;
    bench::AmbienteJanela a;
    a.prepara();
    const double t0 = bench::Parede();
    semeia(a);
    std::printf("Seeding %d coupons with %d items: %.1f s\n", kCupons, kCupons * kItensPorCupom,
                bench::Parede() - t0);
    admin::registra_tela_suporte();
    std::unique_ptr<QDialog> janela = criaTela(QStringLiteral("frmsuporte"));

    int falhas = 0;
    const long long linhas = static_cast<long long>(kCupons) * (1 + kItensPorCupom);
    // Coupons and items still without a hash.
    const auto erradas = [&] {
        db::Statement st(
            a.banco(), R"sql(SELECT (SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE HASH_MD5 IS NULL),
  (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL WHERE HASH_MD5 IS NULL) FROM RDB$DATABASE)sql");
        st.execute();
        st.next();
        const long long n = st.field(0).asInt64() + st.field(1).asInt64();
        st.close();
        return n;
    };
    const auto gravacoes = [&] {
        db::Statement st(a.banco(), "SELECT GEN_ID(ZX_BENCH_GRAVACOES, 0) FROM RDB$DATABASE");
        st.execute();
        st.next();
        const long long n = st.field(0).asInt64();
        st.close();
        return n;
    };
    // Every update of a coupon or item counted, to show the check writes nothing.
    a.executa("CREATE SEQUENCE ZX_BENCH_GRAVACOES");
    for (const char* t : {"MOV_CUPOM_FISCAL", "MOV_IT_CUPOM_FISCAL"}) {
        a.executa(std::string("CREATE TRIGGER ZX_BENCH_") + t + " FOR " + t +
                  " ACTIVE AFTER UPDATE POSITION 999 AS DECLARE N BIGINT; BEGIN N = "
                  "GEN_ID(ZX_BENCH_GRAVACOES, 1); END");
    }

    const double t1 = bench::Parede();
    corre_item(*janela);
    std::printf("Writing the hashes of %lld rows: %.1f s\n", gravacoes(), bench::Parede() - t1);
    if (gravacoes() != linhas || erradas() != 0) {
        std::fprintf(stderr,
                     "the first run wrote %lld rows (expected %lld), %lld left without a hash\n",
                     gravacoes(), linhas, erradas());
        ++falhas;
    }

    std::vector<double> parede, cpu;
    for (int i = 0; i < 3; ++i) {
        const long long antes = gravacoes();
        const double p = bench::Parede(), c = bench::CpuProcesso();
        corre_item(*janela);
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        const QStringList esperado = {
            QStringLiteral("Deseja Corrigir o Hash MD5 dos Cupons Fiscais?"),
            QStringLiteral("Registro Hash MD5 Atualizado com Sucesso.")};
        QStringList mostrado;
        for (const auto& m : test::messages().shown) {
            mostrado << m.text;
        }
        if (gravacoes() != antes || mostrado != esperado) {
            std::fprintf(stderr, "check run %d wrote %lld rows; messages: %s\n", i,
                         gravacoes() - antes,
                         mostrado.join(QStringLiteral(" / ")).toStdString().c_str());
            ++falhas;
        }
    }
    std::printf(
        "\"2.8.9 - Cupom Fiscal...\" check of %lld rows (%d coupons, all right): wall %s s; "
        "process %s s; "
        "target 10 s\n",
        linhas, kCupons, bench::Texto(parede).c_str(), bench::Texto(cpu).c_str());
    janela.reset();
    a.encerra();
    return falhas ? 1 : 0;
}

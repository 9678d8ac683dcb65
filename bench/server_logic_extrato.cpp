// Posts 50,000 payable settlements over 20 accounts in date order, one transaction each, then
// 1,000 back-dated ones, on an embedded database with the finance objects installed. Reports
// postings per second and the cost of a back-dated posting by the number of later entries it
// shifts, and per block the records each posting reads and writes by table (the attachment's
// monitoring counters), back versions included. "--sem-indices" drops the base schema's
// descending indexes on (EMPRESA, CONTA, DATA, SEQ) and (EMPRESA, CONTA, SEQ) to compare;
// "--guarda FILE" keeps a copy of the database for inspection.
#include "database/schema/base_schema.h"
#include "database/server_logic/esquema_complementar.h"
#include "database/server_logic/esquema_financeiro.h"
#include "database/server_logic/instaladores_financeiro.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int kLancamentos = 50000;
constexpr int kContas = 20;
constexpr int kRetroativos = 1000;
constexpr int kFaixa = 250;  // later entries per bucket of the back-dated report

struct Contagem {
    std::int64_t seq = 0, idx = 0, ins = 0, upd = 0, versoes = 0;
};

// Record counters of this attachment by table, read in a transaction of their own.
std::map<std::string, Contagem> contadores(zx::db::Connection& c) {
    zx::db::Statement st(
        c,
        "SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS, "
        "R.MON$RECORD_INSERTS, R.MON$RECORD_UPDATES, R.MON$BACKVERSION_READS "
        "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
        "AND T.MON$TABLE_NAME NOT STARTING WITH 'MON$' AND T.MON$TABLE_NAME NOT STARTING WITH "
        "'RDB$'");
    st.execute();
    std::map<std::string, Contagem> m;
    while (st.next()) {
        m[st.field(0).asBytes()] = {st.field(1).asInt64(), st.field(2).asInt64(),
                                    st.field(3).asInt64(), st.field(4).asInt64(),
                                    st.field(5).asInt64()};
    }
    return m;
}

void mostra_diferenca(const std::map<std::string, Contagem>& antes,
                      const std::map<std::string, Contagem>& depois, int postagens) {
    for (const auto& [tabela, d] : depois) {
        Contagem a;
        if (auto it = antes.find(tabela); it != antes.end()) {
            a = it->second;
        }
        if (d.seq == a.seq && d.idx == a.idx && d.ins == a.ins && d.upd == a.upd &&
            d.versoes == a.versoes) {
            continue;
        }
        const double n = postagens;
        std::printf("      %-24s seq %8.1f  idx %8.1f  ins %5.2f  upd %6.2f  back versions %8.1f\n",
                    tabela.c_str(), (d.seq - a.seq) / n, (d.idx - a.idx) / n, (d.ins - a.ins) / n,
                    (d.upd - a.upd) / n, (d.versoes - a.versoes) / n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zx;
    bool sem_indices = false;
    QString guarda;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sem-indices") == 0) {
            sem_indices = true;
        } else if (std::strcmp(argv[i], "--guarda") == 0 && i + 1 < argc) {
            guarda = QString::fromLocal8Bit(argv[++i]);
        }
    }
    db::initFirebirdRoot();
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    db::ConnectionParams p;
    p.database = (dir.path() + "/DADOS.FDB").toStdString();
    p.user = "SYSDBA";
    p.forcedWrites = false;
    schema::criaBancoDados(p, schema::Banco::Dados);
    db::Connection c(p);
    c.connect();
    for (const QString& d : declaracoes_funcoes_servidor()) {
        c.execute(db::toWin1252(d));
    }
    test::completa_esquema_logica(c);
    test::completa_esquema_financeiro(c);
    {
        RegistroAtualizacao registro;
        registra_instaladores_financeiro(registro);
        MotorAtualizacao m(c, registro);
        cria_triggers_numeracao_financeiro(m);
        m.recria_todas_procedures();
        m.recria_todas_triggers();
    }
    test::carrega_dados_logica(c);
    test::carrega_dados_financeiro(c);
    if (sem_indices) {
        // Without them the entry before a date and the last number are found by sorting.
        c.execute("DROP INDEX IDX_CAD_IT_CONTA_DATA_DESC");
        c.execute("DROP INDEX IDX_CAD_IT_CONTA_SEQ_DESC");
    }
    for (int conta = 4; conta <= kContas; ++conta) {
        c.execute(QStringLiteral("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, SALDO) "
                                 "VALUES (1, %1, 'CONTA', 0)")
                      .arg(conta)
                      .toStdString());
    }

    // Triggers and procedures compiled before the indexes existed keep their old plans for as
    // long as this attachment caches them; a client attaching afresh gets the new ones.
    c.disconnect();
    c.connect();

    const QDate inicio(2020, 1, 1);
    const std::string insere =
        "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
        "PARCELA, SEQ, CONTA, FORMA_PAGAMENTO, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
        "DESCONTO_CONCEDIDO) VALUES (1, 'NF', 100, 1, '1', 1, :S, :C, 1, :D, :V, 0, 0)";
    db::Transaction tx(c);
    db::Statement st(c, insere, &tx);
    auto posta = [&](int seq, int conta, const QDate& data, double valor) {
        tx.start();
        st.param("S") = seq;
        st.param("C") = conta;
        st.param("D") = data;
        st.param("V") = valor;
        st.execute();
        tx.commit();
    };

    using relogio = std::chrono::steady_clock;
    const auto t0 = relogio::now();
    auto bloco = t0;
    auto leituras = contadores(c);
    for (int i = 0; i < kLancamentos; ++i) {
        posta(i + 1, i % kContas + 1, inicio.addDays(i / kContas), 1 + (i % 97) * 0.37);
        if ((i + 1) % 5000 == 0) {
            const auto agora = relogio::now();
            std::printf("  up to %6d entries (%4d per account): %.0f postings/s\n", i + 1,
                        (i + 1) / kContas,
                        5000 / std::chrono::duration<double>(agora - bloco).count());
            auto novas = contadores(c);
            mostra_diferenca(leituras, novas, 5000);
            leituras = std::move(novas);
            std::fflush(stdout);
            bloco = relogio::now();
        }
    }
    const double segundos = std::chrono::duration<double>(relogio::now() - t0).count();
    std::printf("in date order: %d postings in %.1f s, %.0f postings/s\n", kLancamentos, segundos,
                kLancamentos / segundos);

    // Back-dated: a random day of the range; the entries it shifts are those dated after it.
    const int dias = kLancamentos / kContas;
    std::mt19937 gerador(7);
    std::map<int, std::pair<double, int>> faixas;  // bucket -> (seconds, count)
    const auto t1 = relogio::now();
    for (int i = 0; i < kRetroativos; ++i) {
        const int dia = static_cast<int>(gerador() % dias);
        const int conta = static_cast<int>(gerador() % kContas) + 1;
        const auto a = relogio::now();
        posta(kLancamentos + i + 1, conta, inicio.addDays(dia), 12.34);
        const double s = std::chrono::duration<double>(relogio::now() - a).count();
        auto& f = faixas[(dias - dia) / kFaixa];
        f.first += s;
        ++f.second;
    }
    std::printf("  per back-dated posting:\n");
    mostra_diferenca(leituras, contadores(c), kRetroativos);
    const double s1 = std::chrono::duration<double>(relogio::now() - t1).count();
    std::printf("back-dated: %d postings in %.1f s, %.0f postings/s\n", kRetroativos, s1,
                kRetroativos / s1);
    std::printf("later entries shifted  postings  ms per posting\n");
    for (const auto& [faixa, f] : faixas) {
        std::printf("%5d to %5d          %8d  %14.2f\n", faixa * kFaixa, (faixa + 1) * kFaixa - 1,
                    f.second, 1000.0 * f.first / f.second);
    }
    // The statement must still add up after all that.
    db::Statement v(c,
                    "SELECT COUNT(*) FROM CAD_CONTA K WHERE K.EMPRESA = 1 AND ABS(K.SALDO - "
                    "(SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAD_IT_CONTA I WHERE "
                    "I.EMPRESA = 1 AND I.CONTA = K.CADASTRO)) > 0.005");
    v.execute();
    const int erradas = v.next() ? v.field(0).asInteger() : -1;
    v.close();
    std::printf("accounts whose balance differs from their entries: %d\n", erradas);
    if (!guarda.isEmpty()) {
        c.disconnect();
        QFile::remove(guarda);
        if (!QFile::copy(QString::fromStdString(p.database), guarda)) {
            std::fprintf(stderr, "could not copy the database to %s\n", qPrintable(guarda));
        }
    }
    return erradas == 0 ? 0 : 1;
}

// Two workstations saving the same two rows in opposite orders, each holding the row the other
// then waits for. The engine leaves waits with a time limit out of its deadlock scan, so both
// wait their whole wait and end on the same clock second: neither may give up for that, as a
// fresh attempt of either goes through once the other's rows are free. Both end stored, each
// row as both saves wrote it, and nothing is told to either clerk.
#include "common/erros_banco.h"
#include "common/salvamento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_driver.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zx {
namespace {

// What both workstations are told, kept under a lock: they tell it from threads of their own.
class MensagensDeDuas : public ui::MessageDriver {
public:
    bool present(const ui::MessageRequest& r) override {
        const std::lock_guard<std::mutex> trava(mutex_);
        textos_ << r.text;
        return false;
    }
    QStringList textos() {
        const std::lock_guard<std::mutex> trava(mutex_);
        return textos_;
    }

private:
    std::mutex mutex_;
    QStringList textos_;
};

// Both workstations' first attempts hold their first row before either writes its second.
class Encontro {
public:
    explicit Encontro(int estacoes = 2) : estacoes_(estacoes) {}
    // False when the other never came (its save failed before): this one goes on alone.
    bool chegaEEspera() {
        std::unique_lock<std::mutex> trava(mutex_);
        ++chegadas_;
        cv_.notify_all();
        return cv_.wait_for(trava, std::chrono::minutes(1), [this] { return chegadas_ >= estacoes_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    const int estacoes_;
    int chegadas_ = 0;
};

// One workstation: its own attachment, and one dataset per row, saved in the order given.
struct Estacao {
    Estacao(const db::ConnectionParams& params, const char* coluna, std::vector<int> ordem)
        : conexao(std::make_unique<db::Connection>(params)), coluna(coluna) {
        conexao->connect();
        for (int id : ordem) {
            auto p = std::make_unique<db::Provider>(*conexao, "TST_PAR");
            p->setSql("SELECT * FROM TST_PAR WHERE ID = " + std::to_string(id));
            auto ds = std::make_unique<db::ClientDataSet>();
            ds->setProvider(p.get());
            registra_tratamento_erro(*ds);
            ds->open();
            ds->edit();
            ds->fieldByName(coluna) = QString::fromLatin1(coluna).right(1) + QString::number(id);
            ds->post();
            providers.push_back(std::move(p));
            datasets.push_back(std::move(ds));
        }
    }
    ~Estacao() {
        for (auto& ds : datasets) {
            ds->close();
            ds->setProvider(nullptr);
        }
    }

    // The real save, its first attempt meeting the other workstation between its two rows.
    void salva(Encontro& encontro, int espera) {
        fio = std::thread([this, &encontro, espera] {
            try {
                RepeticaoGravacao repeticao{};
                repeticao.espera = espera;
                EtapasGravacao etapas;
                etapas.antesAplicar = [this](std::size_t i) {
                    if (i == 0) {
                        ++tentativas;
                    }
                };
                etapas.depoisAplicar = [this, &encontro](std::size_t i) {
                    if (i == 0 && tentativas == 1) {
                        encontrou = encontro.chegaEEspera();
                    }
                };
                std::vector<db::ClientDataSet*> v;
                for (auto& ds : datasets) {
                    v.push_back(ds.get());
                }
                salvo = salva_alteracoes(*conexao, v, repeticao, etapas);
            } catch (const std::exception& e) {
                erro = e.what();
            }
            fim = true;
        });
    }
    void junta() {
        if (fio.joinable()) {
            fio.join();
        }
    }
    int pendentes() const {
        int n = 0;
        for (const auto& ds : datasets) {
            n += ds->changeCount();
        }
        return n;
    }

    std::unique_ptr<db::Connection> conexao;
    std::string coluna;
    std::vector<std::unique_ptr<db::Provider>> providers;
    std::vector<std::unique_ptr<db::ClientDataSet>> datasets;
    std::thread fio;
    std::atomic<int> tentativas{0};
    std::atomic<bool> encontrou{false};
    std::atomic<bool> salvo{false};
    std::atomic<bool> fim{false};
    std::string erro;  // read once the thread is joined
};

class SalvamentoCicloTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().execute("CREATE TABLE TST_PAR (ID INTEGER NOT NULL PRIMARY KEY, DE_A VARCHAR(10), DE_B VARCHAR(10))");
        db().execute("INSERT INTO TST_PAR (ID) VALUES (1)");
        db().execute("INSERT INTO TST_PAR (ID) VALUES (2)");
        auto mensagens = std::make_unique<MensagensDeDuas>();
        mensagens_ = mensagens.get();
        anteriores_ = ui::setMessageDriver(std::move(mensagens));
    }
    void TearDown() override {
        if (anteriores_) {
            ui::setMessageDriver(std::move(anteriores_));
        }
        DatabaseTest::TearDown();
    }
    QStringList linhas() {
        QStringList r;
        db::Statement st(db(), "SELECT ID, DE_A, DE_B FROM TST_PAR ORDER BY ID");
        st.execute();
        while (st.next()) {
            r << st.field(0).asString() + QLatin1Char('|') + st.field(1).asString().trimmed() + QLatin1Char('|') +
                     st.field(2).asString().trimmed();
        }
        return r;
    }

    // An attachment as a plain user (made on the server; the embedded engine takes the name).
    db::ConnectionParams comoUsuario(const char* usuario) {
        if (test::testServer()) {
            db().execute(std::string("CREATE OR ALTER USER ") + usuario + " PASSWORD 'zx1234'");
        }
        db::ConnectionParams p = database().params();
        p.user = usuario;
        p.password = "zx1234";
        return p;
    }

    std::unique_ptr<ui::MessageDriver> anteriores_;
    MensagensDeDuas* mensagens_ = nullptr;
};

TEST_F(SalvamentoCicloTest, TwoSavesHoldingEachOthersRowBothStoreAndNothingIsTold) {
    Estacao a(database().params(), "DE_A", {1, 2});
    Estacao b(database().params(), "DE_B", {2, 1});
    Encontro encontro;
    a.salva(encontro, 2);
    b.salva(encontro, 2);
    // Both second writes are seen held at once: the cycle is there, and the deadlock scan does
    // not end it.
    auto olho = database().connect();
    bool ciclo = false;
    while (!ciclo && !(a.fim && b.fim)) {
        db::Transaction olhar(*olho);
        olhar.start();
        db::Statement st(*olho,
                         "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                         "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'TST_PAR'",
                         &olhar);
        st.execute();
        ciclo = st.next() && st.field(0).asInteger() == 2;
        st.close();
        olhar.commit();
        std::this_thread::yield();
    }
    a.junta();
    b.junta();
    SCOPED_TRACE(testing::Message() << "attempts: " << a.tentativas << ", " << b.tentativas);
    EXPECT_TRUE(ciclo) << "both saves were seen waiting on each other";
    EXPECT_TRUE(a.encontrou && b.encontrou);
    EXPECT_EQ(a.erro, "");
    EXPECT_EQ(b.erro, "");
    EXPECT_TRUE(a.salvo);
    EXPECT_TRUE(b.salvo);
    EXPECT_EQ(mensagens_->textos(), QStringList{});
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1|A1|B1"), QStringLiteral("2|A2|B2")}));
    EXPECT_EQ(a.pendentes(), 0);
    EXPECT_EQ(b.pendentes(), 0);
    EXPECT_FALSE(a.conexao->inTransaction());
    EXPECT_FALSE(b.conexao->inTransaction());
}

// A plain user sees only his own attachments: another user's holder, idle through the whole wait,
// is seen neither running nor ending, and keeps the row. The save gives up after that one wait.
TEST_F(SalvamentoCicloTest, APlainUserGivesUpOnAnotherUsersIdleHolderAfterOneWait) {
    db().execute("GRANT ALL ON TST_PAR TO PUBLIC");
    db::Connection titular(comoUsuario("ZX_TITULAR"));
    titular.connect();
    db::Transaction retem(titular);
    retem.start();
    db::Statement(titular, "UPDATE TST_PAR SET DE_B = 'B1' WHERE ID = 1", &retem).execute();
    std::int64_t numero = 0;
    {
        db::Statement st(titular, "SELECT CURRENT_TRANSACTION FROM RDB$DATABASE", &retem);
        st.execute();
        ASSERT_TRUE(st.next());
        numero = st.field(0).asInteger();
    }
    Estacao e(comoUsuario("ZX_ESTACAO"), "DE_A", {1});
    {
        db::Transaction olhar(*e.conexao);
        olhar.start();
        db::Statement st(*e.conexao, "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = :T", &olhar);
        st.param("T") = numero;
        st.execute();
        ASSERT_TRUE(st.next());
        ASSERT_EQ(st.field(0).asInteger(), 0) << "the other user's transaction is hidden from a plain user";
    }
    Encontro sozinha(1);
    e.salva(sozinha, 2);
    e.junta();
    retem.rollback();
    EXPECT_EQ(e.erro, "");
    EXPECT_FALSE(e.salvo);
    EXPECT_EQ(e.tentativas, 1);
    EXPECT_EQ(mensagens_->textos(), QStringList{mensagem_conflito_gravacao(QStringLiteral("TST_PAR"))});
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1||"), QStringLiteral("2||")}));
    EXPECT_EQ(e.pendentes(), 1);
    EXPECT_FALSE(e.conexao->inTransaction());
}

}  // namespace
}  // namespace zx

// Two databases written as one: committed together, and after a crash between the two phases
// (this program started again as a child that kills itself there) settled at the next start so
// that both or neither hold the change.
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace zx::db {
namespace {

int conta(Connection& c, const char* tabela) {
    Statement st(c, std::string("SELECT COUNT(*) FROM ") + tabela);
    st.execute();
    return st.next() ? st.field(0).asInteger() : -1;
}

void insere(Connection& c, const char* tabela, int valor) {
    Statement st(c, std::string("INSERT INTO ") + tabela + " (N) VALUES (?)",
                 &c.defaultTransaction());
    st.param(0) = valor;
    st.execute();
}

// The child: one row in each database through the distributed transaction, with
// ZX_TEST_KILL_2PC deciding where it dies.
TEST(TransacaoDistribuidaFilho, Grava) {
    const QString a = qEnvironmentVariable("ZX_2PC_BANCO_A");
    if (a.isEmpty()) {
        GTEST_SKIP() << "run by the tests below";
    }
    Connection ca(test::paramsFor(a.toStdString()));
    Connection cb(test::paramsFor(qEnvironmentVariable("ZX_2PC_BANCO_B").toStdString()));
    ca.connect();
    cb.connect();
    ca.defaultTransaction().start();
    cb.defaultTransaction().start();
    insere(ca, "PRINCIPAL", 1);
    insere(cb, "AUDITORIA", 1);
    DistributedTransaction({&ca.defaultTransaction(), &cb.defaultTransaction()}).commit();
}

class TransacaoDistribuidaTest : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = std::make_unique<test::TestDatabase>(schema::Banco::Dados, true);
        b_ = std::make_unique<test::TestDatabase>(schema::Banco::Dados, true);
        auto ca = a_->connect();
        ca->execute("CREATE TABLE PRINCIPAL (N INTEGER)");
        auto cb = b_->connect();
        cb->execute("CREATE TABLE AUDITORIA (N INTEGER)");
    }

    // Runs the child until it dies (or ends) with the hook given.
    void filho(const char* momento) {
        QProcess p;
        p.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        p.setArguments({QStringLiteral("--gtest_filter=TransacaoDistribuidaFilho.Grava")});
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZX_2PC_BANCO_A"), QString::fromStdString(a_->file()));
        env.insert(QStringLiteral("ZX_2PC_BANCO_B"), QString::fromStdString(b_->file()));
        env.insert(QStringLiteral("ZX_TEST_KILL_2PC"), QString::fromLatin1(momento));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        const qint64 pid = p.processId();
        ASSERT_TRUE(test::aguardaFim(p));
        morto_ = p.exitStatus() == QProcess::CrashExit;
        // A server drops a killed client's attachment (leaving its prepared parts in limbo) a
        // moment after the process is gone.
        QElapsedTimer t;
        t.start();
        for (test::TestDatabase* banco : {a_.get(), b_.get()}) {
            auto c = banco->connect();
            while (t.elapsed() < test::kEsperaProcessoMs) {
                Statement st(*c, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?");
                st.param(0) = static_cast<int>(pid);
                st.execute();
                if (st.next() && st.field(0).asInteger() == 0) {
                    break;
                }
                QThread::msleep(20);
            }
        }
    }

    std::unique_ptr<test::TestDatabase> a_, b_;
    bool morto_ = false;
};

TEST_F(TransacaoDistribuidaTest, CommitsBothDatabases) {
    filho("");
    EXPECT_FALSE(morto_);
    auto ca = a_->connect();
    auto cb = b_->connect();
    EXPECT_EQ(conta(*ca, "PRINCIPAL"), 1);
    EXPECT_EQ(conta(*cb, "AUDITORIA"), 1);
    EXPECT_FALSE(hasLimbo(*ca));
    EXPECT_FALSE(hasLimbo(*cb));
    EXPECT_EQ(conta(*ca, "RDB$TRANSACTIONS"), 0);
    EXPECT_EQ(conta(*cb, "RDB$TRANSACTIONS"), 0);
}

// Killed once both were prepared: neither committed anywhere, so both go. Killed once the first
// committed: the second follows it.
TEST_F(TransacaoDistribuidaTest, ACrashBetweenThePhasesEndsWithBothOrNeither) {
    struct Caso {
        const char* momento;
        int linhas;
        int confirmadas;
        int desfeitas;
    };
    for (const Caso& c : {Caso{"prepared", 0, 0, 2}, Caso{"first-commit", 1, 1, 0}}) {
        SCOPED_TRACE(c.momento);
        SetUp();
        filho(c.momento);
        EXPECT_TRUE(morto_);
        auto ca = a_->connect();
        auto cb = b_->connect();
        EXPECT_TRUE(hasLimbo(*cb));
        const LimboOutcome r = resolveLimbo({ca.get(), cb.get()});
        EXPECT_EQ(r.committed, c.confirmadas);
        EXPECT_EQ(r.rolledBack, c.desfeitas);
        EXPECT_EQ(conta(*ca, "PRINCIPAL"), c.linhas);
        EXPECT_EQ(conta(*cb, "AUDITORIA"), c.linhas);
        EXPECT_FALSE(hasLimbo(*ca));
        EXPECT_FALSE(hasLimbo(*cb));
        // Settled once: the next start finds nothing to do.
        const LimboOutcome de_novo = resolveLimbo({ca.get(), cb.get()});
        EXPECT_EQ(de_novo.committed + de_novo.rolledBack, 0);
    }
}

// Killed once the first part committed: a reader of the second meets the prepared row and has
// it settled there and then, with no start in between; its next read sees the row committed.
TEST_F(TransacaoDistribuidaTest, AReaderThatMeetsAHalfCommittedSaveHasItSettledAtOnce) {
    filho("first-commit");
    ASSERT_TRUE(morto_);
    auto ca = a_->connect();
    auto cb = b_->connect();
    int avisos = 0;
    setLimboHandler([&](Connection& c) {
        ++avisos;
        EXPECT_EQ(&c, cb.get());
        resolveLimbo({ca.get(), cb.get()});
        return true;
    });
    struct Limpa {
        ~Limpa() { setLimboHandler({}); }
    } limpa;
    bool em_limbo = false;
    try {
        conta(*cb, "AUDITORIA");
    } catch (const Error& e) {
        em_limbo = e.hasCode(kRecordInLimbo);
        EXPECT_TRUE(e.limboSettled()) << "the error tells the caller it was settled";
    }
    EXPECT_TRUE(em_limbo);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(conta(*cb, "AUDITORIA"), 1);
    EXPECT_EQ(conta(*ca, "PRINCIPAL"), 1);
    EXPECT_FALSE(hasLimbo(*cb));
    EXPECT_EQ(avisos, 1);
}

}  // namespace
}  // namespace zx::db

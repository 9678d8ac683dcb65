// The update lock held by a live updater in another process keeps others out and names it; once
// that process is killed, the "2" it left is taken over, saying so. Run embedded (the processes
// share the file) and through the test server (the *_server run).
#include "database/updater/motor_atualizacao.h"

#include "common/uglobal.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace zx {
namespace {

// The child: takes the lock of ZX_BLOQUEIO_BANCO, says so, and keeps it until it is killed.
TEST(BloqueioFilho, TomaEEspera) {
    const QString banco = qEnvironmentVariable("ZX_BLOQUEIO_BANCO");
    if (banco.isEmpty()) {
        GTEST_SKIP() << "run by the tests below";
    }
    empresa_atual = 1;
    db::Connection c(test::paramsFor(banco.toStdString()));
    c.connect();
    MotorAtualizacao m(c);
    std::printf("bloqueio %s\n", m.verifica_banco_em_uso(true) ? "tomou" : "recusado");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

class BloqueioTest : public test::EmptyDatabaseTest {
protected:
    void SetUp() override {
        EmptyDatabaseTest::SetUp();
        empresa_atual = 1;
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/bloqueio_") +
                 QString::number(++contador_);
        QDir().mkpath(pasta_);
        diretorio_servidor = pasta_;
        db().execute("CREATE TABLE CAD_EMPRESA (CADASTRO INTEGER NOT NULL PRIMARY KEY, "
                     "BANCO_EM_USO VARCHAR(1))");
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO, BANCO_EM_USO) VALUES (1, '1')");
    }
    void TearDown() override {
        for (auto& p : filhos_) {
            test::encerra(*p);
        }
        filhos_.clear();
        EmptyDatabaseTest::TearDown();
    }

    // A live updater in a process of its own, holding the lock.
    QProcess& detentor() {
        filhos_.push_back(std::make_unique<QProcess>());
        QProcess& p = *filhos_.back();
        p.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        p.setArguments({QStringLiteral("--gtest_filter=BloqueioFilho.TomaEEspera")});
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZX_BLOQUEIO_BANCO"), QString::fromStdString(database().file()));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start();
        // gtest's own lines come first.
        QByteArray linha;
        while (!linha.startsWith("bloqueio ") && test::aguardaLinha(p)) {
            linha = p.readLine().trimmed();
        }
        EXPECT_EQ(linha, QByteArray("bloqueio tomou"));
        return p;
    }

    QString bloqueio() {
        db::Statement st(db(), "SELECT BANCO_EM_USO FROM CAD_EMPRESA WHERE CADASTRO = 1");
        st.execute();
        return st.next() ? st.field(0).asString() : QString();
    }

    // Until the engine has seen the holder go (through the server, once it notices the closed
    // connection); false when it never does.
    bool espera_livre(MotorAtualizacao& m) {
        const QDeadlineTimer prazo(test::kEsperaProcessoMs);
        while (!m.verifica_banco_em_uso(false)) {
            if (prazo.hasExpired()) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }

    // An updater on another attachment is refused, told that this process holds the lock.
    void recusado_por_este_processo(MotorAtualizacao& outro) {
        EXPECT_FALSE(outro.verifica_banco_em_uso(true));
        EXPECT_TRUE(outro.detentor_bloqueio().contains(
            QStringLiteral("processo %1").arg(QCoreApplication::applicationPid())))
            << outro.detentor_bloqueio().toStdString();
    }

    QString pasta_;
    static inline int contador_ = 0;
    std::vector<std::unique_ptr<QProcess>> filhos_;
};

TEST_F(BloqueioTest, ALiveHolderInAnotherProcessKeepsOthersOutAndIsNamed) {
    QProcess& p = detentor();
    const QString processo = QStringLiteral("processo %1").arg(p.processId());
    MotorAtualizacao m(db());
    EXPECT_FALSE(m.verifica_banco_em_uso(false));
    EXPECT_TRUE(m.detentor_bloqueio().contains(processo)) << m.detentor_bloqueio().toStdString();
    EXPECT_FALSE(m.verifica_banco_em_uso(true));
    EXPECT_TRUE(m.detentor_bloqueio().contains(processo)) << m.detentor_bloqueio().toStdString();
    EXPECT_TRUE(m.aviso_bloqueio_assumido().isEmpty());
    m.libera_banco_em_uso();  // never took it: nothing given back
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));
}

TEST_F(BloqueioTest, AKilledHoldersLockIsTakenOverSayingSo) {
    QProcess& p = detentor();
    test::encerra(p);  // SIGKILL: nothing given back
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));
    MotorAtualizacao m(db());
    ASSERT_TRUE(espera_livre(m));
    ASSERT_TRUE(m.verifica_banco_em_uso(true));
    EXPECT_TRUE(m.aviso_bloqueio_assumido().contains(QStringLiteral("atualização interrompida")))
        << m.aviso_bloqueio_assumido().toStdString();
    QFile log(pasta_ + QStringLiteral("/erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("interrompida")));

    // Now this one holds it, against another attachment as against another process.
    auto outra = database().connect();
    MotorAtualizacao segundo(*outra);
    recusado_por_este_processo(segundo);
    m.libera_banco_em_uso();
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
    EXPECT_TRUE(segundo.verifica_banco_em_uso(true));
    EXPECT_TRUE(segundo.aviso_bloqueio_assumido().isEmpty());
}

// An updater that ends without giving the lock back (its window never closed cleanly): its
// attachment goes with it, so the lock is free for the next one.
TEST_F(BloqueioTest, AnUpdaterGoneWithoutReleasingLeavesTheLockFree) {
    {
        auto c = database().connect();
        MotorAtualizacao m(*c);
        ASSERT_TRUE(m.verifica_banco_em_uso(true));
        MotorAtualizacao outro(db());
        EXPECT_FALSE(outro.verifica_banco_em_uso(false));
    }
    EXPECT_EQ(bloqueio(), QStringLiteral("2"));
    MotorAtualizacao m(db());
    ASSERT_TRUE(espera_livre(m));
    EXPECT_TRUE(m.verifica_banco_em_uso(true));
    EXPECT_FALSE(m.aviso_bloqueio_assumido().isEmpty());
}

// A lock given back leaves no mark on the attachment, which lives on (the data module's): a
// later "2" left by another updater that went away is not taken for this one's.
TEST_F(BloqueioTest, ALockGivenBackLeavesNoMarkOnTheAttachment) {
    {
        MotorAtualizacao m(db());
        ASSERT_TRUE(m.verifica_banco_em_uso(true));
        m.libera_banco_em_uso();
    }
    {
        auto c = database().connect();
        MotorAtualizacao outro(*c);
        ASSERT_TRUE(outro.verifica_banco_em_uso(true));
    }  // detached without giving it back
    MotorAtualizacao m(db());
    EXPECT_TRUE(m.verifica_banco_em_uso(false)) << m.detentor_bloqueio().toStdString();
    EXPECT_TRUE(m.verifica_banco_em_uso(true)) << m.detentor_bloqueio().toStdString();
}

// The scripts run with the database shut down for everyone, the holder's attachment included:
// the lock is marked again once it is back.
TEST_F(BloqueioTest, TheLockStaysHeldAfterTheScriptsShutDownTheDatabase) {
    const QString sql = pasta_ + QStringLiteral("/Upgrade/SQL");
    QDir().mkpath(sql);
    QFile script(sql + QStringLiteral("/CAD_CEST.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("CREATE TABLE CAD_CEST (CODIGO VARCHAR(10));\n");
    script.close();
    MotorAtualizacao m(db());
    ASSERT_TRUE(m.verifica_banco_em_uso(true));
    m.abre_log_atualizacao();
    m.executa_scripts_sql_pendentes();
    ASSERT_FALSE(QFile::exists(script.fileName()));  // it ran
    auto outra = database().connect();
    MotorAtualizacao segundo(*outra);
    recusado_por_este_processo(segundo);
    m.libera_banco_em_uso();
    EXPECT_EQ(bloqueio(), QStringLiteral("1"));
}

}  // namespace
}  // namespace zx

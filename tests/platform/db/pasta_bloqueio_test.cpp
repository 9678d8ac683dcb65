// Each installation's embedded engine keeps its locks beside its own databases: a process stuck
// holding the engine's lock in one data folder (as a till killed in its start-up left one) stops
// no process of another, and a process of its own folder gives up at the bound, naming the lock
// folder and the remedy, instead of waiting forever. Real processes: this program run again as
// a child that opens one database, and a holder outside the system.
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zx::db {
namespace {

// The child: opens ZX_ABRE_BANCO, reads a row and says which lock folder its engine used; a
// refused open says why, and one given up on ends the process as the program does.
TEST(PastaBloqueioFilho, Abre) {
    const QString banco = qEnvironmentVariable("ZX_ABRE_BANCO");
    if (banco.isEmpty()) {
        GTEST_SKIP() << "run by the tests below";
    }
    try {
        Connection c(test::paramsFor(banco.toStdString()));
        c.connect();
        Statement st(c, "SELECT 1 FROM RDB$DATABASE");
        st.execute();
        ASSERT_TRUE(st.next());
        std::printf("ABERTO %s\n", lockFolder().c_str());
    } catch (const Error& e) {
        std::printf("RECUSADO %s\n", e.message().toStdString().c_str());
    }
    std::fflush(stdout);
    if (attachAbandoned()) {
        std::_Exit(3);
    }
}

class PastaBloqueioTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::testServer()) {
            GTEST_SKIP() << "the engine's own lock folder is the embedded engine's";
        }
        ASSERT_TRUE(a_.isValid() && b_.isValid());
        for (const QTemporaryDir* d : {&a_, &b_}) {
            // A copy of the template, not opened here: this process keeps its own lock folder.
            const test::TestDatabase modelo(schema::Banco::Dados, true);
            std::filesystem::copy_file(modelo.file(), banco(*d));
        }
    }

    void TearDown() override {
        if (preso_.state() != QProcess::NotRunning) {
            preso_.kill();
            preso_.waitForFinished(-1);
        }
    }

    static std::string banco(const QTemporaryDir& d) { return QDir(d.path()).filePath("DADOS.FDB").toStdString(); }
    static QString pasta(const QTemporaryDir& d) { return QDir(d.path()).filePath(QString::fromLatin1(kLockFolderName)); }

    // This program opening `arquivo` as a program started on its own does: nothing of this
    // process's lock folder handed down, unless `herdada` names one. Its one line of output.
    QString abre(const std::string& arquivo, const QString& limite_ms = {}, const QString& herdada = {}) {
        QProcess p;
        p.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        p.setArguments({QStringLiteral("--gtest_filter=PastaBloqueioFilho.Abre")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.remove(QString::fromLatin1(kLockFolderVariable));
        if (!herdada.isEmpty()) {
            env.insert(QString::fromLatin1(kLockFolderVariable), herdada);
        }
        env.insert(QStringLiteral("ZX_ABRE_BANCO"), QString::fromStdString(arquivo));
        if (!limite_ms.isEmpty()) {
            env.insert(QStringLiteral("ZX_LIMITE_ABERTURA_BANCO_MS"), limite_ms);
        }
        p.setProcessEnvironment(env);
        p.start();
        EXPECT_TRUE(test::aguardaFim(p)) << "the open never returned: " << arquivo;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (l.startsWith(QLatin1String("ABERTO ")) || l.startsWith(QLatin1String("RECUSADO "))) {
                return l.trimmed();
            }
        }
        return QStringLiteral("(no answer) ") + QString::fromUtf8(p.readAllStandardError());
    }

    // A process outside the system takes the engine's start-up lock of A's lock folder and stops,
    // holding it: every open of that folder waits on it.
    void prendeA() {
        preso_.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import fcntl, os, signal, sys\n"
                                     "f = open(sys.argv[1], 'a+')\n"
                                     "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                     "print('PRESO', flush=True)\n"
                                     "os.kill(os.getpid(), signal.SIGSTOP)\n"),
                      QDir(pasta(a_)).filePath(QStringLiteral("fb_init"))});
        ASSERT_TRUE(test::aguardaInicio(preso_));
        ASSERT_TRUE(preso_.waitForReadyRead(test::kEsperaProcessoMs));
        ASSERT_EQ(QString::fromUtf8(preso_.readLine()).trimmed(), QStringLiteral("PRESO"));
    }

    QTemporaryDir a_, b_;
    QProcess preso_;
};

// A server's address has no local lock folder; only a local file has one, beside it. A
// workstation whose database is "host/port:path" once made a folder named after the address
// in its working folder and fixed the engine's locks there for the local files it opened after.
TEST(PastaBloqueio, OnlyALocalFileHasALockFolder) {
    const std::string aqui = std::filesystem::current_path().string();
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"servidor:/dados/zentorix.fdb", ""},
        {"servidor/3051:/dados/zentorix.fdb", ""},
        {"127.0.0.1/54829:/tmp/zx/dados.fdb", ""},
        {"inet://servidor:3051//dados/zentorix.fdb", ""},
        {"xnet://zentorix", ""},
        {"/dados/zentorix.fdb", "/dados/firebird-lock"},
        {"/dados/com:dois pontos/zentorix.fdb", "/dados/com:dois pontos/firebird-lock"},
        {"dados/zentorix.fdb", aqui + "/dados/firebird-lock"},
    };
    for (const auto& [banco, pasta] : casos) {
        EXPECT_EQ(lockFolderOf(banco), pasta) << banco;
    }
}

TEST_F(PastaBloqueioTest, AHeldLockInOneDataFolderStopsNoOpenOfAnother) {
    // Each folder's first open puts the engine's locks beside its databases.
    EXPECT_EQ(abre(banco(a_)), QStringLiteral("ABERTO ") + pasta(a_));
    ASSERT_TRUE(QFileInfo::exists(QDir(pasta(a_)).filePath(QStringLiteral("fb_init"))));
    prendeA();

    // Another installation opens and reads as before, in its own lock folder.
    EXPECT_EQ(abre(banco(b_)), QStringLiteral("ABERTO ") + pasta(b_));

    // A's own processes give up at the bound and say what to do.
    const QString recusa = abre(banco(a_), QStringLiteral("2000"));
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("RECUSADO O Banco de Dados ") + QString::fromStdString(banco(a_)) +
                                  QStringLiteral(" não abriu em 2 segundos")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Feche todos os programas do Zentorix que usam esta pasta de dados")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("apague a pasta ") + pasta(a_))) << recusa.toStdString();

    // What held them all: a process of B handed A's lock folder, as every process shared one.
    const QString partilhada = abre(banco(b_), QStringLiteral("2000"), pasta(a_));
    EXPECT_TRUE(partilhada.startsWith(QStringLiteral("RECUSADO O Banco de Dados ") + QString::fromStdString(banco(b_))))
        << partilhada.toStdString();
}

}  // namespace
}  // namespace zx::db

#include "platform/db/ferramentas.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace zx::db {
namespace ferramentas_teste {

// A shell script standing in for a tool: what it does is the case's.
QString script_substituto(const QString& nome, const QString& corpo) {
    const QString caminho = QString::fromStdString(test::tempDir()) + QLatin1Char('/') + nome;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("#!/bin/sh\n" + corpo + "\n").toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return caminho;
}

class FerramentaFirebirdTest : public test::DatabaseTest {
protected:
    FerramentaFirebirdTest() : DatabaseTest(true) {}
    void TearDown() override {
        observador_ferramenta = nullptr;
        DatabaseTest::TearDown();
    }
    ResultadoFerramenta roda(const QString& programa, const QStringList& argumentos, int limite_ms = 5 * 60 * 1000) {
        const ConnectionParams p = database().params();
        return executa_ferramenta_firebird(programa, argumentos, p.user, p.password, limite_ms);
    }
};

// gbak backs up the database this process holds open, into a folder whose name has blanks, and
// the restored copy holds the same rows: the tools run on the program's own Firebird root.
TEST_F(FerramentaFirebirdTest, BacksUpTheOpenDatabaseAndRestoresItWhole) {
    db().execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    db().execute("INSERT INTO T SELECT FIRST 300 RDB$RELATION_ID, 'linha' FROM RDB$RELATIONS");
    Statement conta(db(), "SELECT COUNT(*) FROM T");
    conta.execute();
    ASSERT_TRUE(conta.next());
    const std::int64_t linhas = conta.field(0).asInt64();
    ASSERT_GT(linhas, 0);

    const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/cópia de segurança");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString backup = pasta + QStringLiteral("/dados 1.fbk");
    const QString restaurado = pasta + QStringLiteral("/restaurado 1.fdb");
    const QString origem = QString::fromStdString(database().params().database);

    QStringList recebidos;
    observador_ferramenta = [&](const QString&, const QStringList& argumentos) {
        recebidos += argumentos;
        return QString();
    };
    const ResultadoFerramenta b = roda(caminho_ferramenta_firebird(QStringLiteral("gbak")),
                                       {QStringLiteral("-b"), origem, backup});
    ASSERT_TRUE(b.sucesso()) << b.saida.toStdString();
    // Through the test server the copy is named as the server reaches it ("host/port:path").
    const QString servidor = origem.startsWith(QLatin1Char('/')) ? QString() : origem.left(origem.indexOf(QLatin1Char(':')) + 1);
    const QString destino = servidor + restaurado;
    const ResultadoFerramenta c = roda(caminho_ferramenta_firebird(QStringLiteral("gbak")),
                                       {QStringLiteral("-c"), backup, destino});
    ASSERT_TRUE(c.sucesso()) << c.saida.toStdString();
    const ResultadoFerramenta v = roda(caminho_ferramenta_firebird(QStringLiteral("gfix")),
                                       {QStringLiteral("-v"), QStringLiteral("-full"), destino});
    EXPECT_TRUE(v.sucesso()) << v.saida.toStdString();
    EXPECT_TRUE(v.saida.isEmpty()) << v.saida.toStdString();

    ConnectionParams p = database().params();
    p.database = destino.toStdString();
    Connection copia(p);
    copia.connect();
    Statement conta_copia(copia, "SELECT COUNT(*) FROM T");
    conta_copia.execute();
    ASSERT_TRUE(conta_copia.next());
    EXPECT_EQ(conta_copia.field(0).asInt64(), linhas);
    copia.disconnect();

    // The password never reaches the command line; the paths with blanks arrive whole.
    const std::string senha = database().params().password;
    for (const QString& a : recebidos) {
        EXPECT_FALSE(!senha.empty() && a.contains(QString::fromStdString(senha))) << a.toStdString();
    }
    EXPECT_TRUE(recebidos.contains(backup));
}

// What a run hands back, by case: the exit code and the last line of the output, the
// credentials in the environment, a program that does not exist, the time limit.
TEST_F(FerramentaFirebirdTest, HandsBackTheExitCodeTheOutputAndTheLimit) {
    const ConnectionParams p = database().params();
    const QString falha = script_substituto(QStringLiteral("falha.sh"),
                                            QStringLiteral("echo primeira\necho 'erro final'\necho\nexit 3"));
    ResultadoFerramenta r = roda(falha, {});
    EXPECT_TRUE(r.iniciou);
    EXPECT_EQ(r.codigo, 3);
    EXPECT_FALSE(r.sucesso());
    EXPECT_EQ(r.ultima_linha(), QStringLiteral("erro final"));

    const QString ambiente = script_substituto(
        QStringLiteral("ambiente.sh"),
        QStringLiteral("echo \"usuario=$ISC_USER\"\n[ \"$ISC_PASSWORD\" = \"$1\" ] && echo senha-certa\necho \"raiz=$FIREBIRD\""));
    r = roda(ambiente, {QString::fromStdString(p.password)});
    ASSERT_TRUE(r.sucesso()) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("usuario=") + QString::fromStdString(p.user)));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("senha-certa")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("raiz=") + QString::fromStdString(firebirdRoot())));

    r = roda(QStringLiteral("/nao/existe/gbak"), {});
    EXPECT_FALSE(r.iniciou);
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("/nao/existe/gbak")));

    // A tool that hangs is ended at the limit and said to be so.
    const QString parado = script_substituto(QStringLiteral("parado.sh"), QStringLiteral("echo comecei\nexec sleep 600"));
    r = roda(parado, {}, 300);
    EXPECT_TRUE(r.tempo_esgotado);
    EXPECT_FALSE(r.sucesso());
    EXPECT_TRUE(r.saida.contains(QStringLiteral("tempo esgotado")));

    // A stand-in put in the tool's place by the observer runs instead of it.
    observador_ferramenta = [&](const QString&, const QStringList&) { return falha; };
    r = roda(caminho_ferramenta_firebird(QStringLiteral("gbak")), {});
    EXPECT_EQ(r.codigo, 3);
}

}  // namespace ferramentas_teste
}  // namespace zx::db

// A row-hash key configured for the server-function module is the program's key too: the
// program's own digests and the server's agree. Its own program, since the key is read once
// per process from the Firebird root this test makes.

#include "common/hash_registro.h"
#include "database/updater/funcoes_servidor.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace zx {
namespace {

const QByteArray kChave = QByteArrayLiteral("Outra-Chave-da-Loja-42");

// A copy of the build's private root whose UDF folder holds the module and a Udf.conf.
class ChaveConfiguradaTest : public test::DatabaseTest {
protected:
    static void SetUpTestSuite() {
        const QString origem = QString::fromLatin1(ZX_FIREBIRD_ROOT_DIR);
        const QString raiz = QString::fromStdString(test::tempDir()) + QStringLiteral("/raiz_fb");
        QDir().mkpath(raiz + QStringLiteral("/UDF"));
        // Firebird finds its character sets and the module by their real paths: those are
        // copies, the rest links.
        QDir().mkpath(raiz + QStringLiteral("/intl"));
        for (const QString& nome : QDir(origem).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (nome == QLatin1String("UDF") || nome == QLatin1String("intl") ||
                nome == QLatin1String("firebird.conf")) {
                continue;
            }
            QFile::link(origem + QLatin1Char('/') + nome, raiz + QLatin1Char('/') + nome);
        }
        for (const char* nome : {"firebird.conf", "intl/fbintl.conf", "intl/libfbintl.so", "UDF/Udf.so"}) {
            QFile::copy(origem + QLatin1Char('/') + QLatin1String(nome),
                        raiz + QLatin1Char('/') + QLatin1String(nome));
        }
        QFile conf(raiz + QStringLiteral("/UDF/Udf.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("# chave do hash dos registros\r\nchave=" + kChave + "\r\n");
        conf.close();
        ::setenv("ZX_FIREBIRD_ROOT", raiz.toLocal8Bit().constData(), 1);
    }
};

TEST_F(ChaveConfiguradaTest, TheProgramAndTheServerUseTheConfiguredKey) {
    if (test::testServer()) {
        GTEST_SKIP() << "the loopback server reads its own root's settings";
    }
    ASSERT_EQ(chave_hash_registro(), kChave);
    for (const QString& d : declaracoes_funcoes_servidor()) {
        db().execute(d.toStdString());
    }
    for (const char* texto : {"1", "125 Empresa Ltda", "A\xE7\xE3o"}) {
        SCOPED_TRACE(texto);
        db::Statement st(db(), "SELECT UDF_GERA_CRIPTOGRAFIA(CAST(? AS VARCHAR(1000))) FROM "
                               "RDB$DATABASE");
        st.param(0) = db::Value::bytes(texto);
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(QByteArray::fromStdString(st.field(0).asBytes()),
                  criptografa_texto(kChave, QByteArray(texto)));
        EXPECT_NE(QByteArray::fromStdString(st.field(0).asBytes()),
                  criptografa_texto(QByteArrayLiteral("zent2019x"), QByteArray(texto)));
    }
}

}  // namespace
}  // namespace zx

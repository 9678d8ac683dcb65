#include "common/hash_registro.h"
#include "common/verificacao_firebird.h"
#include "database/udf/formatos_udf.h"
#include "database/updater/funcoes_servidor.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace zx {
namespace {

class UdfTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        for (const QString& d : declaracoes_funcoes_servidor()) {
            db().execute(d.toStdString());
        }
    }

    // The first column of a one-row select, as raw bytes (NULL as "<null>").
    std::string valor(const std::string& expressao) {
        db::Statement st(db(), "SELECT " + expressao + " FROM RDB$DATABASE");
        st.execute();
        EXPECT_TRUE(st.next());
        const std::string v = st.field(0).isNull() ? "<null>" : st.field(0).asBytes();
        st.close();
        return v;
    }

    int ferramenta(const QString& programa, const QStringList& args, QString* saida = nullptr) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("FIREBIRD", QString::fromStdString(db::firebirdRoot()));
        env.insert("ISC_USER", QString::fromStdString(database().params().user));
        env.insert("ISC_PASSWORD", QString::fromStdString(database().params().password));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, args);
        // gbak and isql on a loaded machine take minutes; only a hung one reaches the wait's end.
        if (!test::aguardaFim(p)) {
            ADD_FAILURE() << programa.toStdString() << " did not end";
            test::encerra(p);
            return -1;
        }
        if (saida) {
            *saida = QString::fromLocal8Bit(p.readAll());
        }
        return p.exitCode();
    }
};

TEST_F(UdfTest, FunctionsFollowTheirDeclarationsAndTheLegacyNullRules) {
    struct Caso {
        const char* expressao;
        const char* esperado;
    } const casos[] = {
        {"UDF_COPY('abc', 2, 5)", "bc"},
        {"UDF_COPY('abcdef', 1, 3)", "abc"},
        {"UDF_COPY('abc', 0, 2)", "ab"},
        {"UDF_COPY('abc', 4, 2)", ""},
        {"UDF_COPY(NULL, 1, 5)", ""},           // a NULL text arrives as ''
        {"UDF_COPY('abc', NULL, 2)", "ab"},     // a NULL integer arrives as 0
        {"UDF_COPY('abc', 1, NULL)", ""},
        {"CAST(UDF_FORMAT_FLOAT(2.675, 2) AS VARCHAR(20))", "2.68"},
        {"CAST(UDF_FORMAT_FLOAT(-2.675, 2) AS VARCHAR(20))", "-2.68"},
        {"CAST(UDF_FORMAT_FLOAT(1.0005, 3) AS VARCHAR(20))", "1.001"},
        {"CAST(UDF_FORMAT_FLOAT(NULL, 2) AS VARCHAR(20))", "0"},
        {"UDF_INT_TO_STR(-42)", "-42"},
        {"UDF_INT_TO_STR(NULL)", "0"},
        {"UDF_FLOAT_TO_STR(1234.5)", "1.234,500"},
        {"UDF_FLOAT_TO_STR(-0.0004)", "0,000"},
        {"UDF_FLOAT_TO_STR(1234567.0005)", "1.234.567,001"},
        {"UDF_FORMAT_STRING('ab  ')", "ab"},
        {"UDF_DATE_TO_STR(CAST(DATE '2019-12-25' AS VARCHAR(10)))", "25/12/2019"},
        {"UDF_DATE_TO_STR(NULL)", ""},
        {"UDF_TIME_TO_STR(CAST(TIME '13:45:07.123' AS VARCHAR(13)))", "13:45:07"},
        {"UDF_BLOB_TO_STR(CAST('texto do blob' AS BLOB SUB_TYPE TEXT))", "texto do blob"},
        {"UDF_BLOB_TO_STR(NULL)", ""},
        {"CHAR_LENGTH(UDF_BLOB_TO_STR(CAST(LPAD('', 300, 'x') AS BLOB SUB_TYPE TEXT)))", "100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expressao);
        std::string v = valor(c.expressao);
        if (v.find('.') != std::string::npos && v.find("E") == std::string::npos &&
            std::string(c.expressao).rfind("CAST(UDF_FORMAT_FLOAT", 0) == 0) {
            while (v.back() == '0') v.pop_back();
            if (v.back() == '.') v.pop_back();
        }
        EXPECT_EQ(v, c.esperado);
    }
}

TEST_F(UdfTest, ServerTransformAndRowHashEqualTheProgramsByteForByte) {
    const char* const entradas[] = {"", "a", "125", "1 Empresa Ltda 1.234,500 25/12/2019",
                                    "Ação ÇÃO éú", "0123456789ABCDEF", "texto com 'aspas'"};
    const QByteArray chave = chave_hash_registro();
    for (const char* e : entradas) {
        SCOPED_TRACE(e);
        const std::string bytes = db::toWin1252(QString::fromUtf8(e));
        db::Statement st(db(), "SELECT UDF_GERA_CRIPTOGRAFIA(CAST(:T AS VARCHAR(1000))), UDF_GERA_HASH_MD5(CAST(:K AS VARCHAR(32)), CAST(:T AS VARCHAR(1000))) FROM RDB$DATABASE");
        st.param("T") = db::Value::bytes(bytes);
        st.param("K") = db::Value::bytes(chave.toStdString());
        st.execute();
        ASSERT_TRUE(st.next());
        const QByteArray qb(bytes.data(), static_cast<qsizetype>(bytes.size()));
        EXPECT_EQ(QByteArray::fromStdString(st.field(0).asBytes()), criptografa_texto(chave, qb));
        EXPECT_EQ(QByteArray::fromStdString(st.field(1).asBytes()), gera_hash_registro(qb));
        // Undoing the transform gives the standard MD5 of the text.
        EXPECT_EQ(criptografa_texto(chave, QByteArray::fromStdString(st.field(1).asBytes())),
                  md5_hexadecimal(md5_texto(qb)));
        st.close();
    }
}

// The external routines under names of their own (UDR_...) beside the legacy declarations.
void declara_rotinas_ao_lado(db::Connection& c) {
    ASSERT_TRUE(servidor_carrega_rotinas_udr(c));
    for (QString d : declaracoes_funcoes_servidor_udr()) {
        c.execute(d.replace(QLatin1String(" UDF_"), QLatin1String(" UDR_")).toStdString());
    }
}

// Every function through both interfaces over one table of inputs: NULLs, empty and blank
// texts, accented WIN1252 letters, a zero byte, texts at and past their declared lengths,
// extreme numbers, dates, times and blobs. Results and their NULL-ness agree byte for byte.
TEST_F(UdfTest, TheExternalRoutinesGiveTheLegacyFunctionsBytesForEveryInput) {
    declara_rotinas_ao_lado(db());
    db().execute("CREATE TABLE TST_ENTRADA (N INTEGER, T VARCHAR(1000), C CHAR(12), I INTEGER, "
                 "D DOUBLE PRECISION, DT DATE, HR TIME, B BLOB SUB_TYPE TEXT)");
    const std::string longo(1000, 'x');
    const std::string acentos = db::toWin1252(QStringLiteral("Ação ÇÃO éú ñ ü €"));
    struct Linha {
        const char* t;  // nullptr: NULL
        std::string texto;
        const char* resto;
    } const linhas[] = {
        {nullptr, {}, "NULL, NULL, NULL, NULL, NULL, NULL"},
        {"", {}, "'', 0, 0, DATE '2019-12-25', TIME '00:00:00', ''"},
        {"1", "a", "'  a  ', 2, 2.675, DATE '1900-01-01', TIME '13:45:07.123', 'texto do blob'"},
        {"1", "ab  ", "'ab', 3, -2.675, DATE '2099-12-31', TIME '23:59:59.999', 'x'"},
        {"1", acentos, "'Ação', -42, 1234567.0005, DATE '2000-02-29', TIME '12:00:00', 'Ação'"},
        {"1", "1 Empresa Ltda 1.234,500 25/12/2019", "'125', 2147483647, -0.0004, NULL, NULL, NULL"},
        {"1", "texto com 'aspas'", "'', -2147483647, 1e300, NULL, NULL, NULL"},
        {"1", std::string("zero\0byte", 9), "NULL, 1000, 123456789.987654, NULL, NULL, NULL"},
        {"1", longo, "'x', 1, 1e-300, NULL, NULL, NULL"},
        {"1", "2019-12-25", "'', 0, 0, NULL, NULL, NULL"},
    };
    int n = 0;
    for (const Linha& l : linhas) {
        db::Statement st(db(), "INSERT INTO TST_ENTRADA (N, T, C, I, D, DT, HR, B) VALUES (" +
                                   std::to_string(++n) + ", :T, " + l.resto + ")");
        st.param("T") = l.t ? db::Value::bytes(l.texto) : db::Value();
        st.execute();
    }
    db().executeImmediate("UPDATE TST_ENTRADA SET B = CAST(LPAD('', 300, 'y') AS BLOB SUB_TYPE "
                          "TEXT) WHERE N = 9");
    const char* const expressoes[] = {
        "CAST(%1_FORMAT_FLOAT(D, I) AS VARCHAR(60))", "CAST(%1_FORMAT_FLOAT(D, 2) AS VARCHAR(60))",
        "CAST(%1_FORMAT_FLOAT(D, 3) AS VARCHAR(60))",
        "%1_COPY(T, I, 5)", "%1_COPY(T, 1, I)", "%1_COPY(T, 2, 1000)", "%1_COPY(C, 3, 4)",
        "%1_GERA_CRIPTOGRAFIA(T)", "%1_GERA_CRIPTOGRAFIA(C)", "%1_GERA_CRIPTOGRAFIA(N || LEFT(T, 100))",
        "%1_GERA_HASH_MD5('zent2019x', T)", "%1_GERA_HASH_MD5(LEFT(T, 32), C)",
        "%1_GERA_HASH_MD5(NULL, T)", "%1_GERA_HASH_MD5(C, NULL)",
        "%1_FORMAT_STRING(T)", "%1_FORMAT_STRING(C)",
        "%1_INT_TO_STR(I)", "%1_INT_TO_STR(N)", "%1_FLOAT_TO_STR(D)",
        "%1_DATE_TO_STR(DT)", "%1_DATE_TO_STR(LEFT(T, 10))", "%1_DATE_TO_STR(NULL)",
        "%1_TIME_TO_STR(HR)", "%1_TIME_TO_STR(C)",
        "%1_BLOB_TO_STR(B)", "CHAR_LENGTH(%1_BLOB_TO_STR(B))",
    };
    const auto texto = [](const db::Value& v) { return v.isNull() ? std::string("<null>") : v.asBytes(); };
    for (const char* e : expressoes) {
        SCOPED_TRACE(e);
        const QString modelo = QString::fromLatin1(e);
        db::Statement st(db(), "SELECT N, " + modelo.arg(QLatin1String("UDF")).toStdString() + ", " +
                                   modelo.arg(QLatin1String("UDR")).toStdString() +
                                   " FROM TST_ENTRADA ORDER BY N");
        st.execute();
        int lidas = 0;
        while (st.next()) {
            ++lidas;
            SCOPED_TRACE("row " + std::to_string(st.field(0).asInteger()));
            EXPECT_EQ(texto(st.field(2)), texto(st.field(1)));
            EXPECT_FALSE(st.field(2).isNull());
        }
        EXPECT_EQ(lidas, n);
    }
    // A text past a declared length is refused by both, and a blank tail that fits is cut by both.
    for (const char* e : {"%1_GERA_HASH_MD5('k', T || 'y')", "%1_DATE_TO_STR(T)"}) {
        SCOPED_TRACE(e);
        for (const char* f : {"UDF", "UDR"}) {
            const std::string sql = "SELECT " + QString::fromLatin1(e).arg(QLatin1String(f)).toStdString() +
                                    " FROM TST_ENTRADA WHERE N = 9";
            EXPECT_THROW(
                {
                    db::Statement st(db(), sql);
                    st.execute();
                    st.next();
                },
                db::Error)
                << f;
        }
    }
    EXPECT_EQ(valor("UDR_GERA_HASH_MD5('k', CAST('abc' AS VARCHAR(1000)) || '   ')"),
              valor("UDF_GERA_HASH_MD5('k', CAST('abc' AS VARCHAR(1000)) || '   ')"));
    // The results are described alike: type, length and nullability.
    db::Statement d(db(), "SELECT UDF_GERA_HASH_MD5('k', 'a'), UDR_GERA_HASH_MD5('k', 'a'), "
                          "UDF_COPY('a', 1, 1), UDR_COPY('a', 1, 1), UDF_FORMAT_FLOAT(1, 1), "
                          "UDR_FORMAT_FLOAT(1, 1), UDF_BLOB_TO_STR(NULL), UDR_BLOB_TO_STR(NULL) "
                          "FROM RDB$DATABASE");
    d.execute();
    ASSERT_TRUE(d.next());
    for (int i = 0; i < 8; i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.column(i).type, d.column(i + 1).type);
        EXPECT_EQ(d.column(i).size, d.column(i + 1).size);
        EXPECT_EQ(d.column(i).nullable, d.column(i + 1).nullable);
    }
}

TEST_F(UdfTest, ATriggerCallingTheHashFiresFromTheProgramIsqlAndAfterBackupAndRestore) {
    db().execute("CREATE TABLE TST_PRODUTO (EMPRESA INTEGER, CADASTRO INTEGER, DESCRICAO VARCHAR(40), "
                 "HASH_MD5 VARCHAR(32) CHARACTER SET OCTETS)");
    db().executeImmediate(
        "CREATE OR ALTER TRIGGER TST_PRODUTO_HASH FOR TST_PRODUTO ACTIVE BEFORE INSERT OR UPDATE "
        "POSITION 0 AS BEGIN NEW.HASH_MD5 = UDF_GERA_HASH_MD5('" +
        chave_hash_registro().toStdString() +
        "', NEW.EMPRESA || ' ' || NEW.CADASTRO || ' ' || NEW.DESCRICAO); END");
    db().execute("INSERT INTO TST_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'PRODUTO A')");
    auto hash_de = [](db::Connection& c, int cadastro) {
        db::Statement st(c, "SELECT HASH_MD5 FROM TST_PRODUTO WHERE CADASTRO = :C");
        st.param("C") = cadastro;
        st.execute();
        EXPECT_TRUE(st.next());
        return QByteArray::fromStdString(st.field(0).asBytes());
    };
    EXPECT_EQ(hash_de(db(), 1), gera_hash_registro("1 1 PRODUTO A"));

    const QString banco = QString::fromStdString(database().params().database);
    const QString script = QString::fromStdString(test::tempDir()) + "/insere.sql";
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("INSERT INTO TST_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'PRODUTO B');\nCOMMIT;\n");
    }
    QString saida;
    ASSERT_EQ(ferramenta("isql-fb", {"-q", "-b", "-i", script, banco}, &saida), 0) << saida.toStdString();
    EXPECT_EQ(hash_de(db(), 2), gera_hash_registro("1 2 PRODUTO B"));

    const std::string arquivo = database().file();
    const QString copia = QString::fromStdString(arquivo + ".fbk");
    const QString restaurado = QString::fromStdString(arquivo + "_restaurado.fdb");
    const QString prefixo = banco.left(banco.size() - QString::fromStdString(arquivo).size());
    ASSERT_EQ(ferramenta("gbak", {"-b", banco, copia}, &saida), 0) << saida.toStdString();
    ASSERT_EQ(ferramenta("gbak", {"-c", copia, prefixo + restaurado}, &saida), 0) << saida.toStdString();
    db::Connection outro(test::paramsFor(restaurado.toStdString()));
    outro.connect();
    outro.execute("UPDATE TST_PRODUTO SET DESCRICAO = 'PRODUTO C' WHERE CADASTRO = 1");
    EXPECT_EQ(hash_de(outro, 1), gera_hash_registro("1 1 PRODUTO C"));
    EXPECT_EQ(hash_de(outro, 2), gera_hash_registro("1 2 PRODUTO B"));
}

TEST_F(UdfTest, EngineCheckRecognisesFirebird3AndTheWholeLibrary) {
    EXPECT_EQ(obtem_versao_firebird(&db(), nullptr), "3.0");
    QString aviso;
    EXPECT_FALSE(verifica_atualizacao_udf(db(), [&](const QString& m) { aviso = m; }));
    EXPECT_TRUE(aviso.isEmpty());
    db().execute("DROP EXTERNAL FUNCTION UDF_TIME_TO_STR");
    EXPECT_TRUE(verifica_atualizacao_udf(db(), [&](const QString& m) { aviso = m; }));
    EXPECT_TRUE(aviso.startsWith("O Sistema Detectou uma Nova Versão da Udf.dll"));
}

}  // namespace
}  // namespace zx

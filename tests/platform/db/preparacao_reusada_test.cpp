// A statement's text prepared once per attachment: the next statement of the same text takes the
// handle its predecessor left, with its own parameters, and never one of another attachment or of
// the catalogue before this process changed it. A provider learns a table's columns and key once
// per attachment, by index.
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zx::db {
namespace {

class PreparacaoReusadaTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db().execute("CREATE TABLE TST_REUSO (ID INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER NOT NULL, "
                     "NOME VARCHAR(20))");
        db().execute("INSERT INTO TST_REUSO VALUES (1, 1, 'um')");
        db().execute("INSERT INTO TST_REUSO VALUES (2, 1, 'dois')");
        db().execute("INSERT INTO TST_REUSO VALUES (3, 2, 'tres')");
    }

    // The names a read of that text gives with those parameters (the rest left unset).
    static std::vector<std::string> nomes(Connection& c, const std::string& sql,
                                          const std::vector<std::pair<const char*, Value>>& params) {
        Statement st(c, sql);
        for (const auto& [nome, valor] : params) {
            st.param(nome) = valor;
        }
        st.execute();
        std::vector<std::string> r;
        while (st.next()) {
            r.push_back(st.field(0).asString().trimmed().toStdString());
        }
        return r;
    }

    // How many statements whose text holds that mark the attachment keeps prepared on the server.
    static int preparadas(Connection& c, const char* marca) {
        Statement st(c,
                     "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                     "AND MON$SQL_TEXT CONTAINING :MARCA");
        st.param("MARCA") = Value::bytes(marca);
        st.execute();
        st.next();
        return st.field(0).asInteger();
    }

    // The attachment's reads of a table so far: in natural order, by index.
    static std::pair<long long, long long> leituras(Connection& c, const char* tabela) {
        Statement st(c,
                     "SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS), 0), COALESCE(SUM(R.MON$RECORD_IDX_READS), 0) "
                     "FROM MON$ATTACHMENTS A "
                     "JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                     "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                     "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = :TABELA");
        st.param("TABELA") = Value::bytes(tabela);
        st.execute();
        st.next();
        return {st.field(0).asInt64(), st.field(1).asInt64()};
    }

    // Runs SQL through isql, another program on the same database: its catalogue changes are
    // not this process's.
    void isql(const std::string& sql) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), QString::fromStdString(firebirdRoot()));
        p.setProcessEnvironment(env);
        const ConnectionParams& c = db().params();
        QStringList argumentos{QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"),
                               QString::fromStdString(c.user.empty() ? std::string("SYSDBA") : c.user)};
        if (!c.password.empty()) {
            argumentos << QStringLiteral("-password") << QString::fromStdString(c.password);
        }
        p.start(QStringLiteral("isql-fb"), argumentos << QString::fromStdString(c.database));
        ASSERT_TRUE(test::aguardaInicio(p));
        p.write(QByteArray::fromStdString(sql + "\nCOMMIT;\n"));
        p.closeWriteChannel();
        ASSERT_TRUE(test::aguardaFim(p));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
};

TEST_F(PreparacaoReusadaTest, ATextRunAgainIsPreparedOnceAndTakesOnlyItsOwnParameters) {
    const std::string sql = "SELECT /* lista */ NOME FROM TST_REUSO WHERE ID = :ID OR :TODOS = 1 ORDER BY ID";
    EXPECT_EQ(nomes(db(), sql, {{"ID", Value(1)}, {"TODOS", Value(1)}}),
              (std::vector<std::string>{"um", "dois", "tres"}));
    // A parameter the next run leaves unset is NULL, not the last run's value.
    EXPECT_EQ(nomes(db(), sql, {{"ID", Value(2)}}), std::vector<std::string>{"dois"});
    db().execute("UPDATE TST_REUSO SET NOME = 'outro' WHERE ID = 3");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nomes(db(), sql, {{"ID", Value(3)}, {"TODOS", Value(0)}}), std::vector<std::string>{"outro"});
    }
    EXPECT_EQ(preparadas(db(), "/* lista */"), 1);

    // Two at once each have their own handle; both are kept when they end.
    {
        Statement a(db(), sql);
        Statement b(db(), sql);
        a.param("ID") = 1;
        b.param("ID") = 2;
        a.execute();
        b.execute();
        ASSERT_TRUE(a.next());
        ASSERT_TRUE(b.next());
        EXPECT_EQ(a.field(0).asString(), QStringLiteral("um"));
        EXPECT_EQ(b.field(0).asString(), QStringLiteral("dois"));
    }
    EXPECT_EQ(preparadas(db(), "/* lista */"), 2);

    // A statement whose run failed leaves a handle that serves the next one.
    const std::string ins = "INSERT INTO TST_REUSO (ID, GRUPO, NOME) VALUES (:ID, 1, :NOME)";
    {
        Statement st(db(), ins);
        st.param("ID") = 1;
        EXPECT_THROW(st.execute(), Error);
    }
    {
        Statement st(db(), ins);
        st.param("ID") = 4;
        st.param("NOME") = QStringLiteral("quatro");
        st.execute();
    }
    EXPECT_EQ(nomes(db(), "SELECT NOME FROM TST_REUSO WHERE ID = 4", {}), std::vector<std::string>{"quatro"});
}

TEST_F(PreparacaoReusadaTest, ANewAttachmentAndTheProcesssOwnDdlPrepareAgain) {
    const std::string sql = "SELECT /* grupo */ * FROM TST_REUSO WHERE GRUPO = :GRUPO ORDER BY ID";
    const auto colunas = [&] {
        Statement st(db(), sql);
        st.param("GRUPO") = 1;
        st.execute();
        EXPECT_TRUE(st.next());
        return st.fieldCount();
    };
    EXPECT_EQ(colunas(), 3);
    db().disconnect();
    db().connect();
    EXPECT_EQ(colunas(), 3);
    EXPECT_EQ(preparadas(db(), "/* grupo */"), 1);

    // Another connection of this process adds a column.
    Connection outra(db().params());
    outra.connect();
    outra.execute("ALTER TABLE TST_REUSO ADD EXTRA VARCHAR(5)");
    EXPECT_EQ(colunas(), 4);
}

// A day's reads and writes, listed once each in the order first used, are prepared ahead on the
// next attachment, none of them run; the first statement of each text takes the prepared handle.
// Procedures, blocks, DDL and texts the server refuses are neither listed nor prepared.
TEST_F(PreparacaoReusadaTest, TheTextsADayUsedArePreparedAheadOnTheNextAttachmentAndNoneRuns) {
    const std::string ler = "SELECT /* dia */ NOME FROM TST_REUSO WHERE ID = :ID";
    const std::string inserir = "insert /* dia */ INTO TST_REUSO (ID, GRUPO, NOME) VALUES (:ID, 3, 'novo')";
    const std::string mudar = "  -- o nome\n  /* dia */ UPDATE TST_REUSO SET NOME = :NOME WHERE ID = :ID";
    const std::string bloco = "EXECUTE BLOCK AS BEGIN DELETE /* dia */ FROM TST_REUSO; END";
    std::vector<std::string> usados;
    {
        Connection dia(db().params());
        dia.connect();
        EXPECT_EQ(nomes(dia, ler, {{"ID", Value(1)}}), std::vector<std::string>{"um"});
        {
            Statement st(dia, inserir);
            st.param("ID") = 4;
            st.execute();
        }
        EXPECT_EQ(nomes(dia, ler, {{"ID", Value(4)}}), std::vector<std::string>{"novo"});
        {
            Statement st(dia, mudar);
            st.param("ID") = 4;
            st.param("NOME") = QStringLiteral("quatro");
            st.execute();
        }
        {
            Statement st(dia);
            st.setParamCheck(false);
            st.prepare(bloco);
        }
        dia.execute("CREATE TABLE TST_DIA (X INTEGER)");
        usados = dia.textsUsed();
        EXPECT_EQ(usados, (std::vector<std::string>{ler, inserir, mudar}));
    }

    Connection amanha(db().params());
    amanha.connect();
    // What it used of the day's texts (the monitoring reads of this test are used too).
    const auto usados_do_dia = [&amanha] {
        std::vector<std::string> r;
        for (const std::string& t : amanha.textsUsed()) {
            if (t.find("/* dia */") != std::string::npos) {
                r.push_back(t);
            }
        }
        return r;
    };
    std::vector<std::string> textos = usados;
    const std::string apagar = "DELETE /* dia */ FROM TST_REUSO";
    for (const std::string& t : {apagar, std::string("CREATE TABLE /* dia */ TST_NUNCA (X INTEGER)"), bloco,
                                 std::string("EXECUTE PROCEDURE /* dia */ NADA"),
                                 std::string("SELECT /* dia */ * FROM TST_SUMIU"), std::string("/* dia */")}) {
        textos.push_back(t);
    }
    EXPECT_EQ(amanha.prepareAhead(textos), 4u) << "the three of the day and the delete";
    EXPECT_EQ(preparadas(amanha, "/* dia */"), 4);
    EXPECT_TRUE(usados_do_dia().empty()) << "prepared is not used";
    EXPECT_EQ(nomes(db(), "SELECT NOME FROM TST_REUSO ORDER BY ID", {}),
              (std::vector<std::string>{"um", "dois", "tres", "quatro"}))
        << "nothing prepared ran";
    EXPECT_EQ(nomes(db(), "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TST_NUNCA'", {}),
              std::vector<std::string>{});

    // The first read of the day takes the handle, with its own parameters; nothing is prepared twice.
    EXPECT_EQ(nomes(amanha, ler, {{"ID", Value(2)}}), std::vector<std::string>{"dois"});
    EXPECT_EQ(preparadas(amanha, "/* dia */"), 4);
    EXPECT_EQ(usados_do_dia(), std::vector<std::string>{ler});
    EXPECT_EQ(amanha.prepareAhead(textos), 0u);
    EXPECT_EQ(preparadas(amanha, "/* dia */"), 4);

    // Not attached: nothing to prepare on.
    amanha.disconnect();
    EXPECT_EQ(amanha.prepareAhead(textos), 0u);
}

// A provider marks a savepoint around every save inside a caller's transaction: those texts are
// kept as run (without the parameter check) and prepared ahead, and the handle prepared in the
// read-only transaction of the preparing marks, releases and rolls back in the clerk's.
TEST_F(PreparacaoReusadaTest, ADaysSavepointsArePreparedAheadAndServeTheNextDaysTransactions) {
    const std::string marca = "SAVEPOINT /* dia */ ZX_T";
    const std::string volta = "rollback  TO /* dia */ SAVEPOINT ZX_T";
    const std::string solta = "RELEASE SAVEPOINT /* dia */ ZX_T";
    std::vector<std::string> usados;
    {
        Connection dia(db().params());
        dia.connect();
        Transaction tx(dia);
        tx.start();
        for (const std::string& t : {marca, volta, marca, solta}) {
            dia.executeImmediate(t, &tx);
        }
        tx.commit();
        for (const std::string& t : dia.textsUsed()) {
            if (t.find("/* dia */") != std::string::npos) {
                usados.push_back(t);
            }
        }
        EXPECT_EQ(usados, (std::vector<std::string>{marca, volta, solta}));
    }

    Connection amanha(db().params());
    amanha.connect();
    EXPECT_EQ(amanha.prepareAhead(usados), 3u);
    EXPECT_EQ(preparadas(amanha, "/* dia */"), 3);
    Transaction tx(amanha);
    tx.start();
    amanha.executeImmediate("INSERT INTO TST_REUSO VALUES (5, 3, 'antes')", &tx);
    amanha.executeImmediate(marca, &tx);
    amanha.executeImmediate("INSERT INTO TST_REUSO VALUES (6, 3, 'depois')", &tx);
    amanha.executeImmediate(volta, &tx);
    amanha.executeImmediate(solta, &tx);
    tx.commit();
    EXPECT_EQ(preparadas(amanha, "/* dia */"), 3)
        << "the day's handles served; none prepared again";
    EXPECT_EQ(nomes(db(), "SELECT NOME FROM TST_REUSO WHERE GRUPO = 3 ORDER BY ID", {}),
              std::vector<std::string>{"antes"});
}

TEST_F(PreparacaoReusadaTest, AProviderLearnsTheKeyOnceByIndexAndAgainOnANewAttachment) {
    const auto chaves = [&](Connection& c) {
        Provider p(c, "TST_REUSO");
        p.setSql("SELECT * FROM TST_REUSO ORDER BY ID");
        ClientDataSet ds;
        ds.setProvider(&p);
        ds.open();
        std::vector<std::string> r;
        for (const char* campo : {"ID", "GRUPO", "NOME"}) {
            if (ds.fieldByName(campo).isKey()) {
                r.push_back(campo);
            }
        }
        EXPECT_EQ(ds.fieldByName("NOME").providerFlags() & (pfInUpdate | pfInWhere), pfInUpdate | pfInWhere);
        return r;
    };
    Connection nova(db().params());
    nova.connect();
    EXPECT_EQ(chaves(nova), std::vector<std::string>{"ID"});
    const auto segmentos = leituras(nova, "RDB$INDEX_SEGMENTS");
    EXPECT_EQ(segmentos.first, 0) << "the key's segments are read by index";
    EXPECT_GT(segmentos.second, 0);
    const auto colunas = leituras(nova, "RDB$RELATION_FIELDS");
    EXPECT_EQ(chaves(nova), std::vector<std::string>{"ID"});
    EXPECT_EQ(leituras(nova, "RDB$RELATION_FIELDS"), colunas) << "learnt once per attachment";
    EXPECT_EQ(leituras(nova, "RDB$INDEX_SEGMENTS"), segmentos);

    // Another program changes the key while this one is away: the new attachment learns it.
    nova.disconnect();
    db().disconnect();
    isql("ALTER TABLE TST_REUSO DROP CONSTRAINT " +
         [&] {
             Connection c(database().params());
             c.connect();
             Statement st(c, "SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS "
                             "WHERE RDB$RELATION_NAME = 'TST_REUSO' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
             st.execute();
             st.next();
             return st.field(0).asString().toStdString();
         }() +
         ";\nALTER TABLE TST_REUSO ADD CONSTRAINT PK_TST_REUSO PRIMARY KEY (GRUPO, ID);");
    nova.connect();
    db().connect();
    EXPECT_EQ(chaves(nova), (std::vector<std::string>{"ID", "GRUPO"}));
}

}  // namespace
}  // namespace zx::db

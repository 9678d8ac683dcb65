/*
 * Drives the update engine against a fresh database and a fresh server folder per test, and judges
 * it by three things: what it returns, what the catalogue and tables hold afterwards, and the
 * exact bytes of its log. Steps and installers are registered by the tests in a list of their own,
 * which the engine is built with, so a run executes just what the test put there. Column additions
 * and type changes are held open as a group until another statement or an explicit confirmation
 * commits them, so tests confirm before they measure the log or read the table. The clock is
 * fixed, which makes log names, headers and archive names predictable, while the version stamp
 * uses the database server's own date.
 */
#include "database/updater/motor_atualizacao.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/os/service_manager.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <barrier>
#include <thread>

namespace zx {
namespace {

// The engine's clock in these tests. The log name (25-12-2019_09-05), the header's date and time,
// the archive suffix 25122019 and the years of the yearly generators follow from it.
const QDateTime kAgora(QDate(2019, 12, 25), QTime(9, 5, 7));

// Gives the tests an engine over a minimal main database: one company row with the lock free, and
// a version table that starts empty, which the engine reads as "run all steps".
class MotorTest : public test::EmptyDatabaseTest {
protected:
    // The tables and the server folder must stand before the engine is used, as it finds its lock,
    // its stored version and its log folder through them.
    void SetUp() override {
        EmptyDatabaseTest::SetUp();
        empresa_atual = 1;
        // With the clock fixed, two tests would otherwise write a log of the same name in the same
        // place, so the counter gives each test its own folder.
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/servidor_") +
                 QString::number(++contador_);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        db().execute("CREATE TABLE CAD_EMPRESA (CADASTRO INTEGER NOT NULL PRIMARY KEY, "
                     "BANCO_EM_USO VARCHAR(1))");
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO, BANCO_EM_USO) VALUES (1, '1')");
        db().execute("CREATE TABLE PARAMETRO_SISTEMA (CADASTRO INTEGER NOT NULL, "
                     "ULTIMA_ATUALIZACAO_ANO INTEGER, ULTIMA_ATUALIZACAO_MES INTEGER)");
        // Passing registro_ keeps the program's own steps out: the engine sees what the test
        // registers, also when that happens after this line.
        motor_ = std::make_unique<MotorAtualizacao>(db(), registro_);
        motor_->define_relogio([] { return kAgora; });
    }
    void TearDown() override {
        // The engine was built on db(), so it goes before the base fixture takes the database
        // down.
        motor_.reset();
        EmptyDatabaseTest::TearDown();
    }

    // Opened without text translation, so the CR LF pairs are compared as they stand in the file.
    // It reads the whole file anew on each call, which lets a test take the size before an action
    // and look at what came after.
    QByteArray log() {
        QFile f(motor_->caminho_log());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The header is compared in Windows-1252, the encoding of the log, so that it can be matched
    // byte for byte.
    QByteArray cabecalho() {
        return db::toWin1252(motor_->monta_cabecalho_log_banco_principal()).c_str();
    }
    // Leaves exactly one row, whatever was there. The INSERT names no columns, so the table must
    // have its three columns at that moment; the case that drops the month column therefore comes
    // last in its list.
    void versao(int ano, int mes) {
        db().execute("DELETE FROM PARAMETRO_SISTEMA");
        db::Statement st(db(), "INSERT INTO PARAMETRO_SISTEMA VALUES (1, :A, :M)");
        st.param("A") = ano;
        st.param("M") = mes;
        st.execute();
    }

    static inline int contador_ = 0;
    QString pasta_;
    RegistroAtualizacao registro_;
    std::unique_ptr<MotorAtualizacao> motor_;
};

// A step is due when its month is the stored one or later. The stored month itself runs again
// because it may have gained steps since the stamp was written.
TEST_F(MotorTest, GateRunsTheStoredMonthAndLaterStepsAndStampsTheServerMonth) {
    std::vector<QString> rodados;
    const std::pair<int, int> meses[] = {{2017, 7}, {2017, 8}, {2019, 6}, {2019, 7}, {2019, 8}, {2019, 9}};
    for (auto [ano, mes] : meses) {
        // The month is padded to two digits: 2017 and 7 give "2017_07".
        const QString nome = QStringLiteral("%1_%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0'));
        // The name is captured by value because the step runs long after this turn of the loop has
        // ended.
        registro_.registra_passo({ano, mes, 0, nome, [&rodados, nome](MotorAtualizacao&) {
                                      rodados.push_back(nome);
                                  }});
    }
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool completa;
        std::vector<QString> esperado;
    };
    const std::vector<QString> todos = {"2017_07", "2017_08", "2019_06", "2019_07", "2019_08", "2019_09"};
    // The order matters: the cases share one table and the last one drops a column that versao()
    // needs. Whatever leaves the version unknown (no row, a NULL year, a missing column) counts as
    // older than all steps, while a complete update ignores the stored version: with 2020-01
    // stored, all six still run.
    const Caso casos[] = {
        {"stored 2019-07", [&] { versao(2019, 7); }, false, {"2019_07", "2019_08", "2019_09"}},
        {"stored later than every step", [&] { versao(2020, 1); }, false, {}},
        {"complete update", [&] { versao(2020, 1); }, true, todos},
        {"no row", [&] { db().execute("DELETE FROM PARAMETRO_SISTEMA"); }, false, todos},
        {"NULL version", [&] { versao(2019, 7); db().execute("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = NULL"); }, false, todos},
        {"month column missing", [&] { db().execute("ALTER TABLE PARAMETRO_SISTEMA DROP ULTIMA_ATUALIZACAO_MES"); }, false, todos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        rodados.clear();
        // Read again after each preparation, since the pending check below compares with what this
        // call found. With 2019-07 stored, 2019_06 is left out and 2019_07 runs.
        motor_->le_ultima_atualizacao(c.completa);
        for (const auto& p : registro_.passos()) {
            if (motor_->verifica_atualizacao_pendente(p.ano, p.mes)) {
                p.executa(*motor_);
            }
        }
        EXPECT_EQ(rodados, c.esperado);
    }
    // The stamp writes the server's year and month into every row, but never a month past the
    // newest step: a later build's steps dated in between must still run.
    db().execute("ALTER TABLE PARAMETRO_SISTEMA ADD ULTIMA_ATUALIZACAO_MES INTEGER");
    // Stamps two rows that start out different, (2019, 7) and (0, 0), and reads them back with
    // DISTINCT, so a second result row would mean that one of them was missed. Year and month are
    // joined into one number, 2019 and 9 giving 201909, next to the same number for the server's
    // current date.
    auto carimbo = [&] {
        versao(2019, 7);
        db().execute("INSERT INTO PARAMETRO_SISTEMA VALUES (2, 0, 0)");
        motor_->grava_ultima_atualizacao();
        db::Statement st(db(), "SELECT DISTINCT ULTIMA_ATUALIZACAO_ANO * 100 + "
                               "ULTIMA_ATUALIZACAO_MES, EXTRACT(YEAR FROM CURRENT_DATE) * 100 + "
                               "EXTRACT(MONTH FROM CURRENT_DATE) FROM PARAMETRO_SISTEMA");
        st.execute();
        EXPECT_TRUE(st.next());
        const std::pair<int, int> r{st.field(0).asInteger(), st.field(1).asInteger()};
        EXPECT_FALSE(st.next()) << "every row gets the same stamp";
        return r;
    };
    motor_->abre_log_atualizacao();
    const auto [guardado, hoje] = carimbo();
    // The newest registered step is 2019-09. A server in March 2024 would give 202403, which is
    // held at 201909; a server date before that month would be written as it is.
    EXPECT_EQ(guardado, std::min(hoje, 201909));
    // The log says the stamp is held at the newest step, after the statement that wrote it.
    const QByteArray nota =
        db::toWin1252(QStringLiteral("\r\n-- Versão gravada: o mês desta atualização, limitado "
                                     "ao último passo desta versão do sistema (09/2019).\r\n\r\n") +
                      motor_->monta_cabecalho_log_banco_principal())
            .c_str();
    EXPECT_TRUE(log().contains(nota)) << log().toStdString();
    EXPECT_TRUE(log().startsWith("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = IIF("));
    // A step dated 2999-01 moves the limit far past today, so the server's month is now written
    // unchanged.
    registro_.registra_passo({2999, 1, 0, QStringLiteral("futuro"), [](MotorAtualizacao&) {}});
    EXPECT_EQ(carimbo().first, hoje);
}

// A server folder given as \\HOST\share: its files are reached through the local path the
// settings give, and out of reach the log goes to the program's Temp folder, never to a file
// named after the share in the working folder.
TEST_F(MotorTest, ServerSharePathsBecomeLocalFoldersOrTheProgramsTemp) {
    // This folder is not created here: finding the log in it later shows that the engine makes the
    // Temp folder itself.
    const QString programa = pasta_ + QStringLiteral("/programa");
    const QString linux = pasta_ + QStringLiteral("/srv/");
    QDir().mkpath(linux + QStringLiteral("Dados/Upgrade"));
    // These settings are globals that outlive the test, so they are kept here and put back at the
    // end.
    const QString antes_programa = diretorio_programa, antes_linux = diretorio_linux;
    // The files of the working folder before the run. The same list afterwards shows that no file
    // named after the share was made there.
    const QStringList antes = QDir::current().entryList(QDir::Files);
    diretorio_programa = programa;
    diretorio_servidor = QStringLiteral("\\\\SERVIDOR\\Dados");
    struct Caso {
        QString linux;
        QString pasta;
    };
    // The host part is dropped and the share is looked up under the local root: "\\SERVIDOR\Dados"
    // with root ".../srv/" gives ".../srv/Dados/Upgrade". With an empty root there is no local
    // path, so the log falls back to the program's Temp folder.
    const Caso casos[] = {{linux, linux + QStringLiteral("Dados/Upgrade")},
                          {QString(), programa + QStringLiteral("/Temp")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        diretorio_linux = c.linux;
        motor_->abre_log_atualizacao();
        motor_->fecha_log_atualizacao();
        EXPECT_EQ(QFileInfo(motor_->caminho_log()).absolutePath(), QDir(c.pasta).absolutePath());
        EXPECT_TRUE(QFileInfo::exists(motor_->caminho_log()));
    }
    EXPECT_EQ(QDir::current().entryList(QDir::Files), antes);
    diretorio_programa = antes_programa;
    diretorio_linux = antes_linux;
}

// Pins the layout of a log entry: the statement, a blank line, the error text if it was refused,
// then the 100-character header and a rule of the same width.
TEST_F(MotorTest, LogsEachStatementWithHeaderAndRuleByteForByte) {
    motor_->abre_log_atualizacao();
    EXPECT_EQ(motor_->caminho_log(), pasta_ + QStringLiteral("/Upgrade/Upgrade_25-12-2019_09-05.txt"));
    // The answer is true although the ALTER is still held open. It gets into the log when the
    // UPDATE below, a different kind of statement, closes the group, which is why it comes first
    // there. The type given in lower case is written as VARCHAR.
    EXPECT_TRUE(motor_->adiciona_campo_tabela("NOME", "CAD_EMPRESA", "varchar", "30", "", "Não"));
    // true begins a new command and false adds a line to it. Trailing blanks are cut and leading
    // ones kept, as the expected text below shows.
    motor_->adiciona_linha_comando(" UPDATE TABELA_QUE_NAO_EXISTE   ", true);
    motor_->adiciona_linha_comando("    SET X = 1", false);
    EXPECT_FALSE(motor_->executa_comando_banco_principal());
    motor_->fecha_log_atualizacao();

    const QByteArray cab = cabecalho();
    // The width is 81 + 19: the database path, padded or cut to 81 characters, then "25/12/2019
    // 09:05:07".
    ASSERT_EQ(cab.size(), 100);
    EXPECT_EQ(cab.right(19), "25/12/2019 09:05:07");
    EXPECT_EQ(cab.left(81), (pasta_ + "/DADOS.FDB").toUtf8().leftJustified(81, ' ', true));
    const QByteArray regra(100, '=');
    const QByteArray esperado_inicio =
        " ALTER TABLE CAD_EMPRESA ADD NOME VARCHAR(30)\r\n\r\n" + cab + "\r\n" + regra + "\r\n" +
        " UPDATE TABELA_QUE_NAO_EXISTE\r\n    SET X = 1\r\n\r\nErro..:  ";
    const QByteArray texto = log();
    // The server's own error text comes after "Erro..:  " and is not pinned word for word, so the
    // entry is checked from both ends and for the phrase "Table unknown".
    ASSERT_TRUE(texto.startsWith(esperado_inicio)) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\n" + cab + "\r\n" + regra + "\r\n"));
    EXPECT_TRUE(texto.contains("TABELA_QUE_NAO_EXISTE\r\n" + cab) == false);
    EXPECT_TRUE(texto.contains("Table unknown"));

    // A second add of the same column is skipped and writes nothing (the log is opened anew).
    motor_->abre_log_atualizacao();
    // The names are matched without regard to case: "nome" finds the NOME added above. The
    // confirmation that follows would bring any statement still held open into the log, so the
    // size of 0 shows that none was made.
    EXPECT_FALSE(motor_->adiciona_campo_tabela("nome", "cad_empresa", "VARCHAR", "30", "", "Não"));
    motor_->confirma_alteracoes_pendentes();
    EXPECT_EQ(log().size(), 0);
}

TEST_F(MotorTest, AlterTypeSkipsAnEqualLengthAndLogsARefusedShrink) {
    motor_->abre_log_atualizacao();
    ASSERT_TRUE(motor_->adiciona_campo_tabela("NOME", "CAD_EMPRESA", "VARCHAR", "30", "", "Não"));
    // Without this the first ALTER would still be open, and its entry would land after the
    // position taken next.
    motor_->confirma_alteracoes_pendentes();
    const qint64 antes = log().size();
    // The column already has length 30, so nothing is to be done: false here means "not changed",
    // not "failed".
    EXPECT_FALSE(motor_->altera_tipo_campo("NOME", "CAD_EMPRESA", "VARCHAR", "30"));
    EXPECT_EQ(log().size(), antes);
    // Going from 30 to 10 is refused by the database. The caller learns of it at once, while the
    // log entry is looked for after the group is confirmed.
    EXPECT_FALSE(motor_->altera_tipo_campo("NOME", "CAD_EMPRESA", "VARCHAR", "10"));
    // ALTERs of one table are committed, and logged, together.
    motor_->confirma_alteracoes_pendentes();
    EXPECT_TRUE(log().mid(antes).startsWith(" ALTER TABLE CAD_EMPRESA\r\n ALTER NOME TYPE VARCHAR(10)\r\n\r\nErro..:  "));
    EXPECT_TRUE(motor_->altera_tipo_campo("NOME", "CAD_EMPRESA", "VARCHAR", "60"));
    motor_->confirma_alteracoes_pendentes();
    // Read from the catalogue, so the 60 is what the database holds and not what the engine
    // remembers.
    EXPECT_EQ(obtem_tamanho_campo(db(), "NOME", "CAD_EMPRESA"), 60);
}

// Firebird 3 names hold 31 characters: a longer one bound to a catalogue look-up raises a
// truncation error. Each routine must take it as "not there", let the statement be refused and
// logged, and go on.
TEST_F(MotorTest, NamesTooLongForTheCatalogueAreRefusedAndLoggedWithoutEndingTheStep) {
    // Two characters over the limit. The one name serves in turn as index, table, generator,
    // column and referencing table.
    const QString longo = QStringLiteral("IDX_NOME_DE_INDICE_LONGO_DEMAIS_X");  // 33
    ASSERT_GT(longo.size(), 31);
    motor_->abre_log_atualizacao();
    struct Caso {
        const char* nome;
        std::function<bool()> executa;
        const char* inicio_log;
    };
    // Each case pairs a routine with the start of the log entry it must leave. The two column
    // cases keep the answer first and then confirm, because a grouped ALTER is logged on
    // confirmation. The foreign key case has no entry: no key is found on such a table, so there
    // is no statement to send.
    const Caso casos[] = {
        {"index name", [&] { return motor_->cria_indice(longo, "CAD_EMPRESA", "BANCO_EM_USO"); },
         " CREATE INDEX IDX_NOME_DE_INDICE_LONGO_DEMAIS_X ON CAD_EMPRESA(BANCO_EM_USO)"},
        {"table of an index",
         [&] { return motor_->cria_indice("IDX_CURTO", longo, "BANCO_EM_USO"); },
         " CREATE INDEX IDX_CURTO ON IDX_NOME_DE_INDICE_LONGO_DEMAIS_X(BANCO_EM_USO)"},
        {"generator", [&] { return motor_->cria_gerador(longo); },
         "CREATE GENERATOR IDX_NOME_DE_INDICE_LONGO_DEMAIS_X"},
        {"new column",
         [&] {
             const bool ok =
                 motor_->adiciona_campo_tabela(longo, "CAD_EMPRESA", "INTEGER", "", "", "Não");
             motor_->confirma_alteracoes_pendentes();
             return ok;
         },
         " ALTER TABLE CAD_EMPRESA ADD IDX_NOME_DE_INDICE_LONGO_DEMAIS_X INTEGER"},
        {"column type",
         [&] {
             const bool ok = motor_->altera_tipo_campo(longo, "CAD_EMPRESA", "VARCHAR", "5");
             motor_->confirma_alteracoes_pendentes();
             return ok;
         },
         " ALTER TABLE CAD_EMPRESA\r\n ALTER IDX_NOME_DE_INDICE_LONGO_DEMAIS_X TYPE VARCHAR(5)"},
        {"created table",
         [&] {
             return motor_->executa_comando_sql(QStringLiteral("CREATE TABLE ") + longo +
                                                QStringLiteral(" (A INTEGER)"));
         },
         "CREATE TABLE IDX_NOME_DE_INDICE_LONGO_DEMAIS_X (A INTEGER)"},
        {"foreign key made to cascade",
         [&] {
             return motor_->chave_estrangeira_em_cascata("CADASTRO", longo, "CADASTRO",
                                                         "CAD_EMPRESA");
         },
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 antes = log().size();
        // Starts as true so that a routine that throws, and so never assigns it, fails the check
        // for false as well.
        bool ok = true;
        EXPECT_NO_THROW(ok = c.executa());
        EXPECT_FALSE(ok);
        // The part of the log written by this case alone, as one log file serves them all.
        const QByteArray novo = log().mid(antes);
        if (c.inicio_log) {
            QByteArray inicio(c.inicio_log);
            EXPECT_TRUE(novo.startsWith(inicio)) << novo.toStdString();
            EXPECT_TRUE(novo.contains("Erro..:  ")) << novo.toStdString();
        } else {
            EXPECT_TRUE(novo.isEmpty()) << novo.toStdString();
        }
    }
    // The engine still works afterwards.
    EXPECT_TRUE(motor_->cria_gerador("GERADOR_CURTO"));
}

// Keys are found by table, kind and referenced table, whatever their generated names; a key
// to another table and a key that already cascades are left alone.
TEST_F(MotorTest, AForeignKeyToTheSourceIsMadeToCascadeAndOnlyThatOne) {
    db().execute(
        "CREATE TABLE ORIGEM (EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, "
        "PRIMARY KEY (EMPRESA, NUMERO))");
    // Both keys are unnamed and both use EMPRESA, so they can be told apart only by the table they
    // refer to and their columns.
    db().execute(
        "CREATE TABLE ESPELHO (EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, "
        "PRIMARY KEY (EMPRESA, NUMERO), "
        "FOREIGN KEY (EMPRESA, NUMERO) REFERENCES ORIGEM (EMPRESA, NUMERO), "
        "FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO))");
    db().execute("INSERT INTO ORIGEM VALUES (1, 1)");
    db().execute("INSERT INTO ORIGEM VALUES (1, 2)");
    db().execute("INSERT INTO ESPELHO VALUES (1, 1)");
    db().execute("INSERT INTO ESPELHO VALUES (1, 2)");
    // The starting point: without a cascade, the ESPELHO row (1, 1) blocks the deletion.
    EXPECT_ANY_THROW(db().execute("DELETE FROM ORIGEM WHERE NUMERO = 1"));

    motor_->abre_log_atualizacao();
    EXPECT_TRUE(motor_->chave_estrangeira_em_cascata("EMPRESA, NUMERO", "ESPELHO",
                                                     "EMPRESA, NUMERO", "ORIGEM"));
    // The same deletion now passes and takes the ESPELHO row (1, 1) with it, so the list read next
    // holds just "2".
    db().execute("DELETE FROM ORIGEM WHERE NUMERO = 1");
    db::Statement st(db(), "SELECT LIST(NUMERO) FROM ESPELHO");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asString(), "2");
    st.close();
    // The company key still refuses.
    EXPECT_ANY_THROW(db().execute("DELETE FROM CAD_EMPRESA"));
    // Nothing left to change: a second run sends no statement.
    const qint64 antes = log().size();
    // The answer is true here too, as the key is already as asked; the unchanged log size is what
    // shows that nothing was sent.
    EXPECT_TRUE(motor_->chave_estrangeira_em_cascata("EMPRESA, NUMERO", "ESPELHO",
                                                     "EMPRESA, NUMERO", "ORIGEM"));
    EXPECT_EQ(log().size(), antes);
}

TEST_F(MotorTest, StepsFindInstallersInTheListsTheEngineRunsWith) {
    int chamadas = 0;
    // One adds 1 and the other 10, so the total of 11 shows that both ran, once each, and that the
    // look-up covers triggers and procedures alike.
    registro_.registra_instalador_trigger(
        {1, "cria_trigger_a", [&](MotorAtualizacao&) { chamadas += 1; }});
    registro_.registra_instalador_procedure(
        {1, "cria_procedure_b", [&](MotorAtualizacao&) { chamadas += 10; }});
    EXPECT_EQ(&motor_->registro(), &registro_);
    for (const char* nome : {"cria_trigger_a", "cria_procedure_b"}) {
        const auto i = motor_->instalador(QString::fromLatin1(nome));
        ASSERT_TRUE(i) << nome;
        i(*motor_);
    }
    EXPECT_EQ(chamadas, 11);
    // An unknown name gives an empty function, which a step has to test for before calling it.
    EXPECT_FALSE(motor_->instalador("cria_trigger_c"));
    // The program's own lists are not this engine's.
    EXPECT_FALSE(MotorAtualizacao(db()).instalador("cria_trigger_a"));
}

TEST_F(MotorTest, NotNullClearingOfTheCatalogueLeavesTheColumnNullable) {
    db().execute("CREATE TABLE MOV_IT_RECEBIMENTO_MERCADORIA (SEQ INTEGER, PRODUTO INTEGER NOT NULL)");
    // Judged by its effect: the insert below leaves PRODUTO out, which passes only if the column
    // really accepts NULL.
    EXPECT_TRUE(motor_->executa_comando_sql(
        "UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = 'PRODUTO' "
        "AND RDB$RELATION_NAME = 'MOV_IT_RECEBIMENTO_MERCADORIA'"));
    EXPECT_NO_THROW(db().execute("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (SEQ) VALUES (1)"));
}

// CAD_EMPRESA already has a row, which a new NOT NULL column would leave without a value. The
// engine fills it with the given default or, without one, with an empty text or 0 according to the
// type. "Sim" and "SIM" both ask for NOT NULL.
TEST_F(MotorTest, NotNullColumnOnATableWithRowsIsFilledFirst) {
    EXPECT_TRUE(motor_->adiciona_campo_tabela("SITUACAO", "CAD_EMPRESA", "VARCHAR", "10", "", "Sim"));
    EXPECT_TRUE(motor_->adiciona_campo_tabela("CONTADOR", "CAD_EMPRESA", "INTEGER", "", "", "SIM"));
    EXPECT_TRUE(motor_->adiciona_campo_tabela("TIPO", "CAD_EMPRESA", "VARCHAR", "5", "Norma", "Sim"));
    // Commits the group, so that the columns can be read and the constraint tried.
    motor_->confirma_alteracoes_pendentes();
    db::Statement st(db(), "SELECT SITUACAO, CONTADOR, TIPO FROM CAD_EMPRESA");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asString(), "");
    EXPECT_EQ(st.field(1).asInteger(), 0);
    EXPECT_EQ(st.field(2).asString(), "Norma");
    st.close();
    // Only the key is given, so the new columns would be NULL, and the refusal shows that the
    // constraint is in force for new rows as well.
    EXPECT_ANY_THROW(db().execute("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (2)"));
}

// Firebird numbers unnamed constraints itself, so INTEG_1838 may be called something else in
// another database. The engine is told which table, kind and columns the number refers to and
// drops the constraint that fits them.
TEST_F(MotorTest, ANumberedConstraintIsFoundByTableKindAndColumns) {
    db().execute("CREATE TABLE MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA INTEGER NOT NULL, "
                 "NUMERO INTEGER NOT NULL, SERIE_NOTA_FISCAL VARCHAR(3), UNIQUE (EMPRESA, NUMERO))");
    motor_->registra_restricao_numerada(
        {"MOV_IT_CONTROLE_CARREGAMENTO", "INTEG_1838", "UNIQUE", {"EMPRESA", "NUMERO"}});
    EXPECT_TRUE(motor_->executa_comando_sql(
        "ALTER TABLE MOV_IT_CONTROLE_CARREGAMENTO DROP CONSTRAINT INTEG_1838"));
    // The same pair goes in twice, which the UNIQUE constraint would refuse if it were still
    // there.
    db().execute("INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO) VALUES (1, 1)");
    EXPECT_NO_THROW(db().execute("INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO) VALUES (1, 1)"));
    // Gone now: a second run logs that it is not there and changes nothing.
    EXPECT_FALSE(motor_->executa_comando_sql(
        "ALTER TABLE MOV_IT_CONTROLE_CARREGAMENTO DROP CONSTRAINT INTEG_1838"));
}

// Firebird allows 255 formats per table, and each committed ALTER can add one, so 300 columns
// committed one by one would not fit. The engine holds the additions to one table in a group and
// commits them together.
TEST_F(MotorTest, AStepAddingMoreColumnsThanTheFormatLimitRuns) {
    db().execute("CREATE TABLE LARGA (ID INTEGER)");
    registro_.registra_passo({2019, 9, 0, "largo", [](MotorAtualizacao& m) {
                                  for (int i = 0; i < 300; ++i) {
                                      m.adiciona_campo_tabela(QStringLiteral("C%1").arg(i), "LARGA",
                                                              "INTEGER", "", "", "Não");
                                  }
                                  // The same column again inside the group is still skipped.
                                  EXPECT_FALSE(m.adiciona_campo_tabela("C0", "LARGA", "INTEGER", "", "", "Não"));
                              }});
    // No version is stored, so the step is due. The run also commits the group that the step left
    // open.
    motor_->executa_atualizacao({});
    EXPECT_TRUE(verifica_campo_existe(db(), "LARGA", "C299"));
    db::Statement st(db(), "SELECT RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LARGA'");
    st.execute();
    ASSERT_TRUE(st.next());
    // A format number this low shows that the 300 additions shared a few commits; one commit per
    // column would have driven it past 255.
    EXPECT_LT(st.field(0).asInteger(), 5);
}

// The column look-up is prepared once per database: it must keep answering for the database
// it is asked of when the main attachment was closed and opened again (as around the scripts'
// gfix run) and when the engine is given another cash-register database.
TEST_F(MotorTest, TheColumnLookUpFollowsAReconnectAndAnotherCashRegisterDatabase) {
    test::TestDatabase caixa(schema::Banco::FrenteCaixa, true);
    auto fc = caixa.connect();
    fc->execute("CREATE TABLE SO_NO_CAIXA (A INTEGER)");
    // The last argument of the look-ups, true, sends them to the cash-register database given
    // here; without it they go to the main one.
    motor_->define_frente_caixa(fc.get(), "FRENTE_CAIXA.FDB");
    EXPECT_TRUE(motor_->verifica_campo_existe("SO_NO_CAIXA", "A", true));
    // The main database now plays the cash register. A look-up still bound to the former
    // attachment would go on finding SO_NO_CAIXA and would miss CAD_EMPRESA, so both are asked.
    motor_->define_frente_caixa(&db(), "DADOS.FDB");
    EXPECT_FALSE(motor_->verifica_campo_existe("SO_NO_CAIXA", "A", true));
    EXPECT_TRUE(motor_->verifica_campo_existe("CAD_EMPRESA", "BANCO_EM_USO", true));

    EXPECT_TRUE(motor_->verifica_campo_existe("CAD_EMPRESA", "BANCO_EM_USO"));
    // A prepared statement ends with its attachment, so the look-up must be prepared again after
    // this, although the connection object is the same.
    db().disconnect();
    db().connect();
    EXPECT_TRUE(motor_->verifica_campo_existe("CAD_EMPRESA", "BANCO_EM_USO"));
    EXPECT_FALSE(motor_->verifica_campo_existe("CAD_EMPRESA", "NOVA"));
    // Left uncommitted on purpose: the two checks that follow need the group still open.
    ASSERT_TRUE(motor_->adiciona_campo_tabela("NOVA", "CAD_EMPRESA", "INTEGER", "", "", "Não"));
    // Seen inside the group of ALTERs still open, and after its commit.
    EXPECT_TRUE(motor_->verifica_campo_existe("CAD_EMPRESA", "NOVA"));
    EXPECT_FALSE(motor_->adiciona_campo_tabela("NOVA", "CAD_EMPRESA", "INTEGER", "", "", "Não"));
    EXPECT_TRUE(motor_->confirma_alteracoes_pendentes());
    EXPECT_TRUE(motor_->verifica_campo_existe("CAD_EMPRESA", "NOVA"));
    // The free function asks the catalogue directly, without going through the engine's prepared
    // look-up.
    EXPECT_TRUE(verifica_campo_existe(db(), "CAD_EMPRESA", "NOVA"));
}

// A new database's last pass compiles again only what the run did not leave in its current
// definition: the catalogue row of a kept object keeps its record version, and the log still
// holds an entry for every installer.
TEST_F(MotorTest, TheFinalPassCompilesAgainOnlyWhatTheRunDidNotLeaveAsItIs) {
    // Installer "p1" reads this text when it runs, not when it is registered, so a case can change
    // the procedure between the run and the final pass.
    QString corpo_p1 = QStringLiteral("RETURNS (B INTEGER) AS BEGIN B = 1; SUSPEND; END");
    const auto executa = [this](const QString& sql) {
        motor_->adiciona_linha_comando(sql, true);
        return motor_->executa_comando_banco_principal();
    };
    // Builds an installer that keeps its own copy of the statement and sends it through the
    // engine, so that the engine can take note of the definition and log it.
    const auto instala = [executa](QString sql) {
        return [executa, sql](MotorAtualizacao&) { executa(sql); };
    };
    // P2 is installed before the P1 it calls, so a P1 changed by the pass itself leaves P2 (and
    // the trigger calling P2) compiled against its former self unless they are done again.
    registro_.registra_instalador_procedure(
        {1, "p2",
         instala("CREATE OR ALTER PROCEDURE P_REINST_2 RETURNS (C INTEGER) AS "
                 "BEGIN SELECT B FROM P_REINST_1 INTO :C; SUSPEND; END")});
    registro_.registra_instalador_procedure(
        {2, "p1", [&](MotorAtualizacao&) {
             executa(QStringLiteral("CREATE OR ALTER PROCEDURE P_REINST_1 ") + corpo_p1);
         }});
    registro_.registra_instalador_trigger(
        {1, "tr",
         instala("CREATE OR ALTER TRIGGER TR_REINST FOR T_REINST ACTIVE BEFORE INSERT "
                 "POSITION 0 AS DECLARE VARIABLE V INTEGER; BEGIN "
                 "SELECT C FROM P_REINST_2 INTO :V; END")});
    db().execute("CREATE TABLE T_REINST (X INTEGER)");
    // One line per object, sorted by name. RDB$RECORD_VERSION is the number of the transaction
    // that wrote the row, so a line that reads the same before and after means the object was not
    // compiled again. The trigger's line also ends in its inactive flag, 0 when it is active.
    const auto versoes = [this] {
        return test::linhas_consulta(
            db(), QStringLiteral(
                      "SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || RDB$RECORD_VERSION || ' ' || "
                      "RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TR_REINST' "
                      "UNION ALL SELECT TRIM(RDB$PROCEDURE_NAME) || ' ' || RDB$RECORD_VERSION "
                      "FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING WITH 'P_REINST_' "
                      "ORDER BY 1"));
    };
    // refeitos lists the objects that the pass must write again, in the name order of versoes(),
    // as the two are compared as joined text. valor is what P_REINST_2 must return afterwards.
    struct Caso {
        const char* nome;
        std::function<void()> depois_da_execucao;
        QStringList refeitos;
        int valor = 1;
    };
    // A change that can be tied to one object costs one compilation. A changed procedure takes
    // along those that call it, directly or through another: P1, P2, then the trigger. After a
    // block that builds its statement as text, or a definition that failed, all three are expected
    // again.
    const Caso casos[] = {
        {"nothing touched them since", [] {}, {}},
        {"the trigger was switched off",
         [&] { executa(QStringLiteral("ALTER TRIGGER TR_REINST INACTIVE")); },
         {"TR_REINST"}},
        {"its table was dropped with it and made again",
         [&] {
             // Dropping the table takes its trigger along, so the trigger's line is absent before
             // the pass and counts as redone when it comes back.
             executa(QStringLiteral("DROP TABLE T_REINST"));
             executa(QStringLiteral("CREATE TABLE T_REINST (X INTEGER)"));
         },
         {"TR_REINST"}},
        {"the pass changes a procedure that others call",
         [&] { corpo_p1 = QStringLiteral("RETURNS (B INTEGER) AS BEGIN B = 2; SUSPEND; END"); },
         {"P_REINST_1", "P_REINST_2", "TR_REINST"},
         2},
        {"a block built a statement on a trigger",
         [&] {
             executa(
                 QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                "EXECUTE STATEMENT 'ALTER TRIGGER TR_REINST INACTIVE'; END"));
         },
         {"P_REINST_1", "P_REINST_2", "TR_REINST"}},
        {"a definition failed after the one that stands",
         [&] {
             executa(
                 QStringLiteral("CREATE OR ALTER PROCEDURE P_REINST_1 RETURNS (B INTEGER) "
                                "AS BEGIN B = NAO_EXISTE; SUSPEND; END"));
         },
         {"P_REINST_1", "P_REINST_2", "TR_REINST"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes the case that sets B to 2; the cases after it expect 1 again.
        corpo_p1 = QStringLiteral("RETURNS (B INTEGER) AS BEGIN B = 1; SUSPEND; END");
        motor_->abre_log_atualizacao();
        // As the steps of an update leave them.
        for (const char* i : {"p1", "p2", "tr"}) {
            // P1 goes first here because P2 cannot compile without it the first time. The
            // registered order, which puts P2 first, is left to the pass.
            motor_->instalador(QString::fromLatin1(i))(*motor_);
        }
        c.depois_da_execucao();
        // Taken after the case's own changes, so that differences from here on come from the pass
        // alone.
        const QStringList antes = versoes();
        motor_->reinstala_objetos_servidor();
        motor_->fecha_log_atualizacao();
        const QStringList depois = versoes();
        ASSERT_EQ(depois.size(), 3) << depois.join(QLatin1Char('|')).toStdString();
        QStringList refeitos;
        for (const QString& linha : depois) {
            // A line not seen before belongs to an object written again or made again; its first
            // word is the name.
            if (!antes.contains(linha)) {
                refeitos << linha.section(QLatin1Char(' '), 0, 0);
            }
        }
        EXPECT_EQ(refeitos.join(QLatin1Char(' ')).toStdString(),
                  c.refeitos.join(QLatin1Char(' ')).toStdString())
            << antes.join(QLatin1Char('|')).toStdString() << " / "
            << depois.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(depois.contains(QRegularExpression(QStringLiteral("^TR_REINST \\d+ 0$"))))
            << "the trigger stands active";
        // Every installer has its entry from the run and one from the pass, kept or not.
        const QByteArray l = log();
        for (const char* objeto :
             {"PROCEDURE P_REINST_2 ", "PROCEDURE P_REINST_1 ", "TRIGGER TR_REINST "}) {
            // At least two rather than exactly two: the case with a failed definition logs a third
            // entry for P_REINST_1.
            EXPECT_GE(l.count(QByteArray("CREATE OR ALTER ") + objeto), 2) << objeto;
        }
        // Goes through both procedures: it gives 2 only if P2 was compiled against the changed P1.
        db::Statement st(db(), "SELECT C FROM P_REINST_2");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.field(0).asInteger(), c.valor) << "P2 calls the P1 that stands";
    }
}

TEST_F(MotorTest, OfTwoUpdatersOnTwoAttachmentsExactlyOneGetsTheLock) {
    auto outra = database().connect();
    MotorAtualizacao segundo(*outra, registro_);
    // true takes the lock if it is free; false, used further down, only asks whether it is free
    // and leaves it so.
    EXPECT_TRUE(motor_->verifica_banco_em_uso(true));
    EXPECT_FALSE(segundo.verifica_banco_em_uso(true));
    EXPECT_FALSE(segundo.verifica_banco_em_uso(false));
    segundo.libera_banco_em_uso();  // it never took it: the lock stays
    EXPECT_FALSE(segundo.verifica_banco_em_uso(false));
    motor_->libera_banco_em_uso();
    // Asking did not take the lock, so the column still reads '1' when the rounds below begin.
    EXPECT_TRUE(segundo.verifica_banco_em_uso(false));

    // Both at the same moment, many times over.
    for (int volta = 0; volta < 20; ++volta) {
        SCOPED_TRACE(volta);
        // The winner of the round before did not give the lock back, so each round starts by
        // freeing it.
        db().execute("UPDATE CAD_EMPRESA SET BANCO_EM_USO = '1'");
        auto c1 = database().connect();
        auto c2 = database().connect();
        MotorAtualizacao m1(*c1, registro_), m2(*c2, registro_);
        // Neither thread goes on until both have arrived, so that the two attempts overlap as
        // closely as possible instead of running one after the other.
        std::barrier juntos(2);
        std::atomic<int> ganhos{0};
        auto corre = [&](MotorAtualizacao& m) {
            juntos.arrive_and_wait();
            ganhos += m.verifica_banco_em_uso(true) ? 1 : 0;
        };
        std::thread a(corre, std::ref(m1)), b(corre, std::ref(m2));
        // Both must have ended before the count is read and before the engines and connections of
        // this round go out of scope.
        a.join();
        b.join();
        EXPECT_EQ(ganhos.load(), 1);
    }
}

// Without the column there is nowhere to mark the lock, so every request is granted; the second
// one shows that the first left nothing behind.
TEST_F(MotorTest, ADatabaseWithoutTheLockColumnIsNeverLocked) {
    db().execute("ALTER TABLE CAD_EMPRESA DROP BANCO_EM_USO");
    EXPECT_TRUE(motor_->verifica_banco_em_uso(true));
    EXPECT_TRUE(motor_->verifica_banco_em_uso(true));
}

TEST_F(MotorTest, BatchSkipsDependentsOfAFailedUnitAndHonoursGuards) {
    motor_->abre_log_atualizacao();
    db().execute("CREATE TABLE CAD_TELA_SISTEMA (CADASTRO INTEGER, NOME VARCHAR(60), DESCRICAO "
                 "VARCHAR(100), MODULO_SISTEMA INTEGER, ROTINA_SISTEMA INTEGER, BLOQUEADO "
                 "VARCHAR(1), INATIVO VARCHAR(1), UTILIZA_MENU_SISTEMA VARCHAR(20), TIPO_ENVIO_EMAIL VARCHAR(20))");
    db().execute("CREATE TABLE GENERATORS_OK (X INTEGER)");
    using U = UnidadeLote;
    // The units run in order and a failure stops only what hangs below it. The second CREATE TABLE
    // fails, so its 2 is not inserted; the unknown table does not keep 3 out. A block whose guard
    // is false (no column B) skips 4 without an error, while the guard on column A lets 5 in. The
    // screen given twice is registered once. That leaves 1, 3 and 5.
    motor_->executa_lote({
        U::comando({"CREATE TABLE T1 (A INTEGER)"}, {U::comando({"INSERT INTO T1 VALUES (1)"})}),
        U::comando({"CREATE TABLE T1 (A INTEGER)"}, {U::comando({"INSERT INTO T1 VALUES (2)"})}),
        U::comando({"INSERT INTO NAO_EXISTE VALUES (1)"}),
        U::comando({"INSERT INTO T1 VALUES (3)"}),
        U::bloco([](MotorAtualizacao& m) { return verifica_campo_existe(m.principal(), "T1", "B"); },
                 {U::comando({"INSERT INTO T1 VALUES (4)"})}),
        U::bloco([](MotorAtualizacao& m) { return verifica_campo_existe(m.principal(), "T1", "A"); },
                 {U::comando({"INSERT INTO T1 VALUES (5)"})}),
        U::registro_tela("frmmov_inventario", "INVENTARIO", 3, 7),
        U::registro_tela("frmmov_inventario", "INVENTARIO", 3, 7),
    });
    db::Statement st(db(), "SELECT LIST(A, ',') FROM (SELECT A FROM T1 ORDER BY A)");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asString(), "1,3,5");
    st.close();
    db::Statement telas(db(), "SELECT COUNT(*), MAX(BLOQUEADO), MAX(UTILIZA_MENU_SISTEMA) FROM CAD_TELA_SISTEMA");
    telas.execute();
    ASSERT_TRUE(telas.next());
    EXPECT_EQ(telas.field(0).asInteger(), 1);
    EXPECT_EQ(telas.field(1).asString(), "1");
    EXPECT_EQ(telas.field(2).asString(), "Retaguarda");
    telas.close();
    const QByteArray texto = log();
    // Skipped units leave no trace: neither the dependent of a failed unit nor the body of a false
    // guard reaches the log.
    EXPECT_EQ(texto.count("Erro..:  "), 2);  // the second CREATE TABLE and the unknown table
    EXPECT_FALSE(texto.contains("VALUES (2)"));
    EXPECT_FALSE(texto.contains("VALUES (4)"));
}

TEST_F(MotorTest, ARunStopsAndStartsTheServicesAndLeavesTheMarker) {
    os::FakeServiceManager servicos;
    servicos.add("zentorix_gerenciamento", os::ServiceState::Running);
    // A paused service is treated like a running one: it is stopped before the steps and started
    // after them.
    servicos.add("zentorix_xml_cte", os::ServiceState::Paused);
    motor_->define_servicos(&servicos);
    std::vector<QString> ordem;
    // Notes the service state as the step sees it, as the enum's number, so that the one list
    // shows both the order of events and that the stop came before the steps.
    registro_.registra_passo({2019, 9, 0, "passo", [&](MotorAtualizacao&) {
                                  ordem.push_back("passo servicos " +
                                                  QString::number(int(servicos.state("zentorix_gerenciamento"))));
                              }});
    registro_.registra_passo_especifico({2019, 9, 0, "especifico", [&](MotorAtualizacao&) {
                                             ordem.push_back("especifico");
                                         }});
    // The stored month equals that of both steps, so they are still due.
    versao(2019, 9);
    OpcoesAtualizacao opcoes;
    // Called after the ordinary and the specific steps, so the session is loaded from data that is
    // already updated.
    opcoes.recarrega_sessao = [&] { ordem.push_back("sessao"); };
    motor_->executa_atualizacao(opcoes);
    EXPECT_EQ(ordem, (std::vector<QString>{"passo servicos 1", "especifico", "sessao"}));
    // The full list of calls, in order: both services are stopped before either is started again.
    EXPECT_EQ(servicos.calls(),
              (std::vector<QString>{"stop zentorix_gerenciamento", "stop zentorix_xml_cte",
                                    "start zentorix_gerenciamento", "start zentorix_xml_cte"}));
    EXPECT_TRUE(QFile::exists(pasta_ + "/Upgrade/Upgrade_Frente_Caixa"));
}

// The exception of a step reaches the caller, but not before the services have been started again;
// otherwise a failed update would leave them down.
TEST_F(MotorTest, AFailedRunStillStartsTheServicesAgain) {
    os::FakeServiceManager servicos;
    servicos.add("zentorix_gerenciamento", os::ServiceState::Running);
    servicos.add("zentorix_xml_cte", os::ServiceState::Running);
    motor_->define_servicos(&servicos);
    registro_.registra_passo({2019, 9, 0, "quebra", [](MotorAtualizacao& m) {
                                  verifica_campo_existe(m.principal(), "X", "Y");
                                  throw std::runtime_error("guard failed");
                              }});
    EXPECT_THROW(motor_->executa_atualizacao({}), std::runtime_error);
    EXPECT_EQ(servicos.state("zentorix_gerenciamento"), os::ServiceState::Running);
    EXPECT_EQ(servicos.state("zentorix_xml_cte"), os::ServiceState::Running);
}

TEST_F(MotorTest, AppliedScriptsAreArchivedAndAFailedOneStaysPending) {
    const QString sql = pasta_ + "/Upgrade/SQL";
    QDir().mkpath(sql);
    // The file is closed when the lambda returns, so its text is on disk, and the file free to be
    // moved, before the engine looks at the folder.
    auto escreve = [&](const QString& nome, const QByteArray& texto) {
        QFile f(sql + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escreve("CAD_CEST.sql", "CREATE TABLE CAD_CEST (CODIGO VARCHAR(10));\nINSERT INTO CAD_CEST VALUES ('0100100');\n");
    escreve("UPDATE_CEST.sql", "UPDATE TABELA_AUSENTE SET X = 1;\n");
    // A name the engine does not look for. Its statement would drop the company table, so the
    // table still being there at the end shows that the script was not run.
    escreve("OUTRO.sql", "DROP TABLE CAD_EMPRESA;\n");
    motor_->abre_log_atualizacao();
    motor_->executa_scripts_sql_pendentes();
    // The scripts need the main attachment closed for a while; the engine must have opened it
    // again by the time it returns.
    EXPECT_TRUE(db().connected());
    EXPECT_FALSE(QFile::exists(sql + "/CAD_CEST.sql"));
    // An applied script moves to Atualizado with the day, month and year of the engine's clock
    // added to its name. The failed one keeps its place and name, so that a later run finds it
    // again.
    EXPECT_TRUE(QFile::exists(sql + "/Atualizado/CAD_CEST_25122019.sql"));
    EXPECT_TRUE(QFile::exists(sql + "/UPDATE_CEST.sql"));
    EXPECT_FALSE(QFile::exists(sql + "/Atualizado/UPDATE_CEST_25122019.sql"));
    EXPECT_TRUE(QFile::exists(sql + "/OUTRO.sql"));
    EXPECT_TRUE(log().contains("UPDATE_CEST.sql\r\n\r\nErro..:  "));
    db::Statement st(db(), "SELECT CODIGO FROM CAD_CEST");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.field(0).asString(), "0100100");
    st.close();
    EXPECT_TRUE(verifica_tabela_existe(db(), "CAD_EMPRESA"));
}

TEST_F(MotorTest, CashRegisterStepsFollowTheirOwnVersionAndCreateYearlyGenerators) {
    test::TestDatabase caixa(schema::Banco::FrenteCaixa, true);
    auto fc = caixa.connect();
    // The version columns are missing, so the stored version is unknown and both steps are due.
    // The first of them adds the columns.
    fc->execute("CREATE TABLE PARAMETRO_SISTEMA (CADASTRO INTEGER NOT NULL)");
    fc->execute("INSERT INTO PARAMETRO_SISTEMA (CADASTRO) VALUES (1)");
    // The path is a label here: the connection is handed over ready, and the text appears in the
    // header of the log entries.
    motor_->define_frente_caixa(fc.get(), "/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB");
    std::vector<QString> rodados;
    registro_.registra_passo_frente_caixa({2019, 8, 0, "2019_08", [&](MotorAtualizacao& m) {
        rodados.push_back("2019_08");
        // The last argument, true, sends the ALTER to the cash-register database; the main one has
        // a table of the same name.
        m.adiciona_campo_tabela("ULTIMA_ATUALIZACAO_ANO", "PARAMETRO_SISTEMA", "INTEGER", "", "", "Não", true);
        m.adiciona_campo_tabela("ULTIMA_ATUALIZACAO_MES", "PARAMETRO_SISTEMA", "INTEGER", "", "", "Não", true);
    }});
    registro_.registra_passo_frente_caixa({2019, 9, 0, "2019_09", [&](MotorAtualizacao& m) {
        rodados.push_back("2019_09");
        m.cria_geradores_anuais_frente_caixa();
    }});
    motor_->atualiza_banco_frente_caixa(false);
    EXPECT_EQ(rodados, (std::vector<QString>{"2019_08", "2019_09"}));
    // The clock stands in December 2019, and generators are made for that year and for the next,
    // so they are there when the year turns.
    EXPECT_TRUE(verifica_gerador_existe(*fc, "MOV_CUPOM_FISCAL_REDUCAO_Z_2020"));
    EXPECT_TRUE(verifica_gerador_existe(*fc, "MOV_CHEQUE_RECEBIDO_2019"));
    EXPECT_TRUE(log().contains("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
    // Run again with the version reset: six generators exist, six logged errors.
    fc->execute("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = 2019, ULTIMA_ATUALIZACAO_MES = 9");
    // With 2019-09 stored only the second step is due. A refused creation is logged and the step
    // goes on to the next one, hence six errors and not one.
    motor_->atualiza_banco_frente_caixa(false);
    EXPECT_EQ(log().count("Erro..:  "), 6);
}

}  // namespace
}  // namespace zx

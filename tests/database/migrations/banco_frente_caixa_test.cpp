// The cash-register database's steps, run by the engine's cash-register phase on a database at
// the base schema and on one of an older layout.

#include "colunas_frente_caixa.h"
#include "falhas_log.h"

#include "common/uglobal.h"
#include "database/migrations/passos_frente_caixa.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>

namespace zx {
namespace teste_banco_frente_caixa {

// First run on the base schema. The cash-register company table is laid out like the main
// one, which already holds every company switch the 2017-07 steps add, so those additions
// find their column and fail; the same holds for the few other columns the base already has.
const char* const kFalhasPrimeiraExecucao[] = {
    // Company switches and person, coupon and cash-register columns already in the base schema.
    "ALTER TABLE CAD_EMPRESA ADD IMPRIME_COMPROVANTE_NAO_FISCAL VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD UTILIZA_LETRAS_CODIGO_BARRA VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD IMPRIME_DUPLICATA VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD OPCAO_DUPLICATA VARCHAR(10)",
    "ALTER TABLE CAD_EMPRESA ADD INFORMA_PARCELA_CREDIARIO_ECF VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD LISTAR_CONTATO_CONS_CLIENTE VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD HORARIO_REDUCAO_Z_SEG_A_SEX VARCHAR(5)",
    "ALTER TABLE CAD_EMPRESA ADD HORARIO_REDUCAO_Z_SABADO VARCHAR(5)",
    "ALTER TABLE CAD_EMPRESA ADD HORARIO_REDUCAO_Z_DOMINGO VARCHAR(5)",
    "ALTER TABLE CAD_EMPRESA ADD USA_REFERENCIA_COMPRA_VENDA VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD USA_OBSERVACAO_CLIENTE_CF VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD DIGITA_QUANTIDADE_PARCELAS_TEF VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD USA_GRADE_FORNECEDOR_PEDIDO VARCHAR(1)",
    "ALTER TABLE CAD_EMPRESA ADD USA_GRADE_FORNECEDOR_COMPRA VARCHAR(1)",
    "ALTER TABLE CAD_FRENTE_CAIXA ADD BITSPARADA_BALANCA INTEGER",
    "ALTER TABLE CAD_IT_PRODUTO_CODIGO_BARRA ADD ESTOQUE DOUBLE PRECISION",
    "ALTER TABLE CAD_PESSOA ADD NUMERO_ENDERECO VARCHAR(10)",
    "ALTER TABLE CAD_PESSOA ADD CLI_PESSOA_DEPTO_COMPRAS VARCHAR(25)",
    "ALTER TABLE CAD_PESSOA ADD FONE_02 VARCHAR(13)",
    "ALTER TABLE CAD_PESSOA ADD FAX VARCHAR(13)",
    "ALTER TABLE CAD_PESSOA ADD CLI_OBSERVACAO BLOB(240)",
    "ALTER TABLE CAD_PRODUTO ADD PIS_COFINS VARCHAR(1)",
    // Never part of the cash-register base: dropping it fails.
    "ALTER TABLE CAD_EMPRESA DROP BAIXAR_TITULO_AUTOMATICO_TEF",
    // The base's promissory-note option is 50 wide; Firebird does not shorten a column.
    "ALTER TABLE CAD_EMPRESA ALTER OPCAO_NOTA_PROMISSORIA TYPE VARCHAR(15)",
};

// What a complete run adds on a database that has had the steps: every addition, creation,
// drop and key again. The type changes and the data fixes stand.
const char* const kFalhasSegundaExecucao[] = {
    "CREATE TABLE CAD_IT_PRODUTO_GRADE_FORNECEDOR (",
    "CREATE TABLE CAD_CLASSIFICACAO_FISCAL (",
    "CREATE TABLE CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA INTEGER NOT NULL, PRODUTO INTEGER NOT "
    "NULL, SEQ INTEGER NOT NULL, QUANTIDADE INTEGER, PERCENTUAL DOUBLE PRECISION, PRIMARY KEY "
    "(EMPRESA, PRODUTO, SEQ), FOREIGN KEY (EMPRESA, PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, "
    "CADASTRO))",
    "ALTER TABLE CAD_CLASSIFICACAO_FISCAL ADD CONSTRAINT PK_CAD_CLASSIFICACAO_FISCAL",
    "ALTER TABLE CAD_EMPRESA DROP TIPO_CREDIARIO_CUPOM_FISCAL",
    "ALTER TABLE PARAMETRO_SISTEMA DROP DIRETORIO_PASTA_SKINS",
    "ALTER TABLE MOV_CUPOM_FISCAL ADD SERIE_DOC_NAO_FISCAL VARCHAR(10),",
};

// Fixture with two databases: the main one that the base fixture provides through db(), and a
// cash-register one of its own, reached through fc_. A test shapes rows or columns with executa,
// runs the phase with roda, then reads the outcome from the returned log and from the catalogue.
// The steps see a fresh base schema in each test, because SetUp builds a new database.
class FrenteCaixaTest : public test::DatabaseTest {
protected:
    // The base SetUp comes first because roda hands its db() to the engine. No step runs here, so
    // a test can still change the layout or add rows that must exist before the first run.
    void SetUp() override {
        test::DatabaseTest::SetUp();
        caixa_ = std::make_unique<test::TestDatabase>(schema::Banco::FrenteCaixa);
        fc_ = caixa_->connect();
        // The counter is static, so it goes on counting across the tests of one process: the first
        // gets frente_caixa_1, the second frente_caixa_2. Separate folders keep one test's files
        // apart from the next one's.
        static std::atomic<int> n{0};
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/frente_caixa_") +
                 QString::number(++n);
        // mkpath creates the parent folder too, so this one call makes both pasta_ and its Upgrade
        // folder.
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        // These two are program-wide globals and have to be set before roda builds an engine.
        // TearDown leaves them as they are; the next SetUp of this fixture writes them again.
        diretorio_servidor = pasta_;
        empresa_atual = 1;
        // Registered once per test. Repeated calls of roda share this registry, so a second run
        // differs from the first by the database's state and the completa flag, not by its list of
        // steps.
        registra_passos_frente_caixa(registro_);
    }
    // Reverse order of SetUp: the connection closes before the object that owns its database goes,
    // and both go before the base fixture is taken down.
    void TearDown() override {
        fc_.reset();
        caixa_.reset();
        test::DatabaseTest::TearDown();
    }

    // One cash-register phase; returns its log.
    QString roda(bool completa = false) {
        QString caminho;
        {
            // The engine lives in this inner block so that its destructor has run before the log
            // is read. The path has to be fetched inside the block, as m no longer exists after
            // it.
            MotorAtualizacao m(db(), registro_);
            // The path is just a label here: the statements go through fc_, to the temporary
            // database. The first-run test looks for this same text in the log, so the two
            // literals must stay equal.
            m.define_frente_caixa(fc_.get(),
                                  QStringLiteral("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB"));
            // With completa false the stamp in PARAMETRO_SISTEMA decides which steps run, and on a
            // database stamped by an earlier run the log comes back empty. With true the steps run
            // again whatever the stamp says.
            m.atualiza_banco_frente_caixa(completa);
            caminho = m.caminho_log();
        }
        return test::le_log_atualizacao(caminho);
    }

    // One string per row, its columns joined by '|'. The expected lists in the tests are written
    // in that form.
    QStringList linhas(const QString& sql) { return test::linhas_consulta(*fc_, sql); }
    // First column set of the first row. value(0) gives an empty string when the query finds no
    // row, so a missing row shows up as a failed comparison and not as a crash.
    QString valor(const QString& sql) { return linhas(sql).value(0); }
    void executa(const QString& sql) { fc_->execute(sql.toStdString()); }

    // State to compare before and after a run: the shared catalogue picture plus the primary and
    // foreign keys by name. The explicit ORDER BY matters, since two lists are compared element by
    // element and the engine promises no row order without it.
    QStringList retrato() {
        return test::retrato_catalogo(*fc_) +
               linhas(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$RELATION_NAME), "
                                     "RDB$CONSTRAINT_TYPE FROM RDB$RELATION_CONSTRAINTS WHERE "
                                     "RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'FOREIGN KEY') "
                                     "ORDER BY 2, 3, 1"));
    }

    // Length from the column's domain, which Firebird counts in bytes; it equals the declared
    // VARCHAR size where a character takes one byte. A missing column gives no row, hence an empty
    // string, and toInt turns that into 0. The first-run test relies on that 0 to detect absent
    // columns.
    int comprimento(const char* tabela, const char* coluna) {
        return valor(QStringLiteral("SELECT F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS RF JOIN "
                                    "RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                                    "RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna)))
            .toInt();
    }
    // Reads the flag of the column itself, not that of its domain. Firebird stores NULL for a
    // nullable column, which COALESCE turns into 0. A column that does not exist also reads as
    // false.
    bool obrigatoria(const char* tabela, const char* coluna) {
        return valor(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                                    "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(tabela), QLatin1String(coluna))) == QLatin1String("1");
    }

    // The six yearly generators of this year and the next, which exist after a first run.
    static std::set<QString> geradores_existentes() {
        // The year comes from the clock, as the generators are named after the year of the run. In
        // 2030 the set would hold three names ending in 2030 and three ending in 2031, such as
        // CREATE GENERATOR MOV_CUPOM_FISCAL_2031.
        const int ano = QDate::currentDate().year();
        std::set<QString> s;
        for (const char* g :
             {"MOV_CHEQUE_RECEBIDO_", "MOV_CUPOM_FISCAL_", "MOV_CUPOM_FISCAL_REDUCAO_Z_"}) {
            for (int a : {ano, ano + 1}) {
                s.insert(QStringLiteral("CREATE GENERATOR ") + QLatin1String(g) +
                         QString::number(a));
            }
        }
        return s;
    }

    RegistroAtualizacao registro_;
    std::unique_ptr<test::TestDatabase> caixa_;
    // Declared after caixa_ on purpose to keep: members are destroyed in reverse order, so the
    // connection still goes before its database if TearDown did not reset them.
    std::unique_ptr<db::Connection> fc_;
    QString pasta_;
};

// Covers one plain run on the untouched base schema: first the statements that failed, then the
// resulting layout piece by piece, and last the generators and the stamp.
TEST_F(FrenteCaixaTest, FirstRunBringsTheBaseSchemaToItsLayoutAndStampsIt) {
    const QString log = roda();
    // The run is expected to have failures: the steps add columns the base already holds. What is
    // checked is which statements fail, so changing the base schema or a step usually means
    // changing the list too.
    test::compara(test::falhas(log), test::conjunto(kFalhasPrimeiraExecucao));
    EXPECT_TRUE(log.contains(QStringLiteral("/prog/Frente_Caixa/Dados/FRENTE_CAIXA.FDB")));

    // comprimento returns 0 for an absent column, so a positive length proves the column exists.
    // Its exact type is not compared in this loop.
    for (const auto& c : test::kColunasFrenteCaixa) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        EXPECT_GT(comprimento(c.tabela, c.coluna), 0);
    }
    for (const char* removida :
         {"CAD_EMPRESA|TIPO_CREDIARIO_CUPOM_FISCAL", "PARAMETRO_SISTEMA|DIRETORIO_PASTA_SKINS"}) {
        // The entries pack table and column in one string: CAD_EMPRESA|TIPO_CREDIARIO_CUPOM_FISCAL
        // becomes p[0], the table, and p[1], the column.
        const QStringList p = QString::fromLatin1(removida).split(QLatin1Char('|'));
        EXPECT_TRUE(linhas(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE "
                                          "RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                               .arg(p[0], p[1]))
                        .isEmpty())
            << removida;
    }
    // Widened columns, the supplier bar code at its 2019-08 width.
    EXPECT_EQ(comprimento("CAD_IT_PRODUTO_GRADE_FORNECEDOR", "CODIGO_BARRA"), 50);
    EXPECT_EQ(comprimento("CAD_PRODUTO", "CLASSIFICACAO_FISCAL"), 25);
    EXPECT_EQ(comprimento("CAD_EMPRESA", "EMAIL"), 300);
    EXPECT_EQ(comprimento("CAD_EMPRESA", "FONE_CONTABILIDADE"), 15);
    // NOT NULL states.
    EXPECT_TRUE(obrigatoria("MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO"));
    EXPECT_TRUE(obrigatoria("CAD_FRENTE_CAIXA", "TIPO_CONTROLE_FINANCEIRO_PDV"));
    EXPECT_FALSE(obrigatoria("MOV_CUPOM_FISCAL", "VENDEDOR"));
    EXPECT_FALSE(obrigatoria("MOV_CUPOM_FISCAL", "NOME_VENDEDOR"));
    // Keys.
    EXPECT_EQ(valor("SELECT TRIM(I.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                    "RDB$INDEX_SEGMENTS I ON I.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
                    "C.RDB$CONSTRAINT_NAME = 'PK_CAD_CLASSIFICACAO_FISCAL'"),
              "CADASTRO");
    // C is the referencing constraint, R links it to the key it points at, and P is that key,
    // whose table is the second column. The full list is compared, so an extra foreign key fails
    // the test as much as a missing one.
    EXPECT_EQ(
        linhas("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(P.RDB$RELATION_NAME) FROM "
               "RDB$RELATION_CONSTRAINTS C JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME "
               "= C.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON "
               "P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ ORDER BY 1"),
        (QStringList{"CAD_IT_PRODUTO_CODIGO_BARRA|CAD_PESSOA",
                     "CAD_IT_PRODUTO_PRECO_POR_QTDE|CAD_PRODUTO"}));
    // Triggers, active and valid.
    EXPECT_EQ(linhas("SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_INACTIVE, RDB$VALID_BLR FROM "
                     "RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"),
              (QStringList{"MOV_CUPOM_FISCAL_01|0|1", "MOV_CUPOM_FISCAL_02|0|1"}));
    // Yearly generators and the stamp.
    const int ano = QDate::currentDate().year();
    // Both years are needed: the run creates the generators of the coming year ahead, so a till
    // still finds them after the turn of the year.
    for (int a : {ano, ano + 1}) {
        for (const char* g :
             {"MOV_CHEQUE_RECEBIDO_", "MOV_CUPOM_FISCAL_", "MOV_CUPOM_FISCAL_REDUCAO_Z_"}) {
            // arg fills the lowest-numbered marker first, so the prefix lands in %1 and the year
            // in %2. The count must be exactly 1; a missing generator gives 0.
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE "
                                           "RDB$GENERATOR_NAME = '%1%2'")
                                .arg(QLatin1String(g))
                                .arg(a)),
                      "1")
                << g << a;
        }
    }
    // In SQL a NULL operand makes the whole concatenation NULL, so this one comparison also proves
    // that the three columns are filled. The month is a plain number: 9, not 09.
    EXPECT_EQ(valor("SELECT CADASTRO || '|' || ULTIMA_ATUALIZACAO_ANO || '|' || "
                    "ULTIMA_ATUALIZACAO_MES FROM PARAMETRO_SISTEMA"),
              QStringLiteral("1|2019|9"));  // the newest step, before the month of the run
}

// Three runs on one database: the first brings it up to date and stamps it, the second must find
// nothing to do, and the third is forced through the steps again. The catalogue is compared after
// the second and the third.
TEST_F(FrenteCaixaTest, StampedDatabaseRunsNoStepAndCompleteRunOnlyRepeatsWhatExists) {
    roda();
    const QStringList antes = retrato();
    // The whole log must be empty, which is stricter than having no failures: not even a
    // successful statement may be logged on a stamped database.
    EXPECT_TRUE(roda().isEmpty());
    EXPECT_EQ(retrato(), antes);

    const QString log = roda(true);
    // Starts from the first run's failures, since those statements meet the same obstacle again,
    // and adds what now fails because the first run did its work. Being a set, it takes a
    // statement named by two sources once.
    std::set<QString> esperadas = test::conjunto(kFalhasPrimeiraExecucao);
    esperadas.merge(test::conjunto(kFalhasSegundaExecucao));
    esperadas.merge(geradores_existentes());
    for (const auto& c : test::kColunasFrenteCaixa) {
        // The step's own additions fail; the engine's routines test first and stay silent.
        if (c.forma == 'S') {
            // Rebuilds the statement as the step writes it, so the type text in the column table
            // must match the step's wording, not just mean the same type.
            esperadas.insert(
                QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                    .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.tipo)));
        }
    }
    test::compara(test::falhas(log), esperadas);
    // Repeating the steps must leave the layout as it was: the failed statements change nothing,
    // and the ones that succeed must write what is already there.
    EXPECT_EQ(retrato(), antes);
}

// Company settings copied from the main database get the main database's widths on a till
// created narrower; the values stay and a second run changes nothing.
TEST_F(FrenteCaixaTest, NarrowCompanySettingsAreWidenedToTheMainDatabaseWidths) {
    // A column of the company table, the width it is recreated with before the run, and the width
    // expected afterwards. TIPO_TEF, for one, goes from 1 to 15.
    struct Caso {
        const char* coluna;
        int estreita;
        int larga;
    };
    static const Caso kCasos[] = {
        {"TIPO_TEF", 1, 15},
        {"TIPO_RECIBO_TEF_DISCADO", 1, 50},
        {"TIPO_COMPLEMENTO_PRODUTO_NFE", 1, 30},
        {"PASSWORD_NFSE", 50, 200},
    };
    // The row has to exist before the run, so that widening happens on a table with data and the
    // survival of its values can be checked.
    executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (77)"));
    for (const Caso& c : kCasos) {
        // Dropped and added again because a column cannot be narrowed in place. The new column
        // starts as NULL in row 77, which is why the value is written after it.
        executa(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP %1").arg(QLatin1String(c.coluna)));
        executa(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD %1 VARCHAR(%2)")
                    .arg(QLatin1String(c.coluna))
                    .arg(c.estreita));
        // A single character, since three of the four columns are just one wide at this point.
        executa(QStringLiteral("UPDATE CAD_EMPRESA SET %1 = 'X' WHERE CADASTRO = 77")
                    .arg(QLatin1String(c.coluna)));
    }
    roda();
    for (const Caso& c : kCasos) {
        EXPECT_EQ(comprimento("CAD_EMPRESA", c.coluna), c.larga) << c.coluna;
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM CAD_EMPRESA WHERE CADASTRO = 77")
                            .arg(QLatin1String(c.coluna))),
                  QStringLiteral("X"))
            << c.coluna;
    }
    // A complete run is needed here: the database is stamped by now, so a plain run would log
    // nothing and the checks below would pass without proving anything. The missing ALTER shows
    // that the width is looked at before a column is changed.
    const QString segunda = roda(true);
    for (const Caso& c : kCasos) {
        EXPECT_FALSE(segunda.contains(QStringLiteral("ALTER %1 TYPE").arg(QLatin1String(c.coluna))))
            << c.coluna;
    }
}

// A step that adds a column may also fill it for existing rows. The first half checks the filling
// on rows older than the column; the second checks that a forced repeat, where the addition fails,
// does not fill again over later values.
TEST_F(FrenteCaixaTest, FollowUpsRunOnlyInTheRunThatAddsTheirColumn) {
    // An older layout: the reference switch is missing, and rows exist before the run.
    executa("ALTER TABLE CAD_EMPRESA DROP USA_REFERENCIA_COMPRA_VENDA");
    // The two companies differ in their bar-code type alone, and that decides the new switch:
    // 'Referência' must end as 2 and 'Simples' as 1.
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, TIPO_CODIGO_BARRAS) VALUES (1, 'Referência')");
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, TIPO_CODIGO_BARRAS) VALUES (2, 'Simples')");
    executa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 1)");
    // The title is inserted without NUMERO_DOCUMENTO. If the run set NOT NULL before filling the
    // column, this row would be left holding a NULL.
    executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA) VALUES (1, '001', 'CF', 5, 10, '2019', 1)");
    roda();
    EXPECT_EQ(linhas("SELECT CADASTRO || '|' || USA_REFERENCIA_COMPRA_VENDA || '|' || "
                     "FONTE_DESC_CONS_PRODUTO FROM CAD_EMPRESA ORDER BY CADASTRO"),
              (QStringList{"1|2|Times New Roman", "2|1|Times New Roman"}));
    // The four values are joined, so one that stayed NULL would make the whole result NULL and
    // fail the comparison.
    EXPECT_EQ(valor("SELECT DIRETORIO_REQUISICAO_TEF_CONV || '|' || DIRETORIO_RESPOSTA_TEF_CONV "
                    "|| '|' || VERIFICA_ULTIMA_REDUCAO || '|' || TIPO_CREDIARIO_CUPOM_FISCAL FROM "
                    "CAD_FRENTE_CAIXA"),
              QStringLiteral("c:\\ger_convenio\\tx|c:\\ger_convenio\\rx|1|Parcela(s) Definida(s) "
                             "pelo Usuário"));
    // Added nullable, filled and made NOT NULL on a table with rows.
    EXPECT_EQ(valor("SELECT NUMERO_DOCUMENTO FROM MOV_CONTAS_RECEBER"), "0");
    EXPECT_TRUE(obrigatoria("MOV_CONTAS_RECEBER", "NUMERO_DOCUMENTO"));

    // What users set afterwards stays; rows added later get no default folder.
    executa(
        "UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '1', FONTE_DESC_CONS_PRODUTO = "
        "'Arial'");
    executa("UPDATE CAD_FRENTE_CAIXA SET DIRETORIO_REQUISICAO_TEF_CONV = '/tef/tx'");
    // This register arrives after the folder columns were added. It tells a column default from a
    // one-time fill: VERIFICA_ULTIMA_REDUCAO reads 1 in it, while the request folder stays NULL.
    executa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 2)");
    // Forced, because a plain run would skip the steps by the stamp. If the fill ran again,
    // company 1 would go back from 1 to 2 and its font from Arial to Times New Roman.
    roda(true);
    EXPECT_EQ(linhas("SELECT CADASTRO || '|' || USA_REFERENCIA_COMPRA_VENDA || '|' || "
                     "FONTE_DESC_CONS_PRODUTO FROM CAD_EMPRESA ORDER BY CADASTRO"),
              (QStringList{"1|1|Arial", "2|1|Arial"}));
    // COALESCE makes the empty folder visible as <null>; without it the whole string of register 2
    // would be NULL.
    EXPECT_EQ(linhas("SELECT CADASTRO || '|' || COALESCE(DIRETORIO_REQUISICAO_TEF_CONV, '<null>') "
                     "|| '|' || VERIFICA_ULTIMA_REDUCAO FROM CAD_FRENTE_CAIXA ORDER BY CADASTRO"),
              (QStringList{"1|/tef/tx|1", "2|<null>|1"}));
}

// The instalment setting moves from the company to the cash registers: each register takes
// what its company had set, the default where the company held none.
TEST_F(FrenteCaixaTest, TheInstalmentSettingMovesToTheRegistersWithTheCompanysValue) {
    // Tells whether the given table has the setting's column. A column name is unique within a
    // table, so the count is 0 or 1.
    const auto tem = [&](const char* tabela) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' AND "
                                    "RDB$FIELD_NAME = 'TIPO_CREDIARIO_CUPOM_FISCAL'")
                         .arg(QLatin1String(tabela))) == QLatin1String("1");
    };
    // Sets up the layout from before the move, whichever layout the base schema has: the registers
    // must lack the column, or the step would not add and fill it, and the company must have it,
    // or there would be no value to carry over.
    if (tem("CAD_FRENTE_CAIXA")) {
        executa("ALTER TABLE CAD_FRENTE_CAIXA DROP TIPO_CREDIARIO_CUPOM_FISCAL");
    }
    if (!tem("CAD_EMPRESA")) {
        executa("ALTER TABLE CAD_EMPRESA ADD TIPO_CREDIARIO_CUPOM_FISCAL VARCHAR(50)");
    }
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, TIPO_CREDIARIO_CUPOM_FISCAL) VALUES (1, 'Parcelas Fixas')");
    executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (2)");
    // Pairs of company and register: registers 1 and 2 belong to company 1, which has a value, and
    // register 3 to company 2, which has none. The register numbers do not repeat, so the ORDER BY
    // below gives a fixed order.
    for (const char* caixa : {"1, 1", "1, 2", "2, 3"}) {
        executa(QStringLiteral("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (%1)").arg(QLatin1String(caixa)));
    }
    roda();
    // The old column must be gone, so the values have to be copied before it is dropped. The
    // register values checked next show that they were.
    EXPECT_FALSE(tem("CAD_EMPRESA"));
    EXPECT_EQ(linhas("SELECT CADASTRO || '|' || TIPO_CREDIARIO_CUPOM_FISCAL FROM CAD_FRENTE_CAIXA ORDER BY CADASTRO"),
              (QStringList{"1|Parcelas Fixas", "2|Parcelas Fixas", QStringLiteral("3|Parcela(s) Definida(s) pelo Usuário")}));
}

TEST_F(FrenteCaixaTest, BarCodeValidationIsClearedOnlyForCompaniesWithoutSimpleOrGradeCodes) {
    struct Caso {
        const char* tipo;  // nullptr: NULL
        const char* antes;
        const char* depois;
    };
    // Only 'Referência' with the switch at 2 changes, to 1. The NULL type keeps its 2: in SQL a
    // comparison with NULL is not true, so a condition that excludes the two other types does not
    // select that row.
    static const Caso casos[] = {
        {"Simples", "2", "2"}, {"Grade", "2", "2"},      {"Referência", "2", "1"},
        {nullptr, "2", "2"},   {"Referência", "1", "1"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // The type brings its own quotes, so that a null pointer can become the bare word NULL;
        // the switch is quoted in the statement because it has a value in all five cases.
        executa(QStringLiteral("INSERT INTO CAD_EMPRESA (CADASTRO, TIPO_CODIGO_BARRAS, "
                               "VALIDAR_CODIGO_BARRA_PRODUTO) VALUES (%1, %2, '%3')")
                    .arg(++n)
                    .arg(c.tipo ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.tipo))
                                : QStringLiteral("NULL"))
                    .arg(QLatin1String(c.antes)));
    }
    roda();
    // Back to 0 so that the second loop counts through the same company numbers: the third case
    // was inserted as company 3 and is read back as company 3.
    n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo ? c.tipo : "NULL");
        EXPECT_EQ(valor(QStringLiteral("SELECT VALIDAR_CODIGO_BARRA_PRODUTO FROM CAD_EMPRESA "
                                       "WHERE CADASTRO = %1")
                            .arg(++n)),
                  QLatin1String(c.depois));
    }
}

// A till stamped in the month of a step runs that step again; only a run that lets July 2019
// through asks for the yearly generators.
TEST_F(FrenteCaixaTest, ATillStampedInAStepMonthRunsItAgainAndOnlyJulyAsksForYearlyGenerators) {
    // Brings the layout up to date first. The runs in the loop then differ by the stamp alone, and
    // the repeated July step leaves its DROP in the log because the column is already gone.
    roda();
    // The year follows the prefix directly, so the MOV_CUPOM_FISCAL_REDUCAO_Z_ generators, which
    // share the beginning of the name, cannot satisfy this search.
    const QString gerador =
        QStringLiteral("CREATE GENERATOR MOV_CUPOM_FISCAL_%1").arg(QDate::currentDate().year());
    static const struct {
        // The month written into the stamp, and what the next run's log must then show. A step
        // runs when its month is the stamped one or later: 7 lets July and August through, 8
        // August alone, 9 neither.
        int mes;
        bool julho;
        bool agosto;
        bool geradores;
    } kCasos[] = {{7, true, true, true}, {8, false, true, false}, {9, false, false, false}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.mes);
        executa(QStringLiteral("UPDATE PARAMETRO_SISTEMA SET ULTIMA_ATUALIZACAO_ANO = 2019, "
                               "ULTIMA_ATUALIZACAO_MES = %1")
                    .arg(c.mes));
        // A plain run, so that the stamp set above is what selects the steps. A complete run would
        // repeat them in all three cases.
        const QString log = roda();
        EXPECT_EQ(log.contains(QStringLiteral("DROP TIPO_CREDIARIO_CUPOM_FISCAL")), c.julho);
        EXPECT_EQ(log.contains(QStringLiteral("UPDATE OR INSERT INTO PARAMETRO_SISTEMA")),
                  c.agosto);
        EXPECT_EQ(log.contains(gerador), c.geradores);
        // From each of the three starting months the run must leave the stamp at the newest step
        // again.
        EXPECT_EQ(valor("SELECT ULTIMA_ATUALIZACAO_ANO || '|' || ULTIMA_ATUALIZACAO_MES FROM "
                        "PARAMETRO_SISTEMA"),
                  QStringLiteral("2019|9"));
    }
}

// A new till (the base schema and the cash-register update run) gives the columns of the
// 2019-07 step the defaults an older till receives from that step: the step's additions fail on
// it because the base has the columns already, so the base must carry the defaults itself.
struct PadraoCaixa {
    const char* tabela;
    const char* coluna;
    const char* padrao;  // what the step writes after DEFAULT, without quotes
};

// Defaults are kept as text, numbers included, because they are compared with the source text in
// the catalogue: a default of 0.0 would not match "0", though the value is the same.
const PadraoCaixa kPadroesCaixa[] = {
    {"CAD_IT_PRODUTO_CODIGO_BARRA", "ESTOQUE", "0"},
    {"CAD_EMPRESA", "IMPRIME_COMPROVANTE_NAO_FISCAL", "2"},
    {"CAD_FRENTE_CAIXA", "DIGITA_QUANTIDADE_CUPOM_FISCAL", "1"},
    {"CAD_FRENTE_CAIXA", "TIPO_CONTROLE_FINANCEIRO_PDV",
     "Utiliza a Conta / Forma de Pagamento do Frente de Caixa na Baixa de Títulos"},
    {"CAD_FRENTE_CAIXA", "TIPO_CREDIARIO_CUPOM_FISCAL", "Parcela(s) Definida(s) pelo Usuário"},
    {"CAD_EMPRESA", "UTILIZA_LETRAS_CODIGO_BARRA", "1"},
    {"CAD_EMPRESA", "IMPRIME_DUPLICATA", "1"},
    {"CAD_EMPRESA", "OPCAO_DUPLICATA", "DOS"},
    {"CAD_EMPRESA", "INFORMA_PARCELA_CREDIARIO_ECF", "1"},
    {"CAD_EMPRESA", "LISTAR_CONTATO_CONS_CLIENTE", "1"},
    {"CAD_EMPRESA", "USA_REFERENCIA_COMPRA_VENDA", "1"},
    {"CAD_EMPRESA", "USA_OBSERVACAO_CLIENTE_CF", "1"},
    {"CAD_PRODUTO", "PIS_COFINS", "1"},
    {"CAD_EMPRESA", "ALIQUOTA_PIS", "0"},
    {"CAD_EMPRESA", "ALIQUOTA_COFINS", "0"},
    {"MOV_CUPOM_FISCAL", "ALIQUOTA_PIS", "0"},
    {"MOV_CUPOM_FISCAL", "BASE_PIS", "0"},
    {"MOV_CUPOM_FISCAL", "VALOR_PIS", "0"},
    {"MOV_CUPOM_FISCAL", "ALIQUOTA_COFINS", "0"},
    {"MOV_CUPOM_FISCAL", "BASE_COFINS", "0"},
    {"MOV_CUPOM_FISCAL", "VALOR_COFINS", "0"},
    {"MOV_IT_CUPOM_FISCAL", "BASE_PIS", "0"},
    {"MOV_IT_CUPOM_FISCAL", "VALOR_PIS", "0"},
    {"MOV_IT_CUPOM_FISCAL", "BASE_COFINS", "0"},
    {"MOV_IT_CUPOM_FISCAL", "VALOR_COFINS", "0"},
    {"MOV_IT_CUPOM_FISCAL", "VALOR_JUROS_RATEADO", "0"},
    {"CAD_FRENTE_CAIXA", "BITSPARADA_BALANCA", "0"},
    {"CAD_EMPRESA", "DIGITA_QUANTIDADE_PARCELAS_TEF", "1"},
    {"CAD_EMPRESA", "USA_GRADE_FORNECEDOR_PEDIDO", "1"},
    {"CAD_EMPRESA", "USA_GRADE_FORNECEDOR_COMPRA", "1"},
    {"CAD_CLASSIFICACAO_FISCAL", "INATIVO", "1"},
    {"CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_NACIONAL", "0"},
    {"CAD_CLASSIFICACAO_FISCAL", "ALIQUOTA_IMPOSTO_IMPORTACAO", "0"},
    {"CAD_CLASSIFICACAO_FISCAL", "CLASSIFICACAO_IMPORTADA", "1"},
    {"CAD_PESSOA", "CLI_SPC", "1"},
    {"CAD_FRENTE_CAIXA", "DESLIGA_APOS_REDUCAO_Z", "1"},
    {"CAD_EMPRESA", "USA_SENHA_RETIRADA_SANGRIA", "1"},
    {"CAD_EMPRESA", "USA_SENHA_PRECO_PRODUTO_CUPOM", "1"},
    {"CAD_EMPRESA", "USA_SENHA_QTDE_PRODUTO_CUPOM", "1"},
    {"CAD_EMPRESA", "USA_SENHA_VENDA_CREDIARIO", "1"},
};

// Compares the text of the defaults in the catalogue, whether they come from the base schema or
// from the run, and at the end inserts a row to see two of them take effect.
TEST_F(FrenteCaixaTest, ANewTillGivesTheStepColumnsTheDefaultsAnUpdatedTillHas) {
    roda();
    for (const PadraoCaixa& p : kPadroesCaixa) {
        SCOPED_TRACE(std::string(p.tabela) + "." + p.coluna);
        // Without DEFAULT and the quotes; "<none>" without one, empty for a missing column.
        QString d = valor(QStringLiteral("SELECT CAST(COALESCE(RF.RDB$DEFAULT_SOURCE, "
                                         "F.RDB$DEFAULT_SOURCE, '<none>') AS VARCHAR(200)) FROM "
                                         "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                         "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                                         "RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2'")
                              .arg(QLatin1String(p.tabela), QLatin1String(p.coluna)))
                        .trimmed();
        // The catalogue keeps the clause as written, keyword included, and 7 is the length of
        // DEFAULT. So DEFAULT 'DOS' becomes 'DOS' here and DOS after the quotes go, while DEFAULT
        // 0 becomes 0.
        if (d.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive)) {
            d = d.mid(7).trimmed();
        }
        // The size check keeps a lone quote, which both starts and ends with one, from giving mid
        // a negative length. Doubled quotes inside a text are left doubled; none of the listed
        // defaults contains a quote.
        if (d.size() >= 2 && d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\''))) {
            d = d.mid(1, d.size() - 2);
        }
        EXPECT_EQ(d.toStdString(), std::string(p.padrao));
    }
    // A cash register registered with its key alone reads the defaults.
    executa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
    EXPECT_EQ(valor("SELECT BITSPARADA_BALANCA || '|' || DESLIGA_APOS_REDUCAO_Z FROM "
                    "CAD_FRENTE_CAIXA WHERE CADASTRO = 7"),
              QStringLiteral("0|1"));
}

// A coupon of customer 5 with items, payments and receivables, two card operators named on
// its receivable items (7 twice, 0 and NULL too), plus titles that are not the coupon's.
class CupomFrenteCaixaTest : public FrenteCaixaTest {
protected:
    // The run must come before the inserts: it puts the coupon triggers and the newer columns,
    // such as NUMERO_DOCUMENTO, in the state the tests need. The rows are then the same for each
    // test of this fixture.
    void SetUp() override {
        FrenteCaixaTest::SetUp();
        roda();
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, CLIENTE, STATUS) "
            "VALUES (1, '001', 2019, 10, 5, 'Aberto')");
        executa(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) VALUES "
            "(1, '001', 2019, 10, 1)");
        // An item of coupon 11, which has no coupon row. It is there to show that deleting coupon
        // 10 goes by the number and leaves the items of others alone.
        executa(
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) VALUES "
            "(1, '001', 2019, 11, 1)");
        executa(
            "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
            "CONDICAO_PAGAMENTO) VALUES (1, '001', 2019, 10, 1)");
        struct Titulo {
            int cliente;
            int numero;
            const char* serie;
            const char* operadora;  // of its item
        };
        // The row order matters: it gives the instalment numbers 1 to 6, and titulos() lists by
        // them. The first two rows are the coupon's own titles; the other four each miss on one
        // point and make up kTitulosRestantes.
        static const Titulo titulos[] = {
            {5, 10, "2019", "7"},      // the customer's own title, item names operator 7
            {7, 10, "2019", nullptr},  // operator 7's title of the coupon: goes
            {8, 10, "2019", nullptr},  // operator 8 is named nowhere: stays
            {5, 11, "2019", "8"},      // another coupon: stays
            {5, 10, "A", nullptr},     // another series: stays, and breaks nothing
            {6, 10, "2019", "0"},      // another customer: stays
        };
        // Numbers the titles from 1, which gives titulos() a fixed order and ties each receivable
        // item to its title.
        int parcela = 0;
        for (const Titulo& t : titulos) {
            ++parcela;
            // NUMERO_DOCUMENTO is given a 0 because the column is NOT NULL after the run in SetUp.
            executa(QStringLiteral("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                                   "CLIENTE, NUMERO, SERIE, PARCELA, NUMERO_DOCUMENTO) VALUES "
                                   "(1, '001', 'CF', %1, %2, '%3', %4, 0)")
                        .arg(t.cliente)
                        .arg(t.numero)
                        .arg(QLatin1String(t.serie))
                        .arg(parcela));
            executa(QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, "
                                   "CLIENTE, NUMERO, SERIE, PARCELA, SEQ, OPERADORA_CARTAO) VALUES "
                                   "(1, '001', 'CF', %1, %2, '%3', %4, 1, %5)")
                        .arg(t.cliente)
                        .arg(t.numero)
                        .arg(QLatin1String(t.serie))
                        .arg(parcela)
                        .arg(t.operadora ? QLatin1String(t.operadora) : QLatin1String("NULL")));
        }
        // A second item of the customer naming no operator at all.
        executa(
            "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
            "SERIE, PARCELA, SEQ, OPERADORA_CARTAO) VALUES (1, '001', 'CF', 5, 10, '2019', 1, "
            "2, 0)");
    }

    QStringList titulos() {
        return linhas(
            "SELECT CLIENTE || '/' || NUMERO || '/' || SERIE FROM MOV_CONTAS_RECEBER "
            "ORDER BY PARCELA");
    }
};

// What is left of the six titles once the customer's own (5/10/2019) and operator 7's (7/10/2019)
// are gone, in instalment order, as titulos() returns them.
const QStringList kTitulosRestantes = {"8/10/2019", "5/11/2019", "5/10/A", "6/10/2019"};

TEST_F(CupomFrenteCaixaTest, DeletingACouponRemovesItsItemsPaymentsAndTitles) {
    // A single DELETE on the coupon table: whatever disappears from the other tables is the work
    // of the database's triggers, not of the test.
    executa("DELETE FROM MOV_CUPOM_FISCAL WHERE NUMERO = 10");
    EXPECT_EQ(linhas("SELECT NUMERO FROM MOV_IT_CUPOM_FISCAL"), QStringList{"11"});
    EXPECT_TRUE(linhas("SELECT 1 FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO").isEmpty());
    EXPECT_EQ(titulos(), kTitulosRestantes);
}

// Each case moves the coupon from one status to another and looks at the titles. They go only when
// the new status is Cancelado and the old one Aberto or Faturado; cancelling twice, or from
// Pendente, removes nothing.
TEST_F(CupomFrenteCaixaTest, CancellingAnOpenOrInvoicedCouponRemovesOnlyItsTitles) {
    struct Caso {
        const char* de;
        const char* para;
        bool remove;
    };
    static const Caso casos[] = {
        {"Aberto", "Cancelado", true},     {"Faturado", "Cancelado", true},
        {"Cancelado", "Cancelado", false}, {"Pendente", "Cancelado", false},
        {"Aberto", "Faturado", false},
    };
    // The six titles as SetUp left them. It serves both as the expected result of the cases that
    // remove nothing and as the state to which each case must return.
    const QStringList todos = titulos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " -> " + c.para);
        // Back to the starting state with the trigger off, then the change under test.
        executa("ALTER TRIGGER MOV_CUPOM_FISCAL_02 INACTIVE");
        executa(
            QStringLiteral("UPDATE MOV_CUPOM_FISCAL SET STATUS = '%1'").arg(QLatin1String(c.de)));
        // Must be active again before the next update, which is the one under test. Had the
        // trigger stayed on during the reset, a reset to Cancelado could itself have removed
        // titles.
        executa("ALTER TRIGGER MOV_CUPOM_FISCAL_02 ACTIVE");
        executa(
            QStringLiteral("UPDATE MOV_CUPOM_FISCAL SET STATUS = '%1'").arg(QLatin1String(c.para)));
        EXPECT_EQ(titulos(), c.remove ? kTitulosRestantes : todos);
        // Unlike deletion, cancelling keeps the coupon's details: the items of coupons 10 and 11
        // make 2, and the one payment stays.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL"), "2");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"), "1");
        if (c.remove) {
            // Put the removed titles back for the next case.
            executa(
                "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, NUMERO_DOCUMENTO) VALUES (1, '001', 'CF', 5, 10, '2019', 1, 0)");
            // Instalments 1 and 2 are used again, so the list regains its original order. The
            // receivable items are not inserted again; the next removing case needs the one naming
            // operator 7 to be still in its table.
            executa(
                "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, NUMERO_DOCUMENTO) VALUES (1, '001', 'CF', 7, 10, '2019', 2, 0)");
        }
        // ASSERT and not EXPECT: a later case starting from an incomplete set of titles would
        // report failures that are not its own, so the test stops here.
        ASSERT_EQ(titulos(), todos);
    }
}

}  // namespace teste_banco_frente_caixa
}  // namespace zx

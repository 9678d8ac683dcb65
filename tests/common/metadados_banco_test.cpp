/*
 * Checks the look-ups in Firebird's system tables against two related tables, an index and a
 * generator that the fixture creates. Names are given in both cases on purpose, because some
 * look-ups compare them as given and others do not mind the case. The test of remembered answers
 * counts reads of the RDB$ tables to tell a kept answer from a new query, and its steps build on
 * one another: what one creates or drops, a later one asks about.
 */
#include "common/metadados_banco.h"
#include "common/rotinas_texto.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "support/database_fixture.h"
#include "support/leituras_tabela.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

class MetadadosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // One column for each type the size and type look-ups tell apart. The primary key is
        // named, so its exact name can be expected later.
        db().execute(
            "CREATE TABLE TST_EMPRESA (CADASTRO INTEGER NOT NULL, CNPJ_CPF VARCHAR(60), "
            "FOTO BLOB, ABERTURA DATE, MOMENTO TIMESTAMP, PESO DOUBLE PRECISION, "
            "CONSTRAINT PK_TST_EMPRESA PRIMARY KEY (CADASTRO))");
        // Here the primary key has no name, so Firebird makes one up that starts with INTEG_.
        // TST_EMPRESA must exist already for the REFERENCES to be accepted.
        db().execute(
            "CREATE TABLE TST_PESSOA (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
            "PRIMARY KEY (EMPRESA, CADASTRO), "
            "CONSTRAINT FK_TST_PESSOA_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TST_EMPRESA)");
        db().execute("CREATE INDEX IDX_CNPJ ON TST_EMPRESA (CNPJ_CPF)");
        // Only number 001 is created; 002 serves the tests as the generator that is missing.
        db().execute("CREATE GENERATOR TST_PESSOA_001");
    }
};

TEST_F(MetadadosTest, FindsTablesColumnsIndexesAndGenerators) {
    EXPECT_TRUE(verifica_tabela_existe(db(), QStringLiteral("TST_EMPRESA")));
    // This look-up alone minds the case; those for columns, indexes and generators below find the
    // same objects by lower-case names.
    EXPECT_FALSE(verifica_tabela_existe(db(), QStringLiteral("tst_empresa")));  // compared as given
    EXPECT_FALSE(verifica_tabela_existe(db(), QStringLiteral("CAD_NADA")));
    EXPECT_TRUE(verifica_campo_existe(db(), QStringLiteral("tst_empresa"), QStringLiteral("cnpj_cpf")));
    EXPECT_FALSE(verifica_campo_existe(db(), QStringLiteral("TST_EMPRESA"), QStringLiteral("NADA")));
    EXPECT_TRUE(verifica_indice_existe(db(), QStringLiteral("tst_empresa"), QStringLiteral("idx_cnpj")));
    // The index exists, but on the other table: both names have to match.
    EXPECT_FALSE(verifica_indice_existe(db(), QStringLiteral("TST_PESSOA"), QStringLiteral("IDX_CNPJ")));
    EXPECT_TRUE(verifica_gerador_existe(db(), QStringLiteral("tst_pessoa_001")));
    EXPECT_FALSE(verifica_gerador_existe(db(), QStringLiteral("TST_PESSOA_002")));
    // A name with a quote is only a name: it finds nothing and breaks nothing.
    EXPECT_FALSE(verifica_tabela_existe(db(), QStringLiteral("X' OR '1'='1")));
    // A name longer than Firebird allows names nothing, rather than failing the look-up.
    const QString longo = QStringLiteral("IDXORDEM_COMPRA_MOV_PEDIDO_VENDA");
    // The name has 32 characters, and is tried as index, table and column because each is a
    // look-up of its own.
    EXPECT_FALSE(verifica_indice_existe(db(), QStringLiteral("TST_EMPRESA"), longo));
    EXPECT_FALSE(verifica_tabela_existe(db(), longo));
    EXPECT_FALSE(verifica_campo_existe(db(), QStringLiteral("TST_EMPRESA"), longo));
}

// Windows ask at every open and save whether a column or generator exists: the yes is read once
// an attachment, a no is asked again (another workstation may create it meanwhile), and this
// process's own DDL or a new attachment forgets what was kept.
TEST_F(MetadadosTest, AYesIsReadOnceAnAttachmentANoIsAskedAgain) {
    // A second connection to the same database plays the workstation, so that it can be
    // disconnected later without disturbing db().
    db::Connection estacao(db().params());
    estacao.connect();
    ASSERT_TRUE(verifica_gerador_existe(estacao, QStringLiteral("TST_PESSOA_001")));
    ASSERT_TRUE(
        verifica_campo_existe(estacao, QStringLiteral("TST_EMPRESA"), QStringLiteral("CNPJ_CPF")));
    // The counts are taken after the first two questions, which had to read the tables; from here
    // on a repeated question must add nothing.
    const long long geradores = test::leituras_tabela(estacao, "RDB$GENERATORS");
    const long long campos = test::leituras_tabela(estacao, "RDB$RELATION_FIELDS");
    for (int i = 0; i < 3; ++i) {
        // Asked in lower case although first asked in upper case: a kept answer has to be found
        // under either spelling, or the counts would rise.
        EXPECT_TRUE(verifica_gerador_existe(estacao, QStringLiteral("tst_pessoa_001")));
        EXPECT_TRUE(verifica_campo_existe(estacao, QStringLiteral("tst_empresa"),
                                          QStringLiteral("cnpj_cpf")));
    }
    EXPECT_EQ(test::leituras_tabela(estacao, "RDB$GENERATORS"), geradores);
    EXPECT_EQ(test::leituras_tabela(estacao, "RDB$RELATION_FIELDS"), campos);

    // Another workstation creates what was missing: this one sees it at its next question.
    EXPECT_FALSE(verifica_gerador_existe(estacao, QStringLiteral("TST_PESSOA_002")));
    {
        // The CREATE travels as text inside an EXECUTE BLOCK, so the statement this connection is
        // given is not itself DDL. That lets it stand for a change made by another workstation, of
        // which this process hears nothing.
        db::Connection outra(db().params());
        outra.connect();
        outra.executeImmediate(
            "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'CREATE GENERATOR TST_PESSOA_002'; END");
    }
    EXPECT_TRUE(verifica_gerador_existe(estacao, QStringLiteral("TST_PESSOA_002")));

    // What this process drops is no longer there for it.
    db().execute("DROP GENERATOR TST_PESSOA_001");
    // The DROP went through db(), not through estacao: forgetting has to reach the process's other
    // connections too.
    EXPECT_FALSE(verifica_gerador_existe(estacao, QStringLiteral("TST_PESSOA_001")));
    EXPECT_TRUE(verifica_gerador_existe(estacao, QStringLiteral("TST_PESSOA_002")));

    // A new attachment asks again.
    estacao.disconnect();
    estacao.connect();
    // The starting count is taken on the new attachment, so that the rise checked below comes from
    // the question in between.
    const long long antes = test::leituras_tabela(estacao, "RDB$RELATION_FIELDS");
    EXPECT_TRUE(
        verifica_campo_existe(estacao, QStringLiteral("TST_EMPRESA"), QStringLiteral("CNPJ_CPF")));
    EXPECT_GT(test::leituras_tabela(estacao, "RDB$RELATION_FIELDS"), antes);
}

TEST_F(MetadadosTest, TellsColumnSizesAndTypes) {
    // Only the text column gives its declared length; the others give the bytes they are stored
    // in, 8 for a blob whatever it holds. An unknown column gives 0 and an empty type instead of
    // an error.
    struct Case {
        const char* campo;
        int tamanho;
        const char* tipo;
    } const cases[] = {
        {"CNPJ_CPF", 60, "String"}, {"CADASTRO", 4, "Integer"}, {"FOTO", 8, "Blob"},
        {"ABERTURA", 4, "Date"},    {"MOMENTO", 8, "TIMESTAMP"}, {"PESO", 8, "Double Precision"},
        {"NADA", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campo);
        // The two functions take their names in opposite order: column then table here, table then
        // column in the next call. Both are QString, so the compiler does not notice a swap.
        EXPECT_EQ(obtem_tamanho_campo(db(), QString::fromLatin1(c.campo), QStringLiteral("tst_empresa")),
                  c.tamanho);
        EXPECT_EQ(obtem_tipo_campo(db(), QStringLiteral("TST_EMPRESA"), QString::fromLatin1(c.campo)),
                  QString::fromLatin1(c.tipo));
    }
}

TEST_F(MetadadosTest, NamesTheTypedInputWordOfADatasetField) {
    db().execute("INSERT INTO TST_EMPRESA (CADASTRO) VALUES (1)");
    // Declared before the dataset, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the provider goes last.
    db::Provider p(db(), "TST_EMPRESA");
    p.setSql("SELECT * FROM TST_EMPRESA");
    db::ClientDataSet ds;
    ds.setProvider(&p);
    ds.open();
    // Just integers and dates have a word of their own among these; timestamp, floating point and
    // blob are all taken as text.
    const struct {
        const char* campo;
        const char* palavra;
    } casos[] = {{"CADASTRO", "ftInteger"}, {"ABERTURA", "ftDate"}, {"CNPJ_CPF", "ftString"},
                 {"MOMENTO", "ftString"},   {"PESO", "ftString"},   {"FOTO", "ftString"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(busca_nome_tipo_campo(ds.fieldByName(c.campo)), QString::fromLatin1(c.palavra));
    }
    ds.close();
}

TEST_F(MetadadosTest, NamesKeyConstraints) {
    // The obtem_ variant compares the table name as given and finds nothing in lower case; the
    // busca_ variant finds the same key in either case.
    EXPECT_EQ(obtem_chave_primaria_tabela(db(), QStringLiteral("TST_EMPRESA")), QStringLiteral("PK_TST_EMPRESA"));
    EXPECT_EQ(obtem_chave_primaria_tabela(db(), QStringLiteral("tst_empresa")), QString());
    EXPECT_EQ(busca_chave_primaria_tabela(db(), QStringLiteral("tst_empresa")), QStringLiteral("PK_TST_EMPRESA"));
    // The number after the prefix is Firebird's choice, so only the prefix can be expected.
    EXPECT_TRUE(busca_chave_primaria_tabela(db(), QStringLiteral("TST_PESSOA")).startsWith(QStringLiteral("INTEG_")));
    // The table that holds the foreign key comes first, the one it refers to second; swapped, the
    // answer is empty.
    EXPECT_EQ(obtem_chave_estrangeira_tabela(db(), QStringLiteral("tst_pessoa"), QStringLiteral("tst_empresa")),
              QStringLiteral("FK_TST_PESSOA_EMPRESA"));
    EXPECT_EQ(obtem_chave_estrangeira_tabela(db(), QStringLiteral("TST_EMPRESA"), QStringLiteral("TST_PESSOA")),
              QString());
}

}  // namespace
}  // namespace zx

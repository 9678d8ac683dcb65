/*
 * Creates fresh main, audit and cash register databases from the base schema and questions them
 * through SQL and the Firebird system tables. The tests cover structure, file settings, seeded
 * rows, keys and indexes, and break a schema on purpose to see the checker report it. A separate
 * list of central tables is compared with the real columns plus those the updates add. Tests that
 * change a schema or insert rows do so in a TestDatabase of their own, so they do not depend on
 * running order.
 */
#include "database/schema/base_schema.h"
#include "database/schema/definicao_esquema.h"
#include "database/schema/verifica_esquema.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace zx::schema {
namespace {

#include "tabelas_centrais.inc"

using test::TestDatabase;

// Reads the column names of one table from the system catalogue. The name must be in the
// catalogue's own upper case; an unknown table gives an empty set instead of an error, and the
// central tables test relies on that to detect a missing table. TRIM is needed because Firebird
// pads these names with blanks.
std::set<std::string> colunasNoBanco(db::Connection& db, const std::string& tabela) {
    db::Statement st(
        db,
        "SELECT TRIM(RDB$FIELD_NAME) COLUNA FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T");
    st.param("T") = QString::fromStdString(tabela);
    st.execute();
    std::set<std::string> colunas;
    while (st.next()) {
        colunas.insert(st.fieldByName("COLUNA").asBytes());
    }
    return colunas;
}

// Returns the first column of the first row as an integer, so it serves for GEN_ID queries as well
// as counts. With GEN_ID the call has a side effect: it moves the generator on.
int contaLinhas(db::Connection& db, const std::string& sql) {
    db::Statement st(db, sql);
    st.execute();
    EXPECT_TRUE(st.next());
    return st.field(0).asInteger();
}

// Pairs a database kind with the label shown in the trace, so a failure inside a loop tells which
// database it concerns.
struct Banco_ {
    Banco banco;
    const char* nome;
};
const Banco_ bancos[] = {{Banco::Dados, "main"},
                         {Banco::HistoricoSistema, "audit"},
                         {Banco::FrenteCaixa, "cash register"}};

TEST(BaseSchemaCreation, EveryListedColumnExistsWithItsTypeInAFreshDatabase) {
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.nome);
        TestDatabase banco(b.banco);
        auto db = banco.connect();
        const auto diferencas = verificaEsquemaBase(*db, b.banco);
        // Each difference becomes a failure of its own, so one run lists them all instead of
        // stopping at the first.
        for (const auto& d : diferencas) {
            ADD_FAILURE() << d;
        }
        // An empty definition would produce no differences, and the loop above would then pass
        // without having compared anything.
        EXPECT_FALSE(definicaoBanco(b.banco).empty());
    }
}

TEST(BaseSchemaCreation, FreshFilesInATemporaryFolderAreWin1252Dialect3WithTheChosenPageSize) {
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.nome);
        // The enum's number goes into the name so that the three kinds get separate files.
        const std::string arquivo =
            test::tempDir() + "/fresh_" + std::to_string(static_cast<int>(b.banco)) + ".fdb";
        // A file left by an interrupted run would otherwise stand where criaBancoDados has to make
        // a new one.
        std::filesystem::remove(arquivo);
        db::ConnectionParams p;
        p.database = arquivo;
        p.user = "SYSDBA";
        criaBancoDados(p, b.banco);
        db::Connection db(p);
        db.connect();
        // Both tables hold a single row, so the cross join yields one row with the page size,
        // dialect, forced writes flag and default character set.
        db::Statement st(
            db,
            "SELECT D.MON$PAGE_SIZE, D.MON$SQL_DIALECT, D.MON$FORCED_WRITES, "
            "TRIM(R.RDB$CHARACTER_SET_NAME) FROM MON$DATABASE D CROSS JOIN RDB$DATABASE R");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.field(0).asInteger(), tamanhoPagina);
        EXPECT_EQ(st.field(1).asInteger(), 3);
        // a power cut must not lose committed sales: writes reach the disk at commit
        EXPECT_EQ(st.field(2).asInteger(), 1);
        EXPECT_EQ(st.field(3).asBytes(), "WIN1252");
        st.close();
        EXPECT_TRUE(verificaEsquemaBase(db, b.banco).empty());
        // The file is deleted only after the connection has let go of it.
        db.disconnect();
        std::filesystem::remove(arquivo);
    }
}

TEST(BaseSchemaCreation, TheStatementEntriesAreIndexedByAccountDateAndNumberBothWays) {
    TestDatabase banco(Banco::Dados);
    auto db = banco.connect();
    struct Caso {
        const char* indice;
        std::vector<std::string> colunas;
        int tipo;  // 1: descending
    };
    // The first two cases have the same columns and differ only in direction, so both the
    // ascending and the descending index must exist.
    const Caso casos[] = {
        {"IDX_CAD_IT_CONTA_DATA", {"EMPRESA", "CONTA", "DATA", "SEQ"}, 0},
        {"IDX_CAD_IT_CONTA_DATA_DESC", {"EMPRESA", "CONTA", "DATA", "SEQ"}, 1},
        {"IDX_CAD_IT_CONTA_SEQ_DESC", {"EMPRESA", "CONTA", "SEQ"}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        // Gives one row per index column in key order. Firebird may leave the index type null for
        // an ascending index, hence the COALESCE to 0. An index that does not exist gives no rows,
        // and the column comparison after the loop then fails.
        db::Statement st(*db,
                         "SELECT TRIM(S.RDB$FIELD_NAME), I.RDB$UNIQUE_FLAG, "
                         "COALESCE(I.RDB$INDEX_TYPE, 0) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS "
                         "S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = ? AND "
                         "I.RDB$RELATION_NAME = 'CAD_IT_CONTA' ORDER BY S.RDB$FIELD_POSITION");
        st.param(0) = QString::fromLatin1(c.indice);
        st.execute();
        std::vector<std::string> colunas;
        while (st.next()) {
            colunas.push_back(st.field(0).asBytes());
            EXPECT_FALSE(st.field(1).asInteger() == 1);  // not unique
            EXPECT_EQ(st.field(2).asInteger(), c.tipo);
        }
        EXPECT_EQ(colunas, c.colunas);
    }
}

TEST(BaseSchemaChecker, ReportsMissingColumnsAndChangedTypes) {
    TestDatabase banco(Banco::Dados);
    auto db = banco.connect();
    db->execute("ALTER TABLE CAD_PESSOA ALTER COLUMN NOME TYPE VARCHAR(200)");
    db->execute("ALTER TABLE CAD_PRODUTO DROP DESCRICAO");
    const auto diferencas = verificaEsquemaBase(*db, Banco::Dados);
    // Turning the list into a set makes the order of the report irrelevant, while the equality
    // still demands that these two differences are reported and no others.
    const std::set<std::string> obtidas(diferencas.begin(), diferencas.end());
    EXPECT_EQ(obtidas,
              (std::set<std::string>{"CAD_PESSOA.NOME: VARCHAR(80) expected, VARCHAR(200) found",
                                     "CAD_PRODUTO.DESCRICAO: missing"}));
}

TEST(BaseSchemaRows, EveryInstallationGetsTheGeneratorsRowTheParameterRowAndTheCatalogue) {
    TestDatabase banco(Banco::Dados);
    auto db = banco.connect();
    EXPECT_EQ(contaLinhas(*db, "SELECT COUNT(*) FROM GENERATORS"), 1);
    EXPECT_EQ(contaLinhas(*db, "SELECT COUNT(*) FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1"), 1);
    // the screen rows of the update steps use modules 2 to 5 and routines 3 to 5
    EXPECT_EQ(contaLinhas(
                  *db,
                  "SELECT COUNT(*) FROM CAD_MODULO_SISTEMA WHERE INATIVO = '1' AND BLOQUEADO = '1' "
                  "AND CADASTRO BETWEEN 1 AND 6"),
              6);
    EXPECT_EQ(contaLinhas(*db,
                          "SELECT COUNT(*) FROM CAD_ROTINA_SISTEMA WHERE INATIVO = '1' AND "
                          "CADASTRO BETWEEN 1 AND 5"),
              5);
    // GEN_ID adds the step and returns the new value, so 7 means the generator stood at 6, the
    // last seeded module; the next line likewise expects 6 after five routines. GENERATORS must
    // have exactly one row here, because GEN_ID runs once for each row read.
    EXPECT_EQ(contaLinhas(*db, "SELECT GEN_ID(CAD_MODULO_SISTEMA, 1) FROM GENERATORS"), 7);
    EXPECT_EQ(contaLinhas(*db, "SELECT GEN_ID(CAD_ROTINA_SISTEMA, 1) FROM GENERATORS"), 6);

    TestDatabase caixa(Banco::FrenteCaixa);
    auto dbCaixa = caixa.connect();
    EXPECT_EQ(contaLinhas(*dbCaixa, "SELECT COUNT(*) FROM GENERATORS"), 1);
    EXPECT_EQ(contaLinhas(*dbCaixa, "SELECT COUNT(*) FROM PARAMETRO_SISTEMA WHERE CADASTRO = 1"),
              1);

    TestDatabase historico(Banco::HistoricoSistema);
    auto dbHistorico = historico.connect();
    EXPECT_EQ(contaLinhas(*dbHistorico, "SELECT COUNT(*) FROM GENERATORS"), 1);
}

TEST(BaseSchemaRows, AuditRowsGetTheirDateAndTimeFromTheDatabase) {
    TestDatabase historico(Banco::HistoricoSistema);
    auto db = historico.connect();
    // DATA and HORA are left out of the insert, so whatever they hold was filled in by the
    // database.
    db->execute(
        "INSERT INTO HISTORICO_SISTEMA (EMPRESA, NUMERO, STATUS) VALUES (1, 1, 'Inclusão')");
    EXPECT_EQ(contaLinhas(*db,
                          "SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE DATA = CURRENT_DATE AND "
                          "HORA IS NOT NULL"),
              1);
}

// Pieces of an INSERT: the values in linha match the names in colunas by position.
struct Chave {
    const char* tabela;
    const char* colunas;
    const char* linha;
};
// Only the key columns are given, so the inserts also require that every other column of these
// tables accepts being left out.
const Chave chaves[] = {
    {"CAD_PRODUTO", "EMPRESA, CADASTRO", "1, 1"},
    {"MOV_NOTA_FISCAL_VENDA", "EMPRESA, SERIE, NUMERO", "1, '1', 10"},
    {"MOV_CUPOM_FISCAL", "EMPRESA, CAIXA, ANO, NUMERO", "1, '001', 2024, 5"},
    {"CAD_PESSOA", "CADASTRO", "7"},
    {"MOV_CONTAS_RECEBER", "EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA",
     "1, 'OS', 'OS', 7, 1, '1', 1"},
    {"CAD_USUARIO_SISTEMA", "EMPRESA, CADASTRO", "1, 3"},
};

TEST(BaseSchemaKeys, ASecondRowWithTheSameKeyIsRejected) {
    TestDatabase banco(Banco::Dados);
    auto db = banco.connect();
    for (const auto& c : chaves) {
        SCOPED_TRACE(c.tabela);
        const std::string sql = std::string("INSERT INTO ") + c.tabela + " (" + c.colunas +
                                ") VALUES (" + c.linha + ")";
        // The first insert stands outside the try: if it fails, the exception ends the test
        // instead of being taken for the expected rejection.
        db->execute(sql);
        try {
            db->execute(sql);
            ADD_FAILURE() << "duplicate key accepted";
        } catch (const db::Error& e) {
            // Being refused is not enough: the error must be recognised as a uniqueness violation,
            // which tells a duplicate key from, say, a missing value.
            EXPECT_TRUE(e.isUniqueViolation()) << e.what();
        }
    }
}

TEST(BaseSchemaKeys, UserCodesAreUniqueAcrossCompaniesSoPersonsCanReferToThem) {
    TestDatabase banco(Banco::Dados);
    auto db = banco.connect();
    // The primary key is company plus code, so (1, 9) and (2, 9) do not clash there. Only a
    // further uniqueness rule on CADASTRO alone can reject the second row.
    db->execute("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO) VALUES (1, 9)");
    try {
        db->execute("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO) VALUES (2, 9)");
        ADD_FAILURE() << "the same user code was accepted for a second company";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    // what a later update step does with the person's registering user
    db->execute("ALTER TABLE CAD_PESSOA ADD USUARIO_SISTEMA_INCLUSAO INTEGER");
    // Firebird accepts a foreign key only if the referenced columns carry a primary key or unique
    // constraint of their own. Without one on CADASTRO alone this statement throws and the test
    // fails.
    db->execute(
        "ALTER TABLE CAD_PESSOA ADD CONSTRAINT FK_TESTE_USUARIO FOREIGN KEY "
        "(USUARIO_SISTEMA_INCLUSAO) "
        "REFERENCES CAD_USUARIO_SISTEMA (CADASTRO)");
}

TEST(BaseSchemaCentralTables, EveryColumnTheWindowsNameIsInTheBaseOrAddedByAnUpdate) {
    TestDatabase banco(Banco::Dados);
    auto db = banco.connect();
    for (const auto& t : tabelasCentrais) {
        SCOPED_TRACE(std::string(t.tabela) + " (" + t.origem + ")");
        const auto existentes = colunasNoBanco(*db, t.tabela);
        // This assertion leaves the whole test, so tables listed after a missing one are not
        // checked in that run.
        ASSERT_FALSE(existentes.empty()) << "table missing";
        const std::set<std::string> adicionadas(t.adicionadasPelasAtualizacoes.begin(),
                                                t.adicionadasPelasAtualizacoes.end());
        std::string faltando;
        for (const char* c : t.esperadas) {
            // A column is reported only if it is neither in the fresh database nor in the list of
            // those the updates add; that list is taken as given, as no update runs here.
            if (!existentes.count(c) && !adicionadas.count(c)) {
                // The names gather into one text such as "A, B", so a single failure shows all the
                // gaps of a table.
                faltando += std::string(faltando.empty() ? "" : ", ") + c;
            }
        }
        EXPECT_EQ(faltando, "") << "columns named by the windows that no schema provides";
    }
}

}  // namespace
}  // namespace zx::schema

/*
 * Feeds small tab-separated texts to leDefinicao and checks the tables it builds, the CREATE TABLE
 * text that ddlCriaTabela makes from them, and the malformed input it refuses. No database is
 * needed.
 */
#include "database/schema/definicao_esquema.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zx::schema {
namespace {

TEST(BaseSchemaDataFile, BuildsTheTableWithItsKeyDefaultsAndNullability) {
    // The fields are table, column, type, nullability, default, key position and description. Key
    // positions 1 and 2 become the order of the primary key columns. The last line ends in CR LF,
    // which must not leak into the result.
    const auto tabelas = leDefinicao(
        "# comment\n"
        "T_A\tEMPRESA\tINTEGER\tNOT NULL\t\t1\tcompany\n"
        "T_A\tCADASTRO\tINTEGER\tNOT NULL\t\t2\tcode\n"
        "T_A\tUSA_X\tVARCHAR(1)\tNOT NULL\t'1'\t\tswitch\n"
        "T_B\tNOME\tVARCHAR(20)\t\t\t\tname\r\n");
    ASSERT_EQ(tabelas.size(), 2u);
    EXPECT_EQ(tabelas[0].chavePrimaria, (std::vector<std::string>{"EMPRESA", "CADASTRO"}));
    EXPECT_EQ(ddlCriaTabela(tabelas[0]),
              "CREATE TABLE T_A (\n  EMPRESA INTEGER NOT NULL,\n  CADASTRO INTEGER NOT NULL,\n"
              "  USA_X VARCHAR(1) DEFAULT '1' NOT NULL,\n  CONSTRAINT PK_T_A PRIMARY KEY (EMPRESA, "
              "CADASTRO)\n)");
    // A table with no key positions gets no constraint clause at all.
    EXPECT_EQ(ddlCriaTabela(tabelas[1]), "CREATE TABLE T_B (\n  NOME VARCHAR(20)\n)");
}

TEST(BaseSchemaDataFile, DefaultsKeepTheDataFilesText) {
    // UTF-8 like all SQL text; the connection hands it to the engine in its character set.
    const auto tabelas = leDefinicao("T\tC\tVARCHAR(20)\t\t'Nome do Usuário'\t\tx\n");
    EXPECT_NE(ddlCriaTabela(tabelas[0]).find("'Nome do Usuário'"), std::string::npos);
}

struct LinhaRuim {
    const char* caso;
    const char* texto;
};
// Each text breaks one rule. In the last, the key positions run 1, 3 with no 2; in the nullable
// key case, a column has position 1 but lacks NOT NULL.
const LinhaRuim linhasRuins[] = {
    {"too few fields", "T\tC\tINTEGER\t\t\n"},
    {"lower-case name", "t\tC\tINTEGER\t\t\t\tx\n"},
    {"name with a quote", "T\tC'X\tINTEGER\t\t\t\tx\n"},
    {"missing type", "T\tC\t\t\t\t\tx\n"},
    {"unknown nullability", "T\tC\tINTEGER\tYES\t\t\tx\n"},
    {"nullable key column", "T\tC\tINTEGER\t\t\t1\tx\n"},
    {"column twice", "T\tC\tINTEGER\t\t\t\tx\nT\tC\tINTEGER\t\t\t\tx\n"},
    {"gap in the key", "T\tA\tINTEGER\tNOT NULL\t\t1\tx\nT\tB\tINTEGER\tNOT NULL\t\t3\tx\n"},
};

TEST(BaseSchemaDataFile, MalformedLinesAreRejectedWithTheirLine) {
    for (const auto& l : linhasRuins) {
        SCOPED_TRACE(l.caso);
        EXPECT_THROW(leDefinicao(l.texto), std::runtime_error);
    }
}

}  // namespace
}  // namespace zx::schema

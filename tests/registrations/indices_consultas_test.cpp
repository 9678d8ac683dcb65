// The installation gives the lookups' searched columns an ascending and a descending index:
// without the descending one a page up sorts every row below the search value.

#include "registrations/cadastro_teste.h"

namespace zx {
namespace {

using test::CadastroTest;

TEST_F(CadastroTest, TheLookupsSearchedColumnsHaveIndexesBothWays) {
    struct Caso {
        const char* tabela;
        const char* primeira_coluna;
        const char* tipos;  // the index types found, ascending 0 and descending 1
    };
    const Caso casos[] = {
        {"CAD_PESSOA", "NOME", "0|1"},         {"CAD_PESSOA", "FANTASIA", "0|1"},
        {"CAD_PESSOA", "EMAIL", "0|1"},        {"CAD_PESSOA", "CNPJ_CPF", "0"},
        {"CAD_PRODUTO", "EMPRESA", "0|1"},
        {"CAD_IT_PRODUTO_CODIGO_BARRA", "CODIGO_BARRA", "0"},
        {"CAD_ESPECIFICACAO_TECNICA", "EMPRESA", "0|1"},
        {"CAD_EMAIL_CONFIGURACAO_CONTA", "NOME", "0|1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.primeira_coluna);
        // Indexes (keys' own excluded) whose first segment is the column.
        const QStringList tipos = linhas(
            QStringLiteral("SELECT DISTINCT COALESCE(I.RDB$INDEX_TYPE, 0) FROM RDB$INDICES I "
                           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME AND S.RDB$FIELD_POSITION = 0 "
                           "WHERE I.RDB$RELATION_NAME = '%1' AND S.RDB$FIELD_NAME = '%2' AND I.RDB$INDEX_NAME STARTING 'IDX' "
                           "ORDER BY 1")
                .arg(QLatin1String(c.tabela), QLatin1String(c.primeira_coluna)));
        EXPECT_EQ(tipos.join(QLatin1Char('|')), QString::fromLatin1(c.tipos));
    }
}

}  // namespace
}  // namespace zx

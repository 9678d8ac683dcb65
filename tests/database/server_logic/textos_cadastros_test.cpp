/*
 * Checks stored procedures and triggers of the product and person records by writing rows with SQL
 * and comparing what the database returns. Product search and the clean-up of supplier codes are
 * procedures called directly, while the kind of person and the change history appear as side
 * effects of plain updates to CAD_PESSOA. Results come back as text: fields are joined with a bar,
 * NULL reads as null, and the order of rows counts. Products, persons and most bar codes used here
 * come from the LogicaServidorTest fixture.
 */
#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using CadastrosTest = test::LogicaServidorTest;

// The keys form a ranking: a code wins over a reference, and code 0 or an empty text counts as not
// given. Values with apostrophes must be matched as data, so the reference that contains OR 1=1
// has to find nothing.
TEST_F(CadastrosTest, ProductSearchFindsByTheFirstKeyGivenAndNeverByTheTextOfOne) {
    // Product 10 gets a bar code that is an empty text, which the search for a blank bar code must
    // not find. Products 10 and 11 share the supplier code F-77 and differ in their description,
    // so the code alone gives two products and code plus description gives one.
    for (const char* c : {
             "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
             "VALUES (1, 10, 1, '')",
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
             "CODIGO_BARRA, DESCRICAO_FORNECEDOR) VALUES (1, 10, 1, 100, 'F-77', 'PARAFUSO ''X''')",
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
             "CODIGO_BARRA, DESCRICAO_FORNECEDOR) VALUES (1, 11, 1, 100, 'F-77', 'CAMISA')",
         }) {
        sql(QString::fromUtf8(c));
    }
    struct Caso {
        const char* nome;
        // The text is pasted between the parentheses of the procedure call, so it holds SQL
        // literals: NULL is a bare word and an apostrophe inside a text is doubled.
        const char* argumentos;  // company, code, reference, bar codes, supplier, its code and text
        // The last field repeats the number of different products on each row: F-77 alone returns
        // products 10 and 11, both with 2.
        std::vector<std::string> linhas;  // code | bar code | factor | distinct products
    } const casos[] = {
        {"by code", "1, 10, NULL, NULL, NULL, NULL, NULL, NULL", {"10|null|1|1"}},
        {"code 0 falls to the reference",
         "1, 0, ' PAR-10 ', NULL, NULL, NULL, NULL, NULL",
         {"10|null|1|1"}},
        {"code wins over a reference",
         "1, 11, 'PAR-10', NULL, NULL, NULL, NULL, NULL",
         {"11|null|1|1"}},
        {"code and supplier list that supplier's bar codes with their factor",
         "1, 11, NULL, NULL, NULL, 100, NULL, NULL",
         {"11|7890000000111|12|1"}},
        {"a reference with an apostrophe",
         "1, NULL, 'D''AGUA 11', NULL, NULL, NULL, NULL, NULL",
         {"11|null|1|1"}},
        {"a reference that tries to close the text and widen the filter",
         "1, NULL, 'X'' OR 1=1 OR ''1''=''1', NULL, NULL, NULL, NULL, NULL",
         {}},
        {"by bar code, with the product's factor where the bar code has none",
         "1, NULL, NULL, '7890000000112', NULL, NULL, NULL, NULL",
         {"11|7890000000112|1|1"}},
        {"by either of two bar codes",
         "1, NULL, NULL, '7890000000112', '7890000000111', NULL, NULL, NULL",
         {"11|7890000000111|12|1", "11|7890000000112|1|1"}},
        {"an empty bar code is never found", "1, NULL, NULL, ' ', NULL, NULL, NULL, NULL", {}},
        {"by the supplier's code",
         "1, NULL, NULL, NULL, NULL, 100, 'F-77', NULL",
         {"10|null|1|2", "11|null|1|2"}},
        {"by the supplier's code and description with an apostrophe",
         "1, NULL, NULL, NULL, NULL, 100, 'F-77', 'PARAFUSO ''X'''",
         {"10|null|1|1"}},
        {"a supplier's code without its supplier",
         "1, NULL, NULL, NULL, NULL, NULL, 'F-77', NULL",
         {}},
        {"no key at all", "1, NULL, '', NULL, NULL, 0, NULL, NULL", {}},
        {"another company", "2, 10, NULL, NULL, NULL, NULL, NULL, NULL", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sorting by product and bar code makes the comparison independent of the order in which
        // the procedure returns its rows.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, CODIGO_BARRA, FATOR_CONVERSAO, "
                                        "QUANTIDADE_PRODUTOS_DIFERENTES FROM PRO_BUSCA_PRODUTO(%1) "
                                        "ORDER BY 1, 2")
                             .arg(QString::fromUtf8(c.argumentos))),
                  c.linhas);
    }
}

// A duplicate is the same code from the same supplier, whether it sits on two products or twice on
// one.
TEST_F(CadastrosTest, DuplicatedSupplierCodesKeepOneLinkPreferringProductsWithABarCode) {
    // These inserts give no column list, so they depend on the declared order of the table's
    // columns.
    for (const char* c : {
             // F-1 on products 20 (no bar code) and 11 (bar codes): 11 stays.
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR VALUES (1, 20, 1, 100, 'F-1', NULL)",
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR VALUES (1, 11, 1, 100, 'F-1', NULL)",
             // F-2 twice on product 10: the lower sequence stays.
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR VALUES (1, 10, 2, 100, 'F-2', NULL)",
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR VALUES (1, 10, 3, 100, 'F-2', NULL)",
             // F-3 of two suppliers is no duplicate.
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR VALUES (1, 21, 1, 100, 'F-3', NULL)",
             "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR VALUES (1, 22, 1, 200, 'F-3', NULL)",
         }) {
        sql(QString::fromUtf8(c));
    }
    // Six links go in and four remain: F-1 leaves product 20, F-2 loses sequence 3 on product 10,
    // and both F-3 links stay because their suppliers differ.
    const std::string esperado = "10|2|F-2 11|1|F-1 21|1|F-3 22|1|F-3";
    // The second pass runs on data that is already clean and must leave the same four links.
    for (int vez = 0; vez < 2; ++vez) {
        sql(QStringLiteral("EXECUTE PROCEDURE PRO_CORRIGE_GRADE_FOR_DUPLICADA"));
        EXPECT_EQ(juntas(QStringLiteral("SELECT PRODUTO, SEQ, CODIGO_BARRA FROM "
                                        "CAD_IT_PRODUTO_GRADE_FORNECEDOR ORDER BY 1, 2")),
                  esperado);
    }
}

TEST_F(CadastrosTest, PersonKindFollowsTheFormattedNumberAndChangesAreRecorded) {
    // Punctuation decides the kind. The bare fourteen digits of a CNPJ have as many characters as
    // a formatted CPF and give "Fisica", while eleven bare digits give an empty kind.
    struct Tipo {
        const char* numero;
        const char* tipo;
    } const tipos[] = {
        {"'11.222.333/0001-44'", "Juridica"},
        {"'123.456.789-09'", "Fisica"},
        {"'11222333000144'", "Fisica"},
        {"'12345678909'", ""},
        {"NULL", ""},
    };
    // All rows update the same person in sequence, so the empty kind expected after "Fisica" also
    // shows that the earlier kind is cleared and not kept.
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.numero);
        sql(QStringLiteral("UPDATE CAD_PESSOA SET CNPJ_CPF = %1 WHERE CADASTRO = 300")
                .arg(QLatin1String(t.numero)));
        EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_PESSOA FROM CAD_PESSOA WHERE CADASTRO = 300")),
                  t.tipo);
    }

    struct Mudanca {
        const char* nome;
        const char* atribuicoes;
        // Only the old content is recorded. The number may depend on the new value: replacing a
        // CNPJ gives field 5 when another CNPJ follows and field 6 when a CPF does. Emptying
        // COMPLEMENTO gives a row, but a change from or to NULL gives none.
        std::vector<std::string> historico;  // field number | previous content, in SEQ order
    } const mudancas[] = {
        {"name and district",
         "NOME = 'NOVO NOME', BAIRRO = 'CENTRO'",
         {"3|FORNECEDOR UM", "13|VILA"}},
        {"a CNPJ for another CNPJ", "CNPJ_CPF = '99.888.777/0001-66'", {"5|11.222.333/0001-44"}},
        {"a CNPJ for a CPF", "CNPJ_CPF = '123.456.789-09'", {"6|11.222.333/0001-44"}},
        {"state registration of a company", "IE_RG = '999'", {"7|123"}},
        {"the city", "CIDADE = 2", {"8|1"}},
        {"a filled field emptied", "COMPLEMENTO = ''", {"12|SALA 1"}},
        {"a field set to NULL or filled from NULL", "ENDERECO = NULL, NUMERO_ENDERECO = '10'", {}},
        {"nothing changed", "NOME = NOME", {}},
    };
    for (const auto& m : mudancas) {
        SCOPED_TRACE(m.nome);
        sql(QStringLiteral("DELETE FROM CAD_IT_PESSOA_ALTERACAO"));
        // Every case starts from the same values, whatever the case before it changed.
        sql(
            QStringLiteral("UPDATE CAD_PESSOA SET NOME = 'FORNECEDOR UM', "
                           "CNPJ_CPF = '11.222.333/0001-44', IE_RG = '123', CIDADE = 1, "
                           "ENDERECO = 'RUA A', NUMERO_ENDERECO = NULL, COMPLEMENTO = 'SALA 1', "
                           "BAIRRO = 'VILA' WHERE CADASTRO = 100"));
        // The reset above is itself an update of recorded fields, so its history has to go before
        // the change under test is made.
        sql(QStringLiteral("DELETE FROM CAD_IT_PESSOA_ALTERACAO"));
        sql(QStringLiteral("UPDATE CAD_PESSOA SET %1 WHERE CADASTRO = 100")
                .arg(QLatin1String(m.atribuicoes)));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CAMPO_ALTERADO, CONTEUDO_CAMPO_ANTERIOR "
                                        "FROM CAD_IT_PESSOA_ALTERACAO WHERE CLIENTE = 100 "
                                        "AND DATA = CURRENT_DATE ORDER BY SEQ")),
                  m.historico);
    }
    // A person of kind "Fisica" gets no row for its identity document.
    sql(QStringLiteral("UPDATE CAD_PESSOA SET IE_RG = '1' WHERE CADASTRO = 200"));
    // The first update makes sure that the old value is filled. Without it the missing row could
    // be explained by a change from NULL.
    sql(QStringLiteral("UPDATE CAD_PESSOA SET IE_RG = '2' WHERE CADASTRO = 200"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PESSOA_ALTERACAO WHERE CLIENTE = 200")),
        "0");
}

}  // namespace
}  // namespace zx

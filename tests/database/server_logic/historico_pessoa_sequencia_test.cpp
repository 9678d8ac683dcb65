// The person change history over rows already kept: numbers go on from the person's highest,
// another person's rows do not count, and a long previous address is kept to its first 80.

#include "database/server_logic/logica_servidor_fixture.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

using HistoricoPessoaTest = test::LogicaServidorTest;

TEST_F(HistoricoPessoaTest, NumbersFollowThePersonsOwnRowsAndALongAddressIsCut) {
    // As the 2017 update leaves it: the previous content holds 80 characters.
    sql(QStringLiteral("ALTER TABLE CAD_IT_PESSOA_ALTERACAO ALTER CONTEUDO_CAMPO_ANTERIOR TYPE VARCHAR(80)"));
    const QString longo = QStringLiteral("RUA ") + QString(96, QLatin1Char('X'));  // 100 characters
    sql(QStringLiteral("UPDATE CAD_PESSOA SET NOME = 'FORNECEDOR UM', BAIRRO = 'VILA', ENDERECO = '%1' "
                       "WHERE CADASTRO = 100")
            .arg(longo));
    sql(QStringLiteral("DELETE FROM CAD_IT_PESSOA_ALTERACAO"));
    // Rows kept from before: person 100 up to 5, person 200 up to 9.
    for (const char* c : {"INSERT INTO CAD_IT_PESSOA_ALTERACAO (CLIENTE, SEQ, DATA, NUMERO_CAMPO_ALTERADO, "
                          "CONTEUDO_CAMPO_ANTERIOR) VALUES (100, 5, '2020-01-01', 3, 'ANTIGO')",
                          "INSERT INTO CAD_IT_PESSOA_ALTERACAO (CLIENTE, SEQ, DATA, NUMERO_CAMPO_ALTERADO, "
                          "CONTEUDO_CAMPO_ANTERIOR) VALUES (200, 9, '2020-01-01', 3, 'OUTRO')"}) {
        sql(QString::fromUtf8(c));
    }
    sql(QStringLiteral("UPDATE CAD_PESSOA SET NOME = 'NOVO NOME', ENDERECO = 'RUA B', BAIRRO = 'CENTRO' "
                       "WHERE CADASTRO = 100"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, NUMERO_CAMPO_ALTERADO, CONTEUDO_CAMPO_ANTERIOR "
                                    "FROM CAD_IT_PESSOA_ALTERACAO WHERE CLIENTE = 100 AND DATA = CURRENT_DATE "
                                    "ORDER BY SEQ")),
              (std::vector<std::string>{"6|3|FORNECEDOR UM", "7|10|" + longo.left(80).toStdString(), "8|13|VILA"}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PESSOA_ALTERACAO WHERE CLIENTE = 200")), "1");
}

}  // namespace
}  // namespace zx

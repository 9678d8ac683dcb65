// The indexes a settlement reads through: one customer's payments, a customer's cheque by its bank,
// branch, account and number, a company cheque by its account and number. The update makes each
// on a database without it and leaves the rows as they were.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include "common/metadados_banco.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_indices_pagamentos_cheques {

constexpr test::Marco kPasso{2019, 9, 2};

class IndicesPagamentosChequesTest : public test::CadeiaAtualizacaoTest {
protected:
    IndicesPagamentosChequesTest() : CadeiaAtualizacaoTest(kPasso) {}
};

TEST_F(IndicesPagamentosChequesTest, TheUpdateIndexesThePaymentsAndChequesByWhatTheyAreSoughtBy) {
    const std::pair<const char*, const char*> indices[] = {
        {"MOV_IT_CONTAS_RECEBER", "IDX_MOV_IT_CONTAS_RECEBER_CLI"},
        {"MOV_CHEQUE_RECEBIDO", "IDX_MOV_CHEQUE_RECEBIDO_CHEQUE"},
        {"MOV_CHEQUE_EMITIDO", "IDX_MOV_CHEQUE_EMITIDO_NUMERO"},
    };
    insere(QStringLiteral("MOV_CHEQUE_RECEBIDO"), {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO")},
           {QStringLiteral("1"), QStringLiteral("1")});
    for (const auto& [tabela, indice] : indices) {
        ASSERT_FALSE(verifica_indice_existe(db(), QLatin1String(tabela), QLatin1String(indice))) << indice;
    }
    const QString log = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();
    for (const auto& [tabela, indice] : indices) {
        EXPECT_TRUE(verifica_indice_existe(db(), QLatin1String(tabela), QLatin1String(indice))) << indice;
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringLiteral("1"));
    // A second update finds them and makes nothing again.
    const QStringList antes = retrato();
    const QString log2 = roda(kPasso, kPasso);
    EXPECT_TRUE(test::falhas(log2).empty()) << log2.toStdString();
    EXPECT_EQ(retrato(), antes);
}

}  // namespace teste_indices_pagamentos_cheques
}  // namespace zx

// The advance-receipt step over a database that already holds receipts: their new required
// collection instruction keeps its key to the company's instructions, so no receipt can name
// an instruction that does not exist.

#include "cadeia_atualizacao.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_recibo_instrucao_cobranca {

class ReciboInstrucaoCobrancaTest : public test::CadeiaAtualizacaoTest,
                                    public ::testing::WithParamInterface<bool> {
protected:
    ReciboInstrucaoCobrancaTest() : CadeiaAtualizacaoTest({2017, 7, 34}) {}

    // The program's windows attach afresh once the update is over.
    void roda_passo() {
        roda({2017, 7, 34}, {2017, 7, 34});
        db().disconnect();
        db().connect();
    }

    QString chave_instrucao() {
        return valor(QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS C "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
            "WHERE C.RDB$RELATION_NAME = 'MOV_RECIBO' AND C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' "
            "AND S.RDB$FIELD_NAME = 'INSTRUCAO_COBRANCA'"));
    }
};

// With stored receipts the key stands and the old receipts stay without an instruction (the
// window asks for one); on an empty table the column is required as well.
TEST_P(ReciboInstrucaoCobrancaTest, TheInstructionKeyStandsWithOrWithoutStoredReceipts) {
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                   "'MOV_RECIBO' AND RDB$FIELD_NAME = 'INSTRUCAO_COBRANCA'")),
              "0");
    if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1")) == "0") {
        insere(QStringLiteral("CAD_EMPRESA"), {"CADASTRO"}, {"1"});
    }
    insere(QStringLiteral("CAD_INSTRUCAO_COBRANCA"), {"EMPRESA", "CADASTRO"}, {"1", "3"});
    const bool com_recibo = GetParam();
    if (com_recibo) {
        insere(QStringLiteral("MOV_RECIBO"), {"EMPRESA", "NUMERO"}, {"1", "1"});
    }
    roda_passo();

    EXPECT_EQ(chave_instrucao(), "1");
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_RECIBO WHERE INSTRUCAO_COBRANCA IS NOT NULL")), "0");
    EXPECT_FALSE(aceita(QStringLiteral("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, INSTRUCAO_COBRANCA) "
                                       "VALUES (1, 2, 99)")));
    EXPECT_TRUE(aceita(QStringLiteral("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, INSTRUCAO_COBRANCA) "
                                      "VALUES (1, 2, 3)")));
    EXPECT_EQ(aceita(QStringLiteral("INSERT INTO MOV_RECIBO (EMPRESA, NUMERO) VALUES (1, 3)")), com_recibo);
}

INSTANTIATE_TEST_SUITE_P(Recibos, ReciboInstrucaoCobrancaTest, ::testing::Bool());

}  // namespace teste_recibo_instrucao_cobranca
}  // namespace zx

// The return records already settled, on a database made before them: the update makes the table,
// one row per record, which goes with the settlement row it wrote.

#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_boleto_retorno {

constexpr test::Marco kPassoBoletoRetorno{2019, 9, 99};

class BoletoRetornoMigracaoTest : public test::CadeiaAtualizacaoTest {
protected:
    BoletoRetornoMigracaoTest() : CadeiaAtualizacaoTest(kPassoBoletoRetorno) {}

    static QString registro(const char* ocorrencia, int seq) {
        return QStringLiteral(
                   "INSERT INTO MOV_BOLETO_RETORNO (EMPRESA, CONTA_BOLETO_BANCARIO, NUMERO_DOCUMENTO_BOLETO, "
                   "OCORRENCIA, DATA_PAGAMENTO, VALOR_PAGO, ARQUIVO, LINHA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                   "SERIE, PARCELA, SEQ) VALUES (1, 2, 101, '%1', '2025-03-10', 100.00, 'R.RET', 2, 'NF', 'NF', 12, "
                   "1, '1', 1, %2)")
            .arg(QLatin1String(ocorrencia))
            .arg(seq);
    }
};

TEST_F(BoletoRetornoMigracaoTest, AnOlderDatabaseGetsTheTableTiedToItsSettlementRows) {
    ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MOV_BOLETO_RETORNO'")),
              QStringList{"0"});
    const QString log = roda(kPassoBoletoRetorno, kPassoBoletoRetorno);
    EXPECT_TRUE(test::falhas(log).empty()) << log.toStdString();

    executa(QStringLiteral("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
                           "PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 12, 1, '1', 1, 1, "
                           "'2025-03-10', 100)"));
    EXPECT_TRUE(aceita(registro("06", 1)));
    // One record settles once; a record without its settlement row has no place.
    EXPECT_FALSE(aceita(registro("06", 1)));
    EXPECT_FALSE(aceita(registro("17", 2)));
    // The settlement reversed frees the record.
    executa(QStringLiteral("DELETE FROM MOV_IT_CONTAS_RECEBER"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_BOLETO_RETORNO")), QStringList{"0"});

    // Every update runs it again: nothing changes.
    const QStringList retrato_antes = retrato();
    const QString segundo = roda(kPassoBoletoRetorno, kPassoBoletoRetorno);
    EXPECT_TRUE(test::falhas(segundo).empty()) << segundo.toStdString();
    EXPECT_EQ(retrato(), retrato_antes);
}

}  // namespace teste_boleto_retorno
}  // namespace zx

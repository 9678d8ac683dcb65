// A cash supply or withdrawal reaches the statement dated the day it arrives, under its till and
// account; one without an account, under cash-flow control, is refused whole.

#include "database/server_logic/servicos_fixture.h"

#include <gtest/gtest.h>

#include <QDate>

namespace zx {
namespace {

class PdvSangriaContaTest : public test::ServicosTest {};

TEST_F(PdvSangriaContaTest, ThePostingIsDatedTodayAndALineWithoutAccountIsRefusedWhole) {
    sqls({"INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, SALDO) VALUES (1, 4, 'CAIXA', 200)",
          "UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '2', UTILIZA_FINANCEIRO_CONTABIL = '1'"});
    // A withdrawal kept off-line since 2023 is posted on the day it reaches the database.
    const QDate antes = QDate::currentDate();
    sql(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
                       "CONDICAO_PAGAMENTO, CONTA, VALOR, SUPRIMENTO_CAIXA, SANGRIA_CAIXA) "
                       "VALUES (1, '007', 2023, 9, 1, 4, 30.456, '1', '2')"));
    const QDate depois = QDate::currentDate();
    EXPECT_EQ(juntas(QStringLiteral("SELECT EMPRESA, CONTA, SEQ, CAIXA, NUMERO, SERIE, "
                                    "COALESCE(PARCELA, '<nulo>'), DEBITO, CREDITO FROM CAD_IT_CONTA")),
              "1|4|1|007|9|2023|<nulo>|30.46|0");
    const QDate data =
        QDate::fromString(QString::fromStdString(valor(QStringLiteral("SELECT DATA FROM CAD_IT_CONTA"))), Qt::ISODate);
    EXPECT_TRUE(data == antes || data == depois) << data.toString(Qt::ISODate).toStdString();

    for (const char* tipo : {"'2', '1'", "'1', '2'"}) {
        SCOPED_TRACE(tipo);
        EXPECT_ANY_THROW(sql(QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, "
                                            "ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR, SUPRIMENTO_CAIXA, "
                                            "SANGRIA_CAIXA) VALUES (1, '007', 2024, 10, 1, 50, %1)")
                                 .arg(QLatin1String(tipo))));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE NUMERO = 10")),
                  "0");
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_PAGTO_ESPELHO_2 WHERE NUMERO = 10")), "0");
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), "1");
    }
}

}  // namespace
}  // namespace zx

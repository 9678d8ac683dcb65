// The triggers that keep receivable titles consistent when a receivables closing or a
// maintenance-contract launch is deleted, on the current schema.
#include <gtest/gtest.h>

#include "banco_atual_teste.h"

namespace zx {
namespace teste_gatilhos_fechamento_contrato {

// Holds the parent rows and the title builder that both tests share; each test then deletes one
// parent and reads which titles are left and in what state.
class GatilhosReceberTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so without
        // this check the inserts would run on a database that was not prepared.
        if (HasFatalFailure() || IsSkipped())
            return;
        insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"200"});
        insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"201"});
        insere(QStringLiteral("CAD_INSTRUCAO_COBRANCA"), {"EMPRESA", "CADASTRO"}, {"1", "1"});
        insere(QStringLiteral("CAD_CENTRO_CUSTO"), {"EMPRESA", "CADASTRO"}, {"1", "1"});
        insere(QStringLiteral("CAD_PLANO_CONTAS"), {"EMPRESA", "CADASTRO"}, {"1", "'1.1'"});
    }

    // Writes a title with both balances at 0, as if settled, and with interest 1.5 and closing
    // balance 2.5, so that a trigger clearing or restoring them leaves a visible change. Texts are
    // passed as SQL, hence the inner quotes and the word NULL.
    void titulo(const char* caixa, int cliente, int numero, int parcela, double valor,
                const char* fechamento = "NULL", double valorFechamento = 0) {
        // QString::number keeps six significant digits by default: 150.004 just fits, while
        // 1500.004 would be written as 1500.
        insere(QStringLiteral("MOV_CONTAS_RECEBER"),
               {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA", "VALOR",
                "SALDO", "SALDO_LIQUIDO", "NUMERO_FECHAMENTO_RECEBER", "VALOR_FECHAMENTO_RECEBER",
                "JUROS_FECHAMENTO_RECEBER", "SALDO_FECHAMENTO_RECEBER"},
               {"1", QStringLiteral("'%1'").arg(QString::fromUtf8(caixa)),
                QStringLiteral("'%1'").arg(QString::fromUtf8(caixa)), QString::number(cliente),
                QString::number(numero), "'1'", QString::number(parcela), QString::number(valor),
                "0", "0", QString::fromUtf8(fechamento), QString::number(valorFechamento), "1.5",
                "2.5"});
    }
};

TEST_F(GatilhosReceberTest, DeletingAClosingReopensItsTitlesAndRemovesItsInstalments) {
    insere(QStringLiteral("MOV_FECHAMENTO_RECEBER"),
           {"EMPRESA", "NUMERO", "CLIENTE", "VENDEDOR", "INSTRUCAO_COBRANCA", "CENTRO_CUSTO",
            "PLANO_CONTAS"},
           {"1", "7", "200", "200", "1", "1", "'1.1'"});
    titulo("NF", 200, 10, 1, 100, "7", 99.996);
    // The value in the closing differs from the title's own 200, so the expected balance of 150
    // shows that it is restored from the closing value, without the odd thousandths.
    titulo("NF", 200, 11, 1, 200, "7", 150.004);
    // Instalments carry the closing's number as their own NUMERO under FE, with no link in
    // NUMERO_FECHAMENTO_RECEBER.
    for (int p = 1; p <= 3; ++p)
        titulo("FE", 200, 7, p, 100);
    titulo("FE", 200, 8, 1, 100);   // another closing's instalment
    titulo("NF", 201, 12, 1, 50);   // not linked

    executa(QStringLiteral("DELETE FROM MOV_FECHAMENTO_RECEBER WHERE EMPRESA = 1 AND NUMERO = 7"));
    // The -1 stands for a null link, which is how titles 10 and 11 show they were released. FE 8
    // and NF 12 keep their 1.5 and 2.5, so the trigger did not touch them.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CAIXA, NUMERO, PARCELA, SALDO, SALDO_LIQUIDO, "
                  "COALESCE(NUMERO_FECHAMENTO_RECEBER, -1), VALOR_FECHAMENTO_RECEBER, "
                  "JUROS_FECHAMENTO_RECEBER, SALDO_FECHAMENTO_RECEBER FROM MOV_CONTAS_RECEBER "
                  "ORDER BY CAIXA, NUMERO, PARCELA")),
              (QStringList{"FE|8|1|0|0|-1|0|1.5|2.5", "NF|10|1|100|100|-1|0|0|0",
                           "NF|11|1|150|150|-1|0|0|0", "NF|12|1|0|0|-1|0|1.5|2.5"}));
}

// The launch names no customer, so its titles are found by company, CAIXA and number alone.
TEST_F(GatilhosReceberTest, DeletingAContractLaunchRemovesItsTitlesOfEveryCustomer) {
    insere(QStringLiteral("MOV_CONTRATO_MANUTENCAO"),
           {"EMPRESA", "NUMERO", "VENDEDOR", "INSTRUCAO_COBRANCA", "CENTRO_CUSTO", "PLANO_CONTAS"},
           {"1", "5", "200", "1", "1", "'1.1'"});
    titulo("CM", 200, 5, 1, 40);
    titulo("CM", 201, 5, 1, 40);
    // This title and the next each differ from the first in one field, the number 6 or the CAIXA
    // NF, and each must survive; a trigger that ignored either field would delete one of them.
    titulo("CM", 200, 6, 1, 40);
    titulo("NF", 200, 5, 1, 40);

    executa(QStringLiteral("DELETE FROM MOV_CONTRATO_MANUTENCAO WHERE EMPRESA = 1 AND NUMERO = 5"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CAIXA, CLIENTE, NUMERO FROM MOV_CONTAS_RECEBER "
                                    "ORDER BY CAIXA, CLIENTE, NUMERO")),
              (QStringList{"CM|200|6", "NF|200|5"}));
}

}  // namespace teste_gatilhos_fechamento_contrato
}  // namespace zx

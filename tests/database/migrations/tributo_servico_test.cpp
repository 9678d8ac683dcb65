// Services carry ICMS tribute 041 (not taxed by ICMS): the credit-sale step gives it to every
// service product and to every coupon item with an ISS base, on every run, and to nothing else.

#include "banco_atual_teste.h"
#include "database/migrations/passos_2017_07_cauda.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_tributo_servico {

class TributoServicoTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char* t : {"000", "041"}) {
            if (valor(QStringLiteral("SELECT COUNT(*) FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '%1'").arg(QLatin1String(t))) ==
                QLatin1String("0")) {
                insere(QStringLiteral("CAD_TRIBUTO_ICMS"), {"CADASTRO"}, {QStringLiteral("'%1'").arg(QLatin1String(t))});
            }
        }
    }
    void roda() {
        MotorAtualizacao m(db());
        atualiza_banco_2017_07_crediario(m);
        m.confirma_alteracoes_pendentes();
    }
    // The service type carries a "ç": it goes as a parameter, as the program writes it.
    void produto(int cadastro, const QString& tipo) {
        insere(QStringLiteral("CAD_PRODUTO"), {"EMPRESA", "CADASTRO", "HASH_MD5", "TRIBUTO_ICMS"},
               {"1", QString::number(cadastro), "'x'", "'000'"});
        db::Statement st(db(), "UPDATE CAD_PRODUTO SET TIPO = ? WHERE EMPRESA = 1 AND CADASTRO = ?");
        st.param(0) = tipo;
        st.param(1) = cadastro;
        st.execute();
    }
};

TEST_F(TributoServicoTest, ServicesAndIssItemsTakeTributeZeroFortyOneOnEveryRun) {
    produto(10, QStringLiteral("Prestação de Serviço"));
    produto(11, QStringLiteral("Mercadoria"));
    insere(QStringLiteral("CAD_PESSOA"), {"CADASTRO"}, {"300"});
    insere(QStringLiteral("MOV_CUPOM_FISCAL"), {"EMPRESA", "CAIXA", "ANO", "NUMERO", "CLIENTE"},
           {"1", "'001'", "2017", "1", "300"});
    const char* const bases[] = {"5", "0", "NULL"};
    int seq = 0;
    for (const char* b : bases) {
        insere(QStringLiteral("MOV_IT_CUPOM_FISCAL"),
               {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ", "PRODUTO", "BASE_ISS", "TRIBUTO_ICMS"},
               {"1", "'001'", "2017", "1", QString::number(++seq), "11", QLatin1String(b), "'000'"});
    }
    roda();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO || ':' || TRIBUTO_ICMS FROM CAD_PRODUTO WHERE EMPRESA = 1 "
                                    "AND CADASTRO IN (10, 11) ORDER BY CADASTRO"))
                  .join(u','),
              QStringLiteral("10:041,11:000"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ || ':' || TRIBUTO_ICMS FROM MOV_IT_CUPOM_FISCAL ORDER BY SEQ")).join(u','),
              QStringLiteral("1:041,2:000,3:000"));

    // A user's change is set back on the next run, for those rows only.
    executa(QStringLiteral("UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '000' WHERE EMPRESA = 1"));
    roda();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO || ':' || TRIBUTO_ICMS FROM CAD_PRODUTO WHERE EMPRESA = 1 "
                                    "AND CADASTRO IN (10, 11) ORDER BY CADASTRO"))
                  .join(u','),
              QStringLiteral("10:041,11:000"));
}

}  // namespace teste_tributo_servico
}  // namespace zx

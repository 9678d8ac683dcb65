// A second return that takes the rest of an instalment already partly written off by an earlier
// return settles it: its balance is 0, not the rounding left by the first subtraction.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"

namespace zx::test {
namespace devolucao_titulos_saldo {

class DevolucaoSaldoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        relogio = [] { return QDateTime(QDate(2024, 7, 1), QTime(9, 0)); };
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'DEVOLVIDO')");
        executa("UPDATE CAD_EMPRESA SET SITUACAO_TITULO_DEVOLUCAO = 9 WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        JanelaTest::TearDown();
    }
};

TEST_F(DevolucaoSaldoTest, ASecondReturnOfTheRestLeavesNoInstalmentOpen) {
    // 100 - 8.04 is 91.96000000000001 in floating point; the rest typed is 91.96.
    struct Caso {
        int parcelas;      // of 100 each; the first return takes 8.04 off the first
        double segunda;
        int abertas;       // instalments left with a balance
        int itens;         // discount items written by both returns
    } casos[] = {
        {1, 91.96, 0, 1},   // the whole of what is open
        {1, 100.0, 0, 1},   // more than what is open
        {2, 91.96, 1, 2},   // the rest of the first, the second left open
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.parcelas << " / " << c.segunda);
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        for (int p = 1; p <= c.parcelas; ++p) {
            executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                    "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 55, '1', " +
                    std::to_string(p) + ", '2024-06-01', '2024-07-01', 100, 100, 55)");
        }
        abate_devolucao_titulos_nota(QStringLiteral("1"), 55, 10, 8.04, 0);
        ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE SALDO > 0")),
                  QStringList{QString::number(c.parcelas)});
        abate_devolucao_titulos_nota(QStringLiteral("1"), 55, 10, c.segunda, 0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE SALDO > 0")),
                  QStringList{QString::number(c.abertas)})
            << "an instalment written off whole still counts as open";
        EXPECT_EQ(linhas(QStringLiteral("SELECT SALDO FROM MOV_CONTAS_RECEBER WHERE PARCELA = 1")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")),
                  QStringList{QString::number(c.itens)});
    }
}

}  // namespace devolucao_titulos_saldo
}  // namespace zx::test

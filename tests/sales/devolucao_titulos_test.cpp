// An authorised return written off the open titles of the sale it refers to.
#include "app/sessao.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"

namespace zx::test {
namespace devolucao_titulos {

// Each test fills the instalments with parcelas(), runs abate_devolucao_titulos_nota and then
// compares both tables as rows of text through titulos() and itens().
class DevolucaoTitulosTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // The clock is fixed so that DATA_PAGAMENTO can be compared with the literal 2024-07-01.
        relogio = [] { return QDateTime(QDate(2024, 7, 1), QTime(9, 0)); };
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (20, 'CONVENIO')");
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'DEVOLVIDO')");
        executa("UPDATE CAD_EMPRESA SET SITUACAO_TITULO_DEVOLUCAO = 9 WHERE CADASTRO = 1");
        // Runs after the inserts and the UPDATE, so that the session data is loaded with situation
        // 9 already set for returns.
        carrega_dados_sessao();
    }
    void TearDown() override {
        // relogio is a global that outlives the test, so the real clock has to be put back here.
        relogio = [] { return QDateTime::currentDateTime(); };
        JanelaTest::TearDown();
    }
    // Instalments 1.. of sale NF 1/55 under the titular, each with its value and balance.
    void parcelas(int titular, const std::vector<std::pair<double, double>>& valor_saldo) {
        // Both tables are emptied first because one test calls this several times, and rows of an
        // earlier case would show up in the next.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        int p = 0;
        for (const auto& [valor, saldo] : valor_saldo) {
            executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                    "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', " +
                    std::to_string(titular) + ", 55, '1', " + std::to_string(++p) + ", '2024-06-01', '2024-07-01', " +
                    std::to_string(valor) + ", " + std::to_string(saldo) + ", 55)");
        }
    }
    QStringList titulos() {
        // A title with no situation reads as 0, so "10|2|50|9" is client 10, instalment 2, balance
        // 50, written off, while a final 0 marks an untouched title.
        return linhas(QStringLiteral("SELECT CLIENTE, PARCELA, SALDO, COALESCE(SITUACAO_TITULO, 0) FROM "
                                     "MOV_CONTAS_RECEBER ORDER BY PARCELA"));
    }
    QStringList itens() {
        return linhas(QStringLiteral("SELECT PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, DESCONTO_CONCEDIDO, "
                                     "PERCENTUAL_DESCONTO_CONCEDIDO, FORMA_PAGAMENTO, CONTA, USUARIO_SISTEMA FROM "
                                     "MOV_IT_CONTAS_RECEBER ORDER BY PARCELA, SEQ"));
    }
};

TEST_F(DevolucaoTitulosTest, TheReturnIsTakenOffTheOpenInstalmentsInOrder) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, double>> parcelas;
        double devolucao;
        QStringList titulos;
        // An item is expected just for the instalment written off in part. A return of 150 takes
        // 100 from the first and 50 from the second, whose value is 200, so the percentage is 50 /
        // 200 = 25, not 50 / 100 of its balance.
        QStringList itens;
    } casos[] = {
        {"the whole balance",
         {{100, 100}, {100, 100}, {100, 100}},
         300,
         {"10|1|0|9", "10|2|0|9", "10|3|0|9"},
         {}},
        {"part of it",
         {{100, 100}, {200, 100}, {100, 100}},
         150,
         {"10|1|0|9", "10|2|50|9", "10|3|100|0"},
         {"2|1|2024-07-01|0|50|25|1|1|1"}},
        {"more than the balance",
         {{100, 100}, {100, 100}, {100, 100}},
         500,
         {"10|1|0|9", "10|2|0|9", "10|3|0|9"},
         {}},
        {"paid instalments are left alone",
         {{100, 0}, {100, 40}},
         40,
         {"10|1|0|0", "10|2|0|9"},
         {}},
        {"balances that add up only in cents",
         {{0.1, 0.1}, {0.2, 0.2}},
         0.3,
         {"10|1|0|9", "10|2|0|9"},
         {}},
        {"no open instalment", {{100, 0}}, 100, {"10|1|0|0"}, {}},
    };
    // In the cents case 0.3 - 0.1 gives 0.19999999999999998, less than the 0.2 still open, so an
    // unrounded subtraction would leave the second title with a balance.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        parcelas(10, c.parcelas);
        abate_devolucao_titulos_nota(QStringLiteral("1"), 55, 10, c.devolucao, 0);
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(itens(), c.itens);
    }
}

TEST_F(DevolucaoTitulosTest, TheSalesAgreementPartnerHoldsTheTitles) {
    parcelas(20, {{100, 100}});
    // The last argument names the partner holding the titles: with 20 they are found under 20
    // although the client is 10, and with 0 the client's own are used.
    abate_devolucao_titulos_nota(QStringLiteral("1"), 55, 10, 100, 20);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("20|1|0|9")});
    parcelas(10, {{100, 100}});
    abate_devolucao_titulos_nota(QStringLiteral("1"), 55, 10, 100, 0);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("10|1|0|9")});
}

TEST_F(DevolucaoTitulosTest, AnInstalmentTheDatabaseRefusesLeavesEveryTitleAsItWas) {
    parcelas(10, {{100, 100}, {100, 100}, {100, 100}});
    // IS DISTINCT FROM counts a null situation as different from 9, so the existing rows pass and
    // the refusal comes when instalment 2 is marked.
    executa("ALTER TABLE MOV_CONTAS_RECEBER ADD CONSTRAINT TESTE_RECUSA_PARCELA_2 "
            "CHECK (PARCELA <> 2 OR SITUACAO_TITULO IS DISTINCT FROM 9)");
    EXPECT_THROW(abate_devolucao_titulos_nota(QStringLiteral("1"), 55, 10, 150, 0), std::exception);
    // The 150 covers instalment 1 whole before reaching the second, so its balance of 100 here
    // shows that its write-off was undone too.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("10|1|100|0"), QStringLiteral("10|2|100|0"),
                                      QStringLiteral("10|3|100|0")}));
    EXPECT_TRUE(itens().isEmpty());
    // The failed call must also close its transaction, since the connection is shared.
    EXPECT_FALSE(dm->Firebird.inTransaction());
}

}  // namespace devolucao_titulos
}  // namespace zx::test

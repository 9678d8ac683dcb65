// A return NF-e authorised through the management window's send takes its total off the open
// titles of the sale it refers to: whole instalments first, the rest as a discount item on the
// instalment it ends in. An ordinary invoice of the same batch touches no title.

#include "gerenciar_nfe_teste.h"

#include "app/udm.h"
#include "common/relogio.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

class DevolucaoAutorizadaTest : public GerenciarNFeTest {
protected:
    void SetUp() override {
        GerenciarNFeTest::SetUp();
        relogio = [] { return QDateTime(QDate(2024, 3, 20), QTime(10, 0)); };
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'DEVOLVIDO')");
        executa("UPDATE CAD_EMPRESA SET SITUACAO_TITULO_DEVOLUCAO = 9 WHERE CADASTRO = 1");
        // Sale 1/10, authorised earlier, and its three open instalments of 100.00.
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, EMISSAO, CLIENTE, "
                "NOME_CLIENTE, STATUS, TOTAL_NOTA, FINALIDADE_EMISSAO_NFE) VALUES (1, 1, 10, 'NF', '2024-03-01', 1, "
                "'CLIENTE SP', 'NFE Autorizada', 300, 'Normal')");
        for (int p = 1; p <= 3; ++p) {
            executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                    "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 1, 10, '1', " +
                    std::to_string(p) + ", '2024-03-01', '2024-04-01', 100, 100, 10)");
        }
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        GerenciarNFeTest::TearDown();
    }
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT PARCELA, SALDO, COALESCE(SITUACAO_TITULO, 0) FROM MOV_CONTAS_RECEBER "
                                     "WHERE NUMERO = 10 ORDER BY PARCELA"));
    }
    QStringList itens() {
        return linhas(QStringLiteral("SELECT PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, DESCONTO_CONCEDIDO, "
                                     "PERCENTUAL_DESCONTO_CONCEDIDO FROM MOV_IT_CONTAS_RECEBER WHERE NUMERO = 10 "
                                     "ORDER BY PARCELA, SEQ"));
    }
};

TEST_F(DevolucaoAutorizadaTest, AnAuthorisedReturnIsTakenOffTheReferencedSalesOpenTitles) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    // Invoice 1 returns 150.00 of sale 10; invoice 2 is an ordinary sale of the same batch.
    nota(1, QStringLiteral("NFE Gerada"), 7);
    nota(2, QStringLiteral("NFE Gerada"), 7);
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET FINALIDADE_EMISSAO_NFE = 'Devolução', TOTAL_NOTA = 150 WHERE NUMERO = 1");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET FINALIDADE_EMISSAO_NFE = 'Normal' WHERE NUMERO = 2");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML, "
            "SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) VALUES (1, 1, 1, 1, 'X', 1, 10)");
    auto j = janela();
    Driver d(j.get());
    // Send; then no printing and no notice.
    messages().answers = {true, false, false};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO < 10 ORDER BY 1")),
              (QStringList{QStringLiteral("1|NFE Autorizada"), QStringLiteral("2|NFE Autorizada")}))
        << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("1|0|9"), QStringLiteral("2|50|9"), QStringLiteral("3|100|0")}));
    EXPECT_EQ(itens(), QStringList{QStringLiteral("2|1|2024-03-20|0|50|50")});
    EXPECT_FALSE(dm->Firebird.inTransaction());
}

}  // namespace
}  // namespace zx::test

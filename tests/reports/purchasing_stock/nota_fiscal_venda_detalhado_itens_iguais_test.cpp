// A product item and a service item of one invoice may agree in every printed column (sequence,
// code, description, unit, quantity, value, total): they are two items sold, and the invoice's
// total, its quantity and the grand total count both.

#include "app/udm.h"
#include "platform/db/statement.h"
#include "vendas_teste.h"

#include <QString>

#include <string>

namespace zx::test {
namespace nota_fiscal_venda_itens_iguais_teste {

using vendas_teste::marca;
using vendas_teste::numero;

const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_detalhado");

class NotaVendaItensIguaisTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                "VALUES (1, '5.102.00', 'VENDA', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (31, 'ANA CLIENTE', '2')");
        executa(R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, NOME_CLIENTE,
  NOME_CONTATO, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, VALOR_FRETE, VALOR_DESCONTO,
  FINALIDADE_EMISSAO_NFE, NATUREZA_OPERACAO_01, ESTADO_CLIENTE)
  VALUES (1, 1, 501, '2024-03-10', 31, 'ANA CLIENTE', 'CONTATO', 'NFE Autorizada', '1', '1', 4, 1, '1',
  '5.102.00', 'SP'))sql");
        // The same sequence, code, texts and figures in each kind of item.
        executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                "UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, NATUREZA_OPERACAO) "
                "VALUES (1, 1, 501, 1, 700, 'MONTAGEM', 'UN', 2, 15, 0, 30, '5.102.00')");
        executa("INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, DESCRICAO_SERVICO, "
                "UNIDADE_SERVICO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL) "
                "VALUES (1, 1, 501, 1, 700, 'MONTAGEM', 'UN', 2, 15, 0, 30)");
    }
};

// Both items print and count, plain and by customer, in either order: 4 + 30 + 30 − 1.
TEST_F(NotaVendaItensIguaisTest, AProductAndAServiceAlikeInEveryColumnAreBothCounted) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const bool cliente : {false, true}) {
        for (const bool numerica : {true, false}) {
            SCOPED_TRACE(std::string(cliente ? "by customer" : "plain") + (numerica ? ", numeric" : ", alphabetic"));
            d.clica(QStringLiteral("btnlimpar"));
            d.clica(cliente ? QStringLiteral("cbagrupar_cliente") : QStringLiteral("cbagrupar_nenhum"));
            marca(d, numerica ? QStringLiteral("cbordem_numerica") : QStringLiteral("cbordem_alfabetica"), true);
            const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
            ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
            EXPECT_EQ(texto.count(QStringLiteral("MONTAGEM")), 2) << texto.toStdString();
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Total da Nota ==>"), numero(4, 3),
                                                       reais(63)})))
                << texto.toStdString();
            if (cliente) {
                EXPECT_TRUE(texto.contains(
                    linha_impressa({QStringLiteral("ANA CLIENTE ==>"), numero(4, 3), reais(63)})))
                    << texto.toStdString();
            }
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), numero(4, 3), reais(63)})))
                << texto.toStdString();
        }
    }
}

}  // namespace nota_fiscal_venda_itens_iguais_teste
}  // namespace zx::test

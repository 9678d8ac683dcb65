// A product item and a service item of one invoice under the same code, with the same quantity
// and value: two sales of the route's load, both added to its line.

#include "app/udm.h"
#include "platform/db/statement.h"
#include "relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QLocale>
#include <QString>

namespace zx::test {
namespace carga_por_rota_itens_iguais_teste {

const QString kTela = QStringLiteral("frmrel_carga_por_rota");

// Sets up the smallest case where two sales differ only in their table and SEQ. A merge that
// dropped equal rows would print 2,000 and 30,00 in place of 4,000 and 60,00.
class CargaPorRotaItensIguaisTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so without this
        // check the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // '2' marks the operation as billing; invoices under one marked '1' stay out of the load.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                "VALUES (1, '5.102', 'VENDA', '2')");
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'ROTA LESTE')");
        // One product row serves both items, since the service item below also carries code 501.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (1, 501, 'INSTALACAO', 'UN')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR) VALUES (21, 'ANA VENDEDORA', '2')");
        // CLI_ROTA puts the sale on route 5; without it the load would print under the group with
        // no route.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_ROTA) VALUES (31, 'CLIENTE LESTE', '2', 5)");
        executa(R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, VENDEDOR, STATUS,
  NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR)
  VALUES (1, 1, 701, '2025-03-10', 31, 21, 'Faturada', '5.102', '1', '1'))sql");
        executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, "
                "TOTAL) VALUES (1, 1, 701, 1, 501, 2, 15, 30)");
        // Repeats the product item's code, quantity, value and total on purpose; SEQ 2 is its own.
        executa("INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, QUANTIDADE, VALOR, "
                "TOTAL) VALUES (1, 1, 701, 2, 501, 2, 15, 30)");
    }
};

// The route's one line holds both: 4 units worth 60,00, in either order.
TEST_F(CargaPorRotaItensIguaisTest, AProductAndAServiceAlikeUnderOneCodeAreBothLoaded) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const char* ordem : {"cbordem_numerica", "cbordem_alfabetica"}) {
        SCOPED_TRACE(ordem);
        // The window stays open for both passes, so each starts from the cleared state, which
        // ticks "Alfabética". The check below then clicks only a box still unticked.
        d.clica(QStringLiteral("btnlimpar"));
        if (!d.controle<QCheckBox>(QLatin1String(ordem))->isChecked()) {
            d.clica(QLatin1String(ordem));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        // Gives "4,000", the sum of 2 + 2.
        const QString quatro = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(4.0, 'f', 3);
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("501"), QStringLiteral("INSTALACAO"),
                                                   QStringLiteral("UN"), quatro, reais(60)})))
            << texto.toStdString();
        // With a single product line, the route's footer and the general total must repeat its
        // sums.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("ROTA LESTE ==>"), quatro, reais(60)})))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), quatro, reais(60)})))
            << texto.toStdString();
    }
}

}  // namespace carga_por_rota_itens_iguais_teste
}  // namespace zx::test

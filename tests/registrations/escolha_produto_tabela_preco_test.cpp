// The product choice's found-product globals after a search that finds nothing, and the columns
// of the price-table lookup.

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "registrations/consultas/busca_produto.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QTableView>

#include <functional>

namespace zx {
namespace {

using test::Driver;

// Runs product searches against a small fixed catalogue, with scripts playing the user in the
// choice window, and then checks the globals through which a search reports its result. Those
// globals outlive each search, so a case first fills them with an inactive product and then runs
// one that finds nothing. The price-table test shares only the setup: it opens its lookup and
// compares visible headers and cells. The setup must finish before any search, since it also
// reloads the session from the company row.
class EscolhaProdutoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Barcode and supplier rows go before the products they belong to. Starting from empty
        // tables means a search can meet only the products added below.
        executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        executa("DELETE FROM CAD_PRODUTO");
        executa("DELETE FROM MOV_IT_TABELA_PRECO_VENDA");
        executa("DELETE FROM MOV_TABELA_PRECO_VENDA");
        // Two products under one reference, the second inactive; two under one barcode.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO) "
                "VALUES (1, 123, 'PARAFUSO', 'UN', 'R1', '1')");
        // Product 125 carries the inactive mark '2' and shares R1 with the active 123, so a search
        // by R1 has to ask which one is meant.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO) "
                "VALUES (1, 125, 'ARRUELA', 'UN', 'R1', '2')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO) "
                "VALUES (1, 124, 'PORCA', 'PC', 'R2', '1')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
                "VALUES (1, 123, 1, '7890000000999')");
        // The same barcode on 123 and 124 makes that search open a choice, which the cancelling
        // cases need.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
                "VALUES (1, 124, 1, '7890000000999')");
        executa("UPDATE CAD_EMPRESA SET GRAVA_ESPELHO_XML_COMPRA = '1' WHERE CADASTRO = 1");
        // Comes after the company UPDATE so that the session is loaded from the changed row.
        carrega_dados_sessao();
        // A global, so a value left by an earlier test would otherwise carry over.
        codigo_produto_xml_importado.clear();
    }
};

// After an inactive product was found, a search that ends with no product must not leave the
// inactive mark behind: the purchase XML link window shows "Inativo" from it beside empty fields.
TEST_F(EscolhaProdutoTest, ASearchThatFindsNothingLeavesNoInactiveMarkOfThePreviousProduct) {
    // Down moves from the first row to the second, which must be 125, the inactive product.
    const std::function<void(Driver&)> segunda = [](Driver& p) {
        p.tecla(Qt::Key_Down);
        p.clica(QStringLiteral("btnconfirmar"));
    };
    const std::function<void(Driver&)> cancela = [](Driver& p) { p.clica(QStringLiteral("btncancelar")); };
    const std::function<void(Driver&)> esc = [](Driver& p) { p.tecla(Qt::Key_Escape); };
    struct Caso {
        const char* nome;
        std::function<bool()> busca;
        std::function<void(Driver&)> roteiro;
    };
    const Caso casos[] = {
        {"choice cancelled", [] { return consultas::busca_produto_por_codigo_barra(QStringLiteral("7890000000999")); },
         cancela},
        {"choice left with Esc", [] { return consultas::busca_produto_por_codigo_barra(QStringLiteral("7890000000999")); },
         esc},
        {"unknown code", [] { return consultas::busca_produto_por_codigo(QStringLiteral("999")); }, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Repeated in every pass, because the previous case left the globals blank and the checks
        // below would then pass without proving anything. A failed ASSERT inside the lambda leaves
        // only the lambda, so the two ASSERTs after it are what stop the test.
        test::comJanelas([] { ASSERT_TRUE(consultas::busca_produto_por_referencia(QStringLiteral("R1"))); }, {segunda});
        ASSERT_EQ(codigo_produto_encontrado, QStringLiteral("125"));
        ASSERT_TRUE(inativo_produto_encontrado);
        // Starts as true so that a search that never ran fails the check too.
        bool achou = true;
        std::vector<std::function<void(Driver&)>> roteiros;
        // The unknown code opens no choice and its script is an empty std::function. Calling one
        // throws, so it is kept out of the list.
        if (c.roteiro) {
            roteiros.push_back(c.roteiro);
        }
        test::comJanelas([&] { achou = c.busca(); }, roteiros);
        EXPECT_FALSE(achou);
        EXPECT_EQ(codigo_produto_encontrado, QString());
        EXPECT_FALSE(inativo_produto_encontrado);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

// The price-table lookup shows number, issue date and description, in that order.
TEST_F(EscolhaProdutoTest, ThePriceTableLookupShowsNumberIssueDateAndDescription) {
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO, INATIVO) "
            "VALUES (1, 1, '2024-03-05', 'TABELA VAREJO', '1')");
    auto j = abre(QStringLiteral("frmcons_tabela_preco_venda"));
    Driver d(j.get());
    ASSERT_TRUE(j);
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    ASSERT_TRUE(grade);
    QStringList titulos;
    QStringList linha;
    // Goes through the columns in model order and skips the hidden ones, so both lists hold just
    // what the user sees; an extra visible column would fail the comparison.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (grade->isColumnHidden(c)) {
            continue;
        }
        titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
        // Trimmed so that padding in a cell does not count as a difference.
        linha << grade->model()->index(0, c).data().toString().trimmed();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Número"), QStringLiteral("Emissão"),
                                    QStringLiteral("Descrição da Tabela")}));
    // The stored 2024-03-05 must appear day first, as 05/03/2024.
    EXPECT_EQ(linha, (QStringList{QStringLiteral("1"), QStringLiteral("05/03/2024"), QStringLiteral("TABELA VAREJO")}));
}

}  // namespace
}  // namespace zx

// The D-1 report's product lookup lists the server's products, whatever source the last window
// (the till, on a workstation that runs it) left for the lookups.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/consultas/consultas.h"
#include "relatorio_vendas_teste.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace zx::test {
namespace nota_fiscal_d_consulta_produto_teste {

// Adds to the sales report fixture what the product lookup needs: the lookup screens and one
// product of company 1.
class D1ConsultaProdutoTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it is
        // checked again here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        consultas::registra_telas();
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 501, 'PRODUTO 501')");
    }
};

TEST_F(D1ConsultaProdutoTest, TheProductLookupOpensOnTheServersRows) {
    auto j = criaTela(QStringLiteral("frmrel_nota_fiscal_venda_d_detalhado"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // Ticked once, outside the loop, since a second click would untick the filter.
    d.clica(QStringLiteral("cbfiltrar_produto"));
    struct Caso {
        const char* como;
        std::function<void()> abre;
    };
    const Caso casos[] = {
        {"speed button", [&] { d.clica(QStringLiteral("sbproduto")); }},
        {"F4 in the code", [&] {
             d.foca(QStringLiteral("edtproduto"));
             d.tecla(Qt::Key_F4);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // Set again on each pass: the first lookup leaves "Servidor" behind, and the F4 case could
        // then pass without setting anything.
        origem_dados = QStringLiteral("Frente Caixa");
        QString origem_aberta;
        // The source is copied while the lookup is open, so a later change on closing cannot
        // affect the check.
        const QStringList abertas =
            comJanelas(c.abre, {[&origem_aberta](Driver&) { origem_aberta = origem_dados; }});
        // Exactly one window must open; with none, origem_aberta stays empty and the next check
        // fails too.
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_produto")});
        EXPECT_EQ(origem_aberta, QStringLiteral("Servidor"));
    }
}

}  // namespace nota_fiscal_d_consulta_produto_teste
}  // namespace zx::test

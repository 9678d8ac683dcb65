// What the buyer is told to buy when the available stock is zero or below it: the whole base,
// never the base plus what is missing, with its cost; such a stock adds nothing to the totals.
// Read back from the preview's PDF.

#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"

#include <QLocale>

#include <algorithm>
#include <iterator>
#include <vector>

namespace zx::test {
namespace sugestao_ponto_reposicao_teste {

const QString kTela = QStringLiteral("frmrel_estoque_produto_ponto_reposicao");

// Matches the report's number format: thousands dots, a decimal comma and three places, so -4
// becomes "-4,000" and 1234.5 becomes "1.234,500".
QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// Available stock is not a field; it is estoque minus empenhado, as for product 23: -1 - 3 = -4.
struct Produto {
    int codigo;
    const char* descricao;
    double estoque, empenhado, minimo, maximo, custo;
};
// Available 2, 0, -4 and 9; every one below its maximum, the first three below their minimum.
const Produto kProdutos[] = {
    {21, "AREIA", 10, 8, 5, 20, 3},
    {22, "BRITA", 0, 0, 5, 20, 2},
    {23, "CIMENTO", -1, 3, 5, 20, 1.5},
    {24, "DUTO", 9, 0, 5, 20, 1},
};

class SugestaoPontoReposicaoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // The return inside the base SetUp leaves only that method, so the check is repeated here
        // to keep the inserts from running after a failed or skipped setup.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const Produto& p : kProdutos) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, "
                "INATIVO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, "
                "ESTOQUE_EMPENHADO, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, PRECO_CUSTO, CUSTO_MEDIO) "
                "VALUES "
                "(1, :C, :D, 'UN', '2', '1', '1', '1', :E, :EM, :MI, :MA, :CU, :CU)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("E") = p.estoque;
            st.param("EM") = p.empenhado;
            st.param("MI") = p.minimo;
            st.param("MA") = p.maximo;
            // One value fills both PRECO_CUSTO and CUSTO_MEDIO, so the expected cost is the same
            // whichever of the two the report reads.
            st.param("CU") = p.custo;
            st.execute();
        }
    }
};

TEST_F(SugestaoPontoReposicaoTest, NoStockLeftSuggestsTheWholeBase) {
    struct Linha {
        int codigo;
        double sugestao;  // the total is the cost times it
    };
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        std::vector<Linha> linhas;
        // Given by hand because a plain sum would be wrong: on the minimum, 2 + 0 - 4 is -2, but
        // the negative stock counts as zero and the total is 2.
        double estoque;  // the grand stock total
    };
    // The suggestion is the base minus the available stock, with negative stock taken as zero: 21
    // gets 5 - 2 = 3, and 23 gets 5, not 9. Product 24 is above its minimum, so it appears there
    // only when all products are listed, with 5 - 9 = -4, which lowers the totals.
    const Caso casos[] = {
        {"minimum", {}, {{21, 3}, {22, 5}, {23, 5}}, 2},
        {"maximum", {"cbsugestao_estoque_maximo"}, {{21, 18}, {22, 20}, {23, 20}, {24, 11}}, 11},
        {"every product on the minimum",
         {"cblistar_todos_produtos"},
         {{21, 3}, {22, 5}, {23, 5}, {24, -4}},
         11},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        // The window is shared by all cases, so this box must be off before each one. A click
        // toggles it, hence the test for "2" first.
        if (d.texto(QStringLiteral("cblistar_todos_produtos")) == QLatin1String("2")) {
            d.clica(QStringLiteral("cblistar_todos_produtos"));
        }
        for (const char* caixa : c.cliques) {
            d.clica(QLatin1String(caixa));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        double sugestoes = 0;
        double totais = 0;
        for (const Linha& l : c.linhas) {
            // The result is dereferenced unchecked, so every code in casos must exist in
            // kProdutos.
            const Produto& p =
                *std::find_if(std::begin(kProdutos), std::end(kProdutos),
                              [&l](const Produto& x) { return x.codigo == l.codigo; });
            // The row shows the real available stock, -4,000 for product 23, though the grand
            // total leaves it out.
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QString::number(p.codigo), QString::fromLatin1(p.descricao), QStringLiteral("UN"),
                 quantidade(p.estoque - p.empenhado), quantidade(p.maximo), quantidade(p.minimo),
                 quantidade(l.sugestao), quantidade(p.custo), reais(p.custo * l.sugestao)},
                true)))
                << p.codigo << "\n"
                << texto.toStdString();
            sugestoes += l.sugestao;
            totais += p.custo * l.sugestao;
        }
        // The row checks only prove presence; the product count and sums here also expose an
        // unexpected extra row.
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("%1 Produtos").arg(c.linhas.size()),
                            QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(c.estoque),
                            quantidade(sugestoes), reais(totais)},
                           true)))
            << texto.toStdString();
    }
}

}  // namespace sugestao_ponto_reposicao_teste
}  // namespace zx::test

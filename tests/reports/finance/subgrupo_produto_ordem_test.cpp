// The order the product subgroups print in, through the window: groups and subgroups by their
// descriptions or by their codes, and "Limpar" bringing the listing and order choices back.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>

#include <string>

namespace zx::test {
namespace subgrupo_produto_ordem_teste {

// Prints the subgroup window under each order and compares where the descriptions fall in the
// text. The fixture seeds two groups with two subgroups each, opens the window and keeps it with
// its driver for the test body. The helper posicoes turns the expected sequence into offsets and
// crescente tells whether they rise, which is how both tests judge the order. The second test
// moves the choices away from their first values, clears them and prints again.
const QString kTela = QStringLiteral("frmrel_subgrupo_produto");

class SubgrupoProdutoOrdemTest : public RelatorioFinanceiroTest {
protected:
    // The rows are written before the window is opened. A failure or skip in the base leaves
    // `janela` and `d` null, which TearDown copes with.
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Both tables are emptied so that the groups and subgroups printed are the ones written
        // below.
        executa("DELETE FROM CAD_SUBGRUPO_PRODUTO");
        executa("DELETE FROM CAD_GRUPO_PRODUTO");
        // Codes and descriptions run in opposite orders, so each order shows which it followed.
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'ZINCO')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'AREIA')");
        subgrupo(1, 10, "TELHA");
        subgrupo(1, 11, "CALHA");
        subgrupo(2, 20, "GROSSA");
        subgrupo(2, 21, "FINA");
        janela = criaTela(kTela);
        d = std::make_unique<Driver>(janela.get());
    }
    // The driver holds a plain pointer to the window, so it goes first, and both go before the
    // base takes down what they run on. Resetting a null pointer does nothing, so this also works
    // after a SetUp that stopped early.
    void TearDown() override {
        d.reset();
        janela.reset();
        RelatorioFinanceiroTest::TearDown();
    }
    // Writes an active subgroup of company 1 (INATIVO '1'), the kind the window lists by its first
    // choice.
    void subgrupo(int grupo, int codigo, const char* descricao) {
        db::Statement st(banco(),
                         "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                         "GRUPO_PRODUTO, INATIVO) VALUES (1, :C, :D, :G, '1')");
        st.param("C") = codigo;
        st.param("D") = QString::fromLatin1(descricao);
        st.param("G") = grupo;
        st.execute();
    }
    QCheckBox* caixa(const char* nome) {
        return d->controle<QCheckBox>(QString::fromLatin1(nome));
    }
    // Where each text first appears in the printout, in the order given; -1 when missing.
    static std::vector<qsizetype> posicoes(const QString& texto, const QStringList& itens) {
        // Each search starts at the top of the text, not after the item before, so an item out of
        // order gets its true, smaller offset instead of -1.
        std::vector<qsizetype> v;
        for (const QString& i : itens) {
            v.push_back(texto.indexOf(i));
        }
        return v;
    }
    // True when the offsets rise strictly and none is missing: {5, 20, 31} passes, {5, 31, 20} and
    // {5, -1, 31} fail. An empty list passes.
    static bool crescente(const std::vector<qsizetype>& v) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i] < 0 || (i > 0 && v[i] <= v[i - 1])) {
                return false;
            }
        }
        return true;
    }
    std::unique_ptr<QDialog> janela;
    // Points into `janela`. Declared after it, so it is also destroyed before it.
    std::unique_ptr<Driver> d;
};

TEST_F(SubgrupoProdutoOrdemTest, AlphabeticOrderFollowsDescriptionsAndNumericTheCodes) {
    struct Caso {
        const char* ordem;
        QStringList sequencia;
    };
    // Each group is followed by its own subgroups, so the order is tested at both levels: by
    // description AREIA (2) brings FINA (21) and GROSSA (20); by code ZINCO (1) brings TELHA (10)
    // and CALHA (11).
    const Caso casos[] = {
        {"cbordem_alfabetica",
         {QStringLiteral("AREIA"), QStringLiteral("FINA"), QStringLiteral("GROSSA"),
          QStringLiteral("ZINCO"), QStringLiteral("CALHA"), QStringLiteral("TELHA")}},
        {"cbordem_numerica",
         {QStringLiteral("ZINCO"), QStringLiteral("TELHA"), QStringLiteral("CALHA"),
          QStringLiteral("AREIA"), QStringLiteral("GROSSA"), QStringLiteral("FINA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        // Ticking one order unticks the other.
        caixa(c.ordem)->setChecked(true);
        // The two bools add up as integers; 0 or 2 would mean the boxes don't exclude each other,
        // and the printout would prove nothing about the order.
        ASSERT_EQ(caixa("cbordem_alfabetica")->isChecked() + caixa("cbordem_numerica")->isChecked(),
                  1);
        const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(crescente(posicoes(texto, c.sequencia))) << texto.toStdString();
    }
}

// "Limpar" gives back the first choices: active subgroups in alphabetical order, no group
// filter, and the focus on the group's box.
TEST_F(SubgrupoProdutoOrdemTest, ClearingBringsBackTheFirstChoices) {
    // Every choice checked below is first moved from its initial value, otherwise "Limpar" could
    // do nothing and still pass.
    d->clica(QStringLiteral("cbfiltrar_grupo"));
    d->digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("2"));
    d->tecla(Qt::Key_Return);
    d->clica(QStringLiteral("cbordem_numerica"));
    // Unlike the two orders, the listing boxes may be ticked together, so both are set.
    caixa("cblistar_subgrupo_ativo")->setChecked(false);
    caixa("cblistar_subgrupo_inativo")->setChecked(true);
    d->clica(QStringLiteral("btnlimpar"));
    EXPECT_FALSE(caixa("cbfiltrar_grupo")->isChecked());
    EXPECT_TRUE(caixa("cblistar_subgrupo_ativo")->isChecked());
    EXPECT_FALSE(caixa("cblistar_subgrupo_inativo")->isChecked());
    EXPECT_TRUE(caixa("cbordem_alfabetica")->isChecked());
    EXPECT_FALSE(caixa("cbordem_numerica")->isChecked());
    EXPECT_EQ(d->texto(QStringLiteral("edtgrupo_produto")), QString());
    EXPECT_EQ(d->focado(), QStringLiteral("cbfiltrar_grupo"));
    const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
    // Finding both groups shows the filter on group 2 is gone, as ZINCO would otherwise give -1;
    // AREIA ahead of ZINCO shows the order is by description again.
    EXPECT_TRUE(crescente(posicoes(texto, {QStringLiteral("AREIA"), QStringLiteral("ZINCO")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do SubGrupo dos Produtos Ativos")));
}

}  // namespace subgrupo_produto_ordem_teste
}  // namespace zx::test

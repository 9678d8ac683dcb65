// The chart of accounts filtered on an account of each level: the accounts listed are worked
// out here from the codes written, and compared with the result and the printed count.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>

#include <string>

namespace zx::test {
namespace plano_contas_niveis_teste {

struct Conta {
    const char* codigo;
    const char* descricao;
    const char* tipo;
};

// A branch with every level filled, an analytic account with an account under it, and
// neighbours on each side of each range.
const Conta kContas[] = {
    {"01.  .  .  .   ", "RECEITAS", "Sintético"},
    {"01.02.  .  .   ", "VENDAS", "Sintético"},
    {"01.02.03.  .   ", "BALCAO", "Sintético"},
    {"01.02.03.04.   ", "CAIXA", "Sintético"},
    {"01.02.03.04.005", "DINHEIRO", "Sintético"},
    {"01.02.03.04.006", "CARTAO", "Analítico"},
    {"01.02.03.05.   ", "PIX", "Analítico"},
    {"01.02.04.  .   ", "ATACADO", "Sintético"},
    {"01.03.  .  .   ", "ALUGUEIS", "Analítico"},
    {"01.03.01.  .   ", "ALUGUEL SALA", "Sintético"},
    {"02.  .  .  .   ", "DESPESAS", "Sintético"},
};

class PlanoContasNiveisTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("DELETE FROM CAD_PLANO_CONTAS");
        for (const Conta& c : kContas) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                             "INATIVO, TIPO_LANCAMENTO_FINANCEIRO) VALUES (1, :C, :D, :T, '1', "
                             "'Crédito')");
            st.param("C") = QString::fromLatin1(c.codigo);
            st.param("D") = QString::fromLatin1(c.descricao);
            st.param("T") = QString::fromUtf8(c.tipo);
            st.execute();
        }
        janela = criaTela(QStringLiteral("frmrel_plano_contas"));
        d = std::make_unique<Driver>(janela.get());
    }
    void TearDown() override {
        d.reset();
        janela.reset();
        RelatorioFinanceiroTest::TearDown();
    }
    QStringList listadas() {
        auto* r = dynamic_cast<forms::JanelaRelatorio*>(janela.get());
        QStringList v;
        for (r->query1().first(); !r->query1().eof(); r->query1().next()) {
            v << r->query1().fieldByName("PC_DESCRICAO").asString();
        }
        return v;
    }
    std::unique_ptr<QDialog> janela;
    std::unique_ptr<Driver> d;
};

// A non-analytic account takes every account from its code up to its code with the first blank
// level and all after it filled with nines; an analytic one, itself alone, whatever its level.
TEST_F(PlanoContasNiveisTest, EachLevelOfTheAccountEndsItsRangeWithNines) {
    d->controle<QCheckBox>(QStringLiteral("cbordem_numerica"))->setChecked(true);
    d->clica(QStringLiteral("cbfiltrar_plano_contas"));
    struct Caso {
        const char* digitado;
        const char* ate;  // the upper bound; the lower one is the account's code
        const char* descricao;
    };
    const Caso casos[] = {
        {"01.02.03", "01.02.03.99.999", "BALCAO"},
        {"01.02.03.04", "01.02.03.04.999", "CAIXA"},
        {"01.02.03.04.005", "01.02.03.04.005", "DINHEIRO"},  // fifth level: itself
        {"01.02.03.05", "01.02.03.05.   ", "PIX"},           // analytic
        {"01.03", "01.03.  .  .   ", "ALUGUEIS"},            // analytic above another
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        d->digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.digitado));
        d->tecla(Qt::Key_Return);
        ASSERT_EQ(d->texto(QStringLiteral("edtdescricao_plano_contas")),
                  QString::fromLatin1(c.descricao));
        std::string de;
        for (const Conta& conta : kContas) {
            if (conta.descricao == std::string(c.descricao)) {
                de = conta.codigo;
            }
        }
        QStringList esperadas;
        for (const Conta& conta : kContas) {
            if (de <= conta.codigo && std::string(conta.codigo) <= c.ate) {
                esperadas << QString::fromLatin1(conta.descricao);
            }
        }
        const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(listadas(), esperadas);
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("%1 Plano de Contas").arg(esperadas.size())}, true)))
            << texto.toStdString();
    }
}

}  // namespace plano_contas_niveis_teste
}  // namespace zx::test

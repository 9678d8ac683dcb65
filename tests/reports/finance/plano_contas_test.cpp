// The chart of accounts through its window: the accounts are written here, and what each choice
// must list, in which order and under which title is worked out from them and compared with the
// printout read back from the PDF of the preview.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace zx::test {
namespace plano_contas_teste {

const QString kTela = QStringLiteral("frmrel_plano_contas");

struct Conta {
    const char* codigo;
    const char* descricao;
    const char* tipo;
    const char* inativo;  // "1" active, "2" inactive
    const char* lancamento;
};

// Descriptions in another order than the codes.
const Conta kContas[] = {
    {"01.  .  .  .   ", "RECEITAS", "Sintético", "1", "Crédito"},
    {"01.01.  .  .   ", "VENDAS", "Sintético", "1", "Crédito"},
    {"01.01.01.  .   ", "MERCADORIAS", "Sintético", "2", "Crédito"},
    {"01.01.01.01.001", "BALCAO", "Analítico", "1", "Crédito"},
    {"01.02.  .  .   ", "ALUGUEIS RECEBIDOS", "Sintético", "2", "Crédito"},
    {"01.99.99.99.999", "ULTIMA RECEITA", "Analítico", "1", "Crédito"},
    {"02.  .  .  .   ", "DESPESAS", "Sintético", "1", "Débito"},
    {"02.01.  .  .   ", "AGUA E LUZ", "Analítico", "2", "Débito"},
};

class PlanoContasTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Only the accounts written here; another company's account is never listed.
        executa("DELETE FROM CAD_PLANO_CONTAS");
        for (const Conta& c : kContas) {
            conta(1, c);
        }
        conta(2, {"01.01.  .  .   ", "DE OUTRA EMPRESA", "Sintético", "1", "Crédito"});
        janela = criaTela(kTela);
        d = std::make_unique<Driver>(janela.get());
    }
    void TearDown() override {
        d.reset();
        janela.reset();
        RelatorioFinanceiroTest::TearDown();
    }
    void conta(int empresa, const Conta& c) {
        db::Statement st(
            banco(),
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
            "TIPO_LANCAMENTO_FINANCEIRO) VALUES (:E, :C, :D, :T, :I, :L)");
        st.param("E") = empresa;
        st.param("C") = QString::fromLatin1(c.codigo);
        st.param("D") = QString::fromLatin1(c.descricao);
        st.param("T") = QString::fromUtf8(c.tipo);
        st.param("I") = QString::fromLatin1(c.inativo);
        st.param("L") = QString::fromUtf8(c.lancamento);
        st.execute();
    }
    void marca(const char* nome, bool marcado) {
        d->controle<QCheckBox>(QString::fromLatin1(nome))->setChecked(marcado);
    }
    // The descriptions the result holds, in its order.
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

// Only one of the listing boxes limits the accounts and names the title; both or neither list
// every account under the plain title. The count line follows what was listed.
TEST_F(PlanoContasTest, TheListingBoxesChooseTheAccountsAndTheTitle) {
    struct Caso {
        bool ativos, inativos;
        const char* titulo;
        const char* inativo;  // the only INATIVO listed; nullptr: every account
    };
    const Caso casos[] = {
        {true, false, "Relatório do Plano de Contas Ativo", "1"},
        {false, true, "Relatório do Plano de Contas Inativo", "2"},
        {true, true, "Relatório do Plano de Contas", nullptr},
        {false, false, "Relatório do Plano de Contas", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        marca("cblistar_ativo", c.ativos);
        marca("cblistar_inativo", c.inativos);
        const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QString::fromUtf8(c.titulo)}, true)));
        EXPECT_EQ(texto.contains(QStringLiteral("Contas Ativo")),
                  c.titulo == std::string("Relatório do Plano de Contas Ativo"));
        EXPECT_EQ(texto.contains(QStringLiteral("Contas Inativo")),
                  c.titulo == std::string("Relatório do Plano de Contas Inativo"));
        int n = 0;
        for (const Conta& conta : kContas) {
            const bool listada = !c.inativo || std::string(conta.inativo) == c.inativo;
            n += listada;
            EXPECT_EQ(texto.contains(linha_impressa(
                          {QString::fromLatin1(conta.descricao), QString::fromUtf8(conta.tipo),
                           QString::fromUtf8(conta.lancamento)},
                          true)),
                      listada)
                << conta.descricao;
        }
        EXPECT_TRUE(
            texto.contains(linha_impressa({QStringLiteral("%1 Plano de Contas").arg(n)}, true)))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("DE OUTRA EMPRESA")));
        EXPECT_FALSE(texto.contains(QStringLiteral("G.E.R.A.L")));
    }
}

// "Numérica" orders by code; "Alfabética", and neither box, by description.
TEST_F(PlanoContasTest, TheOrderFollowsTheCodeOrTheDescription) {
    marca("cblistar_ativo", false);
    std::vector<const Conta*> contas;
    for (const Conta& c : kContas) {
        contas.push_back(&c);
    }
    const auto ordem = [&contas](bool numerica) {
        std::vector<const Conta*> v = contas;
        std::sort(v.begin(), v.end(), [numerica](const Conta* a, const Conta* b) {
            return numerica ? std::string(a->codigo) < b->codigo
                            : std::string(a->descricao) < b->descricao;
        });
        QStringList nomes;
        for (const Conta* c : v) {
            nomes << QString::fromLatin1(c->descricao);
        }
        return nomes;
    };
    struct Caso {
        bool numerica, alfabetica;
    };
    for (const Caso& c : {Caso{true, false}, Caso{false, true}, Caso{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.numerica << c.alfabetica);
        marca("cbordem_numerica", c.numerica);
        marca("cbordem_alfabetica", c.alfabetica);
        EXPECT_EQ(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); },
                             {[](Driver& p) { p.clica(QStringLiteral("btnsair")); }}),
                  QStringList{QStringLiteral("frmDestino")});
        EXPECT_EQ(listadas(), ordem(c.numerica));
    }
}

// An account takes the accounts under it: the count line equals the accounts the test finds
// in the range, and the filter band names the account as stored.
TEST_F(PlanoContasTest, AnAccountListsTheAccountsUnderIt) {
    marca("cblistar_ativo", false);
    d->clica(QStringLiteral("cbfiltrar_plano_contas"));
    struct Caso {
        const char* digitado;
        const char* de;
        const char* ate;
        const char* descricao;
    };
    const Caso casos[] = {
        {"01", "01.  .  .  .   ", "01.99.99.99.999", "RECEITAS"},
        {"01.01", "01.01.  .  .   ", "01.01.99.99.999", "VENDAS"},
        {"01.01.01.01.001", "01.01.01.01.001", "01.01.01.01.001", "BALCAO"},
        {"02.01", "02.01.  .  .   ", "02.01.  .  .   ", "AGUA E LUZ"},  // analytic
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        d->digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(c.digitado));
        d->tecla(Qt::Key_Return);
        EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_plano_contas")),
                  QString::fromLatin1(c.descricao));
        int n = 0;
        for (const Conta& conta : kContas) {
            n += std::string(c.de) <= conta.codigo && std::string(conta.codigo) <= c.ate;
        }
        const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(
            texto.contains(linha_impressa({QStringLiteral("%1 Plano de Contas").arg(n)}, true)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("Plano Contas ==>"), QString::fromLatin1(c.de),
                            QStringLiteral("- ") + QString::fromLatin1(c.descricao)},
                           true)))
            << texto.toStdString();
    }
    // A code of no account stops "Filtrar" with the field's message.
    d->digita(QStringLiteral("edtplano_contas"), QStringLiteral("03"));
    EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Plano de Contas não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d->focado(), QStringLiteral("edtplano_contas"));
}

// F4 opens the chart's lookup, which answers the account as its code text; F3 the chart's
// registration.
TEST_F(PlanoContasTest, TheAccountIsLookedUpByItsCodeText) {
    d->clica(QStringLiteral("cbfiltrar_plano_contas"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_plano_contas"), 0,
                                QStringLiteral("01.01.01.01.001"));
        d->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(d->texto(QStringLiteral("edtplano_contas")), QStringLiteral("01.01.01.01.001"));
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_plano_contas")), QStringLiteral("BALCAO"));
    TelaSubstituta cadastro(QStringLiteral("frmcad_plano_contas"));
    d->foca(QStringLiteral("edtplano_contas"));
    d->tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(zx::titulo_tela_atual, QStringLiteral("Relatório do Plano de Contas"));
}

}  // namespace plano_contas_teste
}  // namespace zx::test

// The report of products without movement: "Limpar" clears the months and the reference filters
// too (afterwards nothing narrows the list by sales, their boxes and fields are off), and the two
// order boxes are one choice (clearing one ticks the other, and the list follows it).

#include "common/relogio.h"
#include "forms/relatorio.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

// Opens the report window over a small product table with the clock held at 15 March 2024, works
// its boxes and buttons through a Driver, and compares the descriptions left in the window's query
// with the expected rows. The fixture inserts its products and the sale before it opens the
// window, and both tests read their rows through the same helper. Each test keeps one window for
// its whole table of cases, so a case begins with "Limpar": a click on a box toggles the state it
// finds.
class SemMovimentacaoLimparTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        relogio = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, PRECO_CUSTO, "
                "PRECO_VENDA) VALUES (1, 1, 'ALFA', 'UN', '1', 10, 2, 3)");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, PRECO_CUSTO, "
                "PRECO_VENDA) VALUES (1, 2, 'BETA', 'UN', '1', 5, 1, 2)");
        // BETA sold in the current month: any "no sales since" filter leaves it out.
        executa("INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, ANO, MES, PRODUTO, QUANTIDADE, TOTAL) "
                "VALUES (1, 2024, 3, 2, 1, 10)");
        j_ = abre(QStringLiteral("frmrel_estoque_produto_sem_movimentacao"));
    }
    // The window goes before the base fixture is torn down. The clock is a global, so without
    // putting it back later tests would still run in March 2024.
    void TearDown() override {
        j_.reset();
        relogio = [] { return QDateTime::currentDateTime(); };
        test::CadastroTest::TearDown();
    }
    // Clicks "Filtrar" and then walks the window's own query from its first row, so the list keeps
    // the report's order. A query that is not open gives an empty list.
    QStringList filtra(Driver& d) {
        test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        QStringList r;
        auto& q = static_cast<forms::JanelaRelatorio&>(*j_).query1();
        if (q.active()) {
            for (q.first(); !q.eof(); q.next()) {
                r << q.fieldByName("DESCRICAO").asString();
            }
        }
        return r;
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(SemMovimentacaoLimparTest, LimparTakesOffTheMonthsAndTheReference) {
    const struct {
        const char* caixa;
        const char* campo;  // shown while ticked
    } casos[] = {{"cbfiltrar_meses", "edtmeses_sem_movimentacao"}, {"cbfiltrar_referencia", "edtano_referencia"}};
    Driver d(j_.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        EXPECT_FALSE(d.controle<QWidget>(QLatin1String(c.campo))->isHidden());
        // The names are compared as text; == on the two char pointers would compare addresses.
        if (QLatin1String(c.caixa) == QLatin1String("cbfiltrar_meses")) {
            d.digita(QStringLiteral("edtmeses_sem_movimentacao"), QStringLiteral("0"));
        } else {
            // The month list counts from zero, so index 2 is March. With 2024 this gives the same
            // start month as 0 months back from the fixed clock, and both cases expect the same
            // row.
            d.controle<QComboBox>(QStringLiteral("cbmes_referencia"))->setCurrentIndex(2);
            d.digita(QStringLiteral("edtano_referencia"), QStringLiteral("2024"));
        }
        EXPECT_EQ(filtra(d), QStringList{QStringLiteral("ALFA")});

        // This second "Limpar" is the one under test: it runs while the filter is ticked and
        // filled in.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_FALSE(d.controle<QCheckBox>(QLatin1String(c.caixa))->isChecked());
        EXPECT_TRUE(d.controle<QWidget>(QLatin1String(c.campo))->isHidden());
        EXPECT_EQ(filtra(d), (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA")}));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

TEST_F(SemMovimentacaoLimparTest, TheOrderBoxesAreOneChoice) {
    // AAA has the highest code but the first name, so the two orders differ; ALFA and BETA alone
    // would come out the same either way.
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, ESTOQUE, PRECO_CUSTO, "
            "PRECO_VENDA) VALUES (1, 3, 'AAA', 'UN', '1', 1, 1, 1)");
    const QStringList alfabetica{QStringLiteral("AAA"), QStringLiteral("ALFA"), QStringLiteral("BETA")};
    const QStringList numerica{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("AAA")};
    const struct {
        const char* caso;
        std::vector<const char*> clica;  // boxes clicked after "Limpar"
        bool numerica;
    } casos[] = {
        {"after Limpar", {}, false},
        {"clearing Alfabética ticks Numérica", {"cbalfabetica"}, true},
        {"ticking Numérica clears Alfabética", {"cbnumerica"}, true},
        {"clearing Numérica ticks Alfabética", {"cbnumerica", "cbnumerica"}, false},
    };
    Driver d(j_.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        d.clica(QStringLiteral("btnlimpar"));
        // Two clicks on one box tick it and clear it again, so the last case passes through the
        // numeric order and must end in the alphabetical one.
        for (const char* caixa : c.clica) {
            d.clica(QLatin1String(caixa));
        }
        EXPECT_EQ(d.controle<QCheckBox>(QStringLiteral("cbnumerica"))->isChecked(), c.numerica);
        EXPECT_EQ(d.controle<QCheckBox>(QStringLiteral("cbalfabetica"))->isChecked(), !c.numerica);
        EXPECT_EQ(filtra(d), c.numerica ? numerica : alfabetica);
    }
}

}  // namespace
}  // namespace zx

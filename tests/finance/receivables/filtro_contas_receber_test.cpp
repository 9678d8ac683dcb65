// The title filter dialog: each option's expression and checks through its keys, and the
// expression applied to a real title list comparing dates as dates.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/ui/modelo_grade.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace filtro_receber {

// Opens the title filter through scripted windows and checks what it leaves in the global
// filtro_relatorio, which carries its result. The helper filtra serves the first two tests: it
// plants a known value, drains old messages, runs the script and returns the messages shown. The
// table kCasosFiltro gives the first test one window per row, while the second follows labels and
// visible boxes as the option changes. The last test starts from the title list instead and
// presses its filter button in a nested comJanelas, to see the expression applied to stored rows.
class FiltroContasReceberTest : public ContasReceberTest {
protected:
    // Opens the filter, lets `roteiro` work it and answers the messages shown and whether it
    // was still open when the script ended.
    QStringList filtra(const std::function<void(Driver&)>& roteiro, bool* aberta = nullptr) {
        // No case expects this value, so a window that leaves the global untouched can be told
        // apart from one that clears it.
        filtro_relatorio = QStringLiteral("ANTES");
        // Drops messages left by an earlier window, which would otherwise be counted in the list
        // returned below.
        mensagens();
        comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_filtro"), nullptr); },
                   {[&](Driver& d) {
                       roteiro(d);
                       // Visibility is read as the script's last step, after the button that may
                       // have closed the window; the second test passes no pointer and skips it.
                       if (aberta) {
                           *aberta = d.janela()->isVisible();
                       }
                   }});
        return mensagens();
    }
};

// Null and empty dates differ: a null one is not typed at all, as in the F3 and F4 rows, while ""
// is typed into its box to stand for a missing date.
struct CasoFiltro {
    const char* nome;
    int tecla;
    bool emissao;  // "Filtrar por" set to "Emissão"
    const char* inicial;
    const char* final_;
    const char* filtro;    // filtro_relatorio afterwards
    // Null marks a case that must be accepted, and only then is `filtro` compared.
    const char* mensagem;  // shown instead, the window left open
};

// clang-format off
const CasoFiltro kCasosFiltro[] = {
    {"period by due date", Qt::Key_F2, false, "20/12/2024", "10/01/2025",
     "VENCIMENTO >= '20/12/2024' AND VENCIMENTO <= '10/01/2025'", nullptr},
    {"period by issue date", Qt::Key_F2, true, "01/06/2024", "30/06/2024",
     "EMISSAO >= '01/06/2024' AND EMISSAO <= '30/06/2024'", nullptr},
    {"to fall due: from today", Qt::Key_F3, false, nullptr, nullptr, "VENCIMENTO >= '20/06/2024'", nullptr},
    {"overdue: before today", Qt::Key_F4, false, nullptr, nullptr, "VENCIMENTO < '20/06/2024'", nullptr},
    {"due up to a date", Qt::Key_F5, false, "30/06/2024", nullptr, "VENCIMENTO <= '30/06/2024'", nullptr},
    {"a due period without a valid start", Qt::Key_F2, false, "31/02/2024", "10/01/2025", "",
     "Data do Vencimento Inicial não Informado ou Inválido. Verifique..."},
    {"a due period without an end", Qt::Key_F2, false, "20/12/2024", "", "",
     "Data do Vencimento Final não Informado ou Inválido. Verifique..."},
    {"an issue period without a start", Qt::Key_F2, true, "", "30/06/2024", "",
     "Data da Emissão Inicial não Informado ou Inválido. Verifique..."},
    {"an issue period with an impossible end", Qt::Key_F2, true, "01/06/2024", "32/06/2024", "",
     "Data da Emissão Final não Informado ou Inválido. Verifique..."},
    {"due up to without a date", Qt::Key_F5, false, "", nullptr, "",
     "Data do Vencimento não Informado ou Inválido. Verifique..."},
};
// clang-format on

TEST_F(FiltroContasReceberTest, EachOptionBuildsItsExpressionOrRefusesTheDateItNeeds) {
    // The F3 and F4 rows type no date, so the 20/06/2024 they expect comes from the clock that the
    // fixture's SetUp holds at kHoje.
    for (const CasoFiltro& c : kCasosFiltro) {
        SCOPED_TRACE(c.nome);
        bool aberta = false;
        const QStringList m = filtra(
            [&](Driver& d) {
                // The option comes before the dates because it decides which boxes are on screen;
                // F5, for instance, hides edtdata_final.
                d.tecla(c.tecla);
                if (c.emissao) {
                    d.foca(QStringLiteral("cbfiltrar_por"));
                    d.tecla(Qt::Key_Down);
                    // Confirms that one step down reached the issue date, so that a changed item
                    // order shows up here and not as a puzzling expression later.
                    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltrar_por"))->currentText(),
                              QStringLiteral("Emissão"));
                }
                if (c.inicial) {
                    d.digita(QStringLiteral("edtdata_inicial"), QString::fromUtf8(c.inicial));
                }
                if (c.final_) {
                    d.digita(QStringLiteral("edtdata_final"), QString::fromUtf8(c.final_));
                }
                d.clica(QStringLiteral("btnfiltrar"));
            },
            &aberta);
        if (c.mensagem) {
            EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(aberta) << "a refused date leaves the window open";
            // A refusal must also wipe the planted "ANTES", so that a caller never applies a
            // filter from an earlier use.
            EXPECT_EQ(filtro_relatorio, QString());
        } else {
            EXPECT_EQ(m, QStringList());
            EXPECT_FALSE(aberta);
            EXPECT_EQ(filtro_relatorio, QString::fromUtf8(c.filtro));
        }
    }
}

TEST_F(FiltroContasReceberTest, TheDatesShownFollowTheOptionAndLeavingOrClearingHandsNothingBack) {
    filtra([](Driver& d) {
        EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_final")));
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbldata_inicial"))->text(), QStringLiteral("Vencto Inicial"));
        d.foca(QStringLiteral("cbfiltrar_por"));
        d.tecla(Qt::Key_Down);
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbldata_inicial"))->text(), QStringLiteral("Emissão Inicial"));
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbldata_final"))->text(), QStringLiteral("Emissão Final"));
        // Pressed while the issue date is still chosen: the label must return to the due date,
        // since this option has no choice of field and hides the combo.
        d.tecla(Qt::Key_F5);
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbldata_inicial"))->text(), QStringLiteral("Vencto Até"));
        EXPECT_FALSE(d.visivel(QStringLiteral("edtdata_final")));
        EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltrar_por")));
        d.tecla(Qt::Key_F3);
        EXPECT_FALSE(d.visivel(QStringLiteral("edtdata_inicial")));
        d.clica(QStringLiteral("btnsair"));
    });
    EXPECT_EQ(filtro_relatorio, QString());

    // A second window, because the first was left through btnsair; this one is left with Escape,
    // so both ways out are covered.
    filtra([](Driver& d) {
        d.tecla(Qt::Key_F4);
        d.clica(QStringLiteral("btnlimpar"));
        // Read inside the script, before the window closes, so the empty value cannot be credited
        // to the Escape that follows.
        EXPECT_EQ(filtro_relatorio, QString());
        EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_final"))) << "Limpar goes back to the period";
        d.tecla(Qt::Key_Escape);
    });
    EXPECT_EQ(filtro_relatorio, QString());
}

// The period crosses a month and a year end: as text, '05/01/2025' would fall before
// '20/12/2024'.
TEST_F(FiltroContasReceberTest, APeriodAcrossTheYearEndKeepsTheTitlesDueInsideIt) {
    // Titles 3 and 4 sit on the two limits, 6 and 5 one day outside them, 1 well inside, and 2 in
    // January of the wrong year. Compared as text the period would keep nothing, since no text is
    // both at least '20/12/2024' and at most '10/01/2025'.
    const std::pair<int, QDate> titulos[] = {
        {1, QDate(2025, 1, 5)},  {2, QDate(2024, 1, 15)}, {3, QDate(2024, 12, 20)},
        {4, QDate(2025, 1, 10)}, {5, QDate(2025, 1, 11)}, {6, QDate(2024, 12, 19)},
    };
    for (const auto& [numero, venc] : titulos) {
        TituloTeste t;
        t.numero = numero;
        t.vencimento = venc;
        titulo(t);
    }
    // The titles above keep the default customer of TituloTeste, 12, which is the one selected
    // here.
    cliente_selecionado = kCliente;
    QStringList antes, depois;
    // Reads the field from the grid's model as a date and formats it here, so the result does not
    // hang on how the grid displays the column.
    const auto vencimentos = [](Driver& d) {
        auto* modelo = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model());
        QStringList l;
        for (int i = 0; i < modelo->rowCount(); ++i) {
            l << modelo->valor(i, "VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
        }
        return l;
    };
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
               {[&](Driver& d) {
                   antes = vencimentos(d);
                   // The filter opens on top of the list, so its script runs in an inner
                   // comJanelas; the list is read again only after that returns.
                   comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); },
                              {[](Driver& f) {
                                  f.tecla(Qt::Key_F2);
                                  f.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("20/12/2024"));
                                  f.digita(QStringLiteral("edtdata_final"), QStringLiteral("10/01/2025"));
                                  f.clica(QStringLiteral("btnfiltrar"));
                              }});
                   depois = vencimentos(d);
                   d.clica(QStringLiteral("btnsair"));
               }});
    // The order is by due date and not by number: title 2 comes first and title 1, due 05/01/2025,
    // fourth.
    EXPECT_EQ(antes, QStringList({"15/01/2024", "19/12/2024", "20/12/2024", "05/01/2025", "10/01/2025", "11/01/2025"}));
    // Both limits belong to the period, so 20/12/2024 and 10/01/2025 stay while 19/12/2024 and
    // 11/01/2025 drop out.
    EXPECT_EQ(depois, QStringList({"20/12/2024", "05/01/2025", "10/01/2025"}));
}

}  // namespace filtro_receber
}  // namespace zx::test

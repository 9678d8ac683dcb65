// One table of interest cases, worked out by the shared rule and read from every window that
// shows a title's days late, interest and current balance: the receivables list, the
// settlement header it opens, the title selection and the person history.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "common/juros_titulo.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "registrations/pessoa/historico_pessoa.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

#include <optional>

namespace zx::test {
namespace juros_janelas {

// Runs one table of title cases against the interest calculation itself and then against four
// windows, so that the same days late, interest and balance must come out of each. For each case
// the fixture empties the receivables table, stores one title, sets the company's rate and grace
// and fixes the clock; then the windows are opened one after another. What they show is reduced to
// three display strings and compared with the table's strings. Most inputs reach the windows
// through globals and the database, so these have to be in place before a window is created.
struct CasoJuros {
    const char* nome;
    QDate hoje;
    QDate vencimento;
    QDate ultimo;  // empty: never paid
    double saldo;
    double taxa;
    int carencia;
    int cliente;
    bool convenio;  // an agreement's title: listed nowhere
    const char* atraso;
    const char* juros;
    const char* saldo_atual;
};

// Days late, interest and balance as a grid shows them.
struct Mostrado {
    QString atraso;
    QString juros;
    QString saldo;
    bool operator==(const Mostrado&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Mostrado. Without it a failed comparison could not print the three texts side by side.
void PrintTo(const Mostrado& m, std::ostream* os) {
    *os << m.atraso.toStdString() << " | " << m.juros.toStdString() << " | " << m.saldo.toStdString();
}

std::vector<CasoJuros> casos() {
    const QDate h = ContasReceberTest::kHoje;
    const int maria = ContasReceberTest::kCliente;
    return {
        {"31 days, never paid", h, h.addDays(-31), {}, 100, 2, 5, maria, false, "31", "2,07", "102,07"},
        {"grace of 31 days", h, h.addDays(-31), {}, 100, 2, 31, maria, false, "31", "0,00", "100,00"},
        {"partly paid 10 days late, seen 5 days later: no grace", h, h.addDays(-15), h.addDays(-5), 60, 2, 30, maria,
         false, "5", "0,20", "60,20"},
        {"paid in full", h, h.addDays(-15), h.addDays(-10), 0, 2, 5, maria, false, "5", "0,00", "0,00"},
        {"customer charged no interest", h, h.addDays(-31), {}, 100, 2, 5, ContasReceberTest::kIsento, false, "31",
         "0,00", "100,00"},
        {"due Saturday, seen Monday", QDate(2024, 6, 3), QDate(2024, 6, 1), {}, 100, 3, 0, maria, false, "2", "0,20",
         "100,20"},
        {"February of a leap year", QDate(2024, 3, 1), QDate(2024, 2, 28), {}, 100, 2, 0, maria, false, "2", "0,13",
         "100,13"},
        {"February of a common year", QDate(2023, 3, 1), QDate(2023, 2, 28), {}, 100, 2, 0, maria, false, "1",
         "0,07", "100,07"},
        {"over the new year", QDate(2025, 1, 2), QDate(2024, 12, 31), {}, 100, 2, 0, maria, false, "2", "0,13",
         "100,13"},
        {"agreement title", h, h.addDays(-31), {}, 100, 2, 5, maria, true, "", "", ""},
    };
}

// Two decimals with a comma and no thousands separator: 1234.5 gives "1234,50".
QString reais(double v) {
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

class JurosJanelasTest : public ContasReceberTest {
protected:
    // A fatal failure in the base SetUp merely returns from that function, so it has to be asked
    // for here before the database is used.
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pessoa::registra_historico_pessoa();
        // The replacement drops the callback it is given, so no tick can run it while a grid is
        // being read.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);
    }
    void TearDown() override {
        // These globals outlive the test object, so they are put back before the base class cleans
        // up.
        inicia_tique_contas_receber = nullptr;
        pessoa_historico = 0;
        ContasReceberTest::TearDown();
    }

    // Leaves exactly one title in the table, so a grid shows one row or none. Rate and grace go to
    // the company's row and the date to the clock, because the windows take no such arguments.
    void prepara(const CasoJuros& c) {
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        empresa("TAXA_JUROS_MENSAL = " + std::to_string(c.taxa) +
                ", DIAS_ATRAZO_TAXA_JUROS_MENSAL = " + std::to_string(c.carencia));
        // The date is copied into the lambda, so the clock does not depend on the case staying
        // alive.
        relogio = [d = c.hoje] { return QDateTime(d, QTime(10, 0)); };
        TituloTeste t;
        t.cliente = c.cliente;
        t.vencimento = c.vencimento;
        t.ultimo_pagamento = c.ultimo;
        t.saldo = c.saldo;
        titulo(t);
        if (c.convenio) {
            // The update needs no WHERE because the table holds just the title stored above.
            executa("UPDATE MOV_CONTAS_RECEBER SET CONVENIO = 13");
        }
        mensagens();
    }

    // Finds a column by its visible heading. A missing heading is recorded as a failure, but the
    // reading goes on with column 0, so the comparison that follows may fail as well.
    static int coluna(QAbstractItemModel* m, const QString& titulo) {
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo) {
                return c;
            }
        }
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return 0;
    }
    // The rows of a grid: days late, interest and balance under the window's own column titles.
    static std::vector<Mostrado> grade(Driver& d, const QString& nome, const QString& atraso) {
        // The days column is passed in because its heading differs between the windows: "Atraso",
        // "Atrazo" and "Dias Atraso".
        QAbstractItemModel* m = d.controle<QTableView>(nome)->model();
        const int a = coluna(m, atraso), j = coluna(m, QStringLiteral("Juros Atual")),
                  s = coluna(m, QStringLiteral("Saldo"));
        std::vector<Mostrado> r;
        for (int l = 0; l < m->rowCount(); ++l) {
            r.push_back({m->index(l, a).data().toString(), m->index(l, j).data().toString(),
                         m->index(l, s).data().toString()});
        }
        return r;
    }
    // The result is a whole list, so comparing it also checks the number of rows: none for an
    // agreement's title, one for the others.
    static std::vector<Mostrado> esperado(const CasoJuros& c) {
        if (c.convenio) {
            return {};
        }
        return {{QString::fromLatin1(c.atraso), QString::fromLatin1(c.juros), QString::fromLatin1(c.saldo_atual)}};
    }
};

TEST_F(JurosJanelasTest, EveryWindowShowsWhatTheSharedRuleWorksOut) {
    for (const CasoJuros& c : casos()) {
        SCOPED_TRACE(c.nome);
        prepara(c);
        // A paid title needs another list or filter in three of the windows below.
        const bool pago = c.saldo <= 0;

        if (!c.convenio) {
            // The calculation receives a rate and knows no customer, so the exemption is expressed
            // here as rate 0. The windows have to find it out from the customer.
            const double taxa = c.cliente == kIsento ? 0 : c.taxa;
            const JurosTitulo r = calcula_juros_titulo(c.saldo, c.vencimento, c.ultimo, c.hoje, taxa, c.carencia);
            // The extra parentheses keep the commas inside the braces from being read as further
            // macro arguments.
            EXPECT_EQ((Mostrado{QString::number(r.dias_atrazo), reais(r.juros_atual), reais(r.saldo_atual)}),
                      esperado(c).front())
                << "shared rule";
        }

        {
            TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), c.cliente);
            auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
            j->show();
            QCoreApplication::processEvents();
            Driver d(j.get());
            // The key chooses which titles are listed: the paid case is looked for under F9, the
            // others under F7.
            d.tecla(pago ? Qt::Key_F9 : Qt::Key_F7);
            EXPECT_EQ(grade(d, QStringLiteral("dbgcontas_receber"), QStringLiteral("Atraso")), esperado(c))
                << "receivables window";
            if (!c.convenio) {
                // "Baixar" on the row: the settlement's header works the same out.
                auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
                g->setCurrentIndex(g->model()->index(0, 0));
                QCoreApplication::processEvents();
                // Stays empty unless the script below runs, which tells a settlement that never
                // opened from one that shows blank fields.
                std::optional<Mostrado> cabecalho;
                const QStringList abertas =
                    comJanelas([&] { d.clica(QStringLiteral("btnbaixar")); },
                               {[&](Driver& b) {
                                   cabecalho = Mostrado{b.texto(QStringLiteral("edtdias_atrazo")),
                                                        b.texto(QStringLiteral("edtjuros_atual")),
                                                        b.texto(QStringLiteral("edtsaldo_atual"))};
                               }});
                EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_receber_baixa_titulo")});
                ASSERT_TRUE(cabecalho.has_value());
                EXPECT_EQ(*cabecalho, esperado(c).front()) << "settlement header";
            }
        }

        // The selection lists only what is still owed.
        cliente_selecionado = c.cliente;
        std::vector<Mostrado> selecao;
        comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), nullptr); },
                   {[&](Driver& d) { selecao = grade(d, QStringLiteral("dbgcontas_receber"), QStringLiteral("Atrazo")); }});
        // Two cases expect an empty list here: the paid title and the agreement's title.
        EXPECT_EQ(selecao, pago ? std::vector<Mostrado>{} : esperado(c)) << "title selection";

        {
            // Set before the window is created, since the history is told its person through this
            // global alone.
            pessoa_historico = c.cliente;
            auto j = criaTela(QStringLiteral("frmcons_historico_pessoa"));
            j->show();
            QCoreApplication::processEvents();
            Driver d(j.get());
            if (pago) {
                // The paid title is expected once the view is switched to all receivables.
                d.clica(QStringLiteral("rbtodos_receber"));
            }
            EXPECT_EQ(grade(d, QStringLiteral("dbgcontas_receber"), QStringLiteral("Dias Atraso")), esperado(c))
                << "person history";
        }
    }
}

}  // namespace juros_janelas
}  // namespace zx::test

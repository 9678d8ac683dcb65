// The credit bureau through the receivables window's menu: a title sent and taken out, the
// customer's mark kept in the title's save, and the letters handed to the text-mode printing.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// What the text-mode printing window was asked to print: the action and the title key and
// code handed over.
struct CartaPedida {
    QString acao;
    int numero = 0;
    int parcela = 0;
    QString codigo;
};

// Opens the receivables window on seeded titles, triggers its bureau menu items and reads the
// result back from three places: the title's bureau columns, the customer's CLI_SPC and the
// letters collected in cartas. Questions get their answers from a queue set beforehand, and
// prompts are served by scripts in the order in which they open.
class SpcTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // The replacement drops the callback it is given, so no periodic work runs in the
        // receivables window while a test is changing rows.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        // The printing window stands in here, keeping the title key each of its two actions was handed.
        registerScreen(QStringLiteral("frmimprimir_dos"), [this](QWidget* pai) {
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(QStringLiteral("frmimprimir_dos"));
            auto* l = new QVBoxLayout(d.get());
            for (const char* nome : {"btnenviar_titulo_spc_por_cliente", "btnretirar_titulo_spc_por_cliente"}) {
                auto* b = new QPushButton(d.get());
                b->setObjectName(QString::fromLatin1(nome));
                l->addWidget(b);
                QObject::connect(b, &QPushButton::clicked, [this, nome] {
                    // The globals are copied at the moment of the click, as later steps may change
                    // them. Capturing nome as a pointer is sound because it points to a string
                    // literal, which outlives the loop.
                    cartas.push_back({QString::fromLatin1(nome), numero_documento, parcela_titulo, texto_retorno});
                });
            }
            return d;
        });
        mensagens();
    }
    void TearDown() override {
        // The registered factory holds a pointer to this fixture, so it has to go before the
        // fixture does.
        unregisterScreen(QStringLiteral("frmimprimir_dos"));
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }

    std::unique_ptr<QDialog> abre() {
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        // Lets work queued by show() finish before a test touches the grid.
        QCoreApplication::processEvents();
        return j;
    }

    // Puts the cursor on the title numbered `numero` and runs the menu item.
    static QStringList menu(Driver& d, int numero, const char* item, std::vector<std::function<void(Driver&)>> roteiros) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        int linha = -1;
        for (int l = 0; l < g->model()->rowCount(); ++l) {
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                // The column is found by its caption, so the search does not depend on the order
                // of the grid's columns.
                if (g->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Número") &&
                    g->model()->data(g->model()->index(l, c)).toString() == QString::number(numero)) {
                    linha = l;
                }
            }
        }
        // A fatal assertion cannot be used in a function that returns a value. The check therefore
        // just records the failure, and the next line falls back to row 0 to keep the index valid.
        EXPECT_GE(linha, 0) << "title " << numero << " listed";
        g->setCurrentIndex(g->model()->index(std::max(linha, 0), 0));
        // Gives the window a chance to react to the new current row before the menu item acts on
        // it.
        QCoreApplication::processEvents();
        auto* acao = d.janela()->findChild<QAction*>(QString::fromLatin1(item));
        // Returns the windows that opened while the item ran, which lets a caller compare them
        // with its scripts.
        return comJanelas([acao] { acao->trigger(); }, std::move(roteiros));
    }

    // DATA_ENTRADA_SPC|TITULO_IMPRESSO_ENTRADA_SPC|DATA_SAIDA_SPC|TITULO_IMPRESSO_SAIDA_SPC of a title.
    QString spc(int numero) {
        // An empty column comes back as "<null>", so "no date" can be told from a stored value.
        // value(0) gives an empty text when the title does not exist, instead of failing on the
        // index.
        return linhas(QStringLiteral("SELECT DATA_ENTRADA_SPC, TITULO_IMPRESSO_ENTRADA_SPC, DATA_SAIDA_SPC, "
                                     "TITULO_IMPRESSO_SAIDA_SPC FROM MOV_CONTAS_RECEBER WHERE NUMERO = %1")
                          .arg(numero))
            .value(0);
    }
    // "2" marks a customer as listed at the bureau and "1" as not listed.
    QString cliSpc() { return linhas(QStringLiteral("SELECT CLI_SPC FROM CAD_PESSOA WHERE CADASTRO = 12")).value(0); }

    std::vector<CartaPedida> cartas;
};

// The exit date typed into the input prompt.
std::function<void(Driver&)> dataSaida(const char* data) {
    // Keeps the bare pointer, so the text must outlive the returned script; the callers pass
    // literals. The digits are day, month and year without separators: "25062024" is stored as
    // 2024-06-25.
    return [data](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(data));
        p.clica(QStringLiteral("btnok"));
    };
}

TEST_F(SpcTest, SendingListsAPendingTitleOnTheCalculationDate) {
    struct Caso {
        const char* nome;
        double saldo;
        const char* antes;           // SQL run on title 1 before the window opens
        const char* aberta;          // SQL run once the window lists the title
        const char* data_futura;     // typed in "6 - Calcular Juros com Data Futura"; empty: none
        // The length matters as well as the values, because the test also demands exactly as many
        // questions as there are answers here.
        std::deque<bool> respostas;  // send?, print?
        bool trava;                  // another workstation holds the title's row
        const char* gravado;         // the bureau's columns afterwards
        const char* cli_spc;
        const char* mensagem;        // the first message after the menu item, "" none but the questions
        int cartas;
    };
    // A paid title is refused before any question. The two cases that fail at the save still ask
    // both questions, then store nothing, leave the customer unmarked and print no letter. In the
    // second bureau column, 1 stands for an entry without a letter and 2 for one with it.
    const std::vector<Caso> casos = {
        {"paid title refused", 0, "", "", "", {}, false, "<null>|<null>|<null>|<null>", "1",
         "Atenção: Esse Título já se encontra Liquidado. Impossível Enviar ao SPC", 0},
        {"answered no", 100, "", "", "", {false}, false, "<null>|<null>|<null>|<null>", "1", "", 0},
        {"sent without the letter", 100, "", "", "", {true, false}, false, "2024-06-20|1|<null>|<null>", "2", "", 0},
        {"sent again: later date, exit cleared", 100,
         "UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-05-02', TITULO_IMPRESSO_ENTRADA_SPC = '2', "
         "DATA_SAIDA_SPC = '2024-06-01', TITULO_IMPRESSO_SAIDA_SPC = '2'",
         "", "", {true, true}, false, "2024-06-20|2|<null>|<null>", "2", "", 1},
        {"future calculation date", 100, "", "", "30/06/2024", {true, false}, false, "2024-06-30|1|<null>|<null>", "2", "",
         0},
        {"settled elsewhere after listing", 100, "", "UPDATE MOV_CONTAS_RECEBER SET SALDO = 0", "", {true, true}, false,
         "<null>|<null>|<null>|<null>", "1", "Atenção: Esse Título já se encontra Liquidado. Impossível Enviar ao SPC",
         0},
        {"refused save marks no one", 100, "", "", "", {true, true}, true, "<null>|<null>|<null>|<null>", "1",
         "Atenção: O Registro de Contas a Receber está sendo Alterado por outro Usuário", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Titles, the customer's mark and the collected letters all survive an iteration, so each
        // case sets them back.
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("UPDATE CAD_PESSOA SET CLI_SPC = '1' WHERE CADASTRO = 12");
        cartas.clear();
        TituloTeste t;
        t.saldo = c.saldo;
        titulo(t);
        if (*c.antes) {
            executa(c.antes);
        }
        auto j = abre();
        Driver d(j.get());
        d.tecla(Qt::Key_F9);  // every title, the paid one too
        if (*c.data_futura) {
            // The date given here replaces the current one as calculation date, and the entry date
            // follows it: 2024-06-30 in place of 2024-06-20.
            comJanelas([&] { d.janela()->findChild<QAction*>(QStringLiteral("mnijuros_data_futura"))->trigger(); },
                       {[&](Driver& f) {
                           f.digita(QStringLiteral("edtdata_futura"), QString::fromLatin1(c.data_futura));
                           f.clica(QStringLiteral("btnok"));
                       }});
        }
        // Runs after the grid has been filled, so the window still shows a balance of 100 while
        // the database holds 0. The refusal then has to come from reading the row again.
        if (*c.aberta) {
            executa(c.aberta);
        }
        std::unique_ptr<db::Connection> outra;
        // Declared after the connection so that it is destroyed first, as it refers to that
        // connection.
        std::unique_ptr<db::Transaction> trava;
        if (c.trava) {
            outra = std::make_unique<db::Connection>(banco().params());
            outra->connect();
            trava = std::make_unique<db::Transaction>(*outra);
            trava->start();
            // Writes the balance back unchanged: no data differs, but the open transaction holds
            // the row until the rollback.
            db::Statement(*outra, "UPDATE MOV_CONTAS_RECEBER SET SALDO = SALDO WHERE NUMERO = 1", trava.get()).execute();
        }
        mensagens();
        messages().answers = c.respostas;
        menu(d, 1, "mnienviar_spc", {});
        const QStringList m = mensagens();
        if (trava) {
            trava->rollback();
        }
        EXPECT_EQ(spc(1), QString::fromLatin1(c.gravado));
        EXPECT_EQ(cliSpc(), QString::fromLatin1(c.cli_spc));
        EXPECT_EQ(static_cast<int>(cartas.size()), c.cartas);
        for (const CartaPedida& p : cartas) {
            EXPECT_EQ(p.acao, QStringLiteral("btnenviar_titulo_spc_por_cliente"));
            EXPECT_EQ(p.numero, 1);
            EXPECT_EQ(p.parcela, 1);
        }
        // Questions and notices arrive in one list. They are parted by prefix, so a case can
        // expect questions and still demand that no notice came.
        const QStringList perguntas = m.filter(QStringLiteral("Confirmação:"));
        const QStringList outras = QStringList(m).filter(QRegularExpression(QStringLiteral("^(?!Confirmação:)")));
        if (*c.mensagem) {
            // Fatal, because the next line takes the first element and an empty list has none.
            ASSERT_FALSE(outras.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(outras.first().startsWith(QString::fromUtf8(c.mensagem))) << outras.first().toStdString();
        } else {
            EXPECT_TRUE(outras.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(perguntas.size(), static_cast<qsizetype>(c.respostas.size()));
        // The window shows what was stored: the red notice follows the customer's mark.
        EXPECT_EQ(d.visivel(QStringLiteral("lblspc")), QString::fromLatin1(c.cli_spc) == QLatin1String("2"));
    }
}

TEST_F(SpcTest, RemovalDatesTheTitleOutAndFreesTheCustomerOnlyWhenNoneStaysListed) {
    struct Caso {
        const char* nome;
        int outro_listado;                    // 0: title 2 is not at the bureau
        std::deque<bool> respostas;           // remove?, print?
        // An empty text means that no prompt is expected, so no script is queued for one.
        const char* data;                     // typed exit date; empty: no prompt
        std::function<void(Driver&)> codigos; // the codes window's script; empty: not opened
        const char* gravado;                  // title 1's bureau columns afterwards
        const char* cli_spc;
        const char* codigo_impresso;          // null: no letter
        const char* mensagem;
    };
    // The list counts from 0, so row 2 is the third entry, which must be the code 14 text expected
    // in the letter. The check box is what later shows up as imprime_valor_recebido_parcial.
    const auto escolhe = [](Driver& c) {
        auto* lista = c.controle<QListWidget>(QStringLiteral("lbcodigos"));
        EXPECT_EQ(lista->currentRow(), 0) << "the first code is proposed";
        lista->setCurrentRow(2);
        c.clica(QStringLiteral("chkimprime_valor_parcial"));
        c.clica(QStringLiteral("btnselecionar"));
    };
    // Leaves without choosing a code. The exit date and the printed mark 2 are expected all the
    // same, but no letter is.
    const auto sai = [](Driver& c) { c.clica(QStringLiteral("btnsair")); };
    // The customer's mark goes back to 1 when no other title is listed and stays 2 while title 2
    // is. 31 February is no date, so that case stores nothing and keeps the mark.
    const std::vector<Caso> casos = {
        {"last listed title out", 0, {true, false}, "25062024", {}, "2024-06-01|2|2024-06-25|1", "1", nullptr, ""},
        {"another title still listed", 2, {true, false}, "25062024", {}, "2024-06-01|2|2024-06-25|1", "2", nullptr, ""},
        {"letter with a code", 0, {true, true}, "25062024", escolhe, "2024-06-01|2|2024-06-25|2", "1",
         "14 - Liquidou Através do Advogado ou em Juízo", ""},
        {"codes closed with Sair", 0, {true, true}, "25062024", sai, "2024-06-01|2|2024-06-25|2", "1", nullptr, ""},
        {"not a date", 0, {true}, "31022024", {}, "2024-06-01|2|<null>|<null>", "2", nullptr,
         "Atenção: Data da Saída no SPC não Informado ou Inválido. Verifique..."},
        {"answered no", 0, {false}, "", {}, "2024-06-01|2|<null>|<null>", "2", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        cartas.clear();
        // A global that the code window may switch on; without this reset a true left by one case
        // would pass for the result of the next.
        imprime_valor_recebido_parcial = false;
        TituloTeste t;
        titulo(t);
        TituloTeste outro;
        outro.numero = 2;
        titulo(outro);
        executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-06-01', TITULO_IMPRESSO_ENTRADA_SPC = '2' "
                "WHERE NUMERO = 1");
        // Title 2 gets an entry date and no exit date, which is what keeps it listed. The number
        // in the table is used just as zero or not zero.
        if (c.outro_listado) {
            executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-06-02' WHERE NUMERO = 2");
        }
        executa("UPDATE CAD_PESSOA SET CLI_SPC = '2' WHERE CADASTRO = 12");
        auto j = abre();
        Driver d(j.get());
        mensagens();
        messages().answers = c.respostas;
        // The order is that of the windows: first the exit date, then the codes. Swapping them
        // would run a script against the wrong window.
        std::vector<std::function<void(Driver&)>> roteiros;
        if (*c.data) {
            roteiros.push_back(dataSaida(c.data));
        }
        if (c.codigos) {
            roteiros.push_back(c.codigos);
        }
        const QStringList abertas = menu(d, 1, "mniretirar_spc", roteiros);
        // As many windows must open as there are scripts, so an unexpected code window, or a
        // missing date prompt, fails here.
        EXPECT_EQ(abertas.size(), static_cast<qsizetype>(roteiros.size())) << abertas.join(QLatin1Char(',')).toStdString();
        const QStringList m = mensagens();
        EXPECT_EQ(spc(1), QString::fromLatin1(c.gravado));
        EXPECT_EQ(cliSpc(), QString::fromLatin1(c.cli_spc));
        if (c.codigo_impresso) {
            // Stops the case before cartas[0] is read from an empty vector.
            ASSERT_EQ(cartas.size(), 1u);
            EXPECT_EQ(cartas[0].acao, QStringLiteral("btnretirar_titulo_spc_por_cliente"));
            EXPECT_EQ(cartas[0].numero, 1);
            EXPECT_EQ(cartas[0].codigo, QString::fromUtf8(c.codigo_impresso));
            EXPECT_TRUE(imprime_valor_recebido_parcial) << "the partial-value switch handed over";
        } else {
            EXPECT_TRUE(cartas.empty());
        }
        if (*c.mensagem) {
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// A title never sent may be taken out: it gets an exit date and no entry date.
TEST_F(SpcTest, RemovalOfATitleNeverSentGivesItAnExitDateOnly) {
    TituloTeste t;
    titulo(t);
    auto j = abre();
    Driver d(j.get());
    // Yes to the removal and no to the letter, hence the final 1 in the stored columns.
    messages().answers = {true, false};
    menu(d, 1, "mniretirar_spc", {dataSaida("21062024")});
    EXPECT_EQ(spc(1), QStringLiteral("<null>|<null>|2024-06-21|1"));
    EXPECT_EQ(cliSpc(), QStringLiteral("1"));
}

}  // namespace
}  // namespace zx::test

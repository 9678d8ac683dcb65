// One supplier's payables window driven through its controls on a real database: the person
// chosen and its header, the six totals of the whole supplier whatever the grid shows, the
// refusals, marks and orders, the bulk settlements with that supplier's differences, the
// document behind a title, deletion weighed on what was paid now, and the due date of the
// listed titles moved in one audited transaction.

#include "finance/payables/fixture_pagar.h"

#include "finance/banking/telas_banco.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace zx::test {
namespace {

// Shared by the fixture, which grants its rights and opens it, and by the tests that open the
// window with a lookup of their own.
const QString kTela = QStringLiteral("frmmov_contas_pagar_fornecedor");

// The helpers below read the grid through its model and find columns by title, so a test states
// what the clerk sees and doesn't depend on column positions. The grid, totals and cursor helpers
// are static and take the Driver. Those that run SQL need the fixture's database and are members.
class ContasPagarFornecedorTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends only that function, so it has to be
        // tested here. Without this the statements below would run on a setup that never finished.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        for (const char* t :
             {"frmmov_contas_pagar_fornecedor", "frmmov_contas_pagar_baixa_titulo_com_dinheiro",
              "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido",
              "frmmov_contas_pagar_baixa_titulo_com_cheque_emitido"}) {
            // The last two flags are the rights to save and to delete, in the order the rights
            // test at the end passes them. The settlement windows get them too, because the tests
            // open those as children.
            direitos(QString::fromLatin1(t), true, true, true);
        }
        // A second supplier, so that tests can switch the person and can prove that another
        // supplier's titles stay out of the grid and the totals.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (34, 'FORNECEDOR "
            "DOIS', '2')");
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        // Drains whatever the setup produced. The tests compare the whole message list, so a
        // leftover here would show up as an extra entry there.
        mensagens();
    }

    // The window shown for `pessoa`, chosen in the person lookup.
    std::unique_ptr<QDialog> abre(int pessoa = kFornecedor) {
        // The substitute lookup answers with `pessoa` and lives only until this function returns.
        // Events are therefore processed before the return, and a test that presses F11 later has
        // to install a lookup of its own.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), pessoa);
        auto j = criaTela(kTela);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // A title of `fornecedor` due `vence` days from the database's today.
    TituloPagarTeste titulo(int numero, double valor, double saldo = -1, int vence = 1,
                            const char* documento = "NF", int fornecedor = kFornecedor) {
        // With `saldo` at its default of -1 the title owes its full value: titulo(1, 100) shows a
        // balance of 100,00. A balance of 0 makes a settled title, which the pending view leaves
        // out. The returned record is what pagamentoPagar() needs to attach a payment.
        TituloPagarTeste t;
        t.numero = numero;
        t.valor = valor;
        t.saldo = saldo;
        t.documento = QString::fromLatin1(documento);
        t.fornecedor = fornecedor;
        t.referencia = t.documento + QLatin1Char(' ') + QString::number(numero);
        tituloPagar(t);
        // The due date is counted by the database itself, so a title stays late or not yet due on
        // whatever day the test runs. The row is found by number and document without the
        // supplier, so a test must not give two suppliers the same pair. The returned record
        // doesn't carry this date.
        executa("UPDATE MOV_CONTAS_PAGAR SET VENCIMENTO = CURRENT_DATE + " + std::to_string(vence) +
                " WHERE NUMERO = " + std::to_string(numero) + " AND DOCUMENTO = '" + documento +
                "'");
        return t;
    }

    static QAbstractItemModel* modelo(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbcontas_pagar"))->model();
    }
    // Finds a column by the text of its header. An unknown title records a failure and returns
    // column 0, so the caller goes on with a valid index and the test still fails.
    static int coluna(Driver& d, const QString& titulo) {
        QAbstractItemModel* m = modelo(d);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo) {
                return c;
            }
        }
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return 0;
    }
    // Each row of the grid as "Doc. Número" and, when asked, the texts of more columns after "|".
    static QStringList grade(Driver& d, const QStringList& colunas = {}) {
        // Rows come in the order shown, so comparing the list checks the sorting as well as the
        // content. With "Saldo" asked for, a row reads "NF 1|60,00"; an empty cell leaves the bar
        // with nothing after it, as in "NF 1|".
        QAbstractItemModel* m = modelo(d);
        QStringList r;
        for (int l = 0; l < m->rowCount(); ++l) {
            const auto texto = [&](const QString& c) {
                return m->data(m->index(l, coluna(d, c)), Qt::DisplayRole).toString();
            };
            QString linha =
                texto(QStringLiteral("Doc.")) + QLatin1Char(' ') + texto(QStringLiteral("Número"));
            for (const QString& c : colunas) {
                linha += QLatin1Char('|') + texto(c);
            }
            r << linha;
        }
        return r;
    }
    // The mark is an icon in the column whose title is a single space, so it is looked for under
    // the decoration role and not in the text.
    static bool marcado(Driver& d, int linha) {
        QAbstractItemModel* m = modelo(d);
        return m->data(m->index(linha, coluna(d, QStringLiteral(" "))), Qt::DecorationRole)
            .isValid();
    }
    // Puts the cursor on a row named by its key, such as "NF 1", since row numbers change with the
    // order and the view. The ASSERT leaves only this function, which must return void for it to
    // compile; the calling test goes on with the cursor where it was.
    static void vaiPara(Driver& d, const QString& linha) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"));
        const auto l = grade(d).indexOf(linha);
        ASSERT_GE(l, 0) << linha.toStdString();
        g->setCurrentIndex(g->model()->index(static_cast<int>(l), 0));
        QCoreApplication::processEvents();
    }
    // Triggers a menu action by its object name without opening the popup. The name must exist in
    // the window, and Qt ignores the trigger while the action is disabled.
    static void opcao(Driver& d, const char* nome) {
        d.janela()->findChild<QAction*>(QString::fromLatin1(nome))->trigger();
        QCoreApplication::processEvents();
    }
    // The six totals, in the order they stand under the grid.
    static QStringList totais(Driver& d) {
        QStringList r;
        for (const char* t : {"edtjuros_pago", "edtdesconto_concedido", "edtvalor_pago",
                              "edttotal_titulos", "edttotal_atrazo", "edtsaldo"}) {
            r << d.texto(QString::fromLatin1(t));
        }
        return r;
    }
    // The period filter with due dates from `de` to `ate` days off the database's today.
    static std::function<void(Driver&)> filtroVencimento(int de, int ate) {
        // The bounds are captured by value because the function runs later, once comJanelas() has
        // the filter window open and this call has returned. filtroVencimento(-12, -8) types the
        // dates of twelve and eight days ago.
        return [=](Driver& f) {
            f.tecla(Qt::Key_F2);
            // This is the test machine's date, while titulo() counts from the database's
            // CURRENT_DATE. The expected rows hold as long as both give the same day.
            const QDate hoje = QDate::currentDate();
            f.digita(QStringLiteral("edtdata_inicial"),
                     hoje.addDays(de).toString(QStringLiteral("ddMMyyyy")));
            f.digita(QStringLiteral("edtdata_final"),
                     hoje.addDays(ate).toString(QStringLiteral("ddMMyyyy")));
            f.clica(QStringLiteral("btnfiltrar"));
        };
    }
    // Due dates come back as days from today, for example "NF 1|-5", so the expected lists don't
    // depend on the day of the run.
    QStringList vencimentos() {
        return linhas(
            QStringLiteral("SELECT DOCUMENTO || ' ' || NUMERO, VENCIMENTO - CURRENT_DATE FROM "
                           "MOV_CONTAS_PAGAR ORDER BY DOCUMENTO, NUMERO"));
    }
    // One status per audit row of the titles' table, in the order of their numbers. The length of
    // the list is thus the number of titles that were audited.
    QStringList auditoriasTitulo() {
        return linhasHistorico(
            QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                           "'MOV_CONTAS_PAGAR' ORDER BY NUMERO"));
    }
};

// An empty person, and one whose only row is a company cheque: each action on a title refuses
// with its message, worded without the desk's final period.
TEST_F(ContasPagarFornecedorTest, AnEmptyPersonShowsZeroTotalsAndActionsOnATitleRefuse) {
    struct Caso {
        const char* nome;
        bool cheque;
        QStringList mensagens;
    };
    const auto cheque = [](const char* acao) {
        return QStringLiteral("Atenção: O Registro Selecionado é um Cheque Emitido. Impossível ") +
               QLatin1String(acao) + QStringLiteral(" o Cheque no Contas a Pagar");
    };
    const auto nenhum = [](const char* acao) {
        // The action words here include "Excluídos", whose accented letter takes two bytes in
        // UTF-8. Read as Latin-1, as the cheque messages above do with their plain ASCII words, it
        // would turn into two wrong characters.
        return QStringLiteral("Atenção: Não Existem Títulos a serem ") + QString::fromUtf8(acao) +
               QStringLiteral(". Verifique...");
    };
    const Caso casos[] = {
        {"nothing at all",
         false,
         {nenhum("Baixados"), nenhum("Alterados"), nenhum("Excluídos"), nenhum("Selecionados")}},
        {"a company cheque only",
         true,
         {cheque("Baixar"), cheque("Alterar"), cheque("Excluir"), cheque("Selecionar")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases run on the same database, so the cheques are cleared before the case decides
        // whether it has one.
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        if (c.cheque) {
            chequeEmitido({.numero = 7, .valor = 45});
        }
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(grade(d), c.cheque ? QStringList{QStringLiteral("CH 7")} : QStringList());
        // The cheque counts as late and in the balance, because its default due date has passed,
        // but not in the total of titles, which stays at 0,00.
        EXPECT_EQ(totais(d),
                  (QStringList{"0,00", "0,00", "0,00", "0,00", c.cheque ? "45,00" : "0,00",
                               c.cheque ? "45,00" : "0,00"}));
        // Settle, change, delete and mark, in the order of the expected messages. The comparison
        // covers the whole list, so an action that stayed silent or spoke twice would fail it.
        d.clica(QStringLiteral("btnbaixar"));
        d.clica(QStringLiteral("btnalterar"));
        d.clica(QStringLiteral("btnexcluir"));
        opcao(d, "pm_seleciona_registro");
        EXPECT_EQ(mensagens(), c.mensagens);
        // The refused deletion must leave the cheque stored, which the message alone would not
        // prove.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")).value(0),
                  c.cheque ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The lookup offers suppliers, sellers, employees and carriers; the header shows the person
// chosen, with its address and district, until F11 chooses another; no choice closes the window.
TEST_F(ContasPagarFornecedorTest, ThePersonIsChosenOnOpeningAndOnF11AndNoChoiceCloses) {
    executa(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', "
        "1058)");
    executa(
        "UPDATE CAD_PESSOA SET ENDERECO = 'RUA DAS FLORES', BAIRRO = 'CENTRO', CIDADE = 10, "
        "FONE_01 = "
        "'(19)3333-4444', FAX = '(19)3333-5555', CNPJ_CPF = '11.222.333/0001-81', "
        "FOR_NOME_CONTATO_FINANCEIRO = "
        "'JOANA' WHERE CADASTRO = 30");
    titulo(1, 100);
    titulo(2, 70, -1, 1, "NF", 34);
    QStringList tipos;
    int escolha = kFornecedor;
    // Runs each time the lookup opens. It records what the window asked for and answers with
    // `escolha`, captured by reference, so changing that variable decides the next choice. It must
    // outlive every F11 below.
    TelaQueAbre consulta(QStringLiteral("frmcons_pessoa"), [&] {
        // One digit per kind of person, in the order of the arguments. The expected "011110"
        // switches on suppliers, sellers, employees and carriers and leaves out the first and last
        // flags.
        tipos << QStringLiteral("%1%2%3%4%5%6")
                     .arg(consulta_clientes)
                     .arg(consulta_fornecedores)
                     .arg(consulta_vendedores)
                     .arg(consulta_funcionarios)
                     .arg(consulta_transportadoras)
                     .arg(consulta_convenios);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
        // The return code has to be cleared before the lookup opens. Zero means that nobody was
        // chosen, so an old code left here would pass for a choice when the clerk picks no one.
        EXPECT_EQ(codigo_retorno, 0);
        codigo_retorno = escolha;
    });
    auto j = criaTela(kTela);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    EXPECT_EQ(tipos, QStringList{QStringLiteral("011110")});
    const auto cabecalho = [&] {
        QStringList r;
        for (const char* c : {"lblfornecedor", "lblnome_fornecedor", "lblcontato_financeiro",
                              "lblfone_01", "lblfax", "lblendereco", "lblcidade", "lblcnpj_cpf"}) {
            r << d.texto(QString::fromLatin1(c));
        }
        return r.join(QLatin1Char('|'));
    };
    // Address and district are joined by " - ", and so are city and state; the next person checks
    // the same labels with nothing to join.
    EXPECT_EQ(cabecalho(),
              QStringLiteral("30|FORNECEDOR UM|JOANA|(19)3333-4444|(19)3333-5555|RUA DAS FLORES - "
                             "CENTRO|CAMPINAS - SP|11.222.333/0001-81"));
    EXPECT_EQ(grade(d), QStringList{QStringLiteral("NF 1")});
    EXPECT_EQ(fornecedor_selecionado, kFornecedor);

    escolha = 34;
    d.tecla(Qt::Key_F11);
    EXPECT_TRUE(j->isVisible());
    // This person has none of these details. The six labels after the name must be empty, with
    // nothing left from the first person and no lone " - " from the joined ones.
    EXPECT_EQ(cabecalho(), QStringLiteral("34|FORNECEDOR DOIS||||||"));
    EXPECT_EQ(grade(d), QStringList{QStringLiteral("NF 2")});
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("70,00"));

    // Zero is the answer of a lookup left without a choice. The window closes even though a person
    // was already on show.
    escolha = 0;
    d.tecla(Qt::Key_F11);
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    // One lookup on opening and one for each of the two F11 presses.
    EXPECT_EQ(tipos.size(), 3);
    // The window is destroyed before the check, because the global supplier must not outlive it;
    // while the window was open it held 30.
    j.reset();
    EXPECT_EQ(fornecedor_selecionado, 0);
}

// Titles owing, paid, late and out of the cash flow, pending and cleared company cheques and
// another supplier's title: the six totals are the whole supplier's, whatever view or filter.
TEST_F(ContasPagarFornecedorTest, TheSixTotalsCoverTheWholeSupplierWhateverTheGridShows) {
    titulo(1, 100, -1, -10);
    const TituloPagarTeste nf2 = titulo(2, 200, 150, 10);
    pagamentoPagar(nf2, 1, 50, kCaixa, kDinheiro);
    const TituloPagarTeste nf3 = titulo(3, 80, 0, -20);
    pagamentoPagar(nf3, 1, 75, kCaixa, kDinheiro);
    // Makes the settled title add up: 80 plus 5 of interest less 10 of discount is the 75 paid
    // above. These are the only interest and discount of the supplier, so the first two totals are
    // exactly 5,00 and 10,00.
    executa(
        "UPDATE MOV_IT_CONTAS_PAGAR SET JUROS_PAGO = 5, DESCONTO_CONCEDIDO = 10 WHERE NUMERO = 3");
    // Late and large on purpose: once out of the cash flow it must appear in no view and no total,
    // and 1000 would be plain to see in any of them.
    titulo(4, 1000, -1, -30);
    executa("UPDATE MOV_CONTAS_PAGAR SET NAO_GERA_FLUXO_FINANCEIRO = '2' WHERE NUMERO = 4");
    chequeEmitido({.numero = 7, .valor = 60});
    chequeEmitido({.numero = 8, .valor = 40});
    chequeEmitido({.numero = 9, .valor = 30, .status = QStringLiteral("Baixado")});
    executa("UPDATE MOV_CHEQUE_EMITIDO SET VENCIMENTO = CURRENT_DATE - 5 WHERE NUMERO = 7");
    executa("UPDATE MOV_CHEQUE_EMITIDO SET VENCIMENTO = CURRENT_DATE + 5 WHERE NUMERO = 8");
    executa(
        "UPDATE MOV_CHEQUE_EMITIDO SET VENCIMENTO = CURRENT_DATE - 2, DATA_BAIXA = CURRENT_DATE - "
        "1 "
        "WHERE NUMERO = 9");
    // Two settled titles paid by company cheque. Cheque 7 is still pending, so its 60 is not yet
    // counted as paid; cheque 9 has cleared, so its 30 is.
    pagamentoPagar(titulo(5, 60, 0, -3, "DS"), 1, 60, kBanco, kChequeEmitido, 7);
    pagamentoPagar(titulo(6, 30, 0, -3, "DS"), 1, 30, kBanco, kChequeEmitido, 9);
    // Another supplier's late title of 500, which would change the titles, late and balance totals
    // if the supplier were not respected.
    titulo(7, 500, -1, -10, "NF", 34);

    // Interest, discounts, paid (the row of the pending cheque not yet), titles, late, balance.
    const QStringList esperados = {"5,00", "10,00", "155,00", "470,00", "160,00", "350,00"};
    auto j = abre();
    Driver d(j.get());
    // By due date: 10 and 5 days ago, then in 5 and 10 days. Pending cheques stand among the
    // titles.
    EXPECT_EQ(grade(d), (QStringList{"NF 1", "CH 7", "CH 8", "NF 2"}));
    // Paid is 50 + 75 + 30 = 155. Titles are 100 + 200 + 80 + 60 + 30 = 470, at face value and
    // without cheques. Late is NF 1 with 100 plus CH 7 with 60, so 160. The balance is 100 + 150
    // owed on titles plus 60 + 40 in pending cheques, so 350.
    EXPECT_EQ(totais(d), esperados);
    struct Vista {
        int tecla;
        QStringList linhas;
    };
    // F8 lists what is settled, latest due date first, and the two titles due on the same day come
    // with the higher number first. F9 lists everything with the earliest due date first, and
    // there the same pair is in rising order.
    const Vista vistas[] = {
        {Qt::Key_F8, {"CH 9", "DS 6", "DS 5", "NF 3"}},
        {Qt::Key_F9, {"NF 3", "NF 1", "CH 7", "DS 5", "DS 6", "CH 9", "CH 8", "NF 2"}},
    };
    for (const Vista& v : vistas) {
        d.tecla(v.tecla);
        EXPECT_EQ(grade(d), v.linhas);
        EXPECT_EQ(totais(d), esperados);
    }
    // Only what fell due between 12 and 8 days ago is listed; the totals stay the supplier's.
    EXPECT_EQ(
        comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {filtroVencimento(-12, -8)}),
        QStringList{QStringLiteral("frmmov_contas_pagar_filtro")});
    EXPECT_EQ(grade(d), QStringList{QStringLiteral("NF 1")});
    EXPECT_EQ(totais(d), esperados);
    d.tecla(Qt::Key_F8);
    // The settled rows fell due 20, 3, 3 and 2 days ago, all outside the period of 12 to 8 days
    // ago, so an empty grid proves that the filter still applies.
    EXPECT_EQ(grade(d), QStringList()) << "the filter stays over a change of view";
    d.clica(QStringLiteral("btnlimpar"));
    // Clearing the filter also goes back to the pending rows, although F8 was the last view
    // chosen.
    EXPECT_EQ(grade(d), (QStringList{"NF 1", "CH 7", "CH 8", "NF 2"}));
}

// Marks live in memory: a change of order keeps them, a change of view drops them; a paid title
// or a cheque can't be marked. The column titles order the rows and paint blue.
TEST_F(ContasPagarFornecedorTest, MarksSurviveAnOrderButNotAViewAndTitlesOrderTheRows) {
    titulo(1, 100, 60, 3);
    const TituloPagarTeste nf2 = titulo(2, 100, 90, 1);
    pagamentoPagar(nf2, 1, 10, kCaixa, kDinheiro);
    // Settled, so it is absent from the pending view and appears once F9 shows everything.
    titulo(3, 100, 0, 2);
    auto j = abre();
    Driver d(j.get());
    ASSERT_EQ(grade(d), (QStringList{"NF 2", "NF 1"}));
    vaiPara(d, QStringLiteral("NF 1"));
    opcao(d, "pm_seleciona_registro");
    // NF 1 falls due after NF 2 and so stands on row 1. The mark is followed to row 0 once the
    // order changes.
    EXPECT_TRUE(marcado(d, 1));

    auto* cabecalho = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"))->horizontalHeader();
    // The column that orders the rows is the one whose title is blue, so the tests below expect
    // the colour to move with the order.
    const auto azul = [&](const QString& titulo) {
        return modelo(d)
                   ->headerData(coluna(d, titulo), Qt::Horizontal, Qt::ForegroundRole)
                   .value<QColor>() == QColor(Qt::blue);
    };
    EXPECT_TRUE(azul(QStringLiteral("Vencto")));
    // Emitting the header's signal reaches the window as a click on the title would, without
    // working out a mouse position.
    cabecalho->sectionClicked(coluna(d, QStringLiteral("Saldo")));
    // 60,00 sorts before 90,00, which swaps the two rows. Only because of that swap does the next
    // check prove that the mark follows its title and not its row.
    EXPECT_EQ(grade(d, {QStringLiteral("Saldo")}), (QStringList{"NF 1|60,00", "NF 2|90,00"}));
    EXPECT_TRUE(marcado(d, 0)) << "an order keeps the marks";
    EXPECT_TRUE(azul(QStringLiteral("Saldo")));
    EXPECT_FALSE(azul(QStringLiteral("Vencto")));
    cabecalho->sectionClicked(coluna(d, QStringLiteral("Valor Pago")));
    // NF 1 owes 60 of 100 but has no payment row, so its cell is blank: the column shows recorded
    // payments, not value less balance. The blank sorts before 10,00.
    EXPECT_EQ(grade(d, {QStringLiteral("Valor Pago")}), (QStringList{"NF 1|", "NF 2|10,00"}));
    cabecalho->sectionClicked(coluna(d, QStringLiteral("Dias Atraso")));
    EXPECT_TRUE(azul(QStringLiteral("Valor Pago"))) << "days late order nothing";

    d.tecla(Qt::Key_F9);
    // F9 lists three rows, so all three are checked; a mark kept under either the old row or the
    // old title would be found.
    EXPECT_FALSE(marcado(d, 0) || marcado(d, 1) || marcado(d, 2))
        << "a change of view drops the marks";
    vaiPara(d, QStringLiteral("NF 3"));
    opcao(d, "pm_seleciona_registro");
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Esse Título já se encontra Liquidado. Impossível Selecionar o Registro")});
    // The table has a column for the mark, but marking NF 1 earlier must not have written to it.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_CONTAS_PAGAR WHERE SELECIONA_REGISTRO = '2'")),
              QStringList{QStringLiteral("0")});
}

// 120.00 with 10.00 off over titles of 100.00 and 50.00: the desk's spreading, a "Pagto " line
// each; with no mark "Total à Pagar" is the supplier's whole balance, pending cheque included.
TEST_F(ContasPagarFornecedorTest, ACashSettlementPaysAsTheDeskDoesFromTheSuppliersBalance) {
    struct Caso {
        const char* nome;
        bool marca_nf2;
        const char* total_a_pagar;
        QStringList pagamentos;  // NUMERO|VALOR_PAGO|DESCONTO_CONCEDIDO
        QStringList linhas;      // HISTORICO|DEBITO of the cash account
        QStringList grade;
        const char* saldo;
    };
    // No mark: 180 is 100 + 50 + 30 of the cheque. The discount goes to the first title, which
    // closes with 90 + 10; the other 30 in cash goes to NF 2 and leaves 20, and with the cheque 50
    // remains. NF 2 marked: its 50 closes with 40 + 10, only 40 leaves the cash account, and 100 +
    // 30 remains.
    const Caso casos[] = {
        {"no title marked",
         false,
         "180,00",
         {"1|90|10", "2|30|0"},
         {"Pagto NF 1|90", "Pagto NF 2|30"},
         {"CH 7|30,00", "NF 2|20,00"},
         "50,00"},
        {"the second title marked",
         true,
         "50,00",
         {"2|40|10"},
         {"Pagto NF 2|40"},
         {"NF 1|100,00", "CH 7|30,00"},
         "130,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Payments are deleted before the titles they belong to. The account lines go too, which
        // is why the account balances are set to zero right after: balance and lines have to start
        // out equal.
        for (const char* t :
             {"MOV_IT_CONTAS_PAGAR", "MOV_CONTAS_PAGAR", "MOV_CHEQUE_EMITIDO", "CAD_IT_CONTA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        titulo(1, 100, -1, 1);
        titulo(2, 50, -1, 3);
        chequeEmitido({.numero = 7, .valor = 30});
        // Due between the two titles, which fall due in 1 and 3 days. The cheque then sits in the
        // middle of the grid, and the settlement has to step over it to reach NF 2.
        executa("UPDATE MOV_CHEQUE_EMITIDO SET VENCIMENTO = CURRENT_DATE + 2");
        auto j = abre();
        Driver d(j.get());
        ASSERT_EQ(grade(d), (QStringList{"NF 1", "CH 7", "NF 2"}));
        if (c.marca_nf2) {
            vaiPara(d, QStringLiteral("NF 2"));
            opcao(d, "pm_seleciona_registro");
        }
        QString total;
        // Built before the window opens and called inside the callback, after the total has been
        // read, so that `total` is what the window offered before anything was typed.
        const auto paga = preencheBaixaDinheiro(QStringLiteral("120,00"), QStringLiteral("10,00"));
        EXPECT_EQ(comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_3); }, {[&](Driver& p) {
                                 total = p.texto(QStringLiteral("edttotal_receber"));
                                 paga(p);
                             }}),
                  QStringList{QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_dinheiro")});
        EXPECT_EQ(total, QString::fromLatin1(c.total_a_pagar));
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT NUMERO, VALOR_PAGO, DESCONTO_CONCEDIDO FROM MOV_IT_CONTAS_PAGAR "
                      "ORDER BY NUMERO, SEQ")),
                  c.pagamentos);
        EXPECT_EQ(linhas(QStringLiteral(
                      "SELECT HISTORICO, DEBITO FROM CAD_IT_CONTA WHERE CONTA = 1 ORDER BY SEQ")),
                  c.linhas);
        // The same window is read again without being reopened, so the settlement itself must have
        // refreshed the grid and the balance.
        EXPECT_EQ(grade(d, {QStringLiteral("Saldo")}), c.grade) << "reloaded";
        EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QString::fromLatin1(c.saldo));
        confereContas();
        conferePagar();
    }
}

// The cheques of a settlement go to the person of the header: a customers' cheque passed on,
// and a new company cheque issued on the day its row was typed, though saved on the next.
TEST_F(ContasPagarFornecedorTest, ChequesArePassedOnAndIssuedToThePersonChosen) {
    titulo(1, 100);
    titulo(2, 100, -1, 2);
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
        "NUMERO_CHEQUE, "
        "CLIENTE, STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, 1, 1, '0001', '123', 900, "
        "12, "
        "'Pendente', 70, DATE '2024-07-01', 'MARIA', 3)");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(
        comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_5); }, {[](Driver& p) {
                       // The child finds the supplier in this global, which is how the cheque
                       // passed on gets its FORNECEDOR of 30.
                       EXPECT_EQ(fornecedor_selecionado, kFornecedor);
                       EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                    {{"BANCO", QStringLiteral("1")},
                                                     {"AGENCIA", QStringLiteral("0001")},
                                                     {"NUMERO_CONTA", QStringLiteral("123")},
                                                     {"NUMERO_CHEQUE", QStringLiteral("900")}}));
                       p.clica(QStringLiteral("btngravar"));
                   }}),
        QStringList{QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, FORNECEDOR FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("Repassado|30")});
    // The cheque of 70 is used up on the first title: 100 - 70 leaves 30, and NF 2 is untouched.
    EXPECT_EQ(grade(d, {QStringLiteral("Saldo")}), (QStringList{"NF 1|30,00", "NF 2|100,00"}));

    // The clock is replaced inside the callback below and has to be put back afterwards, or later
    // reads of it would get the wrong day.
    const auto volta = relogio;
    EXPECT_EQ(comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_4); }, {[&](Driver& p) {
                             EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                          {{"CONTA", QStringLiteral("2")},
                                                           {"NUMERO_CHEQUE", QStringLiteral("555")},
                                                           {"DIAS", QStringLiteral("10")},
                                                           {"VALOR", QStringLiteral("50,00")}}));
                             // Saved after midnight.
                             relogio = [] { return QDateTime(QDate(2024, 6, 21), QTime(0, 5)); };
                             // The row was typed on 20 June and is saved at 00:05 on the 21st. The
                             // issue date must stay the 20th, and the 10 days typed then give 30
                             // June; dates taken at the moment of saving would give the 21st and 1
                             // July.
                             p.clica(QStringLiteral("btngravar"));
                         }}),
              QStringList{QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido")});
    relogio = volta;
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, FORNECEDOR, STATUS FROM "
                  "MOV_CHEQUE_EMITIDO")),
              QStringList{QStringLiteral("555|2024-06-20|2024-06-30|50|30|Pendente")});
    // The 50 closes the 30 still owed on NF 1 and puts 20 on NF 2. The payments carry the cheque's
    // due date, not the day they were saved.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, VALOR_PAGO, DATA_PAGAMENTO FROM MOV_IT_CONTAS_PAGAR WHERE "
                  "CHEQUE_EMITIDO IS NOT NULL ORDER BY NUMERO")),
              (QStringList{"1|30|2024-06-30", "2|20|2024-06-30"}));
    // The new cheque stands among the supplier's pending rows and in its balance.
    EXPECT_EQ(grade(d, {QStringLiteral("Saldo")}), (QStringList{"CH 1|50,00", "NF 2|80,00"}));
    // 50 for the pending cheque plus 80 still owed on NF 2. Paying by company cheque closes the
    // title but keeps the amount in the balance until the cheque clears.
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("130,00"));
    confereContas();
    conferePagar();
}

// The warning before a deletion weighs what the stored rows paid when "Excluir" is pressed,
// not what the grid read at its last reload; either way the title goes with its payments.
TEST_F(ContasPagarFornecedorTest, DeletionWarnsOnWhatTheTitlePaidNow) {
    struct Caso {
        const char* nome;
        bool pago_ao_abrir;
        bool pago_ao_excluir;
    };
    const Caso casos[] = {
        {"paid at another workstation after the reload", false, true},
        {"its payment reversed elsewhere after the reload", true, false},
    };
    // The text is compared whole, including the carriage return that breaks the line.
    const QString aviso = QStringLiteral(
        "Atenção: O Título do Fornecedor já foi Pago Parcialmente ou Integralmente.\rExcluíndo o "
        "Título, o sistema "
        "irá Estornar os Pagamentos Efetuados.");
    const QString pergunta =
        QStringLiteral("Confirmação: Desejas realmente Excluir o Título do Fornecedor ?");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        const TituloPagarTeste t = titulo(1, 100);
        if (c.pago_ao_abrir) {
            pagamentoPagar(t, 1, 30, kCaixa, kDinheiro);
        }
        auto j = abre();
        Driver d(j.get());
        // Pins what the grid believes before the other connection changes the rows. Each case
        // depends on the grid and the database disagreeing from here on.
        ASSERT_EQ(
            grade(d, {QStringLiteral("Valor Pago")}),
            QStringList{c.pago_ao_abrir ? QStringLiteral("NF 1|30,00") : QStringLiteral("NF 1|")});
        {
            // A connection of its own, so the window isn't told of the change. It is closed before
            // the deletion starts.
            db::Connection outra(banco().params());
            outra.connect();
            outra.execute(
                c.pago_ao_excluir
                    ? "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, "
                      "NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, "
                      "DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO) VALUES (1, 'NF', 30, 1, "
                      "'1', 1, 1, DATE '2024-06-20', 30, 0, 0, 1, 1)"
                    : "DELETE FROM MOV_IT_CONTAS_PAGAR");
            outra.disconnect();
        }
        mensagens();
        // The warning takes an answer of its own.
        messages().answers = {true, true};
        // The answers must match the questions in number: two when the warning comes first, one
        // when there is only the confirmation. An answer left over would go to some later message.
        if (!c.pago_ao_excluir) {
            messages().answers.pop_front();
        }
        d.clica(QStringLiteral("btnexcluir"));
        // When the payment has been reversed, the grid still shows 30,00 paid, yet no warning may
        // appear; when it was added elsewhere, the grid shows none and the warning must come
        // before the question.
        EXPECT_EQ(mensagens(),
                  (c.pago_ao_excluir ? QStringList{aviso, pergunta} : QStringList{pergunta}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR")),
                  QStringList{QStringLiteral("0")});
        // Deleting the title must take its payments along, including the one that was added after
        // the window had loaded.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(grade(d), QStringList());
        confereContas();
    }
}

// "&7" moves the due date of the titles the grid lists with a balance, after a question and the
// date typed, in one transaction with an audit row per title; what is refused changes nothing.
TEST_F(ContasPagarFornecedorTest, TheDueDateChangeMovesTheListedTitlesTogetherOrNone) {
    struct Caso {
        const char* nome;
        int vista;                // F7 pending, F8 paid
        bool filtro;              // due between 6 and 4 days ago only
        bool recusa_terceiro;     // the database refuses title 3
        bool sim;                 // answer to the question
        const char* data;         // typed in the prompt; empty: left with Esc
        QStringList vencimentos;  // DOCUMENTO NUMERO|days from today
        int auditorias;
    };
    // 10 August 2024 is that many days from the database's today.
    const int agosto = static_cast<int>(QDate::currentDate().daysTo(QDate(2024, 8, 10)));
    const QString ag = QString::number(agosto);
    const QStringList intactos = {"NF 1|-5", "NF 2|-4", "NF 3|1", "NF 4|2", "NF 5|-5"};
    const std::vector<Caso> casos = {
        {"the filtered titles",
         Qt::Key_F7,
         true,
         false,
         true,
         "10082024",
         {"NF 1|" + ag, "NF 2|" + ag, "NF 3|1", "NF 4|2", "NF 5|-5"},
         2},
        {"every pending title",
         Qt::Key_F7,
         false,
         false,
         true,
         "10082024",
         {"NF 1|" + ag, "NF 2|" + ag, "NF 3|" + ag, "NF 4|" + ag, "NF 5|-5"},
         4},
        {"the paid view lists no title owing", Qt::Key_F8, false, false, true, "10082024", intactos,
         0},
        {"the third title refused", Qt::Key_F7, false, true, true, "10082024", intactos, 0},
        {"answered No", Qt::Key_F7, false, false, false, "10082024", intactos, 0},
        {"no date typed", Qt::Key_F7, false, false, true, "", intactos, 0},
    };
    // Created once before the loop because a second CREATE would fail. The trigger that raises it
    // exists only during the case that needs it.
    executa("CREATE EXCEPTION ZX_TESTE_VENCIMENTO 'vencimento recusado'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CHEQUE_EMITIDO");
        titulo(1, 100, -1, -5);
        titulo(2, 100, -1, -4);
        titulo(3, 100, -1, 1);
        titulo(4, 100, -1, 2);
        // Settled, and due inside the filtered period. In the filtered case it therefore keeps its
        // date because the pending view leaves it out, not because of the filter.
        titulo(5, 100, 0, -5);
        chequeEmitido({.numero = 7, .valor = 30});
        if (c.recusa_terceiro) {
            // Created after the titles, since titulo() itself updates number 3 and would be
            // refused. Titles 1 and 2 stand before it in the grid, so finding them unchanged shows
            // that the whole change is undone together.
            executa(
                "CREATE TRIGGER ZX_TESTE_VENCIMENTO FOR MOV_CONTAS_PAGAR BEFORE UPDATE AS BEGIN "
                "IF (NEW.NUMERO = 3) THEN EXCEPTION ZX_TESTE_VENCIMENTO; END");
        }
        // Cleared last, so that the audit rows counted below come from the due date change and not
        // from preparing the case.
        historico().execute("DELETE FROM HISTORICO_SISTEMA");
        auto j = abre();
        Driver d(j.get());
        d.tecla(c.vista);
        if (c.filtro) {
            // The period is from 6 to 4 days ago, with both ends included: NF 2, due exactly 4
            // days ago, is listed.
            comJanelas([&] { d.clica(QStringLiteral("btnfiltro")); }, {filtroVencimento(-6, -4)});
            ASSERT_EQ(grade(d), (QStringList{"NF 1", "NF 2"}));
        }
        mensagens();
        messages().answers = {c.sim};
        // The question comes first and the prompt for the date only after a Yes. The callback then
        // types the date, or leaves with Esc when the case has none.
        const QStringList abertas =
            comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_7); }, {[&](Driver& p) {
                           if (*c.data) {
                               p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(c.data));
                               p.tecla(Qt::Key_Return);
                           } else {
                               p.tecla(Qt::Key_Escape);
                           }
                       }});
        // In the paid view nothing can be moved, yet the question and the prompt still appear; the
        // case shows its result through the unchanged dates and the absence of audit rows.
        EXPECT_EQ(abertas.size(), c.sim ? 1 : 0);
        QStringList m = mensagens();
        ASSERT_FALSE(m.isEmpty());
        EXPECT_EQ(
            m.takeFirst(),
            QStringLiteral("Confirmação: Esta operação não poderá ser desfeita. Tem certeza que "
                           "deseja alterar o vencimento dos títulos filtrados?"));
        // After the question only the database's refusal may produce a message. A change that
        // worked, a No and an Esc are all silent.
        EXPECT_EQ(m.size(), c.recusa_terceiro ? 1 : 0) << m.join(QLatin1Char('\n')).toStdString();
        if (c.recusa_terceiro) {
            EXPECT_TRUE(m.value(0).contains(QStringLiteral("vencimento recusado")))
                << m.value(0).toStdString();
            // Dropped before the next case, which updates title 3 again while preparing its rows.
            executa("DROP TRIGGER ZX_TESTE_VENCIMENTO");
        }
        EXPECT_EQ(vencimentos(), c.vencimentos);
        // Builds a list of as many equal entries as titles moved, so zero means an empty list. The
        // refused case expects none, which means no audit row may remain for a change that was
        // undone.
        EXPECT_EQ(auditoriasTitulo(), QStringList(c.auditorias, QStringLiteral("Alteração")));
        if (c.auditorias > 0) {
            const QString texto =
                linhasHistorico(
                    QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                   "'MOV_CONTAS_PAGAR'"))
                    .value(0);
            EXPECT_TRUE(texto.contains(QStringLiteral("VENCIMENTO")) &&
                        texto.contains(QStringLiteral("10/08/2024")))
                << texto.toStdString();
        }
        // The pending cheque is listed together with the titles in the unfiltered pending view, so
        // it has to be left out by what it is and not by the filter.
        EXPECT_EQ(linhas(QStringLiteral("SELECT VENCIMENTO FROM MOV_CHEQUE_EMITIDO")),
                  QStringList{QStringLiteral("2024-07-20")})
            << "a cheque row keeps its date";
    }
}

// The document behind a title opens with the title's key handed over first.
TEST_F(ContasPagarFornecedorTest, TheDocumentBehindATitleOpensWithItsKeyHandedOver) {
    struct Caso {
        const char* documento;
        const char* tela;
        const char*
            recebido;  // tipo_documento|numero_documento|serie_documento|parcela_titulo|modelo
    };
    // Title 8 has series 1 and instalment 1, hence "8|1|1" in all three. The fiscal model is
    // filled in for NE alone; the other two end in a bare bar.
    const Caso casos[] = {
        {"DS", "frmmov_despesa", "DS|8|1|1|"},
        {"OC", "frmmov_ordem_compra", "OC|8|1|1|"},
        {"NE", "frmmov_nota_fiscal_venda", "NE|8|1|1|NFe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        titulo(8, 100, -1, 1, c.documento);
        auto j = abre();
        Driver d(j.get());
        // Cleared so that a value left by the previous case can't pass for one handed over in this
        // one.
        tipo_documento.clear();
        modelo_documento_fiscal.clear();
        QString recebido;
        TelaQueAbre documento(QString::fromLatin1(c.tela), [&] {
            // The globals are read while the document window opens, since that is the moment it
            // needs them; read after the action they might already have changed.
            recebido =
                QStringList{tipo_documento, QString::number(numero_documento), serie_documento,
                            QString::number(parcela_titulo), modelo_documento_fiscal}
                    .join(QLatin1Char('|'));
        });
        opcao(d, "N6Consultar1");
        EXPECT_EQ(recebido, QString::fromLatin1(c.recebido));
        // Once the child has closed, the current title must be this window's again.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

// Without the right to consult, the window says so and closes before any person is asked.
TEST_F(ContasPagarFornecedorTest, WithoutTheRightToConsultNoPersonIsAsked) {
    // Has to exist during the whole check, because the window asks for the person as it is shown.
    // It also counts its openings, which is what the test compares.
    TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kFornecedor);
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
    EXPECT_EQ(pessoa.aberturas, 1) << "asked once, when the right was there";
}

// Without the right to save, nothing that writes is offered; with it, F10 and Enter on the grid
// settle the title at the cursor, and the window's rights are back after every child.
TEST_F(ContasPagarFornecedorTest, TheKeysAndTheRightsOfTheWindow) {
    titulo(1, 100);
    struct Direito {
        bool gravar, excluir;
    };
    // The window is opened anew for each pair because the rights are set before it opens. Having
    // save and delete granted separately shows that neither button follows the other's right.
    for (const Direito r : {Direito{false, false}, Direito{true, false}, Direito{false, true}}) {
        SCOPED_TRACE(testing::Message() << "save " << r.gravar << " delete " << r.excluir);
        direitos(kTela, true, r.gravar, r.excluir);
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.habilitado(QStringLiteral("btnbaixar")), r.gravar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), r.gravar);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnexcluir")), r.excluir);
        for (const char* m : {"pm_pagamento_dinheiro", "pm_pagamento_cheque_empresa",
                              "pm_pagamento_cheque_cliente", "N71"}) {
            EXPECT_EQ(j->findChild<QAction*>(QString::fromLatin1(m))->isEnabled(), r.gravar) << m;
        }
    }

    // The loop ended without the right to save, so it is granted again before the settlement is
    // tried. Deletion stays off, as nothing below needs it.
    direitos(kTela, true, true, false);
    auto j = abre();
    Driver d(j.get());
    int aberturas = 0;
    QString chave;
    TelaQueAbre baixa(QStringLiteral("frmmov_contas_pagar_baixa_titulo"), [&] {
        ++aberturas;
        // Document, supplier, number, series and instalment, taken as the settlement opens. Both
        // F10 and Enter go through this callback, so the count tells whether each key opened it
        // once.
        chave = QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(tipo_documento)
                    .arg(fornecedor_selecionado)
                    .arg(numero_documento)
                    .arg(serie_documento)
                    .arg(parcela_titulo);
    });
    d.foca(QStringLiteral("dbcontas_pagar"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(chave, QStringLiteral("NF|30|1|1|1"));
    // The settlement has opened and closed in between, so the focus is put back on the grid; Enter
    // means "settle" there.
    d.foca(QStringLiteral("dbcontas_pagar"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(aberturas, 2);

    d.tecla(Qt::Key_F6);
    auto* popup = j->findChild<QMenu*>(QStringLiteral("pm_opcao"));
    EXPECT_TRUE(popup->isVisible());
    // An open popup takes the keyboard, so it is hidden before the next keys are sent to the
    // window.
    popup->hide();
    confereTelaAposFilho(*j, kTela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
    // Emptied first so that the text found below can only come from this opening.
    filtro_relatorio.clear();
    QString filtro;
    // Copied during the opening because the window clears the global afterwards, as the last check
    // requires; a filter left behind would otherwise still be set for whatever reads it next.
    TelaQueAbre auditoria(QStringLiteral("frmcons_historico_sistema"),
                          [&] { filtro = filtro_relatorio; });
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    // The filter names the title at the cursor, so the audit opens on that title's number.
    EXPECT_TRUE(filtro.contains(QStringLiteral("[NUMERO] = [1]"))) << filtro.toStdString();
    EXPECT_TRUE(filtro_relatorio.isEmpty());
}

}  // namespace
}  // namespace zx::test

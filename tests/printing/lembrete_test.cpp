// Reminders: "Finalizar" concludes the reminder and the other pending ones of the same
// customer, description and day written; a concluded reminder is deleted but not changed; the
// site price-change request a reminder stands for is settled by the answers given.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "printing/resumo_grade.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include "app/umenu.h"
#include "platform/db/transaction.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace zx::printing {
namespace {

using test::Driver;

// The fixture stores two customers, 70 and 71, and leaves the reminders to the tests, which add
// them with lembrete(). finaliza() drives an open window through the whole path from typing the
// number to answering the questions, and status() then reads the outcome from the table, not from
// the window.
class LembreteTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (70, 'CLIENTE A')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (71, 'CLIENTE B')");
    }
    // Stores a pending reminder of user 1. The one date given, in ISO form, serves as both the day
    // written and the day scheduled, since :EMISSAO stands twice in the statement. documento links
    // the reminder to a service request by its number.
    void lembrete(int numero, int cliente, const char* descricao, const char* emissao, int documento = 0) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, EMISSAO, CLIENTE,
            DATA_AGENDAMENTO, DESCRICAO, STATUS, URGENTE, NUMERO_DOCUMENTO)
            VALUES (1, :N, 1, :EMISSAO, :CLIENTE, :EMISSAO, :DESCRICAO, 'Pendente', '1', :DOC))sql");
        st.param("N") = numero;
        st.param("EMISSAO") = QDate::fromString(QString::fromLatin1(emissao), Qt::ISODate);
        st.param("CLIENTE") = cliente;
        st.param("DESCRICAO") = QString::fromLatin1(descricao);
        // A documento of 0 means no request: an empty db::Value is bound instead of the number 0.
        st.param("DOC") = documento ? db::Value(documento) : db::Value();
        st.execute();
    }
    // Opens the stored reminder and finishes it with these answers (the first is "Finalizar"'s).
    QStringList finaliza(QDialog& j, int numero, std::deque<bool> respostas) {
        Driver d(&j);
        d.digita(QStringLiteral("edtcadastro"), QString::number(numero));
        // Moving the focus off the number makes the window load that reminder, which "Alterar"
        // then works on.
        d.foca(QStringLiteral("edtdescricao"));
        d.clica(QStringLiteral("btnalterar"));
        // Messages from loading and from "Alterar" are dropped here, so the returned list holds
        // just what "Finalizar" asked and reported.
        test::mensagens();
        // The answers are used in order, one per question, so they must be in place before the
        // click.
        test::messages().answers = std::move(respostas);
        d.clica(QStringLiteral("btnfinalizar"));
        return test::mensagens();
    }
    // Sums up the lookup's grid as text: "19 rows 7..25 at 25" means 19 rows loaded, the first
    // being reminder 7, the last 25, with the cursor on 25. A single row reads "26 at 26".
    static QString listaLembretes(QWidget* j) {
        return teste::resumo_grade(j->findChild<QTableView*>(QStringLiteral("dbconsulta")));
    }
    QString status(int numero) {
        // value(0) gives an empty string when no such reminder exists, so a missing row fails the
        // comparison instead of reading past the list.
        return linhas(QStringLiteral("SELECT STATUS FROM CAD_LEMBRETE WHERE CADASTRO = %1").arg(numero)).value(0);
    }
};

// A new reminder is not saved without its customer; with it, F10 saves when the key is released,
// pending, not urgent, under the generator's number.
TEST_F(LembreteTest, ANewReminderNeedsItsCustomerAndF10SavesItOnRelease) {
    auto j = criaTela(QStringLiteral("frmcad_lembrete"));
    j->show();
    // The key events below are sent to QApplication::focusWidget(), which needs a shown and active
    // window to have a widget to return.
    QApplication::setActiveWindow(j.get());
    Driver d(j.get());
    d.digita(QStringLiteral("edtusuario_sistema"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtemissao"), QStringLiteral("01/03/2026"));
    d.digita(QStringLiteral("edtdata_agendamento"), QStringLiteral("05/03/2026"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ligar"));
    test::mensagens();
    // Everything but the customer is filled in. The save must stop there, put the focus on the
    // missing field and leave the table empty.
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList{"Atenção Exclusão: Cliente do Lembrete não informado. Preencha o campo "
                                             "para poder salvar o registro..."});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CAD_LEMBRETE"), QStringList{"0"});
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("70"));
    d.foca(QStringLiteral("edtdescricao"));
    // Press and release are sent apart so the table can be counted in between: a save on the press
    // would already give 1 here.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CAD_LEMBRETE"), QStringList{"0"});
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    // The table was empty, so the new reminder gets number 1. The last column is URGENTE, where
    // '1' is the value of a reminder that is not urgent.
    EXPECT_EQ(linhas("SELECT CADASTRO, USUARIO, CLIENTE, EMISSAO, DATA_AGENDAMENTO, DESCRICAO, STATUS, URGENTE "
                     "FROM CAD_LEMBRETE"),
              QStringList{"1|1|70|2026-03-01|2026-03-05|LIGAR|Pendente|1"});
    j->reject();
}

// Reminder 1 is the one finished. Reminder 2 agrees with it in customer, description and day, and
// must follow; 3 differs in the day, 4 in the customer and 5 in the description, so each of the
// three conditions has a row that fails on it alone.
TEST_F(LembreteTest, FinishingConcludesTheSameCustomersDescriptionAndDayAndAConcludedOneIsOnlyDeleted) {
    lembrete(1, 70, "LIGAR", "2026-03-01");
    lembrete(2, 70, "LIGAR", "2026-03-01");
    lembrete(3, 70, "LIGAR", "2026-03-02");
    lembrete(4, 71, "LIGAR", "2026-03-01");
    lembrete(5, 70, "VISITAR", "2026-03-01");
    auto j = criaTela(QStringLiteral("frmcad_lembrete"));
    EXPECT_EQ(finaliza(*j, 1, {true}), QStringList{"Confirmação: Desejas Realmente Finalizar o Lembrete ?"});
    EXPECT_EQ(linhas("SELECT CADASTRO, STATUS FROM CAD_LEMBRETE ORDER BY CADASTRO"),
              (QStringList{"1|Concluído", "2|Concluído", "3|Pendente", "4|Pendente", "5|Pendente"}));

    Driver d(j.get());
    // The number is typed again to load reminder 1 as it is now stored, already concluded.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{"Atenção: O Lembrete selecionado se encontra Concluído. Impossível Alterar o Registro"});
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    // Answers the deletion question. The refusal above took no answer, so this yes is the first
    // one used.
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(), QStringList{"Exclusão: Desejas Realmente Excluir o Lembrete|LIGAR ?"});
    EXPECT_EQ(linhas("SELECT CADASTRO FROM CAD_LEMBRETE WHERE CADASTRO = 1"), QStringList());
    j->reject();
}

TEST_F(LembreteTest, ThePriceChangeRequestFollowsTheAnswers) {
    const QString enviar = QStringLiteral("Confirmação: Efetuar o envio do Preço de Venda do Produto para o Site?");
    const QString excluir = QStringLiteral("Confirmação: Desejas excluir a requisição de alteração de preço do site?");
    const QString cancelar = QStringLiteral(
        "Confirmação: Excluindo a requisição o Preço de Venda do Site não será atualizado.\r\rDesejas Cancelar a exclusão?");
    const QString aviso = QStringLiteral(
        "Atenção: Com a exclusão da requisição, os preços de venda do Site ficarão desatualizados e precisam ser "
        "alterados manualmente.");
    const QString finalizar = QStringLiteral("Confirmação: Desejas Realmente Finalizar o Lembrete ?");
    const struct {
        const char* caso;
        const char* tipo;
        // The request's third step before finishing. Empty here is stored as "-", the state in
        // which the price has not been sent; "OK" means it has.
        const char* terceira;
        // One entry per question, the first for "Finalizar". In the second case the last question
        // asks whether to cancel the deletion, so its false lets the deletion go ahead.
        std::deque<bool> respostas;
        // The messages expected, in order. There can be one more than the answers: the deleting
        // case has four answers and five messages, because the closing notice is not a question.
        QStringList perguntas;
        QString depois;  // the request afterwards: its third step, or empty when deleted
    } casos[] = {
        {"Sim sends it", "ALTERACAO_PRODUTO_PRECO_SITE", "", {true, true}, {finalizar, enviar}, "OK"},
        {"Não, Sim, Não deletes it", "ALTERACAO_PRODUTO_API", "", {true, false, true, false},
         {finalizar, enviar, excluir, cancelar, aviso}, ""},
        {"Não, Não keeps it", "ALTERACAO_PRODUTO_PRECO_SITE", "", {true, false, false}, {finalizar, enviar, excluir}, "-"},
        {"already sent: nothing asked", "ALTERACAO_PRODUTO_PRECO_SITE", "OK", {true}, {finalizar}, "OK"},
        {"another kind of request: nothing asked", "OUTRA", "", {true}, {finalizar}, "-"},
    };
    // One window serves all the cases; finaliza() loads another reminder into it each time.
    auto j = criaTela(QStringLiteral("frmcad_lembrete"));
    int n = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The number is raised before use, so the cases get reminders 11 to 15.
        ++n;
        db::Statement st(banco(), "INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO_3) "
                                  "VALUES (1, :N, :TIPO, :TERCEIRA)");
        st.param("N") = n + 100;
        st.param("TIPO") = QString::fromLatin1(c.tipo);
        st.param("TERCEIRA") = *c.terceira ? db::Value(QString::fromLatin1(c.terceira)) : db::Value(QStringLiteral("-"));
        st.execute();
        // The database numbers requests itself.
        const int requisicao = linhas("SELECT MAX(NUMERO) FROM MOV_REQUISICAO_SERVICO").value(0).toInt();
        // Stored under 2026-04-01 and then moved by its own number of days: reminder 11 ends on
        // 2026-04-12, reminder 12 on 2026-04-13. Customer and description are the same for all of
        // them, so the day alone keeps them apart.
        lembrete(n, 70, "REQUISICAO", "2026-04-01", requisicao);
        // Each reminder its own day, so finishing one leaves the others.
        executa("UPDATE CAD_LEMBRETE SET EMISSAO = DATEADD(" + std::to_string(n) + " DAY TO EMISSAO) WHERE CADASTRO = " +
                std::to_string(n));
        const QStringList vistas = finaliza(*j, n, c.respostas);
        EXPECT_EQ(vistas, c.perguntas) << vistas.join(QLatin1Char('\n')).toStdString();
        // The reminder is concluded whatever becomes of its request, even when the user declines
        // both sending and deleting it.
        EXPECT_EQ(status(n), QStringLiteral("Concluído"));
        const QStringList r =
            linhas(QStringLiteral("SELECT REQUISICAO_3 FROM MOV_REQUISICAO_SERVICO WHERE NUMERO = %1").arg(requisicao));
        EXPECT_EQ(r.value(0), c.depois);
        // A deleted request and one with an empty third step both give an empty value(0);
        // comparing whether a row came back at all tells them apart.
        EXPECT_EQ(r.isEmpty(), c.depois.isEmpty());
    }
    j->reject();
}

TEST_F(LembreteTest, TheLookupStartsWithTheUsersNewestPendingAndFollowsItsFilters) {
    {
        // The 27 rows go in under one transaction, with one statement executed again for each. The
        // commit has to come before the window opens, as uncommitted rows are not visible to other
        // transactions.
        db::Transaction t(banco());
        t.start();
        db::Statement st(banco(), R"sql(INSERT INTO CAD_LEMBRETE (EMPRESA, CADASTRO, USUARIO, EMISSAO, CLIENTE,
            DATA_AGENDAMENTO, DESCRICAO, STATUS, URGENTE) VALUES (1, :N, :U, '2026-05-01', :C, '2026-05-02', :D, :S, '1'))sql",
                         &t);
        for (int n = 1; n <= 27; ++n) {
            st.param("N") = n;
            st.param("U") = n == 27 ? 2 : 1;                 // 27: another user's
            st.param("C") = n <= 20 ? 70 : 71;                // 21..27: the second customer
            st.param("D") = QStringLiteral("TAREFA %1").arg(n, 2, 10, QLatin1Char('0'));
            // With 26 concluded and 27 belonging to user 2, the pending reminders of user 1 are 1
            // to 25.
            st.param("S") = n == 26 ? QStringLiteral("Concluído") : QStringLiteral("Pendente");
            st.execute();
        }
        t.commit();
    }
    // These globals are how the lookup and its caller talk: the text goes in before the window is
    // created, and the chosen number comes back in codigo_retorno, cleared here so the last check
    // proves it was set.
    texto_retorno = QStringLiteral("TAREFA");
    codigo_retorno = 0;
    auto j = criaTela(QStringLiteral("frmcons_lembrete"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // Of the 25 matching reminders just the newest 19 are loaded at first, 7 to 25, with the
    // cursor on the newest.
    EXPECT_EQ(listaLembretes(j.get()), QStringLiteral("19 rows 7..25 at 25"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    // Past the top the older ones come.
    auto* g = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    // The cursor must be on the first loaded row for the Up key to go past the top; that brings in
    // the remaining 1 to 6.
    g->setCurrentIndex(g->model()->index(0, 0));
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(listaLembretes(j.get()), QStringLiteral("25 rows 1..25 at 1"));

    // The filters add up, so the order of these cases matters. Every status adds 26 to the user's
    // 25; every user then adds 27. The concluded ones leave 26 alone. Going back to the open ones
    // keeps every user, giving 1 to 25 and 27: 26 rows, although the range reads 1..27.
    const struct {
        const char* caso;
        const char* filtro;
        const char* esperado;
    } filtros[] = {
        {"every status", "rbtodos_status", "26 rows 1..26 at 1"},
        {"every user", "rbtodos_usuarios", "27 rows 1..27 at 1"},
        {"the concluded ones", "rbconcluidos", "26 at 26"},
        {"the open ones again", "rbabertos", "26 rows 1..27 at 1"},
    };
    for (const auto& f : filtros) {
        SCOPED_TRACE(f.caso);
        d.clica(QLatin1String(f.filtro));
        EXPECT_EQ(listaLembretes(j.get()), QLatin1String(f.esperado));
    }
    // A letter searches the customer's name, from the typed name on.
    const QStringList prompt = test::comJanelas([&] { QTest::keyClick(g, 'c'); },
                                                {[](Driver& p) {
                                                    // The letter that opened the prompt is already in
                                                    // it, as a capital; the full name then replaces it
                                                    // and Return starts the search.
                                                    EXPECT_EQ(p.texto(QStringLiteral("edtprocura")), QStringLiteral("C"));
                                                    p.controle<QLineEdit>(QStringLiteral("edtprocura"))->setText(QStringLiteral("CLIENTE B"));
                                                    p.tecla(Qt::Key_Return);
                                                }});
    EXPECT_EQ(prompt, QStringList{QStringLiteral("frmConsulta")});
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    // Customer 71 has the seven reminders 21 to 27; the filter for open ones still holds and drops
    // 26, which leaves six.
    EXPECT_EQ(listaLembretes(j.get()), QStringLiteral("6 rows 21..27 at 21"));
    EXPECT_EQ(g->model()->index(0, 3).data().toString(), QStringLiteral("CLIENTE B"));
    QTest::keyClick(g, Qt::Key_Return);
    // Return picks the row under the cursor, which the search had placed on 21.
    EXPECT_EQ(codigo_retorno, 21);
}

TEST_F(LembreteTest, ARowHeldByAnotherAttachmentIsNotChangedAndTheAgendaOpensAndRebuilds) {
    lembrete(1, 70, "LIGAR", "2026-03-01");
    lembrete(2, 71, "VISITAR", "2026-03-02");
    {
        // Another workstation holds reminder 1.
        db::Connection outra(banco().params());
        // A second connection is needed because the row must be held by another attachment than
        // the window's. The update stays uncommitted, so the row remains locked until the rollback
        // below.
        outra.connect();
        db::Transaction t(outra);
        t.start();
        db::Statement st(outra, "UPDATE CAD_LEMBRETE SET DESCRICAO = 'OUTRA' WHERE EMPRESA = 1 AND CADASTRO = 1", &t);
        st.execute();
        auto j = criaTela(QStringLiteral("frmcad_lembrete"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtdescricao"));
        test::mensagens();
        // The lock shows up when "Alterar" is clicked; reading the reminder a moment earlier went
        // through and showed the committed row.
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(test::mensagens(), QStringList{"Atenção: O Registro está sendo Alterado por outro Usuário do Sistema. "
                                                 "Aguarde a Liberação do Registro..."});
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        // Gives up both the lock and the OUTRA description, so the check that follows finds LIGAR,
        // and the agenda part starts with both reminders pending.
        t.rollback();
        j->reject();
    }
    EXPECT_EQ(linhas("SELECT DESCRICAO FROM CAD_LEMBRETE WHERE CADASTRO = 1"), QStringList{"LIGAR"});

    // The agenda: a double click on a reminder opens it; finishing it there takes it off the panel.
    Tfrmmenu menu;
    frmmenu = &menu;
    menu.show();
    menu.monta_menu_privilegios();
    auto* arvore = menu.findChild<QTreeWidget*>(QStringLiteral("tviagendamento"));
    // Walks the two levels of the tree, groups and the reminders under them. It reads the tree
    // anew on each call, so calling it again after finishing a reminder shows the panel as it then
    // stands.
    const auto folhas = [arvore] {
        QStringList l;
        for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
            for (int k = 0; k < arvore->topLevelItem(i)->childCount(); ++k) {
                l << arvore->topLevelItem(i)->child(k)->text(0);
            }
        }
        return l;
    };
    ASSERT_EQ(folhas(), (QStringList{"Lembrete 1: CLIENTE A", "Lembrete 2: CLIENTE B"}));
    // The two reminders are scheduled on different days and stand in different groups; reminder 2
    // is the first entry of the second group. The item is not used after the double click, since
    // finishing the reminder changes the panel.
    QTreeWidgetItem* item = arvore->topLevelItem(1)->child(0);
    QString aberto;
    // The signal is emitted directly instead of clicking with a mouse. The function in the list
    // runs on the window this opens, and the names of the opened windows are returned.
    const QStringList janelas = test::comJanelas([&] { emit arvore->itemDoubleClicked(item, 0); },
                                                 {[&aberto](Driver& c) {
                                                     // Copied out while the window is open, to be
                                                     // compared after it has closed.
                                                     aberto = c.texto(QStringLiteral("edtcadastro"));
                                                     c.foca(QStringLiteral("edtdescricao"));
                                                     c.clica(QStringLiteral("btnalterar"));
                                                     // The yes is for the question "Finalizar" asks, so
                                                     // it is queued just before that click.
                                                     test::messages().answers = {true};
                                                     c.clica(QStringLiteral("btnfinalizar"));
                                                 }});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmcad_lembrete")});
    EXPECT_EQ(aberto, QStringLiteral("2"));
    EXPECT_EQ(status(2), QStringLiteral("Concluído"));
    // The panel has dropped reminder 2 without the test rebuilding the menu, and reminder 1, still
    // pending, stays.
    EXPECT_EQ(folhas(), QStringList{"Lembrete 1: CLIENTE A"});
    frmmenu = nullptr;
}

}  // namespace
}  // namespace zx::printing

// The renegotiation and the closing of a customer's titles through their windows: the titles
// picked in the selection with their interest, the save committed together with the
// instalments the payment condition writes, the stored one's frozen amounts, "Alterar" refused.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>

namespace zx::test {
namespace {

// Drives the two debt windows, renegotiation and closing, through the same user steps and compares
// the database with what was typed. Most tests loop over kTipos, so one body checks both windows
// and a Tipo carries what differs between them. A round opens the window with abre, fills the
// header with cabecalho, picks titles with filtra and saves with grava; gravada chains these and
// reopens the stored debt. The rounds share one database and the global numero_documento, so a
// round has to put the titles back before the next one starts.
struct Tipo {
    // Names the round in SCOPED_TRACE, so a failure inside the loop tells which window it came
    // from.
    const char* nome;
    const char* tela;
    const char* tabela;
    // Completes the column names NUMERO_, VALOR_, JUROS_ and SALDO_, where a consumed title keeps
    // the debt's number and the amounts it went in with.
    const char* sufixo;
    // DOCUMENTO code of the new instalments. It keeps them apart from the original titles, which
    // are 'NF', and the deletion test uses it as their CAIXA too.
    const char* documento;
    const char* pergunta;       // "Gravar"'s question, before the customer's name
    const char* situacao;       // a consumed title's SITUACAO_TITULO
    // The two differ on purpose: cabecalho types 15/06/2024 in both windows, the renegotiation
    // issues its titles on that date and the closing on the current day, 20/06/2024.
    const char* emissao_nova;   // issue date of the new titles
    const char* referencia;     // of the new titles, before the number
    const char* alterar;        // "Alterar"'s refusal
};

// The texts are compared whole, so the double space before the customer's name in the "Alterar"
// refusals is part of what is expected.
const Tipo kTipos[] = {
    {"renegociacao", "frmmov_renegociacao_titulo_cliente", "MOV_RENEGOCIACAO_TITULO", "RENEGOCIACAO_TITULO", "RE",
     "Desejas Realmente Renegociar os Títulos do Cliente MARIA DAS DORES ?", "9", "2024-06-15",
     "RENEGOCIACAO DE TITULOS Nº ", "A Renegociação do Cliente  MARIA DAS DORES já foi Fechada. Verifique..."},
    {"fechamento", "frmmov_fechamento_contas_receber", "MOV_FECHAMENTO_RECEBER", "FECHAMENTO_RECEBER", "FE",
     "Desejas Realmente Fechar os Títulos do Cliente MARIA DAS DORES ?", "4", "2024-06-20",
     "FECHAMENTO CONTAS RECEBER Nº ",
     "O Fechamento do Contas a Receber do Cliente  MARIA DAS DORES já foi Fechado. Verifique..."},
};

class RenegociacaoTituloTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be tested here before the database is touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'NORMAL')");
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'RENEGOCIADO')");
        // The company row holds the statuses a title gets: 4 for a normal or closed one, 9 for a
        // renegotiated one. At 3 % a month title 1 earns 100 x 0.03 x 30 / 30 = 3.00.
        empresa("SITUACAO_TITULO = 4, SITUACAO_RENEGOCIACAO_TITULO = 9, TAXA_JUROS_MENSAL = 3");
        // 30 days late (3 % over 30 days: 3.00), 5 days late (within the grace), and one left out.
        for (const auto& [numero, dias, valor] : {std::tuple{1, 30, 100.0}, {2, 5, 50.0}, {3, 40, 70.0}}) {
            TituloTeste t;
            t.numero = numero;
            t.valor = valor;
            t.vencimento = kHoje.addDays(-dias);
            titulo(t);
        }
        // Status 4 is the starting point that kLivres expects, so a round that consumes titles has
        // to end with them back at it.
        executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = 4");
        // Zero opens the window on a new debt; gravada puts a stored number here to open that debt
        // instead.
        numero_documento = 0;
    }

    // Opens the window on whatever numero_documento says at that moment, so the global has to be
    // set before the call. Pending events are processed so that the window is laid out before keys
    // and clicks reach it.
    std::unique_ptr<QDialog> abre(const Tipo& t) {
        auto j = criaTela(QString::fromLatin1(t.tela));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Fills the header of a new debt for customer 12, MARIA DAS DORES, whose name the expected
    // messages contain. The issue date is five days before the current day, which lets the tests
    // tell the two dates apart.
    static void cabecalho(Driver& d) {
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("15062024"));
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
        // Takes the focus out of the last code typed, since a code is checked when its field is
        // left.
        d.foca(QStringLiteral("edtobservacao"));
    }
    // "Filtrar" picking the titles 1 and 2 in the selection window.
    static void filtra(Driver& d) {
        // The click stays inside the selection window until that one closes, so the script for it
        // has to be handed over together with the click. comJanelas returns the names of the
        // windows that opened.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[](Driver& s) {
                       QTableView* g = s.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
                       auto* m = static_cast<ui::ModeloGrade*>(g->model());
                       for (int linha = 0; linha < m->rowCount(); ++linha) {
                           // Title 3 is recognised by its number and not by its row, so the helper
                           // doesn't depend on the order of the selection list. It stays out of
                           // the debt and shows that unpicked titles are left alone.
                           if (m->valor(linha, "NUMERO").asInteger() == 3) {
                               continue;
                           }
                           // The mouse events go to the viewport in its own coordinates, which is
                           // what visualRect returns.
                           const QRect r = g->visualRect(g->model()->index(linha, 0));
                           QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                           // The double click is what marks the row. It toggles, so a second one
                           // on the same row would take the mark back.
                           QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
                       }
                       s.clica(QStringLiteral("btnselecionar"));
                   }});
        // An exact list: it fails when the selection doesn't open and also when some further
        // window does.
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_receber_seleciona_titulo")});
    }
    // "Gravar" answered Yes; the payment condition laid out in three free instalments and saved,
    // or closed without saving.
    QStringList grava(Driver& d, bool salvaCondicao, std::deque<bool> respostas = {true, true, true, true}) {
        // Replaces the whole queue, so answers left over from an earlier step can't reach this
        // save.
        messages().answers = std::move(respostas);
        return comJanelas(
            [&] {
                // Focus moves to the button before the shortcut, so the field edited last has been
                // left by the time F10 saves.
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            {[salvaCondicao](Driver& c) {
                // Leaving without a key pressed saves no instalments; the second answer then
                // decides what happens to the debt.
                if (!salvaCondicao) {
                    return;
                }
                // F11 turns to the instalment fields of this window. The cheque test presses F10
                // at this point, a key that means "Gravar" in the debt window but leads to the
                // cheques here.
                c.tecla(Qt::Key_F11);
                c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
                c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("3"));
                c.clica(QStringLiteral("btngerar"));
                c.clica(QStringLiteral("btngravar"));
            }});
    }
    // A debt saved through the window with the titles 1 and 2 in three instalments of 51.00.
    std::unique_ptr<QDialog> gravada(const Tipo& t) {
        auto j = abre(t);
        Driver d(j.get());
        cabecalho(d);
        filtra(d);
        grava(d, true);
        // The entry window is destroyed before the second one opens, so the test reads a debt
        // loaded from the database and not the state left on the screen.
        j.reset();
        const QStringList gravadas = linhas(QStringLiteral("SELECT NUMERO FROM ") + QString::fromLatin1(t.tabela));
        EXPECT_EQ(gravadas.size(), 1);
        // value(0) gives an empty text when nothing was stored, which becomes 0; the check above
        // has then already reported the failure.
        numero_documento = gravadas.value(0).toInt();
        return abre(t);
    }
    // One text per original title with its fields joined by "|". A title consumed by renegotiation
    // 1 reads "1|0|0|1|100|3|103|9": number, two balances at zero, the debt's number, then value,
    // interest and total taken, and the status. Filtering on 'NF' leaves out the new instalments,
    // which live in the same table.
    QStringList consumidos(const Tipo& t) {
        return linhas(QStringLiteral("SELECT NUMERO, SALDO, SALDO_LIQUIDO, NUMERO_%1, VALOR_%1, JUROS_%1, SALDO_%1, "
                                     "SITUACAO_TITULO FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'NF' ORDER BY NUMERO")
                          .arg(QString::fromLatin1(t.sufixo)));
    }
    // The instalments a debt created, found by its document code and in instalment order, so they
    // can be compared with a fixed list.
    QStringList novos(const Tipo& t) {
        return linhas(QStringLiteral("SELECT NUMERO, PARCELA, EMISSAO, VALOR, REFERENCIA FROM MOV_CONTAS_RECEBER "
                                     "WHERE DOCUMENTO = '%1' ORDER BY PARCELA")
                          .arg(QString::fromLatin1(t.documento)));
    }
    static QStringList textos() {
        QStringList l;
        for (const auto& m : messages().shown) {
            l << m.text;
        }
        return l;
    }
    // The rows of the debt window's grid as number:days late:interest:balance, in the order shown.
    // "1:30:3.00:103.00" is title 1, 30 days late, 100.00 plus 3.00 of interest. Days that are
    // null leave an empty place between the colons.
    static QString lista(Driver& d) {
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgtitulos"))->model());
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(m->valor(i, "NUMERO").asString(), m->valor(i, "DIAS_ATRAZO").asString(),
                          QString::number(m->valor(i, "JUROS_ATUAL").asDouble(), 'f', 2),
                          QString::number(m->valor(i, "SALDO_ATUAL").asDouble(), 'f', 2));
        }
        return l.join(u' ');
    }
    // The three titles untouched by a debt: full balance, no debt number, zero amounts taken and
    // status 4. Tests compare with it to prove that a failed save wrote nothing and that a
    // deletion gave everything back.
    const QStringList kLivres{QStringLiteral("1|100|100|<null>|0|0|0|4"), QStringLiteral("2|50|50|<null>|0|0|0|4"),
                              QStringLiteral("3|70|70|<null>|0|0|0|4")};
};

TEST_F(RenegociacaoTituloTest, GravarConsumesThePickedTitlesTogetherWithTheNewInstalments) {
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        auto j = abre(t);
        Driver d(j.get());
        cabecalho(d);
        messages().shown.clear();
        filtra(d);
        EXPECT_EQ(lista(d), QStringLiteral("1:30:3.00:103.00 2:5:0.00:50.00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("153,00"));
        // Cleared again so that the first message recorded from here on is the question asked by
        // "Gravar".
        messages().shown.clear();
        grava(d, true);
        EXPECT_EQ(textos().value(0), QString::fromUtf8(t.pergunta));
        const QString s = QString::fromLatin1(t.situacao);
        // Both consumed titles drop to a balance of zero and keep what they went in with: 100 + 3
        // = 103 and 50 + 0 = 50. Title 3 was not picked and must read as in kLivres.
        EXPECT_EQ(consumidos(t), (QStringList{QStringLiteral("1|0|0|1|100|3|103|") + s,
                                              QStringLiteral("2|0|0|1|50|0|50|") + s,
                                              QStringLiteral("3|70|70|<null>|0|0|0|4")}));
        const QString ref = QString::fromUtf8(t.referencia) + QStringLiteral("1");
        const QString em = QString::fromLatin1(t.emissao_nova);
        // 153.00 in three parts is 51.00 exactly, so no rounding difference falls on an
        // instalment. They share the debt's number 1 and differ by PARCELA.
        EXPECT_EQ(novos(t), (QStringList{QStringLiteral("1|1|%1|51|%2").arg(em, ref),
                                         QStringLiteral("1|2|%1|51|%2").arg(em, ref),
                                         QStringLiteral("1|3|%1|51|%2").arg(em, ref)}));
        // The interest date is the current day, 20/06/2024, although the header was issued on
        // 15/06/2024: the amounts were worked out when the titles were picked.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CLIENTE, VALOR, TAXA_JUROS_MENSAL, DATA_CALCULO_JUROS FROM ") +
                         QString::fromLatin1(t.tabela)),
                  QStringList{QStringLiteral("1|12|153|3|2024-06-20")});
        // One save leaves one history entry for the debt's table.
        EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = '") +
                                  QString::fromLatin1(t.tabela) + QStringLiteral("'")),
                  QStringList{QStringLiteral("1")});

        // The stored one shows its titles with their frozen amounts; "Alterar" refuses.
        j.reset();
        numero_documento = 1;
        j = abre(t);
        Driver g(j.get());
        // Days late now run to the header's issue date: title 1 fell due on 21/05/2024, 25 days
        // before 15/06/2024, and title 2 on 15/06/2024 itself, so its days are empty. The interest
        // stays at the 3.00 stored, although 25 days at 3 % would give 2.50.
        EXPECT_EQ(lista(g), QStringLiteral("1:25:3.00:103.00 2::0.00:50.00"));
        messages().shown.clear();
        g.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(t.alterar)});
        j.reset();
        confereContas();
        // The row is deleted directly, without the window's "Excluir", and the titles are still
        // expected back with their balance and status. The next round starts from that state.
        executa("DELETE FROM " + std::string(t.tabela));
        EXPECT_EQ(consumidos(t), kLivres);
    }
}

// The renegotiation lists its titles by their key (title number before the series); the closing
// by the document number shown in "Número" before the series, after "Filtrar" and once stored.
TEST_F(RenegociacaoTituloTest, EachWindowListsItsTitlesInItsOwnOrder) {
    // Document numbers run against the title numbers, 900 for title 1 and 100 for title 2, so the
    // two orders can't be mistaken for each other: by title number "1 2", by document number "2
    // 1".
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = 900 WHERE NUMERO = 1");
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = 100 WHERE NUMERO = 2");
    const struct {
        // A reference is enough here because kTipos lives as long as the program.
        const Tipo& tipo;
        const char* ordem;  // title numbers, as listed
    } casos[] = {{kTipos[0], "1 2"}, {kTipos[1], "2 1"}};
    const auto numeros = [](Driver& d) {
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgtitulos"))->model());
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << m->valor(i, "NUMERO").asString();
        }
        return l.join(u' ');
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo.nome);
        // The stored debt is checked first, then its row is removed and a new one is filled in,
        // since the stored list and the freshly picked one are filled at different moments and
        // must agree.
        auto j = gravada(c.tipo);
        Driver d(j.get());
        EXPECT_EQ(numeros(d), QString::fromLatin1(c.ordem)) << "stored";
        j.reset();
        executa("DELETE FROM " + std::string(c.tipo.tabela));
        // Puts the titles at the status a pending one has, so that the selection offers them
        // again.
        executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = 4");
        // gravada left the stored number here; without the zero the next window would be asked for
        // a debt that has just been deleted.
        numero_documento = 0;
        j = abre(c.tipo);
        Driver n(j.get());
        cabecalho(n);
        filtra(n);
        EXPECT_EQ(numeros(n), QString::fromLatin1(c.ordem)) << "picked";
        j.reset();
    }
}

// Whatever stops the save after "Filtrar" leaves the customer's debt as it was: "Não" in the
// payment condition, or a title paid on another workstation meanwhile (refused, the list shown
// with the balance of now); the save that follows goes through with what stands then.
TEST_F(RenegociacaoTituloTest, NaoInThePaymentConditionOrATitlePaidMeanwhileLeavesTheDebtAsItWas) {
    const QString nada = QStringLiteral("Nenhum Título foi Gerado: nada foi Gravado e os Títulos do Cliente "
                                        "Continuam como Estavam. Verifique...");
    const QString pago = QStringLiteral("O Título NF 1/1 foi Pago ou Alterado depois de Filtrado. Nada foi "
                                        "Gravado.\n\nFiltre os Títulos Novamente. Verifique...");
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        // Looks at the four places a save writes to: the old titles, the new instalments, the
        // debt's own table and the history. An entry left in one of them would mean that part of
        // the save was committed alone.
        const auto nadaGravado = [&] {
            EXPECT_EQ(consumidos(t), kLivres);
            EXPECT_EQ(novos(t), QStringList());
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t.tabela)),
                      QStringList{QStringLiteral("0")});
            EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = '") +
                                      QString::fromLatin1(t.tabela) + QStringLiteral("'")),
                      QStringList{QStringLiteral("0")});
        };
        auto j = abre(t);
        Driver d(j.get());
        cabecalho(d);
        filtra(d);
        messages().shown.clear();
        // The question answered Yes, then "Não" to typing the instalments.
        EXPECT_EQ(grava(d, false, {true, false}),
                  QStringList{QStringLiteral("frmmov_contas_receber_condicao_pagamento")});
        EXPECT_TRUE(textos().contains(nada)) << textos().join(u'\n').toStdString();
        nadaGravado();
        EXPECT_EQ(lista(d), QStringLiteral("1:30:3.00:103.00 2:5:0.00:50.00")) << "the list kept for another try";

        // Another workstation takes 20.00 of title 1 in cash.
        TituloTeste um;
        // Done behind the open window's back: the payment is recorded and the title's balance goes
        // from 100 to 80, while the grid still holds the 103.00 picked before.
        pagamento(um, 1, kHoje, 20);
        executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 80, SALDO_LIQUIDO = 80, ULTIMA_DATA_PAGAMENTO = '2024-06-20' "
                "WHERE DOCUMENTO = 'NF' AND NUMERO = 1");
        messages().shown.clear();
        // The empty list shows that the changed title is noticed before the payment condition
        // opens, so the user isn't asked to lay out instalments for a wrong total.
        EXPECT_EQ(grava(d, true), QStringList());
        EXPECT_TRUE(textos().contains(pago)) << textos().join(u'\n').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t.tabela)),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(novos(t), QStringList());
        // The balance of 80 has to survive the refusal: writing back the 100 read at "Filtrar"
        // would lose the other workstation's payment.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO, NUMERO_%1 FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = "
                                        "'NF' ORDER BY NUMERO")
                             .arg(QString::fromLatin1(t.sufixo))),
                  (QStringList{QStringLiteral("1|80|<null>"), QStringLiteral("2|50|<null>"),
                               QStringLiteral("3|70|<null>")}));
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgtitulos"))->model());
        // Fatal, since reading row 0 below makes no sense unless both picked titles are still
        // listed.
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_DOUBLE_EQ(m->valor(0, "SALDO").asDouble(), 80);

        // Picked again, the title goes with the balance it has now (paid today: no interest).
        filtra(d);
        grava(d, true);
        const QString s = QString::fromLatin1(t.situacao);
        // Asks whether the debt's number is set and not which one it is, so the result doesn't
        // depend on the numbers the failed attempts may have used. Title 1 goes in with 80 + 0 =
        // 80.
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO, VALOR_%1, JUROS_%1, SALDO_%1, SITUACAO_TITULO, "
                                        "NUMERO_%1 IS NOT NULL FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'NF' "
                                        "ORDER BY NUMERO")
                             .arg(QString::fromLatin1(t.sufixo))),
                  (QStringList{QStringLiteral("1|0|80|0|80|%1|true").arg(s),
                               QStringLiteral("2|0|50|0|50|%1|true").arg(s),
                               QStringLiteral("3|70|0|0|0|4|false")}));
        // Only the count is checked: 80 + 50 = 130 doesn't divide into three equal amounts of
        // whole cents.
        EXPECT_EQ(novos(t).size(), 3);
        j.reset();
        confereContas();
        for (const char* tabela : {"MOV_IT_CONTAS_RECEBER", t.tabela}) {
            executa(std::string("DELETE FROM ") + tabela);
        }
        // Undoes the 20.00 payment for the next window's round. The last payment date has to go as
        // well, or title 1 would no longer show its 3.00 of interest.
        executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = VALOR, SALDO_LIQUIDO = VALOR, ULTIMA_DATA_PAGAMENTO = NULL, "
                "SITUACAO_TITULO = 4");
    }
}

// A payment-condition save refused inside the debt's save (a cheque registered elsewhere
// meanwhile) has rolled the debt back with it: a second "Gravar" there must not store the
// instalments alone; the window closes and nothing at all is written.
TEST_F(RenegociacaoTituloTest, ARefusedInstalmentSaveCannotBeRetriedWithoutTheDebt) {
    // The cheques below refer to bank 1, both the one typed and the one inserted.
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        auto j = abre(t);
        Driver d(j.get());
        cabecalho(d);
        filtra(d);
        messages().shown.clear();
        messages().answers = {true};
        // Same bank, branch, account and cheque number as the one typed below (1, 0001, 123, 901)
        // but for another sale, so the two can't both be registered.
        const std::string outro =
            "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO, "
            "VENCIMENTO, VALOR, NOME_CLIENTE, CIDADE, TITULAR, REFERENCIA, STATUS, CONTA) VALUES (1, 77, 1, '0001', "
            "'123', 901, '2024-06-01', '2024-07-20', 153, 'OUTRO', 1, 'OUTRO', 'OUTRA VENDA', 'Pendente', 3)";
        comJanelas(
            [&] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            {[&](Driver& c) {
                c.tecla(Qt::Key_F10);
                // One cheque of 153,00 covers the whole debt, so nothing is missing from the
                // payment and the duplicate is what stops the save.
                EXPECT_TRUE(digitaLinhaGrade(c, QStringLiteral("dbcheque_recebido"),
                                             {{"BANCO", QStringLiteral("1")},
                                              {"AGENCIA", QStringLiteral("0001")},
                                              {"NUMERO_CONTA", QStringLiteral("123")},
                                              {"NUMERO_CHEQUE", QStringLiteral("901")},
                                              {"VENCIMENTO", QStringLiteral("20/07/2024")},
                                              {"VALOR", QStringLiteral("153,00")}}));
                c.digita(QStringLiteral("edtconta_cheque"), QString::number(kCofre));
                // Leaves the account field just typed before the save is pressed.
                c.foca(QStringLiteral("edtconta_dinheiro"));
                // Inserted after the cheque has been typed and just before the save, so the
                // duplicate appears between the two and has to be caught by the save itself.
                executa(outro);
                c.clica(QStringLiteral("btngravar"));
                // The other workstation gives its cheque up; "Gravar" again.
                executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
                c.clica(QStringLiteral("btngravar"));
            }});
        const QStringList ditas = textos();
        // Message 0 is the question answered Yes and message 1 the refusal. value() returns an
        // empty text when the message is absent, so the check fails with the list printed.
        EXPECT_TRUE(ditas.value(1).contains(QStringLiteral("já se Encontra Cadastrado no Sistema")))
            << ditas.join(u'\n').toStdString();
        EXPECT_TRUE(ditas.contains(QStringLiteral("Nenhum Título foi Gerado: nada foi Gravado e os Títulos do "
                                                  "Cliente Continuam como Estavam. Verifique...")))
            << ditas.join(u'\n').toStdString();
        EXPECT_EQ(consumidos(t), kLivres);
        EXPECT_EQ(novos(t), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t.tabela)),
                  QStringList{QStringLiteral("0")});
        // Zero covers both cheques: the other workstation's was deleted and the typed one must not
        // have been stored.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
        j.reset();
        confereContas();
    }
}

// "Excluir" passes the cheque gate over the new instalments: a cheque no longer pending keeps
// everything; otherwise their payments are taken back (a cash one's statement line reversed),
// the cheques that paid them go, the old titles come back with their balance and the new ones go.
TEST_F(RenegociacaoTituloTest, DeletingPassesTheChequeGateAndTakesThePaymentsBack) {
    struct Caso {
        const char* nome;
        // The null pointer is tested as the choice between the two ways of paying, so it has to be
        // checked before the status is joined to a text.
        const char* status;  // of the cheque that paid the first instalment; null: paid in cash
        bool excluida;
    };
    const Caso casos[] = {
        {"a deposited cheque keeps everything", "Depositado", false},
        {"a pending cheque goes with it", "Pendente", true},
        {"a cash payment is reversed", nullptr, true},
    };
    for (const Tipo& t : kTipos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(t.nome) + ": " + c.nome);
            auto j = gravada(t);
            Driver d(j.get());
            // Describes the first new instalment so that pagamento can pay it: till and document
            // both carry the kind's code, and the number is the debt's, which gravada left in
            // numero_documento.
            TituloTeste primeira;
            primeira.caixa = primeira.documento = QString::fromLatin1(t.documento);
            primeira.numero = numero_documento;
            primeira.valor = 51;
            // The balance is read before the payment and compared relatively, because cases run
            // one after another on the same account.
            const double caixa = saldoConta(kCaixa);
            if (c.status) {
                executa(std::string("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR, "
                                    "VENCIMENTO, TITULAR, CONTA, NUMERO_CHEQUE) VALUES (1, 1, 12, '") +
                        c.status + "', 51, DATE '2024-07-20', 'MARIA', 3, 901)");
                // The last argument matches the NUMERO 1 of the cheque just inserted, which ties
                // the payment to it. The money goes to kCofre, so the balance of kCaixa must not
                // move.
                pagamento(primeira, 1, kHoje, 51, 0, 0, kCofre, kChequeCliente, 1);
            } else {
                pagamento(primeira, 1, kHoje, 51);
                EXPECT_DOUBLE_EQ(saldoConta(kCaixa), caixa + 51);
            }
            messages().shown.clear();
            // Two answers are queued for the deposited cheque as well, where the deletion is
            // refused all the same.
            messages().answers = {true, true};  // the notice, then the question
            comJanelas([&d] { d.clica(QStringLiteral("btnexcluir")); });
            const QStringList ditas = textos();
            // Fatal because at(0) below must not be called on an empty list.
            ASSERT_GE(ditas.size(), 2);
            EXPECT_TRUE(ditas.at(0).startsWith(QStringLiteral("Excluíndo ")) &&
                        ditas.at(0).contains(QStringLiteral("MARIA DAS DORES\no Sistema irá Estornar todos os "
                                                            "Títulos Vinculados")))
                << ditas.at(0).toStdString();
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t.tabela)).value(0),
                      c.excluida ? "0" : "1")
                << ditas.join(u'\n').toStdString();
            EXPECT_EQ(novos(t).size(), c.excluida ? 0 : 3);
            // The payment disappears together with the debt; with the deposited cheque both stay.
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")).value(0),
                      c.excluida ? "0" : "1");
            // One cheque is left in a single case, the deposited one: the pending cheque was
            // deleted and the cash case had none.
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO")).value(0),
                      c.status && !c.excluida ? "1" : "0");
            if (c.excluida) {
                EXPECT_EQ(consumidos(t), kLivres);
            }
            // Cheque cases leave the cash account where it was, and a reversed cash payment brings
            // it back there: +51 from the payment, -51 from the reversal.
            EXPECT_DOUBLE_EQ(saldoConta(kCaixa), c.status || c.excluida ? caixa : caixa + 51);
            // Holds for the refused deletion too: the window goes back to a blank entry whichever
            // way it ended.
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString()) << "a new one after it";
            j.reset();
            confereContas();
            // Needed for the case that kept everything: its payment, cheque and debt would
            // otherwise be counted in the next one.
            for (const char* tabela : {"MOV_IT_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO", t.tabela}) {
                executa(std::string("DELETE FROM ") + tabela);
            }
            executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = 4");
            // Fatal: a title still consumed here would make the following cases fail for reasons
            // of their own setup.
            ASSERT_EQ(consumidos(t), kLivres);
        }
    }
}

// The customer is taken only when his financial situation lets him through (the company's
// switch on); a refusal keeps the customer typed before. The header codes have their lookups
// (F4) and registrations (F3) while a debt is entered, and none on a stored one.
TEST_F(RenegociacaoTituloTest, TheHeaderCodesHaveTheirChecksLookupsAndRegistrations) {
    // The switch has to be on before the customer is typed; with it the financial situation window
    // opens when the customer's field is left.
    empresa("CONSULTA_HISTORICO_CLIENTE = '2'");
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        auto j = abre(t);
        Driver d(j.get());
        {
            // Stands in for the real window while it is in scope and counts how often it is
            // opened. Its text is the verdict handed back, "ok" letting the customer through.
            TelaSubstituta situacao(QStringLiteral("frmcons_situacao_financeira_cliente"), 0, QStringLiteral("ok"));
            d.digita(QStringLiteral("edtcliente"), QStringLiteral("13"));
            d.foca(QStringLiteral("edtemissao"));
            EXPECT_EQ(situacao.aberturas, 1);
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("13"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("JOSE ISENTO"));
        }
        // One side of the comparison is made a std::string so that the characters are compared;
        // two plain pointers would compare addresses.
        EXPECT_EQ(titulo_tela_atual, QString::fromUtf8(t.tela == std::string("frmmov_renegociacao_titulo_cliente")
                                                           ? "Renegociação dos Títulos do Cliente"
                                                           : "Fechamento do Contas a Receber do Cliente"));
        {
            TelaSubstituta situacao(QStringLiteral("frmcons_situacao_financeira_cliente"), 0,
                                    QStringLiteral("bloqueado"));
            d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
            d.foca(QStringLiteral("edtemissao"));
            EXPECT_EQ(situacao.aberturas, 1);
            // Code and name both go back to customer 13. A name left at the refused customer would
            // show one person and save another.
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("13"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("JOSE ISENTO"));
        }
        struct Consulta {
            const char* campo;
            const char* tela;
            // Answered by the lookups whose code is a number; the chart of accounts leaves it at 0
            // and answers through texto.
            int codigo;
            const char* texto;     // answered as text (the chart of accounts)
            const char* mostrado;  // the field afterwards
            const char* descricao;
            const char* valor_descricao;
        };
        const Consulta consultas[] = {
            {"edtvendedor", "frmcons_pessoa", 20, "", "20", "edtnome_vendedor", "VENDEDOR UM"},
            {"edtinstrucao_cobranca", "frmcons_instrucao_cobranca", 1, "", "1", "edtdescricao_instrucao_cobranca",
             "COBRAR"},
            {"edtcentro_custo", "frmcons_centro_custo", 1, "", "1", "edtdescricao_centro_custo", "LOJA"},
            {"edtplano_contas", "frmcons_plano_contas", 0, "01.01.01.01.001", "01.01.01.01.001",
             "edtdescricao_plano_contas", "VENDAS"},
        };
        for (const Consulta& k : consultas) {
            SCOPED_TRACE(k.campo);
            // Created anew for each field, so the count of openings starts at zero and an opening
            // of the wrong window isn't counted.
            TelaSubstituta consulta(QString::fromLatin1(k.tela), k.codigo, QString::fromLatin1(k.texto));
            d.foca(QString::fromLatin1(k.campo));
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(d.texto(QString::fromLatin1(k.campo)), QString::fromLatin1(k.mostrado));
            // The description is filled from the code the lookup handed back, which shows that the
            // code was also looked up and not just written into the field.
            EXPECT_EQ(d.texto(QString::fromLatin1(k.descricao)), QString::fromUtf8(k.valor_descricao));
        }
        {
            TelaSubstituta cadastro(QStringLiteral("frmcad_centro_custo"));
            d.foca(QStringLiteral("edtcentro_custo"));
            d.tecla(Qt::Key_F3);
            EXPECT_EQ(cadastro.aberturas, 1);
        }
        messages().answers = {true};
        j->reject();
        j.reset();

        // A stored one: its codes are not looked up.
        empresa("CONSULTA_HISTORICO_CLIENTE = '1'");
        j = gravada(t);
        Driver g(j.get());
        for (const char* tela : {"frmcons_pessoa", "frmcons_centro_custo"}) {
            TelaSubstituta consulta(QString::fromLatin1(tela), 1);
            g.foca(QString::fromLatin1(tela == std::string("frmcons_pessoa") ? "edtcliente" : "edtcentro_custo"));
            g.tecla(Qt::Key_F4);
            // The substitute would answer 1 if it were opened, so zero openings shows that F4 does
            // nothing on a stored debt.
            EXPECT_EQ(consulta.aberturas, 0) << tela;
        }
        j.reset();
        executa("DELETE FROM " + std::string(t.tabela));
        executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = 4");
        // Switched on again for the next window's round, which starts by expecting the situation
        // check.
        empresa("CONSULTA_HISTORICO_CLIENTE = '2'");
    }
}

}  // namespace
}  // namespace zx::test

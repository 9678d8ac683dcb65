// The reasons' registration and lookup as their own rules make them: a new reason's defaults,
// the type a save asks for, a free code kept, the inactive ones listed only on request and in
// red, and the registration opened from the menu starting (and ending) with the lookup.

#include "stock/movimentacao_estoque_fixture.h"

#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace {

// Drives the two reason windows through their controls and checks what they leave in the database,
// the message list and the shared globals. A test opens a window by its registered name, wraps it
// in a Driver to type and click, then compares rows or messages as text. The lookup answers
// through codigo_retorno and the menu announces itself through mostra_botao_novo_consulta, so a
// test sets these before the window opens. Reading the messages also empties the list, so a later
// empty list speaks just for the steps since the last read.
class MotivoMovimentacaoTest : public MovimentacaoEstoqueTest {
protected:
    // Shows the window without running a modal loop, so the test goes on working it from outside.
    // The events are processed once so that whatever the window does on being shown is done before
    // the first check. The caller owns the window.
    std::unique_ptr<QDialog> abreTela(const QString& tela) {
        auto j = criaTela(tela);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // An item picked from the list as the user does.
    static void escolheTipo(Driver& d, int indice) {
        auto* c = d.controle<QComboBox>(QStringLiteral("cbtipo_movimentacao_estoque"));
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand; without it a slot bound to activated would not run. In these tests index 0
        // is saved as "Saída" and index 1 as "Entrada".
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    // Turns the lookup's grid into one text per row, code|description, with "|vermelho" added when
    // the description's foreground is exactly red. Row 6 thus reads "6|DOACAO ANTIGA|vermelho". A
    // cell with no colour gives an invalid QColor, which differs from red.
    static QStringList grade(QDialog& j) {
        auto* m = j.findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            const QColor cor = m->index(i, 1).data(Qt::ForegroundRole).value<QColor>();
            l << m->index(i, 0).data().toString().trimmed() + QLatin1Char('|') +
                     m->index(i, 1).data().toString() +
                     (cor == QColor(Qt::red) ? QStringLiteral("|vermelho") : QString());
        }
        return l;
    }
};

TEST_F(MotivoMovimentacaoTest, ANewReasonIsActiveWithoutMonthlyCostAndIsNotSavedWithoutItsType) {
    auto j = abreTela(QStringLiteral("frmcad_movimentacao_estoque"));
    Driver d(j.get());
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbtipo_movimentacao_estoque"))->currentText(),
              QString());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("quebra"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Tipo da Movimentação do Estoque não informado. "
                               "Preencha o campo para poder salvar o registro...")});
    // The refusal also has to lead the user to the missing field, and the count that follows shows
    // that no row joined the three already there.
    EXPECT_EQ(d.focado(), QStringLiteral("cbtipo_movimentacao_estoque"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_MOVIMENTACAO_ESTOQUE")),
              QStringList{QStringLiteral("3")});
    escolheTipo(d, 0);
    // F10 held down saves nothing yet; its release saves.
    d.foca(QStringLiteral("edtdescricao"));
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_MOVIMENTACAO_ESTOQUE")),
              QStringList{QStringLiteral("3")});
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    // The description typed in lower case is stored in capitals. The last two columns hold 1
    // although the test touched no control for them, so these are the defaults of a new reason.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, GERA_CUSTO_MENSAL "
            "FROM CAD_MOVIMENTACAO_ESTOQUE WHERE CADASTRO = 1")),
        QStringList{QStringLiteral("1|QUEBRA|Saída|1|1")});
    // A single history row is expected, so the save refused for lack of a type left no trace here.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_MOVIMENTACAO_ESTOQUE")});
}

TEST_F(MotivoMovimentacaoTest, AFreeCodeBelowTheGeneratorIsKept) {
    // Moves the generator on until the next code is 10 or more, so that the typed 2 lies well
    // below it and could not be what the generator proposes.
    while (consulta_proximo_codigo(banco(), QStringLiteral("CAD_MOVIMENTACAO_ESTOQUE")) < 10) {
        gera_proximo_codigo(banco(), QStringLiteral("CAD_MOVIMENTACAO_ESTOQUE"));
    }
    auto j = abreTela(QStringLiteral("frmcad_movimentacao_estoque"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("BRINDE"));
    escolheTipo(d, 1);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    // The row is looked up by description, not by code, so a save under another code would show up
    // as that wrong code.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, TIPO_MOVIMENTACAO_ESTOQUE FROM CAD_MOVIMENTACAO_ESTOQUE "
                  "WHERE DESCRICAO = 'BRINDE'")),
              QStringList{QStringLiteral("2|Entrada")});
}

TEST_F(MotivoMovimentacaoTest, TheLookupListsInactiveReasonsOnlyOnRequestAndInRed) {
    // Both globals may still hold an earlier lookup's answer. Starting from 0 proves that the 6
    // found at the end was set by this window.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto j = abreTela(QStringLiteral("frmcons_movimentacao_estoque"));
    Driver d(j.get());
    EXPECT_EQ(grade(*j),
              (QStringList{QStringLiteral("4|ENTRADA AJUSTE"), QStringLiteral("5|SAIDA PERDA")}));
    d.tecla(Qt::Key_F12);
    // The order follows the description, not the code: DOACAO, ENTRADA, SAIDA puts code 6 ahead of
    // 4 and 5.
    EXPECT_EQ(grade(*j),
              (QStringList{QStringLiteral("6|DOACAO ANTIGA|vermelho"),
                           QStringLiteral("4|ENTRADA AJUSTE"), QStringLiteral("5|SAIDA PERDA")}));
    // No row is picked before Return, so the code 6 that comes back also shows that the first row
    // is the current one after the list is read again.
    j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->setFocus();
    QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 6);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(MotivoMovimentacaoTest, OpenedFromTheMenuLeavingTheLookupClosesTheWindow) {
    mostra_botao_novo_consulta = true;
    // Declared outside the lambda because the registration window has to outlive the lookup's
    // script for its visibility to be read afterwards.
    std::unique_ptr<QDialog> j;
    const QStringList abertas = comJanelas(
        [&] { j = abreTela(QStringLiteral("frmcad_movimentacao_estoque")); }, {[](Driver& c) {
            EXPECT_TRUE(c.visivel(QStringLiteral("btnnovo")));
            c.clica(QStringLiteral("btnSair"));
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_movimentacao_estoque")});
    // Lets pending events run first, so a close that was posted and not carried out at once is
    // counted too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    EXPECT_FALSE(mostra_botao_novo_consulta);
}

}  // namespace
}  // namespace zx::test

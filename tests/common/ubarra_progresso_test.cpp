/*
 * Drives the progress window through its start, advance and finish functions and checks it through
 * the global frmbarra_progresso, which is null again once a bar is finished. The fixture sets the
 * global closing pause to zero, so tests need not sit through it, and ends each test by finishing
 * whatever bar is still open. Tests that need the pause set it themselves.
 */
#include "common/ubarra_progresso.h"

#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "platform/ui/alprogressbar.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace zx {
namespace {

// Pending events run first, so a close that is still queued is not counted as an open window.
// Hidden windows and top-level widgets of other types add nothing.
int janelasAbertas() {
    QApplication::processEvents();
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        n += qobject_cast<Tfrmbarra_progresso*>(w) && w->isVisible() ? 1 : 0;
    }
    return n;
}

class BarraProgresso : public ::testing::Test {
protected:
    void SetUp() override { pausa_final_barra_progresso = 0; }
    void TearDown() override {
        finaliza_barra_progresso();
        // Events left by the finish run here, while the pause is still zero, so they don't spill
        // into the next test.
        QApplication::processEvents();
        QApplication::processEvents();
        pausa_final_barra_progresso = 1000;
    }
};

TEST_F(BarraProgresso, TheHideFlagHidesOnlyABarWithACount) {
    inicia_barra_progresso(10, QStringLiteral("Atualizando produtos"), true);
    ASSERT_NE(frmbarra_progresso, nullptr);
    EXPECT_TRUE(frmbarra_progresso->barra_escondida);
    avanca_barra_progresso(1);
    EXPECT_TRUE(frmbarra_progresso->ggbarra->isHidden());

    inicia_barra_progresso(0, QStringLiteral("Gerando arquivo CSV..."), true);
    EXPECT_FALSE(frmbarra_progresso->barra_escondida);
    EXPECT_EQ(frmbarra_progresso->lbtexto->text(), QStringLiteral("Gerando arquivo CSV..."));
}

TEST_F(BarraProgresso, AdvancingMovesTheBarKeepsTheTextWhenEmptyAndStopsAtTheEnd) {
    inicia_barra_progresso(3, QStringLiteral("Importando registros. Aguarde..."));
    auto* barra = frmbarra_progresso->ggbarra;
    EXPECT_EQ(barra->MaxValue(), 3);
    EXPECT_EQ(barra->Progress(), 0);
    avanca_barra_progresso(1);
    EXPECT_EQ(barra->Progress(), 1);
    EXPECT_FALSE(barra->isHidden());
    // One step of three, shown as a whole percentage.
    EXPECT_EQ(barra->posText(), QStringLiteral("33%"));
    EXPECT_EQ(frmbarra_progresso->lbtexto->text(),
              QStringLiteral("Importando registros. Aguarde..."));
    avanca_barra_progresso(1, QStringLiteral("Etapa 2"));
    EXPECT_EQ(frmbarra_progresso->lbtexto->text(), QStringLiteral("Etapa 2"));
    // The bar stands at 2 of 3, so 5 more would make 7: the step is dropped whole, not cut down to
    // the maximum.
    avanca_barra_progresso(5);
    EXPECT_EQ(barra->Progress(), 2);  // past the maximum: stays
    // The last argument takes the bar to its maximum even with a step of 0.
    avanca_barra_progresso(0, {}, true);
    EXPECT_EQ(barra->Progress(), 3);
}

TEST_F(BarraProgresso, StartingTwiceLeavesOneWindowAndFinishingShowsTheFullBarThenCloses) {
    finaliza_barra_progresso();  // none open: nothing happens
    EXPECT_EQ(janelasAbertas(), 0);
    inicia_barra_progresso(5, QStringLiteral("Buscando os Dados."));
    inicia_barra_progresso(5, QStringLiteral("Buscando os Dados."));
    EXPECT_EQ(janelasAbertas(), 1);

    // A pause this long keeps the finished window on screen while it is checked. The QPointer is
    // needed because finishing clears the global.
    pausa_final_barra_progresso = 60000;
    QPointer<Tfrmbarra_progresso> janela = frmbarra_progresso;
    finaliza_barra_progresso();
    EXPECT_EQ(frmbarra_progresso, nullptr);
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->ggbarra->Progress(), 5);

    pausa_final_barra_progresso = 0;
    inicia_barra_progresso(2, QStringLiteral("Outra"));
    finaliza_barra_progresso();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(janelasAbertas(), 1);  // only the one still in its long pause
    // Closed by hand: the global no longer points to this window, so TearDown could not reach it.
    janela->close();
    EXPECT_EQ(janelasAbertas(), 0);
}

TEST_F(BarraProgresso, AMessageThatAbortsEndsTheProgressWindow) {
    inicia_barra_progresso(5, QStringLiteral("Filtrando os Dados. Aguarde..."));
    EXPECT_THROW(mostra_mensagem(QStringLiteral("Nenhum registro encontrado. Verifique..."), true),
                 Abort);
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(janelasAbertas(), 0);
    EXPECT_EQ(test::messages().shown.size(), 1u);
    // Without a window it still ends the action.
    EXPECT_THROW(mostra_mensagem(QStringLiteral("Outra"), true), Abort);
}

}  // namespace
}  // namespace zx

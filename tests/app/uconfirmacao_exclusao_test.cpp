/*
 * Tests the program's message window in two ways. The first group builds it directly, without
 * waiting, and checks layout, picture, focus and timed closing. The second installs the program's
 * own message driver and calls the routines the program uses, which block until the window is
 * answered; the answer therefore has to be scheduled before the call. Those routines report
 * through their return value and the global confirmado, while frmconfirmacao_exclusao points to
 * the window only as long as it is open.
 */
#include "app/uconfirmacao_exclusao.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/ui/message_driver.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zx {
namespace {

struct CasoFigura {
    const char* texto;
    bool sucesso;
};

// Upper and lower case both count as success, accents included. "Concluir mais tarde" shows that a
// word merely related to "concluído" does not.
const CasoFigura kFiguras[] = {
    {"NF-e Autorizada com Sucesso!", true},
    {"Processo CONCLUÍDO.", true},
    {"Arquivo gerado com sucesso", true},
    {"NOTA AUTORIZADA", true},
    {"Erro ao gravar o registro. Verifique...", false},
    {"Cliente não informado. Verifique...", false},
    {"Concluir mais tarde", false},
};

// A window laid out as the message routines do, shown without waiting.
QPointer<Tfrmconfirmacao_exclusao> mostra(const QString& tipo, const QString& texto,
                                          int segundos = 0) {
    auto* j = new Tfrmconfirmacao_exclusao;
    if (tipo == QStringLiteral("Exclusão")) {
        j->lblmensagem_01->setText(QStringLiteral("Desejas Realmente Excluir o Banco"));
        j->lblmensagem_02->setText(texto);
    } else if (tipo == QStringLiteral("Confirmação")) {
        j->lblmensagem_confirmacao->setText(texto);
    } else {
        // Both "Atenção" and "Atenção Exclusão" come here, as they share one panel and label.
        j->lblmensagem_atencao->setText(texto);
    }
    // The text must already be in its label, because the window's height is worked out from the
    // height of that text.
    j->configura_tipo_mensagem(tipo);
    j->segundos = segundos;
    j->show();
    QApplication::processEvents();
    return j;
}

TEST(JanelaMensagem, EachKindHasItsLayoutCaptionAndFocusButton) {
    auto e = mostra(QStringLiteral("Exclusão"), QStringLiteral("001 - BANCO X ?"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Confirmação para Exclusão!"));
    EXPECT_TRUE(e->pnexclusao->isVisible());
    EXPECT_FALSE(e->pnconfirmacao->isVisible());
    EXPECT_FALSE(e->pnatencao->isVisible());
    EXPECT_EQ(e->height(), 161);
    // A deletion opens on "Não", so a hasty Enter deletes nothing; the plain question below opens
    // on "Sim". The window's own focusWidget() is asked, which works even when the window is not
    // active.
    EXPECT_EQ(e->focusWidget(), e->btnnao_exclusao);
    e->close();

    auto c = mostra(QStringLiteral("Confirmação"), QStringLiteral("Desejas Realmente Gravar?"));
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Confirmação!"));
    EXPECT_TRUE(c->pnconfirmacao->isVisible());
    EXPECT_FALSE(c->pnexclusao->isVisible());
    EXPECT_EQ(c->focusWidget(), c->btnsim_confirmacao);
    EXPECT_EQ(c->height(), c->lblmensagem_confirmacao->height() + 95);
    c->close();

    // Five wrapped lines: the window grows with the text, the button stays 70 px above its bottom.
    auto a = mostra(QStringLiteral("Atenção"),
                    QStringLiteral("Linha 1\nLinha 2\nLinha 3\nLinha 4\nLinha 5"));
    auto um = mostra(QStringLiteral("Atenção"), QStringLiteral("Linha 1"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Atenção!"));
    EXPECT_TRUE(a->pnatencao->isVisible());
    // With a label 80 pixels high, the window would be 175 high and the button would sit at 105.
    EXPECT_EQ(a->height(), a->lblmensagem_atencao->height() + 95);
    // Compared with a one-line window rather than a fixed number, since line height depends on the
    // font.
    EXPECT_GT(a->lblmensagem_atencao->height(), 4 * um->lblmensagem_atencao->height());
    EXPECT_EQ(a->btnok_atencao_atencao->y(), a->height() - 70);
    EXPECT_EQ(a->pnatencao->height(), a->height());
    a->close();
    um->close();

    auto x = mostra(QStringLiteral("Atenção Exclusão"),
                    QStringLiteral("Banco a Excluir não Informado ou Inexistente. Verifique..."));
    EXPECT_EQ(x->windowTitle(), QStringLiteral("Atenção!"));
    EXPECT_TRUE(x->pnatencao->isVisible());
    x->close();
}

TEST(JanelaMensagem, TheOkPictureTellsSuccessFromWarning) {
    for (const auto& c : kFiguras) {
        SCOPED_TRACE(c.texto);
        auto j = mostra(QStringLiteral("Atenção"), QString::fromUtf8(c.texto));
        // Exactly one of the two OK buttons is shown, and it must also hold the focus, or Enter
        // would not close the message.
        EXPECT_EQ(j->btnok_atencao_sucesso->isVisible(), c.sucesso);
        EXPECT_EQ(j->btnok_atencao_atencao->isVisible(), !c.sucesso);
        EXPECT_EQ(j->focusWidget(),
                  c.sucesso ? j->btnok_atencao_sucesso : j->btnok_atencao_atencao);
        j->close();
    }
}

TEST(JanelaMensagem, AMessageWithSecondsClosesAfterThatManyTicks) {
    auto j = mostra(QStringLiteral("Atenção"), QStringLiteral("Gravando..."), 3);
    EXPECT_TRUE(j->Timer1->isActive());
    EXPECT_EQ(j->Timer1->interval(), 1000);
    // The tick handler is called directly, so the test need not wait three real seconds. Two ticks
    // leave the window open and the third closes it.
    j->Timer1Timer();
    j->Timer1Timer();
    EXPECT_TRUE(j->isVisible());
    j->Timer1Timer();
    EXPECT_TRUE(!j || !j->isVisible());

    // Zero seconds means no time limit, so no number of ticks closes the window.
    auto fica = mostra(QStringLiteral("Atenção"), QStringLiteral("Leia com calma"), 0);
    for (int i = 0; i < 10; ++i) {
        fica->Timer1Timer();
    }
    EXPECT_TRUE(fica->isVisible());
    fica->close();
    // Lets a pending deletion run before the pointer is checked.
    QApplication::processEvents();
    EXPECT_TRUE(fica.isNull());  // the window frees itself
}

// The program's driver in place of the test script, for one test.
class DriverDoPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting a driver hands back the previous one, which is kept here so that TearDown can
        // restore it for the other tests.
        script_ = ui::setMessageDriver(nullptr);
        instala_janela_mensagens();
    }
    void TearDown() override { ui::setMessageDriver(std::move(script_)); }

    // Runs `acao` on the window as soon as it waits for the user.
    static void quandoAbrir(std::function<void(Tfrmconfirmacao_exclusao&)> acao) {
        // Must be called before the routine that shows the window: the timer fires only once that
        // routine is waiting in its event loop. The action is copied into the timer, but locals it
        // captures by reference must outlive the blocking call.
        QTimer::singleShot(0, [acao] {
            // On failure this leaves only the timer function, before the null pointer would be
            // used.
            ASSERT_NE(frmconfirmacao_exclusao, nullptr);
            acao(*frmconfirmacao_exclusao);
        });
    }

    std::unique_ptr<ui::MessageDriver> script_;
};

TEST_F(DriverDoPrograma, OnlySimAnswersYes) {
    struct Caso {
        const char* nome;
        std::function<void(Tfrmconfirmacao_exclusao&)> acao;
        bool resposta;
    } const casos[] = {
        {"Sim", [](auto& j) { j.btnsim_exclusao->click(); }, true},
        {"Não", [](auto& j) { j.btnnao_exclusao->click(); }, false},
        {"Esc", [](auto& j) { QTest::keyClick(j.focusWidget(), Qt::Key_Escape); }, false},
        {"Enter at once", [](auto& j) { QTest::keyClick(j.focusWidget(), Qt::Key_Return); }, false},
        {"closing", [](auto& j) { j.close(); }, false},
        {"Up then Enter",
         [](auto& j) {
             // The focus starts on "Não" and Up moves it to "Sim", so the same Enter that declined
             // in the earlier case now confirms.
             QTest::keyClick(j.focusWidget(), Qt::Key_Up);
             QTest::keyClick(j.focusWidget(), Qt::Key_Return);
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString segunda;
        quandoAbrir([&](Tfrmconfirmacao_exclusao& j) {
            // Read while the window is open, because it is gone once confirma_exclusao returns.
            segunda = j.lblmensagem_02->text();
            c.acao(j);
        });
        EXPECT_EQ(confirma_exclusao(QStringLiteral("Desejas Realmente Excluir o Banco"),
                                    QStringLiteral("001 - BANCO X")),
                  c.resposta);
        EXPECT_EQ(confirmado, c.resposta);
        // The caller passes the name alone; the routine adds the " ?".
        EXPECT_EQ(segunda, QStringLiteral("001 - BANCO X ?"));
        EXPECT_EQ(frmconfirmacao_exclusao, nullptr);
    }

    // A question opens on "Sim": Enter at once answers yes; one whose safe answer is "Não"
    // opens there and Enter at once declines.
    quandoAbrir([](auto& j) { QTest::keyClick(j.focusWidget(), Qt::Key_Return); });
    EXPECT_TRUE(mostra_confirmacao(QStringLiteral("Desejas Realmente Gravar?")));
    QWidget* foco = nullptr;
    quandoAbrir([&foco](auto& j) {
        foco = j.focusWidget();
        QTest::keyClick(j.focusWidget(), Qt::Key_Return);
    });
    // The second argument moves the opening focus to "Não", so the same key that just answered yes
    // now answers no.
    EXPECT_FALSE(mostra_confirmacao(QStringLiteral("Desejas Emitir outra Nota Fiscal ?"), true));
    EXPECT_EQ(foco != nullptr ? foco->objectName() : QString(), QStringLiteral("btnnao_confirmacao"));
}

TEST_F(DriverDoPrograma,
       MessagesShowTheirTextWithLinesSplitAtCarriageReturnsAndClearThePrintOption) {
    // Given a value first, so that finding it empty afterwards proves the message cleared it.
    opcao_impressao = QStringLiteral("Tela");
    QString texto;
    quandoAbrir([&](Tfrmconfirmacao_exclusao& j) {
        texto = j.lblmensagem_atencao->text();
        j.btnok_atencao_atencao->click();
    });
    mostra_mensagem(QStringLiteral("Você ultrapassou as três tentativas\rContate o Administrador"));
    // The carriage return arrives in the label as a line feed, which QLabel shows as a new line.
    EXPECT_EQ(texto,
              QStringLiteral("Você ultrapassou as três tentativas\nContate o Administrador"));
    EXPECT_TRUE(opcao_impressao.isEmpty());
    EXPECT_FALSE(confirmado);

    // A database error shows as a message with the warning picture.
    bool aviso = false;
    quandoAbrir([&](Tfrmconfirmacao_exclusao& j) {
        aviso = j.btnok_atencao_atencao->isVisible() && j.pnatencao->isVisible();
        // Closing is enough to end the wait; no button has to be pressed.
        j.close();
    });
    mostra_erro(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    EXPECT_TRUE(aviso);
}

}  // namespace
}  // namespace zx

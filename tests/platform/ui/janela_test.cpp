#include "platform/ui/abort.h"
#include "platform/ui/janela.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zx::ui {
namespace {

struct JanelaTeste {
    Janela janela;
    QLineEdit* codigo;
    QLineEdit* nome;
    QPlainTextEdit* obs;
    QPushButton* gravar;
    int gravacoes = 0;

    // `autoDefault` as the button is built, before the window shows (a window shown with an
    // auto-default button makes it the window's default, which takes Enter anywhere).
    explicit JanelaTeste(bool autoDefault = true) {
        auto* l = new QVBoxLayout(&janela);
        codigo = new QLineEdit(&janela);
        codigo->setObjectName(QStringLiteral("edtcodigo"));
        nome = new QLineEdit(&janela);
        obs = new QPlainTextEdit(&janela);
        gravar = new QPushButton(QStringLiteral("Gravar"), &janela);
        gravar->setAutoDefault(autoDefault);
        l->addWidget(codigo);
        l->addWidget(nome);
        l->addWidget(obs);
        l->addWidget(gravar);
        janela.defineTecla(Qt::Key_F10, [this] { ++gravacoes; });
        janela.show();
        janela.activateWindow();
        codigo->setFocus();
        QApplication::processEvents();
    }
};

TEST(Janela, EnterMovesOnEscClosesAndTheWindowsKeysRunFirst) {
    JanelaTeste t;
    ASSERT_TRUE(t.codigo->hasFocus());
    QTest::keyClick(t.codigo, Qt::Key_Return);
    EXPECT_TRUE(t.nome->hasFocus());
    QTest::keyClick(t.nome, Qt::Key_Down);
    EXPECT_TRUE(t.obs->hasFocus());
    QTest::keyClick(t.obs, Qt::Key_Return);  // a memo keeps its Enter
    EXPECT_EQ(t.obs->toPlainText(), QStringLiteral("\n"));
    QTest::keyClick(t.obs, Qt::Key_F10);
    EXPECT_EQ(t.gravacoes, 1);
    EXPECT_TRUE(t.janela.isVisible());
    QTest::keyClick(t.obs, Qt::Key_Escape);
    EXPECT_FALSE(t.janela.isVisible());
}

// Enter on a focused push button presses it once, whether it was built with auto-default or
// not; a window's own Enter key still comes first; other controls keep what Enter did.
TEST(Janela, EnterOnAFocusedPushButtonPressesItOnce) {
    struct Caso {
        const char* nome;
        bool autoDefault;
        bool enterDaJanela;
        int cliquesEsperados;
        int enterDaJanelaEsperado;
    };
    const Caso casos[] = {
        {"built without auto-default", false, false, 1, 0},
        {"built with auto-default", true, false, 1, 0},
        {"the window's own Enter", false, true, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaTeste t(c.autoDefault);
        int cliques = 0;
        int enterDaJanela = 0;
        QObject::connect(t.gravar, &QPushButton::clicked, [&] { ++cliques; });
        if (c.enterDaJanela) {
            t.janela.defineTecla(Qt::Key_Return, [&] { ++enterDaJanela; });
        }
        t.gravar->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(t.gravar->hasFocus());
        QTest::keyClick(t.gravar, Qt::Key_Return);
        EXPECT_EQ(cliques, c.cliquesEsperados);
        EXPECT_EQ(enterDaJanela, c.enterDaJanelaEsperado);
        EXPECT_TRUE(t.gravar->hasFocus());
    }
    // A field's Enter still moves on; it never presses the button.
    JanelaTeste t(false);
    int cliques = 0;
    QObject::connect(t.gravar, &QPushButton::clicked, [&] { ++cliques; });
    QTest::keyClick(t.codigo, Qt::Key_Return);
    EXPECT_TRUE(t.nome->hasFocus());
    EXPECT_EQ(cliques, 0);
}

TEST(Janela, TheSilentAbortEndsAnActionQuietlyAndOtherErrorsReachTheHandler) {
    std::string visto;
    Janela::defineTratadorErros([&](const std::exception& e) { visto = e.what(); });
    bool depois = false;
    Janela::executa([&] {
        throw Abort();
        depois = true;
    });
    EXPECT_FALSE(depois);
    EXPECT_EQ(visto, "");
    Janela::executa([] { throw std::runtime_error("falhou"); });
    EXPECT_EQ(visto, "falhou");
    Janela::defineTratadorErros({});
}

}  // namespace
}  // namespace zx::ui

namespace zx::ui {
namespace {

QRect naTela(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Taller than any screen: a column of fields over a row of buttons, the layout pinned to its
// own size as the registration windows pin theirs.
TEST(Janela, ContentTallerThanTheScreenScrollsWithTheFootButtonsInSightAndTheFocusedFieldShown) {
    Janela janela;
    const QRect area = janela.screen()->availableGeometry();
    auto* l = new QVBoxLayout(&janela);
    std::vector<QLineEdit*> campos;
    const int n = area.height() / 20 + 10;
    for (int i = 0; i < n; ++i) {
        campos.push_back(new QLineEdit(&janela));
        campos.back()->setObjectName(QStringLiteral("edt%1").arg(i));
        l->addWidget(campos.back());
    }
    auto* botoes = new QHBoxLayout;
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), &janela);
    auto* sair = new QPushButton(QStringLiteral("Sair"), &janela);
    botoes->addStretch();
    botoes->addWidget(gravar);
    botoes->addWidget(sair);
    l->addLayout(botoes);
    l->setSizeConstraint(QLayout::SetFixedSize);
    campos.front()->setFocus();
    janela.show();
    janela.activateWindow();
    QApplication::processEvents();

    EXPECT_TRUE(area.contains(janela.frameGeometry())) << janela.frameGeometry().height() << " > " << area.height();
    EXPECT_TRUE(area.contains(naTela(gravar)));
    EXPECT_TRUE(area.contains(naTela(sair)));
    // The focus stayed where it was, and Enter walks the fields before the buttons.
    ASSERT_TRUE(campos.front()->hasFocus());
    for (int i = 1; i < n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    ASSERT_TRUE(campos.back()->hasFocus());
    QApplication::processEvents();
    auto* rolagem = janela.findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    // Enter scrolled the last field into view.
    EXPECT_TRUE(naTela(rolagem->viewport()).contains(naTela(campos.back())));
    QTest::keyClick(campos.back(), Qt::Key_Return);
    EXPECT_TRUE(gravar->hasFocus());
    // Set from code, the focus is shown too.
    campos.front()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(naTela(rolagem->viewport()).contains(naTela(campos.front())));
    // Tab goes from the last button round to the first field: the scroll area itself is no
    // stop on the way.
    sair->setFocus();
    QTest::keyClick(sair, Qt::Key_Tab);
    EXPECT_TRUE(campos.front()->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
}

}  // namespace
}  // namespace zx::ui

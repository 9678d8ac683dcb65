#include "platform/ui/abort.h"
#include "platform/ui/janela.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

    JanelaTeste() {
        auto* l = new QVBoxLayout(&janela);
        codigo = new QLineEdit(&janela);
        codigo->setObjectName(QStringLiteral("edtcodigo"));
        nome = new QLineEdit(&janela);
        obs = new QPlainTextEdit(&janela);
        gravar = new QPushButton(QStringLiteral("Gravar"), &janela);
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

// The window helpers of the tests themselves.

#include "support/janela_teste.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest-spi.h>

namespace zx::test {
namespace {

// A window that never lets itself be closed, as one waiting for an answer it never gets.
class Teimosa : public QDialog {
public:
    Teimosa() {
        setObjectName(QStringLiteral("frmteimosa"));
        setModal(true);
    }
    int recusas = 0;

protected:
    void done(int) override { ++recusas; }
};

TEST(ComJanelasTest, AWindowThatRefusesToCloseFailsTheTestInsteadOfHangingIt) {
    Teimosa janela;
    QStringList abertas;
    int script = 0;
    EXPECT_NONFATAL_FAILURE(
        abertas = comJanelas([&] { janela.exec(); }, {[&](Driver&) { ++script; }}, std::chrono::milliseconds(50)),
        "The window frmteimosa");
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmteimosa")});
    EXPECT_EQ(script, 1);
    EXPECT_GE(janela.recusas, 1);  // asked to close once, as any window
    EXPECT_FALSE(janela.isVisible());
}

TEST(ComJanelasTest, AWindowThatClosesPassesWithinTheDeadline) {
    QDialog janela;
    janela.setObjectName(QStringLiteral("frmdocil"));
    janela.setModal(true);
    const QStringList abertas = comJanelas([&] { janela.exec(); });
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmdocil")});
    EXPECT_FALSE(janela.isVisible());
}

// A script that opens windows of its own (a nested call) and whose window then closes itself
// brings the window under it back on top: that one was open before and is left alone.
TEST(ComJanelasTest, AWindowOpenBeforeANestedCallIsNotTakenForOneItOpened) {
    QDialog base;
    base.setObjectName(QStringLiteral("frmbase"));
    base.setModal(true);
    base.show();
    QDialog filho;
    filho.setObjectName(QStringLiteral("frmfilho"));
    filho.setModal(true);
    QDialog neto;
    neto.setObjectName(QStringLiteral("frmneto"));
    neto.setModal(true);
    QStringList internas;
    const QStringList abertas = comJanelas([&] { filho.exec(); }, {[&](Driver&) {
        internas = comJanelas([&] {
            neto.exec();
            filho.accept();  // as a window closes itself after its save
            QCoreApplication::processEvents();
        });
    }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmfilho")});
    EXPECT_EQ(internas, QStringList{QStringLiteral("frmneto")});
    EXPECT_TRUE(base.isVisible());
}

}  // namespace
}  // namespace zx::test

// The window helpers of the tests themselves.

#include "support/janela_teste.h"

#include "common/mensagens.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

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

// As a user the driver presses only what shows and is enabled: a hidden button (on a tab not
// shown, or hidden itself) or a disabled one fails the test naming it and is not pressed.
TEST(DriverTest, AsAUserItRefusesAHiddenOrDisabledButtonNamingIt) {
    QDialog janela;
    auto* abas = new QTabWidget(&janela);
    auto* primeira = new QWidget;
    auto* segunda = new QWidget;
    abas->addTab(primeira, QStringLiteral("Um"));
    abas->addTab(segunda, QStringLiteral("Dois"));
    int cliques = 0;
    const auto botao = [&](QWidget* pai, const char* nome) {
        auto* b = new QPushButton(QStringLiteral("Ok"), pai);
        b->setObjectName(QLatin1String(nome));
        QObject::connect(b, &QPushButton::clicked, [&cliques] { ++cliques; });
        return b;
    };
    botao(primeira, "btnvisivel");
    botao(segunda, "btnoutra_aba");
    botao(primeira, "btndesabilitado")->setEnabled(false);
    botao(primeira, "btnescondido")->hide();
    janela.show();
    QCoreApplication::processEvents();
    Driver d(&janela);
    struct Restaura {
        ~Restaura() { Driver::comoUsuario = false; }
    } restaura;
    Driver::comoUsuario = true;
    for (const auto& [nome, porque] : {std::pair{"btnoutra_aba", "btnoutra_aba is hidden"},
                                       std::pair{"btndesabilitado", "btndesabilitado is disabled"},
                                       std::pair{"btnescondido", "btnescondido is hidden"}}) {
        SCOPED_TRACE(nome);
        EXPECT_NONFATAL_FAILURE(d.clica(QLatin1String(nome)), porque);
    }
    EXPECT_EQ(cliques, 0);
    d.clica(QStringLiteral("btnvisivel"));
    EXPECT_EQ(cliques, 1);
    // The tab shown, its button is pressed.
    abas->setCurrentWidget(segunda);
    d.clica(QStringLiteral("btnoutra_aba"));
    EXPECT_EQ(cliques, 2);
    // A window test may press what the code does.
    Driver::comoUsuario = false;
    d.clica(QStringLiteral("btndesabilitado"));
    EXPECT_EQ(cliques, 2) << "a disabled button takes no click even from the code";
}

// A box that closes by itself asks nobody for a click: the scripted answers go to the messages
// that wait for one.
TEST(MensagensRoteirizadasTest, ABoxThatClosesByItselfTakesNoScriptedAnswer) {
    messages().answers = {true};
    mostra_mensagem(QStringLiteral("Gravado."), false, kSegundosAviso);
    EXPECT_TRUE(mostra_confirmacao(QStringLiteral("Continuar ?")));
    messages().answers = {true};
    mostra_mensagem(QStringLiteral("Leia."));
    EXPECT_FALSE(mostra_confirmacao(QStringLiteral("Continuar ?"))) << "a box that waits takes its answer";
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: Gravado."), QStringLiteral("Confirmação: Continuar ?"),
                                        QStringLiteral("Atenção: Leia."), QStringLiteral("Confirmação: Continuar ?")}));
}

}  // namespace
}  // namespace zx::test

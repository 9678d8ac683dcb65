// Enter on a focused button of a registration window presses it, as a keyboard user expects.

#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QPushButton>

namespace zx {
namespace {

using test::Driver;

// Types a new account into frmcad_conta, then focuses btngravar and btnsair in turn and sends
// Return, checking first the stored row and then that the window has closed.
class CadastroEnterBotaoTest : public test::CadastroTest {};

TEST_F(CadastroEnterBotaoTest, EnterOnGravarSavesAndOnSairCloses) {
    auto j = abre(QStringLiteral("frmcad_conta"));
    Driver d(j.get());
    test::escolhe(d, QStringLiteral("cbtipo_conta"), 0);
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("caixa"));
    auto* gravar = j->findChild<QPushButton*>(QStringLiteral("btngravar"));
    ASSERT_NE(gravar, nullptr);
    gravar->setFocus();
    QApplication::processEvents();
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(test::mensagens(), QStringList());
    // Typed as 'caixa', the description is stored in capitals.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_CONTA")), QStringList{QStringLiteral("CAIXA")});

    auto* sair = j->findChild<QPushButton*>(QStringLiteral("btnsair"));
    ASSERT_NE(sair, nullptr);
    sair->setFocus();
    QApplication::processEvents();
    // Saving leaves the window open, so the closing below comes from Return on btnsair.
    ASSERT_TRUE(j->isVisible());
    d.tecla(Qt::Key_Return);
    EXPECT_FALSE(j->isVisible());
}

}  // namespace
}  // namespace zx

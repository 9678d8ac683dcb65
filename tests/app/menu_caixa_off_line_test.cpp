// A till started while the server is in maintenance works from its own database: the main
// window's engine check must ask that database, or the till could never start off-line.

#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/umenu.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QFile>

namespace zx {
namespace {

class MenuCaixaOffLineTest : public PastaServidorTest {
protected:
    MenuCaixaOffLineTest() { modelo_atual_ = true; }
};

TEST_F(MenuCaixaOffLineTest, ATillStartedOffLineOpensItsMainWindow) {
    escreve_ini(QStringLiteral("Impressora_Fiscal=Sim\n"));
    cria_banco_frente_caixa();
    QFile marcador(QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"));
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.close();
    registra_telas_shell();
    entra(1, 1);
    ASSERT_TRUE(modo_off_line);
    ASSERT_NE(frmmenu, nullptr);
    test::messages().shown.clear();

    frmmenu->show();
    EXPECT_FALSE(frmmenu->encerrado())
        << (test::messages().shown.empty() ? std::string()
                                           : test::messages().shown.front().text.toStdString());
    for (const auto& m : test::messages().shown) {
        EXPECT_FALSE(m.text.contains(QStringLiteral("Versão do Firebird está Incorreta"))) << m.text.toStdString();
    }
}

}  // namespace
}  // namespace zx

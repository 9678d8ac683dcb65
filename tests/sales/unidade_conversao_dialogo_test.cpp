// The packaging quantity dialog worked as a user works it: the quantity typed and left, the
// converted quantity shown with three places and handed back as shown, the total worked from it,
// Esc and "Sair" handing back nothing and "Limpar" starting again.
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "sales/unidade_conversao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class UnidadeConversaoJanelaTest : public ::testing::Test {
protected:
    void SetUp() override {
        unidade_medida_conversao = QStringLiteral("CX");
        unidade_medida_produto = QStringLiteral("UN");
        quantidade_item = -1;
        confirmado = false;
        mensagens();
    }
    void prepara(double fator, double valor) {
        fator_conversao_unidade = fator;
        valor_servico = valor;
        dialogo = std::make_unique<Tfrmmov_calcula_unidade_conversao_produto>();
        dialogo->show();
        QCoreApplication::processEvents();
        d = std::make_unique<Driver>(dialogo.get());
    }
    std::unique_ptr<Tfrmmov_calcula_unidade_conversao_produto> dialogo;
    std::unique_ptr<Driver> d;
};

// The converted quantity is written with three places and that written figure is what the
// total and the hand-over use: 1 box of 0.3333 is 0,333 units, 9,99 at 30,00.
TEST_F(UnidadeConversaoJanelaTest, LeavingTheQuantityShowsTheConversionAndOkHandsBackWhatIsShown) {
    struct Caso {
        double fator, valor;
        const char* digitado;
        const char* convertida;
        const char* total;
        double entregue;
    };
    const Caso casos[] = {
        {12, 2.5, "3", "36,000", "90,00", 36},
        {0.5, 10, "3", "1,500", "15,00", 1.5},
        {0.3333, 30, "1", "0,333", "9,99", 0.333},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        prepara(c.fator, c.valor);
        EXPECT_EQ(d->texto(QStringLiteral("edtunidade_produto")), QStringLiteral("UN"));
        d->digita(QStringLiteral("edtquantidade"), QString::fromLatin1(c.digitado));
        d->foca(QStringLiteral("btnok"));  // leaving the field works the conversion out
        EXPECT_EQ(d->texto(QStringLiteral("edtquantidade_convertida")), QString::fromLatin1(c.convertida));
        EXPECT_EQ(d->texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        d->clica(QStringLiteral("btnok"));
        EXPECT_TRUE(confirmado);
        EXPECT_DOUBLE_EQ(quantidade_item, c.entregue);
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(UnidadeConversaoJanelaTest, EscAndSairHandBackNothingAndLimparStartsAgain) {
    prepara(12, 2.5);
    d->digita(QStringLiteral("edtquantidade"), QStringLiteral("4"));
    d->foca(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d->texto(QStringLiteral("edtquantidade_convertida")), QStringLiteral("48,000"));
    d->clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d->texto(QStringLiteral("edtquantidade")), QString());
    EXPECT_EQ(d->texto(QStringLiteral("edtquantidade_convertida")), QString());
    EXPECT_EQ(d->texto(QStringLiteral("edttotal")), QString());
    EXPECT_EQ(d->texto(QStringLiteral("edtvalor")), ui::formataNumero(2.5, 2));
    EXPECT_EQ(d->focado(), QStringLiteral("edtquantidade"));

    d->digita(QStringLiteral("edtquantidade"), QStringLiteral("4"));
    d->tecla(Qt::Key_Escape);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_FALSE(confirmado);
    EXPECT_DOUBLE_EQ(quantidade_item, -1);

    prepara(12, 2.5);
    d->digita(QStringLiteral("edtquantidade"), QStringLiteral("4"));
    d->clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_FALSE(confirmado);
    EXPECT_DOUBLE_EQ(quantidade_item, -1);
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace
}  // namespace zx::test

// The packaging quantity dialog worked from the keyboard alone: only digits reach the quantity,
// Enter moves on (working the conversion out) to OK, which Space presses; Up goes back.
#include "common/uglobal.h"
#include "sales/unidade_conversao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// The dialog receives its units, factor and price through globals and hands its answer back
// through quantidade_item and confirmado, so each test must start from known values.
class UnidadeConversaoTecladoTest : public ::testing::Test {
protected:
    void SetUp() override {
        unidade_medida_conversao = QStringLiteral("CX");
        unidade_medida_produto = QStringLiteral("UN");
        fator_conversao_unidade = 12;
        valor_servico = 2.5;
        // No conversion here can produce -1, so it shows whether the dialog wrote a quantity.
        quantidade_item = -1;
        confirmado = false;
        // Reading the messages also empties the list, so leftovers from an earlier test cannot
        // reach the checks.
        mensagens();
        dialogo = std::make_unique<Tfrmmov_calcula_unidade_conversao_produto>();
        dialogo->show();
        QCoreApplication::processEvents();
        d = std::make_unique<Driver>(dialogo.get());
    }
    std::unique_ptr<Tfrmmov_calcula_unidade_conversao_produto> dialogo;
    // Declared after the window it points to, so it is destroyed first.
    std::unique_ptr<Driver> d;
};

TEST_F(UnidadeConversaoTecladoTest, OnlyDigitsAreTypedAndEnterCarriesTheConversionToOk) {
    EXPECT_EQ(d->focado(), QStringLiteral("edtquantidade"));
    // The comma, the letter and the sign are dropped, which joins the digits into 35.
    d->digita(QStringLiteral("edtquantidade"), QStringLiteral("3,5a-"));
    EXPECT_EQ(d->texto(QStringLiteral("edtquantidade")), QStringLiteral("35"));

    d->tecla(Qt::Key_Return);
    EXPECT_EQ(d->focado(), QStringLiteral("btnok"));
    // 35 boxes of 12 make 420 units, and 420 at 2.5 is 1050.
    EXPECT_EQ(d->texto(QStringLiteral("edtquantidade_convertida")), QStringLiteral("420,000"));
    EXPECT_EQ(d->texto(QStringLiteral("edttotal")), QStringLiteral("1050,00"));

    // Zeros typed are no quantity: refused, the cursor back in the field, nothing handed back.
    d->tecla(Qt::Key_Up);
    EXPECT_EQ(d->focado(), QStringLiteral("edtquantidade"));
    // Typing replaces the earlier 35, otherwise the field would hold a valid quantity.
    d->digita(QStringLiteral("edtquantidade"), QStringLiteral("000"));
    d->tecla(Qt::Key_Return);
    d->tecla(Qt::Key_Space);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Quantidade do Produto não Informado. Verifique...")});
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(confirmado);
    EXPECT_EQ(d->focado(), QStringLiteral("edtquantidade"));

    // The dialog stays usable after the refusal: 2 times 12 gives the 24 handed back below.
    d->digita(QStringLiteral("edtquantidade"), QStringLiteral("2"));
    d->tecla(Qt::Key_Return);
    EXPECT_EQ(d->focado(), QStringLiteral("btnok"));
    EXPECT_EQ(d->texto(QStringLiteral("edtquantidade_convertida")), QStringLiteral("24,000"));
    d->tecla(Qt::Key_Space);
    EXPECT_TRUE(confirmado);
    EXPECT_DOUBLE_EQ(quantidade_item, 24);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace
}  // namespace zx::test

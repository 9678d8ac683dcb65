// The NOTFIS import saves invoices and registers their persons: like the import of products,
// it is offered only to a user who may save on the purchase invoice screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QtTest/QTest>

#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

class DireitosNotfisTest : public NotaCompraTest {};

TEST_F(DireitosNotfisTest, TheFileIsAskedForOnlyByAUserWhoMaySave) {
    const struct {
        bool gravar;
        QStringList mensagens;
    } casos[] = {{false, {}}, {true, {QStringLiteral("Arquivo: TXT files|*.txt")}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravar ? "may save" : "may only consult");
        direitos(QStringLiteral("frmmov_nota_fiscal_compra"), true, c.gravar, false);
        auto j = abre();
        Driver d(j.get());
        mensagens();
        QTest::mouseClick(d.controle<QLabel>(QStringLiteral("lblimportar_notfis")), Qt::LeftButton);
        EXPECT_EQ(mensagens(), c.mensagens);
        j.reset();
    }
}

}  // namespace
}  // namespace zx::test

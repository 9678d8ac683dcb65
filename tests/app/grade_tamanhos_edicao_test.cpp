// The size grid when a row already posted is changed: onto another row's size it is refused
// and, once the change is dropped, the row keeps its own size; onto a free size it is kept.

#include "app/udm.h"
#include "platform/ui/abort.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

TEST(GradeTamanhosEdicao, ChangingARowOntoAnotherRowsSizeIsRefused) {
    Tdm dm;
    auto& g = dm.tbtemp_it_nota_fiscal_compra_grade;
    for (const char* tamanho : {"P", "M", "G"}) {
        g.append();
        g.fieldByName("GRADE") = QString::fromLatin1(tamanho);
        g.fieldByName("QUANTIDADE") = 1.0;
        g.post();
    }
    test::messages().shown.clear();
    ASSERT_TRUE(g.locate("GRADE", {QStringLiteral("M")}));
    g.edit();
    g.fieldByName("GRADE") = QStringLiteral("G");
    EXPECT_THROW(g.post(), Abort);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Tamanho já informado!!!"));
    g.cancel();
    ASSERT_TRUE(g.locate("SEQ", {2}));
    EXPECT_EQ(g.fieldByName("GRADE").asString(), QStringLiteral("M"));

    // A size no other row holds is taken, the row's number unchanged.
    g.edit();
    g.fieldByName("GRADE") = QStringLiteral("GG");
    g.post();
    ASSERT_TRUE(g.locate("GRADE", {QStringLiteral("GG")}));
    EXPECT_EQ(g.fieldByName("SEQ").asInteger(), 2);
    EXPECT_EQ(g.recordCount(), 3);
    g.append();
    EXPECT_EQ(g.fieldByName("SEQ").asInteger(), 4);
    g.cancel();
}

}  // namespace
}  // namespace zx

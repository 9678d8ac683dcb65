// A key row of the CT-e window dropped before it was posted: what its own sale added to the cargo
// goes with it.

#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "support/scripted_messages.h"
#include "transport/fixture_documentos_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace zx::test {
namespace {

using ChaveNfeCanceladaCteTest = DocumentosCteTest;

// A key typed and its cell left (the row not yet posted), then "Colar" of another key: the typed
// row is dropped with what its key added, and what the row had added before comes back; the
// pasted key adds nothing.
TEST_F(ChaveNfeCanceladaCteTest, ARowDroppedByColarTakesItsSaleBack) {
    static const struct {
        const char* caso;
        bool sobre_gravada;  // typed over the key of a posted row (sale 40) instead of a new row
        double quantidade, total;  // the cargo after the "Colar"
        int chaves;
    } kCasos[] = {
        {"new row", false, 0.0, 0.0, 1},
        {"over a posted row", true, 5.5, 1250.0, 2},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.caso);
        while (!docs().isEmpty()) {
            docs().first();
            docs().deleteRecord();
        }
        ASSERT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 0.0);
        d->foca(QStringLiteral("edtseguradora"));  // the grid taken again starts a new row
        QTableView* t = grade();
        if (c.sobre_gravada) {
            for (const QChar ch : chave_nfe_teste(40)) {
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            ASSERT_EQ(docs().state(), db::ClientDataSet::State::Browse);
            ASSERT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);
            t = grade();
            docs().first();
            t->setCurrentIndex(t->model()->index(0, 0));
        }
        // Sale 43 typed, its cell left, the row not posted.
        for (const QChar ch : chave_nfe_teste(43)) {
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Tab opens the next cell's editor; the user goes to the menu from the grid itself.
        t->setFocus();
        QCoreApplication::processEvents();
        ASSERT_NE(docs().state(), db::ClientDataSet::State::Browse);
        ASSERT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 80.0);

        const QString outra = chave_nfe_teste(44);
        QApplication::clipboard()->setText(outra);
        auto* colar = t->findChild<QAction*>(QStringLiteral("Colar1"));
        ASSERT_NE(colar, nullptr);
        colar->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(chavesGravadas(), c.chaves);
        docs().last();
        EXPECT_EQ(docs().fieldByName("ARQUIVO_XML_NFE").asString(),
                  fiscal::FormataChaveAcesso(outra.toStdString()).c_str());
        EXPECT_DOUBLE_EQ(carga("QUANTIDADE_NOTA_FISCAL"), c.quantidade);
        EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), c.total);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// "Limpar" with a typed key not yet posted drops the CT-e whole and starts a new one with an
// empty cargo, nothing said.
TEST_F(ChaveNfeCanceladaCteTest, LimparOverATypedKeyStartsAnEmptyCte) {
    grade();
    for (const QChar ch : chave_nfe_teste(40)) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_NE(docs().state(), db::ClientDataSet::State::Browse);
    ASSERT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);
    d->clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(chavesGravadas(), 0);
    EXPECT_DOUBLE_EQ(carga("QUANTIDADE_NOTA_FISCAL"), 0.0);
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 0.0);
    EXPECT_EQ(j->cabecalho().fieldByName("STATUS").asString(), QStringLiteral("CTE Pendente"));
}

}  // namespace
}  // namespace zx::test

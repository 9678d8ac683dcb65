// The product-set lookup paging above the first row: by code with nothing below, the list reads
// from the start again; by description, the rows just below the first one come in, the nearest
// one current; and past the end of that backward reading it turns and reads upward again.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

class PaginasConjuntoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 9, 'KIT', 'UN', '1')");
        // Sets 1 to 40: letters A..Z for 1..26, then A..N again for 27..40.
        for (int n = 1; n <= 40; ++n) {
            const char letra = static_cast<char>('A' + (n - 1) % 26);
            executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, TOTAL_PRODUTOS, INATIVO) "
                    "VALUES (1, " + std::to_string(n) + ", '" + std::string(1, letra) + " CONJUNTO " +
                    std::to_string(n) + "', 9, 0, '1')");
        }
    }

    // Moves the grid's current row up to the first one, then once more above it.
    static void sobeAlemDoInicio(QWidget* janela, QTableView* grade) {
        grade->setFocus();
        for (int i = 0; i < 60 && test::codigoAtual(janela) != test::linhasGrade(janela).value(0).section('|', 0, 0);
             ++i) {
            QTest::keyClick(grade, Qt::Key_Up);
        }
        QTest::keyClick(grade, Qt::Key_Up);
    }
};

TEST_F(PaginasConjuntoTest, AboveTheFirstRowReadsTheRowsBelowOrStartsAgain) {
    texto_retorno.clear();
    codigo_retorno = 0;
    auto j = abre(QStringLiteral("frmcons_conjunto_produto"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    ASSERT_EQ(test::codigoAtual(j.get()), QStringLiteral("30"));

    // By code, nothing lies below set 1: the list is read from the start again.
    sobeAlemDoInicio(j.get(), grade);
    QStringList linhas = test::linhasGrade(j.get());
    ASSERT_EQ(linhas.size(), 30);
    EXPECT_EQ(linhas.first(), QStringLiteral("1|A CONJUNTO 1"));
    EXPECT_EQ(linhas.last(), QStringLiteral("30|D CONJUNTO 30"));
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("1"));

    // Read backward now: past the last row the list turns and reads upward from it.
    for (int i = 0; i < 60 && test::codigoAtual(j.get()) != QStringLiteral("30"); ++i) {
        QTest::keyClick(grade, Qt::Key_Down);
    }
    ASSERT_EQ(test::codigoAtual(j.get()), QStringLiteral("30"));
    QTest::keyClick(grade, Qt::Key_Down);
    linhas = test::linhasGrade(j.get());
    ASSERT_EQ(linhas.size(), 11);
    EXPECT_EQ(linhas.first(), QStringLiteral("30|D CONJUNTO 30"));
    EXPECT_EQ(linhas.last(), QStringLiteral("40|N CONJUNTO 40"));

    // By description from "M": 24 descriptions lie below its first row, enough to stay.
    test::comJanelas([&] { QTest::keyClick(grade, 'm'); }, {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    ASSERT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    linhas = test::linhasGrade(j.get());
    ASSERT_EQ(linhas.size(), 16);
    EXPECT_EQ(linhas.first(), QStringLiteral("13|M CONJUNTO 13"));
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("13"));
    QTest::keyClick(grade, Qt::Key_Up);
    linhas = test::linhasGrade(j.get());
    ASSERT_EQ(linhas.size(), 24);
    EXPECT_EQ(linhas.first(), QStringLiteral("1|A CONJUNTO 1"));
    EXPECT_EQ(linhas.last(), QStringLiteral("38|L CONJUNTO 38"));
    EXPECT_FALSE(linhas.join(QLatin1Char(' ')).contains(QStringLiteral("M CONJUNTO")));
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("38"));

    // Enter chooses the current row.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 38);
}

}  // namespace
}  // namespace zx

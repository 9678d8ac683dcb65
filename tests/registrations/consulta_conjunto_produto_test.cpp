// The product-set lookup as the set window opens it: the company's sets by code, inactive ones
// too, 30 at a time standing on the last one read, with their totals; a letter searches the
// descriptions, a digit the codes; Esc chooses nothing.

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

class ConsultaConjuntoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 9, 'KIT', 'UN', '1')");
        // Sets 1 to 40 of company 1 (every fifth inactive) and one of company 2.
        for (int n = 1; n <= 40; ++n) {
            const char letra = static_cast<char>('A' + (n - 1) % 26);
            executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, TOTAL_PRODUTOS, INATIVO) "
                    "VALUES (1, " + std::to_string(n) + ", '" + std::string(1, letra) + " CONJUNTO " +
                    std::to_string(n) + "', 9, " + std::to_string(n) + ".5, '" + (n % 5 == 0 ? "2" : "1") + "')");
        }
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) SELECT 2, 'OUTRA' FROM RDB$DATABASE WHERE NOT EXISTS "
                "(SELECT 1 FROM CAD_EMPRESA WHERE CADASTRO = 2)");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (2, 9, 'KIT', 'UN', '1')");
        executa("INSERT INTO CAD_CONJUNTO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PRODUTO, INATIVO) "
                "VALUES (2, 99, 'OUTRA EMPRESA', 9, '1')");
    }
};

TEST_F(ConsultaConjuntoTest, OpensOnTheCompanysSetsByCodeAndSearchesByWhatIsTyped) {
    texto_retorno = QStringLiteral("W CONJUNTO");  // the caller's text is not the start
    codigo_retorno = 0;
    auto j = abre(QStringLiteral("frmcons_conjunto_produto"));
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta dos Conjuntos de Produtos"));
    const QStringList primeiras = test::linhasGrade(j.get());
    ASSERT_EQ(primeiras.size(), 30);
    EXPECT_EQ(primeiras.first(), QStringLiteral("1|A CONJUNTO 1"));
    EXPECT_EQ(primeiras.last(), QStringLiteral("30|D CONJUNTO 30"));
    EXPECT_TRUE(primeiras.contains(QStringLiteral("5|E CONJUNTO 5")));  // inactive, listed
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("30"));
    auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    const QAbstractItemModel* m = grade->model();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Total"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("1,50"));
    // Down past the last row read fetches the next ones.
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(test::linhasGrade(j.get()).size(), 40);
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("31"));

    // A digit searches the codes from it on.
    test::comJanelas([&] { QTest::keyClick(grade, '7'); }, {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(test::linhasGrade(j.get()).value(0), QStringLiteral("7|G CONJUNTO 7"));
    // A letter, the descriptions.
    test::comJanelas([&] { QTest::keyClick(grade, 'y'); }, {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(test::linhasGrade(j.get()).value(0), QStringLiteral("25|Y CONJUNTO 25"));
    EXPECT_FALSE(test::linhasGrade(j.get()).join(QLatin1Char(' ')).contains(QStringLiteral("OUTRA EMPRESA")));
    // Esc chooses nothing.
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(codigo_retorno, 0);
}

}  // namespace
}  // namespace zx

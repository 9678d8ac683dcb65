// The company lookup: names or trade names, inactive companies red after F12.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Seeds four companies whose orders by code, name and trade name all differ, then takes one lookup
// window through a single session: default list, F12, F3, a typed digit, selection. Each step
// starts from the boxes and rows the step before left, so their order matters.
class ConsultaEmpresaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // Updated, not inserted: company 1 must already exist after the base SetUp, or the list
        // would lack "1|MATRIZ".
        executa("UPDATE CAD_EMPRESA SET NOME = 'MATRIZ', FANTASIA = 'MATRIZ', INATIVO = '1' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, INATIVO, BANCO_EM_USO) VALUES "
                "(2, 'BETA COMERCIO', 'ZETA', '1', '1')");
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, INATIVO, BANCO_EM_USO) VALUES "
                "(3, 'ALFA FECHADA', 'ALFA', '2', '1')");
        // The only trade name starting with 9; its name, GAMA, could not match that digit.
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, INATIVO, BANCO_EM_USO) VALUES "
                "(4, 'GAMA', '9 IRMAOS', '1', '1')");
    }
};

TEST_F(ConsultaEmpresaTest, NamesTradeNamesAndInactiveCompanies) {
    auto j = abre(QStringLiteral("frmcons_empresa"));
    Driver d(j.get());
    // Sorted by name: code order would put 1 first, trade-name order 4.
    EXPECT_EQ(test::linhasGrade(j.get()),
              (QStringList{"2|BETA COMERCIO", "4|GAMA", "1|MATRIZ"}));
    d.tecla(Qt::Key_F12);
    // Fatal on failure, because the colour checks below take row 0 as the inactive company and row
    // 1 as an active one.
    ASSERT_EQ(test::linhasGrade(j.get()).first(), QStringLiteral("3|ALFA FECHADA"));
    auto* m = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
    EXPECT_EQ(m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // With the trade-name box ticked a digit searches trade names.
    d.tecla(Qt::Key_F3);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '9'); },
                     {[](Driver& p) {
                         EXPECT_EQ(titulo_campo_consulta, QStringLiteral("Nome Fantasia"));
                         // Nothing more is typed, so the search has only the 9 pressed on the
                         // grid.
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbfantasia"))->isChecked());
    EXPECT_EQ(test::linhasGrade(j.get()).first(), QStringLiteral("4|GAMA"));
    d.clica(QStringLiteral("btnselecionar"));
    // The choice comes back through a global, here the code of the first row.
    EXPECT_EQ(codigo_retorno, 4);
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx

// The fields under the purchase-order list follow the order under the cursor: its supplier's
// name, finance contact, phone and fax, and the employee who buys.
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace {

// Opens the purchase-order list on two seeded orders, moves the cursor between them and compares
// the five fields below the list with the people each order points to. The rows are inserted
// before the dialog is created, since the test expects both as soon as it is shown. The two orders
// share neither supplier nor employee, so a field left over from the other row shows up as a wrong
// value.
class PainelOrdemCompraTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function; without
        // this check the inserts below would still run.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (35, 'JOAO MOTORISTA', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (36, 'ANA COMPRADORA', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, FOR_NOME_CONTATO_FINANCEIRO, FONE_01, FAX) "
                "VALUES (37, 'AUTO PECAS SUL', '2', 'MARCOS', '5133331111', '5133332222')");
        ordem(1, 30, 35);
        ordem(2, 37, 36);
        mensagens();
    }
    void ordem(int numero, int fornecedor, int funcionario) {
        executa("INSERT INTO MOV_ORDEM_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, DESCRICAO, FUNCIONARIO, STATUS) "
                "VALUES (1, " +
                std::to_string(numero) + ", DATE '2024-06-10', " + std::to_string(fornecedor) + ", 'PNEUS', " +
                std::to_string(funcionario) + ", 'Pendente')");
    }
};

TEST_F(PainelOrdemCompraTest, TheFieldsUnderTheListFollowTheOrderUnderTheCursor) {
    // Order 1's supplier gets a null contact and fax, so one of the two rows has fields that must
    // come out blank.
    executa("UPDATE CAD_PESSOA SET FOR_NOME_CONTATO_FINANCEIRO = NULL, FONE_01 = '1144445555', FAX = NULL "
            "WHERE CADASTRO = 30");
    const QString fornecedor = linhas(QStringLiteral("SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = 30")).value(0);
    auto j = criaTela(QStringLiteral("frmmov_ordem_compra_gerenciar"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbordem_compra"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    // Row 1 goes first: its contact and fax are filled, so moving to row 0, where both are null,
    // shows that the fields are emptied and not left at MARCOS and 5133332222.
    struct Caso {
        int linha;
        QString nome, contato, fone, fax, funcionario;
    } const casos[] = {
        {1, QStringLiteral("AUTO PECAS SUL"), QStringLiteral("MARCOS"), QStringLiteral("5133331111"),
         QStringLiteral("5133332222"), QStringLiteral("ANA COMPRADORA")},
        {0, fornecedor, QString(), QStringLiteral("1144445555"), QString(), QStringLiteral("JOAO MOTORISTA")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        g->setCurrentIndex(g->model()->index(c.linha, 0));
        QCoreApplication::processEvents();
        // Ties the row to its order before the fields are read: row 1 must hold order 2.
        EXPECT_EQ(g->model()->index(c.linha, 0).data().toString(), QString::number(c.linha + 1));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), c.nome);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_contato_financeiro")), c.contato);
        EXPECT_EQ(d.texto(QStringLiteral("edtfone_01_fornecedor")), c.fone);
        EXPECT_EQ(d.texto(QStringLiteral("edtfax_fornecedor")), c.fax);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), c.funcionario);
    }
    j->reject();
}

}  // namespace
}  // namespace zx::test

// Paging back in the purchase-invoice lookup's supplier mode: the supplier's latest invoices
// come first in both directions, so the descending page must still be a valid statement.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include "platform/ui/modelo_grade.h"

namespace zx {
namespace {

using test::Driver;

// Loads purchase invoices two to a supplier, searches the lookup by supplier name and presses Up
// on its first row to see which page comes in. nota() writes the data through sql(), digita()
// types the search as a user would, and coluna() reads the outcome back from the grid's model.
// Global variables steer the lookup and outlive it, so SetUp resets two of them and empties the
// invoice table before each test.
class PaginasNotaCompraTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        filtro_relatorio.clear();
        mostra_botao_novo_consulta = false;
    }
    void sql(const QString& s) {
        db::Statement st(banco(), s.toStdString());
        st.execute();
    }
    // Invoice n from supplier 500 + n/2 ("NOME nn"), received 2024-01-nn, supplier's number n + 1000.
    void nota(int n) {
        // Integer division gives two consecutive numbers the same supplier: 40 and 41 both yield
        // 520, "NOME 20". Invoices 1 and 60 have no partner.
        const int f = 500 + n / 2;
        // The second invoice of a pair finds its supplier already there; MATCHING updates that row
        // instead of adding another.
        sql(QStringLiteral("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (%1, "
                           "'NOME %2', '2') MATCHING (CADASTRO)")
                .arg(f)
                .arg(n / 2, 2, 10, QLatin1Char('0')));
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                           "RECEBIMENTO, FORNECEDOR, STATUS, TOTAL_NOTA) VALUES (1, %1, %2, '1', '%3', %4, "
                           "'Pendente', 10)")
                .arg(n)
                .arg(n + 1000)
                .arg(QDate(2024, 1, 1).addDays(n - 1).toString(Qt::ISODate))
                .arg(f));
    }
    static QStringList coluna(QWidget* j, const char* campo) {
        auto* m = static_cast<ui::ModeloGrade*>(j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model());
        // The column is found by field name, so the checks don't depend on the order of the grid's
        // columns.
        const int c = m->colunaDoCampo(campo);
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << m->index(i, c).data().toString().trimmed();
        }
        return l;
    }
    static void digita(QWidget* j, QChar primeira, const QString& resto) {
        // The first character goes to the grid and opens the search window; the handler then types
        // the rest in that window and confirms. It has to be passed along beforehand because the
        // window is open while the key click is still running.
        test::comJanelas(
            [&] { QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira.toLatin1()); },
            {[&](Driver& p) {
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(Qt::Key_Return);
            }});
    }
};

TEST_F(PaginasNotaCompraTest, UpBeforeTheFirstSupplierPagesBackToTheEarlierSuppliersLatestFirst) {
    for (int n = 1; n <= 60; ++n) {
        nota(n);
    }
    auto j = abre(QStringLiteral("frmcons_nota_fiscal_compra"));
    Driver dj(j.get());
    digita(j.get(), QLatin1Char('n'), QStringLiteral("OME 20"));
    ASSERT_TRUE(dj.controle<QCheckBox>(QStringLiteral("cbfornecedor"))->isChecked());
    ASSERT_EQ(coluna(j.get(), "NOME_FORNECEDOR").first(), QStringLiteral("NOME 20"));
    // Supplier 20 holds invoices 40 and 41: the later one first.
    EXPECT_EQ(coluna(j.get(), "CADASTRO").mid(0, 2), (QStringList{QStringLiteral("1041"), QStringLiteral("1040")}));

    dj.foca(QStringLiteral("dbconsulta"));
    dj.tecla(Qt::Key_Up);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(ordem_consulta, QStringLiteral("Decrescente"));
    const QStringList nomes = coluna(j.get(), "NOME_FORNECEDOR");
    const QStringList numeros = coluna(j.get(), "CADASTRO");
    ASSERT_GE(nomes.size(), 19);
    // The page before supplier 20, standing on its last row: supplier 19's invoices, the later first.
    EXPECT_EQ(nomes.last(), QStringLiteral("NOME 19"));
    EXPECT_FALSE(nomes.contains(QStringLiteral("NOME 20")));
    // Supplier 19 holds invoices 38 and 39. Were the whole order simply reversed for the backward
    // page, 1038 would come before 1039.
    EXPECT_EQ(numeros.mid(numeros.size() - 2), (QStringList{QStringLiteral("1039"), QStringLiteral("1038")}));
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("1038"));
}

}  // namespace
}  // namespace zx

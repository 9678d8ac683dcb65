// The option filter of the payables desk as the clerk uses it: typed in the dialog opened with
// F12, handed to the desk's grid and applied there to the company's real titles, one condition
// kind at a time and all together.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace filtro_opcao_grade {

// The INSERT in SetUp and the text typed for the supplier cases spell this number out as 34, so a
// change here has to be made there too.
constexpr int kOutroFornecedor = 34;

// SetUp stores five titles whose fields overlap on purpose, and numeros reads back which of them
// the grid still shows.
class FiltroOpcaoGradePagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function; without
        // this check the inserts below would run on a company that was never prepared.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (34, 'FORNECEDOR DOIS', '2')");
        // Number, supplier, value, issue date, due date, provision.
        struct Titulo {
            int numero;
            int fornecedor;
            double valor;
            const char* emissao;
            const char* vencimento;
            bool provisao;
        };
        // Titles 2 and 3 share a value, 3 and 5 share both dates and the provision flag, and 3 and
        // 4 share the supplier. A condition that is ignored or misread therefore leaves a
        // different set of numbers in the grid.
        const Titulo titulos[] = {
            {1, kFornecedor, 100, "2024-02-10", "2024-07-10", false},
            {2, kFornecedor, 1234.5, "2024-02-20", "2024-07-20", false},
            {3, kOutroFornecedor, 1234.5, "2024-03-05", "2024-07-05", true},
            {4, kOutroFornecedor, 250, "2024-03-20", "2024-08-01", false},
            {5, kFornecedor, 80.1, "2024-03-05", "2024-07-05", true},
        };
        for (const Titulo& t : titulos) {
            TituloPagarTeste p;
            p.numero = t.numero;
            p.fornecedor = t.fornecedor;
            p.valor = t.valor;
            tituloPagar(p);
            // tituloPagar writes fixed dates and no provision flag, so these columns are set
            // afterwards. NUMERO alone is enough to find the row because the five numbers differ.
            executa("UPDATE MOV_CONTAS_PAGAR SET EMISSAO = DATE '" + std::string(t.emissao) + "', VENCIMENTO = DATE '" +
                    t.vencimento + "', PROVISAO = '" + (t.provisao ? "2" : "1") +
                    "' WHERE NUMERO = " + std::to_string(t.numero));
        }
        // Drops what the setup may have reported, so that the check for no messages in the test
        // starts from an empty list.
        mensagens();
    }

    // The "Número" column of the desk's grid, top to bottom, in number order.
    static QStringList numeros(Driver& d) {
        // The column is looked up by its heading, so moving columns in the grid does not disturb
        // the test.
        QAbstractItemModel* m = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"))->model();
        int coluna = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("Número")) {
                coluna = c;
            }
        }
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here, and the loop's own test on coluna then skips the rows and gives an empty list.
        EXPECT_GE(coluna, 0) << "no \"Número\" column";
        QStringList r;
        for (int l = 0; coluna >= 0 && l < m->rowCount(); ++l) {
            r << m->data(m->index(l, coluna), Qt::DisplayRole).toString();
        }
        // This sorts as text, which matches number order as long as the numbers have a single
        // digit.
        r.sort();
        return r;
    }
};

struct CasoFiltro {
    const char* nome;
    std::vector<std::pair<const char*, const char*>> campos;  // control, text typed
    bool provisao;
    QStringList ficam;
};

TEST_F(FiltroOpcaoGradePagarTest, EachConditionTypedNarrowsTheDesksGridToItsTitles) {
    // The issue period includes both ends: 15/02 to 05/03 keeps title 2 (20/02) and titles 3 and 5
    // (05/03), and leaves out 1 (10/02) and 4 (20/03). Compared as text, "05/03/2024" would sort
    // before "15/02/2024" and nothing would match. The due date is typed only as a start, yet
    // titles 2 and 4, due later, must go: a start alone means that one day.
    const CasoFiltro casos[] = {
        {"the supplier", {{"edtfornecedor", "34"}}, false, {"3", "4"}},
        {"an issue period across a month's end, compared as dates",
         {{"edtdata_emissao_inicial", "15/02/2024"}, {"edtdata_emissao_final", "05/03/2024"}}, false, {"2", "3", "5"}},
        {"a single due day", {{"edtdata_vencimento_inicial", "05/07/2024"}}, false, {"3", "5"}},
        {"the instalment value in the workstation's notation", {{"edtvalor_parcela", "1.234,50"}}, false, {"2", "3"}},
        {"a value with cents that binary fractions do not hold", {{"edtvalor_parcela", "80,10"}}, false, {"5"}},
        {"the document number", {{"edtnumero_documento", "4"}}, false, {"4"}},
        {"provision titles only", {}, true, {"3", "5"}},
        {"every condition at once",
         {{"edtfornecedor", "34"},
          {"edtdata_emissao_inicial", "01/03/2024"},
          {"edtdata_emissao_final", "31/03/2024"},
          {"edtvalor_parcela", "1.234,50"}},
         true,
         {"3"}},
    };
    for (const CasoFiltro& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case makes its own desk, so the filter of one case does not narrow the grid of the
        // next.
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        // The full list has to be there first, or a grid that was already short could pass for a
        // filtered one.
        ASSERT_EQ(numeros(d), (QStringList{"1", "2", "3", "4", "5"}));
        const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F12); }, {[&](Driver& f) {
                                                   for (const auto& [campo, texto] : c.campos) {
                                                       f.digita(QString::fromLatin1(campo), QString::fromUtf8(texto));
                                                   }
                                                   // The click toggles the box, so it is made only for
                                                   // the cases that want provision titles.
                                                   if (c.provisao) {
                                                       f.clica(QStringLiteral("chkprovisao"));
                                                   }
                                                   f.tecla(Qt::Key_F12);
                                               }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_pagar_opcao_filtro")});
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(numeros(d), c.ficam);
        // This variable is not part of the desk, so a condition left in it would still be there
        // when the next case opens its own.
        EXPECT_EQ(filtro_relatorio, QString()) << "handed over and emptied";
        j->close();
    }
}

}  // namespace filtro_opcao_grade
}  // namespace zx::test

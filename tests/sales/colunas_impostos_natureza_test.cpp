// The product grid's tax and import columns follow the header's first nature as the user
// types it: an import nature shows the import columns, a nature of manual taxes the tax
// columns, and a plain sale hides them again, without reopening the invoice.
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "platform/ui/modelo_grade.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QTableView>

#include <memory>

namespace zx::test {
namespace colunas_impostos_natureza {

// Types four first natures in turn into one open sales invoice window and checks after each which
// product-grid columns are hidden. SetUp prepares the nature table and the globals, the test
// builds the window and its driver, and visivel reads the column state from the grid itself. Both
// objects belong to the fixture, so TearDown can destroy them before the base fixture cleans up.
class ColunasImpostosNaturezaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        mostra_senha_prevencao = executa_senha_prevencao;
        numero_documento = 0;
        executa("UPDATE CAD_NATUREZA_OPERACAO SET UTILIZA_IMPOSTO_MANUAL = '2' WHERE CADASTRO = '5949'");
    }
    void TearDown() override {
        // The driver was built on the window's raw pointer, so it goes first.
        d.reset();
        j.reset();
        mostra_senha_prevencao = nullptr;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    bool visivel(const char* campo) {
        QTableView* grade = j->tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos);
        auto* modelo = qobject_cast<ui::ModeloGrade*>(grade->model());
        const int c = modelo ? modelo->colunaDoCampo(campo) : -1;
        // A negative index reads as not visible, the same answer as for a hidden column.
        return c >= 0 && !grade->isColumnHidden(c);
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ColunasImpostosNaturezaTest, TheFirstNatureTypedShowsOrHidesTheTaxAndImportColumns) {
    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    d = std::make_unique<Driver>(j.get());
    j->show();
    QApplication::setActiveWindow(j.get());
    mensagens();
    ASSERT_FALSE(visivel("VALOR_IMPORTACAO"));
    ASSERT_FALSE(visivel("BASE_ICMS"));
    // 5102 comes twice, once after the import nature and once after the manual-tax one, so each
    // set of columns must also be hidden again. 5949 shows the tax columns because SetUp marked
    // it.
    const struct {
        const char* natureza;
        bool importacao;
        bool impostos;
    } casos[] = {
        {"3102", true, true},
        {"5102", false, false},
        {"5949", false, true},
        {"5102", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.natureza);
        d->digita(QStringLiteral("edtnatureza_operacao_01"), QString::fromLatin1(c.natureza));
        d->foca(QStringLiteral("edtnome_contato"));
        // The typed code must have reached the dataset before the columns are judged.
        ASSERT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("NATUREZA_OPERACAO_01").asString(),
                  QString::fromLatin1(c.natureza));
        EXPECT_EQ(visivel("VALOR_IMPORTACAO"), c.importacao);
        EXPECT_EQ(visivel("ALIQUOTA_IMPORTACAO"), c.importacao);
        EXPECT_EQ(visivel("BASE_ICMS"), c.impostos);
        EXPECT_EQ(visivel("VALOR_IPI"), c.impostos);
        EXPECT_TRUE(visivel("ALIQUOTA_ICMS"));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace colunas_impostos_natureza
}  // namespace zx::test

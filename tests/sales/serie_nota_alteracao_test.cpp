// A stored invoice being changed: passing through its series as it stands keeps the invoice and
// what was typed in it.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>

#include <memory>

namespace zx::test {
namespace serie_nota_alteracao {

class SerieNotaAlteracaoTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        empresa("SERIE_NOTA_FISCAL_VENDA = '1'");
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                "COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS, NOME_CONTATO) VALUES (1, 1, 5, 'NF', '1', "
                "'NFE Pendente', 'ANTIGO')");
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                "COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS) VALUES (1, 7, 3, 'NF', '1', 'NFE Pendente')");
        modelo_documento_fiscal = QStringLiteral("NFe");
        serie_documento = QStringLiteral("1");
        numero_documento = 5;
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        mensagens();
    }
    void TearDown() override {
        if (j) {
            messages().answers = {true};
            j->reject();
        }
        d.reset();
        j.reset();
        mensagens();
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_venda; }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

TEST_F(SerieNotaAlteracaoTest, LeavingTheSeriesAsItStandsKeepsTheStoredInvoiceAndWhatWasTyped) {
    ASSERT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    ASSERT_EQ(j->estado_registro_nota(), 0);  // the stored invoice
    d->clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    d->digita(QStringLiteral("edtnome_contato"), QStringLiteral("FULANO"));
    d->foca(QStringLiteral("edtserie"));
    d->foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_EQ(d->texto(QStringLiteral("edtserie")), QStringLiteral("1"));
    EXPECT_EQ(j->estado_registro_nota(), 0);
    EXPECT_EQ(nota().fieldByName("NUMERO").asInteger(), 5);
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_contato")), QStringLiteral("FULANO"));
    EXPECT_EQ(nota().fieldByName("NOME_CONTATO").asString(), QStringLiteral("FULANO"));
}

}  // namespace serie_nota_alteracao
}  // namespace zx::test

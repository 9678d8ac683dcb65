// A stored invoice being changed: passing through its series as it stands keeps the invoice and
// what was typed in it; another series starts that series' invoice, asking first when something
// was typed.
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

// Another series under "Alterar" starts a new invoice of that series, numbered after its last,
// and leaves the stored one as it was.
TEST_F(SerieNotaAlteracaoTest, AnotherSeriesOnAStoredInvoiceLeftAsItWasStartsThatSeries) {
    TratadorDoPrograma tratador;  // what no window handles reaches the user, as in the program
    d->clica(QStringLiteral("btnalterar"));
    d->digita(QStringLiteral("edtserie"), QStringLiteral("7"));
    d->foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(mensagens(), QStringList());  // nothing was changed: no question
    EXPECT_EQ(d->texto(QStringLiteral("edtserie")), QStringLiteral("7"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    EXPECT_EQ(j->estado_registro_nota(), 1);
    EXPECT_TRUE(d->habilitado(QStringLiteral("btngravar")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SERIE, NUMERO, NOME_CONTATO FROM MOV_NOTA_FISCAL_VENDA WHERE SERIE = 1")),
              QStringList{QStringLiteral("1|5|ANTIGO")});
}

// With changes typed in the stored invoice another series asks first: "Não" keeps the invoice
// and what was typed, "Sim" drops them for the new invoice of that series.
TEST_F(SerieNotaAlteracaoTest, ChangesTypedInTheStoredInvoiceAreDroppedForAnotherSeriesOnlyOnYes) {
    TratadorDoPrograma tratador;  // what no window handles reaches the user, as in the program
    const QString pergunta = QStringLiteral(
        "Confirmação: O Sistema Detectou que os Dados da Nota Fiscal foram Alterados.\r\rDesejas Realmente Desfazer as "
        "Alterações e Iniciar uma Nota Fiscal na Série 7 ?");
    d->clica(QStringLiteral("btnalterar"));
    d->digita(QStringLiteral("edtnome_contato"), QStringLiteral("FULANO"));
    messages().answers = {false};
    d->digita(QStringLiteral("edtserie"), QStringLiteral("7"));
    d->foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(d->texto(QStringLiteral("edtserie")), QStringLiteral("1"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_EQ(j->estado_registro_nota(), 0);
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_contato")), QStringLiteral("FULANO"));
    EXPECT_EQ(nota().fieldByName("NOME_CONTATO").asString(), QStringLiteral("FULANO"));

    // "Sim": the new invoice of series 7; the stored one is untouched.
    messages().answers = {true};
    d->digita(QStringLiteral("edtserie"), QStringLiteral("7"));
    d->foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(d->texto(QStringLiteral("edtserie")), QStringLiteral("7"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("4"));
    EXPECT_EQ(j->estado_registro_nota(), 1);
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_contato")), QString());
    EXPECT_EQ(linhas(QStringLiteral("SELECT SERIE, NUMERO, NOME_CONTATO FROM MOV_NOTA_FISCAL_VENDA WHERE SERIE = 1")),
              QStringList{QStringLiteral("1|5|ANTIGO")});
}

// A new invoice with something typed asks the same way before another series starts anew.
TEST_F(SerieNotaAlteracaoTest, WhatWasTypedInANewInvoiceIsDroppedForAnotherSeriesOnlyOnYes) {
    TratadorDoPrograma tratador;  // what no window handles reaches the user, as in the program
    const QString pergunta = QStringLiteral(
        "Confirmação: O Sistema Detectou que a Nota Fiscal não foi Salvo.\r\rDesejas Realmente Desfazer a Inclusão e "
        "Iniciar uma Nota Fiscal na Série 7 ?");
    d->clica(QStringLiteral("btnlimpar"));
    ASSERT_EQ(j->estado_registro_nota(), 1);
    ASSERT_EQ(d->texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    d->digita(QStringLiteral("edtnome_contato"), QStringLiteral("FULANO"));
    messages().answers = {false};
    d->digita(QStringLiteral("edtserie"), QStringLiteral("7"));
    d->foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(d->texto(QStringLiteral("edtserie")) + QLatin1Char('/') + d->texto(QStringLiteral("edtnumero")),
              QStringLiteral("1/6"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_contato")), QStringLiteral("FULANO"));

    messages().answers = {true};
    d->digita(QStringLiteral("edtserie"), QStringLiteral("7"));
    d->foca(QStringLiteral("edtcliente"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(d->texto(QStringLiteral("edtserie")) + QLatin1Char('/') + d->texto(QStringLiteral("edtnumero")),
              QStringLiteral("7/4"));
    EXPECT_EQ(j->estado_registro_nota(), 1);
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_contato")), QString());
}

}  // namespace serie_nota_alteracao
}  // namespace zx::test

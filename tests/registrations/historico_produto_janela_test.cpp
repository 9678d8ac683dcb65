// A sale price saved in the product window is a row of the product's history, which the
// product window opens with F11.

#include "app/udm.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::historico_produto_janela_teste {

using test::Driver;

// Saves a new sale price through the product registration window, then reads it back in the
// history window that F11 opens from there. The fixture writes a product with the unit, tax and
// fiscal rows it names straight into the database, and the test then works the window's own
// controls. The selected product reaches the windows through global variables, so these are set
// before a window opens and cleared after the test. The second test covers the audit rows with the
// shared check of the base fixture.
class HistoricoPrecoJanelaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'UN', 'UNIDADE', '1')");
        executa("UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('000', 'ICMS 000', '1')");
        executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2202.10.00', 'AGUAS', '1')");
        executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Nenhum', GERA_SPED_FISCAL = '1', "
                "PERMITE_VENDER_PRECO_PROMOCAO = '1', USA_UNIDADE_CONSUMO_PRODUTO = '1'");
        // The company row was changed behind the data set's back, so it is read again before a
        // window looks at the switches.
        dm->qryempresa.refresh();
        // The insert already carries a price of 10, which makes the first row of the history, a
        // change from 0 to 10.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, TIPO, INATIVO, "
                "ACERTO_CADASTRO, CONTROLA_ESTOQUE, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "EXPORTA_PRODUTO_BALANCA, PIS_COFINS, TIPO_INDICADOR_CALCULO, TIPO_MERCADORIA_MANUFATURADA, "
                "TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL, FATOR_CONVERSAO, PRECO_VENDA) VALUES (1, 50, "
                "'AGUA MINERAL', 'UN', 1, 'Produto', '1', '2', '2', '1', '1', '1', '2', 'T', 'T', '000', 17, "
                "'2202.10.00', 1, 10)");
    }
    void TearDown() override {
        // Globals outlive the fixture: left at 50, they would hand this product to the next test.
        produto_selecionado = 0;
        produto_historico = 0;
        CadastroTest::TearDown();
    }
};

TEST_F(HistoricoPrecoJanelaTest, APriceSavedInTheProductWindowIsARowOfTheHistoryOpenedWithF11) {
    produto_selecionado = 50;
    auto j = abre(QStringLiteral("frmcad_produto"));
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    pessoa::mostra_controle(d.achaControle(QStringLiteral("edtpreco_venda")));
    d.digita(QStringLiteral("edtpreco_venda"), QStringLiteral("12,50"));
    d.foca(QStringLiteral("edtpeso_bruto"));
    d.clica(QStringLiteral("btngravar"));
    // The history rows depend on this save, so the test stops here if it failed and prints the
    // messages the window gave.
    ASSERT_EQ(linhas(QStringLiteral("SELECT PRECO_VENDA FROM CAD_PRODUTO WHERE CADASTRO = 50")),
              QStringList{QStringLiteral("12.5")})
        << test::mensagens().join(QLatin1Char('\n')).toStdString();
    QStringList vistas;
    const QStringList abertas = test::comJanelas([&] { d.tecla(Qt::Key_F11); }, {[&](Driver& h) {
        auto* m = h.controle<QTableView>(QStringLiteral("dbgalteracao_preco"))->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            vistas << m->index(i, 0).data().toString() + QLatin1Char('|') + m->index(i, 3).data().toString() +
                          QLatin1Char('|') + m->index(i, 4).data().toString() + QLatin1Char('|') +
                          m->index(i, 5).data().toString();
        }
    }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_historico_produto")});
    // Newest first: 10 to 12,50 is a rise of 2,50 on 10, or 25,00 per cent. The first price has 0
    // before it and shows 0,00.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("2|10,00|12,50|25,00"), QStringLiteral("1|0,00|10,00|0,00")}));
}

// Whether the product was handed over or chosen in the lookup the window opens with, its audit
// rows (Ctrl+H) are those of the product registration: the lookup does not take them away.
TEST_F(HistoricoPrecoJanelaTest, TheAuditRowsAreTheProductRegistrationsAfterTheOpeningLookupToo) {
    confereAuditoriaAoAbrir(QStringLiteral("frmcons_historico_produto"), produto_historico, 50,
                            QStringLiteral("frmcons_produto"), QStringLiteral("frmcad_produto"));
}

}  // namespace zx::historico_produto_janela_teste

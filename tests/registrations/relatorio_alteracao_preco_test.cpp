// The report of sale-price changes printed to PDF and read back with pdftotext: the variation
// over the new price, one block per product, the order, the filters and the empty result.

#include "registrations/produtos/consultas_produto.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::relatorio_alteracao_preco_teste {

using test::Driver;

// Plants a small price history, prints the report to a PDF through its own windows and checks the
// text read back from the file. Each test goes through imprime(), which removes the last PDF,
// presses "Filtrar", answers the destination dialog and returns the text, or an empty string when
// nothing was printed. The printer settings are global: SetUp points them at a file in the
// temporary folder and TearDown resets them.
class RelatorioAlteracaoPrecoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        produtos::registra_relatorio_alteracao_preco_venda();
        // Removes the wait at the end of the progress bar, which would otherwise be spent on every
        // report printed here.
        pausa_final_barra_progresso = 0;
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("alteracao.pdf"));
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA' WHERE CADASTRO = 1");
        // The company query is already open, so the new name is visible through it only after a
        // refresh.
        dm->qryempresa.refresh();
        // Products without a price: the changes below are the fixture's own.
        for (const char* p : {"(1, 7, 'ZINCO', 'KG', 'Z-7', 4.5, '1')", "(1, 8, 'ARAME', 'RL', 'A-8', 2, '1')",
                              "(1, 9, 'PREGO', 'KG', NULL, 1, '1')"}) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, PRECO_CUSTO, INATIVO) "
                                "VALUES ") + p);
        }
        // Sequence 2 goes in before sequence 1, so the report shows the barcode ending in 1 only
        // if it goes by sequence and not by order of insertion.
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 7, 2, '7890000000002')");
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 7, 1, '7890000000001')");
        // Product 7's changes are also inserted out of order, 2, 1, 3, and product 9 gets none.
        for (const char* a : {"(1, 7, 2, '2024-03-10', '10:15:00', 10, 12.5)", "(1, 7, 1, '2024-01-05', '08:00:00', 0, 10)",
                              "(1, 7, 3, '2024-04-01', '09:30:00', 12.5, 11.25)", "(1, 8, 1, '2024-03-20', '14:00:00', 2, 2.2)"}) {
            executa(std::string("INSERT INTO CAD_IT_PRODUTO_ALTERACAO_PRECO (EMPRESA, PRODUTO, SEQ, DATA, HORA, "
                                "PRECO_VENDA_ANTERIOR, PRECO_VENDA_ATUAL) VALUES ") + a);
        }
    }
    void TearDown() override {
        forms::impressora_relatorios = {};
        test::JanelaTest::TearDown();
    }

    // "Filtrar" printing to the PDF; the text of the page, or what was shown instead.
    QString imprime(Driver& d, QStringList* abertas = nullptr) {
        // Without this, a run that prints nothing would return the text of the previous PDF.
        QFile::remove(forms::impressora_relatorios.outputFile);
        // The handler serves the destination dialog if it comes up. When the report stops earlier
        // the handler is not used, and the list of opened windows stays empty.
        const QStringList a = test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                               {[](Driver& p) {
                                                   p.clica(QStringLiteral("rbImpressora"));
                                                   p.clica(QStringLiteral("btnok"));
                                               }});
        if (abertas) {
            *abertas = a;
        }
        return QFile::exists(forms::impressora_relatorios.outputFile)
                   ? report::testing::pdfText(forms::impressora_relatorios.outputFile)
                   : QString();
    }

    QTemporaryDir dir_;
};

TEST_F(RelatorioAlteracaoPrecoTest, EachProductWithChangesPrintsOneBlockWithTheVariationOverTheNewPrice) {
    auto j = criaTela(QStringLiteral("frmrel_alteracao_preco_venda_produto"));
    Driver d(j.get());
    const QString texto = imprime(d);
    ASSERT_FALSE(texto.isEmpty()) << test::mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Alteração de Preço de Venda dos Produtos")));
    // 10,00 to 12,50 rises 2,50 over 12,50; a first price has no variation; a fall has no sign.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("10/03/2024\\s+10:15:00\\s+10,000\\s+12,50\\s+\\+20,00"))))
        << texto.toStdString();
    // With a previous price of 0 the formula would give 10 / 10, or 100 percent; a first price is
    // expected to print 0,00 instead.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("05/01/2024\\s+08:00:00\\s+0,000\\s+10,00\\s+0,00"))));
    // The divisor is the new price here too: (11,25 - 12,50) / 11,25 is -11,11 percent, where
    // dividing by the old price would give -10,00.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("01/04/2024\\s+09:30:00\\s+12,500\\s+11,25\\s+-11,11"))));
    // One block per product, first barcode by sequence, changes in sequence order; the
    // product without changes is left out; alphabetical by default.
    EXPECT_EQ(texto.count(QStringLiteral("ZINCO")), 1);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("7\\s+ZINCO\\s+KG\\s+Z-7\\s+7890000000001\\s+4,500"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("PREGO")));
    // Each date occurs in one change only, so its position in the text stands for the position of
    // that change.
    EXPECT_LT(texto.indexOf(QStringLiteral("05/01/2024")), texto.indexOf(QStringLiteral("10/03/2024")));
    EXPECT_LT(texto.indexOf(QStringLiteral("10/03/2024")), texto.indexOf(QStringLiteral("01/04/2024")));
    // ARAME is product 8 and ZINCO product 7, so the order by name and the order by code are
    // opposite and cannot be confused.
    EXPECT_LT(texto.indexOf(QStringLiteral("ARAME")), texto.indexOf(QStringLiteral("ZINCO")));
    // The rise of 0,20 over the new price 2,20 is 9,09 percent; over the old price it would be
    // 10,00.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("20/03/2024\\s+14:00:00\\s+2,000\\s+2,20\\s+\\+9,09"))));
    // "Numérica" puts product 7 first.
    d.clica(QStringLiteral("cbordem_numerica"));
    // The two orders exclude each other: choosing one clears the other without a second click.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    const QString numerica = imprime(d);
    EXPECT_LT(numerica.indexOf(QStringLiteral("ZINCO")), numerica.indexOf(QStringLiteral("ARAME")));
}

TEST_F(RelatorioAlteracaoPrecoTest, FiltersNarrowTheChangesAndAnEmptyResultSaysSoWithoutTheDialog) {
    auto j = criaTela(QStringLiteral("frmrel_alteracao_preco_venda_produto"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/03/2024"));
    // The March limits keep the changes of the 10th and the 20th, one from each product, and leave
    // out the one of January.
    const QString marco = imprime(d);
    EXPECT_TRUE(marco.contains(QStringLiteral("10/03/2024")));
    EXPECT_TRUE(marco.contains(QStringLiteral("20/03/2024")));
    EXPECT_FALSE(marco.contains(QStringLiteral("05/01/2024")));
    EXPECT_TRUE(marco.contains(QRegularExpression(QStringLiteral("Data ==>\\s+01/03/2024 à 31/03/2024"))));
    // Product 9 has no change: the message, and no destination dialog.
    d.clica(QStringLiteral("cbfiltrar_produto"));
    d.digita(QStringLiteral("edtproduto"), QStringLiteral("9"));
    // Leaving the product field makes the window take in the code before "Filtrar" is pressed. The
    // date filter is still on, so both conditions apply.
    d.foca(QStringLiteral("edtdata_inicial"));
    // Empties the message list, so the comparison below sees only what this print shows.
    test::mensagens();
    QStringList abertas;
    EXPECT_EQ(imprime(d, &abertas), QString());
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
}

TEST_F(RelatorioAlteracaoPrecoTest, ABadFilterStopsWithItsMessageAndGroupExcludesSubgroup) {
    auto j = criaTela(QStringLiteral("frmrel_alteracao_preco_venda_produto"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data"));
    // Only the first date is filled in; the missing final date must stop the report before the
    // destination dialog opens.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2024"));
    test::mensagens();
    QStringList abertas;
    imprime(d, &abertas);
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...")});
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    // Ticking the subgroup filter unticks the group one, and the lines below check the reverse, so
    // at most one of the two stays on.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_grupo_produto"))->isChecked());
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_subgrupo_produto"))->isChecked());
}

}  // namespace zx::relatorio_alteracao_preco_teste

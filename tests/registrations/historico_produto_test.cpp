// The product history window over movements written into the template database: the tabs'
// totals and rows, the monthly summaries, the price changes, sorting, the documents a row opens
// and F11.

#include "registrations/produtos/consultas_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace zx::historico_produto_teste {

using test::Driver;

class HistoricoProdutoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        produtos::registra_tela_historico_produto();
        // Neither product is given a price, so their price history starts empty and the first
        // price a test sets becomes change number 1.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO) "
                "VALUES (1, 40, 'CHAVE DE FENDA', 'UN', 'CF-1', '1')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 41, 'ALICATE', 'UN', '1')");
    }
    void TearDown() override {
        // The global and the screen registration both outlive the window, so they are undone here
        // before the base fixture closes down.
        produto_historico = 0;
        unregisterScreen(QStringLiteral("frmcons_historico_produto"));
        test::JanelaTest::TearDown();
    }

    void sql(const QString& comando) {
        db::Statement st(banco(), comando.toStdString());
        st.execute();
    }

    // Two purchase invoices of product 40: one launched under an operation nature that counts,
    // one still pending; and sales by month.
    void movimentos() {
        sql(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (3, 'DISTRIBUIDORA')"));
        sql(QStringLiteral("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                           "VALUES (1, '1102', 'COMPRA', '2')"));
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, "
                           "FORNECEDOR, NATUREZA_OPERACAO, STATUS) VALUES (1, 10, 555, '2024-03-01', '2024-03-05', 3, "
                           "'1102', 'Lançada')"));
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, "
                           "FORNECEDOR, NATUREZA_OPERACAO, STATUS) VALUES (1, 11, 556, '2024-04-01', '2024-04-02', 3, "
                           "'1102', 'Pendente')"));
        // Items stay pending so that no stock trigger acts on them.
        for (const char* item : {"10, 1, 2, 20", "11, 1, 1, 7"}) {
            sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, STATUS, NATUREZA_OPERACAO, PRODUTO, NUMERO, "
                               "SEQ, QUANTIDADE, TOTAL) VALUES (1, 'Pendente', '1102', 40, %1)")
                    .arg(QLatin1String(item)));
        }
        // The product itself names its last purchase. The window's last-purchase fields are
        // expected to follow this number, not the newest receipt, which is invoice 11.
        sql(QStringLiteral("UPDATE CAD_PRODUTO SET NUMERO_NOTA_FISCAL_COMPRA = 10 WHERE CADASTRO = 40"));
        // Year, month, quantity and total. The third row is a month that exists with quantity 0,
        // which puts a division by zero in the way of the average.
        for (const char* venda : {"2023, 3, 4, 50", "2024, 1, 2, 20.5", "2024, 2, 0, 0"}) {
            sql(QStringLiteral("INSERT INTO MOV_VENDA_MENSAL_PRODUTO (EMPRESA, PRODUTO, ANO, MES, QUANTIDADE, TOTAL) "
                               "VALUES (1, 40, %1)")
                    .arg(QLatin1String(venda)));
        }
    }

    // Returns one text per row with the chosen columns joined by "|", or an empty list for an
    // empty grid. It takes the display text, so numbers and dates come as the user sees them,
    // "1,000" or "02/04/2024", and a wrong format fails the test too.
    static QStringList linhasGrade(Driver& d, const char* grade, std::initializer_list<int> colunas) {
        auto* m = d.controle<QTableView>(QLatin1String(grade))->model();
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList l;
            for (int c : colunas) {
                l << m->index(i, c).data().toString();
            }
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(HistoricoProdutoTest, TotalsRowsAndMonthlySummariesFollowTheMovements) {
    movimentos();
    produto_historico = 40;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("CHAVE DE FENDA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QStringLiteral("CF-1"));
    // Both invoices are listed, newest receipt first; only the launched one counts.
    EXPECT_EQ(linhasGrade(d, "dbgnota_compra", {0, 1, 2, 5, 8}),
              (QStringList{QStringLiteral("11|556|02/04/2024|1,000|7,00"), QStringLiteral("10|555|05/03/2024|2,000|20,00")}));
    // The 7,00 of the pending invoice is listed but not added.
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota_compra")), QStringLiteral("20,00"));
    // The purchase summary: March 2024 only.
    EXPECT_EQ(linhasGrade(d, "dbgresumo_compras", {0, 1, 4, 5, 14}),
              (QStringList{QStringLiteral("2024|Qtde ==>|2||2"), QStringLiteral("|Média ==>|10||"),
                           QStringLiteral("|Total ==>|20||20"), QStringLiteral("||||")}));
    // Sales: 2024 above 2023; a month sold at quantity 0 averages 0.
    EXPECT_EQ(linhasGrade(d, "dbgresumo_vendas", {0, 1, 2, 3, 4, 14}),
              (QStringList{QStringLiteral("2024|Qtde ==>|2|0||2"), QStringLiteral("|Média ==>|10,25|0||"),
                           QStringLiteral("|Total ==>|20,5|0||20,5"), QStringLiteral("|||||"),
                           QStringLiteral("2023|Qtde ==>|||4|4"), QStringLiteral("|Média ==>|||12,5|"),
                           QStringLiteral("|Total ==>|||50|50"), QStringLiteral("|||||")}));
    // The last purchase is the invoice the product names.
    EXPECT_EQ(d.texto(QStringLiteral("edtultima_numero_nota_fiscal")), QStringLiteral("555"));
    EXPECT_EQ(d.texto(QStringLiteral("edtultima_nome_fornecedor")), QStringLiteral("DISTRIBUIDORA"));
    // The unit value comes from the item of invoice 10: 20 / 2 = 10,000.
    EXPECT_EQ(d.texto(QStringLiteral("edtultima_valor")), QStringLiteral("10,000"));
}

// Purchase orders: newest first, a cancelled order listed but left out of the total, and the
// "Status" column the order's or the item's as the company chooses.
TEST_F(HistoricoProdutoTest, PurchaseOrdersTotalAllButCancelledOnesAndShowTheChosenStatus) {
    sql(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (3, 'DISTRIBUIDORA')"));
    const char* pedidos[] = {"20, '2024-03-01', 'Pendente'", "21, '2024-04-01', 'Cancelado'", "22, '2024-05-01', 'Recebido'"};
    for (const char* p : pedidos) {
        sql(QStringLiteral("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, EMISSAO, STATUS, FORNECEDOR) VALUES (1, %1, 3)")
                .arg(QLatin1String(p)));
    }
    // Order, quantity, value, total and item status.
    const char* itens[] = {"20, 2, 5, 10, 'Pendente'", "21, 1, 100, 100, 'Pendente'", "22, 3, 4, 12, 'Recebido'"};
    for (const char* i : itens) {
        // The fixed columns stand between the order number and the rest, so the text is cut at its
        // first comma: "20, 2, 5, 10, 'Pendente'" gives 20 for the first place and "2, 5, 10,
        // 'Pendente'" for the second.
        sql(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, ITEM_CANCELADO, "
                           "DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, %1, 1, 40, 'Não', 'CHAVE', %2)")
                    .arg(QString::fromLatin1(i).section(QLatin1Char(','), 0, 0))
                    .arg(QString::fromLatin1(i).section(QLatin1Char(','), 1).trimmed()));
    }
    // Order 21 is cancelled while its item is now open. In the other two orders both statuses
    // agree, so this row alone tells which one the column shows.
    sql(QStringLiteral("UPDATE MOV_IT_PEDIDO_COMPRA SET STATUS = 'Aberto' WHERE NUMERO = 21"));
    for (const char* escolha : {"1", "2"}) {
        SCOPED_TRACE(escolha);
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET UTILIZA_STATUS_PEDIDO_HIST_PRO = '%1' WHERE CADASTRO = 1")
                .arg(QLatin1String(escolha)));
        // The session's data is loaded again after the company's switch changes, before the window
        // is made.
        carrega_dados_sessao();
        produto_historico = 40;
        auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
        Driver d(j.get());
        // With "2" the column shows the order's status, with "1" the item's.
        const QString status = QLatin1String(escolha) == QLatin1String("2") ? QStringLiteral("Cancelado")
                                                                            : QStringLiteral("Aberto");
        EXPECT_EQ(linhasGrade(d, "dbgpedido_compra", {0, 1, 3, 4, 6, 8}),
                  (QStringList{QStringLiteral("22|01/05/2024|DISTRIBUIDORA|3,000|12,00|Recebido"),
                               QStringLiteral("21|01/04/2024|DISTRIBUIDORA|1,000|100,00|") + status,
                               QStringLiteral("20|01/03/2024|DISTRIBUIDORA|2,000|10,00|Pendente")}));
        // 10 + 12 = 22. The 100 of the cancelled order stays out under both choices, even when the
        // column shows its item as open.
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_pedido_compra")), QStringLiteral("22,00"));
    }
}

TEST_F(HistoricoProdutoTest, AProductWithoutMovementsShowsEmptyListsTotalsAndSummaries) {
    produto_historico = 41;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    for (const char* grade : {"dbgnota_compra", "dbgpedido_compra", "dbgrecebimento", "dbgordem_servico",
                              "dbgpedido_venda", "dbgalteracao_preco", "dbgresumo_compras", "dbgresumo_vendas"}) {
        SCOPED_TRACE(grade);
        EXPECT_EQ(d.controle<QTableView>(QLatin1String(grade))->model()->rowCount(), 0);
    }
    for (const char* total : {"edttotal_nota_compra", "edttotal_pedido_compra", "edttotal_recebimento",
                              "edttotal_ordem_servico", "edttotal_pedido_venda"}) {
        // With no rows the totals are blank, not "0,00".
        EXPECT_EQ(d.texto(QLatin1String(total)), QString()) << total;
    }
}

TEST_F(HistoricoProdutoTest, PriceChangesComeNewestFirstWithTheirRiseOverThePreviousPrice) {
    // Three updates of a product that had no price give three changes: 0 to 10, 10 to 12,50 and
    // back to 10.
    for (const char* preco : {"10", "12.5", "10"}) {
        sql(QStringLiteral("UPDATE CAD_PRODUTO SET PRECO_VENDA = %1 WHERE CADASTRO = 40").arg(QLatin1String(preco)));
    }
    produto_historico = 40;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    // The percentage is taken on the previous price: 2,50 on 10 is 25,00, but the same 2,50 down
    // from 12,50 is -20,00. A change from 0 has nothing to divide by and shows 0,00.
    EXPECT_EQ(linhasGrade(d, "dbgalteracao_preco", {0, 3, 4, 5}),
              (QStringList{QStringLiteral("3|12,50|10,00|-20,00"), QStringLiteral("2|10,00|12,50|25,00"),
                           QStringLiteral("1|0,00|10,00|0,00")}));
    // A click on "Seq." keeps the order; "% Reajuste" sorts nothing.
    auto* grade = d.controle<QTableView>(QStringLiteral("dbgalteracao_preco"));
    // The header's signal is sent directly, so the sort runs without a real mouse click. Column 5
    // is the percentage, and the rows stay newest first.
    emit grade->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(linhasGrade(d, "dbgalteracao_preco", {0}),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    emit grade->horizontalHeader()->sectionClicked(4);  // "Preço Atual", ascending
    // Changes 1 and 3 both end at 10,00 and come before the 12,50 of change 2. Between the equal
    // prices the lower sequence is expected first.
    EXPECT_EQ(linhasGrade(d, "dbgalteracao_preco", {0}),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
}

TEST_F(HistoricoProdutoTest, FiscalReceiptAndSalesInvoiceTabsShowOnlyWhenTheCompanyListsThem) {
    for (const char* listar : {"1", "2"}) {
        SCOPED_TRACE(listar);
        sql(QStringLiteral("UPDATE CAD_EMPRESA SET LISTAR_CF_NF_HISTORICO_PRODUTO = '%1'").arg(QLatin1String(listar)));
        // The window is created after the company's data set has been read again, so that it opens
        // with the switch just written.
        dm->qryempresa.refresh();
        produto_historico = 40;
        auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
        Driver d(j.get());
        auto* vendas = d.controle<QTabWidget>(QStringLiteral("pgcvendas"));
        for (const char* grade : {"dbgcupom_fiscal", "dbgnota_venda"}) {
            // The page is found through the grid's parent, so the grid must sit directly on its
            // tab page. Otherwise indexOf gives -1, which counts as not visible: the "1" turn
            // would still pass, and the "2" turn is the one that fails.
            const int aba = vendas->indexOf(d.achaControle(QLatin1String(grade))->parentWidget());
            EXPECT_EQ(vendas->isTabVisible(aba), *listar == '2') << grade;
        }
    }
}

TEST_F(HistoricoProdutoTest, ARowOpensItsDocumentAndOnlyThatListIsReadAgain) {
    movimentos();
    produto_historico = 40;
    // Takes the place of the invoice window, so that pressing Enter can be counted without opening
    // the real one.
    test::TelaSubstituta nota(QStringLiteral("frmmov_nota_fiscal_compra"));
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbgnota_compra"));
    // The key acts on the focused grid, whose first row is the newest receipt, invoice 11.
    grade->setFocus();
    // Meanwhile the pending invoice is launched: the list's total follows after the window.
    sql(QStringLiteral("UPDATE MOV_NOTA_FISCAL_COMPRA SET STATUS = 'Lançada' WHERE NUMERO = 11"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(nota.aberturas, 1);
    EXPECT_EQ(numero_documento, 11);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Histórico do Produto"));
    // 20 + 7 = 27: once the invoice window has returned, the invoice launched in the meantime is
    // counted.
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota_compra")), QStringLiteral("27,00"));
    EXPECT_EQ(linhasGrade(d, "dbgresumo_compras", {4}).first(), QStringLiteral("2"));  // not rebuilt
}

// Pressed on the window: a double click on a list's row opens that row's document, and Ctrl+H
// the audit rows of the product's registration, filtered by its key.
TEST_F(HistoricoProdutoTest, ADoubleClickOpensTheRowsDocumentAndCtrlHTheProductsAuditRows) {
    movimentos();
    produto_historico = 40;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    auto* grade = d.controle<QTableView>(QStringLiteral("dbgnota_compra"));
    // The list's tab, and the tab holding it, to the front.
    for (QWidget* w = grade->parentWidget(); w; w = w->parentWidget()) {
        if (auto* abas = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < abas->count(); ++i) {
                if (abas->widget(i)->isAncestorOf(grade)) {
                    abas->setCurrentIndex(i);
                }
            }
        }
    }
    // The mouse events below need the row's real position on screen, which a hidden grid does not
    // give.
    ASSERT_TRUE(grade->isVisible());
    // One action with the screen it should open: the label names the case in a failure, faz
    // performs it and confere checks what was handed to the opened screen.
    struct Caso {
        const char* acao;
        const char* tela;
        std::function<void()> faz;
        std::function<void()> confere;
    };
    const Caso casos[] = {
        {"double click on the second purchase invoice", "frmmov_nota_fiscal_compra",
         [&] {
             // Cleared first, so a number left by something earlier cannot pass for this one.
             numero_documento = 0;
             // Row 1 is the older receipt, invoice 10. The rectangle is in the viewport's
             // coordinates, so the clicks go to the viewport and not to the grid.
             const QPoint ponto = grade->visualRect(grade->model()->index(1, 0)).center();
             QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
             QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
         },
         [&] { EXPECT_EQ(numero_documento, 10); }},
        {"Ctrl+H", "frmcons_historico_sistema",
         [&] {
             filtro_relatorio.clear();
             d.foca(QStringLiteral("dbgnota_compra"));
             d.tecla(Qt::Key_H, Qt::ControlModifier);
         },
         [&] {
             // Looks for the product's key inside the filter, which may hold other conditions as
             // well.
             EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[CADASTRO] = [40]"))) << filtro_relatorio.toStdString();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        // Made anew for each case, so its count starts from zero and must be exactly 1 after the
        // action.
        test::TelaSubstituta filho(QLatin1String(c.tela));
        c.faz();
        EXPECT_EQ(filho.aberturas, 1);
        c.confere();
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Histórico do Produto"));
    }
}

TEST_F(HistoricoProdutoTest, F11AsksForAnotherProductAndNoChoiceClosesTheWindow) {
    produto_historico = 40;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    {
        test::TelaSubstituta lookup(QStringLiteral("frmcons_produto"), 41);
        d.tecla(Qt::Key_F11);
        EXPECT_EQ(lookup.aberturas, 1);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ALICATE"));
    // The global follows the choice too, so it names the product on display.
    EXPECT_EQ(produto_historico, 41);
    // Code 0 means that nothing was chosen in the lookup.
    test::TelaSubstituta nenhum(QStringLiteral("frmcons_produto"), 0);
    d.tecla(Qt::Key_F11);
    // Lets pending events run, so that a close still waiting in the queue has taken effect before
    // the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
}

TEST_F(HistoricoProdutoTest, WithoutTheRightToConsultTheWindowSaysSoAndCloses) {
    // The right is taken away before the window is created, as the window checks it while opening.
    direitos(QStringLiteral("frmcons_historico_produto"), false, false, false);
    produto_historico = 40;
    auto j = criaTela(QStringLiteral("frmcons_historico_produto"));
    Driver d(j.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    const QStringList vistas = test::mensagens();
    // Exactly one message is expected, and the test stops here otherwise because the next line
    // reads the first one.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("não tem Permissão para Consultar a Tela Histórico do Produto")));
    // Product 40 exists and was asked for, yet its description must stay blank: a refused user
    // sees none of its data.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
}

}  // namespace zx::historico_produto_teste

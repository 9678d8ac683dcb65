// The pending sales-order items of one supplier's products turned into a purchase order through
// the window: the supplier and product lists, the ticks (double click, F6, F7), the carrier
// filter, the minimum-order question, and the import written in one transaction under the order
// window's generator, each ticked item marked by its own key.
#include "common/geradores.h"
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_pedido_compra_importacao_venda.h"
#include "sales/digestos_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace importacao_venda {

// Keys of two rows that SetUp adds: product 33, inserted without a supplier, and person 24, a
// carrier whose TRA_INATIVO is '2'.
constexpr int kSemFornecedor = 33;
constexpr int kInativa = 24;

// The tests store sales orders with pedidoVenda and itemVenda, open the window with
// abreImportacao, act through Driver and importa, then compare the tables through pedidosCompra,
// itensCompra and marcasVenda. Rows have to be stored before the window opens: a change made
// afterwards is not in the lists until they are read again, and two tests use just that to bring
// about a conflict. The window must outlive its Driver, so it is declared first in each test.
class ImportacaoVendaTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends just that function, so it is tested
        // here before statements run on a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The costs differ from the sale prices the tests use (2.5 against 10, and 4 against 7 for
        // product 32), so a total built from the wrong price shows. The gross weight gives 4 x 0.1
        // = 0.4 on an imported line of four.
        executa("UPDATE CAD_PRODUTO SET FORNECEDOR = 20, PRECO_CUSTO = 2.5, ESTOQUE = 5, PESO_BRUTO = 0.1, "
                "PESO_LIQUIDO = 0.08, VOLUME = 0.001, CUBAGEM = 0.02 WHERE CADASTRO = 31");
        // No weight is set for product 32, and its imported line is expected with weight 0.
        executa("UPDATE CAD_PRODUTO SET FORNECEDOR = 20, PRECO_CUSTO = 4, ESTOQUE = 1 WHERE CADASTRO = 32");
        // FORNECEDOR is left out and stays null, which puts this product's sales under the blank
        // supplier row of the list.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
                "DESCRICAO, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES "
                "(1, 33, '1', '1', 'PORCA SEM FORNECEDOR', 'UN', '2', 0, 3, 0)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES "
                "(24, '1', '1', '1', 'TRANSPORTES PARADOS', '2', '2')");
        // The street has to be known here because the import copies it into the purchase order's
        // header, where pedidosCompra expects RUA UM.
        executa("UPDATE CAD_PESSOA SET ENDERECO = 'RUA UM', BAIRRO = 'CENTRO', FONE_01 = '1133334444' WHERE CADASTRO = 20");
    }

    // Stores a sales order whose customer order number is derived from its own number: order 1
    // gets OC-1, the first column of the product grid and NUMERO_ORDEM_COMPRA of the purchased
    // item. A carrier of 0 leaves the column out of the statement, so it is not stored as a
    // carrier numbered 0.
    void pedidoVenda(int numero, double despesa = 0, double desconto = 0, int transportadora = 0,
                     const char* status = "Pendente") {
        executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, EMISSAO_CRIPTOGRAFADO, STATUS, VALOR_DESPESA, "
                "VALOR_DESCONTO, NUMERO_ORDEM_COMPRA" +
                std::string(transportadora ? ", TRANSPORTADORA" : "") + ") VALUES (1, " + std::to_string(numero) + ", '2024-05-21', 'X', '" +
                status + "', " + std::to_string(despesa) + ", " + std::to_string(desconto) + ", 'OC-" +
                std::to_string(numero) + "'" + (transportadora ? ", " + std::to_string(transportadora) : "") + ")");
    }
    // The total is computed from quantity and price, and the bar code is 789 followed by the
    // product, so product 31 gets 78931. NUMERO_PEDIDO_COMPRA and ITEM_CANCELADO are not given,
    // which leaves the item open to the import until a test changes it.
    void itemVenda(int numero, int seq, int produto, double quantidade, double valor) {
        executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, "
                "TOTAL, PERCENTUAL_DESCONTO, CODIGO_BARRA, DATA_INCLUSAO) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) + ", 'UN', " +
                std::to_string(quantidade) + ", " + std::to_string(valor) + ", " + std::to_string(quantidade * valor) +
                ", 0, '789" + std::to_string(produto) + "', '2024-05-21')");
    }

    std::unique_ptr<Tfrmmov_pedido_compra_importacao_venda> abreImportacao() {
        auto j = std::make_unique<Tfrmmov_pedido_compra_importacao_venda>();
        j->show();
        // Focus and shortcut keys need an active window, and the pending events are run so that
        // the window is shown and its lists can be read before the test acts.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }

    // A grid's rows, the shown columns joined by '|'.
    static QStringList grade(Driver& d, const QString& nome) {
        QAbstractItemModel* m = d.controle<QTableView>(nome)->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) {
                // This is the display text, formatted as the user sees it: a quantity of 4 reads
                // 4,000 and a price of 10 reads 10,00. The tick column has a picture and no text,
                // hence the final '|' in the expected product rows.
                c << m->data(m->index(r, k)).toString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // Which product rows show the tick picture.
    static std::vector<bool> marcas(Driver& d) {
        QAbstractItemModel* m = d.controle<QTableView>(QStringLiteral("dbproduto"))->model();
        std::vector<bool> v;
        for (int r = 0; r < m->rowCount(); ++r) {
            // The tick is the decoration of the last column; a null variant there means the row is
            // not ticked.
            v.push_back(!m->data(m->index(r, m->columnCount() - 1), Qt::DecorationRole).isNull());
        }
        return v;
    }
    // Flips the tick of a row by clicking its third column. visualRect answers in viewport
    // coordinates, so the events go to the viewport and not to the grid itself, and the row has to
    // be laid out for the rectangle to be of use.
    static void duploClique(Driver& d, int linha) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbproduto"));
        const QRect r = g->visualRect(g->model()->index(linha, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    // "Importar" with the scripted answers; the messages shown.
    static QStringList importa(Driver& d, std::initializer_list<bool> respostas = {}) {
        // The first read throws away messages left from earlier steps, so the list returned holds
        // just what the click caused. The answers are queued before the click because the
        // questions are answered while it runs; one that is asked without a queued answer is not
        // foreseen here.
        mensagens();
        for (bool r : respostas) {
            messages().answers.push_back(r);
        }
        d.clica(QStringLiteral("btnimportar"));
        return mensagens();
    }
    QStringList pedidosCompra() {
        return linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, NOME_FORNECEDOR, ENDERECO_FORNECEDOR, STATUS, "
                                     "VALOR_DESCONTO, VALOR_DESPESA, TOTAL_PRODUTO, TOTAL_PEDIDO, PESO_BRUTO "
                                     "FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO"));
    }
    QStringList itensCompra() {
        return linhas(QStringLiteral("SELECT NUMERO, SEQ, PRODUTO, CODIGO_BARRA, QUANTIDADE, VALOR, TOTAL, "
                                     "QUANTIDADE_COMPRADA, STATUS, ITEM_CANCELADO, NUMERO_ORDEM_COMPRA, PESO_BRUTO "
                                     "FROM MOV_IT_PEDIDO_COMPRA ORDER BY NUMERO, SEQ"));
    }
    // An item not yet bought has a null order number, read here as 0: '1|3|0' is item 3 of sales
    // order 1, still to buy.
    QStringList marcasVenda() {
        return linhas(QStringLiteral("SELECT NUMERO, SEQ, COALESCE(NUMERO_PEDIDO_COMPRA, 0) FROM MOV_IT_PEDIDO_VENDA "
                                     "ORDER BY NUMERO, SEQ"));
    }
};

TEST_F(ImportacaoVendaTest, ListsSuppliersBySalesValueAndAProductWithoutSupplierListsNothing) {
    pedidoVenda(1);
    // Supplier 20 sells 4 x 10 + 2 x 7 = 54, where the costs would give 4 x 2.5 + 2 x 4 = 18. The
    // item without a supplier adds the 5,00 of the blank row.
    itemVenda(1, 1, kProduto1, 4, 10);
    itemVenda(1, 2, kProduto2, 2, 7);
    itemVenda(1, 3, kSemFornecedor, 1, 5);
    pedidoVenda(2, 0, 0, 0, "Finalizado");  // not pending: left out
    itemVenda(2, 1, kProduto1, 100, 1);
    auto j = abreImportacao();
    Driver d(j.get());
    QStringList fornecedores = grade(d, QStringLiteral("dbfornecedor"));
    // Sorted so that the test does not depend on whether the blank supplier comes before or after
    // supplier 20.
    fornecedores.sort();
    // The totals are sale prices times quantities, not costs.
    EXPECT_EQ(fornecedores, (QStringList{QStringLiteral("20|DISTRIBUIDORA NORTE|0,00|54,00"), QStringLiteral("|||5,00")}));
    // The second number after the unit is the stock set in SetUp, 5 and 1, not a quantity sold.
    const QStringList produtos20{QStringLiteral("OC-1|1|31|PARAFUSO|UN|4,000|5,000|10,00|0,00|40,00|"),
                                 QStringLiteral("OC-1|1|32|ARRUELA|UN|2,000|1,000|7,00|0,00|14,00|")};
    // The cursor starts on the first supplier row; moving in the grid lists the new row's products.
    const bool primeiro20 = grade(d, QStringLiteral("dbfornecedor")).value(0).startsWith(QStringLiteral("20|"));
    // On the blank supplier the list is empty although product 33 has a pending item.
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")), primeiro20 ? produtos20 : QStringList());
    d.foca(QStringLiteral("dbfornecedor"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")), primeiro20 ? QStringList() : produtos20);
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")), primeiro20 ? produtos20 : QStringList());
    // After Down and Up the cursor is on the first row again. If that is supplier 20, one more Up
    // keeps it there; if it is the blank row, Down goes to supplier 20. Either way its two
    // products are listed for the last check.
    d.tecla(primeiro20 ? Qt::Key_Up : Qt::Key_Down);
    // Rows come ticked when a supplier's products are listed, without any action by the user.
    EXPECT_EQ(marcas(d), (std::vector<bool>{true, true}));
}

TEST_F(ImportacaoVendaTest, ImportsTheTickedItemsUnderTheGeneratorAndMarksThemByTheirOwnKey) {
    // The same product twice in order 1; order 3 is another sales order of the supplier.
    pedidoVenda(1, 3, 1);
    itemVenda(1, 1, kProduto1, 4, 10);
    itemVenda(1, 2, kProduto2, 2, 7);
    itemVenda(1, 3, kProduto1, 6, 10);
    pedidoVenda(3, 5, 2);
    itemVenda(3, 1, kProduto2, 1, 7);
    // An order stored under a high number: the new one does not take MAX + 1.
    executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, STATUS) VALUES (1, 90, 20, 'Pendente')");
    // Two steps of the generator use up 1 and 2, so the import must take 3. Numbering by the
    // highest stored order would give 91.
    gera_proximo_codigo(banco(), QStringLiteral("MOV_PEDIDO_COMPRA"));
    gera_proximo_codigo(banco(), QStringLiteral("MOV_PEDIDO_COMPRA"));
    // The sales-order lines with digests as their saves left them: the marked ones keep theirs.
    std::vector<RegistroHash> linhas_venda;
    // Keys of the four sales lines as order and item, covering those that will be marked and those
    // left out.
    for (const auto& [n, seq] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{3, 1}}) {
        linhas_venda.push_back(registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                              {QStringLiteral("NUMERO"), QString::number(n)},
                                              {QStringLiteral("SEQ"), QString::number(seq)}}));
    }
    // The digests are stored before the window opens, so that what the import does to the two
    // marked lines shows in the check at the end.
    grava_digestos(banco(), linhas_venda);
    auto j = abreImportacao();
    Driver d(j.get());
    // Ordered by product: 31 (1/1), 31 (1/3), 32 (1/2), 32 (3/1).
    ASSERT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 4);
    // Confirms that row 1 is item 3 of the sales order, with quantity 6; the row numbers of the
    // double clicks below rest on this order.
    EXPECT_TRUE(grade(d, QStringLiteral("dbproduto"))[1].startsWith(QStringLiteral("OC-1|1|31|PARAFUSO|UN|6,000")));
    duploClique(d, 1);  // the second line of product 31 stays out
    duploClique(d, 3);  // and the line of order 3
    // What stays ticked is items 1 and 2 of sales order 1. Item 3 has the same product as item 1,
    // so marking by product instead of by item would show here.
    EXPECT_EQ(marcas(d), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(importa(d), QStringList{QStringLiteral("Atenção: Pedido de compra Nº 3 gravado com sucesso.")});
    // Order 1's discount and expenses once; cost 4 x 2,50 + 2 x 4,00.
    EXPECT_EQ(pedidosCompra(), (QStringList{QStringLiteral("3|20|DISTRIBUIDORA NORTE|RUA UM|Pendente|1|3|18|18|0.4"),
                                            QStringLiteral("90|20|<null>|<null>|Pendente|<null>|<null>|<null>|<null>|<null>")}));
    // The purchased items are numbered anew from 1 in the order of the list. The quantity bought
    // equals the quantity ordered, and the weight is 4 x 0.1 = 0.4 for product 31 and 0 for
    // product 32.
    EXPECT_EQ(itensCompra(), (QStringList{QStringLiteral("3|1|31|78931|4|2.5|10|4|Pendente|Não|OC-1|0.4"),
                                          QStringLiteral("3|2|32|78932|2|4|8|2|Pendente|Não|OC-1|0")}));
    // The order is dated today, not 2024-05-21 as the sales order it comes from.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMISSAO FROM MOV_PEDIDO_COMPRA WHERE NUMERO = 3")),
              QStringList{QDate::currentDate().toString(Qt::ISODate)});
    // Only the ticked items carry the number; the other line of product 31 is still to buy.
    EXPECT_EQ(marcasVenda(), (QStringList{QStringLiteral("1|1|3"), QStringLiteral("1|2|3"), QStringLiteral("1|3|0"),
                                          QStringLiteral("3|1|0")}));
    // The import writes NUMERO_PEDIDO_COMPRA into two of these four lines, and the same mark is
    // expected for the changed and the unchanged ones.
    EXPECT_EQ(marcas_digestos(banco(), linhas_venda), QStringList(4, QStringLiteral("S")));
    // The lists are read again: what went is gone, what stayed is ticked again.
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 2);
    // The two rows left are the ones unticked before the import: the ticks are not remembered when
    // the list is read again.
    EXPECT_EQ(marcas(d), (std::vector<bool>{true, true}));
}

TEST_F(ImportacaoVendaTest, CancelledSalesItemsAreNeitherListedNorBought) {
    pedidoVenda(1);
    itemVenda(1, 1, kProduto1, 4, 10);
    itemVenda(1, 2, kProduto2, 2, 7);
    itemVenda(1, 3, kProduto1, 6, 10);
    // Cancelled before the window opens, so this item tests the reading of the list; the later
    // update of item 2 tests the import itself.
    executa("UPDATE MOV_IT_PEDIDO_VENDA SET ITEM_CANCELADO = 'Sim' WHERE NUMERO = 1 AND SEQ = 3");
    auto j = abreImportacao();
    Driver d(j.get());
    // Only items 1 and 2 count: 4 x 10 + 2 x 7.
    EXPECT_EQ(grade(d, QStringLiteral("dbfornecedor")), QStringList{QStringLiteral("20|DISTRIBUIDORA NORTE|0,00|54,00")});
    ASSERT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 2);
    EXPECT_TRUE(grade(d, QStringLiteral("dbproduto"))[0].startsWith(QStringLiteral("OC-1|1|31|PARAFUSO|UN|4,000")));
    // Item 2 is cancelled after the list was read: nothing is bought.
    executa("UPDATE MOV_IT_PEDIDO_VENDA SET ITEM_CANCELADO = 'Sim' WHERE NUMERO = 1 AND SEQ = 2");
    // A line cancelled meanwhile gets the same message as one taken by another order. Item 1 was
    // still free, yet it is not bought alone.
    EXPECT_EQ(importa(d), QStringList{QStringLiteral("Atenção: Um ou mais produtos selecionados já foram importados "
                                                     "para outro Pedido de Compra. Nenhum pedido foi gravado. "
                                                     "Verifique...")});
    EXPECT_TRUE(pedidosCompra().isEmpty());
    EXPECT_EQ(marcasVenda(), (QStringList{QStringLiteral("1|1|0"), QStringLiteral("1|2|0"), QStringLiteral("1|3|0")}));
    // What is left to buy goes alone (the undone import used number 1 of the generator).
    ASSERT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 1);
    // The rolled back import does not give its generator number back, so this one is number 2. The
    // refused import also read the list again, and the remaining row is ticked without a click.
    EXPECT_EQ(importa(d), QStringList{QStringLiteral("Atenção: Pedido de compra Nº 2 gravado com sucesso.")});
    EXPECT_EQ(itensCompra(), QStringList{QStringLiteral("2|1|31|78931|4|2.5|10|4|Pendente|Não|OC-1|0.4")});
    EXPECT_EQ(marcasVenda(), (QStringList{QStringLiteral("1|1|2"), QStringLiteral("1|2|0"), QStringLiteral("1|3|0")}));
}

// What stops the import is a cost total of zero, not the absence of ticks: a ticked row with cost
// 0 gives 4 x 0 = 0 and gets the same message as no ticked row at all.
TEST_F(ImportacaoVendaTest, StopsWithoutACostTotal) {
    struct Caso {
        const char* nome;
        const char* custo;  // product 31's cost
        bool desmarca;      // F7 first
    };
    static const Caso casos[] = {
        {"nothing ticked", "2.5", true},
        {"ticked rows without cost", "0", false},
    };
    // Stored once for both cases, since neither import goes through and the item stays to be
    // bought.
    pedidoVenda(1);
    itemVenda(1, 1, kProduto1, 4, 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before the window is opened, so that the product list is read with this case's cost.
        executa(std::string("UPDATE CAD_PRODUTO SET PRECO_CUSTO = ") + c.custo + " WHERE CADASTRO = 31");
        auto j = abreImportacao();
        Driver d(j.get());
        if (c.desmarca) {
            // The answer must be waiting before F7 is pressed, because the question is asked while
            // the key is handled.
            messages().answers.push_back(true);
            d.tecla(Qt::Key_F7);
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Confirmação: Deseja Desmarcar Todos os Produtos Selecionados?")});
            EXPECT_EQ(marcas(d), std::vector<bool>{false});
        }
        EXPECT_EQ(importa(d), QStringList{QStringLiteral("Atenção: Nenhum produto foi selecionado.")});
        EXPECT_TRUE(pedidosCompra().isEmpty());
        // A refused import leaves the ticks as they were: off after F7, on in the other case.
        EXPECT_EQ(marcas(d), std::vector<bool>{!c.desmarca});
    }
}

TEST_F(ImportacaoVendaTest, F6TicksEveryRowAgainAndDoubleClickFlipsOne) {
    pedidoVenda(1);
    itemVenda(1, 1, kProduto1, 4, 10);
    itemVenda(1, 2, kProduto2, 2, 7);
    auto j = abreImportacao();
    Driver d(j.get());
    duploClique(d, 0);
    EXPECT_EQ(marcas(d), (std::vector<bool>{false, true}));
    // Answering no to F6 must leave row 0 unticked.
    messages().answers.push_back(false);
    d.tecla(Qt::Key_F6);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Deseja Selecionar Todos os Produtos?")});
    EXPECT_EQ(marcas(d), (std::vector<bool>{false, true}));
    messages().answers.push_back(true);
    d.tecla(Qt::Key_F6);
    EXPECT_EQ(marcas(d), (std::vector<bool>{true, true}));
    // F6 leaves the focus in the product grid, so the user can go on with the keyboard.
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));
    // Two double clicks on the same row cancel out, which shows that the action flips the tick and
    // does not merely clear it.
    duploClique(d, 1);
    duploClique(d, 1);
    EXPECT_EQ(marcas(d), (std::vector<bool>{true, true}));
}

// The question comes when the cost total is strictly under the minimum: 10 against 10.01 asks, 10
// against 10 does not, and a minimum of 0 never does.
TEST_F(ImportacaoVendaTest, AsksBelowTheSuppliersMinimumOnly) {
    struct Caso {
        const char* nome;
        const char* minimo;
        std::initializer_list<bool> respostas;
        bool pergunta;
        bool grava;
    };
    // The cost total is 4 x 2,50 = 10,00.
    static const Caso casos[] = {
        {"below, no", "10.01", {false}, true, false},
        {"below, yes", "10.01", {true}, true, true},
        {"at the minimum", "10", {}, false, true},
        {"no minimum", "0", {}, false, true},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new sales order for each case, because a case that saves has marked its item as
        // bought.
        ++numero;
        pedidoVenda(numero);
        itemVenda(numero, 1, kProduto1, 4, 10);
        executa(std::string("UPDATE CAD_PESSOA SET VALOR_MINIMO_PEDIDO = ") + c.minimo + " WHERE CADASTRO = 20");
        auto j = abreImportacao();
        Driver d(j.get());
        // Orders saved by earlier cases stay in the table, so the count is compared with the one
        // before this import.
        const int antes = pedidosCompra().size();
        const QStringList m = importa(d, c.respostas);
        // Searched for in the list, not compared with all of it, since a case that saves also
        // shows the success message.
        EXPECT_EQ(m.contains(QStringLiteral("Confirmação: O total dos produtos importados é inferior ao valor mínimo "
                                            "do pedido.\nDeseja continuar?")),
                  c.pergunta);
        EXPECT_EQ(pedidosCompra().size(), antes + (c.grava ? 1 : 0));
        if (!c.grava) {
            EXPECT_EQ(marcas(d), std::vector<bool>{true});
            // A declined import leaves its item to buy. Without this deletion the next case would
            // total 20 instead of 10, and its minimum of 10.01 would no longer bring the question.
            executa("DELETE FROM MOV_IT_PEDIDO_VENDA WHERE NUMERO = " + std::to_string(numero));
        }
    }
}

TEST_F(ImportacaoVendaTest, ZeroPricesUnderTheCompanySwitch) {
    // With this switch at '2' the order is written with zero prices though the product costs 2.5.
    // The import still goes through, so the zeros do not count as the missing cost total that
    // stops it; the quantity of 4 is kept.
    empresa("VALOR_ZERADO_PEDIDO_COMPRA = '2'");
    pedidoVenda(1);
    itemVenda(1, 1, kProduto1, 4, 10);
    auto j = abreImportacao();
    Driver d(j.get());
    EXPECT_EQ(importa(d), QStringList{QStringLiteral("Atenção: Pedido de compra Nº 1 gravado com sucesso.")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOTAL_PRODUTO, TOTAL_PEDIDO FROM MOV_PEDIDO_COMPRA")),
              QStringList{QStringLiteral("0|0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, TOTAL, QUANTIDADE FROM MOV_IT_PEDIDO_COMPRA")),
              QStringList{QStringLiteral("0|0|4")});
}

TEST_F(ImportacaoVendaTest, FiltersByCarrierAnInactiveOneWarnedOfAndBackBySupplier) {
    // One order for each carrier and one product in each order, so the row left in the list tells
    // which carrier the filter used.
    pedidoVenda(1, 0, 0, kInativa);
    itemVenda(1, 1, kProduto1, 4, 10);
    pedidoVenda(2, 0, 0, kTransportadora);
    itemVenda(2, 1, kProduto2, 2, 7);
    auto j = abreImportacao();
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("edttransportadora")));
    EXPECT_FALSE(d.visivel(QStringLiteral("btnfiltrar_fornecedor")));
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 2);
    d.clica(QStringLiteral("btnfiltrar_transportadora"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edttransportadora")));
    EXPECT_TRUE(d.visivel(QStringLiteral("btnfiltrar_fornecedor")));
    EXPECT_FALSE(d.visivel(QStringLiteral("btnfiltrar_transportadora")));
    EXPECT_EQ(d.focado(), QStringLiteral("edttransportadora"));
    mensagens();
    d.digita(QStringLiteral("edttransportadora"), QString::number(kInativa));
    // Enter leaves the field, and leaving it is what looks the carrier up and filters the lists.
    d.tecla(Qt::Key_Return);
    // An inactive carrier is warned about but still accepted: its name is filled in and the lists
    // below hold its order alone, 4 x 10 = 40.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: A Transportadora TRANSPORTES PARADOS Encontra-se Inativa. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_transportadora")), QStringLiteral("TRANSPORTES PARADOS"));
    EXPECT_EQ(grade(d, QStringLiteral("dbfornecedor")), QStringList{QStringLiteral("20|DISTRIBUIDORA NORTE|0,00|40,00")});
    ASSERT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 1);
    EXPECT_TRUE(grade(d, QStringLiteral("dbproduto"))[0].startsWith(QStringLiteral("OC-1|1|31")));
    // An unknown carrier leaves the lists as they were.
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("999"));
    d.tecla(Qt::Key_Return);
    // The two spaces stand where the name would be, which is empty for a carrier that was not
    // found.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A Transportadora  não foi encontrada. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edttransportadora"));
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 1);
    // Going back to the supplier view also empties the carrier field and drops the filter, so both
    // orders are listed again.
    d.clica(QStringLiteral("btnfiltrar_fornecedor"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edttransportadora")));
    EXPECT_TRUE(d.texto(QStringLiteral("edttransportadora")).isEmpty());
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 2);
}

TEST_F(ImportacaoVendaTest, AFailingStatementLeavesNoOrderNoItemsAndNoMarks) {
    pedidoVenda(1);
    itemVenda(1, 1, kProduto1, 4, 10);
    itemVenda(1, 2, kProduto2, 2, 7);
    // Division by zero makes the insert of the second item fail, when the header and the first
    // item have already been written. What must vanish is therefore real work of the transaction,
    // not just the failing row.
    executa("CREATE TRIGGER TESTE_FALHA_ITEM FOR MOV_IT_PEDIDO_COMPRA BEFORE INSERT AS BEGIN "
            "IF (NEW.SEQ = 2) THEN NEW.QUANTIDADE = 1 / 0; END");
    auto j = abreImportacao();
    Driver d(j.get());
    const QStringList m = importa(d);
    // One message is expected, and its text is only checked for not announcing success, because
    // the wording of the failure is not fixed by this test.
    ASSERT_EQ(m.size(), 1);
    EXPECT_FALSE(m[0].contains(QStringLiteral("gravado com sucesso")));
    EXPECT_TRUE(pedidosCompra().isEmpty());
    EXPECT_TRUE(itensCompra().isEmpty());
    EXPECT_EQ(marcasVenda(), (QStringList{QStringLiteral("1|1|0"), QStringLiteral("1|2|0")}));
    // After a failure the ticks are still there, so the same selection can be imported again.
    EXPECT_EQ(marcas(d), (std::vector<bool>{true, true}));
}

TEST_F(ImportacaoVendaTest, ItemsTakenByAnotherOrderMeanwhileUndoTheWholeImport) {
    pedidoVenda(1);
    itemVenda(1, 1, kProduto1, 4, 10);
    itemVenda(1, 2, kProduto2, 2, 7);
    auto j = abreImportacao();
    Driver d(j.get());
    // Another workstation imports the second item after this list was read.
    executa("UPDATE MOV_IT_PEDIDO_VENDA SET NUMERO_PEDIDO_COMPRA = 77 WHERE NUMERO = 1 AND SEQ = 2");
    // Item 1 was free, but the import is refused as a whole: it stays unmarked, and item 2 keeps
    // the 77 of the other order instead of being overwritten.
    EXPECT_EQ(importa(d), QStringList{QStringLiteral("Atenção: Um ou mais produtos selecionados já foram importados "
                                                     "para outro Pedido de Compra. Nenhum pedido foi gravado. "
                                                     "Verifique...")});
    EXPECT_TRUE(pedidosCompra().isEmpty());
    EXPECT_TRUE(itensCompra().isEmpty());
    EXPECT_EQ(marcasVenda(), (QStringList{QStringLiteral("1|1|0"), QStringLiteral("1|2|77")}));
    // The lists show what is still to buy.
    EXPECT_EQ(grade(d, QStringLiteral("dbproduto")).size(), 1);
}

}  // namespace importacao_venda
}  // namespace zx::test

// The sales-order importer worked through its window: loads by number and by period with their
// refusals, the rows priced again on what is left to invoice, the header amounts, the reference
// text by order or by customer purchase order, and the number field's lookup and exit.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/acoes_nota_venda.h"
#include "sales/importacao_nota.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace importacao_pedido_venda {

// Tests the import of sales orders against rows that SetUp writes to the database, then a separate
// dialog that decides what happens to an order. Most tests open the window with abre, load by
// number or by period, read the temporary table through linhas and localiza, and import with the
// button or F10. The outcome arrives in globals: the answer, the reference text, the document list
// and the header amounts. The amounts are set during the load and the rows' freight is added at
// the import, so the tests look at them at both moments. The orders differ in status, customer,
// date and purchase order so that each refusal or filter has one to act on.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_pedido_venda");

// Holds the window as a plain QDialog because criaTela creates it by name; tb casts it back to the
// importer when the rows are needed.
class ImportacaoPedidoTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        registra_telas_importacao_nota();
        pausa_final_barra_progresso = 0;
        cliente_selecionado = 1;
        quantidade_itens_produto_nota = quantidade_itens_servico_nota = 0;
        // This global can hold a condition that narrows the load by product type, so a value left
        // by another test would hide rows.
        filtro_relatorio.clear();
        texto_retorno.clear();
        cds_importacao.reset();
        // The starting settings: NF-e in use, a reference text that names order numbers, and two
        // decimals for sales prices. Individual tests override what they need.
        empresa("UTILIZA_NFE = '2', USA_NUM_ORDEM_IMPORTACAO_NOTA = '1', QTDE_CASA_DECIMAL_PRECO_VENDA = '2'");
        const char* sql[] = {
            "INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, DESCRICAO, INATIVO, EMISSAO) VALUES (1, 3, 'ATACADO', '1', '2026-01-01')",
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, TAMANHO, COR) "
            "VALUES (1, 1, 1, '7890000000017', 'M', 'AZUL')",
            "UPDATE CAD_PRODUTO SET TIPO = 'Produto', UNIDADE = 'UN', CODIGO_ANP = '210203001'",
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
            "TIPO, UNIDADE, CLASSIFICACAO_FISCAL) VALUES (1, 5, '1', '1', 'INSTALACAO', 'Prestação de Serviço', 'HR', "
            "'61091000')",
        };
        // The order of the statements matters: the UPDATE gives the products that already exist
        // the type 'Produto', and the insert of product 5 comes after it, so that one stays a
        // service.
        for (const char* s : sql) {
            executaTexto(s);
        }
        // Orders of customer 1 and one of customer 2.
        pedido(101, 1, "Pendente", "2026-12-01", 20, 7, 3, "'4512'");
        // Ten ordered and four invoiced leave 6 at price 10, which is 60; the 10% discount takes
        // it to 54.
        item(101, 1, 1, 10, 4, 10, 10, "Não", 5, "'7890000000017'");
        item(101, 2, 2, 10, 10, 12, 0, "Não", 0);  // all invoiced
        item(101, 3, 3, 5, 0, 8, 0, "Sim", 0);     // cancelled
        item(101, 4, 5, 2, 0, 50, 0, "Não", 0);    // a service
        // Already invoiced, so a period load leaves out its row, but its amounts of 11, 2 and 1
        // still count in the period's sums.
        pedido(102, 1, "Faturado", "2026-12-03", 11, 2, 1);
        item(102, 1, 3, 1, 0, 8, 0, "Não", 0);
        pedido(103, 1, "Em Transporte", "2026-12-04", 0, 0, 0);
        item(103, 1, 2, 4, 0, 12, 0, "Não", 0);
        // Orders 104 and 105 have no items: their status must be refused before any rows matter.
        pedido(104, 1, "Cancelado", "2026-12-04", 0, 0, 0);
        pedido(105, 1, "Orçamento", "2026-12-04", 0, 0, 0);
        // A status that would be accepted, so the customer is the one reason to refuse this order.
        pedido(106, 2, "Pendente", "2026-12-04", 0, 0, 0);
        item(106, 1, 1, 1, 0, 10, 0, "Não", 0);
        // Its purchase order differs from the one on 101, which gives the reference text two
        // numbers to list.
        pedido(107, 1, "Aprovado", "2026-12-05", 4, 1, 0.5, "'4513'");
        item(107, 1, 2, 3, 1, 12, 0, "Não", 0);
        // The amounts of 100 are large so that counting this order by mistake would be plain in
        // the sums.
        pedido(108, 1, "Pendente", "2026-11-20", 100, 100, 100);  // before the period
        item(108, 1, 1, 1, 0, 10, 0, "Não", 0);
    }
    // Releases the driver before the window it points to, and restores the global pause for the
    // tests of other fixtures.
    void TearDown() override {
        d.reset();
        j.reset();
        cds_importacao.reset();
        pausa_final_barra_progresso = 1000;
        NotaVendaTest::TearDown();
    }
    // status and emissao are quoted here, but ordem goes into the statement as given, so callers
    // pass either NULL or text with its own quotes, as in "'4512'". Each order uses price table 3,
    // which SetUp must have inserted.
    void pedido(int numero, int cliente, const char* status, const char* emissao, double frete, double despesa,
                double desconto, const char* ordem = "NULL") {
        executaTexto("INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, VALOR_FRETE, VALOR_DESPESA, "
                     "VALOR_DESCONTO, NUMERO_ORDEM_COMPRA, TABELA_PRECO_VENDA) VALUES ('1', 'X', 1, " +
                     std::to_string(numero) + ", " + std::to_string(cliente) + ", '" + status + "', '" + emissao + "', " +
                     std::to_string(frete) + ", " + std::to_string(despesa) + ", " + std::to_string(desconto) + ", " + ordem +
                     ", 3)");
    }
    // VALOR and TOTAL are stored as 1 whatever the arguments; valor goes into VALOR_ORIGINAL. A
    // loaded row showing 10 and 54 has therefore been priced again and not copied. barra is pasted
    // as given, like ordem above, and the reference is "REF" followed by the product number.
    void item(int numero, int seq, int produto, double quantidade, double faturada, double valor, double desconto,
              const char* cancelado, double frete, const char* barra = "NULL") {
        executaTexto("INSERT INTO MOV_IT_PEDIDO_VENDA (DATA_INCLUSAO, EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, QUANTIDADE, "
                     "QUANTIDADE_FATURADA, VALOR_ORIGINAL, VALOR, PERCENTUAL_DESCONTO, TOTAL, ITEM_CANCELADO, VALOR_FRETE, "
                     "REFERENCIA) VALUES ('2026-12-01', 1, " +
                     std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) + ", " + barra +
                     ", " + std::to_string(quantidade) + ", " + std::to_string(faturada) + ", " + std::to_string(valor) +
                     ", 1, " + std::to_string(desconto) + ", 1, '" + cancelado + "', " + std::to_string(frete) +
                     ", 'REF" + std::to_string(produto) + "')");
    }
    // Works as a restart: the old window is replaced, the new one is shown and made active, and
    // messages recorded so far are dropped, so a test starts with an empty record.
    Driver& abre() {
        d.reset();
        j = criaTela(kTela);
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        mensagens();
        return *d;
    }
    // Types the number and presses "Filtrar".
    void porNumero(const QString& numero) {
        // The text is set directly and not typed, so an empty number is as easy to test as a real
        // one.
        d->controle<QLineEdit>(QStringLiteral("edtnumero_pedido"))->setText(numero);
        d->clica(QStringLiteral("btnfiltrar_pedido"));
        QCoreApplication::processEvents();
        // The load may have moved the focus to its progress window, and the refusal tests go on to
        // check which field has it.
        QApplication::setActiveWindow(j.get());
    }
    // Switches to the period option first, because its fields are hidden while the number option
    // is chosen. Dates are given as day/month/year, the form the window reads, unlike the
    // year-first dates used in the SQL.
    void porPeriodo(const QString& inicial, const QString& final_) {
        d->controle<QRadioButton>(QStringLiteral("rgopcao_importacao_1"))->click();
        d->controle<QLineEdit>(QStringLiteral("edtdata_inicial"))->setText(inicial);
        d->controle<QLineEdit>(QStringLiteral("edtdata_final"))->setText(final_);
        d->clica(QStringLiteral("btnfiltrar_periodo"));
        QCoreApplication::processEvents();
    }
    // The cast is unchecked and holds because abre creates a member of the import family. It must
    // not be called before abre.
    db::ClientDataSet& tb() { return static_cast<JanelaImportacaoNota*>(j.get())->tbtemp(); }
    // Each row as "NUMERO/SEQ" in the grid's order.
    QStringList linhas() {
        // Moves the current record while reading and ends on the first row, so a test that wants
        // another row has to call localiza afterwards.
        QStringList r;
        for (tb().first(); !tb().eof(); tb().next()) {
            r << QStringLiteral("%1/%2").arg(tb().fieldByName("NUMERO").asInteger()).arg(tb().fieldByName("SEQ").asInteger());
        }
        tb().first();
        return r;
    }
    // Besides answering whether the row exists, it makes that row current, and the fieldByName
    // reads that follow depend on it.
    bool localiza(int numero, int seq) {
        return tb().locate("NUMERO;SEQ", {db::Value(numero), db::Value(seq)});
    }
    // linha counts from 0 in the grid's order, and the click goes to column 1.
    void clicaLinha(int linha) {
        auto* g = d->controle<QTableView>(QStringLiteral("dbpedido_venda"));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
    }

    std::unique_ptr<QDialog> j;
    // Declared last so that it is destroyed before the window it drives.
    std::unique_ptr<Driver> d;
};

TEST_F(ImportacaoPedidoTest, PorNumeroRecusaPedidoInexistenteDeOutroStatusOuDeOutroCliente) {
    auto& t = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Importação dos Pedidos de Venda"));
    EXPECT_TRUE(t.visivel(QStringLiteral("gbpedido")));
    EXPECT_FALSE(t.visivel(QStringLiteral("gbperiodo")));
    // Loads a valid order first, to have rows that a refusal could wrongly clear.
    porNumero(QStringLiteral("103"));
    const QStringList carregadas = linhas();
    ASSERT_EQ(carregadas, QStringList{QStringLiteral("103/1")});
    const QString inexistente =
        QStringLiteral("Atenção: Nº do Pedido de Venda do Cliente não Informado ou Inexistente. Verifique...");
    const QString status = QStringLiteral(
        "Atenção: O Pedido de Venda encontra-se com o Status %1. Somente é Possível Importar Pedidos\ncom Status "
        "\"Pendente\" ou \"Aprovado\"");
    const struct {
        const char* numero;
        QString mensagem;
    } casos[] = {{"", inexistente},
                 {"999", inexistente},
                 {"104", status.arg(QStringLiteral("Cancelado"))},
                 {"105", status.arg(QStringLiteral("Orçamento"))},
                 {"106", QStringLiteral("Atenção: O Pedido de Venda Nº 106 não pertence ao cliente CLIENTE SP. Verifique...")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        porNumero(QString::fromLatin1(c.numero));
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        // After a refusal the cursor goes back to the number so that it can be corrected.
        EXPECT_EQ(t.focado(), QStringLiteral("edtnumero_pedido"));
        // A refused load keeps what was loaded before.
        EXPECT_EQ(linhas(), carregadas);
    }
    // Invoiced and in-transport orders load although the message names two statuses.
    for (const char* n : {"102", "103"}) {
        porNumero(QString::fromLatin1(n));
        // A size of 1 fits both orders, since 102 and 103 have one open item each.
        EXPECT_EQ(linhas().size(), 1) << n;
        EXPECT_TRUE(mensagens().isEmpty()) << n;
    }
}

TEST_F(ImportacaoPedidoTest, PorNumeroCarregaOQueFaltaFaturarComPrecoEDescontoRefeitos) {
    abre();
    // A leftover amount that the load has to overwrite; the check for 0 further down would fail if
    // it stayed.
    valor_frete = 99;
    porNumero(QStringLiteral("101"));
    EXPECT_TRUE(mensagens().isEmpty());
    // The invoiced and the cancelled items stay out; the service comes with the products.
    ASSERT_EQ(linhas(), (QStringList{QStringLiteral("101/1"), QStringLiteral("101/4")}));
    ASSERT_TRUE(localiza(101, 1));
    // Both helpers read the current record, so they describe whichever row localiza found last.
    const auto v = [&](const char* c) { return tb().fieldByName(c).asFloat(); };
    const auto s = [&](const char* c) { return tb().fieldByName(c).asString(); };
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 10);
    EXPECT_DOUBLE_EQ(v("QUANTIDADE_FATURADA"), 4);
    // What is left to invoice: 10 ordered less 4 invoiced.
    EXPECT_DOUBLE_EQ(v("QUANTIDADE_A_FATURAR"), 6);
    // The order's unit price before discount, the discount again on 6 units: 60 - 6.
    EXPECT_DOUBLE_EQ(v("VALOR"), 10);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), 10);
    EXPECT_DOUBLE_EQ(v("TOTAL"), 54);
    EXPECT_DOUBLE_EQ(v("VALOR_FRETE"), 5);
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 18);
    EXPECT_EQ(s("REFERENCIA_PRODUTO"), QStringLiteral("REF1"));
    EXPECT_EQ(s("CODIGO_BARRA"), QStringLiteral("7890000000017"));
    // Size and colour are not stored on the order item; they come from the registration of the bar
    // code.
    EXPECT_EQ(s("TAMANHO"), QStringLiteral("M"));
    EXPECT_EQ(s("COR"), QStringLiteral("AZUL"));
    // Comes from the order's header and is repeated on its row, where the reference by purchase
    // order can use it.
    EXPECT_EQ(s("NUMERO_ORDEM_COMPRA"), QStringLiteral("4512"));
    EXPECT_EQ(s("TABELA_PRECO_VENDA"), QStringLiteral("3"));
    EXPECT_EQ(s("DESCRICAO_TABELA_PRECO_VENDA"), QStringLiteral("ATACADO"));
    EXPECT_EQ(s("CLASSIFICACAO_FISCAL"), QStringLiteral("61091000"));
    EXPECT_EQ(s("CODIGO_ANP"), QStringLiteral("210203001"));
    EXPECT_EQ(s("TIPO_PRODUTO"), QStringLiteral("Produto"));
    EXPECT_EQ(s("REGISTRO_SELECIONADO"), QStringLiteral("2"));
    ASSERT_TRUE(localiza(101, 4));
    EXPECT_EQ(s("TIPO_PRODUTO"), QStringLiteral("Prestação de Serviço"));
    // Header amounts of the order; the freight is the rows' own, added at the import.
    EXPECT_EQ(valor_frete, 0);
    EXPECT_EQ(valor_despesa, 7);
    EXPECT_EQ(valor_desconto_item, 3);

    // F10 imports.
    d->tecla(Qt::Key_F10);
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    EXPECT_EQ(observacao_documento, QStringLiteral("REF.PEDIDO DE VENDA N  101"));
    // Row 1 brings a freight of 5 and the service row 0, so 5 is the total added at the import.
    EXPECT_EQ(valor_frete, 5);
    EXPECT_EQ(numeros_documentos_importados, std::vector<int>{101});
    EXPECT_FALSE(j->isVisible());
}

TEST_F(ImportacaoPedidoTest, OFiltroDoChamadorRestringeOTipoEUmaPalavraQualquerNaoEntraNoSql) {
    abre();
    // Written with leading spaces, just as a calling window leaves it. This form is recognized and
    // removes the service row 101/4.
    filtro_relatorio = QStringLiteral("  AND PR.TIPO = 'Produto'");
    porNumero(QStringLiteral("101"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("101/1")});
    filtro_relatorio = QStringLiteral("  AND PR.TIPO = 'Prestação de Serviço'");
    porNumero(QStringLiteral("101"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("101/4")});
    // A word another window left behind is no condition; a quote in it changes nothing.
    for (const char* f : {"CLIENTE", "1 = 0", "AND 1 = 0", "' OR 1=1 --"}) {
        filtro_relatorio = QString::fromLatin1(f);
        porNumero(QStringLiteral("101"));
        EXPECT_EQ(linhas().size(), 2) << f;
        EXPECT_TRUE(mensagens().isEmpty()) << f;
    }
}

TEST_F(ImportacaoPedidoTest, PorPeriodoSoPendentesEAprovadosMasTodosNasSomas) {
    auto& t = abre();
    // Choosing the period swaps the two groups of fields and puts the focus on the first date.
    d->controle<QRadioButton>(QStringLiteral("rgopcao_importacao_1"))->click();
    EXPECT_FALSE(t.visivel(QStringLiteral("gbpedido")));
    EXPECT_TRUE(t.visivel(QStringLiteral("gbperiodo")));
    EXPECT_EQ(t.focado(), QStringLiteral("edtdata_inicial"));
    // February has no 31st, so a date that is complete but impossible gets the same message as a
    // missing one.
    porPeriodo(QStringLiteral("31/02/2026"), QStringLiteral("31/12/2026"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(t.focado(), QStringLiteral("edtdata_inicial"));
    // With a valid start the check moves on to the end date, and an empty one is refused.
    porPeriodo(QStringLiteral("01/12/2026"), QString());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(t.focado(), QStringLiteral("edtdata_final"));

    porPeriodo(QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // Pending 101 and approved 107, by product description (CAMISETA, CAMISETA IMPORTADA,
    // INSTALACAO); the invoiced 102 and the in-transport 103 stay out, as 108 before the period.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("101/1"), QStringLiteral("107/1"), QStringLiteral("101/4")}));
    ASSERT_TRUE(localiza(107, 1));
    // In a period load the rows carry no freight of their own, because the header sums already
    // hold it; filling it here would count it twice at the import.
    EXPECT_TRUE(tb().fieldByName("VALOR_FRETE").isNull());
    // Three ordered and one invoiced.
    EXPECT_DOUBLE_EQ(tb().fieldByName("QUANTIDADE_A_FATURAR").asFloat(), 2);
    // Every order of the customer in the period counts, whatever its status.
    EXPECT_DOUBLE_EQ(valor_frete, 20 + 11 + 4);
    EXPECT_DOUBLE_EQ(valor_despesa, 7 + 2 + 1);
    EXPECT_DOUBLE_EQ(valor_desconto_item, 3 + 1 + 0.5);
    d->clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(observacao_documento, QStringLiteral("REF.PEDIDO DE VENDA N  101, 107"));
    // Importing adds the freight of the marked rows to the header amount. These rows have none, so
    // 35 stays 35.
    EXPECT_DOUBLE_EQ(valor_frete, 35);

    // "Limpar" empties everything and goes back to the number.
    abre();
    porPeriodo(QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // Clearing also goes back to the number option, empties the dates and hides the box that marks
    // rows, as in a window just opened.
    d->clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(linhas(), QStringList());
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rgopcao_importacao_0"))->isChecked());
    EXPECT_TRUE(d->texto(QStringLiteral("edtdata_inicial")).isEmpty());
    EXPECT_FALSE(d->visivel(QStringLiteral("cbselecionar")));
}

TEST_F(ImportacaoPedidoTest, ComOrdemDeCompraAReferenciaNomeiaAsOrdensEUmaLinhaSemOrdemNaoBasta) {
    // With '2' the reference text and the check for something selected both work on purchase order
    // numbers.
    empresa("USA_NUM_ORDEM_IMPORTACAO_NOTA = '2'");
    abre();
    porPeriodo(QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    d->clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    // Order 101 has two marked rows with the same purchase order, and 4512 is listed once.
    EXPECT_EQ(observacao_documento, QStringLiteral("REF.ORDEM DE COMPRA N  4512, 4513"));
    EXPECT_EQ(ordens_compra_importadas, (std::vector<QString>{QStringLiteral("4512"), QStringLiteral("4513")}));

    // Only order 103 (no purchase order) marked: refused.
    abre();
    porNumero(QStringLiteral("103"));
    // The row is marked, but it has no purchase order number, so the list to import is empty and
    // the import is refused with the nothing-selected message.
    d->clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nenhum Produto foi Selecionado. Verifique...")});
    EXPECT_TRUE(texto_retorno.isEmpty());
    EXPECT_TRUE(j->isVisible());
}

TEST_F(ImportacaoPedidoTest, OFreteEntregueEODasLinhasMarcadasNaImportacaoAceitaUmaVezSo) {
    // The limit is 9 products. NF-e is off so that a missing NCM cannot decide which rows start
    // marked.
    empresa("UTILIZA_NFE = '1', USA_LIMITE_ITENS_NOTA_VENDA = '2', QUANTIDADE_ITENS_NOTA_PRODUTO = 9, "
            "USA_SERVICO_NOTA_FISCAL_VENDA = '1'");
    // Together with the item from SetUp, which has no freight, order 103 now has three rows with
    // freights 0, 4 and 6.
    item(103, 2, 1, 2, 0, 10, 0, "Não", 4);
    item(103, 3, 3, 2, 0, 10, 0, "Não", 6);
    quantidade_itens_produto_nota = 7;
    abre();
    porNumero(QStringLiteral("103"));
    ASSERT_EQ(linhas().size(), 3);
    d->clica(QStringLiteral("btnselecionar"));  // 7 + 3 > 9
    EXPECT_EQ(mensagens().size(), 1);
    // The refused import must not have added the rows' freight yet. If it had, the 10 would still
    // be there when the second attempt adds its share.
    EXPECT_EQ(valor_frete, 0);
    clicaLinha(2);  // the row with freight 6 goes
    // One row less gives 7 + 2 = 9, exactly the limit, which is still accepted.
    d->clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(texto_retorno, QStringLiteral("Sim"));
    // Just the marked rows count, 0 + 4, and just from the accepted attempt: a sum kept from the
    // refused one would give 14.
    EXPECT_DOUBLE_EQ(valor_frete, 4);
}

TEST_F(ImportacaoPedidoTest, ONumeroDoPedidoPelaConsultaPelaSaidaEPorF3) {
    // Stands in for the order lookup and answers with order 107, so the test controls which number
    // comes back.
    TelaSubstituta consulta(QStringLiteral("frmcons_pedido_venda"), 107);
    TelaSubstituta janela_pedido(QStringLiteral("frmmov_pedido_venda"));
    auto& t = abre();
    // Set before the lookup opens, to show that the caller's filter is still intact once the
    // lookup has closed.
    filtro_relatorio = QStringLiteral("  AND PR.TIPO = 'Produto'");
    t.clica(QStringLiteral("sbnumero_pedido"));
    EXPECT_EQ(consulta.aberturas, 1);
    // The lookup has to start from clean globals: no code and no text passed on from the importer.
    EXPECT_EQ(consulta.codigo_recebido, 0);
    EXPECT_TRUE(consulta.texto_recebido.isEmpty());
    EXPECT_EQ(t.texto(QStringLiteral("edtnumero_pedido")), QStringLiteral("107"));
    EXPECT_EQ(filtro_relatorio, QStringLiteral("  AND PR.TIPO = 'Produto'"));
    // The lookup is a window of its own, so the importer has to put its own title back when it
    // closes.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Importação dos Pedidos de Venda"));

    // An order the lookup names that no longer exists empties the field; F4 opens it too.
    TelaSubstituta outra(QStringLiteral("frmcons_pedido_venda"), 555);
    t.foca(QStringLiteral("edtnumero_pedido"));
    t.tecla(Qt::Key_F4);
    EXPECT_EQ(outra.aberturas, 1);
    EXPECT_TRUE(t.texto(QStringLiteral("edtnumero_pedido")).isEmpty());

    // Leaving the field: an unknown number goes, a known one stays.
    t.digita(QStringLiteral("edtnumero_pedido"), QStringLiteral("999"));
    // Moving the focus to the grid is what triggers the check on leaving the number field.
    t.foca(QStringLiteral("dbpedido_venda"));
    EXPECT_TRUE(t.texto(QStringLiteral("edtnumero_pedido")).isEmpty());
    t.digita(QStringLiteral("edtnumero_pedido"), QStringLiteral("101"));
    t.foca(QStringLiteral("dbpedido_venda"));
    EXPECT_EQ(t.texto(QStringLiteral("edtnumero_pedido")), QStringLiteral("101"));
    // Only digits are taken.
    t.digita(QStringLiteral("edtnumero_pedido"), QStringLiteral("1a2"));
    EXPECT_EQ(t.texto(QStringLiteral("edtnumero_pedido")), QStringLiteral("12"));

    t.foca(QStringLiteral("edtnumero_pedido"));
    t.tecla(Qt::Key_F3);
    EXPECT_EQ(janela_pedido.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Importação dos Pedidos de Venda"));
}

// The order-option dialog of a saved return: no answer, a short reason, Esc and the close box
// all leave it open; each option hands its word back, the reason in capitals.
TEST_F(ImportacaoPedidoTest, OrderOptionEndsOnlyWithAnAnswer) {
    // The dialog takes the order number for its title from this global, so it must be set before
    // the window is created.
    numero_pedido_venda_opcao = QStringLiteral("77");
    const QString curto = QStringLiteral("O Motivo do cancelamento deve conter no mínimo 15 Caracteres. Verifique...");
    // The reason needs 15 characters after trimming: "  cliente ficou  " has 17 with its spaces
    // but 13 without them and is refused, while "cliente ficou c" has exactly 15 and is accepted
    // in capitals. The other three options need no reason.
    const struct {
        const char* opcao;  // none: no button chosen
        const char* motivo;
        QString resposta;   // empty: the dialog stays
        QStringList mensagens;
    } casos[] = {
        {nullptr, "", {}, {QStringLiteral("Atenção: Nenhuma opção selecionada. Verifique...")}},
        {"rbcancelar", "", QStringLiteral("Cancelar"), {}},
        {"rbreabrir", "", QStringLiteral("Reabrir"), {}},
        {"rbestornar", "", QStringLiteral("Estornar"), {}},
        {"rbnao_alterar", "  cliente ficou  ", {}, {QStringLiteral("Atenção: ") + curto}},
        {"rbnao_alterar", "cliente ficou c", QStringLiteral("CLIENTE FICOU C"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao ? c.opcao : "nenhuma");
        // These locals hide the fixture's members of the same names. The driver is declared after
        // the window, so it is destroyed first at the end of each round.
        auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Pedido de Venda Nº 77"));
        Driver d(j.get());
        // The reason field stays hidden until the option that needs it is chosen.
        EXPECT_FALSE(d.visivel(QStringLiteral("edtmotivo")));
        d.tecla(Qt::Key_Escape);
        // close() asks the window to close just as its close box does, so the check that follows
        // covers both this and Esc.
        j->close();
        EXPECT_TRUE(j->isVisible());
        if (c.opcao) {
            d.controle<QRadioButton>(QString::fromLatin1(c.opcao))->click();
            if (*c.motivo) {
                EXPECT_TRUE(d.visivel(QStringLiteral("edtmotivo")));
                d.digita(QStringLiteral("edtmotivo"), QString::fromLatin1(c.motivo));
            }
        }
        // Replaced by a marker, so that a word found after the click was written by this dialog
        // and not by an earlier round.
        texto_retorno = QStringLiteral("x");
        d.clica(QStringLiteral("btnselecionar"));
        EXPECT_EQ(mensagens(), c.mensagens);
        // An empty expected answer means that the dialog must have stayed open.
        EXPECT_EQ(j->isVisible(), c.resposta.isEmpty());
        if (!c.resposta.isEmpty()) {
            EXPECT_EQ(texto_retorno, c.resposta);
        }
    }
    // SetUp does not reset this global, so the test clears it itself.
    numero_pedido_venda_opcao.clear();
}

}  // namespace importacao_pedido_venda
}  // namespace zx::test

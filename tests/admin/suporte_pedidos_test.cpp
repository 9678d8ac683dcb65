// The support window's order repairs on real databases, each run from its menu entry with the
// technician's answers scripted: freight, discount and expense shares of sales orders, sales
// orders named in purchase-order items, returned invoices, the labels of volumes to ship, a
// carrier's branch codes from a sheet, the screens' descriptions from the main menu.

#include "admin/suporte/usuporte.h"
#include "admin/suporte_reparos_teste.h"
#include "app/arvore_menu.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace zx::test {
namespace suporte_pedidos_teste {

// A date typed into the input prompt and confirmed.
std::function<void(Driver&)> digita(const QString& texto) {
    // The text is captured by value because the script outlives this call: it is stored in the
    // list given to executaComJanelas and runs when its prompt is open, when a temporary passed in
    // here is already gone.
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), texto);
        p.clica(QStringLiteral("btnok"));
    };
}

// Fixture for repairs started from a menu entry. A test inserts its rows with sql(), runs the
// entry by the name of its menu object, compares the whole list from mensagens() and reads the
// tables back with linhas() or um(). The scripted answers count the message boxes, closing notice
// included, so a question followed by a notice takes {true, true}. A file dialog takes none of
// them; it is served from messages().files.
class SuportePedidosTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        // The pause is a global, so it is set for each test instead of being trusted to keep the
        // value another test left.
        pausa_final_barra_progresso = 0;
    }

    // The entry run with its prompts answered by `roteiros`, in turn.
    void executaComJanelas(const char* objeto, std::initializer_list<bool> respostas,
                           std::vector<std::function<void(Driver&)>> roteiros) {
        // The lambda refers to this method's parameters, and the list behind `respostas` lives no
        // longer than the caller's statement, so the entry has to run before comJanelas returns.
        comJanelas([&] { executaEntrada(objeto, respostas); }, std::move(roteiros));
    }

    // The window opened again: the menu reads what the test wrote.
    void reabreJanela() {
        // The old window is destroyed before the new one is made, so findChild on janela_ can only
        // meet the new window's actions. Any QAction pointer taken earlier is dead after this
        // call.
        janela_.reset();
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        ASSERT_NE(janela_, nullptr);
        // Reading the messages also empties the list, so whatever the opening showed is dropped
        // here and the next mensagens() starts with the test's own run.
        mensagens();
    }

    // Every listed row gets the hash its content gives, as a save leaves it.
    void gravaHashes(const std::vector<RegistroHash>& registros) {
        // grava_hash_registros takes only the connection; the rows to hash reach it through the
        // global registros_hash. They must be in their final state by now, since a later change to
        // a row would leave it with the hash of its old content.
        registros_hash = registros;
        db::Transaction& tx = banco().defaultTransaction();
        tx.start();
        grava_hash_registros(banco());
        tx.commit();
        // The global is emptied again so that these rows are not still listed when the entry under
        // test runs and makes a list of its own.
        registros_hash.clear();
    }


    // Names one sales order item by its key, with the company fixed at 1. The same value serves
    // twice: in gravaHashes before the run and in hashConfere after it, so its key must match the
    // row that was inserted.
    static RegistroHash itemPedido(int numero, int seq) {
        return registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("NUMERO"), QString::number(numero)},
                              {QStringLiteral("SEQ"), QString::number(seq)}});
    }
    // Same as itemPedido for the order's own row, whose key has no SEQ.
    static RegistroHash pedido(int numero) {
        return registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("NUMERO"), QString::number(numero)}});
    }
    // The series comes first and the number second: nota(1, 3) is invoice 3 of series 1. Both are
    // plain integers, so swapped arguments would compile and name another row.
    static RegistroHash nota(int serie, int numero) {
        return registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("SERIE"), QString::number(serie)},
                              {QStringLiteral("NUMERO"), QString::number(numero)}});
    }

    // First row of the result, its columns joined by '|' and a null column written as <null>. A
    // query that finds no row gives an empty string instead, so a missing row is not mistaken for
    // a null value.
    QString um(const QString& sql) { return linhas(sql).value(0); }
    // Takes a QString so that statements can be built with arg(). toStdString hands the text on as
    // UTF-8, accented literals such as 'Não' included.
    void sql(const QString& texto) { executa(texto.toStdString()); }
};

// ---- 2.7.1: shares of freight, discount and expenses ------------------------------------------

TEST_F(SuportePedidosTest, RateioDoFreteDescontoEDespesaNosItens) {
    // One item of an order: the total goes into the insert, and the other three are what the run
    // should have written to it.
    struct Item {
        double total;
        double frete, desconto, despesa;  // the shares expected
    };
    // An order with its amounts to share. `no_periodo` false means that the items' share columns
    // should still be null after the run.
    struct Pedido {
        int numero;
        const char* emissao;
        double total_produto, frete, desconto, despesa;
        std::vector<Item> itens;
        bool no_periodo;
    };
    // A share is the amount times the item's total over the order's TOTAL_PRODUTO, to three
    // decimals. Order 1: 10.00 x 1 / 3.00 = 3.333 for each item, 9.999 in all, so the first gets
    // the missing 0.001 and ends at 3.334. Order 3: 5.00 x 60 / 100 = 3.000 of the discount and
    // 1.00 x 60 / 100 = 0.600 of the expense. Orders 3 and 4 stand on either side of the range's
    // end: 31 March is inside, 1 April outside.
    const std::vector<Pedido> pedidos = {
        // The rounding left over goes to the first item.
        {1,
         "2024-03-05",
         3.00,
         10.00,
         0,
         0,
         {{1, 3.334, 0, 0}, {1, 3.333, 0, 0}, {1, 3.333, 0, 0}},
         true},
        // Nothing to share over: the first item takes the whole amount.
        {2, "2024-03-06", 0, 10.00, 0, 0, {{1, 10.000, 0, 0}, {1, 0, 0, 0}}, true},
        {3,
         "2024-03-31",
         100.00,
         0,
         5.00,
         1.00,
         {{60, 0, 3.000, 0.600}, {40, 0, 2.000, 0.400}},
         true},
        {4, "2024-04-01", 3.00, 10.00, 0, 0, {{3, 0, 0, 0}}, false},
    };
    std::vector<RegistroHash> hashes;
    for (const Pedido& p : pedidos) {
        // arg() writes a double with a decimal point whatever the system's locale, which is what
        // the SQL needs; a decimal comma would be read as one value more.
        sql(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                           "EMISSAO, TOTAL_PRODUTO, "
                           "VALOR_FRETE, VALOR_DESCONTO, VALOR_DESPESA) VALUES ('X', 1, %1, '%2', "
                           "%3, %4, %5, %6)")
                .arg(p.numero)
                .arg(QLatin1String(p.emissao))
                .arg(p.total_produto)
                .arg(p.frete)
                .arg(p.desconto)
                .arg(p.despesa));
        hashes.push_back(pedido(p.numero));
        for (std::size_t i = 0; i < p.itens.size(); ++i) {
            sql(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (ITEM_CANCELADO, DATA_INCLUSAO, "
                               "EMPRESA, NUMERO, SEQ, TOTAL) "
                               "VALUES ('Não', '2024-03-01', 1, %1, %2, %3)")
                    .arg(p.numero)
                    .arg(i + 1)
                    .arg(p.itens[i].total));
            // SEQ starts at 1 while the vector starts at 0, here as in the insert above and the
            // queries after the run.
            hashes.push_back(itemPedido(p.numero, static_cast<int>(i + 1)));
        }
    }
    // Done after the last insert, so that the stored hashes fit the rows before the repair. A
    // mismatch found later can then only come from a share written without its hash.
    gravaHashes(hashes);
    // Taken after gravaHashes, which writes to these same rows; an earlier copy would differ by
    // the hashes alone. The copy holds all the columns, so a change to any of them shows.
    const QString antesPedidos =
        linhas(QStringLiteral("SELECT * FROM MOV_PEDIDO_VENDA ORDER BY NUMERO")).join(u'\n');

    // The two scripts answer the start and end date prompts in that order, typed as day, month and
    // year without separators.
    executaComJanelas("N2711", {true, true},
                      {digita(QStringLiteral("01032024")), digita(QStringLiteral("31032024"))});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente ratear o valor do Frete, "
                                          "Desconto e Despesa nos Pedidos de Venda?"),
                           QStringLiteral("Atenção: Rateio do Valor do Frete, Desconto e Despesa "
                                          "Concluído. Verifique...")}));
    for (const Pedido& p : pedidos) {
        // Sums of freight, discount and expense shares, in the order of the columns read below.
        double somas[3] = {};
        for (std::size_t i = 0; i < p.itens.size(); ++i) {
            SCOPED_TRACE(
                QStringLiteral("pedido %1 item %2").arg(p.numero).arg(i + 1).toStdString());
            const QStringList v =
                um(QStringLiteral(
                       "SELECT VALOR_FRETE_RATEADO, VALOR_DESCONTO_RATEADO, "
                       "VALOR_DESPESA_RATEADO FROM MOV_IT_PEDIDO_VENDA WHERE EMPRESA = 1 "
                       "AND NUMERO = %1 AND SEQ = %2")
                       .arg(p.numero)
                       .arg(i + 1))
                    .split(u'|');
            // Null and not zero is expected here: an order outside the range is not visited at
            // all, whereas one inside gets 0 for an amount it does not have.
            if (!p.no_periodo) {
                EXPECT_EQ(v, (QStringList{QStringLiteral("<null>"), QStringLiteral("<null>"),
                                          QStringLiteral("<null>")}));
                continue;
            }
            const Item& it = p.itens[i];
            // The database returns a three-decimal text, which converts to the same double as the
            // literal in the table. The sums further down need a tolerance, as adding such binary
            // fractions need not give exactly 10.
            EXPECT_DOUBLE_EQ(v[0].toDouble(), it.frete);
            EXPECT_DOUBLE_EQ(v[1].toDouble(), it.desconto);
            EXPECT_DOUBLE_EQ(v[2].toDouble(), it.despesa);
            somas[0] += v[0].toDouble();
            somas[1] += v[1].toDouble();
            somas[2] += v[2].toDouble();
            // The shares are part of the item's content, so its hash must have been refreshed
            // along with them.
            EXPECT_TRUE(hashConfere(banco(), itemPedido(p.numero, static_cast<int>(i + 1))));
        }
        // The order outside the range is left out because its sums stay 0 while its freight is 10.
        if (p.no_periodo) {
            // The shares add up to the order's amounts.
            EXPECT_NEAR(somas[0], p.frete, 1e-9) << p.numero;
            EXPECT_NEAR(somas[1], p.desconto, 1e-9) << p.numero;
            EXPECT_NEAR(somas[2], p.despesa, 1e-9) << p.numero;
        }
    }
    // The orders themselves are not changed.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM MOV_PEDIDO_VENDA ORDER BY NUMERO")).join(u'\n'),
              antesPedidos);
}

TEST_F(SuportePedidosTest, RateioComDataInvalidaNaoMudaNada) {
    // One order whose only item would take the whole freight of 10, so a run that went ahead in
    // spite of the missing date would leave a value where the checks below expect null.
    sql(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                       "EMISSAO, TOTAL_PRODUTO, "
                       "VALOR_FRETE) VALUES ('X', 1, 1, '2024-03-05', 1, 10)"));
    sql(
        QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (ITEM_CANCELADO, DATA_INCLUSAO, EMPRESA, "
                       "NUMERO, SEQ, TOTAL) VALUES ('Não', '2024-03-01', 1, 1, 1, 1)"));
    // The start date is good and the end prompt is left with Escape, so the refusal has to come
    // from the second date. The second answer closes that refusal.
    executaComJanelas("N2711", {true, true}, {digita(QStringLiteral("01032024")), [](Driver& p) {
                                                  p.tecla(Qt::Key_Escape);
                                              }});
    // Index 0 is the question and index 1 the refusal. value() gives an empty string when there is
    // no second message, so the comparison fails without reading past the list.
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique..."));
    EXPECT_EQ(um(QStringLiteral("SELECT VALOR_FRETE_RATEADO FROM MOV_IT_PEDIDO_VENDA")),
              QStringLiteral("<null>"));
    // "Não" to the question asks nothing more.
    executaEntrada("N2711", {false});
    // The earlier mensagens() emptied the list, so this one message is the question of the second
    // run. No prompt script was given, since none should open.
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT VALOR_FRETE_RATEADO FROM MOV_IT_PEDIDO_VENDA")),
              QStringLiteral("<null>"));
}

// ---- 2.6.9: the sales order of purchase-order items -------------------------------------------

TEST_F(SuportePedidosTest, NumeroDoPedidoDeVendaPelaOrdemDeCompra) {
    // Orders 10 and 11 belong to company 1, as the purchase items do. The run is expected to find
    // them through NUMERO_ORDEM_COMPRA, the one value the two tables share here.
    sql(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                       "EMISSAO, NUMERO_ORDEM_COMPRA) "
                       "VALUES ('X', 1, 10, '2024-03-05', 'OC-1')"));
    sql(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                       "EMISSAO, NUMERO_ORDEM_COMPRA) "
                       "VALUES ('X', 1, 11, '2024-03-05', 'OC-2')"));
    // Another company's order with the same code is not this company's.
    sql(
        QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                       "EMISSAO, NUMERO_ORDEM_COMPRA) "
                       "VALUES ('X', 2, 12, '2024-03-05', 'OC-3')"));
    // `ordem` and `pedido_antes` are pieces of SQL, quotes included, so that a case can also say
    // NULL. `pedido_depois` is the text um() returns, where a null reads <null>.
    struct Caso {
        int seq;
        const char* ordem;
        const char* pedido_antes;
        const char* pedido_depois;
    };
    // Case 2 shows that 0 counts as not filled, just as null does. Case 3 would become 11 through
    // OC-2 if filled numbers were overwritten. Cases 4 to 6 stay null for different reasons: a
    // code of blanks only, a code no order has, and a code found only in company 2.
    const Caso casos[] = {
        {1, "'OC-1'", "NULL", "10"},     {2, "' OC-1 '", "0", "10"},  // blanks around the code
        {3, "'OC-2'", "7", "7"},                                      // already filled: left alone
        {4, "'   '", "NULL", "<null>"},  {5, "'OC-9'", "NULL", "<null>"},
        {6, "'OC-3'", "NULL", "<null>"},
    };
    for (const Caso& c : casos) {
        sql(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_COMPRA (ITEM_CANCELADO, EMPRESA, NUMERO, "
                           "SEQ, NUMERO_ORDEM_COMPRA, "
                           "NUMERO_PEDIDO_VENDA) VALUES ('Não', 1, 1, %1, %2, %3)")
                .arg(c.seq)
                .arg(QLatin1String(c.ordem), QLatin1String(c.pedido_antes)));
    }

    executaEntrada("mnpreenche_numero_pedido_venda_pedido_compra", {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Tem certeza que deseja executar a rotina para "
                                    "preencher o campo NUMERO_PEDIDO_VENDA com base no campo "
                                    "NUMERO_ORDEM_COMPRA?"),
                     QStringLiteral("Atenção: Rotina Concluída. Verifique...")}));
    for (const Caso& c : casos) {
        // The cases share one assertion, so the trace is what tells which SEQ failed.
        SCOPED_TRACE(c.seq);
        EXPECT_EQ(
            um(QStringLiteral("SELECT NUMERO_PEDIDO_VENDA FROM MOV_IT_PEDIDO_COMPRA WHERE SEQ = %1")
                   .arg(c.seq)),
            QLatin1String(c.pedido_depois));
    }
}

// ---- 2.5.5: invoices returned -----------------------------------------------------------------

TEST_F(SuportePedidosTest, NotasDevolvidasPelaReferenciaDaDevolucao) {
    // The same key is stored in two ways: an invoice has it followed by "-nfe.xml", a reference
    // may have "NFe" in front of it. The repair therefore has to match on the digits and not on
    // the whole text.
    const QString chave1 = QStringLiteral("41240311444777000161550010000000011000000011");
    const QString chave3 = QStringLiteral("41240311444777000161550010000000031000000033");
    const QString outro_emitente = QStringLiteral("35240399888777000161550010000000011000000099");
    // Invoices 1 and 3 are the company's NF-e; 2 returns 1 and a document of another issuer.
    for (const auto& [numero, chave] : {std::pair{1, chave1}, std::pair{3, chave3}}) {
        // Both invoices start with DEVOLVIDO '1'. Invoice 3 is referenced by nothing and is there
        // to show that it keeps that value.
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, "
                           "IDENTIFICACAO_ARQUIVO_XML_NFE, DEVOLVIDO) VALUES (1, 1, %1, "
                           "'2024-03-05', '%2-nfe.xml', '1')")
                .arg(numero)
                .arg(chave));
    }
    // The returning invoice is inserted without DEVOLVIDO. It should still be null afterwards: the
    // mark belongs to the invoice that was returned, not to the one that returns it.
    sql(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, "
                       "FINALIDADE_EMISSAO_NFE) VALUES (1, 1, 2, '2024-03-06', 'Devolução')"));
    sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, "
                       "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 1, 2, 1, 'NFe%1')")
            .arg(chave1));
    // This key stands without the "NFe" prefix and matches no invoice in the table, so the run
    // must pass over it without a message and without marking anything.
    sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, "
                       "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 1, 2, 2, '%1')")
            .arg(outro_emitente));
    gravaHashes({nota(1, 1), nota(1, 2), nota(1, 3)});

    executaEntrada("N2551", {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja atualizar o campo Devolvido das Notas Fiscais?"),
            QStringLiteral("Atenção: Notas Fiscais Devolvidas Atualizadas com Sucesso...")}));
    // Only invoice 1 goes from 1 to 2, reached from the first reference of invoice 2.
    EXPECT_EQ(
        linhas(
            QStringLiteral("SELECT NUMERO, DEVOLVIDO FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
        (QStringList{QStringLiteral("1|2"), QStringLiteral("2|<null>"), QStringLiteral("3|1")}));
    // The mark is written to a row that carries a hash, so the hash has to follow it.
    EXPECT_TRUE(hashConfere(banco(), nota(1, 1)));
}

// ---- 2.6.10: one label per volume ---------------------------------------------------------------

class SuporteEtiquetasTest : public SuportePedidosTest {
protected:
    // Fills the tables with documents of which three are expected to yield labels: invoice 1,
    // NFC-e 11 and order 5. It is a helper and not part of SetUp, so each test calls it before
    // adding rows of its own.
    void documentos() {
        // Invoices: in force, cancelled, delivered, before 2017, voided; an NFC-e alike.
        struct Nota {
            int numero;
            const char* emissao;
            const char* status;
            const char* entregue;
            // Volumes of the document's single item. The document's own total is a fixed 5 in the
            // insert, so the two cannot be confused in a label.
            int volume_item;
        };
        // Each excluded document fails on one point: 2, 8, 12 and 13 by their status, 3 by
        // ENTREGUE_CLIENTE '2', and 4 by its date, the last day of 2016. Numbers 5 to 7 are left
        // to the orders below, so a document number alone tells which row a label came from.
        const Nota notas[] = {
            {1, "2024-03-05", "NFE Autorizada", "1", 2},
            {2, "2024-03-05", "NFE Cancelada", "1", 1},
            {3, "2024-03-05", "NFE Autorizada", "2", 1},
            {4, "2016-12-31", "NFE Autorizada", "1", 1},
            {8, "2024-03-05", "NFE Inutilizada", "1", 1},
            {11, "2024-03-05", "NFCE Autorizada", "1", 1},
            {12, "2024-03-05", "NFCE Cancelada", "1", 1},
            {13, "2024-03-05", "NFCE Inutilizada", "1", 1},
        };
        for (const Nota& n : notas) {
            sql(QStringLiteral(
                    "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
                    "ENTREGUE_CLIENTE, VOLUME) VALUES (1, 1, %1, '%2', '%3', '%4', 5)")
                    .arg(n.numero)
                    .arg(QLatin1String(n.emissao), QLatin1String(n.status),
                         QLatin1String(n.entregue)));
            // Quantity 4 is there to show that it does not count for invoices: the item of invoice
            // 1 has volume 2 and should give two labels, not eight.
            sql(QStringLiteral(
                    "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                    "VOLUME, QUANTIDADE) VALUES (1, 1, %1, 3, 77, %2, 4)")
                    .arg(n.numero)
                    .arg(n.volume_item));
        }
        // Orders: open, cancelled, delivered.
        const std::pair<int, const char*> pedidos[] = {
            {5, "Aberto"}, {6, "Cancelado"}, {7, "Entregue"}};
        // The three orders differ in number and status only, so an extra label for 6 or 7 can only
        // come from the status being ignored.
        for (const auto& [numero, status] : pedidos) {
            sql(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, "
                               "NUMERO, EMISSAO, STATUS, VOLUME) "
                               "VALUES ('X', 1, %1, '2024-03-05', '%2', 6)")
                    .arg(numero)
                    .arg(QLatin1String(status)));
            // For orders the quantity does count: volume 2 times quantity 3 makes six labels.
            sql(QStringLiteral("INSERT INTO MOV_IT_PEDIDO_VENDA (ITEM_CANCELADO, DATA_INCLUSAO, "
                               "EMPRESA, NUMERO, SEQ, PRODUTO, VOLUME, "
                               "QUANTIDADE) VALUES ('Não', '2024-03-01', 1, %1, 2, 88, 2, 3)")
                    .arg(numero));
        }
        // A row of an earlier run, to be replaced.
        sql(QStringLiteral(
            "INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, NUMERO_DOCUMENTO) "
            "VALUES (2, 900, 1)"));
    }
    // All labels of all companies, in ID order, so the comparison covers their numbering and
    // sequence as well as their content. The casts keep decimals out of the compared text.
    QStringList etiquetas() {
        return linhas(
            QStringLiteral("SELECT EMPRESA, ID, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
                           "SEQ_PRODUTO_DOCUMENTO, "
                           "PRODUTO, CAST(TOTAL_VOLUMES AS INTEGER), CAST(VOLUME_PRODUTO AS "
                           "INTEGER), TOTAL_VOLUMES_PRODUTO "
                           "FROM MOV_IT_RELAC_PRODUTO_ETIQUETA ORDER BY ID"));
    }
};

// The rebuild starts the numbering at 1 again and replaces what was there. The earlier row with ID
// 900 belongs to company 2 and must be gone too, as etiquetas() does not filter by company.
TEST_F(SuporteEtiquetasTest, UmaEtiquetaPorVolumeNumeradasDeUm) {
    documentos();

    executaEntrada("N2610PreencheratabelaMOVITRELACPRODUTOETIQUETA1", {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral("Confirmação: Deseja atualizar o registro de Etiquetas dos "
                                    "Pedidos de Venda/Notas Fiscais de Venda?"),
                     QStringLiteral("Atenção: Atualização Concluída. Verifique...")}));
    // The invoice item of volume 2: two labels; the NFC-e's of volume 1: one; the order item of
    // volume 2 and quantity 3: six.
    QStringList esperado;
    // One counter runs through the three groups: IDs 1 and 2 for invoice 1, 3 for NFC-e 11, and 4
    // to 9 for order 5.
    int id = 0;
    for (int v = 1; v <= 2; ++v) {
        // In the second label, 1|2|Nota Fiscal Venda|1|1|3|77|5|2|2, the last three numbers are
        // the invoice's total of 5, this label's volume 2, and the item's 2 volumes.
        esperado << QStringLiteral("1|%1|Nota Fiscal Venda|1|1|3|77|5|%2|2").arg(++id).arg(v);
    }
    esperado << QStringLiteral("1|%1|Nota Fiscal Venda|11|1|3|77|5|1|1").arg(++id);
    for (int v = 1; v <= 6; ++v) {
        // An order has no series, hence the null. The volume runs up to 6 while the last column
        // stays at the item's own 2, because the quantity adds labels without changing that
        // figure.
        esperado << QStringLiteral("1|%1|Pedido Venda|5|<null>|2|88|6|%2|2").arg(++id).arg(v);
    }
    EXPECT_EQ(etiquetas(), esperado);
}

TEST_F(SuporteEtiquetasTest, RecusasDeixamAsEtiquetasComoEstavam) {
    documentos();
    // Receipt items read two labels: renumbering would point them at other volumes.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, NUMERO_DOCUMENTO) "
                       "VALUES (1, 31, 5)"));
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, "
                       "ID_ETIQUETA) VALUES (1, 1, 1, '31')"));
    // This reference names label 900 of company 2, the row documentos() left there, so a receipt
    // of any company blocks the rebuild and not just one of company 1.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, "
                       "ID_ETIQUETA) VALUES (2, 1, 2, '900')"));
    // Neither a label of another company nor an empty reference counts.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, "
                       "ID_ETIQUETA) VALUES (1, 1, 3, '900')"));
    // The four receipt items together give the 2 of the message: '31' in company 1 and '900' in
    // company 2 have a label, '900' in company 1 and the empty text have none.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, "
                       "ID_ETIQUETA) VALUES (1, 1, 4, '')"));
    // Holds labels 31 and 900. Both refusals below are measured against this one copy.
    QStringList antes = etiquetas();
    executaEntrada("N2610PreencheratabelaMOVITRELACPRODUTOETIQUETA1", {true, true});
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral(
                  "Atenção: Existem 2 itens de recebimento ligados às etiquetas. Verifique..."));
    EXPECT_EQ(etiquetas(), antes);

    // A volume that is no count stops the rebuild with the old rows whole.
    sql(QStringLiteral("DELETE FROM MOV_IT_RECEBIMENTO_MERCADORIA"));
    // With the receipt items deleted the run gets past the first refusal, and the negative volume
    // has to stop it. Order 5 is the one order that yields labels, so its item is certain to be
    // read.
    sql(QStringLiteral("UPDATE MOV_IT_PEDIDO_VENDA SET VOLUME = -1 WHERE NUMERO = 5"));
    executaEntrada("N2610PreencheratabelaMOVITRELACPRODUTOETIQUETA1", {true, true});
    const QStringList m = mensagens();
    // Fatal because m[1] is read next. The second message must be the refusal, naming the document
    // and the item at fault.
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("Pedido de Venda 5, item 2"))) << m[1].toStdString();
    // The old labels must survive even if the run had already removed them or written labels for
    // the invoices by the time it reached the order.
    EXPECT_EQ(etiquetas(), antes);
}

// ---- 2.6.11: the carrier's branch codes ------------------------------------------------------

TEST_F(SuportePedidosTest, SiglasDasFiliaisDaTransportadoraPorCidade) {
    // 1507 is the carrier the menu entry is tied to. Its name has to be in the table before the
    // window opens, since the caption takes it from there.
    sql(QStringLiteral(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (1507, 'TRANSPORTES LIGEIRO LTDA')"));
    sql(QStringLiteral(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9001, 'LONDRINA', 'PR')"));
    sql(QStringLiteral(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9002, 'MARINGÁ', 'PR')"));
    sql(QStringLiteral(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9003, 'CURITIBA', 'PR')"));
    // Maringá already has a code, so the sheet should replace it. SEQ 4 leaves a gap below it, so
    // a next number taken from the row count would be 2 and not the expected 5.
    sql(
        QStringLiteral("INSERT INTO CAD_IT_PESSOA_TRANSP_FILIAIS (CADASTRO, SEQ, CIDADE, FILIAL) "
                       "VALUES (1507, 4, 9002, 'MGA')"));
    // The window from SetUp was built when the carrier did not exist yet and still has the
    // fallback caption.
    reabreJanela();
    const QString nome = QStringLiteral("TRANSPORTES LIGEIRO LTDA");
    EXPECT_EQ(janela_->findChild<QAction*>(QStringLiteral("N261011"))->text(),
              QStringLiteral("2.6.11 - Importar siglas das filiais da ") + nome);

    // The directory and the sheet in it are removed when this object goes out of scope, so it is
    // declared where it outlasts both imports.
    QTemporaryDir dir;
    const QString planilha = dir.filePath(QStringLiteral("filiais.csv"));
    QFile f(planilha);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Traced through the rows: Londrina in PR is new and is counted as imported, Maringá with MGF
    // is counted as updated, and the other three change nothing and are not counted. The title row
    // names no known city.
    f.write(QStringLiteral("Cidade;UF;Sigla\r\n"
                           "LONDRINA;PR;LDB\r\n"
                           "MARINGÁ;PR;\r\n"      // no code: skipped
                           "MARINGÁ;PR;MGF\r\n"   // replaces MGA
                           "LONDRINA;SC;XXX\r\n"  // no such city in that state
                           "CIDADE NENHUMA;PR;YYY\r\n")
                .toUtf8());
    // Closed before the import so that the buffered text is on disk when the entry opens the file.
    f.close();
    // The answer for the file dialog. A run uses it up, so it is set again before the second
    // import.
    messages().files = {planilha};

    executaEntrada("N261011", {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral(
                         "Confirmação: Deseja importar um arquivo com as siglas das filiais da ") +
                         nome + QLatin1Char('?'),
                     QStringLiteral("Arquivo: Excel(xls)|*.xls|CSV|*.csv|Excel(xlsx)|*.xlsx"),
                     QStringLiteral("Atenção: 1 registros foram importados com sucesso.\n"
                                    "1 registros foram atualizados com sucesso.")}));
    // The new row follows the carrier's highest SEQ.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, CIDADE, FILIAL FROM CAD_IT_PESSOA_TRANSP_FILIAIS "
                                    "WHERE CADASTRO = 1507 ORDER BY SEQ")),
              (QStringList{QStringLiteral("4|9002|MGF"), QStringLiteral("5|9001|LDB")}));

    // Run again: nothing new, both replaced; the text then starts with the line break.
    messages().files = {planilha};
    // Londrina, new in the first run, now has a row as well, so both cities count as updated. The
    // line for imported rows is left out when there are none, but the break between the two lines
    // stays.
    executaEntrada("N261011", {true, true});
    EXPECT_EQ(mensagens().value(2),
              QStringLiteral("Atenção: \n2 registros foram atualizados com sucesso."));
}

TEST_F(SuportePedidosTest, TransportadoraNaoCadastradaNaoImportaNada) {
    // No carrier was inserted, so the window opened by SetUp already shows the fallback: the
    // number in place of the name.
    EXPECT_EQ(janela_->findChild<QAction*>(QStringLiteral("N261011"))->text(),
              QStringLiteral("2.6.11 - Importar siglas das filiais da transportadora 1507"));
    executaEntrada("N261011", {true, true});
    // No file dialog is listed between the two messages: the carrier is looked up before a file is
    // asked for.
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja importar um arquivo com as siglas das "
                           "filiais da transportadora 1507?"),
            QStringLiteral("Atenção: A transportadora 1507 não está cadastrada. Verifique...")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_PESSOA_TRANSP_FILIAIS")),
              QStringLiteral("0"));
}

// ---- 1.4: screens described by the main menu -------------------------------------------------

TEST_F(SuportePedidosTest, DescricaoDasTelasPeloMenuPrincipal) {
    // The captions the main menu gives two of its screens, read from its tree.
    QString pessoas, cidades;
    // The expected captions are read from the tree and not written out, so the test keeps holding
    // when a caption changes. The tree names a screen without the "frm" that CAD_TELA_SISTEMA has
    // in front of it.
    for (const zx::EntradaMenu& e : arvore_menu()) {
        if (QLatin1String(e.nome) == QLatin1String("cad_pessoa")) {
            pessoas = QString::fromUtf8(e.legenda);
        } else if (QLatin1String(e.nome) == QLatin1String("cad_cidade")) {
            cidades = QString::fromUtf8(e.legenda);
        }
    }
    // An empty caption would mean that the tree has no entry of that name, and the comparison at
    // the end would then prove nothing.
    ASSERT_FALSE(pessoas.isEmpty());
    ASSERT_FALSE(cidades.isEmpty());
    // The third name has no entry in the menu, so its description should stay 'ANTIGA'.
    const char* const telas[] = {"frmcad_pessoa", "frmcad_cidade", "frmfora_do_menu"};
    int cadastro = 9100;
    for (const char* t : telas) {
        // MATCHING (NOME) overwrites a screen that is already in the table and inserts it
        // otherwise, so the test starts from 'ANTIGA' in both cases and has one row per name. The
        // keys used are 9101 to 9103.
        sql(QStringLiteral("UPDATE OR INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) "
                           "VALUES (%1, '%2', 'ANTIGA') MATCHING (NOME)")
                .arg(++cadastro)
                .arg(QLatin1String(t)));
    }

    // A single answer, because this entry asks nothing first and shows just its closing notice.
    executaEntrada("N14AtalizaratalhodomenunaDescriodaTeladoSistea1", {true});

    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Atualização Concluída. Verifique...")});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NOME, DESCRICAO FROM CAD_TELA_SISTEMA WHERE NOME IN "
                  "('frmcad_pessoa', 'frmcad_cidade', 'frmfora_do_menu') ORDER BY NOME")),
              (QStringList{QStringLiteral("frmcad_cidade|") + cidades,
                           QStringLiteral("frmcad_pessoa|") + pessoas,
                           QStringLiteral("frmfora_do_menu|ANTIGA")}));
}

// ---- 2.5.8: invoice and order numbers of goods receipts ---------------------------------------

TEST_F(SuportePedidosTest, NumerosDaNotaEDoPedidoNosItensDoRecebimento) {
    // Invoice 1/42 carries order 99; order 77 was never invoiced; order 55 is on invoice 2/8.
    sql(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO) VALUES "
                       "(1, 1, 42, '2024-03-05')"));
    // NUMERO_PEDIDO_IMPORTADO on the invoice's item is the link between the two documents. It is
    // followed from invoice to order for label 1 and from order to invoice for label 3.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                       "NUMERO_PEDIDO_IMPORTADO) VALUES (1, 1, 42, 1, 99)"));
    sql(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO) VALUES "
                       "(1, 2, 8, '2024-03-05')"));
    sql(
        QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                       "NUMERO_PEDIDO_IMPORTADO) VALUES (1, 2, 8, 1, 55)"));
    sql(QStringLiteral(
        "INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, "
        "SERIE_DOCUMENTO) VALUES (1, 1, 'Nota Fiscal Venda', 42, 1)"));
    // Label 2 names an order that no invoice item carries, so the order number can be filled in
    // while series and invoice stay null.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, TIPO_DOCUMENTO, "
                       "NUMERO_DOCUMENTO) VALUES (1, 2, 'Pedido Venda', 77)"));
    sql(
        QStringLiteral("INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, TIPO_DOCUMENTO, "
                       "NUMERO_DOCUMENTO) VALUES (1, 3, 'Pedido Venda', 55)"));
    // `etiqueta` is a piece of SQL, quotes included. `codigo_lido` is the part of the barcode
    // after the prefix, and an empty one stands for a receipt without a barcode.
    struct Caso {
        int seq;
        const char* etiqueta;
        const char* codigo_lido;
        const char* esperado;  // order|series|invoice
    };
    const QString prefixo = QStringLiteral("7891234567890");  // characters 1 to 13
    // After the 13 characters of the prefix come 7 for the order, 3 for the series and 7 for the
    // invoice. Case 1 reads 0001234, 001 and 0005678 as 1234, 1 and 5678. In case 5 an unreadable
    // order number discards the whole barcode, though series and invoice are good; in case 6 an
    // unreadable series discards the invoice number with it but keeps the order.
    const Caso casos[] = {
        {1, "NULL",
         "0001234"
         "001"
         "0005678",
         "1234|1|5678"},
        {2, "'1'", "", "99|1|42"},
        {3, "'2'", "", "77|<null>|<null>"},
        {4, "'3'", "", "55|2|8"},
        {5, "NULL",
         "00X1234"
         "001"
         "0005678",
         "<null>|<null>|<null>"},  // no order number
        {6, "NULL",
         "0001234"
         "0A1"
         "0005678",
         "1234|<null>|<null>"},                   // no invoice
        {7, "'99'", "", "<null>|<null>|<null>"},  // no such label
    };
    for (const Caso& c : casos) {
        const QString lido =
            QLatin1String(c.codigo_lido).isEmpty()
                ? QStringLiteral("NULL")
                : QLatin1Char('\'') + prefixo + QLatin1String(c.codigo_lido) + QLatin1Char('\'');
        sql(QStringLiteral("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, "
                           "ID_ETIQUETA, CODIGO_BARRA_LIDO) "
                           "VALUES (1, 1, %1, %2, %3)")
                .arg(c.seq)
                .arg(QLatin1String(c.etiqueta), lido));
    }
    // 13 + 7 + 3 + 7 = 30. Stops the test before the run if the stored barcode has another length,
    // since the fields are found by their position.
    ASSERT_EQ(um(QStringLiteral("SELECT CHAR_LENGTH(CODIGO_BARRA_LIDO) FROM "
                                "MOV_IT_RECEBIMENTO_MERCADORIA WHERE SEQ = 1")),
              QStringLiteral("30"));

    executaEntrada("N258AtualizaroNumerodaNotaPedidodeVendanatabelaMOVITRECEBIMENTOMERCADORIA1",
                   {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja realmente alterar a tabela IT_RECEBIMENTO_MERCADORIA?"),
                  QStringLiteral("Atenção: Atualização Concluída com sucesso.")}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.seq);
        // The columns are selected in the order of `esperado`: order, series, invoice.
        EXPECT_EQ(um(QStringLiteral(
                         "SELECT NUMERO_PEDIDO_VENDA, SERIE_NOTA_VENDA, NUMERO_NOTA_VENDA FROM "
                         "MOV_IT_RECEBIMENTO_MERCADORIA WHERE SEQ = %1")
                         .arg(c.seq)),
                  QLatin1String(c.esperado));
    }
}

// ---- 2.5.9: purchase-order numbers of purchase-invoice items -----------------------------------

TEST_F(SuportePedidosTest, PedidoDeCompraNosItensDaNotaUmaVezPorNota) {
    // The nature of operation and order 5 are inserted first, so that the invoices and items below
    // refer to rows that exist.
    sql(QStringLiteral("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) VALUES (1, '1102')"));
    sql(QStringLiteral("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO) VALUES (1, 5)"));
    // Invoice 1: order 5, three items without it and one with another; invoice 2: no order.
    sql(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, TIPO_NOTA_FISCAL, "
                       "NUMERO_PEDIDO_COMPRA) VALUES (1, 1, 'Nota Fiscal', 5)"));
    sql(
        QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, TIPO_NOTA_FISCAL, "
                       "NUMERO_PEDIDO_COMPRA) VALUES (1, 2, 'Nota Fiscal', NULL)"));
    for (int seq = 1; seq <= 3; ++seq) {
        sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, "
                           "NATUREZA_OPERACAO) VALUES (1, 1, %1, '1102')")
                .arg(seq));
    }
    // Item 4 already has a number, 3, and is still expected to end with the 5 of its invoice: the
    // invoice's number prevails over the item's.
    sql(
        QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, "
                       "NATUREZA_OPERACAO, NUMERO_PEDIDO_COMPRA) VALUES (1, 1, 4, '1102', 3)"));
    sql(
        QStringLiteral("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, "
                       "NATUREZA_OPERACAO) VALUES (1, 2, 1, '1102')"));
    // Counts the updates made to items. A sequence is not rolled back with its transaction, so a
    // write that was undone would be counted as well. Both it and the trigger are made after the
    // inserts, and GEN_ID with step 0 reads the count later without raising it.
    executa("CREATE SEQUENCE TESTE_ITEM_ALTERADO");
    executa(
        "CREATE TRIGGER TESTE_ITEM_ALTERADO_AU FOR MOV_IT_NOTA_FISCAL_COMPRA AFTER UPDATE AS "
        "DECLARE N BIGINT; "
        "BEGIN N = GEN_ID(TESTE_ITEM_ALTERADO, 1); END");

    executaEntrada("N259AtualizarocampoNUMEROPEDIDOCOMPRAnatabelaITNOTAFISCALCOMPRA1",
                   {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja atualizar o campo NUMERO_PEDIDO_COMPRA na tabela "
                           "MOV_IT_NOTA_FISCAL_COMPRA?"),
            QStringLiteral("Atenção: Dados atualizados com Sucesso.")}));
    // Three items of invoice 1 lack the number. Updating the whole invoice once for each of them
    // would give the same rows after 3 x 4 = 12 writes, which this comparison cannot tell; the
    // count that follows can.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NUMERO, SEQ, NUMERO_PEDIDO_COMPRA FROM "
                              "MOV_IT_NOTA_FISCAL_COMPRA ORDER BY NUMERO, SEQ")),
        (QStringList{QStringLiteral("1|1|5"), QStringLiteral("1|2|5"), QStringLiteral("1|3|5"),
                     QStringLiteral("1|4|5"), QStringLiteral("2|1|<null>")}));
    // The invoice's four items written once each, not once per item lacking the number.
    EXPECT_EQ(um(QStringLiteral("SELECT GEN_ID(TESTE_ITEM_ALTERADO, 0) FROM RDB$DATABASE")),
              QStringLiteral("4"));
}

// ---- 2.6.16: orders in transport ---------------------------------------------------------------

TEST_F(SuportePedidosTest, PedidosFaturadosComConhecimentoDeFreteEmTransporte) {
    sql(QStringLiteral("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (60, 'TRANSPORTADORA')"));
    // An order, the invoice that carries it and the document that refers to that invoice, with the
    // status expected at the end. A null `frete` means that there is no such document.
    struct Pedido {
        int numero;
        const char* status;
        int nota;           // the sales invoice carrying it (0: none)
        const char* frete;  // the document referencing that invoice: its kind and referenced kind
        const char* referenciada;
        const char* depois;
    };
    // Order 1 meets all the conditions and each of the others misses exactly one: 2 has no
    // referring document, 3 is not 'Faturado', 4 is referred to by a document of another kind, and
    // 5 by a freight document whose referenced kind is 'Compra'.
    const Pedido pedidos[] = {
        {1, "Faturado", 10, "Conhecimento de Frete", "Venda", "Em Transporte"},
        {2, "Faturado", 11, nullptr, nullptr, "Faturado"},
        {3, "Aberto", 12, "Conhecimento de Frete", "Venda", "Aberto"},
        {4, "Faturado", 13, "Nota Fiscal", "Venda", "Faturado"},
        {5, "Faturado", 14, "Conhecimento de Frete", "Compra", "Faturado"},
    };
    std::vector<RegistroHash> hashes;
    // Numbers the purchase documents, counting just the orders that have one: orders 1, 3, 4 and 5
    // get documents 1 to 4.
    int compra = 0;
    for (const Pedido& p : pedidos) {
        sql(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                           "EMISSAO, STATUS) "
                           "VALUES ('X', 1, %1, '2024-03-05', '%2')")
                .arg(p.numero)
                .arg(QLatin1String(p.status)));
        hashes.push_back(pedido(p.numero));
        sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO) "
                           "VALUES (1, 1, %1, '2024-03-05')")
                .arg(p.nota));
        // First half of the path from freight to order: this item ties the invoice to the order.
        sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                           "NUMERO_PEDIDO_IMPORTADO) VALUES (1, 1, %1, 1, %2)")
                .arg(p.nota)
                .arg(p.numero));
        if (p.frete) {
            ++compra;
            sql(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, "
                               "TIPO_NOTA_FISCAL, TIPO_NOTA_FISCAL_REFERENCIADA, FORNECEDOR) "
                               "VALUES (1, %1, '%2', '%3', 60)")
                    .arg(compra)
                    .arg(QLatin1String(p.frete), QLatin1String(p.referenciada)));
            // Second half of the path: the reference names the sales invoice by series and number.
            // The repair has to follow both halves to get from the freight document to the order
            // whose status it changes.
            sql(QStringLiteral("INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA (EMPRESA, NUMERO, SEQ, "
                               "SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
                               "VALUES (1, %1, 1, 1, %2)")
                    .arg(compra)
                    .arg(p.nota));
        }
    }
    gravaHashes(hashes);

    executaEntrada("N2614CorrigirStatusdosPedidosdeVendaemTransporte1", {true, true});

    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente corrigir o status dos "
                                          "pedidos de venda em transporte?"),
                           QStringLiteral("Atenção: Dados atualizados com Sucesso.")}));
    for (const Pedido& p : pedidos) {
        SCOPED_TRACE(p.numero);
        EXPECT_EQ(um(QStringLiteral("SELECT STATUS FROM MOV_PEDIDO_VENDA WHERE NUMERO = %1")
                         .arg(p.numero)),
                  QLatin1String(p.depois));
        // Checked for all five orders: the changed one needs a new hash, and the others must still
        // fit the hash stored before the run.
        EXPECT_TRUE(hashConfere(banco(), pedido(p.numero)));
    }
}

// ---- 2.6.3: the API order-status report requested ----------------------------------------------

TEST_F(SuportePedidosTest, RequisicaoDoRelatorioDeStatusDaApi) {
    // The directory is stored in the company's row and comes back in the closing message. The
    // window is opened again afterwards so that it does not go on with the company's data as it
    // was before.
    sql(QStringLiteral(
        "UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '/srv/site/loja' WHERE CADASTRO = 1"));
    reabreJanela();
    // The mailbox's trigger numbers the request after what is there.
    sql(
        QStringLiteral("INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO) "
                       "VALUES (1, 1, 'OUTRA')"));
    // Read back and not assumed to be 1, because the trigger may have given the row another
    // number.
    const int anterior =
        um(QStringLiteral("SELECT MAX(NUMERO) FROM MOV_REQUISICAO_SERVICO")).toInt();
    const auto esc = [](Driver& p) { p.tecla(Qt::Key_Escape); };

    // A date that is none asks whether to go on; "Não" writes nothing.
    executaComJanelas("N271GerarRelatriodosPedidosdeVendaStatus1", {true, false},
                      {digita(QStringLiteral("31/02/2024"))});
    // 31 February has the form of a date but is not in the calendar. The second answer, false,
    // ends the run at the question, so one prompt script is enough.
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja gerar o relatório dos Pedidos de Venda da API?"),
            QStringLiteral("Confirmação: A data informada é inválida. Deseja continuar?")}));
    // The one row is the 'OUTRA' request inserted at the start.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MOV_REQUISICAO_SERVICO")),
              QStringLiteral("1"));

    // Left empty, then a date: one request, as typed.
    executaComJanelas("N271GerarRelatriodosPedidosdeVendaStatus1", {true, true, true},
                      {esc, digita(QStringLiteral("01/03/2024"))});
    // Escape leaves the date empty, the question is answered with yes, the prompt opens a second
    // time and gets a good date. The three answers go to the first question, the question about
    // the date and the closing notice.
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja gerar o relatório dos Pedidos de Venda da API?"),
            QStringLiteral("Confirmação: A data informada é inválida. Deseja continuar?"),
            QStringLiteral("Atenção: Requisição gerada com sucesso. O arquivo será criado "
                           "em:\r/srv/site/loja")}));
    const QStringList pedidos = linhas(QStringLiteral(
        "SELECT EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO FROM MOV_REQUISICAO_SERVICO "
        "WHERE TIPO_REQUISICAO <> 'OUTRA'"));
    // Fatal because the row is taken apart next. It also shows that the empty first attempt left
    // no request behind.
    ASSERT_EQ(pedidos.size(), 1);
    const QStringList campos = pedidos[0].split(u'|');
    EXPECT_EQ(campos[0], QStringLiteral("1"));
    EXPECT_GT(campos[1].toInt(), anterior);
    EXPECT_EQ(campos[2], QStringLiteral("RELATORIO_PEDIDO_VENDA_STATUS"));
    // The date travels as the text that was typed, slashes included, and is not turned into a
    // database date.
    EXPECT_EQ(campos[3], QStringLiteral("01/03/2024"));
}

// ---- Magazine Luiza: instalment counts from the marketplace's sheet
// ------------------------------

class SuporteParcelasTest : public SuportePedidosTest {
protected:
    // Adds payment conditions, five orders with valid hashes and a counter of order updates. The
    // counter comes last, so that nothing written here is included in it.
    void SetUp() override {
        SuportePedidosTest::SetUp();
        // Conditions 3 and 5 have one instalment, 4 has two.
        for (const auto& [condicao, parcelas] :
             {std::pair{3, 1}, std::pair{4, 2}, std::pair{5, 1}}) {
            sql(QStringLiteral(
                    "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO) VALUES (1, %1)")
                    .arg(condicao));
            // The instalments of a condition are its rows in CAD_IT_CONDICAO_PAGAMENTO, so the
            // number of rows inserted here is what makes a condition fit a count.
            for (int seq = 1; seq <= parcelas; ++seq) {
                sql(QStringLiteral("INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, "
                                   "CONDICAO_PAGAMENTO, SEQ) VALUES (1, %1, %2)")
                        .arg(condicao)
                        .arg(seq));
            }
        }
        std::vector<RegistroHash> hashes;
        for (int n = 1; n <= 5; ++n) {
            // Orders 1 to 5 have the codes LU-100 to LU-500. The sheets give the bare number, 100
            // for LU-100, so the run has to bridge the prefix. No sheet names 500, which leaves
            // order 5 as the untouched one.
            sql(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, "
                               "NUMERO, EMISSAO, NUMERO_ORDEM_COMPRA) "
                               "VALUES ('X', 1, %1, '2024-03-05', 'LU-%2')")
                    .arg(n)
                    .arg(100 * n));
            hashes.push_back(pedido(n));
        }
        gravaHashes(hashes);
        executa("CREATE SEQUENCE TESTE_PEDIDO_ALTERADO");
        // The repair's own writes, not the hash refresh that follows each.
        executa(
            "CREATE TRIGGER TESTE_PEDIDO_ALTERADO_AU FOR MOV_PEDIDO_VENDA AFTER UPDATE AS DECLARE "
            "N BIGINT; "
            "BEGIN IF (NEW.HASH_MD5 IS NOT DISTINCT FROM OLD.HASH_MD5) THEN N = "
            "GEN_ID(TESTE_PEDIDO_ALTERADO, 1); END");
    }
    // Writes the lines as a UTF-8 CSV and returns its path, ready for messages().files. The file
    // name is fixed, so a second call in the same test replaces the first sheet.
    QString planilha(const QStringList& linhas_planilha) {
        const QString arquivo = dir_.filePath(QStringLiteral("magalu.csv"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(linhas_planilha.join(QStringLiteral("\r\n")).toUtf8());
        f.close();
        return arquivo;
    }
    // A row of six columns of which two matter: the order in the second, B, and the payment text
    // in the sixth, F. The rest is filler that keeps those two in place.
    static QString linha(const char* pedido_marketplace, const QString& pagamento) {
        return QStringLiteral("x;%1;x;x;x;%2").arg(QLatin1String(pedido_marketplace), pagamento);
    }
    QStringList parcelas() {
        return linhas(
            QStringLiteral("SELECT NUMERO, QUANTIDADE_PARCELAS, CONDICAO_PAGAMENTO FROM "
                           "MOV_PEDIDO_VENDA ORDER BY NUMERO"));
    }
    // A member and not a local of planilha(), so that the sheet still exists when the entry opens
    // it; the directory goes away with the fixture.
    QTemporaryDir dir_;
};

TEST_F(SuporteParcelasTest, QuantidadeDeParcelasECondicaoPeloTextoDoPagamento) {
    // Characters 31 on of a long payment text are the instalment count.
    const QString cartao = QStringLiteral("Cartão de Crédito - Parcelado:");
    // The count is found by position, so the text before it must be exactly 30 characters long.
    // QString counts each accented letter here as one; in UTF-8 bytes the length would be greater.
    ASSERT_EQ(cartao.size(), 30);
    messages().files = {planilha({
        QStringLiteral("Loja;Pedido;Data;Cliente;Valor;Pagamento"),  // the title row finds no order
        linha("100", QStringLiteral("Boleto")),
        linha("100", cartao + QStringLiteral("2")),  // the same order again: not read
        linha("200", QStringLiteral("Cartão de Crédito")),
        linha("300", cartao + QStringLiteral("2")),
        linha("400", cartao + QStringLiteral("7")),  // no condition of seven instalments
        linha("999", QStringLiteral("Boleto")),      // not an order of the company
    })};

    executaEntrada("CorrigirQtdeparcelasPedidodeVenda1", {true, true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Deseja realmente atualizar a quantidade de parcelas dos "
                           "pedidos de venda da Magazine Luiza?"),
            QStringLiteral("Arquivo: CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx"),
            QStringLiteral("Atenção: Quantidade das parcelas do pedido de venda atualizado com "
                           "sucesso. Verifique.")}));
    // "Boleto" gives one instalment and condition 1. A card text without a count gives one
    // instalment and condition 3, not 5, which has one as well. For order 3 the "2" at character
    // 31 leads to condition 4. For order 4 the count 7 is kept although no condition has it, and
    // the condition becomes 0.
    EXPECT_EQ(parcelas(), (QStringList{QStringLiteral("1|1|1"), QStringLiteral("2|1|3"),
                                       QStringLiteral("3|2|4"), QStringLiteral("4|7|0"),
                                       QStringLiteral("5|<null>|<null>")}));
    // Four orders, each written once.
    EXPECT_EQ(um(QStringLiteral("SELECT GEN_ID(TESTE_PEDIDO_ALTERADO, 0) FROM RDB$DATABASE")),
              QStringLiteral("4"));
    // Order 5 is left out, as the run did not write to it.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(hashConfere(banco(), pedido(n))) << n;
    }
}

TEST_F(SuporteParcelasTest, TextoSemQuantidadeNaoAlteraNenhumPedido) {
    const QString cartao = QStringLiteral("Cartão de Crédito - Parcelado:");
    messages().files = {planilha(
        {linha("100", QStringLiteral("Boleto")), linha("200", cartao + QStringLiteral("duas"))})};
    const QStringList antes = parcelas();

    executaEntrada("CorrigirQtdeparcelasPedidodeVenda1", {true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    // The message quotes the complete cell, not just the part from character 31 on.
    EXPECT_EQ(m[2],
              QStringLiteral(
                  "Atenção: A linha 2 da planilha, coluna F, não traz a quantidade de parcelas "
                  "(\"%1duas\"). Nenhum pedido foi alterado. Verifique...")
                  .arg(cartao));
    EXPECT_EQ(parcelas(), antes);
    // The file dialog cancelled: nothing more is shown.
    executaEntrada("CorrigirQtdeparcelasPedidodeVenda1", {true});
    // The first run used up the file given to messages(), so the dialog now returns none. The two
    // messages are the question and the dialog itself.
    EXPECT_EQ(mensagens().size(), 2);
}

}  // namespace suporte_pedidos_teste
}  // namespace zx::test

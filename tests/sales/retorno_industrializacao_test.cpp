// Industrialization returns billed from the invoice window: the chosen rows become lines under
// the produced and unprocessed CFOPs, placed as a typed product is, with the quantity to four
// places and its quantity discount, and the supplier's NF-e referenced once.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "sales/devolucao_nota.h"
#include "sales/importacao_nota.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/retorno_industrializacao.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace zx::test {
namespace retorno_industrializacao_nota {

// Bills industrialization returns into an invoice at two levels. The first fixture builds the
// hand-over table with selecao, leaves it in the global cds_importacao and calls
// importa_retorno_industrializacao on a window from abreNota; the second stores returns in the
// database and lets the listing window produce that table. Results are read with linhasNota and
// referenciadas. The globals cliente_selecionado and texto_retorno carry the supplier and the
// answer between windows, so the tests that open the listing window themselves set both first.
const QString kChave = QStringLiteral("35261199888777000166550010000004561000004567");
// The same 44 digits as kChave in groups of four. The hand-over carries the bare key and the
// invoice stores the spaced one, so checks on referenced rows compare with this form.
const QString kChaveFormatada = QStringLiteral("3526 1199 8887 7700 0166 5500 1000 0004 5610 0000 4567");

// One row of the hand-over, holding just what varies between cases; selecao fills the description,
// unit and NCM with fixed values. The two quantities are billed apart, so one row can give two
// invoice lines, one, or none.
struct LinhaRetorno {
    int numero;
    int produto;
    double produzida;
    double nao_produzida;
    QString chave;
    bool marcada = true;
};

class RetornoIndustrializacaoTest : public NotaVendaTest {
protected:
    // Person 1 is made a supplier as well, because the customer of the invoice is also the one
    // whose returns are billed. The two natures are those the import writes on its lines: 5.902.01
    // for produced goods and 5.903.01 for unprocessed ones. Stock checking is off, so no stock
    // question interrupts an import.
    void SetUp() override {
        NotaVendaTest::SetUp();
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        empresa("UTILIZA_NFE = '2', TIPO_CODIGO_BARRAS = 'Nenhum', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1'");
        const char* sql[] = {
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
            "UPDATE CAD_PESSOA SET CIDADE = 10, TIPO_FORNECEDOR = '2' WHERE CADASTRO = 1",
            "UPDATE CAD_PRODUTO SET PRECO_VENDA = 12.5, UNIDADE = 'UN', REFERENCIA = 'CAM-1' WHERE CADASTRO = 1",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, "
            "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, "
            "INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA) VALUES (1, '5.902.01', 'RETORNO DE INDUSTRIALIZACAO', '1', '1', '1', "
            "'2', '000', '2', '1', '1')",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO_NOTA_FISCAL, USA_NOTA_FISCAL_REFERENCIADA, "
            "USA_PRECO_CUSTO_PRODUTO, GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, "
            "INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA) VALUES (1, '5.903.01', 'RETORNO NAO APLICADO', '1', '1', '1', "
            "'2', '000', '2', '1', '1')",
        };
        for (const char* s : sql) {
            executa(s);
        }
    }
    void TearDown() override {
        // The window goes first, while the database the base fixture manages is still there. The
        // hand-over is global, so a table left by a failed import would otherwise reach the next
        // test.
        j.reset();
        cds_importacao.reset();
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // A new NF-e of customer 1 under the produced-goods nature, its header posted.
    Tfrmmov_nota_fiscal_venda& abreNota() {
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
        c.fieldByName("CLIENTE").setValue(1);
        c.fieldByName("NOME_CLIENTE").setValue(QStringLiteral("CLIENTE SP"));
        c.fieldByName("ESTADO_CLIENTE").setValue(QStringLiteral("SP"));
        c.fieldByName("NATUREZA_OPERACAO_01").setValue(QStringLiteral("5.902.01"));
        c.fieldByName("NOTA_FISCAL_ENTRADA").setValue(QStringLiteral("1"));
        c.fieldByName("NOTA_VENDA_CONSUMIDOR_FINAL").setValue(QStringLiteral("1"));
        c.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QStringLiteral("Normal"));
        c.post();
        // Drops whatever opening the window and posting the header said, so a later check for no
        // messages speaks of the import alone.
        mensagens();
        return *j;
    }
    // The hand-over the return window leaves: its working table's rows and marks.
    static void selecao(const std::vector<LinhaRetorno>& linhas) {
        // The table lives in memory and has no query behind it, so its columns are declared before
        // createDataSet and rows are added after. String columns get a width of 120, enough for a
        // spaced key. Purchase invoice number and bar code are declared but left null.
        auto s = std::make_shared<db::ClientDataSet>();
        using T = db::ColumnInfo::Type;
        const std::pair<const char*, T> colunas[] = {
            {"NUMERO", T::Integer}, {"NUMERO_NOTA_COMPRA", T::Integer}, {"CHAVE_ACESSO", T::String},
            {"PRODUTO", T::Integer}, {"CODIGO_BARRA", T::String}, {"DESCRICAO_PRODUTO", T::String},
            {"REFERENCIA_PRODUTO", T::String}, {"UNIDADE_PRODUTO", T::String}, {"QUANTIDADE_PRODUZIDA", T::Float},
            {"QUANTIDADE_NAO_PRODUZIDA", T::Float}, {"CLASSIFICACAO_FISCAL", T::String},
            {"REGISTRO_SELECIONADO", T::String}};
        for (const auto& [nome, tipo] : colunas) {
            db::FieldDef f;
            f.name = nome;
            f.type = tipo;
            f.size = tipo == T::String ? 120 : 0;
            s->addFieldDef(f);
        }
        s->createDataSet();
        for (const LinhaRetorno& l : linhas) {
            s->append();
            s->fieldByName("NUMERO").setValue(l.numero);
            s->fieldByName("CHAVE_ACESSO").setValue(l.chave);
            s->fieldByName("PRODUTO").setValue(l.produto);
            s->fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("CAMISETA TINGIDA"));
            s->fieldByName("REFERENCIA_PRODUTO").setValue(QStringLiteral("CAM-1"));
            s->fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
            s->fieldByName("CLASSIFICACAO_FISCAL").setValue(QStringLiteral("61091000"));
            s->fieldByName("QUANTIDADE_PRODUZIDA").setValue(l.produzida);
            s->fieldByName("QUANTIDADE_NAO_PRODUZIDA").setValue(l.nao_produzida);
            // A chosen row carries '2' and an unchosen one an empty value, which is how the import
            // tells them apart.
            s->fieldByName("REGISTRO_SELECIONADO").setValue(l.marcada ? QStringLiteral("2") : QString());
            s->post();
        }
        cds_importacao = s;
    }
    QStringList linhasNota() {
        QStringList r;
        db::ClientDataSet c;
        // Walking a clone leaves the window's own cursor on its current line, so reading the lines
        // does not disturb what a test does next.
        c.cloneCursor(j->nota().cdsit_nota_venda_produto);
        for (c.first(); !c.eof(); c.next()) {
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(c.fieldByName("NUMERO_RET_INDUSTRIALIZACAO").asString(), c.fieldByName("PRODUTO").asString(),
                          c.fieldByName("NATUREZA_OPERACAO").asString(), c.fieldByName("QUANTIDADE").asString(),
                          c.fieldByName("DESCRICAO_PRODUTO").asString());
        }
        return r;
    }
    QStringList referenciadas() {
        QStringList r;
        db::ClientDataSet c;
        c.cloneCursor(j->nota().cdsit_nota_venda_referenciada);
        for (c.first(); !c.eof(); c.next()) {
            r << c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString();
        }
        return r;
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
};

// Of the four rows, the first gives two lines (8 produced, 2 unprocessed) and the second gives one
// (3 produced, nothing unprocessed). The third is unchosen and the fourth has both quantities at
// zero, so neither gives a line, and their keys are not referenced either. The first two share a
// key, which must appear once.
TEST_F(RetornoIndustrializacaoTest, ProducedAndUnprocessedGoodsGiveTwoLinesAndTheKeyIsReferencedOnce) {
    Tfrmmov_nota_fiscal_venda& janela = abreNota();
    selecao({{31, 1, 8, 2, kChave},
             {32, 1, 3, 0, kChave},                                   // the same NF-e again
             {33, 1, 5, 0, QStringLiteral("35261199888777000166550010000009991000009990"), false},  // not chosen
             {34, 1, 0, 0, QStringLiteral("35261199888777000166550010000008881000008880")}});       // nothing to bill
    importa_retorno_industrializacao(janela);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhasNota(), QStringList({QStringLiteral("31|1|5.902.01|8|CAMISETA TINGIDA"),
                                         QStringLiteral("31|1|5.903.01|2|CAMISETA TINGIDA"),
                                         QStringLiteral("32|1|5.902.01|3|CAMISETA TINGIDA")}));
    // Placed as typed: the product's price.
    db::ClientDataSet& it = j->nota().cdsit_nota_venda_produto;
    // The cursor may stand on the last imported line, so it is moved to the first, whose 8 pieces
    // at the registered price of 12.50 make 100.00.
    it.first();
    EXPECT_DOUBLE_EQ(it.fieldByName("VALOR").asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(it.fieldByName("TOTAL").asFloat(), 100.0);
    EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("MODELO_NOTA_REFERENCIADA").asString(), QStringLiteral("55"));
    EXPECT_EQ(referenciadas(), QStringList{kChaveFormatada});
    EXPECT_FALSE(cds_importacao);  // let go

    // A later import of the same NF-e does not reference it twice.
    selecao({{35, 1, 1, 0, kChave}});
    // The key is compared with the rows already on the invoice and not just within one import. The
    // goods are still billed: three lines become four.
    importa_retorno_industrializacao(janela);
    EXPECT_EQ(referenciadas(), QStringList{kChaveFormatada});
    EXPECT_EQ(it.recordCount(), 4);
}

// The discount row gives 5% from a quantity of 1. The produced 1.23456 is rounded to 1.2346 and
// earns it, while the unprocessed 0.5 stays below the step and gets 0%. Two lines from the same
// row can therefore differ in discount.
TEST_F(RetornoIndustrializacaoTest, TheQuantityTakesFourPlacesAndEarnsItsQuantityDiscount) {
    executa("INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, PERCENTUAL) VALUES (1, 1, 1, 1, 5)");
    Tfrmmov_nota_fiscal_venda& janela = abreNota();
    selecao({{40, 1, 1.23456, 0.5, {}}});
    importa_retorno_industrializacao(janela);
    db::ClientDataSet& it = j->nota().cdsit_nota_venda_produto;
    ASSERT_EQ(it.recordCount(), 2);
    it.first();
    EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE").asFloat(), 1.2346);
    EXPECT_DOUBLE_EQ(it.fieldByName("PERCENTUAL_DESCONTO").asFloat(), 5.0);
    it.next();
    EXPECT_DOUBLE_EQ(it.fieldByName("QUANTIDADE").asFloat(), 0.5);
    EXPECT_DOUBLE_EQ(it.fieldByName("PERCENTUAL_DESCONTO").asFloat(), 0.0);
    // No key: nothing referenced.
    EXPECT_EQ(referenciadas(), QStringList());
}

// The window that lists the returns to bill, driven through its controls.
class JanelaRetornoTest : public RetornoIndustrializacaoTest {
protected:
    void SetUp() override {
        RetornoIndustrializacaoTest::SetUp();
        // The tests below open the listing window by its name, so it has to be registered before
        // any of them runs.
        registra_tela_retorno_industrializacao();
        const char* sql[] = {
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
            "UNIDADE, REFERENCIA, TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_VENDA) VALUES "
            "(1, 20, '1', '1', 'LINHA SEM NCM', 'KG', 'LIN-20', '000', 18, 3)",
            // Its key follows the XML's name.
            "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML) VALUES "
            "(1, 500, '35261199888777000166550010000004561000004567')",
        };
        for (const char* s : sql) {
            executa(s);
        }
        // Returns of supplier 1 under purchase order 77: 31 confirmed (two lines of product 1 and
        // one of product 20), 32 partly billed, 33 already billed, 34 in another status, 35 of
        // another purchase order.
        retorno(31, "Confirmado", 77);
        linhaRetorno(31, 1, 1, 5, 1);
        linhaRetorno(31, 2, 1, 3, 1);
        linhaRetorno(31, 3, 20, 2, 0);
        retorno(32, "Faturado Parcial", 77);
        linhaRetorno(32, 1, 1, 4, 0);
        retorno(33, "Confirmado", 77);
        linhaRetorno(33, 1, 1, 9, 0, true);
        retorno(34, "Pendente", 77);
        linhaRetorno(34, 1, 1, 9, 0);
        retorno(35, "Confirmado", 78);
        linhaRetorno(35, 1, 1, 9, 0);
    }
    void retorno(int numero, const char* status, int pedido) {
        executa(QStringLiteral("INSERT INTO MOV_RETORNO_INDUSTRIALIZACAO (EMPRESA, NUMERO, FORNECEDOR, NUMERO_PEDIDO_COMPRA, "
                               "USUARIO, STATUS) VALUES (1, %1, 1, %2, 1, '%3')")
                    .arg(numero)
                    .arg(pedido)
                    .arg(QString::fromLatin1(status))
                    .toStdString());
    }
    // A billed line points at sales invoice 900, which is inserted first; an open line has NULL in
    // both columns. The number is fixed, so a second billed line in one test would insert the same
    // invoice again. Purchase invoice 500 is fixed as well, so all these returns share its key.
    void linhaRetorno(int numero, int seq, int produto, double produzida, double nao_produzida, bool faturada = false) {
        if (faturada) {
            executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                    "STATUS, NOTA_FISCAL_ENTRADA) VALUES (1, 1, 900, 'NF', '1', 'NFE Pendente', '1')");
        }
        executa(QStringLiteral("INSERT INTO MOV_IT_RETORNO_INDUSTRIALIZACAO (EMPRESA, NUMERO, SEQ, PRODUTO, "
                               "QUANTIDADE_PRODUZIDA, QUANTIDADE_NAO_PRODUZIDA, NUMERO_NOTA_COMPRA, SERIE_NOTA_VENDA, "
                               "NUMERO_NOTA_VENDA) VALUES (1, %1, %2, %3, %4, %5, 500, %6, %7)")
                    .arg(numero)
                    .arg(seq)
                    .arg(produto)
                    .arg(produzida)
                    .arg(nao_produzida)
                    .arg(faturada ? QStringLiteral("1") : QStringLiteral("NULL"))
                    .arg(faturada ? QStringLiteral("900") : QStringLiteral("NULL"))
                    .toStdString());
    }
    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbitens")); }
    // Each row's return, product, quantities and mark.
    static QStringList linhas(Driver& d) {
        QStringList r;
        QAbstractItemModel* m = grade(d)->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList c;
            // Picks columns 0, 1, 4 and 5 of the grid. The text is what the user sees, so
            // quantities come with a comma and three places: 8 reads as 8,000.
            for (int col : {0, 1, 4, 5}) {
                c << m->index(i, col).data().toString();
            }
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    static void clica(Driver& d, int linha) {
        QTableView* g = grade(d);
        const QModelIndex i = g->model()->index(linha, 0);
        g->setCurrentIndex(i);
        // No mouse event takes place, so the signal is raised by hand. The current row is set
        // first because emitting clicked does not move it, and code that looks at the current row
        // would act on the previous one.
        emit g->clicked(i);
    }
};

TEST_F(JanelaRetornoTest, TheWindowListsTheSuppliersUnbilledReturnsAndHandsTheChosenOnes) {
    Tfrmmov_nota_fiscal_venda& janela = abreNota();
    // Return 32 is already on the invoice.
    db::ClientDataSet& it = janela.nota().cdsit_nota_venda_produto;
    selecao({{32, 1, 4, 0, {}}});
    importa_retorno_industrializacao(janela);
    ASSERT_EQ(it.recordCount(), 1);
    ASSERT_EQ(referenciadas(), QStringList());
    mensagens();
    // As the import menu opens it: the returns already on the invoice handed over.
    const auto importa = [&] {
        // Does the caller's part of the exchange: the supplier goes in through
        // cliente_selecionado, and texto_retorno takes a list in and brings the answer out.
        cliente_selecionado = 1;
        // A list that is not numbers changes nothing of the query.
        texto_retorno = QStringLiteral("32,0) OR (1 = 1");
        abreTela(QStringLiteral("frmmov_retorno_industrializacao_faturamento"), &janela);
        // Sim says that the user confirmed a selection, and the table must also be there. A window
        // closed without choosing must leave the invoice as it was.
        if (texto_retorno == QLatin1String("Sim") && cds_importacao) {
            importa_retorno_industrializacao(janela);
        }
    };
    // comJanelas runs importa and hands the window it opens to the function in the list, which
    // works its controls while importa is still waiting. It returns the names of the windows
    // opened, compared further down.
    const QStringList abertas = comJanelas(importa,
                                           {[&](Driver& d) {
                                               EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("1"));
                                               EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")),
                                                         QStringLiteral("CLIENTE SP"));
                                               EXPECT_TRUE(grade(d)->model()->rowCount() == 0);
                                               d.digita(QStringLiteral("edtnumero_pedido_compra"), QStringLiteral("77"));
                                               // Order 77 has returns 31 to 34, but just 31 is
                                               // expected: 32 is on this invoice, 33 is billed and
                                               // 34 is pending. Return 35 belongs to order 78.
                                               d.clica(QStringLiteral("btnfiltrar"));
                                               // One row per return and product; the two lines of 31 summed.
                                               EXPECT_EQ(linhas(d), QStringList({QStringLiteral("31|CAM-1|8,000|2,000"),
                                                                                 QStringLiteral("31|LIN-20|2,000|0,000")}));
                                               // The row without NCM starts unchosen and says why on a click.
                                               EXPECT_EQ(mensagens().size(), 1);
                                               // Row 1 is product 20. The click brings the reason
                                               // and leaves the row unchosen, as the refusal that
                                               // follows proves.
                                               clica(d, 1);
                                               EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                                                          "Atenção: O Produto LINHA SEM NCM\nNão Possui o "
                                                                          "Código NCM cadastrado. Verifique...")});
                                               // Nothing chosen: refused.
                                               clica(d, 0);
                                               // Row 0 had started chosen, so the click just before
                                               // this took its mark off. With row 1 barred for want
                                               // of an NCM, nothing is left to hand over and the
                                               // window stays open.
                                               d.clica(QStringLiteral("btnselecionar"));
                                               EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                                                          "Atenção: Nenhum registro selecionado. Verifique...")});
                                               // F7 twice: unmark all, then mark the rows with an NCM.
                                               messages().answers = {true, true};
                                               // F7 alternates between unmarking and marking and
                                               // does not look at the present marks: the first
                                               // press asks to unmark although nothing is marked by
                                               // now. Each press takes one scripted Yes. The second
                                               // marks row 0 and passes over row 1, so the later
                                               // selection brings product 1 alone.
                                               d.tecla(Qt::Key_F7);
                                               d.tecla(Qt::Key_F7);
                                               EXPECT_EQ(mensagens(),
                                                         QStringList({QStringLiteral("Confirmação: Desejas Desmarcar Todos os "
                                                                                     "Registros Selecionados?"),
                                                                      QStringLiteral("Confirmação: Desejas Selecionar Todos os "
                                                                                     "Registros?")}));
                                               d.clica(QStringLiteral("btnselecionar"));
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_retorno_industrializacao_faturamento")});
    EXPECT_EQ(mensagens(), QStringList());
    // 8 produced and 2 not: two lines of return 31, besides the line of 32.
    EXPECT_EQ(linhasNota(), QStringList({QStringLiteral("32|1|5.902.01|4|CAMISETA TINGIDA"),
                                         QStringLiteral("31|1|5.902.01|8|CAMISETA"),
                                         QStringLiteral("31|1|5.903.01|2|CAMISETA")}));
    // The line of return 32 came by hand without a key, so the single reference is the key of
    // purchase invoice 500, brought by return 31.
    EXPECT_EQ(referenciadas(), QStringList{kChaveFormatada});
}

TEST_F(JanelaRetornoTest, F12BillsTheChosenReturnsOfTheInvoicesSupplier) {
    registra_telas_importacao_nota();
    empresa("USA_CONTROLE_NFE_REMESSA_IND = '2', VENDEDOR_PADRAO_NFE = 40");
    pessoa(40, "NOME, TIPO_VENDEDOR", "'VENDEDOR PADRAO', '2'");
    // The customer's record is completed here because this test enters the customer through the
    // invoice's own field, unlike abreNota, which writes the header fields directly.
    executa("UPDATE CAD_PESSOA SET TIPO_CLIENTE = '2', CNPJ_CPF = '529.982.247-25', ENDERECO = 'RUA UM', "
            "NUMERO_ENDERECO = '10', BAIRRO = 'CENTRO', PAIS = 1058, IE_RG = 'ISENTO' WHERE CADASTRO = 1");
    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    Driver d(j.get());
    comJanelas([&] {
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("1"));
        // Moving the focus away makes the customer field handle its entry. The call runs inside
        // comJanelas with no functions listed, as no window needs an answer at this point.
        d.foca(QStringLiteral("edtnome_contato"));
    });
    d.digita(QStringLiteral("edtnatureza_operacao_01"), QStringLiteral("5.902.01"));
    d.foca(QStringLiteral("edtnome_contato"));
    mensagens();
    // F12 opens two windows in turn and the functions are matched to them in order: the first
    // picks the kind of import, the second filters and confirms. No row is clicked, as those with
    // an NCM start chosen. The supplier is not typed either; it comes from the invoice's customer.
    const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F12); },
                                           {[](Driver& t) {
                                                t.controle<QRadioButton>(QStringLiteral("rbretorno_industrializacao"))
                                                    ->setChecked(true);
                                                t.clica(QStringLiteral("btnselecionar"));
                                            },
                                            [](Driver& t) {
                                                t.digita(QStringLiteral("edtnumero_pedido_compra"), QStringLiteral("77"));
                                                t.clica(QStringLiteral("btnfiltrar"));
                                                t.clica(QStringLiteral("btnselecionar"));
                                            }});
    EXPECT_EQ(abertas, QStringList({QStringLiteral("frmmov_nota_fiscal_venda_importacao"),
                                    QStringLiteral("frmmov_retorno_industrializacao_faturamento")}))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    // Return 32 is billed here, since no line of it was on the invoice. The description is
    // CAMISETA because these rows come from the database, while selecao writes CAMISETA TINGIDA.
    // Product 20 gives no line, having no NCM.
    EXPECT_EQ(linhasNota(), QStringList({QStringLiteral("31|1|5.902.01|8|CAMISETA"), QStringLiteral("31|1|5.903.01|2|CAMISETA"),
                                         QStringLiteral("32|1|5.902.01|4|CAMISETA")}));
    EXPECT_EQ(referenciadas(), QStringList{kChaveFormatada});
}

// The keys, pressed on their controls: in the supplier field F4 looks suppliers up by the name
// shown and fills the one chosen, F3 opens the person registration with no kind preset; in the
// list F3 opens the product registration. Each leaves this window's title in force.
TEST_F(JanelaRetornoTest, F4AndF3OnTheSupplierAndF3OnTheListOpenTheirWindows) {
    cliente_selecionado = 1;
    texto_retorno.clear();
    auto w = criaTela(QStringLiteral("frmmov_retorno_industrializacao_faturamento"));
    ASSERT_TRUE(w);
    Driver d(w.get());
    d.digita(QStringLiteral("edtnumero_pedido_compra"), QStringLiteral("77"));
    d.clica(QStringLiteral("btnfiltrar"));
    mensagens();
    // The last case needs a row of the list to stand on, so an empty list ends the test here.
    ASSERT_GT(grade(d)->model()->rowCount(), 0);
    // The progress window of the filtering gave the window back.
    d.foca(QStringLiteral("edtnumero_pedido_compra"));
    // The code is emptied and the name cut to CLIENTE, so F4 has a partial name to search with and
    // the fields can only be complete again if the lookup fills them.
    d.controle<QLineEdit>(QStringLiteral("edtfornecedor"))->clear();
    d.controle<QLineEdit>(QStringLiteral("edtnome_fornecedor"))->setText(QStringLiteral("CLIENTE"));
    // resposta is the answer the replaced window gives: 1 is the person chosen in the lookup, 0
    // means nothing was chosen.
    struct Caso {
        const char* controle;
        int tecla;
        const char* tela;
        int resposta;
    };
    const Caso casos[] = {
        {"edtfornecedor", Qt::Key_F4, "frmcons_pessoa", 1},
        {"edtfornecedor", Qt::Key_F3, "frmcad_pessoa", 0},
        {"dbitens", Qt::Key_F3, "frmcad_produto", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + c.tela);
        // Takes the place of the named window for one turn of the loop, counting its openings and
        // keeping the text it was given, so the real search and registration windows are not
        // opened.
        TelaSubstituta filho(QLatin1String(c.tela), c.resposta);
        // The flags start at the opposite of what is expected, so a passing check proves that the
        // key press set them: F4 must turn the supplier search on, and F3 must turn off both the
        // supplier preset and the New button.
        consulta_fornecedores = false;
        cadastra_fornecedor = true;
        mostra_botao_novo_consulta = true;  // as a window opened from the menu may leave it
        d.foca(QLatin1String(c.controle));
        if (QLatin1String(c.controle) == QLatin1String("dbitens")) {
            grade(d)->setCurrentIndex(grade(d)->model()->index(0, 0));
        }
        d.tecla(c.tecla);
        EXPECT_EQ(filho.aberturas, 1);
        // Opening another window changes this global title, so it has to be put back on return.
        EXPECT_EQ(titulo_tela_atual, w->windowTitle());
        if (QLatin1String(c.tela) == QLatin1String("frmcons_pessoa")) {
            EXPECT_EQ(filho.texto_recebido, QStringLiteral("CLIENTE"));
            EXPECT_TRUE(consulta_fornecedores);
            EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("1"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("CLIENTE SP"));
        } else if (QLatin1String(c.tela) == QLatin1String("frmcad_pessoa")) {
            EXPECT_FALSE(cadastra_fornecedor);
            EXPECT_FALSE(mostra_botao_novo_consulta);
        }
        // Global as well, and set to true above for the case, so it is put back before it can
        // affect another window.
        mostra_botao_novo_consulta = false;
    }
    EXPECT_EQ(mensagens(), QStringList());
    w->reject();
}

// With TIPO_FORNECEDOR at '1', person 2 exists but is no supplier. Leaving the field triggers the
// check, which names the person and empties both code and name, so a refused code cannot stay
// behind and be used by the filter.
TEST_F(JanelaRetornoTest, APersonThatIsNoSupplierIsRefusedInTheSupplierField) {
    executa("UPDATE CAD_PESSOA SET TIPO_FORNECEDOR = '1' WHERE CADASTRO = 2");
    cliente_selecionado = 1;
    texto_retorno.clear();
    auto w = criaTela(QStringLiteral("frmmov_retorno_industrializacao_faturamento"));
    ASSERT_TRUE(w);
    Driver d(w.get());
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtnumero_pedido_compra"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: CONSUMIDOR BA não está configurado como Fornecedor. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
    // Enter in the order number filters: supplier 1's order 77.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("1"));
    d.digita(QStringLiteral("edtnumero_pedido_compra"), QStringLiteral("77"));
    d.tecla(Qt::Key_Return);
    // Three rows: return 31 with product 1, return 31 with product 20, and return 32, which is
    // listed here because no invoice holds it.
    EXPECT_EQ(linhas(d).size(), 3);
    w->reject();
}

}  // namespace retorno_industrializacao_nota
}  // namespace zx::test

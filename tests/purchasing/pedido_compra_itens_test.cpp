// The purchase order's item grid typed through the window: the four ways a product comes in, the
// unit's fractional rule, the maximum-stock warning, the duplicate question, blank and cancelled
// rows, each item's taxes and the order's total; and the products the stock-by-supplier report
// hands over.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/pedido_compra_fixture.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_pedido_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QColor>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace pedido_compra_itens {

// Most tests type into the grid through the fixture's helpers and then read the window's own
// datasets, not the cells, so stored values are checked without display formatting. The item
// fields are those of the current record: after a row is posted the tests call first() before
// reading a line. Company settings are written before the window that should follow them is
// opened.
class PedidoCompraItensTest : public PedidoCompraTest {
protected:
    void SetUp() override {
        PedidoCompraTest::SetUp();
        // The base SetUp returns normally to this one even after a fatal failure or a skip, so the
        // state is checked before the company row is changed.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The setting for the tests that do not choose their own: simple bar codes, and no search
        // by reference. Tests that need another one overwrite it before opening the window.
        empresa("TIPO_CODIGO_BARRAS = 'Simples', USA_REFERENCIA_COMPRA_VENDA = '1'");
    }
    // A new order with its cursor in the grid. The supplier comes first because the header is
    // checked on the way into the grid, and the messages are cleared last so that a test sees just
    // its own.
    std::unique_ptr<Tfrmmov_pedido_compra> novoNaGrade() {
        auto j = abrePedido();
        fornecedorValido(*j);
        entraGrade(*j);
        mensagens();
        return j;
    }
    // This is the window's live dataset, not a copy: moving its cursor or posting it acts on the
    // order being typed, and the reference is good only while the window exists.
    static db::ClientDataSet& itens(Tfrmmov_pedido_compra& j) { return j.pedido().cdsit_pedido_compra; }
    static QString campo(Tfrmmov_pedido_compra& j, const char* c) { return itens(j).fieldByName(c).asString(); }
    static double valor(Tfrmmov_pedido_compra& j, const char* c) { return itens(j).fieldByName(c).asFloat(); }
    static double cab(Tfrmmov_pedido_compra& j, const char* c) { return j.cabecalho().fieldByName(c).asFloat(); }
    // The generic product typed whole: description, quantity, price and rates, posted.
    static void linhaGenerica(Tfrmmov_pedido_compra& j, const QString& descricao, const QString& quantidade,
                              const QString& preco, const QString& icms, const QString& ipi) {
        // A row being typed is not in the count until it is posted, so a higher count is the sign
        // that the line went in.
        const int antes = itens(j).recordCount();
        // Code 1 is the generic product, which brings no description; that is why the description
        // is typed in column 1 here, while registered products skip it.
        digitaCelula(j, 0, QStringLiteral("1"));
        digitaCelula(j, 1, descricao);
        digitaCelula(j, 4, quantidade);
        digitaCelula(j, 5, preco);
        digitaCelula(j, 6, icms);
        digitaCelula(j, 7, ipi);
        // Enter walks through the remaining columns until the row is posted. The limit of 12 ends
        // the loop if posting never happens, and the check below then reports it.
        for (int n = 0; n < 12 && itens(j).recordCount() == antes; ++n) {
            // The key goes to whatever has the focus, because an open cell editor takes it instead
            // of the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(itens(j).recordCount(), antes + 1);
    }
};

TEST_F(PedidoCompraItensTest, ColunaZeroPorCodigoDeBarrasSimples) {
    struct Caso {
        const char* digitado;
        int produto;
        const char* codigo;
        const char* descricao;
        const char* unidade;
        int colunaAposEnter;  // the generic product stops on its description; a registered one skips it and the NCM
    };
    // The typed 789 finds the bar code of 13 digits, and the full code is what the item keeps.
    // Product 25 has no bar code, so it is found by its number, which then stands in as the code.
    // With 999 and 0 nothing is found: product 0, empty texts, and the cursor on the description.
    static const Caso casos[] = {
        {"789", 31, "0000000000789", "PARAFUSO", "UN", 3},
        {"1", 1, "1", "", "UN", 1},
        {"25", 25, "25", "PORCA", "UN", 3},
        {"999", 0, "", "", "", 1},
        {"0", 0, "", "", "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto j = novoNaGrade();
        digitaCelula(*j, 0, QString::fromLatin1(c.digitado));
        EXPECT_EQ(itens(*j).fieldByName("PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(campo(*j, "CODIGO_BARRA").toStdString(), c.codigo);
        EXPECT_EQ(campo(*j, "DESCRICAO_PRODUTO").toStdString(), c.descricao);
        EXPECT_EQ(campo(*j, "UNIDADE_PRODUTO").toStdString(), c.unidade);
        EXPECT_EQ(colunaAtual(*j), c.colunaAposEnter);
        // A product that is found starts with quantity 1; a row without a product keeps 0.
        EXPECT_EQ(valor(*j, "QUANTIDADE"), c.produto > 0 ? 1.0 : 0.0);
        if (c.produto == 25) {
            // The product's cost as stored (the cost column keeps its own places).
            const double custo = linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO = 25")).value(0).toDouble();
            // Compared with the cost read back from the table, since the column may store it with
            // fewer places than were written.
            EXPECT_DOUBLE_EQ(valor(*j, "VALOR"), custo);
            // Guards the comparison above: a query without rows would give 0, which would match an
            // empty price.
            EXPECT_GT(custo, 1.2);
        }
    }
}

TEST_F(PedidoCompraItensTest, ColunaZeroPorProdutoOuReferenciaConformeAEmpresa) {
    // Stored in capitals and typed below as ab-7, so the search by reference must not depend on
    // the case typed.
    executa("UPDATE CAD_PRODUTO SET REFERENCIA = 'AB-7' WHERE CADASTRO = 32");
    struct Caso {
        const char* empresa;
        const char* titulo;
        const char* digitado;
        int produto;
        const char* codigo;
    };
    // With 'Nenhum' the reference switch decides the title and the search, and a number that is no
    // reference still finds the product by its code. With 'Grade' the whole bar code is needed: 25
    // finds nothing, though it is a valid product number.
    static const Caso casos[] = {
        {"TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1'", "Produto", "25", 25, "25"},
        {"TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '2'", "Referência", "ab-7", 32, "AB-7"},
        {"TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '2'", "Referência", "25", 25, "25"},
        {"TIPO_CODIGO_BARRAS = 'Grade', USA_REFERENCIA_COMPRA_VENDA = '1'", "Código Barra", "0000000000789", 31,
         "0000000000789"},
        {"TIPO_CODIGO_BARRAS = 'Grade', USA_REFERENCIA_COMPRA_VENDA = '1'", "Código Barra", "25", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa + std::string(" ") + c.digitado);
        // Written before the window is opened, so that the column title and the search both follow
        // this case.
        empresa(c.empresa);
        auto j = novoNaGrade();
        EXPECT_EQ(j->tabela(0)->model()->headerData(0, Qt::Horizontal).toString().toStdString(), c.titulo);
        digitaCelula(*j, 0, QString::fromLatin1(c.digitado));
        EXPECT_EQ(itens(*j).fieldByName("PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(campo(*j, "CODIGO_BARRA").toStdString(), c.codigo);
    }
}

TEST_F(PedidoCompraItensTest, QuantidadeSegueAUnidadeDoProduto) {
    struct Caso {
        const char* produto;
        const char* quantidade;
        double esperada;
        const char* mensagem;
    };
    // Product 31 is sold in whole units: 2,5 is refused and the quantity becomes 0. The quantity
    // is rounded to three places before that test, so 2.0004 becomes 2 and passes, and 0,3337
    // becomes 0.334. Both the comma and the point are taken as the decimal sign.
    static const Caso casos[] = {
        {"31", "2,5", 0, "Atenção: A Unidade de Compra do Produto PARAFUSO\rNão permite Efetuar uma Compra com Quantidade "
                         "Fracionária. Verifique..."},
        {"31", "2.0004", 2, ""},
        {"32", "2,5", 2.5, ""},
        {"1", "0,3337", 0.334, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto + std::string(" ") + c.quantidade);
        auto j = novoNaGrade();
        digitaCelula(*j, 0, QString::fromLatin1(c.produto));
        // Drops anything shown while the product was looked up, so the next read holds just the
        // messages of the quantity.
        mensagens();
        digitaCelula(*j, 4, QString::fromLatin1(c.quantidade));
        EXPECT_EQ(txt(mensagens()), c.mensagem);
        EXPECT_DOUBLE_EQ(valor(*j, "QUANTIDADE"), c.esperada);
        // The total follows the quantity that was accepted, rounded to cents; for the refused 2,5
        // it is 0.
        EXPECT_DOUBLE_EQ(valor(*j, "TOTAL"), std::round(c.esperada * valor(*j, "VALOR") * 100) / 100);
    }
}

// A stored line of more decimals than the cells show (brought by an import): a cell opened and
// left as it was keeps its value and warns of nothing; a rate typed is taken at two decimals.
TEST_F(PedidoCompraItensTest, CelulasDeixadasComoEstavamFicamComoGuardadas) {
    guardaPedido(7);
    guardaItemPedido(7, 1, 32, 2.5, 1.23456);
    // There is no condition because the line stored above is the one this test has. The rate has
    // three decimals, so taking it again at two would change it.
    executa("UPDATE MOV_IT_PEDIDO_COMPRA SET ALIQUOTA_ICMS = 17.125, ALIQUOTA_IPI = 0");
    // With a maximum of 1 and no stock, taking the quantity of 2.5 as newly typed would bring the
    // maximum-stock warning. Silence therefore proves that the cell was seen as unchanged.
    executa("UPDATE CAD_PRODUTO SET ESTOQUE_MAXIMO = 1, ESTOQUE = 0 WHERE CADASTRO = 32");
    auto j = abrePedido(7);
    Driver d(j.get());
    // A stored order opens for consultation, so it has to be put into change before its cells
    // accept anything.
    d.clica(QStringLiteral("btnalterar"));
    auto* modelo = j->tabela(0)->model();
    mensagens();
    const struct {
        int coluna;
        const char* digitado;  // none: the editor's own text given back
    } passos[] = {{4, nullptr}, {5, nullptr}, {6, nullptr}, {7, "4,567"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.coluna);
        const QModelIndex celula = modelo->index(0, p.coluna);
        // Giving the model its own edit text back does what an editor does when it is opened and
        // left untouched. That text may have fewer decimals than the stored value.
        ASSERT_TRUE(modelo->setData(
            celula, p.digitado ? QVariant(QString::fromLatin1(p.digitado)) : modelo->data(celula, Qt::EditRole),
            Qt::EditRole));
    }
    EXPECT_EQ(txt(mensagens()), "");
    EXPECT_DOUBLE_EQ(valor(*j, "QUANTIDADE"), 2.5);
    EXPECT_DOUBLE_EQ(valor(*j, "VALOR"), 1.23456);
    EXPECT_DOUBLE_EQ(valor(*j, "ALIQUOTA_ICMS"), 17.125);
    // The one cell really typed: 4,567 is taken as 4.57, while the three cells above it keep all
    // their decimals.
    EXPECT_DOUBLE_EQ(valor(*j, "ALIQUOTA_IPI"), 4.57);
}

// The stock, the quantity in other pending orders and the quantity typed are added up: 80 + 15 + 6
// = 101 is over the maximum of 100 and warns, 80 + 15 + 5 = 100 is not.
TEST_F(PedidoCompraItensTest, AvisoDeEstoqueMaximoSoAcimaDoMaximo) {
    executa("UPDATE CAD_PRODUTO SET ESTOQUE_MAXIMO = 100, ESTOQUE = 80 WHERE CADASTRO = 25");
    guardaPedido(40);
    guardaItemPedido(40, 1, 25, 15, 1);
    const std::string aviso =
        "Atenção: A Quantidade Informada no Pedido de Compra já Excede o Estoque Máximo Permitido ou Já Consta em Outro "
        "Pedido Pendente. Verifique...";
    // The second text is an explicit std::string so that both pairs have the same type, which the
    // braced list needs.
    for (const auto& [quantidade, esperado] : {std::pair{"6", aviso}, std::pair{"5", std::string()}}) {
        SCOPED_TRACE(quantidade);
        auto j = novoNaGrade();
        digitaCelula(*j, 0, QStringLiteral("25"));
        mensagens();
        digitaCelula(*j, 4, QString::fromLatin1(quantidade));
        EXPECT_EQ(txt(mensagens()), esperado);
        // The warning does not refuse the quantity; it stays as typed in both cases.
        EXPECT_EQ(valor(*j, "QUANTIDADE"), QString::fromLatin1(quantidade).toDouble());
    }
}

TEST_F(PedidoCompraItensTest, ProdutoRepetidoPerguntaENaoMantemOsDois) {
    const std::string pergunta =
        "Confirmação: O Produto ( 25 ) PORCA Já se Encontra Lançado no Pedido de Compra.\r\rDesejas Abortar a Inclusão do "
        "Produto ?";
    // The question asks whether to give up the inclusion, so yes empties the new row and no keeps
    // the product a second time.
    for (const bool aborta : {false, true}) {
        SCOPED_TRACE(aborta);
        auto j = novoNaGrade();
        digitaLinha(*j, QStringLiteral("25"), QStringLiteral("2"));
        mensagens();
        // The answer is set before the code is typed, because the question appears as the cell is
        // left.
        messages().answers = {aborta};
        digitaCelula(*j, 0, QStringLiteral("25"));
        EXPECT_EQ(txt(mensagens()), pergunta);
        EXPECT_EQ(itens(*j).fieldByName("PRODUTO").asInteger(), aborta ? 0 : 25);
        // Posting shows the outcome: the emptied row disappears and one item remains, while the
        // accepted repetition makes two.
        j->grade(0).dataSet().post();
        EXPECT_EQ(itens(*j).recordCount(), aborta ? 1 : 2);
    }
}

TEST_F(PedidoCompraItensTest, LinhaEmBrancoSomeETotaisNaoMudam) {
    auto j = novoNaGrade();
    digitaLinha(*j, QStringLiteral("31"), QStringLiteral("2"));
    const double total = cab(*j, "TOTAL_PRODUTO");
    // Two units at a cost of 2.5.
    ASSERT_DOUBLE_EQ(total, 5.0);
    // An unknown code leaves the row without a product. The quantity typed next makes sure that
    // the row is dropped for the missing product and not for being untouched.
    digitaCelula(*j, 0, QStringLiteral("999"));
    digitaCelula(*j, 4, QStringLiteral("3"));
    itens(*j).post();
    // The row without a product is discarded on posting, with no message and nothing added to the
    // total.
    EXPECT_EQ(itens(*j).recordCount(), 1);
    EXPECT_DOUBLE_EQ(cab(*j, "TOTAL_PRODUTO"), total);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(PedidoCompraItensTest, ItemCanceladoTemTotalZeroFicaVermelhoEMantemOImpostoNoCabecalho) {
    auto j = novoNaGrade();
    digitaLinha(*j, QStringLiteral("31"), QStringLiteral("2"));
    // The tax of the line is 18 percent of 5.00.
    ASSERT_DOUBLE_EQ(cab(*j, "VALOR_ICMS"), 0.9);
    // Posting the line moves on to a new row, so the cursor is brought back to the typed item
    // before its cancel column is changed.
    itens(*j).first();
    QCoreApplication::processEvents();
    j->tabela(0)->setCurrentIndex(j->tabela(0)->model()->index(0, 10));
    // Column 10 is the cancelled mark, and a single s is completed to Sim.
    digitaCelula(*j, 10, QStringLiteral("s"));
    // Leaving the cell may or may not have posted the row, so it is posted here only if it is
    // still being edited.
    if (itens(*j).state() != db::ClientDataSet::State::Browse) {
        itens(*j).post();
    }
    itens(*j).first();
    EXPECT_EQ(campo(*j, "ITEM_CANCELADO").toStdString(), "Sim");
    EXPECT_DOUBLE_EQ(valor(*j, "TOTAL"), 0);
    EXPECT_DOUBLE_EQ(cab(*j, "TOTAL_PRODUTO"), 0);
    EXPECT_DOUBLE_EQ(cab(*j, "VALOR_ICMS"), 0.9);
    // Read from column 1, not from the cancelled column, to show that the colour reaches the other
    // cells of the row.
    const QVariant cor = j->tabela(0)->model()->data(j->tabela(0)->model()->index(0, 1), Qt::ForegroundRole);
    EXPECT_EQ(cor.value<QColor>(), QColor(Qt::red));
}

TEST_F(PedidoCompraItensTest, TotalDoPedidoSomaIpiDespesaEFreteMenosDesconto) {
    auto j = novoNaGrade();
    // 10 x 100 = 1000 of products, and 5 percent of that is 50 of IPI. The ICMS rate is 0 so that
    // it plays no part here.
    linhaGenerica(*j, QStringLiteral("peca avulsa"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("0"),
                  QStringLiteral("5"));
    itens(*j).first();
    // The description was typed in small letters and is kept in capitals.
    EXPECT_EQ(campo(*j, "DESCRICAO_PRODUTO").toStdString(), "PECA AVULSA");
    EXPECT_DOUBLE_EQ(cab(*j, "TOTAL_PRODUTO"), 1000);
    EXPECT_DOUBLE_EQ(cab(*j, "VALOR_IPI"), 50);
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_despesa"), QStringLiteral("10"));
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("20"));
    d.digita(QStringLiteral("edtvalor_desconto"), QStringLiteral("30"));
    // The discount counts once its field is left, so the focus moves to another one before the
    // total is read.
    d.foca(QStringLiteral("edtvalor_despesa"));
    // 1000 + 50 of IPI + 10 of expenses + 20 of freight - 30 of discount = 1050.
    EXPECT_DOUBLE_EQ(cab(*j, "TOTAL_PEDIDO"), 1050);
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_pedido")).toStdString(), "1.050,00");
}

TEST_F(PedidoCompraItensTest, IcmsDe18SobreOTotal) {
    auto j = novoNaGrade();
    // 2 x 61.725 = 123.45, and 18 percent of it is 22.221, kept as 22.22. The price needs its
    // third decimal to reach this base. With an IPI rate of 0 the IPI base stays 0, and the
    // order's total is 123.45 because the ICMS is not added to it.
    linhaGenerica(*j, QStringLiteral("servico"), QStringLiteral("2"), QStringLiteral("61,725"), QStringLiteral("18"),
                  QStringLiteral("0"));
    itens(*j).first();
    EXPECT_DOUBLE_EQ(valor(*j, "BASE_ICMS"), 123.45);
    EXPECT_DOUBLE_EQ(valor(*j, "VALOR_ICMS"), 22.22);
    EXPECT_DOUBLE_EQ(valor(*j, "BASE_IPI"), 0);
    EXPECT_DOUBLE_EQ(cab(*j, "VALOR_ICMS"), 22.22);
    EXPECT_DOUBLE_EQ(cab(*j, "TOTAL_PEDIDO"), 123.45);
}

TEST_F(PedidoCompraItensTest, PedidoEmConsultaNaoRecebeItem) {
    guardaPedido(9);
    guardaItemPedido(9, 1, 31, 1, 1);
    auto j = abrePedido(9);
    entraGrade(*j);
    // Down on the last row is the key that would begin a new item; in an order opened for
    // consultation it must neither add a row nor start an edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(itens(*j).recordCount(), 1);
    EXPECT_EQ(itens(*j).state(), db::ClientDataSet::State::Browse);
}

// The stock-by-supplier report opens the window by name with its ticked rows.
TEST_F(PedidoCompraItensTest, ProdutosMarcadosDoRelatorioDeEstoqueViramItens) {
    // Held by a shared pointer because the dataset is handed to the window through a global, and
    // the test later checks who still holds it.
    auto ds = std::make_shared<db::ClientDataSet>();
    const auto coluna = [](const char* nome, db::ColumnInfo::Type tipo) {
        db::FieldDef f;
        f.name = nome;
        f.type = tipo;
        f.size = 120;
        return f;
    };
    for (const char* c : {"PRODUTO"}) {
        ds->addFieldDef(coluna(c, db::ColumnInfo::Type::Integer));
    }
    for (const char* c : {"CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "REGISTRO_SELECIONADO"}) {
        ds->addFieldDef(coluna(c, db::ColumnInfo::Type::String));
    }
    for (const char* c : {"PRECO_CUSTO", "ALIQUOTA_ICMS", "ALIQUOTA_IPI", "PESO_BRUTO", "PESO_LIQUIDO", "VOLUME", "CUBAGEM"}) {
        ds->addFieldDef(coluna(c, db::ColumnInfo::Type::Float));
    }
    // The fields must all be defined before the dataset is created, and rows can be added only
    // after that.
    ds->createDataSet();
    // Product 25 gets its own weights here because the items take them from the product's
    // registration. The rows handed over carry the same figures for each product, yet product 32
    // is expected with weight and volume 0.
    executa("UPDATE CAD_PRODUTO SET PESO_BRUTO = 0.12345, PESO_LIQUIDO = 0.1, VOLUME = 0.1234567, CUBAGEM = 0.0006 "
            "WHERE CADASTRO = 25");
    struct Linha {
        int produto;
        const char* marca;
        double custo;
    };
    // Rows marked '2' are the ticked ones. Products 31, 25 and 32 are taken in this order and
    // numbered 1 to 3, while the two rows marked '1' are passed over even though their products
    // also appear ticked.
    for (const Linha& l : {Linha{31, "2", 2.12345}, Linha{32, "1", 10}, Linha{25, "2", 1.2345}, Linha{31, "1", 3},
                           Linha{32, "2", 7.77777}}) {
        ds->append();
        ds->fieldByName("PRODUTO").setValue(l.produto);
        ds->fieldByName("CODIGO_BARRA").setValue(QString::number(l.produto));
        ds->fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("PRODUTO %1").arg(l.produto));
        ds->fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
        ds->fieldByName("REGISTRO_SELECIONADO").setValue(QString::fromLatin1(l.marca));
        ds->fieldByName("PRECO_CUSTO").setValue(l.custo);
        ds->fieldByName("ALIQUOTA_ICMS").setValue(12.345);
        ds->fieldByName("ALIQUOTA_IPI").setValue(0.0);
        ds->fieldByName("PESO_BRUTO").setValue(0.12345);
        ds->fieldByName("PESO_LIQUIDO").setValue(0.1);
        ds->fieldByName("VOLUME").setValue(0.1234567);
        ds->fieldByName("CUBAGEM").setValue(0.0006);
        ds->post();
    }
    // The window is created by name further down, so its name must be registered first.
    registra_tela_pedido_compra();
    // These globals are how the report hands over its data, and they must be set before the window
    // is created: 0 asks for a new order, and the text tells the window where the rows come from.
    numero_documento = 0;
    texto_retorno = QStringLiteral("Pedido Compra");
    fornecedor_selecionado = kFornecedor;
    cds_importacao = ds;
    // The test gives up its own reference and keeps a weak one, so expired() shows that the window
    // released the rows after taking them and did not leave them in the global.
    std::weak_ptr<db::ClientDataSet> entregue = ds;
    ds.reset();
    std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_pedido_compra"));
    auto* j = dynamic_cast<Tfrmmov_pedido_compra*>(tela.get());
    // Stops the test if the name is not registered or gives another window, as the lines below use
    // the pointer.
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(entregue.expired());
    EXPECT_EQ(cds_importacao, nullptr);
    EXPECT_EQ(j->cabecalho().fieldByName("NOME_FORNECEDOR").asString().toStdString(), "DISTRIBUIDORA NORTE");
    EXPECT_EQ(j->cabecalho().fieldByName("EMISSAO").asDate(), QDate::currentDate());
    QStringList linhas;
    db::ClientDataSet& it = itens(*j);
    // The handed rows are already posted items of the order, so they can be walked from the first
    // to the last.
    for (it.first(); !it.eof(); it.next()) {
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                      .arg(it.fieldByName("SEQ").asInteger())
                      .arg(it.fieldByName("PRODUTO").asInteger())
                      .arg(it.fieldByName("QUANTIDADE").asFloat())
                      .arg(it.fieldByName("VALOR").asFloat())
                      .arg(it.fieldByName("TOTAL").asFloat())
                      .arg(it.fieldByName("ALIQUOTA_ICMS").asFloat())
                      .arg(it.fieldByName("PESO_BRUTO").asFloat())
                      .arg(it.fieldByName("VOLUME").asFloat());
    }
    // Prices are rounded to four places and the totals to two: 2.12345 gives 2.1235 and 2.12. The
    // rate 12.345 becomes 12.35, the weight 0.12345 becomes 0.123 and the volume 0.1234567 becomes
    // 0.12346.
    EXPECT_EQ(txt(linhas), "1|31|1|2.1235|2.12|12.35|0.25|0.00125\n2|25|1|1.2345|1.23|12.35|0.123|0.12346\n"
                           "3|32|1|7.7778|7.78|12.35|0|0");
    // Left for the user to complete and save.
    EXPECT_TRUE(this->linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA")).isEmpty());
    // The order was not saved, so the answer is queued before the window is destroyed, in case
    // closing it asks.
    messages().answers = {true};
    tela.reset();
}

}  // namespace pedido_compra_itens
}  // namespace zx::test

namespace zx::test {
namespace pedido_compra_itens {

// F4 in column 0 looks the product up (only while the order is typed or changed), F3 opens its
// registration; F4 in the supplier's code takes the chosen person without the supplier test.
TEST_F(PedidoCompraItensTest, ConsultasPorF4ECadastroPorF3) {
    TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 25, QStringLiteral("25"));
    TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
    TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), kSoCliente);
    auto j = abrePedido();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnome_fornecedor"), QStringLiteral("procura"));
    d.foca(QStringLiteral("edtfornecedor"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(pessoas.aberturas, 1);
    // The name typed in the header is what the person lookup starts from, already in capitals.
    EXPECT_EQ(pessoas.texto_recebido.toStdString(), "PROCURA");
    EXPECT_TRUE(consulta_fornecedores);
    EXPECT_FALSE(consulta_clientes);
    EXPECT_EQ(j->cabecalho().fieldByName("FORNECEDOR").asInteger(), kSoCliente);
    EXPECT_EQ(j->cabecalho().fieldByName("NOME_FORNECEDOR").asString().toStdString(), "CLIENTE APENAS");
    // The person chosen is not the supplier for whom the fixture sets a city, so one is typed
    // before the header is checked on entering the grid.
    d.digita(QStringLiteral("edtcidade_fornecedor"), QStringLiteral("CAMPINAS"));
    entraGrade(*j);
    // Set straight in the dataset, as the text that F4 must hand to the product lookup.
    itens(*j).fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("PARA PROCURAR"));
    QTest::keyClick(j->tabela(0), Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(consulta.texto_recebido.toStdString(), "PARA PROCURAR");
    EXPECT_EQ(itens(*j).fieldByName("PRODUTO").asInteger(), 25);
    EXPECT_EQ(campo(*j, "CODIGO_BARRA").toStdString(), "25");
    EXPECT_EQ(campo(*j, "DESCRICAO_PRODUTO").toStdString(), "PORCA");
    EXPECT_TRUE(permite_gravar_tela);  // the window's own rights again
    // A value left over from elsewhere: F3 must clear it, so that the registration does not open
    // on product 9.
    produto_selecionado = 9;
    QTest::keyClick(j->tabela(0), Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(produto_selecionado, 0);
    // The title is shared between windows, so it must be this window's again after the
    // registration closes.
    EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
    messages().answers = {true};
    j->reject();

    guardaPedido(9);
    guardaItemPedido(9, 1, 31, 1, 1);
    auto k = abrePedido(9);
    entraGrade(*k);
    k->tabela(0)->setCurrentIndex(k->tabela(0)->model()->index(0, 0));
    QTest::keyClick(k->tabela(0), Qt::Key_F4);
    // The count is still the one from the first window, so F4 opened nothing in an order that is
    // only being consulted, and its product stays 31.
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(itens(*k).fieldByName("PRODUTO").asInteger(), 31);
}

}  // namespace pedido_compra_itens
}  // namespace zx::test

namespace zx::test {
namespace pedido_compra_itens {

TEST_F(PedidoCompraItensTest, TeclasEColunasDaJanela) {
    // F3 in the supplier's code opens the person registration on no one.
    int fornecedorEntregue = -1;
    // Both variables start with values the test does not accept, so a registration that never
    // opens cannot pass.
    bool cadastraEntregue = true;
    // The globals are copied while the registration is open, because what matters is what it
    // receives and not what they hold afterwards.
    TelaQueResponde pessoa(QStringLiteral("frmcad_pessoa"), [&] {
        fornecedorEntregue = fornecedor_selecionado;
        cadastraEntregue = cadastra_fornecedor;
    });
    // Leftovers from another window, which F3 must replace with no person and no supplier
    // registration.
    fornecedor_selecionado = 5;
    cadastra_fornecedor = true;
    auto j = abrePedido();
    Driver d(j.get());
    d.foca(QStringLiteral("edtfornecedor"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(pessoa.aberturas, 1);
    EXPECT_EQ(fornecedorEntregue, 0);
    EXPECT_FALSE(cadastraEntregue);
    // Enter in "R$ Frete" goes to "Gravar".
    d.foca(QStringLiteral("edtvalor_frete"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado().toStdString(), "btngravar");
    // The customer's order number shows only when purchases are listed against sales items.
    EXPECT_TRUE(j->tabela(0)->isColumnHidden(11));
    // Enter on the quantity of an empty last item leaves for the discount.
    fornecedorValido(*j);
    entraGrade(*j);
    // Enter on the empty quantity of a row without a product ends the typing of items and leads
    // out of the grid.
    digitaCelula(*j, 4, QString());
    EXPECT_EQ(d.focado().toStdString(), "edtvalor_desconto");
    messages().answers = {true};
    j->reject();

    // The setting is changed after the first window is closed, and a second one is opened to
    // follow it.
    empresa("LISTAR_COMPRA_ITEM_VENDA = '2'");
    auto k = abrePedido();
    EXPECT_FALSE(k->tabela(0)->isColumnHidden(11));
}

}  // namespace pedido_compra_itens
}  // namespace zx::test

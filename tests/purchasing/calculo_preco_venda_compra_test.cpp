// The sale-price calculation of a purchase invoice: the invoice it opens on, the landed cost
// and the three linked entries of the grid, the save with and without the products, and the
// list and labels of the changed prices.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/calculo_preco_venda_compra.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_nota_fiscal_compra_calculo_preco_venda.h"
#include "support/etiquetas_gravadas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

const QString kTela = QString::fromLatin1(kTelaCalculoPrecoVendaCompra);
enum {
    cProduto,
    cCodigo,
    cDescricao,
    cUnidade,
    cQuantidade,
    cCusto,
    cTotal,
    cUltimo,
    cVenda,
    cLucro,
    cReajuste
};

QString atencao(const QString& t) {
    return QStringLiteral("Atenção: ") + t;
}
QString confirmacao(const QString& t) {
    return QStringLiteral("Confirmação: ") + t;
}

const QString kPendente = QStringLiteral(
    "A Referida Nota Fiscal se encontra Pendente. Somente é possível Calcular Preço de Venda das "
    "Notas com Status Lançado");
const QString kAtualiza = QStringLiteral("Desejas Atualizar o Preço de Venda dos Produtos ?");
const QString kSemProdutos =
    QStringLiteral("Não Existem Produtos com o Preço de Venda ALterado. Verifique...");

class CalculoPrecoVendaTest : public test::NotaCompraTest {
protected:
    void SetUp() override {
        test::NotaCompraTest::SetUp();
        registra_tela_calculo_preco_venda_compra();
        forms::impressora_relatorios = {};
    }
    void TearDown() override {
        forms::impressora_relatorios = {};
        etiquetas_produto_entregues.clear();
        test::NotaCompraTest::TearDown();
    }

    std::unique_ptr<QDialog> abreJanela() {
        auto j = criaTela(kTela);
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }

    void produto(int codigo, const char* descricao, double venda, double custo) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, "
            "DESCRICAO, UNIDADE_PRODUTO, UNIDADE, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, "
            "CUSTO_MEDIO, PRECO_VENDA) "
            "VALUES (1, " +
            std::to_string(codigo) + ", '1', '1', '" + descricao + "', 'UN', 'UN', '1', 0, " +
            std::to_string(custo) + ", 0, " + std::to_string(venda) + ")");
    }

    // A stored item with its prices (and any other columns) written after the database's own;
    // its margin and adjustment agree with the price, over the unit value as its cost.
    void item(int numero, int seq, int produto, double quantidade, double valor, double anterior,
              double venda, const std::string& outras = {}) {
        guardaItem(numero, seq, produto, quantidade, valor, "Lançada");
        const bool proprias = outras.find("PERCENTUAL_") != std::string::npos;
        executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA_ANTERIOR = " +
                std::to_string(anterior) + ", PRECO_VENDA = " + std::to_string(venda) +
                (proprias ? std::string()
                          : ", PERCENTUAL_LUCRO = " +
                                std::to_string(compras::lucro_sobre_custo(venda, valor)) +
                                ", PERCENTUAL_REAJUSTE = " +
                                std::to_string(compras::reajuste_sobre_anterior(venda, anterior))) +
                ", "
                "PRECO_VENDA_ATUALIZADO = '1', DESCRICAO_PRODUTO = (SELECT DESCRICAO FROM "
                "CAD_PRODUTO WHERE EMPRESA = 1 "
                "AND CADASTRO = " +
                std::to_string(produto) + ")" + (outras.empty() ? "" : ", " + outras) +
                " WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero) +
                " AND SEQ = " + std::to_string(seq));
    }

    static QTableView* grade(QDialog* j) {
        return j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"));
    }
    static QString celula(QDialog* j, int linha, int coluna) {
        return grade(j)->model()->index(linha, coluna).data().toString();
    }
    static QStringList precos(QDialog* j) {
        QStringList l;
        for (int r = 0; r < grade(j)->model()->rowCount(); ++r) {
            l << QStringLiteral("%1|%2|%3|%4")
                     .arg(celula(j, r, cCusto), celula(j, r, cVenda), celula(j, r, cLucro),
                          celula(j, r, cReajuste));
        }
        return l;
    }
    // A cell typed as the user does; `sai` leaves the row for another.
    static void digita(QDialog* j, int linha, int coluna, const QString& texto, bool sai = true) {
        QTableView* g = grade(j);
        g->setCurrentIndex(g->model()->index(linha, coluna));
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
        if (sai) {
            g->setCurrentIndex(g->model()->index(linha == 0 ? 1 : 0, coluna));
        }
    }
    // "Gravar" clicked: the button takes the focus as a click gives it.
    static void grava(Driver& d) {
        d.foca(QStringLiteral("btngravar"));
        d.clica(QStringLiteral("btngravar"));
    }
    void dataCalculo(Driver& d, const QString& data = QStringLiteral("15/03/2026")) {
        d.digita(QStringLiteral("edtdata_calculo"), data);
    }
    QString telaDe(const char* nome) {
        return linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '%1'")
                          .arg(QLatin1String(nome)))
            .value(0);
    }
};

// The company's latest invoice opens, or an empty header when it has none; the numbers step
// through every invoice whatever its status, and a number typed that is not stored opens the
// latest again.
TEST_F(CalculoPrecoVendaTest, OpensOnTheLatestInvoiceAndStepsThroughTheStoredOnes) {
    {
        auto j = abreJanela();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
        EXPECT_EQ(grade(j.get())->model()->rowCount(), 0);
    }
    guardaNota(5, 105, "1", "Lançada");
    guardaNota(9, 109, "1", "Pendente");
    guardaNota(7, 107, "1", "Cancelada");
    item(7, 1, kProduto1, 2, 10, 0, 0);
    auto j = abreJanela();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("9"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nota_fiscal")), QStringLiteral("109"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("DISTRIBUIDORA NORTE"));
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("Pendente"));
    d.foca(QStringLiteral("edtnumero"));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    EXPECT_EQ(grade(j.get())->model()->rowCount(), 1);
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    d.clica(QStringLiteral("btnAnterior"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    d.clica(QStringLiteral("btnProximo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdata_calculo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nota_fiscal")), QStringLiteral("105"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtdata_calculo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("9"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// F11 hands the invoice shown to the purchase invoice window; F4 in the number looks an
// invoice up and opens the one chosen; Ctrl+H opens the audit lookup on the invoice's key.
TEST_F(CalculoPrecoVendaTest, KeysOpenThePurchaseInvoiceTheLookupAndTheAudit) {
    guardaNota(5, 105, "1", "Lançada");
    guardaNota(9, 109, "1", "Lançada");
    int entregue = 0;
    test::TelaQueResponde nota(QStringLiteral("frmmov_nota_fiscal_compra"),
                               [&] { entregue = numero_documento; });
    test::TelaSubstituta consulta(QStringLiteral("frmcons_nota_fiscal_compra"), 5);
    QString filtro;
    test::TelaQueResponde historico(QStringLiteral("frmcons_historico_sistema"),
                                    [&] { filtro = filtro_relatorio; });
    auto j = abreJanela();
    Driver d(j.get());
    d.tecla(Qt::Key_F11);
    EXPECT_EQ(nota.aberturas, 1);
    EXPECT_EQ(entregue, 9);
    EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
    d.foca(QStringLiteral("edtnumero"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("9"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_nota_fiscal")), QStringLiteral("105"));
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(historico.aberturas, 1);
    EXPECT_TRUE(filtro.contains(QStringLiteral("[NUMERO] = [5]"))) << filtro.toStdString();
}

// "R$ Custo" is the unit value (a discounted line: total over quantity) plus the five shares
// less the two discounts, to three decimals; a discounted line of no quantity counts its
// value as 0. The invoice margin compares the two totals.
TEST_F(CalculoPrecoVendaTest, LandedCostAddsTheSharesAndADiscountedLineStartsFromItsTotal) {
    struct Caso {
        const char* nome;
        double quantidade, valor;
        std::string outras;
        const char* custo;
    } const casos[] = {
        {"freight and invoice discount", 2, 10,
         "VALOR_FRETE_RATEADO = 1.2346, VALOR_DESCONTO_NOTA_RATEADO = 0.5", "10,735"},
        {"every share", 1, 10,
         "VALOR_CONHEC_FRETE_RATEADO = 1, VALOR_DESPESA_RATEADO = 2, VALOR_IPI_RATEADO = 3, "
         "VALOR_SUBSTITUICAO_RATEADO = 4, VALOR_DESCONTO_PRODUTO_RATEADO = 0.25",
         "19,750"},
        {"line discount", 4, 10, "VALOR_DESCONTO = 4, TOTAL = 36", "9,000"},
        {"discount without quantity", 0, 10,
         "VALOR_DESCONTO = 4, TOTAL = 36, VALOR_FRETE_RATEADO = 1", "1,000"},
    };
    guardaNota(1, 101, "1", "Lançada");
    int seq = 0;
    for (const Caso& c : casos) {
        item(1, ++seq, kProduto1, c.quantidade, c.valor, 0, 0, c.outras);
    }
    auto j = abreJanela();
    for (int i = 0; i < seq; ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(celula(j.get(), i, cCusto), QString::fromUtf8(casos[i].custo));
    }
    // Cost totals start from VALOR: 2 x 10.7346 + 1 x 19.75 + 4 x 10 = 81.2192; sale 0.
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QStringLiteral("0,000"));
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA = 20 WHERE SEQ = 1");
    d.clica(QStringLiteral("btnlimpar"));
    // Sale 2 x 20 = 40 against 81.2192: (40 - 81.2192) / 81.2192 x 100.
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QStringLiteral("-50,751"));
}

// Each of the three entries sets the other two: a margin over the cost, an adjustment over
// the last price; no margin or adjustment above 0 gives the price 0, and an adjustment typed
// while the price is 0 leaves it 0.
TEST_F(CalculoPrecoVendaTest, TheThreeEntriesFollowEachOther) {
    struct Caso {
        const char* nome;
        double venda;  // the price before typing
        int coluna;
        const char* texto;
        const char* esperado;  // custo|venda|lucro|reajuste
    } const casos[] = {
        {"margin", 11, cLucro, "50", "10,000|15,00|50,00|25,00"},
        {"margin with decimals", 11, cLucro, "50,5", "10,000|15,05|50,50|25,42"},
        {"no margin", 11, cLucro, "0", "10,000|0,00|0,00|0,00"},
        {"negative margin", 11, cLucro, "-5", "10,000|0,00|-5,00|0,00"},
        {"price", 11, cVenda, "13", "10,000|13,00|30,00|8,33"},
        {"adjustment", 11, cReajuste, "10", "10,000|13,20|32,00|10,00"},
        {"adjustment on a price of 0", 0, cReajuste, "10", "10,000|0,00|0,00|10,00"},
        {"not a number", 11, cLucro, "abc", "10,000|11,00|10,00|-8,33"},
    };
    guardaNota(1, 101, "1", "Lançada");
    auto j = abreJanela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA");
        item(1, 1, kProduto1, 1, 10, 12, c.venda);
        item(1, 2, kProduto2, 1, 10, 12, 12);
        Driver d(j.get());
        d.clica(QStringLiteral("btnlimpar"));
        digita(j.get(), 0, c.coluna, QString::fromUtf8(c.texto));
        EXPECT_EQ(precos(j.get()).value(0), QString::fromUtf8(c.esperado));
        const QStringList m = test::mensagens();
        EXPECT_EQ(m.size(), QString::fromUtf8(c.texto) == QLatin1String("abc") ? 1 : 0)
            << m.join(u'\n').toStdString();
    }
}

// Stored prices and rates of more decimals than the grid shows: a cell opened and left as it was
// changes neither itself nor the two entries that follow it, and the save writes them as stored;
// a price typed is taken at two decimals.
TEST_F(CalculoPrecoVendaTest, CellsLeftAsTheyWereKeepTheStoredValues) {
    guardaNota(1, 101, "1", "Lançada");
    const std::string guardados = "PERCENTUAL_LUCRO = 1.23456, PERCENTUAL_REAJUSTE = -15.625";
    item(1, 1, kProduto1, 1, 10, 12, 10.125, guardados);
    item(1, 2, kProduto2, 1, 10, 12, 10.125, guardados);
    auto j = abreJanela();
    Driver d(j.get());
    dataCalculo(d);
    auto* modelo = grade(j.get())->model();
    const struct {
        const char* caso;
        int linha;
        int coluna;
        const char* digitado;  // none: the editor's own text given back
    } passos[] = {
        {"price left", 0, cVenda, nullptr},
        {"margin left", 0, cLucro, nullptr},
        {"adjustment left", 0, cReajuste, nullptr},
        {"price typed", 1, cVenda, "13,456"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.caso);
        const QModelIndex celula = modelo->index(p.linha, p.coluna);
        digita(j.get(), p.linha, p.coluna,
               p.digitado ? QString::fromLatin1(p.digitado)
                          : modelo->data(celula, Qt::EditRole).toString());
    }
    grava(d);
    EXPECT_EQ(test::mensagens(), QStringList());
    db::Statement st(banco(), "SELECT PRECO_VENDA, PERCENTUAL_LUCRO, PERCENTUAL_REAJUSTE FROM "
                              "MOV_IT_NOTA_FISCAL_COMPRA ORDER BY SEQ");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 10.125);
    EXPECT_DOUBLE_EQ(st.field(1).asDouble(), 1.23456);
    EXPECT_DOUBLE_EQ(st.field(2).asDouble(), -15.625);
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 13.46);
    EXPECT_DOUBLE_EQ(st.field(1).asDouble(), 34.6);
}

// "Gravar" wants a calculation date and an invoice that is not "Pendente"; any other status
// goes. Without the company's switch, or with "Não", only the date and the items' price
// columns are written: the products stay and so does the item's updated flag.
TEST_F(CalculoPrecoVendaTest, SaveChecksDateAndStatusAndWithoutProductsWritesOnlyTheInvoice) {
    produto(40, "MARTELO", 12, 8);
    guardaNota(1, 101, "1", "Pendente");
    item(1, 1, 40, 1, 10, 12, 12);
    item(1, 2, kProduto2, 1, 10, 12, 12);
    const QStringList produtoAntes = linhas(QStringLiteral(
        "SELECT PRECO_VENDA, PRECO_CUSTO, PERCENTUAL_LUCRO FROM CAD_PRODUTO WHERE CADASTRO = 40"));
    auto j = abreJanela();
    Driver d(j.get());
    // Entering the date field puts today's in.
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_calculo")),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    grava(d);
    EXPECT_EQ(test::mensagens(), QStringList{atencao(kPendente)});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_calculo"));
    dataCalculo(d, QStringLiteral("31/02/2026"));
    grava(d);
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao(QStringLiteral(
                  "Data do Cálculo da Nota Fiscal não Informado ou Inexistente. Verifique..."))});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_calculo"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_CALCULO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("<null>")});

    for (const char* status : {"Lançada", "Cancelada"}) {
        for (const bool chave : {false, true}) {
            SCOPED_TRACE(std::string(status) +
                         (chave ? " switch on, answered Não" : " switch off"));
            executa(
                std::string("UPDATE MOV_NOTA_FISCAL_COMPRA SET DATA_CALCULO = NULL, STATUS = '") +
                status + "'");
            executa(
                "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA = 12, PERCENTUAL_LUCRO = 0, "
                "PERCENTUAL_REAJUSTE = 0");
            empresa(chave ? "ATUALIZA_PRECO_CALCULO_NOTA = '2'"
                          : "ATUALIZA_PRECO_CALCULO_NOTA = '1'");
            d.clica(QStringLiteral("btnlimpar"));
            dataCalculo(d);
            digita(j.get(), 0, cLucro, QStringLiteral("50"));
            test::messages().answers = {false};
            grava(d);
            EXPECT_EQ(test::mensagens(),
                      chave ? QStringList{confirmacao(kAtualiza)} : QStringList());
            EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_CALCULO FROM MOV_NOTA_FISCAL_COMPRA")),
                      QStringList{QStringLiteral("2026-03-15")});
            EXPECT_EQ(linhas(QStringLiteral(
                          "SELECT PRECO_VENDA, PERCENTUAL_LUCRO, PERCENTUAL_REAJUSTE, "
                          "PRECO_VENDA_ATUALIZADO FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY SEQ")),
                      (QStringList{QStringLiteral("15|50|25|1"), QStringLiteral("12|0|0|1")}));
            EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_VENDA, PRECO_CUSTO, PERCENTUAL_LUCRO "
                                            "FROM CAD_PRODUTO WHERE CADASTRO = 40")),
                      produtoAntes);
        }
    }
}

// With the products updated: a product without a cost takes the invoice's and its margin over
// it, one with a cost keeps it and is measured against it, an unchanged price leaves its
// product alone, and a price of 0 is never given to a product: the line keeps it and is named.
// The products' audit rows are filed under the product registration, the invoice's under this
// window; the products' row hashes are written.
TEST_F(CalculoPrecoVendaTest, SaveWritesTheNewPricesIntoTheProductsButNeverAPriceOfZero) {
    produto(40, "MARTELO", 12, 0);
    produto(41, "SERROTE", 20, 16);
    produto(42, "ALICATE", 30, 25);
    produto(43, "FORMAO", 9, 7);
    guardaNota(1, 101, "1", "Lançada");
    item(1, 1, 40, 1, 10, 12, 12);
    item(1, 2, 41, 1, 18, 20, 20);
    item(1, 3, 42, 1, 25, 30, 30);
    item(1, 4, 43, 1, 7, 9, 9);
    // The costs as the products hold them once the invoice went in.
    executa("UPDATE CAD_PRODUTO SET PRECO_CUSTO = 0 WHERE CADASTRO = 40");
    executa("UPDATE CAD_PRODUTO SET PRECO_CUSTO = 16 WHERE CADASTRO = 41");
    const QStringList intocados =
        linhas(QStringLiteral("SELECT CADASTRO, PRECO_VENDA, PRECO_CUSTO, PERCENTUAL_LUCRO FROM "
                              "CAD_PRODUTO WHERE CADASTRO IN (42, 43) ORDER BY 1"));
    empresa("ATUALIZA_PRECO_CALCULO_NOTA = '2'");
    auto j = abreJanela();
    Driver d(j.get());
    dataCalculo(d);
    digita(j.get(), 0, cLucro, QStringLiteral("50"));      // 15,00 over the invoice cost 10
    digita(j.get(), 1, cVenda, QStringLiteral("24"));      // margin against the kept cost 16
    digita(j.get(), 2, cVenda, QStringLiteral("30,001"));  // the same price to the cent
    digita(j.get(), 3, cLucro, QStringLiteral("0"));       // price 0
    test::messages().answers = {true};
    grava(d);
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_EQ(m[0], confirmacao(kAtualiza));
    EXPECT_EQ(m[1], atencao(QStringLiteral(
                        "O Preço de Venda dos Produtos abaixo não foi Atualizado por estar Zerado. "
                        "Verifique...\r\r43 - FORMAO")));
    // (The database itself moves a product's cost with its purchases; the margin is the window's.)
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT CADASTRO, PRECO_VENDA, PERCENTUAL_LUCRO FROM CAD_PRODUTO "
                              "WHERE CADASTRO IN (40, 41) ORDER BY CADASTRO")),
        (QStringList{QStringLiteral("40|15|50"), QStringLiteral("41|24|50")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO = 40")),
              QStringList{QStringLiteral("10")});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, PRECO_VENDA, PRECO_CUSTO, PERCENTUAL_LUCRO FROM CAD_PRODUTO "
                  "WHERE CADASTRO IN (42, 43) ORDER BY 1")),
              intocados);
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, PRECO_VENDA, PRECO_VENDA_ATUALIZADO FROM MOV_IT_NOTA_FISCAL_COMPRA "
                  "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|15|2"), QStringLiteral("2|24|2"),
                           QStringLiteral("3|30|1"), QStringLiteral("4|0|1")}));
    const QString produtoTela = telaDe("frmcad_produto");
    const QString propria = telaDe("frmmov_nota_fiscal_compra_calculo_preco_venda");
    EXPECT_EQ(linhasHistorico(QStringLiteral(
                  "SELECT NOME_TABELA, TELA_SISTEMA FROM HISTORICO_SISTEMA ORDER BY NUMERO")),
              (QStringList{QStringLiteral("CAD_PRODUTO|") + produtoTela,
                           QStringLiteral("CAD_PRODUTO|") + produtoTela,
                           QStringLiteral("MOV_NOTA_FISCAL_COMPRA|") + propria}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO WHERE CADASTRO IN (40, 41) "
                                    "AND HASH_MD5 IS NOT NULL")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
}

// The item row still being typed when "Gravar" is clicked is dropped; one left is kept.
TEST_F(CalculoPrecoVendaTest, TheRowStillBeingTypedIsDroppedBySave) {
    guardaNota(1, 101, "1", "Lançada");
    item(1, 1, kProduto1, 1, 10, 12, 12);
    item(1, 2, kProduto2, 1, 10, 12, 12);
    auto j = abreJanela();
    Driver d(j.get());
    dataCalculo(d);
    digita(j.get(), 0, cVenda, QStringLiteral("14"));
    digita(j.get(), 1, cVenda, QStringLiteral("16"), false);
    d.foca(QStringLiteral("btngravar"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT PRECO_VENDA FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY SEQ")),
        (QStringList{QStringLiteral("14"), QStringLiteral("12")}));
}

// A product the database refuses undoes the whole save: the products written before it, the
// invoice's date and prices, and the audit rows.
TEST_F(CalculoPrecoVendaTest, AProductRefusedByTheDatabaseRollsEverythingBack) {
    produto(40, "MARTELO", 12, 8);
    produto(41, "SERROTE", 20, 16);
    executa("CREATE EXCEPTION E_PRODUTO_TRAVADO 'Produto travado'");
    executa(
        "CREATE TRIGGER T_PRODUTO_TRAVADO FOR CAD_PRODUTO BEFORE UPDATE AS BEGIN "
        "IF (NEW.CADASTRO = 41 AND NEW.PRECO_VENDA <> OLD.PRECO_VENDA) THEN EXCEPTION "
        "E_PRODUTO_TRAVADO; END");
    guardaNota(1, 101, "1", "Lançada");
    item(1, 1, 40, 1, 10, 12, 12);
    item(1, 2, 41, 1, 18, 20, 20);
    empresa("ATUALIZA_PRECO_CALCULO_NOTA = '2'");
    auto j = abreJanela();
    Driver d(j.get());
    dataCalculo(d);
    digita(j.get(), 0, cVenda, QStringLiteral("15"));
    digita(j.get(), 1, cVenda, QStringLiteral("25"));
    test::messages().answers = {true};
    grava(d);
    const QStringList m = test::mensagens();
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m[0], confirmacao(kAtualiza));
    EXPECT_TRUE(m.join(u'\n').contains(QStringLiteral("Produto travado")))
        << m.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, PRECO_VENDA FROM CAD_PRODUTO WHERE CADASTRO >= 40 ORDER BY 1")),
              (QStringList{QStringLiteral("40|12"), QStringLiteral("41|20")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_CALCULO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("<null>")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_VENDA, PRECO_VENDA_ATUALIZADO FROM "
                                    "MOV_IT_NOTA_FISCAL_COMPRA ORDER BY SEQ")),
              (QStringList{QStringLiteral("12|1"), QStringLiteral("20|1")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    EXPECT_FALSE(dm->Firebird.defaultTransaction().active());
    // What was typed is still there for another try.
    EXPECT_EQ(celula(j.get(), 1, cVenda), QStringLiteral("25,00"));
}

// Another workstation changing the invoice stops the save with the database's error: what was
// typed goes and the focus is on the number.
TEST_F(CalculoPrecoVendaTest, AnInvoiceHeldElsewhereStopsTheSaveAndDropsWhatWasTyped) {
    guardaNota(1, 101, "1", "Lançada");
    item(1, 1, kProduto1, 1, 10, 12, 12);
    auto j = abreJanela();
    Driver d(j.get());
    dataCalculo(d);
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    {
        db::Transaction t(outra);
        t.start();
        outra.executeImmediate(
            "UPDATE MOV_NOTA_FISCAL_COMPRA SET OBSERVACAO = 'X' WHERE NUMERO = 1", &t);
        d.foca(QStringLiteral("btngravar"));
        EXPECT_THROW(d.clica(QStringLiteral("btngravar")), db::Error);
        t.rollback();
    }
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_calculo")), QStringLiteral("//"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_CALCULO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("<null>")});
    // Free again, the invoice saves.
    dataCalculo(d);
    grava(d);
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_CALCULO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("2026-03-15")});
}

// Stepping to another invoice or "Limpar" drops unsaved prices without a word; only closing
// the window asks, and "Não" keeps it open with them.
TEST_F(CalculoPrecoVendaTest, NavigationAndLimparDropUnsavedPricesAndOnlyClosingAsks) {
    guardaNota(1, 101, "1", "Lançada");
    guardaNota(2, 102, "1", "Lançada");
    item(1, 1, kProduto1, 1, 10, 12, 12);
    item(2, 1, kProduto1, 1, 10, 12, 12);
    auto j = abreJanela();
    Driver d(j.get());
    for (const char* acao : {"btnAnterior", "btnlimpar"}) {
        SCOPED_TRACE(acao);
        digita(j.get(), 0, cVenda, QStringLiteral("19"), false);
        d.clica(QString::fromLatin1(acao));
        EXPECT_EQ(test::mensagens(), QStringList());
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(celula(j.get(), 0, cVenda), QStringLiteral("12,00"));
    }
    digita(j.get(), 0, cVenda, QStringLiteral("19"));
    test::messages().answers = {false};
    d.clica(QStringLiteral("btnsair"));
    EXPECT_EQ(test::mensagens(),
              QStringList{confirmacao(
                  QStringLiteral("O Sistema Detectou que os Dados da Nota Fiscal de Compra foram "
                                 "Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as "
                                 "Alterações ?"))});
    EXPECT_TRUE(j->isVisible());
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnsair"));
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT PRECO_VENDA FROM MOV_IT_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("12")});
}

// With a minimum margin of 20 a "Lançada" invoice draws a line at 19.99 in red and one at
// 20.00 as usual; a "Pendente" invoice draws nothing red.
TEST_F(CalculoPrecoVendaTest, LinesUnderTheMinimumMarginOfAPostedInvoiceAreRed) {
    empresa("PERCENTUAL_MINIMO_LUCRO_PROD = 20");
    for (const char* status : {"Lançada", "Pendente"}) {
        SCOPED_TRACE(status);
        executa("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA");
        executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA");
        guardaNota(1, 101, "1", status);
        item(1, 1, kProduto1, 1, 10, 12, 12);
        item(1, 2, kProduto2, 1, 10, 12, 12);
        executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PERCENTUAL_LUCRO = 19.99 WHERE SEQ = 1");
        executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PERCENTUAL_LUCRO = 20 WHERE SEQ = 2");
        auto j = abreJanela();
        const auto cor = [&](int linha) {
            return grade(j.get())
                ->model()
                ->index(linha, cDescricao)
                .data(Qt::ForegroundRole)
                .value<QColor>();
        };
        EXPECT_EQ(cor(0), std::string(status) == "Lançada" ? QColor(Qt::red) : QColor());
        EXPECT_EQ(cor(1), QColor());
    }
}

// The list of the changed prices, or of all the items, read back from its PDF; none changed:
// the message. Both read the stored items.
TEST_F(CalculoPrecoVendaTest, PriceListsPrintTheChangedOrAllItems) {
    executa(
        "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO', ENDERECO = 'RUA UM', FONE_01 = "
        "'4733330000'");
    produto(40, "MARTELO", 12, 8);
    produto(41, "SERROTE", 20, 16);
    guardaNota(1, 101, "1", "Lançada", ", DATA_CALCULO", ", '2026-03-15'");
    item(1, 1, 40, 1, 10, 12, 12);
    item(1, 2, 41, 1, 18, 20, 20);
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("lista.pdf"));
    auto j = abreJanela();
    Driver d(j.get());
    const auto imprime = [&](std::vector<bool> respostas) {
        QFile::remove(forms::impressora_relatorios.outputFile);
        test::messages().answers.assign(respostas.begin(), respostas.end());
        test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& p) {
                             EXPECT_FALSE(p.habilitado(QStringLiteral("cbdos")));
                             p.clica(QStringLiteral("rbImpressora"));
                             p.clica(QStringLiteral("btnok"));
                         }});
        return QFile::exists(forms::impressora_relatorios.outputFile)
                   ? report::testing::pdfText(forms::impressora_relatorios.outputFile)
                   : QString();
    };
    EXPECT_EQ(imprime({true}), QString());
    EXPECT_EQ(test::mensagens(),
              (QStringList{confirmacao(QStringLiteral(
                               "Desejas Imprimir a Lista da Alteração do Preço dos Produtos ?")),
                           atencao(kSemProdutos)}));
    QString todos = imprime({false, true});
    EXPECT_TRUE(
        todos.contains(QStringLiteral("Lista da Alteração do Preço dos Produtos de 15/03/2026")))
        << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("MARTELO")));
    EXPECT_TRUE(todos.contains(QStringLiteral("SERROTE")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Total ==>")));
    for (const char* rotulo : {"Data:", "Hora:", "Página:"}) {
        EXPECT_TRUE(todos.contains(QString::fromUtf8(rotulo))) << rotulo;
        EXPECT_FALSE(todos.contains(QString::fromUtf8(rotulo).replace(u':', QStringLiteral("..:"))))
            << rotulo;
    }
    EXPECT_TRUE(todos.contains(QStringLiteral("RUA UM"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("Fone: 4733330000")));
    test::mensagens();
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA = 23.5 WHERE SEQ = 2");
    const QString mudados = imprime({true});
    EXPECT_TRUE(mudados.contains(QStringLiteral("SERROTE")));
    EXPECT_TRUE(mudados.contains(QStringLiteral("23,50")));
    EXPECT_FALSE(mudados.contains(QStringLiteral("MARTELO"))) << mudados.toStdString();
}

// Labels of the changed prices through the report library: rows of the model's columns (six
// at most) each ended by the closing call, a line's labels by its quantity or, with the
// company's switch, its boxes; a model of no column is refused before anything prints.
TEST_F(CalculoPrecoVendaTest, LabelsGoInRowsOfTheModelsColumnsEachClosed) {
    test::EtiquetasGravadas gravadas;
    executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO', CNPJ_CPF = '12.345.678/0001-95'");
    const char* nomes[] = {"ARRUELA", "BROCA", "CHAVE", "DISCO", "ESPATULA", "FITA", "GRAMPO"};
    guardaNota(1, 101, "1", "Lançada");
    for (int p = 0; p < 7; ++p) {
        produto(50 + p, nomes[p], 10, 5);
        item(1, p + 1, 50 + p, 1, 5, 10, 11 + p);
    }
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET CODIGO_BARRA = 'B' || PRODUTO");
    executa(
        "UPDATE CAD_PRODUTO SET UNIDADE_CALCULO = 'KG', PRECO_UNIDADE_CALCULO = 20 WHERE CADASTRO "
        "= 56");
    executa(
        "INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
        "PORTA_COMUNICACAO, INATIVO) "
        "VALUES (1, 1, 'GONDOLA', 3, '/dev/lp0', '1')");
    auto j = abreJanela();
    Driver d(j.get());
    const auto etiquetas = [&] {
        test::messages().answers = {true};
        d.clica(QStringLiteral("btnetiqueta"));
        return gravadas.chamadas();
    };
    const QString fecha =
        QStringLiteral("|12.345.678/0001-95|GONDOLA|/dev/lp0|0|0||||||0.00|1||0.00");
    const auto rotulo = [](int coluna, int produto, const char* nome, double preco,
                           const char* unidade = "", double precoUnidade = 0) {
        return QStringLiteral(
                   "COMERCIAL "
                   "MODELO|12.345.678/0001-95|GONDOLA|/dev/lp0|%1|%2|B%2|%3||||%4|0|%5|%6")
            .arg(coluna)
            .arg(produto)
            .arg(QLatin1String(nome))
            .arg(preco, 0, 'f', 2)
            .arg(QLatin1String(unidade))
            .arg(precoUnidade, 0, 'f', 2);
    };
    QStringList chamadas = etiquetas();
    EXPECT_EQ(
        test::mensagens(),
        QStringList{confirmacao(QStringLiteral("Deseja imprimir as etiquetas dos produtos?"))});
    EXPECT_EQ(chamadas, (QStringList{rotulo(1, 50, "ARRUELA", 11), rotulo(2, 51, "BROCA", 12),
                                     rotulo(3, 52, "CHAVE", 13), fecha, rotulo(1, 53, "DISCO", 14),
                                     rotulo(2, 54, "ESPATULA", 15), rotulo(3, 55, "FITA", 16),
                                     fecha, rotulo(1, 56, "GRAMPO", 17, "KG", 20), fecha}));

    // Eight columns: six a row. Two lines of 4 units each.
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 8");
    executa(
        "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA = PRECO_VENDA_ANTERIOR WHERE SEQ > 2");
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET QUANTIDADE = 4 WHERE SEQ <= 2");
    chamadas = etiquetas();
    test::mensagens();
    EXPECT_EQ(chamadas,
              (QStringList{rotulo(1, 50, "ARRUELA", 11), rotulo(2, 50, "ARRUELA", 11),
                           rotulo(3, 50, "ARRUELA", 11), rotulo(4, 50, "ARRUELA", 11),
                           rotulo(5, 51, "BROCA", 12), rotulo(6, 51, "BROCA", 12), fecha,
                           rotulo(1, 51, "BROCA", 12), rotulo(2, 51, "BROCA", 12), fecha}));

    // Counted by boxes: 3 boxes give 3 labels, a line without boxes its quantity.
    empresa("IMPRIME_QTD_CAIXA_ETIQUETA = '2'");
    executa(
        "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET QUANTIDADE = 36, QUANTIDADE_CAIXA = 3 WHERE SEQ = 1");
    executa(
        "UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET QUANTIDADE = 2, QUANTIDADE_CAIXA = 0 WHERE SEQ = 2");
    chamadas = etiquetas();
    test::mensagens();
    EXPECT_EQ(chamadas, (QStringList{rotulo(1, 50, "ARRUELA", 11), rotulo(2, 50, "ARRUELA", 11),
                                     rotulo(3, 50, "ARRUELA", 11), rotulo(4, 51, "BROCA", 12),
                                     rotulo(5, 51, "BROCA", 12), fecha}));

    // No column: refused, nothing printed.
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 0");
    chamadas = etiquetas();
    EXPECT_EQ(chamadas, QStringList());
    EXPECT_EQ(
        test::mensagens(),
        (QStringList{confirmacao(QStringLiteral("Deseja imprimir as etiquetas dos produtos?")),
                     atencao(QStringLiteral(
                         "Quantidade de Etiquetas por Linha do Modelo da Etiqueta GONDOLA não "
                         "Informado ou Inválido. Verifique..."))}));

    // No price changed: the message, nothing printed.
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 3");
    executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET PRECO_VENDA = PRECO_VENDA_ANTERIOR");
    chamadas = etiquetas();
    EXPECT_EQ(chamadas, QStringList());
    EXPECT_EQ(test::mensagens().value(1), atencao(kSemProdutos));
}

// The A4 9x3 model hands its rows to the product-label window instead, with the promotion
// price in force, the product's first barcode (or its code in 13 digits) and its shelf's name.
TEST_F(CalculoPrecoVendaTest, TheA4ModelHandsItsRowsToTheLabelWindow) {
    test::EtiquetasGravadas gravadas;
    produto(40, "MARTELO", 12, 8);
    produto(41, "SERROTE", 20, 16);
    executa(
        "UPDATE CAD_PRODUTO SET PRECO_PROMOCAO = 9.9, DATA_INICIAL_PRECO_PROMOCAO = CURRENT_DATE - "
        "1, "
        "DATA_FINAL_PRECO_PROMOCAO = CURRENT_DATE + 1, LOCALIZACAO_PRODUTO = 7 WHERE CADASTRO = "
        "40");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, "
        "40, 2, '7890000000024')");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, "
        "40, 1, '7891234567895')");
    executa("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 7, 'PRATELEIRA 7')");
    empresa(
        "PERMITE_VENDER_PRECO_PROMOCAO = '2', TIPO_TABELA_PRECO_PROMOCAO = "
        "'Utiliza o Preço de Promoção com Data de Validade'");
    guardaNota(1, 101, "1", "Lançada");
    item(1, 1, 40, 2.5, 8, 12, 14);
    item(1, 2, 41, 3, 16, 20, 22);
    executa(
        "INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
        "PORTA_COMUNICACAO, INATIVO) "
        "VALUES (1, 1, 'ETIQUETA A4 9X3', 3, '/dev/lp0', '1')");
    QStringList recebidas;
    test::TelaQueResponde tela(QStringLiteral("frmmov_emissao_etiqueta_produto"), [&] {
        for (const LinhaEtiquetaEntregue& l : etiquetas_produto_entregues) {
            recebidas << QStringList{l.produto,         l.codigo_barra,        l.descricao_produto,
                                     l.unidade_produto, l.localizacao_produto, l.quantidade,
                                     l.preco_venda}
                             .join(u'|');
        }
    });
    auto j = abreJanela();
    Driver d(j.get());
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnetiqueta"));
    EXPECT_EQ(tela.aberturas, 1);
    EXPECT_EQ(recebidas, (QStringList{QStringLiteral("40|7891234567895|MARTELO|UN|PRATELEIRA 7|2.5|9.90"),
                                      QStringLiteral("41|0000000000041|SERROTE|UN||3|22.00")}));
    EXPECT_EQ(gravadas.chamadas(), QStringList());
    EXPECT_TRUE(etiquetas_produto_entregues.empty());
}

}  // namespace
}  // namespace zx

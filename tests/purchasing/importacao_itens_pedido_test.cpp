// "Importar Produtos ( F12 )" of the purchase invoice window: the lines of a purchase order or a
// goods receipt appended through the invoice's line routines, and the sources' statuses written
// only with the invoice's save.
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>

namespace zx::test {
namespace importacao_itens_pedido {

using V = std::vector<std::pair<const char*, db::Value>>;

class ImportacaoItensPedidoTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The lambda reads tipo_escolhido_ when the dialog is answered, not when it is built, so
        // each f12 call can choose another kind.
        tipo_ = std::make_unique<TelaQueResponde>(QStringLiteral("frmmov_nota_fiscal_compra_importacao"),
                                                  [this] { texto_retorno = tipo_escolhido_; });
        // Both lookups share this answer. It copies the filter and supplier globals at the moment
        // the lookup opens, which is how a test sees what the window asked for, and then returns
        // the chosen number.
        const auto consulta = [this] {
            filtro_recebido_ = filtro_relatorio;
            fornecedor_recebido_ = fornecedor_selecionado;
            codigo_retorno = escolhido_;
        };
        pedidos_ = std::make_unique<TelaQueResponde>(QStringLiteral("frmcons_pedido_compra"), consulta);
        recebimentos_ = std::make_unique<TelaQueResponde>(QStringLiteral("frmcons_recebimento_mercadoria"), consulta);
    }
    void TearDown() override {
        tipo_.reset();
        pedidos_.reset();
        recebimentos_.reset();
        NotaCompraTest::TearDown();
    }

    // Writes the header straight into the dataset, without typing or leaving fields. It has to run
    // before f12, because the import looks at the invoice type and passes the supplier on to the
    // lookup.
    static void cabecalho(Tfrmmov_nota_fiscal_compra& j, const char* tipo = "Compra", const char* modelo = "55") {
        db::ClientDataSet& c = j.nota().cdsnota_fiscal_compra;
        for (auto [coluna, v] : V{{"TIPO_NOTA_FISCAL", tipo},
                                  {"FORNECEDOR", kFornecedor},
                                  {"NUMERO_NOTA_FISCAL", 123},
                                  {"SERIE_NOTA_FISCAL", "1"},
                                  {"NATUREZA_OPERACAO", "1.102.01"},
                                  {"MODELO_DOCUMENTO_FISCAL", modelo},
                                  {"EMISSAO", QDate::currentDate()},
                                  {"RECEBIMENTO", QDate::currentDate()}}) {
            c.fieldByName(coluna).setValue(v);
        }
    }
    // std::to_string writes six decimals, so 7.5 enters the SQL as 7.500000.
    void pedido(int numero, double despesa = 0, double desconto = 0) {
        executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, STATUS, VALOR_DESPESA, VALOR_DESCONTO) "
                "VALUES (1, " + std::to_string(numero) + ", 20, 'Pendente', " + std::to_string(despesa) + ", " +
                std::to_string(desconto) + ")");
    }
    void itemPedido(int numero, int seq, int produto, double quantidade, double valor, double icms = 0) {
        executa("INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
                "QUANTIDADE, VALOR, ALIQUOTA_ICMS, ALIQUOTA_IPI, STATUS, ITEM_CANCELADO) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) +
                ", 'DO PEDIDO', 'PC', " + std::to_string(quantidade) + ", " + std::to_string(valor) + ", " +
                std::to_string(icms) + ", 0, 'Pendente', 'Não')");
    }
    void recebimento(int numero) {
        executa("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES (1, " +
                std::to_string(numero) + ", 'Pendente', 20)");
    }
    // The box counts are text pasted unquoted into the SQL, so they must be valid SQL values. The
    // sales invoice number defaults to 555, series 1, which matters only when a test has already
    // stored that invoice.
    void itemRecebimento(int numero, int seq, int produto, const char* caixas, const char* por_caixa, double quantidade,
                         int nota = 555) {
        executa("INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE_CAIXA, "
                "UNIDADES_CAIXA, QUANTIDADE, NUMERO_NOTA_VENDA, SERIE_NOTA_VENDA) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) + ", " + caixas +
                ", " + por_caixa + ", " + std::to_string(quantidade) + ", " + std::to_string(nota) + ", 1)");
    }
    // F12 with the kind and the source the stand-ins answer; the messages shown.
    QStringList f12(Tfrmmov_nota_fiscal_compra& j, const QString& tipo, int escolhido) {
        tipo_escolhido_ = tipo;
        escolhido_ = escolhido;
        // Drops messages left from earlier steps, so the returned list holds only what this F12
        // showed.
        mensagens();
        Driver d(&j);
        d.foca(QStringLiteral("edtfornecedor"));
        d.tecla(Qt::Key_F12);
        return mensagens();
    }
    QString status(const char* tabela, int numero) {
        // value(0) gives an empty string when no row matches, so a missing source fails the
        // comparison instead of reading out of range.
        return linhas(QStringLiteral("SELECT STATUS FROM %1 WHERE NUMERO = %2").arg(QLatin1String(tabela)).arg(numero))
            .value(0);
    }
    static QStringList itens(Tfrmmov_nota_fiscal_compra& j, const std::vector<const char*>& colunas) {
        db::ClientDataSet& it = j.nota().cdsit_nota_fiscal_compra;
        QStringList l;
        // The walk moves the dataset's cursor and leaves it past the last line.
        for (it.first(); !it.eof(); it.next()) {
            QStringList c;
            for (const char* coluna : colunas) {
                c << it.fieldByName(coluna).value().asString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }

    std::unique_ptr<TelaQueResponde> tipo_, pedidos_, recebimentos_;
    QString tipo_escolhido_;
    int escolhido_ = 0;
    QString filtro_recebido_;
    int fornecedor_recebido_ = 0;
};

TEST_F(ImportacaoItensPedidoTest, AFreightBillOnlySaysSo) {
    auto j = abre();
    cabecalho(*j, "Conhecimento de Frete", "57");
    EXPECT_EQ(f12(*j, QStringLiteral("Pedido Compra"), 1),
              QStringList{QStringLiteral("Atenção: Nota Fiscal de Conhecimento de Frete\rSomente é Possível Importar "
                                         "Produtos para as Notas Fiscais de Compra")});
    // The refusal comes before the kind is even asked.
    EXPECT_EQ(tipo_->aberturas, 0);
    EXPECT_TRUE(j->nota().cdsit_nota_fiscal_compra.isEmpty());
}

TEST_F(ImportacaoItensPedidoTest, OrderLinesComeRoundedAndEveryImportedOrderIsFinishedWithTheSave) {
    pedido(5, 7.5, 2.25);
    // The value is cut to three decimals, 10.1234 to 10.123, and the total to two: 3 x 10.123 =
    // 30.369, stored as 30.37. The ICMS base equals that total.
    itemPedido(5, 1, kProduto1, 3, 10.1234, 18);
    pedido(6);
    itemPedido(6, 1, kProduto2, 2, 4);
    auto j = abre();
    cabecalho(*j);
    EXPECT_EQ(f12(*j, QStringLiteral("Pedido Compra"), 5), QStringList());
    EXPECT_EQ(filtro_recebido_, QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(fornecedor_recebido_, kFornecedor);
    EXPECT_EQ(itens(*j, {"SEQ", "PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "QUANTIDADE", "VALOR", "TOTAL",
                         "ALIQUOTA_ICMS", "BASE_ICMS", "STATUS"}),
              QStringList{QStringLiteral("1|31|DO PEDIDO|PC|3|10.123|30.37|18|30.37|Pendente")});
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
    // Expense and discount belong to the order's header and land in the invoice's header, not in
    // its lines.
    EXPECT_DOUBLE_EQ(c.fieldByName("VALOR_DESPESA").asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(c.fieldByName("VALOR_DESCONTO_NOTA_FISCAL").asFloat(), 2.25);
    EXPECT_EQ(f12(*j, QStringLiteral("Pedido Compra"), 6), QStringList());
    EXPECT_EQ(itens(*j, {"SEQ", "PRODUTO"}), (QStringList{QStringLiteral("1|31"), QStringLiteral("2|32")}));
    // Nothing is written before the save.
    EXPECT_EQ(status("MOV_PEDIDO_COMPRA", 5), QStringLiteral("Pendente"));
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(status("MOV_PEDIDO_COMPRA", 5), QStringLiteral("Finalizado"));
    // Order 5 must be finished as well as order 6, so a second import may not replace the status
    // change still waiting from the first.
    EXPECT_EQ(status("MOV_PEDIDO_COMPRA", 6), QStringLiteral("Finalizado"));
}

TEST_F(ImportacaoItensPedidoTest, AnOrderWithoutLinesAppendsNothing) {
    pedido(5);
    auto j = abre();
    cabecalho(*j);
    EXPECT_EQ(f12(*j, QStringLiteral("Pedido Compra"), 5),
              QStringList{QStringLiteral("Atenção: O Pedido de Compra Nº 5 não possui Produtos. Verifique...")});
    EXPECT_TRUE(j->nota().cdsit_nota_fiscal_compra.isEmpty());
    // No status change may be waiting either, or a later save would finish an order that gave no
    // lines.
    EXPECT_FALSE(j->nota().cdspedido_compra.changeCount() > 0);
}

TEST_F(ImportacaoItensPedidoTest, GivingUpTheInvoiceKeepsTheOrdersStatus) {
    pedido(5);
    itemPedido(5, 1, kProduto1, 1, 1);
    {
        // The inner block destroys the window before the status is read, so a write made while
        // closing would also be caught.
        auto j = abre();
        cabecalho(*j);
        f12(*j, QStringLiteral("Pedido Compra"), 5);
        ASSERT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 1);
        // The answers to the two questions, no and then yes, are queued first because the click
        // itself raises them.
        messages().answers.push_back(false);
        messages().answers.push_back(true);
        Driver(j.get()).clica(QStringLiteral("btnlimpar"));
        EXPECT_FALSE(j->nota().pendente());
    }
    EXPECT_EQ(status("MOV_PEDIDO_COMPRA", 5), QStringLiteral("Pendente"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
}

TEST_F(ImportacaoItensPedidoTest, AStatusRefusedAtTheSaveRollsTheInvoiceBack) {
    pedido(5);
    itemPedido(5, 1, kProduto1, 1, 1);
    // The division by zero makes every update of an order fail, while inserts still pass. The save
    // therefore breaks at the status write, and the invoice and its lines must be undone with it.
    executa("CREATE TRIGGER TESTE_RECUSA_PEDIDO FOR MOV_PEDIDO_COMPRA BEFORE UPDATE AS BEGIN "
            "NEW.TOTAL_PEDIDO = 1 / 0; END");
    auto j = abre();
    cabecalho(*j);
    f12(*j, QStringLiteral("Pedido Compra"), 5);
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(status("MOV_PEDIDO_COMPRA", 5), QStringLiteral("Pendente"));
    // The window keeps the imported line after the failed save.
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 1);
}

TEST_F(ImportacaoItensPedidoTest, ReceiptLinesComeByTheBoxAtAUnitValueOfOne) {
    recebimento(8);
    // 3 boxes of 12 make the 36 units. The receipt rows carry no price, so unit value and box
    // price are both 1 and the total is 36.
    itemRecebimento(8, 1, kProduto1, "3", "12", 36);
    // With zero boxes the 12 units per box are ignored as well, and only the quantity of 5 is
    // taken.
    itemRecebimento(8, 2, kProduto2, "0", "12", 5);
    auto j = abre();
    cabecalho(*j);
    // Without boxes the box columns keep a new line's defaults (none).
    const QString padrao = QStringLiteral("||");
    EXPECT_EQ(f12(*j, QStringLiteral("Recebimento Mercadoria"), 8), QStringList());
    EXPECT_EQ(fornecedor_recebido_, kFornecedor);
    EXPECT_EQ(recebimentos_->aberturas, 1);
    EXPECT_EQ(itens(*j, {"PRODUTO", "DESCRICAO_PRODUTO", "QUANTIDADE_CAIXA", "UNIDADES_CAIXA", "PRECO_CAIXA",
                         "QUANTIDADE", "VALOR", "TOTAL"}),
              (QStringList{QStringLiteral("31|PARAFUSO|3|12|1|36|1|36"),
                           QStringLiteral("32|ARRUELA|") + padrao + QStringLiteral("|5|1|5")}));
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    // A receipt ends as "Importado", where an order ends as "Finalizado".
    EXPECT_EQ(status("MOV_RECEBIMENTO_MERCADORIA", 8), QStringLiteral("Importado"));
}

TEST_F(ImportacaoItensPedidoTest, AReceiptWhoseInvoiceIsEnteredOpensItAndImportsNothing) {
    // Number and series match the receipt line's sales invoice, which is what makes the import
    // stop.
    guardaNota(7, 555, "1");
    recebimento(8);
    itemRecebimento(8, 1, kProduto1, "3", "12", 36, 555);
    auto j = abre();
    cabecalho(*j);
    const QStringList m = f12(*j, QStringLiteral("Recebimento Mercadoria"), 8);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: A Referida Nota Fiscal já se encontra Lançada no Sistema.")));
    // The stored invoice 7 has replaced the header typed above, and nothing is left pending.
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO").asInteger(), 7);
    EXPECT_TRUE(j->nota().cdsit_nota_fiscal_compra.isEmpty());
    EXPECT_FALSE(j->nota().pendente());
    EXPECT_EQ(status("MOV_RECEBIMENTO_MERCADORIA", 8), QStringLiteral("Pendente"));
}

}  // namespace importacao_itens_pedido
}  // namespace zx::test

// The item grid of the workshop closing window, typed through the window on the template
// database: the product by code, barcode and the company's barcode kind, the numbering past
// stored cancelled items, the unit's fractions, the price and its list and minimum limits, the
// line total's rounding or cut, the printed DAV's refusals, Delete on a stored item, a stored
// item's locked columns and the empty row left behind.

#include "service_orders/itens_ordem_teste.h"

#include "app/registro_telas.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace zx::test {
namespace itens_ordem_servico_teste {

const QString kTelaBaixaItens = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
const QString kSenhaItens = QStringLiteral("Modelo-de-Teste-1");

ItemOrdemTeste itemTesteItens(int produto, double quantidade, double valor,
                              bool cancelado = false) {
    ItemOrdemTeste i;
    i.produto = produto;
    i.quantidade = quantidade;
    i.valor = valor;
    i.cancelado = cancelado;
    return i;
}

// Grid columns of the workshop kind.
enum ColunaTesteItens : int {
    kTiEntrada = 0,
    kTiQuantidade = 3,
    kTiDesconto = 5,
    kTiValor = 6,
    kTiComissao = 11,
    kTiCancelado = 12,
};

class ItensOrdemServicoTest : public GradeItensOrdemTest {
protected:
    void SetUp() override {
        GradeItensOrdemTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(QStringLiteral("frmmov_ordem_servico_oficina_mecanica"), true, true, true);
        relogio = [] { return QDateTime(QDate(2026, 5, 4), QTime(14, 20, 0)); };
        mostra_senha_prevencao = executa_senha_prevencao;
        // Pieces are whole, kilos may be cut.
        executa(
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1')");
        executa(
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'KG', 'QUILO', '2')");
        empresa(QStringLiteral(
            "USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum', "
            "USA_TELA_FUNCION_ORDEM_SERVICO = '1', UTILIZA_TRUNCAMENTO_VENDA = '1', "
            "USA_DESCONTO_CLIENTE_VENDA = '1', UTILIZA_LIMITE_DESCONTO_VENDA = '1', "
            "UTILIZA_SENHA_PRECO_MINIMO = '1', PERMITE_VENDER_PRECO_PROMOCAO = '1', "
            "UTILIZA_TABELA_PRECO_VENDA = '1', VERIFICA_ESTOQUE_PRODUTO_VENDA = '1'"));
        mensagens();
    }

    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        GradeItensOrdemTest::TearDown();
    }

    // A product of its own price, unit and minimum price.
    int produto(const QString& descricao, double preco,
                const QString& unidade = QStringLiteral("UN"), double minimo = 0, int codigo = 0) {
        const int c = criaProduto(descricao, QStringLiteral("Revenda"), codigo);
        executa(
            QStringLiteral(
                "UPDATE CAD_PRODUTO SET PRECO_VENDA = %1, UNIDADE = '%2', PRECO_VENDA_MINIMO = %3 "
                "WHERE EMPRESA = 1 AND CADASTRO = %4")
                .arg(preco)
                .arg(unidade)
                .arg(minimo)
                .arg(c)
                .toStdString());
        return c;
    }
    void barra(int produto, const QString& codigo, int seq = 1) {
        executa(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, "
                               "CODIGO_BARRA, UNIDADE, "
                               "UNIDADE_CONVERSAO) VALUES (1, %1, %2, '%3', 'UN', 1)")
                    .arg(produto)
                    .arg(seq)
                    .arg(codigo)
                    .toStdString());
    }

    // The closing window on the order, shown: it starts on an empty item row in the grid.
    void abre(int numero) {
        abreGrade(kTelaBaixaItens, numero);
    }
    QString item(const char* campo) const { return itens().fieldByName(campo).asString(); }
    // The same with its windows worked by scripts; answers the windows opened.
    QStringList celulaComJanelas(int coluna, const QString& texto,
                                 std::vector<std::function<void(Driver&)>> roteiros) {
        return comJanelas([&] { celula(coluna, texto); }, std::move(roteiros));
    }
    static std::function<void(Driver&)> senha(const QString& texto) {
        return [texto](Driver& s) {
            if (texto.isEmpty()) {
                s.clica(QStringLiteral("btncancelar"));
                return;
            }
            s.digita(QStringLiteral("edtsenha"), texto);
            s.clica(QStringLiteral("btnok"));
        };
    }
    // An open order with one stored item of `produto`, priced as the product.
    int ordemCom(int produto, double preco, double quantidade = 1) {
        OrdemTeste o;
        o.itens = {itemTesteItens(produto, quantidade, preco)};
        return criaOrdem(o);
    }
    int ordemVazia() { return criaOrdem(OrdemTeste{}); }

};

// Each barcode kind reads the typed text its way: plain barcodes padded to 13 digits and then a
// product code, grade barcodes only as typed, serial numbers upper-cased and then a code.
TEST_F(ItensOrdemServicoTest, TheBarcodeKindDecidesHowATypedTextFindsTheProduct) {
    const int embalado = produto(QStringLiteral("FILTRO DE OLEO"), 35);
    barra(embalado, QStringLiteral("0000000000123"));
    const int serie = produto(QStringLiteral("BATERIA 60A"), 420);
    barra(serie, QStringLiteral("SN-ABC1"));
    produto(QStringLiteral("CORREIA DENTADA"), 80, QStringLiteral("UN"), 0, 123);
    barra(123, QStringLiteral("7891000000123"));
    struct Caso {
        const char* tipo;
        const char* digitado;
        int produto;  // 0: the row emptied
        const char* codigo_barra;
        double valor;
    };
    const Caso casos[] = {
        {"Simples", "123", embalado, "0000000000123", 35},
        {"Simples", "SN-ABC1", 0, "", 0},
        {"Grade", "123", 0, "", 0},
        {"Grade", "0000000000123", embalado, "0000000000123", 35},
        {"Nº Série", "sn-abc1", serie, "SN-ABC1", 420},
        {"Nº Série", "123", 123, "7891000000123", 80},
        {"Nº Série", "999", 0, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.digitado);
        empresa(QStringLiteral("TIPO_CODIGO_BARRAS = '%1'").arg(QString::fromUtf8(c.tipo)));
        abre(ordemVazia());
        EXPECT_EQ(grade()->model()->headerData(kTiEntrada, Qt::Horizontal).toString(),
                  QString::fromUtf8(c.tipo) == QStringLiteral("Nº Série")
                      ? QStringLiteral("Número Série")
                      : QStringLiteral("Código Barra"));
        celula(kTiEntrada, QString::fromUtf8(c.digitado));
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), c.produto);
        EXPECT_EQ(item("CODIGO_BARRA"), QString::fromLatin1(c.codigo_barra));
        EXPECT_EQ(valor("QUANTIDADE"), c.produto ? 1.0 : 0.0);
        EXPECT_EQ(valor("VALOR_ORIGINAL"), c.valor);
        EXPECT_EQ(valor("TOTAL"), c.valor);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// Typed as a product code, the row takes the product's description, unit, price and reference,
// and the cursor goes on to the quantity.
TEST_F(ItensOrdemServicoTest, AProductCodeFillsTheRowAndMovesToTheQuantity) {
    const int p = produto(QStringLiteral("DISCO DE FREIO"), 150);
    executa(QStringLiteral(
                "UPDATE CAD_PRODUTO SET REFERENCIA = 'DF-10' WHERE EMPRESA = 1 AND CADASTRO = %1")
                .arg(p)
                .toStdString());
    abre(ordemVazia());
    EXPECT_EQ(grade()->model()->headerData(kTiEntrada, Qt::Horizontal).toString(),
              QStringLiteral("Produto"));
    celula(kTiEntrada, QString::number(p));
    EXPECT_EQ(item("DESCRICAO_PRODUTO") + "|" + item("UNIDADE_PRODUTO") + "|" +
                  item("REFERENCIA_PRODUTO") + "|" + item("CODIGO_BARRA") + "|" + item("HORAS"),
              QStringLiteral("DISCO DE FREIO|UN|DF-10|%1|00:00").arg(p));
    EXPECT_EQ(valor("VALOR"), 150.0);
    EXPECT_EQ(grade()->currentIndex().column(), kTiQuantidade);
}

// Stored cancelled items are not listed but keep their numbers: after stored SEQ 7 the next is 8,
// and the new item is marked as added to an order that had items.
TEST_F(ItensOrdemServicoTest, ANewItemIsNumberedPastTheStoredCancelledOnes) {
    OrdemTeste o;
    for (int i = 0; i < 7; ++i) {
        o.itens.push_back(itemTesteItens(0, 1, 10, i == 6));
    }
    abre(criaOrdem(o));
    ASSERT_EQ(itens().state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(itens().fieldByName("SEQ").asInteger(), 8);
    EXPECT_EQ(item("NOVO_REGISTRO"), QStringLiteral("Sim"));
    EXPECT_EQ(item("ITEM_CANCELADO"), QStringLiteral("Não"));
    EXPECT_EQ(item("HORA_INCLUSAO"), QStringLiteral("14:20:00"));
}

// A unit without fractions refuses 2.5 (message, quantity 0, so no post); one with them keeps it.
TEST_F(ItensOrdemServicoTest, AFractionIsRefusedByAUnitThatDoesNotAllowIt) {
    struct Caso {
        const char* unidade;
        double quantidade;
        bool mensagem;
    };
    for (const Caso& c : {Caso{"UN", 0, true}, Caso{"KG", 2.5, false}}) {
        SCOPED_TRACE(c.unidade);
        const int p = produto(QStringLiteral("OLEO ") + QString::fromLatin1(c.unidade), 20,
                              QString::fromLatin1(c.unidade));
        abre(ordemVazia());
        celula(kTiEntrada, QString::number(p));
        celula(kTiQuantidade, QStringLiteral("2,5"));
        EXPECT_EQ(valor("QUANTIDADE"), c.quantidade);
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList{QStringLiteral(
                                   "Atenção: A Unidade de Venda do Produto OLEO UN\rNão permite "
                                   "Efetuar uma Venda com Quantidade Fracionária. Verifique...")}
                             : QStringList());
    }
}

// A price below the list price is the list price less a discount; above it is refused.
TEST_F(ItensOrdemServicoTest, APriceBelowTheListPriceBecomesADiscountAndAboveItIsRefused) {
    struct Caso {
        const char* preco;
        double desconto;
        double valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"90,00", 10, 90, nullptr},
        {"120,00", 0, 100,
         "Atenção: O Valor do item não pode ser maior do que o Valor Original. Verifique..."},
        {"0", 0, 100, "Atenção: Preço de Venda do Produto Inválido. Verifique..."},
    };
    const int p = produto(QStringLiteral("AMORTECEDOR"), 100);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        abre(ordemVazia());
        celula(kTiEntrada, QString::number(p));
        celula(kTiValor, QString::fromLatin1(c.preco));
        EXPECT_EQ(valor("PERCENTUAL_DESCONTO"), c.desconto);
        EXPECT_EQ(valor("VALOR"), c.valor);
        EXPECT_EQ(valor("TOTAL"), c.valor);
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
}

// A typed price below the list price leaves a discount of four places (1,000.00 of 1,234.56 is
// 18.9995 %): each number cell opened and left as it was changes nothing of the line, where the
// discount read again at two places would make the price 999.99.
TEST_F(ItensOrdemServicoTest, CellsLeftAsTheyWereKeepTheStoredNumbers) {
    const int p = produto(QStringLiteral("CAMBIO"), 1234.56);
    abre(ordemVazia());
    celula(kTiEntrada, QString::number(p));
    celula(kTiQuantidade, QStringLiteral("3"));
    celula(kTiValor, QStringLiteral("1000"));
    ASSERT_EQ(mensagens(), QStringList());
    ASSERT_EQ(valor("PERCENTUAL_DESCONTO"), 18.9995);
    const auto linha = [this] {
        QStringList l;
        for (const char* c : {"QUANTIDADE", "VALOR", "PERCENTUAL_DESCONTO", "TOTAL"}) {
            l << QLatin1String(c) + QLatin1Char('=') + QString::number(valor(c), 'g', 17);
        }
        return l;
    };
    const QStringList antes = linha();
    ASSERT_EQ(valor("TOTAL"), 3000.0);
    for (int coluna : {kTiQuantidade, kTiDesconto, kTiValor, kTiComissao}) {
        SCOPED_TRACE(coluna);
        const QModelIndex c = grade()->model()->index(linhaAtual(), coluna);
        vaiPara(linhaAtual(), coluna);
        grade()->edit(c);
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(linha(), antes);
    }
}

// 3.00 x 0.333 is 1.00 rounded and 0.99 when the company cuts sales.
TEST_F(ItensOrdemServicoTest, TheLineTotalIsRoundedOrCutByTheCompany) {
    const int p = produto(QStringLiteral("GRAXA"), 3, QStringLiteral("KG"));
    for (const auto& [truncamento, total] : {std::pair{"1", 1.0}, std::pair{"2", 0.99}}) {
        SCOPED_TRACE(truncamento);
        empresa(QStringLiteral("UTILIZA_TRUNCAMENTO_VENDA = '%1'")
                    .arg(QString::fromLatin1(truncamento)));
        abre(ordemVazia());
        celula(kTiEntrada, QString::number(p));
        celula(kTiQuantidade, QStringLiteral("0,333"));
        EXPECT_EQ(valor("VALOR"), 3.0);
        EXPECT_EQ(valor("TOTAL"), total);
    }
}

// Below the minimum price the question; with the company's minimum-price password also the
// prevention password. Declined or without the password nothing changes.
TEST_F(ItensOrdemServicoTest, BelowTheMinimumPriceAsksAndMayNeedThePassword) {
    const int p = produto(QStringLiteral("PNEU ARO 14"), 100, QStringLiteral("UN"), 95);
    struct Caso {
        const char* senha_empresa;
        bool sim;
        const char* senha;  // nullptr: no password window expected
        double valor;
    };
    const Caso casos[] = {
        {"1", false, nullptr, 100},
        {"1", true, nullptr, 90},
        {"2", true, "", 100},
        {"2", true, "Modelo-de-Teste-1", 90},
    };
    const QString pergunta = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto PNEU ARO 14 se encontra abaixo do Preço Mínimo "
        "Permitido.\r\r"
        "Preço Mínimo Permitido  ==> 95,000000\rPreço Máximo Permitido ==> 0,000000\r\r"
        "Desejas continuar mesmo assim ?");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.senha_empresa) + (c.sim ? " sim " : " não ") +
                     (c.senha ? c.senha : "-"));
        empresa(QStringLiteral("UTILIZA_SENHA_PRECO_MINIMO = '%1'")
                    .arg(QString::fromLatin1(c.senha_empresa)));
        abre(ordemVazia());
        celula(kTiEntrada, QString::number(p));
        messages().answers = {c.sim};
        std::vector<std::function<void(Driver&)>> roteiros;
        if (c.senha) {
            roteiros.push_back(senha(QString::fromLatin1(c.senha)));
        }
        const QStringList abertas = celulaComJanelas(kTiValor, QStringLiteral("90"), roteiros);
        EXPECT_EQ(abertas,
                  c.senha ? QStringList{QStringLiteral("frmsenha_prevencao")} : QStringList());
        EXPECT_EQ(mensagens().value(0), pergunta);
        EXPECT_EQ(valor("VALOR"), c.valor);
    }
}

// Once the DAV is printed the order takes no new item and its items can no longer be cancelled.
TEST_F(ItensOrdemServicoTest, APrintedDavRefusesNewItemsAndCancellations) {
    const int p = produto(QStringLiteral("LAMPADA H4"), 25);
    OrdemTeste o;
    o.status = QStringLiteral("Fechada");
    o.dav_impresso = QStringLiteral("2");
    o.dav_impresso_data = QDate(2026, 5, 4);
    o.itens = {itemTesteItens(p, 2, 25)};
    abre(criaOrdem(o));
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_NE(itens().state(), db::ClientDataSet::State::Insert);
    EXPECT_TRUE(mensagens().contains(QStringLiteral(
        "Atenção: A Ordem de Serviço já foi Impressa. Impossível alterar a mesma. Verifique...")));
    vaiPara(0, kTiCancelado);
    celula(kTiCancelado, QStringLiteral("S"));
    // Enter past the last column asks for a new row again.
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Atenção: Não é Mais Permitido Alterar o Produto na Ordem de Serviço."),
            QStringLiteral(
                "Atenção: A Ordem de Serviço já foi Impressa. Impossível alterar a mesma. "
                "Verifique...")}));
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(item("ITEM_CANCELADO"), QStringLiteral("Não"));
    EXPECT_EQ(itens().changeCount(), 0);
}

// Delete on a stored item never deletes it: the cancel-instead message and its pending edit
// dropped.
TEST_F(ItensOrdemServicoTest, DeleteOnAStoredItemPointsToCancellingIt) {
    const int p = produto(QStringLiteral("VELA"), 12);
    abre(ordemCom(p, 12, 4));
    vaiPara(0, kTiQuantidade);
    itens().edit();
    itens().fieldByName("QUANTIDADE").setValue(9.0);
    QTest::keyClick(grade(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não é Mais Permitido Excluir um Item na Ordem de Serviço. Somente é "
                  "Permitido Cancelar o Item,\rutilizando a opção \"Cancelado\" (Sim/Não) no "
                  "Final da Coluna do Item")});
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(valor("QUANTIDADE"), 4.0);
    EXPECT_EQ(QApplication::focusWidget(), grade());
    QTest::keyClick(grade(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

// An order that had listed items keeps its stored items' product, amounts and commission; each
// refusal names what cannot change and drops the row's edit.
TEST_F(ItensOrdemServicoTest, AStoredItemOfAnOrderWithItemsRefusesChanges) {
    const int p = produto(QStringLiteral("ESCAPAMENTO"), 300);
    const int outro = produto(QStringLiteral("SILENCIOSO"), 200);
    struct Caso {
        int coluna;
        QString texto;
        const char* oque;
    };
    const Caso casos[] = {
        {kTiEntrada, QString::number(outro), "o Produto"},
        {kTiQuantidade, QStringLiteral("2"), "a Quantidade do Produto"},
        {kTiDesconto, QStringLiteral("5"), "o % Desconto do Produto"},
        {kTiValor, QStringLiteral("250"), "o Valor do Produto"},
        {kTiComissao, QStringLiteral("3"), "o % de Comissão"},
    };
    abre(ordemCom(p, 300));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        vaiPara(0, c.coluna);
        celula(c.coluna, c.texto);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Não é Mais Permitido Alterar ") +
                              QString::fromUtf8(c.oque) + QStringLiteral(" na Ordem de Serviço.")});
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), p);
        EXPECT_EQ(valor("QUANTIDADE") * valor("VALOR"), 300.0);
        EXPECT_EQ(itens().changeCount(), 0);
    }
}

// Cancelling a stored item zeroes its total and takes it off the order's product total at its post.
TEST_F(ItensOrdemServicoTest, CancellingAnItemLowersTheOrderTotals) {
    const int p = produto(QStringLiteral("RADIADOR"), 100);
    OrdemTeste o;
    o.itens = {itemTesteItens(p, 1, 100), itemTesteItens(p, 2, 100)};
    abre(criaOrdem(o));
    vaiPara(1, kTiCancelado);
    celula(kTiCancelado, QStringLiteral("sim"));
    vaiPara(0, kTiQuantidade);
    ASSERT_TRUE(itens().locate("SEQ", {db::Value(2)}));
    EXPECT_EQ(item("ITEM_CANCELADO"), QStringLiteral("Sim"));
    EXPECT_EQ(valor("TOTAL"), 0.0);
    EXPECT_EQ(item("REGISTRO_EXCLUIDO"), QStringLiteral("Sim"));
    EXPECT_EQ(itens().fieldByName("DATA_CANCELAMENTO").asDate(), QDate(2026, 5, 4));
    EXPECT_EQ(d_->texto(QStringLiteral("edttotal_produto")), QStringLiteral("100,00"));
    auto* modelo = static_cast<ui::ModeloGrade*>(grade()->model());
    EXPECT_EQ(modelo->data(modelo->index(1, 1), Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_EQ(mensagens(), QStringList());
}

// Enter on the quantity of the empty last row ends the item entry: on to the order's freight.
TEST_F(ItensOrdemServicoTest, EnterOnTheQuantityOfTheEmptyLastRowGoesToTheFreight) {
    abre(ordemVazia());
    vaiPara(linhaAtual(), kTiQuantidade);
    QTest::keyClick(grade(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d_->focado(), QStringLiteral("edtvalor_frete"));
    EXPECT_EQ(itens().recordCount(), 0);
}

// A row left without a product is posted empty and removed at once, with no message.
TEST_F(ItensOrdemServicoTest, AnEmptyRowLeftIsPostedAndRemoved) {
    const int p = produto(QStringLiteral("ARRUELA"), 1);
    abre(ordemCom(p, 1));
    ASSERT_EQ(itens().state(), db::ClientDataSet::State::Insert);
    celula(kTiEntrada, QStringLiteral("999"));
    EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), 0);
    vaiPara(0, kTiQuantidade);
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(grade()->model()->rowCount(), 1);
    EXPECT_EQ(itens().state(), db::ClientDataSet::State::Browse);
    EXPECT_EQ(itens().changeCount(), 0);
    EXPECT_EQ(mensagens(), QStringList());
}

// A product already in the order asks before it comes again; "Não" empties the row.
TEST_F(ItensOrdemServicoTest, ARepeatedProductAsksFirst) {
    const int p = produto(QStringLiteral("PALHETA"), 30);
    abre(ordemCom(p, 30));
    messages().answers = {false};
    celula(kTiEntrada, QString::number(p));
    EXPECT_EQ(mensagens(),
              QStringList{
                  QStringLiteral("Confirmação: O Produto ( %1 ) PALHETA Já se Encontra Lançado na "
                                 "Ordem de Serviço.\r\rDesejas Incluir o Produto Mesmo Assim ?")
                      .arg(p)});
    EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), 0);
    EXPECT_EQ(valor("TOTAL"), 0.0);
}

// The left arrow first puts the cursor back over the columns the right-hand moves skip, then
// the grid's own step left applies.
TEST_F(ItensOrdemServicoTest, TheLeftArrowStepsBackOverTheSkippedColumns) {
    const int p = produto(QStringLiteral("FLUIDO DE FREIO"), 18);
    abre(ordemVazia());
    celula(kTiEntrada, QString::number(p));
    for (const auto& [de, para] : {std::pair{3, 0}, std::pair{5, 3}, std::pair{8, 5}}) {
        SCOPED_TRACE(de);
        vaiPara(linhaAtual(), de);
        QTest::keyClick(grade(), Qt::Key_Left);
        QCoreApplication::processEvents();
        EXPECT_EQ(grade()->currentIndex().column(), para);
    }
}

// F4 or the ellipsis button of the entry column opens the product lookup seeded with the row's
// description; the product it answers fills the row, its barcode the text the lookup handed back.
TEST_F(ItensOrdemServicoTest, TheLookupOfTheEntryColumnFillsTheRow) {
    const int p = produto(QStringLiteral("JUNTA DO CABECOTE"), 64);
    for (const bool botao : {false, true}) {
        SCOPED_TRACE(botao ? "button" : "F4");
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), p, QStringLiteral("789000"));
        abre(ordemVazia());
        vaiPara(linhaAtual(), kTiEntrada);
        if (botao) {
            const QRect r = grade()->visualRect(grade()->currentIndex());
            QTest::mouseClick(grade()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(r.right() - 3, r.center().y()));
        } else {
            QTest::keyClick(grade(), Qt::Key_F4);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QString());
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), p);
        EXPECT_EQ(item("CODIGO_BARRA") + "|" + item("DESCRICAO_PRODUTO"),
                  QStringLiteral("789000|JUNTA DO CABECOTE"));
        EXPECT_EQ(valor("TOTAL"), 64.0);
    }
}

// The discount percent: refused on promotion prices where the company forbids it, past the
// company's limit only with the password, and below the minimum or above the maximum price
// only when the user says so.
TEST_F(ItensOrdemServicoTest, ADiscountFollowsThePromotionLimitAndPriceRules) {
    struct Caso {
        const char* nome;
        QString empresa;
        const char* promocao;  // the order's UTILIZAR_PRECO_PROMOCAO
        double minimo, maximo;
        const char* digitado;
        std::deque<bool> respostas;
        const char* senha;  // nullptr: no password window expected
        double desconto;
        QString mensagem;
    };
    const QString semLimite =
        QStringLiteral("USA_DESCONTO_PRECO_A_VISTA = '2', UTILIZA_LIMITE_DESCONTO_VENDA = '1'");
    const QString limite = QStringLiteral(
        "USA_DESCONTO_PRECO_A_VISTA = '2', UTILIZA_LIMITE_DESCONTO_VENDA = '2', "
        "PERCENTUAL_LIMITE_DESCONTO = 10");
    const QString promocao = QStringLiteral(
        "Atenção: Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / "
        "Promoção. Verifique...");
    const QString atingido = QStringLiteral(
        "Atenção: Percentual de Desconto Máximo na Venda Atingido. Verifique com o Administrador "
        "do Sistema...");
    const QString abaixo = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto CAPO se encontra abaixo do Preço Mínimo "
        "Permitido.\r\r"
        "Preço Mínimo Permitido  ==> 95,00\rPreço Máximo Permitido ==> 0,00\r\rDesejas continuar "
        "mesmo assim ?");
    const QString acima = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto CAPO se encontra acima do Preço Máximo "
        "Permitido.\r\r"
        "Preço Mínimo Permitido  ==> 0,00\rPreço Máximo Permitido ==> 80,00\r\rDesejas continuar "
        "mesmo assim ?");
    const Caso casos[] = {
        {"plain", semLimite, "1", 0, 0, "5", {}, nullptr, 5, {}},
        {"promotion",
         QStringLiteral("USA_DESCONTO_PRECO_A_VISTA = '1'"),
         "2",
         0,
         0,
         "5",
         {},
         nullptr,
         0,
         promocao},
        {"promotion, none",
         QStringLiteral("USA_DESCONTO_PRECO_A_VISTA = '1'"),
         "2",
         0,
         0,
         "0",
         {},
         nullptr,
         0,
         {}},
        {"within the limit", limite, "1", 0, 0, "10", {}, nullptr, 10, {}},
        {"past the limit, no password", limite, "1", 0, 0, "15", {}, "", 0, atingido},
        {"past the limit, password",
         limite,
         "1",
         0,
         0,
         "15",
         {},
         "Modelo-de-Teste-1",
         15,
         atingido},
        {"below the minimum, no", semLimite, "1", 95, 0, "10", {false}, nullptr, 0, abaixo},
        {"below the minimum, yes", semLimite, "1", 95, 0, "10", {true}, nullptr, 10, abaixo},
        {"above the maximum, yes", semLimite, "1", 0, 80, "5", {true}, nullptr, 5, acima},
        {"not a number",
         semLimite,
         "1",
         0,
         0,
         "a",
         {},
         nullptr,
         0,
         QStringLiteral("Atenção: Percentual de Desconto do Produto Inválido. Verifique...")},
    };
    const int p = produto(QStringLiteral("CAPO"), 100);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(c.empresa);
        executa(QStringLiteral(
                    "UPDATE CAD_PRODUTO SET PRECO_VENDA_MINIMO = %1, PRECO_VENDA_MAXIMO = %2 WHERE "
                    "EMPRESA = 1 AND CADASTRO = %3")
                    .arg(c.minimo)
                    .arg(c.maximo)
                    .arg(p)
                    .toStdString());
        const int numero = ordemVazia();
        executa(
            QStringLiteral(
                "UPDATE MOV_ORDEM_SERVICO SET UTILIZAR_PRECO_PROMOCAO = '%1' WHERE EMPRESA = 1 AND "
                "NUMERO = %2")
                .arg(QString::fromLatin1(c.promocao))
                .arg(numero)
                .toStdString());
        abre(numero);
        celula(kTiEntrada, QString::number(p));
        messages().answers = c.respostas;
        std::vector<std::function<void(Driver&)>> roteiros;
        if (c.senha) {
            roteiros.push_back(senha(QString::fromLatin1(c.senha)));
        }
        EXPECT_EQ(celulaComJanelas(kTiDesconto, QString::fromLatin1(c.digitado), roteiros),
                  c.senha ? QStringList{QStringLiteral("frmsenha_prevencao")} : QStringList());
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(valor("PERCENTUAL_DESCONTO"), c.desconto);
        EXPECT_EQ(valor("TOTAL"), 100 - c.desconto);
    }
}

// A packaging barcode asks how many packages through the unit-conversion window; its answer
// is the quantity, and leaving it without "OK" keeps the new row's 0.
TEST_F(ItensOrdemServicoTest, APackagingBarcodeTakesItsQuantityFromTheConversionWindow) {
    empresa(QStringLiteral("TIPO_CODIGO_BARRAS = 'Simples'"));
    const int p = produto(QStringLiteral("OLEO 1L"), 30);
    executa(QStringLiteral("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, "
                           "CODIGO_BARRA, UNIDADE, "
                           "UNIDADE_CONVERSAO) VALUES (1, %1, 1, '17890000000014', 'CX', 12)")
                .arg(p)
                .toStdString());
    for (const auto& [confirma, quantidade] : {std::pair{true, 24.0}, std::pair{false, 0.0}}) {
        SCOPED_TRACE(confirma);
        abre(ordemVazia());
        const QStringList abertas = celulaComJanelas(
            kTiEntrada, QStringLiteral("17890000000014"), {[&](Driver& c) {
                EXPECT_EQ(c.texto(QStringLiteral("edtunidade_conversao")), QStringLiteral("CX"));
                if (confirma) {
                    c.digita(QStringLiteral("edtquantidade"), QStringLiteral("2"));
                    c.clica(QStringLiteral("btnok"));
                }
            }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_calcula_unidade_conversao_produto")});
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), p);
        EXPECT_EQ(valor("QUANTIDADE"), quantidade);
        EXPECT_EQ(valor("TOTAL"), quantidade * 30);
    }
}

// Under references the typed text is upper-cased and looked up as a reference, and failing
// that tried as a product code; either way the barcode is the product's first.
TEST_F(ItensOrdemServicoTest, AReferenceFindsTheProductOrFallsBackToItsCode) {
    empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA = '2'"));
    const int p = produto(QStringLiteral("BOMBA DAGUA"), 210);
    executa(QStringLiteral(
                "UPDATE CAD_PRODUTO SET REFERENCIA = 'BA-77' WHERE EMPRESA = 1 AND CADASTRO = %1")
                .arg(p)
                .toStdString());
    barra(p, QStringLiteral("7890000000077"));
    for (const QString& digitado : {QStringLiteral("ba-77"), QString::number(p)}) {
        SCOPED_TRACE(digitado.toStdString());
        abre(ordemVazia());
        EXPECT_EQ(grade()->model()->headerData(kTiEntrada, Qt::Horizontal).toString(),
                  QStringLiteral("Referência"));
        celula(kTiEntrada, digitado);
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), p);
        EXPECT_EQ(item("REFERENCIA_PRODUTO") + "|" + item("CODIGO_BARRA"),
                  QStringLiteral("BA-77|7890000000077"));
    }
}

// A posted item goes to the order's product or service side by its product's kind; an item
// without a price is not posted.
TEST_F(ItensOrdemServicoTest, APostedItemGoesToTheProductOrServiceTotal) {
    const int peca = produto(QStringLiteral("FILTRO DE AR"), 40);
    const int servico =
        criaProduto(QStringLiteral("ALINHAMENTO"), QStringLiteral("Prestação de Serviço"));
    const int gratis = produto(QStringLiteral("BRINDE"), 0);
    abre(ordemVazia());
    celula(kTiEntrada, QString::number(peca));
    celula(kTiQuantidade, QStringLiteral("2"));
    vaiPara(linhaAtual(), kTiCancelado);
    celula(kTiCancelado, QString());
    celula(kTiEntrada, QString::number(servico));
    vaiPara(0, kTiQuantidade);
    EXPECT_EQ(itens().recordCount(), 2);
    EXPECT_EQ(d_->texto(QStringLiteral("edttotal_produto")) + "|" +
                  d_->texto(QStringLiteral("edttotal_servico")),
              QStringLiteral("80,00|10,00"));
    ASSERT_TRUE(itens().locate("PRODUTO", {db::Value(servico)}));
    EXPECT_EQ(valor("TOTAL_SERVICO") + valor("TOTAL_PRODUTO"), 10.0);

    grade()->setCurrentIndex(grade()->model()->index(1, kTiCancelado));
    QTest::keyClick(grade(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(itens().state(), db::ClientDataSet::State::Insert);
    celula(kTiEntrada, QString::number(gratis));
    vaiPara(0, kTiQuantidade);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Preço do Produto não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(itens().state(), db::ClientDataSet::State::Insert);
}

// F3 opens the registration of the column's subject, cleared of any record another window
// left selected; then the window's own title and rights are back.
TEST_F(ItensOrdemServicoTest, F3OpensTheProductOrPersonRegistration) {
    abre(ordemVazia());
    const int tela =
        busca_codigo_tela(banco(), QStringLiteral("frmmov_ordem_servico_oficina_mecanica"));
    struct Caso {
        int coluna;
        const char* cadastro;
    };
    for (const Caso& c : {Caso{kTiEntrada, "frmcad_produto"}, Caso{8, "frmcad_pessoa"}}) {
        SCOPED_TRACE(c.cadastro);
        TelaSubstituta cadastro(QString::fromLatin1(c.cadastro));
        produto_selecionado = 77;
        cliente_selecionado = 55;
        importacao_em_andamento = true;
        vaiPara(linhaAtual(), c.coluna);
        QTest::keyClick(grade(), Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_EQ(cadastro.aberturas, 1);
        if (c.coluna == kTiEntrada) {
            EXPECT_EQ(produto_selecionado, 0);
            EXPECT_FALSE(importacao_em_andamento);
        } else {
            EXPECT_EQ(cliente_selecionado, 0);
        }
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Baixa da Ordem de Serviço"));
        EXPECT_EQ(tela_sistema_atual, tela);
    }
    produto_selecionado = cliente_selecionado = 0;
    importacao_em_andamento = false;
}

// Where the company checks stock, a product short of it is taken only when the user says so, both
// when it is entered and when more is typed than there is.
TEST_F(ItensOrdemServicoTest, AProductShortOfStockIsTakenOnlyWhenTheUserAgrees) {
    empresa(
        QStringLiteral("VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', USA_SENHA_VENDA_SEM_ESTOQUE = '1'"));
    const int sem = produto(QStringLiteral("CABO DE VELA"), 50);
    const int pouco = produto(QStringLiteral("PARAFUSO"), 2);
    executa(QStringLiteral(
                "UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = 0 WHERE EMPRESA = 1 AND "
                "CADASTRO = %1")
                .arg(sem)
                .toStdString());
    executa(QStringLiteral(
                "UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = 3 WHERE EMPRESA = 1 AND "
                "CADASTRO = %1")
                .arg(pouco)
                .toStdString());
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        abre(ordemVazia());
        messages().answers = {sim};
        celula(kTiEntrada, QString::number(sem));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Confirmação: O Produto CABO DE VELA Encontra-se com o Estoque "
                                   "Insuficiente.\rDesejas Incluir o Produto na Venda ?")});
        EXPECT_EQ(itens().fieldByName("PRODUTO").asInteger(), sim ? sem : 0);
        EXPECT_EQ(valor("VALOR_ORIGINAL"), sim ? 50.0 : 0.0);

        abre(ordemVazia());
        celula(kTiEntrada, QString::number(pouco));
        messages().answers = {sim};
        celula(kTiQuantidade, QStringLiteral("5"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Confirmação: O Produto PARAFUSO Está com o Estoque "
                                   "Insuficiente.\rDesejas Incluir o Produto na Venda ?")});
        EXPECT_EQ(valor("QUANTIDADE"), sim ? 5.0 : 0.0);
        EXPECT_EQ(valor("TOTAL"), sim ? 10.0 : 0.0);
    }
}

}  // namespace itens_ordem_servico_teste
}  // namespace zx::test

// The product grid of the sales invoice window, typed through its keys: the columns the cursor
// passes over, Enter and the left arrow, the new line's defaults, deleting and numbering; and
// the cells whose typed text is checked against the product and the company (quantity, price,
// discounts, the import's invoice value, rates, bases, situation codes, the invoice discount).
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/arredondamento.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "sales/campos_item_nota.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QDate>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace zx::test {
namespace grade_produtos_nota {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;
using Estado = db::ClientDataSet::State;

enum class Senha { Nenhuma, Certa, Cancelada };

class GradeProdutosNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        mostra_senha_prevencao = executa_senha_prevencao;
        numero_documento = 0;
        empresa("UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL");
        const char* sql[] = {
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', "
            "1058)",
            "UPDATE CAD_PESSOA SET TIPO_CLIENTE = '2', CNPJ_CPF = '529.982.247-25', ENDERECO = "
            "'RUA UM', "
            "NUMERO_ENDERECO = '10', BAIRRO = 'CENTRO', CIDADE = 10, PAIS = 1058, ESTADO = 'SP' "
            "WHERE CADASTRO = 1",
            // Units: pieces are whole, kilos may be cut.
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) "
            "VALUES (1, 'UN', 'UNIDADE', '1')",
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "PERMITE_QUANTIDADE_FRACIONARIA) "
            "VALUES (1, 'KG', 'QUILO', '2')",
            "UPDATE CAD_PRODUTO SET UNIDADE = 'UN' WHERE CADASTRO = 1",
            "UPDATE CAD_PRODUTO SET UNIDADE = 'KG', CLASSIFICACAO_FISCAL = '61091000' WHERE "
            "CADASTRO = 3",
            // The beer's quantity steps.
            "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, "
            "PERCENTUAL) VALUES (1, 3, 1, 10, 3)",
            "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA, PRODUTO, SEQ, QUANTIDADE, "
            "PERCENTUAL) VALUES (1, 3, 2, 50, 8)",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('060', 'ST') "
            "MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('020', 'RED') "
            "MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_IPI (CADASTRO, DESCRICAO) VALUES ('T1', 'TESTE') "
            "MATCHING (CADASTRO)",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, MOVIMENTA_ESTOQUE, "
            "TRIBUTO_ICMS, INCIDE_ICMS, "
            "UTILIZA_IMPOSTO_MANUAL) VALUES (1, '5910', '2', '000', '2', '2')",
        };
        for (const char* s : sql) {
            executa(s);
        }
        executa("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_VENDA_PRODUTO = '2'");
        carrega_dados_sessao();
    }
    void TearDown() override {
        j.reset();
        mostra_senha_prevencao = nullptr;
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }

    // A new invoice whose header passes the save's checks, its grid entered (a first line open).
    void abre(const char* natureza = "5102") {
        j.reset();
        j = notaNova(natureza);
        entra();
    }
    void entra() {
        j->selecionaAba(Aba::Produtos);
        grade()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_venda; }
    // A header column written as the window's own fields would (the header put in edit).
    void cabecalho(const char* coluna, const db::Value& valor) {
        if (nota().state() == Estado::Browse) {
            nota().edit();
        }
        nota().fieldByName(coluna).setValue(valor);
    }
    db::ClientDataSet& itens() { return j->nota().cdsit_nota_venda_produto; }
    QTableView* grade() { return j->tabela(Tfrmmov_nota_fiscal_venda::GradeProdutos); }
    int coluna() { return grade()->currentIndex().column(); }
    double v(const char* c) { return itens().fieldByName(c).asFloat(); }
    QString t(const char* c) { return itens().fieldByName(c).asString(); }

    // A product put on the open line through the dataset (the entry column's own handlers are
    // not what is tested here), posted as the line's post computes it.
    void produto(int codigo, double quantidade, double valor, const char* descricao = "ITEM") {
        db::ClientDataSet& it = itens();
        if (it.state() == Estado::Browse) {
            it.append();
        }
        for (auto [c, x] : std::vector<std::pair<const char*, db::Value>>{
                 {"PRODUTO", db::Value(codigo)},
                 {"DESCRICAO_PRODUTO", db::Value(QString::fromLatin1(descricao))},
                 {"QUANTIDADE", db::Value(quantidade)},
                 {"VALOR", db::Value(valor)},
                 {"CLASSIFICACAO_FISCAL", db::Value(QStringLiteral("61091000"))}}) {
            it.fieldByName(c).setValue(x);
        }
        it.post();
        mensagens();
    }
    // Text typed into a cell of the current line, ended by Enter.
    void digita(int col, const QString& texto) {
        grade()->setFocus();
        grade()->setCurrentIndex(
            grade()->model()->index(std::max(grade()->currentIndex().row(), 0), col));
        for (const QChar c : texto) {
            // The key of the character, with the character as the event's text.
            const QChar u = c.toUpper();
            const auto k = u.isLetterOrNumber() ? static_cast<Qt::Key>(u.unicode())
                           : c == u','          ? Qt::Key_Comma
                           : c == u'.'          ? Qt::Key_Period
                           : c == u'-'          ? Qt::Key_Minus
                                                : Qt::Key_Space;
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), k, QString(c),
                                Qt::NoModifier);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The prevention password dialog answered as told (none: no dialog expected).
    static std::vector<std::function<void(Driver&)>> senha(Senha s) {
        if (s == Senha::Nenhuma) {
            return {};
        }
        return {[s](Driver& d) {
            if (s == Senha::Certa) {
                d.digita(QStringLiteral("edtsenha"), QStringLiteral("Modelo-de-Teste-1"));
                d.clica(QStringLiteral("btnok"));
            } else {
                d.clica(QStringLiteral("btncancelar"));
            }
        }};
    }
    // A cell typed with the password answered as told (the windows opened).
    QStringList digitaComSenha(int col, const QString& texto, Senha s) {
        return comJanelas([&] { digita(col, texto); }, senha(s));
    }
    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // After a modal window the focus may be nowhere: the key goes to the grid.
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w ? w : grade(), static_cast<Qt::Key>(k), m);
    }
    void vaiPara(int col) {
        grade()->setCurrentIndex(grade()->model()->index(grade()->currentIndex().row(), col));
    }

    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
};

TEST_F(GradeProdutosNotaTest, TheColumnsFollowTheCompanyAndTheUser) {
    const struct {
        const char* ajuste;
        const char* campo;
        const char* titulo;
        bool grade_visivel;
    } casos[] = {
        {"USA_REFERENCIA_COMPRA_VENDA = '2', TIPO_CODIGO_BARRAS = 'Grade'", "REFERENCIA",
         "Referência", false},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Simples'", "CODIGO_BARRA",
         "Código Barra", false},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Grade'", "CODIGO_BARRA",
         "Código Barra", true},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nº Série'", "CODIGO_BARRA",
         "Número Série", false},
        {"USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'", "PRODUTO", "Produto",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        executaTexto(std::string("UPDATE CAD_EMPRESA SET ") + c.ajuste + " WHERE CADASTRO = 1");
        empresa("REGIME_TRIBUTARIO_NOTA_VENDA = '3'");
        abre();
        auto* m = grade()->model();
        ASSERT_EQ(m->columnCount(), 35);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(grade()->isColumnHidden(4), !c.grade_visivel);
        EXPECT_EQ(grade()->columnWidth(1), c.grade_visivel ? 200 : 265);
        EXPECT_EQ(m->headerData(20, Qt::Horizontal).toString(), QStringLiteral("CST Icms"));
        EXPECT_EQ(m->headerData(34, Qt::Horizontal).toString(), QStringLiteral("NCM"));
        // The entry column shows the field of the company's way.
        EXPECT_EQ(
            j->grade(Tfrmmov_nota_fiscal_venda::GradeProdutos).modelo().colunas().front().campo,
            std::string(c.campo));
    }
    // Simples Nacional shows the CSOSN; the price is typed only by a user allowed to.
    empresa("REGIME_TRIBUTARIO_NOTA_VENDA = '1', TIPO_CODIGO_BARRAS = 'Nenhum'");
    executa("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_VENDA_PRODUTO = '1'");
    carrega_dados_sessao();
    abre();
    EXPECT_EQ(grade()->model()->headerData(20, Qt::Horizontal).toString(), QStringLiteral("CSOSN"));
    EXPECT_FALSE(grade()->model()->flags(grade()->model()->index(0, 9)) & Qt::ItemIsEditable);
    executa("UPDATE CAD_USUARIO_SISTEMA SET CADASTRO_PRECO_VENDA_PRODUTO = '2'");
    carrega_dados_sessao();
    abre();
    EXPECT_TRUE(grade()->model()->flags(grade()->model()->index(0, 9)) & Qt::ItemIsEditable);
}

TEST_F(GradeProdutosNotaTest, TheCursorPassesOverTheColumnsNeverTypedBothWays) {
    abre();
    ASSERT_EQ(itens().state(), Estado::Insert);
    EXPECT_EQ(coluna(), 0);
    // Tab and Enter from the entry column land on the quantity.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(coluna(), 6);
    vaiPara(0);
    tecla(Qt::Key_Return);
    EXPECT_EQ(coluna(), 6);
    // Leaving the total with the import tab hidden lands on the ICMS code.
    ASSERT_FALSE(j->abaVisivel(Aba::Importacao));
    vaiPara(11);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(coluna(), 20);
    vaiPara(11);
    tecla(Qt::Key_Return);
    EXPECT_EQ(coluna(), 20);
    // With it shown, on the import columns.
    j->mostraAba(Aba::Importacao, true);
    vaiPara(11);
    tecla(Qt::Key_Return);
    EXPECT_EQ(coluna(), 13);
    j->mostraAba(Aba::Importacao, false);
    // The left arrow goes back over the same columns.
    const std::pair<int, int> esquerda[] = {{6, 0}, {13, 10}, {20, 10}, {21, 10}, {10, 9}};
    for (const auto& [de, para] : esquerda) {
        SCOPED_TRACE(de);
        vaiPara(de);
        tecla(Qt::Key_Left);
        EXPECT_EQ(coluna(), para);
    }
    // "." is the decimal comma in the amounts only: a text column keeps it.
    produto(1, 1, 10);
    digita(33, QStringLiteral("LOTE 1.5"));
    EXPECT_EQ(t("COMPLEMENTO"), QStringLiteral("LOTE 1.5"));
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GradeProdutosNotaTest, ThePaperInvoiceKeepsTheCfopFixedAndSkipsIt) {
    empresa("UTILIZA_NFE = '1'");
    abre();
    EXPECT_FALSE(grade()->model()->flags(grade()->model()->index(0, 7)) & Qt::ItemIsEditable);
    vaiPara(6);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(coluna(), 8);
    tecla(Qt::Key_Left);
    EXPECT_EQ(coluna(), 6);
}

TEST_F(GradeProdutosNotaTest,
       EnterOnTheQuantityOfTheEmptyLastLineLeavesForTheServicesOrTheCarrier) {
    const struct {
        const char* nfe;
        const char* destino;
    } casos[] = {{"2", "edttransportadora"}, {"1", "dbnota_venda_servico"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nfe);
        empresa(std::string("UTILIZA_NFE = '") + c.nfe + "'");
        abre();
        produto(1, 1, 10);
        itens().append();
        grade()->setCurrentIndex(grade()->model()->index(grade()->model()->rowCount() - 1, 6));
        ASSERT_EQ(itens().state(), Estado::Insert);
        tecla(Qt::Key_Return);
        EXPECT_EQ(
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
            QString::fromLatin1(c.destino));
        // The untouched line did not outlive leaving the grid.
        EXPECT_EQ(itens().recordCount(), 1);
        EXPECT_NE(itens().state(), Estado::Insert);
    }
    // On a line with a product Enter only moves on.
    abre();
    produto(1, 1, 10);
    vaiPara(6);
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grade());
    EXPECT_EQ(coluna(), 8);
}

TEST_F(GradeProdutosNotaTest, DeletingAsksByTheProductAndAlwaysLeavesANewLine) {
    // Deleting item 2 of 3 numbers the next line 4; deleting item 3 of 3 gives 3 again.
    const std::pair<int, int> casos[] = {{1, 4}, {2, 3}};
    for (const auto& [linha, seq] : casos) {
        SCOPED_TRACE(linha);
        abre();
        produto(1, 1, 10, "CAMISETA 1");
        produto(1, 2, 10, "CAMISETA 2");
        produto(1, 3, 10, "CAMISETA 3");
        ASSERT_EQ(itens().recordCount(), 3);
        grade()->setFocus();
        grade()->setCurrentIndex(grade()->model()->index(linha, 6));
        const QString descricao = t("DESCRICAO_PRODUTO");
        ASSERT_EQ(descricao, QStringLiteral("CAMISETA ") + QString::number(linha + 1));
        // Ctrl+Delete never deletes.
        tecla(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(itens().recordCount(), 3);
        EXPECT_EQ(mensagens(), QStringList());
        // "Não": the line stays, and a new one is open all the same.
        tecla(Qt::Key_Delete);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Confirmação: Desejas Realmente Excluir o Produto ") +
                              descricao + QStringLiteral(" da Nota Fiscal ?")});
        EXPECT_EQ(itens().recordCount(), 3);
        EXPECT_EQ(itens().state(), Estado::Insert);
        itens().cancel();
        grade()->setCurrentIndex(grade()->model()->index(linha, 6));
        messages().answers.push_back(true);
        tecla(Qt::Key_Delete);
        mensagens();
        EXPECT_EQ(itens().recordCount(), 2);
        ASSERT_EQ(itens().state(), Estado::Insert);
        EXPECT_EQ(itens().fieldByName("SEQ").asInteger(), seq);
    }
}

TEST_F(GradeProdutosNotaTest,
       ANewLineTakesTheCustomersDiscountAndTheNatureOnlyWhileTheInvoiceIsTyped) {
    const struct {
        const char* usa;
        int desconto;
        double esperado;
    } casos[] = {{"2", 5, 5}, {"1", 5, 0}, {"2", 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usa) + " " + std::to_string(c.desconto));
        empresa(std::string("USA_DESCONTO_CLIENTE_VENDA = '") + c.usa + "'");
        abre();
        itens().cancel();
        if (nota().state() == Estado::Browse) {
            nota().edit();
        }
        nota().fieldByName("PERCENTUAL_DESCONTO_CLIENTE").setValue(c.desconto);
        itens().append();
        EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), c.esperado);
        EXPECT_DOUBLE_EQ(v("CONVERSAO"), 1);
        EXPECT_EQ(t("NATUREZA_OPERACAO"), QStringLiteral("5102"));
        EXPECT_EQ(itens().fieldByName("EMPRESA").asInteger(), 1);
        EXPECT_EQ(itens().fieldByName("NUMERO").asInteger(),
                  nota().fieldByName("NUMERO").asInteger());
    }
    // A stored invoice only shown: no line starts, by the grid or by the dataset.
    produto(1, 1, 10);
    Driver(j.get()).tecla(Qt::Key_F10);
    mensagens();
    const int numero =
        linhas(QStringLiteral("SELECT MAX(NUMERO) FROM MOV_NOTA_FISCAL_VENDA")).value(0).toInt();
    ASSERT_GT(numero, 0);
    j.reset();
    numero_documento = numero;
    modelo_documento_fiscal = QStringLiteral("NFe");
    j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(itens().recordCount(), 1);
    entra();
    EXPECT_NE(itens().state(), Estado::Insert);
    EXPECT_THROW(itens().append(), Abort);
    EXPECT_EQ(itens().recordCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GradeProdutosNotaTest, F3OpensTheRegistrationsAndF4TheTaxCodesOnlyWhileTyped) {
    abre();
    produto(3, 1, 10);
    {
        // Each opens on a record of its own, never on its lookup, whatever flag a window opened
        // from the menu left asking for it.
        QStringList abertas;
        for (const char* tela : {"frmcad_produto", "frmcad_tributo_ipi"}) {
            registerScreen(QString::fromLatin1(tela), [&abertas, tela](QWidget* pai) -> std::unique_ptr<QDialog> {
                abertas << QStringLiteral("%1 %2 %3").arg(QLatin1String(tela)).arg(produto_selecionado).arg(mostra_botao_novo_consulta);
                auto janela = std::make_unique<QDialog>(pai);
                QTimer::singleShot(0, janela.get(), &QDialog::reject);
                return janela;
            });
        }
        vaiPara(0);
        mostra_botao_novo_consulta = true;
        comJanelas([&] { tecla(Qt::Key_F3); });
        vaiPara(24);
        mostra_botao_novo_consulta = true;
        comJanelas([&] { tecla(Qt::Key_F3); });
        mostra_botao_novo_consulta = false;
        unregisterScreen(QStringLiteral("frmcad_produto"));
        unregisterScreen(QStringLiteral("frmcad_tributo_ipi"));
        EXPECT_EQ(abertas, QStringList({QStringLiteral("frmcad_produto 3 0"), QStringLiteral("frmcad_tributo_ipi 3 0")}));
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    const struct {
        const char* resposta;
        const char* esperado;
    } casos[] = {{"060", "060"}, {"0600", "060"}, {"", "060"}, {"999", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_icms"), 1,
                                QString::fromLatin1(c.resposta));
        vaiPara(20);
        comJanelas([&] { tecla(Qt::Key_F4); });
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(t("TRIBUTO_ICMS"), QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GradeProdutosNotaTest, TheQuantityFollowsTheUnitThePackagingTheStockAndTheSteps) {
    empresa("VERIFICA_ESTOQUE_PRODUTO_VENDA = '2', USA_DESCONTO_CLIENTE_VENDA = '2'");
    executa(
        "UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = 5, ESTOQUE_EMPENHADO = 0 WHERE "
        "CADASTRO = 1");
    executa("UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '1' WHERE CADASTRO = 3");
    abre();
    if (nota().state() == Estado::Browse) {
        nota().edit();
    }
    nota().fieldByName("PERCENTUAL_DESCONTO_CLIENTE").setValue(5);
    const QString fracionaria = QStringLiteral(
        "Atenção: A Unidade de Venda do Produto CAMISETA\rNão permite Efetuar uma Venda com "
        "Quantidade Fracionária. "
        "Verifique...");
    const struct {
        int produto;
        const char* digitado;
        double quantidade, desconto;
        QStringList mensagens;
    } casos[] = {
        {1, "2", 2, 0, {}},
        {1, "2,5", 0, 0, {fracionaria}},
        {1, "2,0001", 2.0001, 0, {}},
        {1, "2.5", 0, 0, {fracionaria}},
        {3, "1.5", 1.5, 0, {}},
        {3, "49,9", 49.9, 3, {}},
        {3, "50", 50, 8, {}},
        // Above the stock: the question answered "Não" leaves nothing.
        {1,
         "9",
         0,
         0,
         {QStringLiteral(
             "Confirmação: O Produto CAMISETA Está com o Estoque Insuficiente.\rDesejas Incluir o "
             "Produto na Venda ?")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        produto(c.produto, 1, 10, c.produto == 1 ? "CAMISETA" : "CERVEJA");
        itens().last();
        digita(6, QString::fromLatin1(c.digitado));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_DOUBLE_EQ(v("QUANTIDADE"), c.quantidade);
        EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), c.desconto);
        EXPECT_NEAR(v("TOTAL"), c.quantidade * 10 * (1 - c.desconto / 100), 0.01);
    }
    // A packaging barcode fixed the quantity.
    if (itens().state() == Estado::Browse) {
        itens().edit();
    }
    itens().fieldByName("CONVERSAO").setValue(12.0);
    itens().fieldByName("QUANTIDADE").setValue(12.0);
    digita(6, QStringLiteral("3"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O código de barras informado possui conversão, não é "
                               "possível alterar a quantidade. Verifique...")});
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 12);
    // Letters: a clear message and the value kept.
    itens().fieldByName("CONVERSAO").setValue(1.0);
    digita(6, QStringLiteral("4x"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: '4x' não é um número válido. Verifique...")});
    EXPECT_DOUBLE_EQ(v("QUANTIDADE"), 12);
}

TEST_F(GradeProdutosNotaTest, ThePriceOutsideTheLimitsAsksAndMayAskThePassword) {
    executa(
        "UPDATE CAD_PRODUTO SET PRECO_VENDA_MINIMO = 10, PRECO_VENDA_MAXIMO = 20 WHERE CADASTRO = "
        "1");
    const QString abaixo = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto CAMISETA se encontra abaixo do Preço Mínimo "
        "Permitido.\r\rPreço Mínimo "
        "Permitido  ==> 10,000000\rPreço Máximo Permitido ==> 20,000000\r\rDesejas continuar mesmo "
        "assim ?");
    const QString acima = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto CAMISETA se encontra acima do Preço Máximo "
        "Permitido.\r\rPreço Mínimo "
        "Permitido  ==> 10,000000\rPreço Máximo Permitido ==> 20,000000\r\rDesejas continuar mesmo "
        "assim ?");
    const struct {
        const char* senha_empresa;
        const char* digitado;
        int resposta;  // -1: no question
        Senha senha;
        double valor;
        QString pergunta;
    } casos[] = {
        {"1", "11,20", -1, Senha::Nenhuma, 11.2, {}},  // net 10,08
        {"1", "11", 0, Senha::Nenhuma, 15, abaixo},    // net 9,90: "Não" keeps the price
        {"1", "11", 1, Senha::Nenhuma, 11, abaixo},   {"1", "30", 1, Senha::Nenhuma, 30, acima},
        {"2", "11", 1, Senha::Cancelada, 15, abaixo}, {"2", "30", 1, Senha::Certa, 30, acima},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.senha_empresa) + " " + c.digitado);
        empresa(std::string("UTILIZA_SENHA_PRECO_MINIMO = '") + c.senha_empresa + "'");
        abre();
        produto(1, 2, 15, "CAMISETA");
        itens().edit();
        itens().fieldByName("PERCENTUAL_DESCONTO").setValue(10.0);
        if (c.resposta >= 0) {
            messages().answers.push_back(c.resposta == 1);
        }
        const QStringList janelas = digitaComSenha(9, QString::fromLatin1(c.digitado), c.senha);
        EXPECT_EQ(janelas.size(), c.senha == Senha::Nenhuma ? 0 : 1);
        EXPECT_EQ(mensagens(), c.pergunta.isEmpty() ? QStringList() : QStringList{c.pergunta});
        EXPECT_DOUBLE_EQ(v("VALOR"), c.valor);
        // The total follows, also when the price was kept.
        EXPECT_NEAR(v("TOTAL"), 2 * c.valor * 0.9, 0.001);
    }
}

TEST_F(GradeProdutosNotaTest, TheDiscountPercentageMeetsThePromotionTheCeilingAndTheMinimum) {
    executa("UPDATE CAD_PRODUTO SET PRECO_VENDA_MINIMO = 8.80 WHERE CADASTRO = 1");
    const QString abaixo = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto CAMISETA se encontra abaixo do Preço Mínimo "
        "Permitido.\r\rPreço Mínimo "
        "Permitido  ==> 8,80\rPreço Máximo Permitido ==> 0,00\r\rDesejas continuar mesmo assim ?");
    const QString promocao = QStringLiteral(
        "Atenção: Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / Promoção. "
        "Verifique...");
    const QString teto = QStringLiteral(
        "Atenção: Percentual de Desconto Máximo na Venda Atingido. Verifique com o Administrador "
        "do Sistema...");
    const struct {
        const char* ajuste;
        const char* promocao_nota;
        const char* digitado;
        int resposta;
        Senha senha;
        double desconto;
        QStringList mensagens;
    } casos[] = {
        {"USA_DESCONTO_PRECO_A_VISTA = '1'", "2", "5", -1, Senha::Nenhuma, 1, {promocao}},
        {"USA_DESCONTO_PRECO_A_VISTA = '1'", "2", "0", -1, Senha::Nenhuma, 0, {}},
        {"USA_DESCONTO_PRECO_A_VISTA = '1'", "1", "10,3456", -1, Senha::Nenhuma, 10.346, {}},
        // Below the minimum, confirmed: two places.
        {"USA_DESCONTO_PRECO_A_VISTA = '2'", "1", "12,346", 1, Senha::Nenhuma, 12.35, {abaixo}},
        {"USA_DESCONTO_PRECO_A_VISTA = '2'", "1", "12,346", 0, Senha::Nenhuma, 1, {abaixo}},
        // Past the ceiling: the password first.
        {"UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10",
         "1",
         "12",
         -1,
         Senha::Cancelada,
         1,
         {teto}},
        {"UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10",
         "1",
         "12",
         -1,
         Senha::Certa,
         12,
         {teto}},
        {"UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10",
         "1",
         "10",
         -1,
         Senha::Nenhuma,
         10,
         {}},
        {"USA_DESCONTO_PRECO_A_VISTA = '2'",
         "1",
         "1,2,3",
         -1,
         Senha::Nenhuma,
         1,
         {QStringLiteral("Atenção: Percentual de Desconto do Produto Inválido. Verifique...")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ajuste) + " " + c.digitado);
        empresa("USA_DESCONTO_PRECO_A_VISTA = '2', UTILIZA_LIMITE_DESCONTO_VENDA = '1'");
        empresa(c.ajuste);
        abre();
        cabecalho("UTILIZAR_PRECO_PROMOCAO", db::Value(QString::fromLatin1(c.promocao_nota)));
        produto(1, 1, 10, "CAMISETA");
        itens().edit();
        itens().fieldByName("PERCENTUAL_DESCONTO").setValue(1.0);
        if (c.resposta >= 0) {
            messages().answers.push_back(c.resposta == 1);
        }
        digitaComSenha(10, QString::fromLatin1(c.digitado), c.senha);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), c.desconto);
    }
}

TEST_F(GradeProdutosNotaTest, TheDiscountValueMeetsTheCeilingAndTheMinimumAndSetsThePercentage) {
    executa("UPDATE CAD_PRODUTO SET PRECO_VENDA_MINIMO = 9.50 WHERE CADASTRO = 1");
    const QString teto = QStringLiteral(
        "Atenção: Valor do Desconto Máximo na Venda Atingido. Verifique com o Administrador do "
        "Sistema...");
    const QString abaixo = QStringLiteral(
        "Confirmação: O Valor Digitado do Produto CAMISETA se encontra abaixo do Preço Mínimo "
        "Permitido.\r\rPreço Mínimo "
        "Permitido  ==> 9,50\rPreço Máximo Permitido ==> 0,00\r\rDesejas continuar mesmo assim ?");
    const struct {
        double quantidade, valor;
        const char* digitado;
        int resposta;
        Senha senha;
        double desconto, percentual;
        QStringList mensagens;
    } casos[] = {
        {2, 50, "15", -1, Senha::Cancelada, 0, 0, {teto}},
        {2, 50, "10", -1, Senha::Nenhuma, 10, 10, {}},
        {1, 10, "0,60", 0, Senha::Nenhuma, 0, 0, {abaixo}},
        {1, 10, "0,60", 1, Senha::Nenhuma, 0.6, 6, {abaixo}},
        {1, 10, "0,30", -1, Senha::Nenhuma, 0.3, 3, {}},
    };
    empresa("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.quantidade) + " " + c.digitado);
        abre();
        produto(1, c.quantidade, c.valor, "CAMISETA");
        if (c.resposta >= 0) {
            messages().answers.push_back(c.resposta == 1);
        }
        digitaComSenha(11, QString::fromLatin1(c.digitado), c.senha);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_DOUBLE_EQ(v("VALOR_DESCONTO"), c.desconto);
        EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESCONTO"), c.percentual);
        EXPECT_DOUBLE_EQ(v("TOTAL"), c.quantidade * c.valor - c.desconto);
    }
}

TEST_F(GradeProdutosNotaTest, TaxCellsDeriveTheirValueByHandOrRunTheChain) {
    // By hand (a manual-tax nature): the value from base and rate, the base left.
    abre("5910");
    produto(1, 1, 100, "CAMISETA");
    itens().edit();
    itens().fieldByName("BASE_ICMS").setValue(100.0);
    digita(21, QStringLiteral("18"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 18);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS"), 18);
    EXPECT_DOUBLE_EQ(v("BASE_ICMS"), 100);
    digita(21, QStringLiteral(",5"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 0.5);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS"), 0.5);
    digita(22, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS"), 1);
    itens().fieldByName("BASE_IPI").setValue(40.0);
    digita(25, QStringLiteral("12,345"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_IPI"), 12.35);
    EXPECT_DOUBLE_EQ(v("VALOR_IPI"), 4.94);
    // A negative number is no number: "0" in front makes it "0-5".
    digita(21, QStringLiteral("-5"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: '-5' não é um número válido. Verifique...")});
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 0.5);
    // The line's post keeps what was typed: over a manual-tax nature the chain does not run.
    digita(22, QStringLiteral("40"));
    digita(21, QStringLiteral("5"));
    if (itens().state() != Estado::Browse) {
        itens().post();
    }
    EXPECT_DOUBLE_EQ(v("BASE_ICMS"), 40);
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 5);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS"), 2);

    // Outside manual mode the rate reruns the chain: the base follows the line.
    abre();
    produto(1, 2, 50, "CAMISETA");
    itens().edit();
    itens().fieldByName("BASE_ICMS").setValue(1.0);
    digita(21, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 12);
    EXPECT_GT(v("BASE_ICMS"), 1);
    EXPECT_NEAR(v("VALOR_ICMS"), v("BASE_ICMS") * 0.12, 0.006);
    // A typed IPI base is only kept.
    const double ipi = v("VALOR_IPI");
    digita(26, QStringLiteral("77"));
    EXPECT_DOUBLE_EQ(v("BASE_IPI"), 77);
    EXPECT_DOUBLE_EQ(v("VALOR_IPI"), ipi);
    // The ICMS base brings the interstate rates: within the state none, and the rate stays;
    // to a final consumer in BA the interstate 7 % stands in for it.
    digita(22, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(v("BASE_ICMS"), 100);
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_INTERESTADUAL"), 0);
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 12);
    cabecalho("ESTADO_CLIENTE", db::Value(QStringLiteral("BA")));
    cabecalho("NOTA_VENDA_CONSUMIDOR_FINAL", db::Value(QStringLiteral("2")));
    itens().fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("6108"));
    digita(22, QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_INTERESTADUAL"), 7);
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS"), 7);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GradeProdutosNotaTest, SituationCodesAreUpperCasedWhenRegisteredAndEmptiedOtherwise) {
    abre();
    produto(1, 1, 10, "CAMISETA");
    const struct {
        int coluna;
        const char* campo;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {20, "TRIBUTO_ICMS", "060", "060"}, {20, "TRIBUTO_ICMS", "0x9", ""},
        {24, "TRIBUTO_IPI", "t1", "T1"},    {24, "TRIBUTO_IPI", "zz", ""},
        {20, "TRIBUTO_ICMS", "020", "020"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        digita(c.coluna, QString::fromLatin1(c.digitado));
        EXPECT_EQ(t(c.campo), QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// An NCM typed into the line stays only when it is registered and active; any other empties
// the cell, without a message.
TEST_F(GradeProdutosNotaTest, ATypedNcmStaysOnlyWhenRegisteredAndActive) {
    executa("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('99999999', 'INATIVA', '2')");
    abre();
    produto(1, 1, 10, "CAMISETA");
    const struct {
        const char* digitado;
        const char* esperado;
    } casos[] = {{"22030000", "22030000"}, {"99999999", ""}, {"12345678", ""}, {"61091000", "61091000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The last column: Enter goes on to a new line, so the product's line is read back.
        grade()->setCurrentIndex(grade()->model()->index(0, 34));
        digita(34, QString::fromLatin1(c.digitado));
        db::ClientDataSet linha;
        linha.cloneCursor(itens());
        linha.first();
        EXPECT_EQ(linha.fieldByName("CLASSIFICACAO_FISCAL").asString(), QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(GradeProdutosNotaTest, TheInvoiceValueNeedsTheImportsTotalsAndGivesThePriceByTheirRate) {
    abre();
    produto(1, 1, 10, "CAMISETA");
    // No invoice total: refused, nothing stored.
    digita(8, QStringLiteral("7"));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO_INVOICE"), 0);
    EXPECT_DOUBLE_EQ(v("VALOR"), 10);
    // 512 reais for 100 in the invoice's currency: a rate of 5,12.
    cabecalho("TOTAL_IMPORTACAO_INVOICE", db::Value(100.0));
    cabecalho("TOTAL_IMPORTACAO_REAL", db::Value(512.0));
    digita(8, QStringLiteral("7"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO_INVOICE"), 7);
    EXPECT_DOUBLE_EQ(v("VALOR"), 35.84);
    EXPECT_DOUBLE_EQ(v("TOTAL"), 35.84);
}

TEST_F(GradeProdutosNotaTest, TheInvoiceDiscountMeetsTheCeilingOverProductsAndServices) {
    empresa("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10");
    abre();
    produto(1, 2, 100, "CAMISETA");
    db::ClientDataSet& s = j->nota().cdsit_nota_venda_servico;
    s.append();
    for (auto [c, x] : std::vector<std::pair<const char*, db::Value>>{
             {"SERVICO", db::Value(1)},
             {"DESCRICAO_SERVICO", db::Value(QStringLiteral("MONTAGEM"))},
             {"QUANTIDADE", db::Value(1.0)},
             {"VALOR", db::Value(100.0)},
             {"TOTAL", db::Value(100.0)}}) {
        s.fieldByName(c).setValue(x);
    }
    s.post();
    cabecalho("VALOR_FRETE", db::Value(5.0));
    const QString teto = QStringLiteral(
        "Atenção: Valor do Desconto Máximo na Venda Atingido. Verifique com o Administrador do "
        "Sistema...");
    const struct {
        const char* digitado;
        Senha senha;
        double desconto;
        QStringList mensagens;
    } casos[] = {
        {"30", Senha::Nenhuma, 30, {}},
        {"31", Senha::Cancelada, 30, {teto}},
        {"31", Senha::Certa, 31, {teto}},
        {"abc",
         Senha::Nenhuma,
         31,
         {QStringLiteral("Atenção: Valor do Desconto Inválido. Verifique...")}},
    };
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        comJanelas(
            [&] {
                d.digita(QStringLiteral("edtvalor_desconto"), QString::fromLatin1(c.digitado));
                d.foca(QStringLiteral("edtvalor_produtor"));
            },
            senha(c.senha));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_DOUBLE_EQ(nota().fieldByName("VALOR_DESCONTO").asFloat(), c.desconto);
        // Products 200, the service 100 and freight 5, less the discount.
        EXPECT_DOUBLE_EQ(nota().fieldByName("TOTAL_NOTA").asFloat(), 305 - c.desconto);
    }
}

// A line whose stored numbers have more decimals than the grid shows (a price of six places, the
// percentage a discount worked out at four): each of its cells opened and left as it was changes
// nothing of the line, the percentage the quantity's steps would give included. A rate or base
// left as it was keeps its stored number while what follows from it is worked out again.
TEST_F(GradeProdutosNotaTest, CellsLeftAsTheyWereKeepTheStoredNumbers) {
    // The editor opened on the cell, as a double click or the edit key opens it, and Enter.
    const auto deixa = [this](int coluna) {
        const QModelIndex celula = grade()->model()->index(grade()->currentIndex().row(), coluna);
        grade()->setFocus();
        grade()->setCurrentIndex(celula);
        grade()->edit(celula);
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(mensagens(), QStringList());
    };
    abre();
    produto(1, 3, 10.123456, "CAMISETA");
    digita(11, QStringLiteral("1"));
    ASSERT_EQ(mensagens(), QStringList());
    ASSERT_NE(v("PERCENTUAL_DESCONTO"), arredonda_valor(v("PERCENTUAL_DESCONTO"), 3));
    const char* campos[] = {"QUANTIDADE", "VALOR", "PERCENTUAL_DESCONTO", "VALOR_DESCONTO", "TOTAL"};
    const auto linha = [&] {
        QStringList l;
        for (const char* c : campos) {
            l << QLatin1String(c) + QLatin1Char('=') + QString::number(v(c), 'g', 17);
        }
        return l;
    };
    const QStringList antes = linha();
    for (int coluna : {6, 9, 10, 11}) {
        SCOPED_TRACE(coluna);
        deixa(coluna);
        EXPECT_EQ(linha(), antes);
    }

    abre("5910");
    produto(1, 1, 100, "CAMISETA");
    const struct {
        int coluna;
        const char* campo;
        double guardado;
    } impostos[] = {{21, "ALIQUOTA_ICMS", 17.125}, {22, "BASE_ICMS", 30.375}, {25, "ALIQUOTA_IPI", 4.375},
                    {26, "BASE_IPI", 29.125}};
    if (itens().state() == Estado::Browse) {
        itens().edit();
    }
    for (const auto& c : impostos) {
        itens().fieldByName(c.campo).setValue(c.guardado);
    }
    for (const auto& c : impostos) {
        SCOPED_TRACE(c.campo);
        deixa(c.coluna);
        EXPECT_DOUBLE_EQ(v(c.campo), c.guardado);
    }
    // Worked out again from the stored base and rate (by hand, over this nature).
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS"), 5.2);
    EXPECT_DOUBLE_EQ(v("VALOR_IPI"), 1.27);
}

TEST_F(GradeProdutosNotaTest, TheScanContingencyShowsItsTab) {
    abre();
    Driver d(j.get());
    const QString forma = QStringLiteral("cbforma_emissao_nfe");
    // Chosen by the keyboard from "Normal": two down is SCAN, two up is "Normal" again.
    const struct {
        int tecla;
        const char* escolha;
        bool visivel;
    } casos[] = {{Qt::Key_Down, "Contingência FS", false},
                 {Qt::Key_Down, "Contingência SCAN", true},
                 {Qt::Key_Up, "Contingência FS", false},
                 {Qt::Key_Up, "Normal", false}};
    d.foca(forma);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha);
        d.tecla(c.tecla);
        EXPECT_EQ(nota().fieldByName("FORMA_EMISSAO_NFE").asString(), QString::fromUtf8(c.escolha));
        EXPECT_EQ(j->abaVisivel(Aba::Scan), c.visivel);
    }
}

TEST(LeNumeroDigitado, ReadsWhatTheCellsTakeAsNumbers) {
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {{"", 0.0},
                 {",5", 0.5},
                 {"1,5", 1.5},
                 {"12", 12.0},
                 {"007", 7.0},
                 {"3,", 3.0},
                 {"-5", std::nullopt},
                 {"1,2,3", std::nullopt},
                 {"1.5", std::nullopt},
                 {"4x", std::nullopt},
                 {" 2", std::nullopt},
                 {"2 ", 2.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(le_numero_digitado(QString::fromLatin1(c.texto)), c.valor);
    }
}

// A product typed in the entry column takes its ICMS situation at once (the nature's when it
// names one, else the product's), so that a line whose post leaves the taxes as they stand (a
// manual-tax nature, an import, a complementary invoice) keeps the product's situation.
TEST_F(GradeProdutosNotaTest, AProductTypedTakesItsIcmsSituationEvenWhereThePostLeavesTheTaxes) {
    executa("UPDATE CAD_PRODUTO SET TRIBUTO_ICMS = '200' WHERE CADASTRO = 1");
    const struct {
        const char* natureza;
        const char* produto;
        const char* situacao;
    } casos[] = {
        {"5910", "3", "060"},  // manual taxes; the nature's "000" leaves the product's
        {"5910", "1", "200"},  // origin 2: imported goods
        {"5102", "3", "060"},  // the post's own chain agrees
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.natureza) + " " + c.produto);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        abre(c.natureza);
        digita(0, QString::fromLatin1(c.produto));
        EXPECT_EQ(t("TRIBUTO_ICMS"), QString::fromLatin1(c.situacao));
        digita(9, QStringLiteral("2,50"));
        mensagens();
        Driver(j.get()).tecla(Qt::Key_F10);
        mensagens();
        EXPECT_EQ(linhas(QStringLiteral("SELECT PRODUTO, TRIBUTO_ICMS FROM MOV_IT_NOTA_VENDA_PRODUTO")),
                  QStringList{QString::fromLatin1(c.produto) + QLatin1Char('|') + QString::fromLatin1(c.situacao)});
    }
}

// "Total Nota" is the total of what the grid shows: a line being typed counts at once, also
// once the cursor has gone to the header, and a posted line changed counts by its new total.
TEST_F(GradeProdutosNotaTest, TheInvoiceTotalFollowsTheLineBeingTyped) {
    abre();
    Driver d(j.get());
    const auto total = [&] { return d.texto(QStringLiteral("edttotal_nota")); };
    digita(0, QStringLiteral("1"));
    digita(6, QStringLiteral("2"));
    digita(9, QStringLiteral("10"));
    mensagens();
    ASSERT_EQ(itens().state(), Estado::Insert);
    EXPECT_EQ(total(), QStringLiteral("20,00"));
    d.foca(QStringLiteral("edtvalor_frete"));
    EXPECT_EQ(total(), QStringLiteral("20,00"));
    // Freight typed while the line is still open adds to it.
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("3,50"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(total(), QStringLiteral("23,50"));
    // The line posted and a second one typed: both.
    entra();
    if (itens().state() != Estado::Browse) {
        itens().post();
    }
    mensagens();
    produto(3, 1, 5, "CERVEJA");
    EXPECT_EQ(total(), QStringLiteral("28,50"));
    // The first line's quantity changed, the line still open.
    itens().first();
    digita(6, QStringLiteral("3"));
    mensagens();
    ASSERT_EQ(itens().state(), Estado::Edit);
    EXPECT_EQ(total(), QStringLiteral("38,50"));
    // Given up, the posted lines' total comes back.
    itens().cancel();
    EXPECT_EQ(total(), QStringLiteral("28,50"));
    EXPECT_EQ(mensagens(), QStringList());
}

// What is stored agrees with the stored lines whatever became of the lines being typed: one
// changed and given up, another saved while still open.
TEST_F(GradeProdutosNotaTest, TheStoredTotalsAreThoseOfTheStoredLines) {
    const auto guardado = [&] {
        return linhas(QStringLiteral("SELECT N.TOTAL_PRODUTO, N.TOTAL_NOTA, (SELECT SUM(I.TOTAL) FROM "
                                     "MOV_IT_NOTA_VENDA_PRODUTO I WHERE I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE "
                                     "AND I.NUMERO = N.NUMERO) FROM MOV_NOTA_FISCAL_VENDA N"));
    };
    abre();
    Driver d(j.get());
    const auto total = [&] { return d.texto(QStringLiteral("edttotal_nota")); };
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("3,50"));
    d.tecla(Qt::Key_Tab);
    entra();
    produto(1, 1, 5);
    EXPECT_EQ(total(), QStringLiteral("8,50"));
    // The posted line changed, then given up.
    itens().first();
    grade()->setCurrentIndex(grade()->model()->index(0, 6));
    digita(6, QStringLiteral("3"));
    mensagens();
    ASSERT_EQ(itens().state(), Estado::Edit);
    EXPECT_EQ(total(), QStringLiteral("18,50"));
    itens().cancel();
    EXPECT_EQ(total(), QStringLiteral("8,50"));
    // A second line typed and the invoice saved with it still open.
    itens().append();
    grade()->setCurrentIndex(grade()->model()->index(grade()->model()->rowCount() - 1, 0));
    digita(0, QStringLiteral("1"));
    digita(6, QStringLiteral("2"));
    digita(9, QStringLiteral("10"));
    mensagens();
    ASSERT_EQ(itens().state(), Estado::Insert);
    EXPECT_EQ(total(), QStringLiteral("28,50"));
    d.tecla(Qt::Key_F10);
    mensagens();
    EXPECT_EQ(guardado(), QStringList{QStringLiteral("25|28.5|25")});
    EXPECT_EQ(mensagens(), QStringList());
}

// The last line deleted through the grid: every product sum of the header is 0, and the total
// is what the header itself carries.
TEST_F(GradeProdutosNotaTest, DeletingTheLastLineLeavesTheHeaderItsOwnValues) {
    abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("3,50"));
    d.tecla(Qt::Key_Tab);
    entra();
    produto(1, 2, 10);
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota")), QStringLiteral("23,50"));
    grade()->setFocus();
    grade()->setCurrentIndex(grade()->model()->index(0, 6));
    messages().answers.push_back(true);
    tecla(Qt::Key_Delete);
    mensagens();
    if (itens().state() == Estado::Insert) {
        itens().cancel();
    }
    EXPECT_TRUE(itens().isEmpty());
    for (const char* c : {"TOTAL_PRODUTO", "QUANTIDADE", "BASE_ICMS", "VALOR_ICMS", "PESO_BRUTO", "VOLUME"}) {
        EXPECT_FALSE(nota().fieldByName(c).isNull()) << c;
        EXPECT_EQ(nota().fieldByName(c).asFloat(), 0) << c;
    }
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_nota")), QStringLiteral("3,50"));
    EXPECT_DOUBLE_EQ(nota().fieldByName("TOTAL_NOTA").asFloat(), 3.5);
}
}  // namespace grade_produtos_nota
}  // namespace zx::test

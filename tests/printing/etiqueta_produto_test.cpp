// The product-label window: the first column as the company keys products, the typing rules,
// the purchase invoice's items brought in, the checks of a posted row, the label price, the
// grid's keys, the report library's rows of labels (recorded by the test library), and the
// built-in layouts: the 9 x 3 sheet written to a PDF read back by pdftotext and zbarimg, the
// two-column price labels previewed or printed on the printer the model's port names.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "printing/grade_etiquetas_teste.h"
#include "printing/telas_impressao.h"
#include "registrations/catalogs/catalogos.h"
#include "support/etiquetas_gravadas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace zx::test {
namespace {

const QString kTela = QStringLiteral("frmmov_emissao_etiqueta_produto");
const QString kGrade = QStringLiteral("dbproduto");
const QDateTime kAgora(QDate(2026, 12, 13), QTime(14, 5, 9));
const QString kPergunta =
    QStringLiteral("Confirmação: Deseja realmente imprimir as etiquetas dos produtos?");
const QString kPerguntaGerar =
    QStringLiteral("Confirmação: Deseja realmente gerar as etiquetas dos produtos?");

using grade_etiquetas::atencao;

class EtiquetaProdutoTest : public grade_etiquetas::EtiquetasTest {
protected:
    EtiquetaProdutoTest() : EtiquetasTest(kTela) {}
    void SetUp() override {
        EtiquetasTest::SetUp();
        relogio = [] { return kAgora; };
        executa(
            "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO', CNPJ_CPF = '12.345.678/0001-95', "
            "TIPO_CODIGO_BARRAS = 'Nenhum', USA_REFERENCIA_COMPRA_VENDA = '1', "
            "PERMITE_VENDER_PRECO_PROMOCAO = '1', DIRETORIO_ARQUIVO_SITE = NULL WHERE CADASTRO = "
            "1");
        executa(
            "INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, "
            "'CORREDOR 3')");
        produto(789, "PARAFUSO SEXTAVADO", 12.34, "PS-10");
        produto(790, "ARRUELA LISA", 12.34, "AR-05");
        produto(791, "PORCA BORBOLETA", 2.5, "PB-01");
        barras(789, 1, "7891234567895");
        barras(791, 1, "REF-791");
        dm->qryempresa.refresh();
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        numero_nota_compra_etiqueta = 0;
        etiquetas_produto_entregues.clear();
        EtiquetasTest::TearDown();
    }
    void produto(int codigo, const char* descricao, double preco, const char* referencia) {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA,
REFERENCIA, LOCALIZACAO_PRODUTO, UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO) VALUES (1, :C, :D, 'UN', :P, :R, 3, 'KG', 20))sql");
        st.param("C") = codigo;
        st.param("D") = QString::fromUtf8(descricao);
        st.param("P") = preco;
        st.param("R") = QString::fromUtf8(referencia);
        st.execute();
    }
    void barras(int produto, int seq, const char* codigo, const char* grade = nullptr) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, "
            "REFERENCIA, TAMANHO, COR) "
            "VALUES (1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", '" + codigo + "', " +
            (grade ? std::string("'REF-G', 'M', 'AZUL'") : std::string("NULL, NULL, NULL")) + ")");
    }
    void empresa(const std::string& atribuicoes) {
        executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
        dm->qryempresa.refresh();
    }
    static QTableView* grade(Driver& d) { return grade_etiquetas::grade(d, kGrade); }
    static QStringList titulos(Driver& d) {
        QStringList t;
        for (int k = 0; k < grade(d)->model()->columnCount(); ++k) {
            t << grade(d)->model()->headerData(k, Qt::Horizontal).toString();
        }
        return t;
    }
    static QStringList linhasLista(Driver& d) { return grade_etiquetas::linhas(d, kGrade); }
    static void celula(Driver& d, int coluna, const QString& texto) {
        grade_etiquetas::celula(d, kGrade, coluna, texto);
    }
    // A product typed into the first column and its labels into "Etiquetas" (before "Preço
    // Venda"), then Enter past the row.
    static void linha(Driver& d, const QString& codigo, int etiquetas) {
        grade_etiquetas::linha(d, kGrade, codigo, grade(d)->model()->columnCount() - 2,
                               etiquetas);
    }
    static void imprime(Driver& d) { grade_etiquetas::imprime(d); }
};

// The company's switches decide the first column, the description's width and the grade columns.
// The label model lookup lists the company's active models by description with their print
// order, and the inactive ones, in red, only on request.
TEST_F(EtiquetaProdutoTest, TheModelLookupShowsEachModelWithItsOrder) {
    catalogos::registra_telas();
    executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO, "
            "INATIVO, ORDEM_IMPRESSAO) VALUES (1, 1, 'PRATELEIRA', 2, 'LPT1', '1', 'Número NFE')");
    executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO, "
            "INATIVO, ORDEM_IMPRESSAO) VALUES (1, 2, 'GONDOLA', 3, 'LPT1', '1', 'Referência')");
    executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO, "
            "INATIVO, ORDEM_IMPRESSAO) VALUES (1, 3, 'ANTIGA', 1, 'LPT1', '2', 'Referência')");
    texto_retorno.clear();
    codigo_retorno = 0;
    std::unique_ptr<QDialog> c = criaTela(QStringLiteral("frmcons_modelo_etiqueta"));
    ASSERT_NE(c, nullptr);
    c->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta do Modelo das Etiquetas"));
    auto* grade = c->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    ASSERT_NE(grade, nullptr);
    const auto linhas = [grade] {
        QStringList r;
        const QAbstractItemModel* m = grade->model();
        QStringList titulos;
        for (int k = 0; k < m->columnCount(); ++k) {
            if (!grade->isColumnHidden(k)) {
                titulos << m->headerData(k, Qt::Horizontal).toString();
            }
        }
        r << titulos.join(u'|');
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList l;
            for (int k = 0; k < m->columnCount(); ++k) {
                if (!grade->isColumnHidden(k)) {
                    l << m->index(i, k).data().toString().trimmed();
                }
            }
            if (m->index(i, 1).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red)) {
                l << QStringLiteral("vermelho");
            }
            r << l.join(u'|');
        }
        return r;
    };
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("Cadastro|Descrição do Modelo da Etiqueta|Ordem"),
                                     QStringLiteral("2|GONDOLA|Referência"), QStringLiteral("1|PRATELEIRA|Número NFE")}));
    QTest::keyClick(grade, Qt::Key_F12);
    EXPECT_EQ(linhas().value(1), QStringLiteral("3|ANTIGA|Referência|vermelho"));
}

TEST_F(EtiquetaProdutoTest, TheFirstColumnFollowsHowTheCompanyKeysProducts) {
    struct Caso {
        const char* referencia;
        const char* tipo;
        QStringList titulos;
        int largura;
    };
    const QStringList comum{"Descrição do Produto", "UN"};
    const QStringList fim{"Etiquetas", "Preço Venda"};
    const Caso casos[] = {
        {"2", "Grade", QStringList{"Referência"} + comum + fim, 480},
        {"1", "Simples", QStringList{"Código Barra"} + comum + fim, 480},
        {"1", "Grade",
         QStringList{"Código Barra"} + comum + QStringList{"Referência", "Tamanho", "Cor"} + fim,
         270},
        {"1", "Nenhum", QStringList{"Produto"} + comum + fim, 480},
        {"1", "Nº Série", QStringList{"Produto"} + comum + fim, 480},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.tipo);
        empresa(std::string("USA_REFERENCIA_COMPRA_VENDA = '") + c.referencia +
                "', TIPO_CODIGO_BARRAS = '" + c.tipo + "'");
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão das Etiquetas dos Produtos"));
        EXPECT_EQ(titulos(d), c.titulos);
        EXPECT_EQ(grade(d)->columnWidth(1), c.largura);
    }
}

// "Simples": 789 is looked up as the barcode 0000000000789 (the product comes with its first
// barcode), else as product 789 with its first barcode, else with its code padded to 13.
TEST_F(EtiquetaProdutoTest, SimpleBarcodesTryThePaddedCodeThenTheProductCode) {
    empresa("TIPO_CODIGO_BARRAS = 'Simples'");
    barras(791, 2, "0000000000789");
    struct Caso {
        const char* nome;
        std::string antes;
        QString linha;
    };
    const Caso casos[] = {
        {"padded barcode of another product", "", "REF-791|PORCA BORBOLETA|UN|1|2,50"},
        {"product 789 with its first barcode",
         "DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 791 AND SEQ = 2",
         "7891234567895|PARAFUSO SEXTAVADO|UN|1|12,34"},
        {"product 789 without barcodes",
         "DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 789",
         "0000000000789|PARAFUSO SEXTAVADO|UN|1|12,34"},
        {"nothing found", "DELETE FROM CAD_PRODUTO WHERE CADASTRO = 789", "|||1|"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.antes.empty()) {
            executa(c.antes);
        }
        auto j = abre();
        Driver d(j.get());
        celula(d, 0, QStringLiteral("789"));
        EXPECT_EQ(linhasLista(d), QStringList{c.linha});
    }
}

// In reference mode the typed reference, in upper case, becomes the label's barcode text; a
// reference not found is tried as a product code.
TEST_F(EtiquetaProdutoTest, AReferenceTypedBecomesTheLabelTextInUpperCase) {
    empresa("USA_REFERENCIA_COMPRA_VENDA = '2'");
    auto j = abre();
    Driver d(j.get());
    linha(d, QStringLiteral("ps-10"), 2);
    linha(d, QStringLiteral("791"), 1);
    linha(d, QStringLiteral("xx"), 1);
    EXPECT_EQ(linhasLista(d), (QStringList{"PS-10|PARAFUSO SEXTAVADO|UN|2|12,34",
                                                    "REF-791|PORCA BORBOLETA|UN|1|2,50", "|||1|"}));
}

// "Grade": the typed barcode brings its product with the size and colour of that barcode and
// the product's first barcode as label text; a text that is no barcode empties the row (no
// product-code fallback).
TEST_F(EtiquetaProdutoTest, GradeBarcodesBringTheirSizeAndColour) {
    empresa("TIPO_CODIGO_BARRAS = 'Grade'");
    barras(791, 2, "7890000000017", "grade");
    auto j = abre();
    Driver d(j.get());
    linha(d, QStringLiteral("7890000000017"), 2);
    linha(d, QStringLiteral("791"), 1);
    EXPECT_EQ(linhasLista(d),
              (QStringList{"REF-791|PORCA BORBOLETA|UN|REF-G|M|AZUL|2|2,50", "||||||1|"}));
}

// Rows another window hands over are listed as given; a fractional quantity brings one label.
TEST_F(EtiquetaProdutoTest, HandedOverRowsAreListed) {
    etiquetas_produto_entregues = {
        {"789", "7891234567895", "PARAFUSO SEXTAVADO", "UN", "CORREDOR 3", "3", "12.34"},
        {"790", "0000000000790", "ARRUELA LISA", "UN", "CORREDOR 3", "2.5", "11.5"},
        {"555", "", "SEM CADASTRO", "UN", "", "1", "1"},
    };
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(linhasLista(d),
              (QStringList{"789|PARAFUSO SEXTAVADO|UN|3|12,34", "790|ARRUELA LISA|UN|1|11,50"}));
}

// The purchase invoice handed over comes in item by item: 3 labels, 1 label, a fractional 2.5
// brings one, a product no longer registered is dropped; closing hands nothing on.
TEST_F(EtiquetaProdutoTest, APurchaseInvoiceBringsItsItemsWithTheirQuantities) {
    executa(
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1.102', "
        "'COMPRA')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO) VALUES (1, 42)");
    const struct {
        int produto;
        const char* quantidade;
    } itens[] = {{789, "3"}, {791, "1"}, {790, "2.5"}, {555, "4"}};
    int seq = 0;
    for (const auto& i : itens) {
        executa(
            "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, "
            "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, "
            "42, " +
            std::to_string(++seq) + ", " + std::to_string(i.produto) + ", 'ITEM', 'UN', '1.102', " +
            i.quantidade + ", 1, 1, 'Pendente')");
    }
    numero_nota_compra_etiqueta = 42;
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhasLista(d),
              (QStringList{"789|PARAFUSO SEXTAVADO|UN|3|12,34", "791|PORCA BORBOLETA|UN|1|2,50",
                           "790|ARRUELA LISA|UN|1|12,34"}));
    j->close();
    EXPECT_EQ(numero_nota_compra_etiqueta, 0);
}

// A posted row without description or with fewer than one label is told and removed; a row
// whose product does not exist goes silently.
TEST_F(EtiquetaProdutoTest, PostChecksRemoveTheRowWithTheirMessages) {
    struct Caso {
        const char* nome;
        int coluna;
        const char* texto;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"description emptied",
         1,
         " ",
         {atencao("Descrição do Produto não Informado. Verifique...")}},
        {"no labels",
         3,
         "0",
         {atencao("Quantidade de Etiquetas do Produto não Informado ou Inválido. Verifique...")}},
        {"unknown product", 0, "555", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        celula(d, 0, QStringLiteral("789"));
        celula(d, c.coluna, QString::fromLatin1(c.texto));
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, 3));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhasLista(d), QStringList{QStringLiteral("|||1|")});
    }
}

// The label shows the dated promotion's price today only when the company sells at promotion
// prices; outside the dates, or with the switch off, the normal price.
TEST_F(EtiquetaProdutoTest, ThePromotionPriceOnlyInsideItsDatesAndWithTheSwitchOn) {
    executa(
        "UPDATE CAD_PRODUTO SET PRECO_PROMOCAO = 9.9, DATA_INICIAL_PRECO_PROMOCAO = '2026-12-01', "
        "DATA_FINAL_PRECO_PROMOCAO = '2026-12-31' WHERE CADASTRO = 789");
    struct Caso {
        const char* permite;
        QDate hoje;
        const char* preco;
    };
    const Caso casos[] = {
        {"2", QDate(2026, 12, 13), "9,90"},
        {"2", QDate(2027, 1, 1), "12,34"},
        {"1", QDate(2026, 12, 13), "12,34"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoje.toString().toStdString() + " " + c.permite);
        empresa(
            std::string("PERMITE_VENDER_PRECO_PROMOCAO = '") + c.permite +
            "', TIPO_TABELA_PRECO_PROMOCAO = 'Utiliza o Preço de Promoção com Data de Validade'");
        relogio = [h = c.hoje] { return QDateTime(h, QTime(9, 0)); };
        auto j = abre();
        Driver d(j.get());
        celula(d, 0, QStringLiteral("789"));
        EXPECT_EQ(linhasLista(d).value(0).section(QLatin1Char('|'), 4),
                  QString::fromLatin1(c.preco));
    }
}

// The grid's keys: Left from "Etiquetas" goes to the first column, Enter on the description of
// an empty last row goes to "Imprimir", Delete asks and removes on yes (a new row follows
// either way), Ctrl+Delete does nothing, F4 looks the product up by the row's description,
// F2 and F3 open their windows and give the window its title and rights back.
TEST_F(EtiquetaProdutoTest, TheGridKeysMoveAskAndLookUp) {
    direitos(kTela, true, true, false);
    auto j = abre();
    Driver d(j.get());
    QTableView* g = grade(d);
    linha(d, QStringLiteral("789"), 2);
    celula(d, 0, QStringLiteral("790"));
    g->setCurrentIndex(g->model()->index(1, 3));
    d.tecla(Qt::Key_Left);
    EXPECT_EQ(g->currentIndex().column(), 0);

    // Entering "UN" passes on to "Etiquetas".
    g->setCurrentIndex(g->model()->index(1, 2));
    EXPECT_EQ(g->currentIndex().column(), 3);
    d.tecla(Qt::Key_Return);
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().row(), 2);
    g->setCurrentIndex(g->model()->index(2, 1));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btnimprimir"));
    EXPECT_EQ(linhasLista(d),
              (QStringList{"789|PARAFUSO SEXTAVADO|UN|2|12,34", "790|ARRUELA LISA|UN|1|12,34"}));

    // Back into the grid: the first column, no new row.
    d.foca(QStringLiteral("dbproduto"));
    EXPECT_EQ(g->currentIndex().column(), 0);
    EXPECT_EQ(g->model()->rowCount(), 2);
    g->setCurrentIndex(g->model()->index(0, 1));
    d.tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(mensagens(), QStringList());
    messages().answers = {false};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Confirmação: Desejas Realmente Excluir o Produto PARAFUSO SEXTAVADO da Emissão das "
            "Etiquetas ?")});
    EXPECT_EQ(linhasLista(d), (QStringList{"789|PARAFUSO SEXTAVADO|UN|2|12,34",
                                                    "790|ARRUELA LISA|UN|1|12,34", "|||1|"}));
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));
    g->setCurrentIndex(g->model()->index(0, 1));
    messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    mensagens();
    EXPECT_EQ(linhasLista(d), (QStringList{"790|ARRUELA LISA|UN|1|12,34", "|||1|"}));

    {
        TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 791, QStringLiteral("REF-791"));
        celula(d, 1, QStringLiteral("PORCA"));
        g->setCurrentIndex(g->model()->index(1, 0));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("PORCA"));
        // The column's button looks up as F4 does.
        d.clica(QStringLiteral("sbproduto"));
        EXPECT_EQ(consulta.aberturas, 2);
    }
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_EQ(linhasLista(d).value(1), QStringLiteral("791|PORCA BORBOLETA|UN|1|2,50"));
    confereTelaAposFilho(*j, kTela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
    d.foca(QStringLiteral("dbproduto"));
    g->setCurrentIndex(g->model()->index(1, 0));
    confereTelaAposFilho(*j, kTela, Qt::Key_F3, QStringLiteral("frmcad_produto"));
}

TEST_F(EtiquetaProdutoTest, TheWindowStaysOnlyForWhoMayConsultIt) {
    confereDireitosAoMostrar(kTela, [] { return criaTela(kTela); });
}

// "Imprimir" and "Gerar" on an empty list say so and print nothing.
TEST_F(EtiquetaProdutoTest, AnEmptyListPrintsNothing) {
    modelo("ETIQUETA GONDOLA", 2);
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("btnimprimir"));
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(),
              (QStringList{atencao("Não Existem Produtos Selecionados. Verifique..."),
                           atencao("Não existem produtos selecionados. Verifique...")}));
    EXPECT_EQ(gravadas.chamadas(), QStringList());
}

// Through the report library: rows of as many labels as the model has columns, each followed
// by the pause and the closing call, with all fifteen arguments in order.
TEST_F(EtiquetaProdutoTest, TheReportLibraryGetsRowsOfLabelsAndAClosingCall) {
    modelo("ETIQUETA GONDOLA", 2);
    auto j = abre();
    Driver d(j.get());
    linha(d, QStringLiteral("789"), 3);
    linha(d, QStringLiteral("791"), 1);
    imprime(d);
    registro << gravadas.chamadas();
    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    const QString fecha =
        QStringLiteral("|12.345.678/0001-95|ETIQUETA GONDOLA|/dev/lp0|0|0||||||0.00|1||0.00");
    const QString parafuso = QStringLiteral(
        "COMERCIAL MODELO|12.345.678/0001-95|ETIQUETA "
        "GONDOLA|/dev/lp0|%1|789|7891234567895|PARAFUSO SEXTAVADO||||"
        "12.34|0|KG|20.00");
    const QString porca = QStringLiteral(
        "COMERCIAL MODELO|12.345.678/0001-95|ETIQUETA GONDOLA|/dev/lp0|2|791|REF-791|PORCA "
        "BORBOLETA||||2.50|0|KG|"
        "20.00");
    EXPECT_EQ(registro, (QStringList{parafuso.arg(1), parafuso.arg(2), "espera 2500", fecha,
                                     parafuso.arg(1), porca, "espera 2500", fecha}));
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(linhasLista(d).size(), 2);
}

// "ETIQUETA BRISAMO 1 COLUNA" takes four labels a row even on six columns; a model with no
// column is refused before anything prints; without the library the list is walked silently.
TEST_F(EtiquetaProdutoTest, RowsAreCappedAndBadModelsRefused) {
    struct Caso {
        const char* nome;
        const char* modelo;
        int colunas;
        bool biblioteca;
        QStringList colunasChamadas;
        QStringList mensagens;
    };
    const QString recusa = atencao(
        "Quantidade de Etiquetas por Linha do Modelo da Etiqueta ETIQUETA GONDOLA não Informado ou "
        "Inválido. "
        "Verifique...");
    const Caso casos[] = {
        {"four a row",
         "ETIQUETA BRISAMO 1 COLUNA",
         6,
         true,
         {"1", "2", "3", "4", "espera 2500", "0", "1", "espera 2500", "0"},
         {}},
        {"six a row",
         "ETIQUETA GONDOLA",
         6,
         true,
         {"1", "2", "3", "4", "5", "espera 2500", "0"},
         {}},
        {"no column", "ETIQUETA GONDOLA", 0, true, {}, {recusa}},
        {"no library",
         "ETIQUETA GONDOLA",
         2,
         false,
         {"espera 2500", "espera 2500", "espera 2500"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        modelo(c.modelo, c.colunas);
        QTemporaryDir vazia;
        if (!c.biblioteca) {
            diretorio_programa = vazia.path();
        }
        auto j = abre();
        Driver d(j.get());
        linha(d, QStringLiteral("789"), 5);
        registro.clear();
        imprime(d);
        registro << gravadas.chamadas();
        QStringList colunas;
        for (const QString& r : registro) {
            colunas << (r.startsWith(QLatin1String("espera")) ? r
                                                              : r.section(QLatin1Char('|'), 4, 4));
        }
        EXPECT_EQ(colunas, c.colunasChamadas);
        QStringList m = mensagens();
        m.removeAll(kPergunta);
        EXPECT_EQ(m, c.mensagens);
        EXPECT_EQ(frmbarra_progresso, nullptr);
        diretorio_programa = QStringLiteral(ZX_PASTA_ETIQUETAS_GRAVADAS);
    }
}

// What zbarimg reads in each label of a page of the 9 x 3 sheet, label by label: the page is
// rendered at 300 dpi by pdftoppm and cut along the sheet's grid (left 5 mm, top 13 mm, labels
// 64 mm wide 66 mm apart, rows 118 px at 96 dpi), one image a label; an empty label reads "".
QStringList codigosLidos(const QString& pdf, int pagina, const QString& pasta) {
    const QString base = QDir(pasta).filePath(QStringLiteral("pagina%1").arg(pagina));
    report::testing::runTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(pagina),
         QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), pdf, base});
    const QImage folha(base + QStringLiteral(".png"));
    const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * 300); };
    const double linha = 118.0 * 300 / 96;
    QStringList lidos;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QString arquivo = base + QStringLiteral("_%1_%2.png").arg(r).arg(c);
            folha
                .copy(px(5 + 66 * c), px(13) + static_cast<int>(r * linha), px(64),
                      static_cast<int>(linha))
                .save(arquivo);
            QProcess z;
            z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), arquivo});
            EXPECT_TRUE(z.waitForFinished(120000));
            lidos << QString::fromUtf8(z.readAllStandardOutput()).trimmed();
        }
    }
    return lidos;
}

// "Gerar" on "ETIQUETA A4 9X3" writes the sheet into the site folder under the clock's name:
// 27 labels a page with their price and code, each barcode read back to its text, EAN-13 when
// the text is one and Code 128 otherwise.
TEST_F(EtiquetaProdutoTest, GenerateWritesTheNineByThreeSheetAsAPdf) {
    modelo("ETIQUETA A4 9X3", 3);
    empresa("DIRETORIO_ARQUIVO_SITE = '" + dir.path().toStdString() + "'");
    auto j = abre();
    Driver d(j.get());
    linha(d, QStringLiteral("789"), 26);
    linha(d, QStringLiteral("790"), 1);
    linha(d, QStringLiteral("791"), 1);
    messages().answers = {true};
    d.clica(QStringLiteral("btngerar"));
    const QString pdf = dir.filePath(QStringLiteral("etiquetas_produtos.13_12_2026.14_05_09.pdf"));
    EXPECT_EQ(mensagens(),
              (QStringList{kPerguntaGerar,
                           atencao("O arquivo de etiquetas foi gerado com sucesso em:\r") +
                               QDir::toNativeSeparators(pdf)}));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString primeira = report::testing::pdfText(pdf, 1);
    EXPECT_EQ(primeira.count(QStringLiteral("R$ 12,34")), 27);
    EXPECT_EQ(primeira.count(QStringLiteral("Cód: 789")), 26);
    EXPECT_EQ(primeira.count(QStringLiteral("Cód: 790")), 1);
    EXPECT_EQ(primeira.count(QStringLiteral("PARAFUSO SEXTAVADO")), 26);
    const QString segunda = report::testing::pdfText(pdf, 2);
    EXPECT_TRUE(segunda.contains(QStringLiteral("R$ 2,50")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Cód: 791")));
    QStringList esperados(26, QStringLiteral("EAN-13:7891234567895"));
    esperados << QStringLiteral("CODE-128:0000000000790");
    EXPECT_EQ(codigosLidos(pdf, 1, dir.path()), esperados);
    esperados = QStringList(27, QString());
    esperados[0] = QStringLiteral("CODE-128:REF-791");
    EXPECT_EQ(codigosLidos(pdf, 2, dir.path()), esperados);
}

// "Gerar" on a model without a built-in layout produces nothing and leaves no wait window;
// with the site folder blank, a model with one is previewed.
TEST_F(EtiquetaProdutoTest, GenerateWithoutALayoutDoesNothingAndBlankFolderPreviews) {
    modelo("ETIQUETA GONDOLA", 3);
    empresa("DIRETORIO_ARQUIVO_SITE = '" + dir.path().toStdString() + "'");
    auto j = abre();
    Driver d(j.get());
    linha(d, QStringLiteral("789"), 2);
    messages().answers = {true};
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btngerar")); });
    EXPECT_EQ(abertas, QStringList());
    EXPECT_EQ(mensagens(), QStringList{kPerguntaGerar});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(gravadas.chamadas(), QStringList());

    // A site folder that cannot be written says so and leaves nothing.
    modelo("ETIQUETA ARGOX", 3);
    const QString ausente = dir.filePath(QStringLiteral("ausente"));
    empresa("DIRETORIO_ARQUIVO_SITE = '" + ausente.toStdString() + "'");
    messages().answers = {true};
    d.clica(QStringLiteral("btngerar"));
    const QStringList falha = mensagens();
    ASSERT_EQ(falha.size(), 2);
    EXPECT_TRUE(falha[1].startsWith(
        atencao("Não foi possível gerar o arquivo de etiquetas em:\r") +
        QDir(ausente).filePath(QStringLiteral("etiquetas_produtos.13_12_2026.14_05_09.pdf"))))
        << falha[1].toStdString();
    EXPECT_FALSE(QDir(ausente).exists());
    EXPECT_EQ(frmbarra_progresso, nullptr);

    empresa("DIRETORIO_ARQUIVO_SITE = NULL");
    int paginas = 0;
    messages().answers = {true};
    const QStringList previa =
        comJanelas([&] { d.clica(QStringLiteral("btngerar")); }, {[&](Driver& p) {
                       paginas = static_cast<report::PreviewWindow*>(p.janela())->pageCount();
                   }});
    EXPECT_EQ(previa, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// The two-column price labels: "Vídeo" previews them; "Impressora" prints on what the model's
// port names (a PDF file here) or, when it names no printer, on the one in use; either way the
// printer in use before is the one in use after.
TEST_F(EtiquetaProdutoTest, TwoColumnPriceLabelsPreviewOrPrintOnThePortsPrinter) {
    const QString porta = dir.filePath(QStringLiteral("porta.pdf"));
    const QString atual = dir.filePath(QStringLiteral("atual.pdf"));
    forms::impressora_relatorios.outputFile = atual;
    modelo("ETIQUETA PREÇO TORNIVAL 2 COLUNAS", 2, porta);
    auto j = abre();
    Driver d(j.get());
    linha(d, QStringLiteral("789"), 2);
    linha(d, QStringLiteral("791"), 1);
    const auto destino = [](const char* radio) {
        return [radio](Driver& dd) {
            EXPECT_FALSE(dd.habilitado(QStringLiteral("cbdos")));
            dd.clica(QString::fromLatin1(radio));
            dd.clica(QStringLiteral("btnok"));
        };
    };
    int paginas = 0;
    messages().answers = {true};
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                         {destino("rbVideo"),
                          [&](Driver& p) {
                              paginas =
                                  static_cast<report::PreviewWindow*>(p.janela())->pageCount();
                          }}),
              (QStringList{"frmDestino", "frmvisualizacao_relatorio"}));
    EXPECT_EQ(paginas, 2);
    EXPECT_FALSE(QFile::exists(porta));

    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {destino("rbImpressora")});
    ASSERT_TRUE(QFile::exists(porta));
    EXPECT_FALSE(QFile::exists(atual));
    const QString texto = report::testing::pdfText(porta);
    EXPECT_EQ(texto.count(QStringLiteral("PARAFUSO SEXTAVADO")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("PORCA BORBOLETA")), 1);
    EXPECT_EQ(forms::impressora_relatorios.outputFile, atual);

    executa("UPDATE CAD_MODELO_ETIQUETA SET PORTA_COMUNICACAO = 'IMPRESSORA INEXISTENTE'");
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {destino("rbImpressora")});
    EXPECT_TRUE(QFile::exists(atual));
    EXPECT_EQ(forms::impressora_relatorios.outputFile, atual);
    EXPECT_EQ(frmbarra_progresso, nullptr);
}

// Sheets printed from "Imprimir" go through the printer dialog; leaving it prints nothing.
TEST_F(EtiquetaProdutoTest, SheetsPrintThroughThePrinterDialog) {
    const QString saida = dir.filePath(QStringLiteral("folha.pdf"));
    bool escolhe = true;
    forms::configura_impressora_relatorios = [&](QWidget*) -> std::optional<report::PrintOptions> {
        if (!escolhe) {
            return std::nullopt;
        }
        report::PrintOptions o;
        o.outputFile = saida;
        return o;
    };
    struct Caso {
        const char* modelo;
        const char* texto;
    };
    const Caso casos[] = {{"ETIQUETA QUARVEL 3 COLUNAS", "Código: 789"},
                          {"ETIQUETA A4 9X3 (SEM BORDAS)", "Cód: 789"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        modelo(c.modelo, 3);
        auto j = abre();
        Driver d(j.get());
        linha(d, QStringLiteral("789"), 4);
        escolhe = false;
        imprime(d);
        EXPECT_FALSE(QFile::exists(saida));
        escolhe = true;
        imprime(d);
        ASSERT_TRUE(QFile::exists(saida));
        const QString texto = report::testing::pdfText(saida);
        EXPECT_EQ(texto.count(QString::fromUtf8(c.texto)), 4);
        EXPECT_TRUE(texto.contains(QStringLiteral("12,34")));
        QFile::remove(saida);
        EXPECT_EQ(frmbarra_progresso, nullptr);
    }
}

}  // namespace
}  // namespace zx::test

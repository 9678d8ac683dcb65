// The bulk price changes: a price table repriced by each rule (with its corrections in the
// grid, items refused or gone while the list was open, and the labels printed through the
// report library into a PDF whose bars zbar reads back), the markup of a line, group or
// subgroup written product by product with its audit row and row hash, and the marketplace
// products' prices with the marketplaces' price files checked byte for byte.

#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/report_fixtures.h"
#include "registrations/alteracao_lote_teste.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/marketplace_arquivos.h"
#include "registrations/produtos/reajuste_precos.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace zx {
namespace {

using test::Driver;

const QString kTelaTabela = QStringLiteral("frmmov_alteracao_preco_tabela_produto");
const QString kTelaMarkup =
    QStringLiteral("frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha");

// A cell typed as the user does: the text through the field, then (when `sai`) the row left.
void digitaCelula(QWidget* janela, int linha, int coluna, const QString& texto, bool sai = true) {
    auto* g = janela->findChild<QTableView*>(QStringLiteral("dbproduto"));
    g->setCurrentIndex(g->model()->index(linha, coluna));
    ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
    if (sai) {
        g->setCurrentIndex(g->model()->index(linha == 0 ? 1 : 0, coluna));
    }
}

class ReajusteTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa(
            "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
            "'FERRAMENTAS')");
        executa(
            "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'TINTAS')");
        executa(
            "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, "
            "'FERRAGEM')");
        executa(
            "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
            "VALUES (1, 7, 'PARAFUSOS', 5)");
    }
    // Code, description, cost, sale price, markup (null when negative), line, subgroup, inactive.
    void produto(int codigo, const char* descricao, double custo, double venda, double markup,
                 int linha, int subgrupo, bool inativo = false) {
        db::Statement st(
            banco(),
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, "
            "PRECO_CUSTO, PRECO_VENDA, MARKUP, LINHA_PRODUTO, SUBGRUPO_PRODUTO, "
            "UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO) VALUES (1, :C, :D, 'UN', :I, :CUSTO, "
            ":VENDA, :M, :L, :S, 'KG', 20)");
        st.param("C") = codigo;
        st.param("D") = QString::fromUtf8(descricao);
        st.param("I") = QString::fromLatin1(inativo ? "2" : "1");
        st.param("CUSTO") = custo;
        st.param("VENDA") = venda;
        st.param("M") = markup < 0 ? db::Value() : db::Value(markup);
        st.param("L") = linha > 0 ? db::Value(linha) : db::Value();
        st.param("S") = subgrupo > 0 ? db::Value(subgrupo) : db::Value();
        st.execute();
    }
    void tabela(int numero, const char* descricao) {
        executa(
            "INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, " +
            std::to_string(numero) + ", CURRENT_DATE, '" + descricao + "')");
    }
    void item(int numero, int produto, double preco) {
        db::Statement st(banco(),
                         "INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                         "PRECO_VENDA) VALUES (1, :N, 0, :P, :V)");
        st.param("N") = numero;
        st.param("P") = produto;
        st.param("V") = preco;
        st.execute();
    }
    // The table code, the rule (radio index) and its value typed, then "Filtrar".
    void filtraTabela(Driver& d, const QString& tabela, int regra, const QString& valor) {
        test::poe(d, QStringLiteral("edttabela_preco_produto"), tabela);
        d.clica(QStringLiteral("rgopcao_reajuste") + QString::number(regra));
        static const char* const nomes[] = {"edtpercentual_lucro", "edtpercentual_reajuste",
                                            "edtpreco_venda"};
        test::poe(d, QString::fromLatin1(nomes[regra]), valor);
        d.clica(QStringLiteral("btnfiltrar"));
    }
    void filtraMarkup(Driver& d, int filtro, const QString& codigo, const QString& markup) {
        static const char* const nomes[] = {"edtlinha_produto", "edtgrupo_produto",
                                            "edtsubgrupo_produto"};
        d.clica(QStringLiteral("rgopcao_filtro") + QString::number(filtro));
        test::poe(d, QString::fromLatin1(nomes[filtro]), codigo);
        test::poe(d, QStringLiteral("edtmarkup"), markup);
        d.clica(QStringLiteral("btnfiltrar"));
    }
    QString atencao(const char* texto) {
        return QStringLiteral("Atenção: ") + QString::fromUtf8(texto);
    }
};

// ---------------------------------------------------------------------------------------------

struct CasoRegra {
    const char* nome;
    int regra;
    double custo, atual, valor;
    double preco, lucro;
};

const CasoRegra kCasosRegra[] = {
    {"adjustment of 10 %", produtos::kReajustePercentual, 4.0, 12.50, 10, 13.75, 243.75},
    {"adjustment of -10 %", produtos::kReajustePercentual, 4.0, 12.50, -10, 11.25, 181.25},
    {"profit of 50 % over 4,000", produtos::kReajusteLucro, 4.0, 12.50, 50, 6.00, 50.00},
    {"profit over a cost of 0", produtos::kReajusteLucro, 0.0, 12.50, 50, 0.00, 0.00},
    {"one price for all", produtos::kReajustePreco, 7.5, 12.50, 9.90, 9.90, 32.00},
    {"one price, cost 0", produtos::kReajustePreco, 0.0, 12.50, 9.90, 9.90, 0.00},
    {"a half cent rounds away from zero", produtos::kReajustePercentual, 1.0, 2.50, 7, 2.68,
     168.00},
};

TEST(ReajusteRegras, EachRuleGivesItsPriceAndProfitInTwoDecimals) {
    for (const CasoRegra& c : kCasosRegra) {
        SCOPED_TRACE(c.nome);
        const double preco = produtos::novo_preco_reajuste(c.regra, c.custo, c.atual, c.valor);
        EXPECT_DOUBLE_EQ(preco, c.preco);
        EXPECT_DOUBLE_EQ(produtos::lucro_reajuste(preco, c.custo), c.lucro);
    }
    EXPECT_DOUBLE_EQ(produtos::preco_pelo_lucro_reajuste(4.0, 12.125), 4.49);
}

// Each rule over one table: the list by product code, the new price and its profit, the
// table's other items untouched; an item without product never shows.
TEST_F(ReajusteTest, FilteringATableListsItsItemsByCodeUnderEachRule) {
    produto(3, "ALICATE", 4, 0, 0, 1, 0);
    produto(1, "MARTELO", 0, 0, 0, 1, 0);
    produto(2, "SERROTE", 10, 0, 0, 1, 0);
    tabela(1, "VAREJO");
    item(1, 3, 12.50);
    item(1, 1, 20.00);
    item(1, 2, 15.00);
    tabela(2, "ATACADO");
    item(2, 2, 99.00);
    struct Caso {
        const char* nome;
        int regra;
        const char* valor;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"adjustment",
         1,
         "10",
         {"1|MARTELO|UN|20,00|22,00|0,00", "2|SERROTE|UN|15,00|16,50|65,00",
          "3|ALICATE|UN|12,50|13,75|243,75"}},
        {"negative adjustment",
         1,
         "-10",
         {"1|MARTELO|UN|20,00|18,00|0,00", "2|SERROTE|UN|15,00|13,50|35,00",
          "3|ALICATE|UN|12,50|11,25|181,25"}},
        {"profit",
         0,
         "50",
         {"1|MARTELO|UN|20,00|0,00|0,00", "2|SERROTE|UN|15,00|15,00|50,00",
          "3|ALICATE|UN|12,50|6,00|50,00"}},
        {"one price",
         2,
         "9,90",
         {"1|MARTELO|UN|20,00|9,90|0,00", "2|SERROTE|UN|15,00|9,90|-1,00",
          "3|ALICATE|UN|12,50|9,90|147,50"}},
    };
    auto j = abre(kTelaTabela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        filtraTabela(d, QStringLiteral("1"), c.regra, QString::fromLatin1(c.valor));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tabela_preco")), QStringLiteral("VAREJO"));
        EXPECT_EQ(test::linhasLista(j.get()), c.linhas);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // A table without items lists nothing, and "Gravar" says so.
    tabela(3, "VAZIA");
    filtraTabela(d, QStringLiteral("3"), 1, QStringLiteral("5"));
    EXPECT_EQ(test::linhasLista(j.get()), QStringList());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao("Não existem Produtos a serem Atualizados. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edttabela_preco_produto"));
}

// What "Filtrar" refuses, each with its message and the focus where it is to be mended.
TEST_F(ReajusteTest, FilteringRefusesAnUnknownTableAndEachRulesMissingValue) {
    tabela(1, "VAREJO");
    struct Caso {
        const char* tabela;
        int regra;
        const char* valor;
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"9", 1, "10", "Tabela de Preço do Produto não Informado ou Inexistente. Verifique...",
         "edttabela_preco_produto"},
        {"1", 0, "", "Percentual do Lucro não Informado ou Inválido. Verifique...",
         "edtpercentual_lucro"},
        {"1", 0, "0", "Percentual do Lucro não Informado. Verifique...", "edtpercentual_lucro"},
        {"1", 1, "dez", "Percentual do Reajuste não Informado ou Inválido. Verifique...",
         "edtpercentual_reajuste"},
        {"1", 1, "0,00", "Percentual do Reajuste não Informado. Verifique...",
         "edtpercentual_reajuste"},
        {"1", 2, "", "Preço de Venda não Informado ou Inválido. Verifique...", "edtpreco_venda"},
        {"1", 2, "-1", "Preço de Venda não Informado ou Inválido. Verifique...", "edtpreco_venda"},
    };
    auto j = abre(kTelaTabela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        filtraTabela(d, QString::fromLatin1(c.tabela), c.regra, QString::fromLatin1(c.valor));
        EXPECT_EQ(test::mensagens(), QStringList{atencao(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
    }
    // Without the right to save, the list can be looked at but not written.
    direitos(kTelaTabela, true, false, false);
    auto semDireito = abre(kTelaTabela);
    Driver s(semDireito.get());
    EXPECT_FALSE(s.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(s.habilitado(QStringLiteral("btnfiltrar")));
}

// "Gravar" writes each item's new price (one corrected in the grid by price, one by profit),
// skips an item deleted meanwhile, reports the one another workstation holds and still writes
// the rest; the products' own prices stay; the audit rows are the price table's.
TEST_F(ReajusteTest, SavingWritesEachItemAloneAndReportsTheOnesRefused) {
    produto(1, "MARTELO", 4, 30, 0, 1, 0);
    produto(2, "SERROTE", 10, 30, 0, 1, 0);
    produto(3, "ALICATE", 4, 30, 0, 1, 0);
    produto(4, "FORMAO", 4, 30, 0, 1, 0);
    produto(5, "LIMA", 4, 30, 0, 1, 0);
    tabela(1, "VAREJO");
    for (int p = 1; p <= 5; ++p) {
        item(1, p, 10.00);
    }
    auto j = abre(kTelaTabela);
    Driver d(j.get());
    filtraTabela(d, QStringLiteral("1"), 1, QStringLiteral("10"));
    digitaCelula(j.get(), 0, 4, QStringLiteral("12.5"));  // MARTELO by price: "." is ","
    digitaCelula(j.get(), 1, 5, QStringLiteral("30"));    // SERROTE by profit over 10
    EXPECT_EQ(test::linhasLista(j.get()).mid(0, 2),
              (QStringList{QStringLiteral("1|MARTELO|UN|10,00|12,50|212,50"),
                           QStringLiteral("2|SERROTE|UN|10,00|13,00|30,00")}));
    // Meanwhile: ALICATE leaves the table, another workstation holds FORMAO's item.
    executa("DELETE FROM MOV_IT_TABELA_PRECO_VENDA WHERE PRODUTO = 3");
    db::Connection outra;
    outra.setParams(banco().params());
    outra.connect();
    db::Transaction& t = outra.defaultTransaction();
    t.startIfNone();
    db::Statement trava(
        outra, "UPDATE MOV_IT_TABELA_PRECO_VENDA SET PRECO_VENDA = 1 WHERE PRODUTO = 4", &t);
    trava.execute();

    test::messages().answers = {true, false};  // update: Sim; labels: Não
    d.clica(QStringLiteral("btngravar"));
    t.rollback();
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(
        m[0],
        QStringLiteral("Confirmação: Desejas Realmente Atualizar o Preço de Venda dos Produtos ?"));
    EXPECT_TRUE(m[1].startsWith(
        QStringLiteral("Atenção: O Preço de Venda dos Produtos abaixo não foi Atualizado:\n\n"
                       "4 - FORMAO: ")))
        << m[1].toStdString();
    EXPECT_FALSE(m[1].contains(QStringLiteral("LIMA")));
    EXPECT_EQ(m[2], QStringLiteral("Confirmação: Desejas Imprimir as Etiquetas dos Produtos ?"));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT PRODUTO, PRECO_VENDA FROM MOV_IT_TABELA_PRECO_VENDA ORDER BY PRODUTO")),
              (QStringList{QStringLiteral("1|12.5"), QStringLiteral("2|13"), QStringLiteral("4|10"),
                           QStringLiteral("5|11")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT PRECO_VENDA FROM CAD_PRODUTO")),
              QStringList{QStringLiteral("30")});
    const QStringList auditoria =
        linhasHistorico(QStringLiteral("SELECT H.STATUS, H.NOME_TABELA, H.TELA_SISTEMA FROM "
                                       "HISTORICO_SISTEMA H ORDER BY H.NUMERO"));
    const QString tela = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = "
                                               "'frmmov_tabela_preco_venda'"))
                             .value(0);
    EXPECT_EQ(auditoria,
              QStringList(3, QStringLiteral("Alteração|MOV_IT_TABELA_PRECO_VENDA|") + tela));
    // The window is cleared and works under its own rights again.
    EXPECT_EQ(test::linhasLista(j.get()), QStringList());
    EXPECT_EQ(tela_sistema_atual,
              linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") +
                     kTelaTabela + QStringLiteral("'"))
                  .value(0)
                  .toInt());
}

// Seven products at three labels a row: three rows of 3, 3 and 1 labels, each a page of the
// model's PDF whose bars read back the product codes; a model with no label a row is refused.
TEST_F(ReajusteTest, LabelsArePrintedThreeARowAndTheirBarsReadBack) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    executa(
        "UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95'");
    const char* nomes[] = {"ARRUELA", "BROCA", "CHAVE", "DISCO", "ESPATULA", "FITA", "GRAMPO"};
    tabela(1, "VAREJO");
    for (int p = 1; p <= 7; ++p) {
        produto(p, nomes[p - 1], 4, 10, 0, 1, 0);
        item(1, p, 10.00);
    }
    executa(
        ("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
         "PORTA_COMUNICACAO) "
         "VALUES (1, 1, 'GONDOLA 3 COLUNAS', 3, '" +
         pdf.toStdString() + "')"));
    auto j = abre(kTelaTabela);
    Driver d(j.get());
    filtraTabela(d, QStringLiteral("1"), 1, QStringLiteral("10"));
    test::messages().answers = {true, true};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens().size(), 2);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    const QStringList esperado[] = {
        {QStringLiteral("CODE-128:1"), QStringLiteral("CODE-128:2"), QStringLiteral("CODE-128:3")},
        {QStringLiteral("CODE-128:4"), QStringLiteral("CODE-128:5"), QStringLiteral("CODE-128:6")},
        {QStringLiteral("CODE-128:7")}};
    for (int pagina = 1; pagina <= 3; ++pagina) {
        SCOPED_TRACE(pagina);
        const QString base = dir.filePath(QStringLiteral("p%1").arg(pagina));
        report::testing::runTool(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
             QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), pdf, base});
        QStringList lidos = report::testing::runTool(QStringLiteral("zbarimg"),
                                                     {QStringLiteral("-q"), base + ".png"})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lidos.sort();
        EXPECT_EQ(lidos, esperado[pagina - 1]);
    }
    const QString texto = report::testing::pdfText(pdf, 3);
    EXPECT_TRUE(texto.contains(QStringLiteral("GRAMPO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 11,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 20,00 / KG"))) << texto.toStdString();

    // A model of no label a row would never close a row: refused, nothing printed.
    QFile::remove(pdf);
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 0");
    filtraTabela(d, QStringLiteral("1"), 1, QStringLiteral("10"));
    test::messages().answers = {true, true};
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(
        m[2],
        atencao("Quantidade de Etiquetas por Linha do Modelo da Etiqueta GONDOLA 3 COLUNAS não "
                "Informado ou Inválido. Verifique..."));
    EXPECT_FALSE(QFile::exists(pdf));
}

// ---------------------------------------------------------------------------------------------

// A line lists its products, inactive ones too, an empty markup as 0; a group reaches products
// only through their subgroup; a subgroup shows its group's name before its own.
TEST_F(ReajusteTest, MarkupFiltersListTheProductsOfALineGroupOrSubgroup) {
    produto(1, "MARTELO", 4, 10, 30, 1, 7);
    produto(2, "SERROTE", 4, 10, -1, 1, 0);
    produto(3, "ALICATE", 4, 10, 12.5, 1, 0, true);
    produto(4, "PINCEL", 4, 10, 0, 2, 7);
    struct Caso {
        const char* nome;
        int filtro;
        const char* codigo;
        const char* descricao;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"line",
         0,
         "1",
         "FERRAMENTAS",
         {"3|ALICATE|UN|12,50|-5,00", "1|MARTELO|UN|30,00|-5,00", "2|SERROTE|UN|0,00|-5,00"}},
        {"group", 1, "5", "FERRAGEM", {"1|MARTELO|UN|30,00|-5,00", "4|PINCEL|UN|0,00|-5,00"}},
        {"subgroup",
         2,
         "7",
         "FERRAGEM / PARAFUSOS",
         {"1|MARTELO|UN|30,00|-5,00", "4|PINCEL|UN|0,00|-5,00"}},
    };
    static const char* const descricoes[] = {"edtdescricao_linha_produto",
                                             "edtdescricao_grupo_produto",
                                             "edtdescricao_subgrupo_produto"};
    auto j = abre(kTelaMarkup);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        filtraMarkup(d, c.filtro, QString::fromLatin1(c.codigo), QStringLiteral("-5"));
        EXPECT_EQ(d.texto(QString::fromLatin1(descricoes[c.filtro])),
                  QString::fromUtf8(c.descricao));
        EXPECT_EQ(test::linhasLista(j.get()), c.linhas);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    struct Recusa {
        int filtro;
        const char* codigo;
        const char* markup;
        const char* mensagem;
        const char* foco;
    };
    const Recusa recusas[] = {
        {0, "9", "5", "Linha do Produto não Informado ou Inexistente. Verifique...",
         "edtlinha_produto"},
        {1, "", "5", "Grupo do Produto não Informado ou Inexistente. Verifique...",
         "edtgrupo_produto"},
        {2, "5", "5", "SubGrupo do Produto não Informado ou Inexistente. Verifique...",
         "edtsubgrupo_produto"},
        {0, "1", "", "Percentual do Markup não Informado ou Inválido. Verifique...", "edtmarkup"},
        {0, "1", "x", "Percentual do Markup não Informado ou Inválido. Verifique...", "edtmarkup"},
        {0, "1", "0", "Percentual do Markup não Informado. Verifique...", "edtmarkup"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        filtraMarkup(d, r.filtro, QString::fromLatin1(r.codigo), QString::fromLatin1(r.markup));
        EXPECT_EQ(test::mensagens(), QStringList{atencao(r.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(r.foco));
    }
    // Products keyed in by reference: the first column is the reference, trimmed, or the code.
    executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '2'");
    executa("UPDATE CAD_PRODUTO SET REFERENCIA = ' MT-01 ' WHERE CADASTRO = 1");
    auto porReferencia = abre(kTelaMarkup);
    Driver r(porReferencia.get());
    filtraMarkup(r, 1, QStringLiteral("5"), QStringLiteral("2"));
    EXPECT_EQ(test::linhasLista(porReferencia.get()),
              (QStringList{QStringLiteral("MT-01|MARTELO|UN|30,00|2,00"),
                           QStringLiteral("4|PINCEL|UN|0,00|2,00")}));
    auto* g = porReferencia->findChild<QTableView*>(QStringLiteral("dbproduto"));
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Referência"));
}

// Each product in its own transaction: the typed markup (one row corrected to 12,125 -> 12,13),
// its audit row under the product registration's screen, a digest the shared check accepts (or
// the broken mark for a row that was broken before); a product deleted meanwhile is skipped and
// the sale prices stay.
TEST_F(ReajusteTest, SavingMarkupsWritesEachProductWithItsAuditRowAndRowHash) {
    produto(1, "ALICATE", 4, 10, 30, 1, 0);
    produto(2, "MARTELO", 4, 11, 30, 1, 0);
    produto(3, "SERROTE", 4, 12, -1, 1, 0);
    produto(4, "TRENA", 4, 13, 30, 1, 0);
    test::hashValido(banco(), {1, 2, 3, 4});
    executa("UPDATE CAD_PRODUTO SET HASH_MD5 = 'ADULTERADO' WHERE CADASTRO = 4");
    auto j = abre(kTelaMarkup);
    Driver d(j.get());
    filtraMarkup(d, 0, QStringLiteral("1"), QStringLiteral("-5"));
    digitaCelula(j.get(), 1, 4, QStringLiteral("12,125"));
    EXPECT_EQ(test::linhasLista(j.get()).value(1), QStringLiteral("2|MARTELO|UN|30,00|12,13"));
    executa("DELETE FROM CAD_PRODUTO WHERE CADASTRO = 1");
    test::messages().answers = {true};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Confirmação: Desejas Realmente Atualizar o Preço de Venda dos Produtos ?")});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CADASTRO, MARKUP, PRECO_VENDA FROM CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("2|12.13|11"), QStringLiteral("3|-5|12"),
                           QStringLiteral("4|-5|13")}));
    EXPECT_TRUE(test::hashConfere(banco(), 2));
    EXPECT_TRUE(test::hashConfere(banco(), 3));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_PRODUTO WHERE CADASTRO = 4")),
              QStringList{QStringLiteral("0|0")});
    const QString tela =
        linhas(
            QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_produto'"))
            .value(0);
    const QStringList auditoria = linhasHistorico(QStringLiteral(
        "SELECT STATUS, NOME_TABELA, TELA_SISTEMA, TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO"));
    ASSERT_EQ(auditoria.size(), 3);
    EXPECT_TRUE(auditoria[0].startsWith(QStringLiteral("Alteração|CAD_PRODUTO|") + tela +
                                        QLatin1Char('|')));
    EXPECT_TRUE(auditoria[0].contains(QStringLiteral("[CADASTRO] = [2]")))
        << auditoria[0].toStdString();
    EXPECT_TRUE(auditoria[0].contains(QStringLiteral("[MARKUP]"))) << auditoria[0].toStdString();
    EXPECT_TRUE(auditoria[0].contains(QStringLiteral("12,13"))) << auditoria[0].toStdString();
    EXPECT_EQ(test::linhasLista(j.get()), QStringList());
}

// The keys of the filter codes and of the list: letters beep and stay out, F4 looks the code
// up by the name shown and reads what it returns, F3 opens the registration, F2 the price
// check; Enter past the last cell of the list goes on to "Gravar".
TEST_F(ReajusteTest, FilterCodesAndTheListAnswerTheirKeys) {
    produto(1, "MARTELO", 4, 10, 30, 1, 7);
    produto(2, "SERROTE", 4, 10, 30, 1, 7);
    test::TelaSubstituta consulta(QStringLiteral("frmcons_subgrupo_produto"), 7);
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_subgrupo_produto"));
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    auto j = abre(kTelaMarkup);
    Driver d(j.get());
    d.clica(QStringLiteral("rgopcao_filtro2"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtsubgrupo_produto"));
    d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("a7b"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsubgrupo_produto")), QStringLiteral("7"));
    d.controle<QLineEdit>(QStringLiteral("edtsubgrupo_produto"))->clear();
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtsubgrupo_produto")), QStringLiteral("7"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto")),
              QStringLiteral("FERRAGEM / PARAFUSOS"));
    d.foca(QStringLiteral("edtsubgrupo_produto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("FERRAGEM / PARAFUSOS"));
    d.foca(QStringLiteral("edtsubgrupo_produto"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    test::poe(d, QStringLiteral("edtmarkup"), QStringLiteral("8"));
    d.clica(QStringLiteral("btnfiltrar"));
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().column(), 4);
    g->setCurrentIndex(g->model()->index(1, 4));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
}

// The table code answers F4 with the table lookup and F3 with a new price table; in the list
// F3 opens the product registration with no product chosen.
TEST_F(ReajusteTest, TheTableCodeAndTheListAnswerTheirKeys) {
    produto(1, "MARTELO", 4, 10, 30, 1, 7);
    produto(2, "SERROTE", 4, 10, 30, 1, 7);
    tabela(1, "VAREJO");
    item(1, 1, 20.00);
    item(1, 2, 15.00);
    test::TelaSubstituta consulta(QStringLiteral("frmcons_tabela_preco_venda"), 1);
    test::TelaSubstituta tabelaNova(QStringLiteral("frmmov_tabela_preco_venda"));
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
    auto j = abre(kTelaTabela);
    Driver d(j.get());
    d.foca(QStringLiteral("edttabela_preco_produto"));
    numero_documento = 7;
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(tabelaNova.aberturas, 1);
    EXPECT_EQ(numero_documento, 0);
    EXPECT_TRUE(d.texto(QStringLiteral("edttabela_preco_produto")).isEmpty());
    d.foca(QStringLiteral("edttabela_preco_produto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edttabela_preco_produto")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tabela_preco")), QStringLiteral("VAREJO"));
    j.reset();
    // The list, filtered in a window of its own; the progress window goes at once.
    pausa_final_barra_progresso = 0;
    auto k = abre(kTelaTabela);
    Driver dk(k.get());
    filtraTabela(dk, QStringLiteral("1"), 1, QStringLiteral("10"));
    QCoreApplication::processEvents();
    pausa_final_barra_progresso = 1000;
    ASSERT_EQ(test::linhasLista(k.get()).size(), 2);
    dk.foca(QStringLiteral("dbproduto"));
    produto_selecionado = 2;
    dk.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(produto_selecionado, 0);
    test::mensagens();
}

// ---------------------------------------------------------------------------------------------
// The marketplace price change and its price files.

const QString kTelaMarketplace = QStringLiteral("frmmov_alteracao_preco_produto_site");

QByteArray conteudoArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

QByteArray esperadoMarketplace(const char* nome) {
    return conteudoArquivo(qEnvironmentVariable("ZX_SOURCE_DIR") +
                           QStringLiteral("/tests/fixtures/marketplace/") + QString::fromLatin1(nome));
}

class MarketplaceTest : public ReajusteTest {
protected:
    // Over the base's line 1, group 5 and subgroup 7 (which takes part in the integration):
    // a subgroup that does not, a supplier and a family.
    void SetUp() override {
        ReajusteTest::SetUp();
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '12.345.678/0001-95', UTILIZA_FAMILIA_CAD_PRODUTO = '2'");
        executa("UPDATE CAD_SUBGRUPO_PRODUTO SET INTEGRA_PRODUTOS_MARKETPLACE = '2' WHERE CADASTRO = 7");
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (100, 'PAPELARIA "
                "CENTRAL', '2') MATCHING (CADASTRO)");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, "
                "INTEGRA_PRODUTOS_MARKETPLACE) VALUES (1, 8, 'BUCHAS', 5, '1')");
        executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO) VALUES (3, 'ESCRITA')");
    }
    // Code, description, cost, sale, promotion, subgroup (0: none), inactive; supplier 100,
    // line 1 and family 3 for all.
    void produtoSite(int codigo, const char* descricao, double custo, double venda, double promocao,
                     int subgrupo, bool inativo = false) {
        db::Statement st(banco(),
                         "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, PRECO_CUSTO, "
                         "PRECO_VENDA, PRECO_PROMOCAO, SUBGRUPO_PRODUTO, FORNECEDOR, LINHA_PRODUTO, FAMILIA, "
                         "UNIDADE_CALCULO, PRECO_UNIDADE_CALCULO) VALUES (1, :C, :D, 'UN', :I, :CUSTO, :VENDA, "
                         ":PROMOCAO, :S, 100, 1, 3, 'UN', 0)");
        st.param("C") = codigo;
        st.param("D") = QString::fromUtf8(descricao);
        st.param("I") = QString::fromLatin1(inativo ? "2" : "1");
        st.param("CUSTO") = custo;
        st.param("VENDA") = venda;
        st.param("PROMOCAO") = promocao;
        st.param("S") = subgrupo > 0 ? db::Value(subgrupo) : db::Value();
        st.execute();
    }
    // The filter kind (radio name), its code, then "Filtrar".
    void filtra(Driver& d, const char* opcao, const QString& codigo) {
        d.clica(QString::fromLatin1(opcao));
        test::poe(d, QStringLiteral("edtfiltro"), codigo);
        d.clica(QStringLiteral("btnfiltrar"));
    }
    // "Reajustar" with an option, a target and a value.
    void reajusta(Driver& d, const char* opcao, const char* alvo, const QString& valor) {
        d.clica(QString::fromLatin1(opcao));
        d.clica(QString::fromLatin1(alvo));
        test::poe(d, QStringLiteral("edtvalor_reajuste"), valor);
        d.clica(QStringLiteral("btnreajustar"));
    }
};

// ---------------------------------------------------------------------------------------------

TEST(MarketplaceArquivos, NamesJoinTheFolderAndTheMomentForLinux) {
    const QDateTime b2w(QDate(2019, 3, 5), QTime(14, 7, 9));
    const QDateTime cnova(QDate(2019, 3, 5), QTime(14, 7, 10));
    for (const char* pasta : {"/dados/site", "/dados/site/", "/dados/site\\"}) {
        SCOPED_TRACE(pasta);
        const auto n = produtos::nomes_arquivos_marketplace(QString::fromLatin1(pasta), b2w, cnova);
        EXPECT_EQ(n.b2w, QStringLiteral("/dados/site/alteracao_preco05032019140709B2W.csv"));
        EXPECT_EQ(n.cnova, QStringLiteral("/dados/site/alteracao_preco05032019140710CNOVA.csv"));
    }
}

// Prices in the general number format; a price of three decimals is rounded to two as the save
// writes it, so the centavos are whole.
TEST(MarketplaceArquivos, PricesAreWrittenInTheGeneralFormatRoundedToCents) {
    struct Caso {
        double preco, promocao;
        const char* b2w;
        const char* cnova;
    };
    const Caso casos[] = {
        {19.90, 0.0, "1;1990;0;", "1;19,9;0;"},
        {10.00, 8.50, "1;1000;850;", "1;10;8,5;"},
        {19.995, 13.333, "1;2000;1333;", "1;20;13,33;"},
        {19.994, 0.005, "1;1999;1;", "1;19,99;0,01;"},
        {0.0, 0.0, "1;0;0;", "1;0;0;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.b2w);
        const std::vector<produtos::PrecoMarketplace> p{{1, c.preco, c.promocao}};
        const QByteArray b2w = produtos::conteudo_b2w(QStringLiteral("1.2/3-4"), p);
        EXPECT_EQ(b2w, QByteArray("1234;") + c.b2w + "LOJASAMERICANAS\r\n1234;" + c.b2w + "SUBMARINO\r\n1234;" +
                           c.b2w + "SHOPTIME\r\n");
        EXPECT_EQ(produtos::conteudo_cnova(p), QByteArray(c.cnova) + "\r\n");
    }
    EXPECT_EQ(produtos::conteudo_cnova({}), QByteArray());
}

// A folder that cannot take the files: the error names the file and neither file is left, not
// even a part of one; a good folder has an older file of the same name overwritten.
TEST(MarketplaceArquivos, AFailedWriteLeavesNoFile) {
    QTemporaryDir dir;
    const QString naoPasta = dir.filePath(QStringLiteral("arquivo"));
    QFile f(naoPasta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0, 0));
    const std::vector<produtos::PrecoMarketplace> p{{1, 1.0, 0.0}};
    const auto ruim = produtos::nomes_arquivos_marketplace(naoPasta, agora, agora);
    try {
        produtos::grava_arquivos_marketplace(ruim, QStringLiteral("1"), p);
        ADD_FAILURE() << "written into a file taken for a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo ") +
                                                          ruim.b2w))
            << e.what();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("arquivo")});

    const auto bom = produtos::nomes_arquivos_marketplace(dir.path(), agora, agora);
    QFile antigo(bom.cnova);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("uma exportação anterior bem mais longa que a nova\r\n");
    antigo.close();
    produtos::grava_arquivos_marketplace(bom, QStringLiteral("1"), p);
    EXPECT_EQ(conteudoArquivo(bom.cnova), QByteArray("1;1;0;\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// ---------------------------------------------------------------------------------------------

// Every filter lists only the active products of a marked subgroup, by reference; the margins
// are over the cost (0,00 when the cost is 0); an unknown code is refused with its kind's
// message; a company without families is not offered the family filter.
TEST_F(MarketplaceTest, EachFilterListsTheMarketplaceProductsWithTheirMargins) {
    produtoSite(1520, "CANETA AZUL", 10, 15, 12, 7);
    produtoSite(31, "CANETA PRETA", 0, 9.9, 0, 7);
    produtoSite(40, "CADERNO", 10, 20, 0, 8);            // subgroup not in the integration
    produtoSite(41, "LAPIS", 10, 20, 0, 0);              // no subgroup
    produtoSite(42, "CANETA VERDE", 10, 20, 0, 7, true);  // inactive
    const QStringList esperadas{
        QStringLiteral("1520|CANETA AZUL|1520|UN|10,000|10,000|0,00|15,00|15,00|50,00|12,00|12,00|20,00|"),
        QStringLiteral("31|CANETA PRETA|31|UN|0,000|0,000|0,00|9,90|9,90|0,00|0,00|0,00|0,00|")};
    struct Caso {
        const char* opcao;
        const char* codigo;
        const char* rotulo;
        const char* descricao;
    };
    const Caso casos[] = {
        {"rbfiltro_fornecedor", "100", "Fornecedor", "PAPELARIA CENTRAL"},
        {"rbfiltro_linha", "1", "Linha", "FERRAMENTAS"},
        {"rbfiltro_grupo", "5", "Grupo", "FERRAGEM"},
        {"rbfiltro_subgrupo", "7", "Subgrupo", "FERRAGEM / PARAFUSOS"},
        {"rbfiltro_familia", "3", "Família", "ESCRITA"},
    };
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Alteração do Preço de Venda / Custo dos Produtos ( Fornecedor / "
                                               "Grupo / Subgrupo / Linha )"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        filtra(d, c.opcao, QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_filtro")), QString::fromUtf8(c.descricao));
        EXPECT_EQ(test::linhasLista(j.get()), esperadas);
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_reajuste")), QStringLiteral("0,00"));
    }
    const Caso recusas[] = {
        {"rbfiltro_fornecedor", "999", "Fornecedor do Produto não Informado ou Inexistente. Verifique...", ""},
        {"rbfiltro_linha", "9", "Linha do Produto não Informado ou Inexistente. Verifique...", ""},
        {"rbfiltro_grupo", "", "Grupo do Produto não Informado ou Inexistente. Verifique...", ""},
        {"rbfiltro_subgrupo", "5", "SubGrupo do Produto não Informado ou Inexistente. Verifique...", ""},
        {"rbfiltro_familia", "4", "Família do Produto não Informada ou Inexistente. Verifique...", ""},
    };
    for (const Caso& r : recusas) {
        SCOPED_TRACE(r.rotulo);
        filtra(d, r.opcao, QString::fromLatin1(r.codigo));
        EXPECT_EQ(test::mensagens(), QStringList{atencao(r.rotulo)});
        EXPECT_EQ(d.focado(), QStringLiteral("edtfiltro"));
    }
    // A title sorts by description or reference, ascending then descending; others keep the order.
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    auto* cabecalho = j->findChild<QTableView*>(QStringLiteral("dbproduto"))->horizontalHeader();
    const std::pair<int, const char*> titulos[] = {
        {1, "1520"}, {1, "31"}, {2, "1520"}, {2, "31"}, {5, "31"}};
    for (const auto& [coluna, primeiro] : titulos) {
        emit cabecalho->sectionClicked(coluna);
        EXPECT_EQ(test::linhasLista(j.get()).value(0).section(QLatin1Char('|'), 0, 0), QLatin1String(primeiro))
            << coluna;
    }
    EXPECT_TRUE(d.visivel(QStringLiteral("rbfiltro_familia")));
    executa("UPDATE CAD_EMPRESA SET UTILIZA_FAMILIA_CAD_PRODUTO = '1'");
    auto semFamilia = abre(kTelaMarketplace);
    Driver s(semFamilia.get());
    EXPECT_FALSE(s.visivel(QStringLiteral("rbfiltro_familia")));
}

// "% Lucro" sets prices from the cost and gives the same again; "% Reajuste" compounds; "% Lucro"
// on the cost works from the current cost. A typed cell drives its partner: a margin gives a
// price of three decimals, a cost keeps two; an emptied margin zeroes its price.
TEST_F(MarketplaceTest, TheProfitAndAdjustmentRulesAndTheTypedCells) {
    produtoSite(1, "CANETA AZUL", 10, 15, 12, 7);
    produtoSite(2, "CANETA PRETA", 10, 20, 0, 7);
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    struct Passo {
        const char* opcao;
        const char* alvo;
        const char* valor;
        QStringList linhas;
    };
    const Passo passos[] = {
        {"rbopcao_lucro",
         "rbpreco_venda",
         "30",
         {"1|CANETA AZUL|1|UN|10,000|10,000|0,00|15,00|13,00|30,00|12,00|12,00|20,00|",
          "2|CANETA PRETA|2|UN|10,000|10,000|0,00|20,00|13,00|30,00|0,00|0,00|-100,00|"}},
        {"rbopcao_lucro",
         "rbpreco_venda",
         "30",
         {"1|CANETA AZUL|1|UN|10,000|10,000|0,00|15,00|13,00|30,00|12,00|12,00|20,00|",
          "2|CANETA PRETA|2|UN|10,000|10,000|0,00|20,00|13,00|30,00|0,00|0,00|-100,00|"}},
        {"rbopcao_reajuste",
         "rbpreco_venda",
         "10",
         {"1|CANETA AZUL|1|UN|10,000|10,000|0,00|15,00|14,30|43,00|12,00|12,00|20,00|",
          "2|CANETA PRETA|2|UN|10,000|10,000|0,00|20,00|14,30|43,00|0,00|0,00|-100,00|"}},
        {"rbopcao_reajuste",
         "rbpreco_venda",
         "10",
         {"1|CANETA AZUL|1|UN|10,000|10,000|0,00|15,00|15,73|57,30|12,00|12,00|20,00|",
          "2|CANETA PRETA|2|UN|10,000|10,000|0,00|20,00|15,73|57,30|0,00|0,00|-100,00|"}},
        {"rbopcao_reajuste",
         "rbpreco_promocao",
         "-50",
         {"1|CANETA AZUL|1|UN|10,000|10,000|0,00|15,00|15,73|57,30|12,00|6,00|-40,00|",
          "2|CANETA PRETA|2|UN|10,000|10,000|0,00|20,00|15,73|57,30|0,00|0,00|-100,00|"}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.opcao) + " " + p.valor);
        reajusta(d, p.opcao, p.alvo, QString::fromLatin1(p.valor));
        EXPECT_EQ(test::linhasLista(j.get()), p.linhas);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // "% Lucro" on the cost: from the current 10,000, not the new 12,000.
    digitaCelula(j.get(), 0, 5, QStringLiteral("12"));
    EXPECT_EQ(test::linhasLista(j.get()).value(0),
              QStringLiteral("1|CANETA AZUL|1|UN|10,000|12,000|20,00|15,00|15,73|31,08|12,00|6,00|-50,00|"));
    reajusta(d, "rbopcao_lucro", "rbpreco_custo", QStringLiteral("10"));
    EXPECT_EQ(test::linhasLista(j.get()).value(0),
              QStringLiteral("1|CANETA AZUL|1|UN|10,000|11,000|10,00|15,00|15,73|43,00|12,00|6,00|-45,45|"));

    // Typed cells.
    digitaCelula(j.get(), 0, 5, QStringLiteral("10"));
    digitaCelula(j.get(), 0, 9, QStringLiteral("33,333"));
    EXPECT_EQ(test::linhasLista(j.get()).value(0),
              QStringLiteral("1|CANETA AZUL|1|UN|10,000|10,000|0,00|15,00|13,33|33,33|12,00|6,00|-40,00|"));
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    EXPECT_EQ(g->model()->index(0, 8).data(Qt::EditRole).toString(), QStringLiteral("13,333"));
    digitaCelula(j.get(), 1, 5, QStringLiteral("10,123"));
    digitaCelula(j.get(), 1, 8, QStringLiteral("1.5"));
    EXPECT_EQ(test::linhasLista(j.get()).value(1),
              QStringLiteral("2|CANETA PRETA|2|UN|10,000|10,120|1,20|20,00|1,50|-85,18|0,00|0,00|-100,00|"));
    digitaCelula(j.get(), 1, 11, QStringLiteral("5"));
    EXPECT_EQ(test::linhasLista(j.get()).value(1).section(QLatin1Char('|'), 11),
              QStringLiteral("5,00|-50,59|"));
    digitaCelula(j.get(), 1, 12, QString());  // emptied: the margin stays, its price is 0
    EXPECT_EQ(test::linhasLista(j.get()).value(1).section(QLatin1Char('|'), 11),
              QStringLiteral("0,00|-50,59|"));

    // A value that is no number is refused by its option's message.
    reajusta(d, "rbopcao_lucro", "rbpreco_venda", QStringLiteral("x"));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao("Percentual do Lucro não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_reajuste"));
    reajusta(d, "rbopcao_reajuste", "rbpreco_venda", QString());
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao("Percentual do Reajuste não Informado ou Inválido. Verifique...")});
}

// "Gravar": each product alone, only the prices that changed, rounded to two decimals; the mark
// makes the product inactive; a value typed in the row still being edited is kept; the audit row
// is the product registration's and the row hash is written; then the list is cleared.
TEST_F(MarketplaceTest, SavingWritesTheChangedPricesWithAuditRowAndRowHash) {
    produtoSite(1, "CANETA AZUL", 10.125, 15, 12, 7);
    produtoSite(2, "CANETA PRETA", 10, 20, 0, 7);
    produtoSite(3, "CANETA VERDE", 10, 20, 0, 7);
    test::hashValido(banco(), {1, 2, 3});
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    digitaCelula(j.get(), 0, 9, QStringLiteral("33,333"));  // 13,50: cost 10,125
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    g->setCurrentIndex(g->model()->index(1, 1));
    emit g->doubleClicked(g->model()->index(1, 1));
    g->setCurrentIndex(g->model()->index(2, 1));
    emit g->doubleClicked(g->model()->index(2, 1));
    emit g->doubleClicked(g->model()->index(2, 1));  // twice: no mark
    EXPECT_EQ(test::linhasLista(j.get()).value(1).section(QLatin1Char('|'), 13), QStringLiteral("2"));
    EXPECT_EQ(test::linhasLista(j.get()).value(2).section(QLatin1Char('|'), 13), QString());
    // A new promotion price typed in the last row, "Gravar" pressed without leaving it.
    digitaCelula(j.get(), 2, 11, QStringLiteral("17,5"), false);
    test::messages().answers = {true, false};  // update: Sim; labels: Não
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Confirmação: Desejas Atualizar o Preço de Venda dos Produtos ?"),
                           QStringLiteral("Confirmação: Desejas Imprimir as Etiquetas dos Produtos ?")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, PRECO_CUSTO, PRECO_VENDA, PRECO_PROMOCAO, INATIVO FROM "
                                    "CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|10.125|13.5|12|1"), QStringLiteral("2|10|20|0|2"),
                           QStringLiteral("3|10|20|17.5|1")}));
    EXPECT_TRUE(test::hashConfere(banco(), 1));
    EXPECT_TRUE(test::hashConfere(banco(), 2));
    EXPECT_TRUE(test::hashConfere(banco(), 3));
    const QString tela =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_produto'")).value(0);
    const QStringList auditoria = linhasHistorico(
        QStringLiteral("SELECT STATUS, NOME_TABELA, TELA_SISTEMA, TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO"));
    ASSERT_EQ(auditoria.size(), 3);
    for (const QString& a : auditoria) {
        EXPECT_TRUE(a.startsWith(QStringLiteral("Alteração|CAD_PRODUTO|") + tela + QLatin1Char('|'))) << a.toStdString();
        EXPECT_FALSE(a.contains(QStringLiteral("[PRECO_CUSTO]"))) << a.toStdString();
    }
    EXPECT_EQ(test::linhasLista(j.get()), QStringList());
    EXPECT_EQ(tela_sistema_atual,
              linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + kTelaMarketplace +
                     QStringLiteral("'"))
                  .value(0)
                  .toInt());
    // The inactive product is no longer listed.
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    EXPECT_EQ(test::linhasLista(j.get()).size(), 2);

    // Without the right to save, neither the button nor F10 writes.
    direitos(kTelaMarketplace, true, false, false);
    auto semDireito = abre(kTelaMarketplace);
    Driver s(semDireito.get());
    EXPECT_FALSE(s.habilitado(QStringLiteral("btngravar")));
    filtra(s, "rbfiltro_subgrupo", QStringLiteral("7"));
    digitaCelula(semDireito.get(), 0, 8, QStringLiteral("99"));
    s.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PRODUTO WHERE PRECO_VENDA = 99")),
              QStringList{QStringLiteral("0")});
}

// Cells left as they were change nothing: a cost of three decimals is not cut to two and
// written, nor a margin worked back into a price.
TEST_F(MarketplaceTest, CellsLeftAsTheyWereWriteNothing) {
    produtoSite(1, "CANETA AZUL", 10.125, 15, 12, 7);
    produtoSite(2, "CANETA PRETA", 10, 20, 0, 7);
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    auto* m = g->model();
    for (int coluna : {5, 6, 8, 9, 11, 12}) {  // each new value and its margin
        SCOPED_TRACE(coluna);
        const QModelIndex c = m->index(0, coluna);
        g->setCurrentIndex(c);
        ASSERT_TRUE(m->setData(c, m->data(c, Qt::EditRole), Qt::EditRole));
    }
    digitaCelula(j.get(), 1, 8, QStringLiteral("21"));
    test::messages().answers = {true, false};
    d.clica(QStringLiteral("btngravar"));
    test::mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, PRECO_CUSTO, PRECO_VENDA, PRECO_PROMOCAO FROM CAD_PRODUTO "
                                    "ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|10.125|15|12"), QStringLiteral("2|10|21|0")}));
}

// The list's own keys, pressed on the grid: Left from a new price jumps back over the current
// price to the percentage before it (elsewhere it moves one column), and a double click on a
// row marks it to be made inactive, a second one unmarks it.
TEST_F(MarketplaceTest, LeftJumpsBackOverTheCurrentPriceAndADoubleClickMarksTheRow) {
    produtoSite(1, "CANETA AZUL", 10, 15, 12, 7);
    produtoSite(2, "CANETA PRETA", 10, 20, 0, 7);
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    auto* g = d.controle<QTableView>(QStringLiteral("dbproduto"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    // The list, once filled, holds the focus.
    ASSERT_EQ(d.focado(), QStringLiteral("dbproduto"));
    struct Caso {
        int de, para;  // "Preço Novo" to "% Ajuste", "Prom. Novo" to the sale "% Lucro"; "% Lucro" one back
    };
    for (const Caso c : {Caso{8, 6}, Caso{11, 9}, Caso{9, 8}}) {
        SCOPED_TRACE(c.de);
        g->setCurrentIndex(g->model()->index(1, c.de));
        d.tecla(Qt::Key_Left);
        EXPECT_EQ(g->currentIndex().column(), c.para);
        EXPECT_EQ(g->currentIndex().row(), 1);
    }
    const auto duploClique = [&](int linha) {
        // On the mark's own column, which the cursor does not skip.
        g->scrollTo(g->model()->index(linha, 13));
        const QPoint ponto = g->visualRect(g->model()->index(linha, 13)).center();
        // A person's double click: the first click, then the second as a double click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
    };
    const auto marca = [&](int linha) { return test::linhasLista(j.get()).value(linha).section(QLatin1Char('|'), 13); };
    duploClique(1);
    EXPECT_EQ(marca(1), QStringLiteral("2"));
    EXPECT_EQ(marca(0), QString());
    duploClique(1);
    EXPECT_EQ(marca(1), QString());
    duploClique(0);
    EXPECT_EQ(marca(0), QStringLiteral("2"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// "Gerar Arq.TXT" writes the list as it stands (unsaved prices included) into both files,
// byte for byte; a folder that cannot take them gives the message and no file.
TEST_F(MarketplaceTest, ExportWritesBothFilesByteForByte) {
    QTemporaryDir dir;
    produtoSite(1520, "CANETA AZUL", 10, 15, 0, 7);
    produtoSite(31, "CANETA PRETA", 4, 10, 8.5, 7);
    executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + dir.path().toStdString() + "'");
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    digitaCelula(j.get(), 0, 8, QStringLiteral("19,90"), false);  // typed, unsaved, row not left
    d.clica(QStringLiteral("btnarquivo_texto"));
    const QStringList b2w = QDir(dir.path()).entryList({QStringLiteral("alteracao_preco*B2W.csv")}, QDir::Files);
    const QStringList cnova = QDir(dir.path()).entryList({QStringLiteral("alteracao_preco*CNOVA.csv")}, QDir::Files);
    ASSERT_EQ(b2w.size(), 1);
    ASSERT_EQ(cnova.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^alteracao_preco\\d{14}B2W\\.csv$")).match(b2w[0]).hasMatch());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Arquivo gerado com sucesso!\nSalvo em ") +
                                             dir.filePath(b2w[0])});
    EXPECT_EQ(conteudoArquivo(dir.filePath(b2w[0])), esperadoMarketplace("alteracao_precoB2W.csv"));
    EXPECT_EQ(conteudoArquivo(dir.filePath(cnova[0])), esperadoMarketplace("alteracao_precoCNOVA.csv"));
    EXPECT_EQ(conteudoArquivo(dir.filePath(b2w[0])).count("\r\n"), 6);

    QDir(dir.path()).removeRecursively();
    d.clica(QStringLiteral("btnarquivo_texto"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Não foi possível gravar o arquivo ") + dir.path() +
                                QStringLiteral("/alteracao_preco")))
        << m[0].toStdString();
    EXPECT_FALSE(QDir(dir.path()).exists());
}

// "Etiquetas" prints the listed products with their new price; with "Simples" barcodes a
// product's label carries its lowest-sequence barcode, one without any its code. A model of no
// label a row is refused and prints nothing.
TEST_F(MarketplaceTest, LabelsCarryTheFirstBarcodeOrTheCode) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    executa("UPDATE CAD_EMPRESA SET NOME = 'PAPELARIA MODELO', TIPO_CODIGO_BARRAS = 'Simples', "
            "USA_REFERENCIA_COMPRA_VENDA = '1'");
    produtoSite(1520, "CANETA AZUL", 10, 15, 0, 7);
    produtoSite(31, "CANETA PRETA", 4, 10, 0, 7);
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1520, 2, "
            "'7890000000024')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 1520, 1, "
            "'7891234567895')");
    executa(("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, PORTA_COMUNICACAO) "
             "VALUES (1, 1, 'GONDOLA', 3, '" +
             pdf.toStdString() + "')"));
    auto j = abre(kTelaMarketplace);
    Driver d(j.get());
    filtra(d, "rbfiltro_subgrupo", QStringLiteral("7"));
    digitaCelula(j.get(), 0, 8, QStringLiteral("21,5"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnetiqueta"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Imprimir as Etiquetas dos Produtos ?")});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString base = dir.filePath(QStringLiteral("p1"));
    report::testing::runTool(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    QStringList lidos =
        report::testing::runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + ".png"})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lidos.sort();
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("CODE-128:31"), QStringLiteral("CODE-128:7891234567895")}));
    EXPECT_TRUE(report::testing::pdfText(pdf, 1).contains(QStringLiteral("R$ 21,50")));

    QFile::remove(pdf);
    executa("UPDATE CAD_MODELO_ETIQUETA SET COLUNA_ETIQUETA = 0");
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnetiqueta"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1], atencao("Quantidade de Etiquetas por Linha do Modelo da Etiqueta GONDOLA não Informado ou "
                            "Inválido. Verifique..."));
    EXPECT_FALSE(QFile::exists(pdf));
}

// The bulk price windows check the user's rights once, when first shown, and only a user who
// may save gets "Gravar".
TEST_F(ReajusteTest, RightsCheckedOnFirstShowOnlyAndGravarFollowsTheRightToSave) {
    for (const char* tela : {"frmmov_alteracao_preco_tabela_produto",
                             "frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha",
                             "frmmov_alteracao_preco_produto_site"}) {
        const QString nome = QString::fromLatin1(tela);
        confereDireitosAoMostrar(nome, [&] { return abre(nome); });
        confereGravarSegueDireito(nome, [&] { return abre(nome); });
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx

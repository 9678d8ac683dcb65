// The price change of a line, group, subgroup or family: each rule's new price and profit, the
// sets and the low-turnover box, the refusals, and "Gravar" product by product, which writes no
// price of 0, overwrites no price changed elsewhere and lets no refused product hold up the rest;
// then the labels through the recording report library.

#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/alteracao_lote_teste.h"
#include "registrations/cadastro_teste.h"
#include "support/etiquetas_gravadas.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace zx {
namespace {

using test::Driver;

const QString kTela = QStringLiteral("frmmov_alteracao_preco_produto_por_grupo_subgrupo_linha");
const QString kTitulo =
    QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha");

QString atencao(const char* texto) {
    return QStringLiteral("Atenção: ") + QString::fromUtf8(texto);
}

const QString kPergunta =
    QStringLiteral("Confirmação: Desejas Realmente Atualizar o Preço de Venda dos Produtos ?");
const QString kEtiquetas =
    QStringLiteral("Confirmação: Desejas Imprimir as Etiquetas dos Produtos ?");

class AlteracaoPrecoGrupoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'FERRAMENTAS')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'FERRAGEM')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'TINTAS')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
                "VALUES (1, 7, 'PARAFUSOS', 5)");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
                "VALUES (1, 8, 'LATEX', 6)");
        executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO) VALUES (3, 'VERAO')");
    }
    // Code, description, cost, price, line, subgroup; the group column, low turnover and
    // family as given.
    void produto(int codigo, const char* descricao, double custo, double venda, int linha,
                 int subgrupo, int grupoProprio = 0, bool baixoGiro = false, int familia = 0) {
        db::Statement st(banco(),
                         "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, "
                         "PRECO_CUSTO, PRECO_VENDA, LINHA_PRODUTO, SUBGRUPO_PRODUTO, "
                         "GRUPO_PRODUTO, PRODUTO_BAIXO_GIRO, FAMILIA, UNIDADE_CALCULO, "
                         "PRECO_UNIDADE_CALCULO) VALUES (1, :C, :D, 'UN', :CUSTO, :VENDA, :L, "
                         ":S, :G, :B, :F, 'KG', 20)");
        st.param("C") = codigo;
        st.param("D") = QString::fromUtf8(descricao);
        st.param("CUSTO") = custo;
        st.param("VENDA") = venda;
        st.param("L") = linha > 0 ? db::Value(linha) : db::Value();
        st.param("S") = subgrupo > 0 ? db::Value(subgrupo) : db::Value();
        st.param("G") = grupoProprio > 0 ? db::Value(grupoProprio) : db::Value();
        st.param("B") = QString::fromLatin1(baixoGiro ? "2" : "1");
        st.param("F") = familia > 0 ? db::Value(familia) : db::Value();
        st.execute();
    }
    // The set (radio index and code), the rule (radio index and value), then "Filtrar".
    void filtra(Driver& d, int filtro, const QString& codigo, int regra, const QString& valor) {
        static const char* const codigos[] = {"edtlinha_produto", "edtgrupo_produto",
                                              "edtsubgrupo_produto", "edtfamilia"};
        static const char* const valores[] = {"edtpercentual_lucro", "edtpercentual_reajuste",
                                              "edtpreco_venda"};
        d.clica(QStringLiteral("rgopcao_filtro") + QString::number(filtro));
        test::poe(d, QString::fromLatin1(codigos[filtro]), codigo);
        d.clica(QStringLiteral("rgopcao_reajuste") + QString::number(regra));
        test::poe(d, QString::fromLatin1(valores[regra]), valor);
        d.clica(QStringLiteral("btnfiltrar"));
    }
    QStringList precos() {
        return linhas(QStringLiteral("SELECT CADASTRO, PRECO_VENDA FROM CAD_PRODUTO ORDER BY CADASTRO"));
    }
};

// Each rule over the products of a line: price and profit in two decimals, the cost in three.
TEST_F(AlteracaoPrecoGrupoTest, EachRuleGivesTheNewPriceAndItsProfit) {
    produto(1, "ALICATE", 10, 12, 1, 0);
    produto(2, "MARTELO", 5, 9.99, 1, 0);
    produto(3, "SERROTE", 0, 20, 1, 0);
    struct Caso {
        const char* nome;
        int regra;
        const char* valor;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"profit of 30 % over cost",
         0,
         "30",
         {"1|ALICATE|UN|10,000|12,00|13,00|30,00", "2|MARTELO|UN|5,000|9,99|6,50|30,00",
          "3|SERROTE|UN|0,000|20,00|0,00|0,00"}},
        {"adjustment of -10 %",
         1,
         "-10",
         {"1|ALICATE|UN|10,000|12,00|10,80|8,00", "2|MARTELO|UN|5,000|9,99|8,99|79,80",
          "3|SERROTE|UN|0,000|20,00|18,00|0,00"}},
        {"one price for all",
         2,
         "15,5",
         {"1|ALICATE|UN|10,000|12,00|15,50|55,00", "2|MARTELO|UN|5,000|9,99|15,50|210,00",
          "3|SERROTE|UN|0,000|20,00|15,50|0,00"}},
    };
    auto j = abre(kTela);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), kTitulo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        filtra(d, 0, QStringLiteral("1"), c.regra, QString::fromLatin1(c.valor));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(test::linhasLista(j.get()), c.linhas);
    }
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    QStringList titulos;
    for (int k = 0; k < g->model()->columnCount(); ++k) {
        titulos << g->model()->headerData(k, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Produto", "Descrição do Produto", "UN", "Custo Atual",
                                    "Preço Atual", "Novo Preço", "% Lucro"}));
}

// The sets: the group through the subgroup's group (never the product's own group column), the
// subgroup by its group's name and its own, the low-turnover box; each refusal with its message
// and the focus on its field.
TEST_F(AlteracaoPrecoGrupoTest, TheSetsAndTheRefusals) {
    produto(1, "ALICATE", 10, 12, 1, 7, 6);
    produto(2, "MARTELO", 10, 12, 1, 8, 5, true);
    produto(3, "SERROTE", 10, 12, 0, 7, 0, true);
    struct Caso {
        const char* nome;
        int filtro;
        const char* codigo;
        bool baixoGiro;
        const char* descricao;
        QStringList produtos;
    };
    const Caso casos[] = {
        {"line", 0, "1", false, "FERRAMENTAS", {"1", "2"}},
        {"group through the subgroup", 1, "5", false, "FERRAGEM", {"1", "3"}},
        {"other group through the subgroup", 1, "6", false, "TINTAS", {"2"}},
        {"subgroup", 2, "7", false, "FERRAGEM / PARAFUSOS", {"1", "3"}},
        {"line, low turnover only", 0, "1", true, "FERRAMENTAS", {"2"}},
        {"group, low turnover only", 1, "5", true, "FERRAGEM", {"3"}},
    };
    static const char* const descricoes[] = {"edtdescricao_linha_produto",
                                             "edtdescricao_grupo_produto",
                                             "edtdescricao_subgrupo_produto"};
    auto j = abre(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.controle<QCheckBox>(QStringLiteral("chkbaixo_giro"))->setChecked(c.baixoGiro);
        filtra(d, c.filtro, QString::fromLatin1(c.codigo), 1, QStringLiteral("5"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(d.texto(QString::fromLatin1(descricoes[c.filtro])), QString::fromUtf8(c.descricao));
        QStringList codigos;
        for (const QString& l : test::linhasLista(j.get())) {
            codigos << l.section(QLatin1Char('|'), 0, 0);
        }
        EXPECT_EQ(codigos, c.produtos);
    }
    d.controle<QCheckBox>(QStringLiteral("chkbaixo_giro"))->setChecked(false);
    struct Recusa {
        int filtro;
        const char* codigo;
        int regra;
        const char* valor;
        const char* mensagem;
        const char* foco;
    };
    const Recusa recusas[] = {
        {0, "9", 1, "5", "Linha do Produto não Informado ou Inexistente. Verifique...", "edtlinha_produto"},
        {1, "", 1, "5", "Grupo do Produto não Informado ou Inexistente. Verifique...", "edtgrupo_produto"},
        {2, "5", 1, "5", "SubGrupo do Produto não Informado ou Inexistente. Verifique...",
         "edtsubgrupo_produto"},
        {0, "1", 0, "", "Percentual do Lucro não Informado ou Inválido. Verifique...", "edtpercentual_lucro"},
        {0, "1", 0, "0", "Percentual do Lucro não Informado. Verifique...", "edtpercentual_lucro"},
        {0, "1", 1, "x", "Percentual do Reajuste não Informado ou Inválido. Verifique...",
         "edtpercentual_reajuste"},
        {0, "1", 1, "0", "Percentual do Reajuste não Informado. Verifique...", "edtpercentual_reajuste"},
        {0, "1", 2, "0", "Preço de Venda não Informado ou Inválido. Verifique...", "edtpreco_venda"},
        {0, "1", 2, "-1", "Preço de Venda não Informado ou Inválido. Verifique...", "edtpreco_venda"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        filtra(d, r.filtro, QString::fromLatin1(r.codigo), r.regra, QString::fromLatin1(r.valor));
        EXPECT_EQ(test::mensagens(), QStringList{atencao(r.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(r.foco));
    }
}

// The family option is offered, and the caption says so, only when the company uses families;
// the family is found without the company.
TEST_F(AlteracaoPrecoGrupoTest, TheFamilyOptionOnlyWhenFamiliesAreUsed) {
    produto(1, "CAMISA", 10, 20, 0, 0, 0, false, 3);
    produto(2, "BERMUDA", 10, 20, 0, 0, 0, false, 0);
    {
        auto j = abre(kTela);
        EXPECT_EQ(j->windowTitle(), kTitulo);
        EXPECT_EQ(j->findChild<QRadioButton*>(QStringLiteral("rgopcao_filtro3")), nullptr);
    }
    executa("UPDATE CAD_EMPRESA SET UTILIZA_FAMILIA_CAD_PRODUTO = '2'");
    auto j = abre(kTela);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), kTitulo + QStringLiteral(" / Família"));
    auto* familia = j->findChild<QRadioButton*>(QStringLiteral("rgopcao_filtro3"));
    ASSERT_NE(familia, nullptr);
    EXPECT_EQ(familia->text(), QStringLiteral("Família do Produto"));
    filtra(d, 3, QStringLiteral("3"), 2, QStringLiteral("25"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_familia")), QStringLiteral("VERAO"));
    EXPECT_EQ(test::linhasLista(j.get()), QStringList{QStringLiteral("1|CAMISA|UN|10,000|20,00|25,00|150,00")});
    filtra(d, 3, QStringLiteral("4"), 2, QStringLiteral("25"));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao("Família do produto não informada ou inexistente. Verifique...")});
}

// "Gravar": each product in its own transaction with its "Alteração" audit row under the
// product registration's screen and a row hash the shared check accepts. A price of 0 is not
// written, a price changed by another attachment after "Filtrar" is not overwritten, a product
// the database refuses keeps its price; each is named once the others are written.
TEST_F(AlteracaoPrecoGrupoTest, SavingWritesEachProductAndNamesTheOnesLeft) {
    test::EtiquetasGravadas gravadas;
    executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
            "PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, 'GONDOLA', 3, '/dev/lp0', '1')");
    produto(1, "ALICATE", 10, 12, 1, 0);
    produto(2, "BROCA", 0, 7, 1, 0);
    produto(3, "CHAVE", 20, 30, 1, 0);
    produto(4, "DISCO", 4, 5, 1, 0);
    produto(5, "ESPATULA", 8, 9, 1, 0);
    test::hashValido(banco(), {1, 2, 3, 4, 5});
    executa("CREATE EXCEPTION E_PRECO_TESTE 'preco recusado pelo banco'");
    executa("CREATE TRIGGER T_PRECO_TESTE FOR CAD_PRODUTO BEFORE UPDATE AS "
            "BEGIN IF (NEW.CADASTRO = 4) THEN EXCEPTION E_PRECO_TESTE; END");
    auto j = abre(kTela);
    Driver d(j.get());
    filtra(d, 0, QStringLiteral("1"), 0, QStringLiteral("30"));
    ASSERT_EQ(test::linhasLista(j.get()).size(), 5);
    {
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        db::Transaction t(outra);
        t.start();
        outra.executeImmediate("UPDATE CAD_PRODUTO SET PRECO_VENDA = 31 WHERE CADASTRO = 3", &t);
        t.commit();
    }
    // Every message shown takes the next answer: the question, the database's error box, the
    // list of products left, then the labels' question.
    test::messages().answers = {true, true, true, true};
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_GE(m.size(), 3);
    EXPECT_EQ(m.front(), kPergunta);
    EXPECT_EQ(m.back(), kEtiquetas);
    const QString aviso = m[m.size() - 2];
    EXPECT_TRUE(aviso.contains(QStringLiteral("2 - BROCA"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("3 - CHAVE"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("4 - DISCO"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("ALICATE"))) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("ESPATULA"))) << aviso.toStdString();
    EXPECT_EQ(precos(), (QStringList{"1|13", "2|7", "3|31", "4|5", "5|10.4"}));
    EXPECT_TRUE(test::hashConfere(banco(), 1));
    EXPECT_TRUE(test::hashConfere(banco(), 5));
    const QString tela =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmcad_produto'")).value(0);
    const QStringList auditoria = linhasHistorico(QStringLiteral(
        "SELECT STATUS, NOME_TABELA, TELA_SISTEMA, TEXTO FROM HISTORICO_SISTEMA ORDER BY NUMERO"));
    ASSERT_EQ(auditoria.size(), 2);
    for (const QString& a : auditoria) {
        EXPECT_TRUE(a.startsWith(QStringLiteral("Alteração|CAD_PRODUTO|") + tela + QLatin1Char('|')))
            << a.toStdString();
        EXPECT_TRUE(a.contains(QStringLiteral("[PRECO_VENDA]"))) << a.toStdString();
    }
    EXPECT_TRUE(auditoria[0].contains(QStringLiteral("[CADASTRO] = [1]"))) << auditoria[0].toStdString();
    EXPECT_TRUE(auditoria[0].contains(QStringLiteral("[PRECO_VENDA] = [13]"))) << auditoria[0].toStdString();
    EXPECT_EQ(test::linhasLista(j.get()), QStringList());
    // Only the products written get a label: no label shows a price the product lacks.
    QStringList rotulados;
    for (const QString& c : gravadas.chamadas()) {
        rotulados << c.section(QLatin1Char('|'), 5, 5);
    }
    EXPECT_EQ(rotulados, (QStringList{"1", "5", "0"}));
}

// Labels of the written products: three columns and seven products give rows of 3, 3 and 1,
// each closed by the printing call, each label with its own product's code and new price.
TEST_F(AlteracaoPrecoGrupoTest, LabelsGoThreeARowEachRowClosed) {
    test::EtiquetasGravadas gravadas;
    executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO', CNPJ_CPF = '12.345.678/0001-95', "
            "TIPO_CODIGO_BARRAS = 'Simples', USA_REFERENCIA_COMPRA_VENDA = '1'");
    const char* nomes[] = {"ARRUELA", "BROCA", "CHAVE", "DISCO", "ESPATULA", "FITA", "GRAMPO"};
    for (int p = 0; p < 7; ++p) {
        produto(50 + p, nomes[p], 10, 5, 1, 0);
    }
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 51, 1, '7891234567895')");
    executa("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, COLUNA_ETIQUETA, "
            "PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, 'GONDOLA', 3, '/dev/lp0', '1')");
    auto j = abre(kTela);
    Driver d(j.get());
    filtra(d, 0, QStringLiteral("1"), 0, QStringLiteral("30"));
    test::messages().answers = {true, true};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), (QStringList{kPergunta, kEtiquetas}));
    const QString fecha = QStringLiteral("|12.345.678/0001-95|GONDOLA|/dev/lp0|0|0||||||0.00|1||0.00");
    const auto rotulo = [](int coluna, int produto, const QString& codigo, const char* nome) {
        return QStringLiteral("COMERCIAL MODELO|12.345.678/0001-95|GONDOLA|/dev/lp0|%1|%2|%3|%4||||13.00|0|KG|20.00")
            .arg(coluna)
            .arg(produto)
            .arg(codigo, QLatin1String(nome));
    };
    QStringList esperadas;
    for (int p = 0; p < 7; ++p) {
        esperadas << rotulo(p % 3 + 1, 50 + p,
                            p == 1 ? QStringLiteral("7891234567895") : QString::number(50 + p), nomes[p]);
        if (p % 3 == 2 || p == 6) {
            esperadas << fecha;
        }
    }
    EXPECT_EQ(gravadas.chamadas(), esperadas);
}

// Corrections in the grid: a profit typed sets the price over the cost, a price typed sets the
// profit; a price corrected to 0 is not written either.
TEST_F(AlteracaoPrecoGrupoTest, CorrectionsInTheGridAreWrittenAndATypedZeroIsLeft) {
    produto(1, "ALICATE", 10, 12, 1, 0);
    produto(2, "BROCA", 4, 7, 1, 0);
    auto j = abre(kTela);
    Driver d(j.get());
    filtra(d, 0, QStringLiteral("1"), 0, QStringLiteral("30"));
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    ASSERT_TRUE(g->model()->setData(g->model()->index(0, 6), QStringLiteral("50"), Qt::EditRole));
    g->setCurrentIndex(g->model()->index(1, 5));
    ASSERT_TRUE(g->model()->setData(g->model()->index(1, 5), QStringLiteral("0"), Qt::EditRole));
    g->setCurrentIndex(g->model()->index(0, 5));
    EXPECT_EQ(test::linhasLista(j.get()), (QStringList{"1|ALICATE|UN|10,000|12,00|15,00|50,00",
                                                 "2|BROCA|UN|4,000|7,00|0,00|-100,00"}));
    test::messages().answers = {true, true, false};
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("2 - BROCA: Preço de Venda zerado"))) << m[1].toStdString();
    EXPECT_EQ(precos(), (QStringList{"1|15", "2|7"}));
}

// A new price or profit cell opened and left as it was changes nothing: the profit shown is
// rounded, and the price worked back from it would be another.
TEST_F(AlteracaoPrecoGrupoTest, ACellLeftAsItWasKeepsTheNewPrice) {
    produto(1, "TORNO", 999.999, 1000, 1, 0);
    produto(2, "PRENSA", 10, 12, 1, 0);
    auto j = abre(kTela);
    Driver d(j.get());
    filtra(d, 0, QStringLiteral("1"), 2, QStringLiteral("1500,01"));
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    auto* m = g->model();
    const struct {
        int linha, coluna;
        const char* digitado;  // none: the editor's own text given back
    } passos[] = {{1, 6, nullptr}, {1, 5, nullptr}, {0, 6, "25"}};  // listed by description
    for (const auto& p : passos) {
        const QModelIndex c = m->index(p.linha, p.coluna);
        g->setCurrentIndex(c);
        ASSERT_TRUE(m->setData(c, p.digitado ? QVariant(QString::fromLatin1(p.digitado)) : m->data(c, Qt::EditRole),
                               Qt::EditRole));
    }
    g->setCurrentIndex(m->index(0, 5));
    EXPECT_EQ(test::linhasLista(j.get()), (QStringList{"2|PRENSA|UN|10,000|12,00|12,50|25,00",
                                                 "1|TORNO|UN|999,999|1.000,00|1.500,01|50,00"}));
    test::messages().answers = {true, false};
    d.clica(QStringLiteral("btngravar"));
    test::mensagens();
    EXPECT_EQ(precos(), (QStringList{"1|1500.01", "2|12.5"}));
}

// The keys through the window: F4 on a filter code looks it up by the name shown and reads the
// code it returns, F3 opens its registration, F2 the price check; in the list F3 opens the
// product registration with no product chosen and Enter past the last cell goes on to "Gravar".
TEST_F(AlteracaoPrecoGrupoTest, FilterCodesAndTheListAnswerTheirKeys) {
    produto(1, "ALICATE", 10, 12, 0, 7);
    produto(2, "BROCA", 4, 7, 0, 7);
    test::TelaSubstituta consulta(QStringLiteral("frmcons_grupo_produto"), 5);
    test::TelaSubstituta cadastroGrupo(QStringLiteral("frmcad_grupo_produto"));
    test::TelaSubstituta preco(QStringLiteral("frmcons_produto_individual"));
    test::TelaSubstituta cadastroProduto(QStringLiteral("frmcad_produto"));
    auto j = abre(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("rgopcao_filtro1"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtgrupo_produto")), QStringLiteral("5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("FERRAGEM"));
    d.foca(QStringLiteral("edtgrupo_produto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("FERRAGEM"));
    d.foca(QStringLiteral("edtgrupo_produto"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastroGrupo.aberturas, 1);
    EXPECT_EQ(consulta.aberturas, 2);
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(preco.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    // The progress window of "Filtrar" goes at once, leaving the list focused.
    const int pausa = pausa_final_barra_progresso;
    pausa_final_barra_progresso = 0;
    d.clica(QStringLiteral("rgopcao_reajuste0"));
    test::poe(d, QStringLiteral("edtpercentual_lucro"), QStringLiteral("30"));
    d.clica(QStringLiteral("btnfiltrar"));
    QCoreApplication::processEvents();
    pausa_final_barra_progresso = pausa;
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbproduto"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().column(), 5);  // "Novo Preço", the first to correct
    // Enter on the last row's last cell, and only there, leaves the list for "Gravar".
    d.foca(QStringLiteral("dbproduto"));
    g->setCurrentIndex(g->model()->index(0, 6));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("dbproduto"));
    g->setCurrentIndex(g->model()->index(1, 6));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    d.foca(QStringLiteral("dbproduto"));
    produto_selecionado = 2;
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastroProduto.aberturas, 1);
    EXPECT_EQ(produto_selecionado, 0);
    EXPECT_EQ(test::mensagens(), QStringList());
}

// Only a user who may save gets "Gravar"; an empty list is refused.
TEST_F(AlteracaoPrecoGrupoTest, GravarFollowsTheRightToSaveAndAnEmptyListIsRefused) {
    confereGravarSegueDireito(kTela, [&] { return abre(kTela); });
    test::mensagens();
    auto j = abre(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{atencao("Não existem Produtos a serem Atualizados. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtlinha_produto"));
}

}  // namespace
}  // namespace zx

// The nutrition-label window: products typed into its grid with their dates and label counts,
// printed through the report library into the PDF the label model's port names; rows that ask
// for no label print none and the print ends.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

const QString kTelaNutricional =
    QStringLiteral("frmmov_emissao_etiqueta_produto_informacao_nutricional");

class InformacaoNutricionalTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
        const struct {
            int codigo;
            const char* descricao;
            const char* tecnicas;
        } produtos[] = {{1, "MORTADELA", "CARNE SUINA"}, {2, "SALAME", "CARNE BOVINA"},
                        {3, "PRESUNTO", "PERNIL"}, {4, "QUEIJO", "LEITE"}};
        for (const auto& p : produtos) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, "
                             "INF_NUT_VALOR_ENERGETICO, INF_NUT_SODIO, INF_NUT_QUANTIDADE_PORCAO, "
                             "INF_NUT_UNIDADE_PORCAO, INF_NUT_INFORMACOES_TECNICAS) VALUES (1, :C, :D, "
                             "'UN', '1', 150, 480, 50, 1, :T)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("T") = QString::fromLatin1(p.tecnicas);
            st.execute();
        }
        modelo("ETIQUETA PADRAO");
    }
    void modelo(const char* nome) {
        executa("DELETE FROM CAD_MODELO_ETIQUETA");
        executa(std::string("INSERT INTO CAD_MODELO_ETIQUETA (EMPRESA, CADASTRO, DESCRICAO, "
                            "COLUNA_ETIQUETA, PORTA_COMUNICACAO, INATIVO) VALUES (1, 1, '") +
                nome + "', 1, '" + pdf.toStdString() + "', '1')");
    }
    // A row typed as the user does: into the grid's new row, Enter past its last cell.
    void linha(Driver& d, const QString& codigo, const QString& fabricacao,
               const QString& validade, const QString& quantidade) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbprodutos"));
        // Entering the grid starts the new row.
        d.foca(QStringLiteral("btnsair"));
        g->setFocus();
        const int r = g->model()->rowCount() - 1;
        const QString textos[] = {codigo, {}, fabricacao, validade, quantidade};
        for (int c : {0, 2, 3, 4}) {
            g->setCurrentIndex(g->model()->index(r, c));
            g->model()->setData(g->model()->index(r, c), textos[c], Qt::EditRole);
        }
        g->setCurrentIndex(g->model()->index(r, 4));
        d.tecla(Qt::Key_Return);
    }
    QStringList grade(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbprodutos"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->model()->columnCount(); ++k) {
                c << g->model()->index(r, k).data().toString();
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    // "Imprimir" answered "Sim", the destination dialog left on the printer.
    QStringList imprime(Driver& d) {
        test::messages().answers = {true};
        return test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                {[](Driver& dd) {
                                    dd.clica(QStringLiteral("rbImpressora"));
                                    dd.clica(QStringLiteral("btnok"));
                                }});
    }

    QTemporaryDir dir;
    QString pdf;
};

// Three labels of the first product, then one of the third: rows asking for none (0, below 0,
// empty) print nothing and the print ends; each page is one label of the standard layout.
TEST_F(InformacaoNutricionalTest, EachRowPrintsItsCountOfLabelsInGridOrder) {
    auto j = abre(kTelaNutricional);
    Driver d(j.get());
    linha(d, QStringLiteral("1"), QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"),
          QStringLiteral("3"));
    linha(d, QStringLiteral("2"), {}, {}, QStringLiteral("0"));
    linha(d, QStringLiteral("3"), {}, {}, QStringLiteral("1"));
    linha(d, QStringLiteral("4"), {}, {}, QStringLiteral("-2"));
    linha(d, QStringLiteral("2"), {}, {}, {});
    EXPECT_EQ(test::mensagens(), QStringList());
    const QStringList l = grade(d);
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l.mid(0, 5), (QStringList{QStringLiteral("1|MORTADELA|01/12/2026|31/12/2026|3"),
                                       QStringLiteral("2|SALAME|||0"), QStringLiteral("3|PRESUNTO|||1"),
                                       QStringLiteral("4|QUEIJO|||-2"), QStringLiteral("2|SALAME|||")}));
    EXPECT_EQ(imprime(d), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir as etiquetas dos produtos?")});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("4"));
    const char* esperado[] = {"MORTADELA", "MORTADELA", "MORTADELA", "PRESUNTO"};
    for (int p = 1; p <= 4; ++p) {
        const QString t = report::testing::pdfText(pdf, p);
        EXPECT_TRUE(t.contains(QString::fromLatin1(esperado[p - 1]))) << p << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("24,0%"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Porção 50 g"))) << p;
    }
    EXPECT_FALSE(report::testing::pdfText(pdf).contains(QStringLiteral("SALAME")));

    // "Vídeo" previews the same labels; the printer set-up choice prints nothing.
    QFile::remove(pdf);
    test::messages().answers = {true};
    const QString previa = dir.filePath(QStringLiteral("previa.pdf"));
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                               {[](Driver& dd) {
                                    dd.clica(QStringLiteral("rbVideo"));
                                    dd.clica(QStringLiteral("btnok"));
                                },
                                [&](Driver& dd) {
                                    static_cast<report::PreviewWindow*>(dd.janela())->savePdf(previa);
                                }}),
              (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
    EXPECT_EQ(report::testing::pdfInfo(previa, QStringLiteral("Pages")), QStringLiteral("4"));
    EXPECT_FALSE(QFile::exists(pdf));
    test::messages().answers = {true};
    test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                     {[](Driver& dd) {
                         dd.clica(QStringLiteral("rbImpressora"));
                         dd.clica(QStringLiteral("cbConfigurar"));
                         dd.clica(QStringLiteral("btnok"));
                     }});
    EXPECT_FALSE(QFile::exists(pdf));
    test::mensagens();

    // A model whose name matches no layout: nothing printed and nothing said.
    QFile::remove(pdf);
    modelo("ETIQUETA GONDOLA");
    imprime(d);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir as etiquetas dos produtos?")});
    EXPECT_FALSE(QFile::exists(pdf));
    // No active model: its message, no destination asked.
    executa("UPDATE CAD_MODELO_ETIQUETA SET INATIVO = '2'");
    EXPECT_EQ(imprime(d), QStringList());
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir as etiquetas dos produtos?"),
                           QStringLiteral("Atenção: Nenhuma Etiqueta Cadastrada. Verifique...")}));
}

// Codes typed: unknown empties the row silently, a text that is no number is refused and the
// row keeps what it had; a validity before fabrication is warned and the row kept; an empty
// list is refused; Delete asks before removing a product.
TEST_F(InformacaoNutricionalTest, TypedRowsAreCheckedAndAnEmptyListIsRefused) {
    auto j = abre(kTelaNutricional);
    Driver d(j.get());
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Não Existem Produtos Selecionados. Verifique...")});

    linha(d, QStringLiteral("1"), QStringLiteral("10/12/2026"), QStringLiteral("01/12/2026"),
          QStringLiteral("1"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Data de Validade é inferior a Data de Fabricação. Verifique...")});
    linha(d, QStringLiteral("2"), QStringLiteral("10/12/2026"), {}, QStringLiteral("1"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Data de Validade é inferior a Data de Fabricação. Verifique...")});
    EXPECT_EQ(grade(d).mid(0, 2), (QStringList{QStringLiteral("1|MORTADELA|10/12/2026|01/12/2026|1"),
                                               QStringLiteral("2|SALAME|10/12/2026||1")}));

    auto* g = d.controle<QTableView>(QStringLiteral("dbprodutos"));
    g->setFocus();
    g->setCurrentIndex(g->model()->index(1, 0));
    g->model()->setData(g->model()->index(1, 0), QStringLiteral("9A"), Qt::EditRole);
    EXPECT_EQ(test::mensagens().size(), 1);
    EXPECT_EQ(g->model()->index(1, 1).data().toString(), QStringLiteral("SALAME"));
    g->model()->setData(g->model()->index(1, 0), QStringLiteral("99"), Qt::EditRole);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(g->model()->index(1, 0).data().toString(), QString());
    EXPECT_EQ(g->model()->index(1, 1).data().toString(), QString());

    g->model()->setData(g->model()->index(1, 0), QStringLiteral("3"), Qt::EditRole);
    g->setCurrentIndex(g->model()->index(0, 0));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Data de Validade é inferior a Data de Fabricação. Verifique...")});
    test::messages().answers = {true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja Realmente Excluir o Produto MORTADELA da Emissão das Etiquetas?")});
    EXPECT_EQ(grade(d).value(0), QStringLiteral("3|PRESUNTO|10/12/2026||1"));
}

// The grid's keys, pressed on it: F4 in the code column looks the product up and fills the row
// with the one chosen (elsewhere it opens nothing); F3 opens the product registration, after
// which this window's title and rights are back.
TEST_F(InformacaoNutricionalTest, F4LooksTheProductUpFromTheCodeAndF3OpensItsRegistration) {
    const int propria =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + kTelaNutricional +
               QStringLiteral("'"))
            .value(0)
            .toInt();
    ASSERT_GT(propria, 0);
    auto j = abre(kTelaNutricional);
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbprodutos"));
    struct Caso {
        int tecla;
        int coluna;
        const char* tela;
        int resposta;
        int aberturas;
        const char* linha;  // the first row afterwards
    };
    const Caso casos[] = {
        {Qt::Key_F4, 2, "frmcons_produto", 3, 0, "|"},
        {Qt::Key_F4, 0, "frmcons_produto", 3, 1, "3|PRESUNTO"},
        {Qt::Key_F3, 3, "frmcad_produto", 0, 1, "3|PRESUNTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tela) + " column " + std::to_string(c.coluna));
        test::TelaSubstituta filho(QLatin1String(c.tela), c.resposta);
        tela_sistema_atual = 0;
        d.foca(QStringLiteral("dbprodutos"));
        g->setCurrentIndex(g->model()->index(0, c.coluna));
        d.tecla(c.tecla);
        EXPECT_EQ(filho.aberturas, c.aberturas);
        EXPECT_EQ(grade(d).value(0).section(QLatin1Char('|'), 0, 1), QLatin1String(c.linha));
        if (c.aberturas > 0) {
            EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        }
        if (c.tecla == Qt::Key_F3) {
            EXPECT_EQ(tela_sistema_atual, propria);
        }
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The nutrition labels and the bulk fiscal classification check the user's rights once, when
// first shown; the product lookup (F2) leaves their own title and rights in force.
TEST_F(InformacaoNutricionalTest, RightsCheckedOnFirstShowOnlyAndBackAfterTheProductLookup) {
    for (const QString& tela : {kTelaNutricional, QStringLiteral("frmmov_alteracao_classificacao_fiscal")}) {
        confereDireitosAoMostrar(tela, [&] { return abre(tela); });
        direitos(tela, true, true, false);
        auto j = abre(tela);
        Driver d(j.get());
        EXPECT_TRUE(j->isVisible());
        confereTelaAposFilho(*j, tela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

}  // namespace
}  // namespace zx

// The sales price table through its window: the products written here, listed one by one, by
// group and subgroup or by shelf, with the stock and value totals this test works out from them;
// the listing choices every product report shares; the photos, counted in the PDF by pdfimages and
// measured by the rows' heights; the code or the first bar code by the company's bar-code type.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QDir>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace tabela_preco_teste {

const QString kTela = QStringLiteral("frmrel_tabela_preco_venda_produto");
// The title with no suffix. ListingChoicesKeepTheirProductsAndMarkTheBand appends " Ativos" or "
// Inativos" to it when exactly one of the two activity boxes is ticked.
const QString kTitulo = QStringLiteral("Relatório da Tabela de Preço de Venda dos Produtos");

// One product, used twice: grava() writes it to the database and espera() works out the expected
// printout from the same values, so changing a number here moves both sides together. The
// aggregate lists in produtos depend on the order of these members.
struct Produto {
    int cadastro;
    QString descricao;
    QString unidade;
    double estoque;
    double custo;
    double venda;
    // Zero stands for a product without a promotion price; the promotion listing keeps only values
    // above zero.
    double promocao;
    double lucro;
    const char* controla;  // "2": stock controlled
    const char* inativo;   // "1" active, "2" inactive
    // An empty value means the product has no subgroup and therefore no group either: grava() then
    // leaves the parameter unassigned, and espera() sorts the product ahead of the ones that have
    // a subgroup.
    std::optional<int> subgrupo;
    std::optional<int> localizacao;
    // Zero means no product line. The member comes last and has a default so that most entries of
    // produtos can leave it out.
    int linha = 0;
};

struct Cadastro {
    int codigo;
    QString descricao;
};

// "1.234,500": written here rather than by the formatter the report uses.
QString milesimos(double v) {
    // The locale is fixed, so the machine's own settings cannot change the expected text. Costs
    // use this format as well as stock: 0.8 becomes "0,800" and -3 becomes "-3,000".
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l.toString(v, 'f', 3);
}

// The stock the totals take, and the row's worth at its sale price.
double estoque_somado(const Produto& p) {
    // Both conditions must hold. Product 104 with -3 adds 0 instead of lowering the total, and
    // product 105 with 10 in stock adds 0 because its controla is "1". Wrapping in QLatin1String
    // compares the text, where == on the two char pointers would compare addresses.
    return p.estoque > 0 && QLatin1String(p.controla) == QLatin1String("2") ? p.estoque : 0;
}
// Unlike estoque_somado(), this ignores controla, so an uncontrolled product still adds its worth.
// The sale price counts even when a promotion price exists: product 103 is worth 24 x 4.5 = 108,
// not 24 x 3.99.
double valor_somado(const Produto& p) {
    return p.estoque > 0 ? p.venda * p.estoque : 0;
}

// The layout decides three things in espera(): the sort key, which headers and footers surround
// the rows, and whether the shelf is printed on each row.
enum class Agrupa { Nenhum, GrupoSubgrupo, Localizacao };

class TabelaPrecoTest : public RelatorioFinanceiroTest {
protected:
    // Runs before each test, so every one starts from the same groups, shelves and products.
    // Parents are written before the rows that name them: groups, then subgroups, then the
    // products.
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal failure or a skip in the base SetUp() only returns from that function, so it has
        // to be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        codigo_barras(QStringLiteral("Simples"));
        for (const auto& [codigo, g] : grupos) {
            // The description is placed in the statement as a literal, so the texts in grupos,
            // subgrupos and localizacoes have to be free of apostrophes. Products go through bound
            // parameters in grava() instead.
            executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + g.toStdString() + "')");
        }
        for (const auto& [codigo, s] : subgrupos) {
            executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + s.second.toStdString() + "', " + std::to_string(s.first) + ")");
        }
        for (const auto& [codigo, l] : localizacoes) {
            executa("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + l.toStdString() + "')");
        }
        // Code 5 is the one products 101 and 104 carry in linha, and the one
        // FiltersDefaultsAndRefusals filters by.
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'LINHA ECONOMICA')");
        for (const Produto& p : produtos) {
            grava(p, 1);
        }
        // Another company's product, like one of ours in everything.
        Produto outro = produtos.front();
        // The copy keeps code 101, the subgroup, the shelf and the prices; only the description
        // and the company differ. A query that left out the company would therefore print this
        // text, which the layout test looks for.
        outro.descricao = QStringLiteral("DE OUTRA EMPRESA");
        grava(outro, 2);
    }

    // Changes the bar-code type of company 1 and then refreshes dm->qryempresa, so that the
    // session's copy of the company agrees with the table before a window is created.
    void codigo_barras(const QString& tipo) {
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = :T WHERE CADASTRO = 1");
        st.param("T") = tipo;
        st.execute();
        dm->qryempresa.refresh();
    }

    void grava(const Produto& p, int empresa) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE,
  PRECO_CUSTO, PRECO_VENDA, PRECO_PROMOCAO, PERCENTUAL_LUCRO, CONTROLA_ESTOQUE, INATIVO, SUBGRUPO_PRODUTO,
  LOCALIZACAO_PRODUTO, LINHA_PRODUTO) VALUES (:EMP, :CAD, :DES, :UN, :EST, :CUS, :VEN, :PRO, :LUC, :CON, :INA,
  :SUB, :LOC, :LIN))sql");
        st.param("EMP") = empresa;
        st.param("CAD") = p.cadastro;
        st.param("DES") = p.descricao;
        st.param("UN") = p.unidade;
        st.param("EST") = p.estoque;
        st.param("CUS") = p.custo;
        st.param("VEN") = p.venda;
        st.param("PRO") = p.promocao;
        st.param("LUC") = p.lucro;
        st.param("CON") = QString::fromLatin1(p.controla);
        st.param("INA") = QString::fromLatin1(p.inativo);
        // The three references are assigned only when the product has them; product 107 has no
        // subgroup, shelf or line, so it exercises all three of these skips.
        if (p.subgrupo) {
            st.param("SUB") = *p.subgrupo;
        }
        if (p.localizacao) {
            st.param("LOC") = *p.localizacao;
        }
        if (p.linha) {
            st.param("LIN") = p.linha;
        }
        st.execute();
    }

    // The report sent to the preview and saved: the PDF's path (empty when none opened).
    QString imprime(Driver& d) {
        // Every call writes to the same path, so a test has to read one PDF before it prints the
        // next.
        const QString pdf = QDir(diretorio_servidor).filePath(QStringLiteral("tabela.pdf"));
        // Without this removal, a run in which no preview opened would find the file of the
        // previous case and return it as its own result.
        QFile::remove(pdf);
        // The click on "btnfiltrar" opens two windows, and the handlers answer them in that order:
        // the first picks the screen as destination and confirms, the second saves what the
        // preview shows. The static_cast relies on the second window being the preview, so the
        // order of the handlers matters.
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[](Driver& destino) {
                        destino.clica(QStringLiteral("rbVideo"));
                        destino.clica(QStringLiteral("btnok"));
                    },
                    [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
        return QFile::exists(pdf) ? pdf : QString();
    }

    static void marca(Driver& d, const QString& caixa, bool marcada) {
        // A click toggles the box, so it is made only when the state differs. This lets callers
        // ask for a state without knowing the current one, and still goes through the same click a
        // user would make.
        if (d.controle<QCheckBox>(caixa)->isChecked() != marcada) {
            d.clica(caixa);
        }
    }

    // Every product of the company listed, whatever its stock or activity.
    static void todos(Driver& d) {
        // After "btnlimpar" only active products with positive stock are listed, so a test that
        // expects all seven products has to call this again after each reset.
        for (const char* c : {"cblistar_produto_ativo", "cblistar_produto_inativo", "cblistar_estoque_positivo",
                              "cblistar_estoque_zerado", "cblistar_estoque_negativo"}) {
            marca(d, QLatin1String(c), true);
        }
    }

    // A product stores only its subgroup; the group is found through it. Product 105 has subgroup
    // 10, which belongs to group 3. A subgroup code that is not in the map makes at() throw.
    std::optional<int> grupoDe(const Produto& p) const {
        if (!p.subgrupo) {
            return std::nullopt;
        }
        return subgrupos.at(*p.subgrupo).first;
    }
    // An absent code gives an empty text, which espera() uses both as a sort key and as the
    // caption of the footer for products without a group or shelf.
    QString descricao(const std::map<int, QString>& m, std::optional<int> c) const {
        return c ? m.at(*c) : QString();
    }
    QString descricaoSubgrupo(std::optional<int> c) const { return c ? subgrupos.at(*c).second : QString(); }

    // The product's printed line: code, description, unit, cost, sale, profit, stock, shelf.
    QRegularExpression linha(const Produto& p, bool prateleira = true) const {
        // The texts follow the printed column order, and cost and stock have three decimals while
        // sale price and profit go through reais(). For product 101 the cost is "3,500", the stock
        // "10,000" and the shelf "CORREDOR B". A product without a shelf simply has one text
        // fewer. Callers pass false for prateleira when the shelf is not a column of the layout.
        QStringList t{QString::number(p.cadastro), p.descricao, p.unidade, milesimos(p.custo), reais(p.venda),
                      reais(p.lucro), milesimos(p.estoque)};
        if (prateleira && p.localizacao) {
            t << localizacoes.at(*p.localizacao);
        }
        return linha_impressa(t, true);
    }

    // The printout's lines in order for these products: per group (empty keys first, as the
    // database sorts them), its header, its rows and its footer with its sums; then the count and
    // the grand totals.
    std::vector<QRegularExpression> espera(std::vector<Produto> lista, Agrupa agrupa, bool numerica) const {
        // Builds a key that can be compared as plain text. The leading "0" or "1" puts absent
        // codes first. Padding to eight digits makes text order equal number order: "00000020"
        // comes before "00000101", while "20" would come after "101". The flag decides which part
        // leads: group 3 gives "100000003|BEBIDAS" in numeric order and "1BEBIDAS|00000003" in
        // alphabetical order, with the other part breaking ties.
        const auto chave = [&](std::optional<int> codigo, const QString& texto) {
            const QString vazio = codigo ? QStringLiteral("1") : QStringLiteral("0");
            const QString c = codigo ? QString::number(*codigo).rightJustified(8, u'0') : QString();
            return vazio + (numerica ? c + u'|' + texto : texto + u'|' + c);
        };
        // Joins the keys from the outermost level to the product, so rows of one group, and within
        // it of one subgroup, end up next to each other. The chosen order applies to every level,
        // not just to the products.
        const auto ordem = [&](const Produto& p) {
            const QString produto = chave(p.cadastro, p.descricao);
            switch (agrupa) {
            case Agrupa::GrupoSubgrupo:
                return chave(grupoDe(p), descricao(grupos, grupoDe(p))) + u'#' +
                       chave(p.subgrupo, descricaoSubgrupo(p.subgrupo)) + u'#' + produto;
            case Agrupa::Localizacao:
                // The two orders reverse the shelves: numeric order starts with 1, "CORREDOR B",
                // and alphabetical order with 2, "CORREDOR A". In both, product 107 comes first
                // because it has no shelf.
                return chave(p.localizacao, descricao(localizacoes, p.localizacao)) + u'#' + produto;
            case Agrupa::Nenhum:
                break;
            }
            return produto;
        };
        // The list was taken by value, so sorting leaves the caller's copy alone. It must not
        // change after this point, because the loop below keeps pointers to its elements.
        std::sort(lista.begin(), lista.end(), [&](const Produto& a, const Produto& b) { return ordem(a) < ordem(b); });

        std::vector<QRegularExpression> r;
        // The value comes before the stock on a footer, and each sum has its own rule for what
        // counts. For "SUCOS", product 104 at -3 adds nothing and product 106 adds 5 x 11 = 55 and
        // 5 units. For "REFRIGERANTES" the value is 108 + 17.5 = 125.5, but the stock is 24, since
        // product 105 is not stock-controlled.
        const auto rodape = [&](const QString& texto, const std::vector<const Produto*>& de) {
            double valor = 0;
            double estoque = 0;
            for (const Produto* p : de) {
                valor += valor_somado(*p);
                estoque += estoque_somado(*p);
            }
            r.push_back(linha_impressa({texto + QStringLiteral(" ==>"), reais(valor), milesimos(estoque)}, true));
        };
        // The rows since the last footer of each level. They are separate because a subgroup's
        // footer empties only its own list while the group keeps collecting; the shelf layout uses
        // grupo for its single level.
        std::vector<const Produto*> grupo;
        std::vector<const Produto*> subgrupo;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const Produto& p = lista[i];
            // A header is due when the previous row has another key, a footer when the next one
            // has. The null pointer at either end makes the first row open and the last row close
            // its groups. This works only because the sort has made equal keys adjacent.
            const Produto* anterior = i ? &lista[i - 1] : nullptr;
            const Produto* seguinte = i + 1 < lista.size() ? &lista[i + 1] : nullptr;
            if (agrupa == Agrupa::GrupoSubgrupo) {
                if (!anterior || grupoDe(*anterior) != grupoDe(p)) {
                    // Products without a group still get a header, expected with no texts in it.
                    // Two absent groups compare equal, so they share one header instead of getting
                    // one per row.
                    r.push_back(linha_impressa(grupoDe(p) ? QStringList{QString::number(*grupoDe(p)),
                                                                        descricao(grupos, grupoDe(p))}
                                                          : QStringList{},
                                               true));
                }
                // Checked after the group, so the group's header is expected above the subgroup's.
                // A subgroup belongs to a single group, so a change of group between subgroups
                // always brings a change here too.
                if (!anterior || anterior->subgrupo != p.subgrupo) {
                    r.push_back(linha_impressa(
                        p.subgrupo ? QStringList{QString::number(*p.subgrupo), descricaoSubgrupo(p.subgrupo)}
                                   : QStringList{},
                        true));
                }
            } else if (agrupa == Agrupa::Localizacao && (!anterior || anterior->localizacao != p.localizacao)) {
                r.push_back(linha_impressa(p.localizacao ? QStringList{QString::number(*p.localizacao),
                                                                       descricao(localizacoes, p.localizacao)}
                                                         : QStringList{},
                                           true));
            }
            // When the list is grouped by shelf, the shelf is named in the header and no longer on
            // the row.
            r.push_back(linha(p, agrupa != Agrupa::Localizacao));
            grupo.push_back(&p);
            subgrupo.push_back(&p);
            if (agrupa == Agrupa::GrupoSubgrupo) {
                // Footers close in the opposite order to the headers: the subgroup first, then the
                // group around it.
                if (!seguinte || seguinte->subgrupo != p.subgrupo) {
                    rodape(descricaoSubgrupo(p.subgrupo), subgrupo);
                    subgrupo.clear();
                }
                if (!seguinte || grupoDe(*seguinte) != grupoDe(p)) {
                    rodape(descricao(grupos, grupoDe(p)), grupo);
                    grupo.clear();
                }
            } else if (agrupa == Agrupa::Localizacao && (!seguinte || seguinte->localizacao != p.localizacao)) {
                rodape(descricao(localizacoes, p.localizacao), grupo);
                grupo.clear();
            }
        }
        // The grand totals are summed from the rows and not from the footers, so they also hold
        // for the layout without groups. For all seven products the value is 59 + 108 + 17.5 + 55
        // + 1,852,367.25 = 1,852,606.75 and the stock 10 + 24 + 5 + 1234.5 = 1273.5.
        double valor = 0;
        double estoque = 0;
        for (const Produto& p : lista) {
            valor += valor_somado(p);
            estoque += estoque_somado(p);
        }
        // The count covers every listed row, including those with zero or negative stock that add
        // nothing to the two sums.
        r.push_back(linha_impressa({QString::number(lista.size()), QStringLiteral("Produtos"),
                                    QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(valor), milesimos(estoque)},
                                   true));
        return r;
    }

    // Every expected line found, each below the one before.
    static void confere(const QString& texto, const std::vector<QRegularExpression>& esperado) {
        // The search position moves past each match, so a line printed once cannot satisfy two
        // expectations and a line in the wrong place is not found. Text between matches is
        // accepted, which is why tests that leave products out also check that their descriptions
        // are absent.
        qsizetype de = 0;
        for (const QRegularExpression& re : esperado) {
            const auto m = re.match(texto, de);
            // A failed ASSERT returns from this function only; the calling test goes on with its
            // next check or case.
            ASSERT_TRUE(m.hasMatch()) << re.pattern().toStdString() << "\n" << texto.toStdString();
            de = m.capturedEnd();
        }
    }

    // Keeps the order of produtos; callers that care about the printed order hand the result to
    // espera(), which sorts it.
    std::vector<Produto> filtra(const std::function<bool(const Produto&)>& passa) const {
        std::vector<Produto> r;
        std::copy_if(produtos.begin(), produtos.end(), std::back_inserter(r), passa);
        return r;
    }

    // The codes run against the alphabet, 3 being "BEBIDAS" and 4 "ALIMENTOS", so numeric and
    // alphabetical order give different group sequences. The shelves below are arranged the same
    // way.
    const std::map<int, QString> grupos{{3, QStringLiteral("BEBIDAS")}, {4, QStringLiteral("ALIMENTOS")}};
    // Subgroup: its group and description.
    const std::map<int, std::pair<int, QString>> subgrupos{{10, {3, QStringLiteral("REFRIGERANTES")}},
                                                           {11, {3, QStringLiteral("SUCOS")}},
                                                           {20, {4, QStringLiteral("GRAOS")}}};
    const std::map<int, QString> localizacoes{{1, QStringLiteral("CORREDOR B")}, {2, QStringLiteral("CORREDOR A")}};
    // Codes and descriptions sort differently; stock positive, zero, negative; one product not
    // stock-controlled with stock; one inactive; one without subgroup or shelf in the thousands.
    const std::vector<Produto> produtos{
        {101, QStringLiteral("ARROZ TIPO A"), QStringLiteral("KG"), 10, 3.5, 5.9, 0, 68.57, "2", "1", 20, 1, 5},
        {102, QStringLiteral("FEIJAO PRETO"), QStringLiteral("KG"), 0, 4, 7.25, 6.99, 81.25, "2", "1", 20, 2},
        {103, QStringLiteral("REFRIGERANTE COLA"), QStringLiteral("UN"), 24, 2.1, 4.5, 3.99, 114.29, "2", "1", 10, 1},
        {104, QStringLiteral("SUCO LARANJA"), QStringLiteral("CX"), -3, 6, 9.9, 0, 65, "2", "1", 11, 2, 5},
        {105, QStringLiteral("AGUA MINERAL"), QStringLiteral("UN"), 10, 0.8, 1.75, 0, 118.75, "1", "1", 10, 2},
        {106, QStringLiteral("SUCO UVA"), QStringLiteral("CX"), 5, 7, 11, 10.5, 57.14, "2", "2", 11, 1},
        {107, QStringLiteral("BALCAO REFRIGERADO"), QStringLiteral("PC"), 1234.5, 1000, 1500.5, 0, 50.05, "2", "1",
         std::nullopt, std::nullopt},
    };
};

// The three layouts in both orders, every product listed: lines, group footers and the summary
// equal the sums worked out here (the uncontrolled stock of 10 adds only to the value total).
TEST_F(TabelaPrecoTest, LayoutsPrintTheRowsWithTheirStockAndValueTotals) {
    // What the written rows must give, in the test's own words.
    ASSERT_EQ(estoque_somado(produtos[4]), 0.0);
    // Index 4 is product 105: 10 units at 1.75 make 17.5 although its stock is not controlled.
    // These checks go by position, so inserting or reordering entries in produtos means adjusting
    // them.
    ASSERT_DOUBLE_EQ(valor_somado(produtos[4]), 17.5);
    // Index 3 is product 104; without the test for positive stock its -3 units at 9.9 would take
    // 29.7 off the totals.
    ASSERT_EQ(valor_somado(produtos[3]), 0.0);

    auto j = criaTela(kTela);
    // The driver gets a plain pointer to the window that j owns. Declaring it after j means it is
    // destroyed first.
    Driver d(j.get());
    // Pairs the tick boxes to set in the window with the layout that espera() has to build for
    // them; the two must name the same grouping.
    struct Caso {
        const char* agrupar;
        Agrupa agrupa;
        const char* ordem;
    };
    const Caso casos[] = {
        {"cbagrupar_nenhum", Agrupa::Nenhum, "cbordem_alfabetica"},
        {"cbagrupar_nenhum", Agrupa::Nenhum, "cbordem_numerica"},
        {"cbagrupar_grupo_subgrupo", Agrupa::GrupoSubgrupo, "cbordem_alfabetica"},
        {"cbagrupar_grupo_subgrupo", Agrupa::GrupoSubgrupo, "cbordem_numerica"},
        {"cbagrupar_localizacao", Agrupa::Localizacao, "cbordem_alfabetica"},
        {"cbagrupar_localizacao", Agrupa::Localizacao, "cbordem_numerica"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agrupar) + " " + c.ordem);
        d.clica(QStringLiteral("btnlimpar"));
        todos(d);
        // "cbagrupar_nenhum" and "cbordem_alfabetica" are already ticked after the reset. marca()
        // leaves them alone, where a plain click would toggle them.
        marca(d, QLatin1String(c.agrupar), true);
        marca(d, QLatin1String(c.ordem), true);
        const QString pdf = imprime(d);
        // Stops the test here when no preview was saved, so that the checks below always have a
        // document to read.
        ASSERT_FALSE(pdf.isEmpty());
        const QString texto = report::testing::pdfText(pdf);
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({kTitulo}, true))) << texto.toStdString();
        QStringList titulos{QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"), QStringLiteral("UN"),
                            QStringLiteral("Pre. Custo"), QStringLiteral("Pre. Venda"), QStringLiteral("% Lucro"),
                            QStringLiteral("Estoque")};
        // The shelf heading has to agree with the rows: espera() leaves the shelf off them in
        // exactly this layout.
        if (c.agrupa != Agrupa::Localizacao) {
            titulos << QStringLiteral("Prateleira");
        }
        EXPECT_TRUE(texto.contains(linha_impressa(titulos, true))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("DE OUTRA EMPRESA")));
        confere(texto, espera(produtos, c.agrupa, QLatin1String(c.ordem) == QLatin1String("cbordem_numerica")));
    }
}

// The listing choices as a table: each combination of the stock signs keeps the products of
// those signs and marks them in the filter band's last line; active and inactive keep theirs
// and end the title.
TEST_F(TabelaPrecoTest, ListingChoicesKeepTheirProductsAndMarkTheBand) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    // The three stock boxes and the marks expected for them. Ticking none has the same marks and
    // the same products as ticking all three.
    struct Sinais {
        bool positivo, zerado, negativo;
        const char* marcas;
    };
    const Sinais sinais[] = {
        {true, true, true, "   ( X ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
        {false, false, false, "   ( X ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
        {true, true, false, "   ( X ) Positivo                  ( X ) Zerado                  (   ) Negativo"},
        {true, false, true, "   ( X ) Positivo                  (   ) Zerado                  ( X ) Negativo"},
        {true, false, false, "   ( X ) Positivo                  (   ) Zerado                  (   ) Negativo"},
        {false, true, true, "   (   ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
        {false, true, false, "   (   ) Positivo                  ( X ) Zerado                  (   ) Negativo"},
        {false, false, true, "   (   ) Positivo                  (   ) Zerado                  ( X ) Negativo"},
    };
    for (const Sinais& s : sinais) {
        SCOPED_TRACE(s.marcas);
        d.clica(QStringLiteral("btnlimpar"));
        // Ticks both activity boxes, so that only the stock signs filter; the three calls that
        // follow then set the sign boxes to this case.
        todos(d);
        marca(d, QStringLiteral("cblistar_estoque_positivo"), s.positivo);
        marca(d, QStringLiteral("cblistar_estoque_zerado"), s.zerado);
        marca(d, QStringLiteral("cblistar_estoque_negativo"), s.negativo);
        // With no sign ticked the filter is off, not empty. Otherwise the signs add up: zero alone
        // keeps product 102, negative alone keeps 104, and both together keep the two.
        const bool nenhum = !s.positivo && !s.zerado && !s.negativo;
        const auto lista = filtra([&](const Produto& p) {
            return nenhum || (s.positivo && p.estoque > 0) || (s.zerado && p.estoque == 0) ||
                   (s.negativo && p.estoque < 0);
        });
        const QString texto = report::testing::pdfText(imprime(d));
        // simplified() reduces every run of blanks in the marks to one, so "(   )" becomes "( )"
        // before it is used as an expected text.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("Produtos com Estoque ==>"), QString::fromLatin1(s.marcas).simplified()}, true)))
            << texto.toStdString();
        confere(texto, espera(lista, Agrupa::Nenhum, false));
        // confere() proves that the expected rows are there; this proves that the others are not.
        // It works on the whole text because no description here is part of another.
        for (const Produto& p : produtos) {
            const bool listado = std::any_of(lista.begin(), lista.end(), [&](const Produto& l) { return l.cadastro == p.cadastro; });
            EXPECT_EQ(texto.contains(p.descricao), listado) << p.descricao.toStdString();
        }
    }

    // The activity boxes, the title they lead to and the products they keep. As with the stock
    // signs, ticking neither lists everything, and the title then has no suffix.
    struct Atividade {
        bool ativos, inativos;
        QString titulo;
        std::function<bool(const Produto&)> passa;
    };
    const auto ativo = [](const Produto& p) { return QLatin1String(p.inativo) == QLatin1String("1"); };
    const Atividade atividades[] = {
        {true, false, kTitulo + QStringLiteral(" Ativos"), ativo},
        {false, true, kTitulo + QStringLiteral(" Inativos"), [&](const Produto& p) { return !ativo(p); }},
        {true, true, kTitulo, [](const Produto&) { return true; }},
        {false, false, kTitulo, [](const Produto&) { return true; }},
    };
    for (const Atividade& a : atividades) {
        // The last two cases share the same title, so the trace adds whether the active box was
        // ticked to tell them apart.
        SCOPED_TRACE(a.titulo.toStdString() + (a.ativos ? " with active" : ""));
        d.clica(QStringLiteral("btnlimpar"));
        todos(d);
        marca(d, QStringLiteral("cblistar_produto_ativo"), a.ativos);
        marca(d, QStringLiteral("cblistar_produto_inativo"), a.inativos);
        const QString texto = report::testing::pdfText(imprime(d));
        // After the title the line must end or have at least two blanks. In the cases without a
        // suffix this rejects a title followed by " Ativos" or " Inativos", since a single blank
        // precedes those words. The multiline option lets ^ and $ apply to each line of the text.
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("^\\s*") + QRegularExpression::escape(a.titulo) +
                                                          QStringLiteral("(\\s{2,}|$)"),
                                                      QRegularExpression::MultilineOption)))
            << texto.toStdString();
        // Active keeps six products and inactive only product 106.
        confere(texto, espera(filtra(a.passa), Agrupa::Nenhum, false));
    }
}

// "Preço de Promoção dos Produtos" lists only positive promotion prices, under "Promoção" in the
// place of "% Lucro", without the cost; the cost box and it take each other's place.
TEST_F(TabelaPrecoTest, PromotionPricesOnlyUnderTheirOwnCaption) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    todos(d);
    // The cost box is ticked by default, so this single click has to tick one box and untick the
    // other.
    d.clica(QStringLiteral("cblistar_preco_promocao"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_preco_custo"))->isChecked());
    const QString texto = report::testing::pdfText(imprime(d));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"),
                                               QStringLiteral("UN"), QStringLiteral("Pre. Venda"),
                                               QStringLiteral("Promoção"), QStringLiteral("Estoque")},
                                              true)))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Pre. Custo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("% Lucro")));
    const auto lista = filtra([](const Produto& p) { return p.promocao > 0; });
    // Products 102, 103 and 106 have a promotion price. The fixed count keeps the loops below from
    // passing on a list that a change to produtos has emptied.
    ASSERT_EQ(lista.size(), 3U);
    for (const Produto& p : produtos) {
        EXPECT_EQ(texto.contains(p.descricao), p.promocao > 0) << p.descricao.toStdString();
    }
    // linha() does not fit here, because this layout has no cost and prints the promotion price
    // where the profit would be. Only the content of the rows is checked, not their order.
    for (const Produto& p : lista) {
        EXPECT_TRUE(texto.contains(linha_impressa({QString::number(p.cadastro), p.descricao, p.unidade, reais(p.venda),
                                                   reais(p.promocao), milesimos(p.estoque)},
                                                  true)))
            << p.descricao.toStdString() << "\n" << texto.toStdString();
    }
    // Neither price: no cost, no profit, no promotion.
    d.clica(QStringLiteral("cblistar_preco_promocao"));
    // Unticking the promotion does not bring the cost back, which leaves both off. The rest of
    // this part depends on that state, so the check is fatal.
    ASSERT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_preco_custo"))->isChecked());
    const QString sem_precos = report::testing::pdfText(imprime(d));
    // "Promoção" has characters outside ASCII, so these literals are read as UTF-8; QLatin1String
    // would turn them into a text that could never be found.
    for (const char* c : {"Pre. Custo", "% Lucro", "Promoção"}) {
        EXPECT_FALSE(sem_precos.contains(QString::fromUtf8(c))) << c;
    }
    // Product 107 has no promotion price, so its row also shows that the promotion filter went
    // away with its box. Only the sale price and the stock remain after the unit.
    EXPECT_TRUE(sem_precos.contains(linha_impressa(
        {QStringLiteral("107"), QStringLiteral("BALCAO REFRIGERADO"), QStringLiteral("PC"), reais(1500.5),
         milesimos(1234.5)},
        true)))
        << sem_precos.toStdString();
    // Starts from a ticked cost box once more, so the promotion has to untick it after manual
    // changes too, not just from the defaults.
    d.clica(QStringLiteral("cblistar_preco_custo"));
    d.clica(QStringLiteral("cblistar_preco_promocao"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_preco_custo"))->isChecked());
}

// The photos: the product's lowest SEQ, its NN.jpg, else its NN.bmp; such a row is 48 pixels high
// with its image (pdfimages counts one per row), any other a 16-pixel line.
TEST_F(TabelaPrecoTest, PhotosPrintInTallRowsAndOthersStayPlainLines) {
    const auto arquivo = [](int produto, const char* nome) {
        // Gives the path of a photo in the product's own folder and creates that folder: product
        // 101 with "01.jpg" leads to Foto/Produto/Produto_01_101/01.jpg under diretorio_servidor.
        const QString pasta =
            QDir(diretorio_servidor).filePath(QStringLiteral("Foto/Produto/Produto_01_%1").arg(produto));
        // Saving an image or opening a file for writing does not create missing folders, so the
        // folder must exist before the path is used.
        QDir().mkpath(pasta);
        return QDir(pasta).filePath(QLatin1String(nome));
    };
    const auto imagem = [&](int produto, const char* nome, const char* formato) {
        QImage i(40, 30, QImage::Format_RGB32);
        // The remainder differs for each of the codes 101 to 107, so every product gets its own
        // colour. The red part is at most 30 x 6 = 180, within the range of a colour channel.
        i.fill(QColor(30 * (produto % 7), 90, 160));
        ASSERT_TRUE(i.save(arquivo(produto, nome), formato));
    };
    // Writes only the database row. The file is made separately by imagem(), which makes it
    // possible to set up a row without its file or with an unusable one.
    const auto foto = [this](int produto, int seq) {
        executa("INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ) VALUES (1, " + std::to_string(produto) +
                ", " + std::to_string(seq) + ")");
    };
    // 101: a JPEG. 102: only a bitmap. 103: no photo row. 104: a file that is no picture.
    // 105: its lowest photo has no file (a later one has). 106: the lowest of two.
    foto(101, 1);
    imagem(101, "01.jpg", "JPG");
    foto(102, 1);
    imagem(102, "01.bmp", "BMP");
    foto(104, 1);
    {
        // The file has the expected name but holds text, so finding it is not enough: the row must
        // still print as a plain line. The block closes the file, which puts its content on disk
        // before the report reads it.
        QFile f(arquivo(104, "01.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma foto");
    }
    // The higher SEQ is inserted first, here and for product 106, so the insertion order does not
    // happen to give the lowest one. Product 105 has a file for 3 but none for 1, and is expected
    // without a photo instead of with the later one.
    foto(105, 3);
    foto(105, 1);
    imagem(105, "03.jpg", "JPG");
    foto(106, 4);
    foto(106, 2);
    imagem(106, "02.jpg", "JPG");
    // Both files of product 106 exist, so a report that printed every photo would contain four
    // images instead of three.
    imagem(106, "04.jpg", "JPG");
    // Which rows are expected to show an image. Its keys also serve below to recognise product
    // codes among the words of the PDF.
    const std::map<int, bool> com_foto{{101, true}, {102, true},  {103, false}, {104, false},
                                       {105, false}, {106, true}, {107, false}};

    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const char* agrupar : {"cbagrupar_nenhum", "cbagrupar_localizacao"}) {
        SCOPED_TRACE(agrupar);
        d.clica(QStringLiteral("btnlimpar"));
        todos(d);
        marca(d, QLatin1String(agrupar), true);
        // The reset has just unticked this box, so a plain click ticks it on each pass.
        d.clica(QStringLiteral("cblistar_foto_produto"));
        const QString pdf = imprime(d);
        ASSERT_FALSE(pdf.isEmpty());
        const QString texto = report::testing::pdfText(pdf);
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"),
                                                   QStringLiteral("UN"), QStringLiteral("Pre. Custo"),
                                                   QStringLiteral("Pre. Venda"), QStringLiteral("% Lucro"),
                                                   QStringLiteral("Estoque"), QStringLiteral("Foto")},
                                                  true)))
            << texto.toStdString();
        // With photos on, the photo column stands where the shelf was, even when the list is not
        // grouped by shelf. The rows are therefore expected without it as well.
        EXPECT_FALSE(texto.contains(QStringLiteral("Prateleira")));
        for (const Produto& p : produtos) {
            EXPECT_TRUE(texto.contains(linha(p, false))) << p.descricao.toStdString();
        }
        // pdfimages lists a heading of two lines, then one line per image.
        const QStringList imagens = report::testing::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                        .split(u'\n', Qt::SkipEmptyParts);
        // Dropping empty parts removes the piece after the final line break, so taking off the two
        // heading lines leaves the images. Products 101, 102 and 106 make three.
        EXPECT_EQ(imagens.size() - 2, std::count_if(com_foto.begin(), com_foto.end(),
                                                    [](const auto& f) { return f.second; }));

        // Each row's height is the distance from its code to the next row's code, in points.
        const QString caixas =
            report::testing::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // Matches only words made of digits and captures the left edge, the top and the number
        // itself. It is static, so the expression is built once for both layouts.
        static const QRegularExpression palavra(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">(\\d+)</word>"));
        std::vector<std::pair<double, int>> linhas;  // top, product
        for (auto it = palavra.globalMatch(caixas); it.hasNext();) {
            const auto m = it.next();
            const int codigo = m.captured(3).toInt();
            // Product codes could also appear as numbers elsewhere on the page; the limit of 80
            // points from the left keeps only the column of codes.
            if (com_foto.count(codigo) && m.captured(1).toDouble() < 80) {
                // The top goes first in the pair, so the sort below orders the rows from top to
                // bottom. Tops are measured within a page, so the comparison needs the list to fit
                // on one.
                linhas.emplace_back(m.captured(2).toDouble(), codigo);
            }
        }
        std::sort(linhas.begin(), linhas.end());
        // Each product must be found exactly once; a missing or extra word would make the
        // distances below span the wrong rows.
        ASSERT_EQ(linhas.size(), produtos.size()) << caixas.toStdString();
        // The last row has no row after it to measure against, so the loop stops one short.
        for (std::size_t i = 0; i + 1 < linhas.size(); ++i) {
            const int codigo = linhas[i].second;
            const auto& p = *std::find_if(produtos.begin(), produtos.end(), [&](const Produto& x) { return x.cadastro == codigo; });
            const auto& q = *std::find_if(produtos.begin(), produtos.end(),
                                          [&](const Produto& x) { return x.cadastro == linhas[i + 1].second; });
            // Only the shelf layout puts lines between neighbours with different shelves; in the
            // plain layout such neighbours are still measured.
            if (p.localizacao != q.localizacao && QLatin1String(agrupar) == QLatin1String("cbagrupar_localizacao")) {
                continue;  // a footer and a header between them
            }
            // The heights are in pixels at 96 to the inch and the PDF measures in points at 72: 48
            // pixels are 36 points and 16 pixels are 12. The tolerance of 0.5 absorbs rounding and
            // stays far below the difference between the two.
            const double altura = com_foto.at(codigo) ? 48 : 16;
            EXPECT_NEAR(linhas[i + 1].first - linhas[i].first, altura * 72 / 96, 0.5) << codigo;
        }
    }
}

// With bar codes "Simples" the two code choices show and exclude each other, and the first bar
// code (lowest SEQ) prints in "Cadastro", empty for a product without one; with any other type
// they are hidden and the product's code prints.
TEST_F(TabelaPrecoTest, FirstBarCodeInPlaceOfTheCodeOnlyForSimpleBarCodes) {
    // Product 101 gets SEQ 2 before SEQ 1, so the first row inserted is not the one to print.
    // Product 103 has only SEQ 5, so the lowest SEQ need not be 1.
    for (const auto& [produto, seq, codigo] : {std::tuple{101, 2, "7890000000022"}, std::tuple{101, 1, "7890000000015"},
                                               std::tuple{103, 5, "7890000000053"}}) {
        executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, " +
                std::to_string(produto) + ", " + std::to_string(seq) + ", '" + codigo + "')");
    }
    {
        // This window lives in its own block, so it is gone before the company's bar-code type
        // changes and the next window is created.
        auto j = criaTela(kTela);
        Driver d(j.get());
        EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_cadastro_produto")));
        EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_codigo_barra_produto")));
        EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_cadastro_produto"))->isChecked());
        for (const char* agrupar : {"cbagrupar_nenhum", "cbagrupar_grupo_subgrupo", "cbagrupar_localizacao"}) {
            SCOPED_TRACE(agrupar);
            d.clica(QStringLiteral("btnlimpar"));
            todos(d);
            marca(d, QLatin1String(agrupar), true);
            // The reset returned the choice to the product's code, so each pass has to click the
            // bar code again and see the other box go off.
            d.clica(QStringLiteral("cblistar_codigo_barra_produto"));
            EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_cadastro_produto"))->isChecked());
            const QString texto = report::testing::pdfText(imprime(d));
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("7890000000015"), QStringLiteral("ARROZ TIPO A")}, true)))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("7890000000053"), QStringLiteral("REFRIGERANTE COLA")}, true)));
            EXPECT_FALSE(texto.contains(QStringLiteral("7890000000022")));
            // Without a bar code the cell is empty: the description opens the line.
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("^\\s*FEIJAO PRETO"),
                                                          QRegularExpression::MultilineOption)));
            // The bar code replaces the product's code instead of being printed beside it.
            EXPECT_FALSE(texto.contains(linha_impressa({QStringLiteral("101"), QStringLiteral("ARROZ TIPO A")}, true)));
        }
    }
    // Changed behind the session's back: the window reads the company again as it is made.
    executa("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = 'Grade' WHERE CADASTRO = 1");
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_cadastro_produto")));
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_codigo_barra_produto")));
    // The hidden box keeps its tick, and that is what makes the listing fall back to the product's
    // code.
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_cadastro_produto"))->isChecked());
    todos(d);
    const QString texto = report::testing::pdfText(imprime(d));
    // Product 101 has two bar codes in the table, yet its row must start with 101.
    EXPECT_TRUE(texto.contains(linha(produtos[0]))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("7890000000015")));
}

// "Limpar", the four code filters with their band lines, group and subgroup excluding each
// other, the refusals of "Filtrar" and the empty result.
TEST_F(TabelaPrecoTest, FiltersDefaultsAndRefusals) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_grupo_produto"));
    // The state of a new window and of one after "btnlimpar". The map is only walked, not
    // searched: its keys are pointers, so a lookup would compare addresses and not names.
    const std::map<const char*, bool> padrao{
        {"cblistar_produto_ativo", true},         {"cblistar_produto_inativo", false},
        {"cblistar_preco_custo", true},           {"cblistar_preco_promocao", false},
        {"cblistar_estoque_positivo", true},      {"cblistar_estoque_zerado", false},
        {"cblistar_estoque_negativo", false},     {"cblistar_foto_produto", false},
        {"cblistar_cadastro_produto", true},      {"cblistar_codigo_barra_produto", false},
        {"cbagrupar_nenhum", true},               {"cbagrupar_grupo_subgrupo", false},
        {"cbagrupar_localizacao", false},         {"cbordem_numerica", false},
        {"cbordem_alfabetica", true},             {"cbfiltrar_grupo_produto", false},
        {"cbfiltrar_subgrupo_produto", false},    {"cbfiltrar_linha_produto", false},
        {"cbfiltrar_localizacao_produto", false},
    };
    const auto confere_padrao = [&] {
        for (const auto& [caixa, marcada] : padrao) {
            EXPECT_EQ(d.controle<QCheckBox>(QLatin1String(caixa))->isChecked(), marcada) << caixa;
        }
    };
    confere_padrao();

    // One filter: chave completes both the name of its tick box, after "cbfiltrar_", and that of
    // its edit, after "edt". The code is typed, banda is what the filter band must show for it,
    // and passa picks the products expected.
    struct Filtro {
        const char* chave;
        const char* codigo;
        QStringList banda;
        std::function<bool(const Produto&)> passa;
    };
    const Filtro filtros[] = {
        {"grupo_produto", "3", {QStringLiteral("Grupo Produto ==>"), QStringLiteral("3"), QStringLiteral("- BEBIDAS")},
         [this](const Produto& p) { return grupoDe(p) == 3; }},
        {"subgrupo_produto", "11",
         {QStringLiteral("SubGrupo Produto ==>"), QStringLiteral("11"), QStringLiteral("- BEBIDAS / SUCOS")},
         [](const Produto& p) { return p.subgrupo == 11; }},
        {"linha_produto", "5",
         {QStringLiteral("Linha Produto ==>"), QStringLiteral("5"), QStringLiteral("- LINHA ECONOMICA")},
         [](const Produto& p) { return p.linha == 5; }},
        {"localizacao_produto", "2",
         {QStringLiteral("Localização Produto ==>"), QStringLiteral("2"), QStringLiteral("- CORREDOR A")},
         [](const Produto& p) { return p.localizacao == 2; }},
    };
    for (const Filtro& f : filtros) {
        SCOPED_TRACE(f.chave);
        d.clica(QStringLiteral("btnlimpar"));
        todos(d);
        // The box comes before the typing, because the edit belongs to it: further down,
        // edtgrupo_produto is expected to be hidden once its box is unticked.
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(f.chave));
        d.digita(QStringLiteral("edt") + QLatin1String(f.chave), QLatin1String(f.codigo));
        const auto lista = filtra(f.passa);
        // A filter that kept nothing or everything would prove little. These keep four products
        // for the group, two for the subgroup, two for the line and three for the shelf.
        ASSERT_FALSE(lista.empty());
        ASSERT_LT(lista.size(), produtos.size());
        const QString texto = report::testing::pdfText(imprime(d));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + f.banda, true)))
            << texto.toStdString();
        // The stock line stays the band's last.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Produtos com Estoque ==>"), QStringLiteral("( X ) Positivo")}, true)));
        confere(texto, espera(lista, Agrupa::Nenhum, false));
    }

    // Group and subgroup exclude each other; the line goes with either.
    d.clica(QStringLiteral("btnlimpar"));
    d.foca(QStringLiteral("cbfiltrar_grupo_produto"));  // the window active again after the previews
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    d.clica(QStringLiteral("cbfiltrar_linha_produto"));
    // With group and line both ticked, the subgroup must switch off the group only. The checks
    // that follow cover the tick, the edit that disappears with it, the line that stays and the
    // focus in the new edit.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_grupo_produto"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_linha_produto"))->isChecked());
    EXPECT_EQ(d.focado(), QStringLiteral("edtsubgrupo_produto"));
    // The exclusion is checked in the other direction too.
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_subgrupo_produto"))->isChecked());

    // A filter that is ticked without a valid code, and the message that refuses it. The messages
    // hold accented letters and are therefore read as UTF-8 below.
    struct Recusa {
        const char* chave;
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"grupo_produto", "Grupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"subgrupo_produto", "SubGrupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"linha_produto", "Linha do Produto não Informado. Preencha o Campo para Continuar..."},
        {"localizacao_produto", "Localização do Produto não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(r.chave));
        // No group, subgroup, line or shelf has code 99, so the field counts as not filled in even
        // though something was typed.
        d.digita(QStringLiteral("edt") + QLatin1String(r.chave), QStringLiteral("99"));
        // No handlers are passed, since neither the destination nor the preview is expected to
        // open after a refusal.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // The comparison is with the whole list, so a second message or one left from the previous
        // pass would fail it.
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
        // The focus has to land on the field that caused the refusal, so the user can correct it
        // at once.
        EXPECT_EQ(d.focado(), QStringLiteral("edt") + QLatin1String(r.chave));
    }

    // Only inactive products with zero stock: none.
    d.clica(QStringLiteral("btnlimpar"));
    // The only inactive product, 106, has 5 in stock, and the only one with zero stock, 102, is
    // active, so the two conditions together match nothing. The negative box is already off after
    // the reset.
    marca(d, QStringLiteral("cblistar_produto_ativo"), false);
    marca(d, QStringLiteral("cblistar_produto_inativo"), true);
    marca(d, QStringLiteral("cblistar_estoque_positivo"), false);
    marca(d, QStringLiteral("cblistar_estoque_zerado"), true);
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
    d.clica(QStringLiteral("btnlimpar"));
    // The reset must restore every default, including the activity and stock boxes just changed.
    confere_padrao();
}

}  // namespace tabela_preco_teste
}  // namespace zx::test

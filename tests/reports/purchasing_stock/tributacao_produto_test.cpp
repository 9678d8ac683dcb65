// The product taxation report through its window: the products written here with their ICMS
// situation, rate, NCM and PIS/COFINS choice, listed one by one, by group and subgroup or by
// shelf, with the stock and value totals this test works out from them; the listing choices;
// the code or first bar code; the ICMS situation field, its keys and its lookup.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "platform/db/statement.h"
#include "registrations/registro_cadastros.h"
#include "relatorio_compras_estoque_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zx::test {
namespace tributacao_produto_teste {

// The window's registered name, which abre() hands to criaTela; each test opens the report through
// it.
const QString kTela = QStringLiteral("frmrel_tributacao_produto");
const QString kTitulo = QStringLiteral("Relatório da Tributação dos Produtos");

// One product, used twice: grava() stores it in CAD_PRODUTO and linha() and totais() derive the
// expected print from it. The flags keep the table's own text codes. The subgroup and shelf must
// be keys of kSubgrupos and kPrateleiras, because espera() reads them with at(), which throws on
// an unknown code. The group is not held here; it follows from the subgroup.
struct Produto {
    int cadastro;
    QString descricao;
    QString unidade;
    double estoque;
    double custo;
    const char* controla;  // "2": stock controlled
    const char* inativo;   // "1" active, "2" inactive
    const char* pis;       // "2" taxed, "1" exempt, null unset
    QString cst;
    double aliquota;
    QString ncm;
    int subgrupo;
    int localizacao;
};

// Codes and names sort alike here, and also in kSubgrupos and kProdutos, so these rows come out in
// the same sequence in numeric and alphabetical order.
const std::map<int, QString> kGrupos = {{81, QStringLiteral("BEBIDAS")}, {82, QStringLiteral("LIMPEZA")}};
// Subgroup: its group and description.
const std::map<int, std::pair<int, QString>> kSubgrupos = {{810, {81, QStringLiteral("REFRIGERANTES")}},
                                                          {811, {81, QStringLiteral("SUCOS")}},
                                                          {820, {82, QStringLiteral("SABOES")}}};
// Code order and name order disagree for the shelves: by code 81 CORREDOR NORTE comes first, by
// name 82 CORREDOR ARMAZEM does. The shelf layout therefore has a different sequence in each
// order, which is what tells the two orders apart in the printout.
const std::map<int, QString> kPrateleiras = {{81, QStringLiteral("CORREDOR NORTE")},
                                             {82, QStringLiteral("CORREDOR ARMAZEM")}};
// Registered here with descriptions of this test's own.
const std::map<QString, QString> kSituacoes = {{QStringLiteral("000"), QStringLiteral("TRIBUTADA INTEGRALMENTE")},
                                               {QStringLiteral("060"), QStringLiteral("COBRADO ANTERIORMENTE")}};

// Stock 4 at 2,50; −3; not controlled though holding 7; 0; inactive; a PIS/COFINS never set.
const std::vector<Produto> kProdutos = {
    {101, QStringLiteral("AGUA MINERAL"), QStringLiteral("UN"), 4, 2.5, "2", "1", "2", QStringLiteral("000"), 18,
     QStringLiteral("2201.10.00"), 810, 81},
    {102, QStringLiteral("BOLACHA RECHEADA"), QStringLiteral("PC"), -3, 1.2, "2", "1", "1", QStringLiteral("060"), 12,
     QStringLiteral("1905.31.00"), 811, 82},
    {103, QStringLiteral("CAFE TORRADO"), QStringLiteral("KG"), 7, 3, "1", "1", nullptr, QStringLiteral("000"), 7,
     QStringLiteral("0901.21.00"), 820, 81},
    {104, QStringLiteral("DETERGENTE NEUTRO"), QStringLiteral("UN"), 6, 1.75, "2", "1", "2", QStringLiteral("060"), 18,
     QStringLiteral("3402.20.00"), 820, 82},
    {105, QStringLiteral("ESPONJA DUPLA"), QStringLiteral("UN"), 0, 0.9, "2", "1", "1", QStringLiteral("000"), 18,
     QStringLiteral("3924.10.00"), 810, 81},
    {106, QStringLiteral("FARINHA FINA"), QStringLiteral("KG"), 2, 4, "2", "2", "2", QStringLiteral("000"), 7,
     QStringLiteral("1101.00.10"), 811, 82},
};

// "1.234,500": written here rather than by the formatter the report uses.
QString milesimos(double v) {
    // Brazilian format with a point between thousands, a decimal comma and three fixed decimals:
    // 2.5 becomes "2,500".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// Wrapping both sides in QLatin1String compares the characters; a plain == on const char* would
// compare addresses.
bool controlado(const Produto& p) {
    return QLatin1String(p.controla) == QLatin1String("2");
}
// Only the control flag zeroes the figure, not the sign: CAFE TORRADO holds 7 uncontrolled and
// prints 0,000, while BOLACHA RECHEADA is controlled and prints -3,000.
double estoque_impresso(const Produto& p) {
    return controlado(p) ? p.estoque : 0;
}
// What the totals take: controlled, positive stock and its worth at cost.
double estoque_somado(const Produto& p) {
    // Of the products above, 101 gives 4, 104 gives 6 and 106 gives 2, since being inactive does
    // not matter here. The negative 102, the uncontrolled 103 and the empty 105 give 0.
    return controlado(p) && p.estoque > 0 ? p.estoque : 0;
}
// Worth follows the same rule as the stock, so both totals leave out the same products: 4 × 2,5 =
// 10 for 101, 6 × 1,75 = 10,5 for 104, 2 × 4 = 8 for 106, and 0 for the others.
double valor_somado(const Produto& p) {
    return estoque_somado(p) * p.custo;
}

// The code must be one of kProdutos, because the search result is dereferenced without comparing
// it to end(). The reference stays valid for the whole run, as the table is a constant at
// namespace scope.
const Produto& produto(int cadastro) {
    return *std::find_if(kProdutos.begin(), kProdutos.end(), [cadastro](const Produto& p) { return p.cadastro == cadastro; });
}

// The title as printed, not followed by another word of it.
QRegularExpression titulo_impresso(const QString& titulo) {
    // The lookahead accepts two blanks or the end of the line after the title. "Relatório da
    // Tributação dos Produtos" is thus not found inside "Relatório da Tributação dos Produtos
    // Ativos", where a single blank and a word follow. The multiline option lets $ match at each
    // line end, and escape() keeps the title's own characters literal.
    return QRegularExpression(QRegularExpression::escape(titulo) + QStringLiteral("(?=\\s\\s|[ \\t]*$)"),
                              QRegularExpression::MultilineOption);
}

// Whether the texts are found in this order, each after the one before.
bool em_ordem(const QString& texto, const std::vector<QRegularExpression>& linhas, QString* falta) {
    // Each search starts where the previous match ended, so a row printed too early is not found.
    // Text between two matches is skipped, which lets page headings fall between rows but also
    // means an extra row goes unnoticed; tests that need a product absent check that separately.
    qsizetype de = 0;
    for (const QRegularExpression& l : linhas) {
        const QRegularExpressionMatch m = l.match(texto, de);
        if (!m.hasMatch()) {
            *falta = l.pattern();
            // The pattern that failed goes out through falta for the failure message; on success
            // falta is left untouched.
            return false;
        }
        de = m.capturedEnd();
    }
    return true;
}

// Selects the layout espera() builds; the tests pair each value with the check box that asks the
// window for it.
enum class Agrupa { Nenhum, GrupoSubgrupo, Localizacao };

class TributacaoProdutoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own SetUp, so it has
        // to be checked here; otherwise the inserts below would run on a set-up that was not
        // completed.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const auto& [codigo, g] : kGrupos) {
            grava("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)", codigo, g);
        }
        for (const auto& [codigo, s] : kSubgrupos) {
            // This table needs a third parameter, so it cannot go through grava(). In kSubgrupos
            // the pair's first is the group code and its second the description.
            db::Statement st(banco(), "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) "
                                      "VALUES (1, :C, :D, :G)");
            st.param("C") = codigo;
            st.param("D") = s.second;
            st.param("G") = s.first;
            st.execute();
        }
        for (const auto& [codigo, l] : kPrateleiras) {
            grava("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)", codigo, l);
        }
        for (const auto& [codigo, s] : kSituacoes) {
            // A code that is already registered gets its description replaced, and a new one is
            // inserted, so the set-up works either way and the tests can rely on the descriptions
            // in kSituacoes.
            db::Statement st(banco(), "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES (:C, :D) "
                                      "MATCHING (CADASTRO)");
            st.param("C") = codigo;
            st.param("D") = s;
            st.execute();
        }
        for (const Produto& p : kProdutos) {
            grava(p, 1);
        }
        // Another company's product, like one of ours in everything.
        Produto outro = kProdutos.front();
        // The copy keeps code 101, so its description is the only thing that can show in a
        // printout that a row of company 2 was listed.
        outro.descricao = QStringLiteral("DE OUTRA EMPRESA");
        grava(outro, 2);
        // Fixes the bar code type for the tests that expect the product's own code in the first
        // column; the bar code test changes it again before opening the window.
        codigo_barras(QStringLiteral("Normal"));
    }

    // Serves the tables with just a code and a description. The SQL passed in must name its
    // parameters :C and :D.
    void grava(const char* sql, int codigo, const QString& descricao) {
        db::Statement st(banco(), sql);
        st.param("C") = codigo;
        st.param("D") = descricao;
        st.execute();
    }

    void grava(const Produto& p, int empresa) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE,
  PRECO_CUSTO, CONTROLA_ESTOQUE, INATIVO, PIS_COFINS, TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL,
  SUBGRUPO_PRODUTO, LOCALIZACAO_PRODUTO) VALUES (:EMP, :CAD, :DES, :UN, :EST, :CUS, :CON, :INA, :PIS, :CST, :ALI,
  :NCM, :SUB, :LOC))sql");
        st.param("EMP") = empresa;
        st.param("CAD") = p.cadastro;
        st.param("DES") = p.descricao;
        st.param("UN") = p.unidade;
        st.param("EST") = p.estoque;
        st.param("CUS") = p.custo;
        st.param("CON") = QString::fromLatin1(p.controla);
        st.param("INA") = QString::fromLatin1(p.inativo);
        // CAFE TORRADO has no PIS/COFINS choice, so :PIS is given no value for it rather than one
        // of the two codes.
        if (p.pis) {
            st.param("PIS") = QString::fromLatin1(p.pis);
        }
        st.param("CST") = p.cst;
        st.param("ALI") = p.aliquota;
        st.param("NCM") = p.ncm;
        st.param("SUB") = p.subgrupo;
        st.param("LOC") = p.localizacao;
        st.execute();
    }

    void codigo_barras(const QString& tipo) {
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = :T WHERE CADASTRO = 1");
        st.param("T") = tipo;
        st.execute();
        // The UPDATE goes straight to the table, so the company data set is refreshed afterwards
        // for its readers to get the new type.
        dm->qryempresa.refresh();
    }

    // A click toggles the box, so it is clicked only when its state differs from the one wanted;
    // calling this twice with the same value changes nothing the second time. Clicking, rather
    // than setting the state, takes the same route as a user.
    static void marca(Driver& d, const QString& caixa, bool marcada) {
        if (d.controle<QCheckBox>(caixa)->isChecked() != marcada) {
            d.clica(caixa);
        }
    }

    // Every product of the company, whatever its activity, PIS/COFINS or stock.
    static void todos(Driver& d) {
        // Only the activity, stock sign and PIS/COFINS boxes are touched. Grouping, order, cost
        // and the code filters stay as the test left them.
        for (const char* c : {"cblistar_produto_ativo", "cblistar_produto_inativo", "cblistar_estoque_positivo",
                              "cblistar_estoque_zerado", "cblistar_estoque_negativo",
                              "cblistar_produto_isento_pis_cofins", "cblistar_produto_tributado_pis_cofins"}) {
            marca(d, QLatin1String(c), true);
        }
    }

    // The product's printed line: code, description, unit, CST, rate, NCM, PIS/COFINS, stock,
    // and with the cost its price and worth.
    static QRegularExpression linha(const Produto& p, bool custo = true) {
        // An unset PIS/COFINS prints "Não": QLatin1String of a null pointer is an empty text,
        // which differs from "2". For product 101 the fields are 101, AGUA MINERAL, UN, 000, the
        // rate 18, 2201.10.00, Sim and 4,000, then the cost 2,500 and a worth of 10.
        QStringList t{QString::number(p.cadastro), p.descricao, p.unidade, p.cst, reais(p.aliquota), p.ncm,
                      QLatin1String(p.pis) == QLatin1String("2") ? QStringLiteral("Sim") : QStringLiteral("Não"),
                      milesimos(estoque_impresso(p))};
        if (custo) {
            // A row's worth never goes negative: 102, with −3 in stock at 1,2, is expected with 0
            // and not −3,6.
            t << milesimos(p.custo) << reais(controlado(p) && p.estoque > 0 ? p.estoque * p.custo : 0);
        }
        return linha_impressa(t, true);
    }

    // A footer or the summary: its caption with the stock total and, with the cost, the value's.
    static QRegularExpression totais(const QStringList& rotulo, const std::vector<Produto>& lista, bool custo) {
        // Over all of kProdutos this gives a stock of 4 + 6 + 2 = 12 and a value of 10 + 10,5 + 8
        // = 28,5. Group BEBIDAS alone, with 101, 102, 105 and 106, gives 6 and 18.
        double estoque = 0;
        double valor = 0;
        for (const Produto& p : lista) {
            estoque += estoque_somado(p);
            valor += valor_somado(p);
        }
        QStringList t = rotulo;
        t << milesimos(estoque);
        if (custo) {
            t << reais(valor);
        }
        QRegularExpression r = linha_impressa(t, true);
        // The pattern built so far ends at the stock total and would also match a line that goes
        // on with a value. Anchoring it to the line end makes such a line fail when the cost is
        // off.
        if (!custo) {
            // Nothing after the stock on that line.
            r.setPattern(r.pattern() + QStringLiteral("[ \\t]*$"));
        }
        return r;
    }

    // The printout's lines in order: per group its header, its rows and its footer with its
    // totals; then the count and the grand totals.
    static std::vector<QRegularExpression> espera(std::vector<Produto> lista, Agrupa agrupa, bool numerica,
                                                  bool custo = true) {
        // The group is reached through the subgroup, so each subgroup belongs to exactly one group
        // and a change of group always brings a change of subgroup.
        const auto grupo = [](const Produto& p) { return kSubgrupos.at(p.subgrupo).first; };
        const auto chave = [numerica](int codigo, const QString& texto) {
            // Padding to eight digits makes text comparison agree with numeric order; unpadded,
            // "810" would sort before "82". Code 81 of BEBIDAS becomes "00000081|BEBIDAS" in
            // numeric order and "BEBIDAS|00000081" in alphabetical order, where the code only
            // settles equal names.
            const QString c = QString::number(codigo).rightJustified(8, u'0');
            return numerica ? c + u'|' + texto : texto + u'|' + c;
        };
        // Builds one sortable text from the outermost level inwards. Product 101, grouped and
        // alphabetical, gives "BEBIDAS|00000081#REFRIGERANTES|00000810#AGUA MINERAL|00000101". In
        // numeric order the item part leaves the description out, as the code is enough.
        const auto ordem = [&](const Produto& p) {
            const QString item = numerica ? chave(p.cadastro, {}) : chave(p.cadastro, p.descricao);
            switch (agrupa) {
            case Agrupa::GrupoSubgrupo:
                return chave(grupo(p), kGrupos.at(grupo(p))) + u'#' +
                       chave(p.subgrupo, kSubgrupos.at(p.subgrupo).second) + u'#' + item;
            case Agrupa::Localizacao:
                return chave(p.localizacao, kPrateleiras.at(p.localizacao)) + u'#' + item;
            case Agrupa::Nenhum:
                break;
            }
            return item;
        };
        // The list is a copy, so callers may pass it in any order. The loop below depends on this
        // sort: it compares each row only with its neighbours, and needs the members of a group to
        // stand together.
        std::sort(lista.begin(), lista.end(),
                  [&](const Produto& a, const Produto& b) { return ordem(a) < ordem(b); });
        std::vector<QRegularExpression> l;
        const auto cabecalho = [&l](int codigo, const QString& descricao) {
            l.push_back(linha_impressa({QString::number(codigo), descricao}, true));
        };
        const auto rodape = [&l, custo](const QString& descricao, const std::vector<Produto>& membros) {
            l.push_back(totais({descricao + QStringLiteral(" ==>")}, membros, custo));
        };
        // Rows gathered since the last footer. do_grupo serves the shelf layout too, where a shelf
        // takes the place of the group.
        std::vector<Produto> do_grupo;
        std::vector<Produto> do_subgrupo;
        // In the grouped layout this yields BEBIDAS, REFRIGERANTES, 101, 105, a REFRIGERANTES
        // footer of 4, SUCOS, 102, 106, a SUCOS footer of 2 and a BEBIDAS footer of 6. LIMPEZA
        // follows with SABOES, 103 and 104, and two footers of 6 each.
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const Produto& p = lista[i];
            // Both neighbours are null at the ends of the list, so the first row opens every
            // header of its layout and the last row closes every footer.
            const Produto* antes = i ? &lista[i - 1] : nullptr;
            const Produto* depois = i + 1 < lista.size() ? &lista[i + 1] : nullptr;
            if (agrupa == Agrupa::GrupoSubgrupo) {
                if (!antes || grupo(*antes) != grupo(p)) {
                    cabecalho(grupo(p), kGrupos.at(grupo(p)));
                }
                if (!antes || antes->subgrupo != p.subgrupo) {
                    cabecalho(p.subgrupo, kSubgrupos.at(p.subgrupo).second);
                }
            } else if (agrupa == Agrupa::Localizacao && (!antes || antes->localizacao != p.localizacao)) {
                cabecalho(p.localizacao, kPrateleiras.at(p.localizacao));
            }
            l.push_back(linha(p, custo));
            do_grupo.push_back(p);
            do_subgrupo.push_back(p);
            if (agrupa == Agrupa::GrupoSubgrupo) {
                // The inner level closes first: the subgroup footer is expected before the group
                // footer, the reverse of the headers. Clearing the list after each footer keeps
                // its rows out of the next one.
                if (!depois || depois->subgrupo != p.subgrupo) {
                    rodape(kSubgrupos.at(p.subgrupo).second, do_subgrupo);
                    do_subgrupo.clear();
                }
                if (!depois || grupo(*depois) != grupo(p)) {
                    rodape(kGrupos.at(grupo(p)), do_grupo);
                    do_grupo.clear();
                }
            } else if (agrupa == Agrupa::Localizacao && (!depois || depois->localizacao != p.localizacao)) {
                rodape(kPrateleiras.at(p.localizacao), do_grupo);
                do_grupo.clear();
            }
        }
        // The count covers all listed rows, including those that add nothing to the totals: the
        // full list reads "6 Produtos" though only three of them carry stock into the total of 12.
        l.push_back(totais({QStringLiteral("%1 Produtos").arg(lista.size()), QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>")},
                           lista, custo));
        return l;
    }

    // The caller owns the window. The tests declare it before the Driver that uses its raw
    // pointer, so the Driver is destroyed first.
    std::unique_ptr<QDialog> abre() { return criaTela(kTela); }
};

// Every product in each layout and order: its tax data, the stock printed 0 when not
// controlled, the worth only of controlled positive stock, and footers and the summary adding
// only what the rows of positive controlled stock hold.
TEST_F(TributacaoProdutoTest, LayoutsPrintTaxDataWithPositiveStockTotals) {
    struct Caso {
        const char* agrupar;
        Agrupa agrupa;
        bool numerica;
    };
    // The two shelf cases differ in sequence: numeric order expects NORTE with 101, 103 and 105
    // first, alphabetical order expects ARMAZEM with 102, 104 and 106 first.
    const Caso casos[] = {
        {"cbagrupar_nenhum", Agrupa::Nenhum, false},
        {"cbagrupar_nenhum", Agrupa::Nenhum, true},
        {"cbagrupar_grupo_subgrupo", Agrupa::GrupoSubgrupo, false},
        {"cbagrupar_grupo_subgrupo", Agrupa::GrupoSubgrupo, true},
        {"cbagrupar_localizacao", Agrupa::Localizacao, false},
        {"cbagrupar_localizacao", Agrupa::Localizacao, true},
    };
    auto j = abre();
    Driver d(j.get());
    todos(d);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agrupar) + (c.numerica ? " numeric" : " alphabetical"));
        // The box of the previous case is not unticked here. One window serves all cases, so the
        // test also relies on a newly ticked layout or order replacing the one before it.
        marca(d, QLatin1String(c.agrupar), true);
        marca(d, c.numerica ? QStringLiteral("cbordem_numerica") : QStringLiteral("cbordem_alfabetica"), true);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        QString falta;
        EXPECT_TRUE(em_ordem(texto, espera(kProdutos, c.agrupa, c.numerica), &falta)) << falta.toStdString() << "\n"
                                                                                      << texto.toStdString();
        EXPECT_TRUE(texto.contains(titulo_impresso(kTitulo))) << texto.toStdString();
        for (const char* coluna : {"Cadastro", "Descrição do Produto", "UN", "CST", "ICMS", "NCM", "PIS/COF.",
                                   "Estoque", "Pre. Custo", "Total"}) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(coluna))) << coluna;
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("DE OUTRA EMPRESA")));
    }
}

// Without the cost, its column, the worth and every value total are gone; the stock and its
// totals still print.
TEST_F(TributacaoProdutoTest, WithoutTheCostOnlyStockTotalsPrint) {
    // Paired by index with caixas: the layout expected and the box that asks for it must stay in
    // the same position.
    const Agrupa agrupamentos[] = {Agrupa::Nenhum, Agrupa::GrupoSubgrupo, Agrupa::Localizacao};
    const char* caixas[] = {"cbagrupar_nenhum", "cbagrupar_grupo_subgrupo", "cbagrupar_localizacao"};
    auto j = abre();
    Driver d(j.get());
    todos(d);
    marca(d, QStringLiteral("cblistar_preco_custo"), false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(caixas[i]);
        marca(d, QLatin1String(caixas[i]), true);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        QString falta;
        EXPECT_TRUE(em_ordem(texto, espera(kProdutos, agrupamentos[i], false, false), &falta))
            << falta.toStdString() << "\n"
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Pre. Custo")));
        // Case and word boundaries matter here: the caption "T.O.T.A.L.  G.E.R.A.L. ==>" still
        // prints without the cost and must not count as the "Total" column.
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("\\bTotal\\b"))));
    }
}

// What the listing choices keep, the title they give and the PIS/COFINS and stock marks of the
// filter band; the stock sign tests the stored stock even where it is not controlled.
TEST_F(TributacaoProdutoTest, ListingChoicesSelectTitleAndMarks) {
    struct Caso {
        const char* nome;
        bool ativos, inativos, isento, tributado, positivo, zerado, negativo;
        std::vector<int> produtos;
        const char* titulo;
        const char* pis;
        const char* estoque;
    };
    const char* todos_sinais = "   ( X ) Positivo                  ( X ) Zerado                  ( X ) Negativo";
    const char* ambos = "   ( X ) Isento                    ( X ) Tributado";
    // CAFE TORRADO, with no PIS/COFINS choice, is in neither the exempt nor the taxed list and
    // appears only when both boxes or neither are ticked. Its stored 7 makes it positive, so "zero
    // only" expects just 105 even though 103 prints 0. A pair or set of boxes left wholly unticked
    // restricts nothing, and the band then shows all its marks crossed. The title gains "Ativos"
    // or "Inativos" only when exactly one of those two is ticked.
    const Caso casos[] = {
        {"as Limpar leaves them", true, false, true, true, true, false, false, {101, 103, 104},
         "Relatório da Tributação dos Produtos Ativos", ambos,
         "   ( X ) Positivo                  (   ) Zerado                  (   ) Negativo"},
        {"exempt only", true, true, true, false, true, true, true, {102, 105}, "Relatório da Tributação dos Produtos",
         "   ( X ) Isento                    (   ) Tributado", todos_sinais},
        {"taxed only", true, true, false, true, true, true, true, {101, 104, 106},
         "Relatório da Tributação dos Produtos", "   (   ) Isento                    ( X ) Tributado", todos_sinais},
        {"zero only", true, true, true, true, false, true, false, {105}, "Relatório da Tributação dos Produtos", ambos,
         "   (   ) Positivo                  ( X ) Zerado                  (   ) Negativo"},
        {"negative only", true, true, true, true, false, false, true, {102}, "Relatório da Tributação dos Produtos",
         ambos, "   (   ) Positivo                  (   ) Zerado                  ( X ) Negativo"},
        {"inactive only", false, true, false, false, false, false, false, {106},
         "Relatório da Tributação dos Produtos Inativos", ambos, todos_sinais},
        {"nothing ticked", false, false, false, false, false, false, false, {101, 102, 103, 104, 105, 106},
         "Relatório da Tributação dos Produtos", ambos, todos_sinais},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from the cleared window; all seven boxes are then set explicitly, so no
        // choice carries over from the case before.
        d.clica(QStringLiteral("btnlimpar"));
        marca(d, QStringLiteral("cblistar_produto_ativo"), c.ativos);
        marca(d, QStringLiteral("cblistar_produto_inativo"), c.inativos);
        marca(d, QStringLiteral("cblistar_produto_isento_pis_cofins"), c.isento);
        marca(d, QStringLiteral("cblistar_produto_tributado_pis_cofins"), c.tributado);
        marca(d, QStringLiteral("cblistar_estoque_positivo"), c.positivo);
        marca(d, QStringLiteral("cblistar_estoque_zerado"), c.zerado);
        marca(d, QStringLiteral("cblistar_estoque_negativo"), c.negativo);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(titulo_impresso(QString::fromUtf8(c.titulo)))) << texto.toStdString();
        // The band prints these texts whole.
        EXPECT_EQ(rotulos_filtro_relatorio, QStringLiteral("Produtos PIS/COFINS ==>\rProdutos com Estoque ==>"));
        // The band's captions, complements and values are parallel texts with one entry per filter
        // line, split by a carriage return. These two lines have a single blank as their
        // complement.
        EXPECT_EQ(complemento_filtro_relatorio, QStringLiteral(" \r "));
        EXPECT_EQ(valores_filtro_relatorio, QString::fromUtf8(c.pis) + u'\r' + QString::fromUtf8(c.estoque));
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Produtos PIS/COFINS ==>"), QString::fromUtf8(c.pis)}, true)));
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("Produtos com Estoque ==>"), QString::fromUtf8(c.estoque)}, true)));
        std::vector<Produto> lista;
        for (int cadastro : c.produtos) {
            lista.push_back(produto(cadastro));
        }
        QString falta;
        EXPECT_TRUE(em_ordem(texto, espera(lista, Agrupa::Nenhum, false), &falta)) << falta.toStdString() << "\n"
                                                                                 << texto.toStdString();
        // em_ordem() passes over rows it was not asked for, so products outside the case have to
        // be shown absent by their description.
        for (const Produto& p : kProdutos) {
            if (std::find(c.produtos.begin(), c.produtos.end(), p.cadastro) == c.produtos.end()) {
                EXPECT_FALSE(texto.contains(p.descricao)) << p.descricao.toStdString();
            }
        }
    }
    // Nothing of that kind: the family's message, nothing shown.
    d.clica(QStringLiteral("btnlimpar"));
    // The only inactive product, 106, holds a stock of 2, so inactive with negative stock matches
    // nothing. The positive box is unticked because "Limpar" leaves it ticked, which would let 106
    // through.
    marca(d, QStringLiteral("cblistar_produto_ativo"), false);
    marca(d, QStringLiteral("cblistar_produto_inativo"), true);
    marca(d, QStringLiteral("cblistar_estoque_negativo"), true);
    marca(d, QStringLiteral("cblistar_estoque_positivo"), false);
    EXPECT_EQ(imprimeVideo(d, QStringLiteral("btnfiltrar")), QString());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
}

// The numeric code filters: the code typed shows its own description, keeps the products it
// names and prints in the band; ticking the group unticks the subgroup and the other way round.
TEST_F(TributacaoProdutoTest, CodeFiltersKeepTheirProducts) {
    // SetUp() writes no product line, so this test adds one and gives it to two products of
    // company 1 that no other filter below singles out as a pair.
    executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 85, 'LINHA PROFISSIONAL')");
    executa("UPDATE CAD_PRODUTO SET LINHA_PRODUTO = 85 WHERE EMPRESA = 1 AND CADASTRO IN (101, 104)");
    struct Caso {
        const char* chave;
        int codigo;
        const char* rotulo;
        QString descricao;
        std::vector<int> produtos;
    };
    // Group 81 is reached through its subgroups 810 and 811, which is why it keeps products of
    // both: 101 and 105, 102 and 106.
    const Caso casos[] = {
        {"grupo_produto", 81, "Grupo Produto ==>", kGrupos.at(81), {101, 102, 105, 106}},
        {"subgrupo_produto", 820, "SubGrupo Produto ==>", kSubgrupos.at(820).second, {103, 104}},
        {"linha_produto", 85, "Linha Produto ==>", QStringLiteral("LINHA PROFISSIONAL"), {101, 104}},
        {"localizacao_produto", 81, "Localização Produto ==>", kPrateleiras.at(81), {101, 103, 105}},
    };
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_grupo_produto")), QStringLiteral("1"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtsubgrupo_produto"));
    // Ticking the subgroup has unticked the group, so this click ticks the group again. The third
    // click, after the checks, unticks it and leaves both filters off for the loop.
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_subgrupo_produto")), QStringLiteral("1"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    todos(d);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        // The suffix shared by the filter's controls: the box cbfiltrar_, the code field edt and
        // the description edtdescricao_ are all named from it.
        const QString chave = QLatin1String(c.chave);
        const QString codigo = QString::number(c.codigo);
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(QStringLiteral("edt") + chave, codigo);
        // Moving the focus off the code field is what makes the window look the code up, so this
        // comes before the description is read.
        d.foca(QStringLiteral("cbfiltrar_") + chave);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_") + chave), c.descricao);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            linha_impressa({QString::fromUtf8(c.rotulo), codigo, QStringLiteral("- ") + c.descricao}, true)))
            << texto.toStdString();
        std::vector<Produto> lista;
        for (int cadastro : c.produtos) {
            lista.push_back(produto(cadastro));
        }
        QString falta;
        EXPECT_TRUE(em_ordem(texto, espera(lista, Agrupa::Nenhum, false), &falta)) << falta.toStdString() << "\n"
                                                                                 << texto.toStdString();
        // Unticks the filter so that the next case is restricted by its own code alone.
        d.clica(QStringLiteral("cbfiltrar_") + chave);
    }
}

// A company of one bar code per product lists each product's first bar code, or nothing for a
// product without one.
TEST_F(TributacaoProdutoTest, SimpleBarCodesStandForTheProduct) {
    codigo_barras(QStringLiteral("Simples"));
    // Sequence 2 is stored before sequence 1, so the expected code is first by SEQ and not by
    // order of insertion.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 101, 2, '7890000000022')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
            "VALUES (1, 101, 1, '7890000000015')");
    auto j = abre();
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("7890000000015"), QStringLiteral("AGUA MINERAL")}, true)))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("7890000000022")));
    // DETERGENTE NEUTRO has no bar code; only blanks may stand before its description, so its own
    // code 104 must not fill the gap.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("^[ \\t]*DETERGENTE NEUTRO"),
                                                  QRegularExpression::MultilineOption)))
        << texto.toStdString();
}

// The ICMS situation field: digits and points only; a typed code found shows its description,
// filters the products by it and prints in the band; a ticked box left empty stops "Filtrar".
TEST_F(TributacaoProdutoTest, TheIcmsSituationFiltersAsTyped) {
    int recusadas = 0;
    // The hook is global and captures a local by reference, so it must be cleared before this test
    // ends; a later refused key would otherwise write to a counter that no longer exists.
    forms::tecla_recusada_relatorio = [&recusadas] { ++recusadas; };
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_tributo_icms"));
    EXPECT_EQ(d.focado(), QStringLiteral("edttributo_icms"));
    // Of the five keys typed, the apostrophe and the letter are refused and counted, which leaves
    // "0.6" and a count of 2.
    d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("0'a.6"));
    EXPECT_EQ(d.texto(QStringLiteral("edttributo_icms")), QStringLiteral("0.6"));
    EXPECT_EQ(recusadas, 2);
    forms::tecla_recusada_relatorio = nullptr;
    // Not registered: emptied on leaving; ticked and empty, "Filtrar" stops on it.
    d.foca(QStringLiteral("cbfiltrar_tributo_icms"));
    EXPECT_EQ(d.texto(QStringLiteral("edttributo_icms")), QString());
    EXPECT_EQ(imprimeVideo(d, QStringLiteral("btnfiltrar")), QString());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Tributo do Icms não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edttributo_icms"));

    // The filter box is still ticked from the steps above, so the loop only types codes. Opening
    // up the other choices leaves the situation as the sole restriction: 000 keeps 101, 103, 105
    // and 106, and 060 keeps 102 and 104.
    todos(d);
    for (const auto& [codigo, descricao] : kSituacoes) {
        SCOPED_TRACE(codigo.toStdString());
        d.digita(QStringLiteral("edttributo_icms"), codigo);
        d.foca(QStringLiteral("cbfiltrar_tributo_icms"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tributo_icms")), descricao);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Tributo Icms ==>"), codigo, QStringLiteral("- ") + descricao}, true)))
            << texto.toStdString();
        std::vector<Produto> lista;
        for (const Produto& p : kProdutos) {
            if (p.cst == codigo) {
                lista.push_back(p);
            } else {
                EXPECT_FALSE(texto.contains(p.descricao)) << p.descricao.toStdString();
            }
        }
        QString falta;
        EXPECT_TRUE(em_ordem(texto, espera(lista, Agrupa::Nenhum, false), &falta)) << falta.toStdString() << "\n"
                                                                                 << texto.toStdString();
    }
}

// The lookup opens on its description search, handed the description shown; the code chosen
// fills the field. An answer of one to three characters is looked up (unknown: both emptied);
// a longer one, or none, leaves the field as it was. F4 opens it too.
TEST_F(TributacaoProdutoTest, TheIcmsLookupSearchesByDescription) {
    registra_telas_cadastros();
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_tributo_icms"));
    d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("060"));
    d.foca(QStringLiteral("cbfiltrar_tributo_icms"));
    const QString descricao060 = kSituacoes.at(QStringLiteral("060"));
    ASSERT_EQ(d.texto(QStringLiteral("edtdescricao_tributo_icms")), descricao060);

    // Filled inside the lookup, while its data set is open. The test does not presume which row
    // the search stops on; it takes that row's code and compares the report's fields with it
    // afterwards.
    QString escolhido;
    const QStringList vistas = comJanelas([&] { d.clica(QStringLiteral("sbtributo_icms")); },
                                          {[&](Driver& l) {
                                              EXPECT_TRUE(l.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
                                              EXPECT_EQ(texto_retorno, descricao060);
                                              // The cast is unchecked and holds only while the
                                              // lookup window is a JanelaConsulta.
                                              auto* consulta = static_cast<forms::JanelaConsulta*>(l.janela());
                                              escolhido = consulta->dataSet().fieldByName("CADASTRO").asString().trimmed();
                                              l.clica(QStringLiteral("btnselecionar"));
                                          }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_tributo_icms")});
    // An empty code would mean that no row was read, and the comparisons below would then prove
    // nothing.
    ASSERT_FALSE(escolhido.isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edttributo_icms")), escolhido);
    EXPECT_EQ(QStringList{d.texto(QStringLiteral("edtdescricao_tributo_icms"))},
              linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = '%1'").arg(escolhido)));
    // The lookup is a window of its own, so once it closes the current screen title has to be the
    // report's again.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    struct Caso {
        const char* nome;
        bool tecla;                // F4 in the field, or the button
        std::optional<QString> resposta;
        QString codigo;            // what the fields hold afterwards
        QString descricao;
    };
    // The cases run in this order on the same fields, and some depend on the one before: "four
    // characters" and "no choice" expect the 000 left by "a code". " 060 " is five characters long
    // but is accepted as 060, so the blanks do not count towards the limit of three.
    const Caso casos[] = {
        {"a code", false, QStringLiteral("000"), QStringLiteral("000"), kSituacoes.at(QStringLiteral("000"))},
        {"four characters", false, QStringLiteral("0600"), QStringLiteral("000"), kSituacoes.at(QStringLiteral("000"))},
        {"no choice", true, std::nullopt, QStringLiteral("000"), kSituacoes.at(QStringLiteral("000"))},
        {"a code by F4", true, QStringLiteral(" 060 "), QStringLiteral("060"), descricao060},
        {"unknown", false, QStringLiteral("9.9"), QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read before the lookup opens, because the answer may replace it; it is the text the
        // lookup should have been handed.
        const QString antes = d.texto(QStringLiteral("edtdescricao_tributo_icms"));
        // Stands in for the lookup under its window name and gives the case's answer. An absent
        // answer is passed as an empty text. A new one is made for each case, so its count of
        // openings starts afresh.
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_icms"), 0, c.resposta.value_or(QString()));
        if (c.tecla) {
            // The key goes to the focused control, so the field needs the focus before F4 is
            // pressed.
            d.foca(QStringLiteral("edttributo_icms"));
            comJanelas([&] { d.tecla(Qt::Key_F4); });
        } else {
            comJanelas([&] { d.clica(QStringLiteral("sbtributo_icms")); });
        }
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, antes);
        EXPECT_EQ(d.texto(QStringLiteral("edttributo_icms")), c.codigo);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tributo_icms")), c.descricao);
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

}  // namespace tributacao_produto_teste
}  // namespace zx::test

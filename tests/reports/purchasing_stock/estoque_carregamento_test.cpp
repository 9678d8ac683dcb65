// The loading sheet through its window: the physical stock (committed stock left aside) at the
// sale price, the three count boxes printed empty on every line, the plain sheet closing with
// its value alone and the group sheet with the positive totals of each subgroup and group that
// this test works out from the rows it wrote.

#include "app/udm.h"
#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QLocale>

#include <map>
#include <string>

namespace zx::test {
namespace estoque_carregamento_teste {

// Drives the report window against a seeded database and compares the printed text with figures
// worked out here. The fixture writes groups, subgroups and products before each test, and the
// same tables then supply the expected lines, so a changed row moves both sides together. Each
// test opens the window by its name, sets check boxes through a Driver, presses btnfiltrar and
// searches the returned text for whole printed lines. The tests cover the plain sheet under three
// stock selections, the grouped sheet with its totals, and the filter boxes that switch each other
// off.
const QString kTela = QStringLiteral("frmrel_estoque_produto_carregamento");

struct Produto {
    int cadastro;
    const char* descricao;
    double estoque;
    double empenhado;
    double venda;
    int subgrupo;
};

// Subgroups 31 and 32 in group 81, 33 in group 82.
const std::map<int, std::pair<int, const char*>> kSubgrupos = {
    {31, {81, "PARAFUSOS"}}, {32, {81, "PORCAS"}}, {33, {82, "CABOS"}}};
// Every group named in kSubgrupos needs an entry here, because the group totals look captions up
// with at(), which throws on a missing key.
const std::map<int, const char*> kGrupos = {{81, "FERRAGENS"}, {82, "ELETRICA"}};

// The rows cover positive, negative and zero stock. Subgroup 32 mixes 5 and -4, which shows
// whether negative stock leaks into a total. Descriptions must stay ASCII, since they are read as
// Latin-1 and a UTF-8 accent would turn into two characters.
const Produto kProdutos[] = {
    {201, "ARRUELA", 3, 0, 1.25, 31},
    {202, "BUCHA", 5, 0, 0.8, 32},
    {203, "CHAVETA", -4, 0, 7.5, 32},
    // 4 committed: the sheet counts what is physically there.
    {204, "DISJUNTOR", 10, 4, 32.9, 33},
    {205, "ELETRODUTO", 0, 0, 3, 33},
};

QString milesimos(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// Negative stock is worth zero, not a negative amount. CHAVETA (-4 at 7.5) adds 0; counting it as
// -30 would bring the full total down from 336.75 to 306.75.
double valor(const Produto& p) {
    return p.estoque > 0 ? p.estoque * p.venda : 0;
}

class EstoqueCarregamentoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Rows are written from the top level down: groups, then the subgroups that point to them,
        // then the products. MATCHING updates a row that already exists, so groups and subgroups
        // can be written again. The names are pasted into the SQL text and must not contain an
        // apostrophe.
        for (const auto& [codigo, g] : kGrupos) {
            executa("UPDATE OR INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + g + "') MATCHING (EMPRESA, CADASTRO)");
        }
        for (const auto& [codigo, s] : kSubgrupos) {
            executa("UPDATE OR INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", " + std::to_string(s.first) + ", '" + s.second +
                    "') MATCHING (EMPRESA, CADASTRO)");
        }
        for (const Produto& p : kProdutos) {
            db::Statement st(banco(), R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE,
  ESTOQUE_EMPENHADO, PRECO_VENDA, SUBGRUPO_PRODUTO, INATIVO, CONTROLA_ESTOQUE)
  VALUES (1, :C, :D, 'UN', :E, :EM, :V, :S, '1', '2'))sql");
            st.param("C") = p.cadastro;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("E") = p.estoque;
            st.param("EM") = p.empenhado;
            st.param("V") = p.venda;
            st.param("S") = p.subgrupo;
            st.execute();
        }
    }

    // A click toggles the box, so it is sent only when the current state differs. Callers can
    // therefore ask for a state without knowing the window's defaults.
    static void marca(Driver& d, const QString& caixa, bool marcada) {
        if (d.controle<QCheckBox>(caixa)->isChecked() != marcada) {
            d.clica(caixa);
        }
    }

    // Every sign of the stock.
    static void todos(Driver& d) {
        for (const char* c : {"cblistar_estoque_positivo", "cblistar_estoque_zerado", "cblistar_estoque_negativo"}) {
            marca(d, QLatin1String(c), true);
        }
    }

    // The product's line: code and stock, the three boxes with nothing in them, description,
    // unit, sale price and worth.
    static QRegularExpression linha(const Produto& p) {
        // The committed quantity is left out on purpose: DISJUNTOR is expected with 10,000 in
        // stock and a worth of 329, not with 6,000.
        return linha_impressa({QString::number(p.cadastro), milesimos(p.estoque), QLatin1String(p.descricao),
                               QStringLiteral("UN"), milesimos(p.venda), reais(valor(p))},
                              true);
    }
};

TEST_F(EstoqueCarregamentoTest, ThePlainSheetListsThePhysicalStockAndClosesWithItsValue) {
    struct Caso {
        const char* nome;
        bool positivo, zerado, negativo;
        // The expected selection, applied to the stock in kProdutos independently of the window.
        // The lambdas capture nothing, so they convert to this plain function pointer.
        bool (*passa)(double);
    };
    const Caso casos[] = {
        {"positive (the default)", true, false, false, [](double e) { return e > 0; }},
        {"negative alone", false, false, true, [](double e) { return e < 0; }},
        {"all", true, true, true, [](double) { return true; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case opens its own window, so boxes set by the previous case do not carry over.
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        marca(d, QStringLiteral("cblistar_estoque_positivo"), c.positivo);
        marca(d, QStringLiteral("cblistar_estoque_zerado"), c.zerado);
        marca(d, QStringLiteral("cblistar_estoque_negativo"), c.negativo);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cadastro"), QStringLiteral("Estoque"),
                                                   QStringLiteral("Req. 1"), QStringLiteral("Red.2"),
                                                   QStringLiteral("Retorno"), QStringLiteral("Descrição do Produto"),
                                                   QStringLiteral("UN"), QStringLiteral("Preço"), QStringLiteral("Total")},
                                                  true)))
            << texto.toStdString();
        double total = 0;
        int listados = 0;
        for (const Produto& p : kProdutos) {
            const bool listado = c.passa(p.estoque);
            // Checked in both directions: a product outside the selection must be absent, not
            // merely left out of the total.
            EXPECT_EQ(texto.contains(linha(p)), listado) << p.cadastro << "\n" << texto.toStdString();
            if (listado) {
                total += valor(p);
                ++listados;
            }
        }
        // The positive case expects 3 products and 336.75 (3.75 + 4 + 329). The negative case
        // expects 1 product with a total of zero.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(listados),
                                                   QStringLiteral("T.O.T.A.L. ==>"), reais(total)},
                                                  true)))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("G.E.R.A.L")));
    }
}

TEST_F(EstoqueCarregamentoTest, TheGroupSheetSumsThePositiveStockOfEachLevel) {
    auto janela = criaTela(kTela);
    Driver d(janela.get());
    todos(d);
    d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
    // Choosing a grouping must clear the "nenhum" box without a separate click.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    struct Somas {
        double estoque = 0;
        double valor = 0;
    };
    std::map<int, Somas> subgrupos;
    std::map<int, Somas> grupos;
    Somas geral;
    for (const Produto& p : kProdutos) {
        EXPECT_TRUE(texto.contains(linha(p))) << p.cadastro;
        if (p.estoque > 0) {
            // One pass feeds all three levels. The map entries are created on first use, and
            // std::map keeps their addresses valid as others are added. A subgroup without
            // positive stock would get no entry and so no expected closing line.
            for (Somas* s : {&subgrupos[p.subgrupo], &grupos[kSubgrupos.at(p.subgrupo).first], &geral}) {
                s->estoque += p.estoque;
                s->valor += valor(p);
            }
        }
    }
    // Subgroups 31 and 32 hold 3 and 5: group 81 holds 8; the -4 of 32 takes nothing away.
    EXPECT_EQ(grupos[81].estoque, 8);
    // Expected values are 3.75 for subgroup 31, 4 for 32 and 329 for 33.
    for (const auto& [codigo, s] : subgrupos) {
        // A subgroup closes with its value alone.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QLatin1String(kSubgrupos.at(codigo).second) + QStringLiteral(" ==>"), reais(s.valor)}, true)))
            << codigo << "\n" << texto.toStdString();
    }
    for (const auto& [codigo, s] : grupos) {
        // The stock under its column, the caption before the value.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {milesimos(s.estoque), QLatin1String(kGrupos.at(codigo)) + QStringLiteral(" ==>"), reais(s.valor)}, true)))
            << codigo << "\n" << texto.toStdString();
    }
    // The count takes in all five products, including the negative and zero ones, while the sums
    // take only positive stock: 18 units worth 336.75.
    EXPECT_TRUE(texto.contains(linha_impressa({milesimos(geral.estoque), QStringLiteral("%1 Produtos").arg(std::size(kProdutos)),
                                               QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(geral.valor)},
                                              true)))
        << texto.toStdString();
}

TEST_F(EstoqueCarregamentoTest, GroupAndSubgroupFiltersExcludeEachOther) {
    auto janela = criaTela(kTela);
    Driver d(janela.get());
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    // Ticking the subgroup filter must untick the group filter and swap the visible edit field.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_grupo_produto"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
    d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("32"));
    // Ticked and then unticked: a filter that was opened and abandoned must not affect the result.
    d.clica(QStringLiteral("cbfiltrar_linha_produto"));
    d.clica(QStringLiteral("cbfiltrar_linha_produto"));
    // CHAVETA belongs to subgroup 32 but has negative stock, so the default positive-only
    // selection would drop it and fail the check below.
    todos(d);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    for (const Produto& p : kProdutos) {
        EXPECT_EQ(texto.contains(QLatin1String(p.descricao)), p.subgrupo == 32) << p.descricao;
    }
    // The heading must show the names behind the typed code, group first and then subgroup.
    EXPECT_TRUE(texto.contains(
        linha_impressa({QStringLiteral("SubGrupo Produto ==>"), QStringLiteral("32"), QStringLiteral("- FERRAGENS / PORCAS")})));
    // The same exclusion in the other direction, tried after printing so that it cannot disturb
    // the filter tested above.
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_subgrupo_produto"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
}

}  // namespace estoque_carregamento_teste
}  // namespace zx::test

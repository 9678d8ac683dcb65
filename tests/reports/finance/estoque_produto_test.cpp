// The products' current stock through its window: the available stock (physical less committed)
// listed by the physical stock's signs, valued at cost or sale price, alone or by group and
// subgroup, shelf, supplier or family and line, with the totals this test works out from the
// rows it wrote (only positive available stock counts); the subgroup range, the supplier and the
// reference bound as values; and the stock the documents of a day moved through the triggers.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zx::test {
namespace estoque_produto_teste {

const QString kTela = QStringLiteral("frmrel_estoque_produto");
// Shown when the filters are valid but select nothing, which sets an empty result apart from a
// refused field.
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// One product as written to the database and as used to work out the expected figures. The members
// are filled by position, so their order must follow the rows of kProdutos.
struct Produto {
    int cadastro;
    const char* descricao;
    const char* referencia;
    // Physical stock. The signs of the window choose rows by this figure, while the printout shows
    // it less the committed stock.
    double estoque;
    double empenhado;
    double custo;
    double venda;
    int subgrupo;
    int fornecedor;
    // "1" is an active product and "2" one whose stock is controlled, the pair the default listing
    // takes. The defaults let the rows leave them out; only 108 and 109 set them, to be excluded
    // for one reason each.
    const char* inativo = "1";
    const char* controla = "2";
};

// Subgroups 3 and 4 in group 81, 5 in group 82; suppliers 20 and 21.
const std::map<int, std::pair<int, const char*>> kSubgrupos = {
    {3, {81, "PARAFUSOS"}}, {4, {81, "PORCAS"}}, {5, {82, "LINHOS"}}};
// Printed in the group footers and, before the slash, in the description of a subgroup.
const std::map<int, const char*> kGrupos = {{81, "FERRAGENS"}, {82, "TECIDOS"}};
const std::map<int, const char*> kFornecedores = {{20, "DISTRIBUIDORA NORTE"}, {21, "ATACADO SUL"}};

// Available stock runs 12.5, -2, 2, -4, 0, 7 and -1.5 for codes 101 to 107. The positive part is
// 21.5, worth 37.10 at cost and 79.45 at sale price. The shelf test picks products by their
// position here, 0, 2 and 5, so new rows belong at the end; no description may contain another, as
// the tests search the text for them.
const Produto kProdutos[] = {
    {101, "ARRUELA LISA", "AR-1", 12.5, 0, 0.4, 1.1, 3, 20},
    // 5 in stock, 7 committed: listed as positive, its available -2 adds nothing.
    {102, "BROCA ACO", "BR%2", 5, 7, 8.25, 19.9, 3, 21},
    {103, "CHAVE FENDA", "CH-3", 3, 1, 4.5, 9.75, 4, 20},
    {104, "DISCO CORTE", "BRX2", -4, 0, 2, 5, 4, 21},
    {105, "ESTOPA", "ES-5", 0, 0, 1, 2, 5, 20},
    {106, "FIO LINHO", "FI-6", 7.125, 0.125, 3.3, 6.6, 5, 21},
    {107, "GRAMPO", "GR-7", -1.5, 0, 0.2, 0.5, 5, 20},
    {108, "INATIVO", "IN-8", 9, 0, 1, 1, 3, 20, "2"},
    {109, "SEM CONTROLE", "SC-9", 9, 0, 1, 1, 3, 20, "1", "1"},
};

// Quantity as the report prints it: decimal comma and three places, so 12.5 becomes 12,500.
QString milesimos(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

// Goes below zero when more is committed than there is in stock: product 102 has 5 less 7, that is
// -2.
double disponivel(const Produto& p) {
    return p.estoque - p.empenhado;
}

// The sums a footer or the summary prints over these rows: positive available stock only.
struct Somas {
    double estoque = 0;
    double valor = 0;
    int linhas = 0;
    // Counts the row first and then adds it only if its available stock is positive. The row count
    // and the sums may therefore disagree: product 102 is one of the products counted but adds
    // nothing to stock or value.
    void soma(const Produto& p, bool venda) {
        ++linhas;
        if (disponivel(p) > 0) {
            estoque += disponivel(p);
            valor += disponivel(p) * (venda ? p.venda : p.custo);
        }
    }
};

// Writes the products above with their groups, subgroups, suppliers and unit, and offers helpers
// that set the boxes and build the expected lines. Tests that need shelves, bar codes, tyres or
// documents add those rows themselves.
class EstoqueProdutoTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal failure or a skip in the base SetUp does not stop this function by itself, so it
        // is checked before anything is written.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const auto& [codigo, g] : kGrupos) {
            // UPDATE OR INSERT takes over a row that already has this company and code, where a
            // plain INSERT would fail on the duplicate key. The texts go into the statement as
            // they are, so the names in these tables must not contain an apostrophe.
            executa("UPDATE OR INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + g + "') MATCHING (EMPRESA, CADASTRO)");
        }
        for (const auto& [codigo, s] : kSubgrupos) {
            executa("UPDATE OR INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", " + std::to_string(s.first) + ", '" + s.second +
                    "') MATCHING (EMPRESA, CADASTRO)");
        }
        for (const auto& [codigo, nome] : kFornecedores) {
            executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" + std::to_string(codigo) + ", '" +
                    nome + "', '2')");
        }
        // A person whose supplier role is '1', that is not set: the supplier field must refuse
        // code 22 later on.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (22, 'MARIA CLIENTE', '1')");
        // The products all use this unit, so it is there before them.
        executa("UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) "
                "VALUES (1, 'UN', 'UNIDADE')");
        for (const Produto& p : kProdutos) {
            grava(p);
        }
        // Another company's product is never listed.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE, CONTROLA_ESTOQUE, INATIVO) "
                "VALUES (2, 101, 'DE OUTRA EMPRESA', 'UN', 50, '2', '1')");
    }

    // Writes one product of company 1 with its values bound as parameters. The members go in as
    // they stand, so negative stock, or more committed than in stock, reaches the table unchanged.
    void grava(const Produto& p) {
        db::Statement st(banco(), R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA,
  ESTOQUE, ESTOQUE_EMPENHADO, PRECO_CUSTO, PRECO_VENDA, SUBGRUPO_PRODUTO, FORNECEDOR, INATIVO, CONTROLA_ESTOQUE)
  VALUES (1, :C, :D, 'UN', :R, :E, :EM, :CU, :V, :S, :F, :I, :CO))sql");
        st.param("C") = p.cadastro;
        st.param("D") = QString::fromLatin1(p.descricao);
        st.param("R") = QString::fromLatin1(p.referencia);
        st.param("E") = p.estoque;
        st.param("EM") = p.empenhado;
        st.param("CU") = p.custo;
        st.param("V") = p.venda;
        st.param("S") = p.subgrupo;
        st.param("F") = p.fornecedor;
        st.param("I") = QString::fromLatin1(p.inativo);
        st.param("CO") = QString::fromLatin1(p.controla);
        st.execute();
    }

    // Brings a box to the state asked for, clicking only when it differs, so it can be called
    // without knowing the default and the window reacts as to a user's click.
    static void marca(Driver& d, const QString& caixa, bool marcada) {
        if (d.controle<QCheckBox>(caixa)->isChecked() != marcada) {
            d.clica(caixa);
        }
    }

    // Sets the three signs at once. With all three false the report lists every sign, which is how
    // other tests reach the products without positive stock; the window's default lists the
    // positive ones alone.
    static void sinais(Driver& d, bool positivo, bool zerado, bool negativo) {
        marca(d, QStringLiteral("cblistar_estoque_positivo"), positivo);
        marca(d, QStringLiteral("cblistar_estoque_zerado"), zerado);
        marca(d, QStringLiteral("cblistar_estoque_negativo"), negativo);
    }

    // The products the default listing takes (active, stock controlled) whose physical stock
    // passes `passa`.
    template <class F>
    static std::vector<Produto> listados(F passa) {
        std::vector<Produto> l;
        for (const Produto& p : kProdutos) {
            // The flags are C strings, so they are wrapped to compare their characters; == on the
            // bare pointers would compare addresses. The predicate receives the physical stock, so
            // product 102 passes "above zero" although its available stock is -2.
            if (QLatin1String(p.inativo) == QLatin1String("1") && QLatin1String(p.controla) == QLatin1String("2") &&
                passa(p.estoque)) {
                l.push_back(p);
            }
        }
        return l;
    }

    // The product's line: code, description, unit, reference, available stock, and with a price
    // its price and its worth (0 when the available stock is not above 0).
    static QRegularExpression linha(const Produto& p, std::optional<bool> venda) {
        // An empty option leaves the price and worth out, false values at cost and true at sale
        // price. Product 102 at cost therefore reads -2,000 for the stock, 8,250 for the price and
        // 0,00 for the worth: the stock keeps its sign, the worth does not go below zero.
        QStringList t{QString::number(p.cadastro), QString::fromLatin1(p.descricao), QStringLiteral("UN"),
                      QString::fromLatin1(p.referencia), milesimos(disponivel(p))};
        if (venda) {
            const double preco = *venda ? p.venda : p.custo;
            t << milesimos(preco) << reais(disponivel(p) > 0 ? disponivel(p) * preco : 0);
        }
        return linha_impressa(t, true);
    }
};

// Runs the same default listing three times, with cost, sale and no price, and checks the rows,
// the captions, the grand total and the number of products each time.
TEST_F(EstoqueProdutoTest, ListsTheAvailableStockValuedByThePriceChosen) {
    struct Caso {
        const char* nome;
        bool custo, venda;
        const char* cabecalho;  // the price column's caption, none without a price
    };
    const Caso casos[] = {
        {"cost", true, false, "Pre. Custo"},
        {"sale", false, true, "Pre. Venda"},
        {"no price", false, false, nullptr},
    };
    // Codes 101, 102, 103 and 106: the window's default lists only positive physical stock, and
    // this test leaves the signs untouched.
    const std::vector<Produto> positivos = listados([](double e) { return e > 0; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that no box stays as the previous case left it.
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        // Both price boxes are set explicitly, since cost is what the window values by when
        // nothing is touched.
        marca(d, QStringLiteral("cblistar_preco_custo"), c.custo);
        marca(d, QStringLiteral("cblistar_preco_venda"), c.venda);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Estoque dos Produtos Ativos")));
        // The caption decides whether there is a price at all; without one the option is empty,
        // and linha then expects neither a price nor a worth.
        const std::optional<bool> preco = c.cabecalho ? std::optional<bool>(c.venda) : std::nullopt;
        Somas s;
        for (const Produto& p : positivos) {
            s.soma(p, c.venda);
            EXPECT_TRUE(texto.contains(linha(p, preco))) << p.cadastro << "\n" << texto.toStdString();
        }
        // "Pre. " begins both captions, so its absence rules out either price column.
        EXPECT_EQ(texto.contains(QStringLiteral("Pre. ")), c.cabecalho != nullptr);
        if (c.cabecalho) {
            EXPECT_TRUE(texto.contains(QLatin1String(c.cabecalho)));
        }
        // The column's caption is meant here. The grand total's label has dots between its letters
        // and cannot match, so it may stay when no price is listed.
        EXPECT_EQ(texto.contains(QStringLiteral("Total")), c.cabecalho != nullptr);
        // The four rows give 21,500 in stock, worth 37,10 at cost or 79,45 at sale price; without
        // a price only the quantity is printed.
        QStringList resumo{QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), milesimos(s.estoque)};
        if (c.cabecalho) {
            resumo << reais(s.valor);
        }
        EXPECT_TRUE(texto.contains(linha_impressa(resumo, true))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(s.linhas)})));
        for (const Produto& p : kProdutos) {
            // Goes through the whole table, so the rows that must stay out are checked too: 104,
            // 105 and 107 for their stock, 108 as inactive and 109 as not controlled.
            EXPECT_EQ(texto.contains(QLatin1String(p.descricao)),
                      std::any_of(positivos.begin(), positivos.end(),
                                  [&p](const Produto& l) { return l.cadastro == p.cadastro; }))
                << p.descricao;
        }
        // Company 2's product has code 101 as well, so only its description can give it away.
        EXPECT_FALSE(texto.contains(QStringLiteral("DE OUTRA EMPRESA")));
    }
}

TEST_F(EstoqueProdutoTest, TheSignsOfThePhysicalStockChooseTheRows) {
    struct Caso {
        bool positivo, zerado, negativo;
        // A plain function pointer; the lambdas below capture nothing, which is what lets them
        // convert to it.
        bool (*passa)(double);
        const char* marcas;
    };
    // The marks printed need not be the boxes as ticked: with none ticked every sign is listed,
    // and the line shows all three as marked.
    const Caso casos[] = {
        {false, false, true, [](double e) { return e < 0; },
         "   (   ) Positivo                  (   ) Zerado                  ( X ) Negativo"},
        {false, true, true, [](double e) { return e <= 0; },
         "   (   ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
        {false, false, false, [](double) { return true; },
         "   ( X ) Positivo                  ( X ) Zerado                  ( X ) Negativo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcas);
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        sinais(d, c.positivo, c.zerado, c.negativo);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Produtos com Estoque ==>"),
                                                   QString::fromLatin1(c.marcas)})))
            << texto.toStdString();
        // Negative stock alone gives products 104 and 107. Zero and negative together add 105, and
        // no sign at all gives the seven products. Only this last case has anything to sum, 21,500
        // worth 37,10, since the price left at its default is the cost.
        Somas s;
        for (const Produto& p : listados(c.passa)) {
            s.soma(p, false);
            EXPECT_TRUE(texto.contains(linha(p, false))) << p.cadastro << "\n" << texto.toStdString();
        }
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), milesimos(s.estoque), reais(s.valor)}, true)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(s.linhas)})));
        if (c.negativo && !c.positivo && !c.zerado) {
            // Negative stock alone, none committed: nothing is worth anything.
            EXPECT_EQ(s.estoque, 0);
            // Written out as literals, so this check does not depend on the sums or on the number
            // formatting used above.
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), QStringLiteral("0,000"), QStringLiteral("0,00")}, true)));
        }
    }
}

// Prints the same seven products grouped in two ways and compares each footer with sums worked out
// here, then the grand total, which must not change with the grouping.
TEST_F(EstoqueProdutoTest, EachGroupingClosesItsGroupsWithTheirPositiveTotals) {
    // Every stock-controlled active product, valued at the sale price.
    const std::vector<Produto> todos = listados([](double) { return true; });
    // Pairs a grouping box with a function giving the footers that a product counts in.
    struct Caso {
        const char* caixa;
        // The footers' captions of a product, innermost first, and what the header prints.
        std::vector<QString> (*rotulos)(const Produto&);
    };
    const Caso casos[] = {
        {"cbagrupar_grupo_subgrupo",
         [](const Produto& p) {
             // The subgroup leads to its group, so product 103, in subgroup 4, yields "PORCAS ==>"
             // and then "FERRAGENS ==>".
             const auto& s = kSubgrupos.at(p.subgrupo);
             return std::vector<QString>{QLatin1String(s.second) + QStringLiteral(" ==>"),
                                         QLatin1String(kGrupos.at(s.first)) + QStringLiteral(" ==>")};
         }},
        {"cbagrupar_fornecedor", [](const Produto& p) { return std::vector<QString>{QStringLiteral("==>")}; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        sinais(d, false, false, false);
        // A single click is enough: it moves the valuation from the default cost to the sale
        // price.
        d.clica(QStringLiteral("cblistar_preco_venda"));
        d.clica(QLatin1String(c.caixa));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        std::map<QString, Somas> grupos;
        Somas geral;
        for (const Produto& p : todos) {
            geral.soma(p, true);
            for (const QString& r : c.rotulos(p)) {
                // A product is added once under each of its captions, so a group holds the sum of
                // its subgroups. At sale price PARAFUSOS has 12.5 worth 13.75 and PORCAS 2 worth
                // 19.50, which makes 14.5 worth 33.25 for FERRAGENS.
                grupos[r].soma(p, true);
            }
            EXPECT_TRUE(texto.contains(linha(p, true))) << p.cadastro;
        }
        if (QLatin1String(c.caixa) == QLatin1String("cbagrupar_fornecedor")) {
            // The supplier's footers are one caption each: one per supplier, in the text's order.
            std::map<int, Somas> porFornecedor;
            for (const Produto& p : todos) {
                // Keyed by supplier code, because in the map above the shared caption has thrown
                // the suppliers together. Supplier 20 gets 14.5 worth 33.25 and supplier 21 gets 7
                // worth 46.20; products 102 and 104 of the latter add nothing.
                porFornecedor[p.fornecedor].soma(p, true);
            }
            for (const auto& [f, s] : porFornecedor) {
                EXPECT_TRUE(texto.contains(QStringLiteral("%1 %2").arg(f).arg(QLatin1String(kFornecedores.at(f)))));
                EXPECT_TRUE(texto.contains(
                    linha_impressa({QStringLiteral("==>"), milesimos(s.estoque), reais(s.valor)}, true)))
                    << f << "\n" << texto.toStdString();
            }
        } else {
            for (const auto& [r, s] : grupos) {
                EXPECT_TRUE(texto.contains(linha_impressa({r, milesimos(s.estoque), reais(s.valor)}, true)))
                    << r.toStdString() << "\n" << texto.toStdString();
            }
        }
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), milesimos(geral.estoque), reais(geral.valor)}, true)));
        // The supplier layout counts products too.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Produtos").arg(geral.linhas)})));
        EXPECT_FALSE(texto.contains(QStringLiteral("Fornecedores")));
    }
}

// Follows the range through its life: both fields shown by one box, a normal range, a reversed one
// and one without its end.
TEST_F(EstoqueProdutoTest, TheSubgroupIsARangeOfTwoCodes) {
    auto janela = criaTela(kTela);
    Driver d(janela.get());
    sinais(d, false, false, false);
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtsubgrupo_produto_final")));
    // The second field has no box of its own in view; it depends on the box of the first.
    EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltrar_subgrupo_produto_final")));
    d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("3"));
    d.digita(QStringLiteral("edtsubgrupo_produto_final"), QStringLiteral("4"));
    // Moving the focus away from the final field makes it look up its description, which is
    // checked next.
    d.foca(QStringLiteral("edtsubgrupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto_final")), QStringLiteral("FERRAGENS / PORCAS"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    for (const Produto& p : listados([](double) { return true; })) {
        // Both ends count, so subgroups 3 and 4 bring products 101 to 104, while 105, 106 and 107,
        // in subgroup 5, stay out.
        EXPECT_EQ(texto.contains(QLatin1String(p.descricao)), p.subgrupo == 3 || p.subgrupo == 4) << p.descricao;
    }
    // Both codes on two lines under one label.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("SubGrupo Produto ==>"), QStringLiteral("3"),
                                               QStringLiteral("- FERRAGENS / PARAFUSOS"), QStringLiteral("4"),
                                               QStringLiteral("- FERRAGENS / PORCAS"),
                                               QStringLiteral("Produtos com Estoque ==>")})))
        << texto.toStdString();

    // Backwards, the range holds nothing.
    d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("5"));
    d.digita(QStringLiteral("edtsubgrupo_produto_final"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtsubgrupo_produto"));
    // Reads and drops whatever messages have gathered, so that the check below sees only those of
    // this attempt.
    mensagens();
    EXPECT_TRUE(imprimeVideo(d, QStringLiteral("btnfiltrar")).isEmpty());
    // A reversed range is not refused as a field error and its ends are not swapped: it runs as 5
    // to 3 and finds nothing.
    EXPECT_EQ(mensagens(), QStringList{kSemDados});

    // A final subgroup left empty is refused by name.
    d.controle<QLineEdit>(QStringLiteral("edtsubgrupo_produto_final"))->clear();
    d.foca(QStringLiteral("edtsubgrupo_produto"));
    mensagens();
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: SubGrupo Final do Produto não Informado. Preencha o Campo para Continuar...")});
}

// Types text with quotes and a percent sign into the two fields and checks that it is taken
// literally, then what "Limpar" keeps and which empty field is refused first.
TEST_F(EstoqueProdutoTest, SupplierAndReferenceAreValuesNeverPartOfTheStatement) {
    auto janela = criaTela(kTela);
    Driver d(janela.get());
    // All signs are listed because product 104 has -4 in stock. At the default it would be missing
    // anyway, and its absence further down would prove nothing about the reference.
    sinais(d, false, false, false);
    // Only digits get into the code: what is left is no supplier.
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("1' OR '1'='1"));
    // The code is looked up when the focus leaves the field, so this move comes before the text is
    // read.
    d.foca(QStringLiteral("cbfiltrar_fornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    mensagens();
    EXPECT_TRUE(imprimeVideo(d, QStringLiteral("btnfiltrar")).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Fornecedor do Produto não Informado. Preencha o Campo para Continuar...")});

    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("21"));
    d.foca(QStringLiteral("cbfiltrar_fornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("ATACADO SUL"));
    // "%" in the reference is a percent sign: "BR%2" finds BROCA, not "BRX2".
    d.clica(QStringLiteral("cbfiltrar_referencia"));
    // The text is found inside the reference, as "R%2" is in "BR%2". Were the percent sign a
    // wildcard it would also match "BRX2", and the supplier would not hide that: 102 and 104 both
    // belong to supplier 21.
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("R%2"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("BROCA ACO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DISCO CORTE")));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Fornecedor ==>"), QStringLiteral("21"),
                                               QStringLiteral("- ATACADO SUL")})));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Referência ==>"), QStringLiteral("- R%2")})));
    // The label is plural whatever the count.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("1 Produtos")})));

    // "Limpar" unticks the filters but keeps the supplier and the reference as typed.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtfornecedor")));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtreferencia")));
    // Ticking the boxes again shows the fields, and the texts that "Limpar" only hid are still in
    // them.
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.clica(QStringLiteral("cbfiltrar_referencia"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QStringLiteral("21"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("ATACADO SUL"));
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QStringLiteral("R%2"));

    // A customer is no supplier.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("22"));
    d.foca(QStringLiteral("cbfiltrar_fornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    // A valid supplier is put back, so the refusal that follows can come only from the empty
    // reference.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("21"));
    d.foca(QStringLiteral("cbfiltrar_fornecedor"));
    // A reference box ticked with nothing typed stops "Filtrar".
    d.controle<QLineEdit>(QStringLiteral("edtreferencia"))->clear();
    mensagens();
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Referência do Produto não Informada. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtreferencia"));
    // It comes before an empty supplier and ICMS situation, after an empty NCM.
    d.controle<QLineEdit>(QStringLiteral("edtfornecedor"))->clear();
    // Now three things are missing: the supplier, the reference and the ICMS situation. The
    // reference must still be the one named, which fixes its place in the order of the checks.
    d.clica(QStringLiteral("cbfiltrar_tributo_icms"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Referência do Produto não Informada. Preencha o Campo para Continuar...")});
    // With the fiscal classification ticked and empty as well, the message changes to that field,
    // so it is checked before the reference.
    d.clica(QStringLiteral("cbfiltrar_classificacao_fiscal"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Classificação Fiscal do Produto não Informado. "
                                                      "Preencha o Campo para Continuar...")});
    // These two boxes are unticked again before the supplier field is used for the last check.
    d.clica(QStringLiteral("cbfiltrar_classificacao_fiscal"));
    d.clica(QStringLiteral("cbfiltrar_tributo_icms"));

    // F3 in the supplier: the person registration opens plain, not on a new supplier.
    confere_cadastro_pessoa_simples(d, QStringLiteral("edtfornecedor"));
}

// Checks that the grouping is offered only to a company that uses tyres, then its order, its tyre
// size column and its totals.
TEST_F(EstoqueProdutoTest, FamilyAndLineOnlyForTyresAndBySupplierInside) {
    {
        // Kept in a block of its own so that this window is gone before the company's setting
        // changes; the one created afterwards must show the box.
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        EXPECT_FALSE(d.visivel(QStringLiteral("cbagrupar_familia_linha")));
    }
    executa("UPDATE CAD_EMPRESA SET UTILIZA_PNEU_PRODUTO = '2' WHERE CADASTRO = 1");
    executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO) VALUES (7, 'PNEUS')");
    executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 8, 'ARO 13')");
    executa("INSERT INTO CAD_PNEU_TAMANHO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, '175/70R13')");
    // In one family and line: the first by description comes from the supplier sorted last.
    executa("UPDATE CAD_PRODUTO SET FAMILIA = 7, LINHA_PRODUTO = 8, PNEU_TAMANHO = 9 "
            "WHERE EMPRESA = 1 AND CADASTRO IN (101, 106)");
    auto janela = criaTela(kTela);
    Driver d(janela.get());
    ASSERT_TRUE(d.visivel(QStringLiteral("cbagrupar_familia_linha")));
    // The signs stay at their default, so 101 and 106, both with positive stock, are listed
    // together in one family and line.
    d.clica(QStringLiteral("cbagrupar_familia_linha"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    // 106 (ATACADO SUL) before 101 (DISTRIBUIDORA NORTE), though ARRUELA sorts before FIO.
    const qsizetype fio = texto.indexOf(QStringLiteral("FIO LINHO"));
    const qsizetype arruela = texto.indexOf(QStringLiteral("ARRUELA LISA"));
    // indexOf gives -1 for a text not found, and -1 would pass the comparison below as "before".
    // Both positions are therefore asserted first.
    ASSERT_GE(fio, 0);
    ASSERT_GE(arruela, 0);
    EXPECT_LT(fio, arruela);
    // The tyre size takes the place of the reference: 175/70R13 is printed where other layouts
    // would show AR-1.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("101"), QStringLiteral("ARRUELA LISA"), QStringLiteral("UN"),
                                               QStringLiteral("175/70R13"), milesimos(12.5)},
                                              true)));
    // Product 101 brings 12.5 and product 106 brings 7.125 less 0.125 committed, 19.5 together.
    // The family holds no other line, so its footer repeats the same figure.
    const double linha = 12.5 + (7.125 - 0.125);
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("ARO 13 ==>"), milesimos(linha)}, true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("PNEUS ==>"), milesimos(linha)}, true)));
    EXPECT_FALSE(texto.contains(QStringLiteral("Pre. ")));
}

// Runs the same listing under four groupings. The shelf is a column on the plain page, a header
// and footer when grouped by shelf, and absent from the other two.
TEST_F(EstoqueProdutoTest, TheShelfPrintsOnThePlainPageAndHeadsItsOwnGroupsOnly) {
    executa("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 31, 'CORREDOR A')");
    executa("INSERT INTO CAD_LOCALIZACAO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 32, 'CORREDOR B')");
    // 104's shelf does not exist: no description, and its group comes first, by its code.
    executa("UPDATE CAD_PRODUTO SET LOCALIZACAO_PRODUTO = DECODE(CADASTRO, 101, 32, 103, 31, 106, 32, 104, 39) "
            "WHERE EMPRESA = 1");
    struct Caso {
        const char* caixa;
        bool coluna;     // the "Prateleira" column on each row
        bool cabecalho;  // a header and footer of each shelf
    };
    // At most one of the two flags is true in a row, and both are false where the shelf must not
    // appear in any form.
    const Caso casos[] = {{"cbagrupar_nenhum", true, false},
                          {"cbagrupar_localizacao", false, true},
                          {"cbagrupar_grupo_subgrupo", false, false},
                          {"cbagrupar_fornecedor", false, false}};
    // Taken by position: 101 is on shelf 32, and 103, just below, is alone on shelf 31.
    const Produto& arruela = kProdutos[0];
    const Produto& chave = kProdutos[2];
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        sinais(d, false, false, false);
        d.clica(QLatin1String(c.caixa));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        // The product's usual line, without the shelf. It must be found under all four groupings,
        // so on the plain page it also matches with the shelf printed after it.
        const QRegularExpression linha_arruela = linha(arruela, false);
        ASSERT_TRUE(texto.contains(linha_arruela)) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Prateleira")), c.coluna);
        QStringList com_prateleira{QString::number(arruela.cadastro), QString::fromLatin1(arruela.descricao)};
        // The same row with the shelf at its end: 12,500 at 0,400 makes 5,00, then CORREDOR B.
        com_prateleira << QStringLiteral("UN") << QString::fromLatin1(arruela.referencia)
                       << milesimos(disponivel(arruela)) << milesimos(arruela.custo)
                       << reais(disponivel(arruela) * arruela.custo) << QStringLiteral("CORREDOR B");
        EXPECT_EQ(texto.contains(linha_impressa(com_prateleira, true)), c.coluna);
        EXPECT_EQ(texto.contains(linha_impressa({QStringLiteral("32"), QStringLiteral("CORREDOR B")}, true)),
                  c.cabecalho);
        // Looks for any shelf name at all, so a stray one in the group or supplier layouts would
        // be caught.
        EXPECT_EQ(texto.contains(QStringLiteral("CORREDOR")), c.coluna || c.cabecalho);
        if (!c.cabecalho) {
            continue;
        }
        // No shelf, then the missing one, then A before B; each footer sums its positive rows.
        const qsizetype sem = texto.indexOf(linha_impressa({QStringLiteral("39")}, true));
        const qsizetype a = texto.indexOf(linha_impressa({QStringLiteral("31"), QStringLiteral("CORREDOR A")}, true));
        const qsizetype b = texto.indexOf(linha_impressa({QStringLiteral("32"), QStringLiteral("CORREDOR B")}, true));
        // Shelf 39 comes before 31, so the shelves are not sorted by code alone: the one without a
        // description goes ahead of those that have one.
        EXPECT_LT(sem, a);
        EXPECT_LT(a, b);
        // Product 103 alone makes this footer: 3 less 1 committed is 2,000, worth 9,00 at the cost
        // of 4.50.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("CORREDOR A ==>"), milesimos(disponivel(chave)), reais(disponivel(chave) * chave.custo)},
            true)))
            << texto.toStdString();
        const Produto& fio = kProdutos[5];
        // Products 101 and 106 share this shelf: 12.5 and 7 make 19,500, worth 5.00 and 23.10,
        // that is 28,10.
        const double b_estoque = disponivel(arruela) + disponivel(fio);
        const double b_valor = disponivel(arruela) * arruela.custo + disponivel(fio) * fio.custo;
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("CORREDOR B ==>"), milesimos(b_estoque), reais(b_valor)}, true)));
    }
}

// The bar code option depends on the company's type of bar code, so the window is opened once for
// each type, after the setting has been written.
TEST_F(EstoqueProdutoTest, TheFirstBarCodeStandsForTheCodeOnlyForSimpleBarCodes) {
    // Sequence 2 is written before sequence 1 on purpose of order: taking the row inserted first
    // would print the wrong code.
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 101, 2, "
            "'7890000000022')");
    executa("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 101, 1, "
            "'7890000000015')");
    for (const char* tipo : {"Grade", "Simples"}) {
        SCOPED_TRACE(tipo);
        executa(std::string("UPDATE CAD_EMPRESA SET TIPO_CODIGO_BARRAS = '") + tipo + "' WHERE CADASTRO = 1");
        auto janela = criaTela(kTela);
        Driver d(janela.get());
        const bool simples = QLatin1String(tipo) == QLatin1String("Simples");
        EXPECT_EQ(d.visivel(QStringLiteral("cblistar_codigo_barra_produto")), simples);
        EXPECT_EQ(d.visivel(QStringLiteral("cblistar_cadastro_produto")), simples);
        // With "Grade" the two boxes are hidden, so there is nothing more to tick or print.
        if (!simples) {
            continue;
        }
        d.clica(QStringLiteral("cblistar_codigo_barra_produto"));
        // The two boxes exclude each other: choosing the bar code unticks the product's own code.
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_cadastro_produto"))->isChecked());
        d.clica(QStringLiteral("cbordem_numerica"));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        // The lowest sequence is the first bar code; a product without one prints none.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("7890000000015"), QStringLiteral("ARRUELA LISA")}, true)));
        EXPECT_FALSE(texto.contains(QStringLiteral("7890000000022")));
        // Product 102 has no bar code, so its description must be the first thing on the line; the
        // pattern allows only blanks between the line break and it.
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*BROCA ACO"))))
            << texto.toStdString();
        // Still in the order of the codes.
        EXPECT_LT(texto.indexOf(QStringLiteral("ARRUELA LISA")), texto.indexOf(QStringLiteral("BROCA ACO")));
    }
}

// One product's road, each document on its own day and through the triggers that move stock: a
// purchase of 10 launched, a sale of 3 authorised, a "Saída" of 2 and a coupon of 1.
TEST_F(EstoqueProdutoTest, TheDocumentsOfEachDayMoveTheStockThatIsPrinted) {
    // Starts from zero stock, so the figures below come from the documents alone. The cost of 2 is
    // the one the printed worth is computed with.
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, INATIVO, "
            "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, ESTOQUE, ESTOQUE_EMPENHADO, PRECO_CUSTO, "
            "CUSTO_MEDIO, PRECO_VENDA) VALUES (1, 500, 'PRODUTO DA ESTRADA', 'UN', '2', '1', '1', '1', 0, 0, 2, 2, 5)");
    // These two operations are marked as moving stock, one in and one out; the items of the
    // purchase and of the sale refer to them by code.
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '1102', 'COMPRA', 'Entrada', '2')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '5102', 'VENDA', 'Saída', '2')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO) VALUES (40, 'JOAO ESTOQUISTA', '2')");
    executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) "
            "VALUES (1, 1, 'PERDA', 'Saída', '1')");
    // Reads the stock from the database at each call, so it shows what the triggers have just left
    // there.
    const auto estoque = [this] {
        return linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 500"))
            .value(0)
            .toDouble();
    };
    struct Dia {
        const char* data;
        // Run in the order given: the header of a document comes before its items, and a later
        // change of status comes after them.
        std::vector<std::string> documentos;
        double estoque;  // as read right after them
    };
    // The stock goes from 0 to 10, then 7, 5 and 4. The sale is written as generated, gets its
    // item and is only then updated to authorised, so the item is already there when the status
    // changes. The stock movement stays "Pendente" and is nevertheless expected to have taken its
    // 2 units.
    const Dia dias[] = {
        {"2025-03-10",
         {"INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, EMISSAO, RECEBIMENTO, FORNECEDOR, "
          "NATUREZA_OPERACAO, STATUS) VALUES (1, 1, 1, '2025-03-10', '2025-03-10', 20, '1102', 'Lançada')",
          "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, NATUREZA_OPERACAO, PRODUTO, QUANTIDADE, "
          "VALOR, TOTAL) VALUES (1, 1, 1, 'Lançada', '1102', 500, 10, 2, 20)"},
         10},
        {"2025-03-11",
         {"INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, "
          "STATUS) VALUES (1, 1, 1, 'NF', '1', '2025-03-11', 'NFE Gerada')",
          "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, NATUREZA_OPERACAO, "
          "TOTAL) VALUES (1, 1, 1, 1, 500, 3, '5102', 15)",
          "UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = 1"},
         7},
        {"2025-03-12",
         {"INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, FUNCIONARIO, STATUS) "
          "VALUES (1, 1, '2025-03-12', 40, 'Pendente')",
          "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, QUANTIDADE, "
          "MOTIVO_MOVIMENTACAO_ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA) VALUES (1, 1, 1, 500, '500', 2, 1, 2, 2, 5)"},
         5},
        {"2025-03-13",
         {"INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO, "
          "DOCUMENTO, EMISSAO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
          "VALUES (1, '001', 2025, 1, 1, 'Faturado', 'RV', 'CF', '2025-03-13', 'X', 'X', 'X')",
          "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS) "
          "VALUES (1, '001', 2025, 1, 1, 500, 1, 5, 5, 'Faturado')"},
         4},
    };
    // The days build on each other, so a wrong figure on one day carries over to the following
    // ones; the trace names the date where it began.
    for (const Dia& dia : dias) {
        SCOPED_TRACE(dia.data);
        for (const std::string& sql : dia.documentos) {
            executa(sql);
        }
        EXPECT_DOUBLE_EQ(estoque(), dia.estoque);
    }
    // Opened after the last document, with its defaults: positive stock only, valued at cost.
    auto janela = criaTela(kTela);
    Driver d(janela.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    // The product has no reference, so the stock follows the unit directly. With 4 units at a cost
    // of 2 the line reads 4,000, 2,000 and 8,00.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("500"), QStringLiteral("PRODUTO DA ESTRADA"),
                                               QStringLiteral("UN"), milesimos(estoque()), milesimos(2),
                                               reais(estoque() * 2)},
                                              true)))
        << texto.toStdString();
    // The line above was built from the stock read back from the database; this fixes the figure
    // itself.
    EXPECT_EQ(milesimos(estoque()), QStringLiteral("4,000"));
}

}  // namespace estoque_produto_teste
}  // namespace zx::test

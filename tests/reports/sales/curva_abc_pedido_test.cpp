// The ABC curves of sales orders, by customer and by product, through their windows: the
// classing into regions A, B and C, the span of months, which orders and items count, the
// product's average price and margin, the grid's colours and search, and the printout read from
// the PDF of the preview. Every figure expected is worked out here from the rows written.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace zx::test {
namespace curva_abc_pedido_teste {

// Names handed to `criaTela` to open the two windows. Their grids number the columns differently:
// the total is column 4 by customer and column 6 by product, so a column number from one window
// must not be reused in the other.
const QString kPorCliente = QStringLiteral("frmrel_curva_abc_venda_por_cliente_pedido");
const QString kPorProduto = QStringLiteral("frmrel_curva_abc_venda_por_produto_pedido");
// Compared whole, prefix included, when "btnimprimir" is clicked on an empty result.
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// Rounds to n decimals, halves away from zero, as `std::round` does: 33.33333 with n = 4 gives
// 33.3333.
double casas(double v, int n) {
    const double f = std::pow(10.0, n);
    return std::round(v * f) / f;
}
// "80,001", "1.234,500": amounts with n decimals, written here.
QString numero(double v, int n) {
    // The amount is turned into a whole number of its last decimal before any text is made, so
    // rounding carries into the integer part: 0.9996 with n = 3 becomes 1000 and prints "1,000".
    // With n = 0 a comma and a "0" would still be written, so n starts at 1.
    const double f = std::pow(10.0, n);
    const qint64 inteiro = std::llround(std::fabs(v) * f);
    QString parte = QString::number(inteiro / static_cast<qint64>(f));
    // Dots go in from the right, at every third digit: "1234567" becomes "1234.567", then
    // "1.234.567". The loop stops at 0, so "123" gets no leading dot.
    for (qsizetype i = parte.size() - 3; i > 0; i -= 3) {
        parte.insert(i, u'.');
    }
    // The remainder loses its leading zeros as a number; padding restores them, so 5 thousandths
    // print as "005" and not "5".
    const QString decimais =
        QString::number(inteiro % static_cast<qint64>(f)).rightJustified(n, u'0');
    // The sign was dropped by `fabs` and comes back here, unless the amount rounds to zero:
    // -0.0004 with 3 decimals is "0,000", not "-0,000".
    return (v < 0 && inteiro != 0 ? QStringLiteral("-") : QString()) + parte + u',' + decimais;
}
// Takes the running share with the entity's own share already added. Both limits belong to the
// lower region: 80 is still A and 80.001 is B; 95 is still B and 95.001 is C.
QString regiao(double acumulado) {
    return acumulado > 95 ? QStringLiteral("C") : acumulado > 80 ? QStringLiteral("B") : QStringLiteral("A");
}

// One item row for `grava`, filled by position in the tests. `cancelado` and `status` have the
// same type, so swapping these two fields would still compile and would change what the rows mean.
// The defaults describe an item that counts.
struct Item {
    int produto;
    double quantidade;
    // The total is what a test states; `grava` derives the unit value from it.
    double total;
    const char* cancelado = "Não";
    const char* status = "Pendente";
    // An empty cost is not assigned to its parameter at all, which the tests keep apart from a
    // stored cost of 0.
    std::optional<double> preco_custo = std::nullopt;
    std::optional<double> custo_medio = std::nullopt;
};

// An order with its items, also filled by position: number, customer, date, items, status,
// partner.
struct Pedido {
    int numero;
    int cliente;  // 0: no customer
    QDate emissao;
    std::vector<Item> itens;
    const char* status = "Pendente";
    // 0 stands for no partner, in the same way as for the customer.
    int parceiro = 0;
};

// What a ranking must show for one entity, from the rows written.
struct Esperado {
    QString nome;
    double quantidade = 0;
    double total = 0;
    // This and the two fields below are results: callers of `classifica` hand over zeros and an
    // empty region, and it fills them in.
    double percentual = 0;
    double acumulado = 0;
    QString regiao;
};

// Ranks (largest total first) and classes the entities as the curve must: shares of the grand
// total rounded to `casas_percentual`, the running share rounded to 3 decimals.
std::vector<Esperado> classifica(std::vector<Esperado> e, int casas_percentual = 3) {
    // The list came in by value, so the caller's own list keeps its order, which the printout test
    // relies on. The stable sort leaves entities of equal total in the order handed in.
    std::stable_sort(e.begin(), e.end(), [](const Esperado& a, const Esperado& b) { return a.total > b.total; });
    double geral = 0;
    for (const Esperado& x : e) {
        geral += x.total;
    }
    double soma = 0;
    for (Esperado& x : e) {
        // A grand total of zero would divide by zero; every share is then 0, which puts every
        // entity in region A. The factor 100 / total is worked out first: regrouping the product
        // can change the last bit of the double and tip a rounding.
        x.percentual = geral == 0 ? 0 : casas(x.total * (100 / geral), casas_percentual);
        // The rounded shares are summed, not the exact ones. Three equal entities at 4 decimals
        // run 33.3333, 66.6666, 99.9999 and show as 33.333, 66.667, 100.000; at 3 decimals they
        // would end at 99.999.
        soma += x.percentual;
        // The rounding applies to the stored figure, while `soma` goes on unrounded, so it doesn't
        // pile up from row to row. The region is taken from the rounded figure: 80.0004 becomes
        // 80.000 and stays in A.
        x.acumulado = casas(soma, 3);
        x.regiao = regiao(x.acumulado);
    }
    return e;
}

// Shared ground of all the tests here: it writes the registers, turns `Item` and `Pedido` values
// into rows, and reads the window back as lists that can be compared with the `Esperado` figures.
class CurvaAbcPedidoTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base `SetUp` only leaves that function, so it has to be
        // asked for here before anything is written to the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Group, subgroup, suppliers and products are written in this order because each product
        // names subgroup 81 and a supplier, and the subgroup names group 71.
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, 'ALIMENTOS')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
                "VALUES (1, 81, 71, 'GRAOS')");
        pessoa(41, "FORNECEDOR A", "TIPO_FORNECEDOR");
        pessoa(42, "FORNECEDOR B", "TIPO_FORNECEDOR");
        pessoa(51, "PARCEIRO UM", "TIPO_CONVENIO");
        // Odd product codes belong to supplier 41 and even ones to 42. The test of the supplier
        // filter works out its expected rows from the same parity, so both have to change
        // together.
        for (int p = 501; p <= 509; ++p) {
            produto(p, "PRODUTO " + std::to_string(p), p % 2 ? 41 : 42);
        }
    }
    // `tipo` is the name of the column that marks the kind of person, not a value: it is set to
    // '2' and the other kinds are not mentioned. Without it the person is a customer.
    void pessoa(int codigo, const std::string& nome, const char* tipo = "TIPO_CLIENTE") {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, " + std::string(tipo) + ") VALUES (" +
                std::to_string(codigo) + ", '" + nome + "', '2')");
    }
    void produto(int codigo, const std::string& descricao, int fornecedor) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, FORNECEDOR) "
                "VALUES (1, " + std::to_string(codigo) + ", '" + descricao + "', 'UN', 81, " +
                std::to_string(fornecedor) + ")");
    }
    // Writes the order first and then its items, which carry the order's number.
    void grava(const Pedido& p) {
        db::Statement st(banco(), "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, STATUS, PARCEIRO, "
                                  "EMISSAO_CRIPTOGRAFADO) VALUES (1, :N, :C, :E, :S, :P, 'X')");
        st.param("N") = p.numero;
        // For customer 0 the parameter is left unassigned rather than set to 0, so the order has
        // no customer instead of a customer with code 0.
        if (p.cliente) {
            st.param("C") = p.cliente;
        }
        st.param("E") = p.emissao;
        // The source text is UTF-8 and "Orçamento" has a letter outside ASCII, so the conversion
        // has to be named.
        st.param("S") = QString::fromUtf8(p.status);
        if (p.parceiro) {
            st.param("P") = p.parceiro;
        }
        st.execute();
        // Items are numbered from 1 in the order of the list, so one product may appear in several
        // rows of the same order, as 502 and 505 do in the margin test.
        int seq = 0;
        for (const Item& i : p.itens) {
            db::Statement it(banco(), "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                                      "VALOR, TOTAL, ITEM_CANCELADO, STATUS, PRECO_CUSTO, CUSTO_MEDIO, DATA_INCLUSAO) "
                                      "VALUES (1, :N, :Q, :P, :QT, :V, :T, :IC, :S, :PC, :CM, :D)");
            it.param("N") = p.numero;
            // Items take the date of their order; the two dates never differ in these tests.
            it.param("D") = p.emissao;
            it.param("Q") = ++seq;
            it.param("P") = i.produto;
            it.param("QT") = i.quantidade;
            // The unit value follows from the total: 24 over 2 units is 12. A quantity of 0 would
            // divide by zero, so the value is then 0 and the total is stored as given.
            it.param("V") = i.quantidade == 0 ? 0.0 : i.total / i.quantidade;
            it.param("T") = i.total;
            it.param("IC") = QString::fromUtf8(i.cancelado);
            it.param("S") = QString::fromUtf8(i.status);
            if (i.preco_custo) {
                it.param("PC") = *i.preco_custo;
            }
            if (i.custo_medio) {
                it.param("CM") = *i.custo_medio;
            }
            it.execute();
        }
    }
    void grava(const std::vector<Pedido>& pedidos) {
        for (const Pedido& p : pedidos) {
            grava(p);
        }
    }
    // The cast to a reference throws `std::bad_cast` if the window is of another type, which ends
    // the test there instead of letting it read through a wrong pointer.
    static forms::JanelaRelatorio& janela(const std::unique_ptr<QDialog>& j) {
        return dynamic_cast<forms::JanelaRelatorio&>(*j);
    }
    // The rows of the result in the order shown: one field of each.
    static QStringList campo(const std::unique_ptr<QDialog>& j, const char* nome) {
        // Reads the result set under the grid by field name, so it also reaches fields whose grid
        // column a test doesn't know. The walk moves the window's own cursor, so it is put back on
        // the first row at the end.
        db::ClientDataSet& t = janela(j).tbtemp();
        QStringList v;
        for (t.first(); !t.eof(); t.next()) {
            v << t.fieldByName(nome).asString();
        }
        t.first();
        return v;
    }
    // Same walk as `campo`, but as numbers, for figures that hold more decimals than the grid
    // shows, such as a share of 33.3333.
    static std::vector<double> valores(const std::unique_ptr<QDialog>& j, const char* nome) {
        db::ClientDataSet& t = janela(j).tbtemp();
        std::vector<double> v;
        for (t.first(); !t.eof(); t.next()) {
            v.push_back(t.fieldByName(nome).asFloat());
        }
        t.first();
        return v;
    }
    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbtemp")); }
    // The span of months typed into the four lists.
    static void periodo(Driver& d, const char* mes_inicial, int ano_inicial, const char* mes_final, int ano_final) {
        // On a list that isn't editable, `setCurrentText` picks the entry with exactly this text
        // and does nothing if there is none, so months are given as the list spells them, "Março"
        // with its cedilla.
        d.controle<QComboBox>(QStringLiteral("cbmes_inicial"))->setCurrentText(QString::fromUtf8(mes_inicial));
        d.controle<QComboBox>(QStringLiteral("cbano_inicial"))->setCurrentText(QString::number(ano_inicial));
        d.controle<QComboBox>(QStringLiteral("cbmes_final"))->setCurrentText(QString::fromUtf8(mes_final));
        d.controle<QComboBox>(QStringLiteral("cbano_final"))->setCurrentText(QString::number(ano_final));
    }
    // The region labels: items, quantity and total of A, B, C and all, as the window shows them.
    static QStringList rotulos(Driver& d) {
        // Gives twelve texts: items, quantity and total of A, then of B, of C, and of everything.
        // `rotulosEsperados` builds its list in the same order, and the printout test picks
        // figures out of it by index.
        QStringList v;
        for (const char* r : {"a", "b", "c"}) {
            for (const char* c : {"itens", "quantidade", "total"}) {
                v << d.controle<QLabel>(QStringLiteral("lbl%1_regiao_%2").arg(QLatin1String(c), QLatin1String(r)))->text();
            }
        }
        // The labels of the grand total don't follow the naming pattern of the region labels, so
        // they are listed by name.
        for (const char* n : {"lbltotal_itens", "lbltotal_quantidade", "lbltotal_regiao"}) {
            v << d.controle<QLabel>(QLatin1String(n))->text();
        }
        return v;
    }
    // Expects entities already classed by `classifica`: a region that is neither "A" nor "B"
    // counts as C, an empty one included.
    static QStringList rotulosEsperados(const std::vector<Esperado>& e) {
        int itens[4] = {};
        double quantidades[4] = {};
        double totais[4] = {};
        for (const Esperado& x : e) {
            const int r = x.regiao == QLatin1String("A") ? 0 : x.regiao == QLatin1String("B") ? 1 : 2;
            // Each entity is added twice, to the slot of its region and to slot 3, which holds the
            // grand total.
            for (int k : {r, 3}) {
                ++itens[k];
                quantidades[k] += x.quantidade;
                totais[k] += x.total;
            }
        }
        QStringList v;
        for (int k = 0; k < 4; ++k) {
            // Region k begins at index 3 * k of the list: 0 for A, 3 for B, 6 for C, 9 for the
            // grand total.
            v << QString::number(itens[k]) << numero(quantidades[k], 3) << numero(totais[k], 2);
        }
        return v;
    }
};

// ---- classing ---------------------------------------------------------------------------

// Each case: the customers' order totals (one order each, one unit per 10,00); what the curve
// must show is worked out by `classifica`, and a few regions are named outright.
TEST_F(CurvaAbcPedidoTest, ClassingRanksSharesAndRegions) {
    struct Caso {
        const char* nome;
        // At most eight totals, since eight customers are registered below.
        std::vector<double> totais;
        std::vector<const char*> regioes;  // as the case names them, in ranking order
    };
    // Some cases traced: a lone entity already holds 100 % and falls in C. With 100, 50 and -30
    // the total is 120 and the running share goes 83.333, 125.000, 100.000, so B, C, C. With 50,
    // 30, 30 and 10 it goes 41.667, 66.667, 91.667, 100.000, so the two equal totals land in
    // different regions, A and B.
    const Caso casos[] = {
        {"one entity", {250}, {"C"}},
        {"first at 85 %", {850, 150}, {"B", "C"}},
        {"80,000 and 95,000", {80000, 15000, 5000}, {"A", "B", "C"}},
        {"80,001 and 95,001", {80001, 15000, 4999}, {"B", "C", "C"}},
        {"all zero", {0, 0}, {"A", "A"}},
        {"negative last", {100, 50, -30}, {"B", "C", "C"}},
        {"equal totals", {50, 30, 30, 10}, {"A", "A", "B", "C"}},
        {"empty", {}, {}},
    };
    // The customers are written once and stay for all the cases; between cases just the orders are
    // emptied.
    for (int c = 0; c < 8; ++c) {
        pessoa(101 + c, "CLIENTE " + std::to_string(101 + c));
    }
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Items go before the orders they point to.
        executa("DELETE FROM MOV_IT_PEDIDO_VENDA");
        executa("DELETE FROM MOV_PEDIDO_VENDA");
        std::vector<Esperado> linhas;
        for (std::size_t i = 0; i < caso.totais.size(); ++i) {
            // The customer's code also serves as the order number, which keeps both unique within
            // a case.
            const int cliente = 101 + static_cast<int>(i);
            // A total of 250 makes 25 units; the negative total makes a negative quantity, -3 for
            // -30, so the unit value remains 10.
            const double quantidade = caso.totais[i] / 10;
            grava(Pedido{cliente, cliente, QDate(2025, 3, 10), {{501, quantidade, caso.totais[i]}}});
            linhas.push_back({QStringLiteral("CLIENTE %1").arg(cliente), quantidade, caso.totais[i], 0, 0, QString()});
        }
        const std::vector<Esperado> e = classifica(linhas);

        // A new window for each case, so no rows or labels are carried over from the case before.
        auto j = criaTela(kPorCliente);
        Driver d(j.get());
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        QStringList posicoes, totais, percentuais, acumulados, regioes, nomes;
        for (std::size_t i = 0; i < e.size(); ++i) {
            posicoes << QString::number(i + 1);
            totais << numero(e[i].total, 2);
            percentuais << numero(e[i].percentual, 3);
            acumulados << numero(e[i].acumulado, 3);
            regioes << e[i].regiao;
            // The regions written by hand check `classifica` itself; without them a wrong limit in
            // `regiao` could agree with the same mistake in the window. Each case needs as many
            // regions as totals.
            EXPECT_EQ(e[i].regiao, QLatin1String(caso.regioes[i])) << i;
        }
        // Columns of the customer grid: 0 position, 2 name, 3 quantity, 4 total, 5 share, 6
        // running share.
        EXPECT_EQ(textosColuna(grade(d), 0), posicoes);
        EXPECT_EQ(textosColuna(grade(d), 4), totais);
        EXPECT_EQ(textosColuna(grade(d), 5), percentuais);
        EXPECT_EQ(textosColuna(grade(d), 6), acumulados);
        // The region is read from the result set rather than from a grid column.
        EXPECT_EQ(campo(j, "REGIAO"), regioes);
        EXPECT_EQ(rotulos(d), rotulosEsperados(e));
        // The zeros are spelled out here so that the empty case doesn't rest on `rotulosEsperados`
        // alone.
        if (e.empty()) {
            EXPECT_EQ(rotulos(d), (QStringList{"0", "0,000", "0,00", "0", "0,000", "0,00", "0", "0,000", "0,00", "0",
                                               "0,000", "0,00"}));
            // `comJanelas` gives the names of the windows opened during the action; an empty list
            // means that no preview came up and the message was the whole answer.
            const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(mensagens(), QStringList{kSemDados});
        }
    }
}

// Three products of equal value: each share stored with 4 decimals, the running share with 3.
TEST_F(CurvaAbcPedidoTest, ThreeEqualProductsShareFourDecimals) {
    pessoa(101, "CLIENTE 101");
    grava(Pedido{1, 101, QDate(2025, 3, 10), {{501, 1, 100}, {502, 1, 100}, {503, 1, 100}}});
    // Names stay empty because equal totals give no ranking to check; just the figures and regions
    // are compared.
    std::vector<Esperado> linhas(3);
    for (Esperado& x : linhas) {
        x.quantidade = 1;
        x.total = 100;
    }
    // Products are classed with shares of 4 decimals, where the customer curve uses the default 3.
    const std::vector<Esperado> e = classifica(linhas, 4);
    // Makes sure the expected side really has the fourth decimal before the window is compared
    // with it.
    ASSERT_EQ(e[0].percentual, 33.3333);

    auto j = criaTela(kPorProduto);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    std::vector<double> percentuais, acumulados;
    QStringList regioes;
    for (const Esperado& x : e) {
        percentuais.push_back(x.percentual);
        acumulados.push_back(x.acumulado);
        regioes << x.regiao;
    }
    // Compared as doubles with no tolerance, so the window has to store the share rounded to 4
    // decimals; the full third, 33.33333..., would not be equal.
    EXPECT_EQ(valores(j, "PERCENTUAL_VENDA"), percentuais);
    EXPECT_EQ(valores(j, "PERCENTUAL_ACUMULADO"), acumulados);
    // 33.333 and 66.667 are in A and 100.000 is in C: the running share jumps over B, so the
    // region is empty although three products are listed.
    EXPECT_EQ(regioes, (QStringList{"A", "A", "C"}));
    EXPECT_EQ(campo(j, "REGIAO"), regioes);
    // Column 8 of the product grid is the running share.
    EXPECT_EQ(textosColuna(grade(d), 8), (QStringList{"33,333", "66,667", "100,000"}));
}

// ---- period -----------------------------------------------------------------------------

// March 2023 to May 2025 takes 2023 from March, all of 2024 and 2025 up to May; the filter band
// says the span. January to December of one year takes that year alone.
TEST_F(CurvaAbcPedidoTest, SpanOfMonthsOnTheOrderDate) {
    struct Dia {
        QDate emissao;
        bool em_2023_2025;
        bool em_2024;
    };
    // The days sit on the edges of the spans. 31 December 2023 and 1 January 2024 lie inside the
    // long span although their months are outside March to May, so a filter that compared months
    // without regard to the year would drop them. July 2022 has the year outside.
    const Dia dias[] = {{QDate(2023, 2, 28), false, false}, {QDate(2023, 3, 1), true, false},
                        {QDate(2023, 12, 31), true, false}, {QDate(2024, 1, 1), true, true},
                        {QDate(2024, 12, 31), true, true},  {QDate(2025, 5, 31), true, false},
                        {QDate(2025, 6, 1), false, false},  {QDate(2022, 7, 1), false, false}};
    QStringList entre, de2024;
    int n = 0;
    for (const Dia& dia : dias) {
        ++n;
        pessoa(100 + n, "CLIENTE " + std::to_string(100 + n));
        // Larger totals later: the ranking follows the dates.
        grava(Pedido{n, 100 + n, dia.emissao, {{501, 1, 100.0 * n}}});
        // Totals grow with n, so the latest day ranks first; prepending builds the expected names
        // in ranking order. The long span ends up as customers 106, 105, 104, 103, 102.
        if (dia.em_2023_2025) {
            entre.prepend(QStringLiteral("CLIENTE %1").arg(100 + n));
        }
        if (dia.em_2024) {
            de2024.prepend(QStringLiteral("CLIENTE %1").arg(100 + n));
        }
    }
    auto j = criaTela(kPorCliente);
    Driver d(j.get());
    // The box is ticked once and stays so: the second span below is set in the same window without
    // another click.
    d.clica(QStringLiteral("cbfiltrar_data_venda"));
    periodo(d, "Março", 2023, "Maio", 2025);
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(textosColuna(grade(d), 2), entre);
    // Printed after "Filtrar", so the band has to tell the span the rows were filtered by.
    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Opções de Filtro ==>"), QStringLiteral("Data do Pedido ==>"),
                                      QStringLiteral("Março de 2023 à Maio de 2025")})))
        << texto.toStdString();

    periodo(d, "Janeiro", 2024, "Dezembro", 2024);
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(textosColuna(grade(d), 2), de2024);
    std::map<std::string, db::Value> parametros;
    // Asks the condition builder directly for the case of equal years: one equality on the year
    // and a range of months, in place of the two-year form.
    EXPECT_EQ(forms::monta_condicao_periodo(QStringLiteral("P.EMISSAO"), 1, 2024, 12, 2024, "DATA_VENDA", parametros),
              QStringLiteral("  AND EXTRACT(YEAR FROM P.EMISSAO) = :DATA_VENDA_ANO_INICIAL  AND EXTRACT(MONTH FROM "
                             "P.EMISSAO) BETWEEN :DATA_VENDA_MES_INICIAL AND :DATA_VENDA_MES_FINAL"));
    // The text names no parameter for the final year, so none may be left in the map that goes
    // with it.
    EXPECT_EQ(parametros.count("DATA_VENDA_ANO_FINAL"), 0u);
    EXPECT_EQ(parametros.at("DATA_VENDA_ANO_INICIAL").asInteger(), 2024);
}

// A span or a product filter the window cannot use stops "Filtrar" with its message, the
// focus on the entry to mend, the last result kept.
TEST_F(CurvaAbcPedidoTest, RefusedFiltersKeepTheResult) {
    pessoa(101, "CLIENTE 101");
    // A single order of 100,00 makes the kept result easy to recognise: one row with that total in
    // either window.
    grava(Pedido{1, 101, QDate(2024, 3, 10), {{501, 1, 100}}});
    // `prepara` brings the window to the refused state, and `foco` names the control that must
    // have the focus after the message.
    struct Caso {
        std::function<void(Driver&)> prepara;
        QString mensagem;
        QString foco;
    };
    // The first span has its months in order and its years reversed; the second has equal years,
    // so there the months decide. The other three tick a filter and leave its code empty.
    const Caso casos[] = {
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_data_venda"));
             periodo(d, "Janeiro", 2025, "Dezembro", 2024);
         },
         QStringLiteral("Atenção: O Ano Inicial não pode ser Maior que o Ano Final. Verifique..."),
         QStringLiteral("cbano_inicial")},
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_data_venda"));
             periodo(d, "Junho", 2024, "Maio", 2024);
         },
         QStringLiteral("Atenção: O Mês Inicial não pode ser Maior que o Mês Final. Verifique..."),
         QStringLiteral("cbmes_inicial")},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_grupo_produto")); },
         QStringLiteral("Atenção: Grupo do Produto não Informado. Preencha o Campo para Continuar..."),
         QStringLiteral("edtgrupo_produto")},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_parceiro")); },
         QStringLiteral("Atenção: Parceiro não Informado. Preencha o Campo para Continuar..."),
         QStringLiteral("edtparceiro")},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_fornecedor")); },
         QStringLiteral("Atenção: Fornecedor do Produto não Informado. Preencha o Campo para Continuar..."),
         QStringLiteral("edtfornecedor")},
    };
    // The column of "Total" in each window.
    for (const auto& [tela, coluna] : {std::pair{kPorCliente, 4}, std::pair{kPorProduto, 6}}) {
        // One window serves all the cases, so each case has to undo the state left by the one
        // before.
        auto j = criaTela(tela);
        Driver d(j.get());
        for (const Caso& c : casos) {
            SCOPED_TRACE((tela + QStringLiteral(" ") + c.mensagem).toStdString());
            // The cases tick their boxes with a click, which toggles. The second span relies on
            // "Limpar" having unticked the date box of the first, or its click would switch the
            // filter off.
            d.clica(QStringLiteral("btnlimpar"));
            d.clica(QStringLiteral("btnfiltrar"));
            // The row must be there before the refused filter is tried; without it the last check
            // would say nothing about a result being kept.
            ASSERT_EQ(textosColuna(grade(d), coluna), QStringList{QStringLiteral("100,00")});
            c.prepara(d);
            d.clica(QStringLiteral("btnfiltrar"));
            EXPECT_EQ(mensagens(), QStringList{c.mensagem});
            EXPECT_EQ(d.focado(), c.foco);
            // The same row as before the refusal: "Filtrar" neither emptied the grid nor ran the
            // query with half a filter.
            EXPECT_EQ(textosColuna(grade(d), coluna), QStringList{QStringLiteral("100,00")});
        }
    }
}

// ---- which orders and items count -------------------------------------------------------

// Orders "Pendente", "Orçamento" and "Aprovado" count; a cancelled order, a cancelled item and
// an item of status "Cancelado" do not; a customer whose items are all cancelled is not listed.
// The consumer (customer 1) and orders without a customer only with the box ticked, the latter
// as one row with no code. The supplier filter keeps that supplier's items, the partner filter
// that partner's orders.
TEST_F(CurvaAbcPedidoTest, LiveOrdersAndItemsCountThroughTheFilters) {
    pessoa(101, "ANA");
    pessoa(102, "BRUNO");
    pessoa(103, "CARLA");
    const QDate dia(2025, 3, 10);
    // What is left by hand: ANA 200 + 50 + 30 = 280 with 4 units, BRUNO 300 with 3, CARLA nothing,
    // the consumer 40, and the two orders without a customer 20 + 10 = 30. Ranked without the
    // consumer: BRUNO, ANA.
    const std::vector<Pedido> pedidos = {
        {1, 101, dia, {{501, 2, 200}, {502, 1, 50}}, "Pendente", 51},
        {2, 101, dia, {{503, 1, 30}, {504, 5, 500, "Sim"}}, "Orçamento"},
        {3, 102, dia, {{501, 3, 300}, {502, 4, 400, "Não", "Cancelado"}}, "Aprovado"},
        {4, 102, dia, {{501, 9, 900}}, "Cancelado"},
        {5, 103, dia, {{501, 7, 700, "Sim"}, {503, 7, 700, "Não", "Cancelado"}}},
        {6, 1, dia, {{501, 1, 40}}},
        {7, 0, dia, {{502, 1, 20}}},
        {8, 0, dia, {{503, 1, 10}}},
    };
    grava(pedidos);
    // Live items by customer, worked out from the orders: name -> (quantity, total), with the
    // product's supplier (odd codes 41) and the partner.
    struct Linha {
        // Empty for the orders without a customer, as their name is in the grid.
        QString nome;
        int cliente;
        int fornecedor;
        int parceiro;
        double quantidade;
        double total;
    };
    std::vector<Linha> vivas;
    for (const Pedido& p : pedidos) {
        // Comparing the status as Latin-1 is enough here because the word looked for is plain
        // ASCII; "Orçamento" merely has to be unequal to it.
        if (QLatin1String(p.status) == QLatin1String("Cancelado")) {
            continue;
        }
        for (const Item& i : p.itens) {
            // Two separate marks take an item out, and either one is enough. "Não" is outside
            // ASCII, hence the UTF-8 conversion for this field.
            if (QString::fromUtf8(i.cancelado) != QStringLiteral("Não") ||
                QLatin1String(i.status) == QLatin1String("Cancelado")) {
                continue;
            }
            const QString nome = p.cliente == 1   ? QStringLiteral("CONSUMIDOR")
                                 : p.cliente == 0 ? QString()
                                                  : QString::fromUtf8(p.cliente == 101   ? "ANA"
                                                                      : p.cliente == 102 ? "BRUNO"
                                                                                         : "CARLA");
            // The supplier is worked out from the parity of the product code, as `SetUp`
            // registered it.
            vivas.push_back({nome, p.cliente, i.produto % 2 ? 41 : 42, p.parceiro, i.quantidade, i.total});
        }
    }
    // Applies the filters to the live items and adds them up by customer; 0 for supplier or
    // partner means no filter. Supplier 42 with the consumer leaves ANA 50 and the row without a
    // customer 20, as the consumer bought a product of supplier 41.
    const auto espera = [&](bool consumidor, int fornecedor, int parceiro) {
        // Keyed by the customer's code, so both orders of customer 0 fall into one entry, which is
        // the single row expected from the window.
        std::map<int, Esperado> porCliente;
        for (const Linha& l : vivas) {
            if ((!consumidor && (l.cliente == 0 || l.cliente == 1)) || (fornecedor && l.fornecedor != fornecedor) ||
                (parceiro && l.parceiro != parceiro)) {
                continue;
            }
            Esperado& e = porCliente[l.cliente];
            e.nome = l.nome;
            e.quantidade += l.quantidade;
            e.total += l.total;
        }
        std::vector<Esperado> v;
        for (const auto& [c, e] : porCliente) {
            v.push_back(e);
        }
        return classifica(v);
    };
    // Ends with customer 1 under this name whether or not the register already had that code; a
    // plain insert would depend on it.
    executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (1, 'CONSUMIDOR') MATCHING (CADASTRO)");

    struct Caso {
        const char* nome;
        bool consumidor;
        int fornecedor;
        int parceiro;
    };
    const Caso casos[] = {{"live orders", false, 0, 0},
                          {"with the consumer", true, 0, 0},
                          {"supplier 41", false, 41, 0},
                          {"supplier 42 with the consumer", true, 42, 0},
                          {"partner 51", false, 0, 51}};
    // The same window runs through all the cases, each starting with "Limpar".
    auto j = criaTela(kPorCliente);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        // The click ticks the box only if it was clear. The cases alternate between with and
        // without the consumer, so they count on "Limpar" clearing this box in the customer
        // window; the product window, tested below, leaves it as it was.
        if (c.consumidor) {
            d.clica(QStringLiteral("cblistar_cliente_venda_a_consumidor"));
        }
        if (c.fornecedor) {
            d.clica(QStringLiteral("cbfiltrar_fornecedor"));
            d.digita(QStringLiteral("edtfornecedor"), QString::number(c.fornecedor));
            // The code is looked up when the field loses the focus, so the focus is moved to the
            // grid before the name is read.
            d.foca(QStringLiteral("dbtemp"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")),
                      c.fornecedor == 41 ? QStringLiteral("FORNECEDOR A") : QStringLiteral("FORNECEDOR B"));
        }
        if (c.parceiro) {
            d.clica(QStringLiteral("cbfiltrar_parceiro"));
            d.digita(QStringLiteral("edtparceiro"), QString::number(c.parceiro));
            d.foca(QStringLiteral("dbtemp"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_parceiro")), QStringLiteral("PARCEIRO UM"));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        // The expected rows come from the same three values that set the window's filters.
        const std::vector<Esperado> e = espera(c.consumidor, c.fornecedor, c.parceiro);
        QStringList nomes, quantidades, totais;
        for (const Esperado& x : e) {
            nomes << x.nome;
            quantidades << numero(x.quantidade, 3);
            totais << numero(x.total, 2);
        }
        EXPECT_EQ(textosColuna(grade(d), 2), nomes);
        EXPECT_EQ(textosColuna(grade(d), 3), quantidades);
        EXPECT_EQ(textosColuna(grade(d), 4), totais);
        // CARLA has items on an order that is not cancelled, but none that counts; the grid equals
        // this list, so it has no row for her, not even one of zeros.
        EXPECT_FALSE(nomes.contains(QStringLiteral("CARLA")));
        // Orders without a customer: one row, its code empty.
        EXPECT_EQ(campo(j, "CLIENTE").count(QString()), c.consumidor ? 1 : 0);
    }
    // A supplier code that is no supplier is emptied on leaving; "Filtrar" then asks for one.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    // 101 is ANA, a registered person but not a supplier, so existence of the code alone is not
    // enough to keep it.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("101"));
    d.foca(QStringLiteral("dbtemp"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString());
    EXPECT_TRUE(mensagens().isEmpty());
    // The lookup lists suppliers; its answer is checked like a typed code.
    const struct {
        // 51 is the partner, a person the supplier field has to refuse.
        int resposta;
        const char* codigo;
        const char* nome;
    } consultas[] = {{42, "42", "FORNECEDOR B"}, {51, "", ""}};
    for (const auto& c : consultas) {
        SCOPED_TRACE(c.resposta);
        // Both flags are set to the opposite of what is expected, so the checks below prove that
        // opening the lookup changed them.
        consulta_fornecedores = false;
        consulta_clientes = true;
        // Takes the place of the people lookup, answers with the given code and counts how often
        // it was opened. It is made anew in each round, so the count starts over.
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), c.resposta);
        d.foca(QStringLiteral("edtfornecedor"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_TRUE(consulta_fornecedores);
        EXPECT_FALSE(consulta_clientes);
        // In the second round the field still holds 42 from the first, so finding it empty shows
        // that the answer 51 was taken and refused, not merely ignored.
        EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")), QLatin1String(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QLatin1String(c.nome));
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

// ---- by product -------------------------------------------------------------------------

// The average price is the stored total over the stored quantity; "% Lucro" is its margin over
// the last cost, or over the average cost when that box is ticked; the costs are plain means of
// the item rows; no cost, no margin.
TEST_F(CurvaAbcPedidoTest, ProductsShowAveragePriceAndMarginOverTheChosenCost) {
    pessoa(101, "ANA");
    const QDate dia(2025, 3, 10);
    grava(Pedido{1, 101, dia,
                 {// 12,00 on average, last cost 10,00, average cost 15,00.
                  {501, 2, 24, "Não", "Pendente", 10.0, 15.0},
                  // Costs 10 and 20 on two rows of different quantities: 15 both.
                  {502, 1, 18, "Não", "Pendente", 10.0, 10.0},
                  {502, 9, 162, "Não", "Pendente", 20.0, 20.0},
                  // No cost at all, and a cost of 0.
                  {503, 1, 50},
                  {504, 1, 40, "Não", "Pendente", 0.0, 0.0},
                  // Quantities summing to nothing.
                  {505, 1, 5, "Não", "Pendente", 8.0, 8.0},
                  {505, -1, 3, "Não", "Pendente", 8.0, 8.0}}});
    // One product with its sums and both cost means, in code order; `espera` does the ranking.
    struct Produto {
        int codigo;
        double quantidade;
        double total;
        double ultimo;
        double medio;
    };
    // Worked out from the items above.
    const Produto produtos[] = {{501, 2, 24, 10, 15},
                                {502, 10, 180, (10 + 20) / 2.0, (10 + 20) / 2.0},
                                {503, 1, 50, 0, 0},
                                {504, 1, 40, 0, 0},
                                {505, 0, 8, 8, 8}};
    // Gives code, average price and margin as shown, largest total first. The total travels along
    // for the sort alone and is dropped afterwards.
    const auto espera = [&](bool medio) {
        std::vector<std::pair<double, QStringList>> linhas;
        for (const Produto& p : produtos) {
            // Product 505 has 1 and -1 units, so its quantity is 0; the price is then 0 instead of
            // a division by zero.
            const double preco = p.quantidade == 0 ? 0 : casas(p.total / p.quantidade, 2);
            const double custo = medio ? p.medio : p.ultimo;
            // The margin is over the cost, not the price: (12 - 10) / 10 is 20 %. Product 502
            // sells at 18 with a plain mean cost of 15, so 20 %; a mean weighted by quantity would
            // be 19 and give a loss. The price enters already rounded to 2 decimals.
            const double lucro = custo == 0 ? 0 : casas((preco - custo) / custo * 100, 2);
            linhas.push_back({p.total, {QString::number(p.codigo), numero(preco, 2), numero(lucro, 2)}});
        }
        std::stable_sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<QStringList> v;
        for (const auto& l : linhas) {
            v.push_back(l.second);
        }
        return v;
    };
    // The named figures, before the window is asked.
    ASSERT_EQ(espera(false)[3], (QStringList{"501", "12,00", "20,00"}));
    // Index 3 is product 501, since the totals rank 180, 50, 40, 24, 8. Over the average cost the
    // margin is (12 - 15) / 15, so -20 %.
    ASSERT_EQ(espera(true)[3], (QStringList{"501", "12,00", "-20,00"}));
    // A price of 0 against a cost of 8 gives -100 %: the quantity of zero does not blank the
    // margin, which happens just for a cost of 0.
    ASSERT_EQ(espera(false).back(), (QStringList{"505", "0,00", "-100,00"}));

    auto j = criaTela(kPorProduto);
    Driver d(j.get());
    auto* ultimo = d.controle<QCheckBox>(QStringLiteral("cbcalcular_ultimo_custo"));
    auto* medio = d.controle<QCheckBox>(QStringLiteral("cbcalcular_custo_medio"));
    // The last cost is chosen when the window opens, which the first case uses without a click.
    EXPECT_TRUE(ultimo->isChecked());
    EXPECT_FALSE(medio->isChecked());
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        bool ultimo;
        bool medio;
    };
    // The cases run in order in one window, each from the boxes left by the one before. Ticking
    // one cost unticks the other, but clicking the ticked one leaves both clear, and the margin is
    // then over the last cost.
    const Caso casos[] = {{"last cost", {}, true, false},
                          {"average cost", {"cbcalcular_custo_medio"}, false, true},
                          {"back to the last", {"cbcalcular_ultimo_custo"}, true, false},
                          {"both clear", {"cbcalcular_ultimo_custo"}, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* clique : c.cliques) {
            d.clica(QLatin1String(clique));
        }
        EXPECT_EQ(ultimo->isChecked(), c.ultimo);
        EXPECT_EQ(medio->isChecked(), c.medio);
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        // Just the average cost box decides the expected margin, so "last cost" and "both clear"
        // expect the same figures.
        const std::vector<QStringList> e = espera(c.medio);
        QStringList codigos, precos, lucros;
        for (const QStringList& l : e) {
            codigos << l[0];
            precos << l[1];
            lucros << l[2];
        }
        // In the product grid column 1 is the code, 5 the average price and 9 the margin.
        EXPECT_EQ(textosColuna(grade(d), 1), codigos);
        EXPECT_EQ(textosColuna(grade(d), 5), precos);
        EXPECT_EQ(textosColuna(grade(d), 9), lucros);
    }
    // Product 502, ranked first.
    EXPECT_EQ(valores(j, "TOTAL_PRECO_CUSTO")[0], 15);
    // The field holds the mean of the item rows, 15, and not the sum of 10 and 20.
    EXPECT_EQ(valores(j, "TOTAL_CUSTO_MEDIO")[0], 15);

    // The printout: each product with its unit, average price, share (4 decimals kept, 3
    // printed), margin over the last cost and region, in ranking order.
    std::vector<Esperado> linhas;
    for (const Produto& p : produtos) {
        linhas.push_back({QString::number(p.codigo), p.quantidade, p.total, 0, 0, QString()});
    }
    // Shares and regions come from here, prices and margins from `espera`; both rank the same
    // products by total, so their rows can be read side by side.
    const std::vector<Esperado> classes = classifica(linhas, 4);
    // Both boxes are still clear from the last case, so the printout has the margin over the last
    // cost.
    const std::vector<QStringList> e = espera(false);
    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    EXPECT_TRUE(texto.contains(linha_impressa({"Posição", "Produto", "Descrição do Produto", "UN", "Quantidade", "Pre. Médio",
                                      "Total", "% Venda", "% Lucro", "Reg."})))
        << texto.toStdString();
    // Lower than any position in the text, so the first line found passes the order check.
    qsizetype anterior = -1;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const Esperado& c = classes[i];
        // Stops the test if the two rankings disagree, as every line below mixes figures from both
        // under one index.
        ASSERT_EQ(e[i][0], c.nome);
        const auto m = linha_impressa({QString::number(i + 1), c.nome, QStringLiteral("PRODUTO ") + c.nome, QStringLiteral("UN"),
                              numero(c.quantidade, 3), e[i][1], numero(c.total, 2), numero(c.percentual, 3), e[i][2],
                              c.regiao})
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << c.nome.toStdString() << "\n" << texto.toStdString();
        // Each line must start after the one before, which proves the order and not just the
        // presence. A line that isn't found has start -1 and fails here too.
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
    }

    // "Limpar" goes back to the last cost and leaves the consumer box as it was.
    d.clica(QStringLiteral("cbcalcular_custo_medio"));
    d.clica(QStringLiteral("cblistar_cliente_venda_a_consumidor"));
    // The average cost is ticked and the consumer box was clear until now, so all three checks
    // below start from a state other than the opening one.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(ultimo->isChecked());
    EXPECT_FALSE(medio->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_cliente_venda_a_consumidor"))->isChecked());
}

// ---- grid and printout ------------------------------------------------------------------

class GradeCurvaAbcTest : public CurvaAbcPedidoTest {
protected:
    // Ranked: Jonas (mixed case), JOSE, JOAO, then the rest down to region C.
    void SetUp() override {
        // Runs the whole setup of the parent class first, since the orders below need product 501
        // and the helpers need the database.
        CurvaAbcPedidoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The totals add up to 10000, so the running share goes 50, 80, 90, 95, 98, 100: two
        // customers in each region, with JOSE and ANA exactly on the limits of A and B.
        const std::vector<std::pair<const char*, double>> clientes = {
            {"Jonas Lima", 5000}, {"JOSE", 3000}, {"JOAO", 1000}, {"ANA", 500}, {"BIA", 300}, {"CAIO", 200}};
        int n = 100;
        for (const auto& [nome, total] : clientes) {
            // Codes run from 101 in the order of the list; the printout test works the code out
            // again from that place.
            ++n;
            pessoa(n, nome);
            grava(Pedido{n, n, QDate(2025, 3, 10), {{501, total / 100, total}}});
            linhas.push_back({QString::fromUtf8(nome), total / 100, total, 0, 0, QString()});
        }
        esperado = classifica(linhas);
    }
    // In the order written, before ranking; a customer's index here plus 101 is the code.
    std::vector<Esperado> linhas;
    // The same customers ranked and classed, row by row as the grid must show them.
    std::vector<Esperado> esperado;
};

// Each row's font is black in region A, blue in B and red in C.
TEST_F(GradeCurvaAbcTest, RowColourFollowsTheRegion) {
    auto j = criaTela(kPorCliente);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const QAbstractItemModel* modelo = grade(d)->model();
    // The rows are used below as indexes into `esperado`, so a different count has to stop the
    // test first.
    ASSERT_EQ(modelo->rowCount(), static_cast<int>(esperado.size()));
    std::set<QString> regioes;
    for (int r = 0; r < modelo->rowCount(); ++r) {
        const QColor cor = esperado[static_cast<std::size_t>(r)].regiao == QLatin1String("A")   ? QColor(Qt::black)
                           : esperado[static_cast<std::size_t>(r)].regiao == QLatin1String("B") ? QColor(Qt::blue)
                                                                                                : QColor(Qt::red);
        regioes.insert(esperado[static_cast<std::size_t>(r)].regiao);
        // Every column is asked, so a colour given to just some cells of the row would fail.
        for (int c = 0; c < modelo->columnCount(); ++c) {
            EXPECT_EQ(modelo->data(modelo->index(r, c), Qt::ForegroundRole).value<QColor>(), cor) << r << " " << c;
        }
    }
    // Makes sure all three colours were really put to the test, should the totals in `SetUp`
    // change.
    EXPECT_EQ(regioes.size(), 3u);
}

// F12 asks for a name and moves to the first row, in the order shown, whose name begins with it,
// case counting; no such row leaves the cursor where it was.
TEST_F(GradeCurvaAbcTest, F12FindsTheFirstNameBeginningWithTheText) {
    auto j = criaTela(kPorCliente);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    // The window's own result set: the search moves its cursor, and the name on the current row
    // tells where it stopped.
    db::ClientDataSet& t = janela(j).tbtemp();
    // Presses F12 with the focus on the grid, fills in the search window that opens and gives back
    // the name under the cursor afterwards.
    const auto procura = [&](const QString& texto) {
        d.foca(QStringLiteral("dbtemp"));
        const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F12); },
                                               {[&](Driver& p) {
                                                   // The label says which field is searched, checked
                                                   // before anything is typed.
                                                   EXPECT_EQ(p.controle<QLabel>(QStringLiteral("lbldescricao_campo"))->text(),
                                                             QStringLiteral("Nome do Cliente"));
                                                   p.digita(QStringLiteral("edtprocura"), texto);
                                                   p.clica(QStringLiteral("btnok"));
                                               }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmConsulta")});
        return t.fieldByName("NOME_CLIENTE").asString();
    };
    // The first name beginning with "JO" exactly: not "Jonas Lima", ranked above.
    QString primeiro;
    for (const Esperado& e : esperado) {
        // `startsWith` minds the case by default, so "Jonas Lima" does not match "JO". The test
        // for empty keeps the first match when JOAO matches too.
        if (primeiro.isEmpty() && e.nome.startsWith(QStringLiteral("JO"))) {
            primeiro = e.nome;
        }
    }
    ASSERT_EQ(primeiro, QStringLiteral("JOSE"));
    EXPECT_EQ(procura(QStringLiteral("JO")), primeiro);
    // The cursor stands on JOSE, the second row, so a search that failed by going back to the top
    // would be noticed.
    EXPECT_EQ(procura(QStringLiteral("XY")), primeiro);
    EXPECT_TRUE(mensagens().isEmpty());
}

// The printout: detail lines in ranking order with the region, the sums of quantity and total,
// and the three region boxes with the window's figures.
TEST_F(GradeCurvaAbcTest, PrintoutListsTheRankingAndTheRegions) {
    auto j = criaTela(kPorCliente);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    // With no text at all every check below would fail, so the test stops here with one clear
    // failure.
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Curva Abc das Vendas por Cliente")));
    EXPECT_TRUE(texto.contains(linha_impressa({"Posição", "Cliente", "Nome do Cliente", "Quantidade", "Total", "% Venda",
                                      "Reg."})))
        << texto.toStdString();
    qsizetype anterior = -1;
    double quantidade = 0;
    double total = 0;
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        const Esperado& e = esperado[i];
        // The code isn't kept in `Esperado`; it is found again as 101 plus the customer's place in
        // `linhas`, which works because the names differ.
        const auto m = linha_impressa({QString::number(i + 1), QString::number(101 + static_cast<int>(
                                                          std::find_if(linhas.begin(), linhas.end(),
                                                                       [&](const Esperado& l) { return l.nome == e.nome; }) -
                                                          linhas.begin())),
                              e.nome, numero(e.quantidade, 3), numero(e.total, 2), numero(e.percentual, 3), e.regiao})
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << e.nome.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
        // The sums are built from the detail lines just checked, so the total line is held against
        // the rows of the same printout: 100,000 units and 10.000,00.
        quantidade += e.quantidade;
        total += e.total;
    }
    EXPECT_TRUE(texto.contains(linha_impressa({"T.O.T.A.L.  G.E.R.A.L. ==>", numero(quantidade, 3), numero(total, 2)})))
        << texto.toStdString();
    // The printed limits are the ones `regiao` applies, in steps of a thousandth, the precision of
    // the running share.
    EXPECT_TRUE(texto.contains(linha_impressa({"Região A 0,000 %  à  80,000 %", "Região B 80,001 %  à  95,000 %",
                                      "Região C 95,001 %  à  100,000 %"})))
        << texto.toStdString();
    // Nine of the twelve figures are printed in the boxes; the last three, the grand total, are
    // compared with the window's labels at the end.
    const QStringList r = rotulosEsperados(esperado);
    const char* rotulo[] = {"Itens ==>", "Quantidade ==>", "Total ==>"};
    // The three boxes stand side by side, so one printed line holds the same figure for A, B and
    // C, three places apart in the list. For "Total ==>" that is 8.000,00, 1.500,00 and 500,00.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(texto.contains(linha_impressa({QLatin1String(rotulo[i]), r[i], QLatin1String(rotulo[i]), r[3 + i],
                                          QLatin1String(rotulo[i]), r[6 + i]})))
            << rotulo[i] << "\n" << texto.toStdString();
    }
    // The window's labels say the same.
    EXPECT_EQ(rotulos(d), r);
}

}  // namespace curva_abc_pedido_teste
}  // namespace zx::test

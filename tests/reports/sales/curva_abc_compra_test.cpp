// Suppliers ranked by what was bought from them, through the window: the purchase value (the
// items' totals) or the cost value (plus the apportioned freight, freight bill, expenses, IPI and
// tax substitution, less the apportioned discounts), with shares, cumulative shares and regions;
// the invoices that do not count; the span of months on the receiving date and the product
// filters; the printout read from its PDF. The expected rows are worked out here from the
// invoices written.

#include "app/registro_telas.h"
#include "relatorio_vendas_teste.h"
#include "support/janela_teste.h"

#include "platform/db/statement.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zx::test {
// Named, not anonymous: the sales report tests are built in unity batches.
namespace curva_abc_compra {

// Key under which the screen is opened through `criaTela`; each test below builds its own window
// from it.
const QString kTela = QStringLiteral("frmrel_curva_abc_compra_por_fornecedor");

// Text of a figure as the grid, the labels and the print are expected to show it: Brazilian
// grouping and decimal comma with a fixed number of decimals, so 5000 with 2 decimals reads
// "5.000,00" and 2.5 with 3 reads "2,500".
QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}
double arredonda(double v, int casas) {
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// An item with its apportioned amounts per unit.
struct ItemCompra {
    // Items are written as positional lists, so the field order is part of the data: moving a
    // field would silently shift amounts such as the seventh per-unit discount into another
    // column.
    double quantidade;
    // Amount for the whole item, unlike the apportioned fields below, which are per unit and get
    // multiplied by the quantity.
    double total;
    int produto = 0;
    double frete = 0, conhecimento = 0, despesa = 0, ipi = 0, substituicao = 0;
    double desconto_produto = 0, desconto_nota = 0;
    // Cost value of the item: the total plus the per-unit additions and minus the per-unit
    // discounts, each times the quantity. The first item of invoice 1004 gives 600 + 10 × 6 − 10 ×
    // 1.8 = 642 and the second 400 + 40 − 12 = 428, hence 1070 for supplier 53.
    double custo() const {
        return total + quantidade * (frete + conhecimento + despesa + ipi + substituicao) -
               quantidade * (desconto_produto + desconto_nota);
    }
};

// One purchase invoice with its items, used both to write the rows and to work out the expected
// ranking, so the two cannot drift apart.
struct NotaCompra {
    int numero;
    int fornecedor;
    QDate recebimento;
    std::vector<ItemCompra> itens;
    // The defaults for status, nature and company are the ones that count in the ranking. An
    // invoice meant to be ignored overrides one of them, as those in `notasFora` do.
    const char* status = "Lançada";
    const char* natureza = "1102";
    int empresa = 1;
};

struct Fornecedor {
    int codigo;
    const char* nome;
    int tipo;  // 0: none
};

// The types refer to the rows written in `SetUp`: 7 is flagged as bought for resale and 8 is not.
// The seven suppliers of type 7 can be ranked; 61 and 62 exist to be left out, one for its type
// and the other for having none.
const Fornecedor kFornecedores[] = {
    {51, "ALFA DISTRIBUIDORA", 7}, {52, "BETA ATACADO", 7},   {53, "GAMA COMERCIO", 7},
    {54, "DELTA SUPRIMENTOS", 7},  {55, "EPSILON LTDA", 7},   {56, "ZETA MATERIAIS", 7},
    {57, "ETA SEM ITENS", 7},      {61, "OMEGA SERVICOS", 8}, {62, "SEM TIPO LTDA", 0},
};

// Lies inside the March to May 2025 span chosen by the printout test, so that period drops none of
// the counted invoices.
const QDate kAbril(2025, 4, 15);

// What counts, and what would change every line if it were counted.
std::vector<NotaCompra> notasContadas() {
    // By purchase value the totals are 5000 for 51, 4500 for 52, 1000 for 53, 300 each for 54 and
    // 55, 100 for 56 and 0 for 57, 11200 in all. By cost value 51 falls to 4200, 52 rises to 5300
    // and 53 to 1070, 11270 in all, so the first two places swap. Changing an amount here can undo
    // that swap, which the first test relies on.
    return {
        // A larger purchase than BETA's, a smaller cost: its product discounts.
        {1001,
         51,
         kAbril,
         {{10, 2000, 701, 0, 0, 0, 0, 0, 50}, {20, 2000, 702, 0, 0, 0, 0, 0, 10}}},
        {1002, 51, kAbril, {{5, 1000, 701, 0, 0, 0, 0, 0, 20}}},
        {1003, 52, kAbril, {{10, 4500, 702, 30, 10, 5, 20, 15}}},
        // Items of 1.000,00 with 100,00 of freight and 30,00 of invoice discount.
        {1004,
         53,
         kAbril,
         {{10, 600, 701, 6, 0, 0, 0, 0, 0, 1.8}, {4, 400, 702, 10, 0, 0, 0, 0, 0, 3}}},
        // Equal values: the higher code written first.
        {1005, 55, kAbril, {{2, 300, 701}}},
        {1006, 54, kAbril, {{3, 300, 702}}},
        {1007, 56, kAbril, {{2.5, 100, 701}}},
        // No item: its sums are null and read as 0.
        {1008, 57, kAbril, {}},
    };
}
std::vector<NotaCompra> notasFora() {
    // Each invoice breaks one condition: pending, cancelled, a nature that generates no
    // operational billing, a supplier type not for resale, a supplier without type, and company 2.
    // With 9000 against a largest counted total of 5000, a single one getting through would
    // disturb the ranking and the shares.
    return {
        {2001, 51, kAbril, {{1, 9000, 701}}, "Pendente"},
        {2002, 52, kAbril, {{1, 9000, 701}}, "Cancelada"},
        {2003, 53, kAbril, {{1, 9000, 701}}, "Lançada", "1949"},
        {2004, 61, kAbril, {{1, 9000, 701}}},
        {2005, 62, kAbril, {{1, 9000, 701}}},
        {2006, 56, kAbril, {{1, 9000, 701}}, "Lançada", "1102", 2},
    };
}

// A line of the ranking.
struct Linha {
    // Holds figures already rounded as displayed: quantity and percentages to 3 decimals, total to
    // 2.
    int fornecedor;
    QString nome;
    double quantidade = 0;
    double total = 0;
    double percentual = 0;
    double acumulado = 0;
    QString regiao;
};

struct Curva {
    // In ranking order; the position shown in the grid and in the print is the index plus 1.
    std::vector<Linha> linhas;
    // Per region A, B, C: items, quantity, total.
    int itens[3] = {0, 0, 0};
    double quantidades[3] = {0, 0, 0};
    double totais[3] = {0, 0, 0};
};

// The ranking the window must show for these invoices, by purchase or cost value.
Curva espera(const std::vector<NotaCompra>& notas, bool compra,
             const std::function<bool(const NotaCompra&, const ItemCompra&)>& conta = {}) {
    // Groups the kept items by supplier, rounds each sum, ranks the suppliers and then walks down
    // the ranking for shares and regions. `compra` picks the item total or its cost; `conta`, when
    // given, decides item by item what is kept.
    std::map<int, Linha> porFornecedor;
    // Money is summed unrounded in long double and rounded once per supplier, so no rounding error
    // builds up from item to item.
    std::map<int, long double> valores;
    long double geral = 0;
    // Creates the supplier's line on first use and returns a reference into the map, which stays
    // valid while other suppliers are inserted.
    const auto linha = [&porFornecedor](int fornecedor) -> Linha& {
        Linha& l = porFornecedor[fornecedor];
        l.fornecedor = fornecedor;
        for (const Fornecedor& f : kFornecedores) {
            if (f.codigo == fornecedor) {
                l.nome = QString::fromLatin1(f.nome);
            }
        }
        return l;
    };
    for (const NotaCompra& n : notas) {
        // An invoice without items still puts its supplier in the ranking with zeros, as 57 shows.
        // Under a filter there is no item to match, so no line is made for it.
        if (n.itens.empty() && !conta) {
            linha(n.fornecedor);
        }
        for (const ItemCompra& i : n.itens) {
            if (conta && !conta(n, i)) {
                continue;
            }
            // Reached after the filter, so a supplier with no kept item gets no line at all rather
            // than a line of zeros.
            Linha& l = linha(n.fornecedor);
            l.quantidade += i.quantidade;
            valores[n.fornecedor] += compra ? i.total : i.custo();
            geral += compra ? i.total : i.custo();
        }
    }
    Curva c;
    for (auto& [codigo, l] : porFornecedor) {
        l.quantidade = arredonda(l.quantidade, 3);
        // For a supplier with no items the lookup creates a zero entry, which gives the expected
        // total of 0.
        l.total = arredonda(static_cast<double>(valores[codigo]), 2);
        c.linhas.push_back(l);
    }
    // Ranks on the rounded totals, so suppliers that look equal on screen count as equal and the
    // lower code goes first: 54 before 55, both with 300.
    std::stable_sort(c.linhas.begin(), c.linhas.end(), [](const Linha& a, const Linha& b) {
        return a.total != b.total ? a.total > b.total : a.fornecedor < b.fornecedor;
    });
    double acumulado = 0;
    for (Linha& l : c.linhas) {
        // The share is rounded before it is accumulated, so the cumulative column is the sum of
        // the shares displayed and may pass 100. By purchase value the shares 44.643, 40.179,
        // 8.929, 2.679, 2.679, 0.893 and 0 add up to 100.002. A general total of zero gives shares
        // of 0 instead of a division by zero.
        l.percentual = geral == 0 ? 0 : arredonda(static_cast<double>(l.total * (100 / geral)), 3);
        acumulado += l.percentual;
        l.acumulado = arredonda(acumulado, 3);
        // The region follows the cumulative share including the line itself: up to 80 is A, above
        // 80 up to 95 is B, above 95 is C. By purchase value the second supplier reaches 84.822
        // and is B, although it starts at 44.643. When the first supplier alone passes 80, region
        // A stays empty.
        const int r = l.acumulado > 95 ? 2 : l.acumulado > 80 ? 1 : 0;
        l.regiao = QString(QChar(u'A' + r));
        ++c.itens[r];
        // Region sums add the rounded figures of the lines, so they agree with the rows the grid
        // displays.
        c.quantidades[r] += l.quantidade;
        c.totais[r] += l.total;
    }
    return c;
}

class CurvaAbcCompraTest : public RelatorioVendasTest {
protected:
    // Writes the master data shared by the tests; the invoices are left to each test.
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base fixture returns from that function alone, so it
        // has to be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Both companies get the natures and supplier types, so invoice 2006 of company 2 is not
        // dropped merely because those rows are missing there.
        for (int empresa : {1, 2}) {
            natureza(empresa, "1102", "2");
            natureza(empresa, "1949", "1");
            executa(
                "INSERT INTO CAD_TIPO_FORNECEDOR (EMPRESA, CADASTRO, DESCRICAO, "
                "COMPRA_PARA_COMERCIALIZACAO) "
                "VALUES (" +
                std::to_string(empresa) + ", 7, 'REVENDA', '2')");
            executa(
                "INSERT INTO CAD_TIPO_FORNECEDOR (EMPRESA, CADASTRO, DESCRICAO, "
                "COMPRA_PARA_COMERCIALIZACAO) "
                "VALUES (" +
                std::to_string(empresa) + ", 8, 'USO E CONSUMO', '1')");
        }
        for (const Fornecedor& f : kFornecedores) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, FOR_TIPO_FORNECEDOR) "
                "VALUES (:C, :N, '2', :T)");
            st.param("C") = f.codigo;
            st.param("N") = QString::fromLatin1(f.nome);
            // Type 0 leaves the parameter unassigned, so the supplier is written without a type
            // instead of with a code that has no row.
            if (f.tipo) {
                st.param("T") = f.tipo;
            }
            st.execute();
        }
        // Two groups, each with one subgroup and one product, let a group filter split the items:
        // 701 belongs to group 71 through subgroup 81, and 702 to group 72 through subgroup 82.
        executa(
            "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, "
            "'MERCEARIA')");
        executa(
            "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 72, "
            "'LIMPEZA')");
        executa(
            "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
            "VALUES (1, 81, 71, 'GRAOS')");
        executa(
            "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
            "VALUES (1, 82, 72, 'SABOES')");
        executa(
            "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 91, "
            "'ECONOMICA')");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, SUBGRUPO_PRODUTO, "
            "LINHA_PRODUTO) "
            "VALUES (1, 701, 'ARROZ', 81, 91)");
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, SUBGRUPO_PRODUTO) "
            "VALUES (1, 702, 'SABAO', 82)");
    }
    // Writes an operation nature; the code also serves as its description, since one value is
    // bound to a name used twice. `faturamento` is "2" for yes and "1" for no.
    void natureza(int empresa, const char* codigo, const char* faturamento) {
        db::Statement st(banco(),
                         "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                         "GERA_FATURAMENTO_OPERACIONAL) VALUES (:E, :C, :C, :F)");
        st.param("E") = empresa;
        st.param("C") = QString::fromLatin1(codigo);
        st.param("F") = QString::fromLatin1(faturamento);
        st.execute();
    }
    // Writes the invoices, each header before its items, with the sequence restarting at 1 on
    // every invoice.
    void grava(const std::vector<NotaCompra>& notas) {
        for (const NotaCompra& n : notas) {
            db::Statement st(
                banco(),
                "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, "
                "RECEBIMENTO, NATUREZA_OPERACAO, STATUS) VALUES (:E, :N, :F, :R, :R, :NA, :S)");
            st.param("E") = n.empresa;
            st.param("N") = n.numero;
            st.param("F") = n.fornecedor;
            st.param("R") = n.recebimento;
            st.param("NA") = QString::fromLatin1(n.natureza);
            // The status has a "ç", which takes two bytes in UTF-8, so it is decoded as such; read
            // as Latin-1 it would become two characters and no longer match. The nature codes are
            // plain ASCII.
            st.param("S") = QString::fromUtf8(n.status);
            st.execute();
            int seq = 0;
            for (const ItemCompra& i : n.itens) {
                // Items kept pending: no stock trigger acts on them.
                db::Statement it(
                    banco(),
                    R"sql(INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS,
  NATUREZA_OPERACAO, PRODUTO, QUANTIDADE, VALOR, TOTAL, VALOR_FRETE_RATEADO, VALOR_CONHEC_FRETE_RATEADO, VALOR_DESPESA_RATEADO,
  VALOR_IPI_RATEADO, VALOR_SUBSTITUICAO_RATEADO, VALOR_DESCONTO_PRODUTO_RATEADO, VALOR_DESCONTO_NOTA_RATEADO)
  VALUES (:E, :N, :SEQ, 'Pendente', :NA, :P, :Q, :V, :T, :FR, :CF, :DE, :IPI, :ST, :DP, :DN))sql");
                it.param("E") = n.empresa;
                it.param("N") = n.numero;
                it.param("SEQ") = ++seq;
                it.param("NA") = QString::fromLatin1(n.natureza);
                if (i.produto) {
                    it.param("P") = i.produto;
                }
                it.param("Q") = i.quantidade;
                // Unit price derived from the total, so every item needs a quantity other than
                // zero: 2000 over 10 gives 200.
                it.param("V") = i.total / i.quantidade;
                it.param("T") = i.total;
                it.param("FR") = i.frete;
                it.param("CF") = i.conhecimento;
                it.param("DE") = i.despesa;
                it.param("IPI") = i.ipi;
                it.param("ST") = i.substituicao;
                it.param("DP") = i.desconto_produto;
                it.param("DN") = i.desconto_nota;
                it.execute();
            }
        }
    }

    // The grid's rows as "pos|code|name|quantity|total|share|cumulative".
    static QStringList grade(Driver& d) {
        // Reads the grid column by column and joins the cells of each row, so a whole row is
        // compared as one string and a failure shows the complete line.
        const auto* g = d.controle<QTableView>(QStringLiteral("dbtemp"));
        QStringList linhas;
        const QStringList colunas[] = {textosColuna(g, 0), textosColuna(g, 1), textosColuna(g, 2),
                                       textosColuna(g, 3), textosColuna(g, 4), textosColuna(g, 5),
                                       textosColuna(g, 6)};
        for (qsizetype i = 0; i < colunas[0].size(); ++i) {
            QStringList campos;
            for (const QStringList& c : colunas) {
                // Out of range yields an empty text, so a column shorter than the first shows up
                // as a mismatch instead of a crash.
                campos << c.value(i);
            }
            linhas << campos.join(u'|');
        }
        return linhas;
    }
    // Builds the expected rows in the same field order and number formats as `grade`; a change to
    // one must be made in the other.
    static QStringList linhasEsperadas(const Curva& c) {
        QStringList linhas;
        for (std::size_t i = 0; i < c.linhas.size(); ++i) {
            const Linha& l = c.linhas[i];
            linhas << QStringList{QString::number(i + 1),
                                  QString::number(l.fornecedor),
                                  l.nome,
                                  numero(l.quantidade, 3),
                                  numero(l.total, 2),
                                  numero(l.percentual, 3),
                                  numero(l.acumulado, 3)}
                          .join(u'|');
        }
        return linhas;
    }
    // The font colour of each row: the region it stands in.
    static QStringList regioesGrade(Driver& d) {
        const auto* g = d.controle<QTableView>(QStringLiteral("dbtemp"));
        QStringList r;
        // Takes the colour from the name column: black stands for A, blue for B and red for C. Any
        // other colour, or none, becomes "?", which matches no expected region.
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            const QColor cor =
                g->model()->data(g->model()->index(i, 2), Qt::ForegroundRole).value<QColor>();
            r << (cor == QColor(Qt::black)  ? QStringLiteral("A")
                  : cor == QColor(Qt::blue) ? QStringLiteral("B")
                  : cor == QColor(Qt::red)  ? QStringLiteral("C")
                                            : QStringLiteral("?"));
        }
        return r;
    }
    // Compares the labels of the three region boxes and then the overall ones, which must equal
    // the sum of the regions.
    static void confereRegioes(Driver& d, const Curva& c) {
        const auto rotulo = [&d](const QString& nome) { return d.controle<QLabel>(nome)->text(); };
        const char* sufixos[] = {"a", "b", "c"};
        int itens = 0;
        double quantidade = 0;
        double total = 0;
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(sufixos[r]);
            EXPECT_EQ(rotulo(QStringLiteral("lblitens_regiao_") + QLatin1String(sufixos[r])),
                      QString::number(c.itens[r]));
            EXPECT_EQ(rotulo(QStringLiteral("lblquantidade_regiao_") + QLatin1String(sufixos[r])),
                      numero(c.quantidades[r], 3));
            EXPECT_EQ(rotulo(QStringLiteral("lbltotal_regiao_") + QLatin1String(sufixos[r])),
                      numero(c.totais[r], 2));
            itens += c.itens[r];
            quantidade += c.quantidades[r];
            total += c.totais[r];
        }
        EXPECT_EQ(rotulo(QStringLiteral("lbltotal_itens")), QString::number(itens));
        EXPECT_EQ(rotulo(QStringLiteral("lbltotal_quantidade")), numero(quantidade, 3));
        EXPECT_EQ(rotulo(QStringLiteral("lbltotal_regiao")), numero(total, 2));
    }
    // The span of months through its combos.
    static void periodo(Driver& d, int mes_inicial, int ano_inicial, int mes_final, int ano_final) {
        // A click toggles the box, so it is clicked when not yet ticked; otherwise a second call
        // would switch the period filter off.
        if (d.texto(QStringLiteral("cbfiltrar_data_compra")) != QLatin1String("2")) {
            d.clica(QStringLiteral("cbfiltrar_data_compra"));
        }
        // Months are selected by index, which starts at 0 for January, while years are selected by
        // their text.
        d.controle<QComboBox>(QStringLiteral("cbmes_inicial"))->setCurrentIndex(mes_inicial - 1);
        d.controle<QComboBox>(QStringLiteral("cbano_inicial"))
            ->setCurrentText(QString::number(ano_inicial));
        d.controle<QComboBox>(QStringLiteral("cbmes_final"))->setCurrentIndex(mes_final - 1);
        d.controle<QComboBox>(QStringLiteral("cbano_final"))
            ->setCurrentText(QString::number(ano_final));
    }
};

// The value chosen decides every figure and the ranking: the purchase value by default, the cost
// value when ticked and when neither is; the options exclude each other.
TEST_F(CurvaAbcCompraTest, TheValueChosenRanksTheSuppliersWithTheirSharesAndRegions) {
    std::vector<NotaCompra> notas = notasContadas();
    grava(notas);
    grava(notasFora());
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        bool compra, custo;  // the boxes after the clicks
    };
    // The click lists start from the state Limpar leaves, with the purchase value ticked. In the
    // last case one click unticks it, leaving both boxes off, and the cost ranking is expected.
    const Caso casos[] = {
        {"purchase value, as Limpar leaves it", {}, true, false},
        {"cost value ticked", {"cblistar_preco_custo"}, false, true},
        {"purchase ticked again", {"cblistar_preco_custo", "cblistar_preco_compra"}, true, false},
        {"neither ticked: cost value", {"cblistar_preco_compra"}, false, false},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(),
              QStringLiteral("Relatório da Curva Abc das Compras por Fornecedor"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores the defaults before each case, so the clicks of the previous one do not carry
        // over.
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* clique : c.cliques) {
            d.clica(QLatin1String(clique));
        }
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_compra")),
                  QLatin1String(c.compra ? "2" : "1"));
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_custo")),
                  QLatin1String(c.custo ? "2" : "1"));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const Curva esperada = espera(notas, c.compra);
        // Guards the expectation itself: the seven suppliers of type 7 must be there, 57 with
        // zeros included, before the grid is compared with it.
        ASSERT_EQ(esperada.linhas.size(), 7u);
        EXPECT_EQ(grade(d), linhasEsperadas(esperada));
        QStringList regioes;
        for (const Linha& l : esperada.linhas) {
            regioes << l.regiao;
        }
        EXPECT_EQ(regioesGrade(d), regioes);
        confereRegioes(d, esperada);
    }
    // What the figures above stand for, in plain numbers.
    const Curva compra = espera(notas, true);
    const Curva custo = espera(notas, false);
    // Fixed figures that do not depend on how `espera` computes, so a mistake shared by its
    // formulas and the window would still show. By purchase value 51 leads with 5000; by cost
    // value 52 leads with 5300.
    EXPECT_EQ(compra.linhas[0].fornecedor, 51);
    EXPECT_EQ(custo.linhas[0].fornecedor, 52);
    EXPECT_EQ(compra.linhas[0].regiao, QStringLiteral("A"));
    EXPECT_EQ(compra.linhas[1].regiao, QStringLiteral("B"));
    EXPECT_EQ(compra.linhas.back().fornecedor, 57);
    EXPECT_EQ(compra.linhas.back().total, 0);
    EXPECT_EQ(compra.linhas.back().regiao, QStringLiteral("C"));
    for (const Curva* c : {&compra, &custo}) {
        for (const Linha& l : c->linhas) {
            if (l.fornecedor == 53) {
                // Supplier 53 bought 1000; its cost adds 100 of freight and takes off 30 of
                // discount, giving 1070.
                EXPECT_EQ(l.total, c == &compra ? 1000 : 1070);
            }
        }
        // Equal values: the lower code first.
        const auto pos = [c](int codigo) {
            return std::find_if(c->linhas.begin(), c->linhas.end(),
                                [codigo](const Linha& l) { return l.fornecedor == codigo; });
        };
        EXPECT_LT(pos(54), pos(55));
    }
}

// The span of months on the receiving date, one year or several, and the product filters, each
// typed through the window, keep the items they name.
TEST_F(CurvaAbcCompraTest, ThePeriodAndTheProductFiltersKeepTheirPurchases) {
    // The dates sit on both sides of the month limits, 28 February and 1 March, 31 May and 1 June,
    // so a span off by a day or a month changes the result. Invoice 3007 mixes both products, so
    // the product filters must keep one item of an invoice and drop the other.
    std::vector<NotaCompra> notas = {
        {3001, 51, QDate(2025, 2, 28), {{1, 100, 701}}},
        {3002, 51, QDate(2025, 3, 1), {{2, 200, 702}}},
        {3003, 52, QDate(2025, 5, 31), {{3, 300, 701}}},
        {3004, 52, QDate(2025, 6, 1), {{4, 400, 701}}},
        {3005, 53, QDate(2024, 4, 10), {{5, 500, 702}}},
        {3006, 53, QDate(2023, 12, 31), {{6, 600, 701}}},
        {3007, 54, QDate(2025, 4, 1), {{7, 700, 702}, {1, 50, 701}}},
    };
    grava(notas);
    using Conta = std::function<bool(const NotaCompra&, const ItemCompra&)>;
    // Expected filter for a span with both ends included. The dates are captured by value because
    // the returned function outlives this call.
    const auto entre = [](QDate de, QDate ate) -> Conta {
        return [de, ate](const NotaCompra& n, const ItemCompra&) {
            return n.recebimento >= de && n.recebimento <= ate;
        };
    };
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> filtra;
        Conta conta;
    };
    // Each case pairs the actions in the window with the rule that picks the same items. March to
    // May 2025 leaves 54 with 750, 52 with 300 and 51 with 200; group 72 leaves 700 for 54,
    // without the 50 of product 701, 500 for 53 and 200 for 51.
    const Caso casos[] = {
        {"March to May of one year", [this](Driver& d) { periodo(d, 3, 2025, 5, 2025); },
         entre(QDate(2025, 3, 1), QDate(2025, 5, 31))},
        {"April of one year to March of the next",
         [this](Driver& d) { periodo(d, 4, 2024, 3, 2025); },
         entre(QDate(2024, 4, 1), QDate(2025, 3, 31))},
        {"three years", [this](Driver& d) { periodo(d, 12, 2023, 2, 2025); },
         entre(QDate(2023, 12, 1), QDate(2025, 2, 28))},
        {"a product group",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
             d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("72"));
         },
         [](const NotaCompra&, const ItemCompra& i) { return i.produto == 702; }},
        {"a product line",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_linha_produto"));
             d.digita(QStringLiteral("edtlinha_produto"), QStringLiteral("91"));
         },
         [](const NotaCompra&, const ItemCompra& i) { return i.produto == 701; }},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Drops the filters of the previous case, which would otherwise combine with the new one,
        // and returns to the purchase value expected below.
        d.clica(QStringLiteral("btnlimpar"));
        c.filtra(d);
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const Curva esperada = espera(notas, true, c.conta);
        // With at least two suppliers expected, the order is tested too, and the case cannot pass
        // by comparing two empty lists.
        EXPECT_GE(esperada.linhas.size(), 2u);
        EXPECT_EQ(grade(d), linhasEsperadas(esperada));
        confereRegioes(d, esperada);
    }
}

// The printout: the title, the period in the filter band, the column captions, the suppliers in
// ranking order with their share and region, the general sums and the three region boxes with
// the window's figures.
TEST_F(CurvaAbcCompraTest, ThePrintoutListsTheRankingWithItsRegions) {
    std::vector<NotaCompra> notas = notasContadas();
    grava(notas);
    grava(notasFora());
    auto j = criaTela(kTela);
    Driver d(j.get());
    // The period is set so that the print has a filter band to show; the invoices counted are all
    // of April, so the expected ranking needs no filter.
    periodo(d, 3, 2025, 5, 2025);
    d.clica(QStringLiteral("cblistar_preco_custo"));
    d.clica(QStringLiteral("btnfiltrar"));
    const Curva c = espera(notas, false);
    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    ASSERT_FALSE(texto.isEmpty());
    // Builds a pattern that finds the texts in sequence whatever blanks or line breaks the PDF
    // text puts between words. The edges demand a blank or the end of the text, so "100,00" is not
    // found inside "1.100,00".
    const auto linha = [](const QStringList& textos) {
        QStringList partes;
        for (const QString& t : textos) {
            for (const QString& palavra : t.split(u' ', Qt::SkipEmptyParts)) {
                // Figures and captions hold dots, which would match any character if left
                // unescaped.
                partes << QRegularExpression::escape(palavra);
            }
        }
        return QRegularExpression(QStringLiteral("(^|\\s)") + partes.join(QStringLiteral("\\s+")) +
                                  QStringLiteral("(\\s|$)"));
    };
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Relatório da Curva Abc das Compras por Fornecedor")));
    EXPECT_TRUE(
        texto.contains(linha({QStringLiteral("Data da Compra ==>"), QStringLiteral("Março de 2025"),
                              QStringLiteral("à"), QStringLiteral("Maio de 2025")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("Posição"), QStringLiteral("Fornecedor"),
               QStringLiteral("Nome do Fornecedor"), QStringLiteral("Quantidade"),
               QStringLiteral("Total"), QStringLiteral("% Compra"), QStringLiteral("Reg.")})))
        << texto.toStdString();
    // The cumulative share is a column of the grid but not of the print, which is why the rows
    // below go from the share straight to the region.
    EXPECT_FALSE(texto.contains(QStringLiteral("% Acum.")));
    // Start of the previous supplier's match. Each row must begin after it, which checks the
    // printed order; starting at -1 accepts a first match at position 0, while a missing row gives
    // -1 and fails.
    qsizetype anterior = -1;
    double quantidade = 0;
    double total = 0;
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
        const Linha& l = c.linhas[i];
        const auto m =
            linha({QString::number(i + 1), QString::number(l.fornecedor), l.nome,
                   numero(l.quantidade, 3), numero(l.total, 2), numero(l.percentual, 3), l.regiao})
                .match(texto);
        EXPECT_TRUE(m.hasMatch()) << l.nome.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior) << l.nome.toStdString();
        anterior = m.capturedStart();
        quantidade += l.quantidade;
        total += l.total;
    }
    // With these invoices the general sums are 66,500 of quantity and 11.270,00 of cost value.
    EXPECT_TRUE(texto.contains(linha(
        {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), numero(quantidade, 3), numero(total, 2)})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha({QStringLiteral("Região A 0,000 %  à  80,000 %"),
                                      QStringLiteral("Região B 80,001 %  à  95,000 %"),
                                      QStringLiteral("Região C 95,001 %  à  100,000 %")})))
        << texto.toStdString();
    // The three boxes stand side by side, so each caption comes three times in a row in the text,
    // each with its own figure. Here the counts are 1, 2 and 4: 52 alone in A, 51 and 53 in B, the
    // rest in C.
    EXPECT_TRUE(texto.contains(linha({QStringLiteral("Itens ==>"), QString::number(c.itens[0]),
                                      QStringLiteral("Itens ==>"), QString::number(c.itens[1]),
                                      QStringLiteral("Itens ==>"), QString::number(c.itens[2])})))
        << texto.toStdString();
    EXPECT_TRUE(
        texto.contains(linha({QStringLiteral("Quantidade ==>"), numero(c.quantidades[0], 3),
                              QStringLiteral("Quantidade ==>"), numero(c.quantidades[1], 3),
                              QStringLiteral("Quantidade ==>"), numero(c.quantidades[2], 3)})))
        << texto.toStdString();
    // Cost totals of the regions: 5300 in A, 4200 + 1070 = 5270 in B and 700 in C, which add up to
    // the general 11270.
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("Total ==>"), numero(c.totais[0], 2), QStringLiteral("Total ==>"),
               numero(c.totais[1], 2), QStringLiteral("Total ==>"), numero(c.totais[2], 2)})))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Total das Regiões")));
}

}  // namespace curva_abc_compra
}  // namespace zx::test

// Products and product groups ranked by net sales (the monthly summary the invoices' trigger fills
// when they are authorised) and by purchases (entered invoices under billing natures), through
// their windows: shares, cumulative shares, regions, average price, profit over cost, the value
// options, the period, F12 and the printout read from its PDF. The expected rows are worked out
// here from the documents written.

#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "reports/purchasing_stock/relatorio_compras_estoque_teste.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
// Named, not anonymous: the tests are built in unity batches.
namespace curva_abc_produto {

// These names are handed to criaTela to open the windows. The case tables further down keep
// pointers to them, so they have to stay objects that live for the whole run.
const QString kVendaProduto = QStringLiteral("frmrel_curva_abc_venda_por_produto");
const QString kVendaGrupo = QStringLiteral("frmrel_curva_abc_venda_por_grupo_produto");
const QString kCompraProduto = QStringLiteral("frmrel_curva_abc_compra_por_produto");
const QString kCompraGrupo = QStringLiteral("frmrel_curva_abc_compra_por_grupo_produto");

// Half away from zero as the number is written in decimals: 3,7815 is 3,782 though its binary
// form lies a hair below.
double arredonda(double v, int casas) {
    // The nudge is applied after scaling. 3.7815 times 1000 may come out a hair under 3781.5;
    // adding 0.000001 lifts it over the half, so it rounds to 3782 and gives 3.782. A negative
    // value is nudged the other way, which keeps the rounding symmetric. Zero stays zero, since
    // the nudge is far below a half.
    const double f = std::pow(10.0, casas);
    return std::round(v * f + (v < 0 ? -1e-6 : 1e-6)) / f;
}
// Rounds through arredonda first, so the locale only pads and punctuates: 1430 with 2 decimals
// becomes "1.430,00", with a point for thousands and a comma for decimals. Comparisons against the
// grid, the labels and the printout all depend on this form.
QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(arredonda(v, casas), 'f', casas);
}

// A registered product, both as SetUp inserts it and as the expected rows look it up. A 0 in linha
// or fornecedor also means none, and SetUp then leaves that parameter unset.
struct Produto {
    int codigo;
    const char* descricao;
    const char* unidade;
    int subgrupo;  // 0: none
    int linha;
    int fornecedor;
};
// Subgroups 81 (group 71), 82 (group 72), 83 (no group); 704 has none; 709 is not registered.
const Produto kProdutos[] = {
    {701, "ARROZ", "KG", 81, 91, 51},   {702, "PARAFUSO", "UN", 82, 0, 52}, {703, "PARAFINA", "UN", 81, 91, 0},
    {704, "FEIJAO", "KG", 0, 0, 51},    {705, "SABAO", "UN", 83, 0, 0},     {706, "OLEO", "LT", 82, 91, 52},
};
// Subgroup to group. A 0 here is written to the database as NULL, so subgroup 83 exists but
// belongs to no group.
const std::map<int, int> kGrupoSubgrupo = {{81, 71}, {82, 72}, {83, 0}};
const std::map<int, QString> kGrupos = {{71, QStringLiteral("MERCEARIA")}, {72, QStringLiteral("FERRAGENS")}};

// Returns a pointer into the fixed table, valid for the whole run, or nullptr for a code that is
// not in it. Callers test for null before reading.
const Produto* produto(int codigo) {
    for (const Produto& p : kProdutos) {
        if (p.codigo == codigo) {
            return &p;
        }
    }
    return nullptr;
}
// Gives 0 whenever the chain breaks: 701 goes through subgroup 81 to group 71, 704 has no subgroup
// and gives 0, 705 goes through 83 and also gives 0.
int grupo(int codigo) {
    const Produto* p = produto(codigo);
    // The at() call throws when a product names a subgroup that the map lacks, so a new subgroup
    // has to be added to both tables.
    return p && p->subgrupo ? kGrupoSubgrupo.at(p->subgrupo) : 0;
}

// A ranked row as the test works it out.
struct Linha {
    // Filled in two stages. The espera functions set the key, the texts and the raw sums;
    // classifica then derives the rounded figures, the shares and the region from those sums.
    int codigo = 0;
    QString descricao;
    QString unidade;
    // Kept unrounded in long double while items are added, so rounding happens once, in
    // classifica, and not item by item.
    long double quantidade = 0;
    long double valor = 0;
    long double custo = 0, medio = 0;  // sales: the two costs
    // Worked out.
    double q = 0, total = 0, preco = 0, percentual = 0, acumulado = 0, lucro = 0;
    QString regiao;
};

// The expected ranking: rows in rank order, plus the three region boxes. In each array, index 0 is
// region A, 1 is B and 2 is C.
struct Curva {
    std::vector<Linha> linhas;
    int itens[3] = {0, 0, 0};
    double quantidades[3] = {0, 0, 0};
    double totais[3] = {0, 0, 0};
};

// Ranks and classes the rows as each kind says: sales by the unrounded value, the share from
// it to 4 decimals, the cumulative share unrounded; purchases by the value as stored, the share
// from it to 3 decimals and the cumulative share stored to 3.
Curva classifica(std::vector<Linha> linhas, long double geral, bool venda, bool custo_medio = false) {
    // Both roundings come before the sort, because purchases are ordered by the rounded total.
    for (Linha& l : linhas) {
        l.q = arredonda(static_cast<double>(l.quantidade), 3);
        l.total = arredonda(static_cast<double>(l.valor), 2);
    }
    // Equal values fall back to the lower code. Without that second key std::sort could leave ties
    // in either order, and the expected positions would not be fixed.
    std::sort(linhas.begin(), linhas.end(), [venda](const Linha& a, const Linha& b) {
        const auto va = venda ? static_cast<double>(a.valor) : a.total;
        const auto vb = venda ? static_cast<double>(b.valor) : b.total;
        return va != vb ? va > vb : a.codigo < b.codigo;
    });
    Curva c;
    // Adds up the shares after their own rounding, not the raw ones, so the cumulative figure
    // agrees with the shares listed above it.
    double s = 0;
    for (Linha& l : linhas) {
        if (venda) {
            // Divides the unrounded sums: 702 sells 5 for 519.99, which is 103.998 and rounds to
            // 104.00. A zero quantity gives price 0 instead of a division by zero.
            l.preco = l.quantidade == 0 ? 0 : arredonda(static_cast<double>(l.valor / l.quantidade), 2);
            // For example, 90 out of 2379.99 is 3.78153 percent and is kept as 3.7815; the grid
            // then shows it as 3,782. A grand total of zero gives every row a share of 0.
            l.percentual = geral == 0 ? 0 : arredonda(static_cast<double>(l.valor * (100 / geral)), 4);
            s += l.percentual;
            l.acumulado = s;
            // The option picks which of the two summed costs the profit is measured against; the
            // ranking and the shares do not depend on it.
            const double custo = static_cast<double>(custo_medio ? l.medio : l.custo);
            // Profit as a percentage of cost, from the rounded total and the unrounded cost.
            // Product 701 totals 1430 against a last cost of 15 x 60 = 900, giving 58.89; against
            // the average cost of 10 x 55 + 5 x 58 = 840 it gives 70.24. No cost means 0, not
            // infinity.
            l.lucro = custo == 0 ? 0 : arredonda((l.total - custo) / custo * 100, 2);
        } else {
            // Unlike sales, this divides the figures already rounded and keeps 3 decimals.
            l.preco = l.q == 0 ? 0 : arredonda(l.total / l.q, 3);
            l.percentual = geral == 0 ? 0 : arredonda(static_cast<double>(l.total * (100 / geral)), 3);
            s += l.percentual;
            // The running sum itself stays as it is and only the copy in the row is rounded. That
            // removes binary drift, so a sum meant to be 80 compares as exactly 80 in the region
            // test below.
            l.acumulado = arredonda(s, 3);
        }
        // The limits belong to the lower region: exactly 80 is still A and exactly 95 still B. The
        // row's own share is already included, so a single row at 100 goes straight to C.
        const int r = l.acumulado > 95 ? 2 : l.acumulado > 80 ? 1 : 0;
        l.regiao = QString(QChar(u'A' + r));
        ++c.itens[r];
        c.quantidades[r] += l.q;
        c.totais[r] += l.total;
        // Copied last, once every derived field of the row has been filled.
        c.linhas.push_back(l);
    }
    return c;
}

// ---- sales -------------------------------------------------------------------------------

struct ItemVenda {
    // The tests fill this by position, so the order of the fields matters: {701, 10, 1000, 50, 60,
    // 55} is product, quantity, total, discount, cost and average cost. Fields left off the end
    // keep their defaults.
    int produto;
    double quantidade;
    // Total and discount are for the whole line, while the two costs are per unit and get
    // multiplied by the quantity.
    double total;
    double desconto = 0;
    double custo = 0, medio = 0;  // per unit
    const char* natureza = "5102";
};
// An invoice as gravaVendas writes it and as esperaVendas reads it. Both take the same list, so
// the expected rows follow from the same data the window sees.
struct NotaVenda {
    int numero;
    QDate emissao;
    std::vector<ItemVenda> itens;
    bool autorizada = true;
};

// From the invoices written: the authorised items of billing natures summed per product and
// month; a month whose quantity is not positive is left out whole; then per product or group.
Curva esperaVendas(const std::vector<NotaVenda>& notas, bool por_grupo, bool custo_medio,
                   QDate de = {}, QDate ate = {}) {
    // The year is part of the key, so the same month of two years stays apart. This matters
    // because the quantity test further down is made month by month.
    std::map<std::tuple<int, int, int>, Linha> meses;
    for (const NotaVenda& n : notas) {
        // An invalid start date, the default, means no period at all. With a period, both ends are
        // included.
        if (!n.autorizada || (de.isValid() && (n.emissao < de || n.emissao > ate))) {
            continue;
        }
        for (const ItemVenda& i : n.itens) {
            // 5102 is the only sales nature that SetUp marks as billing, so the expectation
            // compares the code directly. Another billing nature would have to be added in both
            // places.
            if (QLatin1String(i.natureza) != QLatin1String("5102")) {
                continue;
            }
            Linha& m = meses[{i.produto, n.emissao.year(), n.emissao.month()}];
            // A returned line has a negative quantity and takes its costs back out as well: 705 in
            // March adds 2 x 20 and then -2 x 20, leaving cost 0.
            m.quantidade += i.quantidade;
            m.valor += i.total - i.desconto;
            m.custo += i.quantidade * i.custo;
            m.medio += i.quantidade * i.medio;
        }
    }
    // The grand total adds up only the months that are kept, so a month that is left out does not
    // shrink the shares of the others.
    std::map<int, Linha> porChave;
    long double geral = 0;
    for (const auto& [chave, m] : meses) {
        // Tested on the quantity alone, per product and month and before any grouping. The value
        // of 150 that 705 has in March therefore reaches neither the product row nor group 0.
        if (m.quantidade <= 0) {
            continue;
        }
        const int p = std::get<0>(chave);
        // By group, several products add into one row: 701 and 703 both land in group 71.
        const int codigo = por_grupo ? grupo(p) : p;
        Linha& l = porChave[codigo];
        l.codigo = codigo;
        if (por_grupo) {
            // Group 0 has no entry in kGrupos, so its description is expected to be empty. The
            // unit stays empty for every group row.
            l.descricao = kGrupos.count(codigo) ? kGrupos.at(codigo) : QString();
        } else if (const Produto* pr = produto(p)) {
            l.descricao = QLatin1String(pr->descricao);
            l.unidade = QLatin1String(pr->unidade);
        }
        l.quantidade += m.quantidade;
        l.valor += m.valor;
        l.custo += m.custo;
        l.medio += m.medio;
        geral += m.valor;
    }
    // The map yields the rows by ascending code; classifica puts them into rank order.
    std::vector<Linha> linhas;
    for (auto& [codigo, l] : porChave) {
        linhas.push_back(l);
    }
    return classifica(linhas, geral, true, custo_medio);
}

// ---- purchases ---------------------------------------------------------------------------

struct ItemCompra {
    // Also filled by position, with seven per-unit amounts in a row between the total and the
    // nature, so a missing zero would shift a discount into a charge.
    int produto;
    double quantidade;
    double total;
    double frete = 0, conhecimento = 0, despesa = 0, ipi = 0, substituicao = 0;
    double desconto_produto = 0, desconto_nota = 0;  // per unit
    const char* natureza = "1102";
    // The landed cost of the line. The total already covers the whole line, while each charge and
    // discount is per unit: 10 of 701 for 1000 with discounts of 20 and 10 cost 1000 - 200 - 100 =
    // 700. With quantity 0 just the total remains.
    double custo() const {
        return total + quantidade * frete + quantidade * conhecimento + quantidade * despesa + quantidade * ipi +
               quantidade * substituicao - quantidade * desconto_produto - quantidade * desconto_nota;
    }
};
// The header carries a nature of its own next to those of the items, because the product and the
// group rankings look at different ones.
struct NotaCompra {
    int numero;
    QDate recebimento;
    std::vector<ItemCompra> itens;
    const char* natureza = "1102";
    const char* status = "Lançada";
};

// Has to agree with SetUp, where 1102 is the purchase nature flagged as billing and 1949 is not.
bool fatura(const char* natureza) {
    return QLatin1String(natureza) == QLatin1String("1102");
}

// With compra true the value is the purchase price, otherwise the landed cost. The dates are
// compared with the receipt, both ends included, and an invalid start date means no period.
Curva esperaCompras(const std::vector<NotaCompra>& notas, bool por_grupo, bool compra, QDate de = {},
                    QDate ate = {}) {
    std::map<int, Linha> porChave;
    long double geral = 0;
    for (const NotaCompra& n : notas) {
        if (QString::fromUtf8(n.status) != QStringLiteral("Lançada") ||
            (de.isValid() && (n.recebimento < de || n.recebimento > ate))) {
            continue;
        }
        // By group the invoice's own nature counts, by product each item's.
        if (por_grupo && !fatura(n.natureza)) {
            continue;
        }
        // Purchases have no monthly step: each item adds straight to its product or group. An item
        // with quantity 0 therefore keeps its value and its row, where a sales month without
        // quantity would disappear.
        for (const ItemCompra& i : n.itens) {
            if (!por_grupo && !fatura(i.natureza)) {
                continue;
            }
            const int codigo = por_grupo ? grupo(i.produto) : i.produto;
            Linha& l = porChave[codigo];
            l.codigo = codigo;
            if (por_grupo) {
                l.descricao = kGrupos.count(codigo) ? kGrupos.at(codigo) : QString();
            } else if (const Produto* pr = produto(i.produto)) {
                l.descricao = QLatin1String(pr->descricao);
                l.unidade = QLatin1String(pr->unidade);
            }
            l.quantidade += i.quantidade;
            const long double v = compra ? i.total : i.custo();
            l.valor += v;
            // Added after the filters, so the shares are taken from exactly the items that make up
            // the rows.
            geral += v;
        }
    }
    std::vector<Linha> linhas;
    for (auto& [codigo, l] : porChave) {
        linhas.push_back(l);
    }
    return classifica(linhas, geral, false);
}

// The common base of the tests. SetUp registers the products and what they refer to, gravaVendas
// or gravaCompras stores a test's invoices, and confere compares the window with the Curva worked
// out from those same invoices.
class CurvaAbcProdutoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be checked here before the inserts use the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // One billing nature ("2") and one that does not bill ("1") for each direction, so every
        // ranking has something to leave out.
        for (auto [codigo, tipo, fatura] : {std::tuple{"5102", "Saída", "2"}, std::tuple{"5949", "Saída", "1"},
                                            std::tuple{"1102", "Entrada", "2"}, std::tuple{"1949", "Entrada", "1"}}) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                             "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :C, :T, :F)");
            // The code serves as the description too: :C appears twice in the statement.
            st.param("C") = QString::fromLatin1(codigo);
            st.param("T") = QString::fromUtf8(tipo);
            st.param("F") = QString::fromLatin1(fatura);
            st.execute();
        }
        // Groups go in before the subgroups that name them, and those before the products that
        // name the subgroups.
        for (const auto& [codigo, descricao] : kGrupos) {
            executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + descricao.toStdString() + "')");
        }
        for (const auto& [subgrupo, g] : kGrupoSubgrupo) {
            executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                    std::to_string(subgrupo) + ", " + (g ? std::to_string(g) : std::string("NULL")) + ", 'SUB " +
                    std::to_string(subgrupo) + "')");
        }
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 91, 'ECONOMICA')");
        // Only these two people are marked as suppliers. Person 60 below is a customer, which the
        // supplier filter test uses as a code that exists but must be refused.
        for (int f : {51, 52}) {
            executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" + std::to_string(f) +
                    ", 'FORNECEDOR " + std::to_string(f) + "', '2')");
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (60, 'CLIENTE', '2')");
        for (const Produto& p : kProdutos) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, "
                             "LINHA_PRODUTO, FORNECEDOR) VALUES (1, :C, :D, :U, :S, :L, :F)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("U") = QString::fromLatin1(p.unidade);
            // A product without a subgroup leaves the parameter unset instead of writing a 0,
            // which would be a code that matches no subgroup. The line and the supplier are
            // treated the same way.
            if (p.subgrupo) {
                st.param("S") = p.subgrupo;
            }
            if (p.linha) {
                st.param("L") = p.linha;
            }
            if (p.fornecedor) {
                st.param("F") = p.fornecedor;
            }
            st.execute();
        }
    }

    // Written pending, then authorised: the trigger fills the monthly summary.
    void gravaVendas(const std::vector<NotaVenda>& notas) {
        // The order counts: header, then items, then the change of status. The trigger acts on
        // authorisation, so items added after it would not be there to be summed.
        for (const NotaVenda& n : notas) {
            db::Statement st(banco(),
                             "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO, CLIENTE, "
                             "NOTA_FISCAL_ENTRADA, NATUREZA_OPERACAO_01) VALUES (1, 1, :N, 'NFE Gerada', :E, 60, '1', "
                             "'5102')");
            st.param("N") = n.numero;
            st.param("E") = n.emissao;
            st.execute();
            // Items are numbered from 1 within each invoice, so one invoice can hold the same
            // product twice, as the sale and return of 705 need.
            int seq = 0;
            for (const ItemVenda& i : n.itens) {
                db::Statement it(banco(),
                                 "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                                 "QUANTIDADE, TOTAL, PRECO_CUSTO, CUSTO_MEDIO, VALOR_DESCONTO_RATEADO, "
                                 "NATUREZA_OPERACAO) VALUES (1, 1, :N, :S, :P, :Q, :T, :C, :M, :D, :NA)");
                it.param("N") = n.numero;
                it.param("S") = ++seq;
                it.param("P") = i.produto;
                it.param("Q") = i.quantidade;
                it.param("T") = i.total;
                it.param("C") = i.custo;
                it.param("M") = i.medio;
                it.param("D") = i.desconto;
                it.param("NA") = QString::fromLatin1(i.natureza);
                it.execute();
            }
            // An invoice that is not authorised keeps its first status, with all its items
            // written, and is expected to stay out of the ranking.
            if (n.autorizada) {
                executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE EMPRESA = 1 AND SERIE = 1 "
                        "AND NUMERO = " +
                        std::to_string(n.numero));
            }
        }
    }

    // Unlike the sales, the header gets its final status at once and there is no later update. The
    // invoice supplier is 51 throughout; the products' own suppliers come from SetUp.
    void gravaCompras(const std::vector<NotaCompra>& notas) {
        for (const NotaCompra& n : notas) {
            db::Statement st(banco(),
                             "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, RECEBIMENTO, "
                             "NATUREZA_OPERACAO, STATUS) VALUES (1, :N, 51, :E, :R, :NA, :S)");
            st.param("N") = n.numero;
            // Issued a month before it came: the period follows the receipt.
            st.param("E") = n.recebimento.addMonths(-1);
            st.param("R") = n.recebimento;
            st.param("NA") = QString::fromLatin1(n.natureza);
            st.param("S") = QString::fromUtf8(n.status);
            st.execute();
            int seq = 0;
            for (const ItemCompra& i : n.itens) {
                // Items kept pending: no stock trigger acts on them.
                db::Statement it(banco(), R"sql(INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS,
  NATUREZA_OPERACAO, PRODUTO, QUANTIDADE, TOTAL, VALOR_FRETE_RATEADO, VALOR_CONHEC_FRETE_RATEADO, VALOR_DESPESA_RATEADO,
  VALOR_IPI_RATEADO, VALOR_SUBSTITUICAO_RATEADO, VALOR_DESCONTO_PRODUTO_RATEADO, VALOR_DESCONTO_NOTA_RATEADO)
  VALUES (1, :N, :SEQ, 'Pendente', :NA, :P, :Q, :T, :FR, :CF, :DE, :IPI, :ST, :DP, :DN))sql");
                it.param("N") = n.numero;
                it.param("SEQ") = ++seq;
                it.param("NA") = QString::fromLatin1(i.natureza);
                it.param("P") = i.produto;
                it.param("Q") = i.quantidade;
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

    // Every grid row, its cells joined by '|'.
    static QStringList grade(Driver& d) {
        const auto* g = d.controle<QTableView>(QStringLiteral("dbtemp"));
        std::vector<QStringList> colunas;
        // The texts are read column by column and then turned into rows, with the first column
        // giving the number of rows. Should a column be shorter, value() yields an empty text, so
        // the comparison shows a gap instead of reading past the end.
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            colunas.push_back(textosColuna(g, c));
        }
        QStringList linhas;
        for (qsizetype i = 0; i < (colunas.empty() ? 0 : colunas[0].size()); ++i) {
            QStringList campos;
            for (const QStringList& c : colunas) {
                campos << c.value(i);
            }
            linhas << campos.join(u'|');
        }
        return linhas;
    }
    static QStringList titulos(Driver& d) {
        const auto* g = d.controle<QTableView>(QStringLiteral("dbtemp"));
        QStringList t;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            t << g->model()->headerData(c, Qt::Horizontal).toString();
        }
        return t;
    }
    // The rows the grid must show, in its column order.
    static QStringList esperadas(const Curva& c, bool venda, bool grupo) {
        QStringList linhas;
        for (std::size_t i = 0; i < c.linhas.size(); ++i) {
            const Linha& l = c.linhas[i];
            // Positions count from 1, in the order classifica left the rows.
            QStringList campos{QString::number(i + 1), QString::number(l.codigo), l.descricao};
            if (!grupo) {
                campos << l.unidade;
            }
            // The average price has 2 decimals for sales and 3 for purchases. The sales share is
            // held to 4 decimals but shown with 3, so two shares of 40,0002 read as 40,000 each
            // and still add up to more than 80.
            campos << numero(l.q, 3) << numero(l.preco, venda ? 2 : 3) << numero(l.total, 2) << numero(l.percentual, 3)
                   << numero(l.acumulado, 3);
            if (venda) {
                campos << numero(l.lucro, 2);
            }
            linhas << campos.join(u'|');
        }
        return linhas;
    }
    static QStringList regioesGrade(Driver& d) {
        const auto* g = d.controle<QTableView>(QStringLiteral("dbtemp"));
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            // Column 2 holds the description in both the product and the group layout, and its
            // text colour is what shows the region.
            const QColor cor = g->model()->data(g->model()->index(i, 2), Qt::ForegroundRole).value<QColor>();
            // A colour outside the three becomes "?", which matches no expected region, so the
            // comparison fails instead of passing unnoticed.
            r << (cor == QColor(Qt::black)  ? QStringLiteral("A")
                  : cor == QColor(Qt::blue) ? QStringLiteral("B")
                  : cor == QColor(Qt::red)  ? QStringLiteral("C")
                                            : QStringLiteral("?"));
        }
        return r;
    }
    static QStringList regioes(const Curva& c) {
        QStringList r;
        for (const Linha& l : c.linhas) {
            r << l.regiao;
        }
        return r;
    }
    // The twelve labels under the grid.
    static QStringList rotulos(Driver& d) {
        QStringList r;
        // The order is fixed and the tests index into it: 0 to 2 are items, quantity and total of
        // region A, 3 to 5 those of B, 6 to 8 those of C, and 9 to 11 the overall sums.
        for (const char* s : {"regiao_a", "regiao_b", "regiao_c"}) {
            for (const char* p : {"lblitens_", "lblquantidade_", "lbltotal_"}) {
                r << d.controle<QLabel>(QLatin1String(p) + QLatin1String(s))->text();
            }
        }
        for (const char* n : {"lbltotal_itens", "lbltotal_quantidade", "lbltotal_regiao"}) {
            r << d.controle<QLabel>(QLatin1String(n))->text();
        }
        return r;
    }
    static QStringList rotulosEsperados(const Curva& c) {
        QStringList r;
        int itens = 0;
        double q = 0, t = 0;
        // The overall sums are built from the region boxes, which hold rounded row values, so they
        // agree with what is shown in the grid.
        for (int i = 0; i < 3; ++i) {
            r << QString::number(c.itens[i]) << numero(c.quantidades[i], 3) << numero(c.totais[i], 2);
            itens += c.itens[i];
            q += c.quantidades[i];
            t += c.totais[i];
        }
        return r << QString::number(itens) << numero(q, 3) << numero(t, 2);
    }
    // Uses EXPECT for all three, so a wrong ranking still reports its colours and its boxes in the
    // same run.
    void confere(Driver& d, const Curva& c, bool venda, bool grupo) {
        EXPECT_EQ(grade(d), esperadas(c, venda, grupo));
        EXPECT_EQ(regioesGrade(d), regioes(c));
        EXPECT_EQ(rotulos(d), rotulosEsperados(c));
    }
    static void periodo(Driver& d, const QString& caixa, int mes_inicial, int ano_inicial, int mes_final,
                        int ano_final) {
        // A click toggles the box, so it is pressed only when not yet ticked ("2"); a second press
        // would switch the period off.
        if (d.texto(caixa) != QLatin1String("2")) {
            d.clica(caixa);
        }
        // The months are chosen by index, which starts at 0, so March is index 2. The years are
        // chosen by their text.
        d.controle<QComboBox>(QStringLiteral("cbmes_inicial"))->setCurrentIndex(mes_inicial - 1);
        d.controle<QComboBox>(QStringLiteral("cbano_inicial"))->setCurrentText(QString::number(ano_inicial));
        d.controle<QComboBox>(QStringLiteral("cbmes_final"))->setCurrentIndex(mes_final - 1);
        d.controle<QComboBox>(QStringLiteral("cbano_final"))->setCurrentText(QString::number(ano_final));
    }
};

// Two different months, so a product sold on both dates gives two rows in the monthly summary that
// the ranking has to add together.
const QDate kMarco(2025, 3, 10);
const QDate kAbril(2025, 4, 10);

// Net of the apportioned discount, months of no positive quantity left out, the unauthorised and
// non-billing items left out; the profit over the cost each option names.
std::vector<NotaVenda> vendas() {
    // By product, the rows kept are 701 with 1430, 702 with 519.99, 704 with 300, 703 with 90 and
    // 705 with 40, in all 2379.99. The cumulative shares are 60.0843, 81.9327, 94.5378, 98.3193
    // and 100, which makes the regions A, B, B, C, C.
    return {
        {1, kMarco, {{701, 10, 1000, 50, 60, 55}, {702, 4, 420.50, 0.5, 80, 0}, {703, 3, 90, 0, 0, 0}}},
        {2, kAbril, {{701, 5, 480, 0, 60, 58}, {704, 2, 300, 0, 90, 95}, {702, 1, 99.99, 0, 80, 0}}},
        // 705's March: 2 sold, 2 returned as a negative line: quantity 0, value 150, left out.
        {3, kMarco, {{705, 2, 150, 0, 20, 20}, {705, -2, 0, 0, 20, 20}, {706, 1, 5000, 0, 0, 0, "5949"}}},
        {4, kAbril, {{705, 1, 40, 0, 25, 30}}},
        {5, kAbril, {{706, 9, 9000, 0, 100, 100}}, false},
    };
}

// Both cost options, the one Limpar leaves and the other, by product and by group; the groups
// gather products without a subgroup or group into group 0.
TEST_F(CurvaAbcProdutoTest, SalesRankByNetValueWithAveragePriceAndProfitOverTheCostChosen) {
    // The invoices are stored once and the four cases read them, each through a new window that
    // starts with its own default options.
    const std::vector<NotaVenda> notas = vendas();
    gravaVendas(notas);
    // The trigger summed 705's March to no quantity.
    ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_VENDA_MENSAL_PRODUTO WHERE PRODUTO = 705 AND MES = 3 "
                                    "AND QUANTIDADE = 0 AND TOTAL = 150")),
              QStringList{QStringLiteral("1")});
    struct Caso {
        const QString* tela;
        bool grupo;
        bool medio;
    };
    for (const Caso& c : {Caso{&kVendaProduto, false, false}, Caso{&kVendaProduto, false, true},
                          Caso{&kVendaGrupo, true, false}, Caso{&kVendaGrupo, true, true}}) {
        SCOPED_TRACE(c.tela->toStdString() + (c.medio ? " average cost" : " last cost"));
        auto j = criaTela(*c.tela);
        Driver d(j.get());
        // The last cost is ticked from the start. Ticking the average cost has to untick it, since
        // the two options exclude each other.
        EXPECT_EQ(d.texto(QStringLiteral("cbcalcular_ultimo_custo")), QStringLiteral("2"));
        if (c.medio) {
            d.clica(QStringLiteral("cbcalcular_custo_medio"));
            EXPECT_EQ(d.texto(QStringLiteral("cbcalcular_ultimo_custo")), QStringLiteral("1"));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const Curva esperada = esperaVendas(notas, c.grupo, c.medio);
        // Makes sure there is something to compare; an empty grid against an empty expectation
        // would otherwise agree.
        ASSERT_GE(esperada.linhas.size(), 3u);
        confere(d, esperada, true, c.grupo);
        EXPECT_EQ(titulos(d).join(u'|'),
                  c.grupo ? QStringLiteral("Pos.|Grupo|Descrição do Grupo do Produto|Quantidade|Preço Médio|Total|"
                                           "% Venda|% Acum.|% Lucro")
                          : QStringLiteral("Pos.|Produto|Descrição do Produto|UN|Quantidade|Preço Médio|Total|"
                                           "% Venda|% Acum.|% Lucro"));
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblpesquisa"))->text(),
                  c.grupo ? QStringLiteral("( F12 ) Pesquisar pela Descrição do Grupo")
                          : QStringLiteral("( F12 ) Pesquisar pela Descrição do Produto"));
    }
    // What the figures stand for.
    const Curva produtos = esperaVendas(notas, false, false);
    const Curva grupos = esperaVendas(notas, true, false);
    // Dereferences the result of the search directly, so the code asked for must be in the
    // ranking. That is why the absence of 706 is checked with a count instead.
    const auto acha = [](const Curva& c, int codigo) {
        return *std::find_if(c.linhas.begin(), c.linhas.end(), [codigo](const Linha& l) { return l.codigo == codigo; });
    };
    EXPECT_EQ(acha(produtos, 701).total, 1430);                 // 1000 - 50 + 480
    EXPECT_EQ(acha(produtos, 702).preco, 104.00);               // 519,99 over 5, unrounded sums
    EXPECT_EQ(acha(produtos, 703).lucro, 0);                    // no cost
    EXPECT_EQ(acha(produtos, 705).q, 1);                        // its March left out
    EXPECT_EQ(std::count_if(produtos.linhas.begin(), produtos.linhas.end(),
                            [](const Linha& l) { return l.codigo == 706; }),
              0);
    EXPECT_EQ(acha(grupos, 0).total, 340);                      // 704 without subgroup, 705's group none
}

// Cumulative shares of 40,0002 and 40,0002: shown 80,000, compared unrounded, so the second is B;
// equal values rank by code.
TEST_F(CurvaAbcProdutoTest, SalesCompareTheCumulativeShareUnrounded) {
    // The values add up to 100000, so the shares are 40.0002, 40.0002 and 19.9996, and the second
    // cumulative share is 80.0004. Product 702 is written first, so finding 701 on top shows that
    // the code settles the tie and not the order of entry.
    const std::vector<NotaVenda> notas = {{1, kMarco, {{702, 1, 40000.20}, {701, 1, 40000.20}, {703, 1, 19999.60}}}};
    gravaVendas(notas);
    auto j = criaTela(kVendaProduto);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const Curva c = esperaVendas(notas, false, false);
    confere(d, c, true, false);
    ASSERT_EQ(c.linhas.size(), 3u);
    EXPECT_EQ(c.linhas[0].codigo, 701);
    EXPECT_EQ(numero(c.linhas[1].percentual, 4), QStringLiteral("40,0002"));
    EXPECT_EQ(numero(c.linhas[1].acumulado, 3), QStringLiteral("80,000"));
    EXPECT_EQ(regioes(c), (QStringList{"A", "B", "C"}));
}

// One row: its share is 100,0000, its region C, and boxes A and B stay at zero.
TEST_F(CurvaAbcProdutoTest, OneRowIsRegionCWithBoxesAAndBAtZero) {
    const std::vector<NotaVenda> notas = {{1, kMarco, {{701, 3, 123.45, 0, 10, 0}}}};
    gravaVendas(notas);
    auto j = criaTela(kVendaGrupo);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const Curva c = esperaVendas(notas, true, false);
    confere(d, c, true, true);
    EXPECT_EQ(numero(c.linhas.at(0).percentual, 4), QStringLiteral("100,0000"));
    const QStringList r = rotulos(d);
    // The first six labels are the boxes of A and B, three each; the next three belong to C and
    // hold the whole ranking.
    EXPECT_EQ(r.mid(0, 6), (QStringList{"0", "0,000", "0,00", "0", "0,000", "0,00"}));
    EXPECT_EQ(r.mid(6, 3), (QStringList{"1", "3,000", "123,45"}));
}

// The period on the summary's year and month, one year or several; the product filters and the
// supplier, typed through the window.
TEST_F(CurvaAbcProdutoTest, SalesPeriodAndFiltersKeepTheirProducts) {
    std::vector<NotaVenda> notas = vendas();
    // These two invoices add months in 2024 and 2023, so a period can cross one year end or cover
    // a whole year in between.
    notas.push_back({6, QDate(2024, 11, 5), {{703, 2, 70, 0, 10, 10}, {701, 1, 100}}});
    notas.push_back({7, QDate(2023, 6, 5), {{706, 2, 800, 0, 300, 300}}});
    gravaVendas(notas);
    struct Caso {
        // Each case states its filter twice: filtra sets it in the window, and the dates or the
        // product test apply it to the invoices. Both must describe the same selection. Dates left
        // invalid mean no period, and an empty produto means no product filter.
        const char* nome;
        std::function<void(Driver&)> filtra;
        QDate de, ate;
        std::function<bool(int)> produto;
    };
    const QString caixa = QStringLiteral("cbfiltrar_data_venda");
    const Caso casos[] = {
        {"April of one year", [&](Driver& d) { periodo(d, caixa, 4, 2025, 4, 2025); }, QDate(2025, 4, 1),
         QDate(2025, 4, 30), {}},
        {"November to March", [&](Driver& d) { periodo(d, caixa, 11, 2024, 3, 2025); }, QDate(2024, 11, 1),
         QDate(2025, 3, 31), {}},
        {"three years", [&](Driver& d) { periodo(d, caixa, 6, 2023, 3, 2025); }, QDate(2023, 6, 1),
         QDate(2025, 3, 31), {}},
        {"group", [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
             d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("72"));
         }, {}, {}, [](int p) { return grupo(p) == 72; }},
        {"subgroup", [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
             d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("81"));
         }, {}, {}, [](int p) { return produto(p) && produto(p)->subgrupo == 81; }},
        {"line", [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_linha_produto"));
             d.digita(QStringLiteral("edtlinha_produto"), QStringLiteral("91"));
         }, {}, {}, [](int p) { return produto(p) && produto(p)->linha == 91; }},
        {"supplier", [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_fornecedor"));
             d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("51"));
         }, {}, {}, [](int p) { return produto(p) && produto(p)->fornecedor == 51; }},
    };
    auto j = criaTela(kVendaProduto);
    Driver d(j.get());
    // One window serves all the cases, so btnlimpar has to come first; otherwise the previous
    // case's filter would still apply.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        c.filtra(d);
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        std::vector<NotaVenda> contadas = notas;
        // The items are removed before the ranking is worked out, so the shares are expected to be
        // relative to the filtered total and not to all sales.
        if (c.produto) {
            for (NotaVenda& n : contadas) {
                n.itens.erase(std::remove_if(n.itens.begin(), n.itens.end(),
                                             [&c](const ItemVenda& i) { return !c.produto(i.produto); }),
                              n.itens.end());
            }
        }
        const Curva e = esperaVendas(contadas, false, false, c.de, c.ate);
        EXPECT_GE(e.linhas.size(), 1u);
        confere(d, e, true, false);
    }
    // A person who is no supplier is unknown.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("60"));
    // The focus is put elsewhere first, so finding it on edtfornecedor afterwards shows that the
    // window moved it back there.
    d.foca(QStringLiteral("cbfiltrar_data_venda"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Fornecedor não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtfornecedor"));
}

// ---- purchases ---------------------------------------------------------------------------

// 702 bought for less than 701 but with more landed on it; 706 under a header nature that bills
// with an item nature that does not; 703 in an invoice whose header does not bill; 705 with no
// quantity; a pending and a cancelled invoice.
std::vector<NotaCompra> compras() {
    // At purchase price 701 leads with 1500 against 1000 for 702. At landed cost 702 has 1293
    // against 1205 for 701, so the option changes the order and not just the figures.
    return {
        {10, kMarco, {{701, 10, 1000, 0, 0, 0, 0, 0, 20, 10}, {702, 20, 900, 10, 1, 0.5, 2, 1.5, 0.25, 0.1}}},
        {11, kAbril, {{701, 5, 500, 1}, {704, 2, 300}, {705, 0, 50}}},
        {12, kAbril, {{706, 4, 400, 0, 0, 0, 0, 0, 0, 0, "1949"}, {702, 1, 100}}},
        // Its item's nature bills: counted by product, not by group.
        {13, kAbril, {{703, 3, 600}}, "1949"},
        {14, kAbril, {{701, 100, 99999}}, "1102", "Pendente"},
        {15, kAbril, {{702, 100, 99999}}, "1102", "Cancelada"},
    };
}

// Purchase price or landed cost, by product (item natures) and by group (the invoice's nature),
// ranked by the value shown.
TEST_F(CurvaAbcProdutoTest, PurchasesRankByTheValueShown) {
    const std::vector<NotaCompra> notas = compras();
    gravaCompras(notas);
    struct Caso {
        const QString* tela;
        bool grupo;
        // The boxes to click before filtering. The purchase price starts ticked: ticking the cost
        // unticks it, and clicking the price itself leaves neither ticked.
        std::vector<const char*> cliques;
        bool compra;
    };
    const Caso casos[] = {
        {&kCompraProduto, false, {}, true},
        {&kCompraProduto, false, {"cblistar_preco_custo"}, false},
        {&kCompraProduto, false, {"cblistar_preco_compra"}, false},  // neither ticked: landed cost
        {&kCompraGrupo, true, {}, true},
        {&kCompraGrupo, true, {"cblistar_preco_custo"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela->toStdString() + " " + std::to_string(c.cliques.size()) + (c.compra ? " price" : " cost"));
        auto j = criaTela(*c.tela);
        Driver d(j.get());
        for (const char* clique : c.cliques) {
            d.clica(QLatin1String(clique));
        }
        // Checks that the clicks really led to the option the expectation is worked out for,
        // before filtering.
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_preco_compra")), QLatin1String(c.compra ? "2" : "1"));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const Curva e = esperaCompras(notas, c.grupo, c.compra);
        ASSERT_GE(e.linhas.size(), 2u);
        confere(d, e, false, c.grupo);
        EXPECT_EQ(titulos(d).join(u'|'),
                  c.grupo ? QStringLiteral("Pos.|Grupo|Descrição do Grupo do Produto|Quantidade|Preço Médio|Total|"
                                           "% Compra|% Acum.")
                          : QStringLiteral("Pos.|Produto|Descrição do Produto|UN|Quantidade|Preço Médio|Total|"
                                           "% Compra|% Acum."));
    }
    const Curva preco = esperaCompras(notas, false, true);
    const Curva custo = esperaCompras(notas, false, false);
    EXPECT_EQ(preco.linhas[0].codigo, 701);
    EXPECT_EQ(custo.linhas[0].codigo, 702);  // the mended ranking
    // Returns an iterator, so a missing product can be compared with end(). It points into the
    // Curva passed in, which therefore has to be a named object that outlives the call.
    const auto acha = [](const Curva& c, int codigo) {
        return std::find_if(c.linhas.begin(), c.linhas.end(), [codigo](const Linha& l) { return l.codigo == codigo; });
    };
    EXPECT_EQ(acha(custo, 701)->total, 1205);  // 1000 - 10 x (20 + 10) + 500 + 5 x 1
    EXPECT_EQ(acha(custo, 702)->total, 1293);  // 900 + 20 x (10 + 1 + 0,5 + 2 + 1,5 - 0,25 - 0,1) + 100
    EXPECT_EQ(acha(preco, 705)->preco, 0);     // no quantity
    EXPECT_EQ(acha(preco, 706), preco.linhas.end());
    EXPECT_EQ(acha(preco, 703)->total, 600);
    // By group, the invoice's header decides: 706 counts there, 703 not.
    const Curva grupos = esperaCompras(notas, true, true);
    EXPECT_EQ(acha(grupos, 72)->total, 1400);
    EXPECT_EQ(acha(grupos, 71)->total, 1500);
}

// Stored cumulative shares of exactly 80,000 and 95,000 are A and B.
TEST_F(CurvaAbcProdutoTest, PurchasesAtExactly80And95AreAAndB) {
    // The values add up to 1000, so the cumulative shares are 80, 95 and 100, right on the two
    // limits.
    const std::vector<NotaCompra> notas = {{20, kMarco, {{701, 1, 800}, {702, 1, 150}, {703, 1, 50}}}};
    gravaCompras(notas);
    auto j = criaTela(kCompraProduto);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const Curva c = esperaCompras(notas, false, true);
    confere(d, c, false, false);
    EXPECT_EQ(regioes(c), (QStringList{"A", "B", "C"}));
    // An exact comparison works here because classifica rounds the cumulative share of purchases
    // to 3 decimals.
    EXPECT_EQ(c.linhas[0].acumulado, 80);
    EXPECT_EQ(c.linhas[1].acumulado, 95);
}

// The period follows the receipt date; March 2023 to February 2025 takes 2024 whole between the
// two ends; the printout carries it in the filter band, the ranking with its regions, the sums
// and the region boxes as the window shows them.
TEST_F(CurvaAbcProdutoTest, PurchasesPeriodAndPrintout) {
    // Invoices 30 and 34 lie one day outside the period, 31 and 33 on its first and last day. As
    // each is issued a month before receipt, filtering by the issue date would lose 31 and let 34
    // in, so the test tells the two dates apart.
    const std::vector<NotaCompra> notas = {
        {30, QDate(2023, 2, 28), {{701, 1, 10}}},  {31, QDate(2023, 3, 1), {{702, 2, 200}}},
        {32, QDate(2024, 6, 15), {{701, 3, 900}}}, {33, QDate(2025, 2, 28), {{704, 4, 120.50}, {703, 1, 60}}},
        {34, QDate(2025, 3, 1), {{706, 5, 500}}},
    };
    gravaCompras(notas);
    auto j = criaTela(kCompraProduto);
    Driver d(j.get());
    periodo(d, QStringLiteral("cbfiltrar_data_compra"), 3, 2023, 2, 2025);
    d.clica(QStringLiteral("btnfiltrar"));
    const Curva c = esperaCompras(notas, false, true, QDate(2023, 3, 1), QDate(2025, 2, 28));
    ASSERT_EQ(c.linhas.size(), 4u);
    confere(d, c, false, false);

    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Curva Abc das Compras por Produto")));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Data da Compra ==>"), QStringLiteral("Março de 2023"),
                                               QStringLiteral("à"), QStringLiteral("Fevereiro de 2025")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa({"Posição", "Produto", "Descrição do Produto", "UN", "Quantidade",
                                               "Pre. Médio", "Total", "% Compra", "Reg."},
                                              true)))
        << texto.toStdString();
    // The cumulative share is a column of the grid but not of the printout, where the region
    // stands for it.
    EXPECT_FALSE(texto.contains(QStringLiteral("% Acum.")));
    // Holds where the previous row was found. Each row must begin further on in the text, which
    // proves the printed order; -1 lets the first one match at the very start.
    qsizetype anterior = -1;
    double q = 0, t = 0;
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
        const Linha& l = c.linhas[i];
        const auto m = linha_impressa({QString::number(i + 1), QString::number(l.codigo), l.descricao, l.unidade,
                                       numero(l.q, 3), numero(l.preco, 3), numero(l.total, 2),
                                       numero(l.percentual, 3), l.regiao},
                                      true)
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << l.descricao.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
        q += l.q;
        t += l.total;
    }
    // The printed grand total is compared with the sum of the expected rows, as rounded for
    // display.
    EXPECT_TRUE(texto.contains(linha_impressa({"T.O.T.A.L.  G.E.R.A.L. ==>", numero(q, 3), numero(t, 2)}, true)))
        << texto.toStdString();
    // The boxes print the window's own labels.
    const QStringList r = rotulos(d);
    EXPECT_TRUE(texto.contains(linha_impressa({"Região A 0,000 %  à  80,000 %", "Região B 80,001 %  à  95,000 %",
                                               "Região C 95,001 %  à  100,000 %"})));
    // Each printed line carries one measure for the three regions side by side, while the labels
    // are grouped by region. Hence the step of 3: with i = 1 it takes r[1], r[4] and r[7], the
    // quantities of A, B and C.
    for (int i = 0; i < 3; ++i) {
        const char* rotulo[] = {"Itens ==>", "Quantidade ==>", "Total ==>"};
        EXPECT_TRUE(texto.contains(linha_impressa({rotulo[i], r[i], rotulo[i], r[3 + i], rotulo[i], r[6 + i]}, true)))
            << rotulo[i] << "\n" << texto.toStdString();
    }
    // Compares the last three labels, the overall sums, with the expected ones.
    EXPECT_EQ(r.mid(9), rotulosEsperados(c).mid(9));
}

// "Imprimir" before "Filtrar" has nothing to print; a ranking that finds nothing shows no message.
TEST_F(CurvaAbcProdutoTest, AnEmptyRankingPrintsNothing) {
    gravaCompras({{40, kMarco, {{701, 1, 900}, {703, 1, 500}, {702, 1, 300}}}});
    auto j = criaTela(kCompraProduto);
    Driver d(j.get());
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua "
                               "seleção...")});
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_compra"));

    // An empty result shows no message.
    periodo(d, QStringLiteral("cbfiltrar_data_compra"), 1, 2020, 12, 2020);
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(grade(d).isEmpty());

    // Clearing the period brings the three rows back, which shows that it was the period that
    // emptied the grid.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(grade(d).size(), 3);
}

// F12 asks for a description (80 characters kept for a product, 50 for a group) and moves to the
// first row, in rank order, that begins with it; none leaves the row where it was.
TEST_F(CurvaAbcProdutoTest, F12FindsTheFirstDescriptionBeginningWithTheText) {
    // PARAFINA ranks above PARAFUSO, ARROZ above both; MERCEARIA above FERRAGENS.
    gravaCompras({{40, kMarco, {{701, 1, 900}, {703, 1, 500}, {702, 1, 300}}}});
    // One case per window: the field read back, the title and the length the search window must
    // show or keep, the text typed and the description it should reach.
    struct Caso {
        const QString* tela;
        const char* campo;
        const char* titulo;
        int tamanho;
        const char* texto;
        const char* achado;
    };
    // "PAR" fits two products: by code 702 PARAFUSO would come first, by rank 703 PARAFINA does,
    // with 500 against 300. For the groups, 71 totals 1400 and 72 totals 300, so "FER" has to move
    // off the first row.
    const Caso casos[] = {
        {&kCompraProduto, "DESCRICAO_PRODUTO", "Descrição do Produto", 80, "PAR", "PARAFINA"},
        {&kCompraGrupo, "DESCRICAO_GRUPO", "Descrição do Grupo do Produto", 50, "FER", "FERRAGENS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela->toStdString());
        auto j = criaTela(*c.tela);
        Driver d(j.get());
        d.clica(QStringLiteral("btnfiltrar"));
        // The cast gives access to tbtemp(), the table whose current row the search moves. It is
        // not checked at run time, so it is only valid for windows that really are a
        // JanelaRelatorio.
        auto& janela = static_cast<forms::JanelaRelatorio&>(*j);
        // Opens the search from the grid, lets the handler check and answer the search window, and
        // returns the description on the row where the table then stands.
        const auto procura = [&](const QString& texto) {
            d.foca(QStringLiteral("dbtemp"));
            const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F12); }, {[&](Driver& p) {
                                                       EXPECT_EQ(p.controle<QLabel>(QStringLiteral("lbldescricao_campo"))->text(),
                                                                 QString::fromUtf8(c.titulo));
                                                       // Read inside the handler, while the search window
                                                       // is open, as it is a value shared by the searches
                                                       // and not part of this window.
                                                       EXPECT_EQ(tamanho_campo_consulta, c.tamanho);
                                                       p.digita(QStringLiteral("edtprocura"), texto);
                                                       p.clica(QStringLiteral("btnok"));
                                                   }});
            EXPECT_EQ(abertas, QStringList{QStringLiteral("frmConsulta")});
            return janela.tbtemp().fieldByName(c.campo).asString();
        };
        EXPECT_EQ(procura(QLatin1String(c.texto)), QLatin1String(c.achado));
        // Depends on the search before it: the row is already on the description found, and a text
        // that matches nothing must leave it there.
        EXPECT_EQ(procura(QStringLiteral("XYZ")), QLatin1String(c.achado));
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

// The sales printout: its own columns, the profit and the region on each line in rank order.
TEST_F(CurvaAbcProdutoTest, SalesPrintoutListsProfitAndRegion) {
    const std::vector<NotaVenda> notas = vendas();
    gravaVendas(notas);
    auto j = criaTela(kVendaProduto);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const Curva c = esperaVendas(notas, false, false);
    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Curva Abc das Vendas por Produto")));
    EXPECT_TRUE(texto.contains(linha_impressa({"Posição", "Produto", "Descrição do Produto", "UN", "Quantidade",
                                               "Pre. Médio", "Total", "% Venda", "% Lucro", "Reg."},
                                              true)))
        << texto.toStdString();
    // As in the purchases printout, each match has to start after the one before, so the rows are
    // checked for order as well as content.
    qsizetype anterior = -1;
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
        const Linha& l = c.linhas[i];
        // Differs from the purchases line in having 2 decimals for the average price and the
        // profit between the share and the region. The profit is the one over the last cost, since
        // the window's default option is left alone.
        const auto m = linha_impressa({QString::number(i + 1), QString::number(l.codigo), l.descricao, l.unidade,
                                       numero(l.q, 3), numero(l.preco, 2), numero(l.total, 2),
                                       numero(l.percentual, 3), numero(l.lucro, 2), l.regiao},
                                      true)
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << l.descricao.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
    }
}

}  // namespace curva_abc_produto
}  // namespace zx::test

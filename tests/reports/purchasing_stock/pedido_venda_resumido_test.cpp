// The sales orders summed up through their window: which orders each choice lists (live items
// only, statuses, the group filter splitting an order by subgroup), their totals worked out
// from the items, the six layouts with their groups, counts and sums, the due text, the
// collection instruction in place of the status, and the refusals of the order range and the
// customer. The orders are written here; the lines the printout must hold are worked out from
// them and looked for in the PDF of the preview.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "vendas_teste.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace pedido_venda_resumido_teste {

using vendas_teste::corpo;
using vendas_teste::marca;
using vendas_teste::numero;

const QString kTela = QStringLiteral("frmrel_pedido_venda_resumido");

// The codes are what Pedido::cliente refers to and what nome() and linhaSimples() look up, so an
// order's customer must have a row here. Code 204 is a supplier only: the products are bought from
// it and the customer filter must refuse it.
struct Pessoa {
    int codigo;
    const char* nome;
    // "2" stands for yes and "1" for no. SetUp writes the opposite value in TIPO_FORNECEDOR, so a
    // person here is either a customer or a supplier, not both.
    const char* cliente;  // TIPO_CLIENTE
    const char* prazo;    // CLI_PRAZO_VENCIMENTO_CREDIARIO
    // Zero is stored as NULL.
    int dia;
    // Kept by hand in step with the two fields above: a fixed day of 10 must read "Dia 10", and a
    // term of "Nenhum" prints nothing.
    const char* vencimento;  // the due text it prints
};
const Pessoa kPessoas[] = {
    {201, "MARIA SOUZA", "2", "Vencimento p/ 30 Dias", 0, "30 dias"},
    {202, "ANTONIO REIS", "2", "Vencimento p/ Dia Fixo", 10, "Dia 10"},
    {203, "ZECA PRADO", "2", "Nenhum", 0, ""},
    {204, "FORNECEDOR XIS", "1", "Nenhum", 0, ""},
};
const Pessoa& pessoa(int codigo) {
    // The result of the search is dereferenced unchecked, so the code must be in the table. The
    // same holds for subgrupo() and produto() below.
    return *std::find_if(std::begin(kPessoas), std::end(kPessoas), [codigo](const Pessoa& p) { return p.codigo == codigo; });
}

// Subgroups whose codes alternate between the two groups.
struct Subgrupo {
    int codigo;
    int grupo;
    const char* descricao;
};
// Sorted by code, the groups come out as 81, 82, 81, which is what makes the header of group 81
// print twice in the subgroup layout. Renumbering a subgroup can remove that case.
const Subgrupo kSubgrupos[] = {{811, 81, "MANUAIS"}, {815, 82, "DISCOS"}, {819, 81, "CHAVES"}};
const std::map<int, QString> kGrupos = {{81, QStringLiteral("FERRAGENS")}, {82, QStringLiteral("ABRASIVOS")}};
struct Produto {
    int codigo;
    const char* descricao;
    int subgrupo;
};
// One product per subgroup, so in these orders splitting by subgroup also splits by product.
const Produto kProdutos[] = {{1, "PARAFUSO", 811}, {2, "DISCO CORTE", 815}, {3, "CHAVE FENDA", 819}};
const Subgrupo& subgrupo(int codigo) {
    return *std::find_if(std::begin(kSubgrupos), std::end(kSubgrupos), [codigo](const Subgrupo& s) { return s.codigo == codigo; });
}
const Produto& produto(int codigo) {
    return *std::find_if(std::begin(kProdutos), std::end(kProdutos), [codigo](const Produto& p) { return p.codigo == codigo; });
}

// The freight, expense and discount are this item's share of the order's amounts, in money and not
// as percentages.
struct Item {
    int produto;
    double quantidade;
    double total;
    double frete = 0;
    double despesa = 0;
    double desconto = 0;
    // Weight of the whole line, added as it stands and not multiplied by the quantity: order 1
    // weighs 1.5 + 2.25 + 0.75 = 4.5.
    double peso = 0;
    // A cancelled item counts in no quantity, weight or total.
    bool cancelado = false;
};
struct Pedido {
    int numero;
    QDate emissao;
    int cliente;
    const char* status;
    int instrucao;  // 1 discounts its titles at the bank, 2 does not
    std::vector<Item> itens;
    int empresa = 1;
};
// Each order carries a case: 1 has items in both groups, 2 has a live and a cancelled item, 3 has
// only a cancelled one, 4 has none, 5 to 8 cover the other statuses, and 9 belongs to another
// company. The amounts and weights are multiples of 0.25, which doubles hold exactly, so the order
// of adding cannot change a printed sum. Changing a row shifts the expected lines of several
// tests, though the range test has its count of 2 written out.
const std::vector<Pedido> kPedidos = {
    {1, QDate(2024, 1, 10), 201, "Faturado", 1,
     {{1, 2, 100, 5, 2, 3, 1.5}, {2, 1, 50, 1, 0, 0, 2.25}, {3, 1, 10, 0.5, 0, 0, 0.75}}},
    {2, QDate(2024, 1, 15), 202, "Faturado", 2, {{3, 4, 80, 0, 0, 10, 4}, {1, 5, 60, 0, 0, 0, 1, true}}},
    {3, QDate(2024, 2, 1), 202, "Faturado", 2, {{1, 1, 10, 0, 0, 0, 1, true}}},
    {4, QDate(2024, 2, 5), 203, "Faturado", 2, {}},
    {5, QDate(2024, 2, 10), 201, "Pendente", 2, {{2, 3, 30, 0, 0, 0, 3}}},
    {6, QDate(2024, 2, 11), 203, "Aprovado", 1, {{1, 1, 20, 2, 0, 0, 0.5}}},
    {7, QDate(2024, 3, 1), 201, "Cancelado", 2, {{3, 1, 40, 0, 1, 0, 2}}},
    {8, QDate(2024, 3, 2), 202, "Orçamento", 2, {{2, 2, 25, 0, 0, 5, 1}}},
    {9, QDate(2024, 1, 10), 201, "Faturado", 2, {{1, 1, 999}}, 2},
};
const char* const kStatus[] = {"Pendente", "Aprovado", "Faturado", "Cancelado", "Orçamento"};
// Paired with kStatus by position: escolhe() uses one index for both arrays, so they must keep the
// same order and length.
const char* const kCaixas[] = {"cblistar_pedido_pendente", "cblistar_pedido_aprovado", "cblistar_pedido_faturado",
                               "cblistar_pedido_cancelado", "cblistar_pedido_orcamento"};


// One printed row: an order, or an order's items of one subgroup.
struct Linha {
    // Points into kPedidos, which lives as long as the program, so lines can be copied and sorted
    // freely.
    const Pedido* pedido;
    int subgrupo = 0;  // 0: every item
    double quantidade = 0;
    // Unset for an order without items, where the weight column prints blank instead of zero.
    std::optional<double> peso;
    double total = 0;        // items + freight + expenses - discount
    double total_itens = 0;  // items + freight
};

// What a run asks for; the defaults are those of "Limpar".
struct Escolha {
    // Leaving this out of an initializer keeps "Faturado", while writing .status = {} empties the
    // set, which means no status filter at all.
    std::set<QString> status{QStringLiteral("Faturado")};
    bool numerica = false;
    // Zero means no filter. A group set here also splits the order by subgroup, even when
    // por_subgrupo is false.
    int grupo = 0;          // the group filter
    bool por_subgrupo = false;  // "Grupo / SubGrupo"
    bool instrucao = false;     // "Instrução Cobrança"
};

bool listado(const Escolha& e, const Pedido& p) {
    // No box ticked and all five ticked both let every status through. With the defaults only
    // "Faturado" passes: orders 1, 2, 3 and 4 of company 1. Order 3 is dropped later, in
    // linhasPedidos(), because that depends on its items.
    const bool status =
        e.status.empty() || e.status.size() == std::size(kStatus) || e.status.count(QString::fromUtf8(p.status));
    // The collection instruction choice does more than change a column: it keeps only the orders
    // whose instruction discounts titles at the bank. Over every status that leaves orders 1 and
    // 6.
    return p.empresa == 1 && status && (!e.instrucao || p.instrucao == 1);
}

std::vector<Linha> linhasPedidos(const Escolha& e) {
    std::vector<Linha> r;
    for (const Pedido& p : kPedidos) {
        if (!listado(e, p)) {
            continue;
        }
        // Keyed by subgroup code, or by 0 when the order is not split. The map also hands the
        // parts over in ascending subgroup order.
        std::map<int, Linha> partes;
        for (const Item& i : p.itens) {
            const Subgrupo& s = subgrupo(produto(i.produto).subgrupo);
            if (i.cancelado || (e.grupo && s.grupo != e.grupo)) {
                continue;
            }
            // The condition is (grupo or por_subgrupo). With group 81, order 1 yields two lines,
            // 811 for the screws and 819 for the wrench, and its item of subgroup 815 has already
            // been skipped.
            const int chave = e.grupo || e.por_subgrupo ? s.codigo : 0;
            // The first item of a subgroup creates the line with zero sums; later ones find it and
            // add to it.
            Linha& l = partes.try_emplace(chave, Linha{&p, chave}).first->second;
            l.quantidade += i.quantidade;
            l.peso = l.peso.value_or(0) + i.peso;
            // For order 1 this adds 100 + 5 + 2 - 3 = 104, then 51, then 10.5, giving 165.5.
            l.total += i.total + i.frete + i.despesa - i.desconto;
            // Leaves out expenses and discount: the 811 part of order 1 is 105 here against 104
            // above.
            l.total_itens += i.total + i.frete;
        }
        // An order without items stays; one whose items are all cancelled goes.
        if (p.itens.empty() && !e.grupo) {
            // Quantity and total stay zero and the weight stays unset. With a group filter the
            // order is left out, as it has no item in the group. Order 3 does have an item in its
            // list, so it fails the test above, gets no part and disappears.
            partes.emplace(0, Linha{&p});
        }
        for (auto& [chave, l] : partes) {
            r.push_back(l);
        }
    }
    return r;
}

QString data(const Pedido& p) {
    return p.emissao.toString(QStringLiteral("dd/MM/yyyy"));
}
QString nome(const Pedido& p) {
    return QString::fromLatin1(pessoa(p.cliente).nome);
}
QString instrucao(const Pedido& p) {
    return p.instrucao == 1 ? QStringLiteral("BANCO DESCONTO") : QStringLiteral("CARTEIRA");
}
QString peso(const Linha& l) {
    // The trailing blank travels with the weight, so that an unset weight leaves no double blank
    // in the line.
    return l.peso ? numero(*l.peso, 3) + u' ' : QString();
}
// The order's line in the plain layout, blanks made one.
QString linhaSimples(const Linha& l, const Escolha& e) {
    const Pedido& p = *l.pedido;
    const QString venc = QString::fromLatin1(pessoa(p.cliente).vencimento);
    // The number, date and customer code fill %1 to %3; the last arg call then fills %4 to %9 in a
    // single pass. The due text and the weight bring their own blanks, hence no space between %6,
    // %7 and %8. Under a group filter the last column is items plus freight only.
    return QStringLiteral("%1 %2 %3 %4 %5 %6%7%8 %9")
        .arg(p.numero)
        .arg(data(p))
        .arg(p.cliente)
        .arg(nome(p), e.instrucao ? instrucao(p) : QString::fromUtf8(p.status),
             venc.isEmpty() ? QString() : venc + u' ', peso(l), numero(l.quantidade, 3),
             reais(e.grupo ? l.total_itens : l.total));
}

// The plain layout's lines in the choice's order, then the count and sums.
QStringList impressaoSimples(const Escolha& e) {
    std::vector<Linha> ls = linhasPedidos(e);
    // Both branches must give the same tuple type, so the numeric one fills the unused places with
    // constants. Numeric order is by number, then subgroup; alphabetical order is by date, number
    // and subgroup, once the comparison below has settled the customer's name.
    const auto chave = [&e](const Linha& l) {
        const Pedido& p = *l.pedido;
        return e.numerica ? std::tuple(p.numero, QDate(), 0, QString(), l.subgrupo)
                          : std::tuple(0, p.emissao, p.numero, nome(p), l.subgrupo);
    };
    // With the defaults this puts order 2 (ANTONIO) first, then 1 (MARIA) and 4 (ZECA), although
    // their numbers and dates would say otherwise.
    std::stable_sort(ls.begin(), ls.end(), [&](const Linha& a, const Linha& b) {
        if (!e.numerica && nome(*a.pedido) != nome(*b.pedido)) {
            return nome(*a.pedido) < nome(*b.pedido);
        }
        return chave(a) < chave(b);
    });
    QStringList r;
    double q = 0, w = 0, t = 0;
    for (const Linha& l : ls) {
        r << linhaSimples(l, e);
        q += l.quantidade;
        w += l.peso.value_or(0);
        // Must pick the same total as linhaSimples(), or the closing sum would not match the
        // column above it.
        t += e.grupo ? l.total_itens : l.total;
    }
    // The count is of printed lines, not of distinct orders. With group 81 over every status,
    // orders 1, 2, 6 and 7 give 2 + 1 + 1 + 1 = 5 lines, so it reads 5 Pedidos, with a sum of 105
    // + 10.5 + 80 + 22 + 40 = 257.5. With the defaults it is 3 lines and 165.5 + 70 + 0 = 235.5.
    r << QStringLiteral("%1 Pedidos T.O.T.A.L. G.E.R.A.L. ==> %2 %3 %4")
             .arg(ls.size())
             .arg(numero(w, 3), numero(q, 3), reais(t));
    return r;
}


// SetUp writes the tables above into the test database and escolhe() brings the window to a given
// Escolha. The expected lines come from the same tables, so the tests compare two independent ways
// of summing the same rows.
class PedidoVendaResumidoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Rows are written after the ones whose codes they carry: people before the products that
        // name supplier 204, groups before subgroups, and the seller and collection instructions
        // before the orders.
        for (const Pessoa& p : kPessoas) {
            db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, "
                                      "CLI_PRAZO_VENCIMENTO_CREDIARIO, CLI_DIA_VENCIMENTO_CREDIARIO) "
                                      "VALUES (:C, :N, :TC, :TF, :PR, :DI)");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromLatin1(p.nome);
            st.param("TC") = QString::fromLatin1(p.cliente);
            st.param("TF") = p.cliente[0] == '2' ? QStringLiteral("1") : QStringLiteral("2");
            st.param("PR") = QString::fromLatin1(p.prazo);
            st.param("DI") = p.dia ? db::Value(p.dia) : db::Value();
            st.execute();
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR) VALUES (31, 'VENDEDOR LOJA', '2')");
        for (const auto& [codigo, descricao] : kGrupos) {
            // The text is joined straight into the SQL, so the descriptions in the tables must not
            // contain an apostrophe. The same applies to the subgroups and products below.
            executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(codigo) +
                    ", '" + descricao.toStdString() + "')");
        }
        for (const Subgrupo& s : kSubgrupos) {
            executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, " +
                    std::to_string(s.codigo) + ", " + std::to_string(s.grupo) + ", '" + s.descricao + "')");
        }
        for (const Produto& p : kProdutos) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, FORNECEDOR) "
                    "VALUES (1, " + std::to_string(p.codigo) + ", '" + p.descricao + "', 'UN', " +
                    std::to_string(p.subgrupo) + ", 204)");
        }
        // '2' is yes here too: instruction 1 is the one that discounts titles and the one
        // listado() keeps.
        executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO, DESCONTAR_TITULO_BANCO) "
                "VALUES (1, 1, 'BANCO DESCONTO', '2')");
        executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO, DESCONTAR_TITULO_BANCO) "
                "VALUES (1, 2, 'CARTEIRA', '1')");
        for (const Pedido& p : kPedidos) {
            // TOTAL_PEDIDO is 12345 in every order, matching none of the item sums, so a report
            // that printed the stored total instead of adding up the items would fail the
            // comparisons.
            db::Statement st(banco(),
                             "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, CLIENTE, VENDEDOR, STATUS, "
                             "TOTAL_PEDIDO, NOME_CONTATO, FORMA_PAGAMENTO, INSTRUCAO_COBRANCA, EMISSAO_CRIPTOGRAFADO) "
                             "VALUES (:E, :N, :D, :C, 31, :S, 12345, :CO, 'BOLETO', :IC, 'X')");
            st.param("E") = p.empresa;
            st.param("N") = p.numero;
            st.param("D") = p.emissao;
            st.param("C") = p.cliente;
            st.param("S") = QString::fromUtf8(p.status);
            st.param("CO") = QStringLiteral("CONTATO %1").arg(p.numero);
            st.param("IC") = p.instrucao;
            st.execute();
            int seq = 0;
            for (const Item& i : p.itens) {
                db::Statement it(banco(),
                                 "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, TOTAL, "
                                 "VALOR_FRETE_RATEADO, VALOR_DESPESA_RATEADO, VALOR_DESCONTO_RATEADO, PESO_BRUTO, "
                                 "DATA_INCLUSAO, ITEM_CANCELADO) VALUES (:E, :N, :S, :P, :Q, :T, :F, :DE, :DC, :PB, "
                                 ":D, :C)");
                it.param("E") = p.empresa;
                it.param("N") = p.numero;
                it.param("S") = ++seq;
                it.param("P") = i.produto;
                it.param("Q") = i.quantidade;
                it.param("T") = i.total;
                it.param("F") = i.frete;
                it.param("DE") = i.despesa;
                it.param("DC") = i.desconto;
                it.param("PB") = i.peso;
                it.param("D") = p.emissao;
                it.param("C") = i.cancelado ? QStringLiteral("Sim") : QStringLiteral("Não");
                it.execute();
            }
        }
    }


    // Puts the window in the choice's state, from "Limpar".
    static void escolhe(Driver& d, const Escolha& e) {
        // Clearing first makes the choices independent of each other, which lets a test run
        // several through one window. The grouping and the group filter below are only clicked on,
        // never off, and so count on this reset.
        d.clica(QStringLiteral("btnlimpar"));
        for (std::size_t i = 0; i < std::size(kStatus); ++i) {
            marca(d, QString::fromLatin1(kCaixas[i]), e.status.count(QString::fromUtf8(kStatus[i])) > 0);
        }
        marca(d, QStringLiteral("cbordem_numerica"), e.numerica);
        marca(d, QStringLiteral("cbordem_alfabetica"), !e.numerica);
        marca(d, QStringLiteral("cblistar_instrucao_cobranca"), e.instrucao);
        if (e.por_subgrupo) {
            d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
        }
        if (e.grupo) {
            d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
            // The field is typed into after its filter box is clicked, and Tab then leaves it as a
            // user would.
            d.digita(QStringLiteral("edtgrupo_produto"), QString::number(e.grupo));
            d.tecla(Qt::Key_Tab);
        }
    }
};

// The full set has the size listado() tests for, so it selects the same orders as an empty one.
std::set<QString> todos() {
    std::set<QString> r;
    for (const char* s : kStatus) {
        r.insert(QString::fromUtf8(s));
    }
    return r;
}

// The plain layout: each choice lists its orders in its order with totals from the live items,
// the due text, and the count and sums at the end; the status marks follow the boxes.
TEST_F(PedidoVendaResumidoTest, ThePlainLayoutListsTheChosenOrdersWithTotalsFromTheirItems) {
    // Expected both when all five boxes are ticked and when none is, since the printout marks
    // every status if there is no filter.
    const QString cinco = QStringLiteral("( X ) Pendente ( X ) Aprovado ( X ) Faturado ( X ) Cancelado ( X ) Orçamento");
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString marcas;
    };
    const Caso casos[] = {
        {"defaults", {},
         QStringLiteral("(   ) Pendente (   ) Aprovado ( X ) Faturado (   ) Cancelado (   ) Orçamento")},
        {"no status, numeric", {.status = {}, .numerica = true}, cinco},
        {"all five", {.status = todos()}, cinco},
        {"pending and approved",
         {.status = {QStringLiteral("Pendente"), QStringLiteral("Aprovado")}},
         QStringLiteral("( X ) Pendente ( X ) Aprovado (   ) Faturado (   ) Cancelado (   ) Orçamento")},
        {"a group splits an order by subgroup, items and freight only", {.status = {}, .numerica = true, .grupo = 81},
         cinco},
        {"the collection instruction in place of the status", {.status = {}, .instrucao = true}, cinco},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(d, c.escolha);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const QStringList esperada = impressaoSimples(c.escolha);
        // Only as many lines as expected are compared, so what follows the grand total is ignored,
        // while a missing line still makes the lists differ.
        EXPECT_EQ(corpo(texto, esperada.front()).mid(0, esperada.size()), esperada) << texto.toStdString();
        // Runs of blanks shrink to one, so an empty mark "(   )" becomes "( )"; the expected marks
        // go through the same treatment before being searched for.
        const QString corrido = texto.simplified();
        EXPECT_TRUE(corrido.contains(QStringLiteral("Pedidos com Status ==> ") + c.marcas.simplified()))
            << texto.toStdString();
        EXPECT_TRUE(corrido.contains(
            QStringLiteral("Número Emissão Cliente Razão Social / Nome do Cliente %1 Venc. Peso Bruto Quantidade Total")
                .arg(c.escolha.instrucao ? QStringLiteral("Ins. Cobrança") : QStringLiteral("Status"))))
            << texto.toStdString();
        // Never the order whose items are all cancelled, nor another company's.
        EXPECT_FALSE(texto.contains(QStringLiteral("01/02/2024")));
        // Order 9 shares its date, customer and status with order 1, so its total is what gives it
        // away.
        EXPECT_FALSE(texto.contains(QStringLiteral("999,00")));
    }
}

// "Grupo / SubGrupo" in alphabetical order: by subgroup code, so a group whose subgroups are not
// consecutive prints its header again; each subgroup and group closes with its count and sums.
TEST_F(PedidoVendaResumidoTest, GroupsAndSubgroupsFollowTheSubgroupCodes) {
    // "Faturado" has to stay out of this choice: order 4 would give a line with subgroup 0, which
    // subgrupo() cannot find. What remains is order 6 in 811, orders 8 and 5 in 815 and order 7 in
    // 819.
    Escolha e{.status = {QStringLiteral("Pendente"), QStringLiteral("Aprovado"), QStringLiteral("Cancelado"),
                         QStringLiteral("Orçamento")},
              .por_subgrupo = true};
    std::vector<Linha> ls = linhasPedidos(e);
    std::stable_sort(ls.begin(), ls.end(), [](const Linha& a, const Linha& b) {
        return std::tuple(a.subgrupo, nome(*a.pedido), a.pedido->emissao) <
               std::tuple(b.subgrupo, nome(*b.pedido), b.pedido->emissao);
    });
    QStringList esperada;
    double q = 0, w = 0, t = 0;
    // The three nested loops share the index and only the innermost advances it. Each level ends
    // when its code changes, so a group that comes back after another one starts afresh, with its
    // own header and sums.
    for (std::size_t i = 0; i < ls.size();) {
        const int g = subgrupo(ls[i].subgrupo).grupo;
        esperada << QStringLiteral("%1 %2").arg(g).arg(kGrupos.at(g));
        double gq = 0, gw = 0, gt = 0;
        int gn = 0;
        while (i < ls.size() && subgrupo(ls[i].subgrupo).grupo == g) {
            const Subgrupo& s = subgrupo(ls[i].subgrupo);
            esperada << QStringLiteral("%1 %2").arg(s.codigo).arg(QLatin1String(s.descricao));
            double sq = 0, sw = 0, st = 0;
            int sn = 0;
            for (; i < ls.size() && ls[i].subgrupo == s.codigo; ++i) {
                const Linha& l = ls[i];
                const Pedido& p = *l.pedido;
                // The first arg call fills both places of %1, the order number and the number
                // within the contact's name; the second fills the rest.
                esperada << QStringLiteral("%1 %2 CONTATO %1 31 VENDEDOR LOJA %3 BOLETO %4%5 %6")
                                .arg(p.numero)
                                .arg(data(p), QString::fromUtf8(p.status), peso(l), numero(l.quantidade, 3),
                                     reais(l.total));
                sq += l.quantidade;
                sw += l.peso.value_or(0);
                st += l.total;
                ++sn;
            }
            // Weight comes before quantity, as in the columns. For DISCOS, orders 8 and 5 give 2
            // Pedidos, weight 1 + 3 = 4, quantity 2 + 3 = 5 and total 20 + 30 = 50.
            esperada << QStringLiteral("%1 Pedidos %2 ==> %3 %4 %5")
                            .arg(sn)
                            .arg(QLatin1String(s.descricao), numero(sw, 3), numero(sq, 3), reais(st));
            gq += sq, gw += sw, gt += st, gn += sn;
        }
        esperada << QStringLiteral("%1 Pedidos %2 ==> %3 %4 %5")
                        .arg(gn)
                        .arg(kGrupos.at(g), numero(gw, 3), numero(gq, 3), reais(gt));
        q += gq, w += gw, t += gt;
    }
    // Here 4 lines, weight 6.5, quantity 7 and total 22 + 50 + 41 = 113.
    esperada << QStringLiteral("%1 Pedidos T.O.T.A.L. G.E.R.A.L. ==> %2 %3 %4")
                    .arg(ls.size())
                    .arg(numero(w, 3), numero(q, 3), reais(t));
    // Guards the test data itself: without two separate runs of group 81 the repeated header would
    // no longer be tested.
    ASSERT_EQ(esperada.count(QStringLiteral("81 FERRAGENS")), 2);

    auto j = criaTela(kTela);
    Driver d(j.get());
    escolhe(d, e);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(corpo(texto, esperada.front()).mid(0, esperada.size()), esperada) << texto.toStdString();
}

// One group level of the order layouts: each group's header, its orders, its count, label
// and sums; then the report's count and sums.
QStringList impressaoAgrupada(std::vector<Linha> ls, const std::function<QString(const Pedido&)>& chave,
                              const std::function<QString(const Pedido&)>& cabecalho,
                              const std::function<QString(const Linha&)>& detalhe) {
    // Works on its own copy of the lines. The key must come first, because the loop below closes a
    // group as soon as the key changes and equal keys have to be adjacent.
    std::stable_sort(ls.begin(), ls.end(), [&](const Linha& a, const Linha& b) {
        return std::tuple(chave(*a.pedido), nome(*a.pedido), a.pedido->emissao) <
               std::tuple(chave(*b.pedido), nome(*b.pedido), b.pedido->emissao);
    });
    QStringList r;
    double q = 0, w = 0, t = 0;
    for (std::size_t i = 0; i < ls.size();) {
        const QString k = chave(*ls[i].pedido);
        r << cabecalho(*ls[i].pedido);
        double gq = 0, gw = 0, gt = 0;
        int n = 0;
        for (; i < ls.size() && chave(*ls[i].pedido) == k; ++i) {
            r << detalhe(ls[i]);
            gq += ls[i].quantidade;
            gw += ls[i].peso.value_or(0);
            gt += ls[i].total;
            ++n;
        }
        // Labelled with the key, not the header: a customer's group opens with code, name and due
        // text but closes with the name alone.
        r << QStringLiteral("%1 Pedidos %2 ==> %3 %4 %5").arg(n).arg(k, numero(gw, 3), numero(gq, 3), reais(gt));
        q += gq, w += gw, t += gt;
    }
    r << QStringLiteral("%1 Pedidos T.O.T.A.L. G.E.R.A.L. ==> %2 %3 %4")
             .arg(ls.size())
             .arg(numero(w, 3), numero(q, 3), reais(t));
    return r;
}

// The customer, status, customer-total and product layouts, each over every status.
TEST_F(PedidoVendaResumidoTest, TheCustomerStatusTotalAndProductLayouts) {
    const Escolha e{.status = {}};
    const std::vector<Linha> ls = linhasPedidos(e);
    // The extra text goes right after the status. The customer layout passes the payment form
    // there, and the status layout, which has no such column, passes nothing.
    const auto contato = [](const Linha& l, const QString& depois) {
        const Pedido& p = *l.pedido;
        return QStringLiteral("%1 %2 CONTATO %1 31 VENDEDOR LOJA %3 %4%5 %6")
            .arg(p.numero)
            .arg(data(p), QString::fromUtf8(p.status) + depois, peso(l), numero(l.quantidade, 3), reais(l.total));
    };
    // Grouped by name: ANTONIO REIS has orders 2 and 8 (90), MARIA SOUZA 1, 5 and 7 (236.5), ZECA
    // PRADO 4 and 6 (22), together 348.5. A customer without a due text still prints the label,
    // with nothing after it.
    const QStringList cliente = impressaoAgrupada(
        ls, nome,
        [](const Pedido& p) {
            const QString v = QString::fromLatin1(pessoa(p.cliente).vencimento);
            return QStringLiteral("%1 %2 Vencimento:%3").arg(p.cliente).arg(nome(p), v.isEmpty() ? v : u' ' + v);
        },
        [&](const Linha& l) { return contato(l, QStringLiteral(" BOLETO")); });
    const QStringList status = impressaoAgrupada(
        ls, [](const Pedido& p) { return QString::fromUtf8(p.status); },
        [](const Pedido& p) { return QString::fromUtf8(p.status); }, [&](const Linha& l) { return contato(l, {}); });

    // One total per customer, by name.
    std::map<QString, std::pair<int, double>> por_cliente;
    double soma_clientes = 0;
    for (const Linha& l : ls) {
        auto& [codigo, total] = por_cliente[nome(*l.pedido)];
        codigo = l.pedido->cliente;
        total += l.total;
        soma_clientes += l.total;
    }
    QStringList total_cliente;
    for (const auto& [n, c] : por_cliente) {
        total_cliente << QStringLiteral("%1 %2 %3").arg(c.first).arg(n, reais(c.second));
    }
    total_cliente << QStringLiteral("Total.: %1").arg(reais(soma_clientes));

    // The quantity of each product and collection instruction, by description; an order without
    // items is a line of its own.
    std::map<std::pair<QString, QString>, std::pair<int, double>> por_produto;
    double soma_produtos = 0;
    bool sem_itens = false;
    for (const Pedido& p : kPedidos) {
        if (!listado(e, p)) {
            continue;
        }
        // Tests for an order with no items at all; order 3, whose only item is cancelled, does not
        // count.
        sem_itens = sem_itens || p.itens.empty();
        for (const Item& i : p.itens) {
            if (!i.cancelado) {
                auto& [codigo, q] = por_produto[{QString::fromLatin1(produto(i.produto).descricao), instrucao(p)}];
                codigo = i.produto;
                q += i.quantidade;
                soma_produtos += i.quantidade;
            }
        }
    }
    QStringList produtos;
    for (const auto& [n, c] : por_produto) {
        produtos << QStringLiteral("%1 %2 UN %3").arg(c.first).arg(n.first, numero(c.second, 3));
    }
    // Five pairs of product and instruction plus one for order 4 make 6 Produtos, with a quantity
    // of 15. That extra line enters the count, but no text is expected for it.
    produtos << QStringLiteral("%1 Produtos T.O.T.A.L. G.E.R.A.L. ==> %2")
                    .arg(por_produto.size() + (sem_itens ? 1 : 0))
                    .arg(numero(soma_produtos, 3));

    struct Caso {
        const char* nome;
        const char* agrupar;
        // Whether to tick the box that replaces the customer's orders with one total each.
        bool total_pedidos;
        QStringList esperada;
        QString colunas;
    };
    const Caso casos[] = {
        {"customer", "cbagrupar_cliente", false, cliente,
         QStringLiteral("Número Emissão Contato Vend. Nome do Vendedor Status Forma Pagto Peso Bruto Qtde Total")},
        {"status", "cbagrupar_status", false, status,
         QStringLiteral("Número Emissão Contato Vend. Nome do Vendedor Status Peso Bruto Qtde Total")},
        {"customer totals", "cbagrupar_cliente", true, total_cliente,
         QStringLiteral("Cadastro Nome do Cliente \\ Razão Social Total dos Pedidos")},
        {"products", "cbagrupar_produto", false, produtos,
         QStringLiteral("Produto Descrição do Produto Unidade Quantidade")},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Resets the grouping of the previous case, so the click that follows starts from the
        // defaults with every status listed.
        escolhe(d, e);
        d.clica(QString::fromLatin1(c.agrupar));
        if (c.total_pedidos) {
            d.clica(QStringLiteral("cblistar_total_pedidos"));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        EXPECT_EQ(corpo(texto, c.esperada.front()).mid(0, c.esperada.size()), c.esperada) << texto.toStdString();
        EXPECT_TRUE(texto.simplified().contains(c.colunas)) << texto.toStdString();
        if (c.total_pedidos) {
            // escolhe() does not set this box, so the case unticks it itself, while the customer
            // grouping still shows it.
            d.clica(QStringLiteral("cblistar_total_pedidos"));
        }
    }
}

// The order range: an initial order that does not exist fails even with orders after it; the
// customer must be one; "Limpar" puts the defaults back and the total per customer shows only
// under "Cliente".
TEST_F(PedidoVendaResumidoTest, RefusalsAndDefaults) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_numero_pedido"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtnumero_pedido_inicial")));
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_total_pedidos")));
    d.clica(QStringLiteral("cbagrupar_cliente"));
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_total_pedidos")));
    // Ticked, then hidden by another grouping, then shown again: hiding the box must not lose its
    // tick.
    d.clica(QStringLiteral("cblistar_total_pedidos"));
    d.clica(QStringLiteral("cbagrupar_nenhum"));
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_total_pedidos")));
    d.clica(QStringLiteral("cbagrupar_cliente"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_total_pedidos"))->isChecked());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_total_pedidos")));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_numero_pedido"));

    // An order range from a number that is no order: left, the field empties; filtering fails.
    d.clica(QStringLiteral("cbfiltrar_numero_pedido"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_pedido_inicial"));
    d.digita(QStringLiteral("edtnumero_pedido_inicial"), QStringLiteral("50"));
    // Typing in the final field moves the focus off the initial one, and it is on leaving that the
    // unknown number 50 is wiped.
    d.digita(QStringLiteral("edtnumero_pedido_final"), QStringLiteral("8"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_pedido_inicial")), QString());
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Número do Pedido Inicial não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_pedido_inicial"));
    // The numbers come before an empty period and an empty customer.
    d.clica(QStringLiteral("cbfiltrar_data_emissao"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    // Exactly one message is expected, so the missing period and customer must not be reported as
    // well.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Número do Pedido Inicial não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_pedido_inicial"));
    // These clicks turn the two empty filters off again, leaving the number range as the only one
    // for the next run.
    d.clica(QStringLiteral("cbfiltrar_data_emissao"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));

    // A range of existing orders lists those between them.
    d.digita(QStringLiteral("edtnumero_pedido_inicial"), QStringLiteral("2"));
    d.digita(QStringLiteral("edtnumero_pedido_final"), QStringLiteral("4"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Nº Pedido ==>\\s+2\\s+a\\s*4")))) << texto.toStdString();
    // The status is still the default "Faturado", which orders 2, 3 and 4 all have; order 3 drops
    // out for its cancelled item, which leaves 2.
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("2 Pedidos T.O.T.A.L. G.E.R.A.L. ==>"))) << texto.toStdString();

    // The products' supplier: its line follows the statuses in the band.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("204"));
    d.tecla(Qt::Key_Tab);
    const QString por_fornecedor = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(por_fornecedor.isEmpty()) << mensagens().join(u'\n').toStdString();
    const qsizetype status = por_fornecedor.indexOf(QStringLiteral("Pedidos com Status ==>"));
    const qsizetype fornecedor = por_fornecedor.indexOf(QStringLiteral("Fornecedor ==>"));
    // indexOf gives -1 for a text not found, so requiring the first position to be at least zero
    // and the second to be greater proves that both are present and in this order.
    EXPECT_TRUE(status >= 0 && fornecedor > status) << por_fornecedor.toStdString();
    EXPECT_TRUE(por_fornecedor.contains(linha_impressa({QStringLiteral("Fornecedor ==>"), QStringLiteral("204"),
                                                        QStringLiteral("- FORNECEDOR XIS")})))
        << por_fornecedor.toStdString();

    // A supplier only is no customer.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("204"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: FORNECEDOR XIS não está configurado como Cliente. Verifique...")});
    // The refused code is also cleared from the field, so it cannot stay behind as a filter.
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
}

}  // namespace pedido_venda_resumido_teste
}  // namespace zx::test

// The purchase orders as the buyer lists them: one line per order or per supplier, or item by
// item under each order, chosen by status, by the items bought for pending sales orders and by
// the suppliers that use the API; the grouping that takes the date orders away, the orders
// without items, the cancelled items, the observations and the supplier's own product codes.
// The expected lines are worked out here from the rows the test wrote and compared with the
// printout read back from the PDF of the preview.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_compras_estoque_teste.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace pedido_compra_teste {

// The constant tables of this file are written to the database by the fixture's SetUp and walked
// again by each test to work out the expected lines. Tests create a summary or a detailed window,
// click its boxes through a Driver, print to the preview and look for patterns built by
// linha_impressa in the text. Since the boxes are toggled by clicks, the starting state matters:
// the pending status is ticked in a new window, and many tests begin by clicking it off. Supplier
// codes depend on a company setting, which has to be written before the window is created.
const QString kResumido = QStringLiteral("frmrel_pedido_compra_resumido");
const QString kDetalhado = QStringLiteral("frmrel_pedido_compra_detalhado");
// The marks expected when all seven status boxes are ticked, and also when none is, since both
// print every mark.
const QString kTodos = QStringLiteral(
    "( X ) Pendente ( X ) Enviado ( X ) Confirmado ( X ) Finalizado ( X ) Transportando ( X ) "
    "Cancelado ( X ) "
    "Orçamento");

// Brazilian format with three decimals: 14 becomes "14,000" and 1234.5 becomes "1.234,500".
QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}
// Turns the ISO text of the tables into the printed form, "2025-05-02" into "02/05/2025". The
// tables keep ISO text because it also sorts by date when compared as plain text.
QString data(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)
        .toString(QStringLiteral("dd/MM/yyyy"));
}

// The API mark has three states in the table, "2", "1" and null; the last two both count as not
// using the API.
struct Fornecedor {
    int codigo;
    const char* nome;
    const char* api;  // EXPORTAR_API_FORNECEDOR; null when never set
};
// Codes and names sort the other way round.
const Fornecedor kFornecedores[] = {
    {901, "ZETA FERRAGENS", "2"}, {902, "ALFA PECAS", "1"}, {903, "MEIO DISTRIB", nullptr}};

struct Produto {
    int codigo;
    const char* descricao;
};
// Product 73 has no entry among the suppliers' codes, so its lines never carry one.
const Produto kProdutos[] = {{71, "PARAFUSO"}, {72, "ARRUELA"}, {73, "PORCA"}};

// The suppliers' own codes: 71 known to 901, 72 to 902.
struct CodigoFornecedor {
    int produto;
    int fornecedor;
    const char* codigo;
};
const CodigoFornecedor kCodigos[] = {{71, 901, "ZF-71"}, {72, 902, "AP-72"}};

// Sales orders the items were bought for: 8001 still pending, 8002 billed.
struct PedidoVenda {
    int numero;
    const char* status;
};
// An item that points to 8001 passes the "pending values" choice; one that points to 8002, or to
// no sales order, does not.
const PedidoVenda kPedidosVenda[] = {{8001, "Pendente"}, {8002, "Faturado"}};

// An item of a purchase order. A pedido_venda of 0 means it was not bought for a sales order and
// is stored as null.
struct Item {
    int produto;
    double quantidade, valor;
    int pedido_venda = 0;
    bool cancelado = false;
    // A cancelled item has a total like any other and stays in the order's sums: 1001 is 10 x 2.5
    // + 4 x 1.25 = 30, with quantity 14.
    double total() const { return quantidade * valor; }
};
// One purchase order with its items. Dates are ISO text, and status and observation hold accented
// letters, so they are read as UTF-8. A null observation is stored as null, which differs from one
// made of blanks.
struct Pedido {
    int numero;
    const char* emissao;
    int fornecedor;
    const char* previsao;
    const char* status;
    const char* observacao;
    std::vector<Item> itens;
};
// 1003 has no items; 1001 a cancelled one; 1002 an observation of blanks; 1004's status is none
// of the seven. Delivery forecasts sort 1003, 1002, 1006, 1005, 1001, 1004.
const Pedido kPedidos[] = {
    {1001,
     "2025-05-02",
     901,
     "2025-06-10",
     "Pendente",
     "Entregar pela manhã",
     {{71, 10, 2.5, 8001}, {72, 4, 1.25, 0, true}}},
    {1002, "2025-05-01", 902, "2025-05-20", "Enviado", "   ", {{72, 3, 10, 8002}}},
    {1003, "2025-05-03", 901, "2025-05-15", "Confirmado", nullptr, {}},
    {1004, "2025-05-04", 903, "2025-07-01", "Recebido", nullptr, {{73, 2, 7.5}}},
    {1005, "2025-04-30", 902, "2025-06-01", "Orçamento", nullptr, {{71, 1, 3, 8001}}},
    {1006, "2025-05-05", 903, "2025-05-25", "Cancelado", nullptr, {{73, 5, 2}}},
};

// Throws for a code outside the table, so a mistyped row fails at once instead of producing a
// wrong expected line.
const Fornecedor& fornecedor(int codigo) {
    for (const Fornecedor& f : kFornecedores) {
        if (f.codigo == codigo) {
            return f;
        }
    }
    throw std::logic_error("no such supplier");
}
const Produto& produto(int codigo) {
    for (const Produto& p : kProdutos) {
        if (p.codigo == codigo) {
            return p;
        }
    }
    throw std::logic_error("no such product");
}
// Gives null for an unknown number, and so for the 0 of an item without a sales order; itens
// relies on that to drop such items.
const PedidoVenda* pedido_venda(int numero) {
    for (const PedidoVenda& p : kPedidosVenda) {
        if (p.numero == numero) {
            return &p;
        }
    }
    return nullptr;
}

// The items of an order that pass the "pending values" choice.
std::vector<Item> itens(const Pedido& p, bool so_pendentes) {
    std::vector<Item> r;
    for (const Item& i : p.itens) {
        const PedidoVenda* v = pedido_venda(i.pedido_venda);
        // With the choice on, 1001 keeps its product 71 (sales order 8001) and loses product 72,
        // 1002 loses its one item because 8002 is billed, and 1005 keeps its item.
        if (!so_pendentes || (v && QLatin1String(v->status) == QLatin1String("Pendente"))) {
            r.push_back(i);
        }
    }
    return r;
}

class PedidoCompraRelatorioTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // The base SetUp may have failed or skipped the test; its return does not end this
        // function, so the inserts are guarded here.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Rows are written from the referred to the referring: suppliers, products and sales
        // orders exist before the purchase orders and items that name them.
        for (const Fornecedor& f : kFornecedores) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, EXPORTAR_API_FORNECEDOR) "
                "VALUES (:C, :N, '2', :A)");
            st.param("C") = f.codigo;
            st.param("N") = QString::fromLatin1(f.nome);
            // A null mark is stored as a database null, not as empty text, so that supplier 903
            // tests the case of a mark never set.
            st.param("A") = f.api ? db::Value(QString::fromLatin1(f.api)) : db::Value();
            st.execute();
        }
        for (const Produto& p : kProdutos) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, "
                             "BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO) VALUES (1, :C, "
                             ":D, 'UN', '1', '1')");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.execute();
        }
        // The sequence runs on across the products here, unlike the item sequence below, which
        // starts again for each order.
        int seq = 0;
        for (const CodigoFornecedor& c : kCodigos) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
                "CODIGO_BARRA) VALUES (1, :P, :S, :F, :C)");
            st.param("P") = c.produto;
            st.param("S") = ++seq;
            st.param("F") = c.fornecedor;
            st.param("C") = QString::fromLatin1(c.codigo);
            st.execute();
        }
        for (const PedidoVenda& v : kPedidosVenda) {
            db::Statement st(banco(),
                             "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, STATUS, "
                             "EMISSAO_CRIPTOGRAFADO) VALUES (1, :N, '2025-04-01', :S, 'X')");
            st.param("N") = v.numero;
            st.param("S") = QString::fromLatin1(v.status);
            st.execute();
        }
        for (const Pedido& p : kPedidos) {
            db::Statement st(banco(),
                             "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, "
                             "PREVISAO_ENTREGA, STATUS, NOME_CONTATO, FORMA_PAGAMENTO, "
                             "TOTAL_PEDIDO, OBSERVACAO) "
                             "VALUES (1, :N, :E, :F, :P, :S, 'JOANA', 'BOLETO 30 DIAS', :T, :O)");
            st.param("N") = p.numero;
            st.param("E") = QDate::fromString(QString::fromLatin1(p.emissao), Qt::ISODate);
            st.param("F") = p.fornecedor;
            st.param("P") = QDate::fromString(QString::fromLatin1(p.previsao), Qt::ISODate);
            st.param("S") = QString::fromUtf8(p.status);
            // TOTAL_PEDIDO is the sum of the items, cancelled ones included, the same sum the
            // tests expect in the printout. An order without items gets 0.
            double total = 0;
            for (const Item& i : p.itens) {
                total += i.total();
            }
            st.param("T") = total;
            st.param("O") = p.observacao ? db::Value(QString::fromUtf8(p.observacao)) : db::Value();
            st.execute();
            int s = 0;
            for (const Item& i : p.itens) {
                db::Statement it(banco(),
                                 "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                                 "DESCRICAO_PRODUTO, "
                                 "UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, "
                                 "ITEM_CANCELADO, NUMERO_PEDIDO_VENDA) "
                                 "VALUES (1, :N, :SEQ, :P, :D, 'UN', :Q, :V, :T, :S, :C, :PV)");
                it.param("N") = p.numero;
                it.param("SEQ") = ++s;
                it.param("P") = i.produto;
                it.param("D") = QString::fromLatin1(produto(i.produto).descricao);
                it.param("Q") = i.quantidade;
                it.param("V") = i.valor;
                it.param("T") = i.total();
                // Items take the status of their order; the cancellation is kept apart, in
                // ITEM_CANCELADO.
                it.param("S") = QString::fromUtf8(p.status);
                it.param("C") = i.cancelado ? QStringLiteral("Sim") : QStringLiteral("Não");
                // Zero becomes null, so an item without a sales order holds no number that could
                // be looked up.
                it.param("PV") = i.pedido_venda ? db::Value(i.pedido_venda) : db::Value();
                it.execute();
            }
        }
    }

    // Switches the supplier codes on ('2') or off ('1') for company 1 and reads the company record
    // again. Call it before the window is created, as the tests here do.
    void usa_codigo_fornecedor(bool usa) {
        executa(std::string("UPDATE CAD_EMPRESA SET USA_GRADE_FORNECEDOR_PEDIDO = '") +
                (usa ? "2" : "1") + "' WHERE CADASTRO = 1");
        dm->qryempresa.refresh();
    }
};

// The boxes of a case: clicked in this order after "Limpar" (which ticks "Pedidos Pendentes").
struct CasoResumo {
    // One case of the summary test: the boxes to click and what should follow. Clicks toggle, so
    // naming the pending box in cliques takes its tick away.
    const char* nome;
    std::vector<const char*> cliques;
    // The empty set also lets in order 1004, whose status "Recebido" no box names.
    std::set<QString> status;  // the statuses listed; empty: every order
    QString marcas;
    bool so_pendentes = false;
    // "2" asks for suppliers marked as using the API; any other text, here "!2", asks for the
    // rest. No value leaves the suppliers unfiltered.
    std::optional<const char*> api;  // only the suppliers whose API mark is (or is not, "!") this
};

TEST_F(PedidoCompraRelatorioTest, SummaryListsOneLinePerOrderByStatusAndChoice) {
    // The expected totals differ from case to case. No status box gives 6 orders, quantity 25 and
    // value 88; all seven boxes drop 1004 and give 5 orders, 23 and 73; pending values give 1001
    // and 1005 with quantity 11 and value 28.
    const CasoResumo casos[] = {
        {"no status box: every order, all seven marked", {"cblistar_pedido_pendente"}, {}, kTodos},
        {"all seven: only those seven statuses",
         {"cblistar_pedido_enviado", "cblistar_pedido_confirmado", "cblistar_pedido_finalizado",
          "cblistar_pedido_transportando", "cblistar_pedido_cancelado", "cblistar_orcamento"},
         {QStringLiteral("Pendente"), QStringLiteral("Enviado"), QStringLiteral("Confirmado"),
          QStringLiteral("Finalizado"), QStringLiteral("Transportando"),
          QStringLiteral("Cancelado"), QStringLiteral("Orçamento")},
         kTodos},
        {"pending and sent",
         {"cblistar_pedido_enviado"},
         {QStringLiteral("Pendente"), QStringLiteral("Enviado")},
         QStringLiteral(
             "( X ) Pendente ( X ) Enviado ( ) Confirmado ( ) Finalizado ( ) Transportando ( ) "
             "Cancelado ( ) Orçamento")},
        {"only items of pending sales orders",
         {"cblistar_pedido_pendente", "cblistar_valores_pendentes"},
         {},
         kTodos,
         true},
        {"only suppliers using the API",
         {"cblistar_pedido_pendente", "cblistar_fornecedores_utilizam_api"},
         {},
         kTodos,
         false,
         "2"},
        {"only suppliers not using the API",
         {"cblistar_pedido_pendente", "cblistar_fornecedores_utilizam_api",
          "cblistar_fornecedores_nao_utilizam_api"},
         {},
         kTodos,
         false,
         "!2"},
    };
    for (const CasoResumo& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case brings the boxes back to their starting state, on which the
        // toggling clicks depend.
        auto j = criaTela(kResumido);
        Driver d(j.get());
        for (const char* caixa : c.cliques) {
            d.clica(QString::fromLatin1(caixa));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Filtro ==>")})));
        // The seven marks hold one line beside their label.
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("Pedidos com Status ==>"), c.marcas}, true)))
            << texto.left(900).toStdString();
        int linhas = 0;
        double soma_quantidade = 0;
        double soma_total = 0;
        for (const Pedido& p : kPedidos) {
            const Fornecedor& f = fornecedor(p.fornecedor);
            // This is the status test alone; the pending values and API choices below can just
            // take an order away, not bring one back.
            bool lista = c.status.empty() || c.status.count(QString::fromUtf8(p.status)) > 0;
            const std::vector<Item> its = itens(p, c.so_pendentes);
            // Under "pending values" an order with no item left is not listed at all. Without that
            // choice an empty order such as 1003 is listed with zeros.
            if (c.so_pendentes && its.empty()) {
                lista = false;
            }
            if (c.api) {
                // The null mark is tested before the comparison; 903 (null) and 902 ("1") both end
                // up as not using the API.
                const bool usa = f.api && QLatin1String(f.api) == QLatin1String("2");
                lista = lista && (QLatin1String(*c.api) == QLatin1String("2") ? usa : !usa);
            }
            // The sums cover the items that passed the choice, not the whole order: under "pending
            // values" 1001 shows quantity 10 and value 25 instead of 14 and 30.
            double q = 0;
            double t = 0;
            for (const Item& i : its) {
                q += i.quantidade;
                t += i.total();
            }
            const QRegularExpression linha = linha_impressa(
                {QString::number(p.numero), data(p.emissao), QString::number(f.codigo),
                 QString::fromLatin1(f.nome), data(p.previsao), quantidade(q), reais(t)},
                true);
            // Checked in both directions: a listed order must have its line and any other order
            // must not.
            EXPECT_EQ(texto.contains(linha), lista) << p.numero;
            if (lista) {
                ++linhas;
                soma_quantidade += q;
                soma_total += t;
            }
        }
        // Compares the footer with sums over the listed orders. With just the API suppliers these
        // are 1001 and 1003: 2 orders, quantity 14 and value 30.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("%1 Pedidos").arg(linhas), QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"),
             quantidade(soma_quantidade), reais(soma_total)})))
            << texto.toStdString();
        // The item filter adds a line of its own to the band, beside the order status marks.
        if (c.so_pendentes) {
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("Status do item ==>"), QStringLiteral("Pendente")})));
        }
    }
}

// "Limpar" puts back the pending status, no grouping and the alphabetical order; the confirmed
// and in-transit boxes, the pending values and the API pair keep what the user chose.
TEST_F(PedidoCompraRelatorioTest, LimparKeepsTheBoxesItDoesNotName) {
    auto j = criaTela(kResumido);
    Driver d(j.get());
    // The state expected after "Limpar". The same map also drives the clicks before it, so a box
    // added here is both clicked and checked.
    const std::map<QString, bool> depois = {
        {QStringLiteral("cblistar_pedido_pendente"), true},
        {QStringLiteral("cblistar_pedido_enviado"), false},
        {QStringLiteral("cblistar_pedido_confirmado"), true},
        {QStringLiteral("cblistar_pedido_finalizado"), false},
        {QStringLiteral("cblistar_pedido_transportando"), true},
        {QStringLiteral("cblistar_pedido_cancelado"), false},
        {QStringLiteral("cblistar_orcamento"), false},
        {QStringLiteral("cblistar_valores_pendentes"), true},
        {QStringLiteral("cblistar_fornecedores_utilizam_api"), true},
        {QStringLiteral("cbagrupar_nenhum"), true},
        {QStringLiteral("cbagrupar_fornecedor"), false},
        {QStringLiteral("cbordem_alfabetica"), true},
        {QStringLiteral("cbordem_numerica"), false},
    };
    // Clicks each box once except the two that stand for the defaults, "no grouping" and
    // "alphabetical". The pending box loses its tick here and must get it back, while the sent box
    // gains one and must lose it.
    for (const auto& [caixa, marcada] : depois) {
        if (caixa != QLatin1String("cbagrupar_nenhum") &&
            caixa != QLatin1String("cbordem_alfabetica")) {
            d.clica(caixa);
        }
    }
    // The API pair: one box at most.
    d.clica(QStringLiteral("cblistar_fornecedores_nao_utilizam_api"));
    // Ticking either box of the pair clears the other.
    EXPECT_FALSE(
        d.controle<QCheckBox>(QStringLiteral("cblistar_fornecedores_utilizam_api"))->isChecked());
    // Goes back to the first box of the pair, because the map expects it to be still ticked after
    // "Limpar".
    d.clica(QStringLiteral("cblistar_fornecedores_utilizam_api"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_fornecedores_nao_utilizam_api"))
                     ->isChecked());
    d.clica(QStringLiteral("cbordem_numerica"));
    // Grouping by supplier was switched on in the loop above, so the issue date order is hidden at
    // this point.
    EXPECT_FALSE(d.visivel(QStringLiteral("cbordem_emissao")));
    d.clica(QStringLiteral("btnlimpar"));
    for (const auto& [caixa, marcada] : depois) {
        EXPECT_EQ(d.controle<QCheckBox>(caixa)->isChecked(), marcada) << caixa.toStdString();
    }
    // With the grouping back to none, the date orders are offered again, and the focus goes to the
    // first filter.
    EXPECT_TRUE(d.visivel(QStringLiteral("cbordem_emissao")));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));
}

// The order's lines as the summary prints them under each order box: their numbers in order.
std::vector<int> numeros_impressos(const QString& texto) {
    // Pairs the position of the match with the order number, so that sorting the pairs gives the
    // order on the page. Number and issue date are matched together, so a bare number elsewhere in
    // the text does not count.
    std::vector<std::pair<qsizetype, int>> achados;
    for (const Pedido& p : kPedidos) {
        const QRegularExpressionMatch m =
            linha_impressa({QString::number(p.numero), data(p.emissao)}, true).match(texto);
        // An order that is not found is left out, so the result is shorter than the expected list
        // and the comparison fails.
        if (m.hasMatch()) {
            achados.emplace_back(m.capturedStart(), p.numero);
        }
    }
    std::sort(achados.begin(), achados.end());
    std::vector<int> r;
    for (const auto& a : achados) {
        r.push_back(a.second);
    }
    return r;
}

TEST_F(PedidoCompraRelatorioTest, SummaryOrdersAndGroupings) {
    auto j = criaTela(kResumido);
    Driver d(j.get());
    // With no status box ticked all six orders are printed, which gives every sort the full table
    // to work on.
    d.clica(QStringLiteral("cblistar_pedido_pendente"));
    // Each order box: the orders sorted as the test sorts them.
    struct Ordem {
        const char* caixa;
        // Tells whether the first order is printed before the second. It must be a strict
        // comparison, as std::sort requires.
        std::function<bool(const Pedido&, const Pedido&)> antes;
    };
    // The name decides before the date in the alphabetical order, giving 1005, 1002 (ALFA PECAS),
    // 1004, 1006 (MEIO DISTRIB), 1001, 1003 (ZETA FERRAGENS).
    const auto nome = [](const Pedido& p) {
        return QString::fromLatin1(fornecedor(p.fornecedor).nome);
    };
    const Ordem ordens[] = {
        {"cbordem_numerica", [](const Pedido& a, const Pedido& b) { return a.numero < b.numero; }},
        {"cbordem_emissao",
         [](const Pedido& a, const Pedido& b) {
             return QLatin1String(a.emissao) < QLatin1String(b.emissao);
         }},
        // No billing forecast on purchase orders: the delivery forecast stands in for it.
        {"cbordem_previsao_faturamento",
         [](const Pedido& a, const Pedido& b) {
             return QLatin1String(a.previsao) < QLatin1String(b.previsao);
         }},
        {"cbordem_alfabetica",
         [nome](const Pedido& a, const Pedido& b) {
             return std::pair(nome(a), QLatin1String(a.emissao)) <
                    std::pair(nome(b), QLatin1String(b.emissao));
         }},
    };
    for (const Ordem& o : ordens) {
        SCOPED_TRACE(o.caixa);
        d.clica(QString::fromLatin1(o.caixa));
        std::vector<Pedido> esperado(std::begin(kPedidos), std::end(kPedidos));
        // std::sort does not keep equal elements in place, so the result is fixed only because no
        // two orders share a key: numbers, issue dates and forecasts are all distinct. Keep them
        // so when adding rows.
        std::sort(esperado.begin(), esperado.end(), o.antes);
        std::vector<int> numeros;
        for (const Pedido& p : esperado) {
            numeros.push_back(p.numero);
        }
        EXPECT_EQ(numeros_impressos(imprimeVideo(d, QStringLiteral("btnfiltrar"))), numeros);
    }
    EXPECT_TRUE(mensagens().isEmpty());

    // Grouped by supplier the date orders go, and "Alfabética" is the order.
    d.clica(QStringLiteral("cbordem_emissao"));
    // The issue date order was chosen just before, so that the grouping has something to clear:
    // the tick must move to "Alfabética" and both date boxes must disappear.
    d.clica(QStringLiteral("cbagrupar_fornecedor"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_emissao"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("cbordem_emissao")));
    EXPECT_FALSE(d.visivel(QStringLiteral("cbordem_previsao_faturamento")));
    // Each supplier's orders, their count and sums under them.
    {
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        double quantidade_geral = 0;
        double total_geral = 0;
        // Works out the suppliers' footers: 901 has 2 orders with quantity 14 and value 30, 902
        // has 2 with 4 and 33, 903 has 2 with 7 and 25.
        for (const Fornecedor& f : kFornecedores) {
            int n = 0;
            double q = 0;
            double t = 0;
            for (const Pedido& p : kPedidos) {
                if (p.fornecedor != f.codigo) {
                    continue;
                }
                ++n;
                double qp = 0;
                double tp = 0;
                for (const Item& i : p.itens) {
                    qp += i.quantidade;
                    tp += i.total();
                }
                // Under a supplier the line drops the supplier's code and name and shows the
                // payment form instead.
                EXPECT_TRUE(texto.contains(
                    linha_impressa({QString::number(p.numero), data(p.emissao), data(p.previsao),
                                    QStringLiteral("BOLETO 30 DIAS"), quantidade(qp), reais(tp)},
                                   true)))
                    << p.numero;
                q += qp;
                t += tp;
            }
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("%1 Pedidos").arg(n),
                 QString::fromLatin1(f.nome) + QStringLiteral(" ==>"), quantidade(q), reais(t)})))
                << f.nome << texto.toStdString();
            quantidade_geral += q;
            total_geral += t;
        }
        // The grand total counts orders, not groups: 6 orders, quantity 25 and value 88.
        EXPECT_TRUE(
            texto.contains(linha_impressa({QStringLiteral("%1 Pedidos").arg(std::size(kPedidos)),
                                           QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"),
                                           quantidade(quantidade_geral), reais(total_geral)})));
    }
    // One line per supplier, the count in suppliers; the same result fields as the order lines.
    d.clica(QStringLiteral("cbagrupar_fornecedor_totais"));
    // The grouping boxes exclude one another, so choosing the totals clears the plain supplier
    // grouping.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_fornecedor"))->isChecked());
    {
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        double geral = 0;
        for (const Fornecedor& f : kFornecedores) {
            double t = 0;
            for (const Pedido& p : kPedidos) {
                // The conditional expression yields a temporary vector, a copy or an empty one;
                // the range loop keeps it alive until the loop ends, so the reference to each item
                // stays valid.
                for (const Item& i : p.fornecedor == f.codigo ? p.itens : std::vector<Item>{}) {
                    t += i.total();
                }
            }
            // One line with the supplier's total: 30 for 901, 33 for 902 and 25 for 903.
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QString::number(f.codigo), QString::fromLatin1(f.nome), reais(t)}, true)))
                << f.nome;
            geral += t;
        }
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("%1 Fornecedores").arg(std::size(kFornecedores)),
                            QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), reais(geral)})))
            << texto.toStdString();
        // The number of an order must be nowhere in the text, which shows that the order lines are
        // gone and not just summed up.
        EXPECT_FALSE(texto.contains(QStringLiteral("1001")));
    }
    // Back to no grouping: the date orders are offered again.
    d.clica(QStringLiteral("cbagrupar_nenhum"));
    EXPECT_TRUE(d.visivel(QStringLiteral("cbordem_emissao")));
    EXPECT_TRUE(d.visivel(QStringLiteral("cbordem_previsao_faturamento")));
    d.clica(QStringLiteral("cbordem_previsao_faturamento"));
    // The forecast order is checked against numbers written out by hand, after the date orders
    // were hidden and shown again.
    EXPECT_EQ(numeros_impressos(imprimeVideo(d, QStringLiteral("btnfiltrar"))),
              (std::vector<int>{1003, 1002, 1006, 1005, 1001, 1004}));
    EXPECT_TRUE(mensagens().isEmpty());
}

// An item line of the detailed report: the supplier's code only when shown and known for the
// order's supplier.
QRegularExpression linha_item(const Pedido& p, const Item& i, bool com_codigo) {
    // The texts stand in the order of the printed columns, with the supplier's code between the
    // total and the status.
    QStringList textos{QString::number(i.produto),
                       QString::fromLatin1(produto(i.produto).descricao),
                       quantidade(i.quantidade),
                       QStringLiteral("UN"),
                       reais(i.valor),
                       reais(i.total())};
    if (com_codigo) {
        for (const CodigoFornecedor& c : kCodigos) {
            // Both product and supplier must agree: product 71 shows ZF-71 in order 1001 of
            // supplier 901, but no code in 1005, which belongs to 902.
            if (c.produto == i.produto && c.fornecedor == p.fornecedor) {
                textos << QString::fromLatin1(c.codigo);
            }
        }
    }
    // A cancelled item prints "Cancelado" in place of the order's status, as product 72 does in
    // the pending order 1001.
    textos << (i.cancelado ? QStringLiteral("Cancelado") : QString::fromUtf8(p.status));
    return linha_impressa(textos, true);
}

TEST_F(PedidoCompraRelatorioTest, DetailedListsItemsUnderEachOrder) {
    struct Caso {
        const char* nome;
        bool todos_sete;
        bool observacoes;
        bool codigo_fornecedor;
    };
    const Caso casos[] = {
        {"no status box, no observations, no supplier codes", false, false, false},
        {"all seven: every order all the same, with observations and supplier codes", true, true,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set in both cases, off as well as on, so that neither depends on the value the company
        // record had before.
        usa_codigo_fornecedor(c.codigo_fornecedor);
        auto j = criaTela(kDetalhado);
        Driver d(j.get());
        // Takes away the starting tick. When all seven are wanted, the loop below clicks the
        // pending box again and so ends with it ticked.
        d.clica(QStringLiteral("cblistar_pedido_pendente"));
        if (c.todos_sete) {
            for (const char* caixa : {"cblistar_pedido_pendente", "cblistar_pedido_enviado",
                                      "cblistar_pedido_confirmado", "cblistar_pedido_finalizado",
                                      "cblistar_pedido_transportando", "cblistar_pedido_cancelado",
                                      "cblistar_orcamento"}) {
                d.clica(QString::fromLatin1(caixa));
            }
        }
        if (c.observacoes) {
            d.clica(QStringLiteral("cblistar_observacao"));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(
            texto.contains(linha_impressa({QStringLiteral("Pedidos com Status ==>"), kTodos})));
        // The column heading depends on the company setting too, so it must be missing when the
        // codes are off.
        EXPECT_EQ(texto.contains(QStringLiteral("Código Forn.")), c.codigo_fornecedor);
        double quantidade_geral = 0;
        double total_geral = 0;
        // All six orders are expected in both cases, 1004 with its unnamed status among them. In
        // the summary, ticking all seven boxes leaves that order out.
        for (const Pedido& p : kPedidos) {
            SCOPED_TRACE(p.numero);
            const Fornecedor& f = fornecedor(p.fornecedor);
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QString::number(p.numero), data(p.emissao), QString::number(f.codigo),
                 QString::fromLatin1(f.nome), QStringLiteral("JOANA"), data(p.previsao),
                 QStringLiteral("BOLETO 30 DIAS")},
                true)));
            double q = 0;
            double t = 0;
            for (const Item& i : p.itens) {
                // Cancelled items are listed and added like the others.
                EXPECT_TRUE(texto.contains(linha_item(p, i, c.codigo_fornecedor))) << i.produto;
                q += i.quantidade;
                t += i.total();
            }
            // Also an order without items: its header, an empty line and zeros.
            EXPECT_TRUE(texto.contains(linha_impressa(
                {QStringLiteral("Total do Pedido ==>"), quantidade(q), reais(t)}, true)));
            quantidade_geral += q;
            total_geral += t;
        }
        // Both cases end in the same totals, quantity 25 and value 88, since neither observations
        // nor supplier codes change what is listed.
        EXPECT_TRUE(
            texto.contains(linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"),
                                           quantidade(quantidade_geral), reais(total_geral)})))
            << texto.toStdString();
        // The observations asked for: 1001's text, and 1002's blanks as the label alone.
        EXPECT_EQ(texto.count(QStringLiteral("Observação:")), c.observacoes ? 2 : 0);
        EXPECT_EQ(texto.contains(linha_impressa(
                      {QStringLiteral("Observação:"), QStringLiteral("Entregar pela manhã")})),
                  c.observacoes);
    }
}

// One supplier typed, the orders grouped by supplier: its header, its orders with their items,
// its footer with the sums; the band shows the code as typed and the name.
TEST_F(PedidoCompraRelatorioTest, DetailedGroupedBySupplierForOneSupplier) {
    usa_codigo_fornecedor(false);
    // Supplier 901 is a useful choice because one of its orders has a cancelled item (1001) and
    // the other has no items (1003).
    const Fornecedor& f = kFornecedores[0];
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cblistar_pedido_pendente"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QString::number(f.codigo));
    // Moving the focus to another control leaves the code field, which makes the window fill in
    // the supplier's name.
    d.foca(QStringLiteral("cbagrupar_fornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QString::fromLatin1(f.nome));
    d.clica(QStringLiteral("cbagrupar_fornecedor"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(
        texto.contains(linha_impressa({QStringLiteral("Fornecedor ==>"), QString::number(f.codigo),
                                       QStringLiteral("-"), QString::fromLatin1(f.nome)})));
    // The heading of the group, apart from the filter line in the band that also names the
    // supplier.
    EXPECT_TRUE(texto.contains(
        linha_impressa({QString::number(f.codigo), QString::fromLatin1(f.nome)}, true)));
    double q = 0;
    double t = 0;
    for (const Pedido& p : kPedidos) {
        // The supplier stands over its orders, not in each order's header.
        const QRegularExpression cabecalho = linha_impressa(
            {QString::number(p.numero), data(p.emissao), QStringLiteral("JOANA"), data(p.previsao)},
            true);
        // The orders of the other suppliers must be absent, so this checks the filter as well as
        // the heading's layout.
        EXPECT_EQ(texto.contains(cabecalho), p.fornecedor == f.codigo) << p.numero;
        for (const Item& i : p.fornecedor == f.codigo ? p.itens : std::vector<Item>{}) {
            EXPECT_TRUE(texto.contains(linha_item(p, i, false))) << p.numero << " " << i.produto;
            q += i.quantidade;
            t += i.total();
        }
    }
    // With a single supplier the group's footer and the grand total hold the same sums, quantity
    // 14 and value 30.
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QString::fromLatin1(f.nome) + QStringLiteral(" ==>"), quantidade(q), reais(t)}, true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), quantidade(q), reais(t)})));
}

TEST_F(PedidoCompraRelatorioTest, DetailedReferenceKeepsTheItemsOfThatSupplierCode) {
    // The codes are switched on before the window is created; both the reference filter and the
    // code column are used below.
    usa_codigo_fornecedor(true);
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    // Clears the status filter: the two orders with product 72 are 1001, pending, and 1002, sent,
    // and the starting tick would keep just the first.
    d.clica(QStringLiteral("cblistar_pedido_pendente"));
    d.clica(QStringLiteral("cbfiltrar_referencia"));
    // A text that is no supplier code is emptied, and "Filtrar" asks for one.
    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("XX-99"));
    // The code is checked when the field is left, so Tab is needed before the empty text can be
    // expected.
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtreferencia")), QString());
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Referência não Informada. Preencha o Campo para Continuar...")});
    // The focus is back on the field that needs filling, so the next text can be typed straight
    // into it.
    EXPECT_EQ(d.focado(), QStringLiteral("edtreferencia"));

    d.digita(QStringLiteral("edtreferencia"), QStringLiteral("AP-72"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Referência do Fornecedor ==>"), QStringLiteral("AP-72")}, true)))
        << texto.toStdString();
    double q = 0;
    double t = 0;
    for (const Pedido& p : kPedidos) {
        for (const Item& i : p.itens) {
            // Product 72's lines, the code shown for its own supplier (902) only.
            EXPECT_EQ(texto.contains(linha_item(p, i, true)), i.produto == 72)
                << p.numero << " " << i.produto;
            if (i.produto == 72) {
                q += i.quantidade;
                t += i.total();
            }
        }
    }
    EXPECT_EQ(texto.count(QStringLiteral("AP-72")), 2);  // the band and 1002's line
    // The totals cover just the lines kept: 4 + 3 = 7 in quantity and 5 + 30 = 35 in value.
    // Product 71 of order 1001 is left out of them.
    EXPECT_TRUE(texto.contains(
        linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), quantidade(q), reais(t)})));
}

}  // namespace pedido_compra_teste
}  // namespace zx::test

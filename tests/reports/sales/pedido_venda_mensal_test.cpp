// Sales orders month by month through their window: which orders each choice lists (live items
// only, the period, customer, seller and statuses), the order inside each month, the month
// groups with their counts and sums and the grand total. The orders are written here; the lines
// the printout must hold are worked out from them and looked for in the PDF of the preview.

#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace pedido_venda_mensal_teste {

const QString kTela = QStringLiteral("frmrel_pedido_venda_resumido_mensal");
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// The codes are text, as SetUp writes them to CAD_PESSOA: "2" marks the role as held, "1" as not
// held. 204 is a customer by neither flag, which the second test needs for its refusal.
struct Pessoa {
    int codigo;
    const char* nome;
    const char* cliente;   // TIPO_CLIENTE
    const char* vendedor;  // TIPO_VENDEDOR
    // SetUp stores 0 as an empty db::Value, not as the number 0. 32 belongs to company 2 and is
    // the seller the window must refuse; 31 and 33 are accepted.
    int empresa_vendedor;  // 0: none, a seller of every company
};
const Pessoa kPessoas[] = {
    {201, "MARIA SOUZA", "2", "1", 0},   {202, "ANTONIO REIS", "2", "1", 0}, {203, "ZECA PRADO", "2", "1", 0},
    {204, "FORNECEDOR XIS", "1", "1", 0}, {31, "VENDEDOR LOJA", "1", "2", 0}, {32, "VENDEDOR OUTRA", "1", "2", 2},
    {33, "VENDEDOR DOIS", "1", "2", 1},
};

struct Item {
    double quantidade;
    bool cancelado = false;
};

// Every numero is unique across the companies, because contato() and the searches of the tests
// identify an order by its number alone.
struct Pedido {
    int numero;
    QDate emissao;
    int cliente;
    int vendedor;
    // Read with fromUtf8 wherever it is used, since "Orçamento" is not plain ASCII. The names in
    // kPessoas go through fromLatin1 and so must stay unaccented.
    const char* status;
    // Written to the table as it stands, not worked out from the items: order 2 counts its full
    // 200.00 although one of its two items is cancelled.
    double total;
    std::vector<Item> itens;
    int empresa = 1;
};
// Orders of four months with live, partly and wholly cancelled items, one without items, every
// status and one of another company.
const std::vector<Pedido> kPedidos = {
    {1, QDate(2024, 1, 10), 201, 31, "Faturado", 100.50, {{2}, {3.25}}},
    {2, QDate(2024, 1, 15), 202, 31, "Faturado", 200.00, {{1}, {5, true}}},
    {3, QDate(2024, 1, 20), 202, 33, "Faturado", 50.25, {{4}}},
    {15, QDate(2024, 1, 15), 202, 31, "Faturado", 12.00, {{1.5}}},
    {8, QDate(2024, 1, 14), 201, 31, "Faturado", 10.00, {{1}}},
    {4, QDate(2024, 2, 5), 203, 31, "Faturado", 75.00, {{1.5}}},
    {5, QDate(2024, 2, 10), 201, 31, "Faturado", 30.00, {{2, true}}},
    {9, QDate(2024, 2, 20), 203, 31, "Pendente", 40.00, {{2}}},
    {10, QDate(2024, 2, 21), 201, 33, "Aprovado", 41.00, {{2}}},
    {11, QDate(2024, 2, 22), 202, 31, "Cancelado", 42.00, {{2}}},
    {12, QDate(2024, 2, 23), 203, 31, "Orçamento", 43.00, {{2}}},
    {6, QDate(2024, 3, 1), 202, 31, "Faturado", 60.00, {{3}}},
    {7, QDate(2024, 3, 12), 201, 33, "Faturado", 90.00, {{1}}},
    {14, QDate(2024, 4, 10), 201, 31, "Faturado", 20.00, {}},
    {13, QDate(2024, 1, 10), 201, 31, "Faturado", 999.00, {{1}}, 2},
};

// Runs parallel to kCaixas: escolhe() pairs the status at index i with the box at index i, so a
// new status needs its box at the same position. The size of this array is also what esperados()
// takes as "all statuses".
const char* const kStatus[] = {"Pendente", "Aprovado", "Faturado", "Cancelado", "Orçamento"};
const char* const kCaixas[] = {"cblistar_pedido_pendente", "cblistar_pedido_aprovado", "cblistar_pedido_faturado",
                               "cblistar_pedido_cancelado", "cblistar_pedido_orcamento"};

// The result of the search is dereferenced without a check, so the code must be in kPessoas. Every
// customer in kPedidos has to be listed there.
const Pessoa& pessoa(int codigo) {
    return *std::find_if(std::begin(kPessoas), std::end(kPessoas), [codigo](const Pessoa& p) { return p.codigo == codigo; });
}

// What a run asks for; the defaults are those of "Limpar".
struct Escolha {
    // An empty set and a set of all five both mean no status filter. A case that leaves this out
    // gets "Faturado"; one that writes {} really empties it.
    std::set<QString> status{QStringLiteral("Faturado")};
    bool numerica = false;
    // Goes together with ate: only de is tested for validity, so a choice that sets de must set
    // ate too. An invalid de means no period.
    QDate de{};
    QDate ate{};
    // 0 means no filter, here and for the seller.
    int cliente = 0;
    int vendedor = 0;
};

// Cancelled items add nothing: order 1 gives 2 + 3.25 = 5.25, while order 2 gives 1, its cancelled
// 5 left out.
double quantidade(const Pedido& p) {
    double q = 0;
    for (const Item& i : p.itens) {
        q += i.cancelado ? 0 : i.quantidade;
    }
    return q;
}
// any_of is false on an empty list, so order 14, without items, drops out just as order 5 does,
// whose single item is cancelled.
bool temItemVivo(const Pedido& p) {
    return std::any_of(p.itens.begin(), p.itens.end(), [](const Item& i) { return !i.cancelado; });
}

// The orders the choice lists, month by month in its order.
std::vector<Pedido> esperados(const Escolha& e) {
    std::vector<Pedido> r;
    for (const Pedido& p : kPedidos) {
        // No box marked lists the same orders as all five marked; only one to four marked statuses
        // narrow the list.
        const bool status = e.status.empty() || e.status.size() == std::size(kStatus) ||
                            e.status.count(QString::fromUtf8(p.status));
        // Both ends of the period are included: starting on 15/01/2024, orders 2 and 15 of that
        // very day stay in, and order 8 of the 14th goes.
        if (p.empresa == 1 && temItemVivo(p) && status && (!e.de.isValid() || (p.emissao >= e.de && p.emissao <= e.ate)) &&
            (!e.cliente || p.cliente == e.cliente) && (!e.vendedor || p.vendedor == e.vendedor)) {
            r.push_back(p);
        }
    }
    // Year and month lead in both orders because impressaoEsperada() needs each month's orders
    // side by side. By name, January's invoiced orders come as 2, 15, 3 (ANTONIO REIS, by date)
    // and then 1, 8 (MARIA SOUZA). Numerically they come by customer code and order number: 1, 8,
    // 2, 3, 15.
    const auto chave = [&e](const Pedido& p) {
        const QString nome = QString::fromLatin1(pessoa(p.cliente).nome);
        // The empty QString and QDate compare equal in every key and so take no part in the order.
        // They are there because both branches of the conditional must have the same tuple type.
        return e.numerica ? std::tuple(p.emissao.year(), p.emissao.month(), QString(), p.cliente, QDate(), p.numero)
                          : std::tuple(p.emissao.year(), p.emissao.month(), nome, p.cliente, p.emissao, p.numero);
    };
    // std::sort does not keep the order of equal elements; the order number that ends the key
    // leaves no two keys equal, so the result is fixed.
    std::sort(r.begin(), r.end(), [&chave](const Pedido& a, const Pedido& b) { return chave(a) < chave(b); });
    return r;
}

// Decimal comma and thousands point, whatever the locale of the machine: 5.25 with three places
// becomes "5,250".
QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

// SetUp stores this text as the order's NOME_CONTATO, which makes each order recognisable in the
// printed text.
QString contato(const Pedido& p) {
    return QStringLiteral("CONTATO %1").arg(p.numero);
}

// The order's line with the blanks between columns made one.
QString linhaPedido(const Pedido& p) {
    // Each arg() call fills the lowest place markers still open, so the calls must keep the column
    // order. Order 1 begins "1 10/01/2024 CONTATO 1 201 MARIA SOUZA BOLETO 5,250". BOLETO is the
    // fixed payment form of SetUp's insert.
    return QStringLiteral("%1 %2 %3 %4 %5 BOLETO %6 %7")
        .arg(p.numero)
        .arg(p.emissao.toString(QStringLiteral("dd/MM/yyyy")), contato(p))
        .arg(p.cliente)
        .arg(QString::fromLatin1(pessoa(p.cliente).nome), numero(quantidade(p), 3), reais(p.total));
}

QString mes(const QDate& d) {
    return QStringLiteral("%1 / %2").arg(busca_nome_mes(d.month())).arg(d.year());
}

// The printout the orders make: each month's header, its lines, its count and sums; then the
// count and sums of the report.
QStringList impressaoEsperada(const std::vector<Pedido>& pedidos) {
    QStringList r;
    // The quantities and totals in kPedidos are all multiples of 0.25, which a double holds
    // exactly, so these sums carry no rounding error into the compared text.
    double qtd_total = 0;
    double valor_total = 0;
    // The index moves only in the inner loop. That loop takes at least one order each time, since
    // d comes from the order at i, so the outer one always ends. Orders not sorted by month would
    // split a month into several groups.
    for (std::size_t i = 0; i < pedidos.size();) {
        const QDate d = pedidos[i].emissao;
        r << mes(d);
        double qtd = 0;
        double valor = 0;
        int n = 0;
        for (; i < pedidos.size() && pedidos[i].emissao.year() == d.year() && pedidos[i].emissao.month() == d.month(); ++i) {
            r << linhaPedido(pedidos[i]);
            qtd += quantidade(pedidos[i]);
            valor += pedidos[i].total;
            ++n;
        }
        // With the default choice January closes with 5 orders, quantity 5.25 + 1 + 1.5 + 4 + 1 =
        // 12,750 and a value of 372.75.
        r << QStringLiteral("%1 Pedidos %2 ==> %3 %4").arg(n).arg(mes(d), numero(qtd, 3), reais(valor));
        qtd_total += qtd;
        valor_total += valor;
    }
    // The default choice ends with 8 orders, quantity 18,250 and a value of 597.75. An empty list
    // would yield this line alone, with zeros.
    r << QStringLiteral("%1 Pedidos T.O.T.A.L. G.E.R.A.L. ==> %2 %3")
             .arg(pedidos.size())
             .arg(numero(qtd_total, 3), reais(valor_total));
    return r;
}

// The printout's lines from the first month's header on, blanks made one and empty ones left out.
QStringList corpo(const QString& texto, const QString& primeiro) {
    QStringList r;
    bool dentro = false;
    for (const QString& l : texto.split(u'\n')) {
        const QString s = l.simplified();
        // Once the header is met this stays true to the end of the text, so whatever is printed
        // after the grand total is kept as well and the caller has to cut it off. If the header
        // never appears, the result is empty.
        dentro = dentro || s == primeiro;
        if (dentro && !s.isEmpty()) {
            r << s;
        }
    }
    return r;
}

class PedidoVendaMensalTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const Pessoa& p : kPessoas) {
            db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, VEN_EMPRESA) "
                                      "VALUES (:C, :N, :TC, :TV, :VE)");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromLatin1(p.nome);
            st.param("TC") = QString::fromLatin1(p.cliente);
            st.param("TV") = QString::fromLatin1(p.vendedor);
            st.param("VE") = p.empresa_vendedor ? db::Value(p.empresa_vendedor) : db::Value();
            st.execute();
        }
        for (const Pedido& p : kPedidos) {
            db::Statement st(banco(),
                             "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, CLIENTE, VENDEDOR, STATUS, "
                             "TOTAL_PEDIDO, NOME_CONTATO, FORMA_PAGAMENTO, EMISSAO_CRIPTOGRAFADO) "
                             "VALUES (:E, :N, :D, :C, :V, :S, :T, :CO, 'BOLETO', 'X')");
            st.param("E") = p.empresa;
            st.param("N") = p.numero;
            st.param("D") = p.emissao;
            st.param("C") = p.cliente;
            st.param("V") = p.vendedor;
            st.param("S") = QString::fromUtf8(p.status);
            st.param("T") = p.total;
            st.param("CO") = contato(p);
            st.execute();
            // Starts again for each order and is raised before use, so the items are numbered from
            // 1.
            int seq = 0;
            for (const Item& i : p.itens) {
                db::Statement it(banco(), "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, QUANTIDADE, DATA_INCLUSAO, "
                                          "ITEM_CANCELADO) VALUES (:E, :N, :S, :Q, :D, :C)");
                it.param("E") = p.empresa;
                it.param("N") = p.numero;
                it.param("S") = ++seq;
                it.param("Q") = i.quantidade;
                it.param("D") = p.emissao;
                it.param("C") = i.cancelado ? QStringLiteral("Sim") : QStringLiteral("Não");
                it.execute();
            }
        }
    }

    // A click toggles the box, so it is sent only when the present state differs from the wanted
    // one.
    static void marca(Driver& d, const QString& caixa, bool marcado) {
        if (d.controle<QCheckBox>(caixa)->isChecked() != marcado) {
            d.clica(caixa);
        }
    }

    // Puts the window in the choice's state, from "Limpar".
    static void escolhe(Driver& d, const Escolha& e) {
        // The period, customer and seller boxes below are clicked without looking at their state,
        // which relies on this reset having unticked them. The status and order boxes go through
        // marca() instead, as "Limpar" leaves the budget box as it was.
        d.clica(QStringLiteral("btnlimpar"));
        for (std::size_t i = 0; i < std::size(kStatus); ++i) {
            marca(d, QString::fromLatin1(kCaixas[i]), e.status.count(QString::fromUtf8(kStatus[i])) > 0);
        }
        marca(d, QStringLiteral("cbordem_numerica"), e.numerica);
        marca(d, QStringLiteral("cbordem_alfabetica"), !e.numerica);
        if (e.de.isValid()) {
            d.clica(QStringLiteral("cbfiltrar_data_emissao"));
            d.digita(QStringLiteral("edtdata_emissao_inicial"), e.de.toString(QStringLiteral("dd/MM/yyyy")));
            d.digita(QStringLiteral("edtdata_emissao_final"), e.ate.toString(QStringLiteral("dd/MM/yyyy")));
        }
        // The key builds both control names: "cliente" gives cbfiltrar_cliente and edtcliente.
        for (const auto& [chave, codigo] : {std::pair{"cliente", e.cliente}, std::pair{"vendedor", e.vendedor}}) {
            if (codigo) {
                d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
                d.digita(QStringLiteral("edt") + QLatin1String(chave), QString::number(codigo));
                // Leaving the field makes the window look the code up and fill in the name, as the
                // second test checks for seller 31.
                d.tecla(Qt::Key_Tab);
            }
        }
    }
};

// Each choice prints its orders month by month in its order, each month under its name and
// year, closed by its count and sums, and the report's count and sums at the end; the status
// marks of the band follow the boxes.
TEST_F(PedidoVendaMensalTest, EachChoicePrintsItsMonthsWithTheirCountsAndSums) {
    const QString todos = QStringLiteral("( X ) Pendente      ( X ) Aprovado      ( X ) Faturado      ( X ) Cancelado      "
                                         "( X ) Orçamento");
    std::set<QString> cinco;
    for (const char* s : kStatus) {
        cinco.insert(QString::fromUtf8(s));
    }
    // marcas is the status band with its exact blanks; faixa holds further filter lines the
    // printout must show, and may be left out.
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString marcas;
        QStringList faixa{};
    };
    // Each case must list at least one order, because the search for the printed body starts from
    // the first month's header. The two numeric cases differ: one lists only orders 9 and 12, the
    // other covers all statuses and so reorders whole months.
    const Caso casos[] = {
        {"defaults", {},
         QStringLiteral("(   ) Pendente      (   ) Aprovado      ( X ) Faturado      (   ) Cancelado      (   ) Orçamento")},
        {"a period from the 15th of January to the 10th of March",
         {.de = QDate(2024, 1, 15), .ate = QDate(2024, 3, 10)},
         QStringLiteral("(   ) Pendente      (   ) Aprovado      ( X ) Faturado      (   ) Cancelado      (   ) Orçamento"),
         {QStringLiteral("Emissão ==> 15/01/2024 à 10/03/2024")}},
        {"five statuses", {.status = cinco}, todos},
        {"no status", {.status = {}}, todos},
        {"cancelled only", {.status = {QStringLiteral("Cancelado")}},
         QStringLiteral("(   ) Pendente      (   ) Aprovado      (   ) Faturado      ( X ) Cancelado      (   ) Orçamento")},
        {"pending and budget, numeric", {.status = {QStringLiteral("Pendente"), QStringLiteral("Orçamento")}, .numerica = true},
         QStringLiteral("( X ) Pendente      (   ) Aprovado      (   ) Faturado      (   ) Cancelado      ( X ) Orçamento")},
        {"numeric order", {.status = {}, .numerica = true}, todos},
        {"a customer", {.status = {}, .cliente = 202}, todos, {QStringLiteral("Cliente ==> 202 - ANTONIO REIS")}},
        {"a seller", {.status = {}, .vendedor = 33}, todos, {QStringLiteral("Vendedor ==> 33 - VENDEDOR DOIS")}},
    };
    // One window serves all the cases, so each starts from what the previous one left and depends
    // on escolhe() to set every control.
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(d, c.escolha);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        // Stops the whole test, not just this case, and shows the messages the window gave instead
        // of a printout.
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const std::vector<Pedido> pedidos = esperados(c.escolha);
        const QStringList esperada = impressaoEsperada(pedidos);
        const QStringList impressa = corpo(texto, esperada.front());
        // mid() drops what follows the grand total. An order too many is still caught, since it
        // shifts the lines after it and changes the counts.
        EXPECT_EQ(impressa.mid(0, esperada.size()), esperada) << texto.toStdString();
        // The filter text is split at carriage returns and its last piece must match blank for
        // blank. The printed band is compared further down with its blanks reduced, where "(   )"
        // becomes "( )".
        EXPECT_EQ(valores_filtro_relatorio.section(QChar(13), -1), QStringLiteral("   ") + c.marcas);
        const QString corrido = texto.simplified();
        EXPECT_TRUE(corrido.contains(QStringLiteral("Pedidos com Status ==> ") + c.marcas.simplified()))
            << texto.toStdString();
        for (const QString& f : c.faixa) {
            EXPECT_TRUE(corrido.contains(f)) << f.toStdString();
        }
        EXPECT_TRUE(corrido.contains(QStringLiteral("Relatório dos Pedidos de Venda Resumido Mensal")));
        EXPECT_TRUE(corrido.contains(
            QStringLiteral("Número Emissão Contato Cliente Nome do Cliente Forma de Pagto Quantidade Total")));
        // Never: an order whose items are all cancelled, one without items, another company's.
        for (const int n : {5, 14, 13}) {
            EXPECT_FALSE(corrido.contains(contato(*std::find_if(kPedidos.begin(), kPedidos.end(),
                                                                [n](const Pedido& p) { return p.numero == n; }))));
        }
    }
}

// The period gives at most its three months; dates the wrong way round find nothing; a seller
// of another company and a customer who is none are refused; "Limpar" keeps the budget box.
TEST_F(PedidoVendaMensalTest, PeriodsCodesAndTheDefaults) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));
    // Moves three boxes away from their defaults before "Limpar", so that the checks below tell a
    // box that is reset from one that is kept.
    d.clica(QStringLiteral("cblistar_pedido_orcamento"));
    d.clica(QStringLiteral("cblistar_pedido_pendente"));
    d.clica(QStringLiteral("cbordem_numerica"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_pedido_orcamento"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_pedido_pendente"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_pedido_faturado"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    d.clica(QStringLiteral("cblistar_pedido_orcamento"));

    // Three months of a period, with only their days.
    Escolha e;
    e.status = {};
    e.de = QDate(2024, 1, 15);
    e.ate = QDate(2024, 3, 10);
    escolhe(d, e);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    QStringList meses;
    for (const QString& l : texto.split(u'\n')) {
        const QString s = l.simplified();
        for (int m = 1; m <= 12; ++m) {
            // The whole line has to match, so a month's closing line, which also holds its name
            // and year, is not taken for a second header. Trying all twelve months lets an
            // unexpected one show up in the list.
            if (s == QStringLiteral("%1 / 2024").arg(busca_nome_mes(m))) {
                meses << s;
            }
        }
    }
    EXPECT_EQ(meses, (QStringList{QStringLiteral("Janeiro / 2024"), QStringLiteral("Fevereiro / 2024"),
                                  QStringLiteral("Março / 2024")}));
    // Orders 1 and 8 fall before 15 January and order 7 after 10 March. The blanks around the text
    // matter: order 15 is printed, and "CONTATO 1" alone would be found inside "CONTATO 15".
    for (const int fora : {1, 8, 7}) {
        EXPECT_FALSE(texto.simplified().contains(QStringLiteral(" CONTATO %1 ").arg(fora))) << fora;
    }

    // The initial date after the final one passes and finds nothing.
    e.de = QDate(2024, 3, 10);
    e.ate = QDate(2024, 1, 15);
    escolhe(d, e);
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    // The whole list is compared, so a second message would fail the check as well as a missing
    // one.
    EXPECT_EQ(mensagens(), QStringList{kSemDados});

    // A bad date, a seller of another company, a customer who is none.
    d.clica(QStringLiteral("btnlimpar"));
    // Typed by hand and not through escolhe(): a QDate of 31 February is invalid, and escolhe()
    // would take it as no period at all.
    d.clica(QStringLiteral("cbfiltrar_data_emissao"));
    d.digita(QStringLiteral("edtdata_emissao_inicial"), QStringLiteral("31/02/2024"));
    d.digita(QStringLiteral("edtdata_emissao_final"), QStringLiteral("10/03/2024"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Data Inicial da Emissão não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_emissao_inicial"));

    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_vendedor"));
    // Seller 32 belongs to company 2: leaving the field empties both the code and the name.
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("32"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QString());
    // Typed again, this time without Tab, so that the button meets the refused code directly; the
    // filter box is still ticked, and the answer is that no seller was given.
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("32"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Vendedor não Informado. Preencha o Campo para Continuar...")});
    // A seller without a company is accepted in the same field, which shows that the refusals
    // before it hung on the code.
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("31"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), QStringLiteral("VENDEDOR LOJA"));

    d.clica(QStringLiteral("cbfiltrar_cliente"));
    // 204 exists in CAD_PESSOA but is not marked as a customer, so the message can name the person
    // while both fields are emptied.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("204"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: FORNECEDOR XIS não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
}

}  // namespace pedido_venda_mensal_teste
}  // namespace zx::test

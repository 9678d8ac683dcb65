// The workshop's service orders on paper, through their two windows: each order with its items
// and totals, or one line per order; by status, type, customer, attendant, vehicle and product;
// grouped by customer if wished. The orders are written here, the expected lines and sums worked
// out from them, and the printouts read from the PDF of the preview.

#include "app/registro_telas.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"
#include "support/janela_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zx::test {
namespace ordem_servico_oficina_teste {

// The printed texts on one line of the page.
QRegularExpression linha_unica(const QStringList& textos) {
    return linha_impressa(textos, true);
}

// The names under which criaTela opens the two windows; the order type test also compares against
// them to tell which of the two it has open.
const QString kDetalhado = QStringLiteral("frmrel_ordem_servico_oficina_mecanica_detalhado");
const QString kResumido = QStringLiteral("frmrel_ordem_servico_oficina_mecanica_resumido");
const QString kSemDados = QStringLiteral(
    "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// "1.234,500": quantities as the printout writes them.
QString quantidade(double v) {
    // The value is turned into whole thousandths before it is split, so rounding can carry into
    // the integer part: 1.9996 becomes 2000 and prints as "2,000", where rounding the fraction by
    // itself would give a fourth digit. 1234.5 becomes 1234500, split into 1234 and 500.
    const qint64 milesimos = std::llround(std::fabs(v) * 1000);
    QString inteiro = QString::number(milesimos / 1000);
    // Dots go in from the right, so the positions still to come are not shifted by those already
    // inserted: "1234567" gets one at 4, then one at 1. The index has to be signed, since a number
    // of one or two digits starts below zero and must skip the loop.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    // The sign comes from the original value because the thousandths were taken from its absolute
    // value. The fraction is padded on the left: 1.05 leaves 50, which has to print as "050".
    return (v < 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(milesimos % 1000).rightJustified(3, u'0');
}

// Codes from 900 on are the workshop's services: their lines add to the order's service total.
constexpr int kPrimeiroServico = 900;

// One item line of an order. The tests fill it by position, as in {1, 501, "FILTRO DE OLEO", 2,
// 35.5}, so the order of the fields is part of every literal; the discount stands last so that it
// can be left out.
struct Item {
    int seq;
    int produto;
    const char* descricao;
    double quantidade;
    double valor;
    // A percentage, not an amount: 10 takes a tenth off the line.
    double desconto = 0;
    double total() const {
        // Rounded to the cent line by line, so order and report sums add amounts that are already
        // rounded. 1.5 at 80 less 10% gives 108; 0.5 at 60.25 is 30.125 and becomes 30.13, as
        // halves round away from zero.
        return std::round(quantidade * valor * (1 - desconto / 100) * 100) / 100;
    }
};

// An order as the tests describe it: grava writes it to the database, and the expected lines and
// sums are worked out from the same object. It is filled by position too, and a literal may stop
// after the items, which leaves a "Normal" order of company 1 without vehicle or attendant.
struct Ordem {
    int numero;
    QDate emissao;
    int cliente;
    const char* status;
    std::vector<Item> itens{};
    const char* tipo = "Normal";
    // Zero means no vehicle: grava then binds no value, and the summary line expects neither plate
    // nor description.
    int veiculo = 0;
    int atendente = 0;
    int empresa = 1;
    // Sum of the item totals with codes below kPrimeiroServico. Order 101 has 2 filters at 35.5
    // and gives 71; an order without items gives 0.
    double total_produto() const {
        double t = 0;
        for (const Item& i : itens) {
            t += i.produto < kPrimeiroServico ? i.total() : 0;
        }
        return t;
    }
    // The other side of the same boundary, so an item falls into exactly one of the two sums and
    // together they make the order's total: 71 + 108 = 179 for order 101.
    double total_servico() const {
        double t = 0;
        for (const Item& i : itens) {
            t += i.produto >= kPrimeiroServico ? i.total() : 0;
        }
        return t;
    }
    // Products and services are added together, as in the printed quantity: 2 filters and 1.5 of
    // labour make 3.5.
    double quantidade() const {
        double q = 0;
        for (const Item& i : itens) {
            q += i.quantidade;
        }
        return q;
    }
};

// Name order (32, 33, 31) differs from code order, so a report sorted by the wrong one fails the
// order checks. The expected lines look customers up with at(), which throws for a code that is
// not here, so an order for a new customer needs an entry first.
const std::map<int, QString> kClientes = {{31, QStringLiteral("CARLOS MOTORISTA")},
                                          {32, QStringLiteral("ALICE TRANSPORTES")},
                                          {33, QStringLiteral("BRUNO FROTAS")}};

// The vehicles: plate and description.
const std::map<int, std::pair<QString, QString>> kVeiculos = {
    {61, {QStringLiteral("ABC1D23"), QStringLiteral("CAMINHAO TOCO")}},
    {62, {QStringLiteral("XYZ9K87"), QStringLiteral("PICAPE CABINE")}}};

// Counts the matches that do not overlap. The iterator moves on only through next() in the loop
// header; hasNext() alone would never end the loop.
int vezes(const QString& texto, const QRegularExpression& re) {
    int n = 0;
    for (auto it = re.globalMatch(texto); it.hasNext(); it.next()) {
        ++n;
    }
    return n;
}
// Start of the first match, or -1 if there is none. The order checks begin with -1 as the previous
// position and ask for a greater one, so a missing line fails even when it is the first expected.
qsizetype posicao(const QString& texto, const QRegularExpression& re) {
    const auto m = re.match(texto);
    return m.hasMatch() ? m.capturedStart() : -1;
}

// The fixture of these tests: SetUp registers the people, vehicles and products, each test writes
// the orders it needs with grava, and the static functions build the patterns of the lines those
// orders should print.
class OrdemServicoOficinaTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only, so it has
        // to be looked at here; otherwise the inserts below would still run after a setup that did
        // not complete.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const auto& [codigo, nome] : kClientes) {
            pessoa("CADASTRO, NOME, TIPO_CLIENTE",
                   std::to_string(codigo) + ", '" + nome.toStdString() + "', '2'");
        }
        // The people from 41 to 44 are the cases of the attendant test: a seller and an employee
        // of company 1, then two people it expects to be refused.
        pessoa("CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA", "41, 'VENDEDOR DA CASA', '2', 1");
        pessoa("CADASTRO, NOME, TIPO_FUNCIONARIO, FUN_EMPRESA", "42, 'MECANICO DA CASA', '2', 1");
        // Company 1 appears in this person's employee columns, but with the type '1' instead of
        // the '2' the others carry, and the seller's company is 2. The attendant test expects a
        // refusal, so the company number alone must not be enough.
        pessoa("CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, TIPO_FUNCIONARIO, FUN_EMPRESA",
               "43, 'VENDEDOR DE FORA', '2', 2, '1', 1");
        pessoa("CADASTRO, NOME, TIPO_FUNCIONARIO, FUN_EMPRESA", "44, 'MECANICO DE FORA', '2', 2");
        for (const auto& [codigo, veiculo] : kVeiculos) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, PLACA, DESCRICAO) VALUES "
                             "(1, :C, :P, :D)");
            st.param("C") = codigo;
            st.param("P") = veiculo.first;
            st.param("D") = veiculo.second;
            st.execute();
        }
        // Nothing in these rows tells a service from a product; 901 counts as a service only
        // because the code is not below kPrimeiroServico, which is what the expected totals go by.
        for (const auto& [codigo, descricao] : std::map<int, const char*>{
                 {501, "FILTRO DE OLEO"}, {502, "PASTILHA DE FREIO"}, {901, "MAO DE OBRA"}}) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)");
            st.param("C") = codigo;
            st.param("D") = QString::fromLatin1(descricao);
            st.execute();
        }
    }
    // The values are pasted into the SQL as they come, so the caller puts the quotes around texts,
    // and a name may not contain an apostrophe. The values must follow the order of the columns
    // given.
    void pessoa(const std::string& colunas, const std::string& valores) {
        executa("INSERT INTO CAD_PESSOA (" + colunas + ") VALUES (" + valores + ")");
    }
    // Writes the order's row and then one row per item. The stored totals are calculated from the
    // items, so they cannot differ from what the tests later expect on paper. An order without
    // items gets its own row and nothing else, with totals of zero.
    void grava(const Ordem& o) {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, HORA_EMISSAO_ORDEM_SERVICO,
  DESCRICAO, CLIENTE, ATENDENTE, VEICULO, TIPO_ORDEM_SERVICO_MECANICA, STATUS, TOTAL_PRODUTO, TOTAL_SERVICO,
  TOTAL_ORDEM_SERVICO, EMISSAO_CRIPTOGRAFADO) VALUES (:EMP, :NUM, :EMI, '08:30', :DSC, :CLI, :ATE, :VEI, :TIP, :STA, :TP, :TS,
  :TT, 'X'))sql");
        st.param("EMP") = o.empresa;
        st.param("NUM") = o.numero;
        st.param("EMI") = o.emissao;
        // The number makes the description unique to the order, so a test can search for "REVISAO
        // 104" to see whether that order was printed at all.
        st.param("DSC") = QStringLiteral("REVISAO %1").arg(o.numero);
        st.param("CLI") = o.cliente;
        // Zero stands for no attendant, so the parameter is left without a value instead of
        // storing 0 as if it were somebody's code. The vehicle below is treated alike.
        if (o.atendente) {
            st.param("ATE") = o.atendente;
        }
        if (o.veiculo) {
            st.param("VEI") = o.veiculo;
        }
        st.param("TIP") = QString::fromLatin1(o.tipo);
        // The status is read as UTF-8 because of the ç in "Aguardando Peça"; as Latin-1 its two
        // bytes would become two characters. The types and item descriptions used here are plain
        // ASCII, where the choice makes no difference.
        st.param("STA") = QString::fromUtf8(o.status);
        st.param("TP") = o.total_produto();
        st.param("TS") = o.total_servico();
        st.param("TT") = o.total_produto() + o.total_servico();
        st.execute();
        for (const Item& i : o.itens) {
            db::Statement it(banco(),
                             R"sql(INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO,
  DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, DATA_INCLUSAO)
  VALUES (:EMP, :NUM, :SEQ, :PRD, :DSC, 'UN', :QTD, :VAL, :PCT, :TOT, :EMI))sql");
            it.param("EMI") = o.emissao;
            it.param("EMP") = o.empresa;
            it.param("NUM") = o.numero;
            it.param("SEQ") = i.seq;
            it.param("PRD") = i.produto;
            it.param("DSC") = QString::fromLatin1(i.descricao);
            it.param("QTD") = i.quantidade;
            it.param("VAL") = i.valor;
            it.param("PCT") = i.desconto;
            // The total after discount, already rounded to the cent, so the stored value is the
            // same one the expected lines use.
            it.param("TOT") = i.total();
            it.execute();
        }
    }
    void grava(const std::vector<Ordem>& ordens) {
        for (const Ordem& o : ordens) {
            grava(o);
        }
    }
    // The order's own line in the detailed report: number, date, time, description, customer.
    static QRegularExpression linhaOrdem(const Ordem& o, bool com_cliente = true) {
        // The texts are listed in the order they stand on the line. The time is the fixed '08:30'
        // that grava writes for every order.
        QStringList t{QString::number(o.numero), o.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("08:30"), QStringLiteral("REVISAO %1").arg(o.numero)};
        // Left out when the report is grouped, because the customer is then not expected on the
        // order's own line.
        if (com_cliente) {
            t << QString::number(o.cliente) << kClientes.at(o.cliente);
        }
        return linha_unica(t);
    }
    // The order's line in the summary: its customer (unless grouped), quantity and three totals.
    static QRegularExpression linhaResumo(const Ordem& o, bool com_cliente = true) {
        QStringList t{QString::number(o.numero), o.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("08:30"), QStringLiteral("REVISAO %1").arg(o.numero)};
        if (com_cliente) {
            t << QString::number(o.cliente) << kClientes.at(o.cliente);
        }
        // Plate and description are expected right after the customer; an order without a vehicle
        // adds no text at all, not an empty one.
        if (o.veiculo) {
            t << kVeiculos.at(o.veiculo).first << kVeiculos.at(o.veiculo).second;
        }
        // Without items the quantity is missing from the line, but the three totals are still
        // expected as zeros. Order 103 is such a case.
        if (!o.itens.empty()) {
            t << quantidade(o.quantidade());
        }
        t << reais(o.total_produto()) << reais(o.total_servico())
          << reais(o.total_produto() + o.total_servico());
        return linha_unica(t);
    }
    // All items count here, products and services alike: order 101 ends with 3,500 and a total of
    // 179. An order without items still has this line, with "0,000" and a zero total.
    static QRegularExpression totalOrdem(const Ordem& o) {
        double total = 0;
        for (const Item& i : o.itens) {
            total += i.total();
        }
        return linha_unica({QStringLiteral("Total da Ordem de Serviço ==>"), quantidade(o.quantidade()),
                      reais(total)});
    }
};

// Orders of every status, one of them "Aguardando Peça", one of another company; dates, types
// and customers apart.
std::vector<Ordem> ordens_variadas() {
    // Several tests name these orders by number or position: 101, 102 and 103 are the billed ones
    // of company 1, 103 has no items and is the only "Seguradora Total", and 108 is billed but
    // belongs to company 2. The first order must keep its service as second item. A change here
    // has to be carried into the lists of the filter and type tests.
    return {
        {101,
         QDate(2025, 3, 10),
         31,
         "Faturada",
         {{1, 501, "FILTRO DE OLEO", 2, 35.5}, {2, 901, "MAO DE OBRA", 1.5, 80, 10}},
         "Normal",
         61,
         41},
        {102,
         QDate(2025, 1, 5),
         32,
         "Faturada",
         {{1, 502, "PASTILHA DE FREIO", 4, 60.25}},
         "Garantia",
         62,
         42},
        {103, QDate(2025, 2, 20), 33, "Faturada", {}, "Seguradora Total"},
        {104, QDate(2025, 3, 1), 32, "Aberta", {{1, 501, "FILTRO DE OLEO", 1, 35.5}}},
        {105, QDate(2025, 3, 2), 31, "Cancelada", {{1, 901, "MAO DE OBRA", 3, 80}}},
        {106, QDate(2025, 3, 3), 33, "Fechada", {{1, 502, "PASTILHA DE FREIO", 1, 60.25}}},
        {107, QDate(2025, 3, 4), 31, "Aguardando Peça", {{1, 502, "PASTILHA DE FREIO", 2, 60.25}}},
        {108,
         QDate(2025, 3, 5),
         31,
         "Faturada",
         {{1, 501, "FILTRO DE OLEO", 9, 35.5}},
         "Normal",
         0,
         0,
         2},
    };
}

// "Filtrar" at once: only the billed orders of the company, every date, customer and type, by
// customer name; each order's block with its items and total, an order without items as its
// line alone, and the grand total of the printed lines.
TEST_F(OrdemServicoOficinaTest, DetailedAtOnceListsBilledOrdersByCustomerName) {
    const std::vector<Ordem> ordens = ordens_variadas();
    grava(ordens);
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(
        QStringLiteral("Relatório das Ordens de Serviço (Oficina Mecânica) Detalhado")));
    EXPECT_TRUE(texto.contains(
        linha_unica({QStringLiteral("Ordens com Status ==>"), QStringLiteral("( X ) Faturada")})))
        << texto.toStdString();

    std::vector<Ordem> listadas;
    for (const Ordem& o : ordens) {
        // The status is a plain char pointer; the string_view makes this a comparison of the text
        // and not of two addresses.
        if (std::string_view(o.status) == "Faturada" && o.empresa == 1) {
            listadas.push_back(o);
        }
    }
    // Gives 102 (ALICE), 103 (BRUNO), 101 (CARLOS). Each of these customers has a single listed
    // order, so no second sort key is needed.
    std::sort(listadas.begin(), listadas.end(), [](const Ordem& a, const Ordem& b) {
        return kClientes.at(a.cliente) < kClientes.at(b.cliente);
    });
    ASSERT_EQ(listadas.size(), 3U);
    // Each order has to start further on in the text than the one before, which checks both that
    // it is there and that it is in its place.
    qsizetype anterior = -1;
    double quantidade_geral = 0;
    double total_geral = 0;
    for (const Ordem& o : listadas) {
        SCOPED_TRACE(o.numero);
        const qsizetype p = posicao(texto, linhaOrdem(o));
        EXPECT_GT(p, anterior) << texto.toStdString();
        anterior = p;
        for (const Item& i : o.itens) {
            // Counted and not merely found, so an item printed twice fails too.
            EXPECT_EQ(
                vezes(texto, linha_unica({QString::number(i.produto), QString::fromLatin1(i.descricao),
                                    quantidade(i.quantidade), QStringLiteral("UN"), reais(i.valor),
                                    reais(i.desconto), reais(i.total())})),
                1)
                << texto.toStdString();
            quantidade_geral += i.quantidade;
            total_geral += i.total();
        }
        EXPECT_EQ(vezes(texto, totalOrdem(o)), 1) << texto.toStdString();
        if (o.itens.empty()) {
            // Its line, then nothing but its total: the item fields stay empty.
            const qsizetype fim_linha = texto.indexOf(u'\n', p);
            const qsizetype total = texto.indexOf(QStringLiteral("Total da Ordem de Serviço"), p);
            ASSERT_GT(total, fim_linha);
            EXPECT_TRUE(texto.mid(fim_linha, total - fim_linha).trimmed().isEmpty())
                << texto.toStdString();
        }
    }
    // The other five orders, left out for their status or their company, must not show up anywhere
    // in the text.
    for (const Ordem& o : ordens) {
        if (std::find_if(listadas.begin(), listadas.end(),
                         [&](const Ordem& l) { return l.numero == o.numero; }) == listadas.end()) {
            EXPECT_FALSE(texto.contains(QStringLiteral("REVISAO %1").arg(o.numero))) << o.numero;
        }
    }
    // One total per listed order, the one without items included, so an order that should not be
    // there cannot slip in with a total of its own.
    EXPECT_EQ(vezes(texto, linha_unica({QStringLiteral("Total da Ordem de Serviço ==>")})), 3);
    // Worked out from the listed orders: 3.5 + 4 gives 7,500 and 179 + 241 gives 420; order 103
    // adds nothing.
    EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                      quantidade(quantidade_geral), reais(total_geral)})))
        << texto.toStdString();
}

// The four "Listar" boxes: all four list what none lists, any other choice its own statuses;
// "Aguardando Peça" never; the filter band marks the choice; the summary counts the lines.
TEST_F(OrdemServicoOficinaTest, StatusBoxesChooseTheOrdersAndTheirMarks) {
    const std::vector<Ordem> ordens = ordens_variadas();
    grava(ordens);
    // This array and palavras go together by index, and the numbers in marcadas point into both,
    // so a change to the order of one must be made in the other and in the cases.
    const char* const caixas[] = {
        "cblistar_ordem_servico_aberta", "cblistar_ordem_servico_cancelada",
        "cblistar_ordem_servico_fechada", "cblistar_ordem_servico_faturada"};
    const char* const palavras[] = {"Aberta", "Cancelada", "Fechada", "Faturada"};
    struct Caso {
        std::set<int> marcadas;  // indexes into caixas
        QString marcas;
    };
    const QString todas = QStringLiteral(
        "( X ) Aberta             ( X ) Cancelada          ( X ) Fechada         ( X ) Faturada");
    const Caso casos[] = {
        {{}, todas},
        {{0, 1, 2, 3}, todas},
        {{1}, QStringLiteral("( X ) Cancelada")},
        {{0, 2}, QStringLiteral("( X ) Aberta             ( X ) Fechada")},
    };
    auto j = criaTela(kResumido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcas.toStdString() + " " + std::to_string(c.marcadas.size()));
        d.clica(QStringLiteral("btnlimpar"));
        for (int i = 0; i < 4; ++i) {
            // A box is clicked only if its state differs from the wanted one. A click toggles it,
            // so this works whatever state "Limpar" leaves the boxes in.
            if (d.controle<QCheckBox>(QLatin1String(caixas[i]))->isChecked() !=
                (c.marcadas.count(i) > 0)) {
                d.clica(QLatin1String(caixas[i]));
            }
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        int esperadas = 0;
        for (const Ordem& o : ordens) {
            bool listada = false;
            for (int i = 0; i < 4; ++i) {
                // An empty choice counts as all four. "Aguardando Peça" is not among the words, so
                // order 107 matches none of them and is expected nowhere, even with no box ticked.
                listada = listada || (std::string_view(o.status) == palavras[i] &&
                                      (c.marcadas.empty() || c.marcadas.count(i) > 0));
            }
            listada = listada && o.empresa == 1;
            // The count comes to 6 for none or all four boxes, 1 for the cancelled orders and 2
            // for open with closed. The printed wording stays plural even for 1.
            esperadas += listada ? 1 : 0;
            EXPECT_EQ(texto.contains(linhaResumo(o)), listada) << o.numero << "\n"
                                                               << texto.toStdString();
        }
        EXPECT_TRUE(texto.contains(
            linha_unica({QString::number(esperadas), QStringLiteral("Ordens de Serviço")})))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("Ordens com Status ==>"), c.marcas})))
            << texto.toStdString();
    }
}

// The summary: one line per order with its item quantity and stored totals, an order without
// items counted with an empty quantity; by customer, each customer's footer with the name, its
// count and sums, and the grand total under all.
TEST_F(OrdemServicoOficinaTest, SummaryLinesAndCustomerGroups) {
    // Order 202 has half a unit at 60.25, which rounds to 30.13, and 203 has no items. Both
    // customers have two orders, so each footer should count 2.
    const std::vector<Ordem> ordens = {
        {201,
         QDate(2025, 4, 1),
         31,
         "Faturada",
         {{1, 501, "FILTRO DE OLEO", 2, 35.5}, {2, 901, "MAO DE OBRA", 1, 120}}},
        {202, QDate(2025, 4, 2), 31, "Faturada", {{1, 502, "PASTILHA DE FREIO", 0.5, 60.25}}},
        {203, QDate(2025, 4, 3), 32, "Faturada", {}},
        {204, QDate(2025, 4, 4), 32, "Faturada", {{1, 901, "MAO DE OBRA", 3, 80, 5}}},
    };
    grava(ordens);
    auto j = criaTela(kResumido);
    Driver d(j.get());
    for (const bool agrupado : {false, true}) {
        SCOPED_TRACE(agrupado);
        // The window is used for both rounds, and the grouping box is ticked by a toggle, so the
        // round has to begin from the cleared state.
        d.clica(QStringLiteral("btnlimpar"));
        if (agrupado) {
            d.clica(QStringLiteral("cbagrupar_cliente"));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        // Points into ordens, which is constant and outlives the map, so the addresses stay valid.
        std::map<int, std::vector<const Ordem*>> por_cliente;
        double q = 0, tp = 0, ts = 0;
        for (const Ordem& o : ordens) {
            EXPECT_TRUE(texto.contains(linhaResumo(o, !agrupado))) << o.numero << "\n"
                                                                   << texto.toStdString();
            por_cliente[o.cliente].push_back(&o);
            q += o.quantidade();
            tp += o.total_produto();
            ts += o.total_servico();
        }
        // Order 203 counts among the four although it has no quantity and only zero totals.
        EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("4 Ordens de Serviço")})))
            << texto.toStdString();
        // The sums over the four orders: quantity 6,500, products 101.13, services 348 and
        // together 449.13.
        EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                          quantidade(q), reais(tp), reais(ts), reais(tp + ts)})))
            << texto.toStdString();
        for (const auto& [cliente, suas] : por_cliente) {
            double cq = 0, ctp = 0, cts = 0;
            for (const Ordem* o : suas) {
                cq += o->quantidade();
                ctp += o->total_produto();
                cts += o->total_servico();
            }
            // For CARLOS this is 2 orders, quantity 3,500, products 101.13, services 120 and
            // 221.13 in all; for ALICE 2 orders, 3,000, no products, 228 and 228.
            const auto rodape = linha_unica({QStringLiteral("%1 Ordens de Serviço").arg(suas.size()),
                                       kClientes.at(cliente) + QStringLiteral(" ==>"),
                                       quantidade(cq), reais(ctp), reais(cts), reais(ctp + cts)});
            // Compared with the grouping flag, so the same pattern must be found when grouped and
            // must be missing when not.
            EXPECT_EQ(texto.contains(rodape), agrupado)
                << kClientes.at(cliente).toStdString() << "\n"
                << texto.toStdString();
        }
    }
}

// The order options of the detailed window, grouped or not: alphabetical with grouping sorts
// each customer's orders by number; without grouping by name, date and number; numeric by
// customer code or order number. Grouped, each customer's footer carries the name and its sums.
TEST_F(OrdemServicoOficinaTest, DetailedOrdersAndCustomerFooters) {
    // CARLOS's later order has the lower number; ALICE comes first by name, last by code.
    const std::vector<Ordem> ordens = {
        {301, QDate(2025, 5, 9), 31, "Faturada", {{1, 501, "FILTRO DE OLEO", 1, 35.5}}},
        {302, QDate(2025, 5, 2), 31, "Faturada", {{1, 901, "MAO DE OBRA", 2, 80}}},
        {303, QDate(2025, 5, 5), 32, "Faturada", {{1, 502, "PASTILHA DE FREIO", 4, 60.25}}},
        {299, QDate(2025, 5, 20), 31, "Faturada", {{1, 502, "PASTILHA DE FREIO", 1, 60.25}}},
    };
    grava(ordens);
    // The two options of the window and the order numbers in the sequence they should be printed.
    struct Caso {
        bool agrupado;
        bool numerica;
        std::vector<int> sequencia;
    };
    // By name ALICE's 303 leads. Grouped, CARLOS follows by number: 299, 301, 302. Ungrouped he
    // follows by date: 302 on the 2nd, 301 on the 9th, 299 on the 20th. The two numeric cases give
    // the same sequence, since CARLOS has both the lower code and the three lowest order numbers.
    const Caso casos[] = {
        {true, false, {303, 299, 301, 302}},
        {false, false, {303, 302, 301, 299}},
        {true, true, {299, 301, 302, 303}},
        {false, true, {299, 301, 302, 303}},
    };
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.agrupado) + std::to_string(c.numerica));
        // Both options are toggled by clicks, so each case starts from the cleared window and not
        // from the boxes of the case before.
        d.clica(QStringLiteral("btnlimpar"));
        if (c.agrupado) {
            d.clica(QStringLiteral("cbagrupar_cliente"));
        }
        if (c.numerica) {
            d.clica(QStringLiteral("cbordem_numerica"));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        qsizetype anterior = -1;
        for (int numero : c.sequencia) {
            // The result is dereferenced without a look at end(), so every number in a sequence
            // must belong to one of the orders above.
            const Ordem& o = *std::find_if(ordens.begin(), ordens.end(),
                                           [&](const Ordem& x) { return x.numero == numero; });
            const qsizetype p = posicao(texto, linhaOrdem(o, !c.agrupado));
            EXPECT_GT(p, anterior) << numero << "\n" << texto.toStdString();
            anterior = p;
        }
        for (const int cliente : {31, 32}) {
            double q = 0, t = 0;
            for (const Ordem& o : ordens) {
                if (o.cliente == cliente) {
                    q += o.quantidade();
                    // Takes the first item only, which is right as long as each order of this test
                    // has exactly one. CARLOS comes to 35.5 + 160 + 60.25 = 255.75 and ALICE to
                    // 241; both quantities are 4, so it is the name and the amount that tell the
                    // footers apart.
                    t += o.itens.front().total();
                }
            }
            EXPECT_EQ(texto.contains(linha_unica({kClientes.at(cliente) + QStringLiteral(" ==>"),
                                            quantidade(q), reais(t)})),
                      c.agrupado)
                << texto.toStdString();
        }
    }
}

// Each code filter typed through the window keeps its orders and shows in the filter band as
// typed; the product keeps only that product's lines and drops orders without one.
TEST_F(OrdemServicoOficinaTest, FiltersKeepTheirOrdersAndShowWhatWasTyped) {
    const std::vector<Ordem> ordens = ordens_variadas();
    grava(ordens);
    // The box to tick, the fields with the text typed into them, the orders that should remain,
    // and the texts expected in the filter band.
    struct Caso {
        const char* caixa;
        std::vector<std::pair<const char*, const char*>> digitados;
        std::vector<int> listadas;
        QStringList banda;
    };
    // No status box is touched, so only billed orders are expected: 104 has customer 32 as well
    // but is open, and 104 to 107 fall within the dates without being listed. Order 102, of 5
    // January, is outside the period. The product case has to stay last, because the checks after
    // the loop go on from it.
    const Caso casos[] = {
        {"cbfiltrar_data_emissao",
         {{"edtdata_emissao_inicial", "01/02/2025"}, {"edtdata_emissao_final", "31/03/2025"}},
         {101, 103},
         {QStringLiteral("Emissão ==>"), QStringLiteral("01/02/2025 à 31/03/2025")}},
        {"cbfiltrar_cliente",
         {{"edtcliente", "32"}},
         {102},
         {QStringLiteral("Cliente ==>"), QStringLiteral("32"),
          QStringLiteral("- ALICE TRANSPORTES")}},
        {"cbfiltrar_atendente",
         {{"edtatendente", "42"}},
         {102},
         {QStringLiteral("Atendente ==>"), QStringLiteral("42"),
          QStringLiteral("- MECANICO DA CASA")}},
        {"cbfiltrar_veiculo",
         {{"edtveiculo", "61"}},
         {101},
         {QStringLiteral("Veículo ==>"), QStringLiteral("61"),
          QStringLiteral("- ABC1D23 - CAMINHAO TOCO")}},
        {"cbfiltrar_produto",
         {{"edtproduto", "901"}},
         {101},
         {QStringLiteral("Produto ==>"), QStringLiteral("901"), QStringLiteral("- MAO DE OBRA")}},
    };
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        for (const auto& [campo, valor] : c.digitados) {
            d.digita(QLatin1String(campo), QLatin1String(valor));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        for (const Ordem& o : ordens) {
            // Every order is checked in each case, so one printed in spite of the filter fails
            // just like one that is missing.
            const bool listada = std::count(c.listadas.begin(), c.listadas.end(), o.numero) > 0;
            EXPECT_EQ(texto.contains(linhaOrdem(o)), listada) << o.numero << "\n"
                                                              << texto.toStdString();
        }
        EXPECT_TRUE(
            texto.contains(linha_unica(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda)))
            << texto.toStdString();
    }
    // Order 101 with the product of its service line only: that line and its total alone.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")), QStringLiteral("MAO DE OBRA"));
    // The window still holds the product filter of the last case, as "Limpar" is clicked only at
    // the start of a case. Printing again therefore gives the report for product 901.
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    // The service line of order 101: 1.5 at 80 less 10%, or 108. The printed order total must
    // follow the lines that were kept, 1,500 and 108, and not the 3,500 and 179 of the whole
    // order.
    const Item& servico = ordens.front().itens[1];
    EXPECT_FALSE(texto.contains(QStringLiteral("FILTRO DE OLEO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_unica({QStringLiteral("Total da Ordem de Serviço ==>"),
                                      quantidade(servico.quantidade), reais(servico.total())})))
        << texto.toStdString();
}

// The attendant: a seller or an employee of this company is taken; a seller of another company
// who is no employee here, or an employee of another company only, is refused by name and both
// fields emptied; a code without a person empties them silently.
TEST_F(OrdemServicoOficinaTest, AttendantMustSellOrWorkForTheCompany) {
    // A case fills either the name or the message; the code that belongs to nobody fills neither,
    // which stands for emptied fields without a word.
    struct Caso {
        const char* codigo;
        QString nome;      // shown when taken
        QString mensagem;  // shown when refused
    };
    const Caso casos[] = {
        {"41", QStringLiteral("VENDEDOR DA CASA"), {}},
        {"42", QStringLiteral("MECANICO DA CASA"), {}},
        {"43",
         {},
         QStringLiteral("Atenção: VENDEDOR DE FORA Não está configurado como Vendedor ou "
                        "Funcionário. Verifique...")},
        {"44",
         {},
         QStringLiteral("Atenção: MECANICO DE FORA Não está configurado como Vendedor ou "
                        "Funcionário. Verifique...")},
        {"4999", {}, {}},
    };
    auto j = criaTela(kResumido);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_atendente"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtatendente"), QLatin1String(c.codigo));
        // Moving the focus away makes the window take the typed code as finished; the message and
        // the two fields are read only after that.
        d.foca(QStringLiteral("cbfiltrar_atendente"));
        // Each case expects its own message and no other, or an empty list where the code is taken
        // or belongs to nobody.
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_atendente")), c.nome);
        EXPECT_EQ(d.texto(QStringLiteral("edtatendente")),
                  c.nome.isEmpty() ? QString() : QLatin1String(c.codigo));
    }
    // F4 lists the sellers and the employees, from the server, whatever another window left.
    consulta_clientes = consulta_fornecedores = consulta_convenios = true;
    // These shared globals are first set to the opposite of what is expected afterwards, so the
    // checks below pass only if opening the lookup sets them itself.
    consulta_vendedores = consulta_funcionarios = false;
    origem_dados = QStringLiteral("Local");
    {
        // Takes the place of the people lookup under its name and answers with code 42; the block
        // limits it to this one opening.
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 42);
        d.foca(QStringLiteral("edtatendente"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
    }
    EXPECT_TRUE(consulta_vendedores);
    EXPECT_TRUE(consulta_funcionarios);
    for (bool outro : {consulta_clientes, consulta_fornecedores, consulta_convenios, consulta_transportadoras}) {
        EXPECT_FALSE(outro);
    }
    EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    // The answer must reach the field and also bring the name with it, as if the code had been
    // typed.
    EXPECT_EQ(d.texto(QStringLiteral("edtatendente")), QStringLiteral("42"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_atendente")), QStringLiteral("MECANICO DA CASA"));
}

// The order type comes from its list: ticked with nothing chosen it is refused; a chosen type
// keeps its orders; the summary forgets the choice on "Limpar", the detailed window keeps it.
TEST_F(OrdemServicoOficinaTest, OrderTypeFromItsList) {
    const std::vector<Ordem> ordens = ordens_variadas();
    grava(ordens);
    // The orders are written once and serve both windows; each round opens a window of its own, so
    // no choice passes from one to the other.
    for (const QString& tela : {kResumido, kDetalhado}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = criaTela(tela);
        Driver d(j.get());
        d.clica(QStringLiteral("cbfiltrar_tipo_ordem_servico_mecanica"));
        EXPECT_TRUE(d.visivel(QStringLiteral("cbtipo_ordem_servico_mecanica")));
        EXPECT_EQ(d.focado(), QStringLiteral("cbtipo_ordem_servico_mecanica"));
        auto* tipos = d.controle<QComboBox>(QStringLiteral("cbtipo_ordem_servico_mecanica"));
        QStringList itens;
        for (int i = 0; i < tipos->count(); ++i) {
            itens << tipos->itemText(i);
        }
        // The whole list is compared, so neither an extra entry, such as an empty one, nor a
        // different order passes.
        EXPECT_EQ(itens,
                  (QStringList{QStringLiteral("Normal"), QStringLiteral("Garantia"),
                               QStringLiteral("A Faturar"), QStringLiteral("Seguradora Total"),
                               QStringLiteral("Seguradora Franquia")}));
        // The refusal has two sides: no window opens and the message is shown. Nothing has been
        // picked from the list at this point.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Atenção: Tipo da Ordem de Serviço Mecânica não Informado. "
                                   "Preencha o Campo para Continuar...")});
        tipos->setCurrentText(QStringLiteral("Seguradora Total"));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        for (const Ordem& o : ordens) {
            // Order 103 is the only one of this type. It has no items, so this also shows that the
            // type filter does not drop such an order.
            const bool listada = o.numero == 103;
            EXPECT_EQ(texto.contains(QStringLiteral("REVISAO %1").arg(o.numero)), listada)
                << o.numero;
        }
        EXPECT_TRUE(texto.contains(
            linha_unica({QStringLiteral("Tipo O.S. ==>"), QStringLiteral("- Seguradora Total")})))
            << texto.toStdString();
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_FALSE(d.visivel(QStringLiteral("cbtipo_ordem_servico_mecanica")));
        // The list is hidden after "Limpar" in both windows, but what it still holds differs, so
        // the text is read from the control itself.
        EXPECT_EQ(tipos->currentText(),
                  tela == kResumido ? QString() : QStringLiteral("Seguradora Total"));
    }
}

// The vehicle lookup and registration open by name; the lookup's answer shows as plate and
// description; a code of no vehicle of the company empties both fields.
TEST_F(OrdemServicoOficinaTest, VehicleLookupAndRegistrationByName) {
    // The two substitutes are declared before the window and so are destroyed after it; they stay
    // in place for as long as the window can open them.
    TelaSubstituta consulta(QStringLiteral("frmcons_veiculo_oficina"), 62);
    TelaSubstituta cadastro(QStringLiteral("frmcad_veiculo_oficina"));
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_veiculo"));
    comJanelas([&] { d.clica(QStringLiteral("sbveiculo")); });
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtveiculo")), QStringLiteral("62"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_veiculo")),
              QStringLiteral("XYZ9K87 - PICAPE CABINE"));
    d.foca(QStringLiteral("edtveiculo"));
    // F3 in the field opens the registration; the button clicked before opened the lookup. Each
    // substitute counts its own openings, so a mix-up would show.
    comJanelas([&] { d.tecla(Qt::Key_F3); });
    EXPECT_EQ(cadastro.aberturas, 1);
    // 63 is not among kVeiculos. The code is only judged once the focus leaves the field, and the
    // fields are expected to empty without a message.
    d.digita(QStringLiteral("edtveiculo"), QStringLiteral("63"));
    d.foca(QStringLiteral("cbfiltrar_veiculo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtveiculo")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_veiculo")), QString());
    EXPECT_TRUE(mensagens().isEmpty());
}

// The product's lookup, by its button or F4, lists the server's products whatever a till
// window left chosen, and its answer shows with the description.
TEST_F(OrdemServicoOficinaTest, ProductLookupReadsTheServer) {
    TelaSubstituta consulta(QStringLiteral("frmcons_produto"), 502);
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_produto"));
    for (const bool tecla : {false, true}) {
        SCOPED_TRACE(tecla);
        // Set anew in each round, so that "Servidor" has to come from this opening and not from
        // the one before.
        origem_dados = QStringLiteral("Frente Caixa");
        // The field is emptied first; otherwise the 502 of the first round would still be there
        // and the second round would prove nothing.
        d.digita(QStringLiteral("edtproduto"), {});
        comJanelas([&] {
            if (tecla) {
                d.foca(QStringLiteral("edtproduto"));
                d.tecla(Qt::Key_F4);
            } else {
                d.clica(QStringLiteral("sbproduto"));
            }
        });
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QStringLiteral("502"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_produto")),
                  QStringLiteral("PASTILHA DE FREIO"));
    }
    // One opening by the button and one by F4.
    EXPECT_EQ(consulta.aberturas, 2);
    EXPECT_TRUE(mensagens().isEmpty());
}

// Nothing in the chosen period: the plain message and no printout.
TEST_F(OrdemServicoOficinaTest, NothingInThePeriodGivesTheMessage) {
    // grava writes no closing date, and the period typed below lies in 2030, years after any date
    // in these orders, so none of them can fall into it.
    grava(ordens_variadas());
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data_fechamento"));
    d.digita(QStringLiteral("edtdata_fechamento_inicial"), QStringLiteral("01/01/2030"));
    d.digita(QStringLiteral("edtdata_fechamento_final"), QStringLiteral("31/01/2030"));
    // An empty result from comJanelas means that no preview came up; the message alone would not
    // show that.
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{kSemDados});
}

}  // namespace ordem_servico_oficina_teste
}  // namespace zx::test

// Customers without movement, through their window: who bought at some time but not since a
// date (or not within a period), ranked by all they ever bought, with the first and last
// purchase and the days since. The documents are written here; the rows the grid must show are
// worked out from them, and the printout is read from the PDF of the preview.

#include "common/relogio.h"
#include "common/uglobal.h"
#include "database/migrations/indices_consultas.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"
#include "registrations/pessoa/historico_pessoa.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zx::test {
namespace cliente_inativo_teste {

// Drives the report of customers without movement through its window, against a database the tests
// fill themselves. A test writes customers and documents with the two `grava` overloads, opens the
// window, sets dates and options as a user would, and filters. It then compares the rows read by
// `linhasGrade` with those `esperado` works out from the same vectors. The clock is fixed for the
// whole run, because the last column counts days up to today. Further tests cover refused input,
// the history opened with F12, the printout and the indexes on the sale tables.
const QString kTela = QStringLiteral("frmrel_venda_cliente_inativo");
// Today for both sides: `SetUp` makes the program's clock return this day and `esperado` counts
// the days since the last purchase up to it. A last purchase on 10/03/2025 gives 21 + 30 + 31 + 30
// = 112 days. Moving it changes the expected days in step, but the cases' dates are written for
// purchases that lie before it.
const QDate kHoje(2025, 6, 30);

// Chooses the table a document is written to and the status it gets when it names none.
enum class Tipo { Nota, Cupom, Pedido };

// A sale document; `compra` says whether it is a purchase the window counts.
struct Documento {
    // The rows further down are filled by position, so the order of these fields is part of the
    // data: a new field belongs at the end, with a default, or the existing rows shift.
    Tipo tipo;
    int cliente;
    QDate emissao;
    double total;
    const char* status = nullptr;  // nullptr: "Faturada", "Faturado" or "Entregue"
    // Set by hand and never written to the database: it tells `esperado` what to add up, while the
    // window must reach the same verdict from the other fields.
    bool compra = true;
    // Bound for notes alone, as are `entrada` and `produtor`. The code must be one of the two that
    // `SetUp` creates: 5.102 makes the note a purchase, 5.949 does not.
    const char* natureza = "5.102";
    const char* entrada = "1";
    const char* produtor = "1";
    // Bound for coupons alone. To reach it by position a row has to spell out the note fields
    // before it, which the coupon's statement then ignores.
    const char* tipo_documento = "RV";
    int empresa = 1;
};

// The flags hold the text "1" or "2", where "2" means inactive or blocked. A null text is stored
// as NULL, which is how the test of an unmarked registration gets its customer.
struct Cliente {
    int codigo;
    const char* nome;
    const char* fone = nullptr;
    const char* celular = nullptr;
    const char* inativo = "1";
    const char* cheque = "1";
    const char* crediario = "1";
    // Not stored itself: `grava` only uses it to choose between a CNPJ and a CPF, so "Juridica"
    // must be spelled exactly and any other text gives a CPF.
    const char* tipo_pessoa =
        "Fisica";  // by the CPF or CNPJ written, as the registration stores it
    // 0 is written as NULL, a customer without a route. The one route `SetUp` creates is 5.
    int rota = 0;
    // "2" is a customer; "1" makes a person the report must leave out even with purchases.
    const char* tipo_cliente = "2";
};

// A printed line: the texts in order, apart by blanks only.
QRegularExpression linhaImpressa(const QStringList& textos) {
    // Texts are cut into words because the blanks between columns in the PDF text vary. Each word
    // is escaped, so that "R$" or "( X )" stand for themselves: {"R$", "60,00"} matches "R$
    // 60,00". An empty text adds no word.
    QStringList partes;
    for (const QString& t : textos) {
        for (const QString& palavra : t.split(u' ', Qt::SkipEmptyParts)) {
            partes << QRegularExpression::escape(palavra);
        }
    }
    // A blank or the edge of a line is required at both ends, so "3 Clientes" is not found inside
    // "13 Clientes". The multiline option makes ^ and $ hold at every line of the text, not just
    // at its two ends. Since \s also takes line breaks, a match may run over from one line to the
    // next.
    return QRegularExpression(
        QStringLiteral("(^|\\s)") + partes.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"),
        QRegularExpression::MultilineOption);
}

class ClienteInativoTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base `SetUp` only returns from that function, so it has
        // to be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // `relogio` is global and outlives the test, which is why `TearDown` puts the real clock
        // back. GoogleTest runs `TearDown` even when `SetUp` failed or skipped, so the clock is
        // restored on those paths too.
        relogio = [] { return QDateTime(kHoje, QTime(10, 0)); };
        pessoa::registra_historico_pessoa();
        // Two operations that differ in whether they generate operational billing: "2" for 5.102,
        // the default of the notes written here, and "1" for 5.949, whose note must not count as a
        // purchase. The code serves as its own description.
        for (const auto& [codigo, fatura] : {std::pair{"5.102", "2"}, std::pair{"5.949", "1"}}) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                             "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :C, :F)");
            st.param("C") = QString::fromLatin1(codigo);
            st.param("F") = QString::fromLatin1(fatura);
            st.execute();
        }
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'ROTA NORTE')");
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        RelatorioVendasTest::TearDown();
    }

    void grava(const std::vector<Cliente>& clientes) {
        for (const Cliente& c : clientes) {
            db::Statement st(
                banco(),
                "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, FONE_01, CELULAR, "
                "CLI_INATIVO, "
                "CLI_BLOQUEAR_VENDA_CHEQUE, CLI_BLOQUEAR_VENDA_CREDIARIO, CNPJ_CPF, CLI_ROTA) "
                "VALUES (:C, :N, :T, :F, :CE, :I, :CH, :CR, :P, :R)");
            // Keeps null apart from empty: a null pointer becomes a NULL column, not an empty
            // text. UTF-8 is read so that accented text survives.
            const auto texto = [](const char* t) {
                return t ? db::Value(QString::fromUtf8(t)) : db::Value();
            };
            st.param("C") = c.codigo;
            st.param("N") = texto(c.nome);
            st.param("T") = texto(c.tipo_cliente);
            st.param("F") = texto(c.fone);
            st.param("CE") = texto(c.celular);
            st.param("I") = texto(c.inativo);
            st.param("CH") = texto(c.cheque);
            st.param("CR") = texto(c.crediario);
            // The kind of person reaches the database through this number alone. Customers of one
            // kind share the same number, so nothing here may rely on it to tell them apart.
            st.param("P") = texto(QLatin1String(c.tipo_pessoa) == QLatin1String("Juridica")
                                      ? "12.345.678/0001-95"
                                      : "123.456.789-09");
            st.param("R") = c.rota ? db::Value(c.rota) : db::Value();
            st.execute();
        }
    }
    void grava(const std::vector<Documento>& documentos) {
        // One count runs through the whole vector and across the three tables, so no two documents
        // of a call share a number. It starts again at 1 with each call, so a test should write
        // its documents in a single call.
        int numero = 0;
        for (const Documento& d : documentos) {
            ++numero;
            // The three statements share the names of their common parameters, and only the
            // columns peculiar to a table bring names of their own: NAT, ENT and PRO for notes, TD
            // for coupons. The quoted letters just fill columns whose content these tests do not
            // look at.
            const char* sql =
                d.tipo == Tipo::Nota
                    ? "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, "
                      "CLIENTE, TOTAL_NOTA, STATUS, "
                      "NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR) "
                      "VALUES (:EMP, 1, :NUM, :EMI, :CLI, :TOT, :STA, :NAT, :ENT, :PRO)"
                : d.tipo == Tipo::Cupom
                    ? "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, "
                      "CLIENTE, TOTAL_CUPOM_FISCAL, "
                      "STATUS, TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
                      "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (:EMP, '001', 2025, :NUM, :EMI, :CLI, "
                      ":TOT, :STA, :TD, "
                      "'S', 'E', 'T')"
                    : "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, CLIENTE, "
                      "TOTAL_PEDIDO, STATUS, "
                      "EMISSAO_CRIPTOGRAFADO) VALUES (:EMP, :NUM, :EMI, :CLI, :TOT, :STA, 'X')";
            // A document that names no status gets one that counts as a purchase for its kind, so
            // a row has to name a status only when the status is what it tests.
            const char* status = d.status                ? d.status
                                 : d.tipo == Tipo::Nota  ? "Faturada"
                                 : d.tipo == Tipo::Cupom ? "Faturado"
                                                         : "Entregue";
            db::Statement st(banco(), sql);
            // One list serves all three statements. A pedido, for instance, has no NAT, ENT, PRO
            // or TD, so the check on the parameter's name below is what keeps those values from
            // being bound to a statement that lacks them.
            const std::pair<const char*, db::Value> valores[] = {
                {"EMP", d.empresa},
                {"NUM", numero},
                {"EMI", d.emissao},
                {"CLI", d.cliente},
                {"TOT", d.total},
                {"STA", QString::fromUtf8(status)},
                {"NAT", QString::fromLatin1(d.natureza)},
                {"ENT", QString::fromLatin1(d.entrada)},
                {"PRO", QString::fromLatin1(d.produtor)},
                {"TD", QString::fromLatin1(d.tipo_documento)}};
            for (const auto& [nome, valor] : valores) {
                if (st.hasParam(nome)) {
                    st.param(nome) = valor;
                }
            }
            st.execute();
        }
    }

    // The grid's rows, columns joined by '|'.
    static QStringList linhasGrade(Driver& d) {
        const auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
        QStringList linhas;
        // The grid may have no model until something has been filtered. That reads as no rows,
        // which is how the tests of refused input see that nothing was listed.
        if (!grade->model()) {
            return linhas;
        }
        const QAbstractItemModel* m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList colunas;
            for (int c = 0; c < m->columnCount(); ++c) {
                // The display text is taken, so the comparison covers the formatting of amounts
                // and dates as well as their values. An empty cell leaves two bars side by side
                // and the columns keep their places.
                colunas << m->index(r, c).data().toString();
            }
            linhas << colunas.join(u'|');
        }
        return linhas;
    }

    // What the grid must show for the customers `listados`, from the purchases written: ranked
    // by all they ever bought, with their first and last purchase and the days since.
    static QStringList esperado(const std::vector<Cliente>& clientes,
                                const std::vector<Documento>& documentos,
                                const std::set<int>& listados) {
        // The dates start out invalid, and an invalid QDate sorts before every valid one. Without
        // the `isValid` checks below, `std::min` would keep the invalid date as the first
        // purchase.
        struct Soma {
            double total = 0;
            QDate primeira, ultima;
        };
        // Who is listed is not decided here: the caller gives `listados` by hand and this works
        // out the figures and the rank. Purchases outside the date or period being filtered still
        // count. Customer 101 gets 300,00 + 200,00 = 500,00, first on 01/02/2025 and last on
        // 10/03/2025.
        std::map<int, Soma> somas;
        for (const Documento& d : documentos) {
            if (!d.compra || !listados.count(d.cliente)) {
                continue;
            }
            Soma& s = somas[d.cliente];
            s.total += d.total;
            s.primeira = s.primeira.isValid() ? std::min(s.primeira, d.emissao) : d.emissao;
            s.ultima = s.ultima.isValid() ? std::max(s.ultima, d.emissao) : d.emissao;
        }
        std::vector<const Cliente*> ordem;
        for (const Cliente& c : clientes) {
            if (listados.count(c.codigo)) {
                ordem.push_back(&c);
            }
        }
        // Highest total first; equal totals would keep the order of `clientes`. The lookup with []
        // adds a zero sum for a listed customer without purchases instead of failing.
        std::stable_sort(ordem.begin(), ordem.end(), [&somas](const Cliente* a, const Cliente* b) {
            return somas[a->codigo].total > somas[b->codigo].total;
        });
        QStringList linhas;
        int posicao = 0;
        for (const Cliente* c : ordem) {
            const Soma& s = somas[c->codigo];
            // The columns stand in the grid's own order, and other tests rely on it: the F12 test
            // takes the code from column 1 and the name from column 2. The position counts from 1.
            linhas << QStringList{QString::number(++posicao),
                                  QString::number(c->codigo),
                                  QString::fromUtf8(c->nome),
                                  QString::fromUtf8(c->fone ? c->fone : ""),
                                  QString::fromUtf8(c->celular ? c->celular : ""),
                                  reais(s.total),
                                  s.primeira.toString(QStringLiteral("dd/MM/yyyy")),
                                  s.ultima.toString(QStringLiteral("dd/MM/yyyy")),
                                  QString::number(s.ultima.daysTo(kHoje))}
                          .join(u'|');
        }
        return linhas;
    }

    std::unique_ptr<QDialog> abre() { return criaTela(kTela); }

    static void filtra(Driver& d) {
        d.clica(QStringLiteral("btnfiltrar"));
        // The wait window has gone and the report window is the active one again, as on a desktop.
        QCoreApplication::processEvents();
        Driver{d.janela()};
    }

    // Today's date for "Data", or the two dates of "Período".
    static void datas(Driver& d, const QString& data, const QString& inicial = {},
                      const QString& final = {}) {
        // A date given here wins and the period is left alone. An empty one means the period, so a
        // test of an empty "Data" has to type into the field itself, as the refusals do.
        if (!data.isEmpty()) {
            d.digita(QStringLiteral("edtdata_venda_inicial"), data);
            return;
        }
        // The click comes first because the two period fields are hidden until the box is ticked.
        d.clica(QStringLiteral("cbfiltrar_periodo"));
        d.digita(QStringLiteral("edtperiodo_inicial"), inicial);
        d.digita(QStringLiteral("edtperiodo_final"), final);
    }
};

// Purchases of every kind, and documents that are no purchase, around 10/03/2025.
const std::vector<Cliente> kClientes = {
    {101, "ANA PAULA", "1133334444", "11999998888"},
    {102, "BRUNO COSTA", "1144445555"},
    {103, "CARLA DIAS", nullptr, "11988887777"},
    {104, "DANIEL NUNCA COMPROU"},
    {105, "EVA LIMA"},
    {106, "FABIO SEM COMPRA VALIDA"},
    {107, "GUSTAVO ROCHA"},
    {108, "HELENA REIS"},
};
// Purchases add up to 500,00 for 101, 230,00 for 102, 1.500,50 for 103, 100,00 for 105, 720,00 for
// 107 and 51,00 for 108. The rows of 105 that are no purchase are large and late on purpose: one
// counted by mistake would lift its total past 9.000,00 and, dated 20/03, drop it from the list
// after 10/03. For 106 the effect is reversed: a document counted by mistake would make it appear.
const std::vector<Documento> kDocumentos = {
    {Tipo::Nota, 101, {2025, 3, 10}, 300.00},
    {Tipo::Cupom, 101, {2025, 2, 1}, 200.00},
    {Tipo::Cupom, 102, {2025, 3, 11}, 150.00},
    {Tipo::Nota, 102, {2025, 1, 5}, 80.00},
    {Tipo::Pedido, 103, {2025, 1, 5}, 1000.00},
    {Tipo::Nota, 103, {2025, 3, 1}, 500.50, "NFE Autorizada"},
    {Tipo::Cupom, 105, {2025, 3, 1}, 100.00},
    // None of these is a purchase: they neither add nor keep the customer out.
    {Tipo::Nota, 105, {2025, 3, 20}, 9000, "Pendente", false},
    {Tipo::Nota, 105, {2025, 3, 20}, 9000, "NFE Gerada", false},
    {Tipo::Nota, 105, {2025, 3, 20}, 9000, nullptr, false, "5.949"},
    {Tipo::Nota, 105, {2025, 3, 20}, 9000, nullptr, false, "5.102", "2"},
    {Tipo::Nota, 105, {2025, 3, 20}, 9000, nullptr, false, "5.102", "1", "2"},
    {Tipo::Cupom, 105, {2025, 3, 20}, 9000, nullptr, false, "5.102", "1", "1", "CF"},
    {Tipo::Cupom, 105, {2025, 3, 20}, 9000, "Cancelado", false},
    {Tipo::Pedido, 105, {2025, 3, 20}, 9000, "Pendente", false},
    {Tipo::Pedido, 105, {2025, 3, 20}, 9000, "Aprovado", false},
    {Tipo::Cupom, 105, {2025, 3, 20}, 9000, nullptr, false, "5.102", "1", "1", "RV", 2},
    {Tipo::Nota, 106, {2025, 1, 1}, 400, "Cancelada", false},
    {Tipo::Pedido, 106, {2025, 1, 1}, 400, "Orçamento", false},
    {Tipo::Pedido, 107, {2025, 3, 11}, 700.00, "Em Transporte"},
    {Tipo::Cupom, 107, {2025, 1, 1}, 20.00},
    {Tipo::Pedido, 108, {2025, 2, 15}, 50.00, "Faturado"},
    {Tipo::Nota, 108, {2024, 12, 1}, 1.00},
};

// Only purchases after the date keep a customer out (one on the date itself does not), and any
// purchase within the period; who never bought is never listed. Every purchase of any date makes
// the total, orders included; the highest total ranks first.
TEST_F(ClienteInativoTest, ListsWhoBoughtButNotSinceTheDateOrWithinThePeriod) {
    grava(kClientes);
    grava(kDocumentos);
    struct Caso {
        const char* nome;
        QString data, inicial, final;
        std::set<int> listados;
    };
    // After 10/03, 102 and 107 drop out for buying on 11/03, while 101 stays with its last
    // purchase on the 10th itself. In February, 101 bought on the 1st and 108 on the 15th, so both
    // are out. From 01/03 to 10/03, 103 and 105 fall on the first day and 101 on the last, which
    // proves that both ends belong to the period.
    const Caso casos[] = {
        {"a purchase on the date lists, one the day after does not",
         "10/03/2025",
         {},
         {},
         {101, 103, 105, 108}},
        {"bought only before or after the period",
         {},
         "01/02/2025",
         "28/02/2025",
         {102, 103, 105, 107}},
        {"the period's first and last days count", {}, "01/03/2025", "10/03/2025", {102, 107, 108}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, so that ticks and dates of one do not carry over into the
        // next.
        auto j = abre();
        Driver d(j.get());
        datas(d, c.data, c.inicial, c.final);
        filtra(d);
        EXPECT_TRUE(mensagens().isEmpty());
        const QStringList linhas = linhasGrade(d);
        EXPECT_EQ(linhas, esperado(kClientes, kDocumentos, c.listados));
        // After a successful filter the focus is on the grid, where F12 acts on the current row.
        EXPECT_EQ(d.focado(), QStringLiteral("dbtemp"));
    }
}

// The listing options and the route: active and inactive registrations, the customers blocked
// for cheques or for credit, physical and legal persons; an unmarked registration is active and
// not blocked; a person who is not a customer is never listed.
TEST_F(ClienteInativoTest, ListingOptionsNarrowTheCustomers) {
    // 201 is the plain case and the others depart from it in what their name says, so a wrong list
    // points at the option that failed. 206 has NULL in all three flags.
    const std::vector<Cliente> clientes = {
        {201, "ATIVO"},
        {202, "INATIVO", nullptr, nullptr, "2"},
        {203, "BLOQUEADO CHEQUE", nullptr, nullptr, "1", "2"},
        {204, "BLOQUEADO CREDIARIO", nullptr, nullptr, "1", "1", "2"},
        {205, "JURIDICA", nullptr, nullptr, "1", "1", "1", "Juridica"},
        {206, "SEM MARCAS", nullptr, nullptr, nullptr, nullptr, nullptr},
        {207, "NA ROTA", nullptr, nullptr, "1", "1", "1", "Fisica", 5},
        {208, "FORNECEDOR", nullptr, nullptr, "1", "1", "1", "Fisica", 0, "1"},
    };
    std::vector<Documento> documentos;
    // One coupon each, on 01/01/2025, well before the date filtered, so that the listing options
    // alone decide who appears. The total is ten times the code, 2.010,00 for 201 up to 2.080,00
    // for 208, which rules out ties and ranks the highest code first.
    for (const Cliente& c : clientes) {
        documentos.push_back({Tipo::Cupom, c.codigo, {2025, 1, 1}, 10.0 * c.codigo});
    }
    grava(clientes);
    grava(documentos);
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;  // from "Limpar"'s defaults
        std::set<int> listados;
        std::vector<const char*> banda;  // the lines the filter band gets, after the date's
    };
    // The runs of blanks are part of the expected value, since the whole band is compared as one
    // string. They differ between options, so the texts cannot be built from a common pattern.
    const char* ativo = "   ( X ) Ativo                     (   ) Inativo";
    const char* ambos = "   ( X ) Ativo                     ( X ) Inativo";
    const char* livres = "   (   ) Sim                         ( X ) Não";
    const char* pessoas = "   ( X ) Pessoa Física       ( X ) Pessoa Jurídica";
    // Clicks toggle, so a case names only what differs from the defaults: clicking
    // "cblistar_cliente_ativo" unticks it. With neither status ticked, customers and band are the
    // same as with both. Ticking the blocked adds 203 and 204 to the free ones instead of
    // replacing them. 208 is in no list, being no customer.
    const Caso casos[] = {
        {"defaults: active, not blocked, both persons",
         {},
         {201, 205, 206, 207},
         {ativo, livres, pessoas}},
        {"active and inactive",
         {"cblistar_cliente_inativo"},
         {201, 202, 205, 206, 207},
         {ambos, livres, pessoas}},
        {"inactive only",
         {"cblistar_cliente_inativo", "cblistar_cliente_ativo"},
         {202},
         {"   (   ) Ativo                      ( X ) Inativo", livres, pessoas}},
        {"neither: both",
         {"cblistar_cliente_ativo"},
         {201, 202, 205, 206, 207},
         {ambos, livres, pessoas}},
        {"blocked too",
         {"cblistar_cliente_bloqueado"},
         {201, 203, 204, 205, 206, 207},
         {ativo, "   ( X ) Sim                        ( X ) Não", pessoas}},
        {"physical persons",
         {"cblistar_pessoas_juridicas"},
         {201, 206, 207},
         {ativo, livres, "   ( X ) Pessoa Física       (   ) Pessoa Jurídica"}},
        {"legal persons",
         {"cblistar_pessoas_fisicas"},
         {205},
         {ativo, livres, "   (   ) Pessoa Física        ( X ) Pessoa Jurídica"}},
        {"the route", {"cbfiltrar_rota"}, {207}, {ativo, livres, pessoas, " - ROTA NORTE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/06/2025"));
        for (const char* clique : c.cliques) {
            d.clica(QString::fromLatin1(clique));
            // The route needs its code as well as its tick; ticked without one, the filter is
            // refused.
            if (QLatin1String(clique) == QLatin1String("cbfiltrar_rota")) {
                d.digita(QStringLiteral("edtrota"), QStringLiteral("5"));
            }
        }
        filtra(d);
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(linhasGrade(d), esperado(clientes, documentos, c.listados));
        // What the report's filter band prints, one line each (the printout test reads one).
        QStringList banda{QStringLiteral(" 01/06/2025")};
        for (const char* l : c.banda) {
            banda << QString::fromUtf8(l);
        }
        // A carriage return ends every line, the last one included: `join` puts them between the
        // lines and the final one is added by hand.
        EXPECT_EQ(valores_filtro_relatorio, banda.join(QChar(13)) + QChar(13));
    }
}

// "Apenas Valores Acima de:" keeps the totals at or above the amount, made of every kind of
// purchase; no amount is refused, and the rows shown stay.
TEST_F(ClienteInativoTest, MinimumTotalKeepsItsOwnAmountAndRefusesZero) {
    const std::vector<Cliente> clientes = {
        {301, "MIL EXATOS"}, {302, "QUASE MIL"}, {303, "MAIS DE MIL"}};
    // 301 reaches the limit exactly, and only when all three kinds are added: 600,00 + 399,50 +
    // 0,50 = 1.000,00. Losing any one of them would drop it from the list. 302 and 303 lie one
    // cent below and one cent above.
    const std::vector<Documento> documentos = {
        {Tipo::Nota, 301, {2025, 1, 10}, 600.00},  {Tipo::Pedido, 301, {2025, 1, 12}, 399.50},
        {Tipo::Cupom, 301, {2025, 1, 14}, 0.50},   {Tipo::Cupom, 302, {2025, 1, 10}, 999.99},
        {Tipo::Nota, 303, {2025, 1, 10}, 1000.01},
    };
    grava(clientes);
    grava(documentos);
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/06/2025"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtfiltro_valor")));
    d.clica(QStringLiteral("cbfiltrar_valor"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtfiltro_valor")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtfiltro_valor"));
    d.digita(QStringLiteral("edtfiltro_valor"), QStringLiteral("1000"));
    // Moving the focus away is what turns the typed 1000 into 1.000,00, so the text is read only
    // afterwards.
    d.foca(QStringLiteral("edtdata_venda_inicial"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfiltro_valor")), QStringLiteral("1.000,00"));
    filtra(d);
    EXPECT_TRUE(mensagens().isEmpty());
    const QStringList acima = esperado(clientes, documentos, {301, 303});
    EXPECT_EQ(linhasGrade(d), acima);

    // Three ways of giving no amount, the empty field among them. The window is the same one as
    // above, so its grid still holds the earlier rows and a refusal that cleared them would show.
    for (const char* zero : {"0", "0,00", ""}) {
        SCOPED_TRACE(zero);
        d.digita(QStringLiteral("edtfiltro_valor"), QString::fromLatin1(zero));
        filtra(d);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Valor Mínimo não Informado. Preencha o Campo para Continuar...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtfiltro_valor"));
        EXPECT_EQ(linhasGrade(d), acima);
    }
}

// F12 on a row opens the history of that row's customer; with nothing listed it says so and the
// grid keeps the focus.
TEST_F(ClienteInativoTest, F12OpensTheHistoryOfTheRowsCustomer) {
    grava(kClientes);
    grava(kDocumentos);
    auto j = abre();
    Driver d(j.get());
    // Nothing has been filtered yet, so F12 has no row to work with and must answer with a message
    // and no window.
    d.foca(QStringLiteral("dbtemp"));
    EXPECT_TRUE(comJanelas([&] { d.tecla(Qt::Key_F12); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não Existem Clientes Selecionados no Relatório. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("dbtemp"));

    d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("10/03/2025"));
    filtra(d);
    const QStringList linhas = linhasGrade(d);
    // Fatal, because the second row is indexed below. After 10/03 the list is 103, 101, 105 and
    // 108, so the second row is ANA PAULA, 101.
    ASSERT_GE(linhas.size(), 2);
    // The second row: its customer and name as the grid shows them.
    d.foca(QStringLiteral("dbtemp"));
    // Moves off the first row, so that a history always opened for the first customer would be
    // noticed.
    d.tecla(Qt::Key_Down);
    const QStringList segunda = linhas[1].split(u'|');
    int aberto = 0;
    QString nome;
    // The values are copied while the history window is open and checked after it has closed, when
    // its fields can no longer be read.
    const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F12); }, {[&](Driver& h) {
                                               aberto = pessoa_historico;
                                               nome = h.texto(QStringLiteral("edtnome"));
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_historico_pessoa")});
    EXPECT_EQ(aberto, segunda[1].toInt());
    EXPECT_EQ(nome, segunda[2]);
    // Once the history closes, the global title must again be that of the report.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

// "Data" and "Período": exactly one ticked, each showing its dates only while ticked; at least
// one kind of person stays ticked; "Limpar" puts the defaults back.
TEST_F(ClienteInativoTest, DateOrPeriodExactlyOneAndTheDefaults) {
    auto j = abre();
    Driver d(j.get());
    // A box's text is "2" when it is ticked.
    const auto marcado = [&d](const char* nome) {
        return d.texto(QString::fromLatin1(nome)) == QLatin1String("2");
    };
    // Run on the window as it opens and again after "Limpar", so both must lead to the same state,
    // focus included.
    const auto confereDefaults = [&] {
        EXPECT_TRUE(marcado("cbfiltrar_data_venda"));
        EXPECT_FALSE(marcado("cbfiltrar_periodo"));
        EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_venda_inicial")));
        EXPECT_FALSE(d.visivel(QStringLiteral("edtperiodo_inicial")));
        EXPECT_EQ(d.texto(QStringLiteral("edtdata_venda_inicial")), QString());
        EXPECT_FALSE(marcado("cbfiltrar_valor"));
        EXPECT_FALSE(d.visivel(QStringLiteral("edtfiltro_valor")));
        EXPECT_EQ(d.texto(QStringLiteral("edtfiltro_valor")), QStringLiteral("0,00"));
        EXPECT_TRUE(marcado("cblistar_cliente_ativo"));
        EXPECT_FALSE(marcado("cblistar_cliente_inativo"));
        EXPECT_FALSE(marcado("cblistar_cliente_bloqueado"));
        EXPECT_TRUE(marcado("cblistar_pessoas_fisicas"));
        EXPECT_TRUE(marcado("cblistar_pessoas_juridicas"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_venda_inicial"));
    };
    confereDefaults();

    struct Clique {
        const char* caixa;
        bool data, periodo;  // ticked afterwards
    };
    // Played in sequence on one window, so each row starts from the state the row before it left.
    // Reordering them changes what they test.
    const Clique cliques[] = {
        {"cbfiltrar_periodo", false, true},
        {"cbfiltrar_periodo", false, true},  // clearing the ticked one ticks it again
        {"cbfiltrar_data_venda", true, false},
        {"cbfiltrar_data_venda", true, false},
        {"cbfiltrar_periodo", false, true},
    };
    for (const Clique& c : cliques) {
        SCOPED_TRACE(c.caixa);
        d.clica(QString::fromLatin1(c.caixa));
        EXPECT_EQ(marcado("cbfiltrar_data_venda"), c.data);
        EXPECT_EQ(marcado("cbfiltrar_periodo"), c.periodo);
        EXPECT_EQ(d.visivel(QStringLiteral("edtdata_venda_inicial")), c.data);
        EXPECT_EQ(d.visivel(QStringLiteral("edtperiodo_inicial")), c.periodo);
        EXPECT_EQ(d.visivel(QStringLiteral("edtperiodo_final")), c.periodo);
        EXPECT_EQ(d.focado(), c.data ? QStringLiteral("edtdata_venda_inicial")
                                     : QStringLiteral("edtperiodo_inicial"));
    }

    // Both kinds start ticked. Unticking the physical persons leaves the legal ones alone, so the
    // next click on those has no effect. Ticking the physical ones again frees the legal ones to
    // be unticked, and then the physical box is the one that resists.
    d.clica(QStringLiteral("cblistar_pessoas_fisicas"));
    EXPECT_FALSE(marcado("cblistar_pessoas_fisicas"));
    d.clica(QStringLiteral("cblistar_pessoas_juridicas"));
    EXPECT_TRUE(marcado("cblistar_pessoas_juridicas"));
    d.clica(QStringLiteral("cblistar_pessoas_fisicas"));
    d.clica(QStringLiteral("cblistar_pessoas_juridicas"));
    EXPECT_TRUE(marcado("cblistar_pessoas_fisicas"));
    EXPECT_FALSE(marcado("cblistar_pessoas_juridicas"));
    d.clica(QStringLiteral("cblistar_pessoas_fisicas"));
    EXPECT_TRUE(marcado("cblistar_pessoas_fisicas"));

    // By now the period is ticked and the legal persons are not. Together with the blocked
    // customers and the amount set here, "Limpar" has several changes to undo, not just one.
    d.clica(QStringLiteral("cblistar_cliente_bloqueado"));
    d.clica(QStringLiteral("cbfiltrar_valor"));
    d.digita(QStringLiteral("edtfiltro_valor"), QStringLiteral("50"));
    d.clica(QStringLiteral("btnlimpar"));
    confereDefaults();
}

// Each refused date names itself and takes the focus; nothing is read.
TEST_F(ClienteInativoTest, BadDatesAndMissingCodesAreRefused) {
    struct Caso {
        bool periodo;
        const char* primeira;  // the date, or the period's first
        const char* final;
        const char* rota;  // typed after ticking the route, when not null
        const char* mensagem;
        const char* foco;
    };
    // Each case has a single fault, so message and focus can be traced to it. 31/02 and 32/03 are
    // complete dates that do not exist in the calendar. A null route leaves that filter alone,
    // while an empty one ticks it and gives no code.
    const Caso casos[] = {
        {false, "", "", nullptr, "Data não Informada ou Inválido. Verifique...",
         "edtdata_venda_inicial"},
        {false, "31/02/2025", "", nullptr, "Data não Informada ou Inválido. Verifique...",
         "edtdata_venda_inicial"},
        {true, "", "31/03/2025", nullptr, "Data Inicial não Informada ou Inválido. Verifique...",
         "edtperiodo_inicial"},
        {true, "01/03/2025", "32/03/2025", nullptr,
         "Data Final não Informada ou Inválido. Verifique...", "edtperiodo_final"},
        {false, "10/03/2025", "", "",
         "Rota do Cliente não Informado. Preencha o Campo para Continuar...", "edtrota"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto j = abre();
        Driver d(j.get());
        if (c.periodo) {
            datas(d, {}, QString::fromLatin1(c.primeira), QString::fromLatin1(c.final));
        } else {
            // Typed directly and not through `datas`, which would take the empty date for a
            // request for the period.
            d.digita(QStringLiteral("edtdata_venda_inicial"), QString::fromLatin1(c.primeira));
        }
        if (c.rota) {
            d.clica(QStringLiteral("cbfiltrar_rota"));
            d.digita(QStringLiteral("edtrota"), QString::fromLatin1(c.rota));
        }
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // The window is new in each case, so an empty grid shows that the refusal came before
        // anything was listed.
        EXPECT_TRUE(linhasGrade(d).isEmpty());
    }
}

// The printout: the filter band's lines in their order, the columns, one line per customer in
// rank order and the number of customers printed.
TEST_F(ClienteInativoTest, PrintoutListsTheRankedCustomersWithTheFilterBand) {
    grava(kClientes);
    grava(kDocumentos);
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("10/03/2025"));
    d.clica(QStringLiteral("cbfiltrar_valor"));
    d.digita(QStringLiteral("edtfiltro_valor"), QStringLiteral("60"));
    filtra(d);
    // HELENA's 51,00 is below the amount.
    const QStringList linhas = esperado(kClientes, kDocumentos, {101, 103, 105});
    ASSERT_EQ(linhasGrade(d), linhas);
    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(mensagens().isEmpty());
    // Matched word by word, so the band's exact blanks do not matter here; the listing options
    // test compares those. Texts of one entry must follow each other with nothing but blanks
    // between them.
    const QStringList esperadas[] = {
        {QStringLiteral("LOJA ZENTORIX LTDA")},
        {QStringLiteral("Relatório da Venda dos Clientes Inativos")},
        {QStringLiteral("Opções de Filtro ==>"), QStringLiteral("Data ==>"),
         QStringLiteral("10/03/2025")},
        {QStringLiteral("Cadastro Cliente ==>"), QStringLiteral("( X ) Ativo ( ) Inativo")},
        {QStringLiteral("Cliente Bloq. ==>"), QStringLiteral("( ) Sim ( X ) Não")},
        {QStringLiteral("Tipo Cliente ==>"),
         QStringLiteral("( X ) Pessoa Física ( X ) Pessoa Jurídica")},
        {QStringLiteral("Apenas Valores Acima ==>"), QStringLiteral("R$"), QStringLiteral("60,00")},
        {QStringLiteral(
            "Pos. Cliente Nome do Cliente Fone Celular Total 1º Compra Ult. Compra Dias")},
        {QStringLiteral("3 Clientes")},
    };
    for (const QStringList& e : esperadas) {
        EXPECT_TRUE(texto.contains(linhaImpressa(e))) << e.join(u' ').toStdString() << "\n"
                                                      << texto.toStdString();
    }
    // The band's lines in the order of the options.
    const QStringList ordem = {QStringLiteral("Data ==>"), QStringLiteral("Cadastro Cliente ==>"),
                               QStringLiteral("Cliente Bloq. ==>"),
                               QStringLiteral("Tipo Cliente ==>"),
                               QStringLiteral("Apenas Valores Acima ==>")};
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        EXPECT_LT(texto.indexOf(ordem[i - 1]), texto.indexOf(ordem[i])) << ordem[i].toStdString();
    }
    // Each customer's line, in rank order.
    qsizetype anterior = -1;
    for (const QString& l : linhas) {
        // Empty columns are dropped because the printout shows them as mere blanks. 105 has
        // neither phone nor mobile, so its line is looked for as "3 105 EVA LIMA 100,00 01/03/2025
        // 01/03/2025 121".
        QStringList campos = l.split(u'|', Qt::SkipEmptyParts);
        const QRegularExpressionMatch m = linhaImpressa(campos).match(texto);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString() << "\n" << texto.toStdString();
        // Each match has to start further on in the text than the one before, which proves the
        // rank order on paper and not just that the lines are there.
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("HELENA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("T.O.T.A.L.")));
}

// Each kind of sale document has an index on the company, the customer and the issue date both
// ways, as the exclusions and the first and last purchases read them: a new database from its
// schema, an existing one from the update that makes the missing ones.
TEST_F(ClienteInativoTest, SaleDocumentsAreIndexedByCustomerAndIssueDateBothWays) {
    const char* tabelas[] = {"MOV_NOTA_FISCAL_VENDA", "MOV_CUPOM_FISCAL", "MOV_PEDIDO_VENDA"};
    // Used twice, on the database as created and again after the update, so both ways of getting
    // the indexes are held to the same requirement.
    const auto confere = [this, &tabelas] {
        for (const char* tabela : tabelas) {
            SCOPED_TRACE(tabela);
            // Each index's type (0 ascending, 1 descending) and columns in their order.
            std::map<QString, QStringList> indices;
            // Gives one row per indexed column, such as NAME|0|EMPRESA. Sorting by name and then
            // by position is what lets the columns be collected in their order below. Firebird
            // pads these system names with blanks, hence the TRIM, and a NULL type is read as
            // ascending.
            for (const QString& l : linhas(
                     QStringLiteral(
                         "SELECT TRIM(S.RDB$INDEX_NAME), COALESCE(I.RDB$INDEX_TYPE, 0), "
                         "TRIM(S.RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS S JOIN RDB$INDICES I ON "
                         "I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = '%1' "
                         "ORDER BY 1, S.RDB$FIELD_POSITION")
                         .arg(QLatin1String(tabela)))) {
                // The list starts with the type and goes on with the columns, so an ascending
                // index on the three reads {"0", "EMPRESA", "CLIENTE", "EMISSAO"}. The type is
                // added once, at the index's first row.
                QStringList& colunas = indices[l.section(u'|', 0, 0)];
                if (colunas.isEmpty()) {
                    colunas << l.section(u'|', 1, 1);
                }
                colunas << l.section(u'|', 2, 2);
            }
            for (const char* tipo : {"0", "1"}) {
                SCOPED_TRACE(tipo);
                const QStringList procurado = {QLatin1String(tipo), QStringLiteral("EMPRESA"),
                                               QStringLiteral("CLIENTE"),
                                               QStringLiteral("EMISSAO")};
                // The whole list must be equal: the same columns in another order, or with one
                // more behind them, do not count. The index's name is free.
                EXPECT_TRUE(
                    std::any_of(indices.begin(), indices.end(),
                                [&procurado](const auto& i) { return i.second == procurado; }));
            }
        }
    };
    {
        SCOPED_TRACE("new database");
        confere();
    }
    // A database from before them: the six dropped.
    const QStringList antigos = linhas(QStringLiteral(
        "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME IN "
        "('MOV_NOTA_FISCAL_VENDA', 'MOV_CUPOM_FISCAL', 'MOV_PEDIDO_VENDA') AND (SELECT "
        "LIST(TRIM(S.RDB$FIELD_NAME)) "
        "FROM (SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = "
        "I.RDB$INDEX_NAME "
        "ORDER BY RDB$FIELD_POSITION) S) = 'EMPRESA,CLIENTE,EMISSAO'"));
    // Three tables with two directions each make six. Fatal, because with any other number the
    // drop below would not leave the database the update is meant to repair.
    ASSERT_EQ(antigos.size(), 6) << antigos.join(u' ').toStdString();
    for (const QString& indice : antigos) {
        executa("DROP INDEX " + indice.toStdString());
    }
    {
        // The update runs with all six missing, so whatever `confere` finds afterwards was created
        // by it. The block ends the updater's life before the indexes are read again.
        MotorAtualizacao m(banco());
        cria_indices_consultas(m);
    }
    SCOPED_TRACE("updated database");
    confere();
}

}  // namespace cliente_inativo_teste
}  // namespace zx::test

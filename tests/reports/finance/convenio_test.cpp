// Receivables by agreement through its window: each title of an agreement with its interest to
// the fixed day, grouped by agreement or by agreement and customer, the listing, the orders, the
// filters and the checks; read back from the PDF of the preview.

#include "common/relogio.h"
#include "common/uglobal.h"
#include "receitas_despesas_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>

#include <functional>
#include <vector>

namespace zx::test {
namespace convenio_teste {

using receitas_despesas_teste::LancamentosTest;

const QString kTelaConvenio = QStringLiteral("frmrel_contas_receber_por_convenio_detalhado");
// Every due date is counted from this day, but the date filters and the bounds in
// FiltersKeepTheirTitles are literal dates. Moving this day means moving those too: today + 1 and
// today + 3 are the 21/06 and 23/06 typed there.
const QDate kHojeConvenio(2024, 6, 20);

// A title as the receivables store it; the emission is a month before the due date.
struct TituloConvenio {
    // The cases fill this struct by position, so a field added in the middle or moved silently
    // shifts their values. New fields belong at the end, with a default.
    int numero;
    int cliente;
    int convenio;  // 0: none
    double valor;
    // Stored as both SALDO and SALDO_LIQUIDO. Interest is worked out on this and not on valor, and
    // 0 makes the title a settled one.
    double saldo;
    QDate vencimento;
    // A default QDate is invalid, and tituloConvenio stores that as null: nothing paid yet. The
    // lists pass {} here when they need to reach the fields after it.
    QDate ultimo_pagamento{};
    QString referencia = QStringLiteral("PARCELA");
    // The default account lies under the first-level group 01. Title 203 departs from it and from
    // cost centre 1, which gives the account and cost centre filters something to tell apart.
    QString conta = QStringLiteral("01.01.01.01.001");
    int centro = 1;
};

// Fixture with a fixed clock, a company charging 2 % a month after 5 days of grace, two agreements
// and one person who is none. Customers and titles are left to each test or to the derived
// fixture, which add them through clienteConvenio and tituloConvenio.
class ConvenioTest : public LancamentosTest {
protected:
    void SetUp() override {
        LancamentosTest::SetUp();
        // A fatal failure or a skip in the base SetUp merely returns from that function, so it is
        // checked here before the database is touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // relogio is shared by the whole program and replaced here. It has to be in place before a
        // window is created, since the days late and the interest are counted from it.
        relogio = [] { return QDateTime(kHojeConvenio, QTime(10, 0)); };
        empresaConvenio(2, 5);
        // TIPO_CONVENIO "2" marks an agreement. Person 52 carries "1", which is what the check on
        // leaving the agreement field refuses at the end of the last test.
        pessoa(50, QStringLiteral("CONVENIO SAUDE"), {{"TIPO_CONVENIO", QStringLiteral("2")}});
        pessoa(51, QStringLiteral("ASSOCIACAO COMERCIAL"),
               {{"TIPO_CONVENIO", QStringLiteral("2")}});
        pessoa(52, QStringLiteral("FULANO SEM CONVENIO"),
               {{"TIPO_CONVENIO", QStringLiteral("1")}, {"TIPO_CLIENTE", QStringLiteral("2")}});
    }
    void TearDown() override {
        // Puts the real clock back for the tests that follow. Googletest runs TearDown even when
        // SetUp failed, so this holds on that path too.
        relogio = [] { return QDateTime::currentDateTime(); };
        LancamentosTest::TearDown();
    }
    void empresaConvenio(double taxa, int carencia) {
        insere(
            "UPDATE CAD_EMPRESA SET TAXA_JUROS_MENSAL = :T, DIAS_ATRAZO_TAXA_JUROS_MENSAL = :C "
            "WHERE CADASTRO = 1",
            {{"T", taxa}, {"C", carencia}});
        // The UPDATE goes past the dataset the data module keeps of the company, so it is read
        // again here. Without this a window reading the dataset could still see the previous rate
        // and grace.
        dm->qryempresa.refresh();
    }
    // isento sets the customer's own exemption from monthly interest, "2" for exempt and "1" for
    // charged. It overrides the company's rate: CAIO, 10 days late, prints his days but no
    // interest.
    void clienteConvenio(int codigo, const QString& nome, bool isento = false) {
        pessoa(
            codigo, nome,
            {{"TIPO_CLIENTE", QStringLiteral("2")},
             {"CLI_NAO_COBRAR_JUROS_MENSAL", isento ? QStringLiteral("2") : QStringLiteral("1")}});
    }
    void tituloConvenio(const TituloConvenio& t) {
        // Code 0 becomes a null CONVENIO and not a reference to a person 0. Such a title exists in
        // the table but must stay out of this report.
        const auto ou_nulo = [](int c) { return c ? db::Value(c) : db::Value(); };
        // One bind serves NUMERO and NUMERO_DOCUMENTO, and another SALDO and SALDO_LIQUIDO, so the
        // title prints the same number wherever it is read from and has no difference between
        // gross and net balance.
        insere(
            R"sql(INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO,
  SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ULTIMA_DATA_PAGAMENTO, REFERENCIA,
  ENTRADA, A_VISTA, CONVENIO, PLANO_CONTAS, CENTRO_CUSTO)
  VALUES (1, 'NF', 'NF', :CLI, :NUM, :NUM, '1', 1, :EMI, :VEN, :VAL, :SAL, :SAL, :ULT, :REF, '1', '1', :CON,
  :PC, :CC))sql",
            {{"CLI", t.cliente},
             {"NUM", t.numero},
             {"EMI", t.vencimento.addDays(-30)},
             {"VEN", t.vencimento},
             {"VAL", t.valor},
             {"SAL", t.saldo},
             {"ULT", t.ultimo_pagamento.isValid() ? db::Value(t.ultimo_pagamento) : db::Value()},
             {"REF", t.referencia},
             {"CON", ou_nulo(t.convenio)},
             {"PC", t.conta},
             {"CC", t.centro}});
    }
    static QDate diasAtras(int dias) { return kHojeConvenio.addDays(-dias); }
    static QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
};

// The interest columns of one title as printed: per day, days, interest and balance today; an
// empty text is an empty cell.
struct JurosImpressos {
    // These are the texts as printed, already rounded, with a comma for decimals and a point for
    // thousands. The first test turns them back into numbers to build the footers.
    const char* por_dia;
    const char* dias;
    const char* juros;
    const char* saldo;
};

// Each case a customer of its own under one agreement, read from runs that change only the
// company's days of grace or "Calcular": the figures of the receivables' one rule at 2 % a month.
TEST_F(ConvenioTest, EachTitlePrintsTheInterestOfTheOneRule) {
    // The four JurosImpressos members are the same title's expected columns under four settings.
    // Each run picks its member through a pointer, so a new setting needs a member here, a value
    // in every case and a row in rodadas.
    struct Caso {
        int cliente;
        const char* nome;
        bool isento;
        TituloConvenio titulo;
        JurosImpressos carencia5;   // grace 5
        JurosImpressos carencia10;  // grace 10
        JurosImpressos sem_calculo;
        JurosImpressos carencia_negativa;  // grace -3: counts as none
    };
    // Grace is a threshold and is not taken off the days: 10 days late with grace 5 are charged as
    // 10, and with grace 10 not at all, though the days still print. BIA's interest runs on her
    // balance of 1000 and not on the value of 1500: 4 × 3.333 × 2 ÷ 100 × 1000 ÷ 100 = 2.6664,
    // printed 2,67, and a fourth of it gives 0,67 a day.
    const Caso casos[] = {
        // 10 × 3.333 × 2 ÷ 100 × 1000 ÷ 100 = 6.666
        {21,
         "ANA DEZ DIAS",
         false,
         {101, 21, 50, 1000, 1000, diasAtras(10)},
         {"0,67", "10", "6,67", "1.006,67"},
         {"0,00", "10", "0,00", "1.000,00"},
         {"", "", "", "1.000,00"},
         {"0,67", "10", "6,67", "1.006,67"}},
        // Paid in part 4 days ago, after the due date: 4 days whatever the grace (2.6664).
        {22,
         "BIA PAGOU PARTE",
         false,
         {102, 22, 50, 1500, 1000, diasAtras(20), diasAtras(4)},
         {"0,67", "4", "2,67", "1.002,67"},
         {"0,67", "4", "2,67", "1.002,67"},
         {"", "", "", "1.000,00"},
         {"0,67", "4", "2,67", "1.002,67"}},
        {23,
         "CAIO ISENTO",
         true,
         {103, 23, 50, 1000, 1000, diasAtras(10)},
         {"0,00", "10", "0,00", "1.000,00"},
         {"0,00", "10", "0,00", "1.000,00"},
         {"", "", "", "1.000,00"},
         {"0,00", "10", "0,00", "1.000,00"}},
        // Settled 12 days after its due date.
        {24,
         "DORA QUITOU",
         false,
         {104, 24, 50, 800, 0, diasAtras(30), diasAtras(18)},
         {"0,00", "12", "0,00", "0,00"},
         {"0,00", "12", "0,00", "0,00"},
         {"", "", "", "0,00"},
         {"0,00", "12", "0,00", "0,00"}},
        {25,
         "EDU A VENCER",
         false,
         {105, 25, 50, 400, 400, kHojeConvenio.addDays(5)},
         {"0,00", "", "0,00", "400,00"},
         {"0,00", "", "0,00", "400,00"},
         {"", "", "", "400,00"},
         {"0,00", "", "0,00", "400,00"}},
        // Due today: no days, and no interest spread over none.
        {26,
         "FABIO VENCE HOJE",
         false,
         {106, 26, 50, 300, 300, kHojeConvenio},
         {"0,00", "", "0,00", "300,00"},
         {"0,00", "", "0,00", "300,00"},
         {"", "", "", "300,00"},
         {"0,00", "", "0,00", "300,00"}},
    };
    // The titles go in once, before the runs. The runs change no title, so any difference between
    // their reports comes from the company's grace or the "Calcular" box.
    for (const Caso& c : casos) {
        clienteConvenio(c.cliente, QString::fromLatin1(c.nome), c.isento);
        tituloConvenio(c.titulo);
    }
    // juros is a pointer to the member of Caso that holds this run's expectations, which lets one
    // loop body serve all the runs.
    struct Rodada {
        const char* nome;
        int carencia;
        bool calcular;
        JurosImpressos Caso::*juros;
    };
    const Rodada rodadas[] = {{"grace 5", 5, true, &Caso::carencia5},
                              {"grace 10", 10, true, &Caso::carencia10},
                              {"not calculated", 5, false, &Caso::sem_calculo},
                              {"negative grace", -3, true, &Caso::carencia_negativa}};
    for (const Rodada& r : rodadas) {
        SCOPED_TRACE(r.nome);
        // The company is changed before the window is created, so each run opens a new window on
        // its own grace.
        empresaConvenio(2, r.carencia);
        auto j = criaTela(kTelaConvenio);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edttaxa_juros_mensal")), QStringLiteral("2,00"));
        // The window opens listing the open titles alone. DORA's balance is 0, so without this
        // click her line and the count of 6 would not print.
        d.clica(QStringLiteral("cblistar_todos_titulos"));
        if (!r.calcular) {
            // The box starts ticked, so this click clears it. The rate then has no use, and its
            // field must be disabled.
            d.clica(QStringLiteral("cbcalcular_juros_por_dia_atraso"));
            EXPECT_FALSE(d.habilitado(QStringLiteral("edttaxa_juros_mensal")));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            QStringLiteral("Relatório das Contas a Receber ( Todos ) por Convênio Detalhado")));
        // Totals of the whole listing, built up from the cases to check both footers.
        double valor = 0, juros = 0, saldo = 0;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Picks the columns this run expects for the title.
            const JurosImpressos& e = c.*(r.juros);
            QStringList campos{QStringLiteral("NF"),
                               QStringLiteral("NF"),
                               QString::number(c.titulo.numero),
                               QStringLiteral("1"),
                               data(c.titulo.vencimento.addDays(-30)),
                               data(c.titulo.vencimento),
                               QString::number(c.cliente),
                               QString::fromLatin1(c.nome),
                               reais(c.titulo.valor)};
            for (const char* campo : {e.por_dia, e.dias, e.juros, e.saldo}) {
                // An empty cell leaves no text in the PDF, so it must be left out of the expected
                // line and not searched for as an empty text. EDU's line therefore goes from the
                // interest per day straight to the interest.
                if (*campo) {
                    campos << QString::fromLatin1(campo);
                }
            }
            EXPECT_TRUE(texto.contains(linha_impressa(campos, true))) << texto.toStdString();
            valor += c.titulo.valor;
            // The footer adds the interest as printed, not the unrounded figures. At grace 5 that
            // is 6,67 + 2,67 = 9,34, where 6.666 + 2.6664 would round to 9,33. An empty text
            // converts to 0, so the run without calculation expects a total of 0,00.
            juros += QString::fromLatin1(e.juros).remove(u'.').replace(u',', u'.').toDouble();
            saldo += QString::fromLatin1(e.saldo).remove(u'.').replace(u',', u'.').toDouble();
        }
        // All six titles belong to agreement 50, so its footer and the grand total carry the same
        // count and sums: at grace 5, 5.000,00, 9,34 and 3.709,34.
        const QStringList somas{reais(valor), reais(juros), reais(saldo)};
        EXPECT_TRUE(texto.contains(linha_impressa(
            QStringList{QStringLiteral("6 Parcelas"), QStringLiteral("CONVENIO SAUDE ==>")} + somas,
            true)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            linha_impressa(QStringList{QStringLiteral("6 Parcelas"),
                                       QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>")} +
                               somas,
                           true)))
            << texto.toStdString();
    }
}

// The company's rate of 1,666 % is shown as "1,67", but left as shown it is the stored rate that
// works the interest out; a rate typed is taken as typed.
TEST_F(ConvenioTest, TheCompanysRateLeftAsShownIsTheStoredOne) {
    // Three decimals are needed to tell the stored rate from the shown one. Over 30 days on 1000,
    // 1.666 gives 16.658, printed 16,66, while 1.67 would give 16.698, printed 16,70.
    empresaConvenio(1.666, 0);
    clienteConvenio(21, QStringLiteral("ANA TRINTA DIAS"));
    tituloConvenio({101, 21, 50, 1000, 1000, diasAtras(30)});
    auto j = criaTela(kTelaConvenio);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edttaxa_juros_mensal")), QStringLiteral("1,67"));
    struct Caso {
        const char* digitada;  // nullptr: the rate left as shown
        const char* por_dia;
        const char* juros;  // 30 × 3.333 × rate ÷ 100 × 1000 ÷ 100
        const char* saldo;
    };
    // The order matters: both cases share one window, and once a rate has been typed the field no
    // longer holds what the window showed on opening. For 1,7 the interest is 30 × 3.333 × 1.7 ÷
    // 100 × 1000 ÷ 100 = 16.998, printed 17,00.
    const Caso casos[] = {{nullptr, "0,56", "16,66", "1.016,66"}, {"1,7", "0,57", "17,00", "1.017,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada ? c.digitada : "as shown");
        if (c.digitada) {
            d.digita(QStringLiteral("edttaxa_juros_mensal"), QString::fromLatin1(c.digitada));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        // The expected line starts at the customer's name, because the document columns before it
        // do not depend on the rate.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("ANA TRINTA DIAS"), reais(1000),
                                                   QString::fromLatin1(c.por_dia), QStringLiteral("30"),
                                                   QString::fromLatin1(c.juros),
                                                   QString::fromLatin1(c.saldo)},
                                                  true)))
            << texto.toStdString();
    }
}

// Agreements 50 "CONVENIO SAUDE" and 51 "ASSOCIACAO COMERCIAL" (the codes sort one way, the
// names the other), customers 21 "ZECA" and 22 "ANA" under both, a settled title and one of no
// agreement.
class ConvenioListagemTest : public ConvenioTest {
protected:
    void SetUp() override {
        ConvenioTest::SetUp();
        // The parent returns early without reporting it to its caller, so the same check is needed
        // again before the titles go in.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        clienteConvenio(21, QStringLiteral("ZECA"));
        clienteConvenio(22, QStringLiteral("ANA"));
        for (const TituloConvenio& t : titulos()) {
            tituloConvenio(t);
        }
    }
    // The one source for what is stored and what is expected. Tests recognise a title by its value
    // alone, so the values must differ, and no total a case prints may equal the value of a title
    // that case leaves out: 201 and 202 by themselves would total 333,33, the value of 203. Apart
    // from 204, which is settled, no title is overdue, so interest is 0,00 throughout.
    static std::vector<TituloConvenio> titulos() {
        return {
            {201,
             21,
             50,
             111.11,
             111.11,
             kHojeConvenio.addDays(3),
             {},
             QStringLiteral("ZECA SAUDE")},
            {202,
             22,
             50,
             222.22,
             222.22,
             kHojeConvenio.addDays(9),
             {},
             QStringLiteral("ANA SAUDE")},
            {203,
             21,
             51,
             333.33,
             333.33,
             kHojeConvenio.addDays(1),
             {},
             QStringLiteral("ZECA ASSOC"),
             QStringLiteral("02.01.01.01.001"),
             2},
            {204, 22, 51, 454.54, 0, diasAtras(10), diasAtras(7), QStringLiteral("ANA QUITADO")},
            {205,
             21,
             0,
             555.55,
             555.55,
             kHojeConvenio.addDays(2),
             {},
             QStringLiteral("SEM CONVENIO")},
            {206,
             21,
             50,
             66.66,
             66.66,
             kHojeConvenio.addDays(12),
             {},
             QStringLiteral("ZECA EXTRA")}};
    }
    // An unknown number yields an empty title with invalid dates, so a mistyped number in a
    // sequence shows up as a line that is not found.
    static TituloConvenio tituloListagem(int numero) {
        for (const TituloConvenio& t : titulos()) {
            if (t.numero == numero) {
                return t;
            }
        }
        return {};
    }
    // A title's line up to its value: the customer's code and name under "Convênio", the
    // reference under "Convênio / Cliente".
    static QStringList linhaListagem(int numero, bool por_cliente) {
        const TituloConvenio t = tituloListagem(numero);
        QStringList l{QStringLiteral("NF"),
                      QStringLiteral("NF"),
                      QString::number(numero),
                      QStringLiteral("1"),
                      data(t.vencimento.addDays(-30)),
                      data(t.vencimento)};
        if (por_cliente) {
            l << t.referencia;
        } else {
            // Any customer other than 21 is named ANA here, so a third customer in titulos() needs
            // a name of its own in this expression.
            l << QString::number(t.cliente)
              << (t.cliente == 21 ? QStringLiteral("ZECA") : QStringLiteral("ANA"));
        }
        return l << reais(t.valor);
    }
    // Whether a value prints as a text of its own.
    static bool impresso(const QString& texto, double valor) {
        // Looks for the amount anywhere in the report, footers included, which is why the values
        // in titulos() have to stay distinct from the totals.
        return texto.contains(linha_impressa({reais(valor)}));
    }
};

// The listing, grouping and order chosen: which titles print, in which groups and in which
// sequence; a title of no agreement never prints.
TEST_F(ConvenioListagemTest, ListingGroupingAndOrderPickTheTitlesAndTheirSequence) {
    // A printed title (by number) or a footer's texts.
    struct Passo {
        // 0 means the step is a footer and rodape holds its texts; any other number makes the step
        // a title and rodape is ignored.
        int titulo = 0;
        QStringList rodape{};
    };
    // Leaving somas out checks the count and the name but not the sums. The count is followed by
    // "Parcelas" even for a single title.
    const auto rodape = [](int parcelas, const char* nome, QStringList somas = {}) {
        return Passo{0, QStringList{QStringLiteral("%1 Parcelas").arg(parcelas),
                                    QString::fromUtf8(nome) + QStringLiteral(" ==>")} +
                            somas};
    };
    // The clicks toggle boxes from the state "Limpar" leaves: open titles, grouped by agreement,
    // in alphabetical order. Clicking a box that is already ticked clears it, which is how the
    // last two cases reach "neither box".
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;  // after "Limpar"
        const char* titulo;
        bool por_cliente;
        std::vector<Passo> sequencia;
        std::vector<double> ausentes;
    };
    // Alphabetical puts ASSOCIACAO (51) before CONVENIO (50) and ANA's 202 before ZECA's 201,
    // though 201 is due first. Numerical puts 50 before 51 and then follows the due dates: 201 on
    // 23/06, 202 on 29/06, 206 on 02/07. With every title listed the total is 787,87 + 399,99 =
    // 1.187,86, and the settled 454,54 adds nothing to the balance of 733,32.
    const Caso casos[] = {
        {"open by agreement, alphabetical",
         {},
         "( em Aberto )",
         false,
         {{203},
          rodape(1, "ASSOCIACAO COMERCIAL", {"333,33", "0,00", "333,33"}),
          {202},
          {201},
          {206},
          rodape(3, "CONVENIO SAUDE", {"399,99", "0,00", "399,99"}),
          rodape(4, "T.O.T.A.L.  G.E.R.A.L.", {"733,32", "0,00", "733,32"})},
         {454.54, 555.55}},
        // Within an agreement, by date before the customer.
        {"open by agreement, numerical",
         {"cbordem_numerica"},
         "( em Aberto )",
         false,
         {{201},
          {202},
          {206},
          rodape(3, "CONVENIO SAUDE"),
          {203},
          rodape(1, "ASSOCIACAO COMERCIAL")},
         {454.54, 555.55}},
        // Neither listing box: every title, the settled one at 0,00 with its days.
        {"all by agreement and customer",
         {"cblistar_titulos_abertos", "cbagrupar_convenio_cliente"},
         "( Todos )",
         true,
         {{204},
          rodape(1, "ANA", {"454,54", "0,00", "0,00"}),
          {203},
          rodape(1, "ZECA", {"333,33"}),
          rodape(2, "ASSOCIACAO COMERCIAL", {"787,87", "0,00", "333,33"}),
          {202},
          rodape(1, "ANA", {"222,22"}),
          {201},
          {206},
          rodape(2, "ZECA", {"177,77"}),
          rodape(3, "CONVENIO SAUDE", {"399,99"}),
          rodape(5, "T.O.T.A.L.  G.E.R.A.L.", {"1.187,86", "0,00", "733,32"})},
         {555.55}},
        // Neither grouping box: the customers' layout over the agreement's order, so a customer
        // heads two groups of one agreement when a date comes between.
        {"no grouping, numerical",
         {"cbagrupar_convenio", "cbordem_numerica", "cblistar_todos_titulos"},
         "( Todos )",
         true,
         {{201},
          rodape(1, "ZECA"),
          {202},
          rodape(1, "ANA"),
          {206},
          rodape(1, "ZECA"),
          rodape(3, "CONVENIO SAUDE"),
          {204},
          rodape(1, "ANA"),
          {203},
          rodape(1, "ZECA"),
          rodape(2, "ASSOCIACAO COMERCIAL")},
         {555.55}},
    };
    // One window serves all the cases, so "Limpar" has to undo whatever the case before it
    // clicked.
    auto j = criaTela(kTelaConvenio);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* clique : c.cliques) {
            d.clica(QString::fromLatin1(clique));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            QStringLiteral("Relatório das Contas a Receber %1 por Convênio Detalhado")
                .arg(QString::fromUtf8(c.titulo))))
            << texto.toStdString();
        // Each step is searched from where the one before ended, which proves the order. Text
        // between two steps is passed over, so a title that should not print has to be named in
        // ausentes to be noticed.
        qsizetype de = 0;
        for (const Passo& p : c.sequencia) {
            const QStringList l = p.titulo ? linhaListagem(p.titulo, c.por_cliente) : p.rodape;
            const QRegularExpressionMatch m = linha_impressa(l, true).match(texto, de);
            // Fatal, because without a match capturedEnd() is -1 and the next search would start
            // from a meaningless position.
            ASSERT_TRUE(m.hasMatch()) << l.join(u' ').toStdString() << "\n" << texto.toStdString();
            // Steps back one character so that the next pattern can still use the last character
            // this match took.
            de = m.capturedEnd() - 1;
        }
        // The settled title: interest 0,00 and the days from its due date to its payment.
        if (c.por_cliente) {
            EXPECT_TRUE(texto.contains(linha_impressa(
                linhaListagem(204, true) + QStringList{"0,00", "3", "0,00", "0,00"}, true)));
        }
        for (const double v : c.ausentes) {
            EXPECT_FALSE(impresso(texto, v)) << reais(v).toStdString();
        }
    }
}

// Each filter keeps its titles and shows what was typed in the filter band.
TEST_F(ConvenioListagemTest, FiltersKeepTheirTitles) {
    // passa repeats the filter's rule on the titles in memory and is the expectation itself. It
    // leaves the agreement out of account, as the loop adds that condition for all the cases.
    struct Caso {
        const char* caixa;
        std::vector<std::pair<const char*, const char*>> digitados;
        QStringList banda;
        std::function<bool(const TituloConvenio&)> passa;
        // -1 leaves the date basis as the window sets it; 0 or more is an index into the cbfiltro
        // combo, where 0 is "Emissão".
        int base = -1;  // the date basis chosen after ticking
    };
    const Caso casos[] = {
        {"cbfiltrar_convenio",
         {{"edtconvenio", "51"}},
         {QStringLiteral("Convênio ==>"), QStringLiteral("51"),
          QStringLiteral("- ASSOCIACAO COMERCIAL")},
         [](const TituloConvenio& t) { return t.convenio == 51; }},
        {"cbfiltrar_cliente",
         {{"edtcliente", "22"}},
         {QStringLiteral("Cliente ==>"), QStringLiteral("22"), QStringLiteral("- ANA")},
         [](const TituloConvenio& t) { return t.cliente == 22; }},
        {"cbfiltrar_centro_custo",
         {{"edtcentro_custo", "2"}},
         {QStringLiteral("Centro Custo ==>"), QStringLiteral("2"),
          QStringLiteral("- ADMINISTRACAO")},
         [](const TituloConvenio& t) { return t.centro == 2; }},
        // A synthetic account of the first level: every account under it.
        {"cbfiltrar_plano_contas",
         {{"edtplano_contas", "01"}},
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.  .  .  ."),
          QStringLiteral("- GRUPO UM")},
         [](const TituloConvenio& t) { return t.conta.startsWith(QStringLiteral("01.")); }},
        {"cbfiltrar_data",
         {{"edtdata_inicial", "21/06/2024"}, {"edtdata_final", "23/06/2024"}},
         {QStringLiteral("Vencimento ==>"), QStringLiteral("21/06/2024 à 23/06/2024")},
         [](const TituloConvenio& t) {
             // Both ends count: 203 is due on the first day and 201 on the last. 205, due on
             // 22/06, passes here too but has no agreement, so the report holds 2 titles.
             return t.vencimento >= QDate(2024, 6, 21) && t.vencimento <= QDate(2024, 6, 23);
         }},
        {"cbfiltrar_data",
         {{"edtdata_inicial", "21/05/2024"}, {"edtdata_final", "23/05/2024"}},
         {QStringLiteral("Emissão ==>"), QStringLiteral("21/05/2024 à 23/05/2024")},
         [](const TituloConvenio& t) {
             // By emission only 203 prints, issued on 22/05. 201 was issued on 24/05, a day past
             // the end, and 205 on 23/05 but without an agreement.
             const QDate e = t.vencimento.addDays(-30);
             return e >= QDate(2024, 5, 21) && e <= QDate(2024, 5, 23);
         },
         0},
    };
    auto j = criaTela(kTelaConvenio);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banda.join(u' ').toStdString());
        d.clica(QStringLiteral("btnlimpar"));
        // Lists the settled title as well, so that 204 is kept or left out by the filter under
        // test and not by its balance.
        d.clica(QStringLiteral("cblistar_todos_titulos"));
        d.clica(QString::fromLatin1(c.caixa));
        // Ticking the date filter must offer the due date as its basis, whatever was chosen
        // earlier; this is read before the case picks another one.
        if (QLatin1String(c.caixa) == QLatin1String("cbfiltrar_data")) {
            EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentText(),
                      QStringLiteral("Vencimento"));
        }
        if (c.base >= 0) {
            d.controle<QComboBox>(QStringLiteral("cbfiltro"))->setCurrentIndex(c.base);
        }
        for (const auto& [campo, valor] : c.digitados) {
            d.digita(QString::fromLatin1(campo), QString::fromUtf8(valor));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda, true)))
            << texto.toStdString();
        // Counts the titles expected in the report, to compare with the grand total's number of
        // lines.
        int n = 0;
        for (const TituloConvenio& t : titulos()) {
            // A title of no agreement is never expected, even when the filter accepts it, as the
            // account filter does with 205.
            const bool listado = t.convenio != 0 && c.passa(t);
            n += listado;
            EXPECT_EQ(impresso(texto, t.valor), listado) << t.numero;
        }
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("%1 Parcelas").arg(n), QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>")})));
    }
}

// The checks, each stopping "Filtrar" with its message and nothing printed; and the agreement's
// kind checked on leaving its field.
TEST_F(ConvenioListagemTest, ChecksStopFiltrarWithTheirMessages) {
    // caixa is null for the rate, which has no filter box to tick. campo is both the field typed
    // in and the one that must have the focus after the refusal.
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"cbfiltrar_data", "edtdata_inicial", "",
         "Data Inicial não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_convenio", "edtconvenio", "",
         "Convênio não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_cliente", "edtcliente", "",
         "Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_instrucao_cobranca", "edtinstrucao_cobranca", "",
         "Instrução de Cobrança não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_centro_custo", "edtcentro_custo", "",
         "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_plano_contas", "edtplano_contas", "",
         "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
        {nullptr, "edttaxa_juros_mensal", "2,5,0",
         "Percentual da Taxa de Juros Inválido. Verifique..."},
    };
    auto j = criaTela(kTelaConvenio);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        d.clica(QStringLiteral("btnlimpar"));
        if (c.caixa) {
            d.clica(QString::fromLatin1(c.caixa));
        }
        // An empty text leaves the ticked filter without a value, which is what most of the checks
        // are about. "2,5,0" has two commas and is no number.
        d.digita(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto));
        // Collects the windows opened while the click runs; an empty list shows that no preview
        // came up.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        // Compares the whole list, so a second message or one left over from the previous case
        // fails as well.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
    }

    // A person who is no agreement is named and refused; an agreement is taken with its name.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_convenio"));
    d.digita(QStringLiteral("edtconvenio"), QStringLiteral("52"));
    // Return leaves the field, and leaving it is what runs the check of the agreement's kind.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: FULANO SEM CONVENIO não está configurado como Convênio. Verifique...")});
    // A refused code must not stay behind with or without its name, or "Filtrar" could go on to
    // use it.
    EXPECT_EQ(d.texto(QStringLiteral("edtconvenio")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_convenio")), QString());
    d.digita(QStringLiteral("edtconvenio"), QStringLiteral("50"));
    d.tecla(Qt::Key_Return);
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_convenio")), QStringLiteral("CONVENIO SAUDE"));

    // Letters are refused; the lookup lists agreements alone, from the server, and its answer is
    // taken with the name.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_convenio"));
    d.digita(QStringLiteral("edtconvenio"), QStringLiteral("5a1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconvenio")), QStringLiteral("51"));
    // The globals that steer the person lookup are set the wrong way round first, so the checks
    // below pass only if the window itself sets them before opening it.
    consulta_clientes = consulta_fornecedores = consulta_vendedores = true;
    consulta_convenios = false;
    origem_dados = QStringLiteral("Frente Caixa");
    {
        // Takes the place of the person lookup and answers 50. The block ends its life before the
        // next substitute, which answers 52, is set up for the same window. The field holds 51 at
        // this point, so 50 can only have come from the lookup.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 50);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(consulta_convenios);
    EXPECT_FALSE(consulta_clientes || consulta_fornecedores || consulta_vendedores ||
                 consulta_funcionarios || consulta_transportadoras);
    EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconvenio")), QStringLiteral("50"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_convenio")), QStringLiteral("CONVENIO SAUDE"));
    // The lookup lists agreements only: whatever it answers is taken as it is.
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 52);
        // F4 is sent without naming a field, so the focus has to be back on the agreement before
        // the second lookup.
        d.foca(QStringLiteral("edtconvenio"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(mensagens().isEmpty());
    // The same code 52 that is refused when typed is accepted from the lookup, without a message.
    EXPECT_EQ(d.texto(QStringLiteral("edtconvenio")), QStringLiteral("52"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_convenio")), QStringLiteral("FULANO SEM CONVENIO"));
    // The shared title of the current screen must name this window once the lookup has closed.
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    EXPECT_TRUE(mensagens().isEmpty());

    // Nothing passes: the plain message.
    d.clica(QStringLiteral("btnlimpar"));
    // No title is due in January 2020; the earliest due date is 10/06/2024. The filter itself is
    // valid, so the answer is an "Informação" and not one of the "Atenção" refusals above, and
    // again no preview opens.
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                         "relatório. Verifique a sua seleção...")});
}

}  // namespace convenio_teste
}  // namespace zx::test

// The monthly financial balance through its window: receivable and payable titles, their
// payments and the cheques that paid them are written here; what each account line, each total
// line and the summary must hold, month by month, is worked out here from those rows and
// compared with the grid and with the landscape printout read back from the PDF.

#include "app/udm.h"
#include "common/uglobal.h"
#include "common/relogio.h"
#include "relatorio_financeiro_teste.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace zx::test {
namespace balancete_mensal_teste {

// The registered name that criaTela is given to build the window under test; novaJanela is the one
// place that uses it.
const QString kTela = QStringLiteral("frmrel_balancete_financeiro_mensal_resumido");

// The side is half of a title's key, since the numbers start at 1 on both sides. It also picks the
// tables in escreveMovimento and the lines an amount may count in.
enum class Lado { Receber, Pagar };

// codigo has a fixed width of 15 characters, with blanks kept where a level is not filled. Those
// blanks matter: conta compares them exactly and prefixo cuts the code at the first one.
struct Conta {
    const char* codigo;
    // Read with fromLatin1 when the expected lines are built, so the text here must stay plain
    // ASCII; an accented letter would turn into two wrong characters.
    const char* descricao;
    // Holds an accent in "Sintético" and "Analítico", so it has to be read with fromUtf8 before it
    // is compared.
    const char* tipo;
    // "Receita" makes the account's lines take receivables; the other two kinds, "Despesa" and
    // "Investimento", both take payables. The summary keeps the three kinds apart.
    const char* lancamento;
};

// The chart of accounts that SetUp inserts. Codes must be unique because conta returns the first
// match. A new account also needs its lines in kOrdem, which is what gives the expected order.
const Conta kContas[] = {
    {"01.  .  .  .   ", "RECEITAS", "Sintético", "Receita"},
    {"01.01.  .  .   ", "VENDAS", "Sintético", "Receita"},
    {"01.01.01.01.001", "VENDAS A VISTA", "Analítico", "Receita"},
    {"01.01.01.01.002", "VENDAS A PRAZO", "Analítico", "Receita"},
    // An expense account under the revenue: its receivables count only in the revenue total.
    {"01.02.01.01.001", "DEVOLUCOES", "Analítico", "Despesa"},
    {"02.  .  .  .   ", "DESPESAS", "Sintético", "Despesa"},
    {"02.01.01.01.001", "ALUGUEL", "Analítico", "Despesa"},
    {"02.01.01.01.002", "ENERGIA", "Analítico", "Despesa"},
    // A synthetic account at the fifth level, with titles of its own.
    {"02.01.01.02.005", "COMBUSTIVEL", "Sintético", "Despesa"},
    {"03.  .  .  .   ", "INVESTIMENTOS", "Sintético", "Investimento"},
    {"03.01.01.01.001", "MAQUINAS", "Analítico", "Investimento"},
    {"04.01.01.01.001", "SEM MOVIMENTO", "Analítico", "Despesa"},
};

// The lines in the order they must show: each account, and a synthetic account's total right
// after the last account of its sub-tree.
struct Linha {
    const char* codigo;
    // True for the total line, which sums the whole sub-tree by prefix; false for the account's
    // own line, which takes only titles on exactly that code.
    bool total;
};
// Written out by hand, so the order of the grid is checked against a list and not against a second
// sorting routine. Each code must exist in kContas, or conta throws.
const Linha kOrdem[] = {
    {"01.  .  .  .   ", false}, {"01.01.  .  .   ", false}, {"01.01.01.01.001", false}, {"01.01.01.01.002", false},
    {"01.01.  .  .   ", true},  {"01.02.01.01.001", false}, {"01.  .  .  .   ", true},  {"02.  .  .  .   ", false},
    {"02.01.01.01.001", false}, {"02.01.01.01.002", false}, {"02.01.01.02.005", false}, {"02.01.01.02.005", true},
    {"02.  .  .  .   ", true},  {"03.  .  .  .   ", false}, {"03.01.01.01.001", false}, {"03.  .  .  .   ", true},
    {"04.01.01.01.001", false},
};

// One row of the receivable or payable table. The pair of side and number identifies it, and
// payments refer to it by that pair.
struct Titulo {
    Lado lado;
    int numero;
    QDate emissao;
    const char* conta;
    double valor;
    // Payments have no cost centre of their own; movimentos gives them the one of their title.
    int centro;
};

// Receivables on "01.01.01.01.001" by issue give 100,00 + 50,25 = 150,25 in January and 200,00 in
// February. A title on the side that does not fit its account's kind, such as the 999,00, must
// show on no line. Some tests hold literal figures taken from these rows, so a changed value may
// need a change there too.
const Titulo kTitulos[] = {
    {Lado::Receber, 1, QDate(2020, 1, 10), "01.01.01.01.001", 100.00, 1},
    {Lado::Receber, 2, QDate(2020, 1, 20), "01.01.01.01.001", 50.25, 2},
    {Lado::Receber, 3, QDate(2020, 2, 5), "01.01.01.01.001", 200.00, 1},
    {Lado::Receber, 4, QDate(2020, 3, 15), "01.01.01.01.002", 80.00, 1},
    {Lado::Receber, 5, QDate(2020, 1, 15), "01.01.01.01.002", -20.00, 1},  // a month below 0
    {Lado::Receber, 6, QDate(2020, 2, 10), "01.02.01.01.001", 30.00, 1},
    {Lado::Receber, 7, QDate(2020, 4, 1), "01.01.01.01.001", 777.00, 1},    // after the period
    {Lado::Receber, 8, QDate(2019, 12, 31), "01.01.01.01.001", 555.00, 1},  // before it
    {Lado::Receber, 9, QDate(2020, 1, 10), "02.01.01.01.001", 999.00, 1},   // a receivable on an expense
    {Lado::Pagar, 1, QDate(2020, 1, 5), "02.01.01.01.001", 500.00, 1},
    {Lado::Pagar, 2, QDate(2020, 2, 5), "02.01.01.01.001", 500.00, 1},
    {Lado::Pagar, 3, QDate(2020, 2, 7), "02.01.01.01.002", 120.10, 2},
    {Lado::Pagar, 4, QDate(2020, 3, 9), "02.01.01.02.005", 75.00, 1},
    {Lado::Pagar, 5, QDate(2020, 2, 11), "03.01.01.01.001", 3000.00, 1},
    {Lado::Pagar, 6, QDate(2020, 1, 10), "01.01.01.01.001", 40.00, 1},  // a payable on a revenue
};

// Issued cheques; an invalid date: not cleared.
struct Cheque {
    // The key a payment names in its cheque field. It starts at 1, since 0 there stands for no
    // cheque and must match no row here.
    int numero;
    QDate baixa;
    // Goes into the cheque's row alone; the expected figures take the payment's own value. The two
    // are equal for each cheque in the table.
    double valor;
};
const Cheque kCheques[] = {
    {1, QDate(2020, 1, 28), 150.00},
    {2, QDate(2020, 2, 3), 500.00},  // paid in January, cleared in February
    {3, QDate(), 120.10},            // still pending
    {4, QDate(2020, 4, 5), 25.00},   // cleared after the period
};

// One payment of a title. Side, title and seq together tell it from the other payments, so a title
// paid in parts counts seq up from 1.
struct Pagamento {
    Lado lado;
    int titulo;
    int seq;
    // The day that counts for a payment without a cheque; with one, movimentos puts the clearing
    // day in its place.
    QDate data;
    double valor;
    int cheque;  // 0: no issued cheque
};
// By payment, rent comes to 150,00 in cash plus 150,00 by cheque 1 = 300,00 in January, and 500,00
// in February through cheque 2. Energy shows nothing while cheque 3 is pending, and fuel shows
// 50,00 in March because cheque 4 clears in April.
const Pagamento kPagamentos[] = {
    {Lado::Receber, 1, 1, QDate(2020, 1, 25), 60.00, 0},
    {Lado::Receber, 1, 2, QDate(2020, 2, 10), 40.00, 0},
    {Lado::Receber, 4, 1, QDate(2020, 3, 20), 80.00, 0},
    {Lado::Receber, 7, 1, QDate(2020, 3, 1), 100.00, 0},  // a title of April paid in March
    {Lado::Receber, 2, 1, QDate(2020, 4, 2), 50.25, 0},   // after the period
    // A cash and a cheque payment of one account and month, of equal sums: both count.
    {Lado::Pagar, 1, 1, QDate(2020, 1, 5), 150.00, 0},
    {Lado::Pagar, 1, 2, QDate(2020, 1, 5), 150.00, 1},
    {Lado::Pagar, 2, 1, QDate(2020, 1, 30), 500.00, 2},
    {Lado::Pagar, 3, 1, QDate(2020, 2, 7), 120.10, 3},
    {Lado::Pagar, 5, 1, QDate(2020, 2, 11), 3000.00, 0},
    {Lado::Pagar, 4, 1, QDate(2020, 3, 9), 50.00, 0},
    {Lado::Pagar, 4, 2, QDate(2020, 3, 30), 25.00, 4},
};

// Finds a title by side and number. It throws on an unknown pair, so a mistyped payment row stops
// the test instead of being left out of the expected figures.
const Titulo& titulo(Lado lado, int numero) {
    for (const Titulo& t : kTitulos) {
        if (t.lado == lado && t.numero == numero) {
            return t;
        }
    }
    throw std::logic_error("no such title");
}

// Finds an account by its exact code, blanks included. The reference points into kContas, so it
// stays valid after the call.
const Conta& conta(const char* codigo) {
    for (const Conta& c : kContas) {
        if (QLatin1String(c.codigo) == QLatin1String(codigo)) {
            return c;
        }
    }
    throw std::logic_error("no such account");
}

// What places an amount in a month: a title by its issue, a payment by its day or by the day
// its cheque cleared.
struct Movimento {
    // Kept beside the account because one account can have titles on both sides, and a line counts
    // just one of them.
    Lado lado;
    QString conta;
    QDate data;
    double valor;
    int centro;
};

// Turns the tables into one flat list of dated amounts, by issue or by payment. Period, cost
// centre and account are not filtered here; esperado does that for each line.
std::vector<Movimento> movimentos(bool pagamento) {
    std::vector<Movimento> v;
    if (!pagamento) {
        for (const Titulo& t : kTitulos) {
            v.push_back({t.lado, QString::fromLatin1(t.conta), t.emissao, t.valor, t.centro});
        }
        return v;
    }
    for (const Pagamento& p : kPagamentos) {
        // Account and cost centre come from the title, since a payment row has neither.
        const Titulo& t = titulo(p.lado, p.titulo);
        // Starts from the payment's day and is replaced when the payment names a cheque. Cheque 2
        // moves the 500,00 paid on 30 January to 3 February; a payment with cheque 0 matches no
        // row and keeps its day.
        QDate dia = p.data;
        for (const Cheque& c : kCheques) {
            if (p.cheque == c.numero) {
                dia = c.baixa;
            }
        }
        // A pending cheque leaves an invalid date here, so its payment belongs to no month and is
        // dropped. That is the case of the 120,10 paid with cheque 3.
        if (dia.isValid()) {
            v.push_back({p.lado, QString::fromLatin1(t.conta), dia, p.valor, t.centro});
        }
    }
    return v;
}

// A synthetic account stands for the codes that begin with its filled levels.
QString prefixo(const Conta& c) {
    // Takes what stands before the first blank: "01.01.  .  .   " gives "01.01." and "02.  .  .  .
    // " gives "02.". A code with all levels filled has no blank and gives itself, so the sub-tree
    // of "02.01.01.02.005" is that one account.
    return QString::fromUtf8(c.codigo).section(u' ', 0, 0);
}

// What the window is asked.
struct Escolha {
    // False sums titles by issue date, true sums payments; it becomes the index of the "cbfiltro"
    // combo.
    bool pagamento = false;
    // Only the year and month count, both in the window's combos and in the month index of
    // esperado.
    QDate inicio{2020, 1, 1};
    // The number of months with the first one included, so 3 from January ends in March.
    int meses = 3;
    // Must be a code of kContas with its blanks, because esperado looks it up; nullptr leaves the
    // account filter off.
    const char* plano = nullptr;  // an account typed into the chart filter
    // 0 leaves the cost centre filter off, so no real centre may have that number.
    int centro = 0;
};

struct LinhaEsperada {
    // Empty on a total line, as in the grid; the summary check relies on it being filled on
    // account lines.
    QString cadastro;
    QString descricao;
    // One entry for each month of the period. An empty entry means that nothing moved, which shows
    // as a blank cell; a month whose amounts cancel out holds 0 and is still written as a figure.
    std::vector<std::optional<double>> meses;
    bool total;
};

// The lines the choice must give, from the rows written above.
std::vector<LinhaEsperada> esperado(const Escolha& e) {
    const std::vector<Movimento> todos = movimentos(e.pagamento);
    std::vector<LinhaEsperada> linhas;
    for (const Linha& l : kOrdem) {
        const Conta& c = conta(l.codigo);
        if (e.plano) {
            const Conta& filtro = conta(e.plano);
            // The filter account's kind decides how it selects: a synthetic one keeps each line
            // whose code starts with its prefix, an analytic one keeps its own code alone. "02.  .
            // .  .   " thus keeps all lines under "02.", totals included.
            const bool sintetica = QString::fromUtf8(filtro.tipo) == QStringLiteral("Sintético");
            if (sintetica ? !QString::fromLatin1(c.codigo).startsWith(prefixo(filtro))
                          : QLatin1String(c.codigo) != QLatin1String(filtro.codigo)) {
                continue;
            }
        }
        // The line's own account decides the side, for totals too. The total of "01." therefore
        // takes the 30,00 receivable on "01.02.01.01.001", while that account, being an expense,
        // leaves it off its own line.
        const bool receita = QLatin1String(c.lancamento) == QLatin1String("Receita");
        // The blanks around the total's description are part of the grid's text and are compared
        // as they stand. The months start as empty entries, not as zeros.
        LinhaEsperada x{l.total ? QString() : QString::fromLatin1(c.codigo),
                        l.total ? QStringLiteral("    TOTAL  ") + QString::fromLatin1(c.descricao) +
                                      QStringLiteral("  ==>  ")
                                : QString::fromLatin1(c.descricao),
                        std::vector<std::optional<double>>(static_cast<std::size_t>(e.meses)), l.total};
        // Records that some movement fell on the line within the period. It looks at movements and
        // not at the sum, so amounts that cancel out still count.
        bool algum = false;
        for (const Movimento& m : todos) {
            if ((e.centro && m.centro != e.centro) || m.lado != (receita ? Lado::Receber : Lado::Pagar)) {
                continue;
            }
            // An account line wants the exact code, which keeps a synthetic account's own titles
            // apart from those of its sub-tree; a total line takes both.
            const bool sua = l.total ? m.conta.startsWith(prefixo(c)) : m.conta == QLatin1String(c.codigo);
            // Months since the start, across years. From December 2019, a date in January 2020
            // gives 12 + 1 - 12 = 1; from January 2020, 31 December 2019 gives -12 + 12 - 1 = -1
            // and falls out.
            const int k = (m.data.year() - e.inicio.year()) * 12 + m.data.month() - e.inicio.month();
            if (!sua || k < 0 || k >= e.meses) {
                continue;
            }
            auto& mes = x.meses[static_cast<std::size_t>(k)];
            // The first amount turns the empty entry into a figure, and later ones add to it.
            mes = mes.value_or(0) + m.valor;
            algum = true;
        }
        // Account lines stay even when blank, as "04.01.01.01.001" shows, but a total line needs a
        // movement. With cost centre 2 by issue, "01.01.", "01." and "02." keep their totals,
        // while fuel and "03." lose theirs.
        if (!l.total || algum) {
            linhas.push_back(x);
        }
    }
    return linhas;
}

// Adds the months of a line, an empty one counting as 0.
double soma(const std::vector<std::optional<double>>& meses) {
    double s = 0;
    for (const auto& m : meses) {
        s += m.value_or(0);
    }
    return s;
}

// A grid line as "code|description|each month|total".
QString texto_grade(const LinhaEsperada& l) {
    QStringList partes{l.cadastro, l.descricao};
    for (const auto& m : l.meses) {
        partes << (m ? reais(*m) : QString());
    }
    // The total is blank when it rounds to zero cents, while a month cell is blank just when it
    // had no movement. Rounding to cents also keeps a tiny floating-point remainder from counting
    // as a figure.
    const double total = soma(l.meses);
    partes << (std::llround(total * 100) != 0 ? reais(total) : QString());
    return partes.join(u'|');
}

// The printed line: only the figures above 0.
QStringList texto_impresso(const LinhaEsperada& l) {
    // Blank cells leave no text in the printout, so the parts hold just what can be read in a row.
    QStringList partes;
    if (!l.cadastro.isEmpty()) {
        partes << l.cadastro;
    }
    // The blanks that set a total's description off in the grid are cut for the comparison with
    // the printed text.
    partes << l.descricao.trimmed();
    std::vector<std::optional<double>> meses = l.meses;
    // The line's total goes through the same test as the months, as one more figure at the end.
    meses.push_back(soma(l.meses));
    for (const auto& m : meses) {
        // Compares in cents, so nothing that rounds to 0,00 is expected. Sales on credit have
        // -20,00 in January and 80,00 in March: the parts are "80,00" and the total "60,00", which
        // still includes the month that is left out.
        if (m && std::llround(*m * 100) > 0) {
            partes << reais(*m);
        }
    }
    return partes;
}

// Gives each test a database with the chart, two cost centres, a client and a supplier, plus an
// open window with its driver. Titles and payments are not written by SetUp; a test that needs
// them calls escreveMovimento before it filters.
class BalanceteMensalTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns just from that method, so this one
        // has to stop by itself before it touches the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Fixed before the window is made, because its year lists are filled from the clock then.
        // With 2020 they reach 2021, a year the period tests choose.
        relogio = [] { return QDateTime(QDate(2020, 6, 15), QTime(10, 0)); };
        // The tests compare the whole grid, and accounts show even without movement, so any
        // account already in the table would add a line.
        executa("DELETE FROM CAD_PLANO_CONTAS");
        for (const Conta& c : kContas) {
            executa(std::string("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, "
                                "TIPO_LANCAMENTO_FINANCEIRO) VALUES (1, '") +
                    c.codigo + "', '" + c.descricao + "', '" + c.tipo + "', '" + c.lancamento + "')");
        }
        // Another company's account is never a line.
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (2, '05.01.01.01.001', 'DE OUTRA EMPRESA', 'Analítico', 'Receita')");
        // Titles refer to centres 1 and 2; the names are read back in the filter band and by the
        // lookup test.
        executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'LOJA')");
        executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'OFICINA')");
        // Client 10 and supplier 30 are the parties that escreveMovimento puts on each title,
        // payment and cheque.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) "
                "VALUES (10, '1', '1', '1', '1', 'CLIENTE UM', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')");
        novaJanela();
    }
    // Replaces the window and its driver, which gives a test a fresh state or lets it open the
    // window under another clock.
    void novaJanela() {
        // The driver works on a plain pointer to the window, so it goes before the window it
        // points to is destroyed.
        d.reset();
        janela = criaTela(kTela);
        d = std::make_unique<Driver>(janela.get());
    }
    void TearDown() override {
        // Driver first, then window, and both before the base class takes down what they run on.
        d.reset();
        janela.reset();
        // The clock is shared by the whole program; left fixed, it would hand 2020 to the tests
        // that run afterwards.
        relogio = [] { return QDateTime::currentDateTime(); };
        RelatorioFinanceiroTest::TearDown();
    }

    // An SQL date literal, or NULL for an invalid date, which is how a pending cheque gets no
    // clearing day.
    static std::string data(const QDate& dia) {
        return dia.isValid() ? "DATE '" + dia.toString(Qt::ISODate).toStdString() + "'" : std::string("NULL");
    }

    // Writes the tables above into the database, titles and cheques before the payments that refer
    // to them.
    void escreveMovimento() {
        for (const Titulo& t : kTitulos) {
            // The tail shared by both inserts, from the number to the closing parenthesis. The
            // three amounts are value and both balances; the balances stay at the full value even
            // for titles with payments, and the expected figures do not use them.
            const std::string valores = std::to_string(t.numero) + ", '1', 1, " + data(t.emissao) + ", " +
                                        data(t.emissao.addDays(30)) + ", " + std::to_string(t.valor) + ", " +
                                        std::to_string(t.valor) + ", " + std::to_string(t.valor) + ", '" + t.conta +
                                        "', " + std::to_string(t.centro) + ")";
            // The receivable row has two number columns in a row, so the title's number is written
            // once here and once more at the start of the shared tail.
            executa(t.lado == Lado::Receber
                        ? "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO_DOCUMENTO, NUMERO, SERIE, PARCELA, "
                          "EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, CENTRO_CUSTO) VALUES "
                          "(1, '001', 'DP', 10, " + std::to_string(t.numero) + ", " + valores
                        : "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
                          "EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, CENTRO_CUSTO) VALUES "
                          "(1, 'NF', 30, " + valores);
        }
        for (const Cheque& c : kCheques) {
            // The number on the cheque is 100 above its key, so cheque 3 bears 103 and a payment
            // matched by the wrong column would find nothing. Status and clearing day go together:
            // "Baixado" with a date, "Pendente" with NULL.
            executa("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, NUMERO_CHEQUE, FORNECEDOR, EMISSAO, VENCIMENTO, "
                    "DATA_BAIXA, STATUS, VALOR) VALUES (1, " + std::to_string(c.numero) + ", " +
                    std::to_string(100 + c.numero) + ", 30, DATE '2020-01-05', DATE '2020-01-05', " + data(c.baixa) +
                    ", '" + (c.baixa.isValid() ? "Baixado" : "Pendente") + "', " + std::to_string(c.valor) + ")");
        }
        for (const Pagamento& p : kPagamentos) {
            // Left without the closing parenthesis because the payable insert still adds the
            // cheque. Interest and discount are 0, so the amount paid is the whole movement.
            const std::string valores = std::to_string(p.titulo) + ", '1', 1, " + std::to_string(p.seq) + ", " +
                                        data(p.data) + ", " + std::to_string(p.valor) + ", 0, 0";
            if (p.lado == Lado::Receber) {
                executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                        "SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO) VALUES (1, '001', 'DP', 10, " +
                        valores + ")");
            } else {
                // A payment without a cheque stores NULL and not 0, so it refers to no cheque at
                // all.
                executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                        "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CHEQUE_EMITIDO) VALUES "
                        "(1, 'NF', 30, " + valores + ", " +
                        (p.cheque ? std::to_string(p.cheque) : std::string("NULL")) + ")");
            }
        }
    }

    QComboBox* combo(const char* nome) { return d->controle<QComboBox>(QString::fromLatin1(nome)); }

    // Months are chosen by position, with January at 0, and years by their text. The day of either
    // date is not used.
    void periodo(const QDate& inicio, const QDate& fim) {
        combo("cbmes_inicial")->setCurrentIndex(inicio.month() - 1);
        combo("cbano_inicial")->setCurrentText(QString::number(inicio.year()));
        combo("cbmes_final")->setCurrentIndex(fim.month() - 1);
        combo("cbano_final")->setCurrentText(QString::number(fim.year()));
    }

    // The choice set on the window and "Filtrar" pressed; nothing is opened and nothing said.
    void filtra(const Escolha& e) {
        // Brings both filter boxes back to unticked. The clicks below toggle them, so without this
        // a second call in the same window could switch a filter off.
        d->clica(QStringLiteral("btnlimpar"));
        combo("cbfiltro")->setCurrentIndex(e.pagamento ? 1 : 0);
        // The last month is part of the period: three months from January end in March, and twelve
        // from December 2019 end in November 2020.
        periodo(e.inicio, e.inicio.addMonths(e.meses - 1));
        // The box is clicked before typing, since the code field is hidden while the filter is
        // off.
        if (e.plano) {
            d->clica(QStringLiteral("cbfiltrar_plano_contas"));
            d->digita(QStringLiteral("edtplano_contas"), QString::fromLatin1(e.plano));
        }
        if (e.centro) {
            d->clica(QStringLiteral("cbfiltrar_centro_custo"));
            d->digita(QStringLiteral("edtcentro_custo"), QString::number(e.centro));
        }
        EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_TRUE(mensagens().isEmpty());
    }

    // "Imprimir" sent to the preview and saved as a PDF: its path, empty when no preview opened.
    QString imprimePdf() {
        const QString pdf = pasta.filePath(QStringLiteral("balancete.pdf"));
        // The name is the same at each call, so an earlier file has to go; otherwise it would pass
        // for the result of a print that opened no preview.
        QFile::remove(pdf);
        // The handlers answer the windows in the order they open: first the choice of destination,
        // set to the screen, then the preview. The cast in the second one relies on that order.
        comJanelas([&] { d->clica(QStringLiteral("btnimprimir")); },
                   {[](Driver& destino) {
                        destino.clica(QStringLiteral("rbVideo"));
                        destino.clica(QStringLiteral("btnok"));
                    },
                    [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
        return QFile::exists(pdf) ? pdf : QString();
    }

    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbtemp")); }

    QStringList titulos() {
        QStringList t;
        // Columns 0 and 1 hold code and description, 2 to 13 the twelve months and 14 the total.
        // All twelve headings are read, so those beyond the period are checked as well.
        for (int c = 2; c < 14; ++c) {
            t << grade()->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        }
        return t;
    }

    // The grid's lines as texto_grade writes them, over the months of the period.
    QStringList linhasGrade(int meses) {
        // Reads the months of the period and then jumps to column 14, so a shorter period gives
        // the same layout as texto_grade.
        QStringList linhas;
        const QAbstractItemModel* m = grade()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList partes;
            for (int c = 0; c < 2 + meses; ++c) {
                partes << m->index(r, c).data().toString();
            }
            partes << m->index(r, 14).data().toString();
            linhas << partes.join(u'|');
        }
        return linhas;
    }

    // Declared before the driver, so that even without TearDown the driver is destroyed first.
    std::unique_ptr<QDialog> janela;
    std::unique_ptr<Driver> d;
    QTemporaryDir pasta;
};

// The texts pdftohtml reads in a bold face, each trimmed and with its runs of blanks closed up.
QStringList textos_negrito(const QString& pdf) {
    // The XML output marks bold text with tags, which plain text extraction would lose; images are
    // left out and the result comes through standard output.
    const QString xml = report::testing::runTool(
        QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdf});
    QStringList negritos;
    // The dot does not match a line break, so each match stays within one line of the output.
    static const QRegularExpression texto(QStringLiteral("<text [^>]*>(.*)</text>"));
    for (auto it = texto.globalMatch(xml); it.hasNext();) {
        const QString conteudo = it.next().captured(1);
        // Takes the pieces that open in bold; a piece with bold further on is not counted.
        if (conteudo.startsWith(QLatin1String("<b>"))) {
            QString t = conteudo;
            t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            // The total lines end in "==>", which the XML writes with an entity; without this they
            // would not equal the expected description.
            t.replace(QLatin1String("&gt;"), QLatin1String(">"));
            negritos << t.simplified();
        }
    }
    return negritos;
}

TEST_F(BalanceteMensalTest, EachAccountAndEachSubTreeByMonth) {
    escreveMovimento();
    struct Caso {
        const char* nome;
        Escolha escolha;
    };
    // The values follow the order of Escolha: payment, start, months, account, cost centre. The
    // year from December 2019 also takes in the 555,00 of 31 December and the 777,00 of April,
    // which the three-month cases leave out; cash sales then total 1.682,25.
    const Caso casos[] = {
        {"issue dates", {}},
        {"payment dates: cheques in the month they cleared, cash and cheque of equal sums both", {true}},
        {"a synthetic account's sub-tree", {false, QDate(2020, 1, 1), 3, "02.  .  .  .   "}},
        {"an analytic account alone", {false, QDate(2020, 1, 1), 3, "01.01.01.01.001"}},
        {"a cost centre, by payment", {true, QDate(2020, 1, 1), 3, nullptr, 1}},
        {"a cost centre, by issue", {false, QDate(2020, 1, 1), 3, nullptr, 2}},
        {"a year from December", {false, QDate(2019, 12, 1), 12}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        filtra(c.escolha);
        QStringList esperadas;
        for (const LinhaEsperada& l : esperado(c.escolha)) {
            esperadas << texto_grade(l);
        }
        // Compares the whole list, so a missing, extra or misplaced line fails as well as a wrong
        // figure.
        EXPECT_EQ(linhasGrade(c.escolha.meses), esperadas);
    }
}

TEST_F(BalanceteMensalTest, TheFifthLevelTotalFollowsItsOwnLine) {
    escreveMovimento();
    filtra({});
    // Its own line keeps what its titles moved; its total line comes right after it.
    const QStringList linhas = linhasGrade(3);
    // Written out literally, so it does not depend on esperado or texto_grade. The empty parts are
    // January and February; the one title, 75,00 in March, is also the total.
    const qsizetype i = linhas.indexOf(QStringLiteral("02.01.01.02.005|COMBUSTIVEL|||75,00|75,00"));
    // Stops here when the line is missing: with -1 the next check would look at the first line of
    // the grid.
    ASSERT_GE(i, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.value(i + 1), QStringLiteral("|    TOTAL  COMBUSTIVEL  ==>  |||75,00|75,00"));
}

TEST_F(BalanceteMensalTest, PrintsTheLinesTheirTotalsInBoldAndTheSummary) {
    escreveMovimento();
    // The defaults: titles by issue, January to March 2020, no account and no cost centre.
    const Escolha e;
    filtra(e);
    const QString pdf = imprimePdf();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = report::testing::pdfText(pdf);
    // A4 on its side, in points.
    EXPECT_TRUE(report::testing::pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")))
        << report::testing::pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA ZENTORIX LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Balancete Financeiro Mensal Resumido")));
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Opções de Filtro ==>"), QStringLiteral("Emissão ==>"),
         QStringLiteral("Janeiro de 2020 à Março de 2020")}, true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Plano Contas"), QStringLiteral("Descrição do Plano de Contas"),
                                               QStringLiteral("Jan/2020"), QStringLiteral("Fev/2020"),
                                               QStringLiteral("Mar/2020"), QStringLiteral("Total")},
                                              true)))
        << texto.toStdString();
    const std::vector<LinhaEsperada> linhas = esperado(e);
    qsizetype depois = 0;
    for (const LinhaEsperada& l : linhas) {
        // Each line is searched for after the one before it, which checks the printed order as
        // well as the text.
        const QRegularExpressionMatch m = linha_impressa(texto_impresso(l), true).match(texto, depois);
        EXPECT_TRUE(m.hasMatch()) << texto_impresso(l).join(u' ').toStdString() << "\n" << texto.toStdString();
        // Steps back one character, so the last one matched can also begin the next line. When a
        // line is not found the position stays, and the remaining lines are still checked.
        depois = m.hasMatch() ? m.capturedEnd() - 1 : depois;
    }
    // The total lines in bold, the account lines not.
    const QStringList negritos = textos_negrito(pdf);
    for (const LinhaEsperada& l : linhas) {
        const QString descricao = l.descricao.simplified();
        // The list is searched for the whole text, so "TOTAL RECEITAS ==>" in bold does not make
        // the account line "RECEITAS" count as bold.
        EXPECT_EQ(negritos.contains(descricao), l.total) << descricao.toStdString() << "\n"
                                                         << negritos.join(u'\n').toStdString();
    }
    // The month below 0 is not printed.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)-?20,00(\\s|$)")))) << texto.toStdString();

    // The summary: each kind's sum over the account lines, and revenue less expense.
    std::vector<double> receitas(3), despesas(3), investimentos(3);
    for (const LinhaEsperada& l : linhas) {
        // The totals repeat amounts of the account lines, so adding them would count those twice.
        if (l.total) {
            continue;
        }
        // The account's own kind picks the sum. Revenue comes to 130,25, 200,00 and 80,00; expense
        // to 500,00, 620,10 and 75,00; investment to 3.000,00 in February alone.
        const QString lancamento = QString::fromLatin1(conta(l.cadastro.toLatin1().constData()).lancamento);
        auto& alvo = lancamento == QLatin1String("Receita")   ? receitas
                     : lancamento == QLatin1String("Despesa") ? despesas
                                                             : investimentos;
        for (std::size_t k = 0; k < 3; ++k) {
            alvo[k] += l.meses[k].value_or(0);
        }
    }
    // All three months are expected here, zeros included, unlike the lines above the summary,
    // where a figure not above 0 is left out.
    const auto resumo = [](const QString& rotulo, const std::vector<double>& v) {
        return linha_impressa({rotulo, reais(v[0]), reais(v[1]), reais(v[2])}, true);
    };
    EXPECT_TRUE(texto.contains(QStringLiteral("Resumo:")));
    EXPECT_TRUE(texto.contains(resumo(QStringLiteral("Receitas ==>"), receitas))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(resumo(QStringLiteral("Despesas ==>"), despesas))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(resumo(QStringLiteral("Investimentos ==>"), investimentos))) << texto.toStdString();
    // Investment does not enter the result: January gives 130,25 - 500,00 = -369,75 and March
    // 80,00 - 75,00 = 5,00. These negative figures are expected in print.
    const std::vector<double> resultado{receitas[0] - despesas[0], receitas[1] - despesas[1], receitas[2] - despesas[2]};
    EXPECT_TRUE(texto.contains(linha_impressa({reais(resultado[0]), reais(resultado[1]), reais(resultado[2])}, true)))
        << texto.toStdString();
}

TEST_F(BalanceteMensalTest, ThePeriodIsAtMostTwelveMonths) {
    struct Caso {
        QDate inicio, fim;
        const char* mensagem;  // nullptr: accepted
        const char* foco;
        QStringList titulos;
    };
    // March to February is exactly twelve months, the longest period accepted, and fills each
    // month column across the turn of the year.
    const QStringList doze{QStringLiteral("Mar/2020"), QStringLiteral("Abr/2020"), QStringLiteral("Mai/2020"),
                           QStringLiteral("Jun/2020"), QStringLiteral("Jul/2020"), QStringLiteral("Ago/2020"),
                           QStringLiteral("Set/2020"), QStringLiteral("Out/2020"), QStringLiteral("Nov/2020"),
                           QStringLiteral("Dez/2020"), QStringLiteral("Jan/2021"), QStringLiteral("Fev/2021")};
    const QString vazio;
    // One month more than the limit is refused with the focus on the final month; December 2019 to
    // January 2021, fourteen months, gets the same message with the focus on the final year. In
    // the two reversed periods just one part is wrong, the year or the month, and the focus goes
    // to the initial field of that part.
    const Caso casos[] = {
        {QDate(2020, 3, 1), QDate(2021, 2, 1), nullptr, nullptr, doze},
        {QDate(2020, 12, 1), QDate(2021, 1, 1), nullptr, nullptr,
         {QStringLiteral("Dez/2020"), QStringLiteral("Jan/2021"), vazio, vazio, vazio, vazio, vazio, vazio, vazio,
          vazio, vazio, vazio}},
        {QDate(2020, 6, 1), QDate(2020, 6, 1), nullptr, nullptr,
         {QStringLiteral("Jun/2020"), vazio, vazio, vazio, vazio, vazio, vazio, vazio, vazio, vazio, vazio, vazio}},
        {QDate(2020, 3, 1), QDate(2021, 3, 1), "Somente é Permitido Filtrar um Intervalo de 12 Meses. Verifique...",
         "cbmes_final", {}},
        {QDate(2019, 12, 1), QDate(2021, 1, 1), "Somente é Permitido Filtrar um Intervalo de 12 Meses. Verifique...",
         "cbano_final", {}},
        {QDate(2021, 1, 1), QDate(2020, 12, 1), "O Ano Inicial não pode ser Maior que o Ano Final. Verifique...",
         "cbano_inicial", {}},
        {QDate(2020, 5, 1), QDate(2020, 4, 1), "O Mês Inicial não pode ser Maior que o Mês Final. Verifique...",
         "cbmes_inicial", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString() + " " + c.fim.toString(Qt::ISODate).toStdString());
        // A window of its own: the wait window of an earlier "Filtrar" leaves none active here.
        novaJanela();
        // Set directly and not through filtra, which takes a count of months and expects that no
        // message comes.
        periodo(c.inicio, c.fim);
        EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        if (!c.mensagem) {
            EXPECT_TRUE(mensagens().isEmpty());
            // The headings past the end of the period must be blank, not left out.
            EXPECT_EQ(titulos(), c.titulos);
            continue;
        }
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d->focado(), QString::fromLatin1(c.foco));
    }
}

// The span is judged before the filters: an empty ticked account does not hide a 13-month span.
TEST_F(BalanceteMensalTest, TheSpanIsCheckedBeforeTheAccountAndTheCostCentre) {
    for (const char* caixa : {"cbfiltrar_plano_contas", "cbfiltrar_centro_custo"}) {
        SCOPED_TRACE(caixa);
        // A new window starts with both boxes unticked, so each round has just the one it clicks.
        novaJanela();
        periodo(QDate(2020, 3, 1), QDate(2021, 3, 1));
        // Ticked with its code left empty, which would bring a message of its own if the span were
        // valid.
        d->clica(QString::fromLatin1(caixa));
        EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // The list must hold this message alone, so it also shows that the empty code was not
        // reported after it.
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Atenção: Somente é Permitido Filtrar um Intervalo de 12 Meses. Verifique...")});
        EXPECT_EQ(d->focado(), QStringLiteral("cbmes_final"));
    }
}

TEST_F(BalanceteMensalTest, LimparProposesTheCurrentYearAndTheListsReachTheNext) {
    // The lists are made with the window: a later year on the clock reaches its next one.
    relogio = [] { return QDateTime(QDate(2031, 5, 10), QTime(9, 0)); };
    // The window from SetUp was built with the clock at 2020, so its lists end too early for this
    // check.
    novaJanela();
    EXPECT_EQ(combo("cbano_final")->itemText(combo("cbano_final")->count() - 1), QStringLiteral("2032"));
    EXPECT_EQ(combo("cbano_inicial")->itemText(0), QStringLiteral("1990"));

    // The date kind, the period and the account filter are moved away from their defaults first,
    // so the checks below show that the button put them back.
    combo("cbfiltro")->setCurrentIndex(1);
    periodo(QDate(2030, 3, 1), QDate(2030, 4, 1));
    d->clica(QStringLiteral("cbfiltrar_plano_contas"));
    d->digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
    d->clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(combo("cbfiltro")->currentText(), QStringLiteral("Emissão"));
    EXPECT_EQ(combo("cbmes_inicial")->currentText(), QStringLiteral("Janeiro"));
    // Comes from the clock set above and not from the year 2030 chosen before the button was
    // pressed.
    EXPECT_EQ(combo("cbano_inicial")->currentText(), QStringLiteral("2031"));
    EXPECT_EQ(combo("cbmes_final")->currentText(), QStringLiteral("Dezembro"));
    EXPECT_EQ(combo("cbano_final")->currentText(), QStringLiteral("2031"));
    // "1" is how the box reads when it is off, the state in which its code field is hidden.
    EXPECT_EQ(d->texto(QStringLiteral("cbfiltrar_plano_contas")), QStringLiteral("1"));
    EXPECT_FALSE(d->visivel(QStringLiteral("edtplano_contas")));
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_plano_contas")), QString());
    EXPECT_EQ(d->focado(), QStringLiteral("cbfiltro"));
    // Enter goes from the date kind to the first month.
    d->tecla(Qt::Key_Return);
    EXPECT_EQ(d->focado(), QStringLiteral("cbmes_inicial"));
}

TEST_F(BalanceteMensalTest, RefusesWhatItCannotFilterOrPrint) {
    // Nothing filtered yet: "Imprimir" says so, opens nothing and goes to the first month.
    d->foca(QStringLiteral("cbfiltro"));
    EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnimprimir")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
    EXPECT_EQ(d->focado(), QStringLiteral("cbmes_inicial"));

    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        const char* mensagem;
    };
    // An unknown code gets the same message as an empty one, and in each case the focus returns to
    // the code field.
    const Caso casos[] = {
        {"cbfiltrar_plano_contas", "edtplano_contas", "", "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_plano_contas", "edtplano_contas", "09.09.09.09.009",
         "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_centro_custo", "edtcentro_custo", "", "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_centro_custo", "edtcentro_custo", "9", "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado);
        // Besides unticking the box of the round before, this sets January to December of the
        // current year, a valid span, so the check that answers is the one for the code.
        d->clica(QStringLiteral("btnlimpar"));
        d->clica(QString::fromLatin1(c.caixa));
        d->digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.digitado));
        EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d->focado(), QString::fromLatin1(c.campo));
    }
}

TEST_F(BalanceteMensalTest, LookupsAndRegistrationsOpenFromTheCodeFields) {
    struct Caso {
        const char* chave;
        const char* consulta;
        int resposta;
        const char* texto;  // a masked code comes back as text
        const char* cadastro;
        const char* codigo;  // as the field's text reads: the mask's blanks left out
        const char* descricao;
        const char* enviado;  // what the lookup is handed: the description shown
    };
    // The rows go in pairs and their order matters. The first of a pair brings a known code; the
    // second starts from what it left, hands that description to the lookup and gets an unknown
    // code, which must empty both fields.
    const Caso casos[] = {
        {"plano_contas", "frmcons_plano_contas", 0, "02.  .  .  .   ", "frmcad_plano_contas", "02....", "DESPESAS", ""},
        {"plano_contas", "frmcons_plano_contas", 0, "09.09.09.09.009", "frmcad_plano_contas", "....", "", "DESPESAS"},
        {"centro_custo", "frmcons_centro_custo", 2, "", "frmcad_centro_custo", "2", "OFICINA", ""},
        {"centro_custo", "frmcons_centro_custo", 9, "", "frmcad_centro_custo", "", "", "OFICINA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.texto + std::to_string(c.resposta));
        const QString chave = QString::fromLatin1(c.chave);
        // An empty enviado marks the first row of a pair. Clearing in the second row too would
        // wipe the description it is meant to send.
        if (!*c.enviado) {
            d->clica(QStringLiteral("btnlimpar"));
            d->clica(QStringLiteral("cbfiltrar_") + chave);
        }
        // F4 in the code field opens the lookup with the description shown.
        TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.resposta, QString::fromLatin1(c.texto));
        d->foca(QStringLiteral("edt") + chave);
        d->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QString::fromLatin1(c.enviado));
        EXPECT_EQ(d->texto(QStringLiteral("edt") + chave), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_") + chave), QString::fromLatin1(c.descricao));
        // F3 opens the registration; the caption comes back.
        TelaSubstituta cadastro(QString::fromLatin1(c.cadastro));
        d->foca(QStringLiteral("edt") + chave);
        d->tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // The registration changes the shared caption while it is open, so it must match this
        // window again afterwards.
        EXPECT_EQ(titulo_tela_atual, janela->windowTitle());
    }
    // F2 opens the product lookup from anywhere in the window.
    TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    d->foca(QStringLiteral("cbfiltro"));
    d->tecla(Qt::Key_F2);
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(BalanceteMensalTest, TheFilterBandNamesTheDateKindAccountAndCostCentre) {
    escreveMovimento();
    // Account and cost centre are both set, so the band has to name the two of them beside the
    // period.
    filtra({true, QDate(2020, 1, 1), 3, "02.  .  .  .   ", 1});
    const QString texto = imprimeVideo(*d, QStringLiteral("btnimprimir"));
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Pagamento ==>"), QStringLiteral("Janeiro de 2020 à Março de 2020")}, true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Plano Contas ==>"), QStringLiteral("02.  .  .  .   "), QStringLiteral("- DESPESAS")}, true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Centro Custo ==>"), QStringLiteral("1"), QStringLiteral("- LOJA")}, true)))
        << texto.toStdString();
    // With the filter on "02." the revenue account must not be printed. The search minds upper and
    // lower case, so the summary's "Receitas ==>" does not disturb it.
    EXPECT_FALSE(texto.contains(QStringLiteral("RECEITAS")));
}

}  // namespace balancete_mensal_teste
}  // namespace zx::test

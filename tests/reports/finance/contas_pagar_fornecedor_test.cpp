// The payables by supplier report through its window: titles, payments and issued cheques
// written through the template database, each layout printed to the preview, saved as a PDF and
// read back; every figure is worked out here from the rows written.

#include "app/udm.h"
#include "database/migrations/indices_consultas.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::test {
namespace pagar_fornecedor_teste {

// Holds one small set of titles, payments and cheques as constant tables, and works out from them
// what each listing must print, while the window under test reads the same rows from the database.
// SetUp of the fixture writes the tables there, so both sides start from equal data. The tests
// drive the window by its controls, turn the expected rows into patterns and look for them in the
// printed text. Payments point at titles by position and at cheques by number, so the tables have
// to be changed together. Some tests add or delete rows of their own on top of this set.
const QString kTelaPagar = QStringLiteral("frmrel_contas_pagar_por_fornecedor_detalhado");

struct PessoaPagar {
    int codigo;
    const char* nome;
    const char* cidade;
};
// The codes and the names sort in opposite ways: 40 comes before 41, but ALFA comes before ZETA.
// An order by code and an order by name can therefore be told apart in a printout.
const PessoaPagar kPessoasPagar[] = {{40, "ZETA PECAS LTDA", "CURITIBA"}, {41, "ALFA FERRAGENS", "LONDRINA"}};

// `codigo` is the full masked code of 15 characters. A summary account keeps the dots and has
// blanks in its unused levels, so the codes compare correctly as plain text.
struct ContaPagar {
    const char* codigo;
    const char* descricao;
    bool analitica;
};
// The first account is the summary of group 02, and 02.99.99.99.999 is the highest code that still
// belongs to it. The account of group 03 lies just outside, which lets the group filter be tested
// at its upper end.
const ContaPagar kContasPagar[] = {
    {"02.  .  .  .   ", "GRUPO DESPESAS", false},  {"02.01.01.01.001", "FORNECEDORES", true},
    {"02.01.01.01.002", "FRETES", true},           {"02.99.99.99.999", "ULTIMA DESPESA", true},
    {"03.01.01.01.001", "IMPOSTOS", true},
};

// Day first, then month, always in 2025. Arguments in the wrong order can still give a valid date,
// as (5, 4) and (4, 5) both do, so a swap would not show by itself.
QDate dia_pagar(int d, int m) {
    return QDate(2025, m, d);
}

// A row of MOV_CONTAS_PAGAR. Series and instalment are not held here because SetUp writes both as
// 1 for every title, and the expected lines count on that.
struct TituloPagar {
    const char* doc;
    int fornecedor;
    int numero;
    QDate emissao;
    QDate vencimento;
    double valor;
    // Has to agree with the payments below, since nothing computes it: title 0 is worth 1000.00,
    // has two payments of 300.00 and so keeps 400.00. The summed layouts take value less balance
    // as the amount paid.
    double saldo;
    const char* conta;
    const char* referencia;
    // "2" marks the title as a provision; titulo_passa treats anything else as an ordinary title.
    const char* provisao = "1";
    // "2" keeps the title out of every listing, whatever the filter asks for.
    const char* fluxo = "1";
    int empresa = 1;
};
// The position in this list is the title's identity for PagamentoPagar::titulo, so new titles go
// at the end; one put in the middle would move payments to other titles. The last two must never
// be listed: one is outside the cash flow, the other belongs to company 2 and shares document,
// supplier and number with title 0.
const std::vector<TituloPagar>& titulos_pagar() {
    static const std::vector<TituloPagar> v = {
        {"DP", 40, 100, dia_pagar(1, 3), dia_pagar(10, 3), 1000.00, 400.00, "02.01.01.01.001", "COMPRA A"},
        {"DP", 40, 101, dia_pagar(2, 3), dia_pagar(15, 4), 250.50, 250.50, "02.01.01.01.002", "COMPRA B"},
        {"NF", 41, 200, dia_pagar(3, 3), dia_pagar(25, 3), 800.00, 0, "02.01.01.01.001", "NOTA C"},
        {"NF", 41, 201, dia_pagar(4, 3), dia_pagar(5, 4), 500.00, 0, "02.01.01.01.001", "NOTA D"},
        {"DP", 41, 300, dia_pagar(5, 3), dia_pagar(10, 5), 600.00, 600.00, "03.01.01.01.001", "PROVISAO E", "2"},
        {"DP", 41, 301, dia_pagar(6, 3), dia_pagar(30, 3), 321.45, 0, "02.01.01.01.002", "TITULO F"},
        {"DP", 40, 102, dia_pagar(7, 3), dia_pagar(31, 3), 150.00, 0, "02.01.01.01.002", "TITULO G"},
        {"DP", 41, 302, dia_pagar(9, 3), dia_pagar(20, 4), 45.67, 45.67, "02.99.99.99.999", "LIMITE DO GRUPO"},
        {"DP", 40, 103, dia_pagar(8, 3), dia_pagar(12, 3), 999.00, 999.00, "02.01.01.01.001", "FORA DO FLUXO", "1",
         "2"},
        {"DP", 40, 100, dia_pagar(1, 3), dia_pagar(10, 3), 777.00, 777.00, "02.01.01.01.001", "OUTRA EMPRESA", "1",
         "1", 2},
    };
    // The reference is to a function-local static, so it stays valid for the whole run and callers
    // may keep references to its elements.
    return v;
}

// A payment of the title at `titulo` (its place above); `cheque` the issued cheque that paid it.
struct PagamentoPagar {
    std::size_t titulo;
    int seq;
    QDate data;
    // What was taken off the title, without interest or discount. The money that left is `pago` +
    // `juros` - `desconto`: 800.00 + 12.30 - 2.30 = 810.00 for title 2.
    double pago;
    double juros;
    double desconto;
    int forma;  // 0: none
    // Holds ChequePagar::numero, the internal number, not the number printed on the cheque; 0
    // means that no cheque was used and is written as null.
    int cheque = 0;
};
// Cheque 1 pays two titles at once, and its value is the sum of both net payments: 810.00 for
// title 2 and 500.00 + 1.70 - 0.70 = 501.00 for title 3 make 1311.00. Title 0 has two payments,
// one with no form and one with a form that company 1 does not have.
const std::vector<PagamentoPagar> kPagamentosPagar = {
    {0, 1, dia_pagar(5, 3), 300.00, 0, 0, 0},           {0, 2, dia_pagar(20, 3), 300.00, 2.50, 0, 3},
    {2, 1, dia_pagar(28, 3), 800.00, 12.30, 2.30, 2, 1}, {3, 1, dia_pagar(28, 3), 500.00, 1.70, 0.70, 2, 1},
    {5, 1, dia_pagar(29, 3), 321.45, 0, 0, 2, 2},        {6, 1, dia_pagar(31, 3), 150.00, 0, 0, 2, 3},
};
// The forms of company 1 only. A payment whose form is not a key here is expected to print an
// empty form.
const std::map<int, const char*> kFormasPagar = {{1, "DINHEIRO"}, {2, "CHEQUE PROPRIO"}};
// Form 3 is only another company's: a payment of company 1 that names it prints no form.
const char* const kFormaOutraEmpresa = "FORMA DA EMPRESA 2";

// Cheque 3 is another supplier's and paid a title of supplier 40.
struct ChequePagar {
    int numero;
    int fornecedor;
    // The number on the cheque itself, printed in the reference text; `numero` is the key that
    // payments point to.
    int numero_cheque;
    QDate emissao;
    QDate vencimento;
    double valor;
    const char* status;
    // A null date while the cheque is pending. The paid listing places a cheque by this date, not
    // by its due date.
    QDate baixa;
};
// One cheque clears two titles, one is still pending, and one belongs to supplier 41 though it
// paid title 6 of supplier 40. The last is what separates filtering by the cheque's supplier from
// filtering by the title's.
const std::vector<ChequePagar> kChequesPagar = {
    {1, 41, 555, dia_pagar(26, 3), dia_pagar(28, 3), 1311.00, "Baixado", dia_pagar(28, 3)},
    {2, 41, 556, dia_pagar(29, 3), dia_pagar(10, 4), 321.45, "Pendente", QDate()},
    {3, 41, 557, dia_pagar(30, 3), dia_pagar(31, 3), 150.00, "Baixado", dia_pagar(31, 3)},
};

// An unknown code gives a null string, which stands for a supplier with no registration.
QString nome_pessoa_pagar(int codigo) {
    for (const PessoaPagar& p : kPessoasPagar) {
        if (p.codigo == codigo) {
            return QString::fromLatin1(p.nome);
        }
    }
    return {};
}
QString cidade_pagar(int codigo) {
    for (const PessoaPagar& p : kPessoasPagar) {
        if (p.codigo == codigo) {
            return QString::fromLatin1(p.cidade);
        }
    }
    return {};
}
// The code has to match in full, blanks of a summary account included; an unknown code gives an
// empty description.
QString descricao_conta_pagar(const QString& codigo) {
    for (const ContaPagar& c : kContasPagar) {
        if (QLatin1String(c.codigo) == codigo) {
            return QString::fromLatin1(c.descricao);
        }
    }
    return {};
}

enum class Listagem { Todos, Abertos, Pagos };

// What the window is asked for, as the test reads the rows.
struct FiltroPagar {
    // 0 stands for every supplier.
    int fornecedor = 0;
    int provisoes = 0;  // 1: only provisions, 2: none of them
    // Both ends are inclusive and hold full masked codes. An empty `conta_de` turns the account
    // filter off, and `conta_ate` is then not looked at; a single account is asked for by giving
    // both ends the same code.
    QString conta_de, conta_ate;
    // Inclusive range of payment dates. Without a value no date is filtered.
    std::optional<std::pair<QDate, QDate>> pagamento;
};

// Decides on the title alone; balance, payments and cheques are left to the callers, because each
// listing treats them differently.
bool titulo_passa(const TituloPagar& t, const FiltroPagar& f) {
    if (t.empresa != 1 || QLatin1String(t.fluxo) == QLatin1String("2")) {
        return false;
    }
    const bool provisao = QLatin1String(t.provisao) == QLatin1String("2");
    if ((f.provisoes == 1 && !provisao) || (f.provisoes == 2 && provisao)) {
        return false;
    }
    const QString conta = QLatin1String(t.conta);
    // Text comparison is enough because the codes have equal width and a blank sorts before a
    // digit. From "02.  .  .  .   " to "02.99.99.99.999" the code 02.01.01.01.002 passes, the
    // upper limit itself passes, and 03.01.01.01.001 does not.
    if (!f.conta_de.isEmpty() && (conta < f.conta_de || conta > f.conta_ate)) {
        return false;
    }
    return f.fornecedor == 0 || t.fornecedor == f.fornecedor;
}
// Tells whether the filter asks for something that only a title has. Supplier is left out on
// purpose: a cheque has a supplier of its own, and linhas_pagar checks that one.
bool condicoes_titulo(const FiltroPagar& f) {
    return f.provisoes != 0 || !f.conta_de.isEmpty();
}

// A printed line of the detailed layouts. `valor` is what it prints under "Valor": the title's
// value; a cheque's line prints none there, the title it paid being listed already.
struct LinhaPagar {
    QString doc;
    int fornecedor = 0;
    int numero = 0;
    QDate emissao, vencimento, data_pagamento;
    std::optional<double> valor;
    double saldo = 0, pago = 0, juros = 0, desconto = 0;
    QString conta, referencia, forma;
};

// The titles (or payments) and the cheques the listing gives.
std::vector<LinhaPagar> linhas_pagar(Listagem l, const FiltroPagar& f) {
    // Titles or payments are added first and cheques after them. The tests search for lines one by
    // one or sum them, so this order is not the order expected on paper.
    const auto& ts = titulos_pagar();
    std::vector<LinhaPagar> v;
    // A cheque is held to its own supplier first. Provision and account are properties of titles,
    // so with such a condition the cheque passes if at least one title it paid does.
    const auto cheque_passa = [&](const ChequePagar& c) {
        if (f.fornecedor != 0 && c.fornecedor != f.fornecedor) {
            return false;
        }
        // Without this early return a cheque would need a payment that points to it even when no
        // title condition was asked for.
        if (!condicoes_titulo(f)) {
            return true;
        }
        FiltroPagar so_titulo = f;
        // The supplier was already compared with the cheque's own. Left in place, it would also be
        // compared with the title's, and cheque 3 of supplier 41 would be dropped from that
        // supplier's listing because it paid a title of supplier 40.
        so_titulo.fornecedor = 0;
        return std::any_of(kPagamentosPagar.begin(), kPagamentosPagar.end(), [&](const PagamentoPagar& p) {
            return p.cheque == c.numero && titulo_passa(ts[p.titulo], so_titulo);
        });
    };
    // `valor` and `conta` stay empty: a cheque prints no value, and in the grouping by account the
    // cheques form a group with an empty key. The number on the cheque goes into the reference,
    // while the number column takes the internal one.
    const auto de_cheque = [](const ChequePagar& c) {
        LinhaPagar r;
        r.doc = QStringLiteral("CH");
        r.fornecedor = c.fornecedor;
        r.numero = c.numero;
        r.emissao = c.emissao;
        r.vencimento = c.vencimento;
        r.referencia = QStringLiteral("Nº CHEQUE %1").arg(c.numero_cheque);
        return r;
    };
    // Copies only what titles and payments print alike. Value, balance and the paid amounts are
    // filled in by the branch that uses the line.
    const auto de_titulo = [](const TituloPagar& t) {
        LinhaPagar r;
        r.doc = QLatin1String(t.doc);
        r.fornecedor = t.fornecedor;
        r.numero = t.numero;
        r.emissao = t.emissao;
        r.vencimento = t.vencimento;
        r.conta = QLatin1String(t.conta);
        r.referencia = QLatin1String(t.referencia);
        return r;
    };
    if (l == Listagem::Pagos) {
        for (const PagamentoPagar& p : kPagamentosPagar) {
            const TituloPagar& t = ts[p.titulo];
            // A payment made by cheque is skipped because the cheque's own line carries the money.
            // The payment of 321.45 by cheque 2 therefore appears in no paid listing while that
            // cheque is pending.
            if (p.cheque != 0 || !titulo_passa(t, f) ||
                (f.pagamento && (p.data < f.pagamento->first || p.data > f.pagamento->second))) {
                continue;
            }
            LinhaPagar r = de_titulo(t);
            r.data_pagamento = p.data;
            r.pago = p.pago;
            r.juros = p.juros;
            r.desconto = p.desconto;
            // The count guards the lookup, since at() throws on an absent key and payments do
            // carry forms 0 and 3.
            r.forma = kFormasPagar.count(p.forma) ? QLatin1String(kFormasPagar.at(p.forma)) : QString();
            v.push_back(r);
        }
        for (const ChequePagar& c : kChequesPagar) {
            // Only cleared cheques count as paid, and the date range is compared with the clearing
            // date.
            if (QLatin1String(c.status) != QLatin1String("Baixado") || !cheque_passa(c) ||
                (f.pagamento && (c.baixa < f.pagamento->first || c.baixa > f.pagamento->second))) {
                continue;
            }
            LinhaPagar r = de_cheque(c);
            r.data_pagamento = c.baixa;
            // The cheque's value is already net of interest and discount, so 1311.00 is printed as
            // it is, next to the interest and discount that led to it.
            r.pago = c.valor;
            r.forma = QStringLiteral("CHEQUE EMITIDO");
            // Interest and discount are kept per payment, so those of all the cheque's payments
            // are added up: cheque 1 gets 12.30 + 1.70 = 14.00 and 2.30 + 0.70 = 3.00.
            for (const PagamentoPagar& p : kPagamentosPagar) {
                if (p.cheque == c.numero) {
                    r.juros += p.juros;
                    r.desconto += p.desconto;
                }
            }
            v.push_back(r);
        }
        // With no filter the result has four lines, the two payments of title 0 and cheques 1 and
        // 3, with interest 16.50, discount 3.00 and paid 2061.00.
        return v;
    }
    for (const TituloPagar& t : ts) {
        // Under Abertos a partly paid title such as title 0 stays, with its whole value and only
        // the remaining balance.
        if (!titulo_passa(t, f) || (l == Listagem::Abertos && t.saldo <= 0)) {
            continue;
        }
        LinhaPagar r = de_titulo(t);
        r.valor = t.valor;
        r.saldo = t.saldo;
        v.push_back(r);
    }
    for (const ChequePagar& c : kChequesPagar) {
        const bool pendente = QLatin1String(c.status) == QLatin1String("Pendente");
        // A cleared cheque is dropped from the open listing but kept in the full one, where the
        // next lines give it a balance of zero.
        if ((l == Listagem::Abertos && !pendente) || !cheque_passa(c)) {
            continue;
        }
        LinhaPagar r = de_cheque(c);
        // The titles paid by a pending cheque have a zero balance already, so the cheque's value
        // is the only place where that money still counts as owed.
        r.saldo = pendente ? c.valor : 0;
        v.push_back(r);
    }
    return v;
}

// Sums of what the lines print: value and balance, or interest, discount and paid.
QStringList somas_pagar(const std::vector<LinhaPagar>& v, bool pago) {
    // The three sums take the columns in printed order: interest, discount, paid for the paid
    // listing, or value and balance otherwise, where `c` stays unused. A line without a value adds
    // zero, so the open listing gives 1896.17 and 1617.62, the second including cheque 2.
    double a = 0, b = 0, c = 0;
    for (const LinhaPagar& r : v) {
        a += pago ? r.juros : r.valor.value_or(0);
        b += pago ? r.desconto : r.saldo;
        c += r.pago;
    }
    return pago ? QStringList{reais(a), reais(b), reais(c)} : QStringList{reais(a), reais(b)};
}

// The rows by a key, in the key's order.
std::map<QString, std::vector<LinhaPagar>> agrupa_pagar(const std::vector<LinhaPagar>& v,
                                                         const std::function<QString(const LinhaPagar&)>& chave) {
    // A group exists only once a row has been put in it, so callers may take front() of any group.
    // Keys sort as text, which for dd/MM/yyyy is not the order of the calendar; the tests use the
    // groups one at a time and do not depend on it.
    std::map<QString, std::vector<LinhaPagar>> g;
    for (const LinhaPagar& r : v) {
        g[chave(r)].push_back(r);
    }
    return g;
}

// A null date gives an empty text, as a field with no date prints.
QString data_pagar(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Indexed by month less one. The texts hold accented letters, so they are read with fromUtf8,
// unlike the plain names above.
const char* const kMesesPagar[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The sums over titles: a title counts once, in the month of its due date, or of its last
// payment in the range when the payment date is filtered; paid titles are those with a payment.
struct SomaTitulos {
    // The amount paid is not stored, because it is `valor` less `saldo`.
    double valor = 0, saldo = 0;
};
// The key is {supplier, 0} or {year, month}, so one map type serves both layouts and the months
// come out in calendar order. Cheques take no part here: a title paid by cheque is found through
// its payment, even while the cheque is pending.
std::map<std::pair<int, int>, SomaTitulos> somas_titulos(Listagem l, const FiltroPagar& f, bool por_fornecedor) {
    std::map<std::pair<int, int>, SomaTitulos> m;
    const auto& ts = titulos_pagar();
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const TituloPagar& t = ts[i];
        if (!titulo_passa(t, f) || (l == Listagem::Abertos && t.saldo <= 0)) {
            continue;
        }
        // Starts as a null date, which Qt orders before every valid one, so the first payment
        // found always replaces it.
        QDate ultimo;
        bool pagamento = false;
        for (const PagamentoPagar& p : kPagamentosPagar) {
            // Title 0 has payments on 05/03 and 20/03. For a range of 01/03 to 25/03 both match,
            // yet they only set the flag and the last date; the title is added once, further down.
            if (p.titulo == i && (!f.pagamento || (p.data >= f.pagamento->first && p.data <= f.pagamento->second))) {
                pagamento = true;
                ultimo = std::max(ultimo, p.data);
            }
        }
        // A date range drops titles with no payment inside it, whichever listing was asked for.
        if ((l == Listagem::Pagos || f.pagamento) && !pagamento) {
            continue;
        }
        // Without a date range a paid title goes by its due date: title 3 was paid in March but is
        // due on 05/04, so it counts in April.
        const QDate mes = f.pagamento ? ultimo : t.vencimento;
        SomaTitulos& s = m[por_fornecedor ? std::pair{t.fornecedor, 0} : std::pair{mes.year(), mes.month()}];
        // The whole title is added, not the part paid in the range. For title 0 that means 1000.00
        // and 400.00, which print as 600.00 paid.
        s.valor += t.valor;
        s.saldo += t.saldo;
    }
    return m;
}

// Every test starts with the tables above already written by SetUp. The static helpers act on the
// window through a Driver, as a user would with mouse and keys.
class PagarFornecedorTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that method. Without this
        // test the inserts would go on with no usable database behind them.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        int cidade = 0;
        // Cities are numbered from 1 as they are written, each just before the person who refers
        // to it. All rows here follow that order: what is referred to goes in first, with cheques
        // ahead of the payments that name them.
        for (const PessoaPagar& p : kPessoasPagar) {
            ++cidade;
            insere("INSERT INTO CAD_CIDADE (CADASTRO, NOME) VALUES (:C, :N)",
                   {{"C", cidade}, {"N", QString::fromLatin1(p.cidade)}});
            insere("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_FORNECEDOR) VALUES (:C, :N, :CI, '2')",
                   {{"C", p.codigo}, {"N", QString::fromLatin1(p.nome)}, {"CI", cidade}});
        }
        // A customer who is not a supplier, used to see the supplier field turn the code 42 down.
        insere("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (42, 'JOAO CLIENTE', '2')", {});
        for (const ContaPagar& c : kContasPagar) {
            insere("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, :C, :D, :T)",
                   {{"C", QString::fromLatin1(c.codigo)},
                    {"D", QString::fromLatin1(c.descricao)},
                    {"T", c.analitica ? QStringLiteral("Analítico") : QStringLiteral("Sintético")}});
        }
        for (const auto& [codigo, descricao] : kFormasPagar) {
            insere("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)",
                   {{"C", codigo}, {"D", QString::fromLatin1(descricao)}});
        }
        // The same code 3 that a payment of company 1 carries. A lookup that left out the company
        // would print this description on that payment.
        insere("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 3, :D)",
               {{"D", QString::fromLatin1(kFormaOutraEmpresa)}});
        insere("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
               "VALUES (1, 5, 'BANCO DO BRASIL', 'Conta Corrente', 0)",
               {});
        // The observation is the reference with "OBS " in front, so a text search for the
        // reference also finds it in layouts that print the observation.
        for (const TituloPagar& t : titulos_pagar()) {
            insere("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO,"
                   " VENCIMENTO, VALOR, SALDO, PLANO_CONTAS, REFERENCIA, OBSERVACAO, PROVISAO,"
                   " NAO_GERA_FLUXO_FINANCEIRO) VALUES (:E, :D, :F, :N, '1', 1, :EM, :V, :VA, :S, :PC, :R, :O, :P, :FL)",
                   {{"E", t.empresa},
                    {"D", QString::fromLatin1(t.doc)},
                    {"F", t.fornecedor},
                    {"N", t.numero},
                    {"EM", t.emissao},
                    {"V", t.vencimento},
                    {"VA", t.valor},
                    {"S", t.saldo},
                    {"PC", QString::fromLatin1(t.conta)},
                    {"R", QString::fromLatin1(t.referencia)},
                    {"O", QStringLiteral("OBS ") + QString::fromLatin1(t.referencia)},
                    {"P", QString::fromLatin1(t.provisao)},
                    {"FL", QString::fromLatin1(t.fluxo)}});
        }
        // Every cheque is drawn on account 5 of company 1, the one inserted above. A pending
        // cheque gets a null clearing date rather than an invalid one.
        for (const ChequePagar& c : kChequesPagar) {
            insere("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, FORNECEDOR, NUMERO_CHEQUE, EMISSAO,"
                   " VENCIMENTO, VALOR, STATUS, DATA_BAIXA) VALUES (1, :N, 5, :F, :NC, :E, :V, :VA, :S, :B)",
                   {{"N", c.numero},
                    {"F", c.fornecedor},
                    {"NC", c.numero_cheque},
                    {"E", c.emissao},
                    {"V", c.vencimento},
                    {"VA", c.valor},
                    {"S", QString::fromLatin1(c.status)},
                    {"B", c.baixa.isValid() ? db::Value(c.baixa) : db::Value()}});
        }
        for (const PagamentoPagar& p : kPagamentosPagar) {
            // The payment takes its key columns from the title it points to, while the company is
            // fixed at 1. A payment pointing to title 9 would be booked on title 0, which has the
            // same key in company 1.
            const TituloPagar& t = titulos_pagar()[p.titulo];
            insere("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,"
                   " DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, FORMA_PAGAMENTO, CHEQUE_EMITIDO)"
                   " VALUES (1, :D, :F, :N, '1', 1, :SEQ, :DP, :VP, :J, :DC, :FP, :CH)",
                   {{"D", QString::fromLatin1(t.doc)},
                    {"F", t.fornecedor},
                    {"N", t.numero},
                    {"SEQ", p.seq},
                    {"DP", p.data},
                    {"VP", p.pago},
                    {"J", p.juros},
                    {"DC", p.desconto},
                    {"FP", p.forma ? db::Value(p.forma) : db::Value()},
                    {"CH", p.cheque ? db::Value(p.cheque) : db::Value()}});
        }
    }

    // Values are bound by name, and the names in the list have to be those in the SQL without the
    // colon. db::Value() binds a null.
    void insere(const std::string& sql, const std::vector<std::pair<const char*, db::Value>>& valores) {
        db::Statement st(banco(), sql);
        for (const auto& [nome, valor] : valores) {
            st.param(nome) = valor;
        }
        st.execute();
    }

    // Ticks the box when it is not ticked.
    static void marca(Driver& d, const QString& nome) {
        // The click toggles, so clicking a box that is already ticked would untick it. The open
        // listing is ticked from the start, which makes this test necessary.
        if (!d.controle<QCheckBox>(nome)->isChecked()) {
            d.clica(nome);
        }
    }
    // The date kind chosen on the list by the arrow keys.
    static void escolhe_data(Driver& d, int indice) {
        // The positions are 0 for the issue date, 1 for the due date and 2 for the payment date.
        // The list must already be enabled, so callers tick cbfiltrar_data first.
        auto* lista = d.controle<QComboBox>(QStringLiteral("cbfiltro"));
        d.foca(QStringLiteral("cbfiltro"));
        while (lista->currentIndex() != indice) {
            const int antes = lista->currentIndex();
            d.tecla(lista->currentIndex() < indice ? Qt::Key_Down : Qt::Key_Up);
            // Stops the loop if a key press does not move the selection; otherwise it would never
            // end. The assertion leaves only this helper, and the calling test goes on.
            ASSERT_NE(lista->currentIndex(), antes);
        }
    }
    // The supplier typed in its field, left by Tab.
    static void filtra_fornecedor(Driver& d, int codigo) {
        d.clica(QStringLiteral("cbfiltrar_fornecedor"));
        d.digita(QStringLiteral("edtfornecedor"), QString::number(codigo));
        // Leaving the field is what makes the window look the code up, so the key press is part of
        // choosing the supplier.
        d.tecla(Qt::Key_Tab);
    }
    static bool marcada(Driver& d, const char* nome) {
        return d.controle<QCheckBox>(QLatin1String(nome))->isChecked();
    }
};

// Gives the name of the box for each listing. The boxes are named apart from the enum, so a new
// Listagem value would end up on the paid box through the default branch.
const char* caixa_listagem(Listagem l) {
    switch (l) {
    case Listagem::Todos: return "cblistar_todos_titulos";
    case Listagem::Abertos: return "cblistar_titulos_abertos";
    default: return "cblistar_titulos_pagos";
    }
}

// The one place where expected texts become a pattern, so every test reads a printed line by the
// same rule. The texts have to be in the order of the columns.
QRegularExpression linha_pagar(const QStringList& textos) {
    return linha_impressa(textos, true);
}

// How many times the printout holds the line, each match apart.
qsizetype vezes_pagar(const QString& texto, const QRegularExpression& linha) {
    qsizetype n = 0;
    for (auto it = linha.globalMatch(texto); it.hasNext(); it.next()) {
        ++n;
    }
    return n;
}

// The texts of a line of the layout without grouping.
QStringList textos_linha_pagar(const LinhaPagar& r, bool pago) {
    // Follows the column order of the ungrouped layouts. Cheque 2 gives CH, 2, 29/03/2025,
    // 10/04/2025, 41, ALFA FERRAGENS, Nº CHEQUE 556, an empty value and 321,45.
    QStringList t{r.doc, QString::number(r.numero)};
    // Cheques have no instalment, so the text is left out for them; titles have 1, as SetUp
    // writes.
    if (r.doc != QLatin1String("CH")) {
        t << QStringLiteral("1");
    }
    t << data_pagar(r.emissao) << data_pagar(r.vencimento) << QString::number(r.fornecedor)
      << nome_pessoa_pagar(r.fornecedor);
    if (pago) {
        t << r.forma << data_pagar(r.data_pagamento) << reais(r.juros) << reais(r.desconto) << reais(r.pago);
    } else {
        // A cheque still passes an empty text in the place of the value, which keeps the balance
        // as the last one.
        t << r.referencia << (r.valor ? reais(*r.valor) : QString()) << reais(r.saldo);
    }
    return t;
}

// The line of the grand total, after the count when the layout counts.
QRegularExpression total_pagar(const QString& contagem, const QStringList& somas) {
    // An empty count leaves the text out altogether, for layouts whose total line starts with the
    // label.
    QStringList t;
    if (!contagem.isEmpty()) {
        t << contagem;
    }
    return linha_pagar(t + QStringList{QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>")} + somas);
}

// The thirteen layouts: the listing and the grouping choose one; its captions, its groups with
// their labels, counts and sums, and its grand total, all from the rows the listing gives.
TEST_F(PagarFornecedorTest, EachListingAndGroupingPrintsItsLayout) {
    // A row of the table says which boxes to tick and how to form the expected groups. Where
    // `chave` and `rotulo` are not given they are empty functions, and only captions and grand
    // total are tested.
    struct Caso {
        Listagem listagem;
        const char* agrupa;
        QStringList colunas;
        // The group of a row and its footer's label; none for a layout without groups.
        std::function<QString(const LinhaPagar&)> chave;
        std::function<QString(const QString& chave, const LinhaPagar& primeira)> rotulo;
        bool conta = true;  // the footers and the summary count the lines
    };
    // The label receives the group's key and its first row. Here the row is needed, because the
    // key is only the supplier's code and the footer prints the name.
    const auto nome = [](const QString&, const LinhaPagar& r) { return nome_pessoa_pagar(r.fornecedor) + " ==>"; };
    const auto fornecedor = [](const LinhaPagar& r) { return QString::number(r.fornecedor); };
    const auto documento = [](const LinhaPagar& r) { return r.doc; };
    const auto rotulo_documento = [](const QString& doc, const LinhaPagar&) {
        return doc == QLatin1String("CH") ? QStringLiteral("CHEQUES EMITIDOS ==>") : "TITULOS DE " + doc + " ==>";
    };
    const auto data = [](const QString& chave, const LinhaPagar&) { return chave + " ==>"; };
    const auto seta = [](const QString&, const LinhaPagar&) { return QStringLiteral("==>"); };
    const auto conta = [](const LinhaPagar& r) { return r.conta; };
    // The group of cheques has no account, so its line carries no label, only the sums.
    const auto rotulo_conta = [](const QString& c, const LinhaPagar&) {
        return c.isEmpty() ? QString() : c + "   " + descricao_conta_pagar(c);
    };
    const QStringList inicio{"Doc", "Número", "Parc", "Emissão", "Vencto"};
    const Caso casos[] = {
        {Listagem::Abertos, "cbagrupar_nenhum",
         inicio + QStringList{"Fornec.", "Nome do Fornecedor", "Referência", "Valor", "Saldo"}},
        {Listagem::Todos, "cbagrupar_nenhum",
         inicio + QStringList{"Fornec.", "Nome do Fornecedor", "Referência", "Valor", "Saldo"}},
        {Listagem::Pagos, "cbagrupar_nenhum",
         inicio + QStringList{"Fornec.", "Nome do Fornecedor", "Forma de Pagto", "Data Pagto", "Juros", "Desc.",
                              "Valor Pago"}},
        {Listagem::Abertos, "cbagrupar_fornecedor", inicio + QStringList{"Referência", "Observação", "Valor", "Saldo"},
         fornecedor, nome},
        {Listagem::Pagos, "cbagrupar_fornecedor",
         inicio + QStringList{"Referência", "Forma Pagamento", "Data Pagto", "Juros", "Desc.", "Valor Pago"}, fornecedor,
         nome},
        {Listagem::Abertos, "cbagrupar_cheques_titulos",
         {"Forn.", "Nome do Fornecedor", "Número", "Parc", "Emissão", "Vencto", "Referência", "Valor", "Saldo"}, documento,
         rotulo_documento},
        {Listagem::Pagos, "cbagrupar_cheques_titulos",
         {"Forn.", "Nome do Fornecedor", "Número", "Parc", "Emissão", "Vencto", "Referência", "Data Pag.", "Juros",
          "Desc.", "Valor Pago"},
         documento, rotulo_documento},
        {Listagem::Todos, "cbagrupar_data",
         {"Doc", "Número", "Parc", "Emissão", "Forn.", "Nome do Fornecedor", "Referência", "Valor", "Saldo"},
         [](const LinhaPagar& r) { return data_pagar(r.vencimento); }, data},
        {Listagem::Pagos, "cbagrupar_data",
         inicio + QStringList{"Nome do Fornecedor", "Referência", "Forma Pagamento", "Juros", "Desc.", "Valor Pago"},
         [](const LinhaPagar& r) { return data_pagar(r.data_pagamento); }, data},
        // With no date filtered the due date groups; cheques stand together with no date.
        {Listagem::Abertos, "cbagrupar_data_fornecedor", {"Código", "Nome do Fornecedor", "Cidade", "Valor", "Saldo"},
         [](const LinhaPagar& r) { return r.doc == QLatin1String("CH") ? QString() : data_pagar(r.vencimento); }, seta,
         false},
        {Listagem::Pagos, "cbagrupar_data_fornecedor",
         {"Código", "Nome do Fornecedor", "Cidade", "Juros", "Desc.", "Valor Pago"},
         [](const LinhaPagar& r) { return r.doc == QLatin1String("CH") ? QString() : data_pagar(r.vencimento); }, seta,
         false},
        {Listagem::Todos, "cbagrupar_plano_contas", {"Plano de Contas", "Descrição do Plano de Contas", "Valor", "Saldo"},
         conta, rotulo_conta, false},
        // Paid rows carry what was paid: the accounts sum it.
        {Listagem::Pagos, "cbagrupar_plano_contas",
         {"Plano de Contas", "Descrição do Plano de Contas", "Juros", "Desc.", "Valor Pago"}, conta, rotulo_conta, false},
    };
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    // One window serves every case, so each starts by clearing what the one before left ticked.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agrupa) + " " + caixa_listagem(c.listagem));
        d.clica(QStringLiteral("btnlimpar"));
        marca(d, QLatin1String(caixa_listagem(c.listagem)));
        marca(d, QLatin1String(c.agrupa));
        const bool pago = c.listagem == Listagem::Pagos;
        // An empty filter. The open listing, for example, has titles 0, 1, 4 and 7 plus cheque 2,
        // so its total line starts with "5 Parcelas".
        const std::vector<LinhaPagar> linhas = linhas_pagar(c.listagem, {});
        ASSERT_FALSE(linhas.empty());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const QString titulo = pago                                 ? QStringLiteral("( Pagos )")
                               : c.listagem == Listagem::Abertos ? QStringLiteral("( em Aberto )")
                                                                   : QStringLiteral("( Todos )");
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Contas a Pagar ") + titulo + " Detalhado"));
        EXPECT_TRUE(texto.contains(linha_pagar(c.colunas))) << texto.toStdString();
        const QString noun = pago ? QStringLiteral("Pagamentos") : QStringLiteral("Parcelas");
        const QString contagem = c.conta ? QStringLiteral("%1 %2").arg(linhas.size()).arg(noun) : QString();
        // The sums come from the same rows as the count, whatever the grouping, so a layout that
        // lost or repeated a row shows here.
        EXPECT_TRUE(texto.contains(total_pagar(contagem, somas_pagar(linhas, pago)))) << texto.toStdString();
        if (!c.chave) {
            continue;
        }
        // Grouping all lines by due date, 31/03/2025 holds title 6 and cheque 3: the footer reads
        // "2 Parcelas" with value 150,00, as only the title has one, and balance 0,00.
        const auto grupos = agrupa_pagar(linhas, c.chave);
        for (const auto& [chave, rows] : grupos) {
            QStringList t;
            if (c.conta) {
                t << QStringLiteral("%1 %2").arg(rows.size()).arg(noun);
            }
            const QString rotulo = c.rotulo(chave, rows.front());
            if (!rotulo.isEmpty()) {
                t << rotulo;
            }
            EXPECT_TRUE(texto.contains(linha_pagar(t + somas_pagar(rows, pago)))) << chave.toStdString() << "\n"
                                                                                  << texto.toStdString();
        }
        // This layout also heads each group with its name, without the arrow that the footer
        // carries.
        if (QLatin1String(c.agrupa) == QLatin1String("cbagrupar_cheques_titulos")) {
            for (const auto& [doc, rows] : grupos) {
                EXPECT_TRUE(texto.contains(linha_pagar({doc == QLatin1String("CH") ? QStringLiteral("CHEQUES EMITIDOS")
                                                                                   : "TITULOS DE " + doc})));
            }
        }
    }
}

// The month by month and supplier by supplier sums count each title once, with what it is
// worth, what was paid of it and its balance.
TEST_F(PagarFornecedorTest, SummedLayoutsCountEachTitleOnce) {
    // With `pagamento` set the case also filters by payment date; a supplier of 0 leaves that
    // filter off.
    struct Caso {
        Listagem listagem;
        const char* agrupa;
        int fornecedor;
        bool pagamento;  // payments of 01/03 to 25/03
        QStringList colunas;
    };
    const QStringList mensal{"Ano", "Mês", "Valor", "Valor Pago", "Saldo"};
    const QStringList por_fornecedor{"Código", "Nome do Fornecedor", "Valor", "Valor Pago", "Saldo"};
    const Caso casos[] = {
        {Listagem::Abertos, "cbagrupar_total_mensal", 0, false, mensal},
        {Listagem::Pagos, "cbagrupar_total_mensal", 0, false, mensal},
        {Listagem::Todos, "cbagrupar_total_mensal", 0, false, mensal},
        {Listagem::Pagos, "cbagrupar_total_mensal", 40, true, mensal},
        {Listagem::Abertos, "cbagrupar_fornecedor_totalizado", 0, false, por_fornecedor},
        {Listagem::Pagos, "cbagrupar_fornecedor_totalizado", 0, false, por_fornecedor},
        {Listagem::Pagos, "cbagrupar_fornecedor_totalizado", 40, true, por_fornecedor},
    };
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agrupa) + " " + caixa_listagem(c.listagem) + " " + std::to_string(c.fornecedor));
        d.clica(QStringLiteral("btnlimpar"));
        FiltroPagar f;
        // The date is chosen before the listing. Position 2 is the payment date, which ticks the
        // paid listing by itself, so the later call to marca finds it ticked and does not click.
        if (c.pagamento) {
            f.pagamento = std::pair{dia_pagar(1, 3), dia_pagar(25, 3)};
            d.clica(QStringLiteral("cbfiltrar_data"));
            escolhe_data(d, 2);
            d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
            d.digita(QStringLiteral("edtdata_final"), QStringLiteral("25/03/2025"));
        }
        if (c.fornecedor) {
            f.fornecedor = c.fornecedor;
            filtra_fornecedor(d, c.fornecedor);
        }
        marca(d, QLatin1String(caixa_listagem(c.listagem)));
        marca(d, QLatin1String(c.agrupa));
        const bool mensal_caso = QLatin1String(c.agrupa) == QLatin1String("cbagrupar_total_mensal");
        const auto somas = somas_titulos(c.listagem, f, !mensal_caso);
        ASSERT_FALSE(somas.empty());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_pagar(c.colunas))) << texto.toStdString();
        double valor = 0, saldo = 0;
        for (const auto& [chave, s] : somas) {
            // The amount paid is value less balance, so interest and discount play no part.
            // Supplier 40 under the paid listing has titles 0 and 6: 1.150,00, 750,00 and 400,00.
            const QStringList figuras{reais(s.valor), reais(s.valor - s.saldo), reais(s.saldo)};
            // The second part of the key is the month from 1 to 12, hence the index less one; in
            // the supplier layout it is 0 and must not be used as a month.
            const QStringList cabeca =
                mensal_caso ? QStringList{QString::number(chave.first), QString::fromUtf8(kMesesPagar[chave.second - 1])}
                            : QStringList{QString::number(chave.first), nome_pessoa_pagar(chave.first)};
            const QRegularExpression linha = linha_pagar(cabeca + figuras);
            // Exactly one match is asked for. A title joined to its two payments would either
            // double the figures or print the line twice, and both fail here.
            EXPECT_EQ(vezes_pagar(texto, linha), 1) << linha.pattern().toStdString() << "\n" << texto.toStdString();
            valor += s.valor;
            saldo += s.saldo;
        }
        // These layouts count no lines, so the label opens the total line.
        EXPECT_TRUE(texto.contains(total_pagar({}, {reais(valor), reais(valor - saldo), reais(saldo)})))
            << texto.toStdString();
    }
}

// The cheques stand for the titles they paid: pending, under the open titles, a "CH" line whose
// balance is its value; cleared, under the paid ones, once on its clearing date with its whole
// value and the interest and discounts of its payments; a supplier's listing leaves out the
// cheques of another, even one that paid the supplier's title.
TEST_F(PagarFornecedorTest, ChequesStandForTheTitlesTheyPaid) {
    struct Caso {
        Listagem listagem;
        int fornecedor;
    };
    // A cheque's payments are reached by company and cheque, not through every payment of the
    // company (the payments' keys lead with the title).
    EXPECT_EQ(linhas(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                                    "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
                                    "'MOV_IT_CONTAS_PAGAR' AND I.RDB$INDEX_NAME = 'IDX_MOV_IT_CONTAS_PAGAR_CHEQUE' "
                                    "ORDER BY S.RDB$FIELD_POSITION")),
              (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("CHEQUE_EMITIDO")}));
    // Supplier 40 under the paid listing gives only the two payments of title 0: title 6 was paid
    // by a cheque of supplier 41, so neither payment nor cheque shows. Supplier 41 gives cheques 1
    // and 3 and no payment line.
    const Caso casos[] = {{Listagem::Abertos, 0}, {Listagem::Pagos, 0}, {Listagem::Todos, 0},
                          {Listagem::Pagos, 40},  {Listagem::Pagos, 41}, {Listagem::Abertos, 40}};
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(caixa_listagem(c.listagem)) + " " + std::to_string(c.fornecedor));
        d.clica(QStringLiteral("btnlimpar"));
        FiltroPagar f;
        if (c.fornecedor) {
            f.fornecedor = c.fornecedor;
            filtra_fornecedor(d, c.fornecedor);
        }
        marca(d, QLatin1String(caixa_listagem(c.listagem)));
        const bool pago = c.listagem == Listagem::Pagos;
        // Inside the loop this name hides the fixture's linhas, which reads query results and is
        // used above.
        const std::vector<LinhaPagar> linhas = linhas_pagar(c.listagem, f);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        if (c.fornecedor) {
            EXPECT_TRUE(texto.contains(linha_pagar({QStringLiteral("Fornecedor ==>"), QString::number(c.fornecedor),
                                                    "- " + nome_pessoa_pagar(c.fornecedor)})))
                << texto.toStdString();
        }
        // Each line once, as the test worked it out; nothing else.
        for (const LinhaPagar& r : linhas) {
            const QStringList t = textos_linha_pagar(r, pago);
            EXPECT_EQ(vezes_pagar(texto, linha_pagar(t)), 1) << t.join(u'|').toStdString() << "\n" << texto.toStdString();
        }
        // Counts CH only as a whole word, so "CHEQUE" in a reference or a form does not add to it.
        // Compared with the expected rows, it shows a cheque line that should not be there, which
        // the search line by line would not notice.
        EXPECT_EQ(vezes_pagar(texto, QRegularExpression(QStringLiteral("(^|\\s)CH\\s"))),
                  std::count_if(linhas.begin(), linhas.end(), [](const LinhaPagar& r) { return r.doc == "CH"; }));
        const QString contagem = QStringLiteral("%1 %2").arg(linhas.size()).arg(pago ? "Pagamentos" : "Parcelas");
        EXPECT_TRUE(texto.contains(total_pagar(contagem, somas_pagar(linhas, pago)))) << texto.toStdString();
    }
}

// Each line names its supplier as registered when "Filtrar" is pressed: a supplier renamed
// between two runs of one window prints its new name on its titles, payments and cheques, and a
// cheque of a code with no registration prints with no name.
TEST_F(PagarFornecedorTest, LinesNameTheSupplierAsRegisteredNow) {
    // Supplier 99 is not registered, and number 9 keeps clear of the seeded cheques. It stays
    // pending, so only the full listing is expected to hold it.
    insere("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, FORNECEDOR, NUMERO_CHEQUE, EMISSAO, VENCIMENTO,"
           " VALOR, STATUS) VALUES (1, 9, 5, 99, 900, :E, :V, 12.34, 'Pendente')",
           {{"E", dia_pagar(1, 4)}, {"V", dia_pagar(2, 4)}});
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    // The first round writes the name the supplier already has and gives the starting point. The
    // second changes it while the same window stays open, so a name kept from the first run would
    // show.
    for (const char* nome : {"ALFA FERRAGENS", "BETA FERRAGENS LTDA"}) {
        SCOPED_TRACE(nome);
        insere("UPDATE CAD_PESSOA SET NOME = :N WHERE CADASTRO = 41", {{"N", QString::fromLatin1(nome)}});
        // The name that must not appear in this round: the future one in the first, the former one
        // in the second.
        const QString antigo = QLatin1String(nome) == QLatin1String("ALFA FERRAGENS") ? QStringLiteral("BETA")
                                                                                       : QStringLiteral("ALFA");
        for (const Listagem l : {Listagem::Todos, Listagem::Pagos}) {
            SCOPED_TRACE(caixa_listagem(l));
            d.clica(QStringLiteral("btnlimpar"));
            marca(d, QLatin1String(caixa_listagem(l)));
            const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
            // A title of 41 (paid by cheque 1), a payment of that title, and cheque 1 itself.
            const QStringList linha = l == Listagem::Pagos
                                          ? QStringList{"CH", "1", data_pagar(dia_pagar(26, 3)), data_pagar(dia_pagar(28, 3)),
                                                        "41", QLatin1String(nome), "CHEQUE EMITIDO"}
                                          : QStringList{"NF", "200", "1", data_pagar(dia_pagar(3, 3)),
                                                        data_pagar(dia_pagar(25, 3)), "41", QLatin1String(nome)};
            // One line is matched up to the supplier's name, so the code and the name are known to
            // stand on the same line as the document.
            EXPECT_EQ(vezes_pagar(texto, linha_pagar(linha)), 1) << texto.toStdString();
            EXPECT_TRUE(texto.contains(linha_pagar({"41", QLatin1String(nome)}))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(antigo + " FERRAGENS")) << texto.toStdString();
            // The other supplier keeps its name, which shows that the change reached the lines of
            // 41 only.
            EXPECT_TRUE(texto.contains(linha_pagar({"ZETA PECAS LTDA"}))) << texto.toStdString();
            // The reference follows the code 99 directly in the expected texts, because no name is
            // printed between them.
            if (l == Listagem::Todos) {
                EXPECT_EQ(vezes_pagar(texto, linha_pagar({"CH", "9", data_pagar(dia_pagar(1, 4)),
                                                          data_pagar(dia_pagar(2, 4)), "99", "Nº CHEQUE 900",
                                                          "12,34"})),
                          1)
                    << texto.toStdString();
            }
        }
    }
}

// The paid listing holds the payments of the titles the filter keeps, each once with its title's
// dates: not those of another company's title of the same key, of a title outside the cash flow,
// of a title of another account or of a provision left out.
TEST_F(PagarFornecedorTest, PaidListingKeepsThePaymentsOfTheFilteredTitles) {
    // Title 8 is outside the cash flow, title 9 another company's with the key of title 0.
    for (const auto& [empresa, numero, pago] : {std::tuple{1, 103, 77.77}, std::tuple{2, 100, 88.88}}) {
        // Sequence 9 is not used by any seeded payment. The amounts occur nowhere else in the
        // data, so finding 77,77 or 88,88 in the text is proof that a payment was let through;
        // 88,88 would come from matching title 0 without its company.
        insere("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,"
               " DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO) VALUES (:E, 'DP', 40, :N, '1', 1, 9, :D, :V, 0, 0)",
               {{"E", empresa}, {"N", numero}, {"D", dia_pagar(6, 3)}, {"V", pago}});
    }
    struct Caso {
        const char* caixa;  // a provision box, or none
        const char* conta;  // typed in the account field, or none
        FiltroPagar filtro;
    };
    // No conditions, so all four paid lines are expected.
    FiltroPagar nenhum;
    FiltroPagar sem_provisoes;
    sem_provisoes.provisoes = 2;
    FiltroPagar analitica;
    // Keeps title 0 with its two payments and cheque 1, which paid titles 2 and 3: three lines.
    analitica.conta_de = analitica.conta_ate = QStringLiteral("02.01.01.01.001");
    FiltroPagar outra;
    // Titles 5 and 6 were both paid by cheque. Cheque 2 is pending, so only cheque 3 is left: one
    // line of 150.00.
    outra.conta_de = outra.conta_ate = QStringLiteral("02.01.01.01.002");
    // The account is typed as digits only, while the filter that works out the rows needs the full
    // masked code.
    const Caso casos[] = {{nullptr, nullptr, nenhum},
                          {"cbnao_listar_provisoes", nullptr, sem_provisoes},
                          {nullptr, "02010101001", analitica},
                          {nullptr, "02010101002", outra}};
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caixa ? c.caixa : "") + (c.conta ? c.conta : ""));
        // Clearing does not untick cbnao_listar_provisoes, so the cases after the second still run
        // with it. The expected rows stay the same because the only provision, title 4, has no
        // payment.
        d.clica(QStringLiteral("btnlimpar"));
        if (c.caixa) {
            marca(d, QLatin1String(c.caixa));
        }
        if (c.conta) {
            d.clica(QStringLiteral("cbfiltrar_plano_contas"));
            d.digita(QStringLiteral("edtplano_contas"), QLatin1String(c.conta));
            d.tecla(Qt::Key_Tab);
        }
        marca(d, QStringLiteral("cblistar_titulos_pagos"));
        const std::vector<LinhaPagar> linhas = linhas_pagar(Listagem::Pagos, c.filtro);
        // Keeps a case from passing with nothing to look for.
        ASSERT_FALSE(linhas.empty());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        for (const LinhaPagar& r : linhas) {
            const QStringList t = textos_linha_pagar(r, true);
            EXPECT_EQ(vezes_pagar(texto, linha_pagar(t)), 1) << t.join(u'|').toStdString() << "\n" << texto.toStdString();
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("77,77")) || texto.contains(QStringLiteral("88,88")))
            << texto.toStdString();
        const QString contagem = QStringLiteral("%1 Pagamentos").arg(linhas.size());
        EXPECT_TRUE(texto.contains(total_pagar(contagem, somas_pagar(linhas, true)))) << texto.toStdString();
    }
}

// The provision pair and the chart of accounts: their lines in the filter band and the titles
// they let through; a summary account takes every account under it.
TEST_F(PagarFornecedorTest, ProvisionsAndAccountsFilterTheTitles) {
    struct Caso {
        const char* caixa;     // a provision box, or none
        const char* conta;     // typed in the account field, or none
        QStringList banda;     // the band's line
        FiltroPagar filtro;
    };
    FiltroPagar so_provisoes;
    so_provisoes.provisoes = 1;
    FiltroPagar sem_provisoes;
    sem_provisoes.provisoes = 2;
    FiltroPagar grupo;
    // What a summary account stands for: from its own code, which sorts first because of the
    // blanks, up to the last code of the group. Title 7 sits exactly on the upper limit and must
    // be listed.
    grupo.conta_de = QStringLiteral("02.  .  .  .   ");
    grupo.conta_ate = QStringLiteral("02.99.99.99.999");
    FiltroPagar analitica;
    analitica.conta_de = analitica.conta_ate = QStringLiteral("02.01.01.01.001");
    // Expected lines are one for the provisions alone, ten without them, ten for the group and
    // four for the single account. The band prints the summary code without its trailing blanks.
    const Caso casos[] = {
        {"cblistar_provisoes", nullptr, {"Provisões ==>", "Sim"}, so_provisoes},
        {"cbnao_listar_provisoes", nullptr, {"Provisões ==>", "Não"}, sem_provisoes},
        {nullptr, "02", {"Plano Contas ==>", "02.  .  .  .", "- GRUPO DESPESAS"}, grupo},
        {nullptr, "02010101001", {"Plano Contas ==>", "02.01.01.01.001", "- FORNECEDORES"}, analitica},
    };
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banda.join(u' ').toStdString());
        d.clica(QStringLiteral("btnlimpar"));
        // "Limpar" leaves "Não Listar Provisões" as it was: each case sets the pair.
        for (const char* caixa : {"cblistar_provisoes", "cbnao_listar_provisoes"}) {
            // Clicks only where the box differs from what the case needs. When the case names no
            // box the right side is false for both, so either one left ticked is unticked.
            if (marcada(d, caixa) != (c.caixa && QLatin1String(caixa) == QLatin1String(c.caixa))) {
                d.clica(QLatin1String(caixa));
            }
        }
        if (c.conta) {
            d.clica(QStringLiteral("cbfiltrar_plano_contas"));
            d.digita(QStringLiteral("edtplano_contas"), QLatin1String(c.conta));
            d.tecla(Qt::Key_Tab);
        }
        marca(d, QStringLiteral("cblistar_todos_titulos"));
        const std::vector<LinhaPagar> linhas = linhas_pagar(Listagem::Todos, c.filtro);
        ASSERT_FALSE(linhas.empty());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(texto.contains(linha_pagar(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda)))
            << texto.toStdString();
        for (const TituloPagar& t : titulos_pagar()) {
            // Works in both directions: the reference has to be there if the title passes and
            // absent if it does not. That needs references that are not part of one another, and
            // it covers titles 8 and 9, which no filter lets through.
            EXPECT_EQ(texto.contains(QLatin1String(t.referencia)), titulo_passa(t, c.filtro)) << t.referencia;
        }
        const QString contagem = QStringLiteral("%1 Parcelas").arg(linhas.size());
        EXPECT_TRUE(texto.contains(total_pagar(contagem, somas_pagar(linhas, false)))) << texto.toStdString();
    }
    // The two boxes go one at a time; "Limpar" leaves "Não Listar Provisões" as it was.
    d.clica(QStringLiteral("cblistar_provisoes"));
    d.clica(QStringLiteral("cbnao_listar_provisoes"));
    EXPECT_FALSE(marcada(d, "cblistar_provisoes"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(marcada(d, "cbnao_listar_provisoes"));
    // Ticking this box unticks the other, and clearing then unticks this one. That is how both end
    // up unticked, although clearing alone would have left the second as it was.
    d.clica(QStringLiteral("cblistar_provisoes"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_FALSE(marcada(d, "cblistar_provisoes"));
    EXPECT_FALSE(marcada(d, "cbnao_listar_provisoes"));
}

// The date list and the listing: "Pagamento" reads payments, so it ticks "Títulos Pagos", which
// cannot be unticked, and locks the other two; another date frees them unticked. The date
// groupings are named after the date.
TEST_F(PagarFornecedorTest, PaymentDateKeepsThePaidListing) {
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    // Reads the captions anew at each call, since they change with the date chosen.
    const auto legendas = [&d] {
        return QStringList{d.controle<QCheckBox>(QStringLiteral("cbagrupar_data"))->text(),
                           d.controle<QCheckBox>(QStringLiteral("cbagrupar_data_fornecedor"))->text()};
    };
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
    // The wording before any date is filtered is "do Vencimento"; once the box has been used it
    // becomes "de Vencimento", and it stays so after unticking. The two are different texts and
    // are compared as such.
    EXPECT_EQ(legendas(), (QStringList{"Data do Vencimento", "Data do Vencimento e Fornecedor"}));
    EXPECT_TRUE(marcada(d, "cblistar_titulos_abertos"));
    EXPECT_TRUE(marcada(d, "cbagrupar_nenhum"));
    EXPECT_TRUE(marcada(d, "cbordem_numerica"));
    d.clica(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentText(), QStringLiteral("Vencimento"));
    EXPECT_EQ(legendas(), (QStringList{"Data de Vencimento", "Data de Vencimento e Fornecedor"}));
    struct Passo {
        int data;
        QStringList legendas;
        bool livres;  // "Todos os Títulos" and "Títulos em Aberto" enabled
    };
    // The payment date comes before each of the other two, so both times the boxes are freed from
    // the locked state.
    const Passo passos[] = {
        {2, {"Data de Pagamento", "Data de Pagamento e Fornecedor"}, false},
        {0, {"Data de Emissão", "Data de Emissão e Fornecedor"}, true},
        {2, {"Data de Pagamento", "Data de Pagamento e Fornecedor"}, false},
        {1, {"Data de Vencimento", "Data de Vencimento e Fornecedor"}, true},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.data);
        // Taken before the date changes. On a freeing step it is false, since the payment date had
        // unticked the box, and the later comparison shows that freeing does not tick it again.
        const bool abertos_antes = marcada(d, "cblistar_titulos_abertos");
        escolhe_data(d, p.data);
        EXPECT_EQ(legendas(), p.legendas);
        EXPECT_EQ(d.habilitado(QStringLiteral("cblistar_todos_titulos")), p.livres);
        EXPECT_EQ(d.habilitado(QStringLiteral("cblistar_titulos_abertos")), p.livres);
        if (!p.livres) {
            EXPECT_TRUE(marcada(d, "cblistar_titulos_pagos"));
            EXPECT_FALSE(marcada(d, "cblistar_todos_titulos") || marcada(d, "cblistar_titulos_abertos"));
            // A click on the only box allowed must leave it ticked.
            d.clica(QStringLiteral("cblistar_titulos_pagos"));
            EXPECT_TRUE(marcada(d, "cblistar_titulos_pagos"));
        } else {
            // Freed, they stay as they were: unticked.
            EXPECT_EQ(marcada(d, "cblistar_titulos_abertos"), abertos_antes);
            EXPECT_FALSE(marcada(d, "cblistar_todos_titulos"));
        }
    }
    // Unticked, the date groupings go by the due date.
    d.clica(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(legendas(), (QStringList{"Data de Vencimento", "Data de Vencimento e Fornecedor"}));
    // The paid listing by payment date, grouped by payment day.
    d.clica(QStringLiteral("cbfiltrar_data"));
    escolhe_data(d, 2);
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("28/03/2025"));
    // The test does not tick the paid listing itself: the payment date has already done it.
    d.clica(QStringLiteral("cbagrupar_data"));
    FiltroPagar f;
    // Keeps the payments of 05/03 and 20/03 and cheque 1, cleared on the last day of the range,
    // which shows that the end is inclusive. Cheque 3, cleared on 31/03, is left out, so the total
    // is 1.911,00 over three lines.
    f.pagamento = std::pair{dia_pagar(1, 3), dia_pagar(28, 3)};
    const std::vector<LinhaPagar> linhas = linhas_pagar(Listagem::Pagos, f);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(linha_pagar({"Data Pagamento ==>", "01/03/2025 à 28/03/2025"}))) << texto.toStdString();
    for (const auto& [dia, rows] :
         agrupa_pagar(linhas, [](const LinhaPagar& r) { return data_pagar(r.data_pagamento); })) {
        EXPECT_EQ(vezes_pagar(texto, linha_pagar(QStringList{QStringLiteral("%1 Pagamentos").arg(rows.size()), dia + " ==>"} +
                                          somas_pagar(rows, true))),
                  1)
            << dia.toStdString() << "\n"
            << texto.toStdString();
    }
    // The cheque's day must not even open a group, not just be absent from the sums.
    EXPECT_FALSE(texto.contains(QStringLiteral("31/03/2025 ==>")));
    EXPECT_TRUE(texto.contains(total_pagar(QStringLiteral("%1 Pagamentos").arg(linhas.size()), somas_pagar(linhas, true))));
}

// The paid listing by payment day over more rows than its first pages: within a day the lines
// go by the supplier's name (none first), a name two suppliers share keeps their payments in the
// order they were made, and a day's cleared cheques follow its payments of the same name (one
// without a supplier first), in the preview and on the printer alike. The walk by day reads
// through the payments' date index, which updated databases get too.
TEST_F(PagarFornecedorTest, PaidListingByDayKeepsEachDaysOrderOverManyPages) {
    // Asks for the columns again at each call, so the same query serves before and after the index
    // is rebuilt.
    const auto indice_data = [this] {
        return linhas(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                                     "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
                                     "'MOV_IT_CONTAS_PAGAR' AND I.RDB$INDEX_NAME = 'IDX_MOV_IT_CONTAS_PAGAR_DATA' "
                                     "ORDER BY S.RDB$FIELD_POSITION"));
    };
    const QStringList segmentos{QStringLiteral("EMPRESA"), QStringLiteral("DATA_PAGAMENTO")};
    EXPECT_EQ(indice_data(), segmentos);
    // Puts the database in the state of one created before the index existed, then runs the step
    // that updated databases go through. The same columns in the same order must come back.
    executa("DROP INDEX IDX_MOV_IT_CONTAS_PAGAR_DATA");
    {
        MotorAtualizacao m(banco());
        cria_indices_consultas(m);
    }
    EXPECT_EQ(indice_data(), segmentos);

    // Suppliers 43 and 44 share a name, 45 has no registration. Payment k (made in that order)
    // pays title 5000 + k of supplier kDonos[k % 4] on a day of June that jumps about.
    insere("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (43, 'MESMO NOME', '2')", {});
    insere("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (44, 'MESMO NOME', '2')", {});
    constexpr int kPagamentos = 2600;
    // Suppliers 44 and 43 share a name and take turns, with the higher code first, so an order by
    // code within the name differs from the order of payment and would be caught.
    const int kDonos[] = {44, 45, 43, 41};
    // Multiplication and remainder go from left to right, so the result runs from 1 to 15. Payment
    // 0 gives 18200 % 15 = 5 and falls on day 6, payment 1 on day 14 and payment 2 on day 7.
    const auto dia_k = [](int k) { return 1 + (kPagamentos - k) * 7 % 15; };
    // The rows are made by one block in the server instead of thousands of statements. It repeats
    // kDonos, the formula of dia_k, the amounts and the literal 2600, so a change to any of these
    // in C++ has to be made here too.
    executa("EXECUTE BLOCK AS DECLARE K INTEGER = 0; DECLARE F INTEGER; BEGIN WHILE (K < " +
            std::to_string(kPagamentos) + R"sql() DO
  BEGIN
    F = DECODE(MOD(:K, 4), 0, 44, 1, 45, 2, 43, 41);
    INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO,
      VALOR, SALDO, REFERENCIA, PROVISAO, NAO_GERA_FLUXO_FINANCEIRO)
    VALUES (1, 'DP', :F, 5000 + :K, '1', 1, DATE '2025-05-01', DATE '2025-05-30', 20000, 0, 'JUNHO', '1', '1');
    INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, DATA_PAGAMENTO,
      VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, FORMA_PAGAMENTO)
    VALUES (1, 'DP', :F, 5000 + :K, '1', 1, 1, DATE '2025-06-01' + MOD((2600 - :K) * 7, 15), 10000 + :K + 0.11, 0, 0, 1);
    K = K + 1;
  END
END)sql");
    struct Cheque {
        int numero;
        int fornecedor;  // 0: none
        int dia;
        double valor;
    };
    // Cheque 11 has no supplier and shares day 3 with cheque 10, so it must follow the payments of
    // the unregistered supplier and stand before every named line. The amounts lie above those of
    // the payments, which end at 12599.11.
    const Cheque cheques[] = {{10, 44, 3, 18000.11}, {11, 0, 3, 18001.11}, {12, 43, 15, 18002.11}};
    for (const Cheque& c : cheques) {
        insere("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, FORNECEDOR, NUMERO_CHEQUE, EMISSAO, VENCIMENTO,"
               " VALOR, STATUS, DATA_BAIXA) VALUES (1, :N, 5, :F, 900 + :N, :D, :D, :V, 'Baixado', :D)",
               {{"N", c.numero},
                {"F", c.fornecedor ? db::Value(c.fornecedor) : db::Value()},
                {"D", QDate(2025, 6, c.dia)},
                {"V", c.valor}});
    }
    // The June lines in their order: day, name, payments before cheques, then as made (cheques
    // by supplier, none first).
    struct Linha {
        int dia;
        QString nome;
        int tipo;
        int ordem;
        double valor;
    };
    std::vector<Linha> esperado;
    // Each payment has an amount of its own, 10000.11 plus its number, and this is how a line is
    // recognised in the text. Payments 0 and 30 both fall on day 6 under the shared name, from
    // suppliers 44 and 43, and must print in that order.
    for (int k = 0; k < kPagamentos; ++k) {
        const int dono = kDonos[k % 4];
        esperado.push_back({dia_k(k), dono == 45 ? QString() : dono == 41 ? nome_pessoa_pagar(41) : "MESMO NOME", 0, k,
                            10000 + k + 0.11});
    }
    for (const Cheque& c : cheques) {
        esperado.push_back({c.dia, c.fornecedor ? QStringLiteral("MESMO NOME") : QString(), 1, c.fornecedor, c.valor});
    }
    // The null test comes before the name, so lines without a name open each day. For payments
    // `ordem` is the order in which they were made, and for cheques it is the supplier's code;
    // `tipo` keeps the two meanings from being compared with each other.
    std::stable_sort(esperado.begin(), esperado.end(), [](const Linha& a, const Linha& b) {
        return std::tuple(a.dia, !a.nome.isNull(), a.nome, a.tipo, a.ordem) <
               std::tuple(b.dia, !b.nome.isNull(), b.nome, b.tipo, b.ordem);
    });

    const auto confere = [&esperado](const QString& texto) {
        qsizetype desde = 0;
        for (const Linha& l : esperado) {
            // Each search starts after the amount found before, so an amount that is printed but
            // out of order is not found and fails. The leading blank makes the match begin where
            // the number begins.
            const qsizetype achado = texto.indexOf(QStringLiteral(" ") + reais(l.valor), desde);
            ASSERT_GE(achado, 0) << "day " << l.dia << " " << l.nome.toStdString() << " " << l.ordem << " "
                                 << reais(l.valor).toStdString();
            desde = achado + 1;
        }
    };
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    marca(d, QStringLiteral("cblistar_titulos_pagos"));
    marca(d, QStringLiteral("cbagrupar_data"));
    {
        // The braces end the trace with the preview, so that failures on the printer do not carry
        // both labels.
        SCOPED_TRACE("preview");
        confere(imprimeVideo(d, QStringLiteral("btnfiltrar")));
    }
    // The table behind the report must hold every row, not only those of the first pages: 2600
    // payments, 3 cheques and the 4 seeded lines of March make 2607.
    EXPECT_EQ(static_cast<forms::JanelaRelatorio*>(j.get())->tbtemp().recordCount(),
              static_cast<int>(esperado.size() + linhas_pagar(Listagem::Pagos, {}).size()));
    QTemporaryDir pasta;
    // Sends the printer's output to a file. The setting is shared by the whole program, so it is
    // put back to its default after printing; the folder is deleted with `pasta`, and the file has
    // to be read before the test ends.
    forms::impressora_relatorios.outputFile = pasta.filePath(QStringLiteral("impresso.pdf"));
    // The click opens the window that asks for the destination, so the answer is handed over
    // beforehand as a function that chooses the printer and confirms.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
               {[](Driver& destino) {
                   destino.clica(QStringLiteral("rbImpressora"));
                   destino.clica(QStringLiteral("btnok"));
               }});
    forms::impressora_relatorios = {};
    SCOPED_TRACE("printer");
    confere(report::testing::pdfText(pasta.filePath(QStringLiteral("impresso.pdf"))));
}

// What "Filtrar" refuses, each on its field, and a customer typed as supplier.
TEST_F(PagarFornecedorTest, FiltrarRefusesWhatIsMissing) {
    // Each filter is ticked and its field left empty; the box, the field that must get the focus
    // and the message belong together.
    struct Recusa {
        const char* caixa;
        const char* campo;
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"cbfiltrar_data", "edtdata_inicial", "Data Inicial não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_fornecedor", "edtfornecedor", "Fornecedor não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_instrucao_cobranca", "edtinstrucao_cobranca",
         "Instrução de Cobrança não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_centro_custo", "edtcentro_custo", "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_plano_contas", "edtplano_contas", "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
    };
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(r.caixa));
        // An empty text means that no preview came up: the refusal comes before anything is
        // printed.
        EXPECT_TRUE(imprimeVideo(d, QStringLiteral("btnfiltrar")).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(r.campo));
    }
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    // Person 42 exists but is registered as a customer only. Leaving the field brings the message
    // and empties it, so the code cannot reach the filter.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("42"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: JOAO CLIENTE está configurado como Cliente. Verifique...")});
    EXPECT_TRUE(d.texto(QStringLiteral("edtfornecedor")).isEmpty());
    // F3: the person registration opens plain, not on a new supplier.
    confere_cadastro_pessoa_simples(d, QStringLiteral("edtfornecedor"));
    // Nothing to list: the message, no preview.
    d.clica(QStringLiteral("btnlimpar"));
    // A valid range that lies before every date in the data. It passes the field checks, so the
    // message comes from the empty result and starts with "Informação" instead of "Atenção".
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
    EXPECT_TRUE(imprimeVideo(d, QStringLiteral("btnfiltrar")).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
}

// The amounts of a printed line, in the order they stand.
std::vector<double> valores_impressos(const QString& linha) {
    // Takes numbers with dots for thousands and exactly two decimals. Dates, codes and document
    // numbers have no comma with two digits after it, so they are not read as amounts.
    static const QRegularExpression valor(QStringLiteral("(?<![\\d.,])(\\d{1,3}(?:\\.\\d{3})*),(\\d{2})(?!\\d)"));
    std::vector<double> v;
    for (auto it = valor.globalMatch(linha); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The dots are removed before conversion: "1.311,00" gives 1311 + 0 / 100, and "173,64"
        // gives 173 + 64 / 100.
        v.push_back(m.captured(1).remove(u'.').toDouble() + m.captured(2).toDouble() / 100);
    }
    return v;
}

// A company's first purchase as the clerk typed it: 347,28 in two instalments of 173,64, the
// first paid in cash, the second with a company cheque of 173,64 not yet cleared. Every listing
// prints lines whose amounts add up to its totals, and those totals are what was typed: the
// purchase, what is still to leave the bank, what was paid.
TEST_F(PagarFornecedorTest, TheTotalsAreTheSumOfThePrintedLinesAndWhatWasTyped) {
    // Payments go first, then the cheques and titles they refer to. Suppliers, accounts and forms
    // stay, and the new rows use them.
    for (const char* tabela : {"MOV_IT_CONTAS_PAGAR", "MOV_CHEQUE_EMITIDO", "MOV_CONTAS_PAGAR"}) {
        executa(std::string("DELETE FROM ") + tabela);
    }
    for (int parcela : {1, 2}) {
        // Both instalments have a zero balance, the second too, because a cheque was handed over
        // for it. The due dates are 01/04 and 01/05.
        insere("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO,"
               " VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, PLANO_CONTAS, REFERENCIA, PROVISAO, NAO_GERA_FLUXO_FINANCEIRO)"
               " VALUES (1, 'NF', 40, 500, '1', :P, :E, :V, 173.64, 0, 0, '02.01.01.01.001', 'NF 500', '1', '1')",
               {{"P", parcela}, {"E", dia_pagar(1, 3)}, {"V", dia_pagar(1, 3 + parcela)}});
    }
    insere("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, FORNECEDOR, NUMERO_CHEQUE, EMISSAO, VENCIMENTO,"
           " VALOR, STATUS) VALUES (1, 1, 5, 40, 850, :E, :V, 173.64, 'Pendente')",
           {{"E", dia_pagar(10, 3)}, {"V", dia_pagar(1, 5)}});
    for (int parcela : {1, 2}) {
        // The instalment number serves as the form as well: 1 is cash and 2 is the company's
        // cheque. Only the second payment names the cheque.
        insere("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ,"
               " DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, CHEQUE_EMITIDO)"
               " VALUES (1, 'NF', 40, 500, '1', :P, 1, :D, 173.64, 0, 0, 5, :F, :CH)",
               {{"P", parcela},
                {"D", parcela == 1 ? dia_pagar(10, 3) : dia_pagar(1, 5)},
                {"F", parcela},
                {"CH", parcela == 1 ? db::Value() : db::Value(1)}});
    }
    struct Caso {
        Listagem listagem;
        const char* agrupa;
        std::vector<double> totais;  // the grand total's amounts
    };
    const Caso casos[] = {
        {Listagem::Todos, "cbagrupar_nenhum", {347.28, 173.64}},
        {Listagem::Todos, "cbagrupar_fornecedor", {347.28, 173.64}},
        {Listagem::Todos, "cbagrupar_cheques_titulos", {347.28, 173.64}},
        {Listagem::Todos, "cbagrupar_data", {347.28, 173.64}},
        {Listagem::Abertos, "cbagrupar_nenhum", {0, 173.64}},
        {Listagem::Abertos, "cbagrupar_cheques_titulos", {0, 173.64}},
        {Listagem::Pagos, "cbagrupar_nenhum", {0, 0, 173.64}},
        {Listagem::Pagos, "cbagrupar_fornecedor", {0, 0, 173.64}},
    };
    auto j = criaTela(kTelaPagar);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agrupa) + " " + caixa_listagem(c.listagem));
        d.clica(QStringLiteral("btnlimpar"));
        marca(d, QLatin1String(caixa_listagem(c.listagem)));
        marca(d, QLatin1String(c.agrupa));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        const bool pago = c.listagem == Listagem::Pagos;
        // The lines of titles and cheques carry their dates; headers, footers and the filter
        // lines are told by their "==>", the page's own lines by "Data..:" and "Hora..:".
        static const QRegularExpression data(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
        // One place for each amount in the grand total, so the size of the expected list fixes how
        // many columns are summed.
        std::vector<double> somas(c.totais.size(), 0);
        std::vector<double> total;
        int cheques = 0;
        for (const QString& linha : texto.split(u'\n')) {
            // Tested first, because the total line also carries "==>" and would be passed over by
            // the next condition.
            if (linha.contains(QStringLiteral("G.E.R.A.L."))) {
                total = valores_impressos(linha);
                continue;
            }
            if (!linha.contains(data) || linha.contains(QStringLiteral("==>")) || linha.contains(QStringLiteral("..:"))) {
                continue;
            }
            const std::vector<double> v = valores_impressos(linha);
            // A line with a date and no amount would otherwise add nothing without being noticed.
            ASSERT_FALSE(v.empty()) << linha.toStdString();
            if (linha.contains(QStringLiteral("Nº CHEQUE"))) {
                ++cheques;
                // The cheque's line prints its balance alone: its title's value is listed already.
                EXPECT_EQ(v.size(), 1u) << linha.toStdString();
            }
            // The last amounts of a line stand under the last columns.
            for (std::size_t i = 0; i < v.size(); ++i) {
                // Aligns the amounts to the right. The cheque's single amount goes to index 2 - 1
                // + 0 = 1, the balance, instead of the value. A line may not hold more amounts
                // than there are columns, or the index would wrap around.
                somas[somas.size() - v.size() + i] += v[i];
            }
        }
        // The cheque is pending, so it has its own line in the full and open listings and none in
        // the paid one.
        EXPECT_EQ(cheques, pago ? 0 : 1) << texto.toStdString();
        ASSERT_EQ(total.size(), c.totais.size()) << texto.toStdString();
        for (std::size_t i = 0; i < total.size(); ++i) {
            // Amounts are compared as printed text, so rounding left over from adding doubles does
            // not matter. The total is held first to the sum of the lines and then to what was
            // typed, which tells a wrong sum from wrong lines.
            EXPECT_EQ(reais(total[i]), reais(somas[i])) << "column " << i << "\n" << texto.toStdString();
            EXPECT_EQ(reais(total[i]), reais(c.totais[i])) << "column " << i << "\n" << texto.toStdString();
        }
    }
}

}  // namespace pagar_fornecedor_teste
}  // namespace zx::test

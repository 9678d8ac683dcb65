// The received and issued cheque reports through their windows: cheques written as their entry
// windows write them, every printout read back from the PDF of the preview and compared, line
// by line, with what the cheques give; the listing choices and their titles, the date kinds,
// the customer by code or by name, holder and CNPJ/CPF, the bank-account check, the layouts and
// their orders, and the opening from the statement's cheque lists.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "finance/payables/umov_extrato_financeiro_cheques.h"
#include "receitas_despesas_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

namespace zx::test {
namespace cheques_teste {

using namespace receitas_despesas_teste;

// Object names of the two report windows under test. The tests hand them to criaTela, and the
// statement test also compares them with the objectName of the window that opened.
const QString kRecebido = QStringLiteral("frmrel_cheque_recebido");
// Differs from the received window in what the tests rely on: the list opens on the cheques not
// cleared, groups by bank account without being asked, and takes no cash account.
const QString kEmitido = QStringLiteral("frmrel_cheque_emitido");

// Prints a date as the report's columns do, day first and zero-padded, so 1 March 2025 gives
// "01/03/2025". An invalid date gives an empty text, matching a column left blank.
QString data_impressa(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A customer's cheque as the cheque entry and the cheque's life write it.
struct Recebido {
    // Identifies the cheque within its company and feeds the three derived texts below, so a row's
    // reference, agency and account number can be told from any other row's without being listed
    // in the table.
    int numero;
    int cliente;
    QString nome;
    QString cnpj;
    int banco;
    int numero_cheque;
    QDate emissao;
    QDate vencimento;
    // Amounts stay as doubles and are summed in the tests in the same way as the expected totals;
    // they are compared only after reais has turned them into printed text.
    double valor;
    // The holder may differ from the customer: cheques 2, 5 and 7 have another holder, which lets
    // the holder filter be told apart from the customer filter.
    QString titular;
    // Must be spelt exactly as the listing boxes expect, accents included, because the expected
    // lists are chosen by comparing this text.
    QString status;
    int conta;
    // Zero means no supplier; SetUp then writes an empty value instead of the code 0. Only the two
    // cheques with status "Repassado" carry a supplier.
    int fornecedor = 0;
    // This date and the three after it record one event each in the cheque's life. They default to
    // an invalid QDate, which means the event has not happened and which the date filters must
    // leave out.
    QDate repasse{};
    QDate deposito{};
    QDate liberado{};
    QDate devolvido{};
    // The reports are opened for company 1. The rows of company 2 exist to be missing from each
    // printout.
    int empresa = 1;
    // Derived from the number, so cheque 3 gives "VENDA 3". Written to the database by SetUp and
    // expected again by linha_recebido, which keeps both sides in step.
    QString referencia() const { return QStringLiteral("VENDA %1").arg(numero); }
    // Cheque 3 gives "1003-0". Only the plain list prints the agency and the account number, so
    // these two texts also tell that layout from the grouped ones.
    QString agencia() const { return QStringLiteral("%1-0").arg(1000 + numero); }
    // Cheque 3 gives "50003-9". The range is kept apart from the agency's, so the two columns
    // cannot be taken for one another.
    QString numero_conta() const { return QStringLiteral("%1-9").arg(50000 + numero); }
};

// A company cheque: pending until it clears on `baixa`.
struct Emitido {
    // Feeds both observacao and referencia, so either choice of the print option yields a text
    // unique to the cheque within its company.
    int numero;
    int conta;
    int fornecedor;
    int numero_cheque;
    QDate emissao;
    QDate vencimento;
    double valor;
    // The one source of the cleared state: status() is worked out from it, so a row cannot hold a
    // clearing date and still be pending.
    QDate baixa{};
    int empresa = 1;
    // Written to the STATUS column by SetUp. Cheque 2, cleared on 7 April, gives "Baixado"; cheque
    // 1, with no date, gives "Pendente".
    QString status() const {
        return baixa.isValid() ? QStringLiteral("Baixado") : QStringLiteral("Pendente");
    }
    // The observation and the reference start with different words, so a line printed with the
    // wrong one of the two does not match.
    QString observacao() const { return QStringLiteral("OBS %1").arg(numero); }
    QString referencia() const { return QStringLiteral("DUPLICATA %1").arg(numero); }
};

// Takes the month first and the day second, so dia(4, 10) is 10 April. The year is fixed at 2025;
// date ranges typed in the tests as text must use that year to catch a cheque.
QDate dia(int mes, int d) {
    return QDate(2025, mes, d);
}

// Codes and names sort differently: customers 10, 11, 12 are MARIA, ANTONIO, BEATRIZ; accounts
// 1, 2, 3 are CAIXA, ZETA and ALFA; suppliers 20 and 21 are ZULU and ALFA.
const std::map<int, QString> kBancos = {{1, QStringLiteral("BANCO DO BRASIL")},
                                        {237, QStringLiteral("BRADESCO")},
                                        {341, QStringLiteral("ITAU UNIBANCO")}};
// Reading order matters to the tests: by code the accounts run 1, 2, 3, by description 3, 1, 2. An
// order taken from the wrong column therefore shows. The map is also used through at(), which
// throws for a code that is not listed.
const std::map<int, QString> kContas = {{1, QStringLiteral("CAIXA GERAL")},
                                        {2, QStringLiteral("ZETA BANCO")},
                                        {3, QStringLiteral("ALFA APLICACAO")}};
// Keyed by the same codes as kContas. SetUp looks each account up here with at(), so an account
// added there without its type makes the setup throw.
const std::map<int, QString> kTiposConta = {{1, QStringLiteral("Caixa")},
                                            {2, QStringLiteral("Conta Corrente")},
                                            {3, QStringLiteral("Aplicação Financeira")}};
// The descriptions sort opposite to the codes: 20 then 21 by code, 21 then 20 by name. That is
// what makes the two orders of the supplier layout distinguishable with only two groups.
const std::map<int, QString> kFornecedores = {{20, QStringLiteral("ZULU FORNECEDOR")},
                                              {21, QStringLiteral("ALFA FORNECEDOR")}};

// These names are both the customer's registered name and the name on the cheque. Only the first
// contains "SILVA"; the second has a similar surname that a search for "SILVA" must not catch.
const QString kMaria = QStringLiteral("MARIA DA SILVA");
const QString kAntonio = QStringLiteral("ANTONIO SILVEIRA");
const QString kBeatriz = QStringLiteral("BEATRIZ SOUZA");

// Builds the received cheques afresh on each call. SetUp inserts them and the expected lists start
// from them, so both sides come from one table and a row changed here changes both.
std::vector<Recebido> recebidos() {
    // The documents are stored formatted, with dots, slash and dash, while the tests type bare
    // digits. They satisfy the check digits, since the window refuses a number that does not.
    const QString cpf_maria = QStringLiteral("123.456.789-09");
    const QString cnpj_antonio = QStringLiteral("11.222.333/0001-81");
    const QString cpf_beatriz = QStringLiteral("987.654.321-00");
    // Rows are filled by position in the order of the fields. Trailing fields left out take their
    // defaults, and a row that needs a later date must fill the gap: cheque 6 passes 0 and three
    // empty dates to reach devolvido. For company 1 the rows add up to 8 cheques and 2604.91.
    std::vector<Recebido> v = {
        {1, 10, kMaria, cpf_maria, 1, 501, dia(3, 1), dia(4, 10), 150.00, kMaria,
         QStringLiteral("Pendente"), 1},
        {2, 10, kMaria, cpf_maria, 237, 502, dia(3, 2), dia(4, 5), 1234.56,
         QStringLiteral("PEDRO D'ÁVILA"), QStringLiteral("Repassado"), 1, 20, dia(3, 20)},
        {3,
         11,
         kAntonio,
         cnpj_antonio,
         341,
         503,
         dia(3, 3),
         dia(5, 1),
         89.90,
         kAntonio,
         QStringLiteral("Depósito Pendente"),
         2,
         0,
         {},
         dia(3, 15)},
        {4,
         12,
         kBeatriz,
         cpf_beatriz,
         1,
         504,
         dia(3, 4),
         dia(4, 20),
         300.00,
         kBeatriz,
         QStringLiteral("Depósito Liberado"),
         2,
         0,
         {},
         dia(3, 10),
         dia(3, 12)},
        {5, 12, kBeatriz, cpf_beatriz, 237, 505, dia(3, 5), dia(4, 1), 45.45,
         QStringLiteral("JOAO_SOUZA"), QStringLiteral("Cheque s/ Fundo"), 3},
        {6,
         10,
         kMaria,
         cpf_maria,
         341,
         506,
         dia(3, 6),
         dia(4, 15),
         700.00,
         kMaria,
         QStringLiteral("Devolvido"),
         3,
         0,
         {},
         {},
         {},
         dia(3, 25)},
        {7, 11, kAntonio, cnpj_antonio, 1, 507, dia(3, 7), dia(4, 25), 60.00,
         QStringLiteral("ANA D'ÁVILA"), QStringLiteral("Repassado"), 1, 21, dia(3, 28)},
        {8, 12, kBeatriz, cpf_beatriz, 237, 508, dia(3, 8), dia(4, 12), 25.00, kBeatriz,
         QStringLiteral("Pendente"), 2},
    };
    // A copy of cheque 1 for company 2, with the same number, customer and dates. Only the company
    // and the amount differ, so a report that forgot its company condition would print 999.99 and
    // count one cheque too many.
    Recebido outra = v.front();
    outra.empresa = 2;
    outra.valor = 999.99;
    v.push_back(outra);
    return v;
}

// The issued cheques, used like recebidos() by both SetUp and the expected lists. Accounts 2 and 3
// each hold pending and cleared cheques, and due dates do not follow the numbers, so an order by
// number alone would not match.
std::vector<Emitido> emitidos() {
    std::vector<Emitido> v = {
        {1, 2, 20, 901, dia(3, 1), dia(4, 10), 500.00},
        {2, 2, 21, 902, dia(3, 2), dia(4, 5), 120.30, dia(4, 7)},
        {3, 3, 20, 903, dia(3, 3), dia(4, 1), 80.00},
        {4, 3, 21, 904, dia(3, 4), dia(3, 20), 999.00, dia(3, 30)},
        {5, 2, 20, 905, dia(3, 5), dia(3, 25), 45.67, dia(4, 9)},
        {6, 2, 21, 906, dia(3, 6), dia(4, 20), 10.00},
    };
    // Cheque 1 again under company 2, told apart by its amount. The grouped test looks for 888.88
    // in the text and expects not to find it.
    Emitido outra = v.front();
    outra.empresa = 2;
    outra.valor = 888.88;
    v.push_back(outra);
    return v;
}

// The three ways the received cheques are laid out besides the plain list.
enum class Agrupado { Nenhum, Cliente, Conta, Fornecedor };

// The detail line of a received cheque in each layout, with the holder or the reference.
QRegularExpression linha_recebido(const Recebido& c, Agrupado a, bool titular) {
    // One column serves both texts: the print option puts either the holder or the sale's
    // reference there, and its place in the line stays the same.
    const QString pessoa = titular ? c.titular : c.referencia();
    const QString numero = QString::number(c.numero);
    const QString banco = QString::number(c.banco);
    const QString cheque = QString::number(c.numero_cheque);
    switch (a) {
        // The plain list is the widest layout, with 13 fields. It alone carries the agency and the
        // account number.
        case Agrupado::Nenhum:
            return linha_impressa(
                {numero, banco, kBancos.at(c.banco), c.agencia(), c.numero_conta(), cheque,
                 data_impressa(c.emissao), data_impressa(c.vencimento), QString::number(c.cliente),
                 c.nome, pessoa, c.status, reais(c.valor)},
                true);
        // The customer's code and name are left out of the line because they head the group; the
        // bank's name is still printed.
        case Agrupado::Cliente:
            return linha_impressa(
                {numero, banco, kBancos.at(c.banco), cheque, data_impressa(c.emissao),
                 data_impressa(c.vencimento), pessoa, c.status, reais(c.valor)},
                true);
        // Covers the account and the supplier layouts, whose detail lines are alike: the customer
        // comes back into the line and the bank is reduced to its code.
        default:
            return linha_impressa(
                {numero, banco, cheque, data_impressa(c.emissao), data_impressa(c.vencimento),
                 QString::number(c.cliente), c.nome, pessoa, c.status, reais(c.valor)},
                true);
    }
}

// The detail line of an issued cheque, with its reference or its observation.
QRegularExpression linha_emitido(const Emitido& e, bool referencia) {
    // Fields in printed order from left to right. The account is missing because it heads the
    // group, and the status is missing because the clearing date stands for it.
    QStringList campos{QString::number(e.numero),
                       QString::number(e.numero_cheque),
                       data_impressa(e.emissao),
                       data_impressa(e.vencimento),
                       QString::number(e.fornecedor),
                       kFornecedores.at(e.fornecedor),
                       referencia ? e.referencia() : e.observacao()};
    // A pending cheque leaves its clearing column blank, and a blank column yields no text to
    // match. Cheque 1 therefore goes from "DUPLICATA 1" straight to its amount, while cheque 2 has
    // "07/04/2025" in between.
    if (e.baixa.isValid()) {
        campos << data_impressa(e.baixa);
    }
    campos << reais(e.valor);
    return linha_impressa(campos, true);
}

// The closing line of both reports: count, label and sum. Since it depends on each cheque listed,
// it also betrays one that should not be there, even where its own line is not looked for.
QRegularExpression resumo(int n, double total) {
    return linha_impressa({QString::number(n), QStringLiteral("Cheques"),
                           QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(total)},
                          true);
}

// The fixture adds the cheques and the records they cite to what LancamentosTest prepares, and
// offers the helpers that work out the expected lists and read the windows' boxes.
class ChequesTest : public LancamentosTest {
protected:
    void SetUp() override {
        LancamentosTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so control
        // comes back here. Without this test the inserts would run against a fixture that is not
        // ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The value that marks a person as customer or supplier in the TIPO_ columns. The person
        // with code 13 gets "1" instead, and the customer field refuses that person for it.
        const QString sim = QStringLiteral("2");
        pessoa(10, kMaria, {{"TIPO_CLIENTE", sim}});
        pessoa(11, kAntonio, {{"TIPO_CLIENTE", sim}});
        pessoa(12, kBeatriz, {{"TIPO_CLIENTE", sim}});
        pessoa(13, QStringLiteral("CARLOS SEM CADASTRO"), {{"TIPO_CLIENTE", QStringLiteral("1")}});
        // Suppliers are people too and share the same code range, which is why their codes start
        // at 20, clear of customers 10 to 13.
        for (const auto& [codigo, nome] : kFornecedores) {
            pessoa(codigo, nome, {{"TIPO_FORNECEDOR", sim}});
        }
        for (const auto& [codigo, nome] : kBancos) {
            insere("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (:C, :N)",
                   {{"C", codigo}, {"N", nome}});
        }
        // Accounts are written for company 1 only. The type comes from kTiposConta and decides
        // which accounts the issued report takes: 1 is cash and refused, 3 is an investment
        // account and accepted.
        for (const auto& [codigo, descricao] : kContas) {
            insere(
                "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES "
                "(1, :C, :D, :T, 0)",
                {{"C", codigo}, {"D", descricao}, {"T", kTiposConta.at(codigo)}});
        }
        // Turns a date not set into an empty value, so that the column holds no date at all
        // instead of an invalid one. Used for the events of a received cheque and for the clearing
        // date of an issued one.
        const auto data = [](const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); };
        // Cheques go in after the people, banks and accounts, so the codes they cite already
        // exist. The company 2 row is inserted too.
        for (const Recebido& c : recebidos()) {
            insere(
                R"sql(INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, NOME_CLIENTE, CNPJ_CPF_CLIENTE,
  BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, REFERENCIA, TITULAR, STATUS, CONTA,
  FORNECEDOR, DATA_CHEQUE_REPASSADO, DATA_CHEQUE_DEPOSITADO, DATA_DEPOSITO_LIBERADO, DATA_CHEQUE_DEVOLVIDO)
  VALUES (:E, :N, :CL, :NO, :DOC, :BA, :AG, :NC, :CH, :EM, :VE, :VA, :RE, :TI, :ST, :CO, :FO, :R1, :R2, :R3, :R4))sql",
                {{"E", c.empresa},
                 {"N", c.numero},
                 {"CL", c.cliente},
                 {"NO", c.nome},
                 {"DOC", c.cnpj},
                 {"BA", c.banco},
                 {"AG", c.agencia()},
                 {"NC", c.numero_conta()},
                 {"CH", c.numero_cheque},
                 {"EM", c.emissao},
                 {"VE", c.vencimento},
                 {"VA", c.valor},
                 {"RE", c.referencia()},
                 {"TI", c.titular},
                 {"ST", c.status},
                 {"CO", c.conta},
                 {"FO", c.fornecedor ? db::Value(c.fornecedor) : db::Value()},
                 {"R1", data(c.repasse)},
                 {"R2", data(c.deposito)},
                 {"R3", data(c.liberado)},
                 {"R4", data(c.devolvido)}});
        }
        // The status bound here is derived from the clearing date, so the two columns agree
        // whichever of them the report's condition reads.
        for (const Emitido& c : emitidos()) {
            insere(
                R"sql(INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, FORNECEDOR, NUMERO_CHEQUE, EMISSAO,
  VENCIMENTO, VALOR, OBSERVACAO, REFERENCIA, DATA_BAIXA, STATUS)
  VALUES (:E, :N, :CO, :FO, :CH, :EM, :VE, :VA, :OB, :RE, :BX, :ST))sql",
                {{"E", c.empresa},
                 {"N", c.numero},
                 {"CO", c.conta},
                 {"FO", c.fornecedor},
                 {"CH", c.numero_cheque},
                 {"EM", c.emissao},
                 {"VE", c.vencimento},
                 {"VA", c.valor},
                 {"OB", c.observacao()},
                 {"RE", c.referencia()},
                 {"BX", data(c.baixa)},
                 {"ST", c.status()}});
        }
    }

    // The received cheques of company 1 that pass, in the order of the plain list by name:
    // name, customer, due date (issue date when the list chose it), number.
    static std::vector<Recebido> passam(const std::function<bool(const Recebido&)>& passa,
                                        bool por_emissao = false) {
        // Works out the expected cheques from the table rather than from the database, so the
        // report's own query is not used to check itself.
        std::vector<Recebido> v;
        for (const Recebido& c : recebidos()) {
            // An empty function stands for no condition, which is how passam({}) returns the 8
            // cheques of company 1. The test for it must come before the call, since calling an
            // empty std::function throws.
            if (c.empresa == 1 && (!passa || passa(c))) {
                v.push_back(c);
            }
        }
        // By due date the full order is 7, 3, 5, 8, 4, 2, 1, 6: customers 11, 12 and 10 by name,
        // then the date. By issue date it becomes 3, 7, 4, 5, 8, 1, 2, 6. The conditional picks
        // between two fields of the same type, so it stays an lvalue that std::tie can bind.
        std::sort(v.begin(), v.end(), [por_emissao](const Recebido& a, const Recebido& b) {
            return std::tie(a.nome, a.cliente, por_emissao ? a.emissao : a.vencimento, a.numero) <
                   std::tie(b.nome, b.cliente, por_emissao ? b.emissao : b.vencimento, b.numero);
        });
        return v;
    }

    // The plain list of `v`, holders shown, and its summary.
    static std::vector<QRegularExpression> lista(const std::vector<Recebido>& v,
                                                 bool titular = true) {
        // Keeps the order of `v`, so the caller must pass the cheques already sorted as printed,
        // as passam returns them. The unfiltered list ends with the summary of 8 cheques and
        // 2604.91.
        std::vector<QRegularExpression> esperado;
        double total = 0;
        for (const Recebido& c : v) {
            esperado.push_back(linha_recebido(c, Agrupado::Nenhum, titular));
            total += c.valor;
        }
        esperado.push_back(resumo(static_cast<int>(v.size()), total));
        return esperado;
    }

    // Chooses an entry by its position, counted from zero, as a user's choice in the list would.
    // The entry must already exist: some lists gain an entry only after a box is ticked.
    static void escolhe(Driver& d, const char* lista, int indice) {
        d.controle<QComboBox>(QLatin1String(lista))->setCurrentIndex(indice);
    }
    // Returns the texts of a list in their order, so a comparison catches a missing entry, an
    // extra one and a changed order alike.
    static QStringList itens(Driver& d, const char* lista) {
        QStringList r;
        auto* c = d.controle<QComboBox>(QLatin1String(lista));
        for (int i = 0; i < c->count(); ++i) {
            r << c->itemText(i);
        }
        return r;
    }
    // Reads the tick itself, whether or not the box is visible. The tests need this to see that a
    // hidden supplier filter has also lost its tick.
    static bool marcada(Driver& d, const char* caixa) {
        return d.controle<QCheckBox>(QLatin1String(caixa))->isChecked();
    }
};

// "Limpar": every status under the title "(Todos)", the plain landscape list by name with the
// holders, its count of cheques and their sum; the other company's cheque stays out.
TEST_F(ChequesTest, ReceivedAfterLimparListsEveryStatus) {
    // The window is read as it opens, before anything is clicked, so what follows are its starting
    // values.
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    // The first date box holds the focus at the start; the statement test uses the same fact to
    // recognise an untouched window.
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
    for (const char* caixa :
         {"cblistar_todos", "cblistar_titular", "cbagrupar_nenhum", "cbordem_alfabetica"}) {
        EXPECT_TRUE(marcada(d, caixa)) << caixa;
    }
    // The supplier filter appears only with the listing of cheques passed on, so it must be hidden
    // while all are listed.
    EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltrar_fornecedor")));
    // Only two date kinds are offered here; the third belongs to a listing box with an event of
    // its own.
    EXPECT_EQ(itens(d, "cbfiltro"),
              (QStringList{QStringLiteral("Emissão"), QStringLiteral("Vencimento")}));
    // Index -1 means that no date kind is chosen until the date filter or a listing box sets one.
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentIndex(), -1);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório dos Cheques Recebidos (Todos)")))
        << texto.toStdString();
    // The closing parenthesis matters: it limits the search to the title, since the status column
    // prints "Pendente" without it.
    EXPECT_FALSE(texto.contains(QStringLiteral("Pendentes)")));
    // The heading line of the widest layout, in the same column order as the plain case of
    // linha_recebido, with the holder's column because cblistar_titular is ticked.
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Número"), QStringLiteral("Banco"), QStringLiteral("Nome do Banco"),
         QStringLiteral("Agência"), QStringLiteral("Nº Conta"), QStringLiteral("Nº Cheque"),
         QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Cliente"),
         QStringLiteral("Nome do Cliente"), QStringLiteral("Nome do Títular"),
         QStringLiteral("Status"), QStringLiteral("Valor")},
        true)));
    confere(texto, lista(passam({})));
    // The amount exists only in company 2's copy of cheque 1, so finding it would mean the company
    // condition was lost.
    EXPECT_FALSE(texto.contains(reais(999.99)));
}

// Each listing box: its title, its status alone, the third date kind it offers, and the
// supplier shown only for the cheques passed on; another box hides and unticks it.
TEST_F(ChequesTest, EachListingBoxKeepsItsStatus) {
    struct Caso {
        // Name of the listing box to click; it also labels the case in a failure.
        const char* caixa;
        const char* titulo;
        const char* status;  // none: all
        // The date kind that the box adds after issue and due date; null when the status has no
        // event date to offer.
        const char* terceira;
    };
    // One window goes through the cases in this order, so each click must also undo the one
    // before. "cblistar_todos" stands last because it is ticked when the window opens: by then
    // another box has taken its place and the click ticks it again.
    const Caso casos[] = {
        {"cblistar_pendentes", "(Pendentes)", "Pendente", nullptr},
        {"cblistar_repassados", "(Repassados ao Fornecedor)", "Repassado", "Data Repasse"},
        {"cblistar_depositados_pendente", "(Depósito Pendente)", "Depósito Pendente",
         "Data Depósito"},
        {"cblistar_depositados_liberado", "(Depósito Liberado)", "Depósito Liberado",
         "Data Liberação"},
        {"cblistar_sem_fundo", "(Cheques s/ Fundo)", "Cheque s/ Fundo", nullptr},
        {"cblistar_devolvidos", "(Cheques Devolvidos ao Cliente)", "Devolvido", "Data Devolução"},
        {"cblistar_todos", "(Todos)", nullptr, nullptr},
    };
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QLatin1String(c.caixa));
        for (const Caso& outro : casos) {
            // Compares addresses, so exactly the element being tested must be ticked and the other
            // six not. Both loops run by reference for this; a copy would have another address and
            // the comparison would fail.
            EXPECT_EQ(marcada(d, outro.caixa), &outro == &c) << outro.caixa;
        }
        // The expected list is rebuilt for each box, so an entry left over from the previous box
        // would show as an extra one.
        QStringList tipos{QStringLiteral("Emissão"), QStringLiteral("Vencimento")};
        if (c.terceira) {
            tipos << QString::fromUtf8(c.terceira);
        }
        EXPECT_EQ(itens(d, "cbfiltro"), tipos);
        // Clicking a listing box leaves "Vencimento" chosen, although the window opened with
        // nothing chosen. The date filter itself is still unticked, so the choice does not narrow
        // the list.
        EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentText(),
                  QStringLiteral("Vencimento"));
        // string_view is used to compare the characters; comparing the two pointers would only
        // tell whether they share storage.
        const bool repassados = std::string_view(c.caixa) == "cblistar_repassados";
        EXPECT_EQ(d.visivel(QStringLiteral("cbfiltrar_fornecedor")), repassados);
        EXPECT_EQ(marcada(d, "cbfiltrar_fornecedor"), false);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório dos Cheques Recebidos ") +
                                   QString::fromUtf8(c.titulo)))
            << texto.toStdString();
        // Read as UTF-8 because texts such as "Depósito Pendente" hold accented letters, which a
        // Latin-1 reading would garble. An empty status means no condition.
        const QString status = c.status ? QString::fromUtf8(c.status) : QString();
        // "Pendente" leaves cheques 8 and 1, "Repassado" 7 and 2, and the remaining statuses one
        // cheque each. The summary then proves that no cheque of another status slipped in.
        confere(texto, lista(passam([&](const Recebido& r) {
                    return status.isEmpty() || r.status == status;
                })));
    }
    // The supplier ticked goes with the cheques passed on: another box ticked, or theirs
    // unticked, hides and unticks it.
    for (const char* outra : {"cblistar_pendentes", "cblistar_repassados"}) {
        SCOPED_TRACE(outra);
        // Each round starts by ticking the box that brings the supplier filter into view; only
        // then can the filter be ticked and its field appear.
        d.clica(QStringLiteral("cblistar_repassados"));
        d.clica(QStringLiteral("cbfiltrar_fornecedor"));
        EXPECT_TRUE(d.visivel(QStringLiteral("edtfornecedor")));
        // In the second round this is the same box again, so the click unticks it, and the
        // supplier filter must go just as when another box takes over.
        d.clica(QLatin1String(outra));
        EXPECT_FALSE(d.visivel(QStringLiteral("cbfiltrar_fornecedor")));
        EXPECT_FALSE(marcada(d, "cbfiltrar_fornecedor"));
        EXPECT_FALSE(d.visivel(QStringLiteral("edtfornecedor")));
    }
    // The second round ended by unticking the only ticked box, so no listing box is ticked from
    // here on.
    EXPECT_FALSE(marcada(d, "cblistar_repassados"));
    // No box ticked: every status, as "Todos os Cheques".
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório dos Cheques Recebidos (Todos)")));
    confere(texto, lista(passam({})));
}

// The dates: issue, due and the event of the listing box, each in its line of the band; the
// event's date left chosen after its box is unticked filters nothing.
TEST_F(ChequesTest, DatesFilterByTheKindChosen) {
    // One date filter: the box to tick first, the kind chosen, the typed range, the label expected
    // in the band and the field of the cheque that the range applies to.
    struct Caso {
        const char* caixa;  // nullptr: "Limpar" alone
        // Position in cbfiltro: 0 issue, 1 due date, 2 the event of the ticked listing box.
        // Position 0 also changes the order of the printed list.
        int tipo;
        const char* de;
        const char* ate;
        const char* rotulo;
        // Picks the date that the expected list is filtered by. The status needs no condition of
        // its own, because each range is chosen to leave out other cheques with the same event.
        std::function<QDate(const Recebido&)> data;
    };
    // The ranges touch their ends on purpose. Issue from 2 to 5 March takes cheques 2 to 5, both
    // ends included, and due from 5 to 15 April takes 2, 1, 8 and 6. The deposit range of 14 to 16
    // March takes cheque 3 but not 4, which was deposited on the 10th and has since been released.
    const Caso casos[] = {
        {nullptr, 0, "02/03/2025", "05/03/2025", "Emissão ==>",
         [](const Recebido& c) { return c.emissao; }},
        {nullptr, 1, "05/04/2025", "15/04/2025", "Vencimento ==>",
         [](const Recebido& c) { return c.vencimento; }},
        {"cblistar_repassados", 2, "01/03/2025", "21/03/2025", "Data Repasse ==>",
         [](const Recebido& c) { return c.repasse; }},
        {"cblistar_depositados_pendente", 2, "14/03/2025", "16/03/2025", "Data Depósito ==>",
         [](const Recebido& c) { return c.deposito; }},
        {"cblistar_depositados_liberado", 2, "01/03/2025", "31/03/2025", "Dep. Liberado ==>",
         [](const Recebido& c) { return c.liberado; }},
        {"cblistar_devolvidos", 2, "01/03/2025", "31/03/2025", "Data Devolução ==>",
         [](const Recebido& c) { return c.devolvido; }},
    };
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        d.clica(QStringLiteral("btnlimpar"));
        // The listing box goes before the date kind: it supplies the third entry of the list, and
        // index 2 would select nothing while only two entries exist.
        if (c.caixa) {
            d.clica(QLatin1String(c.caixa));
        }
        // The date filter is ticked before its list and fields are used, in the order a user meets
        // them.
        d.clica(QStringLiteral("cbfiltrar_data"));
        escolhe(d, "cbfiltro", c.tipo);
        d.digita(QStringLiteral("edtdata_inicial"), QLatin1String(c.de));
        d.digita(QStringLiteral("edtdata_final"), QLatin1String(c.ate));
        const QDate de = QDate::fromString(QLatin1String(c.de), QStringLiteral("dd/MM/yyyy"));
        const QDate ate = QDate::fromString(QLatin1String(c.ate), QStringLiteral("dd/MM/yyyy"));
        // For the issue case the sort by issue date shows: customer 12's cheques print as 4, 5,
        // while by due date they would be 5, 4.
        const auto v = passam(
            [&](const Recebido& r) {
                // A cheque whose event has not happened has an invalid date and is dropped before
                // any comparison with the range.
                const QDate x = c.data(r);
                return x.isValid() && x >= de && x <= ate;
            },
            c.tipo == 0);
        // With nothing expected the comparison would prove little, so the case stops here if a
        // change to the table empties its range.
        ASSERT_FALSE(v.empty());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            banda_filtro({QString::fromUtf8(c.rotulo),
                          QLatin1String(c.de) + QStringLiteral(" à ") + QLatin1String(c.ate)})))
            << texto.toStdString();
        // The range must also leave something out; otherwise a report that ignored the dates would
        // match as well.
        EXPECT_LT(v.size(), passam({}).size());
        confere(texto, lista(v));
    }
    // "Data Repasse" still chosen with its box unticked: no date condition and no line.
    d.clica(QStringLiteral("btnlimpar"));
    // Sets up a leftover choice: the repasse date is chosen and filled while its listing box is
    // ticked, then the box is unticked.
    d.clica(QStringLiteral("cblistar_repassados"));
    d.clica(QStringLiteral("cbfiltrar_data"));
    escolhe(d, "cbfiltro", 2);
    // A range five years before the cheques. Were it still applied, the report would have nothing
    // to print, so the full list below shows that it is not.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("02/01/2020"));
    // The second click unticks the listing box and leaves the date filter ticked, which is the
    // state under test.
    d.clica(QStringLiteral("cblistar_repassados"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // The band must not announce a date condition that was not applied to the list.
    EXPECT_FALSE(texto.contains(QStringLiteral("Data Repasse")));
    confere(texto, lista(passam({})));
}

// The customer by code or by a part of the name on the cheque, the holder likewise: quotes and
// the LIKE signs taken as typed; the band says what was typed.
TEST_F(ChequesTest, CustomerHolderAndNumberChooseTheirCheques) {
    struct Caso {
        // Ticks and fills the filter in the window. Inside these functions a call to escolhe(d,
        // ...) still means the fixture's helper that picks a list entry.
        std::function<void(Driver&)> escolhe;
        // The texts of the band's line in order: label, then code where there is one, then the
        // description after a dash.
        QStringList banda;
        std::function<bool(const Recebido&)> passa;  // none: no cheque
    };
    const Caso casos[] = {
        {[](Driver& d) {
             // By code: customer 12 has cheques 4, 5 and 8, and the band adds the name that
             // belongs to the code.
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
         },
         {QStringLiteral("Cliente ==>"), QStringLiteral("12"), QStringLiteral("- ") + kBeatriz},
         [](const Recebido& c) { return c.cliente == 12; }},
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             // Entry 1 searches by name instead of code. "silva" is typed in lower case and
             // matched as "SILVA", which gives customer 10's cheques 1, 2 and 6 and leaves
             // customer 11 out.
             escolhe(d, "cbfiltro_cliente", 1);
             d.digita(QStringLiteral("edtnome_cliente"), QStringLiteral("silva"));
         },
         {QStringLiteral("Cliente ==>"), QStringLiteral("- SILVA")},
         [](const Recebido& c) { return c.nome.contains(QStringLiteral("SILVA")); }},
        {[](Driver& d) {
             // The apostrophe must reach the search as an ordinary character, and the accented
             // letter must survive too. Two cheques of different customers match, 2 and 7, so the
             // filter is seen to go by holder.
             d.clica(QStringLiteral("cbfiltrar_titular"));
             d.digita(QStringLiteral("edttitular"), QStringLiteral("D'ÁVILA"));
         },
         {QStringLiteral("Titular ==>"), QStringLiteral("- D'ÁVILA")},
         [](const Recebido& c) { return c.titular.contains(QStringLiteral("D'ÁVILA")); }},
        {[](Driver& d) {
             // The underscore is a real character in the holder of cheque 5, the one match
             // expected. Read as a LIKE sign it would also match a blank and bring in cheque 3.
             d.clica(QStringLiteral("cbfiltrar_titular"));
             d.digita(QStringLiteral("edttitular"), QStringLiteral("O_S"));
         },
         {QStringLiteral("Titular ==>"), QStringLiteral("- O_S")},
         [](const Recebido& c) { return c.titular.contains(QStringLiteral("O_S")); }},
        // Neither "_" nor "%" stands for other characters: "O_S" is not "ANTONIO SILVEIRA"'s
        // "O S" above, and no holder holds "A%S".
        {[](Driver& d) {
             // Read as a LIKE sign the percent would match several holders. Taken as typed it
             // matches none, so this case expects the message instead of a list.
             d.clica(QStringLiteral("cbfiltrar_titular"));
             d.digita(QStringLiteral("edttitular"), QStringLiteral("A%S"));
         },
         {},
         {}},
        {[](Driver& d) {
             // Typed as bare digits and shown formatted in the band. The number belongs to
             // customer 11, whose cheques are 3 and 7.
             d.clica(QStringLiteral("cbfiltrar_cnpj_cpf_cliente"));
             d.digita(QStringLiteral("edtcnpj_cpf_cliente"), QStringLiteral("11222333000181"));
         },
         {QStringLiteral("CNPJ / CPF ==>"), QStringLiteral("- 11.222.333/0001-81")},
         [](const Recebido& c) { return c.cliente == 11; }},
        {[](Driver& d) {
             // The bank the cheque is drawn on: 237 gives cheques 2, 5 and 8, spread over two
             // customers.
             d.clica(QStringLiteral("cbfiltrar_banco"));
             d.digita(QStringLiteral("edtbanco"), QStringLiteral("237"));
         },
         {QStringLiteral("Banco ==>"), QStringLiteral("237"), QStringLiteral("- BRADESCO")},
         [](const Recebido& c) { return c.banco == 237; }},
        {[](Driver& d) {
             // The company's own account, not the account number printed on the cheque: account 3
             // gives cheques 5 and 6.
             d.clica(QStringLiteral("cbfiltrar_conta"));
             d.digita(QStringLiteral("edtconta"), QStringLiteral("3"));
         },
         {QStringLiteral("Conta ==>"), QStringLiteral("3"), QStringLiteral("- ALFA APLICACAO")},
         [](const Recebido& c) { return c.conta == 3; }},
        {[](Driver& d) {
             // The listing of cheques passed on comes first because it brings the supplier filter
             // into view. Of its two cheques, only 7 went to supplier 21.
             d.clica(QStringLiteral("cblistar_repassados"));
             d.clica(QStringLiteral("cbfiltrar_fornecedor"));
             d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("21"));
         },
         {QStringLiteral("Fornecedor ==>"), QStringLiteral("21"),
          QStringLiteral("- ALFA FORNECEDOR")},
         [](const Recebido& c) { return c.fornecedor == 21; }},
    };
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banda.join(u' ').toStdString());
        d.clica(QStringLiteral("btnlimpar"));
        c.escolhe(d);
        // Moves the focus off the field just filled, so that whatever it does on leaving, such as
        // looking up the name of a code, is done before the report is asked for.
        d.foca(QStringLiteral("cbfiltrar_data"));
        if (!c.passa) {
            // comJanelas returns the windows that opened during the click; an empty list means no
            // preview appeared.
            EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                       "Informação: Não existem dados a serem exibidos no "
                                       "relatório. Verifique a sua seleção...")});
            continue;
        }
        const auto v = passam(c.passa);
        // The next two conditions guard the case itself: the filter must keep at least one cheque
        // and drop at least one, or the comparison would say nothing about it.
        ASSERT_FALSE(v.empty());
        ASSERT_LT(v.size(), passam({}).size());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(banda_filtro(c.banda))) << texto.toStdString();
        confere(texto, lista(v));
    }
}

// Several filters: each its line of the band in the order of the rows, the holder's and the
// number's right after the customer's.
TEST_F(ChequesTest, BandLinesFollowTheRows) {
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    // No date kind is picked after the tick, yet the band is expected to say "Vencimento": ticking
    // the filter chooses it. The range covers each due date in the table, from 1 April to 1 May,
    // so it adds a line to the band without removing a cheque.
    d.clica(QStringLiteral("cbfiltrar_data"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/05/2025"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("10"));
    d.clica(QStringLiteral("cbfiltrar_titular"));
    d.digita(QStringLiteral("edttitular"), QStringLiteral("MARIA"));
    d.clica(QStringLiteral("cbfiltrar_cnpj_cpf_cliente"));
    d.digita(QStringLiteral("edtcnpj_cpf_cliente"), QStringLiteral("12345678909"));
    d.clica(QStringLiteral("cbfiltrar_banco"));
    d.digita(QStringLiteral("edtbanco"), QStringLiteral("1"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // The filters narrow step by step: customer 10 has cheques 1, 2 and 6, the holder leaves 1 and
    // 6, and bank 1 leaves cheque 1 alone. The band's lines are listed in the order of the rows in
    // the window.
    confere(texto,
            {banda_filtro(
                 {QStringLiteral("Vencimento ==>"), QStringLiteral("01/03/2025 à 31/05/2025")}),
             linha_impressa({QStringLiteral("Cliente ==>"), QStringLiteral("10"),
                             QStringLiteral("- ") + kMaria},
                            true),
             linha_impressa({QStringLiteral("Titular ==>"), QStringLiteral("- MARIA")}, true),
             linha_impressa({QStringLiteral("CNPJ / CPF ==>"), QStringLiteral("- 123.456.789-09")},
                            true),
             linha_impressa({QStringLiteral("Banco ==>"), QStringLiteral("1"),
                             QStringLiteral("- BANCO DO BRASIL")},
                            true)});
    // The same text is compared a second time, now for the list itself: one cheque and a summary
    // of 150.00.
    confere(texto, lista(passam([](const Recebido& c) { return c.numero == 1; })));
}

// The CNPJ/CPF: 11 or 14 digits shown formatted on leaving; a wrong one said in the plain box,
// the focus kept, and "Filtrar" refused the same way.
TEST_F(ChequesTest, CnpjCpfIsCheckedAndFormatted) {
    struct Caso {
        const char* digitado;
        // The text the field must show after it is left, or null when the number is refused and
        // the typed digits must stay as they were.
        const char* mostrado;  // nullptr: refused
    };
    // The two refusals fail for different reasons. 12345678900 has the right length, but its last
    // check digit should be 9, as in the first case; 1122233300018 has 13 digits, which is neither
    // length allowed.
    const Caso casos[] = {
        {"12345678909", "123.456.789-09"},
        {"11222333000181", "11.222.333/0001-81"},
        {"12345678900", nullptr},
        {"1122233300018", nullptr},
    };
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_cnpj_cpf_cliente"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf_cliente"));
    // Letters and punctuation are dropped while typing, so "1a.2" leaves "12". The separators
    // appear only later, when the field formats a complete number.
    d.digita(QStringLiteral("edtcnpj_cpf_cliente"), QStringLiteral("1a.2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf_cliente")), QStringLiteral("12"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.digita(QStringLiteral("edtcnpj_cpf_cliente"), QLatin1String(c.digitado));
        // Leaving the field is what triggers the check and the formatting, so the focus must move
        // before the result is read.
        d.foca(QStringLiteral("cbfiltrar_banco"));
        // An accepted number lets the focus go where it was sent; a refused one pulls it back to
        // the field.
        if (c.mostrado) {
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf_cliente")), QLatin1String(c.mostrado));
            EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_banco"));
            continue;
        }
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Informação: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf_cliente"));
        // The digits stay unformatted and unerased, so the user can correct them.
        EXPECT_EQ(d.texto(QStringLiteral("edtcnpj_cpf_cliente")), QLatin1String(c.digitado));
        // Asking for the report with the wrong number still in the field must not get round the
        // check: the message is the same, the focus stays and no window opens.
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Informação: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtcnpj_cpf_cliente"));
    }
}

// A ticked filter left empty stops "Filtrar" on its field with its message.
TEST_F(ChequesTest, ReceivedRefusesEmptyFilters) {
    // Each case pairs the steps that leave a ticked filter empty with the field that must take the
    // focus and the message to expect. The later cases tick two filters to show which one is
    // reported first.
    const std::vector<std::pair<std::function<void(Driver&)>, Recusa>> casos = {
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_data")); },
         {"", "edtdata_inicial", "Data Inicial não Informado ou Inválido. Verifique..."}},
        {[](Driver& d) {
             // With the first date filled the check moves on to the second one, which shows that
             // the two are checked in turn.
             d.clica(QStringLiteral("cbfiltrar_data"));
             d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
         },
         {"", "edtdata_final", "Data Final não Informado ou Inválido. Verifique..."}},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_cliente")); },
         {"", "edtcliente", "Cliente não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             escolhe(d, "cbfiltro_cliente", 1);
             // Three spaces count as empty, so a blank name is refused instead of searching for
             // spaces.
             d.digita(QStringLiteral("edtnome_cliente"), QStringLiteral("   "));
         },
         {"", "edtnome_cliente",
          "Nome do Cliente não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_titular")); },
         {"", "edttitular",
          "Nome do Títular do Cheque não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_cnpj_cpf_cliente")); },
         {"", "edtcnpj_cpf_cliente",
          "CNPJ / CPF do Cliente não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_banco")); },
         {"", "edtbanco", "Banco não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) { d.clica(QStringLiteral("cbfiltrar_conta")); },
         {"", "edtconta", "Conta não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) {
             // The supplier filter can be ticked only after its listing box has made it visible.
             d.clica(QStringLiteral("cblistar_repassados"));
             d.clica(QStringLiteral("cbfiltrar_fornecedor"));
         },
         {"", "edtfornecedor", "Fornecedor não Informado. Preencha o Campo para Continuar..."}},
        // The name, the holder and the number come before the bank, the account and the supplier.
        {[](Driver& d) {
             // The bank is ticked first, yet the holder is reported: the order of the checks
             // decides, not the order of the clicks.
             d.clica(QStringLiteral("cbfiltrar_banco"));
             d.clica(QStringLiteral("cbfiltrar_titular"));
         },
         {"", "edttitular",
          "Nome do Títular do Cheque não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) {
             // The same rule for the account: the customer's name is reported first. The name is
             // used here, since that is the check being placed before the account's.
             d.clica(QStringLiteral("cbfiltrar_conta"));
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             escolhe(d, "cbfiltro_cliente", 1);
         },
         {"", "edtnome_cliente",
          "Nome do Cliente não Informado. Preencha o Campo para Continuar..."}},
        {[](Driver& d) {
             // Both the supplier and the number are left empty, and the number is the one
             // reported.
             d.clica(QStringLiteral("cblistar_repassados"));
             d.clica(QStringLiteral("cbfiltrar_fornecedor"));
             d.clica(QStringLiteral("cbfiltrar_cnpj_cpf_cliente"));
         },
         {"", "edtcnpj_cpf_cliente",
          "CNPJ / CPF do Cliente não Informado. Preencha o Campo para Continuar..."}},
        // The period still comes first.
        {[](Driver& d) {
             // The holder is ticked first and would be reported if the dates were checked after
             // it.
             d.clica(QStringLiteral("cbfiltrar_titular"));
             d.clica(QStringLiteral("cbfiltrar_data"));
         },
         {"", "edtdata_inicial", "Data Inicial não Informado ou Inválido. Verifique..."}},
    };
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    for (const auto& [prepara, r] : casos) {
        SCOPED_TRACE(r.mensagem);
        // Clears the ticks of the case before; without it they would pile up, and an earlier empty
        // filter could be reported in place of the one meant.
        d.clica(QStringLiteral("btnlimpar"));
        prepara(d);
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // The list holds a single entry, so checking must stop at the first empty filter and not
        // go on to report the next one.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(r.campo));
    }
}

// The customer list: "Cadastro" shows the code and its button with the name read-only; "Nome"
// hides them and lets the name be typed; a person who is no customer is named and refused.
TEST_F(ChequesTest, CustomerListSwitchesBetweenCodeAndName) {
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    // The holder's and the number's rows come between the customer's and the bank's, for the
    // keys too.
    EXPECT_EQ(d.tabulaAte(QStringLiteral("cbfiltrar_cliente"), QStringLiteral("cbfiltrar_banco")),
              (QStringList{QStringLiteral("cbfiltrar_titular"),
                           QStringLiteral("cbfiltrar_cnpj_cpf_cliente"),
                           QStringLiteral("cbfiltrar_banco")}));
    // Ticking the filter shows its fields and moves the focus to the choice between code and name.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro_cliente"));
    // Tab goes from the code to the next row and skips the name: in this mode the name is visible
    // but disabled, so it cannot take the focus.
    EXPECT_EQ(d.tabulaAte(QStringLiteral("cbfiltro_cliente"), QStringLiteral("cbfiltrar_titular")),
              (QStringList{QStringLiteral("edtcliente"), QStringLiteral("cbfiltrar_titular")}));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro_cliente"))->currentText(),
              QStringLiteral("Cadastro"));
    for (const char* c : {"cbfiltro_cliente", "edtcliente", "sbcliente", "edtnome_cliente"}) {
        EXPECT_TRUE(d.visivel(QLatin1String(c))) << c;
    }
    EXPECT_FALSE(d.habilitado(QStringLiteral("edtnome_cliente")));
    // Code 13 exists as a person but is not marked as a customer. The message names the person,
    // and the field is emptied so that the refused code cannot be used.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("13"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: CARLOS SEM CADASTRO não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    // A valid code fills in the name when the field is left. The same name field is reused for
    // typing once the list is switched.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("11"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), kAntonio);
    // Switching to "Nome" hides the code with its button, enables the name and moves the focus
    // there, ready to type.
    escolhe(d, "cbfiltro_cliente", 1);
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
    EXPECT_FALSE(d.visivel(QStringLiteral("sbcliente")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("edtnome_cliente")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnome_cliente"));
    // Typed letters are turned into capitals in the field itself, which is why the band of the
    // earlier test shows "SILVA" for "silva".
    d.digita(QStringLiteral("edtnome_cliente"), QStringLiteral("souza"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("SOUZA"));
    // Clearing unticks the filter, hides its four controls and empties the name, even though the
    // list was left on the name choice.
    d.clica(QStringLiteral("btnlimpar"));
    for (const char* c : {"cbfiltro_cliente", "edtcliente", "sbcliente", "edtnome_cliente"}) {
        EXPECT_FALSE(d.visivel(QLatin1String(c))) << c;
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    EXPECT_FALSE(marcada(d, "cbfiltrar_cliente"));
}

// The groupings: each group headed by its code and name, closed by its count, "<name> ==>" and
// sum, the groups in the order of their code or their name, the key always first; the holder
// or the reference as the print option says.
TEST_F(ChequesTest, GroupedLayoutsSortByTheirKeyFirst) {
    struct Caso {
        const char* agrupa;
        Agrupado a;
        bool numerica;
        bool titular;
        // Gives the group a cheque belongs to: the code of its customer, account or supplier,
        // according to the layout.
        std::function<int(const Recebido&)> chave;
        // Gives the name for a group's code. It is used for the heading, the subtotal line and, in
        // alphabetical order, the sort key.
        std::function<QString(int)> nome;
    };
    const auto cliente = [](const Recebido& c) { return c.cliente; };
    const auto nome_cliente = [](int c) {
        // The last branch stands for code 12; received cheques use no customer besides these
        // three.
        return c == 10 ? kMaria : c == 11 ? kAntonio : kBeatriz;
    };
    const auto conta = [](const Recebido& c) { return c.conta; };
    const auto descricao = [](int c) { return kContas.at(c); };
    const auto fornecedor = [](const Recebido& c) { return c.fornecedor; };
    // Uses at(), which throws for a cheque without a supplier. That cannot arise here, because the
    // supplier layout is tested with the cheques passed on, and both of them have one.
    const auto nome_fornecedor = [](int c) { return kFornecedores.at(c); };
    // Each layout runs in both orders, with the holder in one and the reference in the other, so
    // both settings are seen in each layout without running the four combinations.
    const Caso casos[] = {
        {"cbagrupar_cliente", Agrupado::Cliente, true, true, cliente, nome_cliente},
        {"cbagrupar_cliente", Agrupado::Cliente, false, false, cliente, nome_cliente},
        {"cbagrupar_conta", Agrupado::Conta, true, false, conta, descricao},
        {"cbagrupar_conta", Agrupado::Conta, false, true, conta, descricao},
        {"cbagrupar_fornecedor", Agrupado::Fornecedor, true, true, fornecedor, nome_fornecedor},
        {"cbagrupar_fornecedor", Agrupado::Fornecedor, false, false, fornecedor, nome_fornecedor},
    };
    auto j = criaTela(kRecebido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agrupa) + (c.numerica ? " numerica" : " alfabetica"));
        d.clica(QStringLiteral("btnlimpar"));
        const bool repassados = c.a == Agrupado::Fornecedor;
        // Only cheques passed on have a supplier to be grouped by, so this layout is tested with
        // that listing, which must be ticked again after each clearing.
        if (repassados) {
            d.clica(QStringLiteral("cblistar_repassados"));
        }
        d.clica(QLatin1String(c.agrupa));
        d.clica(c.numerica ? QStringLiteral("cbordem_numerica")
                           : QStringLiteral("cbordem_alfabetica"));
        // The holder is the starting choice after clearing, so only the reference needs a click,
        // and that click must untick the holder.
        if (!c.titular) {
            d.clica(QStringLiteral("cblistar_referencia"));
            EXPECT_FALSE(marcada(d, "cblistar_titular"));
        }
        // The groups by code or by name, the cheques of each by due date and number.
        std::map<QString, std::vector<Recebido>> grupos;
        for (const Recebido& r :
             passam([&](const Recebido& r) { return !repassados || r.status == "Repassado"; })) {
            const int k = c.chave(r);
            // The map keeps the groups in order of its text key. Codes are padded to four digits
            // so that text order equals number order: "0002" comes before "0010", while "2" would
            // come after "10". By name, accounts 1, 2, 3 become 3, 1, 2.
            grupos[c.numerica ? QString::number(k).rightJustified(4, u'0') : c.nome(k)].push_back(
                r);
        }
        // At least two groups are needed for their order to be seen at all.
        ASSERT_GT(grupos.size(), 1u);
        std::vector<QRegularExpression> esperado;
        int n = 0;
        double total = 0;
        for (auto& [k, v] : grupos) {
            // passam sorts by customer name first, which is wrong inside a group that mixes
            // customers. Account 2 arrives as 3, 8, 4 and must print as 8, 4, 3, by due dates of
            // 12 April, 20 April and 1 May.
            std::sort(v.begin(), v.end(), [](const Recebido& a, const Recebido& b) {
                return std::tie(a.vencimento, a.numero) < std::tie(b.vencimento, b.numero);
            });
            // The code is read from a cheque because the map's key may be a name or a padded text.
            // A group exists only once a cheque was put in it, so front() is valid.
            const int codigo = c.chave(v.front());
            // For each group the expected lines follow the page: heading, details, subtotal.
            esperado.push_back(linha_impressa({QString::number(codigo), c.nome(codigo)}, true));
            double soma = 0;
            for (const Recebido& r : v) {
                esperado.push_back(linha_recebido(r, c.a, c.titular));
                soma += r.valor;
            }
            // Account 2, for instance, closes with "3 Cheques", its description followed by " ==>"
            // and 414.90.
            esperado.push_back(
                linha_impressa({QStringLiteral("%1 Cheques").arg(v.size()),
                                c.nome(codigo) + QStringLiteral(" ==>"), reais(soma)},
                               true));
            n += static_cast<int>(v.size());
            total += soma;
        }
        // The grand total is built from the subtotals: by account 1444.56, 414.90 and 745.45 make
        // the 2604.91 of the plain list.
        esperado.push_back(resumo(n, total));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(c.titular ? QStringLiteral("Nome do Títular")
                                             : QStringLiteral("Referência")));
        // The column heading must change along with the contents, so the heading of the other
        // choice must be absent.
        EXPECT_FALSE(texto.contains(c.titular ? QStringLiteral("Referência")
                                              : QStringLiteral("Nome do Títular")));
        confere(texto, esperado);
    }
}

// The issued cheques under each bank account: the defaults list the pending ones; the account
// first (by description or code), then the date of the kind chosen, the clearing date with none.
TEST_F(ChequesTest, IssuedChequesUnderTheirAccounts) {
    struct Caso {
        const char* nome;
        // The steps that bring the window from its cleared state to the case; empty for the
        // defaults.
        std::function<void(Driver&)> escolhe;
        const char* titulo;
        // Order of the accounts: true by code, which puts 2 before 3; false by description, which
        // puts 3 before 2.
        bool numerica;
        bool referencia;
        // Left empty when the case lists all of the company's cheques, and then not called.
        std::function<bool(const Emitido&)> passa;
        std::function<QDate(const Emitido&)> data;  // the order within an account
    };
    const auto baixa = [](const Emitido& c) { return c.baixa; };
    // In the default case three cheques are pending: 3 under account 3, then 1 and 6 under account
    // 2, 590.00 in all. The cases listing all reach 6 cheques and 1754.97.
    const Caso casos[] = {
        {"defaults", [](Driver&) {}, "Relatório dos Cheques Emitidos (Não Compensados)", false,
         true, [](const Emitido& c) { return !c.baixa.isValid(); }, baixa},
        {"all, no date kind",
         [](Driver& d) { d.clica(QStringLiteral("cblistar_todos")); },
         "Relatório dos Cheques Emitidos",
         false,
         true,
         {},
         baixa},
        {"cleared, by code, observation",
         [](Driver& d) {
             d.clica(QStringLiteral("cblistar_compensados"));
             d.clica(QStringLiteral("cbordem_numerica"));
             // In this window the reference is printed by default and has a single box, so the
             // click takes the tick off and the observation is printed instead.
             d.clica(QStringLiteral("cblistar_referencia"));
         },
         "Relatório dos Cheques Emitidos (Compensados)", true, false,
         [](const Emitido& c) { return c.baixa.isValid(); }, baixa},
        {"all by due date",
         [](Driver& d) {
             d.clica(QStringLiteral("cblistar_todos"));
             d.clica(QStringLiteral("cbfiltrar_data"));
             // The range covers each due date in the table. It is there for the order it brings:
             // account 3 prints cheque 4 before 3 by due date, but 3 before 4 by clearing date.
             d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2025"));
             d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/12/2025"));
         },
         "Relatório dos Cheques Emitidos",
         false,
         true,
         {},
         [](const Emitido& c) { return c.vencimento; }},
        {"supplier and account",
         [](Driver& d) {
             // Supplier 21 and account 2 together leave cheques 2 and 6. Cheque 6 is pending and
             // comes first; the two add up to 130.30.
             d.clica(QStringLiteral("cblistar_todos"));
             d.clica(QStringLiteral("cbfiltrar_fornecedor"));
             d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("21"));
             d.clica(QStringLiteral("cbfiltrar_conta"));
             d.digita(QStringLiteral("edtconta"), QStringLiteral("2"));
         },
         "Relatório dos Cheques Emitidos", false, true,
         [](const Emitido& c) { return c.fornecedor == 21 && c.conta == 2; }, baixa},
    };
    auto j = criaTela(kEmitido);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        c.escolhe(d);
        std::map<QString, std::vector<Emitido>> grupos;
        for (const Emitido& e : emitidos()) {
            // passam serves only received cheques, so the company condition and the optional
            // filter are applied here again.
            if (e.empresa == 1 && (!c.passa || c.passa(e))) {
                // The account codes have one digit each, so their plain text sorts as the numbers
                // do and needs no padding.
                grupos[c.numerica ? QString::number(e.conta) : kContas.at(e.conta)].push_back(e);
            }
        }
        ASSERT_FALSE(grupos.empty());
        std::vector<QRegularExpression> esperado;
        int n = 0;
        double total = 0;
        for (auto& [k, v] : grupos) {
            // Cheques not cleared have no clearing date: they come first.
            std::sort(v.begin(), v.end(), [&](const Emitido& a, const Emitido& b) {
                // The local `db` is the date of cheque b and hides the namespace of that name
                // inside this function.
                const QDate da = c.data(a);
                const QDate db = c.data(b);
                // The validity flag leads the comparison: false sorts before true, so pending
                // cheques come before cleared ones and then follow their number. Account 2 prints
                // 1, 6, 2, 5. std::tuple copies its values, which is needed because isValid()
                // returns a temporary that std::tie cannot bind.
                return std::tuple(da.isValid(), da, a.numero) <
                       std::tuple(db.isValid(), db, b.numero);
            });
            esperado.push_back(linha_impressa(
                {QString::number(v.front().conta), kContas.at(v.front().conta)}, true));
            double soma = 0;
            for (const Emitido& e : v) {
                esperado.push_back(linha_emitido(e, c.referencia));
                soma += e.valor;
            }
            esperado.push_back(
                linha_impressa({QStringLiteral("%1 Cheques").arg(v.size()),
                                kContas.at(v.front().conta) + QStringLiteral(" ==>"), reais(soma)},
                               true));
            n += static_cast<int>(v.size());
            total += soma;
        }
        esperado.push_back(resumo(n, total));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QString::fromUtf8(c.titulo)}, true)))
            << texto.toStdString();
        // Both restricted titles end in "Compensados)", so this catches a suffix left on the title
        // of the full list. The condition before it tells the two restricted titles from each
        // other.
        EXPECT_EQ(texto.contains(QStringLiteral("Compensados)")),
                  std::string_view(c.titulo).ends_with("Compensados)"));
        EXPECT_TRUE(texto.contains(c.referencia ? QStringLiteral("Referência")
                                                : QStringLiteral("Observação")));
        // The two print choices exclude each other, so the unused heading must be missing.
        EXPECT_FALSE(texto.contains(c.referencia ? QStringLiteral("Observação")
                                                 : QStringLiteral("Referência")));
        confere(texto, esperado);
        // Looks for the amount of company 2's cheque, which shares its number and account with
        // cheque 1 and would otherwise fall into the group of account 2.
        EXPECT_FALSE(texto.contains(reais(888.88)));
    }
}

// "Data Baixa" ticks "Cheques Compensados" and keeps the other two disabled until the list
// changes or "Limpar"; the clearing dates filter the cleared cheques.
TEST_F(ChequesTest, ClearingDateForcesClearedCheques) {
    auto j = criaTela(kEmitido);
    Driver d(j.get());
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentIndex(), -1);
    d.clica(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbfiltro"))->currentText(),
              QStringLiteral("Vencimento"));
    // Ticking the date filter alone chooses the due date and does not touch the listing, which
    // stays on the cheques not cleared.
    EXPECT_TRUE(marcada(d, "cblistar_nao_compensados"));
    // Entry 2 is the clearing date. Pending cheques have none, so the window moves the listing to
    // the cleared ones and locks the other two boxes.
    escolhe(d, "cbfiltro", 2);
    EXPECT_TRUE(marcada(d, "cblistar_compensados"));
    EXPECT_FALSE(marcada(d, "cblistar_nao_compensados"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_todos")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_nao_compensados")));
    // Back on the issue date the boxes can be used again, but the listing stays on the cleared
    // cheques: the earlier choice is not restored.
    escolhe(d, "cbfiltro", 0);
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_todos")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_nao_compensados")));
    EXPECT_TRUE(marcada(d, "cblistar_compensados"));
    EXPECT_FALSE(marcada(d, "cblistar_todos"));
    // Locks the boxes once more, so that clearing the window is tested from the locked state and
    // not only from the free one.
    escolhe(d, "cbfiltro", 2);
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_todos")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cblistar_nao_compensados")));
    // Clearing goes further than changing the date kind: it also brings back the starting choice
    // of cheques not cleared.
    EXPECT_TRUE(marcada(d, "cblistar_nao_compensados"));

    // The second half prints. Choosing the clearing date is enough to list the cleared cheques,
    // with no listing box clicked.
    d.clica(QStringLiteral("cbfiltrar_data"));
    escolhe(d, "cbfiltro", 2);
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/04/2025"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/04/2025"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório dos Cheques Emitidos (Compensados)")));
    EXPECT_TRUE(texto.contains(banda_filtro(
        {QStringLiteral("Data Baixa ==>"), QStringLiteral("01/04/2025 à 30/04/2025")})))
        << texto.toStdString();
    double soma = 0;
    std::vector<QRegularExpression> esperado;
    std::vector<Emitido> v;
    for (const Emitido& e : emitidos()) {
        // Both ends of April are included. Cheque 2 cleared on the 7th and cheque 5 on the 9th;
        // cheque 4 cleared on 30 March and stays out.
        if (e.empresa == 1 && e.baixa.isValid() && e.baixa >= dia(4, 1) && e.baixa <= dia(4, 30)) {
            v.push_back(e);
        }
    }
    // The clearing date alone settles the order because both cheques belong to account 2 and their
    // dates differ; with two accounts the account would have to come first.
    std::sort(v.begin(), v.end(),
              [](const Emitido& a, const Emitido& b) { return a.baixa < b.baixa; });
    // Fixes the number that the summary below states outright, so a change to the table that
    // alters it stops the test here.
    ASSERT_EQ(v.size(), 2u);
    for (const Emitido& e : v) {
        esperado.push_back(linha_emitido(e, true));
        soma += e.valor;
    }
    // Two cheques, 120.30 and 45.67, for a total of 165.97.
    esperado.push_back(resumo(2, soma));
    confere(texto, esperado);
}

// The account must be a bank account: a cash account typed is named in the two-line message and
// the field emptied; an investment account is taken.
TEST_F(ChequesTest, OnlyBankAccountsAreTaken) {
    auto j = criaTela(kEmitido);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_conta"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtconta"));
    // Account 1 exists but is of type "Caixa", so the refusal comes from its type and not from an
    // unknown code.
    d.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: A Conta CAIXA GERAL não é uma Conta Bancária.\nSomente é "
                               "possível utilizar Contas Bancárias (Conta Corrente e/ou "
                               "Aplicação Financeira). Verifique...")});
    // The code and the description are both emptied, so the refused account leaves nothing behind
    // for the report to use.
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QString());
    // The filter is still ticked over an empty field, so asking for the report now gives the
    // message for a missing account. Its wording differs from that of the received report, which
    // says only "Conta".
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Conta Bancária não Informado. Preencha o Campo para "
                               "Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtconta"));
    // Account 3 is an investment account, the second kind that the message allows.
    d.digita(QStringLiteral("edtconta"), QStringLiteral("3"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), kContas.at(3));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(
        texto.contains(banda_filtro({QStringLiteral("Conta Bancária ==>"), QStringLiteral("3"),
                                     QStringLiteral("- ALFA APLICACAO")})))
        << texto.toStdString();
    // The listing is still on the cheques not cleared. Of account 3's two cheques, 4 is cleared,
    // which leaves cheque 3 and a total of 80.00.
    confere(texto, {linha_impressa({QStringLiteral("3"), kContas.at(3)}, true), resumo(1, 80.00)});
}

// F4 in a code field opens its lookup and fills the field with the code answered (the
// customer lookup lists customers, the supplier's the four kinds of supplier); a cash account
// answered for the issued cheques is refused; F3 opens the registration and fills nothing.
TEST_F(ChequesTest, LookupKeysFillTheirFields) {
    struct Caso {
        // A reference to one of the two window names defined at the top, which outlive the cases.
        const QString& tela;
        // Boxes to click in this order before the field can be used; the received report's
        // supplier needs its listing box first.
        std::vector<const char*> caixas;
        const char* campo;
        int tecla;
        const char* aberta;
        // The code that the opened window answers. In the F3 case it is set as well, so that a
        // report that wrongly took the answer would show 20 in the field.
        int resposta;
        const char* descricao;  // the description field
        QString esperada;       // empty: both fields left empty
        // Null when no message is expected, which the test compares with an empty list.
        const char* mensagem = nullptr;
    };
    // The same cash account rule as for typing is met here through the lookup: code 1 is answered
    // for the issued report, refused with the full message, and both fields stay empty.
    const Caso casos[] = {
        {kRecebido,
         {"cbfiltrar_cliente"},
         "edtcliente",
         Qt::Key_F4,
         "frmcons_pessoa",
         12,
         "edtnome_cliente",
         kBeatriz},
        {kRecebido,
         {"cbfiltrar_banco"},
         "edtbanco",
         Qt::Key_F4,
         "frmcons_banco",
         237,
         "edtnome_banco",
         QStringLiteral("BRADESCO")},
        {kRecebido,
         {"cbfiltrar_conta"},
         "edtconta",
         Qt::Key_F4,
         "frmcons_conta",
         3,
         "edtdescricao_conta",
         kContas.at(3)},
        {kRecebido,
         {"cblistar_repassados", "cbfiltrar_fornecedor"},
         "edtfornecedor",
         Qt::Key_F4,
         "frmcons_pessoa",
         21,
         "edtnome_fornecedor",
         kFornecedores.at(21)},
        {kEmitido,
         {"cbfiltrar_fornecedor"},
         "edtfornecedor",
         Qt::Key_F4,
         "frmcons_pessoa",
         20,
         "edtnome_fornecedor",
         kFornecedores.at(20)},
        {kEmitido,
         {"cbfiltrar_conta"},
         "edtconta",
         Qt::Key_F4,
         "frmcons_conta",
         1,
         "edtdescricao_conta",
         {},
         "Atenção: A Conta CAIXA GERAL não é uma Conta Bancária.\nSomente é possível utilizar "
         "Contas Bancárias "
         "(Conta Corrente e/ou Aplicação Financeira). Verifique..."},
        {kEmitido,
         {"cbfiltrar_fornecedor"},
         "edtfornecedor",
         Qt::Key_F3,
         "frmcad_pessoa",
         20,
         "edtnome_fornecedor",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.aberta) + " " + c.campo);
        // Takes the place of the window that the key opens, answers with the given code and counts
        // its openings. Made anew for each case, so the count starts from zero, and made before
        // the report window so that it outlives it.
        TelaSubstituta aberta(QLatin1String(c.aberta), c.resposta);
        auto j = criaTela(c.tela);
        Driver d(j.get());
        for (const char* caixa : c.caixas) {
            d.clica(QLatin1String(caixa));
        }
        d.foca(QLatin1String(c.campo));
        d.tecla(c.tecla);
        // Exactly one opening: the key must reach the lookup, and filling the field with the
        // answer must not open it again.
        EXPECT_EQ(aberta.aberturas, 1);
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(d.texto(QLatin1String(c.descricao)), c.esperada);
        // Code and description go together: both are filled, or both are left empty after a
        // refusal or after F3.
        EXPECT_EQ(d.texto(QLatin1String(c.campo)),
                  c.esperada.isEmpty() ? QString() : QString::number(c.resposta));
        // Customers and suppliers share one lookup window, which is told what to list through
        // these global flags. The field that asked decides them, and each flag must be right, or
        // the lookup would offer the wrong people.
        if (std::string_view(c.aberta) == "frmcons_pessoa") {
            const bool clientes = std::string_view(c.campo) == "edtcliente";
            EXPECT_EQ(consulta_clientes, clientes);
            EXPECT_EQ(consulta_fornecedores, !clientes);
            EXPECT_FALSE(consulta_convenios);
        }
        // Once the opened window is gone, the current title must again be that of the report.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

// "Relatório" of each of the statement's cheque lists opens its report as the menu does, with
// nothing set: the defaults of "Limpar".
TEST_F(ChequesTest, StatementListsOpenTheirReports) {
    // The statement's cheque lists have to be registered before criaTela can make them by name.
    pagar::registra_listas_cheques_extrato();
    struct Caso {
        const char* lista;
        const QString& relatorio;
        // The box that must be ticked in the freshly opened report: the full list for received
        // cheques, those not cleared for issued ones.
        const char* marcada;
    };
    const Caso casos[] = {
        {"frmmov_extrato_financeiro_cheque_recebido", kRecebido, "cblistar_todos"},
        {"frmmov_extrato_financeiro_cheque_emitido", kEmitido, "cblistar_nao_compensados"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        // These two globals are given values before the list opens, so there is a state that could
        // leak into the report. The report must still show its own defaults.
        filtro_relatorio = QStringLiteral("PENDENTE");
        conta_selecionada = 2;
        auto j = criaTela(QLatin1String(c.lista));
        Driver l(j.get());
        // Lets events already queued by the list's opening run before its button is clicked.
        QCoreApplication::processEvents();
        QString aberta;
        bool padrao = false;
        // The second argument holds what to do in each window that opens. It runs while the report
        // is open, so the report's name and ticks are copied into locals and compared after it has
        // closed.
        const QStringList abertas =
            comJanelas([&] { l.clica(QStringLiteral("btnrelatorio")); }, {[&](Driver& r) {
                           aberta = r.janela()->objectName();
                           // A window in its starting state has its default box ticked, no date
                           // filter and the focus on that filter's box. The three are joined in
                           // one flag.
                           padrao = marcada(r, c.marcada) && !marcada(r, "cbfiltrar_data") &&
                                    r.focado() == QLatin1String("cbfiltrar_data");
                           // Closes the report from within; the click on "btnrelatorio" returns
                           // only when the report's window has ended.
                           r.clica(QStringLiteral("btnSair"));
                       }});
        EXPECT_EQ(abertas.size(), 1);
        EXPECT_EQ(aberta, c.relatorio);
        EXPECT_TRUE(padrao);
        // The list must survive the report it opened and take the current title back.
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        j->reject();
        // Emptied so that the text set for this case does not reach the next one or another test.
        filtro_relatorio.clear();
    }
}

}  // namespace cheques_teste
}  // namespace zx::test

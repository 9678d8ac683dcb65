// Payables by supplier and receivables by customer as they stood on a past day, through their
// windows: titles and settlements written to the template database, each printout read back
// from the PDF of the preview and compared with the balances the test rebuilds from the rows
// it wrote; the payables' CSV file read back by Python's csv module.

#include "common/ubarra_progresso.h"
#include "platform/db/statement.h"
#include "platform/ui/message_driver.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zx::test {
namespace titulos_retroativos_teste {

// The window names go to criaTela as they stand, and the check tables below hold pointers to these
// constants to tell a payables case from a receivables one.
const QString kTelaPagarRetro =
    QStringLiteral("frmrel_contas_pagar_retroativo_por_fornecedor_detalhado");
const QString kTelaReceberRetro =
    QStringLiteral("frmrel_contas_receber_retroativo_por_cliente_detalhado");
// The same day in two forms: this text is typed into the window and looked for in the printed
// filter band, while kDiaRetro decides in the test which titles were already issued. Change one
// and the other must follow, or the expected rows no longer match the report asked for.
const QString kReferenciaRetro = QStringLiteral("31/03/2025");
const QDate kDiaRetro(2025, 3, 31);

// One table serves both the insert into CAD_PESSOA and the expected lines, so a name cannot differ
// between the two. The ";" in 41 puts the CSV separator inside a field, and the accents in 42 have
// to survive the WIN1252 file. A code absent from here makes at() throw.
const std::map<int, QString> kNomesRetro = {{40, QStringLiteral("FORNECEDOR ALFA")},
                                            {41, QStringLiteral("SILVA; FILHOS")},
                                            {42, QStringLiteral("CONFECÇÕES ÁGUA")},
                                            {45, QStringLiteral("JOÃO CLIENTE")},
                                            {46, QStringLiteral("MARIA CLIENTE")}};

// How a settlement stands on the reference day: taken back into the balance, or paid by then.
enum class NoDiaRetro { Volta, Pago };

// A settlement row as written to the database, plus the verdict the test expects for it. The
// fields are filled by position in the tables below, so their order matters.
struct PagamentoRetro {
    QDate data;
    double pago;
    double desconto;
    double juros;
    int cheque;  // issued cheque, 0 for none
    // Set by hand for each settlement and not written to the database: the report has to reach the
    // same verdict from the payment date or the cheque's row alone.
    NoDiaRetro no_dia;
};

// The balance on the day: today's with every settlement taken back added to it.
double saldo_no_dia_retro(double saldo, const std::vector<PagamentoRetro>& pagamentos) {
    for (const PagamentoRetro& p : pagamentos) {
        if (p.no_dia == NoDiaRetro::Volta) {
            saldo += p.pago + p.desconto - p.juros;
        }
    }
    return saldo;
}

// The issued cheques: pending; cleared before, after and on the day; returned.
struct ChequeRetro {
    int numero;
    const char* status;
    // Left invalid for a cheque that has no clearing date; SetUp then binds an empty value instead
    // of a date.
    QDate baixa;
};
// For a settlement by cheque these rows outweigh the payment date. Cheque 503 pays on 28/03 but
// clears on 05/04, so its title is still owed on 31/03; 504 clears on 31/03 itself and counts as
// paid; 505 was returned, and its payment is not added back either.
const ChequeRetro kChequesRetro[] = {{501, "Pendente", {}},
                                     {502, "Baixado", QDate(2025, 3, 20)},
                                     {503, "Baixado", QDate(2025, 4, 5)},
                                     {504, "Baixado", QDate(2025, 3, 31)},
                                     {505, "Devolvido", QDate(2025, 3, 22)}};

// A payable to be written, together with what the report should make of it. The table fills it by
// position and the trailing members have defaults, so a row may stop early; a new member placed in
// the middle would shift the values of every row that reaches past it.
struct TituloPagarRetro {
    const char* caso;
    int numero;
    int fornecedor;
    QDate emissao;
    double valor;
    // May be a fraction of a cent, as in title 1011, to exercise the rounding in listado.
    double saldo;  // today's balance
    std::vector<PagamentoRetro> pagamentos;
    const char* referencia = "";
    const char* observacao = "";
    // "1" keeps the title in the report and "2" takes it out, whatever its balance.
    const char* fluxo = "1";  // NAO_GERA_FLUXO_FINANCEIRO
    int centro = 1;
    const char* conta = "01.01.01.01.001";
    int instrucao = 0;
    int empresa = 1;

    QDate vencimento() const { return emissao.addDays(30); }
    double saldo_no_dia() const { return saldo_no_dia_retro(saldo, pagamentos); }
    // The test's own version of the report's selection. The issue day counts as included, so title
    // 1014, issued on 31/03, is listed. The balance is compared in whole cents: 0,004 * 100 = 0,4
    // rounds to 0 and leaves title 1011 out, where a plain "greater than zero" would have kept it.
    bool listado() const {
        return empresa == 1 && emissao <= kDiaRetro && QLatin1String(fluxo) != QLatin1String("2") &&
               std::llround(saldo_no_dia() * 100) > 0;
    }
};

// Each row is there for one rule, named in its first field. Seven are listed: 1001, 1002, 1003,
// 1004, 1006, 1008 and 1014, with values adding up to 2.775,50 and balances on the day to
// 2.440,50. A new row also changes the hand-written balances in the first test.
std::vector<TituloPagarRetro> titulos_pagar_retro() {
    // Day first and month second, March unless told otherwise: d(10) is 10/03/2025 and d(10, 4) is
    // 10/04/2025, after the reference day.
    const auto d = [](int dia, int mes = 3) { return QDate(2025, mes, dia); };
    using N = NoDiaRetro;
    // Rows 1003 and 41's name carry the separator and the quotes for the CSV test; 1004, 1006,
    // 1008 and 1014 spell out the middle defaults only to reach the cost centre, the account or
    // the billing instruction that the filter test needs.
    std::vector<TituloPagarRetro> v = {
        {"open, never paid", 1001, 40, d(10), 500.00, 500.00, {}, "NF 1001", "PRIMEIRA"},
        {"paid in cash after the day",
         1002,
         40,
         d(5),
         1000.00,
         0.00,
         {{d(2), 85.00, 0, 0, 0, N::Pago}, {d(10, 4), 900.00, 20.00, 5.00, 0, N::Volta}},
         "NF 1002"},
        {"partly paid before the day",
         1003,
         41,
         d(1),
         300.00,
         200.00,
         {{d(15), 100.00, 0, 0, 0, N::Pago}},
         "LOTE \"A\"; 7",
         "OBS; COM PONTO"},
        {"paid by a cheque still pending",
         1004,
         41,
         d(12),
         400.00,
         0.00,
         {{d(25), 400.00, 0, 0, 501, N::Volta}},
         "NF 1004",
         "",
         "1",
         2},
        {"cheque cleared before the day",
         1005,
         42,
         d(3),
         250.00,
         0.00,
         {{d(18), 250.00, 0, 0, 502, N::Pago}}},
        {"cheque cleared after the day",
         1006,
         42,
         d(8),
         350.00,
         0.00,
         {{d(28), 350.00, 0, 0, 503, N::Volta}},
         "NF 1006",
         "",
         "1",
         2,
         "01.02.01.01.001",
         3},
        {"cheque cleared on the day",
         1007,
         40,
         d(9),
         120.00,
         0.00,
         {{d(30), 120.00, 0, 0, 504, N::Pago}}},
        {"cheque returned: neither",
         1008,
         40,
         d(11),
         180.00,
         30.00,
         {{d(20), 150.00, 0, 0, 505, N::Pago}},
         "NF 1008",
         "",
         "1",
         1,
         "02.01.01.01.001"},
        {"issued after the day", 1009, 40, d(2, 4), 700.00, 700.00, {}},
        {"out of the cash flow", 1010, 41, d(4), 600.00, 600.00, {}, "", "", "2"},
        {"rebuilt to 0,004", 1011, 42, d(6), 100.00, 0.004, {}},
        {"paid on the day", 1012, 42, d(7), 90.00, 0.00, {{d(31), 90.00, 0, 0, 0, N::Pago}}},
        {"another company's", 1013, 40, d(7), 75.00, 75.00, {}},
        {"issued on the day",
         1014,
         42,
         d(31),
         45.50,
         45.50,
         {},
         "NF 1014",
         "",
         "1",
         1,
         "01.01.01.02.001",
         3},
    };
    // empresa is the last member, so setting it here spares the row from spelling out every
    // default. The index is tied to the position of title 1013, the thirteenth row; a row inserted
    // above it would move the other company to the wrong title.
    v[12].empresa = 2;
    return v;
}

// The receivable counterpart. It has two numbers: numero is part of the key that ties the
// settlements to the title, and numero_documento is the one expected on paper. They differ in
// every row, so printing the wrong one is noticed.
struct TituloReceberRetro {
    const char* caso;
    int numero;
    int numero_documento;
    int cliente;
    QDate emissao;
    double valor;
    double saldo;
    std::vector<PagamentoRetro> pagamentos;
    // "2" in a_vista or in entrada marks a title that the report shows only when its box for such
    // titles is ticked; "1" is an ordinary one.
    const char* a_vista = "1";
    const char* entrada = "1";
    const char* caixa = "001";

    double saldo_no_dia() const { return saldo_no_dia_retro(saldo, pagamentos); }
    // The argument is the state of cblistar_titulo_a_vista_entrada. Unticked, only 7001 and 7006
    // remain; ticked, the cash sale 7002 and the down payment 7003 join them. 7004, issued later,
    // and 7005, settled by then, stay out both ways.
    bool listado(bool a_vista_entrada) const {
        const bool especial = QLatin1String(a_vista) == QLatin1String("2") ||
                              QLatin1String(entrada) == QLatin1String("2");
        return emissao <= kDiaRetro && (a_vista_entrada || !especial) &&
               std::llround(saldo_no_dia() * 100) > 0;
    }
};

// No settlement here goes by cheque, so the payment date alone decides the verdicts. Title 7006
// sits in another till to show that the report does not limit itself to one.
std::vector<TituloReceberRetro> titulos_receber_retro() {
    const auto d = [](int dia, int mes = 3) { return QDate(2025, mes, dia); };
    using N = NoDiaRetro;
    return {
        {"instalment paid in part before and after",
         1,
         7001,
         46,
         d(1),
         300.00,
         100.00,
         {{d(10), 100.00, 0, 0, 0, N::Pago}, {d(5, 4), 100.00, 5.00, 2.00, 0, N::Volta}}},
        {"cash sale paid after the day",
         2,
         7002,
         46,
         d(20),
         50.00,
         0.00,
         {{d(2, 4), 50.00, 0, 0, 0, N::Volta}},
         "2"},
        {"down payment still open", 3, 7003, 45, d(21), 80.00, 80.00, {}, "1", "2"},
        {"issued after the day", 4, 7004, 45, d(1, 4), 90.00, 90.00, {}},
        {"settled before the day",
         5,
         7005,
         45,
         d(2),
         60.00,
         0.00,
         {{d(20), 60.00, 0, 0, 0, N::Pago}}},
        {"another till, open", 6, 7006, 45, d(3), 210.00, 210.00, {}, "1", "1", "002"},
    };
}

// The CSV read back by Python's csv module (";" and cp1252), every row as a list of texts.
std::vector<QStringList> le_csv_retro(const QString& arquivo) {
    QProcess py;
    // newline='' hands the line ends to the csv module untouched, as that module requires;
    // otherwise Python would translate them first and alter a line break inside a quoted field.
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import csv, json, sys\n"
                             "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
              arquivo});
    // Waits without a time limit. It returns false when the process could not be started, which is
    // what the check below reports.
    const bool terminou = py.waitForFinished(-1);
    EXPECT_TRUE(terminou);
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    std::vector<QStringList> linhas;
    for (const QJsonValue& l : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
        QStringList campos;
        for (const QJsonValue& c : l.toArray()) {
            campos << c.toString();
        }
        linhas.push_back(campos);
    }
    return linhas;
}

QString data_retro(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The printed line of a title in the layout without groups (payables).
QRegularExpression linha_pagar_retro(const TituloPagarRetro& t) {
    QStringList textos{QStringLiteral("DP"),        QString::number(t.numero),
                       QStringLiteral("1"),         data_retro(t.emissao),
                       data_retro(t.vencimento()),  QString::number(t.fornecedor),
                       kNomesRetro.at(t.fornecedor)};
    // An empty reference prints nothing, so it must not become an expected text of its own; title
    // 1005 and others have none.
    if (*t.referencia) {
        textos << QString::fromUtf8(t.referencia);
    }
    textos << reais(t.valor) << reais(t.saldo_no_dia());
    return linha_impressa(textos, true);
}

// Its line under its supplier's group.
QRegularExpression linha_grupo_pagar_retro(const TituloPagarRetro& t) {
    QStringList textos{QStringLiteral("DP"), QString::number(t.numero), QStringLiteral("1"),
                       data_retro(t.emissao), data_retro(t.vencimento())};
    // Each of the two is skipped on its own when empty: title 1003 has both, title 1002 only the
    // reference.
    for (const char* s : {t.referencia, t.observacao}) {
        if (*s) {
            textos << QString::fromUtf8(s);
        }
    }
    textos << reais(t.valor) << reais(t.saldo_no_dia());
    return linha_impressa(textos, true);
}

// Fills the database anew for each test and offers the window and matching helpers. Tests call
// abre_retro, print, and then compare the text with lines built from the same tables that SetUp
// wrote.
class TitulosRetroativosTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        // A fatal failure or a skip in the base only ends the base's own SetUp, so it has to be
        // looked at here; going on would run the inserts without the state it was meant to
        // prepare.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The flag columns of CAD_PESSOA hold "2" for yes and "1" for no, the same pair the title
        // rows use.
        const QString sim = QStringLiteral("2");
        const QString nao = QStringLiteral("1");
        for (int f : {40, 41, 42}) {
            pessoa_retro(f, {{"TIPO_FORNECEDOR", sim}, {"TIPO_CLIENTE", nao}});
        }
        // TIPO_FORNECEDOR is not set for the customers. The check test counts on that: customer 45
        // typed as a supplier has to be refused.
        for (int c : {45, 46}) {
            pessoa_retro(c, {{"TIPO_CLIENTE", sim}});
        }
        for (const auto& [codigo, descricao] :
             {std::pair{1, "ADMINISTRATIVO"}, std::pair{2, "COMPRAS"}}) {
            insere_retro(
                "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)",
                {{"C", codigo}, {"D", QString::fromLatin1(descricao)}});
        }
        insere_retro(
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, "
            "'PROTESTAR')",
            {});
        // The first row is the parent account, stored with its lower levels as blanks in the mask;
        // the filter test types "01" and expects it to be found. The type is decoded as UTF-8
        // because it carries accents, while codes and descriptions are plain ASCII and go through
        // Latin-1; an accent added to a description would come out garbled.
        for (const auto& [conta, descricao, tipo] :
             {std::tuple{"01.  .  .  .   ", "DESPESAS", "Sintético"},
              std::tuple{"01.01.01.01.001", "ALUGUEL", "Analítico"},
              std::tuple{"01.01.01.02.001", "ENERGIA", "Analítico"},
              std::tuple{"01.02.01.01.001", "MERCADORIAS", "Analítico"},
              std::tuple{"02.01.01.01.001", "IMPOSTOS", "Analítico"}}) {
            insere_retro(
                "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, :C, "
                ":D, :T)",
                {{"C", QString::fromLatin1(conta)},
                 {"D", QString::fromLatin1(descricao)},
                 {"T", QString::fromUtf8(tipo)}});
        }
        // The supplier is the same and the amount 0 for every cheque: the balances rest on the
        // cheque's status and clearing date, and the amounts come from the settlement rows. The
        // statement names :N twice for one bound value, so the one binding has to serve both
        // places.
        for (const ChequeRetro& c : kChequesRetro) {
            insere_retro(
                "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, NUMERO_CHEQUE, FORNECEDOR, "
                "STATUS, "
                "DATA_BAIXA, VALOR) VALUES (1, :N, :N, 41, :S, :B, 0)",
                {{"N", c.numero},
                 {"S", QString::fromLatin1(c.status)},
                 {"B", c.baixa.isValid() ? db::Value(c.baixa) : db::Value()}});
        }
        // Titles come last, when the people, accounts and cheques they refer to are already there.
        for (const TituloPagarRetro& t : titulos_pagar_retro()) {
            grava_pagar_retro(t);
        }
        for (const TituloReceberRetro& t : titulos_receber_retro()) {
            grava_receber_retro(t);
        }
    }

    // Runs one insert with its values bound by name. Names are given without the colon and have to
    // match those in the SQL text.
    void insere_retro(const std::string& sql,
                      const std::vector<std::pair<const char*, db::Value>>& valores) {
        db::Statement st(banco(), sql);
        for (const auto& [nome, valor] : valores) {
            st.param(nome) = valor;
        }
        st.execute();
    }

    // The flag columns vary from person to person, so the column list and the parameter list are
    // built side by side from the same pairs. Only column names written in this class reach the
    // SQL text; the values are bound.
    void pessoa_retro(int codigo, const std::vector<std::pair<const char*, QString>>& papeis) {
        std::string colunas = "CADASTRO, NOME";
        std::string valores = ":CADASTRO, :NOME";
        std::vector<std::pair<const char*, db::Value>> v{{"CADASTRO", codigo},
                                                         {"NOME", kNomesRetro.at(codigo)}};
        for (const auto& [coluna, valor] : papeis) {
            colunas += std::string(", ") + coluna;
            valores += std::string(", :") + coluna;
            v.emplace_back(coluna, valor);
        }
        insere_retro("INSERT INTO CAD_PESSOA (" + colunas + ") VALUES (" + valores + ")", v);
    }

    // Writes the title and then its settlements under the same key: company, document, supplier,
    // number, series and instalment. The key values 'DP', '1' and 1 are fixed in both statements
    // and must stay equal, or the settlements would belong to no title.
    void grava_pagar_retro(const TituloPagarRetro& t) {
        insere_retro(
            "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
            "EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, REFERENCIA, OBSERVACAO, NAO_GERA_FLUXO_FINANCEIRO, "
            "CENTRO_CUSTO, "
            "PLANO_CONTAS, INSTRUCAO_COBRANCA) VALUES (:E, 'DP', :F, :N, '1', 1, :EM, :V, :VL, :S, "
            ":R, :O, :FL, :C, "
            ":P, :I)",
            {{"E", t.empresa},
             {"F", t.fornecedor},
             {"N", t.numero},
             {"EM", t.emissao},
             {"V", t.vencimento()},
             {"VL", t.valor},
             {"S", t.saldo},
             {"R", QString::fromUtf8(t.referencia)},
             {"O", QString::fromUtf8(t.observacao)},
             {"FL", QString::fromLatin1(t.fluxo)},
             {"C", t.centro},
             {"P", QString::fromLatin1(t.conta)},
             {"I", t.instrucao ? db::Value(t.instrucao) : db::Value()}});
        // Numbers the settlements 1, 2, ... within the title, so that two on one title have
        // different keys.
        int seq = 0;
        for (const PagamentoRetro& p : t.pagamentos) {
            insere_retro(
                "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
                "PARCELA, SEQ, "
                "DATA_PAGAMENTO, VALOR_PAGO, DESCONTO_CONCEDIDO, JUROS_PAGO, CHEQUE_EMITIDO) "
                "VALUES (:E, 'DP', :F, "
                ":N, '1', 1, :SEQ, :D, :VP, :DC, :J, :CH)",
                {{"E", t.empresa},
                 {"F", t.fornecedor},
                 {"N", t.numero},
                 {"SEQ", ++seq},
                 {"D", p.data},
                 {"VP", p.pago},
                 {"DC", p.desconto},
                 {"J", p.juros},
                 {"CH", p.cheque ? db::Value(p.cheque) : db::Value()}});
        }
    }

    // As for the payables, but the key also holds the till, and it must be the same in both
    // statements. One value, :S, fills both SALDO and SALDO_LIQUIDO. The reference "VENDA 7001" is
    // built from the document number, which lets the test look for a title by a text found nowhere
    // else.
    void grava_receber_retro(const TituloReceberRetro& t) {
        insere_retro(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, "
            "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, "
            "A_VISTA, ENTRADA) "
            "VALUES (1, :CX, 'CR', :C, :N, '1', 1, :ND, :EM, :V, :VL, :S, :S, :R, :AV, :EN)",
            {{"CX", QString::fromLatin1(t.caixa)},
             {"C", t.cliente},
             {"N", t.numero},
             {"ND", t.numero_documento},
             {"EM", t.emissao},
             {"V", t.emissao.addDays(30)},
             {"VL", t.valor},
             {"S", t.saldo},
             {"R", QStringLiteral("VENDA %1").arg(t.numero_documento)},
             {"AV", QString::fromLatin1(t.a_vista)},
             {"EN", QString::fromLatin1(t.entrada)}});
        int seq = 0;
        for (const PagamentoRetro& p : t.pagamentos) {
            insere_retro(
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, "
                "SEQ, DATA_PAGAMENTO, VALOR_PAGO, DESCONTO_CONCEDIDO, JUROS_PAGO) VALUES (1, :CX, "
                "'CR', :C, :N, "
                "'1', 1, :SEQ, :D, :VP, :DC, :J)",
                {{"CX", QString::fromLatin1(t.caixa)},
                 {"C", t.cliente},
                 {"N", t.numero},
                 {"SEQ", ++seq},
                 {"D", p.data},
                 {"VP", p.pago},
                 {"DC", p.desconto},
                 {"J", p.juros}});
        }
    }

    // The window with the reference day typed and the two choices ticked.
    std::unique_ptr<QDialog> abre_retro(const QString& tela, const char* agrupar,
                                        const char* ordem) {
        auto j = criaTela(tela);
        Driver d(j.get());
        d.digita(QStringLiteral("edtdata_referencia"), kReferenciaRetro);
        for (const char* caixa : {agrupar, ordem}) {
            // A click toggles, so a box that is already ticked must be left alone; clicking it
            // would untick the choice asked for.
            if (caixa && !d.controle<QCheckBox>(QLatin1String(caixa))->isChecked()) {
                d.clica(QLatin1String(caixa));
            }
        }
        return j;
    }

    // The titles expected on paper, in table order; callers sort them to suit the window's choice.
    // An empty function, the default, keeps every listed title. The table is rebuilt on each call,
    // so a caller may reorder its copy freely.
    static std::vector<TituloPagarRetro> listados_pagar_retro(
        const std::function<bool(const TituloPagarRetro&)>& passa = {}) {
        std::vector<TituloPagarRetro> v;
        for (const TituloPagarRetro& t : titulos_pagar_retro()) {
            if (t.listado() && (!passa || passa(t))) {
                v.push_back(t);
            }
        }
        return v;
    }

    // Each expression found in the text, each after the one before it.
    static void confere_ordem_retro(const QString& texto,
                                    const std::vector<QRegularExpression>& linhas) {
        qsizetype depois = 0;
        for (const QRegularExpression& l : linhas) {
            const QRegularExpressionMatch m = l.match(texto, depois);
            ASSERT_TRUE(m.hasMatch()) << l.pattern().toStdString() << "\n" << texto.toStdString();
            // One character is given back so that the next expression may start on the character
            // that closed this match. Two neighbouring lines share a single separator, and
            // consuming it would hide the second line from an expression that wants one in front.
            depois = m.capturedEnd() - 1;
        }
    }

    // Builds the closing line: number of titles, sum of values, sum of balances. Each balance is
    // rounded to cents before it is added, so the sum agrees with the printed rows. For all seven
    // titles it expects 7, 2.775,50 and 2.440,50.
    static QRegularExpression total_retro(const std::vector<TituloPagarRetro>& v) {
        double valor = 0;
        double saldo = 0;
        for (const TituloPagarRetro& t : v) {
            valor += t.valor;
            saldo += std::llround(t.saldo_no_dia() * 100) / 100.0;
        }
        return linha_impressa(
            {QString::number(v.size()), QStringLiteral("Parcelas"),
             QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(valor), reais(saldo)},
            true);
    }
};

// Each title as it stood on the day: the settlements after it taken back (cash by its date, a
// cheque by its clearing, a pending cheque always), a balance of 0,00 or below, a title issued
// later, one out of the cash flow and another company's left out; the supplier's name and the
// filter band as typed.
TEST_F(TitulosRetroativosTest, PayablesShowTheBalanceEachTitleHadOnTheDay) {
    auto j = abre_retro(kTelaPagarRetro, "cbagrupar_nenhum", "cbordem_numerica");
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(
        QStringLiteral("Relatório das Contas a Pagar Retroativo por Fornecedor Detalhado")));
    EXPECT_TRUE(
        texto.contains(linha_impressa({QStringLiteral("Opções de Filtro ==>"),
                                       QStringLiteral("Data Referência ==>"), kReferenciaRetro},
                                      true)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Doc"), QStringLiteral("Número"), QStringLiteral("Parc"),
         QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Fornec."),
         QStringLiteral("Nome do Fornecedor"), QStringLiteral("Referência"),
         QStringLiteral("Valor"), QStringLiteral("Saldo")},
        true)));
    for (const TituloPagarRetro& t : titulos_pagar_retro()) {
        SCOPED_TRACE(t.caso);
        // The number alone would not do: references such as "NF 1001" repeat it. Requiring the
        // document type in front and white space after it ties the match to the number column, and
        // the absent titles are tested the same way.
        const bool impresso = texto.contains(QRegularExpression(
            QStringLiteral("\\sDP\\s+") + QString::number(t.numero) + QStringLiteral("\\s")));
        EXPECT_EQ(impresso, t.listado());
        if (t.listado()) {
            EXPECT_TRUE(texto.contains(linha_pagar_retro(t))) << texto.toStdString();
        }
    }
    // The cases speak for themselves: which came back and which stayed out.
    const std::map<int, double> esperados = {{1001, 500.00}, {1002, 915.00}, {1003, 200.00},
                                             {1004, 400.00}, {1006, 350.00}, {1008, 30.00},
                                             {1014, 45.50}};
    std::map<int, double> listados;
    for (const TituloPagarRetro& t : listados_pagar_retro()) {
        // Rounding to cents yields the same double as the literal in the table, so the maps can be
        // compared exactly.
        listados[t.numero] = std::llround(t.saldo_no_dia() * 100) / 100.0;
    }
    EXPECT_EQ(listados, esperados);
    // In issue order without groups.
    std::vector<TituloPagarRetro> v = listados_pagar_retro();
    // The resulting order is 1003, 1002, 1006, 1001, 1008, 1004, 1014, which differs from the
    // order of the numbers and of insertion; a report that forgot to sort would fail.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return std::tie(a.emissao, a.numero) < std::tie(b.emissao, b.numero);
    });
    std::vector<QRegularExpression> ordem;
    for (const TituloPagarRetro& t : v) {
        ordem.push_back(linha_pagar_retro(t));
    }
    ordem.push_back(total_retro(v));
    confere_ordem_retro(texto, ordem);
}

// The grouping and the order: by name or code under each supplier with its footer of count,
// name and sums; without groups by name or by issue date; both grouping boxes unticked print as
// "Nenhum".
TEST_F(TitulosRetroativosTest, PayablesGroupAndOrderAsChosen) {
    struct Caso {
        const char* nome;
        const char* agrupar;  // the box left ticked; nullptr: both unticked
        bool numerica;
        // Whether the grouped layout is expected. It is stated apart from the box because the last
        // case has no box ticked and still prints without groups.
        bool grupos;
    };
    const Caso casos[] = {
        {"grouped, alphabetical", "cbagrupar_fornecedor", false, true},
        {"grouped, numerical", "cbagrupar_fornecedor", true, true},
        {"no groups, alphabetical", "cbagrupar_nenhum", false, false},
        {"no groups, numerical", "cbagrupar_nenhum", true, false},
        {"neither box, numerical", nullptr, true, false},
    };
    // One window serves all the cases, so the boxes keep their state from one to the next and each
    // case sets only what differs.
    auto j = abre_retro(kTelaPagarRetro, nullptr, nullptr);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caixa = QLatin1String(c.agrupar ? c.agrupar : "cbagrupar_nenhum");
        // Going through a ticked box gives the "neither" case a known start: cbagrupar_nenhum is
        // on, which should have cleared cbagrupar_fornecedor, and one more click then leaves both
        // off.
        if (!d.controle<QCheckBox>(caixa)->isChecked()) {
            d.clica(caixa);
        }
        if (!c.agrupar) {
            d.clica(caixa);  // unticked again: neither
            EXPECT_FALSE(
                d.controle<QCheckBox>(QStringLiteral("cbagrupar_fornecedor"))->isChecked());
        }
        const QString ordem =
            c.numerica ? QStringLiteral("cbordem_numerica") : QStringLiteral("cbordem_alfabetica");
        if (!d.controle<QCheckBox>(ordem)->isChecked()) {
            d.clica(ordem);
        }
        std::vector<TituloPagarRetro> v = listados_pagar_retro();
        // A part of the key that should not count is made equal for all titles, an empty name or a
        // code of 0. Alphabetical order gives suppliers 42, 40, 41 (CONFECÇÕES, FORNECEDOR,
        // SILVA); numerical under groups gives 40, 41, 42; numerical without groups falls through
        // to issue date and number.
        const auto chave = [&](const TituloPagarRetro& t) {
            // By name and code; by code under groups; else by issue date.
            const QString nome = c.numerica ? QString() : kNomesRetro.at(t.fornecedor);
            const int fornecedor = c.numerica && !c.grupos ? 0 : t.fornecedor;
            return std::tuple(nome, fornecedor, t.emissao, t.numero);
        };
        std::stable_sort(v.begin(), v.end(),
                         [&](const auto& a, const auto& b) { return chave(a) < chave(b); });
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        // The two headings tell the layouts apart: the supplier's name is a column only without
        // groups, the observation only with them.
        EXPECT_EQ(texto.contains(QStringLiteral("Nome do Fornecedor")), !c.grupos);
        EXPECT_EQ(texto.contains(QStringLiteral("Observação")), c.grupos);
        std::vector<QRegularExpression> linhas;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const TituloPagarRetro& t = v[i];
            if (!c.grupos) {
                linhas.push_back(linha_pagar_retro(t));
                continue;
            }
            // A heading is due where the supplier changes from the previous title. This works
            // because the sort key keeps each supplier's titles together in both grouped orders.
            if (i == 0 || v[i - 1].fornecedor != t.fornecedor) {
                linhas.push_back(linha_impressa(
                    {QString::number(t.fornecedor), kNomesRetro.at(t.fornecedor)}, true));
            }
            linhas.push_back(linha_grupo_pagar_retro(t));
            // The footer follows the supplier's last title. For supplier 40 it gathers 1001, 1002
            // and 1008: 3 instalments, values 500 + 1000 + 180 = 1.680,00 and balances 500 + 915 +
            // 30 = 1.445,00.
            if (i + 1 == v.size() || v[i + 1].fornecedor != t.fornecedor) {
                std::vector<TituloPagarRetro> grupo;
                std::copy_if(v.begin(), v.end(), std::back_inserter(grupo),
                             [&](const auto& o) { return o.fornecedor == t.fornecedor; });
                double valor = 0, saldo = 0;
                for (const TituloPagarRetro& g : grupo) {
                    valor += g.valor;
                    saldo += g.saldo_no_dia();
                }
                linhas.push_back(
                    linha_impressa({QString::number(grupo.size()), QStringLiteral("Parcelas"),
                                    kNomesRetro.at(t.fornecedor) + QStringLiteral(" ==>"),
                                    reais(valor), reais(saldo)},
                                   true));
            }
        }
        linhas.push_back(total_retro(v));
        confere_ordem_retro(texto, linhas);
        // The name followed by the arrow occurs only in a group's footer, so its absence shows
        // that the layout without groups prints none.
        EXPECT_EQ(texto.contains(QStringLiteral("FORNECEDOR ALFA ==>")), c.grupos);
    }
}

// Each filter keeps its titles and prints its line under the reference day, as typed.
TEST_F(TitulosRetroativosTest, PayablesFiltersKeepTheirTitles) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        QStringList banda;
        // Says in the test's terms which titles the filter should keep; it selects the expected
        // rows and also decides, title by title, whether a line may appear.
        std::function<bool(const TituloPagarRetro&)> passa;
    };
    const std::vector<Caso> casos = {
        {"cbfiltrar_fornecedor",
         "edtfornecedor",
         "41",
         {QStringLiteral("Fornecedor ==>"), QStringLiteral("41"),
          QStringLiteral("- SILVA; FILHOS")},
         [](const TituloPagarRetro& t) { return t.fornecedor == 41; }},
        {"cbfiltrar_instrucao_cobranca",
         "edtinstrucao_cobranca",
         "3",
         {QStringLiteral("Instrução Cobrança ==>"), QStringLiteral("3"),
          QStringLiteral("- PROTESTAR")},
         [](const TituloPagarRetro& t) { return t.instrucao == 3; }},
        {"cbfiltrar_centro_custo",
         "edtcentro_custo",
         "2",
         {QStringLiteral("Centro Custo ==>"), QStringLiteral("2"), QStringLiteral("- COMPRAS")},
         [](const TituloPagarRetro& t) { return t.centro == 2; }},
        {"cbfiltrar_plano_contas",
         "edtplano_contas",
         "01",
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.  .  .  ."),
          QStringLiteral("- DESPESAS")},
         [](const TituloPagarRetro& t) {
             // A parent account stands for everything below it: typed as "01", it keeps every
             // listed title except 1008, whose account begins with "02.". The next case types a
             // full account without its dots and keeps 1014 alone.
             return QLatin1String(t.conta).startsWith(QLatin1String("01."));
         }},
        {"cbfiltrar_plano_contas",
         "edtplano_contas",
         "01010102001",
         {QStringLiteral("Plano Contas ==>"), QStringLiteral("01.01.01.02.001"),
          QStringLiteral("- ENERGIA")},
         [](const TituloPagarRetro& t) {
             return QLatin1String(t.conta) == QLatin1String("01.01.01.02.001");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        const std::vector<TituloPagarRetro> v = listados_pagar_retro(c.passa);
        // Guards on the table itself: a filter that kept nothing or everything would prove little,
        // since a window ignoring it could still pass.
        ASSERT_FALSE(v.empty());
        ASSERT_LT(v.size(), listados_pagar_retro().size());
        // A new window for each case, so that no filter stays ticked from the one before.
        auto j = abre_retro(kTelaPagarRetro, "cbagrupar_nenhum", "cbordem_numerica");
        Driver d(j.get());
        d.clica(QLatin1String(c.caixa));
        d.digita(QLatin1String(c.campo), QString::fromLatin1(c.digitado));
        // Only the code is typed, yet the band expects the registered description beside it, so
        // the entry is confirmed with Return before the report is asked for.
        d.tecla(Qt::Key_Return);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(c.banda, true))) << texto.toStdString();
        for (const TituloPagarRetro& t : listados_pagar_retro()) {
            EXPECT_EQ(texto.contains(linha_pagar_retro(t)), c.passa(t)) << t.caso;
        }
        // The total must cover the kept titles only. For supplier 41 these are 1003 and 1004: 2
        // instalments, 700,00 in value and 600,00 in balance.
        EXPECT_TRUE(texto.contains(total_retro(v)));
    }
}

// Each check of "Filtrar" in its order, its message, the field focused and nothing printed; a
// customer typed as supplier is named and emptied, one typed as customer of the receivables
// accepted, a supplier there named and emptied.
TEST_F(TitulosRetroativosTest, ChecksRefuseWithTheirMessages) {
    struct Caso {
        const QString* tela;
        const char* caixa;  // ticked and left empty (nullptr: the date emptied)
        const char* campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {&kTelaPagarRetro, nullptr, "edtdata_referencia",
         "Data da Referência não Informado ou Inválido. Verifique..."},
        {&kTelaPagarRetro, "cbfiltrar_fornecedor", "edtfornecedor",
         "Fornecedor não Informado. Preencha o Campo para Continuar..."},
        {&kTelaPagarRetro, "cbfiltrar_instrucao_cobranca", "edtinstrucao_cobranca",
         "Instrução de Cobrança não Informado. Preencha o Campo para Continuar..."},
        {&kTelaPagarRetro, "cbfiltrar_centro_custo", "edtcentro_custo",
         "Centro de Custo não Informado. Preencha o Campo para Continuar..."},
        {&kTelaPagarRetro, "cbfiltrar_plano_contas", "edtplano_contas",
         "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
        {&kTelaReceberRetro, "cbfiltrar_cliente", "edtcliente",
         "Cliente não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto j = abre_retro(*c.tela, nullptr, nullptr);
        Driver d(j.get());
        if (c.caixa) {
            d.clica(QLatin1String(c.caixa));
        } else {
            // The field gets a day that does not exist, which has to meet the message shared by a
            // missing and an invalid date. The cases with a box keep the good date that abre_retro
            // typed, so the date check passes and the empty filter field is reached.
            d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("31/02/2025"));
        }
        // Collects the windows opened during the click; an empty list means that no preview
        // appeared.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        // The whole list is compared, so a refusal must give one message and stop: a second check
        // firing after the first would fail the case.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.campo));
    }
    struct Pessoa {
        const QString* tela;
        const char* campo;
        int codigo;
        const char* mensagem;  // nullptr: accepted
    };
    // Both directions for each window. The strings begin with a space because the person's name,
    // taken from kNomesRetro, goes in front of them.
    const Pessoa pessoas[] = {
        {&kTelaPagarRetro, "fornecedor", 45, " está configurado como Cliente. Verifique..."},
        {&kTelaPagarRetro, "fornecedor", 42, nullptr},
        {&kTelaReceberRetro, "cliente", 40, " não está configurado como Cliente. Verifique..."},
        {&kTelaReceberRetro, "cliente", 46, nullptr},
    };
    for (const Pessoa& p : pessoas) {
        SCOPED_TRACE(p.codigo);
        auto j = abre_retro(*p.tela, nullptr, nullptr);
        Driver d(j.get());
        const QString campo = QLatin1String(p.campo);
        d.clica(QStringLiteral("cbfiltrar_") + campo);
        d.digita(QStringLiteral("edt") + campo, QString::number(p.codigo));
        d.tecla(Qt::Key_Return);
        if (p.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + kNomesRetro.at(p.codigo) +
                                  QString::fromUtf8(p.mensagem)});
            // After a refusal both the code and the name must be empty, so the rejected person
            // cannot remain as a filter.
            EXPECT_EQ(d.texto(QStringLiteral("edt") + campo), QString());
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + campo), QString());
        } else {
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + campo), kNomesRetro.at(p.codigo));
        }
    }
}

// The receivables: the payments after the day taken back, the document's own number printed;
// cash-sale and down-payment titles only with their box; every till's titles; a customer
// filtered.
TEST_F(TitulosRetroativosTest, ReceivablesShowTheirBalanceOnTheDay) {
    struct Caso {
        const char* nome;
        bool a_vista_entrada;
        bool agrupado;
        // 45 keeps 7006 and 7003 when the box for cash sales and down payments is ticked.
        int cliente;  // 0: none filtered
    };
    const Caso casos[] = {
        {"without cash sales", false, false, 0},
        {"with cash sales and down payments", true, false, 0},
        {"grouped by customer", true, true, 0},
        {"one customer", true, false, 45},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j =
            abre_retro(kTelaReceberRetro, c.agrupado ? "cbagrupar_cliente" : "cbagrupar_nenhum",
                       "cbordem_alfabetica");
        Driver d(j.get());
        // The box is expected to start unticked, which also makes the single click below certain
        // to tick it.
        EXPECT_FALSE(
            d.controle<QCheckBox>(QStringLiteral("cblistar_titulo_a_vista_entrada"))->isChecked());
        if (c.a_vista_entrada) {
            d.clica(QStringLiteral("cblistar_titulo_a_vista_entrada"));
        }
        if (c.cliente) {
            d.clica(QStringLiteral("cbfiltrar_cliente"));
            d.digita(QStringLiteral("edtcliente"), QString::number(c.cliente));
            d.tecla(Qt::Key_Return);
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(
            QStringLiteral("Relatório das Contas a Receber Retroativo por Cliente Detalhado")));
        EXPECT_EQ(texto.contains(QStringLiteral("Nome do Cliente")), !c.agrupado);
        std::vector<TituloReceberRetro> v;
        double valor = 0, saldo = 0;
        for (const TituloReceberRetro& t : titulos_receber_retro()) {
            const bool listado =
                t.listado(c.a_vista_entrada) && (!c.cliente || t.cliente == c.cliente);
            // Titles that should be missing are checked too. The reference is a good marker
            // because it holds the document number and is printed in both layouts.
            EXPECT_EQ(texto.contains(QStringLiteral("VENDA %1").arg(t.numero_documento)), listado)
                << t.caso;
            if (listado) {
                v.push_back(t);
                valor += t.valor;
                saldo += t.saldo_no_dia();
            }
        }
        // By name: JOÃO before MARIA, each by issue date.
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return std::tuple(kNomesRetro.at(a.cliente), a.emissao) <
                   std::tuple(kNomesRetro.at(b.cliente), b.emissao);
        });
        std::vector<QRegularExpression> linhas;
        for (const TituloReceberRetro& t : v) {
            QStringList textos{QStringLiteral("CR"), QString::number(t.numero_documento),
                               QStringLiteral("1"), data_retro(t.emissao),
                               data_retro(t.emissao.addDays(30))};
            // Under groups the customer moves out of the title's line. Headings and footers of the
            // groups are not among the expected lines here; the ordered search simply passes over
            // them.
            if (!c.agrupado) {
                textos << QString::number(t.cliente) << kNomesRetro.at(t.cliente);
            }
            textos << QStringLiteral("VENDA %1").arg(t.numero_documento) << reais(t.valor)
                   << reais(t.saldo_no_dia());
            linhas.push_back(linha_impressa(textos, true));
        }
        linhas.push_back(linha_impressa(
            {QString::number(v.size()), QStringLiteral("Parcelas"),
             QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(valor), reais(saldo)},
            true));
        confere_ordem_retro(texto, linhas);
    }
    // 300,00 with 100,00 paid before the day and 100,00 + 5,00 - 2,00 after it.
    EXPECT_EQ(reais(titulos_receber_retro().front().saldo_no_dia()), QStringLiteral("203,00"));
}

// Nothing on the day: the plain message, nothing printed.
TEST_F(TitulosRetroativosTest, NoTitleOnTheDayShowsTheNoDataMessage) {
    // The earliest issue date in both tables is 01/03/2025, so on 28/02 no title exists yet. A new
    // title issued in February would break this test and the CSV case that uses the same day.
    for (const QString* tela : {&kTelaPagarRetro, &kTelaReceberRetro}) {
        auto j = criaTela(*tela);
        Driver d(j.get());
        d.digita(QStringLiteral("edtdata_referencia"), QStringLiteral("28/02/2025"));
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                             "relatório. Verifique a sua seleção...")});
        EXPECT_EQ(frmbarra_progresso, nullptr);
    }
}

// The test's script, with the wait window's text noted when the save dialog is asked.
class DialogoSalvarRetro : public ui::MessageDriver {
public:
    bool present(const ui::MessageRequest& r) override { return messages().present(r); }
    QString chooseSaveFile(const QString& filtro, const QString& nome) override {
        // Empty when no wait window exists or it is hidden, so a missing window shows up as a text
        // mismatch and not as a crash. Each dialog overwrites the value of the last.
        texto_espera = frmbarra_progresso && frmbarra_progresso->isVisible()
                           ? frmbarra_progresso->lbtexto->text()
                           : QString();
        return messages().chooseSaveFile(filtro, nome);
    }
    QString texto_espera;
};

// Adds the export to the fixture: SetUp puts the noting driver in place, gera_csv scripts one run,
// and TearDown puts back the driver that was there before.
class CsvRetroativoTest : public TitulosRetroativosTest {
protected:
    void SetUp() override {
        TitulosRetroativosTest::SetUp();
        auto dialogo = std::make_unique<DialogoSalvarRetro>();
        // Ownership passes to the ui layer on the next line, so the raw pointer is taken first.
        dialogo_ = dialogo.get();
        anterior_ = ui::setMessageDriver(std::move(dialogo));
    }
    void TearDown() override {
        // Restored before the base is torn down, so the base finds its own driver in place. From
        // here on dialogo_ must not be used, as the driver it points to has been replaced.
        ui::setMessageDriver(std::move(anterior_));
        TitulosRetroativosTest::TearDown();
    }

    // "Gerar Arquivo CSV" with the answer to the question and the name the save dialog answers
    // (empty: cancelled); the messages shown.
    QStringList gera_csv(Driver& d, bool sim, const QString& nome) {
        messages().answers = {sim};
        // An empty name leaves messages().files as it is instead of clearing it, so a name unused
        // in an earlier run would be offered again; a caller that mixes both kinds of run has to
        // clear the list.
        if (!nome.isEmpty()) {
            messages().files = {nome};
        }
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btngerar_csv")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(frmbarra_progresso, nullptr);
        return mensagens();
    }
    // Gives each test its own empty folder, removed with the fixture; the tests list its contents
    // to learn what was written.
    QTemporaryDir pasta;
    DialogoSalvarRetro* dialogo_ = nullptr;

private:
    std::unique_ptr<ui::MessageDriver> anterior_;
};

// The file holds the report's rows in its order and its sums; whatever extension was typed it
// is saved as .csv; WIN1252 with CR LF; a name or text with ";" or a quote reads back whole.
TEST_F(CsvRetroativoTest, TheFileHoldsTheReportsRowsInItsOrder) {
    auto j = abre_retro(kTelaPagarRetro, "cbagrupar_nenhum", "cbordem_alfabetica");
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    std::vector<TituloPagarRetro> v = listados_pagar_retro();
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return std::tuple(kNomesRetro.at(a.fornecedor), a.emissao) <
               std::tuple(kNomesRetro.at(b.fornecedor), b.emissao);
    });
    std::vector<QRegularExpression> impressas;
    for (const TituloPagarRetro& t : v) {
        impressas.push_back(linha_pagar_retro(t));
    }
    // Ties the file to the paper: the printout is first shown to be in the order of v, and each
    // file row is then compared with v by position.
    confere_ordem_retro(texto, impressas);
    const QString esperado = pasta.filePath(QStringLiteral("saldo.csv"));
    // All four names have to end up as saldo.csv: an extension is replaced, a missing one added,
    // and an upper-case one brought to lower case.
    for (const char* nome : {"saldo.txt", "saldo", "saldo.CSV", "saldo.csv"}) {
        SCOPED_TRACE(nome);
        // A file left from the previous name would satisfy the checks even if this run wrote
        // nothing.
        QFile::remove(esperado);
        const QString escolhido = pasta.filePath(QLatin1String(nome));
        const QStringList m = gera_csv(d, true, escolhido);
        // Fatal, because the lines below index the list.
        ASSERT_EQ(m.size(), 3);
        EXPECT_EQ(
            m[0],
            QStringLiteral(
                "Confirmação: Deseja realmente gerar um arquivo CSV com os filtros utilizados?"));
        EXPECT_TRUE(m[1].startsWith(QStringLiteral("Salvar Arquivo: ")));
        EXPECT_EQ(m[2], QStringLiteral("Atenção: Arquivo gerado com sucesso em: ") + esperado);
        EXPECT_EQ(dialogo_->texto_espera, QStringLiteral("Gerando arquivo CSV..."));
        // Exactly one file may exist, so a run that also created the name as typed, such as
        // saldo.txt, fails.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("saldo.csv")});
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Every line ends in CR LF, the accents in their WIN1252 bytes.
        EXPECT_EQ(bytes.count("\r\n"), static_cast<qsizetype>(v.size() + 1));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        // The literal is split after \xD5 because the following E is a hex digit too and would be
        // read as part of the escape.
        EXPECT_TRUE(
            bytes.contains("CONFEC\xC7\xD5"
                           "ES \xC1GUA"));
        const std::vector<QStringList> linhas = le_csv_retro(esperado);
        ASSERT_EQ(linhas.size(), v.size() + 1);
        EXPECT_EQ(
            linhas[0],
            QStringLiteral("Doc;Fornec.;Nome do Fornecedor;Número;Série;Parc;Emissão;Vencto;Valor;"
                           "Saldo;Referência;Observação")
                .split(u';'));
        double soma_valor = 0, soma_saldo = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const TituloPagarRetro& t = v[i];
            // The file's numbers have a decimal comma and no thousands separator: title 1002 is
            // written as 1000,00.
            const QString valor = QString::number(t.valor, 'f', 2).replace(u'.', u',');
            const QString saldo =
                QString::number(std::llround(t.saldo_no_dia() * 100) / 100.0, 'f', 2)
                    .replace(u'.', u',');
            // A data row reads back as thirteen fields against the header's twelve: the last is
            // empty and stands for a separator at the end of the line. Title 1003 is the hard row,
            // with ";" in name, reference and observation and quotes in the reference.
            EXPECT_EQ(linhas[i + 1],
                      (QStringList{QStringLiteral("DP"), QString::number(t.fornecedor),
                                   kNomesRetro.at(t.fornecedor), QString::number(t.numero),
                                   QStringLiteral("1"), QStringLiteral("1"), data_retro(t.emissao),
                                   data_retro(t.vencimento()), valor, saldo,
                                   QString::fromUtf8(t.referencia), QString::fromUtf8(t.observacao),
                                   QString()}))
                << t.caso;
            // Columns 8 and 9 are Valor and Saldo, counted from 0. The sums come from the file's
            // own text, so comparing them with the printed total links the two outputs directly.
            soma_valor += QString(linhas[i + 1][8]).replace(u',', u'.').toDouble();
            soma_saldo += QString(linhas[i + 1][9]).replace(u',', u'.').toDouble();
        }
        // The file's sums are the printed totals.
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(soma_valor), reais(soma_saldo)},
            true)));
        QFile::remove(esperado);
    }
}

// "Não" writes nothing and shows nothing more; a cancelled save dialog shows nothing more; a
// day without titles says so before any dialog; the wait window is gone every time.
TEST_F(CsvRetroativoTest, RefusalsWriteNothing) {
    struct Caso {
        const char* nome;
        const char* dia;
        bool sim;
        // Whether a file name is scripted. It is given even where no dialog should come up, so
        // that a wrong step further would really write a file and be seen.
        bool nome_arquivo;
        QStringList mensagens;
    };
    const QString pergunta = QStringLiteral(
        "Confirmação: Deseja realmente gerar um arquivo CSV com os filtros utilizados?");
    // The expected lists also fix the order of the steps: the date is checked before the question,
    // the question comes before the search for titles, and the save dialog opens only when there
    // is something to save.
    const Caso casos[] = {
        {"answered no", "31/03/2025", false, true, {pergunta}},
        {"save dialog cancelled",
         "31/03/2025",
         true,
         false,
         {pergunta, QStringLiteral("Salvar Arquivo: CSV File (*.csv)|*.csv")}},
        {"nothing on the day",
         "28/02/2025",
         true,
         true,
         {pergunta,
          QStringLiteral(
              "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua "
              "seleção...")}},
        {"date refused before the question",
         "31/02/2025",
         true,
         true,
         {QStringLiteral("Atenção: Data da Referência não Informado ou Inválido. Verifique...")}},
    };
    auto j = abre_retro(kTelaPagarRetro, "cbagrupar_nenhum", "cbordem_alfabetica");
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.digita(QStringLiteral("edtdata_referencia"), QLatin1String(c.dia));
        EXPECT_EQ(
            gera_csv(d, c.sim,
                     c.nome_arquivo ? pasta.filePath(QStringLiteral("saldo.csv")) : QString()),
            c.mensagens);
        // Holds for every case because none of them should write; the folder is shared, so a file
        // from one case would also fail those after it.
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
        // Drops a name that no dialog asked for. Without this, the name scripted for "answered no"
        // would still be waiting in the next case, and its dialog would get a file name instead of
        // being cancelled.
        messages().files.clear();
    }
}

// A file that cannot be made: the reason and its name, the wait window gone, nothing written.
TEST_F(CsvRetroativoTest, AFileThatCannotBeMadeSaysWhy) {
    auto j = abre_retro(kTelaPagarRetro, "cbagrupar_nenhum", "cbordem_alfabetica");
    Driver d(j.get());
    // The folder "falta" is never created, so opening the file for writing has to fail although
    // the name itself is acceptable.
    const QString arquivo = pasta.filePath(QStringLiteral("falta/saldo.csv"));
    const QStringList m = gera_csv(d, true, arquivo);
    ASSERT_EQ(m.size(), 3);
    // The reason is left unchecked because its wording may depend on the system; only the name at
    // the end and the absence of the success text are required.
    EXPECT_TRUE(m[2].endsWith(QStringLiteral(": ") + arquivo)) << m[2].toStdString();
    EXPECT_FALSE(m[2].contains(QStringLiteral("sucesso")));
    EXPECT_FALSE(QFile::exists(arquivo));
}

}  // namespace titulos_retroativos_teste
}  // namespace zx::test

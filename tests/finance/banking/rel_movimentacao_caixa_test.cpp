// The cash movement report through its window, printed to PDF and read back: each day with the
// balance before it (none before the first line, the last line's even weeks earlier), its
// lines, the day's sales by payment condition of every till and the receipts of this
// workstation's till, and the day's totals; the till filter; the account a till proposes; the
// checks of "Filtrar"; and a line posted while the destination dialog is open changing neither
// the lines nor the balances printed.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/relatorio.h"
#include "registrations/catalogs/catalogos.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

// The name criaTela looks the window up by in abre(); registra_telas_banco() has to run first,
// which SetUp does.
const QString kTelaMovimentacao = QStringLiteral("frmrel_movimentacao_caixa");
// What the screen says when the checks pass but the period holds no lines. The table of refusals
// below uses it as the expected message wherever a row gives none.
const QString kSemDadosMovimentacao =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// Puts the report window on top of the receivables fixture, whose titles and payments also post
// lines to the cash account. The report depends on process-wide state (the workstation's till in
// numero_caixa, the printer settings and the filter text), so SetUp and TearDown both reset what
// the tests change. A test fills the database with movimento(), sets numero_caixa if it needs a
// till, opens the window, types the filter and reads the PDF back through imprime().
class MovimentacaoCaixaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only, so it has
        // to be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        pausa_final_barra_progresso = 0;
        // Starts from default settings, so nothing chosen by an earlier test remains, then sends
        // the output to a file in this test's own directory.
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("movimentacao.pdf"));
        // The default for these tests is a workstation without a till. One that needs a till sets
        // the number before abre(), because the window proposes the till's account as it opens.
        numero_caixa.clear();
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        // The update above goes straight to the table, so the data module's company query is read
        // again for the report to find the new name.
        dm->qryempresa.refresh();
    }
    void TearDown() override {
        // The settings hold a path inside dir_, which disappears with the fixture object, so they
        // must not outlive the test.
        forms::impressora_relatorios = {};
        numero_caixa.clear();
        // A report whose destination dialog is left without printing keeps its filter text in this
        // global, which would otherwise reach the next test.
        filtro_relatorio.clear();
        ContasReceberTest::TearDown();
    }

    // A line written as the statement window and the transfers write theirs: the database numbers
    // it and keeps the balances.
    void linha(int conta, const char* data, const char* historico, double debito, double credito,
               const char* caixa = nullptr) {
        // SEQ and SALDO go in as 0 for the database to fill. A null caixa becomes SQL NULL, a line
        // of no till, which the till filter leaves out. The texts are joined in unescaped, so a
        // historico with an apostrophe would break the statement.
        executa("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, CAIXA, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, "
                "SALDO) VALUES (1, " +
                std::to_string(conta) + ", 0, " + (caixa ? "'" + std::string(caixa) + "'" : std::string("NULL")) +
                ", DATE '" + data + "', '" + historico + "', 'TESTE', " + std::to_string(debito) + ", " +
                std::to_string(credito) + ", 0)");
    }
    // A sale coupon of `caixa` on `dia` paid by the given conditions (code and amount).
    void cupom(const char* caixa, int numero, const char* dia, const char* tipo, const char* situacao,
               const std::vector<std::pair<int, double>>& pagamentos) {
        // ANO is fixed at 2024, so dia should be a date of that year. Numbers may repeat between
        // tills: movimento() uses number 1 at 001, 002 and 003. The three columns given 'X' are
        // filler.
        executa(std::string("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, TIPO_DOCUMENTO, STATUS, "
                            "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '") +
                caixa + "', 2024, " + std::to_string(numero) + ", DATE '" + dia + "', '" + tipo + "', '" + situacao +
                "', 'X', 'X', 'X')");
        // One row per condition, with the same amount as value and as value received. The
        // condition codes are those movimento() registers, so a coupon paid {{1, 20}, {2, 30.25}}
        // adds 20,00 to A VISTA and 30,25 to CARTAO 30 DIAS.
        for (const auto& [condicao, valor] : pagamentos) {
            executa(std::string("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, "
                                "CONDICAO_PAGAMENTO, VALOR, VALOR_RECEBIDO, VALOR_ORIGINAL) VALUES (1, '") +
                    caixa + "', 2024, " + std::to_string(numero) + ", " + std::to_string(condicao) + ", " +
                    std::to_string(valor) + ", " + std::to_string(valor) + ", 0)");
        }
    }
    // The cash account's month: an opening line weeks before, a receipt at till 001 and a
    // manual debit, a line of nothing and a transfer on 10/06, one more receipt on 11/06; sales
    // at tills 001 and 002 on 10/06, beside a cancelled one and a receipt coupon.
    void movimento() {
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'A VISTA   ')");
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'CARTAO 30 DIAS')");
        // The account's first line, three weeks before the period most tests ask for. It leaves a
        // balance of 500 that the report has to find on 20/05 rather than on the eve of 10/06.
        linha(kCaixa, "2024-05-20", "SALDO INICIAL", 0, 500);
        TituloTeste a;
        a.caixa = QStringLiteral("001");
        a.numero = 70;
        a.valor = 120;
        titulo(a);
        // Each payment also posts a credit to the cash account under the title's till. The balance
        // on 10/06 goes 500 + 100 = 600, then 570 after the 30 debit, unchanged by the line of
        // nothing, and 524,50 after the 45,50 transfer.
        pagamento(a, 1, QDate(2024, 6, 10), 100);
        linha(kCaixa, "2024-06-10", "DESPESA COM LANCHE", 30, 0);
        linha(kCaixa, "2024-06-10", "NADA", 0, 0);
        linha(kCaixa, "2024-06-10", "TRANSFERENCIA", 45.5, 0);
        pagamento(a, 2, QDate(2024, 6, 11), 20);
        // A cash sale's title at the same till: not an instalment receipt.
        TituloTeste v;
        v.caixa = QStringLiteral("001");
        v.numero = 71;
        v.valor = 15;
        titulo(v);
        // The mark that separates this title from an instalment one. On 11/06 the account receives
        // 20 + 15 = 35, but the receipts line of the summary shows 20,00.
        executa("UPDATE MOV_CONTAS_RECEBER SET A_VISTA = '2' WHERE NUMERO = 71");
        pagamento(v, 1, QDate(2024, 6, 11), 15);
        // The valid sales of 10/06 add up to A VISTA 50 + 20 = 70,00 and CARTAO 30 DIAS 30,25,
        // across two tills.
        cupom("001", 1, "2024-06-10", "RV", "Faturado", {{1, 50}});
        cupom("002", 1, "2024-06-10", "RV", "Faturado", {{1, 20}, {2, 30.25}});
        // The amounts 999 and 888 occur nowhere else in the data, so finding either in the printed
        // day means that the cancelled coupon or the receipt coupon was counted.
        cupom("002", 2, "2024-06-10", "RV", "Cancelado", {{1, 999}});
        cupom("002", 3, "2024-06-10", "RG", "Faturado", {{1, 888}});
        // Outside the periods the tests print. It must neither add to a summary nor bring till 003
        // into the list of tills.
        cupom("003", 1, "2024-07-01", "RV", "Faturado", {{1, 7}});
    }

    // The caller owns the window. Driver receives a bare pointer to it, so the tests declare the
    // window before the driver and it is destroyed after. Pending events are processed so that the
    // starting focus and field values are settled before they are checked.
    std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(kTelaMovimentacao);
        j->show();
        QApplication::processEvents();
        return j;
    }
    // Takes the dates as typed text rather than QDate, so that a test can also enter an empty date
    // or an impossible one such as 31/02/2024.
    static void periodo(Driver& d, const QString& de, const QString& ate) {
        d.digita(QStringLiteral("edtdata_inicial"), de);
        d.digita(QStringLiteral("edtdata_final"), ate);
    }
    // "Filtrar" to the printer (a PDF file); `durante` runs while the destination dialog is open.
    // The text read back, with runs of blanks made one.
    QString imprime(Driver& d, const std::function<void()>& durante = {}) {
        // The previous PDF goes first: one test prints more than once to the same path, and a
        // refused filter would otherwise return the old text.
        QFile::remove(forms::impressora_relatorios.outputFile);
        // The click does not return until the destination dialog is closed, so the dialog is
        // handled from inside the call. Whatever durante does falls after "Filtrar" was pressed
        // and before the report is printed.
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[&](Driver& destino) {
                       if (durante) {
                           durante();
                       }
                       destino.clica(QStringLiteral("rbImpressora"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
        // No file means nothing was printed. The empty text makes the callers' checks fail with a
        // plain cause instead of an error reading the PDF.
        if (!QFile::exists(forms::impressora_relatorios.outputFile)) {
            return {};
        }
        QString t = report::testing::pdfText(forms::impressora_relatorios.outputFile);
        // Column gaps in the PDF come out as varying runs of blanks. With them reduced, "A VISTA
        // 70,00" can be searched as one string; line breaks stay, so label and amount must still
        // share a line.
        t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        return t;
    }
    // The part of the printed text of one day ("10/06/2024"), up to the next day.
    static QString dia(const QString& texto, const QString& data) {
        // The search includes the "Movimento do Dia: " heading, because the bare date can also
        // appear in the filter line and in another day's "Saldo Anterior do Dia".
        const int inicio = texto.indexOf(QStringLiteral("Movimento do Dia: ") + data);
        if (inicio < 0) {
            return {};
        }
        // Searching from inicio + 1 steps past this day's own heading. With no later heading the
        // length is -1, which mid() takes as the rest of the text, so the last day also carries
        // whatever is printed after it.
        const int fim = texto.indexOf(QStringLiteral("Movimento do Dia: "), inicio + 1);
        return texto.mid(inicio, fim < 0 ? -1 : fim - inicio);
    }
    // Deleted with its contents when the fixture object is destroyed, which is after TearDown.
    QTemporaryDir dir_;
};

TEST_F(MovimentacaoCaixaTest, EachDayPrintsItsBalanceBeforeItsLinesItsSummaryAndItsTotals) {
    movimento();
    // Set before the window opens; it decides whose instalment receipts enter the summary. Sales
    // by condition do not depend on it.
    numero_caixa = QStringLiteral("001");
    auto j = abre();
    Driver d(j.get());
    periodo(d, QStringLiteral("10/06/2024"), QStringLiteral("11/06/2024"));
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    // Leaving the account field is what looks up its description, printed below as "Conta ==> 1 -
    // CAIXA".
    d.foca(QStringLiteral("btnfiltrar"));
    const QString t = imprime(d);
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_FALSE(t.isEmpty());
    for (const char* esperado : {"COMERCIAL MODELO LTDA", "Relatório da Movimentação do Caixa", "Opções de Filtro ==>",
                                 "Data ==>", "10/06/2024 à 11/06/2024", "Conta ==> 1 - CAIXA", "Histórico",
                                 "Referência", "Débito", "Crédito", "Saldo"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
    EXPECT_FALSE(t.contains(QStringLiteral("Extrato Financeiro Detalhado")));
    EXPECT_EQ(report::testing::pdfInfo(forms::impressora_relatorios.outputFile, QStringLiteral("Title")),
              QStringLiteral("Relatório da Movimentação do Caixa"));
    EXPECT_FALSE(t.contains(QStringLiteral("T.O.T.A.L.")));

    // Texts each day's block must and must not contain. For 10/06 the debits are 30 + 45,50 =
    // 75,50, the credit is 100,00 and the day's balance 100 - 75,50 = 24,50. For 11/06 the lines
    // end at 524,50 + 20 + 15 = 559,50, and with no coupons that day no condition may appear.
    const struct {
        const char* dia;
        std::vector<const char*> presentes;
        std::vector<const char*> ausentes;
    } casos[] = {
        // The balance of the line three weeks before; the line of nothing counts nowhere; every
        // till's sales by condition, trimmed, then this till's instalment receipts.
        {"10/06/2024",
         {"Saldo Anterior do Dia 20/05/2024 ==> 500,00", "Recto NOTA FISCAL", "DESPESA COM LANCHE", "NADA",
          "TRANSFERENCIA", "45,50", "524,50", "Resumo das Formas de Pagamento:", "A VISTA 70,00",
          "CARTAO 30 DIAS 30,25", "RECEBIMENTOS CONTAS RECEBER 100,00", "Total Débito: 75,50",
          "Total Crédito: 100,00", "Saldo Diário: 24,50"},
         {"999", "888", "7,00"}},
        // The day before's last balance; the cash sale's receipt is no instalment receipt.
        {"11/06/2024",
         {"Saldo Anterior do Dia 10/06/2024 ==> 524,50", "559,50", "RECEBIMENTOS CONTAS RECEBER 20,00",
          "Total Débito: 0,00", "Total Crédito: 35,00", "Saldo Diário: 35,00"},
         {"A VISTA", "CARTAO"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        const QString bloco = dia(t, QLatin1String(c.dia));
        // An absent day would satisfy all the "must not contain" checks, so the test stops here
        // rather than pass them on an empty block.
        ASSERT_FALSE(bloco.isEmpty()) << t.toStdString();
        for (const char* p : c.presentes) {
            EXPECT_TRUE(bloco.contains(QString::fromUtf8(p))) << p << "\n" << bloco.toStdString();
        }
        for (const char* a : c.ausentes) {
            EXPECT_FALSE(bloco.contains(QString::fromUtf8(a))) << a << "\n" << bloco.toStdString();
        }
    }
    confereContas();
}

TEST_F(MovimentacaoCaixaTest, TheFirstDayOfTheAccountHasNoBalanceBeforeItAndNoTillNoReceipts) {
    movimento();
    auto j = abre();
    Driver d(j.get());
    // With no till there is no account to propose and typing starts at the first date; with a till
    // the window starts at the account instead.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    periodo(d, QStringLiteral("20/05/2024"), QStringLiteral("10/06/2024"));
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    d.foca(QStringLiteral("btnfiltrar"));
    const QString t = imprime(d);
    const QString primeiro = dia(t, QStringLiteral("20/05/2024"));
    ASSERT_FALSE(primeiro.isEmpty()) << t.toStdString();
    // 20/05 holds the account's first line, so no earlier balance exists and the heading is left
    // out rather than printed as zero. The day's own balance is its single credit of 500.
    EXPECT_FALSE(primeiro.contains(QStringLiteral("Saldo Anterior"))) << primeiro.toStdString();
    EXPECT_TRUE(primeiro.contains(QStringLiteral("Saldo Diário: 500,00"))) << primeiro.toStdString();
    // A workstation without a till number prints no receipts line.
    EXPECT_FALSE(t.contains(QStringLiteral("RECEBIMENTOS CONTAS RECEBER"))) << t.toStdString();
    // The missing till number removes the receipts line alone; the sales of tills 001 and 002 are
    // still summed, 50 + 20.
    EXPECT_TRUE(dia(t, QStringLiteral("10/06/2024")).contains(QStringLiteral("A VISTA 70,00")));
}

TEST_F(MovimentacaoCaixaTest, AChosenTillKeepsItsLinesOnlyWhileTheSummaryCountsEveryTill) {
    movimento();
    auto j = abre();
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("cbcaixa")));
    // The period is typed before the till box is ticked, since the list that appears holds the
    // tills with coupons in that period.
    periodo(d, QStringLiteral("10/06/2024"), QStringLiteral("10/06/2024"));
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    d.clica(QStringLiteral("cbfiltrar_caixa"));
    auto* lista = d.controle<QComboBox>(QStringLiteral("cbcaixa"));
    EXPECT_TRUE(d.visivel(QStringLiteral("cbcaixa")));
    EXPECT_EQ(d.focado(), QStringLiteral("cbcaixa"));
    QStringList caixas;
    for (int i = 0; i < lista->count(); ++i) {
        caixas << lista->itemText(i);
    }
    // The tills that issued coupons in the period.
    EXPECT_EQ(caixas, (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    // Ticking the box selects no till by itself, and "Filtrar" refuses an empty choice, so 001 is
    // picked here.
    lista->setCurrentIndex(0);
    const QString t = imprime(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(t.contains(QStringLiteral("Caixa ==> 001"))) << t.toStdString();
    const QString bloco = dia(t, QStringLiteral("10/06/2024"));
    EXPECT_TRUE(bloco.contains(QStringLiteral("Recto NOTA FISCAL"))) << bloco.toStdString();
    // These lines were posted without a till, so choosing 001 drops them and leaves the receipt of
    // 100.
    for (const char* fora : {"DESPESA COM LANCHE", "TRANSFERENCIA", "NADA"}) {
        EXPECT_FALSE(bloco.contains(QLatin1String(fora))) << fora;
    }
    // The totals follow the lines kept: no debit, credit 100, day's balance 100. The balance
    // before the day stays the account's own 500,00, although that opening line has no till, and
    // the summary still includes till 002's sales.
    for (const char* dentro : {"A VISTA 70,00", "CARTAO 30 DIAS 30,25", "Total Débito: 0,00", "Total Crédito: 100,00",
                               "Saldo Diário: 100,00", "Saldo Anterior do Dia 20/05/2024 ==> 500,00"}) {
        EXPECT_TRUE(bloco.contains(QString::fromUtf8(dentro))) << dentro << "\n" << bloco.toStdString();
    }
    // Unticked, the list hides and every line is back.
    d.clica(QStringLiteral("cbfiltrar_caixa"));
    EXPECT_FALSE(d.visivel(QStringLiteral("cbcaixa")));
    EXPECT_TRUE(imprime(d).contains(QStringLiteral("DESPESA COM LANCHE")));
}

TEST_F(MovimentacaoCaixaTest, ATillProposesTheAccountItsConfigurationNames) {
    // The configuration is stored under the number 1 while the workstation holds "001"; the window
    // has to match the two.
    executa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 1, 3)");
    numero_caixa = QStringLiteral("001");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("COFRE"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtconta"));
    auto* conta = d.controle<QCheckBox>(QStringLiteral("cbfiltrar_conta"));
    EXPECT_TRUE(conta->isChecked());
    // The account is a required filter, so its box is shown ticked and cannot be unticked.
    EXPECT_FALSE(conta->isEnabled());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_caixa"))->isChecked());
    // Another account typed, then "Limpar": the till's again.
    d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
    // The description changes when the account field is left, not while the code is typed.
    d.foca(QStringLiteral("edtdata_inicial"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("BANCO"));
    // Ticked so that "Limpar" has a till filter to undo, besides the account.
    d.clica(QStringLiteral("cbfiltrar_caixa"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("COFRE"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_caixa"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("cbcaixa")));
    // Without a till number the account fields are empty.
    numero_caixa.clear();
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QString());
}

TEST_F(MovimentacaoCaixaTest, FiltrarChecksEachEntryInTurnAndAnEmptyPeriodSaysSo) {
    movimento();
    // Each of the first five rows breaks one entry and expects its message and the focus on the
    // field to correct. The last two pass the checks but find no lines; their null message stands
    // for kSemDadosMovimentacao and their null focus means it is not checked.
    const struct {
        const char* caso;
        const char* de;
        const char* ate;
        const char* conta;
        bool caixa;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"no first day", "", "11/06/2024", "1", false, "Atenção: Data Inicial não Informado ou Inválido. Verifique...",
         "edtdata_inicial"},
        {"a last day that does not exist", "10/06/2024", "31/02/2024", "1", false,
         "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"no account", "10/06/2024", "11/06/2024", "", false,
         "Atenção: Conta não Informado. Preencha o Campo para Continuar...", "edtconta"},
        {"an account that does not exist, emptied on leaving", "10/06/2024", "11/06/2024", "99", false,
         "Atenção: Conta não Informado. Preencha o Campo para Continuar...", "edtconta"},
        {"a till ticked and none chosen", "10/06/2024", "11/06/2024", "1", true,
         "Atenção: Caixa não informado. Preencha o campo para continuar...", "cbcaixa"},
        {"the first day after the last", "11/06/2024", "10/06/2024", "1", false, nullptr, nullptr},
        {"a period without lines", "01/01/2024", "31/01/2024", "1", false, nullptr, nullptr},
    };
    auto j = abre();
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All rows share one window, so it is cleared first; otherwise the till ticked in one row
        // would carry over into the next.
        d.clica(QStringLiteral("btnlimpar"));
        periodo(d, QLatin1String(c.de), QLatin1String(c.ate));
        d.digita(QStringLiteral("edtconta"), QLatin1String(c.conta));
        // Leaving the account field runs its own check: code 99 does not exist and is emptied
        // here, which is why "Filtrar" then reports the account as missing.
        d.foca(QStringLiteral("edtdata_inicial"));
        if (c.caixa) {
            d.clica(QStringLiteral("cbfiltrar_caixa"));
        }
        // Discards whatever typing and leaving the fields may have raised, so that the comparison
        // below sees the messages of "Filtrar" alone.
        mensagens();
        // Returns the names of the windows opened by the click. An empty list shows that the
        // destination dialog is not offered when there is nothing to print.
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty()) << abertas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(mensagens(), QStringList{c.mensagem ? QString::fromUtf8(c.mensagem) : kSemDadosMovimentacao});
        // The window's own focus: the wait window of the reading may still hold the application's.
        if (c.foco) {
            // Stops here if the window has no focused field, since the next line reads its name.
            ASSERT_NE(j->focusWidget(), nullptr);
            EXPECT_EQ(j->focusWidget()->objectName(), QLatin1String(c.foco));
        }
    }
    // The account code takes digits only.
    d.clica(QStringLiteral("btnlimpar"));
    d.digita(QStringLiteral("edtconta"), QStringLiteral("2x"));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("2"));
}

TEST_F(MovimentacaoCaixaTest, ALinePostedWhileTheDestinationIsChosenChangesNothingPrinted) {
    movimento();
    auto j = abre();
    Driver d(j.get());
    periodo(d, QStringLiteral("10/06/2024"), QStringLiteral("10/06/2024"));
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    d.foca(QStringLiteral("btnfiltrar"));
    // Another workstation posts a line dated before the period: every later balance moves.
    const QString t = imprime(d, [this] { linha(kCaixa, "2024-05-25", "SUPRIMENTO", 0, 1000); });
    const QString bloco = dia(t, QStringLiteral("10/06/2024"));
    ASSERT_FALSE(bloco.isEmpty()) << t.toStdString();
    // The balance before the day and the lines' balances as they stood together.
    EXPECT_TRUE(bloco.contains(QStringLiteral("Saldo Anterior do Dia 20/05/2024 ==> 500,00"))) << bloco.toStdString();
    EXPECT_TRUE(bloco.contains(QStringLiteral("524,50"))) << bloco.toStdString();
    // 1.500,00 is 500 + 1000, the earlier balance with the new line in it; its absence shows that
    // the figure was read before the dialog opened.
    EXPECT_FALSE(bloco.contains(QStringLiteral("1.500,00"))) << bloco.toStdString();
    // Filtered again, both moved.
    const QString depois = dia(imprime(d), QStringLiteral("10/06/2024"));
    EXPECT_TRUE(depois.contains(QStringLiteral("Saldo Anterior do Dia 25/05/2024 ==> 1.500,00"))) << depois.toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("1.524,50"))) << depois.toStdString();
    confereContas();
}

TEST_F(MovimentacaoCaixaTest, TheAccountLookupListsEveryAccountAfterAFilterAndClosingLeavesNoFilter) {
    movimento();
    // Has no WHERE, so all accounts become listable and the count expected below does not depend
    // on how the base fixture left them.
    executa("UPDATE CAD_CONTA SET INATIVO = '1'");  // the lookup lists active accounts
    // The lookup window frmcons_conta comes from the catalogue screens, which SetUp does not
    // register.
    catalogos::registra_telas();
    auto j = abre();
    Driver d(j.get());
    periodo(d, QStringLiteral("10/06/2024"), QStringLiteral("10/06/2024"));
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    d.foca(QStringLiteral("btnfiltrar"));
    // The two ways into the same lookup. The functions hold d by reference and are run inside
    // comJanelas, so they must not outlive the driver.
    const struct {
        const char* caso;
        std::function<void()> abre;
    } casos[] = {
        {"F4 in the code", [&] {
             d.foca(QStringLiteral("edtconta"));
             d.tecla(Qt::Key_F4);
         }},
        {"the lookup button", [&] { d.clica(QStringLiteral("sbconta")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The destination left: the report's filter text stays behind.
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        ASSERT_FALSE(filtro_relatorio.isEmpty());
        // Starts at -1 so that a lookup that never opened, or has no grid, is told apart from one
        // that opened with no rows.
        int listadas = -1;
        const QStringList abertas = comJanelas(c.abre, {[&listadas](Driver& consulta) {
                                                   // Lets the lookup finish its pending work before its
                                                   // rows are counted.
                                                   QApplication::processEvents();
                                                   auto* grade = consulta.controle<QTableView>(QStringLiteral("dbconsulta"));
                                                   listadas = grade ? grade->model()->rowCount() : -1;
                                               }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_conta")});
        EXPECT_EQ(listadas, 3) << "the three accounts of the company";
    }
    // Leaves a filter text behind once more and confirms that it is there, since the check after
    // "btnSair" would prove nothing on a text already empty.
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    ASSERT_FALSE(filtro_relatorio.isEmpty());
    d.clica(QStringLiteral("btnSair"));
    EXPECT_TRUE(filtro_relatorio.isEmpty());
}

}  // namespace
}  // namespace zx::test

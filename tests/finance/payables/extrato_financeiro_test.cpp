// An account's statement: its balance and the totals of the cheques behind it, the lines newest
// first, manual lines numbered and balanced by the database, the document behind a line and the
// reload after a settlement saved from one.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/espera_alheia.h"
#include "support/leituras_tabela.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace zx::test {
namespace extrato_financeiro {

// Drives the account statement window and compares its fields and grid with what the tables hold.
// ExtratoTest owns the window and its driver: abre builds both, and the driver reference it
// returns is good until the next abre or TearDown. Lines come in directly through lancamento or by
// keyboard through digitaLancamento; coluna then reads the grid and linhasConta the table.
// Messages pile up until mensagens reads and empties them, and the chosen document travels in
// globals such as numero_documento, so tests clear these before the step they check. The
// enumerators are column indexes into the grid's model, in display order.
enum Coluna { ColData = 0, ColDoc, ColNumero, ColParcela, ColHistorico, ColReferencia, ColDebito, ColCredito, ColSaldo };

// A settlement window that another workstation's user saves: its payment row posts a line on
// the cash account, and the flag rises only when `grava` says so.
class BaixaSalva : public QDialog {
public:
    // The object name gives the dialog a name of its own among the screens; `grava` does not
    // decide whether the payment is written, only what baixa_gravada says afterwards.
    BaixaSalva(QWidget* pai, bool grava) : QDialog(pai), grava_(grava) { setObjectName(QStringLiteral("baixa")); }

protected:
    // The whole settlement happens while the dialog is being shown, so a test needs no script for
    // it. The payment row goes in on both paths: with grava_ false the database has changed and
    // the flag still says nothing was saved, which is what tells a reload driven by the flag from
    // one done at each return.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        dm->Firebird.execute(
            "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO) "
            "VALUES (1, 'NF', 30, 1, '1', 1, 1, DATE '2024-06-20', 40, 0, 0, 1, 1)");
        // Assigned, not just raised, so a value left by an earlier dialog cannot leak into this
        // one.
        baixa_gravada = grava_;
        // Accepting from inside the show event would close the dialog before its modal loop runs;
        // the zero timer puts it off until that loop takes its first turn.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    bool grava_;
};

class ExtratoTest : public ContasPagarTest {
protected:
    // The driver was made from the window's raw pointer, so it goes first, then the window, and
    // the base fixture is taken down only when neither is left to use it.
    void TearDown() override {
        d.reset();
        j.reset();
        ContasPagarTest::TearDown();
    }
    // A line written by another writer (a transfer, a posting): numbered by the database.
    void lancamento(int conta, const char* data, double debito, double credito, const char* historico = "OUTRO") {
        // The 1 in SEQ and the 0 in SALDO are placeholders that the database replaces: three calls
        // for one account end up numbered 1, 2 and 3, with running balances. The values are pasted
        // into the SQL text, so `historico` must hold no apostrophe.
        executa(QStringLiteral("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, "
                               "CREDITO, SALDO) VALUES (1, %1, 1, DATE '%2', '%3', 'REF', %4, %5, 0)")
                    .arg(conta)
                    .arg(QString::fromLatin1(data))
                    .arg(QString::fromLatin1(historico))
                    .arg(debito)
                    .arg(credito)
                    .toStdString());
    }
    // The window opened; its account lookup, shown at once, answers `conta` (0: none).
    Driver& abre(int conta) {
        // A test may call this several times, as the loops below do. The old driver and window are
        // dropped first, in that order, so two statement windows never live side by side in the
        // fixture.
        d.reset();
        j.reset();
        TelaSubstituta contas(QStringLiteral("frmcons_conta"), conta);
        j = criaTela(QStringLiteral("frmmov_extrato_financeiro"));
        d = std::make_unique<Driver>(j.get());
        // The lookup opens from the event loop, not from the constructor, so pending events have
        // to run before its openings are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(contas.aberturas, 1) << "the account lookup opens with the window";
        return *d;
    }
    // Looked up afresh at each call, so it follows the window when abre replaces it.
    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbit_conta")); }
    // One text per row in grid order, newest line first, which is the reverse of the order
    // linhasConta returns.
    QStringList coluna(int c) { return textosColuna(grade(), c); }
    // A manual line typed and saved with F10.
    void digitaLancamento(const QString& historico, const QString& data, const QString& debito, const QString& credito,
                          const QString& referencia = QStringLiteral("AJUSTE")) {
        campo(QStringLiteral("edthistorico"), historico);
        // Null and empty differ here. A null date leaves the field alone, while an empty one would
        // go through campo and clear it. The amounts have no such escape: a null debit or credit
        // empties its box.
        if (!data.isNull()) {
            campo(QStringLiteral("edtdata"), data);
        }
        campo(QStringLiteral("edtreferencia"), referencia);
        campo(QStringLiteral("edtdebito"), debito);
        campo(QStringLiteral("edtcredito"), credito);
        // F10 is pressed with the focus still in the credit box, so the save has to take in an
        // amount whose field was never left.
        d->tecla(Qt::Key_F10);
    }
    // Typed over what the field held; nothing typed empties it.
    void campo(const QString& nome, const QString& texto) {
        d->digita(nome, texto);
        // Typing an empty text sends no key and would leave the old content in place. Backspace
        // then removes it, which relies on digita having left that content selected.
        if (texto.isEmpty()) {
            d->tecla(Qt::Key_Backspace);
        }
    }
    // `linha` counts from the top of the grid, so 0 is the newest line. The row has to be in view,
    // because the click goes to the place where its history cell is drawn.
    void duploClique(int linha) {
        QTableView* g = grade();
        g->setFocus();
        // visualRect answers in viewport coordinates, hence the clicks go to the viewport and not
        // to the table view itself.
        const QRect r = g->visualRect(g->model()->index(linha, ColHistorico));
        // The plain click makes the row current before the double click acts on it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    QStringList linhasConta(int conta) {
        return linhas(QStringLiteral("SELECT SEQ, DATA, DEBITO, CREDITO, SALDO FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND "
                                     "CONTA = %1 ORDER BY DATA, SEQ")
                          .arg(conta));
    }

    // Declared before the driver so that, should TearDown not run, members still die in the right
    // order: the driver first, then the window it points to.
    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ExtratoTest, AnAccountWithoutLinesShowsItsStoredBalanceAndTheTotalsOfItsCheques) {
    // Cheques only: no line posted for them, the balance stays as stored.
    empresa("CONTROLA_FLUXO_CAIXA = '1'");
    // The balance is written straight into the account, with no line to explain it, so the 500
    // shown can only come from the stored column.
    executa("UPDATE CAD_CONTA SET SALDO = 500 WHERE EMPRESA = 1 AND CADASTRO = 3");
    // The rows mix statuses and accounts so that each total has something to leave out. On account
    // 3, 100 and 30 count as cheques in hand and 50 as deposited, while the 999 passed on and the
    // 7 already cleared count in neither. The 11 and the 13 belong to other accounts.
    const struct {
        int numero;
        int conta;
        double valor;
        const char* status;
    } recebidos[] = {{1, 3, 100, "Pendente"},          {2, 3, 30, "Cheque s/ Fundo"}, {3, 3, 50, "Depósito Pendente"},
                     {4, 3, 999, "Repassado"},         {5, 3, 7, "Depósito Liberado"}, {6, 1, 11, "Pendente"},
                     {7, 2, 13, "Cheque s/ Fundo"}};
    for (const auto& c : recebidos) {
        executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
                               "NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, "
                               "STATUS, CONTA) VALUES (1, %1, 1, 'AG', 'CC', %1, DATE '2024-06-01', DATE '2024-07-01', "
                               "%2, 12, 'MARIA DAS DORES', 'TITULAR', 'VENDA', '%3', %4)")
                    .arg(c.numero)
                    .arg(c.valor)
                    .arg(QString::fromUtf8(c.status))
                    .arg(c.conta)
                    .toStdString());
    }
    // Of the three issued cheques only this one should count as not cleared on account 3: the
    // second is already settled and the third is drawn on account 2.
    chequeEmitido({.numero = 1, .conta = 3, .numero_cheque = 901, .valor = 20});
    chequeEmitido({.numero = 2, .conta = 3, .numero_cheque = 902, .valor = 60, .status = QStringLiteral("Baixado")});
    chequeEmitido({.numero = 3, .conta = 2, .numero_cheque = 903, .valor = 70});

    auto& t = abre(kCofre);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Extrato Financeiro ( Caixa / Banco )"));
    EXPECT_EQ(t.texto(QStringLiteral("edtcodigo")), QStringLiteral("3"));
    EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QStringLiteral("COFRE"));
    EXPECT_EQ(grade()->model()->rowCount(), 0);
    // The cheque total is 100 + 30 = 130, and the cash total is what remains of the balance, 500 -
    // 130 = 370. A wrong status or account in a sum shows at once: letting the 7 in would give
    // 137.
    const struct {
        const char* campo;
        const char* valor;
    } totais[] = {{"edtsaldo_atual", "500,00"},       {"edttotal_dinheiro", "370,00"},
                  {"edttotal_cheque", "130,00"},      {"edtcheque_depositado", "50,00"},
                  {"edtcheque_nao_compensado", "20,00"}, {"edtsaldo_disponivel", "450,00"}};
    for (const auto& c : totais) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(t.texto(QString::fromLatin1(c.campo)), QString::fromLatin1(c.valor));
    }

    // F7 and F8 in the code step through the company's accounts, and stop at either end.
    t.foca(QStringLiteral("edtcodigo"));
    // From account 3 one step down reaches account 2, whose totals must replace those of the
    // first: 13 is its one bounced cheque and 70 its one issued cheque.
    t.tecla(Qt::Key_F7);
    EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QStringLiteral("BANCO"));
    EXPECT_EQ(t.texto(QStringLiteral("edtagencia")), QStringLiteral("1234-5"));
    EXPECT_EQ(t.texto(QStringLiteral("edttotal_cheque")), QStringLiteral("13,00"));
    EXPECT_EQ(t.texto(QStringLiteral("edtcheque_nao_compensado")), QStringLiteral("70,00"));
    // The first press goes from 2 to 1; the second finds nothing lower and must stay there instead
    // of wrapping round or emptying the code.
    t.tecla(Qt::Key_F7);
    t.tecla(Qt::Key_F7);
    EXPECT_EQ(t.texto(QStringLiteral("edtcodigo")), QStringLiteral("1"));
    // From 1 the presses give 2, 3 and 4, and the fourth must leave 4 in place.
    t.tecla(Qt::Key_F8);
    t.tecla(Qt::Key_F8);
    t.tecla(Qt::Key_F8);
    t.tecla(Qt::Key_F8);
    EXPECT_EQ(t.texto(QStringLiteral("edtcodigo")), QStringLiteral("4"));
    // A code of no account: an empty account with no lines.
    t.digita(QStringLiteral("edtcodigo"), QStringLiteral("77"));
    // The typed code is looked up when the field is left, so Tab comes before the checks. The
    // balance has to fall to 0,00, not keep the figure of the account shown before.
    t.tecla(Qt::Key_Tab);
    EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QString());
    EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("0,00"));
}

TEST_F(ExtratoTest, TheAccountFieldsKeysChooseTheAccountAndTheWindowKeepsItsRights) {
    direitos(QStringLiteral("frmmov_extrato_financeiro"), true, true, false);
    auto& t = abre(kCaixa);
    t.foca(QStringLiteral("edtcodigo"));
    // F3 in the code opens the account's own registration screen, and the helper checks this
    // window once that child has closed.
    confereTelaAposFilho(*j, QStringLiteral("frmmov_extrato_financeiro"), Qt::Key_F3, QStringLiteral("frmcad_conta"));
    {
        // None chosen: the account stays.
        TelaSubstituta nenhuma(QStringLiteral("frmcons_conta"), 0);
        t.foca(QStringLiteral("edtcodigo"));
        t.tecla(Qt::Key_F4);
        EXPECT_EQ(nenhuma.aberturas, 1);
        EXPECT_EQ(nenhuma.texto_recebido, QStringLiteral("CAIXA"));
        EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QStringLiteral("CAIXA"));
    }
    {
        TelaSubstituta banco(QStringLiteral("frmcons_conta"), kBanco);
        t.clica(QStringLiteral("btnconsulta"));
        EXPECT_EQ(t.texto(QStringLiteral("edtdescricao")), QStringLiteral("BANCO"));
        // The global title was the lookup's while that screen was up; it has to name this window
        // again once the lookup closes.
        EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
        // Outside the account's fields F4 looks nothing up.
        t.foca(QStringLiteral("edthistorico"));
        t.tecla(Qt::Key_F4);
        EXPECT_EQ(banco.aberturas, 1);
    }
    // "Limpar": the first account, today's date, open only to back-dating companies.
    for (const char* retroativo : {"1", "2"}) {
        SCOPED_TRACE(retroativo);
        // The setting changes while the window is open, and the next click on "Limpar" must
        // already obey it: with '1' the date is locked, with '2' it can be typed.
        empresa(std::string("LANCAMENTO_RETROATIVO_IT_CONTA = '") + retroativo + "'");
        t.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(t.texto(QStringLiteral("edtcodigo")), QStringLiteral("1"));
        EXPECT_EQ(t.texto(QStringLiteral("edtdata")), QStringLiteral("20/06/2024"));
        EXPECT_EQ(t.habilitado(QStringLiteral("edtdata")), *retroativo == '2');
        EXPECT_EQ(t.focado(), QStringLiteral("edtcodigo"));
    }
}

// Starts from balances of 100, 70 and 120 by date. The debit of 25 dated the 12th falls between
// the first and second lines, so the lines before it keep their balance and those after it drop by
// 25.
TEST_F(ExtratoTest, ABackDatedManualDebitMovesEveryLaterBalanceAndTheAccountByItsAmount) {
    lancamento(kCaixa, "2024-06-10", 0, 100);
    lancamento(kCaixa, "2024-06-15", 30, 0);
    lancamento(kCaixa, "2024-06-18", 0, 50);
    auto& t = abre(kCaixa);
    EXPECT_EQ(coluna(ColSaldo), (QStringList{"120,00", "70,00", "100,00"}));
    EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("120,00"));
    // Another workstation posts a line meanwhile; the window's line still gets a number of its own.
    lancamento(kCaixa, "2024-06-19", 0, 5);

    t.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(t.texto(QStringLiteral("edtdata")), QStringLiteral("20/06/2024"));
    // The history is typed in small letters and expected in capitals further down. The null credit
    // empties that box, leaving a pure debit.
    digitaLancamento(QStringLiteral("tarifa"), QStringLiteral("12/06/2024"), QStringLiteral("25,00"), QString());
    EXPECT_EQ(mensagens(), QStringList{});
    // Date order shows the chain: 100 - 25 = 75, then 75 - 30 = 45, 45 + 50 = 95 and 95 + 5 = 100.
    // Number 5 sits second because numbers follow the order of entry and balances the order of
    // dates.
    EXPECT_EQ(linhasConta(kCaixa), (QStringList{"1|2024-06-10|0|100|100", "5|2024-06-12|25|0|75",
                                                "2|2024-06-15|30|0|45", "3|2024-06-18|0|50|95",
                                                "4|2024-06-19|0|5|100"}));
    EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("100,00"));
    // The reload also brings in the other workstation's line, so the grid has five rows, and the
    // new one is at index 3, above only the line of the 10th.
    EXPECT_EQ(coluna(ColSaldo), (QStringList{"100,00", "95,00", "45,00", "75,00", "100,00"}));
    EXPECT_EQ(coluna(ColHistorico).value(3), QStringLiteral("TARIFA"));
    // The entry is emptied, the date kept for the next line.
    EXPECT_EQ(t.texto(QStringLiteral("edthistorico")), QString());
    EXPECT_EQ(t.texto(QStringLiteral("edtdebito")), QString());
    EXPECT_EQ(t.texto(QStringLiteral("edtdata")), QStringLiteral("12/06/2024"));
    EXPECT_EQ(t.focado(), QStringLiteral("edtcodigo"));

    // Two lines of one date: balanced in number order, the higher number listed first.
    digitaLancamento(QStringLiteral("SEGUNDA"), QStringLiteral("12/06/2024"), QString(), QStringLiteral("7"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, HISTORICO, SALDO FROM CAD_IT_CONTA WHERE CONTA = 1 AND "
                                    "DATA = DATE '2024-06-12' ORDER BY SEQ")),
              (QStringList{"5|TARIFA|75", "6|SEGUNDA|82"}));
    EXPECT_EQ(coluna(ColHistorico).mid(3, 2), (QStringList{"SEGUNDA", "TARIFA"}));
    EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("107,00"));
    // No audit row of the window's own for a statement line.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'CAD_IT_CONTA'")),
              QStringList{QStringLiteral("0")});
    confereContas();
}

TEST_F(ExtratoTest, AManualLineWaitsForAnotherWorkstationPostingOnTheSameAccount) {
    lancamento(kCaixa, "2024-06-10", 0, 100);
    auto& t = abre(kCaixa);
    // Needs a connection of its own: two transactions of two connections are what it takes for one
    // save to wait on the other as it would between workstations.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction alheia(outra);
    // Started by hand and handed to the statement below, so the insert stays uncommitted until the
    // watcher ends this transaction.
    alheia.start();
    // Another workstation's line, not committed yet: it holds the account's balance.
    db::Statement st(outra,
                     "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO) "
                     "VALUES (1, 1, 1, DATE '2024-06-15', 'OUTRA', 'ESTACAO', 0, 30, 0)",
                     &alheia);
    st.execute();
    // Once this window's save is seen waiting on the account, the other workstation commits.
    EsperaAlheia espera(outra, alheia, {"CAD_IT_CONTA", "INSERT"});
    digitaLancamento(QStringLiteral("MINHA"), QStringLiteral("20/06/2024"), QStringLiteral("5"), QString());
    // Joins the watcher before anything is checked. viuEspera then proves that the save really
    // waited; without it the test could pass merely because the other line was committed first.
    espera.termina();
    EXPECT_TRUE(espera.viuEspera());
    EXPECT_EQ(mensagens(), QStringList{});
    // The waiting line must build on the committed one: 100 + 30 = 130, then 130 - 5 = 125, with
    // number 3. Had it worked from the state before the wait, it would have taken number 2 and a
    // balance of 95.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, HISTORICO, SALDO FROM CAD_IT_CONTA ORDER BY SEQ")),
              (QStringList{"1|OUTRO|100", "2|OUTRA|130", "3|MINHA|125"}));
    EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("125,00"));
    confereContas();
}

TEST_F(ExtratoTest, AManualLineKeepsTheColumnTypedWithTwoPlaces) {
    // Amounts are stored with two places, rounded and not cut: 3,456 becomes 3.46 and 12,345
    // becomes 12.35. An empty box and a typed 0 both store 0 on the other side, and both values of
    // the accounting setting give the same columns.
    const struct {
        const char* debito;
        const char* credito;
        const char* contabil;
        const char* gravado;  // DEBITO|CREDITO
    } casos[] = {
        {"0", "10,50", "1", "0|10.5"},
        {"", "3,456", "1", "0|3.46"},
        {"12,345", "", "1", "12.35|0"},
        {"8,00", "0", "2", "8|0"},
        {"", "9,99", "2", "0|9.99"},
    };
    auto& t = abre(kBanco);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.debito) + "/" + c.credito + " contabil " + c.contabil);
        empresa(std::string("UTILIZA_FINANCEIRO_CONTABIL = '") + c.contabil + "'");
        // Leaves the table empty for the pass, so the single row expected below can only be the
        // one just typed.
        executa("DELETE FROM CAD_IT_CONTA");
        // One window serves all the passes, so the code is typed again to choose account 2 anew
        // after the lines were deleted behind the window's back.
        t.digita(QStringLiteral("edtcodigo"), QStringLiteral("2"));
        digitaLancamento(QStringLiteral("X"), QStringLiteral("20/06/2024"), QString::fromLatin1(c.debito),
                         QString::fromLatin1(c.credito));
        EXPECT_EQ(linhas(QStringLiteral("SELECT DEBITO, CREDITO FROM CAD_IT_CONTA WHERE CONTA = 2")),
                  QStringList{QString::fromLatin1(c.gravado)});
        confereContas();
    }
}

// The window stays open from case to case. Each one retypes the code and all five entry fields, so
// nothing refused earlier can decide the next result.
TEST_F(ExtratoTest, AnIncompleteManualLineSaysWhatIsMissingAndWritesNothing) {
    // Each row breaks one rule and names the field that must get the focus. The blank history is a
    // space, not an empty text, and still counts as missing. The impossible 31 February is the one
    // case without a message: the focus returning to the date is the only sign. A debit of 0 with
    // no credit counts as no amount.
    const struct {
        const char* caso;
        const char* codigo;
        const char* historico;
        const char* data;
        const char* referencia;
        const char* debito;
        const char* credito;
        const char* mensagem;  // empty: none
        const char* foco;
    } casos[] = {
        {"no account", "", "H", "20/06/2024", "R", "1", "", "Conta não Informado ou Inexistente. Verifique...",
         "edtcodigo"},
        {"unknown account", "88", "H", "20/06/2024", "R", "1", "", "Conta não Informado ou Inexistente. Verifique...",
         "edtcodigo"},
        {"blank history", "1", " ", "20/06/2024", "R", "1", "",
         "Histórico não informado. Preencha o campo para poder salvar o registro...", "edthistorico"},
        {"blank reference", "1", "H", "20/06/2024", "", "1", "",
         "Referência não informado. Preencha o campo para poder salvar o registro...", "edtreferencia"},
        {"invalid date", "1", "H", "31/02/2024", "R", "1", "", "", "edtdata"},
        {"no amount", "1", "H", "20/06/2024", "R", "0", "",
         "Informe o Valor do Débito ou Crédito da Movimentação Financeira", "edtdebito"},
        {"both amounts", "1", "H", "20/06/2024", "R", "1", "2",
         "Impossível Lançar Débito e Crédito na mesma Movimentação. Verifique...", "edtdebito"},
    };
    auto& t = abre(kCaixa);
    // Throws away whatever opening the window may have said, so the first case counts only its own
    // message.
    mensagens();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Goes through campo and not digita because the first case needs the code emptied.
        campo(QStringLiteral("edtcodigo"), QString::fromUtf8(c.codigo));
        digitaLancamento(QString::fromUtf8(c.historico), QString::fromLatin1(c.data), QString::fromLatin1(c.debito),
                         QString::fromLatin1(c.credito), QString::fromUtf8(c.referencia));
        const QStringList m = mensagens();
        if (*c.mensagem) {
            // Stops the test here when the count is wrong, since the next line takes the first
            // message of the list. The comparison looks at the end of the text because messages
            // carry a heading in front.
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m.first().endsWith(QString::fromUtf8(c.mensagem))) << m.first().toStdString();
        } else {
            EXPECT_EQ(m, QStringList{});
        }
        EXPECT_EQ(t.focado(), QString::fromLatin1(c.foco));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringList{QStringLiteral("0")});
    }
}

TEST_F(ExtratoTest, WithoutTheRightToSaveNothingCanBeEntered) {
    // The second right is the one to save, and it is the one withheld; the window can still be
    // opened.
    direitos(QStringLiteral("frmmov_extrato_financeiro"), true, false, false);
    auto& t = abre(kCaixa);
    EXPECT_FALSE(t.habilitado(QStringLiteral("btngravar")));
    // The typing ends in F10, so this also shows that the key is refused along with the disabled
    // button, not just the button.
    digitaLancamento(QStringLiteral("H"), QStringLiteral("20/06/2024"), QStringLiteral("5"), QString());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringList{QStringLiteral("0")});
}

TEST_F(ExtratoTest, ADoubleClickOpensTheDocumentBehindTheLine) {
    struct Caso {
        const char* caso;
        const char* colunas;  // CAIXA, DOCUMENTO, CLIENTE, FORNECEDOR, NUMERO, SERIE, PARCELA
        const char* tela;     // empty: the message
    };
    // The filled columns decide the screen. With a supplier, 'CH' leads to the issued cheque and
    // another document to the payable; with a customer, 'CH' leads to the received cheque. The two
    // coupon rows share till and type, but the one with customer 12 and instalment 3 opens the
    // receivable title, the other the coupon. With all seven columns NULL there is nothing to
    // open.
    const Caso casos[] = {
        {"company cheque", "NULL, 'CH', NULL, 30, 41, NULL, NULL", "frmmov_cheque_emitido"},
        {"payable", "NULL, 'DS', NULL, 30, 42, '1', 2", "frmmov_contas_pagar_baixa_titulo"},
        {"customer cheque", "NULL, 'CH', 12, NULL, 43, NULL, NULL", "frmmov_cheque_recebido"},
        {"till movement", "'007', 'CF', 1, NULL, 44, '2024', NULL", "frmmov_cupom_fiscal_consulta"},
        {"coupon title", "'007', 'CF', 12, NULL, 45, '2024', 3", "frmmov_contas_receber_baixa_titulo"},
        {"receivable", "'NF', 'NF', 12, NULL, 46, '1', 1", "frmmov_contas_receber_baixa_titulo"},
        {"manual", "NULL, NULL, NULL, NULL, NULL, NULL, NULL", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        executa("DELETE FROM CAD_IT_CONTA");
        executa(std::string("INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, CAIXA, DOCUMENTO, CLIENTE, FORNECEDOR, "
                            "NUMERO, SERIE, PARCELA, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO) VALUES "
                            "(1, 1, 1, ") +
                c.colunas + ", DATE '2024-06-20', 'H', 'R', 0, 1, 0)");
        // Opened after the insert, so the new line is the grid's only row and can be clicked as
        // row 0.
        abre(kCaixa);
        // Emptied after the window is open and before the click, so a value kept from the previous
        // case cannot satisfy the checks below.
        numero_documento = 0;
        tipo_documento.clear();
        documento_referencia.clear();
        ano_atual = 0;
        mensagens();
        std::optional<TelaSubstituta> tela;
        if (*c.tela) {
            tela.emplace(QString::fromLatin1(c.tela));
        }
        duploClique(0);
        if (!*c.tela) {
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não existem dados a serem exibidos na tela. "
                                                              "Verifique...")});
            // Nothing was opened, so `tela` is empty and must not be reached by the checks that
            // follow.
            continue;
        }
        EXPECT_EQ(tela->aberturas, 1);
        EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
        const QString caso = QString::fromLatin1(c.caso);
        // Checks what each screen is handed. The till movement gets its year from the SERIE
        // column, '2024' turned into 2024, and the till number travels as documento_referencia
        // with its zeros, "007". For the plain receivable the same global carries the 'NF' found
        // in CAIXA.
        if (caso == QLatin1String("company cheque")) {
            EXPECT_EQ(numero_documento, 41);
        } else if (caso == QLatin1String("payable")) {
            EXPECT_EQ(tipo_documento, QStringLiteral("DS"));
            EXPECT_EQ(fornecedor_selecionado, 30);
            EXPECT_EQ(numero_documento, 42);
            EXPECT_EQ(serie_documento, QStringLiteral("1"));
            EXPECT_EQ(parcela_titulo, 2);
        } else if (caso == QLatin1String("customer cheque")) {
            EXPECT_EQ(numero_documento, 43);
        } else if (caso == QLatin1String("till movement")) {
            EXPECT_EQ(documento_referencia, QStringLiteral("007"));
            EXPECT_EQ(ano_atual, 2024);
            EXPECT_EQ(numero_documento, 44);
        } else if (caso == QLatin1String("coupon title")) {
            EXPECT_EQ(documento_referencia, QStringLiteral("007"));
            EXPECT_EQ(tipo_documento, QStringLiteral("CF"));
            EXPECT_EQ(cliente_selecionado, 12);
            EXPECT_EQ(numero_documento, 45);
            EXPECT_EQ(parcela_titulo, 3);
        } else {
            EXPECT_EQ(documento_referencia, QStringLiteral("NF"));
            EXPECT_EQ(tipo_documento, QStringLiteral("NF"));
            EXPECT_EQ(numero_documento, 46);
        }
    }
}

TEST_F(ExtratoTest, TheAccountIsReloadedOnlyWhenTheSettlementOpenedFromALineWasSaved) {
    tituloPagar({});
    lancamento(kCaixa, "2024-06-01", 0, 100);
    // Gives the line the key of the payable that BaixaSalva pays, so the double click leads to its
    // settlement screen.
    executa("UPDATE CAD_IT_CONTA SET FORNECEDOR = 30, DOCUMENTO = 'NF', NUMERO = 1, SERIE = '1', PARCELA = 1");
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "left");
        // Puts BaixaSalva in the place of the settlement screen for one pass. `grava` is captured
        // by value, because the function runs later, when the double click opens the screen.
        registerScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo"), QStringLiteral("Baixa do Contas a Pagar"),
                       [grava](QWidget* pai) -> std::unique_ptr<QDialog> {
                           return std::make_unique<BaixaSalva>(pai, grava);
                       });
        // Takes back the payment of the pass before. The second pass expects 60,00, which is 100 -
        // 40, so the first payment's 40 must be gone by the time the window opens.
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        auto& t = abre(kCaixa);
        const int antes = grade()->model()->rowCount();
        // The newest line comes first, so the last row is the oldest, the line of 1 June that was
        // tied to the payable.
        duploClique(antes - 1);
        const int depois = grade()->model()->rowCount();
        // Both passes post a second line in the database. After "left" the grid must not show it
        // and the balance stays at 100,00; after "saved" the reload brings one more row and 60,00.
        EXPECT_EQ(depois, antes + (grava ? 1 : 0));
        EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), grava ? QStringLiteral("60,00") : QStringLiteral("100,00"));
        // On the saved pass the dialog raised the flag, so the window must have lowered it again;
        // left up, it would make the next screen closed without saving look like a saved one.
        EXPECT_FALSE(baixa_gravada);
        // Undone in each pass, so the next one can register its own version and later tests do not
        // meet BaixaSalva.
        unregisterScreen(QStringLiteral("frmmov_contas_pagar_baixa_titulo"));
    }
    confereContas();
}

// Settlements post their lines only while the company controls cash flow: until then the window
// says, above the lines, which setting governs them; a company that controls it sees nothing.
TEST_F(ExtratoTest, WithoutCashFlowControlTheWindowSaysWhichSettingPostsTheSettlements) {
    const struct {
        const char* nome;
        const char* valor;  // CONTROLA_FLUXO_CAIXA; NULL as a new installation leaves it
        bool aviso;
    } casos[] = {{"a new installation", "NULL", true}, {"switched off", "'1'", true}, {"switched on", "'2'", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The value is passed as SQL text, quotes included, which is how NULL and '1' can go
        // through the same call. It is set before the window opens, since the notice is judged as
        // it stands at opening.
        regraExtrato(c.valor);
        abre(kCaixa);
        const auto* aviso = j->findChild<QLabel*>(QStringLiteral("lblfluxo_caixa"));
        // The label has to exist in all three cases; being hidden is different from being absent,
        // and the lines below read through the pointer.
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->isVisible(), c.aviso);
        const QString texto = aviso->text();
        if (c.aviso) {
            EXPECT_TRUE(texto.contains(QStringLiteral("\"01 - Controla Fluxo de Caixa / Conta Corrente\"")))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("Configurações do Sistema"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("\"Tipo da Baixa\" \"Financeiro\""))) << texto.toStdString();
        } else {
            // Hidden is not enough: the text must be empty too, so no stale warning remains behind
            // the hidden label.
            EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
        }
        // Said in the window, not in a message box to be dismissed at every opening.
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

// At the window's opening size every amount box shows a typical amount whole: the balance and
// cheque totals, and the debit and credit of a manual line.
TEST_F(ExtratoTest, TheAmountBoxesShowAMillionWholeAtTheOpeningSize) {
    executa("UPDATE CAD_CONTA SET SALDO = 1234567.89 WHERE EMPRESA = 1 AND CADASTRO = 3");
    auto& t = abre(kCofre);
    // Widths mean nothing until the layout has run, so the window is shown and its events handled
    // before anything is measured.
    j->show();
    QCoreApplication::processEvents();
    // Typed without thousands separators. The box puts them in when it is left, so the focus moves
    // on after the credit; otherwise that box might still hold the raw text.
    t.digita(QStringLiteral("edtdebito"), QStringLiteral("1234567,89"));
    t.digita(QStringLiteral("edtcredito"), QStringLiteral("1234567,89"));
    t.foca(QStringLiteral("edthistorico"));
    // With no cheques in the test, cash and available balance equal the stored balance, so all
    // five boxes must read 1.234.567,89.
    for (const char* nome : {"edtsaldo_atual", "edttotal_dinheiro", "edtsaldo_disponivel", "edtdebito", "edtcredito"}) {
        SCOPED_TRACE(nome);
        auto* e = t.controle<QLineEdit>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text(), QStringLiteral("1.234.567,89"));
        // The text and the edit's own margins (2 px a side) inside the frame.
        const int quadro = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        // The 4 is two margins of 2 px, and the frame counts on both sides. With a frame of 1 px,
        // a text 80 px wide needs a box of at least 80 + 4 + 2 = 86.
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + 4 + 2 * quadro, e->width())
            << "a box " << e->width() << " px wide in a window " << j->width() << " px wide";
    }
    // Nor are the cheque totals cut: they take the same width.
    EXPECT_EQ(t.controle<QLineEdit>(QStringLiteral("edttotal_cheque"))->width(),
              t.controle<QLineEdit>(QStringLiteral("edtsaldo_atual"))->width());
}

// A manual line goes in without reading the lines already stored: beside three thousand lines of
// the bank account the save on the cash account reads almost none of them, and the line still
// takes the account's next number and balance.
TEST_F(ExtratoTest, AManualLineReadsNoneOfAnotherAccountsLines) {
    // All 3000 rows are sent with number 1 and balance 0, and the database numbers them 1 to 3000
    // on the way in. One block does it in a single trip to the server.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
            "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO) "
            "VALUES (1, 2, 1, DATE '2016-01-01' + :I, 'OUTRA CONTA', 'REF', 0, 1, 0); I = I + 1; END END");
    lancamento(kCaixa, "2024-06-10", 0, 100);
    auto& t = abre(kCaixa);
    // Taken after the window has opened, so the reads of its first load do not count, and
    // subtracted from the count after the save.
    const long long antes = leituras_tabela(banco(), "CAD_IT_CONTA");
    digitaLancamento(QStringLiteral("TARIFA"), QStringLiteral("20/06/2024"), QStringLiteral("25,00"), QString());
    // Read straight after the save, because the queries in the checks below go through the same
    // table and would add reads of their own.
    const long long lidas = leituras_tabela(banco(), "CAD_IT_CONTA") - antes;
    EXPECT_EQ(mensagens(), QStringList{});
    // The limit leaves room for the save and for reloading an account of two lines, but is far
    // below the 3000 that a pass over the bank account's lines would cost.
    EXPECT_LT(lidas, 50) << "account lines read by the save";
    // The new line is number 2 of its own account, not 3002, with 100 - 25 = 75: numbers and
    // balances are kept per account.
    EXPECT_EQ(linhasConta(kCaixa), (QStringList{"1|2024-06-10|0|100|100", "2|2024-06-20|25|0|75"}));
    EXPECT_EQ(t.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("75,00"));
    // Count, highest number and sum of credits are all 3000, so the save left the other account's
    // lines as they were.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), MAX(SEQ), SUM(CREDITO) FROM CAD_IT_CONTA WHERE CONTA = 2")),
              QStringList{QStringLiteral("3000|3000|3000")});
    confereContas();
}

}  // namespace extrato_financeiro
}  // namespace zx::test

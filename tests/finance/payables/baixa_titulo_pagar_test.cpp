// The settlement of one payable instalment, worked through its window on the template database.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Opens the settlement window of one payables instalment, types into its grid as a user would,
// saves, and reads the result back from the database. The instalment's key reaches the window
// through globals, so abre() fills them before it creates the window, and the outcome comes back
// partly the same way, through baixa_gravada and data_pagamento. Messages go to a scripted queue;
// the exact lists compared here hold only because reading mensagens() also empties it. Tests that
// loop over cases put the tables back at the top of each pass, since one database serves the whole
// test.
enum ColunaBaixaPagar {
    kPagData = 1,
    kPagValor = 2,
    kPagJuros = 3,
    kPagDesconto = 4,
    kPagConta = 5,
    // Codes and their descriptions sit side by side: column 6 shows the account's name and column
    // 8 the form's, read further down as kPagConta + 1 and kPagForma + 1. That is why the
    // numbering jumps from 5 to 7.
    kPagForma = 7
};

// Used both to grant the rights and to create the window, so the rights under test are those of
// the window that opens.
const QString kTelaBaixaPagar = QStringLiteral("frmmov_contas_pagar_baixa_titulo");

class BaixaPagarTest : public ContasPagarTest {
protected:
    // Leaves each test with one open instalment, full rights on the window, the flag down and an
    // empty message queue.
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own SetUp, so it has
        // to be asked for here before more is built on it.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The last of the three rights is the one to delete; the test of the Delete key turns only
        // that one off.
        direitos(kTelaBaixaPagar, true, true, true);
        // The flag is a global and outlives a test, so a save made by an earlier one would
        // otherwise still show here.
        baixa_gravada = false;
        tituloPagar(titulo_);
        // Drops what the preparation may have shown, so that the first list a test compares holds
        // its own messages only.
        mensagens();
    }

    // The window over the instalment, as the payables window opens it.
    std::unique_ptr<QDialog> abre(const TituloPagarTeste& t) {
        // The five globals together are the instalment's key. They are set before criaTela because
        // the window is given no argument that says which instalment to load.
        tipo_documento = t.documento;
        fornecedor_selecionado = t.fornecedor;
        numero_documento = t.numero;
        serie_documento = t.serie;
        parcela_titulo = t.parcela;
        auto j = criaTela(kTelaBaixaPagar);
        EXPECT_NE(j, nullptr);
        j->show();
        // Lets the work queued by show() run, so the grid is filled and its proposed row is there
        // before a test touches a cell.
        QCoreApplication::processEvents();
        return j;
    }
    std::unique_ptr<QDialog> abre() { return abre(titulo_); }

    // Looks the grid up afresh on each call, so no test keeps a pointer to it beyond its window.
    static QTableView* grade(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbit_contas_pagar"));
    }

    // A cell of the grid's last row typed as the user does, through the field.
    static void celula(Driver& d, int coluna, const QString& texto, int linha = -1) {
        QTableView* g = grade(d);
        // A negative row means the last one, where the window puts its proposed payment. With one
        // payment stored and a balance open there are two rows, and the cell written is in row 1.
        if (linha < 0) {
            linha = g->model()->rowCount() - 1;
        }
        g->setFocus();
        // The cell is made current before it is written, so the grid stands on the row being
        // changed, as it would under a user's cursor.
        g->setCurrentIndex(g->model()->index(linha, coluna));
        g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole);
    }
    // The new row of `valor` paid from the cash account in money.
    static void pagaDinheiro(Driver& d, const QString& valor, const QString& data = {}) {
        // Without a date the row keeps the proposed one, 20/06/2024 in these tests.
        if (!data.isEmpty()) {
            celula(d, kPagData, data);
        }
        // Typing the amount also works out the interest: 105 over a balance of 100 shows 5,00 in
        // the interest column before anything is saved.
        celula(d, kPagValor, valor);
        // Account 1 is CAIXA, and form 1 below is DINHEIRO.
        celula(d, kPagConta, QStringLiteral("1"));
        celula(d, kPagForma, QStringLiteral("1"));
    }
    // Reads the display text, with a decimal comma and two places ("100,00"), unlike the SQL
    // helpers, which give "100".
    static QString mostrado(Driver& d, int linha, int coluna) {
        return grade(d)->model()->index(linha, coluna).data().toString();
    }

    // Joins the rows with a blank and their columns with a bar, so two payments read "1|60|0|0|1|1
    // 2|40|0|0|1|1" and an unpaid instalment gives an empty string. Company and number are filter
    // enough while the test holds a single instalment.
    QString pagamentos() {
        return linhas(QStringLiteral(
                          "SELECT SEQ, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                          "FORMA_PAGAMENTO "
                          "FROM MOV_IT_CONTAS_PAGAR WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQ")
                          .arg(titulo_.numero))
            .join(QLatin1Char(' '));
    }
    // A date that is NULL reads "<null>"; an empty string would mean that the instalment itself is
    // not there.
    QString ultimaData() {
        return linhas(
                   QStringLiteral(
                       "SELECT ULTIMA_DATA_PAGAMENTO FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1 AND "
                       "NUMERO = %1")
                       .arg(titulo_.numero))
            .value(0);
    }

    // Left at its defaults: document NF, supplier 30, number 1, series 1, instalment 1, worth
    // 100.00. The SQL that other workstations run below spells out this same key and has to change
    // with it.
    TituloPagarTeste titulo_;
};

// What each save leaves on the instalment of 100.00, with its payment rows.
struct CasoBaixaPagar {
    const char* nome;
    // Typed as it stands into the amount cell; whole numbers are accepted without the decimal
    // part.
    const char* valor;
    const char* desconto;  // empty: none typed
    const char* saldo;     // SALDO|SALDO_LIQUIDO
    // In the form that pagamentos() returns: SEQ, amount, interest, discount, account, form.
    const char* pagamentos;
    const char* diz;       // the word that it was stored
};

// Worked over 100: paying 60 leaves 40 in both balances. Paying 105 books 5 as interest, so SALDO
// stops at 0 while SALDO_LIQUIDO takes the whole amount, 100 - 105 = -5. Paying 90 with 10 off
// closes both, 100 - 90 - 10 = 0.
const CasoBaixaPagar kCasosBaixaPagar[] = {
    {"part of the balance", "60", "", "40|40", "1|60|0|0|1|1",
     "Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 60,00, Conta 1 - CAIXA."},
    {"more than the balance is interest", "105", "", "0|-5", "1|105|5|0|1|1",
     "Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 105,00, Juros R$ 5,00, Conta 1 - CAIXA."},
    {"a discount pays the rest off", "90", "10", "0|0", "1|90|0|10|1|1",
     "Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 90,00, Desconto R$ 10,00, Conta 1 - CAIXA."},
};

// Runs the three cases on the one instalment and compares balance, rows, last date and message
// after each save.
TEST_F(BaixaPagarTest, EachPaymentLeavesTheBalanceOfTheValueLessEveryRow) {
    for (const CasoBaixaPagar& c : kCasosBaixaPagar) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        // The balances are put back by hand to match the rows just deleted; the last payment date
        // is cleared too, or the check of it would pass on the value of the case before.
        executa(
            "UPDATE MOV_CONTAS_PAGAR SET SALDO = 100, SALDO_LIQUIDO = 100, ULTIMA_DATA_PAGAMENTO = "
            "NULL");
        auto j = abre();
        Driver d(j.get());
        // The proposed row pays the open balance today.
        EXPECT_EQ(mostrado(d, 0, kPagValor), QStringLiteral("100,00"));
        // The expected day is a constant, so the window's "today" has to be the tests' fixed date
        // and not the clock of the machine.
        EXPECT_EQ(mostrado(d, 0, kPagData), QStringLiteral("20/06/2024"));
        pagaDinheiro(d, QString::fromLatin1(c.valor));
        // Tests the first character: an empty string means that no discount is typed. It comes
        // after the amount, once 90 has left the 10 that the discount covers.
        if (*c.desconto) {
            celula(d, kPagDesconto, QString::fromLatin1(c.desconto));
        }
        // F10 saves just as the button btngravar does in other tests, and a save that succeeds
        // closes the window.
        d.tecla(Qt::Key_F10);
        EXPECT_FALSE(j->isVisible());
        EXPECT_TRUE(baixa_gravada);
        EXPECT_EQ(saldoPagar(titulo_), QString::fromLatin1(c.saldo));
        EXPECT_EQ(pagamentos(), QString::fromLatin1(c.pagamentos));
        EXPECT_EQ(ultimaData(), QStringLiteral("2024-06-20"));
        // Said in a box that closes by itself.
        ASSERT_EQ(messages().shown.size(), 1u);
        // The seconds are read from the raw request, and before mensagens(), which returns only
        // kind and text and empties the queue.
        EXPECT_EQ(messages().shown[0].seconds, kSegundosAviso);
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.diz)});
        confereContas();
        conferePagar();
    }
}

// An amount or discount that is no number is said and leaves the row as it was.
TEST_F(BaixaPagarTest, ACellThatIsNoNumberIsSaidAndChangesNothing) {
    auto j = abre();
    Driver d(j.get());
    // The second column can only be tried if the first refusal left the row intact, so both cells
    // are compared on each pass.
    for (const int coluna : {kPagValor, kPagDesconto}) {
        SCOPED_TRACE(coluna);
        celula(d, coluna, QStringLiteral("dez"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: 'dez' não é um valor numérico válido. Verifique...")});
        EXPECT_EQ(mostrado(d, 0, kPagValor), QStringLiteral("100,00"));
        EXPECT_EQ(mostrado(d, 0, kPagDesconto), QStringLiteral("0,00"));
    }
}

// A cell of a stored payment whose editor is opened and left as it was keeps what the row holds:
// the discount beside the amount stays, and the amount keeps its cents.
TEST_F(BaixaPagarTest, ACellLeftAsItWasChangesNothingOnTheRow) {
    for (const int coluna : {kPagValor, kPagDesconto}) {
        SCOPED_TRACE(coluna);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        // 89.995 has more places than the grid displays: a cell written back from its display text
        // would come out rounded and the stored amount would change.
        pagamentoPagar(titulo_, 1, 89.995, 1, 1);
        executa("UPDATE MOV_IT_CONTAS_PAGAR SET DESCONTO_CONCEDIDO = 10");
        // Keeps the instalment in step with its row: 100 - 89.995 - 10 = 0.005.
        executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 0.005, SALDO_LIQUIDO = 0.005, ULTIMA_DATA_PAGAMENTO = "
                "'2024-06-20'");
        auto j = abre();
        Driver d(j.get());
        grade(d)->setFocus();
        // Row 0 is the stored payment, whatever the window proposes beneath it.
        const QModelIndex i = grade(d)->model()->index(0, coluna);
        grade(d)->setCurrentIndex(i);
        // Writes the cell's own edit value back, which is what an editor opened and closed
        // untouched does.
        grade(d)->model()->setData(i, i.data(Qt::EditRole), Qt::EditRole);
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(pagamentos(), QStringLiteral("1|89.995|0|10|1|1"));
        // A save with nothing changed is silent: no word of a payment and no refusal.
        EXPECT_EQ(mensagens(), QStringList{});
    }
}

// A payment saved while the company controls no cash flow, or with a form of kind "Contábil",
// reaches no statement: the window says once which setting governs it.
TEST_F(BaixaPagarTest, APaymentThatPostsNoStatementLineSaysWhichSettingGovernsIt) {
    const struct {
        const char* nome;
        // Already written as SQL, hence the bare NULL beside the quoted '2'.
        const char* fluxo;
        const char* tipo_baixa;
        const char* diz;  // empty: no message
        int linhas;
    } casos[] = {
        {"a new installation", "NULL", "Financeiro", "\"01 - Controla Fluxo de Caixa / Conta Corrente\"", 0},
        {"a form of kind Contábil", "'2'", "Contábil", "DINHEIRO: Tipo da Baixa \"Contábil\"", 0},
        {"posted", "'2'", "Financeiro", "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM CAD_IT_CONTA");
        // The account balance goes back to zero together with its statement lines, since
        // confereContas() runs at the end of each case.
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 100, SALDO_LIQUIDO = 100, ULTIMA_DATA_PAGAMENTO = NULL");
        // Set before the window opens, so the save meets the rule of the case under test.
        regraExtrato(c.fluxo, c.tipo_baixa);
        mensagens();
        auto j = abre();
        Driver d(j.get());
        pagaDinheiro(d, QStringLiteral("60"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(pagamentos(), QStringLiteral("1|60|0|0|1|1"));
        // Picks out the notices about the statement only. The message of a successful save is not
        // among them, or the "posted" case could not expect an empty list.
        const QStringList ditas = avisosExtrato();
        ASSERT_EQ(ditas.size(), *c.diz ? 1 : 0) << ditas.join(u'\n').toStdString();
        if (*c.diz) {
            EXPECT_TRUE(ditas.value(0).contains(QString::fromUtf8(c.diz))) << ditas.value(0).toStdString();
        }
        // One payment row posts one line when both settings allow it, and none when either stands
        // in the way.
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")).value(0), QString::number(c.linhas));
        confereContas();
    }
}

// Pays 60 dated the 18th in one window and the remaining 40 dated the 20th in a second one; the
// instalment has to end closed, with the later of the two dates.
TEST_F(BaixaPagarTest, ASecondPaymentClosesTheInstalmentWithTheLaterDate) {
    {
        auto j = abre();
        Driver d(j.get());
        // An earlier day than the proposed one, so the two payments carry different dates and the
        // last one can be told apart.
        pagaDinheiro(d, QStringLiteral("60"), QStringLiteral("18/06/2024"));
        d.clica(QStringLiteral("btngravar"));
    }
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("40|40"));
    auto j = abre();
    Driver d(j.get());
    // The total already paid, worked out from the stored row.
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_pago")), QStringLiteral("60,00"));
    // The stored payment and the proposed one. Row 1 is read next, so the test stops here if it is
    // missing.
    ASSERT_EQ(grade(d)->model()->rowCount(), 2);
    EXPECT_EQ(mostrado(d, 1, kPagValor), QStringLiteral("40,00"));
    pagaDinheiro(d, QStringLiteral("40"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("0|0"));
    EXPECT_EQ(pagamentos(), QStringLiteral("1|60|0|0|1|1 2|40|0|0|1|1"));
    EXPECT_EQ(ultimaData(), QStringLiteral("2024-06-20"));
    // The window also hands the date of the last payment back to its caller through this global.
    EXPECT_EQ(data_pagamento, QDate(2024, 6, 20));
    confereContas();
    conferePagar();
}

// One block for each refusal, each with a window of its own; the stored state is compared once at
// the end and covers both.
TEST_F(BaixaPagarTest, RowsThatAreNoPaymentAreRefusedAndNothingIsStored) {
    {
        // Interest and discount never go together.
        auto j = abre();
        Driver d(j.get());
        pagaDinheiro(d, QStringLiteral("105"));
        // The 5,00 above the balance is interest already while the row is being typed, so the
        // discount below is refused at its cell and not at the save.
        EXPECT_EQ(mostrado(d, 0, kPagJuros), QStringLiteral("5,00"));
        celula(d, kPagDesconto, QStringLiteral("3"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Impossível Lançar Juros e Desconto no mesmo "
                                             "Pagamento do Título. Verifique...")});
        EXPECT_EQ(mostrado(d, 0, kPagDesconto), QStringLiteral("0,00"));
    }
    {
        // A discount alone pays nothing.
        auto j = abre();
        Driver d(j.get());
        // An amount of zero with a discount of 10: the discount would lower the balance, yet
        // without money it is no payment.
        pagaDinheiro(d, QStringLiteral("0"));
        celula(d, kPagDesconto, QStringLiteral("10"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Valor Pago do Título não Informado ou Inválido. Verifique...")});
        EXPECT_FALSE(baixa_gravada);
        // Leaving with an unsaved row asks for confirmation, so the answer has to be in the queue
        // before reject() runs.
        messages().answers = {true};
        j->reject();
    }
    EXPECT_EQ(pagamentos(), QString());
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("100|100"));
}

// A payment of 30.00 from the cash account stored as an earlier save left it.
TEST_F(BaixaPagarTest, ReversingTheOnlyPaymentThroughTheDeleteKeyReopensTheWholeValue) {
    {
        auto j = abre();
        Driver d(j.get());
        pagaDinheiro(d, QStringLiteral("30"));
        d.clica(QStringLiteral("btngravar"));
    }
    // Stops the test unless 30 is really stored, as there would be nothing to reverse.
    ASSERT_EQ(saldoPagar(titulo_), QStringLiteral("70|70"));
    auto j = abre();
    Driver d(j.get());
    grade(d)->setFocus();
    // Row 0 is the stored 30.00 and the proposed 70.00 lies below it. The Delete key acts on the
    // current row, so the cursor has to be placed first.
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kPagValor));
    mensagens();
    // One answer for each box in the order shown: the notice about the account takes the first,
    // the confirmation takes the true.
    messages().answers = {false, true};
    d.tecla(Qt::Key_Delete);
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Atenção: Excluíndo o Pagamento do Título do Fornecedor, o sistema irá "
                           "estornar na conta corrente \rCAIXA no valor de 30,00 reais."),
            QStringLiteral(
                "Confirmação: Desejas Realmente Excluir o Pagamento do Título do Fornecedor ?")}));
    // The Delete key only takes the row out of the grid; the reversal is written, and announced,
    // by the save.
    d.tecla(Qt::Key_F10);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Estorno Gravado com Sucesso: 1 Pagamento(s) do Título Nº 1/1, R$ 30,00.")});
    EXPECT_EQ(pagamentos(), QString());
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("100|100"));
    // With no payment left there is no last payment date either, so the column goes back to NULL.
    EXPECT_EQ(ultimaData(), QStringLiteral("<null>"));
    confereContas();
    conferePagar();
}

TEST_F(BaixaPagarTest, TheDeleteKeyDoesNothingWithoutTheDeleteRight) {
    pagamentoPagar(titulo_, 1, 30, 1, 1);
    // The payment was put in directly, without a save, so the balance is set to match it: 100 - 30
    // = 70.
    executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 70, SALDO_LIQUIDO = 70");
    // Withdrawn before the window is created; the button is already disabled when the window has
    // opened.
    direitos(kTelaBaixaPagar, true, true, false);
    auto j = abre();
    Driver d(j.get());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnestornar")));
    grade(d)->setFocus();
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kPagValor));
    mensagens();
    d.tecla(Qt::Key_Delete);
    // Not even the confirmation appears: the missing right stops the key before anything is asked.
    EXPECT_EQ(mensagens(), QStringList{});
    // Only the proposed row went, as leaving it untouched does.
    ASSERT_EQ(grade(d)->model()->rowCount(), 1);
    EXPECT_EQ(mostrado(d, 0, kPagValor), QStringLiteral("30,00"));
}

// Rows paid by an own cheque or by a customer's cheque passed on belong to their cheques.
struct CasoChequePagar {
    const char* nome;
    // The number of the cheque that paid the row; 0 stands for none. Each case sets just one of
    // the two.
    int cheque_emitido;
    int cheque_recebido;
    const char* pago_com;
};

const CasoChequePagar kCasosChequePagar[] = {
    {"own cheque", 1, 0, "A Parcela do Fornecedor foi Pago com Cheque(s) Emitido(s)"},
    {"customer cheque", 0, 1, "A Parcela do Fornecedor foi Pago com Cheque(s) do Cliente"},
};

TEST_F(BaixaPagarTest, ARowPaidByChequeIsNeitherChangedNorReversed) {
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    // The customer's cheque as it stands once passed on: status Repassado, supplier 30, worth the
    // same 40 as the payment it settles.
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
        "NUMERO_CHEQUE, CLIENTE, "
        "TITULAR, STATUS, VALOR, VENCIMENTO, CONTA, FORNECEDOR) VALUES (1, 1, 1, '0001', '123', "
        "900, 12, "
        "'MARIA DAS DORES', 'Repassado', 40, DATE '2024-07-10', 3, 30)");
    chequeEmitido(ChequeEmitidoTeste{1, 2, 900, 40});
    for (const CasoChequePagar& c : kCasosChequePagar) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        // Both cases use account 2 and the same form, and differ only in the cheque they point to,
        // which is why one expected row serves both.
        pagamentoPagar(titulo_, 1, 40, 2, kChequeEmitido, c.cheque_emitido, c.cheque_recebido);
        executa("UPDATE MOV_CONTAS_PAGAR SET SALDO = 60, SALDO_LIQUIDO = 60");
        auto j = abre();
        Driver d(j.get());
        // Each kind of cheque has its own grid in the window, and the cheque tied to the row has
        // to be listed in the right one.
        EXPECT_EQ(
            d.controle<QTableView>(
                 QString::fromLatin1(c.cheque_emitido ? "dbcheque_emitido" : "dbcheque_recebido"))
                ->model()
                ->rowCount(),
            1);
        mensagens();
        // Changing the amount is refused as the row is posted, and the row goes back as stored.
        celula(d, kPagValor, QStringLiteral("50"), 0);
        // Saving posts the row still being edited, and this is where the change to 50 is refused.
        // The window stays open and the cell shows 40,00 again.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.pago_com) +
                              QStringLiteral(". Impossível Alterar o Pagamento do Título...")});
        EXPECT_EQ(mostrado(d, 0, kPagValor), QStringLiteral("40,00"));
        grade(d)->setFocus();
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kPagValor));
        messages().answers = {false, true};
        d.tecla(Qt::Key_Delete);
        // Only asks whether the refusal is among the messages, since the Delete key may show
        // others beside it.
        EXPECT_TRUE(mensagens().contains(
            QStringLiteral("Atenção: ") + QString::fromUtf8(c.pago_com) +
            QStringLiteral("\r\rPara Estornar o Pagamento do Título, é Necessário "
                           "efetuar o Estorno dos Cheques")));
        // Saves once more after the refused deletion, to prove that the row was not quietly marked
        // for removal.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(pagamentos(), QStringLiteral("1|40|0|0|2|3"));
        EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("60|60"));
    }
}

// Another workstation pays 30.00 of the instalment while this window is open with the balance
// of 100.00: this payment of 60.00 is stored after it, and the balance counts both.
TEST_F(BaixaPagarTest, TwoAttachmentsPayingOneInstalmentBothCount) {
    auto j = abre();
    Driver d(j.get());
    pagaDinheiro(d, QStringLiteral("60"));
    // A connection of its own with the same parameters, so its work runs in separate transactions
    // as another workstation's would.
    auto outra = std::make_unique<db::Connection>(banco().params());
    outra->connect();
    {
        db::Transaction tx(*outra);
        tx.start();
        // Takes SEQ 1, the number that the open window would have given its own first payment. The
        // save therefore has to number its row from what is stored at that moment, and gets 2.
        db::Statement(*outra,
                      "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, "
                      "SERIE, PARCELA, SEQ, "
                      "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                      "FORMA_PAGAMENTO) VALUES "
                      "(1, 'NF', 30, 1, '1', 1, 1, DATE '2024-06-21', 30, 0, 0, 1, 1)",
                      &tx)
            .execute();
        db::Statement(
            *outra,
            "UPDATE MOV_CONTAS_PAGAR SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = "
            "DATE '2024-06-21' WHERE EMPRESA = 1 AND NUMERO = 1",
            &tx)
            .execute();
        // Committed before this window saves; the conflict lies in outdated figures, not in a
        // locked row.
        tx.commit();
    }
    outra->disconnect();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 60,00, Conta 1 - CAIXA.")});
    EXPECT_EQ(pagamentos(), QStringLiteral("1|30|0|0|1|1 2|60|0|0|1|1"));
    // 100 - 30 - 60 = 10. Working from the balance read on opening would give 40 and lose the
    // other payment.
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("10|10"));
    // The other payment is dated the 21st and this one the 20th, so the later date has to survive
    // the later save.
    EXPECT_EQ(ultimaData(), QStringLiteral("2024-06-21"));
    confereContas();
    conferePagar();
}

// The same, but this payment of 100.00 would pay beyond what the instalment still owes once
// the other workstation's 30.00 is counted: the supplier would be paid money he is not owed. The
// save is refused with the system's message, nothing of it is stored, and the window shows the
// instalment as stored; the balance it then proposes is saved.
TEST_F(BaixaPagarTest, APaymentBeyondWhatAnotherWorkstationLeftOwingIsRefusedAndTheWindowReloaded) {
    auto j = abre();
    Driver d(j.get());
    pagaDinheiro(d, QStringLiteral("100"));
    {
        db::Connection outra(banco().params());
        outra.connect();
        db::Transaction tx(outra);
        tx.start();
        db::Statement(outra,
                      "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                      "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO) VALUES "
                      "(1, 'NF', 30, 1, '1', 1, 1, DATE '2024-06-21', 30, 0, 0, 1, 1)",
                      &tx)
            .execute();
        db::Statement(outra,
                      "UPDATE MOV_CONTAS_PAGAR SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = "
                      "DATE '2024-06-21' WHERE EMPRESA = 1 AND NUMERO = 1",
                      &tx)
            .execute();
        tx.commit();
        outra.disconnect();
    }
    // The balance is now 70 and the row says 100. The 30 too much is not turned into interest,
    // unlike the 105 typed over a known balance of 100, because it arose after the window was
    // read.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(baixa_gravada);
    EXPECT_EQ(mensagens(), QStringList{"Atenção: O Título do Fornecedor foi Alterado por outro Usuário enquanto a "
                                       "Baixa era feita. Os Dados serão Recarregados. Verifique..."});
    EXPECT_EQ(pagamentos(), QStringLiteral("1|30|0|0|1|1"));
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("70|70"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo")), QStringLiteral("70,00")) << "the window shows what is stored";
    confereContas();
    conferePagar();

    // Goes into the last row, which after the reload is a newly proposed one below the other
    // workstation's payment.
    pagaDinheiro(d, QStringLiteral("70"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Pagamento Gravado com Sucesso: 1 Título(s) (Nº 1/1), R$ 70,00, Conta 1 - CAIXA.")});
    EXPECT_EQ(pagamentos(), QStringLiteral("1|30|0|0|1|1 2|70|0|0|1|1"));
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("0|0"));
    confereContas();
    conferePagar();
}

// F4 on "Conta" or "Código" looks the code up by the row's description and takes the code
// picked; F3 opens the registration; Enter on an empty "Valor Pago" goes on to "Gravar".
TEST_F(BaixaPagarTest, GridKeysLookCodesUpAndAnEmptyAmountGoesOnToGravar) {
    auto j = abre();
    Driver d(j.get());
    celula(d, kPagConta, QStringLiteral("1"));
    {
        // Takes the place of the account lookup for the length of this block and answers with
        // kBanco, so F4 opens no real window.
        TelaSubstituta contas(QStringLiteral("frmcons_conta"), kBanco);
        d.foca(QStringLiteral("dbit_contas_pagar"));
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kPagConta));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(contas.aberturas, 1);
        // The lookup opens on the description of the code already in the row, here that of account
        // 1.
        EXPECT_EQ(contas.texto_recebido, QStringLiteral("CAIXA"));
        EXPECT_EQ(contas.titulo_durante, QStringLiteral("Baixa do Contas a Pagar"));
    }
    EXPECT_EQ(mostrado(d, 0, kPagConta), QStringLiteral("2"));
    EXPECT_EQ(mostrado(d, 0, kPagConta + 1), QStringLiteral("BANCO"));
    {
        TelaSubstituta formas(QStringLiteral("frmcons_forma_pagamento"), kDinheiro);
        d.foca(QStringLiteral("dbit_contas_pagar"));
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kPagForma));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(formas.aberturas, 1);
    }
    EXPECT_EQ(mostrado(d, 0, kPagForma + 1), QStringLiteral("DINHEIRO"));
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_forma_pagamento"));
        d.foca(QStringLiteral("dbit_contas_pagar"));
        // The cursor is still on the form column, so F3 opens the registration of payment forms
        // and not that of accounts.
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    // Zero counts as the empty amount, for which Enter leaves the grid instead of moving to the
    // next cell.
    celula(d, kPagValor, QStringLiteral("0"));
    d.foca(QStringLiteral("dbit_contas_pagar"));
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kPagValor));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    celula(d, kPagValor, QStringLiteral("25"));
    d.clica(QStringLiteral("btngravar"));
    // Account 2 and form 1 are the codes taken from the two lookups, stored with the 25 typed
    // last.
    EXPECT_EQ(pagamentos(), QStringLiteral("1|25|0|0|2|1"));
    EXPECT_EQ(saldoPagar(titulo_), QStringLiteral("75|75"));
    // The payment taken is audited.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_IT_CONTAS_PAGAR|Inclusão")});
    confereContas();
    conferePagar();
}

// The instalment deleted by another workstation while the payment was typed: the save says so,
// stores nothing and leaves the settlement flag down for the caller.
TEST_F(BaixaPagarTest, ASaveThatFindsTheInstalmentGoneStoresNothingAndRaisesNoFlag) {
    auto j = abre();
    Driver d(j.get());
    pagaDinheiro(d, QStringLiteral("60"));
    // Removed after the payment was typed, so the window still shows an instalment that the save
    // can no longer find.
    executa("DELETE FROM MOV_CONTAS_PAGAR");
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Título do Fornecedor Inexistente. Verifique se o mesmo não foi Excluído")});
    EXPECT_TRUE(j->isVisible());
    // The caller goes by this flag, so it may not be raised when nothing was settled.
    EXPECT_FALSE(baixa_gravada);
    EXPECT_EQ(pagamentos(), QString());
    confereContas();
    conferePagar();
}

TEST_F(BaixaPagarTest, AnInstalmentThatIsGoneIsSaidAndTheWindowDoesNotStay) {
    executa("DELETE FROM MOV_CONTAS_PAGAR");
    auto j = abre();
    // The window closes itself through the event loop; another round lets that finish before its
    // visibility is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Atenção: Título do Fornecedor Inexistente. Verifique se o mesmo não foi Excluído")});
    EXPECT_FALSE(j->isVisible());
}

}  // namespace
}  // namespace zx::test

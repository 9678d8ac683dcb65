// The settlement of one instalment, worked through its window on the template database.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/receivables/umov_contas_receber_baixa_titulo.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Column indices in the grid's model. The places kConta + 1 and kForma + 1 are left out here but
// read by the tests: the cells there show the description that belongs to the code on their left.
enum Coluna {
    kData = 1,
    kPercentual = 2,
    kDesconto = 3,
    kValorPago = 4,
    kJuros = 5,
    kConta = 6,
    kForma = 8,
    kTarifa = 10
};

// Fixture for the settlement window. A test stores a title with titulo(), opens the window with
// abre(), fills the grid's last row with celula() or caixaDinheiro(), saves with a button or a
// key, and then compares what was stored through pagamentos() and saldoTitulo().
class BaixaTituloTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp() returns from that function only; without
        // this check the set-up would go on over a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);
        // A global that outlives each test: cleared so that a later EXPECT_TRUE proves a save made
        // by this test.
        baixa_gravada = false;
    }

    // The window over the title, as the receivables window opens it (rate in effect `taxa`).
    std::unique_ptr<QDialog> abre(const TituloTeste& t, double taxa = 2, QDate data = kHoje) {
        // The events queued by show() are run before the window is handed back, so the caller sees
        // it after it has opened.
        auto j = cria(t, taxa, data);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Makes the window without showing it. The title's key, the date and the rate travel through
    // globals and not as arguments, so all of them must be set before criaTela() runs.
    std::unique_ptr<QDialog> cria(const TituloTeste& t, double taxa = 2, QDate data = kHoje) {
        documento_referencia = t.caixa;
        tipo_documento = t.documento;
        cliente_selecionado = t.cliente;
        numero_documento = t.numero;
        serie_documento = t.serie;
        parcela_titulo = t.parcela;
        data_pagamento = data;
        valor_juros_calculado = taxa;
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_baixa_titulo"));
        EXPECT_NE(j, nullptr);
        return j;
    }

    static QTableView* grade(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbit_contas_receber"));
    }

    // A cell of the grid's last row typed as the user does, through the field.
    static void celula(Driver& d, int coluna, const QString& texto) {
        QTableView* g = grade(d);
        // When there is a proposed row it is the last one, below the stored payments.
        const int linha = g->model()->rowCount() - 1;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, coluna));
        // Writing with EditRole is how a cell's editor hands in its value. If the ASSERT fails it
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
    }
    // A cell of the last row whose editor is opened and left as it was.
    static void deixa(Driver& d, int coluna) {
        QTableView* g = grade(d);
        const QModelIndex i = g->model()->index(g->model()->rowCount() - 1, coluna);
        g->setCurrentIndex(i);
        // Writes back the very value the cell gives its editor, as an editor closed without typing
        // does.
        ASSERT_TRUE(g->model()->setData(i, i.data(Qt::EditRole), Qt::EditRole));
    }
    // The new row paid in cash into the till account.
    static void caixaDinheiro(Driver& d) {
        // Both codes are 1, which pagamentos() shows as 1|1 in its places for account and form.
        celula(d, kConta, QStringLiteral("1"));
        celula(d, kForma, QStringLiteral("1"));
    }
    // Reads the display role, so amounts come as the user sees them, with a decimal comma: 100,00
    // and not 100.
    static QString mostrado(Driver& d, int linha, int coluna) {
        return grade(d)->model()->index(linha, coluna).data().toString();
    }
    // Hides the linhas() of ContasReceberTest, which runs a query; inside this fixture that one
    // has to be called with its class name.
    static int linhas(Driver& d) { return grade(d)->model()->rowCount(); }

    // The title paid 30.00 today by a payment that came from point-of-sale receipt 007/2024/3,
    // whose row received 50.00.
    void pagoPorComprovante(const TituloTeste& t) {
        // The order counts: receipt and title come first, then the payment, then the statement
        // that ties the payment to the receipt. The title's balance is written by hand to agree
        // with it: 100 - 30 = 70.
        comprovanteCaixa();
        titulo(t);
        pagamento(t, 1, kHoje, 30);
        executa(kPagamentoDoComprovante);
        executa(
            "UPDATE MOV_CONTAS_RECEBER SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = "
            "'2024-06-20'");
    }

    // Title `numero` of 100.00, at the credit bureau since 01/06/2024.
    TituloTeste noSpc(int numero) {
        TituloTeste t;
        t.numero = numero;
        titulo(t);
        executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-06-01' WHERE NUMERO = " + std::to_string(numero));
        return t;
    }

    // Gives one payment per SEQ, its fields joined by '|' and the payments by a space; a title
    // without payments gives an empty string. In the last field, a payment stored by the window
    // shows a number, while one inserted by a test shows <null>.
    QString pagamentos(const TituloTeste& t) {
        return ContasReceberTest::linhas(
                   QStringLiteral("SELECT SEQ, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                                  "FORMA_PAGAMENTO, "
                                  "TARIFA_RECEBER FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 AND "
                                  "NUMERO = %1 AND "
                                  "PARCELA = %2 ORDER BY SEQ")
                       .arg(t.numero)
                       .arg(t.parcela))
            .join(QLatin1Char(' '));
    }
};

// A rate of 3 % a month is 0.1 % a day. The header takes all 10 days, with the tolerance of 5 left
// aside: 10 x 0.1 % x 100.00 = 1.00.
TEST_F(BaixaTituloTest, InterestShownCountsEveryDayButTheRowIsAskedOnlyTheDaysPastTheTolerance) {
    empresa("DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5");
    TituloTeste t;
    t.vencimento = kHoje.addDays(-10);
    titulo(t);
    auto j = abre(t, 3);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtdias_atrazo")), QStringLiteral("10"));
    EXPECT_EQ(d.texto(QStringLiteral("edtjuros_atual")), QStringLiteral("1,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("101,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttaxa_juros")), QStringLiteral("3,00"));
    // The proposed row pays the whole current balance.
    EXPECT_EQ(mostrado(d, 0, kValorPago), QStringLiteral("101,00"));
    EXPECT_EQ(mostrado(d, 0, kJuros), QStringLiteral("1,00"));
    // An amount below the balance makes this a partial payment: the row's interest falls from 1,00
    // to zero, and the save then asks about interest.
    celula(d, kValorPago, QStringLiteral("50"));
    EXPECT_EQ(mostrado(d, 0, kJuros), QStringLiteral("0,00"));
    caixaDinheiro(d);
    mensagens();
    // Answers are queued before the click that will need them; false is "Não".
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    // The figure agrees with the 5 days past the tolerance on the whole balance: 5 x 0.1 % x
    // 100.00 = 0.50.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Existe um Débito de Juros no Valor de 0,50 reais. "
                               "Desejas Cobrar os Juros do Cliente ?")});
    // With the interest declined, the payment is stored with 0 in that field and the balance falls
    // by the 50.00 alone.
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|50|0|0|1|1|0"));
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("50|50|2024-06-20"));
    EXPECT_TRUE(baixa_gravada);
    confereContas();
}

// Two separate refusals: one that depends on the user's rights, one for a title that is not in the
// database.
TEST_F(BaixaTituloTest, OpensOnlyWithTheRightAndOnlyOnAStoredTitle) {
    TituloTeste t;
    titulo(t);
    // The check is given cria() and not abre(), since the window must reach it not yet shown.
    confereDireitosAoMostrar(QStringLiteral("frmmov_contas_receber_baixa_titulo"),
                             [&] { return cria(t); });
    // Full rights are set again, so that only the absent title can cause the refusal that follows.
    direitos(QStringLiteral("frmmov_contas_receber_baixa_titulo"), true, true, true);
    // This one is not passed to titulo(), so the window is asked for number 9 with no such title
    // stored.
    TituloTeste outro;
    outro.numero = 9;
    mensagens();
    auto j = abre(outro);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Título do Cliente Inexistente. Verifique se o mesmo não "
                               "foi Excluído")});
    EXPECT_FALSE(j->isVisible());
}

// The row's date charges only the days past the tolerance, from the last payment when there is
// one; a stored row's date stays.
TEST_F(BaixaTituloTest, TheRowsDateRecomputesItsInterestAndAStoredDateStays) {
    empresa("DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5");
    TituloTeste t;
    // The title is 20 days overdue but was paid in part 10 days ago, and interest runs from that
    // payment. In the grid, row 0 is the stored payment of 10/06 and row 1 the proposed one.
    t.vencimento = kHoje.addDays(-20);
    titulo(t);
    pagamento(t, 1, kHoje.addDays(-10), 40);
    executa(
        "UPDATE MOV_CONTAS_RECEBER SET SALDO = 60, SALDO_LIQUIDO = 60, ULTIMA_DATA_PAGAMENTO = "
        "'2024-06-10'");
    auto j = abre(t, 3);
    Driver d(j.get());
    // Shown: 10 days from the payment, no tolerance: 10 x 0.1 % x 60.00 = 0.60 (0.59994).
    EXPECT_EQ(d.texto(QStringLiteral("edtdias_atrazo")), QStringLiteral("10"));
    EXPECT_EQ(d.texto(QStringLiteral("edtjuros_atual")), QStringLiteral("0,60"));
    // From 10/06 to 20/06 is 10 days; less 5 of tolerance, 5 x 0.1 % x 60.00 = 0.30. To 14/06 is
    // only 4 days, so nothing is charged. Each amount is 60.00 plus that interest.
    struct Caso {
        const char* data;
        const char* juros;
        const char* valor;
    } const casos[] = {
        {"20/06/2024", "0,30", "60,30"},  // 5 days past the tolerance
        {"14/06/2024", "0,00", "60,00"},  // within it
        {"", "0,60", "60,60"},            // no date: what the header shows
    };
    // The same row is retyped in each case, so a case also shows that the former interest was
    // replaced and not added to.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        celula(d, kData, QString::fromLatin1(c.data));
        EXPECT_EQ(mostrado(d, 1, kJuros), QString::fromLatin1(c.juros));
        EXPECT_EQ(mostrado(d, 1, kValorPago), QString::fromLatin1(c.valor));
    }
    // The loop has changed the proposed row; this brings back one that nobody has typed in, as the
    // next step needs.
    d.clica(QStringLiteral("btnlimpar"));
    // A click on the stored row drops the untouched proposed row rather than checking it.
    mensagens();
    // Item views receive mouse events on their viewport, so the click goes there and its point is
    // worked out with visualRect().
    QTest::mouseClick(grade(d)->viewport(), Qt::LeftButton, {},
                      grade(d)->visualRect(grade(d)->model()->index(0, kData)).center());
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(d), 1);
    // The model takes the call and returns true even here; the refusal shows only in the message
    // and in the date, which stays as it was.
    ASSERT_TRUE(grade(d)->model()->setData(grade(d)->model()->index(0, kData),
                                           QStringLiteral("01/06/2024"), Qt::EditRole));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Para Alterar a Data de Pagamento do Título você deve "
                               "Estornar o Título e Lançá-lo Novamente")});
    EXPECT_EQ(mostrado(d, 0, kData), QStringLiteral("10/06/2024"));
}

// Stores a payment, reverses it and undoes that, then reverses it again and stores the reversal,
// checking the title and the till account after each save.
TEST_F(BaixaTituloTest, APartialPaymentLowersTheBalanceAndReversingTheOnlyPaymentRestoresTheTitle) {
    TituloTeste t;
    titulo(t);
    {
        // The inner block destroys the first window before the second one opens on the same title.
        auto j = abre(t);
        Driver d(j.get());
        celula(d, kValorPago, QStringLiteral("60"));
        caixaDinheiro(d);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_FALSE(j->isVisible());
    }
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("40|40|2024-06-20"));
    // The print options find the payment just stored.
    EXPECT_EQ(historico_titulo, QStringLiteral("NOTA FISCAL"));
    // The window leaves these globals naming the payment it has just stored. They are checked now
    // because the next abre() sets them again.
    EXPECT_EQ(data_pagamento, kHoje);
    EXPECT_EQ(numero_documento, t.numero);
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 60);
    confereContas();
    // Reversed and the reversal undone by "Limpar": nothing changes.
    auto j = abre(t);
    Driver d(j.get());
    // The stored payment and the proposed row for the remaining 40.00.
    ASSERT_EQ(linhas(d), 2);
    // The button reverses the payment in the current row, so the row is chosen first.
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
    mensagens();
    // The notice takes an answer from the queue too: false goes to it and true to the confirmation
    // after it.
    messages().answers = {false, true};
    d.clica(QStringLiteral("btnestornar"));
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Atenção: Excluíndo o Pagamento do Título do Cliente, o sistema "
                                 "irá estornar na conta corrente \rCAIXA no valor de 60,00 reais."),
                  QStringLiteral("Confirmação: Desejas Realmente Excluir o Pagamento do Título do "
                                 "Cliente ?")}));
    // The balance on screen already counts the reversal, 40 + 60 = 100, although nothing is stored
    // before "Gravar".
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("100,00"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("40,00"));
    // Reversed through the Delete key and saved: the title is as issued, the account empty.
    grade(d)->setFocus();
    // The key is meant for the grid, so the grid has the focus and the payment is its current cell
    // before Delete is sent.
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
    mensagens();
    messages().answers = {false, true};
    d.tecla(Qt::Key_Delete);
    EXPECT_TRUE(mensagens().contains(QStringLiteral(
        "Confirmação: Desejas Realmente Excluir o Pagamento do Título do Cliente ?")));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(pagamentos(t), QString());
    // With no payment left, the date of the last payment goes back to null.
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 0);
    EXPECT_TRUE(baixa_gravada);
    confereContas();
}

// A receipt saved while the company controls no cash flow, or with a form of kind "Contábil",
// reaches no statement; the window says once which setting governs it. A reversal saved says
// nothing: it adds no payment.
TEST_F(BaixaTituloTest, AReceiptThatPostsNoStatementLineSaysWhichSettingGovernsIt) {
    // The text in diz is a fragment looked for inside the notice. The title's balance falls in all
    // three cases, but only the last one moves the account.
    const struct {
        const char* nome;
        const char* fluxo;
        const char* tipo_baixa;
        const char* diz;  // empty: no message
        double caixa;     // the till account after the receipt
    } casos[] = {
        {"switched off", "'1'", "Financeiro", "\"01 - Controla Fluxo de Caixa / Conta Corrente\"", 0},
        {"a form of kind Contábil", "'2'", "Contábil", "DINHEIRO: Tipo da Baixa \"Contábil\"", 0},
        {"posted", "'2'", "Financeiro", "", 60},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case reuses the same title number, so the rows of the one before must go first,
        // payments before their titles. The account is zeroed as well because its balance is
        // compared as an absolute figure.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        executa("DELETE FROM CAD_IT_CONTA");
        executa("UPDATE CAD_CONTA SET SALDO = 0");
        // Set before the window is made, so that the window opens and saves under this case's
        // rule.
        regraExtrato(c.fluxo, c.tipo_baixa);
        TituloTeste t;
        titulo(t);
        mensagens();
        {
            auto j = abre(t);
            Driver d(j.get());
            celula(d, kValorPago, QStringLiteral("60"));
            caixaDinheiro(d);
            d.clica(QStringLiteral("btngravar"));
            EXPECT_FALSE(j->isVisible());
        }
        EXPECT_EQ(saldoTitulo(t), QStringLiteral("40|40|2024-06-20"));
        const QStringList ditas = avisosExtrato();
        // *c.diz reads the first character, which is zero for an empty string: no text means that
        // no notice is expected.
        ASSERT_EQ(ditas.size(), *c.diz ? 1 : 0) << ditas.join(u'\n').toStdString();
        if (*c.diz) {
            EXPECT_TRUE(ditas.value(0).contains(QString::fromUtf8(c.diz))) << ditas.value(0).toStdString();
        }
        EXPECT_DOUBLE_EQ(saldoConta(kCaixa), c.caixa);
        // The payment reversed and saved: nothing to say.
        auto j = abre(t);
        Driver d(j.get());
        grade(d)->setFocus();
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
        // A posted payment is first told to be reversed on its account.
        messages().answers = c.caixa > 0 ? std::deque<bool>{false, true} : std::deque<bool>{true};
        d.tecla(Qt::Key_Delete);
        // Drops what the deletion said before the save, whose own notices are what the test is
        // after.
        mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
        EXPECT_EQ(avisosExtrato(), QStringList());
        confereContas();
    }
}

// On a fiscal-printer workstation whose till settles titles on its own account, the proposed
// payment takes that account and the company's cash form, both closed to typing and to their
// lookups (the form open again where the till allows changing it); the cashier types the amount.
TEST_F(BaixaTituloTest, OnATillThePaymentTakesTheTillsAccountAndTheCashForm) {
    // Names the cash form that the till's payment has to take by itself.
    empresa("FORMA_PAGAMENTO_DINHEIRO = 1");
    int numero = 0;
    // The passes differ only in whether the till lets the form be changed. The title number rises
    // because the title of the first pass stays stored.
    for (const bool altera_forma : {false, true}) {
        SCOPED_TRACE(altera_forma ? "form may change" : "form fixed");
        // Declared before the window and alive to the end of the pass, so the window both opens
        // and saves as on a till.
        CaixaFiscal caixa(kCofre, QStringLiteral("COFRE"), altera_forma);
        TituloTeste t;
        t.numero = ++numero;
        titulo(t);
        // Takes the place of the account lookup and counts its openings. Had F4 opened it, it
        // would have handed back kCaixa instead of the till's own account.
        TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCaixa);
        auto j = abre(t);
        Driver d(j.get());
        const int linha = linhas(d) - 1;
        EXPECT_EQ(mostrado(d, linha, kConta), QString::number(kCofre));
        EXPECT_EQ(mostrado(d, linha, kConta + 1), QStringLiteral("COFRE"));
        EXPECT_EQ(mostrado(d, linha, kForma), QString::number(kDinheiro));
        EXPECT_EQ(mostrado(d, linha, kForma + 1), QStringLiteral("DINHEIRO"));
        // Blank here, while without a till the proposed row starts with the whole balance.
        EXPECT_EQ(mostrado(d, linha, kValorPago), QString());
        // Asks the model's flags, since these decide whether a view may open an editor on the
        // cell.
        const auto editavel = [&](int coluna) {
            return (grade(d)->model()->flags(grade(d)->model()->index(linha, coluna)) & Qt::ItemIsEditable) != 0;
        };
        EXPECT_FALSE(editavel(kConta));
        EXPECT_EQ(editavel(kForma), altera_forma);
        EXPECT_TRUE(editavel(kValorPago));
        // F4 in the account opens no lookup.
        grade(d)->setFocus();
        grade(d)->setCurrentIndex(grade(d)->model()->index(linha, kConta));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(contas.aberturas, 0);
        // Only the amount is typed: the account and form stored afterwards are the ones the till
        // put in the row.
        celula(d, kValorPago, QStringLiteral("60"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(pagamentos(t), QStringLiteral("1|60|0|0|%1|%2|0").arg(kCofre).arg(kDinheiro));
    }
    confereContas();
}

TEST_F(BaixaTituloTest, DiscountsAreStoredInCentsAndTheAmountIsTheBaseLessTheDiscount) {
    // 33.33 is the rounding case: 3 % of it is 0.9999, stored as 1.00, and 33.33 - 1.00 = 32.33 is
    // paid. Taking off the unrounded discount would leave 32.3301.
    struct Caso {
        double valor;
        int coluna;
        const char* digitado;
        const char* gravado;  // VALOR_PAGO|DESCONTO_CONCEDIDO
        const char* saldo;
    } const casos[] = {
        {100, kDesconto, "10", "90|10", "0|0|2024-06-20"},
        {100, kPercentual, "10", "90|10", "0|0|2024-06-20"},
        {33.33, kPercentual, "3", "32.33|1", "0|0|2024-06-20"},
    };
    int numero = 0;
    // Each case has a title of its own, since the save settles it in full.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        TituloTeste t;
        t.numero = ++numero;
        t.valor = c.valor;
        titulo(t);
        auto j = abre(t);
        Driver d(j.get());
        // The amount is not typed; it has to follow from the discount or the percentage entered
        // here.
        celula(d, c.coluna, QString::fromLatin1(c.digitado));
        caixaDinheiro(d);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(
            ContasReceberTest::linhas(QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO FROM "
                                                     "MOV_IT_CONTAS_RECEBER WHERE NUMERO = %1")
                                          .arg(t.numero)),
            QStringList{QString::fromLatin1(c.gravado)});
        // The discount counts towards the settlement, so the balance is zero although less than
        // the title's value was paid.
        EXPECT_EQ(saldoTitulo(t), QString::fromLatin1(c.saldo));
    }
    confereContas();
}

// An amount, discount or percentage that is no number is said and leaves the row as it was.
TEST_F(BaixaTituloTest, ACellThatIsNoNumberIsSaidAndChangesNothing) {
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    mensagens();
    // One row serves all three columns, so a value left behind by one refusal would show in the
    // next pass.
    for (const int coluna : {kValorPago, kDesconto, kPercentual}) {
        SCOPED_TRACE(coluna);
        // celula() asserts that setData() returns true, so a text that is no number is still an
        // accepted call; only the message and the unchanged cells tell that it was refused.
        celula(d, coluna, QStringLiteral("dez"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: 'dez' não é um valor numérico válido. Verifique...")});
        EXPECT_EQ(mostrado(d, 0, kValorPago), QStringLiteral("100,00"));
        EXPECT_EQ(mostrado(d, 0, kDesconto), QStringLiteral("0,00"));
    }
}

// A cell whose editor is opened and left as it was keeps what the row holds, and what follows
// from it: the percentage that gave the discount stays.
TEST_F(BaixaTituloTest, ACellLeftAsItWasChangesNothingOnTheRow) {
    int numero = 0;
    // The discount is the telling column: 1.00 over 33.33 is 3.0003 %, so a percentage worked out
    // again from it would differ from the 3 that was typed and must be stored.
    for (const int coluna : {kDesconto, kPercentual, kValorPago}) {
        SCOPED_TRACE(coluna);
        TituloTeste t;
        t.numero = ++numero;
        t.valor = 33.33;
        titulo(t);
        auto j = abre(t);
        Driver d(j.get());
        celula(d, kPercentual, QStringLiteral("3"));
        // Done after the percentage is typed and before the save, so any recalculation it set off
        // would reach the database.
        deixa(d, coluna);
        caixaDinheiro(d);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(ContasReceberTest::linhas(
                      QStringLiteral("SELECT VALOR_PAGO, DESCONTO_CONCEDIDO, PERCENTUAL_DESCONTO_CONCEDIDO, "
                                     "JUROS_PAGO FROM MOV_IT_CONTAS_RECEBER WHERE NUMERO = %1")
                          .arg(t.numero)),
                  QStringList{QStringLiteral("32.33|1|3|0")});
        EXPECT_EQ(saldoTitulo(t), QStringLiteral("0|0|2024-06-20"));
    }
    // A stored payment of more decimals than its cells show, its cells left as they were.
    TituloTeste t;
    t.numero = ++numero;
    // 100 - 30.005 = 69.995, so title and payment agree before the window opens.
    t.saldo = 69.995;
    t.ultimo_pagamento = QDate(2024, 6, 10);
    titulo(t);
    pagamento(t, 1, QDate(2024, 6, 10), 30.005);
    auto j = abre(t);
    Driver d(j.get());
    // The proposed row is left aside, as Esc leaves it.
    auto& itens = static_cast<ui::ModeloGrade*>(grade(d)->model())->dataSet();
    // Cancelled on the data set under the grid, so that the stored payment alone is left for the
    // save to consider.
    ui::Janela::executa([&] { itens.cancel(); });
    for (const int coluna : {kValorPago, kDesconto, kPercentual}) {
        SCOPED_TRACE(coluna);
        // Row 0 is named outright, as the stored payment is what matters here; deixa() works on
        // whichever row is last.
        const QModelIndex i = grade(d)->model()->index(0, coluna);
        grade(d)->setCurrentIndex(i);
        ASSERT_TRUE(grade(d)->model()->setData(i, i.data(Qt::EditRole), Qt::EditRole));
    }
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    // Still 30.005: an amount taken back from two decimals would have changed the half cent. The
    // fee is still <null>, as pagamento() left it.
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|30.005|0|0|1|1|<null>"));
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("69.995|69.995|2024-06-10"));
}

// Two titles are paid into the same account with the same form, one with a boleto number and one
// without, so only that number can make their fees differ.
TEST_F(BaixaTituloTest, ABoletoTakesTheAccountsFeeAndAnyOtherTitleTheFormsPercentage) {
    executa("UPDATE CAD_FORMA_PAGAMENTO SET TARIFA_RECEBER = 2 WHERE CADASTRO = 1");
    empresa("UTILIZA_TARIFA_BOLETO_CARTAO = '2'");
    TituloTeste boleto;
    titulo(boleto);
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_BOLETO_BANCARIO = '000123' WHERE NUMERO = 1");
    TituloTeste outro;
    outro.numero = 2;
    // 90.00 at the form's 2 % gives 1.80. The boleto of 100.00 would give 2.00 at that rate, so
    // the 2.5 expected for it cannot come from the form.
    outro.valor = 90;
    titulo(outro);
    for (const TituloTeste& t : {boleto, outro}) {
        auto j = abre(t);
        Driver d(j.get());
        celula(d, kConta, QStringLiteral("2"));
        celula(d, kForma, QStringLiteral("1"));
        d.clica(QStringLiteral("btngravar"));
    }
    EXPECT_EQ(pagamentos(boleto), QStringLiteral("1|100|0|0|2|1|2.5"));
    EXPECT_EQ(pagamentos(outro), QStringLiteral("1|90|0|0|2|1|1.8"));
    confereContas();
}

// Three faults are tried in one window: a blocked account, no account and an amount of zero. The
// flag, the payments and the balance then show that nothing was written.
TEST_F(BaixaTituloTest, RowsAreCheckedBeforeAnythingIsStored) {
    executa("UPDATE CAD_CONTA SET BLOQUEIA_LANC_OUTROS_CAIXAS = '2' WHERE CADASTRO = 3");
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    mensagens();
    celula(d, kConta, QStringLiteral("3"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Esta conta não pode receber lançamentos deste caixa. "
                               "Verifique...")});
    // The refused code is taken out of the cell and not left there for the save to find.
    EXPECT_EQ(mostrado(d, 0, kConta), QString());
    // With the form filled in, the account is the one thing the row still lacks.
    celula(d, kForma, QStringLiteral("1"));
    // "Gravar" posts the row being typed with its checks: without an account nothing is stored.
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Conta do Título não Informado. Verifique...")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(baixa_gravada);
    EXPECT_EQ(pagamentos(t), QString());
    // The account is now a permitted one, so the next refusal can only be about the amount.
    celula(d, kConta, QStringLiteral("1"));
    celula(d, kValorPago, QStringLiteral("0"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Valor Pago do Título não Informado ou Inválido. "
                                         "Verifique...")});
    EXPECT_FALSE(baixa_gravada);
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
    confereContas();
}

// A payment of 30.00 made by cheque is first reversed and then changed in amount. Neither attempt
// may reach the database.
TEST_F(BaixaTituloTest, ChequePaymentsCanBeNeitherChangedNorReversed) {
    TituloTeste t;
    titulo(t);
    // The bank goes in first because the cheque names it.
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO UM')");
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, VENCIMENTO, "
        "VALOR, TITULAR, "
        "CONTA, STATUS) VALUES (1, 7, 1, 501, '2024-06-30', 30, 'MARIA', 3, 'Pendente')");
    // The last argument ties the payment to cheque 7. Its account and form are the ones read back
    // as 3|2 at the end.
    pagamento(t, 1, kHoje, 30, 0, 0, kCofre, kChequeCliente, 7);
    executa(
        "UPDATE MOV_CONTAS_RECEBER SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = "
        "'2024-06-20'");
    auto j = abre(t);
    Driver d(j.get());
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbcheque_recebido"))->model()->rowCount(), 1);
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
    mensagens();
    messages().answers = {false, true};
    d.clica(QStringLiteral("btnestornar"));
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção: A Parcela do Cliente foi Pago com Cheque(s)\r\rPara Estornar o "
                       "Pagamento do Título, é Necessário "
                       "efetuar o Estorno dos Cheques")));
    // Leaving the grid drops the untouched proposed row; the cheque row changed is refused at the
    // save.
    d.foca(QStringLiteral("edtobservacao"));
    ASSERT_EQ(linhas(d), 1);
    // The grid lets the amount be changed; the refusal comes only with the save.
    ASSERT_TRUE(grade(d)->model()->setData(grade(d)->model()->index(0, kValorPago),
                                           QStringLiteral("20"), Qt::EditRole));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_FALSE(baixa_gravada);
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção: A Parcela do Cliente foi Pago com Cheque(s). Impossível "
                       "Alterar o Pagamento do Título...")));
    // Discards the refused 20.00, so that no change is pending when the window is closed later.
    d.clica(QStringLiteral("btnlimpar"));
    {
        // A double click on the cheque opens it, and the instalment is handed back afterwards.
        TelaSubstituta cheque(
            QStringLiteral("frmmov_cheque_recebido"));  // unregisters the stand-in below
        // Keeps the value that numero_documento had at the moment the cheque screen was asked for.
        int numero_durante = 0;
        auto* cheques = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
        cheques->setCurrentIndex(cheques->model()->index(0, 1));
        // Registers a factory that records the global in place of the substitute's own. It returns
        // no dialog, so the window also has to go on without one.
        registerScreen(QStringLiteral("frmmov_cheque_recebido"),
                       [&](QWidget*) -> std::unique_ptr<QDialog> {
                           numero_durante = numero_documento;
                           return nullptr;
                       });
        emit cheques->doubleClicked(cheques->model()->index(0, 1));
        EXPECT_EQ(numero_durante, 7);
        // Both screens share this global: it names cheque 7 during the call, and the title's
        // number must be back afterwards, or what follows would work on another title.
        EXPECT_EQ(numero_documento, t.numero);
    }
    j->reject();
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|30|0|0|3|2|<null>"));
}

// Each case fills one binding column, expects its own message on opening, and then finds a window
// without a proposed row and with its three action buttons disabled.
TEST_F(BaixaTituloTest, ATitleBoundToARenegotiationOpensReadOnly) {
    struct Caso {
        const char* coluna;
        const char* mensagem;
    } const casos[] = {
        {"NUMERO_RENEGOCIACAO_TITULO",
         "Atenção: O Título do Cliente encontra-se Vinculado na Renegociação do Título. "
         "Impossível Alterar o Registro. Verifique..."},
        {"NUMERO_FECHAMENTO_RECEBER",
         "Atenção: O Título do Cliente encontra-se Vinculado no Fechamento do Contas a Receber. "
         "Impossível Alterar o Registro. Verifique..."},
    };
    // The closing the title is bound to, with what it names.
    referenciasTitulo();
    // The closing has number 4, the same value that the loop writes into the title's column.
    executa("INSERT INTO MOV_FECHAMENTO_RECEBER (EMPRESA, NUMERO, CLIENTE, EMISSAO, VENDEDOR, "
            "INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS) VALUES (1, 4, 12, DATE '2024-06-01', 20, 1, 1, "
            "'01.01.01.01.001')");
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        TituloTeste t;
        t.numero = ++numero;
        titulo(t);
        // A column name cannot be an SQL parameter, so it is joined into the text of the
        // statement.
        executa(std::string("UPDATE MOV_CONTAS_RECEBER SET ") + c.coluna +
                " = 4 WHERE NUMERO = " + std::to_string(t.numero));
        // Emptied before abre(), because the message expected comes while the window opens.
        mensagens();
        auto j = abre(t);
        Driver d(j.get());
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        for (const char* b : {"btngravar", "btnestornar", "btnlimpar"}) {
            EXPECT_FALSE(d.habilitado(QString::fromLatin1(b))) << b;
        }
        EXPECT_EQ(linhas(d), 0);
        EXPECT_FALSE(grade(d)->model()->flags(grade(d)->model()->index(0, kValorPago)) &
                     Qt::ItemIsEditable);
    }
}

// Another workstation settles the same title while this window is open: this save is refused
// and reloaded, and what the other stored stays.
TEST_F(BaixaTituloTest, TheSecondOfTwoSettlementsOfOneTitleIsRefusedAndNothingIsLost) {
    TituloTeste t;
    titulo(t);
    // The window has to load the title first. It then holds a balance of 100.00 and no payment,
    // which the other settlement makes out of date.
    auto j = abre(t);
    Driver d(j.get());
    celula(d, kValorPago, QStringLiteral("60"));
    caixaDinheiro(d);
    // The other workstation: its own attachment, its own committed settlement of 30.00.
    auto outra = std::make_unique<db::Connection>(banco().params());
    outra->connect();
    {
        // Committed before "Gravar" is clicked: the save has to meet finished work here, not a row
        // still held.
        db::Transaction tx(*outra);
        tx.start();
        // It takes SEQ 1, the number that this window's own payment would get as the title's
        // first.
        db::Statement(*outra,
                      "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                      "NUMERO, SERIE, PARCELA, "
                      "SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                      "FORMA_PAGAMENTO) VALUES "
                      "(1, 'NF', 'NF', 12, 1, '1', 1, 1, '2024-06-20', 30, 0, 0, 1, 1)",
                      &tx)
            .execute();
        db::Statement(
            *outra,
            "UPDATE MOV_CONTAS_RECEBER SET SALDO = 70, SALDO_LIQUIDO = 70, ULTIMA_DATA_PAGAMENTO = "
            "'2024-06-20' WHERE EMPRESA = 1 AND NUMERO = 1",
            &tx)
            .execute();
        tx.commit();
    }
    outra->disconnect();
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = mensagens();
    EXPECT_TRUE(m.contains(
        QStringLiteral("Atenção: O Título do Cliente foi Alterado por outro Usuário enquanto a "
                       "Baixa era feita. Os Dados serão Recarregados. Verifique...")))
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(baixa_gravada);
    EXPECT_TRUE(j->isVisible());
    // Only the other payment is there, its fee <null> because the insert leaves that column out.
    // The 60.00 typed in this window was not stored.
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|30|0|0|1|1|<null>"));
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("70|70|2024-06-20"));
    // Reloaded: the other settlement is listed, and the new proposed row follows it.
    EXPECT_EQ(linhas(d), 2) << mensagens().join(QLatin1Char('\n')).toStdString();
    // 100 - 30 = 70, the balance left by the other workstation; the 60.00 refused here does not
    // count.
    EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_atual")), QStringLiteral("70,00"));
    confereContas();
}

// Goes in turn through Enter, Esc answered "Não", F10, Ctrl+H and Esc answered "Sim", with one
// title throughout.
TEST_F(BaixaTituloTest, KeysSaveAndLeaveAndAnUnsavedChangeIsAskedAboutOnClosing) {
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    // Enter on "Valor Pago" of a row with nothing to pay moves to "Gravar".
    celula(d, kValorPago, QStringLiteral("0"));
    grade(d)->setFocus();
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // Esc with a change asks; "Não" keeps the window and the row typed.
    celula(d, kValorPago, QStringLiteral("25"));
    caixaDinheiro(d);
    // The observation belongs to the title and not to the payment, so a change of each kind is
    // pending when Esc is pressed.
    d.digita(QStringLiteral("edtobservacao"), QStringLiteral("PAGO NO BALCAO"));
    mensagens();
    messages().answers = {false};
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: O Sistema Detectou que os Dados da Baixa do Título "
                               "foram Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as "
                               "Alterações ?")});
    EXPECT_TRUE(j->isVisible());
    // F10 saves the row and the observation, with the payment's audit row.
    d.tecla(Qt::Key_F10);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|25|0|0|1|1|0"));
    // Title and payment were saved together: the observation is there and the balance is 100 - 25
    // = 75.
    EXPECT_EQ(ContasReceberTest::linhas(
                  QStringLiteral("SELECT OBSERVACAO, SALDO FROM MOV_CONTAS_RECEBER")),
              QStringList{QStringLiteral("PAGO NO BALCAO|75")});
    // One row comes back, for the payment inserted, although the title's own row was changed as
    // well.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_IT_CONTAS_RECEBER|Inclusão")});
    {
        // Ctrl+H lists the audit rows of this instalment.
        auto h = abre(t);
        Driver dh(h.get());
        TelaSubstituta auditoria(
            QStringLiteral("frmcons_historico_sistema"));  // unregisters the stand-in below
        QString filtro;
        registerScreen(QStringLiteral("frmcons_historico_sistema"),
                       [&](QWidget*) -> std::unique_ptr<QDialog> {
                           // The filter travels in a global, so it is copied at the moment the
                           // screen is asked for.
                           filtro = filtro_relatorio;
                           return nullptr;
                       });
        dh.foca(QStringLiteral("edtobservacao"));
        dh.tecla(Qt::Key_H, Qt::ControlModifier);
        // Together these columns identify one instalment, so the list cannot take in rows of
        // another.
        for (const char* c :
             {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"}) {
            EXPECT_TRUE(filtro.contains(QString::fromLatin1(c)))
                << c << " " << filtro.toStdString();
        }
        // SEQ would narrow the list to a single payment, and the balance changes with each one, so
        // neither may be part of the filter.
        for (const char* c : {"SALDO", "SEQ"}) {
            EXPECT_FALSE(filtro.contains(QString::fromLatin1(c)))
                << c << " " << filtro.toStdString();
        }
        h->reject();
    }
    // Closed again with a change answered "Sim": nothing is stored.
    auto k = abre(t);
    Driver e(k.get());
    celula(e, kValorPago, QStringLiteral("5"));
    caixaDinheiro(e);
    messages().answers = {true};
    e.tecla(Qt::Key_Escape);
    EXPECT_FALSE(k->isVisible());
    // The 5.00 typed last is gone, and only the payment of 25.00 saved before remains.
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|25|0|0|1|1|0"));
    confereContas();
}

// F4 on "Conta" or "Código" looks the code up by the row's description; the account picked
// is taken even when blocked (the lookup lists no blocked account).
TEST_F(BaixaTituloTest, F4LooksTheAccountAndTheFormUpAndTakesTheCodePicked) {
    // Account 3 is kCofre, the one the lookup will hand back. The same code typed into the cell
    // would be refused.
    executa("UPDATE CAD_CONTA SET BLOQUEIA_LANC_OUTROS_CAIXAS = '2' WHERE CADASTRO = 3");
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    // Code 1 brings the description CAIXA into the row, and that text is what the lookup must
    // receive.
    celula(d, kConta, QStringLiteral("1"));
    {
        TelaSubstituta contas(QStringLiteral("frmcons_conta"), kCofre);
        d.foca(QStringLiteral("dbit_contas_receber"));
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kConta));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(contas.aberturas, 1);
        EXPECT_EQ(contas.texto_recebido, QStringLiteral("CAIXA"));
        EXPECT_EQ(contas.titulo_durante, QStringLiteral("Baixa do Contas a Receber"));
    }
    // The picked code replaces the 1 typed before, and the description beside it follows.
    EXPECT_EQ(mostrado(d, 0, kConta), QStringLiteral("3"));
    EXPECT_EQ(mostrado(d, 0, kConta + 1), QStringLiteral("COFRE"));
    {
        // Like the other substitutes it lives only in its own block, so its count of openings
        // starts at zero.
        TelaSubstituta formas(QStringLiteral("frmcons_forma_pagamento"), kDinheiro);
        d.foca(QStringLiteral("dbit_contas_receber"));
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kForma));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(formas.aberturas, 1);
    }
    EXPECT_EQ(mostrado(d, 0, kForma + 1), QStringLiteral("DINHEIRO"));
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_forma_pagamento"));
        d.foca(QStringLiteral("dbit_contas_receber"));
        // The form's cell is still the current one, and there F3 opens the screen where forms of
        // payment are registered.
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    d.clica(QStringLiteral("btngravar"));
    // No amount was typed: the 100.00 is the one the row proposed.
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|100|0|0|3|1|0"));
    confereContas();
}

// Paying off a title that is at the credit bureau offers to take it out with the save.
TEST_F(BaixaTituloTest, PayingOffATitleAtTheCreditBureauTakesItOutOnTheDateGiven) {
    // The second date, 31 February, does not exist. It has to stop the whole save: the payment is
    // not stored either, and the balance stays at 100.
    struct Caso {
        const char* data;
        const char* gravado;  // DATA_SAIDA_SPC|TITULO_IMPRESSO_SAIDA_SPC|SALDO
        bool salvo;
    } const casos[] = {
        {"21062024", "2024-06-21|1|0", true},
        {"31022024", "<null>|<null>|100", false},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        const TituloTeste t = noSpc(++numero);
        auto j = abre(t);
        Driver d(j.get());
        // The proposed row already pays the full 100.00, so account and form are all it takes to
        // pay the title off.
        caixaDinheiro(d);
        baixa_gravada = false;
        mensagens();
        // The first answer accepts the withdrawal; the next one declines the print when that
        // question is reached.
        messages().answers = {true, false, false};
        // comJanelas() runs the click, gives each window that opens to the next script, and
        // returns the names of those windows.
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btngravar")); }, {[&](Driver& p) {
                           p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(c.data));
                           p.clica(QStringLiteral("btnok"));
                       }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmConsulta")});
        const QStringList m = mensagens();
        EXPECT_EQ(m.value(0), QStringLiteral("Confirmação: Desejas Retirar o Título ao SPC ?"));
        EXPECT_TRUE(m.contains(
            c.salvo ? QStringLiteral("Confirmação: Desejas Imprimir o Título Retirado ao SPC ?")
                    : QStringLiteral("Atenção: Data da Saída no SPC não Informado ou Inválido. "
                                     "Verifique...")))
            << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(baixa_gravada, c.salvo);
        EXPECT_EQ(ContasReceberTest::linhas(
                      QStringLiteral("SELECT DATA_SAIDA_SPC, TITULO_IMPRESSO_SAIDA_SPC, SALDO FROM "
                                     "MOV_CONTAS_RECEBER "
                                     "WHERE NUMERO = %1")
                          .arg(t.numero)),
                  QStringList{QString::fromLatin1(c.gravado)});
        // The refused save leaves the payment pending in the row; it is cleared first so that
        // closing the window has nothing to ask about.
        if (!c.salvo) {
            d.clica(QStringLiteral("btnlimpar"));
            j->reject();
        }
    }
    confereContas();
}

// A paid-off title taken out of the credit bureau with "Desejas Imprimir o Título Retirado ao
// SPC ?" answered Yes: once stored, the liquidation code is asked and the exit letter printed in
// text mode for this instalment; answered No, nothing is printed.
TEST_F(BaixaTituloTest, PayingOffATitleAtTheCreditBureauPrintsItsExitLetterWhenAskedTo) {
    // The printing screens have to be registered before the save can open them.
    printing::registra_telas_impressao();
    direitos(QStringLiteral("frmmov_emissao_retirar_titulo_spc"), true, true, false);
    PastaModelosDos pasta;
    // The withdrawal template: the customer's ten values, then the title line per title.
    QStringList modelo;
    // Each line is a two-digit number, a space and a field of 40 underscores: the first begins
    // with 01, the last with 10.
    for (int i = 1; i <= 10; ++i) {
        modelo << QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(40, u'_');
    }
    // The title line has one field of ten characters and two of two, which fixes the spacing
    // expected in the printed line below.
    modelo << QStringLiteral("<repete>") << QStringLiteral("T __________ __ __");
    pasta.modelo(QStringLiteral("retirar_titulo_spc.txt"), modelo);
    int numero = 0;
    for (const bool imprime : {true, false}) {
        SCOPED_TRACE(imprime ? "printed" : "not printed");
        // Without this the second pass, which prints nothing, would find the letter of the first.
        QFile::remove(pasta.saida());
        const TituloTeste t = noSpc(++numero);
        auto j = abre(t);
        Driver d(j.get());
        caixaDinheiro(d);
        mensagens();
        // The first answer accepts the withdrawal; the second, to the print question, is what the
        // two passes differ in.
        messages().answers = {true, imprime};
        std::vector<std::function<void(Driver&)>> roteiros = {[](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), QStringLiteral("21062024"));
            p.clica(QStringLiteral("btnok"));
        }};
        // Only printing opens further windows: the choice of the code, then the options where text
        // mode is ticked. Scripts are used in the order in which the windows open, so they must be
        // added in that order.
        if (imprime) {
            roteiros.push_back([](Driver& p) { p.clica(QStringLiteral("btnselecionar")); });
            roteiros.push_back([](Driver& p) {
                p.clica(QStringLiteral("cbdos"));
                p.clica(QStringLiteral("btnok"));
            });
        }
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btngravar")); }, roteiros);
        // As many windows as scripts: none was left out and none opened unasked.
        EXPECT_EQ(abertas.size(), static_cast<qsizetype>(roteiros.size())) << abertas.join(u',').toStdString();
        // The exit flag is 2 once the letter has been printed and 1 when the print was declined.
        EXPECT_EQ(ContasReceberTest::linhas(QStringLiteral("SELECT DATA_SAIDA_SPC, TITULO_IMPRESSO_SAIDA_SPC FROM "
                                                           "MOV_CONTAS_RECEBER WHERE NUMERO = %1")
                                                .arg(t.numero)),
                  QStringList{imprime ? QStringLiteral("2024-06-21|2") : QStringLiteral("2024-06-21|1")});
        QStringList titulos;
        for (const QString& l : pasta.linhasSaida()) {
            if (l.startsWith(QStringLiteral("T "))) {
                titulos << l.trimmed();
            }
        }
        // For title 1 this is "T ", the number padded to ten characters, then a space and a
        // two-character field holding 1, twice; trimmed() takes off the last blank.
        EXPECT_EQ(titulos, imprime ? QStringList{QStringLiteral("T ") + QString::number(t.numero).leftJustified(10) + " 1  1"}
                                   : QStringList())
            << pasta.linhasSaida().join(u'\n').toStdString();
    }
    confereContas();
}

// A payment that came from a point-of-sale receipt gives its amount back only when its reversal
// is stored: "Limpar" leaves the receipt as it was.
TEST_F(BaixaTituloTest, AReversedReceiptPaymentGivesTheReceiptItsAmountBackOnlyWhenSaved) {
    TituloTeste t;
    pagoPorComprovante(t);
    const QString recebido = QStringLiteral(
        "SELECT VALOR_RECEBIDO FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO WHERE NUMERO = 3");
    auto j = abre(t);
    Driver d(j.get());
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
    messages().answers = {false, true};
    d.clica(QStringLiteral("btnestornar"));
    d.clica(QStringLiteral("btnlimpar"));
    // The reversal was undone on screen before any save, so the stored 50.00 has not moved.
    EXPECT_EQ(ContasReceberTest::linhas(recebido), QStringList{QStringLiteral("50")});
    grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
    messages().answers = {false, true};
    d.clica(QStringLiteral("btnestornar"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_TRUE(baixa_gravada);
    // 50 - 30 = 20: giving the amount back lowers what the receipt counts as received.
    EXPECT_EQ(ContasReceberTest::linhas(recebido), QStringList{QStringLiteral("20")});
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
    confereContas();
}

// The receipt's amount goes back inside the settlement's transaction: when that fails (here the
// receipt row is held by another workstation) the reversal is not stored and the receipt keeps
// its amount; once free, the same reversal stores both.
TEST_F(BaixaTituloTest, AReversalThatCannotBeStoredLeavesTheReceiptAsItWas) {
    TituloTeste t;
    pagoPorComprovante(t);
    // Reads the amount received, the original amount and whether the row bears a hash, so one
    // comparison covers all that the save may touch in it.
    const QString recebido = QStringLiteral(
        "SELECT VALOR_RECEBIDO, VALOR_ORIGINAL, HASH_MD5 IS NOT NULL FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO "
        "WHERE NUMERO = 3");
    auto j = abre(t);
    Driver d(j.get());
    // Used before the blocked save and again after it, so both attempts follow the same steps.
    const auto estorna = [&] {
        grade(d)->setCurrentIndex(grade(d)->model()->index(0, kValorPago));
        messages().answers = {false, true};
        d.clica(QStringLiteral("btnestornar"));
    };
    // The reversal is made on screen before the receipt row is held, so it is the save that meets
    // the other workstation.
    estorna();
    // Another workstation is changing the receipt row and has not committed.
    auto outra = std::make_unique<db::Connection>(banco().params());
    outra->connect();
    // Must stay open across the click on "Gravar". It is held by pointer so that it can be
    // destroyed before its connection is disconnected.
    auto tx = std::make_unique<db::Transaction>(*outra);
    tx->start();
    // Sets the amount to itself: the value stays 50, but the row is held until this transaction
    // ends.
    db::Statement(*outra,
                  "UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR_RECEBIDO = VALOR_RECEBIDO "
                  "WHERE NUMERO = 3",
                  tx.get())
        .execute();
    mensagens();
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = mensagens();
    EXPECT_FALSE(baixa_gravada);
    EXPECT_TRUE(j->isVisible());
    // Exactly one message, whatever its wording: the failure is told, and told once.
    EXPECT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    // The payment and the title's balance are as before the click, so the reversal was not stored
    // in part.
    EXPECT_EQ(pagamentos(t), QStringLiteral("1|30|0|0|1|1|<null>"));
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("70|70|2024-06-20"));
    tx->rollback();
    tx.reset();
    outra->disconnect();
    // Read after the other transaction was rolled back, so the figures are what the window's own
    // failed save left: no original amount and no hash.
    EXPECT_EQ(ContasReceberTest::linhas(recebido), QStringList{QStringLiteral("50|0|false")});
    confereContas();

    // Reloaded with the payment still there: reversing it again now stores both.
    ASSERT_EQ(linhas(d), 2);
    estorna();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_TRUE(baixa_gravada);
    // This time 20 is left as received, the earlier 50 is kept as the original amount, and the
    // hash is set.
    EXPECT_EQ(ContasReceberTest::linhas(recebido), QStringList{QStringLiteral("20|50|true")})
        << "stamped after the commit";
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
    confereContas();
}

// On a workstation with a thermal printer the report library prints the receipt of the payment
// just stored.
class ComprovanteTermicoTest : public BaixaTituloTest {
protected:
    // The whole set-up of BaixaTituloTest comes first; the printer is set up only if that went
    // through.
    void SetUp() override {
        BaixaTituloTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        usaImpressoraTermica(dir_.path());
    }
    // Made anew for each test and removed with it, so a PDF written by one test cannot pass for
    // that of another.
    QTemporaryDir dir_;
};

TEST_F(ComprovanteTermicoTest, TheStoredPaymentIsPrintedOnTheThermalReceipt) {
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    celula(d, kValorPago, QStringLiteral("60"));
    caixaDinheiro(d);
    const QString pdf = dir_.filePath(QStringLiteral("comprovante.pdf"));
    // The save itself opens the preview. The script stores it as a PDF, because the text of a file
    // can be searched.
    const QStringList abertas = comJanelas(
        [&] { d.clica(QStringLiteral("btngravar")); },
        {[&](Driver& v) { static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("40|40|2024-06-20"));
    // If no PDF was written the text is empty, and the checks below fail with a plain message
    // instead of reading an absent file.
    const QString texto = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    // Heading, customer and amount together show that the receipt is for this payment: 60,00 is
    // what was paid, not the title's 100,00.
    for (const char* e : {"COMPROVANTE NÃO FISCAL", "12 - MARIA DAS DORES", "60,00"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    }
}

// A fiscal-printer workstation whose till issues no non-fiscal receipt prints the thermal one.
TEST_F(ComprovanteTermicoTest, AFiscalPrinterWorkstationWhoseTillPrintsNoReceiptPrintsTheThermalOne) {
    // The till puts its account and the cash form into the row, so this test types the amount
    // alone and has no call to caixaDinheiro().
    CaixaFiscal caixa(kCaixa, QStringLiteral("CAIXA"), false);
    TituloTeste t;
    titulo(t);
    auto j = abre(t);
    Driver d(j.get());
    celula(d, kValorPago, QStringLiteral("60"));
    const QString pdf = dir_.filePath(QStringLiteral("comprovante_caixa.pdf"));
    const QStringList abertas = comJanelas(
        [&] { d.clica(QStringLiteral("btngravar")); },
        {[&](Driver& v) { static_cast<report::PreviewWindow*>(v.janela())->savePdf(pdf); }});
    // The same preview opens as on a workstation without a till, and it is the only window to do
    // so.
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("40|40|2024-06-20"));
    const QString texto = QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    EXPECT_TRUE(texto.contains(QStringLiteral("COMPROVANTE NÃO FISCAL"))) << texto.toStdString();
}

}  // namespace
}  // namespace zx::test

// The invoice window's actions on a stored invoice: "Alterar" held by another attachment,
// the status gates of "Alterar", "Excluir" and "Imprimir", and the deletion that reopens its
// sales order in its own transaction (a refused deletion reopens nothing).
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "sales/fixture_nota_venda.h"
#include "sales/repasse_titulos.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace zx::test {
namespace acoes_janela_nota {

// The cheques' situation window (a later window) answering "confirmed" at once.
class ChequesConfirmados : public QDialog {
public:
    // The object name is the one the screen is registered under, the same string the tests compare
    // with when they list opened windows.
    explicit ChequesConfirmados(QWidget* pai) : QDialog(pai) {
        setObjectName(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        // A global outside the dialog, set during construction so that the answer is already there
        // whenever the caller reads it after the window closes.
        confirmado = true;
        // A zero timer fires only once an event loop runs, so accept() arrives after a modal
        // exec() has begun. Calling accept() straight from the constructor would come before the
        // loop existed and leave it with nothing to end it.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The windows under test take their input from globals and from the screen registry, both of which
// outlive a test. SetUp and TearDown therefore put them back, and the helpers fill the database
// and build the window.
class AcoesJanelaNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        numero_documento = 0;
        empresa("UTILIZA_NFE = '2'");
    }
    void TearDown() override {
        // The registry belongs to the process, not to the fixture. A cheques' window left
        // registered here would let the test that relies on its absence find one.
        unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    void sql(const char* texto) { executa(texto); }
    // Invoice 5 of series 1 with a line billed from sales order 7.
    void notaComPedido(const char* status) {
        // The order starts as 'Faturado', so a refused deletion must leave that value and a
        // successful one must turn it into 'Pendente'. Both outcomes can be told from the starting
        // data.
        sql("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO) VALUES (1, 7, 'Faturado', '2026-12-01', 'X')");
        executa(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                               "COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE, NOME_CLIENTE, STATUS, NOTA_FISCAL_ENTRADA) "
                               "VALUES (1, 1, 5, 'NF', '1', 1, 'CLIENTE SP', '%1', '1')")
                    .arg(QString::fromUtf8(status))
                    .toStdString());
        // NUMERO_PEDIDO_IMPORTADO = 7 is the only link between this invoice and the order; without
        // it a deletion would have no order to reopen.
        sql("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, "
            "NUMERO_PEDIDO_IMPORTADO) VALUES (1, 1, 5, 1, 1, 1, 10, 10, 7)");
    }
    // The constructor takes no arguments: model, number and series reach the window through
    // globals, which must be set before make_unique runs.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(int numero) {
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        return std::make_unique<Tfrmmov_nota_fiscal_venda>();
    }
    // Reads the database afresh at each call. If the order were missing, value(0) would give an
    // empty string, which matches neither 'Faturado' nor 'Pendente', so the comparison fails
    // instead of passing by accident.
    QString pedido() { return linhas(QStringLiteral("SELECT STATUS FROM MOV_PEDIDO_VENDA WHERE NUMERO = 7")).value(0); }
    int notas() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")).value(0).toInt(); }
    // Must run before the click on "Excluir", because the deletion looks the window up by name.
    // The factory builds a new dialog for each opening, so two attempts in one test both get their
    // answer.
    void chequesConfirmados() {
        registerScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"),
                       [](QWidget* pai) { return std::make_unique<ChequesConfirmados>(pai); });
    }
};

TEST_F(AcoesJanelaNotaTest, AlterarOnAnInvoiceHeldByAnotherAttachmentIsRefused) {
    notaComPedido("NFE Pendente");
    // A second attachment with the same parameters is needed because a lock conflict arises
    // between transactions, not inside the one that holds the row.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    t.start();
    // The update stays uncommitted, which is what keeps the row locked until the rollback below.
    // The freight value itself is of no interest.
    outra.executeImmediate("UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_FRETE = 1 WHERE NUMERO = 5", &t);

    auto j = abre(5);
    Driver d(j.get());
    // Opening only reads the invoice, so the foreign lock causes no message yet; the conflict
    // belongs to "Alterar".
    EXPECT_EQ(mensagens(), QStringList());
    // The database's lock error goes on to the application's error box.
    try {
        // The handler is called directly, not through a simulated click, so the exception reaches
        // the catch below without crossing Qt's event delivery.
        j->btnalterarClick();
        ADD_FAILURE() << "the lock was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    // The refusal must leave the window as it was before the click: saving off, "Alterar" still on
    // for another try, and the focus on the number.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    // Gives up the row lock and also discards the freight change, so the window now opens the
    // invoice as it was first stored.
    t.rollback();
    // Free again, it opens for change.
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
    j->reject();
}

// One refusal: the status the invoice is stored with, the button pressed, and the end of the
// message expected.
struct CasoGate {
    const char* status;
    const char* botao;
    const char* mensagem;
};

TEST_F(AcoesJanelaNotaTest, EachActionRefusesTheStatusesItCannotWorkOn) {
    // The statuses a message offers follow the family of the stored one: "NFE Autorizada" is
    // pointed to "NFE Pendente" or "NFE Gerada", while plain "Faturada" is pointed to "Pendente"
    // alone. Deleting is stricter than changing: "NFE Gerada" is named as open to "Alterar" yet is
    // refused by "Excluir".
    const CasoGate casos[] = {
        {"NFE Autorizada", "btnalterar",
         "Nota Fiscal com Status \"NFE Autorizada\". Somente é Possível Alterar Nota Fiscal com o Status \"NFE Pendente\" "
         "ou \"NFE Gerada\""},
        {"NFCE Cancelada", "btnalterar",
         "Nota Fiscal com Status \"NFCE Cancelada\". Somente é Possível Alterar Nota Fiscal com o Status \"NFCE "
         "Pendente\" ou \"NFCE Gerada\""},
        {"Faturada", "btnalterar",
         "Nota Fiscal com Status \"Faturada\". Somente é Possível Alterar Nota Fiscal com o Status \"Pendente\""},
        {"NFE Gerada", "btnexcluir",
         "Nota Fiscal com Status \"NFE Gerada\". Somente é Possível Excluir Nota Fiscal com o Status \"NFE Pendente\""},
        {"Faturada", "btnexcluir",
         "Nota Fiscal com Status \"Faturada\". Somente é Possível Excluir Nota Fiscal com o Status \"Pendente\""},
        {"NFSE Pendente", "btnimprimir",
         "Nota Fiscal com Status \"NFSE Pendente\". Somente é Possível Imprimir Nota Fiscal com Status \"NFSE "
         "Autorizada\"."},
        {"Pendente", "btnimprimir",
         "Nota Fiscal com Status \"Pendente\". Somente é Possível Imprimir Nota Fiscal com Status \"Faturada\"."},
    };
    for (const CasoGate& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.status);
        notaComPedido(c.status);
        auto j = abre(5);
        Driver d(j.get());
        d.clica(QString::fromLatin1(c.botao));
        const QStringList m = mensagens();
        // Exactly one message means the gate stopped the action before any confirmation question,
        // for which no answer is scripted here.
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        // Only the end is compared, since the text returned also carries the kind of box in front,
        // such as "Atenção: ".
        EXPECT_TRUE(m.front().endsWith(QString::fromUtf8(c.mensagem))) << m.front().toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_EQ(notas(), 1);
        EXPECT_EQ(pedido(), QStringLiteral("Faturado"));
        j->reject();
        // Reading the messages also empties the list, so whatever closing the window said is not
        // counted in the next case.
        mensagens();
        // All cases share one database within the test, so invoice 5 and order 7 must go before
        // the next round inserts them again.
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        executa("DELETE FROM MOV_PEDIDO_VENDA");
    }
}

TEST_F(AcoesJanelaNotaTest, ADeletionReopensItsSalesOrderAndARefusedOneReopensNothing) {
    notaComPedido("NFE Pendente");
    chequesConfirmados();
    // A cheque that settled invoice 5 and one of invoice 6: the deletion takes only the first.
    for (const auto& [nota, cheque] : {std::pair{5, 51}, std::pair{6, 61}}) {
        const std::string n = std::to_string(nota), c = std::to_string(cheque);
        sql(("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES (1, " + c +
             ", 1, 'Pendente', 1)")
                .c_str());
        // CHEQUE_RECEBIDO ties the payment to its cheque and NUMERO ties it to the invoice: cheque
        // 51 settles invoice 5 and cheque 61 settles invoice 6. The cheque number also serves as
        // SEQ.
        sql(("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
             "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, " +
             n + ", '1', 1, " + c + ", " + c + ", 1)")
                .c_str());
    }
    const auto cheques = [this] {
        return linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")).join(QLatin1Char(','));
    };
    // Another attachment holds the invoice's line: the deletion, which takes its lines with
    // it, is refused after the order was already set back.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    t.start();
    // The lock is on the line, not on the header, so the attempt gets well into its work before it
    // fails. A lock on the header could stop it too early to show that the order's change is
    // undone.
    outra.executeImmediate("UPDATE MOV_IT_NOTA_VENDA_PRODUTO SET VALOR = 11 WHERE NUMERO = 5", &t);

    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();  // the question, then the refusal
    EXPECT_EQ(notas(), 1);
    // The order was already set back within the failed transaction, so 'Faturado' here proves that
    // the rollback covered it as well.
    EXPECT_EQ(pedido(), QStringLiteral("Faturado"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));  // still on screen
    // The cheque of invoice 5 survives too, so its removal takes part in the same all-or-nothing
    // step.
    EXPECT_EQ(cheques(), QStringLiteral("51,61"));
    t.rollback();

    // The second attempt asks its question again and needs an answer of its own. The same window
    // is used, which shows that the refusal left it able to retry.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    m = mensagens();
    EXPECT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO")).value(0), QStringLiteral("0"));
    EXPECT_EQ(pedido(), QStringLiteral("Pendente"));
    // Cheque 51 went with its invoice; 61, which settled invoice 6, must stay.
    EXPECT_EQ(cheques(), QStringLiteral("61"));
    EXPECT_NE(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));  // cleared for a new one
    j->reject();
}

// The real gate, whatever the last window left in the hand-over: a cheque of the invoice that
// went to the bank stops the deletion, and the invoice, its order and every cheque stay.
TEST_F(AcoesJanelaNotaTest, ADepositedChequeStopsTheDeletionWhateverTheLastWindowLeft) {
    notaComPedido("NFE Pendente");
    registra_tela_situacao_cheque_contas_receber();
    // Both cheques pay invoice 5. One deposited cheque is enough to stop everything, and the
    // pending one shows that nothing is removed on the way to the refusal.
    for (const auto& [cheque, status] : {std::pair{80, "Depositado"}, std::pair{90, "Pendente"}}) {
        const std::string c = std::to_string(cheque);
        sql(("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES (1, " + c + ", 1, '" +
             status + "', 1)")
                .c_str());
        sql(("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
             "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, 5, '1', 1, " + c + ", " + c + ", 1)")
                .c_str());
    }
    // These globals may still hold what an earlier window wrote. The three starting values must
    // lead to the same refusal, so the deletion cannot depend on them.
    for (const char* antes : {"", "Parcela Contas Receber", "Compra/Despesa"}) {
        SCOPED_TRACE(antes);
        tipo_movimento_cheque = QString::fromLatin1(antes);
        documento_referencia.clear();
        auto j = abre(5);
        Driver d(j.get());
        messages().answers = {true};
        // The cheques' window opens modally inside the click, so the callback that presses
        // "btnsair" has to be supplied beforehand; otherwise the click would not return. The
        // result lists the names of the windows that opened.
        const QStringList janelas = comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); },
                                               {[](Driver& g) { g.clica(QStringLiteral("btnsair")); }});
        const QString m = mensagens().join(QStringLiteral(" || "));
        EXPECT_EQ(janelas, QStringList{QStringLiteral("frmcons_situacao_cheque_contas_receber")});
        EXPECT_TRUE(m.contains(QStringLiteral("Existem Pagamentos com Cheques que não estão mais com o Status \"Pendente\"")))
            << m.toStdString();
        EXPECT_EQ(notas(), 1);
        EXPECT_EQ(pedido(), QStringLiteral("Faturado"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
                  (QStringList{QStringLiteral("80|Depositado"), QStringLiteral("90|Pendente")}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")).value(0), QStringLiteral("2"));
        j->reject();
    }
}

// No test step registers the cheques' window here, and TearDown removes it after the others. The
// two messages are the confirmation question and then the notice naming the missing window.
TEST_F(AcoesJanelaNotaTest, WithoutTheChequesWindowTheDeletionStopsAndSaysSo) {
    notaComPedido("NFE Pendente");
    auto j = abre(5);
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m.back().contains(QStringLiteral("Situação dos Cheques"))) << m.back().toStdString();
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(pedido(), QStringLiteral("Faturado"));
    j->reject();
}

TEST_F(AcoesJanelaNotaTest, ImprimirAndVisualizarAskFirstAndTheReceivableOptionsFollowAnOutgoingInvoice) {
    TelaSubstituta opcoes(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
    notaComPedido("NFSE Autorizada");
    auto j = abre(5);
    Driver d(j.get());
    // An authorised NFS-e prints nothing, but its titles' printing options still open.
    for (bool resposta : {false, true}) {
        SCOPED_TRACE(resposta);
        messages().answers = {resposta};
        d.clica(QStringLiteral("btnimprimir"));
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m.front().endsWith(QStringLiteral("Desejas Realmente Imprimir a Nota Fiscal ?"))) << m.front().toStdString();
    }
    // Two openings for two rounds, one answered no and one yes: the titles' options do not depend
    // on the answer about printing the invoice.
    EXPECT_EQ(opcoes.aberturas, 2);
    EXPECT_EQ(cliente_selecionado, 1);
    j->reject();

    // "Visualizar": nothing shown, or a pending or cancelled NF-e, is refused before any question.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Cancelada'");
    j = abre(5);
    // The assignment above destroyed the first window, so a new Driver is needed; d still refers
    // to the old one.
    Driver d2(j.get());
    d2.clica(QStringLiteral("btnvisualizar"));
    // The comparison takes in the whole list, so a question asked before the refusal would fail
    // it.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Não é possível visualizar Notas Fiscais com status "
                                                      "\"NFE Cancelada\".")});
    // Clearing leaves the window open with no invoice shown, which is the other way to have
    // nothing to view.
    j->btnlimparClick();
    d2.clica(QStringLiteral("btnvisualizar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.front().endsWith(QStringLiteral("Não existem Notas Fiscais a serem visualizadas. Verifique...")));
    j->reject();
}

}  // namespace acoes_janela_nota
}  // namespace zx::test

// One title's life worked through the receivables window and the windows it opens: settled in
// part, the payment reversed, the title corrected, settled again and deleted, with the title,
// the till account and the list checked after every step.

#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_contas_receber.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace percurso_receber {

// Columns of the settlement's payment grid.
enum ColunaPagamento { kPagData = 1, kPagValor = 4, kPagConta = 6, kPagForma = 8 };

// Drives the receivables list through its buttons and reads each outcome back from the title row,
// the till's balance and the text on screen. The fixture silences the window's tick, grants rights
// on three screens and gives helpers that select the list's first row, open the settlement and
// type a payment into its grid. Scripts for the windows a click opens are passed to comJanelas
// together with that click. mensagens() returns the messages gathered so far and empties them, so
// the place where it is called decides which step a message counts for.
class PercursoReceberTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        for (const char* tela : {"frmmov_contas_receber", "frmmov_contas_receber_baixa_titulo",
                                 "frmmov_contas_receber_alteracao"}) {
            direitos(QString::fromLatin1(tela), true, true, true);
        }
        // The replacement drops the callback it is given, so no timed refresh can run between a
        // step and its checks.
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        mensagens();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed or skipped SetUp; clearing the hook is
        // harmless if it was not set.
        inicia_tique_contas_receber = nullptr;
        ContasReceberTest::TearDown();
    }

    static QAbstractItemModel* lista(Driver& d) {
        return d.controle<QTableView>(QStringLiteral("dbgcontas_receber"))->model();
    }
    // "Saldo" of the list's only row and the window's balance total.
    static QString saldoListado(Driver& d) {
        QAbstractItemModel* m = lista(d);
        int s = -1;
        // The column is found by its caption, so the test does not depend on the column order.
        // Without a match s stays -1.
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("Saldo")) {
                s = c;
            }
        }
        // Anything but exactly one row gives a text such as "0 rows" in place of the balances,
        // which the test also uses to check an emptied list.
        if (m->rowCount() != 1 || s < 0) {
            return QStringLiteral("%1 rows").arg(m->rowCount());
        }
        return m->index(0, s).data().toString() + u'/' + d.controle<QLabel>(QStringLiteral("lblsaldo"))->text();
    }
    static void primeiraLinha(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        // The buttons work on the current row, and a reloaded list may have lost it, so the row is
        // selected again before a step that needs it.
        g->setCurrentIndex(g->model()->index(0, 0));
        QCoreApplication::processEvents();
    }
    // Opens the settlement on the list's row and works it with `roteiro`.
    static QStringList baixa(Driver& d, const std::function<void(Driver&)>& roteiro) {
        primeiraLinha(d);
        return comJanelas([&] { d.clica(QStringLiteral("btnbaixar")); }, {roteiro});
    }
    static QTableView* pagamentos(Driver& b) { return b.controle<QTableView>(QStringLiteral("dbit_contas_receber")); }
    static void digitaPagamento(Driver& b, int coluna, const QString& texto) {
        QTableView* g = pagamentos(b);
        // New payments go into the grid's last row; with one payment stored the grid has two rows
        // and the entry row is index 1.
        const int linha = g->model()->rowCount() - 1;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, coluna));
        // ASSERT_TRUE needs a void function and leaves only this helper, so the caller carries on
        // after a refused value.
        ASSERT_TRUE(g->model()->setData(g->model()->index(linha, coluna), texto, Qt::EditRole));
    }
    static void pagaEmDinheiro(Driver& b, const QString& valor) {
        digitaPagamento(b, kPagValor, valor);
        digitaPagamento(b, kPagConta, QStringLiteral("1"));
        digitaPagamento(b, kPagForma, QStringLiteral("1"));
        b.clica(QStringLiteral("btngravar"));
    }
};

TEST_F(PercursoReceberTest, ATitleSettledReversedCorrectedAndDeletedKeepsTheAccountsRight) {
    TituloTeste t;
    t.vencimento = kHoje.addDays(5);
    titulo(t);
    // No WHERE is needed, as the title just inserted is the only one in the table.
    executa("UPDATE MOV_CONTAS_RECEBER SET PLANO_CONTAS = '01.01.01.01.001', CENTRO_CUSTO = 1, "
            "INSTRUCAO_COBRANCA = 1, VENDEDOR = 20");

    // Declared before the window, so it is destroyed after it and the substitute stays in place
    // for the window's whole life.
    TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
    auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    ASSERT_EQ(saldoListado(d), QStringLiteral("100,00/100,00"));

    // 60.00 of 100.00 in cash.
    baixa_gravada = false;
    EXPECT_EQ(baixa(d, [](Driver& b) { pagaEmDinheiro(b, QStringLiteral("60")); }),
              QStringList{QStringLiteral("frmmov_contas_receber_baixa_titulo")});
    // The flag was set to false just before the settlement, so true can only come from this save.
    EXPECT_TRUE(baixa_gravada);
    EXPECT_EQ(mensagens(), QStringList());
    // 100 - 60 leaves 40 in both balances, and the third value is the date of the last payment.
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("40|40|2024-06-20"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 60);
    EXPECT_EQ(saldoListado(d), QStringLiteral("40,00/40,00"));
    confereContas();

    // The payment reversed: the title as it was, the till's credit taken back.
    baixa(d, [](Driver& b) {
        // One stored payment plus the empty entry row. A failure here leaves only the script, not
        // the test.
        ASSERT_EQ(pagamentos(b)->model()->rowCount(), 2);
        // The stored payment is row 0; left on the entry row, the reversal would have no payment
        // to work on.
        pagamentos(b)->setCurrentIndex(pagamentos(b)->model()->index(0, kPagValor));
        // The answers are used in the order listed, so they are queued right before the clicks
        // that raise the questions.
        messages().answers = {false, true};
        b.clica(QStringLiteral("btnestornar"));
        b.clica(QStringLiteral("btngravar"));
    });
    // Looks for this one message among those raised by the reversal and the save; the others are
    // not checked.
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção: Excluíndo o Pagamento do Título do Cliente, o sistema irá estornar na conta corrente \r"
                       "CAIXA no valor de 60,00 reais.")));
    // With its only payment gone the title has no last payment date either, hence the null.
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("100|100|<null>"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 0);
    EXPECT_EQ(saldoListado(d), QStringLiteral("100,00/100,00"));
    confereContas();

    // Nothing paid: the value may change, and becomes the balance.
    primeiraLinha(d);
    EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnalterar")); },
                         {[](Driver& a) {
                             a.digita(QStringLiteral("edtvalor"), QStringLiteral("120,00"));
                             a.digita(QStringLiteral("edtvencimento"), QStringLiteral("15/07/2024"));
                             a.clica(QStringLiteral("btngravar"));
                         }}),
              QStringList{QStringLiteral("frmmov_contas_receber_alteracao")});
    EXPECT_EQ(mensagens(), QStringList());
    // With nothing paid both balances follow the new value: 120 - 0 = 120.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, SALDO, SALDO_LIQUIDO, VENCIMENTO FROM MOV_CONTAS_RECEBER")),
              QStringList{QStringLiteral("120|120|120|2024-07-15")});
    EXPECT_EQ(saldoListado(d), QStringLiteral("120,00/120,00"));
    confereContas();

    // Settled in part again, then deleted: payment, statement line and title go together.
    baixa(d, [](Driver& b) { pagaEmDinheiro(b, QStringLiteral("50")); });
    // The second payment is taken from the corrected value: 120 - 50 = 70.
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("70|70|2024-06-20"));
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 50);
    EXPECT_EQ(saldoListado(d), QStringLiteral("70,00/70,00"));
    confereContas();

    primeiraLinha(d);
    // Empties what the settlement above left behind, so the count below covers the deletion alone.
    mensagens();
    messages().answers = {true, true};
    comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
    EXPECT_EQ(mensagens().size(), 2) << "the paid-title notice and the question";
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
    // The deletion takes back the 50 credited by the second settlement: 50 - 50 = 0.
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 0);
    EXPECT_EQ(saldoListado(d), QStringLiteral("0 rows"));
    confereContas();
}

// The receipt's amount goes back inside the deletion's transaction: with the receipt row held by
// another workstation the deletion is refused whole, and once free it goes through.
TEST_F(PercursoReceberTest, ADeletionThatCannotBeStoredLeavesTitlePaymentsAndReceiptAsTheyWere) {
    comprovanteCaixa();
    TituloTeste t;
    // The title is stored as already paid in part, so its balance has to agree with the payment
    // added below: 100 - 30 = 70.
    t.saldo = 70;
    t.ultimo_pagamento = kHoje;
    titulo(t);
    pagamento(t, 1, kHoje, 30);
    executa(kPagamentoDoComprovante);
    const QString recebido = QStringLiteral("SELECT VALOR_RECEBIDO FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");

    TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
    auto j = criaTela(QStringLiteral("frmmov_contas_receber"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    primeiraLinha(d);

    auto outra = std::make_unique<db::Connection>(banco().params());
    outra->connect();
    // Held by pointer so that the transaction can be destroyed before its connection is closed.
    auto tx = std::make_unique<db::Transaction>(*outra);
    tx->start();
    // Setting the column to itself changes no value but locks the row until this transaction ends.
    db::Statement(*outra, "UPDATE MOV_CUPOM_FISCAL_CONDICAO_PAGTO SET VALOR_RECEBIDO = VALOR_RECEBIDO", tx.get())
        .execute();
    mensagens();
    messages().answers = {true, true};
    comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
    const QStringList m = mensagens();
    // The notice and the question, then the refusal, which has to be the last of the three.
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    EXPECT_EQ(m.back(), QStringLiteral("Atenção: O Registro de Contas a Receber está sendo Alterado por outro Usuário do "
                                       "Sistema. Aguarde a Liberação do Registro..."));
    // Ends the lock; the second deletion below could not succeed while it was held.
    tx->rollback();
    tx.reset();
    outra->disconnect();
    EXPECT_TRUE(j->isVisible());
    // The balances, the payment row, the receipt and the till all keep their earlier values, so no
    // part of the refused deletion was stored.
    EXPECT_EQ(saldoTitulo(t), QStringLiteral("70|70|2024-06-20"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(recebido), QStringList{QStringLiteral("50")});
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 30);
    confereContas();

    primeiraLinha(d);
    messages().answers = {true, true};
    comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); }, {[](Driver&) {}});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER")), QStringList{QStringLiteral("0")});
    // The receipt gives back the deleted payment: 50 - 30 = 20.
    EXPECT_EQ(linhas(recebido), QStringList{QStringLiteral("20")});
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 0);
    confereContas();
}

}  // namespace percurso_receber
}  // namespace zx::test

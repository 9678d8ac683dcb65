// The road of one customer's cheque through the real windows: taken for an instalment in the
// receivables window's cheque run, passed on to a supplier from his payables window, brought back
// unpaid by him, and given back to the customer. After every step each account's balance is the
// sum of its lines.
#include "cheque_ciclo_test.h"

#include "app/registro_telas.h"
#include "finance/receivables/umov_contas_receber.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace {

class PercursoChequeTest : public CicloChequeTest {
protected:
    void SetUp() override {
        CicloChequeTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
        for (const char* t : {"frmmov_contas_pagar_fornecedor", "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"}) {
            direitos(QString::fromLatin1(t), true, true, true);
        }
        mensagens();
    }
    void TearDown() override {
        inicia_tique_contas_receber = nullptr;
        CicloChequeTest::TearDown();
    }
    // A window shown for the person the lookup it opens with answers.
    std::unique_ptr<QDialog> abrePara(const QString& tela, int pessoa) {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), pessoa);
        auto j = criaTela(tela);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // "STATUS|CONTA|FORNECEDOR" of the cheque the run wrote.
    QString cheque() {
        return linhas(QStringLiteral("SELECT STATUS || '|' || CONTA || '|' || COALESCE(FORNECEDOR, 0) FROM "
                                     "MOV_CHEQUE_RECEBIDO"))
            .join(QLatin1Char('/'));
    }
    double saldoReceber() {
        return linhas(QStringLiteral("SELECT SALDO FROM MOV_CONTAS_RECEBER")).value(0).toDouble();
    }
    double saldoPagarTitulo() {
        return linhas(QStringLiteral("SELECT SALDO FROM MOV_CONTAS_PAGAR")).value(0).toDouble();
    }
    // Giving back the cheque from the window of its state, the question answered yes.
    QStringList volta(const char* tela, const QString& motivo) {
        Driver& d = abre(QString::fromLatin1(tela));
        const int numero = linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO")).value(0).toInt();
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtmotivo_devolucao_cheque"), motivo);
        mensagens();
        messages().answers.clear();
        messages().answers.push_back(true);
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        return mensagens();
    }
};

TEST_F(PercursoChequeTest, AChequeTakenPassedOnReturnedAndGivenBackKeepsTitlesAndAccountsRight) {
    titulo({.numero = 1, .valor = 100});
    tituloPagar({.valor = 100});
    confereContas();

    // The customer pays the instalment with a cheque of 100.00 into the cash account.
    {
        auto j = abrePara(QStringLiteral("frmmov_contas_receber"), kCliente);
        Driver d(j.get());
        auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
        ASSERT_EQ(g->model()->rowCount(), 1);
        g->setCurrentIndex(g->model()->index(0, 0));
        QCoreApplication::processEvents();
        j->findChild<QAction*>(QStringLiteral("mniselecionar_titulo"))->trigger();
        comJanelas([&] { j->findChild<QAction*>(QStringLiteral("mnipagamento_cheque"))->trigger(); },
                   {[](Driver& c) {
                       EXPECT_TRUE(digitaChequeGrade(c, 1, QStringLiteral("0001"), QStringLiteral("123"), 900,
                                                     QStringLiteral("100,00"), kCaixa));
                       c.clica(QStringLiteral("btngravar"));
                   }});
        j->reject();
    }
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(cheque(), QStringLiteral("Pendente|1|0"));
    EXPECT_DOUBLE_EQ(saldoReceber(), 0);
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), 100);
    confereContas();

    // The supplier's window passes it on over his title of 100.00.
    {
        auto j = abrePara(QStringLiteral("frmmov_contas_pagar_fornecedor"), kFornecedor);
        Driver d(j.get());
        EXPECT_EQ(comJanelas([&] { escolheOpcaoPagar(d, Qt::Key_5); },
                             {[](Driver& p) {
                                 EXPECT_TRUE(digitaLinhaGrade(p, QStringLiteral("dbcheques"),
                                                              {{"BANCO", QStringLiteral("1")},
                                                               {"AGENCIA", QStringLiteral("0001")},
                                                               {"NUMERO_CONTA", QStringLiteral("123")},
                                                               {"NUMERO_CHEQUE", QStringLiteral("900")}}));
                                 p.clica(QStringLiteral("btngravar"));
                             }}),
                  QStringList{QStringLiteral("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido")});
        j->reject();
    }
    EXPECT_EQ(cheque(), QStringLiteral("Repassado|1|30"));
    EXPECT_DOUBLE_EQ(saldoPagarTitulo(), 0);
    EXPECT_DOUBLE_EQ(saldoReceber(), 0);
    confereContas();
    conferePagar();

    // The supplier brings it back unpaid: both titles open again, the cheque back in the till.
    mensagens();
    const QStringList devolucao = volta("frmmov_cheque_recebido_devolucao_cheque_repassado", QStringLiteral("sem fundos"));
    ASSERT_EQ(devolucao.size(), 1) << devolucao.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(cheque(), QStringLiteral("Cheque s/ Fundo|1|0"));
    EXPECT_DOUBLE_EQ(saldoReceber(), 100);
    EXPECT_DOUBLE_EQ(saldoPagarTitulo(), 100);
    confereContas();
    conferePagar();

    // Given back to the customer: his title stays open, the till lets it go.
    const double caixa = saldoConta(kCaixa);
    EXPECT_EQ(volta("frmmov_cheque_recebido_devolucao_cliente", QStringLiteral("devolvido")),
              QStringList{QStringLiteral("Confirmação: Desejas Realmente Fazer a Devolução do Cheque s/ Fundo ao Cliente ?")});
    EXPECT_EQ(cheque(), QStringLiteral("Devolvido|1|0"));
    EXPECT_DOUBLE_EQ(saldoReceber(), 100);
    EXPECT_DOUBLE_EQ(saldoPagarTitulo(), 100);
    EXPECT_DOUBLE_EQ(saldoConta(kCaixa), caixa - 100);
    confereContas();
    conferePagar();
}

}  // namespace
}  // namespace zx::test

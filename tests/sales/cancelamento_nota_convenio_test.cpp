// "Cancelar" of a billed paper invoice sold under an agreement: its titles, and the cheques that
// paid them, are the agreement party's; the cheque gate and the deletion must look there, as the
// status triggers delete the titles under that party.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QPushButton>

namespace zx::test {
namespace cancelamento_nota_convenio {

// Plays out the cancellation of invoice 5 in the real sales window and reads the outcome back from
// the tables. SetUp stores the invoice, cheque() adds payments for it, and abre() puts the
// invoice's key into globals before it builds the window. Each test then clicks "btncancelar" with
// scripted answers. Customer 1 and agreement party 2 differ, so a search under the customer would
// find none of these cheques.
class CancelamentoNotaConvenioTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it is
        // checked here before SQL runs on a database that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        numero_documento = 0;
        empresa("UTILIZA_NFE = '1'");
        // TearDown unregisters this screen by its name, so the two calls must change together.
        registra_tela_situacao_cheque_contas_receber();
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
            "COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE, NOME_CLIENTE, STATUS, NOTA_FISCAL_ENTRADA, CONVENIO) "
            "VALUES (1, 1, 5, 'NF', '1', 1, 'CLIENTE SP', 'Faturada', '1', 2)");
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, 5, 1, 1, 1, 10, 10)");
    }
    void TearDown() override {
        unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // A cheque of the agreement party paying the invoice's title, which is filed under that party.
    void cheque(int numero, const char* status) {
        // The cheque number doubles as the payment's SEQ, so each call within a test needs its own
        // number: cheque(80, ...) writes SEQ 80 with CHEQUE_RECEBIDO 80.
        const std::string c = std::to_string(numero);
        executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES (1, " + c +
                ", 2, '" + status + "', 1)");
        executa(
            "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
            "SEQ, CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 2, 5, '1', 1, " +
            c + ", " + c + ", 1)");
    }
    // The window's constructor takes no arguments, so the document to show must be in these
    // globals before the window is built.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre() {
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = 5;
        serie_documento = QStringLiteral("1");
        return std::make_unique<Tfrmmov_nota_fiscal_venda>();
    }
    QString status() {
        // value(0) gives an empty string when there is no row, so a missing invoice fails the
        // comparison instead of crashing.
        return linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5")).value(0);
    }
    QStringList cheques() {
        // Columns come back joined by a bar, as in "80|Depositado", and the ORDER BY keeps the
        // list comparison stable.
        return linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"));
    }
};

// One deposited cheque beside a pending one must be enough to stop everything: the invoice stays
// billed and both cheques survive.
TEST_F(CancelamentoNotaConvenioTest, TheAgreementsDepositedChequeStopsTheCancellation) {
    cheque(80, "Depositado");
    cheque(90, "Pendente");
    confirmado = false;
    auto j = abre();
    Driver d(j.get());
    // A disabled button would also leave the status and the cheques untouched, so the test ends
    // here if the click could have no effect.
    ASSERT_TRUE(d.controle<QPushButton>(QStringLiteral("btncancelar"))->isEnabled());
    messages().answers = {true};
    // The second argument holds one script per window expected to open; this one leaves the cheque
    // window by its exit button.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
               {[](Driver& g) { g.clica(QStringLiteral("btnsair")); }});
    const QString m = mensagens().join(QStringLiteral(" || "));
    EXPECT_TRUE(m.contains(
        QStringLiteral("Existem Pagamentos com Cheques que não estão mais com o Status \"Pendente\"")))
        << m.toStdString();
    EXPECT_EQ(status(), QStringLiteral("Faturada"));
    EXPECT_EQ(cheques(), (QStringList{QStringLiteral("80|Depositado"), QStringLiteral("90|Pendente")}));
    j->reject();
}

TEST_F(CancelamentoNotaConvenioTest, TheAgreementsChequesInHandGoWithTheCancelledStatus) {
    cheque(90, "Pendente");
    cheque(91, "Pendente");
    auto j = abre();
    Driver d(j.get());
    messages().answers = {true};
    // No window script is given, since pending cheques alone must not bring up the cheque window.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {});
    EXPECT_EQ(status(), QStringLiteral("Cancelada")) << mensagens().join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(cheques(), QStringList());
    j->reject();
}

}  // namespace cancelamento_nota_convenio
}  // namespace zx::test

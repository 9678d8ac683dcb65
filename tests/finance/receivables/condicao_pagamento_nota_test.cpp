// The road from a saved sales invoice to its receivables: "Vencimento" opens the payment
// condition window, which lays the total out as cash now and store-credit instalments.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Drives the payment condition window from a saved invoice and checks what reaches the database:
// the titles, the payment and the account balance. SetUp adds the cash account, payment form and
// company settings to the base fixture; the test saves invoice 80, clicks the button twice and
// compares rows. The second click relies on the titles left by the first, so the order of the
// steps matters.
class CondicaoPagamentoNotaTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked about here before more SQL runs.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_receber();
        executa("UPDATE CAD_NATUREZA_OPERACAO SET GERA_DUPLICATA = '2' WHERE CADASTRO = '5102'");
        // The balance starts at 0, so the 30 read back later is exactly what the cash payment
        // added.
        executa(
            "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 1, "
            "'CAIXA', "
            "'Caixa', 0)");
        executa(
            "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA) VALUES (1, "
            "1, "
            "'DINHEIRO', 'Financeiro')");
        // Payments post to the statement on their own date.
        empresa(
            "FORMA_PAGAMENTO_DINHEIRO = 1, FORMA_PAGAMENTO_CHEQUE_CLIENTE = 1, "
            "CONTROLA_FLUXO_CAIXA = '2', "
            "UTILIZA_FINANCEIRO_CONTABIL = '1', LANCAMENTO_RETROATIVO_IT_CONTA = '2'");
    }
};

TEST_F(CondicaoPagamentoNotaTest, TheInvoicesDueDatesLayOutCashAndTwoInstalments) {
    grava_nota_teste(80, {{"TIPO_NOTA", "NF"}, {"TOTAL_NOTA", 100.0}}, {{}}, {});
    mostra(80);
    QStringList vistos;
    const QStringList janelas = comJanelas(
        [&] { vistos = executaAcao(&AcoesNotaVenda::btnvencimentoClick); }, {[&](Driver& d) {
            d.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
            d.digita(QStringLiteral("edtvalor_dinheiro"), QStringLiteral("30,00"));
            d.tecla(Qt::Key_F11);
            // This is the first due date; the second falls a month later, on 14/02/2027. The 100
            // less 30 in cash leaves 70, so two instalments of 35.
            d.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("14/01/2027"));
            d.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("2"));
            d.clica(QStringLiteral("btngerar"));
            d.clica(QStringLiteral("btngravar"));
        }});
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmmov_contas_receber_condicao_pagamento")});
    EXPECT_EQ(vistos, QStringList());
    // Title 1 is the cash, already settled: SALDO 0, ENTRADA 2, due on its issue date. Titles 2
    // and 3 keep their whole 35 open.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CAIXA, DOCUMENTO, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, ENTRADA, "
            "A_VISTA, FORMA_PAGAMENTO_NFE, REFERENCIA FROM MOV_CONTAS_RECEBER WHERE NUMERO = 80 "
            "ORDER BY PARCELA")),
        (QStringList{
            QStringLiteral("NF|NF|1|2026-12-14|2026-12-14|30|0|2|1|01|NOTA FISCAL Nº 80"),
            QStringLiteral("NF|NF|2|2026-12-14|2027-01-14|35|35|1|1|05|NOTA FISCAL Nº 80"),
            QStringLiteral("NF|NF|3|2026-12-14|2027-02-14|35|35|1|1|05|NOTA FISCAL Nº 80")}));
    // Only the cash title has a payment row; the instalments have none until they are received.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT PARCELA, VALOR_PAGO, CONTA FROM MOV_IT_CONTAS_RECEBER WHERE NUMERO = 80")),
        QStringList{QStringLiteral("1|30|1")});
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 1")),
        QStringList{QStringLiteral("30")});
    // Asked again, the invoice has its titles: the due-date list stands in.
    TelaSubstituta vencimentos(QStringLiteral("frmmov_contas_receber_vencimentos"));
    comJanelas([&] { executaAcao(&AcoesNotaVenda::btnvencimentoClick); });
    EXPECT_EQ(vencimentos.aberturas, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER WHERE NUMERO = 80")),
              QStringList{QStringLiteral("3")});
}

}  // namespace
}  // namespace zx::test

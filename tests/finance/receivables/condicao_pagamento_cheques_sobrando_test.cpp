// The payment-condition window passing over a cheque the total no longer needs when the
// cheques before it close the total to the cent: the cents' sums must not leave a crumb that
// registers it with a title of nothing.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Fills the payment-condition window with optional cash and three cheques, presses "Gravar" and
// compares the question asked and the rows stored. The invoice reaches the window through global
// variables, so documento has to run before criaTela. In both cases the first two cheques, with
// the cash where there is some, make up the total exactly in cents, which leaves cheque 903 with
// nothing to pay. The one scripted answer lets the save go on without it, and the window must then
// close.
class ChequesSobrandoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that call, so it is
        // checked again here; without this the INSERT would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    }
    // The invoice 500 of customer 12 handed over as the invoice's "Vencimento" does.
    static void documento(double total) {
        documento_referencia = tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 500;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = QStringLiteral("01/01/2024");
        valor_total_documento = total;
        historico_titulo = QStringLiteral("NOTA FISCAL Nº 500");
        observacao_documento.clear();
        descricao_titulo.clear();
        centro_custo_selecionado = vendedor_selecionado = instrucao_cobranca_selecionada = 0;
        usa_impressora_fiscal.clear();
    }
};

TEST_F(ChequesSobrandoTest, AChequeBeyondATotalClosedToTheCentIsNamedAndNotRegistered) {
    struct Caso {
        const char* nome;
        // These amounts have no exact binary form: 200.99 - 38.64 - 162.35 is zero in cents but
        // can leave a tiny remainder in doubles, and so can 86.86 - 20.20 - 33.33 - 33.33.
        double total;
        const char* dinheiro;  // nullptr: none
        std::vector<const char*> cheques;
        QString sobrando;  // the cheque the question names
        QStringList titulos;
        QStringList cheques_gravados;
    };
    // clang-format off
    const Caso casos[] = {
        {"two cheques close the total", 200.99, nullptr, {"38,64", "162,35", "147,29"},
         QStringLiteral("Nº Cheque 903 Valor R$ 147,29"),
         {"1|38.64|0|02", "2|162.35|0|02"}, {"901|38.64", "902|162.35"}},
        {"cash and two cheques close the total", 86.86, "20,20", {"33,33", "33,33", "50,00"},
         QStringLiteral("Nº Cheque 903 Valor R$ 50,00"),
         {"1|20.2|0|01", "2|33.33|0|02", "3|33.33|0|02"}, {"901|33.33", "902|33.33"}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases use number 500. Titles left by the first would make the second window go to
        // the due-date list instead of staying open for entry.
        executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        documento(c.total);
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
        ASSERT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        if (c.dinheiro) {
            d.digita(QStringLiteral("edtconta_dinheiro"), QString::number(kCaixa));
            d.digita(QStringLiteral("edtvalor_dinheiro"), QString::fromLatin1(c.dinheiro));
        }
        d.tecla(Qt::Key_F10);
        // Incremented before use, so the cheques become 901, 902 and 903 in typing order, as the
        // expected rows assume.
        int numero = 900;
        for (const char* valor : c.cheques) {
            ASSERT_TRUE(digitaLinhaGrade(d, QStringLiteral("dbcheque_recebido"),
                                         {{"BANCO", QStringLiteral("1")},
                                          {"AGENCIA", QStringLiteral("0001")},
                                          {"NUMERO_CONTA", QStringLiteral("123")},
                                          {"NUMERO_CHEQUE", QString::number(++numero)},
                                          {"VENCIMENTO", QStringLiteral("15/01/2024")},
                                          {"VALOR", QString::fromLatin1(valor)}}));
        }
        d.digita(QStringLiteral("edtconta_cheque"), QString::number(kCofre));
        d.foca(QStringLiteral("edtconta_dinheiro"));
        // Drops the messages gathered while typing, so that the count of one below covers the save
        // alone.
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
        const QStringList vistos = mensagens();
        EXPECT_EQ(vistos.size(), 1);
        EXPECT_TRUE(vistos.value(0).contains(c.sobrando)) << vistos.join(QLatin1Char('\n')).toStdString();
        // SALDO is 0 on each expected row because cash and cheque titles are paid as they are
        // written.
        EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, VALOR, SALDO, FORMA_PAGAMENTO_NFE FROM "
                                        "MOV_CONTAS_RECEBER WHERE NUMERO = 500 ORDER BY PARCELA")),
                  c.titulos);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CHEQUE, VALOR FROM MOV_CHEQUE_RECEBIDO "
                                        "ORDER BY NUMERO_CHEQUE")),
                  c.cheques_gravados);
        EXPECT_FALSE(j->isVisible());
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test

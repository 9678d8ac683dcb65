// A Cappta card payment from start to end as the payment dialog runs it: the client's dialogue,
// the vouchers printed on the simulated fiscal printer, then confirmation, or the undo when the
// printer fails. The client's ledger proves each card charged once or not at all.

#include "pos/cappta_teste.h"
#include "pos/impressora_ecf_caixa_teste.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/tef_teste.h"

#include <QTemporaryDir>

namespace zx::test {
namespace cappta_pagamento_teste {

// Runs whole Cappta sales against a simulated client and a simulated fiscal printer. SetUp puts a
// test clock, a work folder and the client simulator into the globals the payment code reads, and
// vende then takes one sale from check to confirmation or undo. The simulator's ledger keeps
// growing through a test, so a second sale is read after the entries of the first. TearDown gives
// the globals back in an order that releases the client before its simulator.
class CapptaPagamentoTest : public ImpressoraEcfCaixaTest {
protected:
    void SetUp() override {
        ImpressoraEcfCaixaTest::SetUp();
        ASSERT_TRUE(trabalho_.isValid());
        diretorio_trabalho_tef = trabalho_.path();
        auto relogio = std::make_unique<RelogioTefTeste>();
        // The clock that was in place comes back from the call and is held here, so TearDown can
        // put it back for the tests that follow.
        relogio_anterior_ = define_relogio_tef(std::move(relogio));
        transacao_tef = TransacaoTef{};
        libera_cliente_cappta();
        cappta_ = std::make_unique<SimuladorCappta>(pasta_ + QStringLiteral("/cappta"));
        SimuladorCappta::aponta_ini(arquivo_ini);
        // 'Loja' is what the first sale later shows as tipo_parcelamento 2 in the credit call.
        caixa(
            "UTILIZA_TEF = '2', UTILIZA_TEF_CAPPTA = '2', CAPPTA_PDV = 1, "
            "CAPPTA_CHAVE = 'CHAVE', CAPPTA_TIPO_PARCELAMENTO = 'Loja'");
        // Kind 4 makes the payment a credit one, the kind that carries installments; the two set
        // here come back as quantidade_parcelas 2.
        forma_pagamento_cappta = 4;
        parcelas_cappta = 2;
        imprime_como_relatorio_gerencial = true;
    }
    void TearDown() override {
        libera_cliente_cappta();
        cappta_.reset();
        forma_pagamento_cappta = 0;
        parcelas_cappta = 1;
        imprime_como_relatorio_gerencial = false;
        transacao_tef = TransacaoTef{};
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        ImpressoraEcfCaixaTest::TearDown();
    }

    // The payment dialog's steps: check, pay, print, then confirm or undo. True when confirmed.
    bool vende(const QString& valor_centavos) {
        // An earlier sale in the same test leaves this flag true, so it is cleared before the new
        // sale decides whether there is a voucher to print.
        transacao_tef.comprovante_tef_disponivel = false;
        transacao_tef.valor_tef = valor_centavos;
        // The reply stage runs only when the check passes, and only 1 is an approval. Results such
        // as 0 or -1 also take the undo path.
        if (!verifica_tef_ativo() || le_resposta_tef() != 1) {
            nao_confirma_transacao_tef();
            return false;
        }
        if (transacao_tef.comprovante_tef_disponivel &&
            !imprime_comprovante_tef(QStringLiteral("CARTAO"), QStringLiteral("19.90"),
                                     QStringLiteral("1"))) {
            nao_confirma_transacao_tef();
            return false;
        }
        return confirma_transacao_tef();
    }
    QStringList eventos() const {
        QStringList r;
        for (const QJsonObject& l : cappta_->razao()) {
            r << l["evento"].toString();
        }
        return r;
    }

    std::unique_ptr<SimuladorCappta> cappta_;

private:
    QTemporaryDir trabalho_;
    std::unique_ptr<RelogioTef> relogio_anterior_;
};

TEST_F(CapptaPagamentoTest, PrintedVouchersAreConfirmedAndAFailedPrintIsUndone) {
    impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4000 TH FI"));
    // The scripted vouchers carry quotes and a CONTROLE line: the quotes must be gone from the
    // printed text, and 5551 must end up as the transaction's control number.
    cappta_->operacao(
        QJsonArray{SimuladorCappta::aguardando(),
                   SimuladorCappta::aprovada("\"VIA DO CLIENTE\"\r\nCONTROLE= 5551\r\n",
                                             "\"VIA DA LOJA\"\r\nCONTROLE= 5551\r\n")});
    ASSERT_TRUE(vende(QStringLiteral("1990"))) << caixas().join('\n').toStdString();
    EXPECT_EQ(eventos(), (QStringList{"aprovada", "confirmada"}));
    EXPECT_EQ(transacao_tef.numero_controle_cappta, QStringLiteral("5551"));
    const QString impresso = textos(QStringLiteral("Bematech_FI_RelatorioGerencial")).join("");
    EXPECT_TRUE(impresso.contains("VIA DO CLIENTE")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("VIA DA LOJA")) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains('"')) << impresso.toStdString();
    const QJsonObject credito = cappta_->chamadas("Cappta_PagamentoCredito").first();
    EXPECT_EQ(credito["args"][1]["quantidade_parcelas"].toInt(), 2);
    EXPECT_EQ(credito["args"][1]["tipo_parcelamento"].toInt(), 2);

    // The printer stops answering: the operator does not print again, the card is not charged.
    simulador().falha(QJsonObject{{"funcao", "*"}, {"vezes", 50}, {"sem_resposta", true}});
    EXPECT_FALSE(vende(QStringLiteral("500")));
    // Entries 0 and 1 belong to the first sale, 2 and 3 to the second. The undo must name the
    // second sale's control number and leave the confirmed sale as it was.
    EXPECT_EQ(eventos(), (QStringList{"aprovada", "confirmada", "aprovada", "desfeita"}));
    const QList<QJsonObject> razao = cappta_->razao();
    EXPECT_EQ(razao[3]["controle"], razao[2]["controle"]);
    EXPECT_NE(razao[2]["controle"], razao[0]["controle"]);
}

}  // namespace cappta_pagamento_teste
}  // namespace zx::test

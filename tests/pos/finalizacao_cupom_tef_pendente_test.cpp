// A card sale finished while an earlier approved card is still unsettled with the Cielo manager:
// when that one cannot be settled, no new request is written and the payment stops there, with
// the screen open for another try and nothing charged, printed or recorded.
#include "pos/finalizacao_cupom_teste.h"

namespace zx::test {
namespace finalizacao_cupom_teste {

TEST_F(FinalizacaoCupomTefTest, AnEarlierCardLeftUnsettledStopsThePaymentBeforeAnyRequest) {
    struct Caso {
        const char* nome;
        const char* tipo;
        QJsonObject cenario;  // what the manager answers once the earlier card is pending
        int desfazimentos;    // undo requests the till sent for the earlier card
        QStringList mensagens;
    } casos[] = {
        {"the manager stops answering before the earlier card is undone",
         "TEF Discado",
         QJsonObject{{"ATV", QJsonArray{QJsonObject{{"tipo", "ativo"}},
                                        QJsonObject{{"tipo", "sem_resposta"}}}}},
         0,
         {QStringLiteral("Existe uma Transação TEF Anterior Pendente")}},
        {"the manager does not take the undo of the earlier card",
         "TEF Dedicado",
         QJsonObject{{"NCN", QJsonArray{QJsonObject{{"tipo", "sem_resposta"}}}}},
         1,
         {QStringLiteral("Gerenciador padrão NÃO está ativo!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineTipoTef(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        responder_.reset();
        for (const char* p : {"trabalho", "req", "resp"}) {
            QDir d(pasta(p));
            ASSERT_TRUE(d.removeRecursively());
            ASSERT_TRUE(QDir().mkpath(pasta(p)));
        }
        responder_ =
            std::make_unique<ResponderTef>(QStringLiteral("Cielo"), pasta("req"), pasta("resp"));
        // The earlier sale's card: approved, its reply read, never confirmed nor undone. Left so
        // while the new coupon's screen is open, as a finishing that broke off leaves it.
        const auto cartao_anterior = [&] {
            responder_->acrescenta("CRT", QJsonObject{{"tipo", "aprovada"},
                                                      {"linhas", QJsonArray{"VIA CLIENTE"}},
                                                      {"valor", "5000"}});
            transacao_tef = TransacaoTef{};
            transacao_tef.hora_requisicao_tef = relogio_tef().agora();
            transacao_tef.documento_tef = QStringLiteral("999");
            transacao_tef.valor_tef = formata_valor_tef(5000);
            ASSERT_TRUE(envia_requisicao_cartao_tef());
            ASSERT_EQ(le_resposta_tef(), 1);
            ASSERT_EQ(pendencia_tef(), kTransacaoPendenteTef);
            transacao_tef = TransacaoTef{};
            caixas();
            QJsonObject cenario = c.cenario;
            // Were a new request written, the manager would approve it.
            cenario.insert(QStringLiteral("CRT"),
                           QJsonArray{QJsonObject{{"tipo", "aprovada"},
                                                  {"linhas", QJsonArray{"VIA CLIENTE"}},
                                                  {"valor", "12345"}}});
            responder_->cenario(cenario);
        };

        novoCupom({{"CANETA", "Produto", 123.45, 1}});
        bool aberta = false;
        QStringList habilitados;
        comJanelas(
            [&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                cartao_anterior();
                d.tecla(Qt::Key_F12);
                aberta = d.janela()->isVisible();
                for (const char* b : {"lbldinheiro", "lblcartao", "lblfinalizar", "lblvoltar"}) {
                    if (d.habilitado(QString::fromLatin1(b))) {
                        habilitados << QString::fromLatin1(b);
                    }
                }
                if (aberta) {
                    d.tecla(Qt::Key_Escape);
                }
            }});
        // Only what the layer and the screen said about the earlier card: no wait for a reply
        // to a request never written, and so no word about a manager that did not answer it.
        const QStringList vistas = caixas();
        EXPECT_EQ(vistas.size(), c.mensagens.size()) << vistas.join('|').toStdString();
        for (int i = 0; i < std::min(vistas.size(), c.mensagens.size()); ++i) {
            EXPECT_TRUE(vistas[i].contains(c.mensagens[i], Qt::CaseInsensitive))
                << vistas[i].toStdString();
        }
        EXPECT_TRUE(aberta);
        EXPECT_EQ(habilitados.size(), 4) << habilitados.join(' ').toStdString();
        EXPECT_EQ(responder_->requisicoes("CRT").size(), 1);
        EXPECT_EQ(responder_->requisicoes("NCN").size(), c.desfazimentos);
        EXPECT_TRUE(responder_->requisicoes("CNF").isEmpty());
        const QList<QJsonObject> transacoes = responder_->transacoes();
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  QStringLiteral("pendente"));
        EXPECT_TRUE(fechamento().isEmpty()) << fechamento().join(' ').toStdString();
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QStringLiteral("Aberto")});
        EXPECT_EQ(linhasCaixa("SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), (SELECT COUNT(*) "
                              "FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO) FROM RDB$DATABASE"),
                  QStringList{QStringLiteral("0|0")});
        limpa();
    }
}

}  // namespace finalizacao_cupom_teste
}  // namespace zx::test

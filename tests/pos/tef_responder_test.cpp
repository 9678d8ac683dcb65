// Whole card payments against the TEF responder, a real process playing the manager: the ledger
// it keeps shows that every approved transaction ends confirmed once or undone once, never both,
// also when the manager went silent half-way.

#include "pos/responder_tef_teste.h"
#include "pos/tef_teste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace zx::test {
namespace {

QJsonObject tefAprovada(const QStringList& linhas = {"VIA CLIENTE", "VALOR 19,90"}) {
    return {{"tipo", "aprovada"}, {"linhas", QJsonArray::fromStringList(linhas)}};
}

class TefResponderTest : public TefTest {
protected:
    void SetUp() override {
        TefTest::SetUp();
        responder_ =
            std::make_unique<ResponderTef>(QStringLiteral("Cielo"), pasta("req"), pasta("resp"));
        // Each of the layer's pauses lets the manager take its turn, so every look finds what
        // the manager has written by then, and a silent one costs no real time.
        relogio_->ao_esperar = [this](int, const QString&) {
            ASSERT_TRUE(responder_->aguarda_vez());
        };
    }
    void TearDown() override {
        responder_.reset();
        TefTest::TearDown();
    }

    // The payment dialog's steps up to the reply: the activity check, the transaction's values,
    // the request and its reading.
    int venda(const char* documento) {
        if (!verifica_tef_ativo()) {
            return -9;
        }
        transacao_tef.hora_requisicao_tef = relogio_tef().agora();
        transacao_tef.documento_tef = QString::fromLatin1(documento);
        transacao_tef.valor_tef = formata_valor_tef(1990);
        transacao_tef.comprovante_tef_disponivel = false;
        if (!envia_requisicao_cartao_tef()) {
            return -8;
        }
        return le_resposta_tef(&rotulo_);
    }
    // The dialog's confirmation after the vouchers printed.
    bool confirma() {
        const bool confirmado = verifica_tef_ativo() && confirma_transacao_tef();
        if (confirmado) {
            QFile::remove(local(kArquivoPendenteTef));
            QFile::remove(local(kArquivoTef));
        }
        return confirmado;
    }
    // Every approved transaction confirmed once or undone once, never both, never neither.
    void confereLivro(const QStringList& situacoes) {
        QStringList vistas;
        for (const QJsonObject& t : responder_->transacoes()) {
            vistas << t.value("situacao").toString();
            EXPECT_EQ(t.value("confirmacoes").toInt() + t.value("desfazimentos").toInt(), 1)
                << QJsonDocument(t).toJson().toStdString();
        }
        EXPECT_EQ(vistas, situacoes);
        // The manager never saw half a request, nor an empty one left behind by the flush.
        for (const QJsonObject& r : responder_->requisicoes()) {
            EXPECT_TRUE(r.value("completa").toBool()) << QJsonDocument(r).toJson().toStdString();
        }
    }

    std::unique_ptr<ResponderTef> responder_;
    QLabel rotulo_;
};

TEST_F(TefResponderTest, ApprovedDeclinedAndUndoneSalesEachEndOnceInTheManagersLedger) {
    responder_->acrescenta("CRT", tefAprovada());
    responder_->acrescenta(
        "CRT",
        QJsonObject{{"tipo", "negada"}, {"status", "5"}, {"mensagem", "SALDO INSUFICIENTE"}});
    responder_->acrescenta("CRT", tefAprovada());

    ASSERT_EQ(venda("000101"), 1);
    EXPECT_EQ(QString::fromLatin1(bytes(local("COMPROVANTE_TEF.TXT"))),
              QStringLiteral("VIA CLIENTE\r\nVALOR 19,90\r\n\r\n"));
    EXPECT_EQ(rotulo_.text(), QStringLiteral("TRANSACAO APROVADA"));
    EXPECT_EQ(pendencia_tef(), kTransacaoPendenteTef);
    ASSERT_TRUE(confirma());

    EXPECT_EQ(venda("000102"), -1);
    EXPECT_EQ(mostradas(), QStringList{QStringLiteral("SALDO INSUFICIENTE")});
    EXPECT_FALSE(QFile::exists(local("COMPROVANTE_TEF.TXT")));

    // The sale fails after the approval: the dialog undoes it.
    ASSERT_EQ(venda("000103"), 1);
    ASSERT_TRUE(verifica_tef_ativo());
    EXPECT_TRUE(nao_confirma_transacao_tef());
    EXPECT_EQ(pendencia_tef(), QString());

    confereLivro({"confirmada", "desfeita"});
    const QList<QJsonObject> aprovadas = responder_->eventos("aprovada");
    ASSERT_EQ(aprovadas.size(), 2);
    EXPECT_EQ(aprovadas[0].value("documento").toString(), QStringLiteral("000101"));
    EXPECT_EQ(aprovadas[1].value("documento").toString(), QStringLiteral("000103"));
}

TEST_F(TefResponderTest, AnUndoTheManagerMissedIsSentBeforeTheNextCardRequest) {
    responder_->acrescenta("CRT", tefAprovada());
    responder_->acrescenta("CRT", tefAprovada());
    responder_->acrescenta("NCN", QJsonObject{{"tipo", "sem_resposta"}});
    ASSERT_EQ(venda("000201"), 1);
    ASSERT_TRUE(verifica_tef_ativo());

    EXPECT_TRUE(nao_confirma_transacao_tef());
    EXPECT_EQ(pendencia_tef(), kCancelamentoPendenteTef);
    EXPECT_EQ(mostradas(), QStringList{kGerenciadorInativoTef});

    ASSERT_EQ(venda("000202"), 1);
    ASSERT_TRUE(confirma());

    // The undo reached the manager before the second card request did.
    QStringList ordem;
    for (const QJsonObject& r : responder_->requisicoes()) {
        if (r.value("operacao").toString() != QLatin1String("ATV")) {
            ordem << r.value("operacao").toString();
        }
    }
    EXPECT_EQ(ordem, (QStringList{"CRT", "NCN", "NCN", "CRT", "CNF"}));
    confereLivro({"desfeita", "confirmada"});
}

TEST_F(TefResponderTest, AConfirmationTheManagerMissedIsSettledLaterAsTheCallerDecides) {
    const struct {
        bool confirmar;
        const char* situacao;
    } casos[] = {{true, "confirmada"}, {false, "desfeita"}};
    QStringList situacoes;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        responder_->acrescenta("CRT", tefAprovada());
        responder_->acrescenta("CNF", QJsonObject{{"tipo", "sem_resposta"}});
        ASSERT_EQ(venda("000301"), 1);
        ASSERT_TRUE(verifica_tef_ativo());
        const QDateTime antes = relogio_->atual;
        EXPECT_FALSE(confirma_transacao_tef());
        // The wait ended at its bound, with everything kept for the settlement.
        EXPECT_LE(antes.msecsTo(relogio_->atual), kLimiteEsperaTefMs + 5000);
        EXPECT_EQ(pendencia_tef(), kTransacaoPendenteTef);
        EXPECT_TRUE(QFile::exists(arquivo("resp", "INTPOS.001")));

        EXPECT_TRUE(resolve_transacao_pendente_tef(c.confirmar));
        EXPECT_EQ(pendencia_tef(), QString());
        situacoes << QString::fromLatin1(c.situacao);
    }
    confereLivro(situacoes);
}

TEST_F(TefResponderTest, AnEarlierRequestsReplyIsDroppedAndTheRightOneRead) {
    QJsonObject aprovada = tefAprovada({"LINHA CERTA"});
    aprovada.insert("resposta_anterior", true);
    responder_->acrescenta("CRT", aprovada);
    ASSERT_EQ(venda("000401"), 1);
    EXPECT_EQ(QString::fromLatin1(bytes(local("COMPROVANTE_TEF.TXT"))),
              QStringLiteral("LINHA CERTA\r\n\r\n"));
    EXPECT_EQ(responder_->eventos("resposta_anterior").size(), 1);
    ASSERT_TRUE(confirma());
    // Only the transaction of this request was charged and confirmed.
    const QList<QJsonObject> aprovadas = responder_->eventos("aprovada");
    ASSERT_FALSE(aprovadas.isEmpty());
    EXPECT_EQ(aprovadas.last().value("documento").toString(), QStringLiteral("000401"));
    EXPECT_EQ(responder_->transacoes().last().value("situacao").toString(),
              QStringLiteral("confirmada"));
}

TEST_F(TefResponderTest, ConvcardsManagerAnswersInItsOwnFilesAndKeepsTheOpeningQuote) {
    responder_ = std::make_unique<ResponderTef>(QStringLiteral("Convcard"), pasta("req_conv"),
                                                pasta("resp_conv"));
    caixa("2", 1, 2, 1);
    responder_->acrescenta("CRT", tefAprovada({"VIA UNICA"}));
    ASSERT_EQ(venda("000501"), 1);
    EXPECT_EQ(QString::fromLatin1(bytes(local("COMPROVANTE_TEF.TXT"))),
              QStringLiteral("\"VIA UNICA\r\n\r\n"));
    EXPECT_EQ(bytes(arquivo("copia", "crtsol.001")), bytes(arquivo("resp_conv", "crtsol.001")));
    ASSERT_TRUE(confirma());
    EXPECT_FALSE(QFile::exists(arquivo("resp_conv", "crtsol.001")));
    confereLivro({"confirmada"});
}

}  // namespace
}  // namespace zx::test

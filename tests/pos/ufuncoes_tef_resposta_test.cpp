// The manager's replies as the till reads them: results, voucher files, cuts, the operator
// message, and the waits that end when the manager does not answer.

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/tef_teste.h"

#include <QDir>
#include <QLabel>

namespace zx::test {
namespace {

// The reply fields before the voucher block, for the request identified 140307.
const QStringList kTefCabecalhoAprovado = {"000-000 = CRT", "001-000 = 140307", "003-000 = 1990",
                                           "009-000 = 0", "010-000 = REDECARD"};

// Builds the voucher lines of field 029, numbered from 001 with three digits and with the text in
// quotes: tefVias(2) gives 029-001 = "LINHA 1" and 029-002 = "LINHA 2". Numbering restarts on each
// call, so two calls of tefVias(1) in one reply both give LINHA 1.
QStringList tefVias(int n) {
    QStringList linhas;
    for (int i = 1; i <= n; ++i) {
        linhas << QStringLiteral("029-%1 = \"LINHA %2\"").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    }
    return linhas;
}

// Replies are put on disk by hand and then read, without a request being sent first. What sending
// would have set, above all the request's time, has to be set here.
class TefRespostaTest : public TefTest {
protected:
    void SetUp() override {
        TefTest::SetUp();
        // The replies carry 001-000 = 140307, which is this time as hours, minutes and seconds. It
        // must be set after the base SetUp, which resets transacao_tef; with another time the
        // replies would count as answers to an earlier request.
        transacao_tef.hora_requisicao_tef = QDateTime(QDate(2024, 1, 15), QTime(14, 3, 7));
        // The discount is a global outside transacao_tef, so the base reset does not reach it and
        // a value from another test would stay.
        ecf::desconto_tef.clear();
    }
    // The manager has answered: its reply and status are in the reply folder, the request still
    // in the request folder.
    void responde(const QStringList& resposta, const char* resp = "resp",
                  const char* arquivo_troca = "INTPOS") {
        // Opening for writing truncates, so a test that loops can call this again and the new
        // reply replaces the last one whole.
        grava(arquivo(resp, QString::fromLatin1(arquivo_troca) + QStringLiteral(".001")), resposta);
        grava(arquivo(resp, QString::fromLatin1(arquivo_troca) + QStringLiteral(".STS")),
              {"000-000 = CRT"});
        // The request folder follows from the reply folder: "resp" pairs with "req", anything else
        // with "req_conv". A Convcard test therefore passes both "resp_conv" and "crtsol"; with
        // one of them alone the files would not match that provider.
        grava(arquivo(resp == QLatin1String("resp") ? "req" : "req_conv",
                      QString::fromLatin1(arquivo_troca) + QStringLiteral(".001")),
              {"000-000 = CRT"});
    }
    // A missing file reads as an empty text, so absence is checked with QFile::exists and not with
    // this.
    QString texto(const QString& nome) { return QString::fromLatin1(bytes(local(nome))); }

    // Starts with a text of its own, so a test can see that the operator message from field 030
    // replaced it.
    QLabel rotulo_{QStringLiteral("Mensagem ao Operador.")};
};

// The approval path under the set-up's TEF Discado and "Completo". The three 029 lines lose their
// quotes, end in CR LF and are closed by one empty line.
TEST_F(TefRespostaTest, AnApprovedReplyWritesItsVoucherAndMarksTheTransactionPending) {
    responde(kTefCabecalhoAprovado + QStringList{"028-000 = 3"} + tefVias(3) +
             QStringList{"030-000 = TRANSACAO APROVADA", "999-999 = 0"});
    EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
    EXPECT_EQ(texto(QStringLiteral("COMPROVANTE_TEF.TXT")),
              QStringLiteral("LINHA 1\r\nLINHA 2\r\nLINHA 3\r\n\r\n"));
    EXPECT_EQ(rotulo_.text(), QStringLiteral("TRANSACAO APROVADA"));
    EXPECT_EQ(texto(kArquivoPendenteTef), QStringLiteral("TRANSACAO PENDENTE\r\n"));
    EXPECT_TRUE(transacao_tef.comprovante_tef_disponivel);
    EXPECT_EQ(transacao_tef.rede_tef, QStringLiteral("REDECARD"));
    // On an approved card payment the operator message goes to the label, so no box may open.
    EXPECT_TRUE(messages().shown.empty());
    // The reply stays for the confirmation, and its backup copy lies in the INI's folder.
    EXPECT_TRUE(QFile::exists(arquivo("resp", "INTPOS.STS")));
    EXPECT_EQ(bytes(arquivo("copia", "INTPOS.001")), bytes(arquivo("resp", "INTPOS.001")));
    // Index 0 is the whole voucher checked above; the rest are the variants, which "Completo" does
    // not ask for.
    for (const QString& extra : kComprovantesTef.mid(1)) {
        EXPECT_FALSE(QFile::exists(local(extra)));
    }
}

// Two ways to a "no": a status 009-000 other than zero (here 5), and a reply with no 009 field at
// all. Both return -1 and show the text of field 030 in a box.
TEST_F(TefRespostaTest, ADeclineOrRefusalShowsTheMessageAndRemovesTheExchange) {
    const struct {
        const char* caso;
        QStringList resposta;
    } casos[] = {
        {"negada",
         {"000-000 = CRT", "001-000 = 140307", "003-000 = 1990", "009-000 = 5",
          "010-000 = REDECARD", "030-000 = SALDO INSUFICIENTE", "999-999 = 0"}},
        {"recusada",
         {"000-000 = CRT", "001-000 = 140307", "030-000 = SALDO INSUFICIENTE", "999-999 = 0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The message list grows over the whole test, and the check below compares all of it, so
        // it is emptied for each case.
        messages().shown.clear();
        responde(c.resposta);
        EXPECT_EQ(le_resposta_tef(&rotulo_), -1);
        EXPECT_EQ(mostradas(), QStringList{QStringLiteral("SALDO INSUFICIENTE")});
        // The reply, its status and the request are all gone, and neither voucher nor pending
        // marker was written: a declined payment leaves nothing to confirm or undo.
        EXPECT_TRUE(QDir(pasta("resp")).isEmpty(QDir::Files));
        EXPECT_TRUE(QDir(pasta("req")).isEmpty(QDir::Files));
        EXPECT_TRUE(QDir(pasta("trabalho")).isEmpty(QDir::Files));
        EXPECT_FALSE(transacao_tef.comprovante_tef_disponivel);
    }
}

// Field 028-001 lists line numbers separated by colons. With 2:4 a marker follows LINHA 2 and
// another follows LINHA 4, the second one just before the closing empty line. In the last case
// position 2 falls on the 800 line, which prints nothing, so its marker is not printed either.
TEST_F(TefRespostaTest, TheCutListPutsAMarkerAfterTheLinesItNames) {
    const struct {
        const char* caso;
        QStringList bloco;
        const char* comprovante;
    } casos[] = {
        {"6 com 3", QStringList{"028-000 = 6", "028-001 = 3"} + tefVias(6),
         "LINHA 1\r\nLINHA 2\r\nLINHA 3\r\n<recorte aqui>\r\nLINHA 4\r\nLINHA 5\r\nLINHA "
         "6\r\n\r\n"},
        {"4 com 2:4", QStringList{"028-000 = 4", "028-001 = 2:4"} + tefVias(4),
         "LINHA 1\r\nLINHA 2\r\n<recorte aqui>\r\nLINHA 3\r\nLINHA 4\r\n<recorte aqui>\r\n\r\n"},
        // Without a cut list the count stands in for it and is never reached.
        {"3 sem lista", QStringList{"028-000 = 3"} + tefVias(3),
         "LINHA 1\r\nLINHA 2\r\nLINHA 3\r\n\r\n"},
        // Lines of other fields count but print nothing.
        {"com outro campo",
         QStringList{"028-000 = 3", "028-001 = 2"} + tefVias(1) + QStringList{"800-000 = X"} +
             tefVias(1),
         "LINHA 1\r\nLINHA 1\r\n\r\n"},
    };
    // The set-up leaves the company on TEF Discado; the cuts are checked under TEF Dedicado.
    empresa(QStringLiteral("TEF Dedicado"), QStringLiteral("Completo"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        responde(kTefCabecalhoAprovado + c.bloco + QStringList{"030-000 = OK", "999-999 = 0"});
        EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
        EXPECT_EQ(texto(QStringLiteral("COMPROVANTE_TEF.TXT")), QString::fromLatin1(c.comprovante));
    }
}

// A cheque query (CHQ) charges nothing that needs confirming, so it returns 1 like an approved
// card but writes no pending marker. Its message comes in a box.
TEST_F(TefRespostaTest, AnApprovedChequeQueryIsNotLeftPending) {
    responde({"000-000 = CHQ", "001-000 = 140307", "003-000 = 1990", "009-000 = 0",
              "030-000 = CHEQUE OK", "999-999 = 0"});
    EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
    EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
    EXPECT_EQ(mostradas(), QStringList{QStringLiteral("CHEQUE OK")});
    // The request is withdrawn once the manager's message is there.
    EXPECT_FALSE(QFile::exists(arquivo("req", "INTPOS.001")));
}

TEST_F(TefRespostaTest, AReplyToAnEarlierRequestIsDroppedAndTheReadingGoesOn) {
    const QStringList antiga =
        QStringList{"000-000 = CRT", "001-000 = 130000", "009-000 = 0", "028-000 = 1"} +
        tefVias(1) + QStringList{"999-999 = 0"};
    // The old reply is identified 130000 while the request is 140307, so it must be dropped
    // although its status 0 reads as approved.
    responde(antiga);
    QStringList vistas_antes;
    relogio_->ao_esperar = [&](int, const QString& aguardado) {
        // The right reply is written once the layer waits for the file and the old one is gone.
        // Without the second condition it would overwrite the old reply, and the dropping would go
        // untested.
        if (aguardado == arquivo("resp", "INTPOS.001") && !QFile::exists(aguardado)) {
            grava(aguardado, kTefCabecalhoAprovado + QStringList{"028-000 = 2"} + tefVias(2) +
                                 QStringList{"030-000 = APROVADA", "999-999 = 0"});
        }
    };
    EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
    // Two lines prove which reply was read, as the dropped one had a single line.
    EXPECT_EQ(texto(QStringLiteral("COMPROVANTE_TEF.TXT")),
              QStringLiteral("LINHA 1\r\nLINHA 2\r\n\r\n"));
    EXPECT_TRUE(bytes(arquivo("resp", "INTPOS.001")).contains("001-000 = 140307"));
}

// One reply carries every variant: 710, 712 and 714 give the line counts, 711, 713 and 715 the
// texts. Only the company's TIPO_RECIBO_TEF_DISCADO changes between cases, and a null pointer in
// the table means that the file must not exist.
TEST_F(TefRespostaTest, TheVoucherVariantsReadUnderTefDiscadoAreTheCompanysChoice) {
    const QStringList bloco = QStringList{"028-000 = 1"} + tefVias(1) +
                              QStringList{"710-000 = 1",
                                          "711-001 = \"REDUZIDA\"",
                                          "712-000 = 2",
                                          "713-001 = \"DIF CLIENTE 1\"",
                                          "713-002 = \"DIF CLIENTE 2\"",
                                          "714-000 = 1",
                                          "715-001 = \"DIF LOJA\""};
    const struct {
        const char* recibo;
        const char* c710;
        const char* c712;
        const char* c714;
    } casos[] = {
        {"Todos", "REDUZIDA\r\n\r\n", "DIF CLIENTE 1\r\nDIF CLIENTE 2\r\n\r\n", "DIF LOJA\r\n\r\n"},
        {"Completo e Reduzido para o Portador do Cartão", "REDUZIDA\r\n\r\n", nullptr, nullptr},
        {"Completo e Diferenciado para o Portador do Cartão", nullptr,
         "DIF CLIENTE 1\r\nDIF CLIENTE 2\r\n\r\n", nullptr},
        {"Completo e Diferenciado para o Lojista", nullptr, nullptr, "DIF LOJA\r\n\r\n"},
        {"Completo", nullptr, nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recibo);
        // The names hold accented letters, so they are decoded as UTF-8; fromLatin1 would turn
        // "Cartão" into another text and the choice would not match.
        empresa(QStringLiteral("TEF Discado"), QString::fromUtf8(c.recibo));
        responde(kTefCabecalhoAprovado + bloco + QStringList{"030-000 = OK", "999-999 = 0"});
        EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
        EXPECT_EQ(texto(QStringLiteral("COMPROVANTE_TEF.TXT")), QStringLiteral("LINHA 1\r\n\r\n"));
        const char* esperados[] = {c.c710, c.c712, c.c714};
        for (int k = 0; k < 3; ++k) {
            const QString nome = kComprovantesTef.at(k + 1);
            SCOPED_TRACE(nome.toStdString());
            EXPECT_EQ(QFile::exists(local(nome)), esperados[k] != nullptr);
            if (esperados[k]) {
                EXPECT_EQ(texto(nome), QString::fromLatin1(esperados[k]));
            }
        }
    }
}

TEST_F(TefRespostaTest, CieloReadsTheDiscountAndFieldTwoHundredConvcardIgnoresThem) {
    const QStringList resposta = kTefCabecalhoAprovado +
                                 QStringList{"200-000 = 7", "709-000 = 150", "028-000 = 1"} +
                                 tefVias(1) + QStringList{"030-000 = OK", "999-999 = 0"};
    empresa(QStringLiteral("TEF Dedicado"), QStringLiteral("Completo"));
    responde(resposta);
    EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
    EXPECT_EQ(ecf::desconto_tef, QStringLiteral("150"));
    EXPECT_EQ(transacao_tef.campo_200_tef, QStringLiteral("7"));

    // Cleared by hand so that the empty value below is not the 150 of the Cielo reading. Field 200
    // is left at 7 on purpose of the check: the "0" expected after Convcard shows that the reading
    // resets it.
    ecf::desconto_tef.clear();
    caixa("2", 1, 2, 1);
    responde(resposta, "resp_conv", "crtsol");
    EXPECT_EQ(le_resposta_tef(&rotulo_), 1);
    EXPECT_EQ(ecf::desconto_tef, QString());
    EXPECT_EQ(transacao_tef.campo_200_tef, QStringLiteral("0"));
    EXPECT_EQ(bytes(arquivo("copia", "crtsol.001")), bytes(arquivo("resp_conv", "crtsol.001")));
}

TEST_F(TefRespostaTest, ConvcardKeepsTheOpeningQuoteUnderTefDiscadoOnly) {
    caixa("2", 1, 2, 1);
    const struct {
        const char* tipo;
        const char* comprovante;
    } casos[] = {{"TEF Discado", "\"LINHA 1\r\n\"LINHA 2\r\n\r\n"},
                 {"TEF Dedicado", "LINHA 1\r\nLINHA 2\r\n\r\n"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        empresa(QString::fromLatin1(c.tipo), QStringLiteral("Completo"));
        responde(kTefCabecalhoAprovado + QStringList{"028-000 = 2"} + tefVias(2) +
                     QStringList{"030-000 = OK", "999-999 = 0"},
                 "resp_conv", "crtsol");
        EXPECT_EQ(le_resposta_tef_convcard(&rotulo_), 1);
        EXPECT_EQ(texto(QStringLiteral("COMPROVANTE_TEF.TXT")), QString::fromLatin1(c.comprovante));
    }
}

// No answer returns 0, apart from 1 for approved and -1 for declined. Without a status file the
// reading gives up after exactly 7000 ms; once a status was seen it waits up to
// kLimiteEsperaTefMs, with 3000 ms allowed for the pauses around it.
TEST_F(TefRespostaTest, AManagerThatDoesNotAnswerEndsTheWaitsAsNoAnswer) {
    const struct {
        const char* caso;
        bool status;    // the status file came
        bool resposta;  // a refusal came, and its status went before its message was handled
        qint64 minimo_ms, maximo_ms;
    } casos[] = {
        {"sem status", false, false, 7000, 7000},
        {"status sem resposta", true, false, kLimiteEsperaTefMs, kLimiteEsperaTefMs + 3000},
        {"status some na mensagem", true, true, kLimiteEsperaTefMs, kLimiteEsperaTefMs + 3000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        messages().shown.clear();
        relogio_->pausas.clear();
        grava(arquivo("req", "INTPOS.001"), {"000-000 = CRT"});
        if (c.status) {
            grava(arquivo("resp", "INTPOS.STS"), {"000-000 = CRT"});
        }
        if (c.resposta) {
            grava(arquivo("resp", "INTPOS.001"), {"000-000 = CRT", "001-000 = 140307",
                                                  "030-000 = OPERACAO CANCELADA", "999-999 = 0"});
        }
        // Takes the status away during a 500 ms pause. In the third case the refusal is already
        // there, yet the reading must still end at its bound and report no answer.
        relogio_->ao_esperar = [this](int ms, const QString&) {
            if (ms == 500) {
                QFile::remove(arquivo("resp", "INTPOS.STS"));
            }
        };
        EXPECT_EQ(le_resposta_tef(&rotulo_), 0);
        EXPECT_EQ(mostradas(), QStringList{kGerenciadorInativoTef});
        EXPECT_FALSE(QFile::exists(arquivo("req", "INTPOS.001")));  // withdrawn
        EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
        EXPECT_GE(relogio_->total_ms(), c.minimo_ms);
        EXPECT_LE(relogio_->total_ms(), c.maximo_ms);
        // Status or reply left from this pass would be found by the next one and change its case.
        QFile::remove(arquivo("resp", "INTPOS.STS"));
        QFile::remove(arquivo("resp", "INTPOS.001"));
    }
}

}  // namespace
}  // namespace zx::test

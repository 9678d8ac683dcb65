// The requests the till writes for the TEF manager, byte for byte, the activity check, and the
// confirmation and non-confirmation built from a reply.

#include "pos/tef_teste.h"

#include <QDir>

namespace zx::test {
namespace {

// Compared as bytes, so line ends and encoding count too: \xE9 is the single WIN1252 byte for é,
// where UTF-8 would have two. The 140307, 001234 and 1990 are the values that preparaCartao sets.
const QByteArray kTefRequisicaoCartao =
    "000-000 = CRT\r\n001-000 = 140307\r\n002-000 = 001234\r\n003-000 = 1990\r\n004-000 = 0\r\n"
    "701-000 = Zentorix Deriravu v3.03.01\r\n706-000 = 3\r\n716-000 = Zentorix Deriravu e "
    "Com\xE9rcio Ltda\r\n"
    "999-999 = 0\r\n";
// The closing lines of a cheque query, the same as those of the card request; the test puts them
// after each case's own fields.
const QByteArray kTefRodape =
    "701-000 = Zentorix Deriravu v3.03.01\r\n706-000 = 3\r\n716-000 = Zentorix Deriravu e "
    "Com\xE9rcio Ltda\r\n"
    "999-999 = 0\r\n";

// A whole approved reply for the request identified 140307.
const QStringList kTefRespostaAprovada = {
    "000-000 = CRT", "001-000 = 140307",    "002-000 = 001234",    "003-000 = 123456",
    "009-000 = 0",   "010-000 = REDECARD",  "012-000 = 998877",    "027-000 = FIN42",
    "028-000 = 2",   "029-001 = \"VIA 1\"", "029-002 = \"VIA 2\"", "030-000 = APROVADA",
    "999-999 = 0"};

// Tests the sending side without a manager process: files are planted by hand, and whatever the
// manager would do runs inside the clock's pauses, on the same thread.
class TefRequisicaoTest : public TefTest {
protected:
    // Sets what the card and cheque requests take from the transaction. The fixed time makes the
    // identification 140307, however far the pauses have moved the clock.
    void preparaCartao() {
        transacao_tef.hora_requisicao_tef = QDateTime(QDate(2024, 1, 15), QTime(14, 3, 7));
        transacao_tef.documento_tef = QStringLiteral("001234");
        transacao_tef.valor_tef = formata_valor_tef(1990);
    }
    // The manager acknowledges every CNF or NCN: the request it saw is kept, and the status
    // written, when the layer starts waiting for it.
    void gerenciadorResponde(QList<QByteArray>& vistas) {
        // The list is held by reference, so it must live as long as the layer may pause. A loop
        // with a list of its own has to call this again on each pass, which replaces the earlier
        // hook.
        relogio_->ao_esperar = [this, &vistas](int, const QString& aguardado) {
            if (aguardado == arquivo("resp", "INTPOS.STS") &&
                QFile::exists(arquivo("req", "INTPOS.001"))) {
                vistas << bytes(arquivo("req", "INTPOS.001"));
                // The request is taken away before the status is written, so one request is
                // recorded and answered once, however many pauses follow.
                QFile::remove(arquivo("req", "INTPOS.001"));
                grava(aguardado, {"000-000 = OK", "999-999 = 0"});
            }
        };
    }
};

// A switch is on at 2 and off at 1. Cielo comes before Convcard and Convcard before Cappta, so 1,
// 2, 2 gives Convcard. The till's own UTILIZA_TEF outranks them: with "1" or an empty value there
// is no provider, even with all three on.
TEST_F(TefRequisicaoTest, TheProviderIsTheFirstSwitchOnAndNoneWithoutTef) {
    const struct {
        const char* tef;
        int cielo, convcard, cappta;
        const char* provedor;
    } casos[] = {
        {"2", 2, 2, 2, "Cielo"}, {"2", 1, 2, 2, "Convcard"}, {"2", 1, 1, 2, "Cappta"},
        {"2", 1, 1, 1, ""},      {"1", 2, 2, 2, ""},         {"", 2, 1, 1, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tef) + " " + c.provedor);
        caixa(c.tef, c.cielo, c.convcard, c.cappta);
        EXPECT_EQ(obtem_operadora_tef(), QString::fromLatin1(c.provedor));
        EXPECT_EQ(identifica_provedor_tef(), QString::fromLatin1(c.provedor));
    }
}

// Cielo and Convcard are switched on here while the till's TEF is off, so a provider switch alone
// must not start an exchange.
TEST_F(TefRequisicaoTest, ATillWithoutTefChecksNothingAndWritesNothing) {
    caixa("1", 2, 2, 1);
    preparaCartao();
    EXPECT_FALSE(verifica_tef_ativo());
    EXPECT_FALSE(envia_requisicao_cartao_tef());
    EXPECT_FALSE(envia_requisicao_cheque_tef());
    for (const char* p : {"req", "req_conv", "trabalho", "resp"}) {
        EXPECT_TRUE(QDir(pasta(p)).isEmpty(QDir::Files)) << p;
    }
    // Not even one pause: the calls return before they look for a manager, so a till without TEF
    // loses no time.
    EXPECT_TRUE(relogio_->pausas.empty());
}

TEST_F(TefRequisicaoTest, TheCardRequestIsTheNineLinesLeftInTheRequestFolderOnly) {
    preparaCartao();
    // A voucher left by an earlier transaction; sending a new request must remove it, or it could
    // be taken for the new sale's.
    grava(local(QStringLiteral("COMPROVANTE_TEF_710.TXT")), {"ANTIGO"});
    ASSERT_TRUE(envia_requisicao_cartao_tef());
    EXPECT_EQ(bytes(arquivo("req", "INTPOS.001")), kTefRequisicaoCartao);
    // Nothing of the request, nor the last transaction's vouchers, stays in the working folder.
    EXPECT_TRUE(QDir(pasta("trabalho")).isEmpty(QDir::Files));
    // Exactly two pauses of a second. They have moved the clock by 2 s when the Convcard request
    // goes out, yet its bytes are the same, because the identification comes from
    // hora_requisicao_tef.
    EXPECT_EQ(relogio_->pausas, (std::vector<int>{1000, 1000}));

    // Convcard's request has its own name and folder.
    caixa("2", 1, 2, 1);
    ASSERT_TRUE(envia_requisicao_cartao_tef());
    EXPECT_EQ(bytes(arquivo("req_conv", "crtsol.001")), kTefRequisicaoCartao);
}

// There is no decimal separator: the last two digits are the centavos, and zeros in front leave at
// least one digit before them. So 5 becomes 005 and 99 becomes 099, while longer amounts stay as
// they are.
TEST_F(TefRequisicaoTest, AmountsGoInCentavosWithAtLeastThreeDigits) {
    const struct {
        qint64 centavos;
        const char* texto;
    } casos[] = {{5, "005"},   {0, "000"},     {99, "099"},
                 {100, "100"}, {1990, "1990"}, {12345678, "12345678"}};
    for (const auto& c : casos) {
        EXPECT_EQ(formata_valor_tef(c.centavos), QString::fromLatin1(c.texto)) << c.centavos;
    }
}

// TEF Dedicado fills the bank to four digits (1 to 0001) and the cheque number to six (123 to
// 000123), and adds the check digits in 035, 037 and 039. The other two kinds send the values as
// typed and leave those three fields out. The opening fields do not depend on the kind: the CPF
// loses its punctuation and the date its slashes.
TEST_F(TefRequisicaoTest, TheChequeQueryCarriesTheCheckDigitsAndZeroFillsOnlyUnderTefDedicado) {
    const ChequeTef cheque{.banco = "1",
                           .agencia = "1234",
                           .digito_agencia = "5",
                           .conta = "98765",
                           .digito_conta = "X",
                           .numero = "123",
                           .digito_cheque = "7",
                           .cnpj_cpf = "123.456.789-09",
                           .vencimento = "20/02/2024"};
    const QByteArray inicio =
        "000-000 = CHQ\r\n001-000 = 140307\r\n002-000 = 001234\r\n003-000 = 1990\r\n"
        "004-000 = 0\r\n006-000 = F\r\n007-000 = 12345678909\r\n008-000 = 20022024\r\n";
    const struct {
        const char* tipo;
        QByteArray corpo;
    } casos[] = {
        {"TEF Dedicado",
         "033-000 = 0001\r\n034-000 = 1234\r\n035-000 = 5\r\n036-000 = 98765\r\n037-000 = X\r\n"
         "038-000 = 000123\r\n039-000 = 7\r\n"},
        {"TEF Discado", "033-000 = 1\r\n034-000 = 1234\r\n036-000 = 98765\r\n038-000 = 123\r\n"},
        {"Nenhum", "033-000 = 1\r\n034-000 = 1234\r\n036-000 = 98765\r\n038-000 = 123\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        empresa(QString::fromLatin1(c.tipo), QStringLiteral("Completo"));
        preparaCartao();
        define_cheque_tef(cheque);
        // The pauses add up over the test, and the exact list is compared below.
        relogio_->pausas.clear();
        ASSERT_TRUE(envia_requisicao_cheque_tef());
        EXPECT_EQ(bytes(arquivo("req", "INTPOS.001")), inicio + c.corpo + kTefRodape);
        EXPECT_EQ(relogio_->pausas, (std::vector<int>{1000, 2000}));
    }
    // A company's CNPJ makes the holder a legal person.
    ChequeTef empresa;
    // From here on empresa is this local cheque, which hides the fixture's method of the same
    // name.
    empresa.cnpj_cpf = QStringLiteral("12.345.678/0001-95");
    define_cheque_tef(empresa);
    // The 11 digits of the CPF above gave F; the 14 of a CNPJ give J. The number is stored without
    // dots, slash or dash.
    EXPECT_EQ(transacao_tef.tipo_pessoa_cheque_tef, QStringLiteral("J"));
    EXPECT_EQ(transacao_tef.cnpj_cpf_cheque_tef, QStringLiteral("12345678000195"));

    // Convcard queries no cheques.
    QFile::remove(arquivo("req", "INTPOS.001"));
    // The last case's request was removed first, so the empty request folder below shows that
    // Convcard's refusal wrote nothing there either.
    caixa("2", 1, 2, 1);
    EXPECT_FALSE(envia_requisicao_cheque_tef());
    EXPECT_TRUE(QDir(pasta("req_conv")).isEmpty(QDir::Files));
    EXPECT_TRUE(QDir(pasta("req")).isEmpty(QDir::Files));
}

// Cielo accepts either its status file or ativo.001 as a sign of life; Convcard accepts its status
// alone. The answer appears during the first pause, never before the call, so a success has to
// come from a second look.
TEST_F(TefRequisicaoTest, TheActivityCheckSucceedsThroughTheProvidersOwnFiles) {
    const struct {
        int cielo, convcard;
        const char* pasta_resposta;
        const char* aparece;  // file the manager writes at the first pause
        bool ativo;
    } casos[] = {
        {2, 1, "resp", "INTPOS.STS", true},
        {2, 1, "resp", "ativo.001", true},
        {1, 2, "resp_conv", "crtsol.STS", true},
        {1, 2, "resp_conv", "ativo.001", false},  // Convcard has no activity file
        {2, 1, "resp", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pasta_resposta) + "/" + c.aparece);
        caixa("2", c.cielo, c.convcard, 1);
        const QString resp = pasta(c.pasta_resposta);
        // Files of an earlier exchange do not count.
        grava(QDir(resp).filePath(c.cielo == 2 ? "INTPOS.STS" : "crtsol.STS"), {"000-000 = ATV"});
        relogio_->pausas.clear();
        const QString aparece = QString::fromLatin1(c.aparece);
        relogio_->ao_esperar = [&](int, const QString&) {
            // The clock records a pause before it runs this hook, so the size is already 1 during
            // the first one.
            if (!aparece.isEmpty() && relogio_->pausas.size() == 1) {
                grava(QDir(resp).filePath(aparece), {"000-000 = ATV", "999-999 = 0"});
            }
        };
        EXPECT_EQ(verifica_tef_ativo(), c.ativo);
        // Seven checks a second apart when nobody answers; else found at the second look.
        EXPECT_EQ(relogio_->total_ms(), c.ativo ? 1000 : 7000);
        // The status is gone whichever way the check ended, so the next exchange cannot mistake it
        // for its own.
        EXPECT_FALSE(
            QFile::exists(QDir(resp).filePath(c.cielo == 2 ? "INTPOS.STS" : "crtsol.STS")));
        const QString req =
            c.cielo == 2 ? arquivo("req", "INTPOS.001") : arquivo("req_conv", "crtsol.001");
        EXPECT_EQ(bytes(req), QByteArray("000-000 = ATV\r\n001-000 = 140307\r\n999-999 = 0\r\n"));
        QFile::remove(req);
        QFile::remove(QDir(resp).filePath("ativo.001"));
        // The activity request takes its identification from the clock, which the pauses moved by
        // one to seven seconds. Set back, the next pass gives 140307 again.
        relogio_->atual = QDateTime(QDate(2024, 1, 15), QTime(14, 3, 7));
    }
}

// The CNF copies 002, 010, 012 and 027 from the reply, so the reply file must still be there when
// it is built. Amount, status and voucher lines are not sent back.
TEST_F(TefRequisicaoTest, TheConfirmationCarriesTheReplysIdentifyingLinesAndANewIdentification) {
    grava(arquivo("resp", "INTPOS.001"), kTefRespostaAprovada);
    grava(arquivo("resp", "INTPOS.STS"), {"000-000 = CRT"});
    grava(local(kArquivoTef), {"1"});
    grava(arquivo("copia", "INTPOS.001"), kTefRespostaAprovada);
    QList<QByteArray> vistas;
    gerenciadorResponde(vistas);
    ASSERT_TRUE(confirma_transacao_tef());
    ASSERT_EQ(vistas.size(), 1);
    // The new identification is taken after the two-second gap.
    EXPECT_EQ(
        vistas[0],
        QByteArray("000-000 = CNF\r\n001-000 = 140309\r\n002-000 = 001234\r\n010-000 = REDECARD\r\n"
                   "012-000 = 998877\r\n027-000 = FIN42\r\n999-999 = 0\r\n"));
    // A settled transaction leaves no reply, status, local file or backup copy behind, so it
    // cannot be confirmed twice.
    for (const QString& f : {arquivo("resp", "INTPOS.001"), arquivo("resp", "INTPOS.STS"),
                             local(kArquivoTef), arquivo("copia", "INTPOS.001")}) {
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    }
    // Nothing to confirm without a reply.
    EXPECT_FALSE(confirma_transacao_tef());
    // The second call failed without writing a request: the count is still that of the first.
    EXPECT_EQ(vistas.size(), 1);
}

// The NCN is the CNF without field 002, and fields absent from the reply are left out. The box
// opens under TEF Discado only. With the whole reply it shows network, document and amount (123456
// as 1.234,56) and is of kind Atenção; without 003 or 012 the amount is dropped and the kind is
// Informação.
TEST_F(TefRequisicaoTest, TheNonConfirmationLeavesOutTheDocumentAndTellsWhatWasCancelled) {
    // Gives a copy of the approved reply without the lines that start with the given field number,
    // so each case differs from the whole reply in one field.
    const auto sem = [](const char* campo) {
        QStringList linhas = kTefRespostaAprovada;
        linhas.removeIf([campo](const QString& l) { return l.startsWith(QLatin1String(campo)); });
        return linhas;
    };
    const struct {
        const char* tipo;
        QStringList resposta;
        QByteArray corpo;
        const char* caixa;  // "": no box
        const char* tipo_caixa;
    } casos[] = {
        {"TEF Discado", kTefRespostaAprovada,
         "000-000 = NCN\r\n001-000 = 140309\r\n010-000 = REDECARD\r\n012-000 = 998877\r\n027-000 = "
         "FIN42\r\n"
         "999-999 = 0\r\n",
         "Cancelada a Transação\r\rRede: REDECARD\rDoc Nº: 998877\rValor: 1.234,56", "Atenção"},
        {"TEF Discado", sem("003"),
         "000-000 = NCN\r\n001-000 = 140309\r\n010-000 = REDECARD\r\n012-000 = 998877\r\n027-000 = "
         "FIN42\r\n"
         "999-999 = 0\r\n",
         "Cancelada a Transação\r\rRede: REDECARD\rDoc Nº: 998877", "Informação"},
        {"TEF Discado", sem("012"),
         "000-000 = NCN\r\n001-000 = 140309\r\n010-000 = REDECARD\r\n027-000 = FIN42\r\n999-999 = "
         "0\r\n",
         "Cancelada a Transação\r\rRede: REDECARD", "Informação"},
        {"TEF Dedicado", kTefRespostaAprovada,
         "000-000 = NCN\r\n001-000 = 140309\r\n010-000 = REDECARD\r\n012-000 = 998877\r\n027-000 = "
         "FIN42\r\n"
         "999-999 = 0\r\n",
         "", ""},
        // Without 012 the undo still goes: the manager holds the charge until it is undone.
        {"TEF Dedicado", sem("012"),
         "000-000 = NCN\r\n001-000 = 140309\r\n010-000 = REDECARD\r\n027-000 = FIN42\r\n999-999 = "
         "0\r\n",
         "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.caixa);
        empresa(QString::fromLatin1(c.tipo), QStringLiteral("Completo"));
        grava(arquivo("resp", "INTPOS.001"), c.resposta);
        grava(local(kArquivoTef), {"1"});
        grava(local(kArquivoPendenteTef), {"TRANSACAO PENDENTE"});
        grava(local(QStringLiteral("COMPROVANTE_TEF.TXT")), {"VIA 1"});
        // Every body expects 140309, so each pass has to start at 14:03:07 again.
        relogio_->atual = QDateTime(QDate(2024, 1, 15), QTime(14, 3, 7));
        relogio_->pausas.clear();
        messages().shown.clear();
        QList<QByteArray> vistas;
        gerenciadorResponde(vistas);
        EXPECT_TRUE(nao_confirma_transacao_tef());
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_EQ(vistas[0], c.corpo);
        // An empty text in the table means no box at all, not a box without text.
        EXPECT_EQ(mostradas(), *c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList{});
        // EXPECT does not stop the test, so the list is checked again before its first element is
        // read.
        if (*c.caixa && !messages().shown.empty()) {
            EXPECT_EQ(messages().shown[0].kind, QString::fromUtf8(c.tipo_caixa));
        }
        EXPECT_EQ(relogio_->pausas.back(), 8000);
        // The voucher, the pending marker and the TEF file planted above are all removed once the
        // undo was acknowledged.
        EXPECT_TRUE(QDir(pasta("trabalho")).isEmpty(QDir::Files));
        EXPECT_TRUE(QDir(pasta("resp")).isEmpty(QDir::Files));
    }
    // No reply: nothing is sent, the leftovers go, and the answer is false.
    grava(local(kArquivoPendenteTef), {"CANCELAMENTO PENDENTE"});
    QList<QByteArray> vistas;
    // The hook of the last pass refers to that pass's list, which no longer exists, so it is bound
    // to the new one before the next call.
    gerenciadorResponde(vistas);
    // The undo is built from the reply's fields. With no reply there is nothing to send, and even
    // a marker saying that an undo is owed is dropped.
    EXPECT_FALSE(nao_confirma_transacao_tef());
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
}

TEST_F(TefRequisicaoTest, AnUndoTheManagerNeverTookStaysPendingAndGoesBeforeTheNextRequest) {
    empresa(QStringLiteral("TEF Dedicado"), QStringLiteral("Completo"));
    grava(arquivo("resp", "INTPOS.001"), kTefRespostaAprovada);
    // A silent manager: the wait for its status ends at the bound.
    EXPECT_TRUE(nao_confirma_transacao_tef());
    EXPECT_GE(relogio_->total_ms(), kLimiteEsperaTefMs);
    EXPECT_LT(relogio_->total_ms(), kLimiteEsperaTefMs + 5000);
    EXPECT_EQ(pendencia_tef(), kCancelamentoPendenteTef);
    // The reply is kept because the NCN has to be built from it again later, while the unanswered
    // request is withdrawn.
    EXPECT_TRUE(QFile::exists(arquivo("resp", "INTPOS.001")));
    EXPECT_FALSE(QFile::exists(arquivo("req", "INTPOS.001")));  // withdrawn
    EXPECT_EQ(mostradas(), QStringList{kGerenciadorInativoTef});

    // Still silent: the new request is not written, the undo stays owed.
    preparaCartao();
    // Sending first tries the undo that is owed. As that fails again, the card request is refused,
    // so no second charge starts while the first is open.
    EXPECT_FALSE(envia_requisicao_cartao_tef());
    EXPECT_FALSE(QFile::exists(arquivo("req", "INTPOS.001")));
    EXPECT_EQ(pendencia_tef(), kCancelamentoPendenteTef);

    // Back again: the undo goes first, then the card request.
    QList<QByteArray> vistas;
    gerenciadorResponde(vistas);
    preparaCartao();
    ASSERT_TRUE(envia_requisicao_cartao_tef());
    // Just the NCN was taken: sending a card request does not wait for the status file, so that
    // request still lies in the folder for the check below.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].startsWith("000-000 = NCN\r\n"));
    EXPECT_EQ(pendencia_tef(), QString());
    EXPECT_TRUE(bytes(arquivo("req", "INTPOS.001")).startsWith("000-000 = CRT\r\n"));
}

TEST_F(TefRequisicaoTest, AnApprovedTransactionLeftPendingWaitsForItsCallersDecision) {
    grava(arquivo("resp", "INTPOS.001"), kTefRespostaAprovada);
    grava(local(kArquivoPendenteTef), {"TRANSACAO PENDENTE"});
    preparaCartao();
    // Never confirmed blindly by the next request.
    EXPECT_FALSE(envia_requisicao_cartao_tef());
    EXPECT_FALSE(QFile::exists(arquivo("req", "INTPOS.001")));
    // The refusal is told to the operator in exactly one message.
    ASSERT_EQ(messages().shown.size(), 1u);

    const struct {
        const char* pendencia;
        bool confirmar;
        const char* operacao;
    } casos[] = {
        {"TRANSACAO PENDENTE", true, "000-000 = CNF"},
        {"TRANSACAO PENDENTE", false, "000-000 = NCN"},
        // An undo owed is owed whatever the sale became.
        {"CANCELAMENTO PENDENTE", true, "000-000 = NCN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pendencia) + " " + c.operacao);
        // A settlement removes the reply, the marker and the TEF file, so each pass plants them
        // anew.
        grava(arquivo("resp", "INTPOS.001"), kTefRespostaAprovada);
        grava(local(kArquivoPendenteTef), {QString::fromLatin1(c.pendencia)});
        grava(local(kArquivoTef), {"1"});
        // The manager answers the activity check and the settlement.
        QList<QByteArray> vistas;
        relogio_->ao_esperar = [this, &vistas](int, const QString& aguardado) {
            // Both the activity check and the settlement wait for this status file, so one hook
            // answers the two requests in turn.
            if (aguardado == arquivo("resp", "INTPOS.STS") &&
                QFile::exists(arquivo("req", "INTPOS.001"))) {
                vistas << bytes(arquivo("req", "INTPOS.001"));
                QFile::remove(arquivo("req", "INTPOS.001"));
                grava(aguardado, {"000-000 = OK"});
            }
        };
        EXPECT_TRUE(resolve_transacao_pendente_tef(c.confirmar));
        // Two requests in a fixed order: the activity check first, then one CNF or NCN. The size
        // is asserted because both elements are read next.
        ASSERT_EQ(vistas.size(), 2);
        EXPECT_TRUE(vistas[0].startsWith("000-000 = ATV"));
        EXPECT_TRUE(vistas[1].startsWith(c.operacao));
        EXPECT_EQ(pendencia_tef(), QString());
        EXPECT_FALSE(QFile::exists(local(kArquivoTef)));
        EXPECT_FALSE(QFile::exists(arquivo("resp", "INTPOS.001")));
    }
    // A manager that does not answer keeps the transaction pending.
    relogio_->ao_esperar = nullptr;
    // Without a hook the pauses merely move the clock, which makes the manager silent. The failed
    // activity check then leaves the marker as it was, so the settlement can be tried again.
    grava(arquivo("resp", "INTPOS.001"), kTefRespostaAprovada);
    grava(local(kArquivoPendenteTef), {"TRANSACAO PENDENTE"});
    EXPECT_FALSE(resolve_transacao_pendente_tef(true));
    EXPECT_EQ(pendencia_tef(), kTransacaoPendenteTef);
}

TEST_F(TefRequisicaoTest, TheApprovedReplysBackupGoesToTheFolderTheIniNames) {
    EXPECT_EQ(perfil_tef(QStringLiteral("Cielo")).copia_resposta, arquivo("copia", "INTPOS.001"));
    EXPECT_EQ(perfil_tef(QStringLiteral("Convcard")).copia_resposta,
              arquivo("copia", "crtsol.001"));
    // Without the key: the program's folder.
    const QString programa = diretorio_programa;
    // A global that TearDown does not restore, so the old value is kept and put back below. The
    // working folder stands in for the program's folder here.
    diretorio_programa = pasta("trabalho");
    QFile ini(arquivo_ini);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[TEF]\r\n");
    // Closed before the profile is asked for, so the shortened INI is on disk when it is read.
    ini.close();
    EXPECT_EQ(perfil_tef(QStringLiteral("Cielo")).copia_resposta,
              local(QStringLiteral("INTPOS.001")));
    diretorio_programa = programa;
    // Cappta has no backup path, with or without the key in the INI.
    EXPECT_TRUE(perfil_tef(QStringLiteral("Cappta")).copia_resposta.isEmpty());
}

TEST_F(TefRequisicaoTest, ACopyThatCannotBeMadeIsSaidInAPlainBox) {
    // The source does not exist, so the copy fails; the call reports it in a box of its own and
    // returns to the caller.
    copia_arquivo(local(QStringLiteral("NAO_EXISTE.TXT")), arquivo("req", "X.001"));
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_EQ(messages().shown[0].text, QStringLiteral("Erro ao copiar arquivo"));
    EXPECT_NE(messages().shown[0].kind, QStringLiteral("Atenção"));
}

}  // namespace
}  // namespace zx::test

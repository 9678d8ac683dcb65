// The TEF responder through the tests' helper: the child answers on the test's folders, the
// scenario added between requests is used, the ledger read back, and the child gone once stopped.

#include "pos/responder_tef_teste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "support/processos_teste.h"

namespace zx {
namespace {

// Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, and the calling
// test goes on. Each line, the last included, ends in CRLF.
void kTefEscreveRequisicao(const QString& pasta, const QString& nome, const QStringList& linhas) {
    QFile f(QDir(pasta).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

TEST(ResponderTefTest, AtendeNasPastasDoTesteEParaPeloPid) {
    QTemporaryDir dir;
    const QString req = dir.filePath(QStringLiteral("req"));
    const QString resp = dir.filePath(QStringLiteral("resp"));
    test::ResponderTef responder(QStringLiteral("Convcard"), req, resp);
    // The responder starts with an empty scenario, so these two calls build the CRT queue from
    // nothing: first the approval, then the refusal.
    responder.acrescenta(QStringLiteral("CRT"), {{"tipo", "aprovada"}, {"nsu", "4321"}});
    responder.acrescenta(QStringLiteral("CRT"), {{"tipo", "negada"}});

    kTefEscreveRequisicao(
        req, QStringLiteral("crtsol.001"),
        {"000-000 = CRT", "001-000 = 101500", "002-000 = 000077", "003-000 = 005", "999-999 = 0"});
    // The wait ignores the ledger and polls for the status file; erros() is added to the message
    // only when the wait fails.
    ASSERT_TRUE(responder.aguarda([&](const QList<QJsonObject>&) {
        return QFile::exists(QDir(resp).filePath(QStringLiteral("crtsol.STS")));
    })) << responder.erros().toStdString();
    // Two answers were queued and one request was served: the approval has been taken and the
    // refusal is left.
    EXPECT_EQ(responder.cenario().value(QStringLiteral("CRT")).toArray().size(), 1);

    kTefEscreveRequisicao(req, QStringLiteral("crtsol.001"),
                          {"000-000 = CNF", "001-000 = 101502", "012-000 = 4321", "999-999 = 0"});
    // last() is not allowed on an empty list, hence the isEmpty check before it.
    ASSERT_TRUE(responder.aguarda([](const QList<QJsonObject>& livro) {
        return !livro.isEmpty() && livro.last().value(QStringLiteral("evento")) == "confirmada";
    })) << responder.erros().toStdString();
    // The approval and its confirmation are separate ledger lines of one transaction; transacoes
    // keeps the later one, so the size is 1 and the state is "confirmada".
    const QList<QJsonObject> ts = responder.transacoes();
    ASSERT_EQ(ts.size(), 1);
    EXPECT_EQ(ts[0].value(QStringLiteral("valor")).toString(), QStringLiteral("005"));
    EXPECT_EQ(ts[0].value(QStringLiteral("situacao")).toString(), QStringLiteral("confirmada"));
    EXPECT_EQ(ts[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
    EXPECT_EQ(responder.requisicoes(QStringLiteral("CRT")).size(), 1);
    // Without an operation the filter lets both requests through, the CRT and the CNF.
    EXPECT_EQ(responder.requisicoes().size(), 2);

    // Taken before para(), since QProcess gives 0 as the pid of a process that has ended.
    const qint64 pid = responder.pid();
    ASSERT_GT(pid, 0);
    responder.para();
    // Signal 0 delivers nothing and only checks that the pid exists. ESRCH also shows the child
    // was reaped, as a zombie would still be found.
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(responder.livro().size(), 4) << "the ledger stays readable";
}

// The till's way of looking for an answer: a look, then the injected pause, which waits for the
// responder's turn. The look that found the file (1 = at once), or 0 after all of them missed.
int kTefOlhadasAte(const test::ResponderTef& responder, const QString& arquivo, int olhadas) {
    // Gives -1 when the responder does not come to rest in a pause, so callers testing for more
    // than 0 reject that as well as a miss. A pause follows the last look too: a file that appears
    // during it still gives 0.
    for (int i = 1; i <= olhadas; ++i) {
        if (QFile::exists(arquivo))
            return i;
        if (!responder.aguarda_vez())
            return -1;
    }
    return 0;
}

// The first 001-000 line, trimmed of its carriage return; empty when the file or the line is
// missing.
QString kTefLinha001(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("001-000"))
            return QString::fromLatin1(l).trimmed();
    return {};
}

// The constructor of ResponderTef creates the request folder, so a test must build its responder
// before calling pede. The folder belongs to the fixture and outlives the responder local to the
// test.
class ResponderTefVezTest : public ::testing::Test {
protected:
    QString req() const { return dir_.filePath(QStringLiteral("req")); }
    QString resp(const QString& nome) const {
        return dir_.filePath(QStringLiteral("resp/") + nome);
    }
    void pede(const QString& operacao, const QString& ident) {
        kTefEscreveRequisicao(req(), QStringLiteral("INTPOS.001"),
                              {"000-000 = " + operacao, "001-000 = " + ident, "002-000 = 000001",
                               "003-000 = 100", "999-999 = 0"});
    }
    QTemporaryDir dir_;
};

TEST_F(ResponderTefVezTest, PausaDaTempoAoGerenciadorSemEsperarOQueNaoVem) {
    test::ResponderTef responder(
        QStringLiteral("Cielo"), req(), dir_.filePath(QStringLiteral("resp")),
        {{"ATV",
          QJsonArray{QJsonObject{{"tipo", "ativo"}}, QJsonObject{{"tipo", "sem_resposta"}}}}});
    pede(QStringLiteral("ATV"), QStringLiteral("080000"));
    const int achou = kTefOlhadasAte(responder, resp(QStringLiteral("ativo.001")), 7);
    // The child may answer before the first look or during the first pause, so both counts are
    // right.
    EXPECT_TRUE(achou == 1 || achou == 2) << achou;
    // Both files are removed so that the looks of the second request cannot find the first one's
    // answer.
    QFile::remove(resp(QStringLiteral("ativo.001")));
    QFile::remove(resp(QStringLiteral("INTPOS.STS")));

    // An unanswered request: every pause ends, every look misses, the request stays.
    pede(QStringLiteral("ATV"), QStringLiteral("080001"));
    // Exactly 0, not -1: all seven pauses ended with the responder at rest although the request
    // was still in the folder.
    EXPECT_EQ(kTefOlhadasAte(responder, resp(QStringLiteral("INTPOS.STS")), 7), 0);
    EXPECT_TRUE(QFile::exists(QDir(req()).filePath(QStringLiteral("INTPOS.001"))));
    EXPECT_EQ(responder.requisicoes(QStringLiteral("ATV")).size(), 2);
}

TEST_F(ResponderTefVezTest, StatusLentoERespostaAnterior) {
    test::ResponderTef responder(
        QStringLiteral("Cielo"), req(), dir_.filePath(QStringLiteral("resp")),
        {{"CRT", QJsonArray{QJsonObject{{"tipo", "aprovada"}, {"status_apos", "libera"}},
                            QJsonObject{{"tipo", "aprovada"}, {"resposta_anterior", "070000"}}}}});
    pede(QStringLiteral("CRT"), QStringLiteral("090000"));
    // The reply is already there while the status waits for the trigger named "libera"; three
    // looks miss it without a pause failing.
    EXPECT_EQ(kTefOlhadasAte(responder, resp(QStringLiteral("INTPOS.STS")), 3), 0);
    EXPECT_TRUE(QFile::exists(resp(QStringLiteral("INTPOS.001"))));
    responder.libera(QStringLiteral("libera"));
    EXPECT_GT(kTefOlhadasAte(responder, resp(QStringLiteral("INTPOS.STS")), 2), 0);
    QFile::remove(resp(QStringLiteral("INTPOS.STS")));
    QFile::remove(resp(QStringLiteral("INTPOS.001")));

    pede(QStringLiteral("CRT"), QStringLiteral("090100"));
    ASSERT_GT(kTefOlhadasAte(responder, resp(QStringLiteral("INTPOS.STS")), 2), 0);
    // The first reply carries 070000, not the 090100 just asked for. Once it is removed, the reply
    // to this request takes its place under the same name.
    EXPECT_EQ(kTefLinha001(resp(QStringLiteral("INTPOS.001"))), QStringLiteral("001-000 = 070000"));
    QFile::remove(resp(QStringLiteral("INTPOS.001")));  // a reply of another request
    ASSERT_GT(kTefOlhadasAte(responder, resp(QStringLiteral("INTPOS.001")), 2), 0);
    EXPECT_EQ(kTefLinha001(resp(QStringLiteral("INTPOS.001"))), QStringLiteral("001-000 = 090100"));
    // Three replies were seen but only two approvals are in the ledger: the 070000 one is not
    // counted.
    EXPECT_EQ(responder.eventos(QStringLiteral("aprovada")).size(), 2);
}

}  // namespace
}  // namespace zx

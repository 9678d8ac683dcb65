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
    responder.acrescenta(QStringLiteral("CRT"), {{"tipo", "aprovada"}, {"nsu", "4321"}});
    responder.acrescenta(QStringLiteral("CRT"), {{"tipo", "negada"}});

    kTefEscreveRequisicao(
        req, QStringLiteral("crtsol.001"),
        {"000-000 = CRT", "001-000 = 101500", "002-000 = 000077", "003-000 = 005", "999-999 = 0"});
    ASSERT_TRUE(responder.aguarda([&](const QList<QJsonObject>&) {
        return QFile::exists(QDir(resp).filePath(QStringLiteral("crtsol.STS")));
    })) << responder.erros().toStdString();
    EXPECT_EQ(responder.cenario().value(QStringLiteral("CRT")).toArray().size(), 1);

    kTefEscreveRequisicao(req, QStringLiteral("crtsol.001"),
                          {"000-000 = CNF", "001-000 = 101502", "012-000 = 4321", "999-999 = 0"});
    ASSERT_TRUE(responder.aguarda([](const QList<QJsonObject>& livro) {
        return !livro.isEmpty() && livro.last().value(QStringLiteral("evento")) == "confirmada";
    })) << responder.erros().toStdString();
    const QList<QJsonObject> ts = responder.transacoes();
    ASSERT_EQ(ts.size(), 1);
    EXPECT_EQ(ts[0].value(QStringLiteral("valor")).toString(), QStringLiteral("005"));
    EXPECT_EQ(ts[0].value(QStringLiteral("situacao")).toString(), QStringLiteral("confirmada"));
    EXPECT_EQ(ts[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
    EXPECT_EQ(responder.requisicoes(QStringLiteral("CRT")).size(), 1);
    EXPECT_EQ(responder.requisicoes().size(), 2);

    const qint64 pid = responder.pid();
    ASSERT_GT(pid, 0);
    responder.para();
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(responder.livro().size(), 4) << "the ledger stays readable";
}

}  // namespace
}  // namespace zx

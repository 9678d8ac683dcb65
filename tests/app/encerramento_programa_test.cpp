// The built program, started on a fresh server folder, ends normally when the system asks it to
// stop while its login window is open.
#include "app/pasta_servidor.h"
#include "support/processos_teste.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <signal.h>

namespace zx {
namespace {

static const struct {
    int sinal;
    const char* nome;
} kSinais[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};

class EncerramentoProgramaTest : public PastaServidorTest {};

TEST_F(EncerramentoProgramaTest, ASignalAtTheLoginWindowEndsTheProgramWithCodeZero) {
    const QString programa = QString::fromLocal8Bit(qgetenv("ZX_PROGRAMA"));
    ASSERT_FALSE(programa.isEmpty()) << "ZX_PROGRAMA names the built program";
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& s : kSinais) {
        SCOPED_TRACE(s.nome);
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(programa, {QStringLiteral("--ini"), ini_, QStringLiteral("--avisa-login")});
        ASSERT_TRUE(test::aguardaInicio(p)) << p.errorString().toStdString();
        QByteArray saida;
        while (!saida.contains("login") && p.waitForReadyRead(test::kEsperaProcessoMs)) {
            saida += p.readAllStandardOutput();
        }
        ASSERT_TRUE(saida.contains("login"))
            << saida.toStdString() << p.readAllStandardError().toStdString();
        // The window stays open until something ends the program.
        EXPECT_EQ(p.state(), QProcess::Running);

        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), s.sinal), 0);
        ASSERT_TRUE(test::aguardaFim(p)) << "still running after the signal";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

}  // namespace
}  // namespace zx

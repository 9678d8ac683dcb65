#include "app/encerramento_sinal.h"

#include "support/database_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>

namespace zx {
namespace {

// Runs the application's loop until something ends it; a loop that a signal did not end is
// ended by the bound with code -1.
int roda_ate_fim(const std::function<void()>& dentro) {
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    limite.start(30000);
    QTimer::singleShot(0, dentro);
    return QApplication::exec();
}

TEST(EncerramentoSinal, TermAndIntEndEveryLoopAfterTheEngineAttached) {
    // The engine sets its own handling when it attaches; ours must win, also over a later
    // attachment.
    test::TestDatabase antes;
    auto primeira = antes.connect();
    instala_encerramento_por_sinal();
    test::TestDatabase depois;
    auto segunda = depois.connect();

    EXPECT_EQ(roda_ate_fim([] { ::kill(::getpid(), SIGTERM); }), 0);
    EXPECT_TRUE(encerramento_solicitado());

    // A modal window open at the time leaves too, and so does the loop under it.
    bool modal_terminou = false;
    EXPECT_EQ(roda_ate_fim([&] {
                  QDialog janela;
                  QTimer::singleShot(0, [] { ::kill(::getpid(), SIGINT); });
                  janela.exec();
                  modal_terminou = true;
              }),
              0);
    EXPECT_TRUE(modal_terminou);
}

}  // namespace
}  // namespace zx

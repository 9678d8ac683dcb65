#include "common/ubarra_progresso.h"
#include "fiscal/layouts/dfe_report.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProgressDialog>

#include <gtest/gtest.h>

namespace zx {
namespace {

// Turns the event loop until `pronto` holds or a generous time has passed.
template <typename F>
bool espera(F pronto) {
    QDeadlineTimer prazo(30000);
    while (!pronto() && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return pronto();
}

class DialogoSobreEspera : public ::testing::Test {
protected:
    void SetUp() override { pausa_final_barra_progresso = 0; }
    void TearDown() override {
        finaliza_barra_progresso();
        espera([] { return frmbarra_progresso == nullptr; });
        QCoreApplication::processEvents();
        pausa_final_barra_progresso = 1000;
    }
};

// A document printed just after an operation's wait window finished (a CT-e sent, then its
// DACTE): the wait window closes and deletes itself while the pages are made; the printing's
// own progress window must not go with it.
TEST_F(DialogoSobreEspera, APrintStartedAsTheWaitWindowClosesOutlivesIt) {
    inicia_barra_progresso(0, QStringLiteral("Enviando CT-e..."));
    QPointer<QWidget> barra = frmbarra_progresso;
    ASSERT_FALSE(barra.isNull());
    barra->activateWindow();
    ASSERT_TRUE(espera([&] { return QApplication::activeWindow() == barra.data(); }))
        << "the wait window never became the active one";
    finaliza_barra_progresso();

    report::Job job;
    bool progresso_visto = false;
    int paginas = 0;
    fiscal::TDFeReportFortes::ComProgresso(job, true, [&] {
        QDeadlineTimer prazo(30000);
        while (!barra.isNull() && !prazo.hasExpired()) {
            job.onPage(++paginas);
        }
        job.onPage(++paginas);
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() == QStringLiteral("progresso_impressao") && w->isVisible()) {
                progresso_visto = true;
            }
        }
    });
    EXPECT_TRUE(barra.isNull()) << "the wait window did not close";
    EXPECT_TRUE(progresso_visto) << "the printing's progress window went with the wait window";
}

}  // namespace
}  // namespace zx

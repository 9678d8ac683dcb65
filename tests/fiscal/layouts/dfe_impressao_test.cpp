// What a direct print takes from the layout component: the print dialog, the progress window,
// the printer and the copies.
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// Records the progress window's showings and the page texts it went through.
class ObservaProgresso : public QObject {
public:
    // A filter on the application sees the events of its widgets, so the progress window, created
    // inside the print call, is found by its object name without a pointer to it. The application
    // object must already exist.
    ObservaProgresso() { qApp->installEventFilter(this); }
    ~ObservaProgresso() override { qApp->removeEventFilter(this); }
    int mostrado = 0;
    QStringList textos;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o->objectName() == QLatin1String("progresso_impressao")) {
            if (e->type() == QEvent::Show)
                ++mostrado;
            // The label is read at whatever event reaches the window, and each text is kept once,
            // in the order it first appeared.
            if (auto* p = qobject_cast<QProgressDialog*>(o); p && !textos.contains(p->labelText()))
                textos << p->labelText();
        }
        // False lets the event go on to the window. True would swallow it, and the window would no
        // longer react to it.
        return false;
    }
};

// The dialog as the user answers it: printing to a file, or cancelling.
struct RespostaDialogo {
    // The dialog hook is static and so shared by all tests. Saving it here and restoring it in the
    // destructor covers early returns too, and keeps no lambda alive that refers to the locals of
    // a finished test.
    RespostaDialogo() : anterior(TDFeReportFortes::DialogoImpressao) {}
    ~RespostaDialogo() { TDFeReportFortes::DialogoImpressao = anterior; }
    std::function<bool(report::PrintOptions&)> anterior;
};

TEST(AjusteImpressao, TheDialogOnlyWhenPrintingDirectlyAndProgressAsTheComponentSays) {
    struct Caso {
        bool preview, setup, status;
        int copias;
        bool dialogo;
        // The rows show two rules: an active preview suppresses the dialog even with MostraSetup
        // on, and zero copies become one.
        int copiasImpressas;
    } casos[] = {
        {true, true, true, 2, false, 2},
        {false, true, false, 0, true, 1},
        {false, false, true, 3, false, 3},
    };
    for (const Caso& c : casos) {
        TZxNFeDANFeRL danfe;
        danfe.MostraPreview = c.preview;
        danfe.MostraSetup = c.setup;
        danfe.MostraStatus = c.status;
        danfe.DefineNumCopias(c.copias);
        danfe.Impressora = QStringLiteral("Laser do balcão");
        const TAjusteImpressao a = TDFeReportFortes::AjustaReport(danfe);
        EXPECT_EQ(a.MostraDialogo, c.dialogo);
        EXPECT_EQ(a.MostraProgresso, c.status);
        EXPECT_EQ(a.opcoes.copies, c.copiasImpressas);
        EXPECT_EQ(a.opcoes.printerName, QStringLiteral("Laser do balcão"));
    }
}

TEST(AjusteImpressao, ADirectPrintAsksTheDialogAndShowsItsPagesWhilePrinting) {
    QTemporaryDir dir;
    auto nfe = LeFixture(QStringLiteral("nfe_3_paginas.xml"));
    TZxNFeDANFeRL danfe;
    danfe.MostraPreview = false;
    danfe.MostraSetup = true;
    danfe.Impressora = QStringLiteral("Laser do balcão");
    danfe.DefineNumCopias(2);

    RespostaDialogo resposta;
    std::vector<report::PrintOptions> perguntas;
    const QString arquivo = dir.path() + QStringLiteral("/impresso.pdf");
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        // The options are copied before the answer changes them, so the checks below see what the
        // component proposed.
        perguntas.push_back(o);
        // An output file sends the print to a PDF, so the test needs no real printer.
        o.outputFile = arquivo;
        return true;
    };
    ObservaProgresso progresso;
    danfe.ImprimirDANFE(nfe.get());
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0].printerName, QStringLiteral("Laser do balcão"));
    EXPECT_EQ(perguntas[0].copies, 2);
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
    EXPECT_EQ(progresso.mostrado, 1);
    // The window was shown once for the whole print; its label changes as the pages are generated.
    EXPECT_TRUE(progresso.textos.contains(QStringLiteral("Gerando página 3...")))
        << progresso.textos.join(u'|').toStdString();

    // Cancelled: nothing printed. Without the status: no progress.
    QFile::remove(arquivo);
    // False is the answer of a cancelled dialog. The file of the first print was removed just
    // before, so finding one now would mean that something was printed.
    TDFeReportFortes::DialogoImpressao = [](report::PrintOptions&) { return false; };
    danfe.ImprimirDANFE(nfe.get());
    EXPECT_FALSE(QFileInfo(arquivo).exists());

    danfe.MostraStatus = false;
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        o.outputFile = arquivo;
        return true;
    };
    danfe.ImprimirDANFE(nfe.get());
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
    // Still the count of the first print: neither the cancelled print nor the one without status
    // showed the window.
    EXPECT_EQ(progresso.mostrado, 1);
}

TEST(AjusteImpressao, WithoutTheDialogTheComponentsPrinterIsUsed) {
    auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
    TZxNFeDANFeRL danfe;
    danfe.MostraPreview = false;
    danfe.MostraStatus = false;
    danfe.Impressora = QStringLiteral("Impressora que não existe");
    RespostaDialogo resposta;
    int perguntas = 0;
    // Counts the question and cancels, so an unexpected dialog prints nothing and shows up in the
    // last check.
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions&) { return ++perguntas, false; };
    try {
        danfe.ImprimirDANFE(nfe.get());
        // Records the failure without leaving the test, so the count of dialogs is still checked.
        ADD_FAILURE() << "printed on a printer that does not exist";
    } catch (const std::exception& e) {
        // The error must carry the printer's name, which shows that the component's setting
        // reached the print.
        EXPECT_NE(std::string(e.what()).find("Impressora que não existe"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(perguntas, 0);
}

}  // namespace
}  // namespace zx::fiscal

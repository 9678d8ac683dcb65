#include "platform/report/preview_window.h"

#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "report_fixtures.h"

#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::report {
namespace {

using testing::pdfText;
using testing::runTool;

QImage rasterPage(const QString& pdf, int page, const QString& prefix) {
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

TEST(PreviewWindow, ShowsThePagesAndSavesTheSamePdfAsDirectOutput) {
    QTemporaryDir dir;
    auto l = testing::makeListing(300, 5);
    PdfInfo info{QStringLiteral("Vendas"), QStringLiteral("Zentorix")};
    PreviewWindow w(l.job, info);
    w.show();
    ASSERT_EQ(w.pageCount(), 5);
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblpagina"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 5"));
    w.findChild<QPushButton*>(QStringLiteral("btnultima"))->click();
    EXPECT_EQ(label->text(), QStringLiteral("Página 5 de 5"));
    w.findChild<QPushButton*>(QStringLiteral("btnanterior"))->click();
    EXPECT_EQ(w.currentPage(), 4);
    w.findChild<QPushButton*>(QStringLiteral("btnproxima"))->click();
    w.findChild<QPushButton*>(QStringLiteral("btnproxima"))->click();
    EXPECT_EQ(w.currentPage(), 5);

    // The page on screen holds ink where the text is.
    const QImage shown = w.pageImage(1);
    int dark = 0;
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2) {
            dark += qGray(shown.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(dark, 500);

    const QString saved = dir.filePath(QStringLiteral("salvo.pdf"));
    w.askFileName = [&](QWidget*) { return saved; };
    QStringList errors;
    w.showError = [&](QWidget*, const QString& m) { errors << m; };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    EXPECT_TRUE(errors.isEmpty());

    const QString direct = dir.filePath(QStringLiteral("direto.pdf"));
    writePdf(l.job, direct, info);
    EXPECT_EQ(pdfText(saved), pdfText(direct));
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(rasterPage(saved, p, dir.filePath(QStringLiteral("s"))),
                  rasterPage(direct, p, dir.filePath(QStringLiteral("d"))));
    }
}

TEST(PreviewWindow, ErrorsOfTheButtonsAreShownNotThrown) {
    auto l = testing::makeListing(10, 1);
    PreviewWindow w(l.job);
    QStringList errors;
    w.showError = [&](QWidget*, const QString& m) { errors << m; };
    w.askFileName = [](QWidget*) { return QStringLiteral("/nao/existe/pasta/x.pdf"); };
    w.askPrinter = [](QWidget*) {
        return std::optional<PrintOptions>(PrintOptions{QStringLiteral("Sem Impressora")});
    };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    w.findChild<QPushButton*>(QStringLiteral("btnimprimir"))->click();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")));
    EXPECT_EQ(errors[1], QStringLiteral("Impressora Sem Impressora não encontrada"));

    // Cancelled dialogs do nothing.
    w.askFileName = [](QWidget*) { return QString(); };
    w.askPrinter = [](QWidget*) { return std::optional<PrintOptions>(); };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    w.findChild<QPushButton*>(QStringLiteral("btnimprimir"))->click();
    EXPECT_EQ(errors.size(), 2);
}

// A long report without a page count: the window shows its first page while the rest is laid
// out, and reports the pages as they come; the pages and the PDF saved are the whole job.
TEST(PreviewWindow, ShowsTheFirstPageWhileTheRestIsLaidOut) {
    auto l = testing::makeListing(100000, 40);
    const int paginas = render(l.job, nullptr).pageCount;
    ASSERT_GT(paginas, 100);
    PreviewWindow w(l.job);
    EXPECT_FALSE(w.layoutFinished());
    EXPECT_EQ(w.pagesLaidOut(), 1);
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblpagina"));
    struct Visto {
        int paginas;
        bool terminado;
        bool visivel;
        int atual;
        QString rotulo;
        bool tinta;  // the shown page has ink
    };
    std::vector<Visto> vistos;
    QEventLoop fim;
    w.pagesLaidOutChanged = [&](int n, bool terminado) {
        if (vistos.empty()) {
            // The page on screen, as the window paints it, while the others are still coming.
            const QImage tela = w.findChild<QWidget*>(QStringLiteral("pagina"))->grab().toImage();
            int escuros = 0;
            for (int y = 0; y < tela.height(); y += 2) {
                for (int x = 0; x < tela.width(); x += 2) {
                    escuros += qGray(tela.pixel(x, y)) < 128;
                }
            }
            vistos.push_back({n, terminado, w.isVisible(), w.currentPage(), label->text(), escuros > 500});
        } else {
            vistos.push_back({n, terminado, w.isVisible(), w.currentPage(), label->text(), false});
        }
        if (terminado) {
            fim.quit();
        }
    };
    w.show();
    fim.exec();
    ASSERT_GE(vistos.size(), 2u);
    const Visto& primeiro = vistos.front();
    EXPECT_FALSE(primeiro.terminado);
    EXPECT_TRUE(primeiro.visivel);
    EXPECT_EQ(primeiro.atual, 1);
    EXPECT_TRUE(primeiro.tinta);
    EXPECT_EQ(primeiro.rotulo, QStringLiteral("Página 1 de %1 (preparando...)").arg(primeiro.paginas));
    EXPECT_LT(primeiro.paginas, paginas);
    // One page more each time, page 1 on screen throughout, then the whole job.
    for (std::size_t i = 1; i < vistos.size(); ++i) {
        EXPECT_EQ(vistos[i].paginas, vistos[i - 1].paginas + 1) << i;
        EXPECT_EQ(vistos[i].atual, 1);
    }
    EXPECT_TRUE(vistos.back().terminado);
    EXPECT_EQ(vistos.back().paginas, paginas);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de %1").arg(paginas));
    EXPECT_EQ(w.pageCount(), paginas);
}

// Saving while the pages are still coming waits for the whole job and writes all of it.
TEST(PreviewWindow, SavingWhileLayingOutWritesTheWholeJob) {
    QTemporaryDir dir;
    auto l = testing::makeListing(3000, 4);
    const int paginas = render(l.job, nullptr).pageCount;
    PreviewWindow w(l.job);
    w.show();
    ASSERT_FALSE(w.layoutFinished());
    const QString salvo = dir.filePath(QStringLiteral("salvo.pdf"));
    w.askFileName = [&](QWidget*) { return salvo; };
    w.findChild<QPushButton*>(QStringLiteral("btnsalvar"))->click();
    EXPECT_TRUE(w.layoutFinished());
    EXPECT_EQ(w.pagesLaidOut(), paginas);
    EXPECT_EQ(testing::pdfInfo(salvo, QStringLiteral("Pages")), QString::number(paginas));
    EXPECT_TRUE(pdfText(salvo, paginas).contains(QStringLiteral("G.E.R.A.L.")));
}

TEST(PreviewWindow, AnEmptyReportOpensNoWindow) {
    auto l = testing::makeListing(0, 1);
    EXPECT_THROW(PreviewWindow w(l.job), EmptyReport);
}

}  // namespace
}  // namespace zx::report

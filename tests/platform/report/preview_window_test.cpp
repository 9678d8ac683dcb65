#include "platform/report/preview_window.h"

#include "platform/report/error.h"
#include "report_fixtures.h"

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

TEST(PreviewWindow, AnEmptyReportOpensNoWindow) {
    auto l = testing::makeListing(0, 1);
    EXPECT_THROW(PreviewWindow w(l.job), EmptyReport);
}

}  // namespace
}  // namespace zx::report

/*
 * Checks printJob from both ends: the error raised for a printer name that cannot be found, and
 * the PDF produced when the options name an output file.
 */
#include "platform/report/printer_output.h"

#include "platform/report/error.h"
#include "report_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::report {
namespace {

TEST(PrinterOutput, AnUnknownPrinterIsReportedByName) {
    auto l = testing::makeListing(10, 2);
    try {
        printJob(l.job, {QStringLiteral("Impressora Que Nao Existe")});
        FAIL() << "printed to a printer that does not exist";
    } catch (const Error& e) {
        // The printer's own name starts with "Impressora", so the word stands twice in the
        // message.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Impressora Impressora Que Nao Existe não encontrada"));
    }
}

TEST(PrinterOutput, PrintingToFileLaysOutThePagesAsThePdf) {
    QTemporaryDir dir;
    auto l = testing::makeListing(200, 4);
    PrintOptions o;
    o.outputFile = dir.filePath(QStringLiteral("impresso.pdf"));
    printJob(l.job, o);
    EXPECT_EQ(testing::pdfInfo(o.outputFile, QStringLiteral("Pages")), QStringLiteral("3"));
    // Page 3 is the last one, so it carries the grand total along with the page header.
    const QString last = testing::pdfText(o.outputFile, 3);
    EXPECT_TRUE(last.contains(QStringLiteral("G.E.R.A.L. ==>"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Página..:")));
}

}  // namespace
}  // namespace zx::report

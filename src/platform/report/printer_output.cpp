/*
 * Prints a job on a system printer, or into a PDF file when one is named. printJob sets up the
 * QPrinter completely, then hands render a canvas on it; the first beginPage starts the print and
 * the later ones add pages to it. finish ends the painter, which closes the print job.
 */
#include "platform/report/printer_output.h"

#include "platform/report/engine.h"
#include "platform/report/pdf_compression.h"
#include "platform/report/error.h"
#include "platform/report/report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zx::report {
namespace {

// The sides are used as given: with Portrait fixed, Qt does not swap them, so a 297 x 210 page
// stays wide.
QPageLayout printerPageLayout(double widthMm, double heightMm) {
    return QPageLayout(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(),
                                 QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

class PrinterCanvas : public Canvas {
public:
    explicit PrinterCanvas(QPrinter& printer) : printer_(printer) {}

    QPainter* beginPage(double widthMm, double heightMm) override {
        // Set before the page opens, because pages of one job may differ in size and an open page
        // keeps its own.
        printer_.setPageLayout(printerPageLayout(widthMm, heightMm));
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_)) {
                throw Error(QStringLiteral("Não foi possível iniciar a impressão em %1")
                                .arg(printer_.printerName()));
            }
        } else if (!printer_.newPage()) {
            throw Error(
                QStringLiteral("A impressora %1 recusou a página").arg(printer_.printerName()));
        }
        // One painter serves the whole print and keeps its transform over newPage().
        painter_.resetTransform();
        setDesignScale(painter_);
        return &painter_;
    }

    void finish() override {
        if (painter_.isActive()) {
            painter_.end();
        }
    }

private:
    QPrinter& printer_;
    QPainter painter_;
};

}  // namespace

QStringList printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

void printJob(const Job& job, const PrintOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    if (!options.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFile);
    } else {
        QString name = options.printerName;
        if (name.isEmpty()) {
            name = defaultPrinterName();
        }
        // A name that is not installed is refused here, and an empty one at this point means that
        // the system has no default printer either.
        if (name.isEmpty() || !printerNames().contains(name)) {
            throw Error(name.isEmpty() ? QStringLiteral("Nenhuma impressora instalada")
                                       : QStringLiteral("Impressora %1 não encontrada").arg(name));
        }
        printer.setPrinterName(name);
    }
    printer.setFullPage(true);
    // A count of 0 or less prints one copy.
    printer.setCopyCount(std::max(1, options.copies));
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(options.documentName.isEmpty() && !job.reports.empty()
                           ? job.reports.front()->title
                           : options.documentName);
    // The print system takes a PDF from Qt too.
    const FastPdfCompression fast;
    PrinterCanvas canvas(printer);
    render(job, &canvas);
}

}  // namespace zx::report

#pragma once

#include <QString>
#include <QStringList>

namespace zx::report {

struct Job;

struct PrintOptions {
    // Empty: the system's default printer.
    QString printerName;
    int copies = 1;
    QString documentName{};
    // Print to this PDF file instead of a printer (the "print to file" choice).
    QString outputFile{};
};

QStringList printerNames();
// The printer a job goes to when it names none; empty when the system has none.
QString defaultPrinterName();

// Prints the job on the printer named in the options, one-sided, as one print job. Throws
// Error when the printer does not exist or refuses the job.
void printJob(const Job& job, const PrintOptions& options);

}  // namespace zx::report

#pragma once

#include <QDateTime>
#include <QString>

namespace zx::report {

struct Job;

// The document information of a PDF file.
struct PdfInfo {
    QString title;
    QString creator;
    QString author{};
    QString subject{};
    QString keywords{};
    // Unset: the job's clock (or the current time when the job has none).
    QDateTime creationDate{};
};

// Writes the job as a PDF file with its fonts embedded. The file appears only when complete:
// a failure leaves no file (nor a previous file of that name changed). Throws Error (or
// EmptyReport) with the user's message.
void writePdf(const Job& job, const QString& path, const PdfInfo& info = {});

}  // namespace zx::report

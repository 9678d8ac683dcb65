#pragma once

#include <QByteArray>
#include <QString>

namespace zx::report {

struct Job;

// Draft printing on dot-matrix printers: the report's texts placed on a character grid and
// sent as the printer's own bytes (ESC/P). Lines, boxes, images and barcodes are left out.
struct TextModeOptions {
    int charsPerInch = 10;  // 10, 12, or 17 (condensed)
    int linesPerInch = 6;   // 6 or 8
    bool formFeed = true;   // false on continuous paper cut by hand: pages simply follow
};

QByteArray textModeBytes(const Job& job, const TextModeOptions& options = {});

// Sends the bytes to a file or device (a port such as /dev/usb/lp0) or, when `queue` is set,
// to that print queue as a raw job. Throws Error when the target refuses them.
struct TextModeTarget {
    QString path{};
    QString queue{};
};
void printTextMode(const Job& job, const TextModeTarget& target,
                   const TextModeOptions& options = {});
// The same for bytes written by a caller of its own (templates with their control codes).
void sendTextMode(const QByteArray& bytes, const TextModeTarget& target);
// A text as the text-mode printers get it: plain ASCII, accents dropped.
QByteArray textModeText(const QString& text);

}  // namespace zx::report

/*
 * Renders a job to PDF in a temporary file beside the target, then renames it. The canvas lets the
 * writer produce the pages, and render() must have finished it before the document information is
 * appended, because that step reads the writer's trailer back from the end of the file. A failure
 * while rendering or appending closes and removes the temporary file and passes the exception on.
 */
#include "platform/report/pdf_output.h"

#include "platform/report/engine.h"
#include "platform/report/pdf_compression.h"
#include "platform/report/error.h"
#include "platform/report/report.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <memory>

namespace zx::report {
namespace {

// Portrait takes width and height as given, even when the page is wider than tall, and ExactMatch
// keeps a near-standard size from being snapped to the standard one.
QPageLayout pageLayout(double widthMm, double heightMm) {
    return QPageLayout(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Holds the device and the PdfInfo without owning them, so both must outlive the canvas.
class PdfCanvas : public Canvas {
public:
    PdfCanvas(QIODevice* device, const PdfInfo& info) : device_(device), info_(info) {}

    QPainter* beginPage(double widthMm, double heightMm) override {
        if (!writer_) {
            writer_ = std::make_unique<QPdfWriter>(device_);
            writer_->setTitle(info_.title);
            writer_->setCreator(info_.creator);
            // The first page takes its size from the layout in force when painting begins, so this
            // comes before begin().
            writer_->setPageLayout(pageLayout(widthMm, heightMm));
            if (!painter_.begin(writer_.get())) {
                throw Error(QStringLiteral("Não foi possível iniciar o arquivo PDF"));
            }
        } else {
            // A new layout applies from the next page on, so it is set before newPage(); pages of
            // one job may differ in size.
            writer_->setPageLayout(pageLayout(widthMm, heightMm));
            writer_->newPage();
        }
        // One painter serves the whole document, so the transform left by the previous page is
        // cleared before scaling.
        painter_.resetTransform();
        setDesignScale(painter_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        return &painter_;
    }

    void finish() override {
        // Without a started page the painter was never begun and there is nothing to end.
        if (painter_.isActive()) {
            painter_.end();
        }
    }

private:
    QIODevice* device_;
    const PdfInfo& info_;
    std::unique_ptr<QPdfWriter> writer_;
    // Declared after the writer so that it is destroyed first: when rendering throws, a painter
    // still active ends while its device exists.
    QPainter painter_;
};

// Writes a hexadecimal string of UTF-16 units behind a byte order mark, which needs no escaping of
// parentheses or accents: "Aã" gives <FEFF004100E3>.
QByteArray pdfText(const QString& text) {
    QByteArray out = "<FEFF";
    for (QChar c : text) {
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return out + '>';
}

QByteArray pdfDate(const QDateTime& when) {
    QByteArray out = "(D:" + when.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    const int offset = when.offsetFromUtc();
    if (offset == 0) {
        out += 'Z';
    } else {
        // The sign is written apart from the magnitude: an offset of -10800 seconds gives m = 180
        // and the suffix -03'00'.
        const int m = std::abs(offset) / 60;
        out += (offset < 0 ? '-' : '+') + QByteArray::number(m / 60).rightJustified(2, '0') + '\'' +
               QByteArray::number(m % 60).rightJustified(2, '0') + '\'';
    }
    return out + ')';
}

// The writer sets only the title and creator; the rest of the document information goes in
// as an incremental update (a new information object and a cross-reference section that
// points back to the writer's), which every reader follows.
void appendInformation(QFile& file, const PdfInfo& info, const QDateTime& created) {
    const qint64 size = file.size();
    // The trailer stands at the end, so the last 4096 bytes are searched instead of the whole
    // file.
    file.seek(std::max<qint64>(0, size - 4096));
    const QByteArray tail = file.readAll();
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    const qsizetype startAt = tail.lastIndexOf("startxref");
    // The second test also catches a missing "startxref", whose index is then -1.
    if (trailerAt < 0 || startAt < trailerAt) {
        throw Error(QStringLiteral("Arquivo PDF incompleto"));
    }
    const QByteArray trailer = tail.mid(trailerAt, startAt - trailerAt);
    // The number after "startxref" (9 characters) is the offset of the writer's cross-reference
    // table, which the new trailer names as /Prev.
    const QByteArray prevXref = tail.mid(startAt + 9).trimmed().split('\n').value(0).trimmed();
    const auto sizeMatch =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(trailer));
    const auto rootMatch = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"))
                               .match(QString::fromLatin1(trailer));
    const auto idMatch = QRegularExpression(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])"))
                             .match(QString::fromLatin1(trailer));
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch()) {
        throw Error(QStringLiteral("Arquivo PDF incompleto"));
    }
    // /Size is one more than the highest object number, so it is the next free one: with /Size 42
    // the new object is 42 and the new trailer says 43.
    const int object = sizeMatch.captured(1).toInt();

    QByteArray body = "\n";
    // Offsets count from the start of the file: after 1000 existing bytes and the line break, the
    // object begins at 1001.
    const qint64 objectAt = size + body.size();
    body += QByteArray::number(object) + " 0 obj\n<<\n";
    auto entry = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) {
            body += QByteArray("/") + key + ' ' + pdfText(value) + '\n';
        }
    };
    // The new object replaces the writer's information as a whole, so title and creator are
    // written again; empty values are left out.
    entry("Title", info.title);
    entry("Author", info.author);
    entry("Subject", info.subject);
    entry("Keywords", info.keywords);
    entry("Creator", info.creator);
    entry("Producer", QStringLiteral("Zentorix"));
    body += "/CreationDate " + pdfDate(created) + '\n';
    body += ">>\nendobj\n";
    const qint64 xrefAt = size + body.size();
    // A cross-reference entry must be exactly 20 bytes, hence the ten-digit offset and the space
    // before the line break.
    body += "xref\n" + QByteArray::number(object) + " 1\n" +
            QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    body += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
            rootMatch.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) +
            " 0 R\n/Prev " + prevXref + '\n';
    if (idMatch.hasMatch()) {
        body += "/ID " + idMatch.captured(1).toLatin1() + '\n';
    }
    body += ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    file.seek(size);
    if (file.write(body) != body.size()) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF"));
    }
}

}  // namespace

void writePdf(const Job& job, const QString& path, const PdfInfo& info) {
    if (path.trimmed().isEmpty()) {
        throw Error(QStringLiteral("Arquivo PDF não informado"));
    }
    const QString partPath = path + QStringLiteral(".part");
    QFile file(partPath);
    // Opened for reading too, since appendInformation() reads the trailer back; Truncate clears
    // what an interrupted run left.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                        .arg(path, file.errorString()));
    }
    try {
        const FastPdfCompression fast;
        PdfCanvas canvas(&file, info);
        render(job, &canvas);
        QDateTime created = info.creationDate;
        if (!created.isValid()) {
            created = job.clock ? job.clock() : QDateTime::currentDateTime();
        }
        appendInformation(file, info, created);
        // Forces buffered bytes out here, so that a full disk is reported while the temporary file
        // can still be discarded.
        if (!file.flush()) {
            throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                            .arg(path, file.errorString()));
        }
        file.close();
    } catch (...) {
        // The canvas is already destroyed at this point, so nothing writes to the file any more;
        // the bare throw keeps the exception's type, such as EmptyReport.
        file.close();
        file.remove();
        throw;
    }
    QFile::remove(path);
    if (!QFile::rename(partPath, path)) {
        QFile::remove(partPath);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1").arg(path));
    }
}

}  // namespace zx::report

/*
 * Renders a report job as a byte stream for a character printer and delivers it to a file, a
 * device or a print queue. textModeBytes() checks the pitches, then hands the engine a canvas that
 * turns each text's rectangle into a row and column on a grid of byte lines. The grid goes to the
 * output when the next page begins or the report finishes, so texts may arrive in any order within
 * a page. Sending starts only after rendering has succeeded.
 */
#include "platform/report/text_mode.h"

#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "platform/report/report.h"

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace zx::report {
namespace {

constexpr char kEsc = 0x1B;

// Printers differ in their code pages; plain ASCII prints the same on all of them. The
// compatibility form also gives the ordinal signs their letters ("Nº" prints "No").
QByteArray toAscii(const QString& text) {
    QByteArray out;
    // KD splits an accented letter into its base and its marks: "ã" becomes "a" plus a combining
    // tilde, which is skipped below. Some characters expand, so the byte count can differ from the
    // text's length.
    for (QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        out += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    }
    return out;
}

class TextCanvas : public Canvas {
public:
    explicit TextCanvas(const TextModeOptions& o)
        : options_(o),
          colWidth_(kDesignDpi / o.charsPerInch),
          rowHeight_(kDesignDpi / o.linesPerInch) {
        // ESC @ resets the printer, so it must come before the pitch and spacing codes, which it
        // would undo.
        out_ += kEsc;
        out_ += '@';
        if (o.charsPerInch == 12) {
            out_ += QByteArray() + kEsc + 'M';
        } else {
            out_ += QByteArray() + kEsc + 'P';
        }
        // Condensed print builds on the 10-pitch chosen just above; SI (0x0F) then narrows it.
        if (o.charsPerInch == 17) {
            out_ += '\x0F';
        }
        out_ += QByteArray() + kEsc + (o.linesPerInch == 8 ? '0' : '2');
    }

    QPainter* beginPage(double, double) override {
        flushPage();
        started_ = true;
        return nullptr;
    }
    bool textOnly() const override { return true; }

    void text(const QRectF& rect, int alignment, const QString& text) override {
        const QStringList lines = text.split(u'\n');
        int row = static_cast<int>(std::lround(rect.top() / rowHeight_));
        for (const QString& line : lines) {
            const QByteArray bytes = toAscii(line);
            int col = static_cast<int>(std::lround(rect.left() / colWidth_));
            if (alignment & Qt::AlignRight) {
                // Uses the converted byte count, not the text's length. With the right edge at
                // column 40 and 6 bytes, the text takes columns 34 to 39.
                col = static_cast<int>(std::lround(rect.right() / colWidth_)) - bytes.size();
            } else if (alignment & Qt::AlignHCenter) {
                col = static_cast<int>(
                    std::lround(rect.center().x() / colWidth_ - bytes.size() / 2.0));
            }
            // A text wider than its place can get a negative start; it is moved to column 0
            // instead of being cut.
            put(row++, std::max(0, col), bytes);
        }
    }

    void finish() override {
        flushPage();
        // DC2 (0x12) ends condensed print, which would otherwise stay on for whatever is printed
        // next.
        if (options_.charsPerInch == 17) {
            out_ += '\x12';
        }
    }

    QByteArray bytes() const { return out_; }

private:
    void put(int row, int col, const QByteArray& bytes) {
        if (row < 0) {
            return;
        }
        if (static_cast<std::size_t>(row) >= grid_.size()) {
            grid_.resize(static_cast<std::size_t>(row) + 1);
        }
        QByteArray& line = grid_[static_cast<std::size_t>(row)];
        // Pads up to the end of the new text, so replace() overwrites cell for cell. A 3-byte line
        // receiving 4 bytes at column 10 first gets 11 spaces. Where texts overlap, the later one
        // wins.
        if (line.size() < col + bytes.size()) {
            line.append(col + bytes.size() - line.size(), ' ');
        }
        line.replace(col, bytes.size(), bytes);
    }

    void flushPage() {
        // Tells a page without texts, which still gets its form feed, from no page at all.
        if (!started_) {
            return;
        }
        for (QByteArray& line : grid_) {
            while (line.endsWith(' ')) {
                line.chop(1);
            }
            out_ += line + "\r\n";
        }
        if (options_.formFeed) {
            out_ += '\x0C';
        }
        grid_.clear();
        started_ = false;
    }

    TextModeOptions options_;
    double colWidth_;
    double rowHeight_;
    std::vector<QByteArray> grid_;
    QByteArray out_;
    bool started_ = false;
};

}  // namespace

QByteArray textModeBytes(const Job& job, const TextModeOptions& options) {
    // Other pitches have no printer code in TextCanvas, and the grid would not match the printed
    // width. This also keeps zero out of the constructor's divisions.
    if (options.charsPerInch != 10 && options.charsPerInch != 12 && options.charsPerInch != 17) {
        throw Error(
            QStringLiteral("Caracteres por polegada inválido: %1").arg(options.charsPerInch));
    }
    if (options.linesPerInch != 6 && options.linesPerInch != 8) {
        throw Error(QStringLiteral("Linhas por polegada inválido: %1").arg(options.linesPerInch));
    }
    TextCanvas canvas(options);
    render(job, &canvas);
    return canvas.bytes();
}

void printTextMode(const Job& job, const TextModeTarget& target, const TextModeOptions& options) {
    sendTextMode(textModeBytes(job, options), target);
}

QByteArray textModeText(const QString& text) {
    return toAscii(text);
}

void sendTextMode(const QByteArray& bytes, const TextModeTarget& target) {
    // A queue takes precedence; the path is then ignored.
    if (!target.queue.isEmpty()) {
        // The queue name goes to lp as one argument; it may not pass for an option.
        static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
        if (!valid.match(target.queue).hasMatch()) {
            throw Error(QStringLiteral("Fila de impressão inválida: %1").arg(target.queue));
        }
        QProcess lp;
        lp.start(QStringLiteral("lp"),
                 {QStringLiteral("-d"), target.queue, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(10000)) {
            throw Error(QStringLiteral("Não foi possível imprimir na fila %1").arg(target.queue));
        }
        lp.write(bytes);
        // lp reads the job from its standard input and needs the end of input to know that it is
        // complete.
        lp.closeWriteChannel();
        if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit ||
            lp.exitCode() != 0) {
            throw Error(QStringLiteral("Não foi possível imprimir na fila %1: %2")
                            .arg(target.queue,
                                 QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
        }
        return;
    }
    QFile out(target.path);
    // write() may only fill QFile's buffer, so a full disk may not show until flush(). Opening
    // with WriteOnly truncates an existing file.
    if (target.path.isEmpty() || !out.open(QIODevice::WriteOnly) ||
        out.write(bytes) != bytes.size() || !out.flush()) {
        throw Error(QStringLiteral("Não foi possível imprimir em %1: %2")
                        .arg(target.path, out.errorString()));
    }
}

}  // namespace zx::report

/*
 * Checks the text-mode output as raw bytes: printer commands at both ends, form feeds between
 * pages, and texts placed by column. The layout tests use textModeBytes directly; the last one
 * compares it with what printTextMode leaves in a file.
 */
#include "platform/report/text_mode.h"

#include "platform/report/error.h"
#include "report_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::report {
namespace {

QStringList pageLines(const QByteArray& page) {
    QStringList lines;
    // Lines end in CR LF, so splitting at LF leaves a CR that would add one to each line's length.
    for (const QByteArray& l : page.split('\n')) {
        lines << QString::fromLatin1(l).remove(u'\r');
    }
    return lines;
}

TEST(TextMode, PlacesTheTextsOnTheCharacterGridWithPrinterCommands) {
    auto l = testing::makeListing(120, 2);
    TextModeOptions o;
    o.linesPerInch = 8;  // 12 px rows: no two 13 px bands share a line
    const QByteArray bytes = textModeBytes(l.job, o);
    // The literal is broken before "0" because a hex escape takes every hex digit that follows;
    // "\x1B0" would be a single character.
    ASSERT_TRUE(
        bytes.startsWith("\x1B@\x1BP\x1B"
                         "0"));
    // Skips the six setup bytes: ESC @, ESC P and ESC 0, two each.
    const QList<QByteArray> pages = bytes.mid(6).split('\x0C');
    ASSERT_EQ(pages.size(), 3);  // two pages, each ended by a form feed
    EXPECT_TRUE(pages[2].isEmpty());

    const QStringList first = pageLines(pages[0]);
    EXPECT_TRUE(first.join(u'\n').contains(QStringLiteral("Relatorio de Vendas por Cliente")));
    EXPECT_TRUE(first.join(u'\n').contains(QStringLiteral("Pagina..: 1")));
    EXPECT_TRUE(first.join(u'\n').contains(QStringLiteral("Opcoes de Filtro ==>")));
    // At 10 characters per inch the rows start after the 10 mm margin (column 4) and the
    // right-aligned values end at the right margin, 200 mm from the paper's edge (column 79).
    int values = 0;
    for (const QString& line : first) {
        if (line.trimmed().startsWith(QStringLiteral("DOC-"))) {
            ++values;
            EXPECT_TRUE(line.startsWith(QStringLiteral("    DOC-"))) << line.toStdString();
            // An exact length also shows that no blanks trail the value.
            EXPECT_EQ(line.size(), 79) << line.toStdString();
        }
    }
    // Guards against the loop passing because no line matched.
    EXPECT_GT(values, 50);
    const QString second = pageLines(pages[1]).join(u'\n');
    EXPECT_TRUE(second.contains(QStringLiteral("Pagina..: 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("G.E.R.A.L. ==>")));
}

TEST(TextMode, CondensedPrintIsSwitchedOnAndOff) {
    auto l = testing::makeListing(5, 1);
    TextModeOptions o;
    o.charsPerInch = 17;
    o.formFeed = false;
    const QByteArray bytes = textModeBytes(l.job, o);
    EXPECT_TRUE(
        bytes.startsWith("\x1B@\x1BP\x0F\x1B"
                         "2"));
    // DC2 ends condensed print after the last line, so the printer is not left in it.
    EXPECT_TRUE(bytes.endsWith("\r\n\x12"));
    EXPECT_FALSE(bytes.contains('\x0C'));
    // 11 characters per inch is refused with an error, not rounded to a nearby pitch.
    o.charsPerInch = 11;
    EXPECT_THROW(textModeBytes(l.job, o), Error);
}

TEST(TextMode, WritesToAFileAndRefusesBadTargets) {
    QTemporaryDir dir;
    auto l = testing::makeListing(5, 1);
    const QString file = dir.filePath(QStringLiteral("lpt.prn"));
    printTextMode(l.job, {file});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), textModeBytes(l.job));
    EXPECT_THROW(printTextMode(l.job, {dir.filePath(QStringLiteral("nao/existe.prn"))}), Error);
    // With no file given, the second field is the target; one that reads like a command option is
    // refused.
    EXPECT_THROW(printTextMode(l.job, {{}, QStringLiteral("-o evil")}), Error);
}

}  // namespace
}  // namespace zx::report

/*
 * Writes small reports to PDF in a temporary folder and reads the files back to see what came out.
 * Page text, size and document information are read through pdfText and pdfInfo, while the
 * compression and clipping tests cut the packed streams out of the file and inflate them with
 * zlib. Expected totals are worked out here from the row numbers, apart from the report engine.
 * The last tests make writePdf fail and look at what is left on disk.
 */
#include "platform/report/pdf_output.h"

#include "platform/report/error.h"
#include "platform/report/pdf_compression.h"
#include "platform/report/printer_output.h"
#include "platform/report/report.h"
#include "report_fixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <zlib.h>

namespace zx::report {
namespace {

using testing::makeListing;
using testing::pdfInfo;
using testing::pdfText;
using testing::runTool;

// Each test gets a folder of its own, which QTemporaryDir deletes with the fixture, so file names
// may repeat between tests.
class PdfOutput : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Sum of the fixture's values per customer, formatted as the report prints it.
std::map<int, double> expectedTotals(int rows, int groups) {
    std::map<int, double> totals;
    // Rounds up so that no row falls past the last group: 1000 rows in 20 groups give 50 each, and
    // rows 0 to 49 go to customer 1.
    const int perGroup = (rows + groups - 1) / groups;
    for (int i = 0; i < rows; ++i) {
        // Row 0 is worth 1.51 and row 49 is worth 2.00, so customer 1 adds up to 87.75 in the
        // 1000-row listing. This must stay in step with the values makeListing puts in its rows.
        totals[i / perGroup + 1] += 1.5 + (i + 1) / 100.0;
    }
    return totals;
}

// Builds the expected text without formatNumber, so a mistake there cannot hide itself. Takes
// values of zero or more, since a minus sign would be counted as a digit when grouping.
QString brazilian(double v) {
    QString s = QString::number(v, 'f', 2);
    s.replace(u'.', u',');
    const qsizetype comma = s.indexOf(u',');
    // Works leftwards from the comma, so an insertion never shifts a position still to come:
    // "1234567,89" takes a dot at 4, then at 1, giving "1.234.567,89". Stopping above 0 keeps
    // "123,45" from getting a leading dot.
    for (qsizetype i = comma - 3; i > 0; i -= 3) {
        s.insert(i, u'.');
    }
    return s;
}

TEST_F(PdfOutput, GroupedListingShowsEveryGroupItsTotalAndThePageNumbers) {
    auto l = makeListing(1000, 20);
    const QString file = path(QStringLiteral("vendas.pdf"));
    writePdf(l.job, file, {QStringLiteral("Vendas"), QStringLiteral("Zentorix")});

    EXPECT_EQ(pdfInfo(file, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    // Text that is no number becomes 0 here, which fails the count below instead of letting the
    // page loop pass without a round. The body comes to 13700 px, or 14.05 pages, hence a
    // fifteenth.
    const int pages = pdfInfo(file, QStringLiteral("Pages")).toInt();
    // 20 × (16 + 18) + 1000 × 13 + 20 px of body in 974.9 px per page, the first page less
    // the filter band.
    EXPECT_EQ(pages, 15);

    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString text = pdfText(file, p);
        // The line break after the number keeps page 1 from matching page 10 and the like.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página..:\\s+%1\\n").arg(p))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Data..:\\s+09/03/2024"))));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Hora..:\\s+14:05:30"))));
        EXPECT_TRUE(text.contains(QStringLiteral("Relatório de Vendas por Cliente")));
        EXPECT_TRUE(text.contains(QStringLiteral("Documento")));
        // The filter band opens the report only, its memo grown to its two lines.
        EXPECT_EQ(text.contains(QRegularExpression(
                      QStringLiteral("Opções de Filtro ==>\\s+Data ==>\\n\\s+Cliente ==>\\n"))),
                  p == 1);
    }

    const QString all = pdfText(file);
    double grand = 0;
    for (const auto& [customer, total] : expectedTotals(1000, 20)) {
        SCOPED_TRACE(customer);
        const QString name = QStringLiteral("Cliente %1").arg(customer, 3, 10, QChar(u'0'));
        // The colon sets the group header apart from the total line, which names the customer too.
        // A count of one also means that the header is not repeated when a group runs on to
        // another page.
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cliente:\\s+%1\\n").arg(name))), 1);
        // The amount is escaped because its grouping dot would otherwise match any character.
        EXPECT_TRUE(all.contains(
            QRegularExpression(QStringLiteral("Total do Cliente\\s+%1\\s+%2\\n")
                                   .arg(name, QRegularExpression::escape(brazilian(total))))));
        grand += total;
    }
    EXPECT_TRUE(all.contains(QRegularExpression(
        QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+%1\\n")
            .arg(QRegularExpression::escape(brazilian(grand))))))
        << all.right(400).toStdString();
    // Every row printed once, none lost at a page break.
    for (int i = 1; i <= 1000; ++i) {
        // The number is padded to six digits, as in "DOC-000001 ". ASSERT stops at the first bad
        // row, where EXPECT could report a thousand.
        ASSERT_EQ(all.count(QStringLiteral("DOC-%1 ").arg(i, 6, 10, QChar(u'0'))), 1) << i;
    }
}

// The packed streams of a PDF file as they stand in it.
std::vector<QByteArray> packedStreams(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    std::vector<QByteArray> out;
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        // The filter name stands in the dictionary ahead of its stream, so the next "stream" line
        // opens the data; 7 is the length of that keyword with its line feed.
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray data = pdf.mid(start, end - start);
        // The line feed before "endstream" is not part of the data. Just one is dropped, since the
        // packed bytes may themselves end in that value, and a byte too many or too few would
        // upset the size comparison.
        if (data.endsWith('\n')) {
            data.chop(1);
        }
        out.push_back(data);
    }
    return out;
}

QByteArray unpacked(const QByteArray& packed) {
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    QByteArray out;
    char buffer[65536];
    // zlib declares its input pointer without const but does not write through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    int r = Z_OK;
    // Each round yields up to 64 KiB. The loop ends at the end of the stream or at an error;
    // cut-off input ends it too, because inflate stops returning Z_OK once it can make no
    // progress. The check after the loop tells these apart.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
    }
    EXPECT_EQ(r, Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

// Packed whole once `init` has readied the stream.
QByteArray packed(const QByteArray& data, const std::function<int(z_stream&)>& init) {
    z_stream z{};
    EXPECT_EQ(init(z), Z_OK);
    // The bound depends on the stream's settings, so init has to run first. With this much room a
    // single deflate call can finish, and the unused tail is cut off afterwards.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

// Packed by deflateInit at `level`, as Qt's writer asks (through this program's stand-in).
QByteArray packedAsAsked(const QByteArray& data, int level) {
    return packed(data, [level](z_stream& z) { return deflateInit(&z, level); });
}

// zlib's own packing at `level`, past the stand-in.
QByteArray packedByZlib(const QByteArray& data, int level) {
    return packed(data, [level](z_stream& z) {
        // These are the settings deflateInit uses by itself, so output from the two calls can be
        // compared byte for byte.
        return deflateInit2(&z, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    });
}

// Qt's writer packs every stream at zlib's default level; a report's are packed at the fastest
// one, while any other default-level packing stays zlib's default.
TEST_F(PdfOutput, PagesArePackedAtTheFastestLevelAndNothingElseIs) {
    auto l = makeListing(1000, 20);
    const QString file = path(QStringLiteral("rapido.pdf"));
    writePdf(l.job, file);
    const std::vector<QByteArray> streams = packedStreams(file);
    ASSERT_FALSE(streams.empty());
    QByteArray page;  // the largest page's operators, as written
    for (const QByteArray& s : streams) {
        const QByteArray u = unpacked(s);
        // The text operator " Tj" picks out page content from fonts and other streams. The
        // variable holds packed bytes, so sizes are compared after unpacking; while it is still
        // empty, a one-byte stream serves as the size to beat.
        if (u.contains(" Tj") && u.size() > unpacked(page.isEmpty() ? packedByZlib("x", 1) : page).size()) {
            page = s;
        }
    }
    ASSERT_FALSE(page.isEmpty());
    const QByteArray operators = unpacked(page);
    const QByteArray fastest = packedByZlib(operators, Z_BEST_SPEED);
    const QByteArray usual = packedByZlib(operators, Z_DEFAULT_COMPRESSION);
    // Were both levels to give the same size, the next check would prove nothing.
    ASSERT_NE(fastest.size(), usual.size());
    EXPECT_EQ(page.size(), fastest.size());

    // Runs after writePdf, so it also shows that writing a report leaves the default level as it
    // was.
    EXPECT_EQ(packedAsAsked(operators, Z_DEFAULT_COMPRESSION), usual);
    {
        // The faster level holds for the lifetime of this object, and only for requests at the
        // default level: an explicit 9 stays 9.
        const FastPdfCompression fast;
        EXPECT_EQ(packedAsAsked(operators, Z_DEFAULT_COMPRESSION), fastest);
        EXPECT_EQ(packedAsAsked(operators, 9), packedByZlib(operators, 9));
    }
    EXPECT_EQ(packedAsAsked(operators, Z_DEFAULT_COMPRESSION), usual);
}

// A figure set against the right edge of its box, whose whole-pixel box passes its advance,
// still goes out with the row's other texts in one glyph run and no clip, and reads as itself.
TEST_F(PdfOutput, RightAlignedFiguresNeedNoClip) {
    Report r;
    r.page = PageSetup::a4();
    Band& b = r.addBand(BandKind::Title, QStringLiteral("t"), 400);
    const Font fonts[] = {{QStringLiteral("Arial"), 6.75}, {QStringLiteral("Arial"), 7.5, true}};
    QStringList figures{QStringLiteral("Desconto ==>"), QStringLiteral("Número D-1")};
    for (int i = 0; i < 20; ++i) {
        // Gives 1, 8, 29 and so on up to 2528, so the figures run from one digit to four.
        figures << QString::number(i * i * 7 + 1);
    }
    for (qsizetype i = 0; i < figures.size(); ++i) {
        // Columns alternate with each element and fonts with each pair, so both fonts occur in
        // both columns. The last box ends at 337, within the band's height of 400.
        b.add(Element::label(QStringLiteral("f%1").arg(i), {10.0 + (i % 2) * 200, 10.0 + i * 15.0, 70, 12},
                             figures[i], fonts[(i / 2) % 2], Align::Right));
    }
    // The job refers to the report by pointer, so the report has to outlive both outputs.
    Job job{{&r}, testing::fixedClock};
    // Written as a PDF, and printed to a file.
    const QString written = path(QStringLiteral("algarismos.pdf"));
    writePdf(job, written);
    PrintOptions toFile;
    toFile.outputFile = path(QStringLiteral("impressos.pdf"));
    printJob(job, toFile);
    for (const QString& file : {written, toFile.outputFile}) {
        SCOPED_TRACE(file.toStdString());
        QByteArray operators;
        for (const QByteArray& s : packedStreams(file)) {
            const QByteArray u = unpacked(s);
            if (u.contains(" Tj")) {
                operators += u;
            }
        }
        // Without any operators the clip check below would pass on nothing.
        ASSERT_FALSE(operators.isEmpty());
        // In PDF, "W n" makes the current path the clip without painting it.
        EXPECT_FALSE(operators.contains("W n"));
        const QString text = pdfText(file);
        for (const QString& f : figures) {
            EXPECT_TRUE(text.contains(f)) << f.toStdString();
        }
    }
}

TEST_F(PdfOutput, EmbedsTheFontsAndSetsTheDocumentInformation) {
    auto l = makeListing(30, 3);
    const QString file = path(QStringLiteral("info.pdf"));
    PdfInfo info;
    info.title = QStringLiteral("DANFE - Nota fiscal nº 000.001.234");
    info.creator = QStringLiteral("Zentorix (Componente NF-e)");
    info.keywords = QStringLiteral("Número:000.001.234; Destinatário: José");
    info.author = QStringLiteral("Zentorix");
    writePdf(l.job, file, info);

    EXPECT_EQ(pdfInfo(file, QStringLiteral("Title")), info.title);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Creator")), info.creator);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Keywords")), info.keywords);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Author")), info.author);
    EXPECT_TRUE(pdfInfo(file, QStringLiteral("CreationDate")).contains(QStringLiteral("2024")));

    const QStringList fonts =
        runTool(QStringLiteral("pdffonts"), {file}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(fonts.size(), 2);
    bool regular = false;
    bool boldItalic = false;
    for (const QString& line : fonts) {
        SCOPED_TRACE(line.toStdString());
        const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
        // Counted from the right because the font type may contain spaces: the line ends with emb,
        // sub, uni and the two numbers of the object ID.
        EXPECT_EQ(cols.value(cols.size() - 5), QStringLiteral("yes"));  // emb
        // The trailing space leaves out names that go on with a style, such as the bold italic
        // one.
        regular = regular || line.contains(QStringLiteral("LiberationSans "));
        boldItalic = boldItalic || line.contains(QStringLiteral("LiberationSans-BoldItalic"));
    }
    EXPECT_TRUE(regular);
    EXPECT_TRUE(boldItalic);
}

TEST_F(PdfOutput, PageSizesAndOrientation) {
    // Sizes are in points, 72 to the inch: 75 mm is 212.6, shown as 213, and 297 mm is 841.9,
    // shown as 842. Only the start is compared, since the tool may add a paper name such as
    // "(A4)".
    struct Case {
        const char* name;
        PageSetup page;
        const char* size;
    } const cases[] = {
        {"A4 landscape",
         [] {
             auto p = PageSetup::a4();
             p.orientation = Orientation::Landscape;
             return p;
         }(),
         "842 x 595 pts"},
        {"A5", PageSetup::a5(), "420 x 595 pts"},
        {"Letter", PageSetup::letter(), "612 x 792 pts"},
        {"75 x 297 mm", PageSetup::custom(75, 297), "213 x 842 pts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = makeListing(10, 2);
        l.report->page = c.page;
        l.report->page.marginLeftMm = l.report->page.marginRightMm = 2;
        const QString file = path(QStringLiteral("page.pdf"));
        writePdf(l.job, file);
        EXPECT_TRUE(
            pdfInfo(file, QStringLiteral("Page size")).startsWith(QString::fromLatin1(c.size)));
    }
}

TEST_F(PdfOutput, EmptyDataWritesNoFileAndGivesTheEmptyResultMessage) {
    auto l = makeListing(0, 1);
    const QString file = path(QStringLiteral("vazio.pdf"));
    // Caught by hand because the message is checked as well as the type.
    try {
        writePdf(l.job, file);
        FAIL() << "an empty report was written";
    } catch (const EmptyReport& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não existem dados a serem exibidos no relatório. "
                                              "Verifique a sua seleção..."));
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));
}

TEST_F(PdfOutput, AFailureKeepsThePreviousFile) {
    const QString file = path(QStringLiteral("anterior.pdf"));
    {
        // The inner block closes the file, so its content is on disk before writePdf runs.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    auto l = makeListing(5, 1);
    // Interleaved 2 of 5 encodes digits only, so the letter makes this barcode impossible to draw.
    l.report->band(QStringLiteral("detalhe"))
        .add(Element::barcodeOf(QStringLiteral("barras"), {300, 0, 100, 12},
                                BarcodeKind::Interleaved2of5, QStringLiteral("12A4")));
    EXPECT_THROW(writePdf(l.job, file), Error);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("previous"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".part")));
}

// Covers a folder that does not exist, which must give an error rather than be created, and a name
// made only of spaces.
TEST_F(PdfOutput, UnwritableFolderIsReported) {
    auto l = makeListing(5, 1);
    EXPECT_THROW(writePdf(l.job, path(QStringLiteral("nao/existe/x.pdf"))), Error);
    EXPECT_THROW(writePdf(l.job, QStringLiteral("  ")), Error);
}

}  // namespace
}  // namespace zx::report

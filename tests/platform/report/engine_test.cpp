/*
 * Runs small reports through the layout engine and judges them by what comes out. Many tests write
 * a PDF and read it back as text, page information or pixels; others call render() without an
 * output and look at page counts or at what the band handlers saw. Reports point to their row
 * sources and jobs point to their reports without owning them, so each test keeps all of these
 * alive until the job has run. Expected positions are worked out in design pixels, 96 to the inch.
 * The text drawing tests compare the page with one that Qt draws by itself.
 */
#include "platform/report/engine.h"

#include "platform/report/error.h"
#include "platform/report/fonts.h"
#include "platform/report/pdf_output.h"
#include "report_fixtures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace zx::report {
namespace {

using testing::fixedClock;
using testing::makeListing;
using testing::pdfInfo;
using testing::pdfText;

// A plain list of `rows` lines of 20 px with "Pág. n/m" in the page footer.
struct Numbered {
    // The report keeps a plain pointer to these rows. Holding both on the heap keeps that pointer
    // good when the struct is moved, and declaring the rows first destroys them after the report.
    std::unique_ptr<MemoryRowSource> rows;
    std::unique_ptr<Report> report;
};

// The name starts every line, so that chained reports can be told apart: numbered("B", 2, false)
// prints "B linha 1" and "B linha 2". With zero rows the source is there but empty.
Numbered numbered(const QString& name, int rows, bool restart) {
    Numbered n;
    n.rows = std::make_unique<MemoryRowSource>(QStringList{QStringLiteral("LINHA")});
    for (int i = 1; i <= rows; ++i) {
        // The name is put in first and the number after it, so a name must hold no percent marker
        // of its own or the number would land there.
        n.rows->append({QStringLiteral("%1 linha %2").arg(name).arg(i)});
    }
    n.report = std::make_unique<Report>();
    Report& r = *n.report;
    r.source = n.rows.get();
    r.restartPageNumbers = restart;
    r.page = PageSetup::a5();
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 20);
    d.add(Element::dataField(QStringLiteral("linha"), {0, 0, 300, 16}, QStringLiteral("LINHA")));
    Band& f = r.addBand(BandKind::PageFooter, QStringLiteral("rodape"), 20);
    f.add(Element::label(QStringLiteral("lbl"), {0, 2, 60, 14}, QStringLiteral("Pág.")));
    // The total after the slash is known only once the whole job has been laid out, so this field
    // depends on the pass that runs before drawing.
    f.add(Element::systemField(QStringLiteral("pag"), {62, 2, 100, 14}, SystemField::PageOfPages));
    return n;
}

// Lines per A5 page: (210 - 20 mm) = 718.1 px, less the 20 px footer: 34 lines of 20 px.
constexpr int kLinesPerPage = 34;

class Engine : public ::testing::Test {
protected:
    // Writes the job into the fixture's temporary directory, which goes away with the fixture. A
    // second call with the same name overwrites the file, so tests that need two results at once
    // pass different names.
    QString pdf(const Job& job, const QString& name = QStringLiteral("r.pdf")) {
        const QString file = dir_.filePath(name);
        writePdf(job, file);
        return file;
    }
    // A page of `sizeMm` without margins drawn by Qt itself in design pixels, as qt.pdf.
    QString qtPage(const QSizeF& sizeMm, const std::function<void(QPainter&)>& draw) {
        const QString file = dir_.filePath(QStringLiteral("qt.pdf"));
        QPdfWriter w(file);
        // The exact match keeps Qt from replacing the size with a standard paper size close to it,
        // which would shift the comparison with the engine's page.
        w.setPageLayout(QPageLayout(
            QPageSize(sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter p(&w);
        // After this the callback can use the same coordinates as the elements of a band.
        setDesignScale(p);
        p.setRenderHint(QPainter::Antialiasing, false);
        draw(p);
        // Leaving the function ends the painter and then the writer, as p is declared after w, so
        // the PDF is complete when the caller opens it.
        return file;
    }
    // The page in grey at 200 dpi.
    QImage raster(const QString& file, const QString& prefix) {
        testing::runTool(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-gray"),
                          QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
                          dir_.filePath(prefix)});
        // An image that could not be read comes back null, which is why callers check for that
        // before they touch its pixels.
        return QImage(dir_.filePath(prefix + QStringLiteral(".png")));
    }
    // Pixels whose grey differs visibly.
    static int differing(const QImage& a, const QImage& e) {
        // Walks the size of the first image only, so callers must have checked that both are the
        // same size.
        int differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                // The comparison adds 1 or 0. A difference of 32 grey levels out of 255 still
                // passes and 33 counts, which leaves room for slight differences at the edges of
                // strokes.
                differ += std::abs(qGray(a.pixel(x, y)) - qGray(e.pixel(x, y))) > 32;
            }
        }
        return differ;
    }
    // Every word a reader takes out of the file, with its box.
    static QStringList words(const QString& file) {
        // The final dash sends the result to standard output, which runTool() returns.
        const QString boxes = testing::runTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        QStringList out;
        // The match takes in the whole tag with its box attributes, so comparing two of these
        // lists compares positions as well as characters.
        const QRegularExpression word(QStringLiteral("<word [^>]*>[^<]*</word>"));
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            out << it.next().captured(0);
        }
        return out;
    }
    QTemporaryDir dir_;
};

TEST_F(Engine, PageOfPagesOnAThreePageReport) {
    // 34 * 2 + 5 = 73 rows fill two pages and leave 5 on the third.
    auto n = numbered(QStringLiteral("A"), kLinesPerPage * 2 + 5, false);
    Job job{{n.report.get()}, fixedClock};
    const QString file = pdf(job);
    ASSERT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("3"));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QString text = pdfText(file, p);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pág\\.\\s+%1/3\n").arg(p))))
            << text.toStdString();
        // Gives 1, 35 and 69. The line end in the search below keeps "A linha 1" from matching "A
        // linha 10".
        const int firstLine = (p - 1) * kLinesPerPage + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("A linha %1\n").arg(firstLine)));
    }
    // The footer sits on the page's bottom margin even on the short last page: A5 is 595 pt
    // high, less 10 mm of margin and the 20 px band, the label 2 px into it.
    const QString boxes =
        testing::runTool(QStringLiteral("pdftotext"),
                         {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("3"),
                          QStringLiteral("-l"), QStringLiteral("3"), file, QStringLiteral("-")});
    // Takes the top edge of the footer's word, measured from the top of the page as pdftotext
    // reports it.
    const auto m =
        QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>Pág\\.<")).match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    // A design pixel is 0.75 pt, so this is 595 - 28.35 - 15 + 1.5 = 553.15 pt.
    const double expectedTop = 595.0 - 10 / 25.4 * 72 - 20 * 0.75 + 2 * 0.75;
    EXPECT_NEAR(m.captured(1).toDouble(), expectedTop, 2.5);
}

// A stub header and a tall footer on the first page only: later pages print neither and use
// their room for lines.
TEST_F(Engine, FirstPageOnlyBandsLeaveLaterPagesAndTheirRoom) {
    // 68 rows would fill exactly two pages, so the room lost on the first page shows as a third
    // one.
    auto n = numbered(QStringLiteral("A"), kLinesPerPage * 2, false);
    Report& r = *n.report;
    Band& stub = r.addBand(BandKind::PageHeader, QStringLiteral("canhoto"), 40);
    stub.add(Element::label(QStringLiteral("lbl"), {0, 2, 200, 14}, QStringLiteral("CANHOTO")));
    stub.firstPageOnly = true;
    Band& extra = r.addBand(BandKind::PageFooter, QStringLiteral("adicionais"), 100);
    extra.add(Element::label(QStringLiteral("lbl"), {0, 2, 200, 14}, QStringLiteral("ADICIONAIS")));
    extra.firstPageOnly = true;
    int footerCalls = 0;
    extra.beforePrint = [&footerCalls](Band&, Context&) { ++footerCalls; };
    Job job{{&r}, fixedClock};
    const QString file = pdf(job);
    // Page 1 loses 140 px (7 lines); page 2 has its full 34.
    const int onFirst = kLinesPerPage - 7;
    ASSERT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("3"));
    const QString p1 = pdfText(file, 1), p2 = pdfText(file, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("CANHOTO")));
    EXPECT_TRUE(p1.contains(QStringLiteral("ADICIONAIS")));
    EXPECT_TRUE(p1.contains(QStringLiteral("A linha %1\n").arg(onFirst)));
    // Together with the line above this pins the break: 27 is on the first page and 28 is not.
    EXPECT_FALSE(p1.contains(QStringLiteral("A linha %1\n").arg(onFirst + 1)));
    EXPECT_FALSE(p2.contains(QStringLiteral("CANHOTO")));
    EXPECT_FALSE(p2.contains(QStringLiteral("ADICIONAIS")));
    EXPECT_TRUE(p2.contains(QStringLiteral("A linha %1\n").arg(onFirst + kLinesPerPage)));
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("Pág\\.\\s+2/3\n"))));
    // Its handler runs once per pass (layout and drawing), on page 1 only.
    EXPECT_EQ(footerCalls, 2);
}

// A column header keeps with the first row under it: titles that leave room for the header
// but not for a row send both to the next page, and titles running over to a second page
// still come before it.
TEST_F(Engine, ColumnHeaderIsNeverLeftAtTheFootOfAPageWithoutARow) {
    struct Case {
        std::vector<double> titles;  // heights; the page holds 698 px above the footer
        int headerPage;
    };
    static const Case kCases[] = {
        {{658}, 2},       // 40 px left: the 30 px header fits, header and a 20 px row do not
        {{600}, 1},       // 98 px left: both fit
        {{400, 400}, 2},  // the second title goes to page 2, the header under it
    };
    for (const Case& c : kCases) {
        // Makes a number that names the case in a failure: 1658 for one title of 658 px, 2400 for
        // two titles that start with 400.
        SCOPED_TRACE(c.titles.size() * 1000 + static_cast<int>(c.titles.front()));
        auto n = numbered(QStringLiteral("A"), 3, false);
        Report& r = *n.report;
        int t = 0;
        for (double h : c.titles) {
            // Titles are numbered from 1, both in the band name and in the printed text, so their
            // order can be read from the page.
            Band& title = r.addBand(BandKind::Title, QStringLiteral("titulo%1").arg(++t), h);
            title.add(Element::label(QStringLiteral("lbl"), {0, 2, 200, 14},
                                     QStringLiteral("TITULO %1").arg(t)));
        }
        Band& header = r.addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 30);
        header.add(
            Element::label(QStringLiteral("lbl"), {0, 2, 200, 14}, QStringLiteral("COLUNAS")));
        std::vector<int> headerPages;
        header.beforePrint = [&](Band&, Context& ctx) {
            // Counts only the drawing pass. The layout pass runs the same handler earlier, and its
            // pages would mix with the final ones.
            if (!ctx.layoutPass()) {
                headerPages.push_back(ctx.pageNumber());
            }
        };
        const QString file = pdf(Job{{&r}, fixedClock});
        // The three rows fit under the header in each case, so its page is also the last. With a
        // title of 600 px, 98 - 30 = 68 px remain for 60 px of rows.
        ASSERT_EQ(pdfInfo(file, QStringLiteral("Pages")), QString::number(c.headerPage));
        // Its handler ran again for the page it moved to, and saw that page.
        ASSERT_FALSE(headerPages.empty());
        EXPECT_EQ(headerPages.back(), c.headerPage);
        if (c.headerPage > 1) {
            EXPECT_FALSE(pdfText(file, 1).contains(QStringLiteral("COLUNAS")));
        }
        const QString page = pdfText(file, c.headerPage);
        EXPECT_EQ(page.count(QStringLiteral("COLUNAS")), 1) << page.toStdString();
        const qsizetype lastTitle = page.indexOf(QStringLiteral("TITULO %1").arg(c.titles.size()));
        const qsizetype headerAt = page.indexOf(QStringLiteral("COLUNAS"));
        const qsizetype firstRow = page.indexOf(QStringLiteral("A linha 1\n"));
        // In the first case the only title stays on page 1 while the header moves to page 2, so
        // the search finds no title there and there is no order to check.
        if (lastTitle >= 0) {
            EXPECT_LT(lastTitle, headerAt);
        }
        EXPECT_LT(headerAt, firstRow);
        EXPECT_GE(firstRow, 0);
    }
}

// A group's header and column header keep with its first row too: when only they would fit
// at the foot of the page, all go to the next, and the column header is not printed twice.
TEST_F(Engine, GroupHeadersGoToTheNextPageWithTheirFirstRow) {
    struct Case {
        int firstGroupRows;
        int secondGroupPage;
    };
    // The page holds 698 px above the footer: the first group takes 40 px of headers and
    // 20 px a row; 30 rows leave 58 px, 28 rows leave 98.
    static const Case kCases[] = {{30, 2}, {28, 1}};
    // After 30 rows the second group's headers would fit in 58 px but leave only 18 for a row of
    // 20, so all of them move. After 28 rows, headers and row need 60 of the 98 px left.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.firstGroupRows);
        MemoryRowSource rows(QStringList{QStringLiteral("GRUPO"), QStringLiteral("LINHA")});
        // The second group always gets two rows. In the first case they are rows 31 and 32, both
        // under GRUPO 2.
        for (int i = 1; i <= c.firstGroupRows + 2; ++i) {
            const int g = i <= c.firstGroupRows ? 1 : 2;
            rows.append(
                {QStringLiteral("GRUPO %1").arg(g), QStringLiteral("G%1 linha %2").arg(g).arg(i)});
        }
        Report r;
        r.source = &rows;
        r.page = PageSetup::a5();
        // A change in the value of GRUPO from one row to the next ends the group, so rows of one
        // group must stand together in the source.
        Group& g = r.addGroup(QStringLiteral("grupo"), QStringLiteral("GRUPO"));
        r.addBand(BandKind::GroupHeader, QStringLiteral("cab"), 20, &g)
            .add(Element::dataField(QStringLiteral("g"), {0, 2, 200, 14}, QStringLiteral("GRUPO")));
        r.addBand(BandKind::GroupColumnHeader, QStringLiteral("colunas"), 20, &g)
            .add(Element::label(QStringLiteral("l"), {0, 2, 200, 14}, QStringLiteral("COLUNAS")));
        r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 20)
            .add(Element::dataField(QStringLiteral("d"), {0, 0, 300, 16}, QStringLiteral("LINHA")));
        // Left without elements on purpose of height alone: an empty band still takes its 20 px
        // from the page, which gives the 698 px counted on above.
        r.addBand(BandKind::PageFooter, QStringLiteral("rodape"), 20);
        const QString file = pdf(Job{{&r}, fixedClock});
        const QString p1 = pdfText(file, 1);
        EXPECT_EQ(p1.contains(QStringLiteral("GRUPO 2")), c.secondGroupPage == 1);
        const QString page = pdfText(file, c.secondGroupPage);
        const qsizetype header = page.indexOf(QStringLiteral("GRUPO 2"));
        // The search starts at the second group's header, since on a shared page the first group's
        // column header comes earlier.
        const qsizetype columns = page.indexOf(QStringLiteral("COLUNAS"), header);
        const qsizetype row = page.indexOf(QStringLiteral("G2 linha"));
        ASSERT_GE(header, 0) << page.toStdString();
        EXPECT_LT(header, columns);
        EXPECT_LT(columns, row);
        // On a shared page each group prints its own column header, two in all. On a new page
        // there must be one: the header that moved there also serves as the one at the top of the
        // page.
        EXPECT_EQ(page.count(QStringLiteral("COLUNAS")), c.secondGroupPage == 1 ? 2 : 1)
            << page.toStdString();
    }
}

TEST_F(Engine, ChainedReportsRestartPageNumbersWhenAsked) {
    struct Case {
        bool restart;
        const char* expected[4];
    } const cases[] = {
        {true, {"1/2", "2/2", "1/2", "2/2"}},
        {false, {"1/4", "2/4", "3/4", "4/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restart);
        // 35 and 37 rows make two pages each, so the cases differ in numbering alone and not in
        // the number of pages.
        auto a = numbered(QStringLiteral("A"), kLinesPerPage + 1, false);
        auto b = numbered(QStringLiteral("B"), kLinesPerPage + 3, c.restart);
        Job job{{a.report.get(), b.report.get()}, fixedClock};
        // With a null output nothing is written; the call still reports how many pages the job
        // takes.
        const RenderResult counted = render(job, nullptr);
        EXPECT_EQ(counted.pageCount, 4);
        // The pages of each report are counted apart from their numbering, so a restart must not
        // change them.
        EXPECT_EQ(counted.pagesPerReport, (std::vector<int>{2, 2}));
        const QString file = pdf(job);
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(p);
            // A restart changes the total as well as the number: the third page reads 1/2 with it
            // and 3/4 without.
            EXPECT_TRUE(pdfText(file, p).contains(QRegularExpression(
                QStringLiteral("Pág\\.\\s+%1\n").arg(QString::fromUtf8(c.expected[p - 1])))));
        }
        // The second report starts on a page of its own, although the first one left most of page
        // 2 empty.
        EXPECT_TRUE(pdfText(file, 3).contains(QStringLiteral("B linha 1\n")));
    }
}

TEST_F(Engine, EmptyDataRaisesTheEmptyResultUnlessTheReportPrintsAnyway) {
    auto n = numbered(QStringLiteral("A"), 0, false);
    Job job{{n.report.get()}, fixedClock};
    // An empty result has an exception type of its own, so a caller can tell it apart from a real
    // failure.
    EXPECT_THROW(render(job, nullptr), EmptyReport);
    // The job points to this same report, so the change takes effect without building the job
    // again.
    n.report->printWhenEmpty = true;
    n.report->addBand(BandKind::Summary, QStringLiteral("sumario"), 20)
        .add(Element::label(QStringLiteral("x"), {0, 0, 300, 16}, QStringLiteral("Nada consta")));
    const QString file = pdf(job);
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Nada consta")));
}

TEST_F(Engine, GroupFooterReadsTheGroupsLastRowAndTotalsRestart) {
    auto l = makeListing(6, 2);  // customers 1 and 2, three rows each
    // The engine can tell that a group has ended only when it meets the next group's first row. A
    // field in the footer must still show the row before it, DOC-000003 and not DOC-000004.
    l.report->band(QStringLiteral("rod_cliente"))
        .add(Element::dataField(QStringLiteral("ultimo"), {330, 2, 100, 12},
                                QStringLiteral("DOCUMENTO")));
    const QString text = pdfText(pdf(l.job));
    // 1.51 + 1.52 + 1.53 and 1.54 + 1.55 + 1.56.
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Total do Cliente\\s+Cliente 001\\s+DOC-000003\\s+4,56\\n"))));
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Total do Cliente\\s+Cliente 002\\s+DOC-000006\\s+4,65\\n"))));
    // 4.56 + 4.65 = 9.21: the report's total runs on while the group totals start again at zero.
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("G\\.E\\.R\\.A\\.L\\. ==>\\s+9,21\\n"))));
}

TEST_F(Engine, BeforePrintHandlersChangeTextVisibilityAndPosition) {
    auto l = makeListing(40, 4);
    Report& r = *l.report;
    // Rows above 3,00 print their value in a second column and marked; every other row is
    // left out; the group header only prints on the first page.
    r.band(QStringLiteral("detalhe")).beforePrint = [](Band& b, Context& ctx) {
        // The listing's values start at 1.51 and grow by 0.01 a row, so the limit of 1.80 parts
        // rows 1 to 30 from rows 31 to 40.
        const double v = ctx.value(QStringLiteral("VALOR")).toDouble();
        Element& doc = b.element(QStringLiteral("doc"));
        // The text prints only when the element has no field. It can therefore be set for all
        // rows, and the next line decides which of the two shows.
        doc.text = QStringLiteral("*") + ctx.text(QStringLiteral("DOCUMENTO"));
        doc.field = v > 1.80 ? QString() : QStringLiteral("DOCUMENTO");
        doc.font.bold = v > 1.80;
        // Each property is given a value for both outcomes, so no row depends on what an earlier
        // row left in the element.
        b.element(QStringLiteral("valor")).rect.moveLeft(v > 1.80 ? 400 : 600);
        if (ctx.recordNumber() % 2 == 0) {
            // Leaves out the band for this row and keeps the row out of the totals too, as the
            // last check of the test shows.
            ctx.skipBand();
        }
    };
    int reportRuns = 0;
    // The report's own handler runs once for the whole job, unlike band handlers, which run for
    // every band printed.
    r.beforePrint = [&](Context&) { ++reportRuns; };
    const QString text = pdfText(pdf(l.job));
    EXPECT_EQ(reportRuns, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("DOC-000001 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("DOC-000002")));
    // Row 31 is odd, so it is printed, and it is the first one over the limit. Row 29 is printed
    // as well but without the mark.
    EXPECT_TRUE(text.contains(QStringLiteral("*DOC-000031 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("*DOC-000029")));
    // Totals count printed rows only: customer 1 has rows 1, 3, 5, 7, 9.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Cliente 001\\s+7,75\\n"))));
}

// A column of one repeated value still prints each row as its mask of the moment says, and a
// new value as itself.
TEST_F(Engine, RepeatedNumbersFollowTheirRowsMask) {
    MemoryRowSource rows({QStringLiteral("VALOR")});
    // The fifth value repeats the fourth but falls under another mask, so a formatted text kept
    // from the row before and looked up by value alone would print wrongly there.
    const double values[] = {2.5, 2.5, 7.25, 7.25, 7.25, 9.0};
    for (double v : values) {
        rows.append({v});
    }
    Report r;
    r.source = &rows;
    r.page = PageSetup::a5();
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 20);
    d.add(Element::dataField(QStringLiteral("valor"), {0, 0, 200, 16}, QStringLiteral("VALOR"),
                             {}, Align::Left, QStringLiteral(",0.00")));
    d.beforePrint = [](Band& b, Context& ctx) {
        // Rows 3 and 4 in another mask.
        const bool other = (ctx.recordNumber() - 1) / 2 == 1;
        // Record numbers start at 1 and the division is between integers: rows 3 and 4 give 1, row
        // 2 gives 0 and row 5 gives 2.
        b.element(QStringLiteral("valor")).mask =
            other ? QStringLiteral("0.000") : QStringLiteral("Valor ,0.00");
    };
    Job job{{&r}, fixedClock};
    QStringList lines;
    // Blank lines of the extracted text come from the spacing on the page and carry no data, so
    // they are dropped before the comparison.
    for (const QString& l : pdfText(pdf(job)).split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            lines << l.trimmed();
        }
    }
    // The point in a mask marks the decimals, and the output has a comma: 7.25 under 0.000 reads
    // 7,250.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Valor 2,50"), QStringLiteral("Valor 2,50"),
                                  QStringLiteral("7,250"), QStringLiteral("7,250"),
                                  QStringLiteral("Valor 7,25"), QStringLiteral("Valor 9,00")}));
}

TEST_F(Engine, PageCountRunsTheLayoutPassFirst) {
    auto n = numbered(QStringLiteral("A"), kLinesPerPage * 2, false);
    std::vector<std::pair<bool, int>> seen;
    n.report->band(QStringLiteral("rodape")).beforePrint = [&](Band&, Context& ctx) {
        // Records the pass together with the count, as it is their pairing that matters.
        seen.emplace_back(ctx.layoutPass(), ctx.pageCount());
    };
    Job job{{n.report.get()}, fixedClock};
    pdf(job);
    // Two pages give two footers in each pass. While the layout is still running the count is 0,
    // so handlers must not rely on it before the drawing pass.
    const std::vector<std::pair<bool, int>> expected{{true, 0}, {true, 0}, {false, 2}, {false, 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Engine, GrowingMemoPushesTheNextBandsDown) {
    MemoryRowSource rows({QStringLiteral("OBS")});
    QString longText;
    for (int i = 1; i <= 12; ++i) {
        // Lines are parted by a lone carriage return, which the memo has to take as a line break.
        longText += QStringLiteral("Linha %1 da observação\r").arg(i);
    }
    rows.append({longText});
    rows.append({QStringLiteral("curta")});
    Report r;
    r.source = &rows;
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 20);
    // The box holds a single line of text, so the band has to grow to show all twelve.
    d.add(Element::memo(QStringLiteral("obs"), {0, 2, 300, 14}, {}));
    d.elements.back().field = QStringLiteral("OBS");
    d.add(Element::line(QStringLiteral("regua"), {0, 19}, {300, 19}));
    d.elements.back().anchorBottom = true;
    Band& after = r.addBand(BandKind::Summary, QStringLiteral("fim"), 20);
    after.add(Element::label(QStringLiteral("fim"), {0, 0, 100, 14}, QStringLiteral("FIM")));

    Job job{{&r}, fixedClock};
    const QString text = pdfText(pdf(job));
    // Twelve lines, each on its own line of the page, in order, then the next row.
    QStringList lines;
    for (const QString& l : text.split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            lines << l.trimmed();
        }
    }
    // Twelve lines of the memo, the short row and the summary. The indexes below rely on this
    // count, so a mismatch ends the test here.
    ASSERT_EQ(lines.size(), 14) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Linha 1 da observação"));
    EXPECT_EQ(lines[11], QStringLiteral("Linha 12 da observação"));
    EXPECT_EQ(lines[12], QStringLiteral("curta"));
    // The summary comes last: nothing after the memo was printed over it or ahead of it.
    EXPECT_EQ(lines[13], QStringLiteral("FIM"));
}

TEST_F(Engine, RollPageIsAsTallAsItsContent) {
    // 100 rows would take three pages of the A5 size set by numbered(), so a single page shows
    // that the roll really has no fixed height.
    auto n = numbered(QStringLiteral("A"), 100, false);
    n.report->page = PageSetup::roll(80);
    // Both margins count in the height expected below, 5 + 5 = 10 mm.
    n.report->page.marginTopMm = n.report->page.marginBottomMm = 5;
    Job job{{n.report.get()}, fixedClock};
    const QString file = pdf(job);
    EXPECT_EQ(pdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
    // 100 lines of 20 px and a 20 px footer, plus 10 mm of margins.
    const double heightMm = pxToMm(100 * 20 + 20) + 10;
    const QString size = pdfInfo(file, QStringLiteral("Page size"));
    // The size reads as width, x, height and unit with single spaces between, so the third word is
    // the height.
    const double pts = size.section(u' ', 2, 2).toDouble();
    // The PDF writer keeps page sizes in whole points.
    EXPECT_NEAR(pts / 72 * 25.4, heightMm, 0.2) << size.toStdString();
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("A linha 100")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pág\\.\\s+1/1\n"))));
}

TEST_F(Engine, SubDetailPrintsItsRowsUnderEachMasterRowAndTotalsThem) {
    MemoryRowSource master({QStringLiteral("PEDIDO")});
    master.append({1});
    master.append({2});
    MemoryRowSource items(
        {QStringLiteral("PEDIDO"), QStringLiteral("ITEM"), QStringLiteral("QTDE")});
    // The items of both orders lie in one source. Nothing links them to the master, so the
    // handlers below have to choose the rows.
    items.append({1, QStringLiteral("Parafuso"), 10});
    items.append({1, QStringLiteral("Porca"), 5});
    items.append({2, QStringLiteral("Arruela"), 7});

    Report r;
    r.source = &master;
    SubDetail& sub = r.addSubDetail(QStringLiteral("subitens"), &items);
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("pedido"), 16);
    d.add(Element::dataField(QStringLiteral("num"), {0, 0, 100, 14}, QStringLiteral("PEDIDO")));
    Band& it = r.addBand(BandKind::SubDetail, QStringLiteral("item"), 16, nullptr, &sub);
    it.add(Element::dataField(QStringLiteral("item"), {40, 0, 200, 14}, QStringLiteral("ITEM")));
    int masterOrder = 0;
    // Runs before the items are opened, while PEDIDO still means the master's field. The value is
    // kept because the item's field of the same name hides it from then on.
    sub.beforeOpen = [&](Context& ctx) {
        masterOrder = ctx.value(QStringLiteral("PEDIDO")).toInt();
    };
    it.beforePrint = [&](Band&, Context& ctx) {
        // The innermost source wins: PEDIDO is the item's own.
        if (ctx.value(QStringLiteral("PEDIDO")).toInt() != masterOrder) {
            // All three items are offered under each order. Under order 1 this drops Arruela, and
            // under order 2 the other two.
            ctx.skipBand();
        }
    };
    Total& qty = r.addTotal(QStringLiteral("qtde"), QStringLiteral("QTDE"));
    // Makes the total follow the items' rows rather than the master's, which have no QTDE.
    qty.over = &sub;
    r.addBand(BandKind::Summary, QStringLiteral("sum"), 16)
        .add(Element::totalField(QStringLiteral("t"), {0, 0, 200, 14}, QStringLiteral("qtde"),
                                 QStringLiteral("0"), {}, Align::Left));
    Job job{{&r}, fixedClock};
    QStringList lines;
    for (const QString& l : pdfText(pdf(job)).split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            lines << l.trimmed();
        }
    }
    // 22 is 10 + 5 + 7. Each item is offered twice, so counting the skipped rows too would give
    // 44.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("1"), QStringLiteral("Parafuso"), QStringLiteral("Porca"),
                           QStringLiteral("2"), QStringLiteral("Arruela"), QStringLiteral("22")}));
}

// Texts on one line are drawn as glyph runs, without Qt's shaping and line layout, clipped only
// where a stroke crosses the box: the page must come out, to the eye and to a reader taking its
// words out, as Qt's own aligned, clipped drawing of every text gives it, fitting or not, and
// for word-wrapping memos as for labels.
TEST_F(Engine, TextsLookAndReadAsQtsAlignedClippedDrawingWhetherTheyFitOrNot) {
    for (const bool memo : {false, true}) {
        SCOPED_TRACE(memo ? "memo" : "label");
        Report r;
        r.page = PageSetup::custom(120, 270);
        // Without margins the band's coordinates are those of the page, as in the reference drawn
        // by qtPage().
        r.page.marginLeftMm = r.page.marginTopMm = 0;
        Band& b = r.addBand(BandKind::Title, QStringLiteral("t"), 1000);
        const Font fonts[] = {{QStringLiteral("Arial"), 8},
                              {QStringLiteral("Times New Roman"), 11, true, true},
                              {QStringLiteral("Courier New"), 9, false, false, true},
                              {QStringLiteral("DejaVu Sans"), 9}};
        // The texts cover what glyph runs can get wrong: letters that fonts join, such as fi and
        // ffl, a trailing space, a soft hyphen, accents, strokes below the baseline and a text too
        // long for its box.
        const QString texts[] = {QStringLiteral("DOC-0000123"),
                                 QStringLiteral("Ágil pôquer já"),
                                 QStringLiteral("largura demais para a caixa estreita"),
                                 QStringLiteral("fim com branco "),
                                 QStringLiteral("jq"),
                                 QStringLiteral("fiscal afluente offline"),
                                 QStringLiteral("R$ 1.234,50 (3%) ½ ×"),
                                 QStringLiteral("ç/Ç ñ ü ß se\u00ADparado"),
                                 QStringLiteral("gypsy jiggly pq")};
        const Align aligns[] = {Align::Left, Align::Center, Align::Right};
        const VAlign valigns[] = {VAlign::Top, VAlign::Center, VAlign::Bottom};
        struct Caso {
            QRectF rect;
            QString text;
            Font font;
            int flags;
        };
        std::vector<Caso> casos;
        int n = 0;
        for (const Font& f : fonts) {
            for (const QString& t : texts) {
                for (int k = 0; k < 3; ++k) {
                    // Boxes roomy, tight in height (the line is taller than the box) and narrow.
                    const double h = k == 1 ? 11.0 : 16.0;
                    const double w = k == 2 ? 60.0 : 150.0;
                    // Two columns 220 px apart with rows of 17.5 px. Element 5 sits at x = 225, y
                    // = 40. The half pixels also test positions that fall between whole ones.
                    const QRectF rect(5 + (n % 2) * 220, 5 + (n / 2) * 17.5, w, h);
                    Element e = memo
                                    ? Element::memo(QStringLiteral("e%1").arg(n), rect, t, f, false)
                                    : Element::label(QStringLiteral("e%1").arg(n), rect, t, f);
                    // There are three boxes per text, so n % 3 equals k: roomy boxes are
                    // left-aligned, low ones centred and narrow ones right-aligned. The vertical
                    // alignment changes from one text to the next.
                    e.align = aligns[n % 3];
                    e.valign = valigns[(n / 3) % 3];
                    int flags = e.align == Align::Left     ? Qt::AlignLeft
                                : e.align == Align::Center ? Qt::AlignHCenter
                                                           : Qt::AlignRight;
                    flags |= e.valign == VAlign::Top      ? Qt::AlignTop
                             : e.valign == VAlign::Center ? Qt::AlignVCenter
                                                          : Qt::AlignBottom;
                    // Qt breaks lines only when told to, so the reference needs this flag to wrap
                    // as a memo does.
                    if (memo) {
                        flags |= Qt::TextWordWrap;
                    }
                    b.add(e);
                    casos.push_back({rect, t, f, flags});
                    ++n;
                }
            }
        }
        // 4 fonts, 9 texts and 3 boxes make 108 elements, or 54 rows ending at 5 + 54 * 17.5 = 950
        // px. More texts or fonts may need a taller band and page.
        ASSERT_LT(5 + (n / 2) * 17.5, 1000);
        Job job{{&r}, fixedClock};
        const QString drawn =
            pdf(job, memo ? QStringLiteral("motor-memo.pdf") : QStringLiteral("motor.pdf"));

        // The callback runs before qtPage() returns, so it may hold the cases by reference.
        const QString reference = qtPage(QSizeF(120, 270), [&](QPainter& p) {
            for (const Caso& c : casos) {
                p.setFont(qtFont(c.font, p));
                p.setPen(Qt::black);
                p.drawText(c.rect, c.flags, c.text);
            }
        });
        const QImage a =
            raster(drawn, memo ? QStringLiteral("motor-memo") : QStringLiteral("motor"));
        const QImage e = raster(reference, memo ? QStringLiteral("qt-memo") : QStringLiteral("qt"));
        ASSERT_FALSE(a.isNull());
        // Must come before the pixels are compared, as differing() trusts the two sizes to agree.
        ASSERT_EQ(a.size(), e.size());
        // Counts the dark pixels of the reference. Two blank pages would also show no difference,
        // so the amount of ink is what gives the comparison its meaning.
        int ink = 0;
        for (int y = 0; y < e.height(); ++y) {
            for (int x = 0; x < e.width(); ++x) {
                ink += qGray(e.pixel(x, y)) < 128;
            }
        }
        EXPECT_GT(ink, 5000);
        EXPECT_EQ(differing(a, e), 0);

        // Every word where Qt puts it, and read back as the same characters.
        const QStringList expected = words(reference);
        // Serves the same end for the words: two empty lists would be equal as well.
        EXPECT_GT(expected.size(), 150);
        EXPECT_EQ(words(drawn), expected);
        // The brackets belong to the tags around a word, so each entry must match a whole word.
        // Finding it in the reference is enough, as the drawn list has just been found equal.
        for (const QString& w :
             {QStringLiteral(">fiscal<"), QStringLiteral(">offline<"), QStringLiteral(">1.234,50<"),
              QStringLiteral(">ç/Ç<"), QStringLiteral(">ß<")}) {
            EXPECT_TRUE(expected.filter(w).size() > 0) << w.toStdString();
        }
    }
}

// The texts of a row that share font, colour and baseline are drawn together: they must still
// read as their own words in their own places, and what is drawn after them (a box over a
// text) or in another colour must come out as drawn one by one.
TEST_F(Engine, TextsDrawnTogetherOnOneBaselineKeepTheirWordsColoursAndOrder) {
    Report r;
    r.page = PageSetup::custom(120, 60);
    r.page.marginLeftMm = r.page.marginTopMm = 0;
    Band& b = r.addBand(BandKind::Title, QStringLiteral("t"), 200);
    const Font arial{QStringLiteral("Arial"), 8};
    struct Texto {
        QRectF rect;
        QString text;
        Align align;
        QRgb color;
    };
    // The first five share a baseline, with a red text in the middle that splits the black ones.
    // The sixth lies further down, where the box covers it. Colours are written as alpha, red,
    // green and blue.
    const Texto textos[] = {
        {{5, 5, 80, 16}, QStringLiteral("Quantidade"), Align::Left, 0xFF000000},
        {{90, 5, 70, 16}, QStringLiteral("1.234,500"), Align::Right, 0xFF000000},
        {{165, 5, 60, 16}, QStringLiteral("31,50"), Align::Right, 0xFF000000},
        {{230, 5, 80, 16}, QStringLiteral("vermelho"), Align::Left, 0xFFFF0000},
        {{320, 5, 80, 16}, QStringLiteral("preto"), Align::Left, 0xFF000000},
        {{5, 40, 80, 16}, QStringLiteral("escondido"), Align::Left, 0xFF000000},
    };
    // Covers x from 0 to 150 and y from 35 to 65, and so the whole box of the sixth text, which
    // ends at 85 and 56.
    const QRectF tampa(0, 35, 150, 30);
    // Added after the box, in the same font and colour as the texts before it, so that grouping
    // which reaches across the box would show.
    const Texto ultimo{{5, 120, 80, 16}, QStringLiteral("fim"), Align::Center, 0xFF000000};
    int n = 0;
    auto add = [&](const Texto& t) {
        Element e = Element::label(QStringLiteral("e%1").arg(n++), t.rect, t.text, arial, t.align);
        e.color = t.color;
        b.add(e);
    };
    for (const Texto& t : textos) {
        add(t);
    }
    // The fill must hide the text that was added before it. Texts held back for drawing together
    // therefore have to go out before the box does.
    Element box = Element::box(QStringLiteral("tampa"), tampa, 0);
    box.fillColor = 0xFFFFFFFF;
    b.add(box);
    add(ultimo);
    Job job{{&r}, fixedClock};
    const QString drawn = pdf(job, QStringLiteral("motor.pdf"));

    // The same things drawn one at a time, in the order in which they were added to the band.
    const QString reference = qtPage(QSizeF(120, 60), [&](QPainter& p) {
        p.setFont(qtFont(arial, p));
        auto text = [&](const Texto& t) {
            p.setPen(QColor::fromRgba(t.color));
            const int h = t.align == Align::Left    ? Qt::AlignLeft
                          : t.align == Align::Right ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
            p.drawText(t.rect, h | Qt::AlignTop, t.text);
        };
        for (const Texto& t : textos) {
            text(t);
        }
        p.fillRect(tampa, Qt::white);
        text(ultimo);
    });
    const QImage a = raster(drawn, QStringLiteral("motor"));
    const QImage e = raster(reference, QStringLiteral("qt"));
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), e.size());
    // A covered text drawn late, or a black text drawn in red, shows up here as differing pixels.
    EXPECT_EQ(differing(a, e), 0);
    const QStringList expected = words(reference);
    EXPECT_EQ(words(drawn), expected);
    for (const QString& w : {QStringLiteral(">Quantidade<"), QStringLiteral(">1.234,500<"),
                             QStringLiteral(">31,50<"), QStringLiteral(">vermelho<"),
                             QStringLiteral(">preto<"), QStringLiteral(">fim<")}) {
        // Exactly one match means that the word was neither joined to its neighbour on the
        // baseline nor drawn twice.
        EXPECT_EQ(expected.filter(w).size(), 1) << w.toStdString();
    }
}

TEST_F(Engine, DrawsImagesRotatedTextLinesAndBoxes) {
    // An image of 20 by 10 px keeps its proportions in the 96 by 48 px boxes below only roughly,
    // and stretching is what makes it fill them.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    const QString pngFile = dir_.filePath(QStringLiteral("logo.png"));
    red.save(pngFile);

    Report r;
    r.page = PageSetup::custom(100, 100);
    r.page.marginLeftMm = r.page.marginTopMm = 0;
    Band& b = r.addBand(BandKind::Title, QStringLiteral("t"), 300);
    Element fromFile = Element::imageOf(QStringLiteral("arquivo"), {0, 0, 96, 48});
    ASSERT_TRUE(fromFile.loadImageFile(pngFile));
    fromFile.stretch = true;
    b.add(fromFile);
    Element fromBytes = Element::imageOf(QStringLiteral("bytes"), {0, 100, 96, 48});
    ASSERT_TRUE(fromBytes.loadImageData(png));
    fromBytes.stretch = true;
    b.add(fromBytes);
    // Never added to the report. Data that cannot be read must give false and leave the element
    // without an image, rather than throw.
    Element bad = Element::imageOf(QStringLiteral("ruim"), {0, 0, 10, 10});
    EXPECT_FALSE(bad.loadImageData("not an image"));
    EXPECT_FALSE(bad.loadImageFile(dir_.filePath(QStringLiteral("nada.png"))));
    EXPECT_FALSE(bad.image);
    Element box = Element::box(QStringLiteral("caixa"), {200, 0, 96, 96}, 0);
    // An opaque blue, as the alpha comes first.
    box.fillColor = 0xFF0000FF;
    b.add(box);
    Element up = Element::label(QStringLiteral("vertical"), {150, 0, 30, 200},
                                QStringLiteral("VERTICAL"), Font{QStringLiteral("Arial"), 14});
    up.rotation = 90;
    b.add(up);

    Job job{{&r}, fixedClock};
    const QString file = pdf(job);
    // At 96 dots to the inch a pixel of the image is a design pixel, so the checks below use the
    // elements' own coordinates. Without -singlefile the tool adds the page number to the name.
    testing::runTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), file,
                      dir_.filePath(QStringLiteral("pg"))});
    QImage page(dir_.filePath(QStringLiteral("pg-1.png")));
    ASSERT_FALSE(page.isNull());
    // Allows each channel to be off by up to 7, so slight changes of colour on the way through the
    // PDF do not matter.
    auto near = [&](int x, int y, QRgb expected) {
        const QRgb got = page.pixel(x, y);
        return std::abs(qRed(got) - qRed(expected)) < 8 &&
               std::abs(qGreen(got) - qGreen(expected)) < 8 &&
               std::abs(qBlue(got) - qBlue(expected)) < 8;
    };
    // The points are the centres of the two images and of the box. The last one, at y = 200, lies
    // below the second image, which ends at 148, and must have stayed white.
    EXPECT_TRUE(near(48, 24, qRgb(255, 0, 0)));
    EXPECT_TRUE(near(48, 124, qRgb(255, 0, 0)));
    EXPECT_TRUE(near(248, 48, qRgb(0, 0, 255)));
    EXPECT_TRUE(near(48, 200, qRgb(255, 255, 255)));
    // Rotated text reads bottom-up: pdftotext still finds the word.
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("VERTICAL")));
    // The rotated word is taller than wide on the page.
    int top = page.height(), bottom = 0, left = page.width(), right = 0;
    for (int y = 0; y < 300; ++y) {
        // This strip holds the label's 30 px box with 10 px to each side. It stays clear of the
        // images, which end at 96, and of the blue box, which starts at 200.
        for (int x = 140; x < 190; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(bottom - top, 3 * (right - left));
}

}  // namespace
}  // namespace zx::report

namespace zx::report {
namespace {

// The second group's values fall, 5 and then 4.5, so Min must take the last row and Max the first.
// The report's average is taken over rows, 15.5 / 5 = 3.1, and not over the two group averages,
// which would give 3.375.
TEST(EngineTotals, EveryFunctionOverTheGroupAndTheReport) {
    struct Case {
        TotalFunction function;
        double group1, group2, report;
    } const cases[] = {
        {TotalFunction::Sum, 6, 9.5, 15.5},     {TotalFunction::Count, 3, 2, 5},
        {TotalFunction::Min, 1, 4.5, 1},        {TotalFunction::Max, 3, 5, 5},
        {TotalFunction::Average, 2, 4.75, 3.1},
    };
    // One source serves all five reports, so each render has to start it again from the first row.
    MemoryRowSource rows({QStringLiteral("G"), QStringLiteral("V")});
    for (const auto& [g, v] :
         std::vector<std::pair<int, double>>{{1, 1}, {1, 2}, {1, 3}, {2, 5}, {2, 4.5}}) {
        rows.append({g, v});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.function));
        Report r;
        r.source = &rows;
        Group& g = r.addGroup(QStringLiteral("g"), QStringLiteral("G"));
        r.addBand(BandKind::Detail, QStringLiteral("d"), 10);
        // A total given a group starts again with each group; without one, as on the next line, it
        // runs over the whole report.
        r.addTotal(QStringLiteral("tg"), QStringLiteral("V"), &g).function = c.function;
        r.addTotal(QStringLiteral("tr"), QStringLiteral("V")).function = c.function;
        std::vector<double> seen;
        // Footers run as their groups end and the summary comes after them, so the values arrive
        // as group 1, group 2 and report.
        r.addBand(BandKind::GroupFooter, QStringLiteral("f"), 10, &g).beforePrint =
            [&](Band&, Context& ctx) { seen.push_back(ctx.total(QStringLiteral("tg"))); };
        r.addBand(BandKind::Summary, QStringLiteral("s"), 10).beforePrint =
            [&](Band&, Context& ctx) { seen.push_back(ctx.total(QStringLiteral("tr"))); };
        render(Job{{&r}, testing::fixedClock}, nullptr);
        // With no output and no page total to find out, the handlers run in a single pass, hence
        // three values and not six.
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_DOUBLE_EQ(seen[0], c.group1);
        EXPECT_DOUBLE_EQ(seen[1], c.group2);
        EXPECT_DOUBLE_EQ(seen[2], c.report);
    }
}

TEST(EngineGroups, NewPageOnBreakStartsEachGroupOnItsOwnPage) {
    // Six rows over three customers make two rows each, which would easily share one page without
    // the forced break.
    auto l = testing::makeListing(6, 3);
    Report& r = *l.report;
    r.groups().front()->newPageOnBreak = true;
    std::vector<std::pair<int, QString>> headers;
    // Notes the page together with the customer's name, so a break that comes a row too early or
    // too late shows as a wrong pair.
    r.band(QStringLiteral("cab_cliente")).beforePrint = [&](Band&, Context& ctx) {
        headers.emplace_back(ctx.pageNumber(), ctx.text(QStringLiteral("NOME")));
    };
    const RenderResult result = render(l.job, nullptr);
    EXPECT_EQ(result.pageCount, 3);
    const std::vector<std::pair<int, QString>> expected{{1, QStringLiteral("Cliente 001")},
                                                        {2, QStringLiteral("Cliente 002")},
                                                        {3, QStringLiteral("Cliente 003")}};
    // The first group must not be preceded by an empty page: its header is on page 1.
    EXPECT_EQ(headers, expected);
}

TEST(EngineErrors, UnknownNamesAreReported) {
    auto l = testing::makeListing(3, 1);
    EXPECT_THROW(l.report->band(QStringLiteral("nao_existe")), Error);
    // The band exists here and only the element is unknown, so this tests the second step of the
    // lookup.
    EXPECT_THROW(l.report->element(QStringLiteral("detalhe"), QStringLiteral("nao_existe")), Error);
    // Adding the element raises nothing: the field's name is checked against the data only when
    // the report is printed.
    l.report->band(QStringLiteral("detalhe"))
        .add(Element::dataField(QStringLiteral("x"), {0, 0, 10, 10}, QStringLiteral("NAO_EXISTE")));
    QTemporaryDir dir;
    try {
        writePdf(l.job, dir.filePath(QStringLiteral("x.pdf")));
        FAIL() << "a missing field was printed";
    } catch (const Error& e) {
        // The message has to name the missing field, since nothing else tells which element is
        // wrong.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Campo NAO_EXISTE não existe nos dados do relatório"));
    }
    // A group header must be given its group when it is added; it is refused at once, before
    // anything is printed.
    EXPECT_THROW(l.report->addBand(BandKind::GroupHeader, QStringLiteral("sem_grupo"), 10), Error);
}

}  // namespace
}  // namespace zx::report

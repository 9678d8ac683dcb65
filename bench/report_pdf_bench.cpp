// A grouped listing of 100,000 rows written as PDF: processor seconds of the page-count pass
// alone, of the whole layout drawn onto a device that keeps nothing (so without the PDF
// writer), and of the PDF file; median, min and max of the runs, and peak memory.
// Target: the PDF of 100,000 rows within 5 s on a quiet core.
//   bench_report_pdf [rows, 100000] [output.pdf] [runs, 5]
#include "platform/report/engine.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>

#include <sys/resource.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "medidas.h"

using namespace zx::report;

namespace {

// High-water mark of the process's resident memory, which Linux gives in kilobytes. It never goes
// down, so a stage can only be told apart by reading it before the next one starts.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A page device that draws nothing: what is left is the engine's layout and Qt's text layout.
class NullEngine : public QPaintEngine {
public:
    // QPainter stays inactive if begin returns false, so the engine must report success even
    // though it opens nothing.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Overridden because Qt's default converts the text to a path and paints it, a cost that would
    // be counted as layout. The integer overloads of rectangles, lines and polygons need no
    // override, as Qt's defaults convert them and call the ones here.
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }
};

// Describes a page to Qt without storing one. Text layout depends on these metrics, so sizes and
// resolution must agree with each other: 210 mm / 25.4 * 1200 gives 9921 dots, and 297 mm gives
// 14031.
class NullDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 9921;  // A4 at 1200 dpi, as the PDF writer
            case PdmHeight:
                return 14031;
            case PdmWidthMM:
                return 210;
            case PdmHeightMM:
                return 297;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 1200;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt reads this ratio as a scaled integer, so a ratio of 1 is the scale factor
                // itself and must match the case above.
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because paintEngine is const but has to hand out a pointer through which the engine
    // can be changed.
    mutable NullEngine engine_;
};

// Keeps one painter open over all pages: the first beginPage starts it, later ones reuse it, and
// finish ends it.
class NullCanvas : public Canvas {
public:
    QPainter* beginPage(double, double) override {
        if (!painter_.isActive()) {
            painter_.begin(&device_);
        }
        // The transform left by the previous page is cleared first, so each page gets its design
        // scale from the same starting point.
        painter_.resetTransform();
        setDesignScale(painter_);
        return &painter_;
    }
    void finish() override { painter_.end(); }

private:
    // Declared before the painter, so it is destroyed after it; a painter must not outlive the
    // device it draws on.
    NullDevice device_;
    QPainter painter_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rowCount = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                 : QDir::temp().filePath(QStringLiteral("bench_report.pdf"));

    MemoryRowSource rows({QStringLiteral("CLIENTE"), QStringLiteral("NOME"),
                          QStringLiteral("DOCUMENTO"), QStringLiteral("DATA"),
                          QStringLiteral("VALOR")});
    // Rows come already ordered by customer, 250 in a row, so the group changes only at a real
    // boundary: row 249 is customer 1, row 250 is customer 2, and 100,000 rows make 400 groups.
    // Values run from 1.50 to 11.49 and dates cycle through 365 days, so every run lays out the
    // same text.
    for (int i = 0; i < rowCount; ++i) {
        const int customer = i / 250 + 1;
        rows.append({customer, QStringLiteral("Cliente %1").arg(customer),
                     QStringLiteral("DOC-%1").arg(i + 1, 7, 10, QChar(u'0')),
                     QDate(2024, 1, 1).addDays(i % 365), 1.5 + (i % 1000) / 100.0});
    }
    // Read before any layout, so the final peak can be set against the memory that the rows alone
    // needed.
    const long afterData = peakKb();

    Report r;
    r.title = QStringLiteral("Relatório de Vendas por Cliente");
    // The report only points to the rows, and the job below only points to the report, so all
    // three must live until the last run.
    r.source = &rows;
    // Right-hand elements are placed back from this width, so they follow the page's content
    // width.
    const double w = r.page.contentWidthPx();
    const Font small{QStringLiteral("Arial"), 8};
    const Font bold{QStringLiteral("Arial"), 9, true};
    Band& head = r.addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 50);
    head.add(Element::label(QStringLiteral("empresa"), {0, 0, 400, 16},
                            QStringLiteral("Empresa Teste Ltda"), bold));
    head.add(Element::label(QStringLiteral("titulo"), {0, 18, 400, 16}, r.title, bold));
    head.add(Element::label(QStringLiteral("l1"), {w - 160, 0, 60, 12}, QStringLiteral("Data..:"),
                            small, Align::Right));
    head.add(
        Element::systemField(QStringLiteral("d"), {w - 95, 0, 95, 12}, SystemField::Date, small));
    head.add(Element::label(QStringLiteral("l3"), {w - 160, 26, 60, 12},
                            QStringLiteral("Página..:"), small, Align::Right));
    // The total number of pages is not known while the first page is being laid out, which is why
    // a counting pass comes before the drawn one.
    head.add(Element::systemField(QStringLiteral("p"), {w - 95, 26, 95, 12},
                                  SystemField::PageOfPages, small));
    head.add(Element::line(QStringLiteral("r"), {0, 46}, {w, 46}));
    Band& cols = r.addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 16);
    cols.add(
        Element::label(QStringLiteral("c1"), {0, 1, 150, 12}, QStringLiteral("Documento"), bold));
    cols.add(Element::label(QStringLiteral("c2"), {160, 1, 100, 12}, QStringLiteral("Data"), bold));
    cols.add(Element::label(QStringLiteral("c3"), {w - 120, 1, 120, 12}, QStringLiteral("Valor"),
                            bold, Align::Right));
    // The group breaks on the customer's number, while its header prints the name. Its address
    // ties the header, the footer and the subtotal to it.
    Group& g = r.addGroup(QStringLiteral("cliente"), QStringLiteral("CLIENTE"));
    r.addBand(BandKind::GroupHeader, QStringLiteral("gh"), 16, &g)
        .add(
            Element::dataField(QStringLiteral("n"), {0, 2, 300, 12}, QStringLiteral("NOME"), bold));
    // Left positions and widths repeat those of the column header, 0, 160 and w - 120; change them
    // together or the values leave their titles.
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 13);
    d.add(Element::dataField(QStringLiteral("doc"), {0, 0, 150, 12}, QStringLiteral("DOCUMENTO"),
                             small));
    d.add(Element::dataField(QStringLiteral("data"), {160, 0, 100, 12}, QStringLiteral("DATA"),
                             small));
    d.add(Element::dataField(QStringLiteral("valor"), {w - 120, 0, 120, 12},
                             QStringLiteral("VALOR"), small, Align::Right,
                             QStringLiteral(",0.00")));
    // The total given the group is the customer's subtotal; the one without it runs over the whole
    // report. The footer and summary fields find them by the names "tc" and "tg".
    r.addTotal(QStringLiteral("tc"), QStringLiteral("VALOR"), &g);
    r.addTotal(QStringLiteral("tg"), QStringLiteral("VALOR"));
    r.addBand(BandKind::GroupFooter, QStringLiteral("gf"), 18, &g)
        .add(Element::totalField(QStringLiteral("t"), {w - 160, 2, 160, 12}, QStringLiteral("tc"),
                                 {}, bold));
    Band& s = r.addBand(BandKind::Summary, QStringLiteral("s"), 20);
    s.add(Element::label(QStringLiteral("l"), {0, 4, 250, 12},
                         QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), bold));
    s.add(Element::totalField(QStringLiteral("t"), {w - 160, 4, 160, 12}, QStringLiteral("tg"), {},
                              bold));
    r.addBand(BandKind::PageFooter, QStringLiteral("rodape"), 6)
        .add(Element::line(QStringLiteral("r"), {0, 2}, {w, 2}));

    // A fixed clock prints the same date in every run, whatever day the benchmark is run.
    Job job{{&r}, [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 30)); }};
    // Five runs is the floor: an argument of 3 still gives 5, while 8 gives 8.
    const int runs = std::max(5, argc > 3 ? std::atoi(argv[3]) : 5);
    bench::Reproduz(argc, argv);
    int pages = 0;
    std::vector<double> counting, layout, pdf, pdfWall;
    for (int i = 0; i < runs; ++i) {
        double t0 = bench::CpuThread();
        // Without a canvas the engine lays out and counts the pages but draws nothing.
        pages = render(job, nullptr).pageCount;
        counting.push_back(bench::CpuThread() - t0);

        // Created before the clock is read, so only the rendering is timed.
        NullCanvas canvas;
        t0 = bench::CpuThread();
        render(job, &canvas);
        layout.push_back(bench::CpuThread() - t0);

        t0 = bench::CpuThread();
        // Wall time is taken beside the thread's processor time, as waiting for the disk shows
        // only in the former. Each run writes to the same path, so the size printed below is that
        // of the last file.
        const double w0 = bench::Parede();
        writePdf(job, out, {QStringLiteral("Benchmark"), QStringLiteral("Zentorix")});
        pdf.push_back(bench::CpuThread() - t0);
        pdfWall.push_back(bench::Parede() - w0);
    }

    std::printf("rows: %d  pages: %d  file %.1f MB\n", rowCount, pages,
                QFileInfo(out).size() / 1e6);
    std::printf("processor seconds of this thread:\n");
    std::printf("  page-count pass alone (no drawing) : %s\n", bench::Texto(counting).c_str());
    std::printf("  both passes drawn, no PDF writer   : %s\n", bench::Texto(layout).c_str());
    std::printf("  PDF file (both passes)             : %s  (target 5 s)\n",
                bench::Texto(pdf).c_str());
    std::printf("  PDF wall time                      : %s\n", bench::Texto(pdfWall).c_str());
    std::printf("  PDF pages per processor second     : %.0f (median)\n",
                pages / bench::Resume(pdf).mediana);
    // Kilobytes over 1024, whereas the file size above is in millions of bytes. The peak covers
    // all the runs, not one.
    std::printf("peak memory: %.1f MB (%.1f MB after building the rows)\n", peakKb() / 1024.0,
                afterData / 1024.0);
    return 0;
}

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace zx::report {

class RowSource;
class Context;

// Band and element geometry is in design pixels (1/96 inch) as the layouts are drawn; paper
// sizes and margins are in millimetres.
constexpr double kDesignDpi = 96.0;
inline double mmToPx(double mm) {
    return mm / 25.4 * kDesignDpi;
}
inline double pxToMm(double px) {
    return px * 25.4 / kDesignDpi;
}

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    // Paper as it is fed (portrait); landscape swaps the two sides.
    double widthMm = 210.0;
    double heightMm = 297.0;
    Orientation orientation = Orientation::Portrait;
    // A roll: the page is as tall as what is printed on it (heightMm is the minimum).
    bool unlimitedHeight = false;
    double marginLeftMm = 10.0;
    double marginTopMm = 10.0;
    double marginRightMm = 10.0;
    double marginBottomMm = 10.0;

    static PageSetup a4() { return {}; }
    static PageSetup a5() { return {148.0, 210.0}; }
    static PageSetup letter() { return {215.9, 279.4}; }
    static PageSetup custom(double widthMm, double heightMm) { return {widthMm, heightMm}; }
    static PageSetup roll(double widthMm) {
        PageSetup p{widthMm, 0.0};
        p.unlimitedHeight = true;
        return p;
    }

    double pageWidthMm() const;
    double pageHeightMm() const;
    // The printable width between the margins, in design pixels.
    double contentWidthPx() const;
};

// Families named as the layouts name them; Arial, Times New Roman and Courier New are drawn
// with their metric-compatible Liberation faces.
struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Align { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

enum class SystemField {
    None,
    Date,         // dd/MM/yyyy
    Time,         // hh:mm:ss
    DateTime,     // dd/MM/yyyy hh:mm:ss
    PageNumber,   // within the report (or the chain segment, see Report::restartPageNumbers)
    PageCount,    // pages of the same report or segment; needs the layout pass
    PageOfPages,  // "n/m"
};

enum class BarcodeKind { Code128, Interleaved2of5, Ean13, QrCode };

enum class ElementKind { Text, Memo, Image, Line, Box, Barcode };

// One thing drawn on a band. One struct for every kind keeps the handlers simple: a
// before-print handler looks an element up by name and changes what it needs.
struct Element {
    ElementKind kind = ElementKind::Text;
    QString name;
    QRectF rect;  // relative to the band's top-left corner
    bool visible = true;
    // The element moves down by as much as the band grew (rules under growing memos).
    bool anchorBottom = false;

    // Text and memo. The text shown is, by priority: a system field, a total, a field of the
    // current row, the literal text.
    QString text;
    QString field;
    SystemField system = SystemField::None;
    QString total;
    QString mask;  // numeric mask for field and total values (see formatNumber)
    Font font;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    double rotation = 0.0;     // degrees, counter-clockwise
    bool wordWrap = false;     // memos always wrap
    bool autoStretch = false;  // a memo grows its band to hold all its lines
    unsigned int color = 0xFF000000;

    // Image: stretched into the rect, or scaled keeping its proportions (centred or not).
    std::shared_ptr<const QImage> image;
    bool stretch = false;
    bool center = true;

    // Line (from the rect's top-left to its bottom-right corner) and box.
    double penWidth = 1.0;
    unsigned int fillColor = 0;  // fully transparent: no fill
    bool dashed = false;

    // Barcode: its data is `text` or `field`.
    BarcodeKind barcode = BarcodeKind::Code128;
    int quietZone = -1;  // modules; -1: none for bars, 4 for QR codes
    bool showBarcodeText = false;

    static Element label(QString name, QRectF rect, QString text, Font font = {},
                         Align align = Align::Left);
    static Element dataField(QString name, QRectF rect, QString field, Font font = {},
                             Align align = Align::Left, QString mask = {});
    static Element systemField(QString name, QRectF rect, SystemField system, Font font = {},
                               Align align = Align::Left);
    static Element totalField(QString name, QRectF rect, QString total, QString mask = {},
                              Font font = {}, Align align = Align::Right);
    static Element memo(QString name, QRectF rect, QString text, Font font = {},
                        bool autoStretch = true);
    static Element line(QString name, QPointF from, QPointF to, double penWidth = 1.0);
    static Element box(QString name, QRectF rect, double penWidth = 1.0);
    static Element barcodeOf(QString name, QRectF rect, BarcodeKind kind, QString data);
    static Element imageOf(QString name, QRectF rect);

    // Load the element's image; false (and no image) when the file or bytes are not an image.
    bool loadImageFile(const QString& path);
    bool loadImageData(const QByteArray& bytes);
};

enum class BandKind {
    PageHeader,         // top of every page
    Title,              // once, after the first page's headers
    ColumnHeader,       // every page, above the details
    GroupHeader,        // when its group's value changes
    GroupColumnHeader,  // after its group header and on every page while the group runs
    Detail,             // once per row
    SubDetail,          // once per row of a sub-detail's source, after each master row
    GroupFooter,        // when its group ends; reads the group's last row
    Summary,            // once, after the last row
    PageFooter,         // bottom of every page
};

class Group;
class SubDetail;
class Band;

using BandHandler = std::function<void(Band&, Context&)>;

class Band {
public:
    Band(BandKind kind, QString name, double height);

    BandKind kind;
    QString name;
    double height;  // design pixels
    bool visible = true;
    // Start a new page before this band prints (when the page already holds something).
    bool newPageBefore = false;
    // Print on the report's first page only (stubs and footers that later pages leave out);
    // later pages neither print it nor keep room for it.
    bool firstPageOnly = false;
    std::vector<Element> elements;
    BandHandler beforePrint;

    Element& add(Element element);
    // Throws Error when there is no element of that name.
    Element& element(const QString& name);

    Group* group = nullptr;
    SubDetail* subDetail = nullptr;
};

class Group {
public:
    QString name;
    // The group's value: a field of the row, or a function of the row when set.
    QString keyField;
    std::function<QVariant(Context&)> key;
    bool newPageOnBreak = false;
};

// Rows of another source printed under each master row (the items of a document).
class SubDetail {
public:
    QString name;
    RowSource* source = nullptr;
    // Called before the sub-rows of each master row are read (after the source's rewind).
    std::function<void(Context&)> beforeOpen;
};

enum class TotalFunction { Sum, Count, Min, Max, Average };

struct Total {
    QString name;
    QString field;                               // summed field, or...
    std::function<double(Context&)> expression;  // ...a value computed from the row
    TotalFunction function = TotalFunction::Sum;
    Group* resetOn = nullptr;  // nullptr: the whole report
    // Accumulate over the rows of this sub-detail instead of the master rows.
    SubDetail* over = nullptr;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;
    PageSetup page;
    RowSource* source = nullptr;  // nullptr: one row without fields (a form)
    // Empty data raises EmptyReport unless the report prints its bands anyway.
    bool printWhenEmpty = false;
    // In a chain, page numbers start again at 1 with this report.
    bool restartPageNumbers = false;
    // Force the layout pass even when no element shows the page count (handlers that read it).
    bool needsPageCount = false;
    // Runs at the start of every pass (reset running totals here).
    std::function<void(Context&)> beforePrint;

    Band& addBand(BandKind kind, QString name, double height, Group* group = nullptr,
                  SubDetail* subDetail = nullptr);
    Group& addGroup(QString name, QString keyField);
    SubDetail& addSubDetail(QString name, RowSource* source);
    Total& addTotal(QString name, QString field, Group* resetOn = nullptr);

    Band& band(const QString& name);
    Element& element(const QString& bandName, const QString& elementName);

    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    const std::vector<std::unique_ptr<SubDetail>>& subDetails() const { return subDetails_; }
    const std::vector<std::unique_ptr<Total>>& totals() const { return totals_; }

    bool showsPageCount() const;

private:
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<SubDetail>> subDetails_;
    std::vector<std::unique_ptr<Total>> totals_;
};

// Several reports printed as one document.
struct Job {
    std::vector<Report*> reports;
    // The date and time the system fields show; unset: the time the job runs.
    std::function<QDateTime()> clock;
    // Told the number (from 1) of each page as it starts on an output; a progress display.
    std::function<void(int)> onPage{};
};

// What a before-print handler sees.
class Context {
public:
    virtual ~Context() = default;
    // In a band's handler: the page the band is about to print on. A band that then turns out
    // not to fit moves to the next page after its handler ran. Column headers wait for the
    // first band under them; when that band moves to the next page their handlers run again
    // there.
    virtual int pageNumber() const = 0;
    // 0 during the layout pass, which only counts pages.
    virtual int pageCount() const = 0;
    virtual bool layoutPass() const = 0;
    virtual QDateTime now() const = 0;
    virtual Report& report() = 0;
    // The current row: the innermost source that has the field (a group footer reads the
    // group's last row).
    virtual QVariant value(const QString& field) const = 0;
    virtual QString text(const QString& field) const = 0;
    virtual double total(const QString& name) const = 0;
    // Records printed so far in the report (master rows).
    virtual int recordNumber() const = 0;
    // Leave out the band being handled this time.
    virtual void skipBand() = 0;
};

}  // namespace zx::report

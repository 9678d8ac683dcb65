#include "platform/report/engine.h"

#include "platform/report/barcode.h"
#include "platform/report/error.h"
#include "platform/report/fonts.h"
#include "platform/report/number_format.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace zx::report {

void setDesignScale(QPainter& painter) {
    const QPaintDevice* d = painter.device();
    painter.scale(d->logicalDpiX() / kDesignDpi, d->logicalDpiY() / kDesignDpi);
}

// Named, not anonymous: a layout session keeps its runner across the display's events.
namespace engine_detail {

// Qt's PDF writer (files and printers alike) takes buffers of 10 and 16 MB for every page it
// compresses. With the allocator's default thresholds they come from fresh memory and go back
// to the system page after page, and the page faults and clearing of that memory cost more than
// the drawing. Served from the heap and left there (up to 64 MB of free heap is kept), the same
// memory serves every page of every document.
void keepPageBuffersInTheHeap() {
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

// What the layout pass learns for the drawing pass.
struct LayoutInfo {
    std::vector<int> segmentPages;      // pages of each page-numbering segment
    std::vector<double> pageHeightsMm;  // height of every page of the job (rolls grow)
};

// A report's bands sorted by role, so the row loop does not search.
struct BandSet {
    std::vector<Band*> pageHeaders, titles, columnHeaders, details, summaries, pageFooters;
    struct PerGroup {
        std::vector<Band*> headers, columnHeaders, footers;
    };
    std::vector<PerGroup> groups;
    struct PerSub {
        SubDetail* sub;
        std::vector<Band*> bands;
    };
    std::vector<PerSub> subs;
};

BandSet sortBands(const Report& r) {
    BandSet s;
    s.groups.resize(r.groups().size());
    for (const auto& sub : r.subDetails()) {
        s.subs.push_back({sub.get(), {}});
    }
    auto groupIndex = [&](const Group* g) {
        for (std::size_t i = 0; i < r.groups().size(); ++i) {
            if (r.groups()[i].get() == g) {
                return i;
            }
        }
        throw Error(QStringLiteral("Grupo de outro relatório"));
    };
    for (const auto& bp : r.bands()) {
        Band* b = bp.get();
        switch (b->kind) {
            case BandKind::PageHeader:
                s.pageHeaders.push_back(b);
                break;
            case BandKind::Title:
                s.titles.push_back(b);
                break;
            case BandKind::ColumnHeader:
                s.columnHeaders.push_back(b);
                break;
            case BandKind::Detail:
                s.details.push_back(b);
                break;
            case BandKind::Summary:
                s.summaries.push_back(b);
                break;
            case BandKind::PageFooter:
                s.pageFooters.push_back(b);
                break;
            case BandKind::GroupHeader:
                s.groups[groupIndex(b->group)].headers.push_back(b);
                break;
            case BandKind::GroupColumnHeader:
                s.groups[groupIndex(b->group)].columnHeaders.push_back(b);
                break;
            case BandKind::GroupFooter:
                s.groups[groupIndex(b->group)].footers.push_back(b);
                break;
            case BandKind::SubDetail:
                for (auto& ps : s.subs) {
                    if (ps.sub == b->subDetail) {
                        ps.bands.push_back(b);
                    }
                }
                break;
        }
    }
    return s;
}

QString normalizeLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

int alignmentFlags(const Element& e) {
    int flags = 0;
    switch (e.align) {
        case Align::Left:
            flags |= Qt::AlignLeft;
            break;
        case Align::Center:
            flags |= Qt::AlignHCenter;
            break;
        case Align::Right:
            flags |= Qt::AlignRight;
            break;
    }
    switch (e.valign) {
        case VAlign::Top:
            flags |= Qt::AlignTop;
            break;
        case VAlign::Center:
            flags |= Qt::AlignVCenter;
            break;
        case VAlign::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    if (e.wordWrap || e.kind == ElementKind::Memo) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

// The characters of Latin-1 a one-line text may be drawn from the glyphs of: not the controls,
// nor the soft hyphen (shaping hides it inside a line).
bool drawnAsItsGlyph(char16_t u) {
    return u >= 32 && u < 256 && (u < 127 || u >= 160) && u != QChar::SoftHyphen;
}

// What each face's shaping answered in this process, by its family, style and weight.
std::mutex& facesLock() {
    static std::mutex lock;
    return lock;
}
std::map<QString, bool>& facesKnown() {
    static std::map<QString, bool> known;
    return known;
}
QString faceKey(const QRawFont& face) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(face.familyName(), face.styleName())
        .arg(face.weight())
        .arg(static_cast<int>(face.style()));
}

// Whether Qt's shaping gives every such character that the face has its own glyph, placed at
// the sum of the advances before it, in every pair of them: then a one-line text of such
// characters can be drawn from their glyphs alone. A face that joins letters (ligatures) or
// moves them in pairs answers no, and its texts keep going through Qt's shaping. How a face
// shapes does not change with its size, so each face (family, style, weight) is shaped once per
// process, at the first size asked.
bool shapesCharacterByCharacter(const QFont& font, QPaintDevice* device, const QRawFont& face) {
    auto& lock = facesLock();
    auto& known = facesKnown();
    const QString key = faceKey(face);
    {
        std::lock_guard<std::mutex> l(lock);
        if (const auto it = known.find(key); it != known.end()) {
            return it->second;
        }
    }
    QString chars;
    for (char16_t u = 32; u < 256; ++u) {
        if (drawnAsItsGlyph(u) && face.supportsCharacter(QChar(u))) {
            chars += QChar(u);
        }
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(chars);
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    bool same =
        !chars.isEmpty() && glyphs.size() == chars.size() && advances.size() == glyphs.size();
    if (same) {
        // Every ordered pair once side by side (a de Bruijn sequence: each character, then it
        // before each later one, and the first again at the end).
        QString probe;
        std::vector<quint32> expected;
        std::vector<double> at;
        double x = 0.0;
        auto add = [&](qsizetype i) {
            probe += chars[i];
            expected.push_back(glyphs[i]);
            at.push_back(x);
            x += advances[i].x();
        };
        for (qsizetype a = 0; a < chars.size(); ++a) {
            add(a);
            for (qsizetype b = a + 1; b < chars.size(); ++b) {
                add(a);
                add(b);
            }
        }
        add(0);
        QTextLayout layout(probe, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(x + 100.0);
        layout.endLayout();
        std::size_t n = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> idx = run.glyphIndexes();
            const QList<QPointF> pos = run.positions();
            const std::size_t first = n;
            for (qsizetype i = 0; same && i < idx.size() && i < pos.size(); ++i, ++n) {
                same = n < expected.size() && idx[i] == expected[n] &&
                       std::abs((pos[i].x() - pos[0].x()) - (at[n] - at[first])) < 1e-3;
            }
        }
        same = same && n == expected.size();
    }
    std::lock_guard<std::mutex> l(lock);
    known.emplace(key, same);
    return same;
}

class Runner final : public Context {
public:
    Runner(const Job& job, Canvas* canvas, const LayoutInfo* counted)
        : job_(job), canvas_(canvas), counted_(counted),
          glyphRunsAllowed_(canvas == nullptr || canvas->takesGlyphRuns()) {
        now_ = job.clock ? job.clock() : QDateTime::currentDateTime();
    }

    RenderResult run() {
        while (step()) {
        }
        return result_;
    }

    // One piece of the job: a report's start, one of its rows, or its end. False once the job
    // has ended, so that a display can lay pages out between its own events.
    bool step() {
        if (reportIx_ >= job_.reports.size()) {
            return false;
        }
        Report& r = *job_.reports[reportIx_];
        switch (phase_) {
            case Phase::Start:
                reportFirstPage_ = globalPage_;
                beginReport(r, reportIx_ == 0 || r.restartPageNumbers);
                if (r.source == nullptr) {
                    processRow(false);
                    phase_ = Phase::End;
                } else {
                    rowsStarted_ = false;
                    phase_ = Phase::Rows;
                }
                return true;
            case Phase::Rows:
                if (r.source->eof()) {
                    phase_ = Phase::End;
                    return true;
                }
                processRow(rowsStarted_);
                rowsStarted_ = true;
                r.source->next();
                return true;
            case Phase::End:
                endReport();
                result_.pagesPerReport.push_back(globalPage_ - reportFirstPage_);
                result_.pageCount = globalPage_;
                ++reportIx_;
                phase_ = Phase::Start;
                return reportIx_ < job_.reports.size();
        }
        return false;
    }

    int pagesStarted() const { return globalPage_; }
    const RenderResult& result() const { return result_; }

    const LayoutInfo& collected() const { return collected_; }

    // Context
    int pageNumber() const override { return pageInSegment_; }
    int pageCount() const override {
        if (counted_ == nullptr || segment_ < 0 ||
            segment_ >= static_cast<int>(counted_->segmentPages.size())) {
            return 0;
        }
        return counted_->segmentPages[static_cast<std::size_t>(segment_)];
    }
    bool layoutPass() const override { return canvas_ == nullptr; }
    QDateTime now() const override { return now_; }
    Report& report() override { return *rep_; }
    int recordNumber() const override { return recordNo_; }
    void skipBand() override { skip_ = true; }

    QVariant value(const QString& field) const override {
        if (inFooter_ && snapshotAt_ >= 0) {
            if (rep_->source->hasField(field)) {
                return rep_->source->valueAt(snapshotAt_, field);
            }
        } else if (inFooter_) {
            for (const auto& [name, v] : snapshot_) {
                if (name == field) {
                    return v;
                }
            }
        }
        if (activeSub_ != nullptr && activeSub_->source != nullptr &&
            activeSub_->source->hasField(field)) {
            return activeSub_->source->value(field);
        }
        if (rep_->source != nullptr && rep_->source->hasField(field)) {
            return rep_->source->value(field);
        }
        throw Error(QStringLiteral("Campo %1 não existe nos dados do relatório").arg(field));
    }

    QString text(const QString& field) const override {
        if (!inFooter_) {
            if (activeSub_ != nullptr && activeSub_->source != nullptr &&
                activeSub_->source->hasField(field)) {
                return activeSub_->source->text(field);
            }
            if (rep_->source != nullptr && rep_->source->hasField(field)) {
                return rep_->source->text(field);
            }
        }
        return displayText(value(field));
    }

    double total(const QString& name) const override {
        const auto& totals = rep_->totals();
        for (std::size_t i = 0; i < totals.size(); ++i) {
            if (totals[i]->name == name) {
                const TotalState& s = totalStates_[i];
                switch (totals[i]->function) {
                    case TotalFunction::Sum:
                        return s.sum;
                    case TotalFunction::Count:
                        return static_cast<double>(s.count);
                    case TotalFunction::Min:
                        return s.count ? s.min : 0.0;
                    case TotalFunction::Max:
                        return s.count ? s.max : 0.0;
                    case TotalFunction::Average:
                        return s.count ? s.sum / static_cast<double>(s.count) : 0.0;
                }
            }
        }
        throw Error(QStringLiteral("Total %1 não existe no relatório").arg(name));
    }

private:
    struct TotalState {
        double sum = 0.0;
        double min = 0.0;
        double max = 0.0;
        long count = 0;
    };

    void beginReport(Report& r, bool newSegment) {
        rep_ = &r;
        bands_ = sortBands(r);
        if (newSegment) {
            ++segment_;
            pageInSegment_ = 0;
            if (canvas_ == nullptr) {
                collected_.segmentPages.push_back(0);
            }
        }
        reportPages_ = 0;
        recordNo_ = 0;
        activeGroups_ = 0;
        keptWithNext_.clear();
        keptFromGroup_ = std::numeric_limits<std::size_t>::max();
        keys_.assign(r.groups().size(), QVariant());
        totalStates_.assign(r.totals().size(), TotalState());
        collectSnapshotFields();

        const PageSetup& p = r.page;
        widthMm_ = p.pageWidthMm();
        left_ = mmToPx(p.marginLeftMm);
        top_ = mmToPx(p.marginTopMm);
        contentWidth_ = p.contentWidthPx();

        if (r.source != nullptr) {
            r.source->rewind();
        }
        if (r.beforePrint) {
            r.beforePrint(*this);
        }
        openPage();
    }

    void endReport() {
        if (!keys_.empty() && recordNo_ > 0) {
            printGroupFooters(0);
        }
        for (Band* b : bands_.summaries) {
            printBand(*b, true);
        }
        if (!keptWithNext_.empty()) {
            placeBody(0.0, false);
        }
        if (headersPending_) {
            flushColumnHeaders();
        }
        closePage();
        rep_ = nullptr;
    }

    QVariant groupKey(std::size_t i) {
        const Group& g = *rep_->groups()[i];
        if (g.key) {
            return g.key(*this);
        }
        return value(g.keyField);
    }

    void processRow(bool started) {
        const std::size_t n = keys_.size();
        std::size_t level = n;
        std::vector<QVariant> keys(n);
        for (std::size_t i = 0; i < n; ++i) {
            keys[i] = groupKey(i);
            if (level == n && (!started || keys[i] != keys_[i])) {
                level = i;
            }
        }
        if (started && level < n) {
            printGroupFooters(level);
        }
        for (std::size_t i = level; i < n; ++i) {
            keys_[i] = keys[i];
            resetTotals(rep_->groups()[i].get());
            activeGroups_ = i;
            if (rep_->groups()[i]->newPageOnBreak && started && pageHasBody_) {
                newPage();
            }
            for (Band* b : bands_.groups[i].headers) {
                keepWithNext(*b, i);
            }
            for (Band* b : bands_.groups[i].columnHeaders) {
                keepWithNext(*b, i);
            }
            activeGroups_ = i + 1;
        }

        ++recordNo_;
        bool printed = bands_.details.empty();
        for (Band* b : bands_.details) {
            printed = printBand(*b, true) || printed;
        }
        if (printed) {
            accumulate(nullptr);
        }
        for (auto& ps : bands_.subs) {
            runSubDetail(ps);
        }
        takeSnapshot();
    }

    void runSubDetail(BandSet::PerSub& ps) {
        RowSource* src = ps.sub->source;
        if (src == nullptr) {
            return;
        }
        src->rewind();
        // beforeOpen still reads the master row; the bands read the sub-rows first.
        if (ps.sub->beforeOpen) {
            ps.sub->beforeOpen(*this);
        }
        activeSub_ = ps.sub;
        for (; !src->eof(); src->next()) {
            bool printed = ps.bands.empty();
            for (Band* b : ps.bands) {
                printed = printBand(*b, true) || printed;
            }
            if (printed) {
                accumulate(ps.sub);
            }
        }
        activeSub_ = nullptr;
    }

    // Footers from the innermost group out to `level`, reading the group's last row.
    void printGroupFooters(std::size_t level) {
        inFooter_ = !snapshotFields_.isEmpty();
        for (std::size_t i = keys_.size(); i-- > level;) {
            activeGroups_ = i + 1;
            for (Band* b : bands_.groups[i].footers) {
                printBand(*b, true);
            }
            activeGroups_ = i;
        }
        inFooter_ = false;
    }

    // Fields a group footer may read after the source has moved to the next group's row.
    void collectSnapshotFields() {
        snapshotFields_.clear();
        snapshotAt_ = -1;
        if (rep_->source == nullptr) {
            return;
        }
        bool any = false;
        bool handlers = false;
        QStringList fields;
        for (const auto& g : bands_.groups) {
            for (Band* b : g.footers) {
                any = true;
                handlers = handlers || static_cast<bool>(b->beforePrint);
                for (const Element& e : b->elements) {
                    if (!e.field.isEmpty() && !fields.contains(e.field)) {
                        fields << e.field;
                    }
                }
            }
        }
        if (!any) {
            return;
        }
        snapshotFields_ = handlers ? rep_->source->fieldNames() : fields;
    }

    void takeSnapshot() {
        if (snapshotFields_.isEmpty()) {
            return;
        }
        // A source that keeps its rows is read again where the row was, not copied each row.
        snapshotAt_ = rep_->source->position();
        if (snapshotAt_ >= 0) {
            return;
        }
        snapshot_.resize(static_cast<std::size_t>(snapshotFields_.size()));
        for (qsizetype i = 0; i < snapshotFields_.size(); ++i) {
            const QString& f = snapshotFields_[i];
            snapshot_[static_cast<std::size_t>(i)] = {
                f, rep_->source->hasField(f) ? rep_->source->value(f) : QVariant()};
        }
    }

    void resetTotals(const Group* g) {
        const auto& totals = rep_->totals();
        for (std::size_t i = 0; i < totals.size(); ++i) {
            if (totals[i]->resetOn == g) {
                totalStates_[i] = TotalState();
            }
        }
    }

    void accumulate(const SubDetail* over) {
        const auto& totals = rep_->totals();
        for (std::size_t i = 0; i < totals.size(); ++i) {
            const Total& t = *totals[i];
            if (t.over != over) {
                continue;
            }
            double v = 0.0;
            if (t.function != TotalFunction::Count) {
                v = t.expression ? t.expression(*this) : value(t.field).toDouble();
            }
            TotalState& s = totalStates_[i];
            s.min = s.count ? std::min(s.min, v) : v;
            s.max = s.count ? std::max(s.max, v) : v;
            s.sum += v;
            ++s.count;
        }
    }

    // Pages

    void openPage() {
        const PageSetup& p = rep_->page;
        ++pageInSegment_;
        ++globalPage_;
        ++reportPages_;
        pageHasBody_ = false;
        pageOpen_ = true;
        if (canvas_ == nullptr) {
            ++collected_.segmentPages.back();
        }
        double heightMm = p.pageHeightMm();
        if (p.unlimitedHeight) {
            pageBottom_ = std::numeric_limits<double>::infinity();
            if (counted_ != nullptr) {
                heightMm = counted_->pageHeightsMm[static_cast<std::size_t>(globalPage_ - 1)];
            }
        } else {
            pageBottom_ = mmToPx(heightMm - p.marginBottomMm);
        }
        if (canvas_ != nullptr) {
            if (job_.onPage) {
                job_.onPage(globalPage_);
            }
            painter_ = canvas_->beginPage(widthMm_, heightMm);
        }
        y_ = top_;
        double reserve = 0.0;
        for (Band* b : bands_.pageFooters) {
            if (b->visible && printsOnThisPage(*b)) {
                reserve += b->height;
            }
        }
        bottomLimit_ = pageBottom_ - reserve;

        for (Band* b : bands_.pageHeaders) {
            printBand(*b, false);
        }
        if (reportPages_ == 1) {
            inTitles_ = true;
            for (Band* b : bands_.titles) {
                printBand(*b, true);
            }
            inTitles_ = false;
        }
        // Column headers wait for the first row under them, so that none is left at the foot
        // of a page without a row.
        headersPending_ = true;
    }

    // Makes room for a body band of `height` under the waiting headers (the page's column
    // headers and the group headers kept with it), on this page or the next, and draws them.
    // Titles come before the column headers, even when they run over to a second page.
    void placeBody(double height, bool breakBefore) {
        const double headers = inTitles_ ? 0.0 : prepareColumnHeaders();
        double kept = 0.0;
        for (const auto& k : keptWithNext_) {
            kept += k.m.height;
            breakBefore = breakBefore || k.band->newPageBefore;
        }
        if (pageHasBody_ && (breakBefore || y_ + headers + kept + height > bottomLimit_ + 1e-6)) {
            newPage();
            if (!inTitles_) {
                prepareColumnHeaders();
            }
        }
        if (!inTitles_) {
            drawColumnHeaders();
        }
        for (auto& k : keptWithNext_) {
            draw(*k.band, y_, k.m);
            y_ += k.m.height;
            pageHasBody_ = true;
        }
        keptWithNext_.clear();
        keptFromGroup_ = std::numeric_limits<std::size_t>::max();
    }

    // A group's header and column header wait for the band that follows them (they read the
    // group's first row, which is still current when that band prints).
    void keepWithNext(Band& b, std::size_t group) {
        if (!prepare(b)) {
            return;
        }
        keptFromGroup_ = std::min(keptFromGroup_, group);
        keptWithNext_.push_back({&b, measure(b)});
    }

    // Runs the waiting column headers' handlers for this page and measures them; returns
    // their height.
    double prepareColumnHeaders() {
        preparedHeaders_.clear();
        if (!headersPending_) {
            return 0.0;
        }
        double total = 0.0;
        auto add = [&](Band* b) {
            if (prepare(*b)) {
                Measured m = measure(*b);
                total += m.height;
                preparedHeaders_.push_back({b, std::move(m)});
            }
        };
        for (Band* b : bands_.columnHeaders) {
            add(b);
        }
        // A group whose header is still kept brings its column header itself.
        for (std::size_t i = 0; i < std::min(activeGroups_, keptFromGroup_); ++i) {
            for (Band* b : bands_.groups[i].columnHeaders) {
                add(b);
            }
        }
        return total;
    }

    void drawColumnHeaders() {
        for (auto& h : preparedHeaders_) {
            draw(*h.band, y_, h.m);
            y_ += h.m.height;
        }
        preparedHeaders_.clear();
        headersPending_ = false;
    }

    // The report ends with headers still waiting (nothing printed after them on this page):
    // they print where they fit, as the only content of a page without rows.
    void flushColumnHeaders() {
        const double h = prepareColumnHeaders();
        if (!pageHasBody_ || y_ + h <= bottomLimit_ + 1e-6) {
            drawColumnHeaders();
        }
        headersPending_ = false;
        preparedHeaders_.clear();
    }

    void closePage() {
        if (!pageOpen_) {
            return;
        }
        pageOpen_ = false;
        // Footers run their handlers now, then sit on the page's bottom (or under the content
        // of a roll).
        std::vector<PreparedBand> footers;
        double total = 0.0;
        const bool savedFooter = inFooter_;
        inFooter_ = false;
        for (Band* b : bands_.pageFooters) {
            if (!prepare(*b)) {
                continue;
            }
            Measured m = measure(*b);
            total += m.height;
            footers.push_back({b, std::move(m)});
        }
        inFooter_ = savedFooter;
        const PageSetup& p = rep_->page;
        double y = p.unlimitedHeight ? y_ : pageBottom_ - total;
        for (auto& f : footers) {
            draw(*f.band, y, f.m);
            y += f.m.height;
        }
        if (painter_ != nullptr) {
            flushGlyphs();
        }
        if (canvas_ == nullptr) {
            const double used = pxToMm(y) + p.marginBottomMm;
            collected_.pageHeightsMm.push_back(p.unlimitedHeight ? std::max(p.pageHeightMm(), used)
                                                                 : p.pageHeightMm());
        }
        painter_ = nullptr;
    }

    void newPage() {
        closePage();
        openPage();
    }

    // Bands

    struct Measured {
        double height = 0.0;
        double growth = 0.0;
        std::vector<double> memoHeights;  // per element; 0 when not a growing memo
    };

    // A band whose handler ran, measured and waiting to be drawn.
    struct PreparedBand {
        Band* band;
        Measured m;
    };

    Measured measure(Band& b) {
        Measured m;
        m.memoHeights.assign(b.elements.size(), 0.0);
        for (std::size_t i = 0; i < b.elements.size(); ++i) {
            const Element& e = b.elements[i];
            if (!e.visible || e.kind != ElementKind::Memo || !e.autoStretch) {
                continue;
            }
            const QString text = normalizeLineBreaks(elementText(e));
            const QFontMetricsF fm = designMetrics(e.font);
            const double needed =
                text.isEmpty()
                    ? 0.0
                    : fm.boundingRect(QRectF(0, 0, e.rect.width(), 1e7), alignmentFlags(e), text)
                          .height();
            m.memoHeights[i] = std::max(needed, e.rect.height());
            m.growth = std::max(m.growth, needed - e.rect.height());
        }
        m.height = b.height + m.growth;
        return m;
    }

    bool printsOnThisPage(const Band& b) const { return !b.firstPageOnly || reportPages_ == 1; }

    // Runs the band's handler on the pages it prints on; whether it prints this time.
    bool prepare(Band& b) {
        if (!printsOnThisPage(b)) {
            return false;
        }
        skip_ = false;
        if (b.beforePrint) {
            b.beforePrint(b, *this);
        }
        const bool prints = !skip_ && b.visible;
        skip_ = false;
        return prints;
    }

    bool printBand(Band& b, bool body) {
        if (!prepare(b)) {
            return false;
        }
        Measured m = measure(b);
        if (body) {
            placeBody(m.height, b.newPageBefore);
        }
        draw(b, y_, m);
        y_ += m.height;
        if (body) {
            pageHasBody_ = true;
        }
        return true;
    }

    void draw(Band& b, double y, const Measured& m) {
        if (painter_ == nullptr && (canvas_ == nullptr || !canvas_->textOnly())) {
            return;
        }
        ++bandsDrawn_;
        for (std::size_t i = 0; i < b.elements.size(); ++i) {
            const Element& e = b.elements[i];
            if (!e.visible) {
                continue;
            }
            QRectF r = e.rect.translated(left_, y + (e.anchorBottom ? m.growth : 0.0));
            if (m.memoHeights[i] > 0.0) {
                r.setHeight(m.memoHeights[i]);
            }
            drawElement(e, r);
        }
    }

    QString elementText(const Element& e) {
        switch (e.system) {
            case SystemField::None:
                break;
            case SystemField::Date:
                return now_.toString(QStringLiteral("dd/MM/yyyy"));
            case SystemField::Time:
                return now_.toString(QStringLiteral("hh:mm:ss"));
            case SystemField::DateTime:
                return now_.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            case SystemField::PageNumber:
                return QString::number(pageNumber());
            case SystemField::PageCount:
                return QString::number(pageCount());
            case SystemField::PageOfPages:
                return QStringLiteral("%1/%2").arg(pageNumber()).arg(pageCount());
        }
        if (!e.total.isEmpty()) {
            return formatted(e, total(e.total));
        }
        if (!e.field.isEmpty()) {
            if (!e.mask.isEmpty()) {
                const QVariant v = value(e.field);
                if (isNumber(v)) {
                    return formatted(e, v.toDouble());
                }
                return displayText(v);
            }
            return text(e.field);
        }
        return e.text;
    }

    // A column repeats its values (quantities, prices, running totals) row after row, so each
    // element keeps the last number it formatted.
    struct LastNumber {
        std::uint64_t bits = 0;
        QString mask;
        QString text;
    };

    QString formatted(const Element& e, double value) {
        LastNumber& last = lastNumbers_[&e];
        const auto bits = std::bit_cast<std::uint64_t>(value);
        if (last.text.isNull() || last.bits != bits || last.mask != e.mask) {
            last = {bits, e.mask, formatNumber(value, e.mask)};
        }
        return last.text;
    }

    // A font as drawn, with what oneLineOrigin() needs of its design metrics and the glyphs
    // of its face, so that a one-line text is drawn as a glyph run without shaping it again.
    struct CachedFont {
        CachedFont(const Font& f, const QPainter& p)
            : spec(f),
              font(qtFont(f, p)),
              metrics(designMetrics(f)),
              ascent(metrics.ascent()),
              descent(metrics.descent()),
              face(QRawFont::fromFont(QFont(font, p.device()))),
              glyphRuns(face.isValid() && !spec.underline &&
                        shapesCharacterByCharacter(font, p.device(), face)) {}
        struct Glyph {
            bool known = false;
            double advance = 0.0;
            QRectF ink;           // from the origin on the baseline
            quint32 index = 0;    // in `face`; 0: the face lacks it (Qt falls back to another)
            double faceAdvance = 0.0;
            QRectF outline;  // the box of the face's outline itself, when the face has the glyph
        };
        Font spec;
        QFont font;
        QFontMetricsF metrics;
        double ascent, descent;  // asking the metrics looks the font engine up every time
        QRawFont face;
        bool glyphRuns;  // one-line texts may be drawn from the face's glyphs
        using Glyphs = std::array<Glyph, 256>;  // of the first 256 code points
        // Filled when first used and kept for the thread's later runs: a face at one resolution
        // measures alike in every run, and boxing a glyph's outline costs more than drawing it.
        std::shared_ptr<Glyphs> glyphs = sharedGlyphs(spec, font, face);

        static std::shared_ptr<Glyphs> sharedGlyphs(const Font& f, const QFont& font,
                                                    const QRawFont& face) {
            thread_local std::map<QString, std::shared_ptr<Glyphs>> known;
            const QChar s = u'|';
            const QString key = f.family + s + QString::number(f.pointSize, 'g', 17) + s +
                                QChar(f.bold ? u'b' : u'-') + QChar(f.italic ? u'i' : u'-') +
                                QChar(f.underline ? u'u' : u'-') + s + font.key() + s +
                                face.familyName() + s + face.styleName() + s +
                                QString::number(face.weight()) + s +
                                QString::number(static_cast<int>(face.style())) + s +
                                QString::number(face.pixelSize(), 'g', 17);
            std::shared_ptr<Glyphs>& g = known[key];
            if (!g) {
                g = std::make_shared<Glyphs>();
            }
            return g;
        }
    };

    CachedFont& cachedFont(const Font& f) {
        for (auto& c : fonts_) {
            const Font& spec = c->spec;
            if (spec.pointSize == f.pointSize && spec.bold == f.bold && spec.italic == f.italic &&
                spec.underline == f.underline && spec.family == f.family) {
                return *c;
            }
        }
        fonts_.push_back(std::make_unique<CachedFont>(f, *painter_));
        return *fonts_.back();
    }

    static const CachedFont::Glyph& glyph(CachedFont& c, QChar ch) {
        CachedFont::Glyph& g = (*c.glyphs)[ch.unicode()];
        if (!g.known) {
            g.advance = c.metrics.horizontalAdvance(ch);
            g.ink = c.metrics.boundingRect(ch);
            const QList<quint32> index = c.face.glyphIndexesForString(QString(ch));
            if (index.size() == 1 && index[0] != 0 && drawnAsItsGlyph(ch.unicode())) {
                g.index = index[0];
                const QList<QPointF> advance = c.face.advancesForGlyphIndexes(index);
                g.faceAdvance = advance.isEmpty() ? 0.0 : advance[0].x();
                g.outline = c.face.pathForGlyph(index[0]).boundingRect();
            }
            g.known = true;
        }
        return g;
    }

    // Takes a one-line text (characters known to oneLineOrigin()) at its baseline origin as the
    // glyphs Qt's shaping gives it, without shaping it again. Texts of one face and colour drawn
    // one after the other gather into one glyph run, each glyph at its own place, drawn by
    // flushGlyphs(): the PDF writer pays a text object, a font switch and a matrix per run, not
    // per text. A run goes on from one band printed to the next (row after row of a page); inside
    // one band it keeps to one baseline (the columns of a row), each glyph placed from the start
    // of its own line as Qt places the texts of a page laid out by hand. Answers
    // false, taking nothing, when the font's texts need Qt's shaping or its underline, or a
    // character is missing from the face (Qt takes it from another).
    bool drawGlyphs(CachedFont& c, QRgb color, const QPointF& origin, const QString& t) {
        if (!c.glyphRuns || !glyphRunsAllowed_) {
            return false;
        }
        if (runFont_ != &c || runColor_ != color ||
            (runBand_ == bandsDrawn_ && runBaseline_ != origin.y())) {
            flushGlyphs();
            runFont_ = &c;
            runColor_ = color;
        }
        runBand_ = bandsDrawn_;
        runBaseline_ = origin.y();
        const std::size_t before = glyphIndexes_.size();
        double x = origin.x();
        for (QChar ch : t) {
            const CachedFont::Glyph& g = glyph(c, ch);
            if (g.index == 0) {
                glyphIndexes_.resize(before);
                glyphPositions_.resize(before);
                return false;
            }
            glyphIndexes_.push_back(g.index);
            glyphPositions_.emplace_back(x, origin.y());
            x += g.faceAdvance;
        }
        return true;
    }

    // Draws the gathered glyphs; before anything else is drawn, so that the order of the page
    // holds, and before the page ends.
    void flushGlyphs() {
        if (glyphIndexes_.empty()) {
            return;
        }
        painter_->setPen(QColor::fromRgba(runColor_));
        QGlyphRun run;
        run.setRawFont(runFont_->face);
        run.setRawData(glyphIndexes_.data(), glyphPositions_.data(),
                       static_cast<int>(glyphIndexes_.size()));
        painter_->drawGlyphRun(QPointF(0, 0), run);
        glyphIndexes_.clear();
        glyphPositions_.clear();
    }

    // Where the baseline of a one-line text starts, so that it is drawn without Qt's line
    // layout; `clip` tells whether a stroke of it crosses the rectangle, which then clips it as
    // Qt's drawing does (each clip costs the PDF a saved and restored graphics state, so a text
    // inside needs none). The place is the one Qt's aligned drawing gives; kerning is off, so
    // the width is the sum of the characters' advances; a wrapping text is one line when it is
    // narrower than its rectangle. Anything else (breaks, tabs, characters beyond Latin-1, soft
    // hyphens, blanks at the ends, a stroke past a side) answers no and goes the general way.
    // The strokes are boxed in whole pixels, so that a raster's smoothed edge stays inside too;
    // a text that goes out as vectors in a glyph run (`asGlyphRun`) is boxed by the outlines
    // themselves at the places the run gives them: a figure whose whole-pixel box passes its
    // advance is then still drawn without a clip when it ends on the right edge.
    static std::optional<QPointF> oneLineOrigin(CachedFont& c, const QRectF& r, int flags,
                                                const QString& t, bool asGlyphRun, bool& clip) {
        if (t.isEmpty() || t.front() == u' ' || t.back() == u' ') {
            return std::nullopt;
        }
        struct Box {
            double left = std::numeric_limits<double>::max(), right = 0.0, top = 0.0, bottom = 0.0;
            void add(double x, const QRectF& ink) {
                if (!ink.isEmpty()) {
                    left = std::min(left, x + ink.left());
                    right = std::max(right, x + ink.right());
                    top = std::min(top, ink.top());
                    bottom = std::max(bottom, ink.bottom());
                }
            }
        } pixels, outlines;
        bool exact = asGlyphRun && c.glyphRuns;
        double x = 0.0, runX = 0.0;
        for (QChar ch : t) {
            const char16_t u = ch.unicode();
            // Qt's layout hides a soft hyphen and places the letters around it its own way.
            if (u >= 256 || u < 32 || u == QChar::SoftHyphen) {
                return std::nullopt;
            }
            const CachedFont::Glyph& g = glyph(c, ch);
            pixels.add(x, g.ink);
            outlines.add(runX, g.outline);
            exact = exact && g.index != 0;
            x += g.advance;
            runX += g.faceAdvance;
        }
        const Box& ink = exact ? outlines : pixels;
        const double width = x;
        const double height = c.ascent + c.descent;
        double xoff = 0.0, yoff = 0.0;
        if ((flags & Qt::AlignRight) != 0) {
            xoff = r.width() - width;
        } else if ((flags & Qt::AlignHCenter) != 0) {
            xoff = (r.width() - width) / 2;
        }
        if ((flags & Qt::AlignBottom) != 0) {
            yoff = r.height() - height;
        } else if ((flags & Qt::AlignVCenter) != 0) {
            yoff = (r.height() - height) / 2;
        }
        const QPointF origin(r.x() + xoff, r.y() + yoff + c.ascent);
        // The glyphs' boxes are whole pixels around their strokes, so touching an edge is fine.
        constexpr double e = 1e-6;
        if (origin.x() + ink.left < r.left() - e || origin.x() + ink.right > r.right() + e) {
            return std::nullopt;
        }
        // Qt's breaking measures in its own fixed point: a wrapping text that nearly fills the
        // line goes the general way rather than risk a break there.
        constexpr double margin = 0.25;
        if ((flags & Qt::TextWordWrap) != 0 && width > r.width() - margin) {
            return std::nullopt;
        }
        clip = origin.y() + ink.top < r.top() - e || origin.y() + ink.bottom > r.bottom() + e;
        // A crossing text is placed from the top only (below, the place follows Qt's own line
        // height), and without an underline, which Qt draws past the strokes.
        if (clip && ((flags & Qt::AlignTop) == 0 || c.spec.underline)) {
            return std::nullopt;
        }
        if (c.spec.underline && origin.y() + c.descent > r.bottom() + e) {
            return std::nullopt;  // the underline lies within the descent, may be past the strokes
        }
        return origin;
    }

    void drawElement(const Element& e, const QRectF& r) {
        if (painter_ == nullptr) {
            if (e.kind == ElementKind::Text || e.kind == ElementKind::Memo) {
                const QString t = normalizeLineBreaks(elementText(e));
                if (!t.isEmpty()) {
                    canvas_->text(r, alignmentFlags(e), t);
                }
            }
            return;
        }
        QPainter& p = *painter_;
        switch (e.kind) {
            case ElementKind::Text:
            case ElementKind::Memo: {
                QString t = elementText(e);
                if (t.isEmpty()) {
                    return;
                }
                if (e.kind == ElementKind::Memo || e.wordWrap) {
                    t = normalizeLineBreaks(t);
                }
                CachedFont& font = cachedFont(e.font);
                const int flags = alignmentFlags(e);
                if (e.rotation == 0.0) {
                    bool clip = false;
                    const auto origin = oneLineOrigin(font, r, flags, t, glyphRunsAllowed_, clip);
                    if (origin && clip) {
                        flushGlyphs();
                        p.save();
                        p.setClipRect(r, Qt::IntersectClip);
                    }
                    if (origin && drawGlyphs(font, e.color, *origin, t)) {
                        if (clip) {
                            flushGlyphs();
                            p.restore();
                        }
                        return;
                    }
                    flushGlyphs();
                    p.setPen(QColor::fromRgba(e.color));
                    p.setFont(font.font);
                    if (origin) {
                        p.drawText(*origin, t);
                        if (clip) {
                            p.restore();
                        }
                    } else {
                        p.drawText(r, flags, t);
                    }
                    return;
                }
                flushGlyphs();
                p.setPen(QColor::fromRgba(e.color));
                p.setFont(font.font);
                p.save();
                p.translate(r.center());
                p.rotate(-e.rotation);
                const double a = std::fmod(std::fabs(e.rotation), 180.0);
                const bool sideways = a > 45.0 && a < 135.0;
                const double w = sideways ? r.height() : r.width();
                const double h = sideways ? r.width() : r.height();
                p.drawText(QRectF(-w / 2, -h / 2, w, h), flags, t);
                p.restore();
                return;
            }
            case ElementKind::Image: {
                if (!e.image || e.image->isNull()) {
                    return;
                }
                flushGlyphs();
                if (e.stretch) {
                    p.drawImage(r, *e.image);
                    return;
                }
                QSizeF s = QSizeF(e.image->size()).scaled(r.size(), Qt::KeepAspectRatio);
                QPointF at = r.topLeft();
                if (e.center) {
                    at += QPointF((r.width() - s.width()) / 2, (r.height() - s.height()) / 2);
                }
                p.drawImage(QRectF(at, s), *e.image);
                return;
            }
            case ElementKind::Line: {
                flushGlyphs();
                QPen pen(QColor::fromRgba(e.color), e.penWidth);
                pen.setStyle(e.dashed ? Qt::DashLine : Qt::SolidLine);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                p.drawLine(r.topLeft(), r.bottomRight());
                return;
            }
            case ElementKind::Box: {
                flushGlyphs();
                if (e.penWidth > 0) {
                    QPen pen(QColor::fromRgba(e.color), e.penWidth);
                    pen.setStyle(e.dashed ? Qt::DashLine : Qt::SolidLine);
                    pen.setJoinStyle(Qt::MiterJoin);
                    p.setPen(pen);
                } else {
                    p.setPen(Qt::NoPen);
                }
                if (qAlpha(e.fillColor) != 0) {
                    p.setBrush(QColor::fromRgba(e.fillColor));
                } else {
                    p.setBrush(Qt::NoBrush);
                }
                p.drawRect(r);
                return;
            }
            case ElementKind::Barcode: {
                flushGlyphs();
                const QString data = e.field.isEmpty() ? e.text : text(e.field);
                drawBarcode(p, r, encodeBarcode(e.barcode, data, e.quietZone), e.showBarcodeText);
                return;
            }
        }
    }

    const Job& job_;
    Canvas* canvas_;
    const LayoutInfo* counted_;
    bool glyphRunsAllowed_;
    LayoutInfo collected_;
    QDateTime now_;

    enum class Phase { Start, Rows, End };
    std::size_t reportIx_ = 0;
    Phase phase_ = Phase::Start;
    bool rowsStarted_ = false;
    int reportFirstPage_ = 0;
    RenderResult result_;

    Report* rep_ = nullptr;
    BandSet bands_;
    QPainter* painter_ = nullptr;
    std::vector<std::unique_ptr<CachedFont>> fonts_;
    std::unordered_map<const Element*, LastNumber> lastNumbers_;  // one per numeric element
    std::vector<quint32> glyphIndexes_;                           // of the glyph run being gathered
    std::vector<QPointF> glyphPositions_;
    CachedFont* runFont_ = nullptr;  // its face, colour and baseline
    QRgb runColor_ = 0;
    double runBaseline_ = 0.0;
    // Bands drawn so far, and the one the run took its last text from.
    std::uint64_t bandsDrawn_ = 0;
    std::uint64_t runBand_ = 0;

    int segment_ = -1;
    int pageInSegment_ = 0;
    int globalPage_ = 0;
    int reportPages_ = 0;
    bool pageOpen_ = false;
    bool pageHasBody_ = false;
    double widthMm_ = 0.0;
    double left_ = 0.0;
    double top_ = 0.0;
    double contentWidth_ = 0.0;
    double y_ = 0.0;
    double pageBottom_ = 0.0;
    double bottomLimit_ = 0.0;

    bool skip_ = false;
    bool headersPending_ = false;
    bool inTitles_ = false;
    std::vector<PreparedBand> preparedHeaders_;
    std::vector<PreparedBand> keptWithNext_;
    std::size_t keptFromGroup_ = std::numeric_limits<std::size_t>::max();
    int recordNo_ = 0;
    std::size_t activeGroups_ = 0;
    std::vector<QVariant> keys_;
    std::vector<TotalState> totalStates_;
    SubDetail* activeSub_ = nullptr;
    bool inFooter_ = false;
    QStringList snapshotFields_;
    std::vector<std::pair<QString, QVariant>> snapshot_;
    qsizetype snapshotAt_ = -1;  // the row of the snapshot in a source that keeps its rows
};

}  // namespace engine_detail

using engine_detail::keepPageBuffersInTheHeap;
using engine_detail::LayoutInfo;
using engine_detail::Runner;

namespace {

// The font and face a report's painter would take for it, on a picture of design resolution.
template <class F>
auto withFace(const Font& f, F&& use) {
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&device);
    const QFont font = qtFont(f, p);
    return use(font, p.device(), QRawFont::fromFont(QFont(font, p.device())));
}

}  // namespace

void learnFace(const Font& f) {
    withFace(f, [](const QFont& font, QPaintDevice* device, const QRawFont& face) {
        if (face.isValid()) {
            engine_detail::shapesCharacterByCharacter(font, device, face);
        }
    });
}

bool faceLearnt(const Font& f) {
    return withFace(f, [](const QFont&, QPaintDevice*, const QRawFont& face) {
        std::lock_guard<std::mutex> l(engine_detail::facesLock());
        return face.isValid() && engine_detail::facesKnown().count(engine_detail::faceKey(face)) > 0;
    });
}

struct RenderSession::State {
    Job fixed;
    LayoutInfo info;
    bool counted = false;
    RenderResult countedResult;
    Canvas* canvas = nullptr;
    std::unique_ptr<Runner> drawing;
    bool done = false;

    // Checks the job, fixes its clock and, when the pages must be counted first (or only
    // counted), counts them.
    State(const Job& job, Canvas* c) : canvas(c) {
        if (job.reports.empty()) {
            throw Error(QStringLiteral("Nenhum relatório para imprimir"));
        }
        bool twoPasses = canvas == nullptr;
        for (Report* r : job.reports) {
            if (r->source != nullptr && !r->printWhenEmpty) {
                r->source->rewind();
                if (r->source->eof()) {
                    throw EmptyReport();
                }
            }
            twoPasses = twoPasses || r->showsPageCount() || r->page.unlimitedHeight;
        }
        // The clock is read once, so both passes and every page show the same moment.
        fixed = job;
        const QDateTime now = job.clock ? job.clock() : QDateTime::currentDateTime();
        fixed.clock = [now] { return now; };
        if (twoPasses) {
            Runner layout(fixed, nullptr, nullptr);
            countedResult = layout.run();
            info = layout.collected();
            counted = true;
        }
        if (canvas == nullptr) {
            done = true;
            return;
        }
        keepPageBuffersInTheHeap();
        drawing = std::make_unique<Runner>(fixed, canvas, counted ? &info : nullptr);
    }
};

RenderSession::RenderSession(const Job& job, Canvas* canvas)
    : state_(std::make_unique<State>(job, canvas)) {}

RenderSession::~RenderSession() = default;

bool RenderSession::done() const {
    return state_->done;
}

int RenderSession::pagesStarted() const {
    return state_->drawing ? state_->drawing->pagesStarted() : 0;
}

int RenderSession::pagesComplete() const {
    return state_->done ? pagesStarted() : std::max(0, pagesStarted() - 1);
}

void RenderSession::nextPage() {
    if (state_->done) {
        return;
    }
    const int before = pagesStarted();
    while (pagesStarted() == before) {
        if (!state_->drawing->step()) {
            state_->done = true;
            state_->canvas->finish();
            return;
        }
    }
}

void RenderSession::finish() {
    while (!state_->done) {
        nextPage();
    }
}

RenderResult RenderSession::result() const {
    return state_->drawing ? state_->drawing->result() : state_->countedResult;
}

RenderResult render(const Job& job, Canvas* canvas) {
    RenderSession session(job, canvas);
    session.finish();
    return session.result();
}

}  // namespace zx::report

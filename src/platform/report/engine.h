#pragma once

#include <memory>
#include <vector>

class QPainter;
class QRectF;
class QString;

namespace zx::report {

struct Font;
struct Job;

// Where the pages go (PDF writer, printer, preview pictures).
class Canvas {
public:
    virtual ~Canvas() = default;
    // Starts the next page (the first call starts the document). The painter's coordinates
    // are design pixels from the page's top-left corner; a text-only canvas returns none.
    virtual QPainter* beginPage(double widthMm, double heightMm) = 0;
    // Text-mode printers only take the texts, through text() instead of a painter.
    virtual bool textOnly() const { return false; }
    virtual void text(const QRectF& rect, int alignment, const QString& text) {}
    // Whether texts may come as glyph runs (cheaper for PDF and printers); a recording that
    // would keep each glyph as an outline takes them as texts instead.
    virtual bool takesGlyphRuns() const { return true; }
    // Ends the document; called once after the last page.
    virtual void finish() = 0;
};

// Scales a painter on a real device so that one unit is one design pixel.
void setDesignScale(QPainter& painter);

// Learns how the font's face shapes, as the first report drawing it in this process would before
// its first page (some tens of milliseconds a face, nothing once learnt): for a workstation's
// idle time after its login.
void learnFace(const Font& font);
// Whether this process has learnt it.
bool faceLearnt(const Font& font);

struct RenderResult {
    int pageCount = 0;
    std::vector<int> pagesPerReport;
};

// Lays the job out and draws it page by page onto the canvas; nothing of a page is kept after
// it is drawn. A job that shows page counts, or prints on a roll, is laid out twice: the first
// pass only counts pages and measures rolls. Without a canvas only that counting runs.
// Throws EmptyReport when a report has no row (before any page is started) and Error when a
// band or element cannot be drawn.
RenderResult render(const Job& job, Canvas* canvas);

// The same layout a piece at a time, for a display that shows the first pages while the rest
// is laid out: each nextPage() lays out until one more page has started on the canvas (or the
// job has ended and the canvas is finished). The constructor makes the checks and the counting
// pass of render() and throws as it does; the job's sources must not be moved by anyone else
// until done().
class RenderSession {
public:
    RenderSession(const Job& job, Canvas* canvas);
    ~RenderSession();
    RenderSession(const RenderSession&) = delete;
    RenderSession& operator=(const RenderSession&) = delete;

    void nextPage();
    void finish();  // lays out the rest
    bool done() const;
    int pagesStarted() const;
    // Pages drawn whole: all but the one under way, all of them once done.
    int pagesComplete() const;
    RenderResult result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zx::report

#pragma once

#include <vector>

class QPainter;
class QRectF;
class QString;

namespace zx::report {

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
    // Ends the document; called once after the last page.
    virtual void finish() = 0;
};

// Scales a painter on a real device so that one unit is one design pixel.
void setDesignScale(QPainter& painter);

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

}  // namespace zx::report

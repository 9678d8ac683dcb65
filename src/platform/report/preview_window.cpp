/*
 * Lays out a report job page by page into QPicture recordings and plays them back in a dialog,
 * scaled to the zoom. The session draws through PreviewCanvas, whose last picture may still be
 * under way, so complete_ counts whole pages and may trail pages_. The idle timer, page navigation
 * and pageImage reach the session through layOutTo, and pagesAdded then updates the screen. A
 * report Error met there leaves the window open with the pages it has; another std::exception
 * closes it and comes out of exec().
 */
#include "platform/report/preview_window.h"

#include "platform/report/engine.h"
#include "platform/report/error.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <utility>
#include <QVBoxLayout>

#include <limits>

namespace zx::report {

// Records each page as a picture for the window to play back.
class PreviewCanvas : public Canvas {
public:
    explicit PreviewCanvas(PreviewWindow& w) : w_(w) {}

    // Opening a page also closes the one before. Both vectors grow together, so page n has its
    // picture and size at index n - 1. The unique_ptr keeps a picture at its address when pages_
    // reallocates, which the active painter relies on.
    QPainter* beginPage(double widthMm, double heightMm) override {
        if (painter_.isActive()) {
            painter_.end();
        }
        w_.pages_.push_back(std::make_unique<QPicture>());
        w_.sizesMm_.emplace_back(widthMm, heightMm);
        painter_.begin(w_.pages_.back().get());
        setDesignScale(painter_);
        return &painter_;
    }

    void finish() override {
        if (painter_.isActive()) {
            painter_.end();
        }
    }

    // A picture keeps a glyph run as the outlines of its glyphs, a text as its text.
    bool takesGlyphRuns() const override { return false; }

private:
    PreviewWindow& w_;
    // Destroyed before the picture it may still record into: the window declares pages_ ahead of
    // canvas_, and members go in reverse order.
    QPainter painter_;
};

namespace {

void paintPage(QPainter& p, const QPicture& picture, const QSizeF& sizeMm, double zoom) {
    p.fillRect(QRectF(0, 0, mmToPx(sizeMm.width()) * zoom, mmToPx(sizeMm.height()) * zoom),
               Qt::white);
    p.save();
    const double dpi = picture.logicalDpiX();
    // Recorded coordinates are in dots of the picture's own resolution; this brings them to design
    // pixels times the zoom. A picture at 192 dpi shown at zoom 1.25 is scaled by 1.25 * 96 / 192
    // = 0.625.
    p.scale(zoom * kDesignDpi / dpi, zoom * kDesignDpi / dpi);
    p.drawPicture(0, 0, picture);
    p.restore();
}

}  // namespace

class PageView : public QWidget {
public:
    explicit PageView(PreviewWindow& w) : w_(w) { setObjectName(QStringLiteral("pagina")); }

protected:
    void paintEvent(QPaintEvent*) override {
        // With no whole page, pageImage could start the layout from inside this paint event.
        if (w_.pagesLaidOut() == 0) {
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QImage img = w_.pageImage(w_.currentPage(), w_.zoom());
        p.drawImage(0, 0, img);
    }

private:
    PreviewWindow& w_;
};

PreviewWindow::PreviewWindow(Job job, PdfInfo info, QWidget* parent)
    : QDialog(parent), job_(std::move(job)), info_(std::move(info)) {
    setObjectName(QStringLiteral("frmpreview"));
    setWindowTitle(job_.reports.empty() || job_.reports.front()->title.isEmpty()
                       ? QStringLiteral("Visualização")
                       : job_.reports.front()->title);
    // The layout runs before the widgets and the showError hook exist, so a failure here leaves
    // the constructor as an exception instead of a message.
    canvas_ = std::make_unique<PreviewCanvas>(*this);
    session_ = std::make_unique<RenderSession>(job_, canvas_.get());
    // The first page is whole once the second starts or the job ends.
    session_->nextPage();
    session_->nextPage();
    complete_ = session_->pagesComplete();
    layoutTimer_ = new QTimer(this);
    // At interval 0 the timer fires once pending events are handled, so clicks and repaints get
    // their turn between two pages. showEvent starts it.
    layoutTimer_->setInterval(0);
    connect(layoutTimer_, &QTimer::timeout, this, [this] { layOutNext(); });

    askFileName = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar como PDF"), QString(),
                                            QStringLiteral("Documento PDF (*.pdf)"));
    };
    askPrinter = [](QWidget* parent) -> std::optional<PrintOptions> {
        QPrinter printer;
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        // documentName stays empty, so printJob falls back to the first report's title.
        PrintOptions o;
        o.printerName = printer.printerName();
        o.copies = printer.copyCount();
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            o.outputFile = printer.outputFileName();
        }
        return o;
    };
    showError = [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, QString(), message);
    };

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes dialog buttons auto-default, and Enter would then press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("btnprimeira", QStringLiteral("|<"), [this] { showPage(1); });
    button("btnanterior", QStringLiteral("<"), [this] { showPage(current_ - 1); });
    button("btnproxima", QStringLiteral(">"), [this] { showPage(current_ + 1); });
    button("btnultima", QStringLiteral(">|"), [this] { showPage(pageCount()); });
    button("btnzoom_menos", QStringLiteral("-"), [this] { setZoom(zoom_ / 1.25); });
    button("btnzoom_mais", QStringLiteral("+"), [this] { setZoom(zoom_ * 1.25); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblpagina"));
    buttons->addWidget(pageLabel_);
    buttons->addStretch();
    button("btnimprimir", QStringLiteral("Imprimir"), [this] { printClicked(); });
    button("btnsalvar", QStringLiteral("Salvar PDF"), [this] { saveClicked(); });
    button("btnfechar", QStringLiteral("Fechar"), [this] { reject(); });

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(scroll_);
    resize(900, 700);
    refresh();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!layoutFinished()) {
        layoutTimer_->start();
    }
}

void PreviewWindow::hideEvent(QHideEvent* event) {
    layoutTimer_->stop();
    QDialog::hideEvent(event);
}

bool PreviewWindow::layoutFinished() const {
    return failed_ || session_->done();
}

void PreviewWindow::layOutNext() {
    layOutTo(complete_ + 1);
}

// Unlike layOutTo, passes the failure on to its caller, so savePdf and print stop before they
// write. The window is first brought back to its whole pages.
void PreviewWindow::finishLayout() {
    if (layoutFinished()) {
        return;
    }
    layoutTimer_->stop();
    try {
        session_->finish();
    } catch (...) {
        stopAfterFailure();
        throw;
    }
    pagesAdded(session_->pagesComplete());
}

// True does not promise that the page exists: asking for page 9 of a 5-page job ends with
// complete_ at 5 and returns true, so callers clamp or check the number again.
bool PreviewWindow::layOutTo(int page) {
    if (complete_ >= page || layoutFinished()) {
        return true;
    }
    try {
        while (session_->pagesComplete() < page && !session_->done()) {
            session_->nextPage();
        }
    } catch (const Error& e) {
        // Comes before the message: a modal box runs its own event loop, in which a live timer
        // would call layOutNext again.
        stopAfterFailure();
        showError(this, e.message());
        return false;
    } catch (const std::exception&) {
        dataFailed();
        return false;
    }
    if (session_->done()) {
        layoutTimer_->stop();
    }
    pagesAdded(session_->pagesComplete());
    return true;
}

void PreviewWindow::pagesAdded(int complete) {
    // The page on screen is already whole: only the count changes.
    const bool first = complete_ == 0;
    complete_ = complete;
    if (first) {
        refresh();
    } else {
        showCount();
    }
    // Called last, when the count and layoutFinished() are up to date. Pages laid out in the
    // constructor are not reported, as the hook cannot be set yet.
    if (pagesLaidOutChanged) {
        pagesLaidOutChanged(complete_, layoutFinished());
    }
}

int PreviewWindow::exec() {
    const int r = QDialog::exec();
    if (dataFailure_) {
        // Cleared while it is thrown, so a later exec() does not throw the same failure again.
        std::rethrow_exception(std::exchange(dataFailure_, nullptr));
    }
    return r;
}

// To be called from inside a catch block: std::current_exception() is null elsewhere. The failure
// is stored rather than thrown because Qt does not support exceptions passing through its event
// loop.
void PreviewWindow::dataFailed() {
    stopAfterFailure();
    dataFailure_ = std::current_exception();
    // Nothing more can be read for it: sitting on the pages drawn would only hide the failure.
    reject();
}

void PreviewWindow::stopAfterFailure() {
    // The pages drawn so far stay; the one under way is left out.
    failed_ = true;
    layoutTimer_->stop();
    canvas_->finish();
    // The last picture is the unfinished one: a failure during page 3 finds three pictures and
    // leaves complete_ at 2. The lower bound covers a failure before any picture exists.
    complete_ = std::max(0, static_cast<int>(pages_.size()) - 1);
    refresh();
}

int PreviewWindow::pageCount() const {
    // Every page is asked for: the rest is laid out first.
    const_cast<PreviewWindow*>(this)->layOutTo(std::numeric_limits<int>::max());
    return complete_;
}

void PreviewWindow::showPage(int page) {
    layOutTo(page);
    // Clamped after the layout, when complete_ is up to date: page 6 of 5 becomes 5, page 0
    // becomes 1. The inner max keeps the upper bound from falling below 1, which std::clamp does
    // not allow.
    current_ = std::clamp(page, 1, std::max(1, complete_));
    refresh();
}

void PreviewWindow::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

QImage PreviewWindow::pageImage(int page, double zoom) const {
    if (page > complete_) {
        const_cast<PreviewWindow*>(this)->layOutTo(page);
    }
    if (page < 1 || page > complete_) {
        return {};
    }
    const QSizeF mm = sizesMm_[static_cast<std::size_t>(page - 1)];
    // Rounded up so that no part of a page is cut: A4 at zoom 1.0 is 793.7 x 1122.5 pixels and
    // gives a 794 x 1123 image. A new QImage holds undefined pixels, hence the fill.
    QImage img(static_cast<int>(std::ceil(mmToPx(mm.width()) * zoom)),
               static_cast<int>(std::ceil(mmToPx(mm.height()) * zoom)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, *pages_[static_cast<std::size_t>(page - 1)], mm, zoom);
    return img;
}

void PreviewWindow::refresh() {
    if (view_ == nullptr) {
        return;  // still in the constructor
    }
    if (complete_ > 0) {
        const QSizeF mm = sizesMm_[static_cast<std::size_t>(current_ - 1)];
        // The same rounding as in pageImage, so the drawn image covers the view exactly.
        view_->setFixedSize(static_cast<int>(std::ceil(mmToPx(mm.width()) * zoom_)),
                            static_cast<int>(std::ceil(mmToPx(mm.height()) * zoom_)));
    }
    showCount();
    view_->update();
}

void PreviewWindow::showCount() {
    if (pageLabel_ == nullptr) {
        return;
    }
    // The total is the count so far: a long report opens as "Página 1 de 1 (preparando...)" and
    // the number grows.
    QString text = QStringLiteral("Página %1 de %2").arg(current_).arg(complete_);
    if (!layoutFinished()) {
        text += QStringLiteral(" (preparando...)");
    }
    pageLabel_->setText(text);
}

// Both read the job's rows from the start: the layout on screen must have let go of them.
void PreviewWindow::savePdf(const QString& path) {
    finishLayout();
    writePdf(job_, path, info_);
}

void PreviewWindow::print(const PrintOptions& options) {
    finishLayout();
    printJob(job_, options);
}

void PreviewWindow::saveClicked() {
    const QString path = askFileName(this);
    if (path.isEmpty()) {
        return;
    }
    try {
        savePdf(path);
    } catch (const Error& e) {
        showError(this, e.message());
    } catch (const std::exception&) {
        dataFailed();
    }
}

void PreviewWindow::printClicked() {
    const std::optional<PrintOptions> options = askPrinter(this);
    if (!options) {
        return;
    }
    try {
        print(*options);
    } catch (const Error& e) {
        showError(this, e.message());
    } catch (const std::exception&) {
        dataFailed();
    }
}

}  // namespace zx::report

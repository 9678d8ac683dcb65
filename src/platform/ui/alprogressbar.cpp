/*
 * Draws the progress bar in layers: the whole area is covered with the full bar, the part not yet
 * reached is painted over with the background, and border and text go on top. The generated
 * property setters, resizing and font changes call Paint(), which rebuilds the cached bar image,
 * while setProgress() asks it to keep that image. paintEvent() only copies the finished buffer, so
 * a changed field shows nothing until Paint() has run.
 */
#include "platform/ui/alprogressbar.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace zx::ui {
namespace {

bool horizontal(TALProgressBar::TProgressDirection d) {
    return d == TALProgressBar::pdLeftToRight || d == TALProgressBar::pdRightToLeft;
}

// The bar's origin is at the left or top of the image.
bool fromOrigin(TALProgressBar::TProgressDirection d) {
    return d == TALProgressBar::pdLeftToRight || d == TALProgressBar::pdTopToBottom;
}

// Halves go away from zero (2.5 gives 3, -2.5 gives -3), so rising and falling colour channels
// step alike. The nearbyint() calls below follow the current rounding mode, by default halves to
// even.
int roundAway(double v) {
    return static_cast<int>(std::round(v));
}

}  // namespace

TALProgressBar::TALProgressBar(QWidget* owner)
    : QWidget(owner),
      backgroundColor_(palette().color(QPalette::Button)),
      borderColor1_(palette().color(QPalette::Dark)),
      borderColor2_(palette().color(QPalette::Light)) {
    resize(200, 20);
    // Makes buffer() usable before any event arrives. With the default text on and position 0, it
    // also hides the control.
    Paint();
}

// The setters store without comparing, so setting an equal value also repaints. Changing the range
// does not move progress_, which may then lie outside it.
#define ZX_SETTER(Name, member, Type)        \
    void TALProgressBar::set##Name(Type v) { \
        member = v;                          \
        Paint();                             \
    }
ZX_SETTER(BackgroundColor, backgroundColor_, const QColor&)
ZX_SETTER(BarColor1, barColor1_, const QColor&)
ZX_SETTER(BarColor2, barColor2_, const QColor&)
ZX_SETTER(BarColor3, barColor3_, const QColor&)
ZX_SETTER(BarColorStyle, barColorStyle_, TBarColorStyle)
ZX_SETTER(BorderColor1, borderColor1_, const QColor&)
ZX_SETTER(BorderColor2, borderColor2_, const QColor&)
ZX_SETTER(Direction, direction_, TProgressDirection)
ZX_SETTER(MaxValue, maxValue_, int)
ZX_SETTER(MinValue, minValue_, int)
ZX_SETTER(Percentage, percentage_, bool)
ZX_SETTER(PosTextPrefix, prefix_, const QString&)
ZX_SETTER(PosTextSuffix, suffix_, const QString&)
ZX_SETTER(ShowBorder, showBorder_, bool)
ZX_SETTER(ShowPosText, showPosText_, bool)
ZX_SETTER(BarBitmap, barBitmap_, const QImage&)
#undef ZX_SETTER

void TALProgressBar::setProgress(int v) {
    if (v == progress_ || v > maxValue_ || v < minValue_) {
        return;
    }
    progress_ = v;
    Paint(false);
}

QColor TALProgressBar::colorStep(const QColor& a, const QColor& b, int i, int n) {
    if (i < 1 || i > n) {
        throw std::range_error("ColorIndex can't be less than 1 or greater than " +
                               std::to_string(n));
    }
    // A single step has no span, and n - 1 would divide by zero.
    if (n == 1) {
        return a;
    }
    auto channel = [&](int ca, int cb) {
        // Both ends come out exact. From 0 to 255 in 5 steps, step 1 gives 0, step 3 gives 128
        // (from 127.5) and step 5 gives 255.
        return ca + roundAway(double(i - 1) * (cb - ca) / (n - 1));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

QString TALProgressBar::posText() const {
    // The percentage counts from 0, not from minValue_: position 30 with a maximum of 40 shows 75.
    // With a maximum of 0 the plain position is shown.
    const int numero = percentage_ && maxValue_ != 0
                           ? static_cast<int>(std::nearbyint(double(progress_) / maxValue_ * 100))
                           : progress_;
    return prefix_ + QString::number(numero) + suffix_;
}

int TALProgressBar::filledLength(int available) const {
    if (progress_ <= minValue_ || minValue_ == maxValue_) {
        return 0;
    }
    // Position 33 in 0..100 over 198 pixels gives 65.34, so 65 pixels are filled. The clamp below
    // covers a position that a later range change left outside the limits.
    const double f = double(progress_ - minValue_) / std::abs(maxValue_ - minValue_) * available;
    return std::clamp(static_cast<int>(std::nearbyint(f)), 0, std::max(available, 0));
}

void TALProgressBar::drawGradient() {
    const int w = barImage_.width();
    const int h = barImage_.height();
    const bool horiz = horizontal(direction_);
    const int length = horiz ? w : h;
    // With three colours the first half takes length / 2 lines and the second the rest: a length
    // of 7 splits into 3 and 4.
    const int n = barColorStyle_ == cs2Colors ? length : length / 2;
    QColor s = barColor1_, e = barColor2_;
    // Lines are drawn from the image's left or top, so for a bar growing from the other end the
    // colours are swapped; barColor1_ stays where the bar starts.
    if (!fromOrigin(direction_)) {
        s = barColorStyle_ == cs2Colors ? barColor2_ : barColor3_;
        e = barColorStyle_ == cs2Colors ? barColor1_ : barColor2_;
    }
    QPainter p(&barImage_);
    auto line = [&](int at, const QColor& c) {
        p.fillRect(horiz ? QRect(at, 0, 1, h) : QRect(0, at, w, 1), c);
    };
    for (int i = 1; i <= n; ++i) {
        line(i - 1, colorStep(s, e, i, n));
    }
    // A length of 1 gives n = 0: the first loop draws nothing and this one paints the single line
    // in barColor2_.
    if (barColorStyle_ == cs3Colors && length >= n + 1) {
        const QColor e2 = fromOrigin(direction_) ? barColor3_ : barColor1_;
        for (int pos = n; pos < length; ++pos) {
            line(pos, colorStep(barColor2_, e2, pos - n + 1, length - n));
        }
    }
}

void TALProgressBar::drawBar(bool rebuild) {
    const QSize size = buffer_.size();
    QPainter p(&buffer_);
    if (barBitmap_.isNull()) {
        if (barColorStyle_ == cs1Color) {
            p.fillRect(buffer_.rect(), barColor1_);
        } else {
            if (rebuild || barImage_.size() != size) {
                barImage_ = QImage(size, QImage::Format_RGB32);
                drawGradient();
            }
            p.drawImage(0, 0, barImage_);
        }
    } else {
        if (rebuild || barImage_.size() != size) {
            barImage_ = QImage(size, QImage::Format_RGB32);
            QPainter t(&barImage_);
            // The <= adds a tile for the remainder: a width of 200 with 60-pixel tiles needs
            // columns 0 to 3. The painter clips what sticks out.
            for (int col = 0; col <= size.width() / barBitmap_.width(); ++col) {
                for (int row = 0; row <= size.height() / barBitmap_.height(); ++row) {
                    t.drawImage(col * barBitmap_.width(), row * barBitmap_.height(), barBitmap_);
                }
            }
        }
        p.drawImage(0, 0, barImage_);
    }
    const int border = showBorder_ ? 1 : 0;
    const QRect inner = buffer_.rect().adjusted(border, border, -border, -border);
    const int available = (horizontal(direction_) ? size.width() : size.height()) - 2 * border;
    const int rest = available - filledLength(available);
    if (rest <= 0) {
        return;
    }
    QRect empty = inner;
    switch (direction_) {
        case pdLeftToRight:
            // QRect::right() is the last pixel inside, hence the + 1. With inner spanning 1..198
            // and rest 133, the left edge becomes 66, leaving 65 pixels of bar.
            empty.setLeft(inner.right() - rest + 1);
            break;
        case pdRightToLeft:
            empty.setWidth(rest);
            break;
        case pdBottomToTop:
            empty.setHeight(rest);
            break;
        case pdTopToBottom:
            empty.setTop(inner.bottom() - rest + 1);
            break;
    }
    p.fillRect(empty, backgroundColor_);
}

void TALProgressBar::Paint(bool rebuild) {
    if (buffer_.size() != size()) {
        buffer_ = QImage(size(), QImage::Format_RGB32);
    }
    // A control of zero width or height has a null buffer, which cannot be painted on.
    if (buffer_.isNull()) {
        return;
    }
    drawBar(rebuild);
    const int w = width(), h = height();
    if (showBorder_) {
        QPainter p(&buffer_);
        p.setPen(borderColor1_);
        p.drawLine(w - 1, 0, 1, 0);  // end points are not drawn: stop one short
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(borderColor2_);
        p.drawLine(1, h - 1, w - 2, h - 1);
        p.drawLine(w - 1, h - 1, w - 1, 1);
    }
    if (showPosText_) {
        if (progress_ <= 0) {
            setVisible(false);
        } else {
            // With the text on, visibility follows the position: an owner's hide() lasts only
            // until the next Paint() with a position above 0.
            setVisible(true);
            QPainter p(&buffer_);
            p.setFont(font());
            p.setPen(progress_ <= maxValue_ / 2.0 ? Qt::white : Qt::black);
            const QString t = posText();
            const QFontMetrics fm(font());
            // drawText() takes the baseline, so the ascent is added to the top of the centred
            // line. For height 20, font height 16 and ascent 12, that is 10 - 8 + 12 = 14.
            p.drawText(w / 2 - fm.horizontalAdvance(t) / 2, h / 2 - fm.height() / 2 + fm.ascent(),
                       t);
        }
    }
    update();
}

void TALProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
}

void TALProgressBar::resizeEvent(QResizeEvent*) {
    Paint();
}

void TALProgressBar::changeEvent(QEvent* event) {
    // The text is already drawn into the buffer, so a plain update() would still show the old
    // font.
    if (event->type() == QEvent::FontChange) {
        Paint();
    }
    QWidget::changeEvent(event);
}

}  // namespace zx::ui

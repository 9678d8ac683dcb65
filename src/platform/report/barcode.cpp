/*
 * Turns text into a barcode with zint and paints the result with Qt. Encoding yields a shape
 * measured in modules, independent of zint's units and of any output size; the two drawing
 * functions work from that shape alone. One scales it to a rectangle on a painter, the other
 * renders it to a bitmap at a whole number of pixels per module. Encoding errors are thrown, while
 * a shape or rectangle without area draws nothing on the painter.
 */
#include "platform/report/barcode.h"

#include "platform/report/error.h"
#include "platform/report/fonts.h"

#include <QImage>
#include <QPainter>

#include <zint.h>

#include <memory>

namespace zx::report {
namespace {

// ZBarcode_Delete also frees the vector hanging from the symbol, so the shape copies what it needs
// before the symbol goes.
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

int symbologyOf(BarcodeKind kind) {
    switch (kind) {
        case BarcodeKind::Code128:
            return BARCODE_CODE128;
        case BarcodeKind::Interleaved2of5:
            return BARCODE_C25INTER;
        case BarcodeKind::Ean13:
            return BARCODE_EANX;
        case BarcodeKind::QrCode:
            return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

QString kindName(BarcodeKind kind) {
    switch (kind) {
        case BarcodeKind::Code128:
            return QStringLiteral("Code 128");
        case BarcodeKind::Interleaved2of5:
            return QStringLiteral("Interleaved 2 of 5");
        case BarcodeKind::Ean13:
            return QStringLiteral("EAN-13");
        case BarcodeKind::QrCode:
            return QStringLiteral("QR Code");
    }
    return {};
}

}  // namespace

BarcodeShape encodeBarcode(BarcodeKind kind, const QString& data, int quietZone) {
    if (data.isEmpty()) {
        throw Error(QStringLiteral("Código de barras (%1) sem conteúdo").arg(kindName(kind)));
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        throw Error(QStringLiteral("Can not create internal symbol structure"));
    }
    const bool qr = kind == BarcodeKind::QrCode;
    const int quiet = quietZone >= 0 ? quietZone : (qr ? 4 : 0);
    symbol->symbology = symbologyOf(kind);
    symbol->show_hrt = 0;
    // Turns off the quiet zones zint can add by itself, so that the whitespace set below is the
    // only margin and the module arithmetic further down holds.
    symbol->output_options |= BARCODE_NO_QUIET_ZONES;
    symbol->whitespace_width = quiet;
    // Linear symbols get their margin at the sides only.
    symbol->whitespace_height = qr ? quiet : 0;
    if (qr) {
        symbol->input_mode = UNICODE_MODE;
        symbol->option_1 = 2;  // error correction M
    }
    if (kind == BarcodeKind::Ean13) {
        // Keeps the EAN guard bars from reaching below the others, in line with drawBarcode, which
        // gives every linear bar the same height.
        symbol->guard_descent = 0.0F;
    }
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are success or warnings; a warning still leaves a usable symbol.
    if (rc < ZINT_ERROR) {
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    }
    if (rc >= ZINT_ERROR || symbol->vector == nullptr) {
        throw Error(QStringLiteral("Código de barras %1 inválido: %2")
                        .arg(kindName(kind), QString::fromUtf8(symbol->errtxt)));
    }

    // The vector is in zint's units; bring it to modules so callers can reason in modules.
    const double unitsPerModule =
        static_cast<double>(symbol->vector->width) / (symbol->width + 2.0 * quiet);
    BarcodeShape shape;
    // symbol->width leaves out the margin, hence the 2 * quiet in the divisor. A QR code 21
    // modules wide with a margin of 4 spans 29 modules; if its vector is 58 units wide, a module
    // is 2 units and the shape's width is 29.
    shape.width = symbol->vector->width / unitsPerModule;
    shape.height = symbol->vector->height / unitsPerModule;
    for (auto* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
        if (r->colour == 8) {  // white: the background already is
            continue;
        }
        shape.bars.emplace_back(r->x / unitsPerModule, r->y / unitsPerModule,
                                r->width / unitsPerModule, r->height / unitsPerModule);
    }
    shape.matrix = qr;
    if (!qr) {
        shape.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
        if (shape.text.isEmpty()) {
            shape.text = data;
        }
    }
    return shape;
}

void drawBarcode(QPainter& painter, const QRectF& rect, const BarcodeShape& shape, bool showText) {
    // Also keeps the scale divisions below from dividing by zero.
    if (shape.width <= 0 || shape.height <= 0 || rect.isEmpty()) {
        return;
    }
    const bool square = shape.matrix;
    QRectF area = rect;
    QRectF textArea;
    if (showText && !shape.text.isEmpty()) {
        // The text line takes a quarter of the height, at most 14: a rectangle 40 high gives 10 to
        // the text, one 100 high gives 14 and leaves 86 for the bars.
        const double textHeight = std::min(rect.height() * 0.25, 14.0);
        area.setHeight(rect.height() - textHeight);
        textArea = QRectF(rect.left(), area.bottom(), rect.width(), textHeight);
    }
    double sx = area.width() / shape.width;
    double sy = area.height() / shape.height;
    if (square) {
        // The smaller scale fits both ways. A 29 by 29 symbol in a 58 by 100 rectangle gets a
        // scale of 2 and a 58 by 58 area, centred with 21 free above and below.
        sx = sy = std::min(sx, sy);
        area =
            QRectF(rect.center().x() - shape.width * sx / 2,
                   rect.center().y() - shape.height * sy / 2, shape.width * sx, shape.height * sy);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    // The white ground covers the quiet zone too, so the symbol keeps its margin over whatever was
    // painted before.
    painter.fillRect(area, Qt::white);
    painter.setBrush(Qt::black);
    for (const QRectF& b : shape.bars) {
        // Linear symbols: every bar runs the full height of the area.
        const double y = square ? area.top() + b.top() * sy : area.top();
        const double h = square ? b.height() * sy : area.height();
        painter.drawRect(QRectF(area.left() + b.left() * sx, y, b.width() * sx, h));
    }
    // textArea stays a default, invalid rectangle unless the text was asked for and exists.
    if (textArea.isValid()) {
        painter.setPen(Qt::black);
        painter.setFont(qtFont(Font{QStringLiteral("Arial"), textArea.height() * 0.6}, painter));
        painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop, shape.text);
    }
    painter.restore();
}

QImage barcodeImage(const BarcodeShape& shape, int scale) {
    scale = std::max(1, scale);
    // Sizes are rounded up to whole modules before scaling, so a height of 50.5 at scale 2 gives
    // 102 pixels and the last bar row is not cut off.
    QImage img(static_cast<int>(std::ceil(shape.width)) * scale,
               static_cast<int>(std::ceil(shape.height)) * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Unlike drawBarcode, bars keep their own top and height here, and no text line is added.
    for (const QRectF& b : shape.bars) {
        p.drawRect(
            QRectF(b.left() * scale, b.top() * scale, b.width() * scale, b.height() * scale));
    }
    return img;
}

}  // namespace zx::report

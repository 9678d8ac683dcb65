#pragma once

#include "platform/report/report.h"

#include <QRectF>

#include <vector>

class QPainter;

namespace zx::report {

// A symbol as dark rectangles in module units (one module = 1 × 1), quiet zone included.
struct BarcodeShape {
    double width = 0.0;
    double height = 0.0;
    std::vector<QRectF> bars;
    QString text;         // the human-readable line (linear codes)
    bool matrix = false;  // a 2-D symbol: keeps its proportions when drawn
};

// quietZone: modules of white around the symbol; -1 takes the kind's default (4 for QR codes,
// none for bars, whose layouts leave the margin). Throws Error with the encoder's message when
// the data does not fit the symbology (letters in Interleaved 2 of 5, a wrong EAN-13 digit).
BarcodeShape encodeBarcode(BarcodeKind kind, const QString& data, int quietZone = -1);

// Draws the symbol as vectors into the rect: bars fill it; a QR code keeps its square and is
// centred. With showText the human-readable line is set under the bars.
void drawBarcode(QPainter& painter, const QRectF& rect, const BarcodeShape& shape,
                 bool showText = false);

// One pixel per module times `scale`, black on white (for layouts that place a bitmap).
QImage barcodeImage(const BarcodeShape& shape, int scale = 1);

}  // namespace zx::report

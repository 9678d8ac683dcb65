/*
 * Turns a layout's font into a Qt font for two uses that must agree: measuring bands and drawing
 * on a painter. Both go through baseFont(), so family, style, kerning and hinting are the same;
 * only the point size differs, as drawing corrects it for the device's resolution.
 */
#include "platform/report/fonts.h"

#include "platform/report/report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace zx::report {
namespace {

// A device of exactly 96 dpi, so that text is measured in design pixels.
class DesignDevice : public QPaintDevice {
public:
    // Nothing is painted on this device; it only lends its resolution to font metrics.
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return static_cast<int>(kDesignDpi);
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 1;
        }
    }
};

QFont baseFont(const Font& font, double pointSize) {
    QFont f;
    f.setFamilies({installedFamily(font.family)});
    // Qt rejects point sizes of zero or less, hence the floor.
    f.setPointSizeF(std::max(0.1, pointSize));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Kerning and hinting stay off so that widths grow in proportion to size, and text measured at
    // 96 dpi fits when drawn at another resolution.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

// Whole names are compared, ignoring case: "ARIAL" is replaced, "Arial Narrow" is not.
QString installedFamily(const QString& family) {
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        family.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Sans");
    }
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Serif");
    }
    if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Mono");
    }
    return family;
}

// For 10 points on a 1200 dpi device this gives 0.8, which the painter's scale of 12.5 brings back
// to 10.
QFont qtFont(const Font& font, const QPainter& painter) {
    // The painter is scaled by dpi / 96, so the point size is taken back by the same factor.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : kDesignDpi;
    return baseFont(font, font.pointSize * kDesignDpi / dpi);
}

QFontMetricsF designMetrics(const Font& font) {
    static DesignDevice device;
    return QFontMetricsF(baseFont(font, font.pointSize), &device);
}

}  // namespace zx::report

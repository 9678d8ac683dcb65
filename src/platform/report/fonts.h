#pragma once

class QFont;
class QFontMetricsF;
class QPainter;
class QString;

namespace zx::report {

struct Font;

// The installed face that stands in for a family the layouts name (Arial → Liberation Sans,
// Times New Roman → Liberation Serif, Courier New → Liberation Mono); others pass through.
QString installedFamily(const QString& family);

// The font to set on a painter whose coordinates are design pixels (scaled to the device).
QFont qtFont(const Font& font, const QPainter& painter);

// Metrics in design pixels, independent of any device (used to lay bands out).
QFontMetricsF designMetrics(const Font& font);

}  // namespace zx::report

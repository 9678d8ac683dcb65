#pragma once
// The system's progress bar: a bar filled from one side in one colour, a two- or
// three-colour gradient or a tiled picture, an optional sunken border and a centred position
// text. It paints into a buffer at every property change; a position change reuses the
// cached bar image, so an advancing bar only copies it and paints the unfilled part.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace zx::ui {

class TALProgressBar : public QWidget {
    Q_OBJECT

public:
    enum TProgressDirection { pdLeftToRight, pdRightToLeft, pdBottomToTop, pdTopToBottom };
    enum TBarColorStyle { cs1Color, cs2Colors, cs3Colors };

    explicit TALProgressBar(QWidget* owner = nullptr);

    QColor BackgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& c);
    const QImage& BarBitmap() const { return barBitmap_; }
    void setBarBitmap(const QImage& picture);  // keeps its own copy
    QColor BarColor1() const { return barColor1_; }
    void setBarColor1(const QColor& c);
    QColor BarColor2() const { return barColor2_; }
    void setBarColor2(const QColor& c);
    QColor BarColor3() const { return barColor3_; }
    void setBarColor3(const QColor& c);
    TBarColorStyle BarColorStyle() const { return barColorStyle_; }
    void setBarColorStyle(TBarColorStyle s);
    QColor BorderColor1() const { return borderColor1_; }
    void setBorderColor1(const QColor& c);
    QColor BorderColor2() const { return borderColor2_; }
    void setBorderColor2(const QColor& c);
    TProgressDirection Direction() const { return direction_; }
    void setDirection(TProgressDirection d);
    int MaxValue() const { return maxValue_; }
    void setMaxValue(int v);
    int MinValue() const { return minValue_; }
    void setMinValue(int v);
    bool Percentage() const { return percentage_; }
    void setPercentage(bool on);
    // A value equal to the current one, above MaxValue or below MinValue is ignored.
    int Progress() const { return progress_; }
    void setProgress(int v);
    QString PosTextPrefix() const { return prefix_; }
    void setPosTextPrefix(const QString& t);
    QString PosTextSuffix() const { return suffix_; }
    void setPosTextSuffix(const QString& t);
    bool ShowBorder() const { return showBorder_; }
    void setShowBorder(bool on);
    // With the position text on, a position of 0 or less hides the control.
    bool ShowPosText() const { return showPosText_; }
    void setShowPosText(bool on);

    // What was painted last, as the screen shows it.
    const QImage& buffer() const { return buffer_; }
    QString posText() const;
    // Colour at step i of n between a and b. Throws std::range_error for a step outside 1..n.
    static QColor colorStep(const QColor& a, const QColor& b, int i, int n);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Paint(bool rebuild = true);
    void drawBar(bool rebuild);
    void drawGradient();
    int filledLength(int available) const;

    QColor backgroundColor_;
    QImage barBitmap_;
    QColor barColor1_ = Qt::green;
    QColor barColor2_ = Qt::yellow;
    QColor barColor3_ = Qt::red;
    TBarColorStyle barColorStyle_ = cs3Colors;
    QColor borderColor1_;
    QColor borderColor2_;
    TProgressDirection direction_ = pdLeftToRight;
    int maxValue_ = 100;
    int minValue_ = 0;
    bool percentage_ = false;
    int progress_ = 0;
    QString prefix_, suffix_;
    bool showBorder_ = true;
    bool showPosText_ = true;

    QImage buffer_;
    QImage barImage_;
};

}  // namespace zx::ui

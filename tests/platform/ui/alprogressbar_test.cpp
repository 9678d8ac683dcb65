/*
 * Checks the progress bar by reading pixels from its buffer() after each setter, so the tests look
 * at the drawing without having to show the control. The first tests fix which pixels are filled
 * and which positions are accepted; the later ones cover the position text, the gradients and the
 * colour arithmetic behind them. Expected pixels follow from the control's size less a border of
 * one pixel on each side.
 */
#include "platform/ui/alprogressbar.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zx::ui {
namespace {

const QColor kBarra(0, 0, 255);
const QColor kFundo(0, 255, 0);

// A 200 x 20 bar in one colour over a background of another, position text off.
struct Barra {
    TALProgressBar b;
    // The text is turned off because its glyphs would cover sampled pixels, and because with it on
    // the control hides at position 0.
    Barra() {
        b.setShowPosText(false);
        b.setBarColorStyle(TALProgressBar::cs1Color);
        b.setBarColor1(kBarra);
        b.setBackgroundColor(kFundo);
    }
    QColor px(int x, int y) const { return b.buffer().pixelColor(x, y); }
};

TEST(TALProgressBar, TheFilledLengthFollowsThePositionInEveryDirection) {
    Barra t;
    EXPECT_EQ(t.b.size(), QSize(200, 20));
    t.b.setProgress(50);
    // Border: 198 pixels inside, 99 filled from the left.
    EXPECT_EQ(t.px(1, 10), kBarra);
    EXPECT_EQ(t.px(99, 10), kBarra);
    EXPECT_EQ(t.px(100, 10), kFundo);
    EXPECT_EQ(t.px(198, 10), kFundo);
    EXPECT_NE(t.px(199, 10), kFundo);  // the border

    t.b.setDirection(TALProgressBar::pdRightToLeft);
    // The same 99 pixels now fill from the right, x = 100 to 198, so the two sides swap at the
    // same boundary.
    EXPECT_EQ(t.px(99, 10), kFundo);
    EXPECT_EQ(t.px(100, 10), kBarra);

    t.b.resize(20, 102);
    t.b.setDirection(TALProgressBar::pdBottomToTop);  // 100 inside: top 50 empty
    EXPECT_EQ(t.px(10, 50), kFundo);
    EXPECT_EQ(t.px(10, 51), kBarra);
    t.b.setDirection(TALProgressBar::pdTopToBottom);
    EXPECT_EQ(t.px(10, 50), kBarra);
    EXPECT_EQ(t.px(10, 51), kFundo);

    // Without a border the whole control is bar.
    t.b.resize(200, 20);
    t.b.setDirection(TALProgressBar::pdLeftToRight);
    t.b.setShowBorder(false);
    // All 200 pixels count now, so half is x = 0 to 99, and row 0 belongs to the bar too.
    EXPECT_EQ(t.px(99, 0), kBarra);
    EXPECT_EQ(t.px(100, 0), kFundo);

    t.b.setMaxValue(0);  // minimum equal to maximum: nothing filled
    EXPECT_EQ(t.px(0, 0), kFundo);
}

TEST(TALProgressBar, PositionsOutsideTheRangeOrUnchangedAreIgnored) {
    Barra t;
    t.b.setProgress(40);
    // An outside value is dropped, not clamped: the position stays at 40 and does not go to 100.
    t.b.setProgress(150);
    EXPECT_EQ(t.b.Progress(), 40);
    t.b.setProgress(-1);
    EXPECT_EQ(t.b.Progress(), 40);
    t.b.setMinValue(-10);
    // The same -1 is accepted once the minimum has been lowered to -10.
    t.b.setProgress(-1);
    EXPECT_EQ(t.b.Progress(), -1);
}

TEST(TALProgressBar, ThePositionTextShowsThePercentageAndHidesTheBarAtZero) {
    TALProgressBar b;
    b.setBarColorStyle(TALProgressBar::cs1Color);
    b.setBarColor1(Qt::blue);
    // Bar and background share one colour and the border is off, so a white or black pixel found
    // later can only come from the text.
    b.setBackgroundColor(Qt::blue);
    b.setShowBorder(false);
    b.setMaxValue(200);
    b.setPercentage(true);
    b.setPosTextSuffix(QStringLiteral("%"));
    EXPECT_TRUE(b.isHidden());  // position 0
    b.setProgress(50);
    EXPECT_FALSE(b.isHidden());
    // 50 of 200 is 25%; with the percentage off, the text below shows the raw 50 and keeps prefix
    // and suffix.
    EXPECT_EQ(b.posText(), QStringLiteral("25%"));
    b.setPosTextPrefix(QStringLiteral("Feito: "));
    EXPECT_EQ(b.posText(), QStringLiteral("Feito: 25%"));
    b.setPercentage(false);
    EXPECT_EQ(b.posText(), QStringLiteral("Feito: 50%"));

    auto tem = [&](const QColor& c) {
        for (int y = 0; y < b.buffer().height(); ++y) {
            for (int x = 0; x < b.buffer().width(); ++x) {
                if (b.buffer().pixelColor(x, y) == c) {
                    return true;
                }
            }
        }
        return false;
    };
    b.setProgress(100);  // half of the maximum: white text
    EXPECT_TRUE(tem(Qt::white));
    EXPECT_FALSE(tem(Qt::black));
    // The text colour changes just past the middle: 100 of 200 is still white, 101 is black.
    b.setProgress(101);
    EXPECT_TRUE(tem(Qt::black));
    EXPECT_FALSE(tem(Qt::white));
    b.setMinValue(-5);
    // Position 0 hides the control even when the minimum is -5, so the rule looks at zero and not
    // at the start of the range.
    b.setProgress(0);
    EXPECT_TRUE(b.isHidden());
    b.setProgress(1);
    EXPECT_FALSE(b.isHidden());
}

TEST(TALProgressBar, GradientsRunFromTheFirstColourAtTheFillingSide) {
    struct Caso {
        TALProgressBar::TProgressDirection direcao;
        TALProgressBar::TBarColorStyle estilo;
        QColor origem, fim;  // colour where the bar starts filling, and where it ends
    } const casos[] = {
        {TALProgressBar::pdLeftToRight, TALProgressBar::cs2Colors, Qt::red, Qt::blue},
        {TALProgressBar::pdLeftToRight, TALProgressBar::cs3Colors, Qt::red, Qt::white},
        {TALProgressBar::pdRightToLeft, TALProgressBar::cs2Colors, Qt::red, Qt::blue},
        {TALProgressBar::pdRightToLeft, TALProgressBar::cs3Colors, Qt::red, Qt::white},
        {TALProgressBar::pdBottomToTop, TALProgressBar::cs3Colors, Qt::red, Qt::white},
        {TALProgressBar::pdTopToBottom, TALProgressBar::cs3Colors, Qt::red, Qt::white},
    };
    for (const auto& c : casos) {
        // Direction and style packed in one number, direction in the tens, to tell which case
        // failed.
        SCOPED_TRACE(static_cast<int>(c.direcao) * 10 + static_cast<int>(c.estilo));
        TALProgressBar b;
        b.setShowBorder(false);
        b.setShowPosText(false);
        b.setBarColor1(Qt::red);
        b.setBarColor2(Qt::blue);
        b.setBarColor3(Qt::white);
        b.setBarColorStyle(c.estilo);
        b.setDirection(c.direcao);
        // Relies on the enum listing both horizontal directions before the vertical ones.
        const bool horizontal = c.direcao <= TALProgressBar::pdRightToLeft;
        // An odd length of 101 gives an exact middle pixel, 50, where the three-colour gradient
        // must show its second colour.
        b.resize(horizontal ? 101 : 20, horizontal ? 20 : 101);
        b.setProgress(100);
        const QImage& img = b.buffer();
        const QPoint inicio = horizontal ? QPoint(0, 5) : QPoint(5, 0);
        const QPoint final = horizontal ? QPoint(100, 5) : QPoint(5, 100);
        // These two directions fill from the last pixel, so the first colour is expected at the
        // far end.
        const bool invertida = c.direcao == TALProgressBar::pdRightToLeft ||
                               c.direcao == TALProgressBar::pdBottomToTop;
        EXPECT_EQ(img.pixelColor(invertida ? final : inicio), c.origem);
        EXPECT_EQ(img.pixelColor(invertida ? inicio : final), c.fim);
        if (c.estilo == TALProgressBar::cs3Colors) {
            const QPoint meio = horizontal ? QPoint(50, 5) : QPoint(5, 50);
            EXPECT_EQ(img.pixelColor(meio), QColor(Qt::blue));
        }
    }
}

TEST(TALProgressBar, ColourStepsRoundHalvesAwayAndRefuseStepsOutOfRange) {
    // Step 2 of 3 is halfway: 127.5 becomes 128, 2.5 becomes 3 and 5 stays. The 2.5 tells this
    // rounding from half-to-even, which would give 2.
    EXPECT_EQ(TALProgressBar::colorStep(QColor(0, 0, 0), QColor(255, 5, 10), 2, 3),
              QColor(128, 3, 5));
    // The last step gives the second colour exactly.
    EXPECT_EQ(TALProgressBar::colorStep(QColor(10, 10, 10), QColor(0, 0, 0), 3, 3),
              QColor(0, 0, 0));
    try {
        TALProgressBar::colorStep(Qt::red, Qt::blue, 0, 7);
        FAIL();
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "ColorIndex can't be less than 1 or greater than 7");
    }
    // Steps count from 1 up to the number of steps, so 8 of 7 fails just as 0 does.
    EXPECT_THROW(TALProgressBar::colorStep(Qt::red, Qt::blue, 8, 7), std::range_error);
}

}  // namespace
}  // namespace zx::ui

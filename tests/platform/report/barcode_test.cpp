/*
 * Checks barcodes in two ways: as a reader sees them on a printed page, and as bare geometry. The
 * first test draws each case of a table into a PDF, turns the page into an image and has zbarimg
 * decode it, so it needs that tool and pdftoppm installed. The other tests call the encoder
 * directly and measure its shapes in modules, without a page. They also hold it to refusing data
 * that a symbology cannot carry.
 */
#include "platform/report/barcode.h"

#include "platform/report/error.h"
#include "platform/report/pdf_output.h"
#include "report_fixtures.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::report {
namespace {

using testing::runTool;

struct CasoBarcode {
    const char* name;
    BarcodeKind kind;
    QString data;
    QRectF rect;  // design pixels
    // What zbarimg prints before the colon, as in EAN-13:7891234567895.
    const char* zbarType;
};

// The fixed start has 44 characters and each turn adds a single digit, so the loop adds 256 digits
// and stops at exactly 300.
QString url300() {
    QString u = QStringLiteral("https://www.fazenda.sp.gov.br/nfce/qrcode?p=");
    int i = 0;
    while (u.size() < 300) {
        u += QString::number(i++ % 10);
    }
    return u;
}

const CasoBarcode kCasosBarcode[] = {
    {"fiscal key as Code 128 C",
     BarcodeKind::Code128,
     QStringLiteral("35240312345678000195550010000012341000012345"),
     {0, 0, 420, 50},
     "CODE-128"},
    {"boleto as Interleaved 2 of 5",
     BarcodeKind::Interleaved2of5,
     QStringLiteral("23791969700000123451234512345678901234567890"),
     {0, 0, 390, 50},
     "I2/5"},
    {"EAN-13", BarcodeKind::Ean13, QStringLiteral("7891234567895"), {0, 0, 190, 70}, "EAN-13"},
    {"QR code holding a 300-character address",
     BarcodeKind::QrCode,
     url300(),
     {0, 0, 220, 220},
     "QR-Code"},
};

TEST(Barcode, EachKindInAPdfDecodesBackToItsData) {
    QTemporaryDir dir;
    for (const CasoBarcode& c : kCasosBarcode) {
        SCOPED_TRACE(c.name);
        Report r;
        r.page = PageSetup::a4();
        Band& b = r.addBand(BandKind::Title, QStringLiteral("t"), 300);
        // The shift by 40 px leaves white around the symbol, which a decoder needs to find its
        // edges. The tallest case ends at 40 + 220 = 260 px, inside the band of 300.
        b.add(Element::barcodeOf(QStringLiteral("barras"), c.rect.translated(40, 40), c.kind,
                                 c.data));
        const QString pdf = dir.filePath(QStringLiteral("barras.pdf"));
        writePdf(Job{{&r}, testing::fixedClock}, pdf);
        // With -singlefile the tool writes barras.png without a page number in the name. Each case
        // overwrites the files of the one before.
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                 dir.filePath(QStringLiteral("barras"))});
        const QString out =
            runTool(QStringLiteral("zbarimg"),
                    {QStringLiteral("-q"), dir.filePath(QStringLiteral("barras.png"))});
        // The whole output is compared, so a second symbol found on the page fails as surely as a
        // wrong type or digit.
        EXPECT_EQ(out.trimmed(), QString::fromLatin1(c.zbarType) + u':' + c.data);
    }
}

// Set C packs two digits into a symbol. One symbol per digit would give 11 * 46 + 13 = 519 modules
// for this key instead of 277.
TEST(Barcode, DigitStringsUseCode128SetC) {
    // 22 digit pairs + start + check symbols of 11 modules, and the 13-module stop.
    EXPECT_DOUBLE_EQ(encodeBarcode(BarcodeKind::Code128,
                                   QStringLiteral("35240312345678000195550010000012341000012345"))
                         .width,
                     11 * 24 + 13);
}

TEST(Barcode, InterleavedTwoOfFiveHasTheBoletoWidth) {
    // Narrow 1, wide 3: start 4, 22 pairs of 18, stop 5.
    const BarcodeShape s =
        encodeBarcode(BarcodeKind::Interleaved2of5,
                      QStringLiteral("23791969700000123451234512345678901234567890"));
    // A digit has two wide and three narrow elements, 2 * 3 + 3 = 9 modules, so a pair takes 18
    // and the whole 4 + 22 * 18 + 5 = 405.
    EXPECT_DOUBLE_EQ(s.width, 405);
}

TEST(Barcode, QrCodeKeepsItsQuietZone) {
    // The last argument is the quiet zone in modules on each side. Left out it is 4, which gives
    // 21 + 2 * 4 = 29; with 1 the side is 23.
    const BarcodeShape none = encodeBarcode(BarcodeKind::QrCode, QStringLiteral("abc"), 0);
    const BarcodeShape standard = encodeBarcode(BarcodeKind::QrCode, QStringLiteral("abc"));
    const BarcodeShape one = encodeBarcode(BarcodeKind::QrCode, QStringLiteral("abc"), 1);
    EXPECT_DOUBLE_EQ(none.width, 21);  // version 1
    EXPECT_DOUBLE_EQ(standard.width, 29);
    EXPECT_DOUBLE_EQ(one.height, 23);
    // Starts beyond any bar. The finder pattern touches the symbol's left edge, so the leftmost
    // bar lies exactly one quiet zone in.
    double minX = 1e9;
    for (const QRectF& bar : standard.bars) {
        minX = std::min(minX, bar.left());
    }
    EXPECT_DOUBLE_EQ(minX, 4);
    const QImage img = barcodeImage(one);
    // The image has one pixel per module, so module coordinates serve as pixel coordinates below.
    EXPECT_EQ(img.size(), QSize(23, 23));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::black));  // the finder pattern's corner
}

// For the EAN-13 with a wrong check digit, the weighted sum of the first twelve digits is 36 + 3 *
// 33 = 135, which calls for a 5 where the data has a 0.
TEST(Barcode, DataTheSymbologyCannotHoldIsRefused) {
    struct Bad {
        BarcodeKind kind;
        const char* data;
    } const cases[] = {
        {BarcodeKind::Interleaved2of5, "1234A678"},
        {BarcodeKind::Ean13, "7891234567890"},  // wrong check digit
        {BarcodeKind::Ean13, "78912345678901234"},
        {BarcodeKind::Code128, ""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_THROW(encodeBarcode(c.kind, QString::fromLatin1(c.data)), Error);
    }
}

}  // namespace
}  // namespace zx::report

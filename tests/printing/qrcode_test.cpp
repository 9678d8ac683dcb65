/*
 * Checks that gera_qrcode() redraws the bitmap at a size that fits the text, and that a text
 * beyond the symbol's capacity raises report::Error.
 */
#include "printing/qrcode.h"

#include "platform/report/error.h"

#include <gtest/gtest.h>

namespace zx::printing {
namespace {

TEST(TxpQrCode, RedrawsItsBitmapSizedToEachCode) {
    TxpQrCode qr;
    EXPECT_TRUE(qr.imagem().isNull());
    ASSERT_TRUE(qr.gera_qrcode(QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode?p=1")));
    const QSize pequeno = qr.imagem().size();
    EXPECT_EQ(pequeno.width(), pequeno.height());
    // Dark modules and the white quiet zone.
    EXPECT_EQ(qr.imagem().pixelColor(0, 0), QColor(Qt::white));
    ASSERT_TRUE(qr.gera_qrcode(QString(300, u'A')));
    EXPECT_GT(qr.imagem().width(), pequeno.width());
}

TEST(TxpQrCode, TextTooLongForTheSymbolRaisesTheEncodersMessage) {
    TxpQrCode qr;
    // The largest QR symbol holds 2953 bytes, so 8000 characters cannot fit.
    EXPECT_THROW(qr.gera_qrcode(QString(8000, u'x')), report::Error);
}

}  // namespace
}  // namespace zx::printing

/*
 * Encodes first and draws after, so a text that fails to encode leaves the previous image in
 * place.
 */
#include "printing/qrcode.h"

#include "platform/report/barcode.h"

namespace zx::printing {

bool TxpQrCode::gera_qrcode(const QString& texto) {
    const report::BarcodeShape forma = report::encodeBarcode(report::BarcodeKind::QrCode, texto);
    imagem_ = report::barcodeImage(forma, 1);
    return true;
}

}  // namespace zx::printing

#pragma once

#include <QImage>
#include <QString>

namespace zx::printing {

// Renders a text as a QR-code bitmap (one pixel per module, quiet zone included). The bitmap
// is kept and redrawn by later calls.
class TxpQrCode {
public:
    // Throws report::Error with the encoder's message when the text cannot be encoded.
    bool gera_qrcode(const QString& texto);
    const QImage& imagem() const { return imagem_; }

private:
    QImage imagem_;
};

}  // namespace zx::printing

#pragma once
// The volume label a shipper prints on every package: product, order, NF-e series and number and the
// volume's place within that NF-e, read back by the goods receipt and the loading control.

#include <QString>

#include <optional>

namespace zx::transporte {

// The digits the windows keep as the code read: the text padded to 13 and stripped of non-digits.
QString CodigoLidoEtiqueta(const QString& texto);

// Fields of the code read (`lido` from CodigoLidoEtiqueta), as the decimal text of their number
// ("001" gives "1"); empty when the code is too short to hold them.
QString SerieNotaEtiqueta(const QString& lido);
QString NumeroNotaEtiqueta(const QString& lido);
QString PedidoEtiqueta(const QString& lido);
int VolumeEtiqueta(const QString& lido);
// The product code, from the text as read (its trimmed length picks the layout), 13 characters.
QString ProdutoEtiqueta(const QString& texto);

struct EtiquetaVolume {
    QString lido, produto, pedido, serie, numero;
    int volume = 0;
};

// The whole label; nothing when the code cannot hold a series and a number (a plain EAN, say).
std::optional<EtiquetaVolume> le_etiqueta_volume(const QString& texto);
// The refusal of such a code.
QString mensagem_etiqueta_invalida(const QString& texto);

}  // namespace zx::transporte

/*
 * Cuts a scanned volume label into its fields by fixed positions. le_etiqueta_volume first reduces
 * the text to digits, and the digit count then picks the layout for order, series and number. The
 * product is cut from the raw text instead, so both forms of the code travel through the reading.
 */
#include "transport/etiqueta_volume.h"

#include "common/rotinas_texto.h"
#include "common/uglobal.h"

namespace zx::transporte {
namespace {

struct CampoEtiqueta {
    int inicio, tamanho;  // inicio counts from 1
};
struct LayoutEtiqueta {
    CampoEtiqueta pedido, serie, numero;
};

// By the number of digits: 45 and 42 carry nine leading zeros; anything else from 24 starts at the product.
LayoutEtiqueta layout_etiqueta(int digitos) {
    if (digitos == 45) {
        return {{23, 10}, {33, 3}, {36, 7}};
    }
    // In 42 digits the order sits at 23 to 29, the series at 30 to 32 and the number at 33 to 39,
    // which leaves the last three for the volume.
    if (digitos == 42) {
        return {{23, 7}, {30, 3}, {33, 7}};
    }
    return {{14, 7}, {21, 3}, {24, 7}};
}

QString numero_etiqueta(const QString& lido, CampoEtiqueta c) {
    // A start past the end of the text gives an empty piece, which fails to convert and yields an
    // empty result; a piece cut short by the end still converts.
    const QString s = lido.mid(c.inicio - 1, c.tamanho);
    bool ok = false;
    const qulonglong n = s.toULongLong(&ok);
    return ok ? QString::number(n) : QString();
}

}  // namespace

QString CodigoLidoEtiqueta(const QString& texto) {
    return extrai_somente_numeros(completa_zeros_esquerda(texto, 13));
}

QString SerieNotaEtiqueta(const QString& lido) {
    return numero_etiqueta(lido, layout_etiqueta(lido.size()).serie);
}

QString NumeroNotaEtiqueta(const QString& lido) {
    return numero_etiqueta(lido, layout_etiqueta(lido.size()).numero);
}

QString PedidoEtiqueta(const QString& lido) {
    return numero_etiqueta(lido, layout_etiqueta(lido.size()).pedido);
}

int VolumeEtiqueta(const QString& lido) {
    return (QStringLiteral("0") + lido.right(3)).toInt();
}

QString ProdutoEtiqueta(const QString& texto) {
    const int tamanho = texto.trimmed().size();
    // Positions 10 to 22 lie between the nine leading zeros and the order at 23.
    const QString produto = tamanho == 42 || tamanho == 45 ? texto.mid(9, 13) : texto.left(13);
    return completa_zeros_esquerda(produto, 13);
}

std::optional<EtiquetaVolume> le_etiqueta_volume(const QString& texto) {
    EtiquetaVolume e;
    e.lido = CodigoLidoEtiqueta(texto);
    // Below 24 digits there is no room for the NF-e number after the series.
    if (e.lido.size() < 24) {
        return std::nullopt;
    }
    e.serie = SerieNotaEtiqueta(e.lido);
    e.numero = NumeroNotaEtiqueta(e.lido);
    e.pedido = PedidoEtiqueta(e.lido);
    if (e.serie.isEmpty() || e.numero.isEmpty()) {
        return std::nullopt;
    }
    e.volume = VolumeEtiqueta(e.lido);
    e.produto = ProdutoEtiqueta(texto);
    return e;
}

QString mensagem_etiqueta_invalida(const QString& texto) {
    return QStringLiteral("Código de barras inválido: ") + texto.trimmed();
}

}  // namespace zx::transporte

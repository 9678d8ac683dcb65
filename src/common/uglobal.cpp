/*
 * Pads a text with zeros on the left to a minimum length.
 */
#include "common/uglobal.h"

namespace zx {

QString completa_zeros_esquerda(const QString& texto, int tamanho) {
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

}  // namespace zx

/*
 * Turns amounts into the texts printer libraries take: rounded cents as bare digits, scaled
 * amounts with a decimal comma.
 */
#include "pos/fiscal_printer/rotinas_ecf.h"

#include "common/formatacao.h"

namespace zx::ecf {

namespace {

QString texto_decimal_curto(double valor) {
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

}  // namespace

QString centavos(double valor) {
    QString texto = formata_numero(valor, 2);
    texto.remove(QLatin1Char(','));
    // Passing through an integer drops leading zeros: "005" becomes "5".
    return QString::number(texto.toLongLong());
}

QString milesimos(double valor) {
    return texto_decimal_curto(valor * 1000);
}

QString centesimos_epson(double valor) {
    return texto_decimal_curto(valor * 100);
}

}  // namespace zx::ecf

/*
 * Derives a title's own-number digit, barcode free field and printed boxes through stateless
 * functions; the barcode takes its digits through digitos_boleto, with a field name for each,
 * while the check digit and the printed number use zero-padded text from b745_num.
 */
#include "finance/boletos/banks/boleto745.h"

namespace zx::boleto745 {

namespace {

QString b745_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

}  // namespace

QString digito_nosso_numero(const TgbTitulo& titulo) {
    return Modulo11(b745_num(titulo.NossoNumero, 14), 9);
}

QString campo_livre(const TgbTitulo& titulo) {
    // The parts take 1 + 7 + 2 + 15 = 25 positions, the fixed size of a boleto's free field, so no
    // width can change alone.
    return QStringLiteral("5") +
           digitos_boleto(titulo, titulo.Cedente.CodigoCedente + titulo.Cedente.DigitoCodigoCedente, 7,
                          "Código do cedente") +
           QStringLiteral("00") + digitos_boleto(titulo, titulo.NossoNumero, 15, "Nosso número");
}

void formata_boleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                    QString& nosso_numero, QString& carteira, QString& especie_documento) {
    agencia_codigo_cedente = titulo.Cedente.ContaBancaria.CodigoAgencia + QLatin1Char('/') +
                             titulo.Cedente.CodigoCedente;
    // Through the title, so that the bank class that printed it gives the digit.
    nosso_numero = b745_num(titulo.NossoNumero, 15) + QLatin1Char('-') +
                   titulo.CalculaDigitoNossoNumero();
    carteira = Formatar(titulo.Carteira, 3);
    especie_documento.clear();
}

}  // namespace zx::boleto745

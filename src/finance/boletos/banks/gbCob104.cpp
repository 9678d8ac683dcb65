/*
 * Builds the own-number digit, barcode free field and printed boxes in one of three forms. SIGCB
 * titles use a 15-digit own number, wallets "11" and "12" a prefixed ten-digit one, and other
 * wallets a plain ten-digit one. The barcode and the boxes test for SIGCB first and for the wallet
 * second, and they must keep choosing alike or the bars and the print would name different titles.
 * CalcularDigitoNossoNumero follows the wallet alone.
 */
#include "finance/boletos/banks/gbCob104.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

// Fills with zeros on the left and does not refuse a long value; the places where a lost digit
// would name another title use digitos_boleto instead.
QString b104_numero(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// The own number as the wallet prints it, before its check digit. A number longer than its
// wallet's room is refused: cut, it would be another title's.
QString b104_nosso_numero_carteira(const TgbTitulo& titulo) {
    // The prefix takes its room from the number, so the result has ten digits for whichever
    // wallet. Own number 123 gives "8200000123" for wallet "11", "9000000123" for "12" and
    // "0000000123" for others.
    if (titulo.Carteira == QLatin1String("11"))
        return QStringLiteral("82") + digitos_boleto(titulo, titulo.NossoNumero, 8, "Nosso número");
    if (titulo.Carteira == QLatin1String("12"))
        return QStringLiteral("9") + digitos_boleto(titulo, titulo.NossoNumero, 9, "Nosso número");
    return digitos_boleto(titulo, titulo.NossoNumero, 10, "Nosso número");
}

// An account registered as SIGCB has its titles registered as modality "14" with the 15-digit own
// number whatever its wallet (the remittance writes them so): the boleto must name that title.
bool b104_forma_sigcb(const TgbTitulo& titulo) {
    return titulo.Carteira == QLatin1String("14") || titulo.TipoLayout == QLatin1String("SIGCB");
}

}  // namespace

QStringList TgbBanco104::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("Modulo11_Caixa"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco104::GetNomeBanco(QString& nome) {
    nome = QStringLiteral("Caixa Econ. Federal");
}

QString TgbBanco104::Modulo11_Caixa(const QString& digitos, int base, bool resto) {
    return Modulo11(digitos, base, resto);
}

// The number must fit its wallet's room even for a SIGCB title: with wallet "14", more than 10
// significant digits are refused here, although the barcode and the boxes take 15.
void TgbBanco104::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // Wallet "14" prints a longer own number with its own digit (see FormatarBoleto); the
    // registered digit is still the one of the ten-digit number.
    digito = Modulo11(b104_nosso_numero_carteira(titulo), 9);
}

void TgbBanco104::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbCedente& cedente = titulo.Cedente;
    // Agency and payee code are fitted before the form is chosen, so a value too long for 4 or 8
    // digits is refused for all three forms.
    const QString agencia = digitos_boleto(titulo, cedente.ContaBancaria.CodigoAgencia, 4, "Agência");
    const QString cedente8 = digitos_boleto(titulo, cedente.CodigoCedente, 8, "Código do cedente");
    // This test has to come before the wallet test: a title of wallet "11" or "12" in a SIGCB
    // account belongs to this form.
    if (b104_forma_sigcb(titulo)) {
        const QString nn = digitos_boleto(titulo, titulo.NossoNumero, 15, "Nosso número");
        // The own number is split 3, 3 and 9 with the constants "1" and "4" between the parts:
        // 123456789012345 becomes 123 1 456 4 789012345. The payee code must now fit 6 digits,
        // which is stricter than the 8 above.
        const QString base = digitos_boleto(titulo, cedente.CodigoCedente, 6, "Código do cedente") +
                             cedente.DigitoCodigoCedente +
                             nn.mid(0, 3) + QLatin1Char('1') + nn.mid(3, 3) + QLatin1Char('4') +
                             nn.mid(6, 9);
        // The base has 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24 digits when the payee digit is one
        // character, and the modulus 11 over all of them is the 25th.
        campo_livre = base + Modulo11(base, 9);
    } else if (titulo.Carteira == QLatin1String("11") || titulo.Carteira == QLatin1String("12")) {
        // Wallet "11" starts with the printed own number too, so the bars name the title.
        campo_livre =
            b104_nosso_numero_carteira(titulo) + agencia + QStringLiteral("870") + cedente8;
    } else {
        // 10 + 4 + 3 + 8 makes 25 with no closing digit. The form for wallets "11" and "12" has
        // the same widths, with "870" where the wallet number stands here.
        campo_livre = digitos_boleto(titulo, titulo.NossoNumero, 10, "Nosso número") + agencia +
                      b104_numero(titulo.Carteira, 3) + cedente8;
    }
}

void TgbBanco104::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    // With agency 1234, payee code 123456 and digit 0 the first box reads "1234/123456-0" for
    // SIGCB, "1234.870.00123456-0" for wallets "11" and "12", and "1234.00123456-0" for the rest.
    const TgbCedente& cedente = titulo.Cedente;
    const QString agencia = b104_numero(cedente.ContaBancaria.CodigoAgencia, 4);
    const QString digito_cedente = QLatin1Char('-') + cedente.DigitoCodigoCedente;
    const bool sem_registro = titulo.Carteira == QLatin1String("11");
    const bool registrada = titulo.Carteira == QLatin1String("12");
    if (b104_forma_sigcb(titulo)) {
        // The printed number has 17 digits, "14" included, and its digit is computed over all 17.
        // It can therefore differ from the result of CalcularDigitoNossoNumero, which works on
        // ten.
        const QString nn = QStringLiteral("14") + digitos_boleto(titulo, titulo.NossoNumero, 15, "Nosso número");
        agencia_codigo_cedente =
            agencia + QLatin1Char('/') + b104_numero(cedente.CodigoCedente, 6) + digito_cedente;
        nosso_numero = nn + QLatin1Char('-') + Modulo11(nn, 9);
        // The box shows "RG" for this form even when the title's wallet is "11" or "12".
        carteira = QStringLiteral("RG");
    } else if (sem_registro || registrada) {
        const QString nn = b104_nosso_numero_carteira(titulo);
        agencia_codigo_cedente = agencia + QStringLiteral(".870.") +
                                 b104_numero(cedente.CodigoCedente, 8) + digito_cedente;
        // The digit is taken over the same ten-digit string that CalcularDigitoNossoNumero uses,
        // so the printed and the registered digit agree.
        nosso_numero = nn + QLatin1Char('-') + Modulo11(nn, 9);
        carteira = sem_registro ? QStringLiteral("SR") : QStringLiteral("CR");
    } else {
        const QString nn = digitos_boleto(titulo, titulo.NossoNumero, 10, "Nosso número");
        agencia_codigo_cedente =
            agencia + QLatin1Char('.') + b104_numero(cedente.CodigoCedente, 8) + digito_cedente;
        nosso_numero = nn + QLatin1Char('-') + Modulo11(nn, 9);
        carteira = Formatar(titulo.Carteira, 2);
    }
    especie_documento = EspecieDocumento(titulo.EspecieDocumento);
}

QString TgbBanco104::EspecieDocumento(TEspecieDocumento especie) {
    switch (especie) {
        case edApoliceSeguro:
            return QStringLiteral("AP");
        case edCheque:
            return QStringLiteral("CH");
        case edDuplicataMercantil:
            return QStringLiteral("DM");
        case edDuplicataMercantialIndicacao:
            return QStringLiteral("DMI");
        case edDuplicataRural:
            return QStringLiteral("DR");
        case edDuplicataServico:
            return QStringLiteral("DS");
        case edDuplicataServicoIndicacao:
            return QStringLiteral("DSI");
        case edFatura:
            return QStringLiteral("FAT");
        case edLetraCambio:
            return QStringLiteral("LC");
        case edMensalidadeEscolar:
            return QStringLiteral("ME");
        case edNotaCreditoComercial:
            return QStringLiteral("NCC");
        case edNotaCreditoExportacao:
            return QStringLiteral("NCE");
        case edNotaCreditoIndustrial:
            return QStringLiteral("NCI");
        case edNotaCreditoRural:
            return QStringLiteral("NCR");
        case edNotaDebito:
            return QStringLiteral("ND");
        case edNotaPromissoria:
            return QStringLiteral("NP");
        case edNotaPromissoriaRural:
            return QStringLiteral("NPR");
        case edNotaSeguro:
            return QStringLiteral("NS");
        case edParcelaConsorcio:
            return QStringLiteral("PC");
        case edRecibo:
            return QStringLiteral("RC");
        case edTriplicataMercantil:
            return QStringLiteral("TM");
        case edTriplicataServico:
            return QStringLiteral("TS");
        // A kind added to the enumeration lands here until it gets its own case, and the default
        // label also keeps the compiler from warning about it.
        default:
            return QStringLiteral("OU");
    }
}

void registra_banco_104() {
    registra_classe_banco(QStringLiteral("TgbBanco104"),
                          [] { return std::make_unique<TgbBanco104>(); });
}

}  // namespace zx

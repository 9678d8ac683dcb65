/*
 * Gives banks that print boletos without exchanging files a common base, then builds bank 038 on
 * it. The base turns both file operations into an ErroBoleto and assembles the printed boxes from
 * numbers that digitos has fitted. The box and barcode code call CalcularDigitoNossoNumero, which
 * the derived bank supplies, so the digit in the bars and in print comes from one rule.
 * registra_banco_038 makes the class available under its name.
 */
#include "finance/boletos/banks/gbCob038.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

// ---------------------------------------------------------------- banks without files

TgbBancoSoBoleto::TgbBancoSoBoleto(QLatin1StringView codigo, QLatin1StringView nome,
                                   std::span<const EspecieBoleto> especies,
                                   const char16_t* recusa_retorno)
    : codigo_(codigo), nome_(nome), especies_(especies), recusa_retorno_(recusa_retorno) {}

QStringList TgbBancoSoBoleto::OperacoesPublicadas() const {
    // The two file operations are listed although both throw here, so a name in this list does not
    // mean that the bank supports it.
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBancoSoBoleto::GetNomeBanco(QString& nome) {
    nome = nome_;
}

bool TgbBancoSoBoleto::GerarRemessa(TgbCobranca&, QStringList&) {
    throw ErroBoleto(
        QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
            .arg(codigo_, nome_));
}

bool TgbBancoSoBoleto::LerRetorno(TgbCobranca&, const QStringList&) {
    // Both markers are filled in one arg call, so a percent sign inside the code or name is not
    // taken for another marker.
    throw ErroBoleto(QString::fromUtf16(recusa_retorno_).arg(codigo_, nome_));
}

QString TgbBancoSoBoleto::digitos(const TgbTitulo& titulo, const QString& valor, int largura,
                                  const char* campo) const {
    return digitos_boleto(titulo, valor, largura, campo, codigo_, nome_);
}

void TgbBancoSoBoleto::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                      QString& nosso_numero, QString& carteira,
                                      QString& especie_documento) {
    const TgbCedente& cedente = titulo.Cedente;
    agencia_codigo_cedente = digitos(titulo, cedente.ContaBancaria.CodigoAgencia, 4, "Agência") +
                             u'.' +
                             digitos(titulo, cedente.CodigoCedente, 11, "Código do cedente") +
                             u'.' + cedente.DigitoCodigoCedente;
    QString digito;
    // The call is virtual, so the derived bank's own rule gives the digit. That rule may use
    // another width than the 10 digits printed below: bank 151 computes over 9 and refuses a
    // longer number at this point.
    CalcularDigitoNossoNumero(titulo, digito);
    nosso_numero = digitos(titulo, titulo.NossoNumero, 10, "Nosso número") + u'.' + digito;
    carteira = Formatar(titulo.Carteira, 2);
    // Cleared first, so that text left by the caller cannot survive for a kind the table lacks.
    especie_documento.clear();
    for (const EspecieBoleto& e : especies_)
        if (e.especie == titulo.EspecieDocumento)
            especie_documento = QLatin1String(e.texto);
}

// ---------------------------------------------------------------- bank 038

TgbBanco038::TgbBanco038()
    : TgbBancoSoBoleto(QLatin1StringView("038"), QLatin1StringView("BANESTADO"), {}) {}

void TgbBanco038::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // With false as last argument the finished digit comes back; bank 237 passes true to get the
    // remainder and maps it itself.
    digito = Modulo11(digitos(titulo, titulo.NossoNumero, 11, "Nosso número"), 9, false);
}

void TgbBanco038::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    QString digito;
    CalcularDigitoNossoNumero(titulo, digito);
    // The widths 1 + 3 + 6 + 1 + 11 + 1 + 2 make 25 positions when the computed digit is one
    // character; the parts must keep that total.
    campo_livre = u'1' + digitos(titulo, conta.CodigoAgencia, 3, "Agência") +
                  digitos(titulo, conta.NumeroConta, 6, "Conta") +
                  digitos(titulo, conta.DigitoConta, 1, "Dígito da conta") +
                  digitos(titulo, titulo.NossoNumero, 11, "Nosso número") + digito +
                  QStringLiteral("00");
}

void TgbBanco038::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    // The account digit is printed as stored, while the barcode fits the same value to one digit.
    agencia_codigo_cedente = digitos(titulo, conta.CodigoAgencia, 3, "Agência") + u'/' +
                             digitos(titulo, conta.NumeroConta, 6, "Conta") + u'-' +
                             conta.DigitoConta;
    QString digito;
    CalcularDigitoNossoNumero(titulo, digito);
    nosso_numero = digitos(titulo, titulo.NossoNumero, 11, "Nosso número") + u'-' + digito;
    carteira = Formatar(titulo.Carteira, 3);
    // The constructor hands the base an empty table of kinds, so this box stays blank.
    especie_documento.clear();
}

void registra_banco_038() {
    registra_classe_banco(QStringLiteral("TgbBanco038"),
                          [] { return std::make_unique<TgbBanco038>(); });
}

}  // namespace zx

/*
 * Computes bank 151's own-number digit from a weighted sum and leaves the printed boxes and file
 * refusals to TgbBancoSoBoleto. The constructor passes the table of kinds, which the inherited
 * FormatarBoleto searches. That method also calls back into CalcularDigitoNossoNumero, which
 * reduces soma_nosso_numero to one digit.
 */
#include "finance/boletos/banks/gbCob151.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

// There are 23 weights, one for each digit of 4 + 9 + 1 + 9. The sum indexes them by digit
// position, so the widths and this string must change together.
constexpr char b151_pesos[] = "31973197319731319731973";

// Kinds the bank knows, with the text its boleto prints.
constexpr TgbBanco151::EspecieBoleto b151_especies[] = {
    {edAluguel, "AL"},
    {edApoliceSeguro, "AP"},
    {edContribuicaoConfederativa, "CC"},
    {edDuplicataMercantil, "DM"},
    {edDuplicataRural, "DR"},
    {edDuplicataServico, "DS"},
    {edFatura, "FT"},
    {edLetraCambio, "LC"},
    {edNotaDebito, "ND"},
    {edNotaPromissoria, "NP"},
    {edNotaPromissoriaRural, "NPR"},
    {edNotaSeguro, "NS"},
    {edRecibo, "RC"},
    {edTriplicataMercantil, "TM"},
    {edTriplicataServico, "TS"},
};

}  // namespace

// The base keeps a span, not a copy, so the table has to outlive the object; at namespace scope it
// does.
TgbBanco151::TgbBanco151()
    : TgbBancoSoBoleto(QLatin1StringView("151"), QLatin1StringView("Nossa Caixa"), b151_especies) {}

int TgbBanco151::soma_nosso_numero(const TgbTitulo& titulo) const {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    const QString numeros = digitos(titulo, conta.CodigoAgencia, 4, "Agência") +
                            digitos(titulo, conta.NumeroConta, 9, "Conta") +
                            digitos(titulo, conta.DigitoConta, 1, "Dígito da conta") +
                            digitos(titulo, titulo.NossoNumero, 9, "Nosso número");
    int soma = 0;
    for (qsizetype i = 0; i < numeros.size(); ++i) {
        const QChar c = numeros.at(i);
        // Fitting a value to its width does not prove that it is numeric, and another character
        // would add a meaningless amount to the sum.
        if (c < u'0' || c > u'9')
            throw ErroBoleto(QStringLiteral("'%1' não é um número válido").arg(numeros));
        soma += (c.unicode() - u'0') * (b151_pesos[i] - '0');
    }
    return soma;
}

void TgbBanco151::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // Agency 1, own number 2 and zeros elsewhere give 1 x 7 + 2 x 3 = 13, remainder 3 and digit 7.
    // Remainder 0 is handled apart because 10 - 0 would print two characters.
    const int resto = soma_nosso_numero(titulo) % 10;
    digito = QString::number(resto == 0 ? 0 : 10 - resto);
}

void TgbBanco151::GetCampoLivreCodigoBarra(const TgbTitulo&, QString&) {
    throw ErroBoleto(
        QStringLiteral("Geração de boleto bancário não está disponível para o banco %1 - %2")
            .arg(codigo(), nome()));
}

void registra_banco_151() {
    registra_classe_banco(QStringLiteral("TgbBanco151"),
                          [] { return std::make_unique<TgbBanco151>(); });
}

}  // namespace zx

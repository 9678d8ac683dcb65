#include "finance/boletos/banks/gbCob347.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

constexpr TgbBanco347::EspecieBoleto b347_especies[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"},
    {edDuplicataServico, "08"},   {edDuplicataServicoIndicacao, "08"},
    {edNotaSeguro, "03"},         {edRecibo, "05"},
};

}  // namespace

// The bank's return refusal speaks of a remittance; its own words are kept.
TgbBanco347::TgbBanco347()
    : TgbBancoSoBoleto(
          QLatin1StringView("347"), QLatin1StringView("SUDAMERIS"), b347_especies,
          u"Processamento de arquivo remessa não está disponível para o banco %1 - %2") {}

void TgbBanco347::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = Modulo11(digitos(titulo, titulo.Carteira, 2, "Carteira") +
                          digitos(titulo, titulo.NossoNumero, 6, "Nosso número"),
                      9, false);
}

void TgbBanco347::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbCedente& cedente = titulo.Cedente;
    // The bank's digit covers six digits of the own number, so a longer one is refused here too.
    const QString nosso_numero = digitos(titulo, titulo.NossoNumero, 6, "Nosso número");
    campo_livre = digitos(titulo, cedente.ContaBancaria.CodigoAgencia, 3, "Agência") +
                  digitos(titulo, cedente.CodigoCedente, 8, "Código do cedente") +
                  Formatar(nosso_numero, 9, false, QLatin1Char('0')) + QStringLiteral("00000");
}

void registra_banco_347() {
    registra_classe_banco(QStringLiteral("TgbBanco347"),
                          [] { return std::make_unique<TgbBanco347>(); });
}

}  // namespace zx

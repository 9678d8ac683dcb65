/*
 * Works out the own-number check digit and the barcode free field of bank 244, and hands the
 * bank's code, name and document-kind codes to the base class in the constructor.
 * GetCampoLivreCodigoBarra calls CalcularDigitoNossoNumero itself, except in wallet 80, where the
 * digit is not carried. The bank becomes available by name once registra_banco_244 has registered
 * its factory.
 */
#include "finance/boletos/banks/gbCob244.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

constexpr TgbBanco244::EspecieBoleto b244_especies[] = {
    {edDuplicataMercantil, "01"},
    {edDuplicataMercantialIndicacao, "01"},
    {edDuplicataRural, "01"},
    {edDuplicataServico, "01"},
    {edDuplicataServicoIndicacao, "01"},
    {edNotaPromissoria, "02"},
    {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edRecibo, "05"},
};

}  // namespace

TgbBanco244::TgbBanco244()
    : TgbBancoSoBoleto(QLatin1StringView("244"), QLatin1StringView("Banco Cidade"), b244_especies) {
}

void TgbBanco244::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = Modulo11(digitos(titulo, titulo.NossoNumero, 6, "Nosso número"), 7, false);
}

void TgbBanco244::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbCedente& cedente = titulo.Cedente;
    const QString carteira = digitos(titulo, titulo.Carteira, 2, "Carteira");
    campo_livre = digitos(titulo, cedente.ContaBancaria.CodigoAgencia, 3, "Agência") +
                  digitos(titulo, cedente.CodigoCedente, 6, "Código do cedente") +
                  digitos(titulo, cedente.DigitoCodigoCedente, 1, "Dígito do código do cedente") +
                  carteira;
    // Both branches add 13 digits to the 12 already there (3 + 6 + 1 + 2), so the field comes to
    // 25 either way: 13 of SeuNumero, or 9 + 1 + 3.
    if (carteira == QLatin1String("80")) {
        campo_livre += digitos(titulo, titulo.SeuNumero, 13, "Seu número");
        return;
    }
    QString digito;
    CalcularDigitoNossoNumero(titulo, digito);
    campo_livre +=
        digitos(titulo, titulo.NossoNumero, 9, "Nosso número") + digito + QStringLiteral("000");
}

void registra_banco_244() {
    registra_classe_banco(QStringLiteral("TgbBanco244"),
                          [] { return std::make_unique<TgbBanco244>(); });
}

}  // namespace zx

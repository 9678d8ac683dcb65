#pragma once
// Bank 038 (Banestado): own-number digit, barcode free field and printed boxes. Also what the
// banks that print boletos but take no bank file (038, 151, 244, 347) share: their name, the
// refusal of every remittance and return, and numbers fitted without losing digits.

#include "finance/boletos/gbCobranca.h"

#include <span>

namespace zx {

// A bank whose boletos are printed but whose files are not made here: GerarRemessa and
// LerRetorno always refuse with the bank's code and name, and touch nothing.
class TgbBancoSoBoleto : public TgbClasseBanco {
public:
    // A document kind with the text a bank's boleto prints for it.
    struct EspecieBoleto {
        TEspecieDocumento especie;
        const char* texto;
    };

    QStringList OperacoesPublicadas() const override;
    void GetNomeBanco(QString& nome) override;
    // The boxes 151, 244 and 347 print alike: agency 9(4) "." payee code 9(11) "." its digit,
    // own number 9(10) "." its digit, wallet X(2), and the kind's text from the bank's table
    // (empty for a kind not in it).
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;

protected:
    // `recusa_retorno` is the return's refusal with %1 for the code and %2 for the name.
    TgbBancoSoBoleto(QLatin1StringView codigo, QLatin1StringView nome,
                     std::span<const EspecieBoleto> especies,
                     const char16_t* recusa_retorno =
                         u"Processamento de arquivo retorno não está disponível para o banco "
                         u"%1 - %2");

    // A number as 9(largura). Cut on the left it would name another agency, account or title in
    // the barcode, so a value with more significant digits is refused naming the field.
    QString digitos(const TgbTitulo& titulo, const QString& valor, int largura,
                    const char* campo) const;

    QString codigo() const { return codigo_; }
    QString nome() const { return nome_; }

private:
    QString codigo_, nome_;
    std::span<const EspecieBoleto> especies_;
    const char16_t* recusa_retorno_;
};

class TgbBanco038 : public TgbBancoSoBoleto {
public:
    TgbBanco038();
    // Modulo11 of the own number in 11 digits, base 9.
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    // "1", agency 9(3), account 9(6), its digit, own number 9(11), its digit, "00".
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
};

}  // namespace zx

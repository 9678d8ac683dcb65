#pragma once
// Bank 104 (Caixa Econômica Federal): own-number digit, barcode free field and the printed
// boxes, all decided by the title's wallet. Its remittance and return files are not written here
// yet, so the core answers a caller asking for them with its "not available" messages.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco104 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;

    // The bank's own name for the common modulus 11: the same routine, not a copy of it.
    static QString Modulo11_Caixa(const QString& digitos, int base, bool resto);
    // The document-kind abbreviation the bank prints ("OU" for a kind it has no code for).
    static QString EspecieDocumento(TEspecieDocumento especie);
};

}  // namespace zx

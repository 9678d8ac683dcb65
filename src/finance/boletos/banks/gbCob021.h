#pragma once
// Bank 021 (BANESTES): own-number digit by two rounds of modulo 11, the barcode free field with
// its double check digit, the printed boxes, the CNAB 400 remittance and the CNAB 400 return.

#include "finance/boletos/gbCobranca.h"

namespace zx {

// The bank's two check digits of a free field: modulo 10 (products above 9 less 9), then a
// modulo 11 with weights 2 to 7 over the digits and the first one; a remainder of 1 moves the
// first digit on by one and the second is worked out again.
QString CalcularDuploDigito(const QString& digitos);

class TgbBanco021 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // Always CNAB 400, whatever the collection's layout. The file registers titles only: any
    // other command is refused before a line is kept.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // CNAB 400 only. The bank's occurrence code (109-110) is kept in OcorrenciaOriginal; the
    // bank publishes no text table for it, so every title is toRetornoOutrasOcorrencias.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
};

}  // namespace zx

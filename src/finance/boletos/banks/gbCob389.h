#pragma once
// Bank 389 (Mercantil do Brasil): own-number digit over agency and own number, the free field
// and boxes, the CNAB 400 remittance (the only layout it writes) and the CNAB 400 return.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco389 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // CNAB 400 whatever the collection's layout. The detail can only register a title: any
    // other command is refused rather than sent as a new registration.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // Every line 400 characters; the bank's occurrence code is kept as read, with no kind of its
    // own (the bank gives no table of them).
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
};

}  // namespace zx

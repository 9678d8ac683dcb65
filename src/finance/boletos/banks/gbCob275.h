#pragma once
// Bank 275 (Banco Real): own-number digit by modulo 10 over own number, agency and account, the
// barcode free field, the printed boxes, the CNAB 400 remittance and the CNAB 400 return.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco275 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // CNAB 400 only; any other layout is refused with a message and no file is written.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // CNAB 400 only. The bank's occurrence code (109-110) is kept in OcorrenciaOriginal; the
    // bank publishes no text table for it, so every title is toRetornoOutrasOcorrencias.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
};

}  // namespace zx

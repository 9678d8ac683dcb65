#pragma once
// Bank 399 (HSBC): own-number digit, barcode free field, printed boxes and the CNAB 240
// remittance. The bank's return is not read: LerRetorno is not offered, so the core answers
// with its message for an operation the bank does not have.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco399 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    // On the ten digits the barcode carries: Convenio and NossoNumero, five digits each.
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // CNAB 240 only; any other layout writes nothing and answers false.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;

private:
    bool GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa);
};

}  // namespace zx

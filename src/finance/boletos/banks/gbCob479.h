#pragma once
// Bank 479 (BankBoston): own-number digit, free field and boxes, the CNAB 400 remittance (the
// only layout it accepts) and the CNAB 400 return with the bank's occurrence kinds.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco479 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // A collection of any other layout is refused with the bank's message.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // Every line 400 characters; the occurrence code kept as read and given its kind.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;

    // The codes the return carries with their kinds; the bank gives them no texts.
    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;
};

}  // namespace zx

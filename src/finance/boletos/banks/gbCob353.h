#pragma once
// Bank 353 (Santander): own-number digit by modulo 11, free field and printed boxes, the CNAB 400
// remittance in BCN's layout with Santander's account block, own number and totals, and the
// CNAB 400 return read like 291's.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco353 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // CNAB 400 only: any other layout answers no and no file is written.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);

    // A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);
    // The bank's text for a two-character occurrence code; empty for blanks or an unknown code.
    QString VerificaOcorrenciaOriginal(const QString& codigo) const;

    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;
};

}  // namespace zx

#pragma once
// Bank 320 (BICBANCO): own-number digit by modulo 11, free field and printed boxes, the CNAB 400
// remittance in BCN's layout with BIC's own fields, and the CNAB 400 return read like 291's.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco320 : public TgbClasseBanco {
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
    QString VeriOcorrencia(const QString& codigo) const;
    // The text of a two-character rejection reason; empty for blanks or an unknown code.
    QString VeriRejeicao(const QString& motivo) const;

    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;
};

}  // namespace zx

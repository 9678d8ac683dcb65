#pragma once
// Bank 422 (Safra): own-number digit by modulo 11, barcode free field, printed boxes, the CNAB 400
// remittance and the CNAB 400 return with the bank's occurrence and rejection texts.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco422 : public TgbClasseBanco {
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
    // A command the bank has no code for is refused before a line is kept.
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);

    // A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);
    // The bank's text for a two-character occurrence code; empty for blanks or an unknown code.
    QString VerificaOcorrenciaOriginal(const QString& codigo) const;
    // The bank's text for a three-character rejection code (1 to 99); empty otherwise.
    QString VerificaMotivoRejeicaoComando(const QString& codigo) const;

    // The occurrence codes of the bank's CNAB 400 return, with their kinds and the bank's texts.
    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;
};

}  // namespace zx

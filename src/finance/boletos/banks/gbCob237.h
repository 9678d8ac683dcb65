#pragma once
// Bank 237 (Bradesco): own-number digit ("P" for remainder 1), barcode free field, printed boxes,
// the CNAB 400 remittance and the CNAB 400 return.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco237 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // CNAB 400 only; CNAB 240 and any other layout are refused with a message.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // Every title goes out as a new registration; anything else is refused before a line is kept.
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);

    // A CNAB 240 return is refused: the bank answers this account in CNAB 400 only.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);
    // The bank's text for a two-character occurrence code; empty for blanks or an unknown code.
    QString VerificaOcorrenciaOriginal(const QString& codigo) const;
    // The bank's text for the reason of a refused entry or command (positions 319-320).
    QString VerificaMotivoRejeicaoComando(const QString& codigo) const;

    // The occurrence codes of the bank's CNAB 400 return, with their kinds and the bank's texts.
    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;
};

}  // namespace zx

#pragma once
// Bank 409 (Unibanco): the boleto of bank 745, a CNAB 400 remittance of its own (agency and
// account, the instructions in the detail, the file number in the trailer) and the CNAB 400
// return with its own occurrence and rejection texts.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco409 : public TgbClasseBanco {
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
    // A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;

    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;

private:
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);
    // The bank's text for a two-character rejection code; empty for blanks or an unknown code.
    QString VerificaMotivoRejeicaoComando(const QString& codigo) const;
};

}  // namespace zx

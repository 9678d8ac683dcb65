#pragma once
// Bank 394 (BMC): the boleto side of bank 745, and 745's CNAB 400 remittance and return with the
// bank's changes (file number, trailer totals, its own commands and occurrence texts).

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco394 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // 745's CNAB 400 writer and reader with this bank's layout. CNAB 400 only: any other layout
    // answers no and no file is written.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;

    // The occurrence codes of the bank's CNAB 400 return, with their kinds and the bank's texts.
    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;
};

}  // namespace zx

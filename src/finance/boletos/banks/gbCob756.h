#pragma once
// Bank 756 (Sicoob): titles of its own code written and read in bank 001's layouts.

#include "finance/boletos/banks/gbCob001.h"

namespace zx {

class TgbBanco756 : public TgbBanco001 {
public:
    void GetNomeBanco(QString& nome) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    bool GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa) override;
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) override;

protected:
    BancoRetorno001 BancoDoRetorno() const override;
};

}  // namespace zx

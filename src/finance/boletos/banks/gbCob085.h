#pragma once
// Bank 085 (the Ailos/Viacredi cooperatives): bank 001's class with its own free field, boleto
// texts, a variant of the CNAB 240 remittance and its own code in the files it reads and writes.

#include "finance/boletos/banks/gbCob001.h"

namespace zx {

class TgbBanco085 : public TgbBanco001 {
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

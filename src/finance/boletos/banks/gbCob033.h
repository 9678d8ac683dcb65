#pragma once
// Bank 033 (Banespa): BCN's boleto rules and its CNAB 400 remittance with Banespa's header and
// payee identification; the bank reads no return file.

#include "finance/boletos/banks/gbCob291.h"

namespace zx {

class TgbBanco033 : public TgbBoletoBcn {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    // CNAB 400 only: any other layout answers no and no file is written.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);
    // Refuses every file with the bank's message.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
};

}  // namespace zx

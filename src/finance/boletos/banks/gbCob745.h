#pragma once
// Bank 745 (Citibank): the boleto side it shares with banks 394 and 409, the CNAB 400 remittance
// and the CNAB 400 return with the bank's occurrence and reason texts.

#include "finance/boletos/banks/cnab745.h"

namespace zx {

class TgbBanco745 : public cnab745::Banco {
public:
    TgbBanco745();
    QStringList OperacoesPublicadas() const override;

    // Registration, abatement and protest only; any other command is refused.
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);
    // The bank's text for a two-character occurrence code; empty for blanks or an unknown code.
    QString VerificaOcorrenciaOriginal(const QString& codigo) const;
    // The texts of the known codes among the ten two-character codes of the field.
    QString VerificaMotivoRejeicaoComando(const QString& motivos) const;
};

}  // namespace zx

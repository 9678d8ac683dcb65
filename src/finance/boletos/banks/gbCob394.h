#pragma once
// Bank 394 (BMC): the boleto side of bank 745, and 745's CNAB 400 remittance and return with the
// bank's changes (file number, trailer totals, its own commands and occurrence texts). It
// publishes no more than the contract's operations.

#include "finance/boletos/banks/cnab745.h"

namespace zx {

class TgbBanco394 : public cnab745::Banco {
public:
    TgbBanco394();
    QStringList OperacoesPublicadas() const override;
};

}  // namespace zx

#pragma once
// Bank 151 (Nossa Caixa): own-number digit and printed boxes; no barcode, so its boleto cannot be
// printed, and no bank file.

#include "finance/boletos/banks/gbCob038.h"

namespace zx {

class TgbBanco151 : public TgbBancoSoBoleto {
public:
    TgbBanco151();
    // Agency 9(4), account 9(9), its digit and own number 9(9), each digit times the weight at its
    // place in "31973197319731319731973", added.
    int soma_nosso_numero(const TgbTitulo& titulo) const;
    // "0" when the sum is a multiple of 10, else 10 minus its last digit.
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    // Always refused: the bank gives no free field for this library's boletos.
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
};

}  // namespace zx

#pragma once
// Bank 244 (Banco Cidade): own-number digit, barcode free field (wallet 80 carries the payee's own
// number instead) and printed boxes; no bank file.

#include "finance/boletos/banks/gbCob038.h"

namespace zx {

class TgbBanco244 : public TgbBancoSoBoleto {
public:
    TgbBanco244();
    // Modulo11 of the own number in 6 digits, base 7.
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    // Agency 9(3), payee code 9(6) and its digit, wallet 9(2), then own number 9(9), its digit and
    // "000"; in wallet 80, SeuNumero 9(13).
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
};

}  // namespace zx

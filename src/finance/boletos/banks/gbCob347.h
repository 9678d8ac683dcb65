#pragma once
// Bank 347 (Sudameris): own-number digit over wallet and own number, barcode free field and
// printed boxes; no bank file.

#include "finance/boletos/banks/gbCob038.h"

namespace zx {

class TgbBanco347 : public TgbBancoSoBoleto {
public:
    TgbBanco347();
    // Modulo11 of wallet 9(2) and own number 9(6), base 9.
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    // Agency 9(3), payee code 9(8), own number 9(9), "00000".
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
};

}  // namespace zx

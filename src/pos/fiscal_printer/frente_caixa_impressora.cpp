// The till's printer at start-up and exit, and the reads the till data module asks for.
#include "app/pos/udm_frente_caixa.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

namespace zx::ecf {

void inicia_impressora_fiscal_frente_caixa() {
    carrega_impressora_fiscal();
}

void registra_frente_caixa() {
    zx::inicia_impressora_frente_caixa = [] { inicia_impressora_fiscal_frente_caixa(); };
    zx::encerra_impressora_frente_caixa = [] { descarrega_impressora_fiscal(); };
    zx::le_contador_cupom_fiscal_impressora = [] { return le_contador_cupom_fiscal_impressora(); };
    zx::le_numero_cupom_impressora_fiscal = [] {
        QString numero;
        le_numero_cupom_impressora_fiscal(numero);
        return numero.trimmed();
    };
}

}  // namespace zx::ecf

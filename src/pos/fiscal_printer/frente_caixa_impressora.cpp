// The till's printer at start-up and exit, and the reads the till data module asks for.
#include "app/pos/udm_frente_caixa.h"
#include "common/erros_banco.h"
#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/recuperacao_venda.h"

#include <exception>

namespace zx::ecf {

namespace {

// What every coupon record and item needs of the printer, read once: its type, number in the
// shop, user, serial number and rates. A printer that does not answer says so once; the sale
// asks it again.
void le_identificacao_impressora_fiscal() {
    if (!marca_bematech() && !marca_daruma() && !marca_epson()) {
        return;
    }
    if (le_tipo_impressora_fiscal() && le_numero_caixa_impressora_fiscal() &&
        le_numero_usuario_impressora_fiscal() && le_numero_serie_impressora_fiscal()) {
        numero_serie_autorizado = texto_retorno;
        le_tabela_aliquotas_impressora_fiscal();
    }
}

}  // namespace

void inicia_impressora_fiscal_frente_caixa() {
    if (!carrega_impressora_fiscal()) {
        return;
    }
    // A printer that refuses or a reading log that cannot be written must not keep the till
    // from opening: the message is shown and the next sale or start asks again.
    try {
        le_identificacao_impressora_fiscal();
        // A sale a power cut interrupted is finished or undone before any window opens; then
        // whatever that run left open on the printer, which would refuse every later command.
        fecha_documento_deixado_aberto(recupera_venda_interrompida());
        le_memoria_fiscal_mes_anterior();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        trata_erro_aplicacao(e);
    }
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

#pragma once
// The settlement of one receivable instalment: its payments listed, new ones taken with
// discount, interest, account, payment form and fee, stored ones reversed, all saved at once.
// The caller names the instalment in the login state (documento_referencia, tipo_documento,
// cliente_selecionado, numero_documento, serie_documento, parcela_titulo, data_pagamento,
// valor_juros_calculado) and reads `baixa_gravada` after it closes; a save leaves the title's
// key, its reference (historico_titulo) and its last payment date there for the print options.

#include <memory>

class QDialog;
class QWidget;

namespace zx {

std::unique_ptr<QDialog> cria_frmmov_contas_receber_baixa_titulo(QWidget* pai);
void registra_tela_baixa_titulo();

}  // namespace zx

#pragma once
// The settlement of one payable instalment ("frmmov_contas_pagar_baixa_titulo"): its payments
// listed, new ones taken with interest, discount, account and payment form, stored ones reversed,
// all saved at once. The caller names the instalment in the login state (tipo_documento,
// fornecedor_selecionado, numero_documento, serie_documento, parcela_titulo) and reads
// `baixa_gravada` after it closes; a save leaves the key and the last payment date there.

#include <memory>

class QDialog;
class QWidget;

namespace zx::pagar {

std::unique_ptr<QDialog> cria_frmmov_contas_pagar_baixa_titulo(QWidget* pai);
void registra_tela_baixa_titulo_pagar();

}  // namespace zx::pagar

#pragma once
// The boleto batch of one collecting account ("frmmov_gerar_lote_boleto_bancario", caption
// "Gerar Lote dos Boletos Bancários"): the titles whose boletos were printed on the account,
// pending, sent or all; "Gerar" writes the bank's remittance file for the pending ones, stamps
// them with the batch number and puts the file in the account's folder; "Estornar" takes a
// whole batch back.

namespace zx::bancario {

void registra_tela_gerar_lote_boleto_bancario();

}  // namespace zx::bancario

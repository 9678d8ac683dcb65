#pragma once
// The payables desk's cheque dialogs: customers' cheques passed on to the supplier
// ("frmmov_contas_pagar_baixa_titulo_com_cheque_recebido", the list in cds_cheques_pagamento) and
// the company's own cheques ("frmmov_contas_pagar_baixa_titulo_com_cheque_emitido", the list in
// cds_cheques_emitidos_pagamento, new cheques without NUMERO). "Gravar" hands back the total of the
// cheques in total_baixa, the discount in valor_desconto_item and both in valor_total_documento;
// that stays 0 when the dialog is left otherwise. The cash dialog is the receivables' own.

namespace zx::pagar {

void registra_telas_baixa_titulos_pagar();

}  // namespace zx::pagar

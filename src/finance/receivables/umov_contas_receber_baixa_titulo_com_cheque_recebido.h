#pragma once
// "Baixa dos Títulos com Cheques do Cliente": the cheques a customer hands over to pay marked
// titles (new ones typed in, or "Pendente" cheques of the customer already registered) and a
// discount. "Gravar" hands the rows over in cds_cheques_pagamento and the totals in the login
// state; nothing is written here.

namespace zx {

void registra_tela_baixa_titulo_com_cheque();

}  // namespace zx

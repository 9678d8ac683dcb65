#pragma once
// "Consulta dos Cheques Emitidos": the company's own cheques, newest first on opening, searched
// by cheque number, payee, addressee or due date and read in packets from the search value;
// the caller's word "BAIXADO" in filtro_relatorio lists only cleared cheques. The chosen cheque
// goes back in codigo_retorno (its record number), with its bank, agency, account and number.

namespace zx::pagar {

void registra_consulta_cheque_emitido();

}  // namespace zx::pagar

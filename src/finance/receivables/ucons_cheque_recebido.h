#pragma once
// "Consulta dos Cheques dos Clientes": the company's customer cheques, newest first on opening,
// searched by cheque number, customer, holder or due date and read in packets from the search
// value, filtered by the caller's word in filtro_relatorio (a status, "CLIENTE" for the customer
// in cliente_selecionado, or empty for all). The chosen cheque goes back in codigo_retorno (its
// record number) and in banco_, agencia_, conta_ and numero_cheque_selecionado.

namespace zx::receber {

void registra_consulta_cheque_recebido();

}  // namespace zx::receber

#pragma once
// "Contas a Receber" for the borderô: the company's open titles a bank may discount (their
// collection instruction allows it) that are in no borderô yet, by due date. "Selecionar" hands
// the title's key over in the login state (documento_referencia, tipo_documento,
// cliente_selecionado, numero_documento, serie_documento, parcela_titulo); "Sair" or Esc hands
// over nothing (cliente_selecionado 0).

namespace zx::bancario {

void registra_tela_contas_receber_lista_titulos();

}  // namespace zx::bancario

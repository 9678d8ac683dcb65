#pragma once
// The payables desk ("Contas a Pagar"): every payable title of the company, pending, paid or
// all, with the company cheques among them, narrowed by the option filter; marks, the bulk
// settlements, alteration, deletion, printing and the document behind a title.

namespace zx::pagar {

void registra_tela_contas_pagar();

}  // namespace zx::pagar

#pragma once
// The due-date list of one document's receivable titles ("frmmov_contas_receber_vencimentos"),
// opened with the document's key in the login state; it opens the alteration of one title.

namespace zx {

void registra_vencimentos_contas_receber();

}  // namespace zx

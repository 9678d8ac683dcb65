#pragma once
// Routines the payables windows share: the title key of a grid row handed over, the last
// payment row of a title, and the deletion of a title with what hangs on it.

namespace zx {
namespace db {
class ClientDataSet;
class Transaction;
}  // namespace db
namespace pagar {

// DOCUMENTO, NUMERO, SERIE, PARCELA and FORNECEDOR of the row at the cursor into the title-key
// globals; with `com_data_pagamento`, also ULTIMA_DATA_PAGAMENTO into data_pagamento.
void guarda_titulo_pagar_selecionado(db::ClientDataSet& titulos, bool com_data_pagamento = false);

// The highest SEQ of the stored payment rows of the title at the cursor of `titulos` (its six
// key columns, company included), 0 when it has none. Read in `tx` when given, so a run that
// already wrote rows in its transaction sees them.
int busca_ultima_sequencia_baixa(db::ClientDataSet& titulos, db::Transaction* tx = nullptr);

// Deletes the title in the login state's key (tipo_documento, fornecedor_selecionado,
// numero_documento, serie_documento, parcela_titulo) in one transaction: its payment rows
// first (their triggers post the reversals and give the title its balance back), then the
// company cheques those rows named, then the title. True when committed.
bool exclui_titulo_pagar();

}  // namespace pagar
}  // namespace zx

#pragma once
// What a coupon cancelled on the server takes with it besides its own row, whichever road the
// cancellation reaches the server by: the till's transfer or the till's cancel of a coupon it
// no longer holds.

namespace zx {

namespace db {
class Connection;
class Transaction;
class Value;
}  // namespace db

// Deletes in `tx`, before the coupon turns "Cancelado", the settlements of the coupon's "CF"
// titles (the customer's and a card operator's) and, first, the cheques still in hand
// ("Pendente") they were paid with. Each deletion's trigger posts its reversal while the titles
// it names still exist; the coupon's own trigger deletes them afterwards. A cheque no longer in
// hand stays, as its deposit or pass-on left it.
void exclui_baixas_cupom_cancelado(db::Connection& servidor, db::Transaction* tx,
                                   const db::Value& empresa, const db::Value& caixa,
                                   const db::Value& ano, const db::Value& numero);

}  // namespace zx

#pragma once
// The purchase order as its window holds it: the header (with the supplier's and carrier's
// joined names, never written) and its items in client datasets over key-only providers, the
// generator's numbering inside the save and the audit row, which lists the changed items one
// by one when the company asks for it.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

namespace zx {

class PedidoCompra {
public:
    explicit PedidoCompra(db::Connection& firebird);
    PedidoCompra(const PedidoCompra&) = delete;
    PedidoCompra& operator=(const PedidoCompra&) = delete;

    db::Provider MOV_PEDIDO_COMPRA;
    db::ClientDataSet cdspedido_compra;
    db::Provider MOV_IT_PEDIDO_COMPRA;
    db::ClientDataSet cdsit_pedido_compra;

    // 0 a stored order; 1 a new one numbered from the generator at the save; 2 a new one under a
    // free number typed below the generator's next value.
    int modo_inclusao = 0;

    // The order of the company with that number and its items (0: empty).
    void abre(int numero);
    // The generator's next value, not taken.
    int proximo_numero();
    // Drops the rows being edited and every pending change, items first.
    void cancela_alteracoes();
    bool pendente() const;
    // Header, then items, in one transaction, the audit rows after the main commit; afterwards
    // numero_documento holds the order's number. False, with every change still pending, when
    // the database refused a row.
    bool grava_pedido_compra();

private:
    void audita(db::DeltaRecord& delta, db::UpdateKind kind);
    db::Connection& firebird_;
};

// TOTAL_PEDIDO of the header row: products + IPI + expenses + freight - discount (ICMS is not
// added), two decimals; the header goes into edit state.
void calcula_total_pedido(db::ClientDataSet& pedido);

}  // namespace zx

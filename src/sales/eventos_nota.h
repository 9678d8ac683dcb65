#pragma once
// What happened to an invoice after its issue, listed on its authorisation tab: correction
// letters, freight bills that carried it, authorised returns of it and loading runs that
// took it, by date; and the sales order its first product came from, on the orders tab.
// Opening a line opens the document behind it; the windows of the other documents are
// reached by their screen names.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QObject>

class QTableView;

namespace zx {

class Tfrmmov_nota_fiscal_venda;

class EventosNota : public QObject {
    Q_OBJECT

public:
    explicit EventosNota(Tfrmmov_nota_fiscal_venda& janela);

    db::ClientDataSet& eventos() { return cdsit_nota_eventos; }
    // Reads the list again for the invoice shown (empty for a new one).
    void abre();
    // The current line's document (edit button, double click, F3 or F4).
    void dbnota_fiscal_eventosEditButtonClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    Tfrmmov_nota_fiscal_venda& janela_;
    db::Provider MOV_IT_NOTA_EVENTOS;
    db::ClientDataSet cdsit_nota_eventos;
    QTableView* grade_ = nullptr;
};

// The sales order of the invoice's first product line (tab "Pedidos de Venda"), read again
// whenever the product lines open; a double click opens the order's window.
class PedidosNota : public QObject {
    Q_OBJECT

public:
    explicit PedidosNota(Tfrmmov_nota_fiscal_venda& janela);

    db::ClientDataSet& pedidos() { return cdspedido_venda; }
    void abre();
    void dbpedido_vendaDblClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    Tfrmmov_nota_fiscal_venda& janela_;
    db::Provider MOV_PEDIDO_VENDA;
    db::ClientDataSet cdspedido_venda;
    QTableView* grade_ = nullptr;
};

// Both lists, once, from the window's constructor.
void liga_eventos_nota(Tfrmmov_nota_fiscal_venda& janela);

}  // namespace zx

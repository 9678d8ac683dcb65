#pragma once
// Printing and mailing a purchase order. Both work on the order as stored (never on what the window
// shows unsaved) and show their own messages; the order window only reacts to the result.

class QWidget;

namespace zx::pedido_compra {

enum class ResultadoPedido {
    Feito,        // printed / previewed, or handed to the e-mail routine
    Inexistente,  // no stored order under that number: the window starts a new order
    Recusado,     // cancelled order, supplier without e-mail, no temporary folder...: focus the number
    Desistiu,     // the user closed the destination dialog or answered "Não"
};

// "Imprimir" and the print after a save: the destination dialog, then text mode through the
// "frmimprimir_dos" screen or one of the order layouts.
ResultadoPedido imprime_pedido_compra(QWidget* janela, int numero);

// "E-mail": the portrait layout as PDF into the server's temporary folder, handed to envia_email;
// marks the order "Enviado" when the company lists purchases against sales items.
ResultadoPedido envia_email_pedido_compra(QWidget* janela, int numero);

}  // namespace zx::pedido_compra

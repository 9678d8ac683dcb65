#pragma once
// Printing and mailing a purchase order. Both work on the order as stored (never on what the window
// shows unsaved) and show their own messages; the order window only reacts to the result.

class QString;
class QWidget;

namespace zx::pedido_compra {

enum class ResultadoPedido {
    Feito,        // printed / previewed, or handed to the e-mail routine
    Inexistente,  // no stored order under that number: the window starts a new order
    Recusado,     // cancelled, no supplier e-mail, no temporary folder...: focus the number
    Desistiu,     // the user closed the destination dialog or answered "Não"
};

// "Imprimir" and the print after a save: the destination dialog, then text mode through the
// "frmimprimir_dos" screen (handed `numero_documento` and, in `texto_retorno`, the action
// "Pedido Compra") or one of the order layouts.
ResultadoPedido imprime_pedido_compra(QWidget* janela, int numero);

// "E-mail": the portrait layout as PDF into the server's temporary folder, handed to envia_email;
// marks the order "Enviado" when the company lists purchases against sales items and the mail
// was queued or handed over (Recusado when it was not). The window
// releases its own row lock first: the status change takes the row for itself.
ResultadoPedido envia_email_pedido_compra(QWidget* janela, int numero);

// The stored order in the portrait layout as a PDF file, on the paper last chosen in the
// destination dialog (what the e-mail attaches). Throws report::Error when it cannot be written.
void grava_pdf_pedido_compra(int numero, const QString& arquivo);

// The companies that order through the layout without prices and mail the item list instead of
// the PDF: their CNPJs in the workstation's start-up file, section [Compras], key
// CNPJ_Pedido_Compra_Sem_Preco, separated by ";" (none by default).
bool empresa_pedido_compra_sem_preco();

}  // namespace zx::pedido_compra

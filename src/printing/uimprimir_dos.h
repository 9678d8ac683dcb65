#pragma once
// Tfrmimprimir_dos, "Impressão DOS": the form that prints documents on the company's own
// pre-printed forms in text mode, from the template files of the server's docs folder. It is
// never shown: a window creates it through the screen registry ("frmimprimir_dos") and clicks
// one of its buttons (aciona_impressao_dos); the button's handler reads the document and
// prints it before the click returns. Opened as a screen with `tipo_documento` "NFC" it prints
// the consumer receipt of the invoice handed over and closes unseen.

#include "platform/ui/janela.h"

class QPushButton;

namespace zx::printing {

class Tfrmimprimir_dos : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmimprimir_dos(QWidget* parent = nullptr);
    ~Tfrmimprimir_dos() override;

    QPushButton* btnpedido_compra = nullptr;                 // "Pedido Compra"
    QPushButton* btnordem_compra = nullptr;                  // "Ordem Compra"
    QPushButton* btnrecibo_cliente_sem_titulo = nullptr;     // "Recibo Cliente s/ Título"
    QPushButton* btnrecibo_cliente_com_titulo = nullptr;     // "Recibo Cliente c/ Título"
    QPushButton* btnrecibo_fornecedor_sem_titulo = nullptr;  // "Recibo Fornecedor s/ Título"
    QPushButton* btnrecibo_fornecedor_com_titulo = nullptr;  // "Recibo Fornecedor c/ Título"
    QPushButton* btncupom_fiscal = nullptr;                  // "Cupom Fiscal"
    QPushButton* btnenviar_titulo_spc_por_cliente = nullptr;
    QPushButton* btnenviar_titulo_spc_por_periodo = nullptr;
    QPushButton* btnretirar_titulo_spc_por_cliente = nullptr;
    QPushButton* btnretirar_titulo_spc_por_periodo = nullptr;
    QPushButton* btnnota_fiscal_consumidor = nullptr;  // "NF Consumidor"

    // Purchase documents (imprimir_dos_compra.cpp).
    void btnpedido_compraClick();
    void btnordem_compraClick();
    // Receipts (imprimir_dos_recibo.cpp).
    void btnrecibo_cliente_sem_tituloClick();
    void btnrecibo_cliente_com_tituloClick();
    void btnrecibo_fornecedor_sem_tituloClick();
    void btnrecibo_fornecedor_com_tituloClick();
    // Coupon copy (imprimir_dos_cupom.cpp).
    void btncupom_fiscalClick();
    // Credit-bureau letters (imprimir_dos_spc.cpp).
    void btnenviar_titulo_spc_por_clienteClick();
    void btnenviar_titulo_spc_por_periodoClick();
    void btnretirar_titulo_spc_por_clienteClick();
    void btnretirar_titulo_spc_por_periodoClick();
    // Consumer receipt of an NFC-e (imprimir_dos_nfce.cpp).
    void btnnota_fiscal_consumidorClick();

    // Opened as a screen: the consumer receipt when `tipo_documento` is "NFC", then closed;
    // the form never shows.
    int exec() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void imprimeAoAbrir();
};

// Registers "frmimprimir_dos".
void registra_impressao_dos();

}  // namespace zx::printing

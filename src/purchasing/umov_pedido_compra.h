#pragma once
// The purchase order window: an order to a supplier with its items, over the order's own
// record (PedidoCompra), a member of the movement window family. Opened by the menu, by the
// person and product histories (numero_documento) and by the stock-by-supplier report, which
// hands its ticked products over (texto_retorno "Pedido Compra", fornecedor_selecionado,
// cds_importacao). Item rules live in itens_pedido_compra.

#include "forms/janela_movimento.h"
#include "purchasing/pedido_compra.h"

namespace zx {

namespace forms {
class CodigosCabecalho;
}

class RegistroPedidoCompra;
class ItensPedidoCompra;

class Tfrmmov_pedido_compra : public forms::JanelaMovimento {
    Q_OBJECT

public:
    explicit Tfrmmov_pedido_compra(QWidget* pai = nullptr);
    ~Tfrmmov_pedido_compra() override;

    PedidoCompra& pedido();
    ItensPedidoCompra* itens() const { return itens_; }
    // 0 a stored order, 1 a new one numbered at the save, 2 a new one under a typed free number.
    int modo_inclusao();

    // Takes the shown order's row lock (stored order only); another holding it drops every
    // pending change, puts the focus on the number and passes the error on.
    void bloqueia_registro_pedido();
    void btnexcluirClick();
    void btnimprimirClick();
    void btnenviar_emailClick();
    void sbconsultaClick();
    void lblduplicar_registroClick();
    // The header's checks and post (also run on entering the grid).
    void valida_cabecalho();

protected:
    void novoRegistro() override;
    void valida() override;
    void aposGravar() override;
    QWidget* primeiroCampo() const override;
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaLayout();
    void aplicaColunas();
    void importa_estoque_fornecedor();
    void preenche_fornecedor(int codigo, bool digitado, bool observacao);
    void aplica_transportadora(int codigo, bool digitado);
    void apos_acao_modal();
    void imprime_ou_envia(bool email);

    RegistroPedidoCompra* registroPedido_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    ItensPedidoCompra* itens_ = nullptr;
    bool aberturaFeita_ = false;
};

// Registers the window under its screen name.
void registra_tela_pedido_compra();

}  // namespace zx

#pragma once
// "Pedidos de Venda com Produtos Liberados": the pending or partly released sales orders that a
// goods receipt's purchase invoices were bought for and that have an item released, each opened
// in the sales-order window by Enter or a double click.

#include "platform/ui/janela.h"

#include <memory>

class QTableView;

namespace zx::db {
class ClientDataSet;
class Provider;
}  // namespace zx::db

namespace zx::transporte {

class Tfrmmov_recebimento_mercadoria_consulta_pedido : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmmov_recebimento_mercadoria_consulta_pedido(QWidget* pai = nullptr);
    ~Tfrmmov_recebimento_mercadoria_consulta_pedido() override;

    db::ClientDataSet& pedidos() { return *pedidos_; }
    // The orders of the receipt `numero_recebimento_consulta`, read again.
    void Consulta();
    // The order of the current row in its own window; the list is read again afterwards.
    void abrePedido();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    std::unique_ptr<db::Provider> provider_;
    std::unique_ptr<db::ClientDataSet> pedidos_;
    QTableView* grade_ = nullptr;
};

void registra_tela_recebimento_mercadoria_consulta_pedido();

}  // namespace zx::transporte

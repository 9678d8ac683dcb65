#pragma once
// The purchase invoice's company (supplier 20, carrier 21, customer-only 22, products 31 and 32)
// with what the order window needs besides: an inactive carrier, a city for the supplier, units
// with and without fractions, product 25 without barcode and barcode 0000000000789 of product 31,
// and the window opened as its openers do.

#include "purchasing/fixture_nota_compra.h"

#include <QStringList>

#include <memory>

class QTableView;

namespace zx {
class Tfrmmov_pedido_compra;
}

namespace zx::test {

class PedidoCompraTest : public NotaCompraTest {
protected:
    static constexpr int kTransportadoraInativa = 23;
    static constexpr int kProduto25 = 25;

    void SetUp() override;
    void TearDown() override;
    // The window as the menu (0) or a history (the order's number) opens it, shown.
    std::unique_ptr<Tfrmmov_pedido_compra> abrePedido(int numero = 0);
    // A stored order of the supplier (the generator moved past it) and its items.
    void guardaPedido(int numero, const char* status = "Pendente");
    void guardaItemPedido(int numero, int seq, int produto, double quantidade, double valor,
                          const char* comprada = "NULL");
    // Columns of the stored items of an order, joined by '|', by SEQ.
    QStringList itensGravados(int numero, const QString& colunas);
    int proximoGerador();
    // The grid: focus into it (the header is checked first), a cell typed and left with Enter.
    static void entraGrade(Tfrmmov_pedido_compra& j);
    static void digitaCelula(Tfrmmov_pedido_compra& j, int coluna, const QString& texto);
    static int colunaAtual(Tfrmmov_pedido_compra& j);
    // A whole item: the code in column 0, the quantity, then Enter until it is posted.
    static void digitaLinha(Tfrmmov_pedido_compra& j, const QString& codigo, const QString& quantidade);
    // Lines joined by new lines, for readable failures.
    static std::string txt(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }
    // The order's header as a valid one: supplier 20 typed and left.
    static void fornecedorValido(Tfrmmov_pedido_compra& j);
};

}  // namespace zx::test

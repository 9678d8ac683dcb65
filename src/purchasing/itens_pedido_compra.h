#pragma once
// The item grid of the purchase order window: products entered by code, reference or barcode
// (code 1 the generic product), the duplicate-product question, the unit's fractional rule,
// the maximum-stock warning, and each posted item's total, ICMS and IPI, weights and the
// order's totals.

#include "forms/codigos_cabecalho.h"
#include "forms/janela_movimento.h"

#include <QObject>
#include <QString>

namespace zx {

class Tfrmmov_pedido_compra;

// The columns (0: product, barcode or reference by the company's settings), keys and totals.
forms::DeclaracaoGradeMovimento declaracao_grade_itens_pedido(Tfrmmov_pedido_compra* janela);
// Column 0's field and title by the company's settings.
ui::ColunaGrade coluna_entrada_pedido();

class ItensPedidoCompra : public QObject {
public:
    explicit ItensPedidoCompra(Tfrmmov_pedido_compra& janela);

    // Dataset and field events of the items, the grid's own keys and the header's total.
    void liga();
    // F4 or the ellipsis of column 0.
    void consulta_produto();
    // F3 in column 0.
    void cadastro_produto();
    // The current item's product already stands in another posted item: the question, and on
    // "Sim" the current one is emptied.
    void verifica_produto_duplicado();

private:
    db::ClientDataSet& item();
    db::ClientDataSet& pedido();
    void produtoDigitado(const QString& t);
    void codigoBarraDigitado(const QString& t);
    void quantidadeDigitada(const QString& t);
    void valorDigitado(const QString& t);
    void aliquotaDigitada(db::Field& f, const QString& t);
    void preenche(const forms::LinhaCodigo& produto, int codigo);
    void limpa(const char* campo);
    void aviso_estoque_maximo();
    void antesPostar(db::ClientDataSet& it);
    void proximoItem();
    bool tecla(int k, Qt::KeyboardModifiers mods);

    Tfrmmov_pedido_compra& janela_;
};

}  // namespace zx

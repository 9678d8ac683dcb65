#pragma once
// The product's read-only windows: the price check that F2 opens from every window, the
// product history and the report of sale-price changes.

#include <QString>

#include <optional>
#include <utility>

class QPixmap;

namespace zx::produtos {

// How a product's code field reads what is typed, by the company row: its reference, a barcode
// (simple or grade), a serial number, or the product code.
enum class ModoCodigo { Referencia, Simples, Grade, Serie, Cadastro };
ModoCodigo modo_codigo_produto();
// What a code field typed under a mode names.
struct ProdutoDigitado {
    std::optional<int> produto;           // nothing: no product by any road
    QString texto;                        // what the field shows now
    std::optional<double> estoque_barra;  // a barcode row's own stock (grade barcodes)
};
// The typed text by the mode: the reference; a simple barcode (filtered, padded to 13); a grade
// barcode (filtered; nothing else stands for a product); a serial number; each but the grade
// falling back to the product code, whose text is emptied when it is no number. The product is
// not checked to exist (the window opens it).
ProdutoDigitado produto_digitado(ModoCodigo modo, const QString& digitado);
// The decimals the company keeps sale and promotion prices with ("2" to "6"; else 2).
int casas_preco_venda();
// The company's barcode row of that text: its product and own stock.
std::optional<std::pair<int, double>> produto_codigo_barra(const QString& codigo);

// The code field's caption for the mode.
QString rotulo_codigo_produto(ModoCodigo modo);
// The product's first photo from the server folder (".jpg", else ".bmp"); null when none.
QPixmap foto_produto(int produto);

// The screens above, and F2 in every window opening the price check.
void registra_telas_consulta_produto();
void registra_consulta_preco_produto();
void registra_tela_historico_produto();
void registra_relatorio_alteracao_preco_venda();

}  // namespace zx::produtos

#pragma once
// The product's read-only windows: the price check that F2 opens from every window, the
// product history and the report of sale-price changes.

class QPixmap;
class QString;

namespace zx::produtos {

// How a product's code field reads what is typed, by the company row: its reference, a barcode
// (simple or grade), a serial number, or the product code.
enum class ModoCodigo { Referencia, Simples, Grade, Serie, Cadastro };
ModoCodigo modo_codigo_produto();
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

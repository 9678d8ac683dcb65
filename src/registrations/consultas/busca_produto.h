#pragma once
// The shared product search: one product of the company in use found by its code, reference,
// barcode or a supplier's own code through the data module's Tdm::qrybusca_produto /
// cdsbusca_produto; several rows (or any row of a reference search) are offered in the product
// choice window. What was found is left in the found-product globals and as the current row of
// Tdm::cdsbusca_produto.

#include <QString>

namespace zx {

// The purchase-XML item being linked to a product (set by the import; the choice window shows
// it in its caption while the code is not empty).
inline QString codigo_produto_xml_importado;
inline QString descricao_produto_xml_importado;
inline QString codigo_barra_produto_xml_importado;

}  // namespace zx

namespace zx::consultas {

// Empties the seven text globals of the found product (the inactive flag keeps its value).
void limpa_produto_encontrado();
// Every search parameter back to "not used", the company from the login state; the found
// product cleared.
void limpa_parametros_busca_produto();
// Runs the search with the parameters set; `confirma` offers even a single row for choice.
bool executa_busca_produto(bool confirma);

bool busca_produto_por_codigo(const QString& codigo);
bool busca_produto_por_referencia(const QString& referencia);
bool busca_produto_por_codigo_barra(const QString& codigo_barra);
bool busca_produto_por_codigo_fornecedor(int fornecedor, const QString& codigo, const QString& descricao);
bool busca_produto_por_codigo_barra_ou_referencia(const QString& texto);

// The product choice window over the search's rows.
void registra_consulta_produto_selecionar();

}  // namespace zx::consultas

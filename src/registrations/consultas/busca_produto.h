#pragma once
// The shared product search: one product of the company in use found by its code, reference,
// barcode or a supplier's own code through PRO_BUSCA_PRODUTO; several rows (or any row of a
// reference search) are offered in the product choice window. What was found is left in the
// found-product globals.

#include <QString>

namespace zx::db {
class ClientDataSet;
}

namespace zx {

// The purchase-XML item being linked to a product (set by the import; the choice window shows
// it in its caption while the code is not empty).
inline QString codigo_produto_xml_importado;
inline QString descricao_produto_xml_importado;
inline QString codigo_barra_produto_xml_importado;

}  // namespace zx

namespace zx::consultas {

// The rows of the last search (CADASTRO, DESCRICAO, UNIDADE, CODIGO_BARRA, REFERENCIA,
// CLASSIFICACAO_FISCAL, CFOP_ENTRADA, INATIVO, FATOR_CONVERSAO, ESTOQUE).
db::ClientDataSet& cdsbusca_produto();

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

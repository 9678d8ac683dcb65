#pragma once
// What registration windows, lookups and the input prompt hand each other, beside the login
// state: the prompt's question, the lookup's direction and the record mode's typed code.

#include "common/origem_dados.h"

#include <QString>

namespace zx {

// The input prompt's question (TfrmConsulta).
inline QString titulo_campo_consulta;
inline QString tipo_campo_consulta;  // "ftInteger", "ftDate", "ftString" or a field word
inline int tamanho_campo_consulta = 0;

// Paging lookups.
inline QString ordem_consulta = QStringLiteral("Crescente");
inline bool consulta_em_andamento = false;
inline int minimo_registros_consulta = 10;
inline bool novo_registro_consulta = false;

// The roles the person lookup may list, set by its callers and never reset by it.
inline bool consulta_clientes = false;
inline bool consulta_fornecedores = false;
inline bool consulta_vendedores = false;
inline bool consulta_funcionarios = false;
inline bool consulta_transportadoras = false;
inline bool consulta_convenios = false;

// The product found by the product lookup or the shared product search.
inline QString codigo_produto_encontrado;
inline QString referencia_produto_encontrado;
inline QString texto_auxiliar_produto;    // its barcode
inline QString texto_auxiliar_produto_2;  // its description
inline QString unidade_produto_encontrado;
inline QString classificacao_fiscal_produto_encontrado;
inline QString cfop_entrada_produto_encontrado;
inline bool inativo_produto_encontrado = false;
inline QString descricao_produto_pesquisa;

// The company of the row a lookup over several companies' documents handed back.
inline int empresa_retorno = 0;

// The code a registration window works on (typed, changed or deleted).
inline int codigo_registro_atual = 0;

// Goods receipts handed to the windows they open: the orders it fed, and the CT-e generated from it.
inline int numero_recebimento_consulta = 0;
inline int numero_recebimento_cte = 0;

}  // namespace zx

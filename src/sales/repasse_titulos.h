#pragma once
// What a sales or entry invoice hands to the receivable and payable windows (payment
// condition, cheque situation, print options) besides the shared document globals
// (documento_referencia, tipo_documento, cliente_selecionado, fornecedor_selecionado,
// numero_documento, serie_documento, observacao_documento).

#include <QString>

namespace zx {

inline QString data_emissao_documento;  // the emission date as text
inline double valor_total_documento = 0;
inline QString historico_titulo;
inline QString descricao_titulo;  // here the invoice's chart-of-accounts code
inline int centro_custo_selecionado = 0;
inline int vendedor_selecionado = 0;
inline int instrucao_cobranca_selecionada = 0;
inline QString tipo_movimento_cheque;  // "Venda/Receita" or "Compra/Despesa"

}  // namespace zx

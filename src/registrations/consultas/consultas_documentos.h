#pragma once
// The lookups of movement documents and price tables, and the small windows around the
// product lookup: the product choice, the prices by supplier and the purchase import kind.

#include "registrations/catalogs/catalogos.h"

namespace zx::consultas {

catalogos::Membro membro_consulta_nota_fiscal_compra();
catalogos::Membro membro_consulta_pedido_compra();
catalogos::Membro membro_consulta_recebimento_mercadoria();
catalogos::Membro membro_consulta_nota_fiscal_venda();
catalogos::Membro membro_consulta_tabela_preco_venda();
catalogos::Membro membro_consulta_previsao_pedido_compra();
// The six, members of the lookup family opening on their 19 latest rows.
const std::vector<catalogos::Membro>& membros_documentos();

void registra_consulta_preco_fornecedor();
void registra_tipo_importacao_compra();
// Every window of this file's family.
void registra_telas_documentos();

}  // namespace zx::consultas

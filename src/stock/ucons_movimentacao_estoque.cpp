/*
 * Builds the declaration of a lookup kept per company; what is not set here, such as columns and
 * searches, stays at the defaults of DeclaracaoConsulta.
 */
#include "stock/ucons_movimentacao_estoque.h"

namespace zx::estoque {

forms::DeclaracaoConsulta consulta_movimentacao_estoque() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_movimentacao_estoque");
    c.titulo = QStringLiteral("Consulta do Motivo da Movimentação do Estoque");
    c.tabela = "CAD_MOVIMENTACAO_ESTOQUE";
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição do Motivo da Movimentação do Estoque");
    c.tamanho_descricao = 50;
    return c;
}

}  // namespace zx::estoque

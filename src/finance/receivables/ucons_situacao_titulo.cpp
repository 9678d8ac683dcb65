/*
 * Fills a plain declaration, afresh on each call, that ties the lookup's screen name and titles to
 * a per-company table and its 50-character description column.
 */
#include "finance/receivables/ucons_situacao_titulo.h"

#include "forms/consulta.h"

namespace zx::receber {

forms::DeclaracaoConsulta declaracao_consulta_situacao_titulo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_situacao_titulo");
    c.titulo = QStringLiteral("Consulta da Situação dos Títulos");
    c.tabela = "CAD_SITUACAO_TITULO";
    c.por_empresa = true;
    c.campo_descricao = "DESCRICAO";
    c.tamanho_descricao = 50;
    c.titulo_descricao = QStringLiteral("Descrição da Situação do Título");
    return c;
}

}  // namespace zx::receber

/*
 * Declares a lookup over a single table from its name and description settings alone: it sets no
 * query, no column list and no search modes of its own, and adds just the SOMA_TOTAL column and a
 * search label.
 */
#include "transport/ucons_conhecimento_transporte_tipo_valor.h"

namespace zx::transporte {

forms::DeclaracaoConsulta declaracao_consulta_conhecimento_transporte_tipo_valor() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_conhecimento_transporte_tipo_valor");
    c.titulo = QStringLiteral("Consulta dos Tipos de Valores do Conhecimento de Transporte");
    c.tabela = "CAD_CONHECIMENTO_TIPO_VALOR";
    c.campo_descricao = "DESCRICAO";
    c.tamanho_descricao = 50;
    c.titulo_descricao = QStringLiteral("Descrição");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pela descrição ( F2 )");
    // One list for every company, and no inactive rows to hide.
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.frente_caixa = true;
    c.colunas_adicionais = {{"SOMA_TOTAL", QStringLiteral("Soma Total"), 80}};
    return c;
}

}  // namespace zx::transporte

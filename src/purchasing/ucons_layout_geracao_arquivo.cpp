/*
 * Describes the layout lookup as plain data, restricted to the company and showing the type beside
 * the description; membro_layout_geracao_arquivo attaches it to the registration.
 */
#include "purchasing/ucons_layout_geracao_arquivo.h"

namespace zx::compras {

forms::DeclaracaoConsulta consulta_layout_geracao_arquivo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_layout_geracao_arquivo");
    c.titulo = QStringLiteral("Consulta dos Layouts de Geração de Arquivo");
    c.tabela = "CAD_LAYOUT_GERACAO_ARQUIVO";
    c.por_empresa = true;
    c.titulo_descricao = QStringLiteral("Descrição");
    c.tamanho_descricao = 80;
    c.colunas_adicionais = {{"TIPO", QStringLiteral("Tipo"), 150}};
    return c;
}

}  // namespace zx::compras

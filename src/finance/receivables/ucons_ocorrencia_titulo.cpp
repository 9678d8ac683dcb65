/*
 * Declares the lookup of a company's occurrence types; their registration reads tela and tabela
 * from here, so a change to either name reaches both windows.
 */
#include "finance/receivables/ucons_ocorrencia_titulo.h"

#include "forms/consulta.h"

namespace zx::receber {

forms::DeclaracaoConsulta declaracao_consulta_ocorrencia_titulo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_ocorrencia_titulo");
    c.titulo = QStringLiteral("Consulta das Ocorrências do Título");
    c.tabela = "CAD_OCORRENCIA_TITULO";
    c.por_empresa = true;
    c.campo_descricao = "DESCRICAO";
    c.tamanho_descricao = 50;
    c.titulo_descricao = QStringLiteral("Descrição da Ocorrência do Título");
    c.minimo_registros = 10;
    return c;
}

}  // namespace zx::receber

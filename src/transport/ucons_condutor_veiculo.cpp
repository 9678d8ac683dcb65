/*
 * Fills in the declaration from which the driver lookup is built: titles, query, grid columns and
 * two search modes. It runs no query itself. The aliases C (the driver) and T (the carrier) set in
 * the select are used again by the code expression and by both modes, so renaming one there means
 * renaming it everywhere.
 */
#include "transport/ucons_condutor_veiculo.h"

namespace zx::transporte {

forms::DeclaracaoConsulta declaracao_consulta_condutor_veiculo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_condutor_veiculo");
    c.titulo = QStringLiteral("Consulta dos Condutores de Veículos");
    c.tabela = "CAD_CONDUTOR_VEICULO";
    // One list for every company, with no inactive rows.
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.CADASTRO";
    c.titulo_codigo = QStringLiteral("Condutor");
    c.campo_descricao = "NOME";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Nome do Condutor");
    // The outer join keeps a driver whose carrier code is null or matches no CAD_PESSOA row: it is
    // still read, with NOME_TRANSPORTADORA null.
    c.selecao =
        "SELECT C.CADASTRO, C.NOME, C.CPF, C.TRANSPORTADORA, CAST(T.NOME AS VARCHAR(80)) AS "
        "NOME_TRANSPORTADORA FROM CAD_CONDUTOR_VEICULO C LEFT OUTER JOIN CAD_PESSOA T ON "
        "(T.CADASTRO = C.TRANSPORTADORA)";
    c.colunas = {{"CADASTRO", QStringLiteral("Condutor"), 55},
                 {"NOME", QStringLiteral("Nome do Condutor"), 260},
                 {"CPF", QStringLiteral("Cpf"), 110},
                 {"TRANSPORTADORA", QStringLiteral("Transp."), 55},
                 {"NOME_TRANSPORTADORA", QStringLiteral("Nome da Transportadora"), 260}};
    // A carrier's name compared with the search leaves out drivers whose carrier has none.
    c.modos = {
        forms::modo_pesquisa("cbcondutor", "Pesquisar pelo Condutor ( F2 )", Qt::Key_F2, "C.NOME",
                             "NOME", "C.CADASTRO", "CADASTRO", 80),
        forms::modo_pesquisa("cbtransportadora", "Pesquisar pela Transportadora ( F3 )", Qt::Key_F3,
                             "T.NOME", "NOME_TRANSPORTADORA", "C.NOME", "NOME", 80)};
    c.minimo_registros = 10;
    return c;
}

}  // namespace zx::transporte

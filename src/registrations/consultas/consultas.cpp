/*
 * Declares the company lookup and registers, by screen name, the lookup windows used across the
 * program. A lookup is described as data in the consulta part of a Membro, and membros() gathers
 * the three of them in one list. registra_telas() registers the audit-log lookup first, then walks
 * that list: a member that brings its own window factory is registered with it, and the others
 * open a general JanelaConsulta built from their declaration.
 */
#include "registrations/consultas/consultas.h"

#include "app/registro_telas.h"

#include <QDialog>

namespace zx::consultas {

// The companies: a plain member searched by name or trade name.
catalogos::Membro membro_consulta_empresa() {
    catalogos::Membro m;
    auto& c = m.consulta;
    c.tela = QStringLiteral("frmcons_empresa");
    c.titulo = QStringLiteral("Consulta das Empresas");
    c.tabela = "CAD_EMPRESA";
    c.campo_descricao = "NOME";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Razão Social da Empresa");
    // The left join keeps a company whose city is blank or has no row; NOME_CIDADE is then null.
    c.selecao = "SELECT E.CADASTRO, E.NOME, E.FANTASIA, CI.NOME AS NOME_CIDADE, E.FONE_01, E.FAX, E.INATIVO "
                "FROM CAD_EMPRESA E LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = E.CIDADE";
    // CAD_CIDADE has CADASTRO and NOME too, so conditions on them need the E alias.
    c.expressao_codigo = "E.CADASTRO";
    c.expressao_inativo = "E.INATIVO";
    c.minimo_registros = 19;
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"NOME", c.titulo_descricao, 240},
                 {"FANTASIA", QStringLiteral("Nome Fantasia"), 160},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 140},
                 {"FONE_01", QStringLiteral("Fone 01"), 78},
                 {"FAX", QStringLiteral("Fax"), 78},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    forms::ModoPesquisa nome{"cbnome", QStringLiteral("Pesquisar pelo Nome ( F2 )"), Qt::Key_F2, "E.NOME", "NOME",
                             "E.CADASTRO", "CADASTRO"};
    nome.tamanho_prompt = 80;
    forms::ModoPesquisa fantasia{"cbfantasia", QStringLiteral("Pesquisar pela Fantasia ( F3 )"), Qt::Key_F3,
                                 "E.FANTASIA", "FANTASIA", "E.NOME", "NOME"};
    fantasia.tamanho_prompt = 80;
    c.modos = {nome, fantasia};
    return m;
}

const std::vector<catalogos::Membro>& membros() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<catalogos::Membro> lista{membro_consulta_pessoa(), membro_consulta_empresa(),
                                                         membro_consulta_produto()};
    return lista;
}

void registra_telas() {
    registra_consulta_historico();
    for (const auto& m : membros()) {
        if (m.fabrica_consulta) {
            registerScreen(m.consulta.tela, m.consulta.titulo, m.fabrica_consulta);
        } else {
            // The lambda captures this copy by value and so owns the declaration each opening
            // uses.
            const forms::DeclaracaoConsulta c = m.consulta;
            registerScreen(c.tela, c.titulo, [c](QWidget* pai) -> std::unique_ptr<QDialog> {
                return std::make_unique<forms::JanelaConsulta>(c, pai);
            });
        }
    }
}

}  // namespace zx::consultas

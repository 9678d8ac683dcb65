/*
 * Supplies the shared parts of the product stock reports: option groups, pieces of SQL text and a
 * page with its group bands. A caller joins the pieces into one statement, columns first, then
 * tables, its own conditions and the order, and prints the rows on the page. The grouping value
 * links the last two: the ORDER BY has to bring together the rows whose key field the page groups
 * by. The group and shelf flags have to agree between columns and tables, because a description
 * can only be selected from a joined table.
 */
#include "reports/purchasing_stock/estoque_produto.h"

#include "forms/listagem_produto.h"
#include "platform/report/report.h"

#include <functional>

namespace zx::relatorios_compras_estoque {
namespace estoque_produto {

// A group of the page: its key and description fields, and what its footer says.
struct NivelEstoque {
    const char* nome;
    const char* campo;
    const char* descricao;
    bool rotulo_descricao = true;  // "<description> ==>", else "==>" alone
};

// Levels run from the outermost to the innermost, in the same sequence as the sort keys of
// ordem_estoque_produto. The supplier, family and line fields are not among those
// colunas_estoque_produto selects, so the caller's query has to add them under these names.
std::vector<NivelEstoque> niveis(AgrupamentoEstoque agrupa) {
    switch (agrupa) {
    case AgrupamentoEstoque::GrupoSubgrupo:
        return {{"grupo", "SP_GRUPO_PRODUTO", "GP_DESCRICAO"}, {"subgrupo", "PR_SUBGRUPO_PRODUTO", "SP_DESCRICAO"}};
    case AgrupamentoEstoque::Localizacao:
        return {{"localizacao", "PR_LOCALIZACAO_PRODUTO", "LP_DESCRICAO"}};
    case AgrupamentoEstoque::Fornecedor:
        return {{"fornecedor", "FORNECEDOR", "NOME_FORNECEDOR", false}};
    case AgrupamentoEstoque::FamiliaLinha:
        return {{"familia", "FAMILIA", "DESCRICAO_FAMILIA"}, {"linha", "LINHA_PRODUTO", "DESCRICAO_LINHA"}};
    case AgrupamentoEstoque::Nenhum:
        break;
    }
    return {};
}

}  // namespace estoque_produto

const QString kTituloEstoqueProduto = QStringLiteral("Relatório do Estoque dos Produtos");

forms::GrupoOpcoes listar_estoque_produto(const std::vector<forms::Opcao>& precos) {
    using forms::ListagemProduto;
    forms::GrupoOpcoes g{QStringLiteral("gbfiltrar"),
                         QStringLiteral(" Listar "),
                         false,
                         {ListagemProduto::estoque_positivo(), ListagemProduto::estoque_zerado(),
                          ListagemProduto::estoque_negativo(), ListagemProduto::produtos_ativos(),
                          ListagemProduto::produtos_inativos()}};
    // Inserting at the end before the two code options are pushed keeps the prices between the
    // product status and the code; an empty list adds nothing.
    g.opcoes.insert(g.opcoes.end(), precos.begin(), precos.end());
    g.opcoes.push_back(ListagemProduto::cadastro_produto());
    g.opcoes.push_back(ListagemProduto::codigo_barra_produto());
    return g;
}

forms::GrupoOpcoes ordem_estoque_produto_opcoes() {
    return {QStringLiteral("gbordenar"),
            QStringLiteral(" Ordem "),
            true,
            {{QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), false},
             {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), true}}};
}

std::string colunas_estoque_produto(bool codigo_barra, bool grupo, bool prateleira) {
    // The group code comes from the subgroup row, so it is available even when the group table is
    // not joined. The flags shift the positions of the later columns, so a reader should go by
    // alias.
    std::string sql = " SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO,";
    if (grupo) {
        sql += " GP.DESCRICAO GP_DESCRICAO,";
    }
    sql += R"sql(
        PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO,
        PR.LOCALIZACAO_PRODUTO PR_LOCALIZACAO_PRODUTO,)sql";
    if (prateleira) {
        sql += " LP.DESCRICAO LP_DESCRICAO,";
    }
    sql += "\n";
    sql += codigo_barra ? "        " + forms::primeiro_codigo_barra().toStdString() + " PRODUTO, PR.CADASTRO PR_CADASTRO,"
                        : std::string("        PR.CADASTRO PRODUTO,");
    sql += R"sql(
        PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE, PR.REFERENCIA PR_REFERENCIA,)sql";
    return sql;
}

std::string tabelas_estoque_produto(bool grupo, bool prateleira) {
    // Outer joins keep a product that has no subgroup, group or shelf; its descriptions are then
    // null. The group is reached through SP, so the subgroup join has to come first.
    std::string sql = R"sql(
 FROM CAD_PRODUTO PR
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA
                                         AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO))sql";
    if (grupo) {
        sql += R"sql(
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA
                                      AND GP.CADASTRO = SP.GRUPO_PRODUTO))sql";
    }
    if (prateleira) {
        sql += R"sql(
 LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA
                                            AND LP.CADASTRO = PR.LOCALIZACAO_PRODUTO))sql";
    }
    return sql;
}

std::string ordem_estoque_produto(AgrupamentoEstoque agrupa, bool numerica) {
    // Each grouped order places a level's code and description side by side, so two groups with
    // the same name are still kept apart. The product code comes last, which fixes the order of
    // equal descriptions. The aliases F, FA and L are not joined by tabelas_estoque_produto; the
    // caller's query has to provide them.
    switch (agrupa) {
    case AgrupamentoEstoque::GrupoSubgrupo:
        return numerica ? "\n ORDER BY SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, PR.CADASTRO"
                        : "\n ORDER BY GP.DESCRICAO, SP.GRUPO_PRODUTO, SP.DESCRICAO, PR.SUBGRUPO_PRODUTO, "
                          "PR.DESCRICAO, PR.CADASTRO";
    case AgrupamentoEstoque::Localizacao:
        return numerica ? "\n ORDER BY PR.LOCALIZACAO_PRODUTO, LP.DESCRICAO, PR.CADASTRO"
                        : "\n ORDER BY LP.DESCRICAO, PR.LOCALIZACAO_PRODUTO, PR.DESCRICAO, PR.CADASTRO";
    case AgrupamentoEstoque::Fornecedor:
        return numerica ? "\n ORDER BY PR.FORNECEDOR, F.NOME, PR.CADASTRO"
                        : "\n ORDER BY F.NOME, PR.FORNECEDOR, PR.DESCRICAO, PR.CADASTRO";
    case AgrupamentoEstoque::FamiliaLinha:
        // Inside a line the products go by their supplier, though the page does not print it.
        return numerica ? "\n ORDER BY PR.FAMILIA, FA.DESCRICAO, PR.LINHA_PRODUTO, L.DESCRICAO, PR.FORNECEDOR, "
                          "F.NOME, PR.CADASTRO"
                        : "\n ORDER BY FA.DESCRICAO, PR.FAMILIA, L.DESCRICAO, PR.LINHA_PRODUTO, F.NOME, "
                          "PR.FORNECEDOR, PR.DESCRICAO, PR.CADASTRO";
    case AgrupamentoEstoque::Nenhum:
        break;
    }
    return numerica ? "\n ORDER BY PR.CADASTRO" : "\n ORDER BY PR.DESCRICAO, PR.CADASTRO";
}

std::string total_estoque_produto(const std::string& quantidade, const std::string& preco) {
    // The quantity text is pasted in unparenthesized, so a compound expression must arrive in its
    // own parentheses. A stock of 5 at 2.00 gives 10.00; a stock of -3, a null stock or a null
    // price gives 0.
    return "IIF(" + quantidade + " > 0, " + quantidade + " * COALESCE(" + preco + ", 0), 0) TOTAL";
}

std::unique_ptr<report::Report> pagina_estoque_produto(const std::vector<forms::ColunaRelatorio>& colunas,
                                                       AgrupamentoEstoque agrupa, int papel,
                                                       const QString& contagem) {
    auto r = forms::pagina_padrao(colunas, false, papel, contagem);
    // The description takes what the 50 of the code and the indent leave. With a width of 700, the
    // outer level gets 650 and the inner one 630, which after its shift of 20 ends at 700 as well.
    const double largura = r->page.contentWidthPx();
    double recuo = 0;
    for (const estoque_produto::NivelEstoque& n : estoque_produto::niveis(agrupa)) {
        forms::GrupoRelatorio g;
        g.nome = QLatin1String(n.nome);
        g.campo = QLatin1String(n.campo);
        g.cabecalho = {{{}, n.campo, 50, report::Align::Right}, {{}, n.descricao, largura - 50 - recuo}};
        // The label function runs later, when the footer is printed, so it captures its own copy
        // of the field name.
        const QString descricao = QLatin1String(n.descricao);
        g.rotulo = n.rotulo_descricao
                       ? std::function<QString(report::Context&)>(
                             [descricao](report::Context& c) { return c.text(descricao) + QStringLiteral(" ==>"); })
                       : [](report::Context&) { return QStringLiteral("==>"); };
        // This has to run before the shift below, which looks up the header band by the group's
        // name.
        forms::agrupa_pagina(*r, colunas, g);
        // An inner level sits inside the one around it.
        for (report::Element& e : r->band(QStringLiteral("cabecalho_") + g.nome).elements) {
            e.rect.translate(recuo, 0);
        }
        recuo += 20;
    }
    return r;
}

}  // namespace zx::relatorios_compras_estoque

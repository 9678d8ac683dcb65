/*
 * Prints the product subgroups gathered under their product groups, with a count for each group.
 * The declaration sets up the filter window and the two detail columns, consulta builds the query
 * and ajusta_relatorio adds the group to the finished page. The group breaks on SP_GRUPO_PRODUTO
 * as rows arrive, so the query has to deliver the rows of one group together; a change to the
 * order in consulta affects the grouping as well.
 */
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_financeiros {
namespace subgrupo_produto {

using report::Align;

const QString kTela = QStringLiteral("frmrel_subgrupo_produto");
// The window's caption ends in a blank; the report's title does not.
const QString kTitulo = QStringLiteral("Relatório do SubGrupo dos Produtos ");
const QString kTituloRelatorio = QStringLiteral("Relatório do SubGrupo dos Produtos");
const QString kContagem = QStringLiteral("SubGrupos");

// Group codes are matched within the company: joined by code alone, a subgroup could pick up the
// same code of another company. The join is outer, so a subgroup without a group stays, with
// GP_DESCRICAO null.
const char* const kSelecao =
    R"sql( SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO, SP.CADASTRO SP_CADASTRO,
        SP.DESCRICAO SP_DESCRICAO
 FROM CAD_SUBGRUPO_PRODUTO SP
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON(GP.EMPRESA = SP.EMPRESA
                                     AND GP.CADASTRO = SP.GRUPO_PRODUTO)
)sql";
// Nothing is summed here, so this only folds equal rows into one. A column added to kSelecao must
// be added here too, or the database rejects the statement.
const char* const kAgrupamento =
    "\n GROUP BY SP.GRUPO_PRODUTO, GP.DESCRICAO, SP.CADASTRO, SP.DESCRICAO";

forms::DeclaracaoRelatorio declaracao_subgrupo() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTituloRelatorio;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("SP");
    forms::FiltroCodigo grupo;
    grupo.chave = QStringLiteral("grupo_produto");
    grupo.nome_caixa = QStringLiteral("cbfiltrar_grupo");
    grupo.legenda = QStringLiteral("Grupo do Produto");
    grupo.rotulo = QStringLiteral("Grupo Produto");
    grupo.assunto = QStringLiteral("Grupo do Produto");
    grupo.tabela = "CAD_GRUPO_PRODUTO";
    grupo.tela_cadastro = QStringLiteral("frmcad_grupo_produto");
    grupo.tela_consulta = QStringLiteral("frmcons_grupo_produto");
    // The filter works on the subgroup's own column, so it does not depend on the outer join
    // finding the group.
    grupo.coluna = QStringLiteral("SP.GRUPO_PRODUTO");
    d.codigos = {grupo};
    // The prefix becomes part of the option names, which is why monta_membro asks for
    // cblistar_subgrupo_ativo and not cblistar_ativo.
    d.opcoes = {forms::listar_ativos(QStringLiteral("subgrupo_")),
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    d.colunas = {{QStringLiteral("Cadastro"), "SP_CADASTRO", 60, Align::Right},
                 {QStringLiteral("Descrição do SubGrupo do Produto"), "SP_DESCRICAO", 400}};
    d.contagem = kContagem;
    return d;
}

class Tfrmrel_subgrupo_produto : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_subgrupo_produto(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_subgrupo(), pai) {}

protected:
    void monta_membro(QString& filtro) override {
        monta_ativos(filtro, QStringLiteral("cblistar_subgrupo_ativo"),
                     QStringLiteral("cblistar_subgrupo_inativo"), QStringLiteral("SP.INATIVO"),
                     QStringLiteral("Relatório do SubGrupo dos Produtos Ativos"),
                     QStringLiteral("Relatório do SubGrupo dos Produtos Inativos"));
    }

    std::string consulta(const std::string& filtro) const override {
        return kSelecao + filtro + kAgrupamento +
               (marcada(QStringLiteral("cbordem_numerica"))
                    ? "\n ORDER BY SP.GRUPO_PRODUTO, GP.DESCRICAO, SP.CADASTRO, SP.DESCRICAO"
                    : "\n ORDER BY GP.DESCRICAO, SP.GRUPO_PRODUTO, SP.DESCRICAO, SP.CADASTRO");
    }

    // One group per product group: its code and description in bold over its subgroups, their
    // count under them with a rule below.
    void ajusta_relatorio(report::Report& r) override {
        forms::GrupoRelatorio g;
        g.nome = QStringLiteral("grupo_produto");
        g.campo = QStringLiteral("SP_GRUPO_PRODUTO");
        g.cabecalho = {{QStringLiteral("Grupo"), "SP_GRUPO_PRODUTO", 60, Align::Right},
                       {QStringLiteral("Descrição"), "GP_DESCRICAO", 400}};
        g.contagem = kContagem;
        g.somas = false;
        // The group has to be added before its footer can be looked up below; band and rule carry
        // the name given in g.nome.
        forms::agrupa_pagina(r, declaracao().colunas, g);
        report::Band& rodape = r.band(QStringLiteral("rodape_grupo_produto"));
        // moveTop shifts the rule without resizing it: in a footer 20 high it lands at 19, the
        // last pixel row.
        rodape.element(QStringLiteral("qrlinha_grupo_produto")).rect.moveTop(rodape.height - 1);
    }
};

}  // namespace subgrupo_produto

void registra_subgrupo_produto() {
    using namespace subgrupo_produto;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_subgrupo_produto>(pai);
    });
}

}  // namespace zx::relatorios_financeiros

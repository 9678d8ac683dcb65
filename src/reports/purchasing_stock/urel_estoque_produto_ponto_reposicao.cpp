/*
 * Suggests how much of each product to buy by comparing its available stock with its minimum or
 * maximum stock, and prints this with the latest pending and sent purchase orders. The ticked
 * boxes decide the base, whether products that have reached it are listed too, and the grouping.
 * The window adds its conditions to the filter, writes one query whose inner select works out the
 * product's figures and whose outer select adds the ordered quantities, then lays out one of two
 * column sets. Query, columns, groups and footer elements are tied together by field name, so a
 * rename must be carried through them all.
 */
#include "app/registro_telas.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QCheckBox>
#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace estoque_produto_ponto_reposicao {

using forms::ColunaRelatorio;
using forms::descricao_rodape;
using forms::ListagemProduto;
using report::Align;
using report::Context;
using report::Element;

const QString kTela = QStringLiteral("frmrel_estoque_produto_ponto_reposicao");
const QString kTitulo = QStringLiteral("Relatório do Estoque dos Produtos (Ponto Reposição)");
const QString kContagem = QStringLiteral("Produtos");
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");

// The options are declared and later looked up by these names, so both sides must keep using the
// constants.
const QString kMinimo = QStringLiteral("cbsugestao_estoque_minimo");
const QString kMaximo = QStringLiteral("cbsugestao_estoque_maximo");
const QString kTodos = QStringLiteral("cblistar_todos_produtos");

// The available stock; a product never committed may hold no committed stock at all.
const char* const kDisponivel = "(COALESCE(PR.ESTOQUE, 0) - COALESCE(PR.ESTOQUE_EMPENHADO, 0))";

// The latest order of that status holding the product, by issue date then number. Its
// quantity is summed, around this select, over that very order's items of the product, so
// the number and the quantity always speak of one order. A cancelled item orders nothing.
std::string ultimo_pedido(const char* status) {
    // Refers to PR, so it belongs in the inner select. Of orders 41 and 42 issued on the same day
    // it gives 42; an order without an issue date is taken only when no dated one exists. IS
    // DISTINCT FROM keeps items whose cancelled flag is null, which a plain <> would drop. The
    // status is pasted between quotes, so it must be a fixed word with no quote in it.
    return std::string(R"sql((SELECT FIRST 1 P1.NUMERO
           FROM MOV_IT_PEDIDO_COMPRA I1
           JOIN MOV_PEDIDO_COMPRA P1 ON (P1.EMPRESA = I1.EMPRESA
                                     AND P1.NUMERO = I1.NUMERO)
          WHERE I1.EMPRESA = PR.EMPRESA
            AND I1.PRODUTO = PR.CADASTRO
            AND I1.ITEM_CANCELADO IS DISTINCT FROM 'Sim'
            AND P1.STATUS = ')sql") +
           status + R"sql('
          ORDER BY P1.EMISSAO DESC NULLS LAST, P1.NUMERO DESC))sql";
}

// Refers to R, so it works only in the outer select, where the order number is already a column.
// Two items of the product in that order, 3 and 5, give 8. Without an order the number is null, no
// item matches and the sum is null, not 0.
std::string quantidade_pedido(const char* coluna) {
    return std::string(R"sql((SELECT SUM(I2.QUANTIDADE)
           FROM MOV_IT_PEDIDO_COMPRA I2
          WHERE I2.EMPRESA = R.PR_EMPRESA
            AND I2.NUMERO = R.)sql") +
           coluna + R"sql(
            AND I2.PRODUTO = R.PR_CADASTRO
            AND I2.ITEM_CANCELADO IS DISTINCT FROM 'Sim'))sql";
}

// Outer joins keep a product that has no subgroup or location. The group is reached through the
// subgroup, so a product without a subgroup has no group either. Each join also matches the
// company, as the same code may exist in several.
const char* const kTabelas = R"sql(
   FROM CAD_PRODUTO PR
   LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA
                                           AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
   LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA
                                        AND GP.CADASTRO = SP.GRUPO_PRODUTO)
   LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA
                                              AND LP.CADASTRO = PR.LOCALIZACAO_PRODUTO))sql";

using Agrupamento = forms::AgrupamentoProduto;

forms::DeclaracaoRelatorio declaracao_ponto_reposicao() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    // Stands until monta_membro writes the title again with the listing's own ending in the
    // middle.
    d.titulo_relatorio = QStringLiteral("Relatório do Estoque dos Produtos (Ponto de Reposição)");
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("PR");
    d.recarrega_sessao = true;
    d.paisagem = true;
    d.contagem = kContagem;

    d.codigos = forms::filtros_produto_curva_abc();
    d.codigos.push_back(forms::filtro_localizacao_produto());
    d.codigos.push_back(forms::filtro_classificacao_fiscal_produto());

    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {ListagemProduto::produtos_ativos(), ListagemProduto::produtos_inativos(),
                  {kTodos, QStringLiteral("Listar todos os Produtos"), false},
                  {kMinimo, QStringLiteral("Sugestão com Base no Estoque Mínimo"), true},
                  {kMaximo, QStringLiteral("Sugestão com Base no Estoque Máximo"), false},
                  ListagemProduto::cadastro_produto(), ListagemProduto::codigo_barra_produto()}},
                forms::agrupar_produto(),
                forms::ordem_numerica_alfabetica()};
    return d;
}

// The ordered quantities as they were typed ("3,5", "8"), in the system's decimal sign.
const QString kQuantidadePedido = QStringLiteral("0.######");

// A layout's columns: the product and its stock, the layout's own columns, then the latest
// orders. The stock totals add only the rows of positive available stock.
std::vector<ColunaRelatorio> colunas_layout(std::vector<ColunaRelatorio> proprias) {
    // These five columns take 437 of the width, so a layout's own columns start there in both
    // layouts.
    std::vector<ColunaRelatorio> c = {
        {QStringLiteral("Código"), "PRODUTO", 72, Align::Right},
        {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 215},
        {QStringLiteral("Prioridade"), "PR_PRIORIDADE_COMPRA", 62},
        {QStringLiteral("UN"), "PR_UNIDADE", 24},
        {QStringLiteral("Estoque"), "PR_ESTOQUE", 64, Align::Right, kQuantidade, true, "PR_ESTOQUE"},
    };
    c.insert(c.end(), proprias.begin(), proprias.end());
    // These captions take two lines; escolhe_relatorio calls colunas_duas_linhas on the finished
    // page for them.
    c.insert(c.end(), {{QStringLiteral("Pedido\nPend."), "ULTIMO_PEDIDO_PENDENTE", 48, Align::Right},
                       {QStringLiteral("Quantidade\nPendente"), "QUANTIDADE_PENDENTE", 62, Align::Right,
                        kQuantidadePedido},
                       {QStringLiteral("Pedido\nEnviado"), "ULTIMO_PEDIDO_ENVIADO", 48, Align::Right},
                       {QStringLiteral("Quantidade\nEnviada"), "QUANTIDADE_ENVIADO", 62, Align::Right,
                        kQuantidadePedido}});
    return c;
}

std::vector<ColunaRelatorio> colunas_produto() {
    // SUGESTAO and TOTAL carry no condition on the stock, unlike the stock column: when all
    // products are listed, a suggestion of -5 lowers the sums.
    return colunas_layout({{QStringLiteral("Máximo"), "PR_ESTOQUE_MAXIMO", 62, Align::Right, kQuantidade},
                           {QStringLiteral("Mínimo"), "PR_ESTOQUE_MINIMO", 62, Align::Right, kQuantidade},
                           {QStringLiteral("Sugestão"), "SUGESTAO", 64, Align::Right, kQuantidade, true},
                           {QStringLiteral("Custo"), "PR_PRECO_CUSTO", 62, Align::Right, kQuantidade},
                           {QStringLiteral("Total"), "TOTAL", 76, Align::Right, kDinheiro, true}});
}

// No cost or total column: the total's sums print in the footers under the location, from a
// column kept off the detail row.
std::vector<ColunaRelatorio> colunas_grupo_subgrupo() {
    std::vector<ColunaRelatorio> c =
        colunas_layout({{QStringLiteral("Mín."), "PR_ESTOQUE_MINIMO", 62, Align::Right, kQuantidade},
                        {QStringLiteral("Máx."), "PR_ESTOQUE_MAXIMO", 62, Align::Right, kQuantidade},
                        {QStringLiteral("Sugest"), "SUGESTAO", 64, Align::Right, kQuantidade, true},
                        {QStringLiteral("Localização"), "LP_DESCRICAO", 130}});
    // Added last so that it shifts no visible column: those end at 975 with or without it. It has
    // to be in the list for its sums to exist, and total_sob_localizacao then hides the column and
    // moves the sums.
    c.push_back({QStringLiteral("Total"), "TOTAL", 76, Align::Right, kDinheiro, true});
    return c;
}

// Supplies the base window with the parts that differ here: what "Limpar" restores, the
// conditions, the query and the page. The base and the grouping are read from the boxes at each
// use, so the query and the page must be made from the same ticks.
class Tfrmrel_estoque_produto_ponto_reposicao : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_estoque_produto_ponto_reposicao(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_ponto_reposicao(), pai), listagem_(this) {
        forms::grupo_subgrupo_exclusivos(this, [this](QCheckBox* cb) { marcaFiltro(cb); });
        // Exactly one base is always ticked: the minimum unless the maximum is.
        auto* minimo = findChild<QCheckBox*>(kMinimo);
        auto* maximo = findChild<QCheckBox*>(kMaximo);
        // toggled also fires for setChecked, so the rule holds when code changes a box too.
        // Unticking the minimum while the maximum is off ticks it again at once. The handlers call
        // each other but stop, since setting a box to the state it already has emits nothing.
        connect(minimo, &QCheckBox::toggled, this, [minimo, maximo](bool marcado) {
            if (marcado) {
                maximo->setChecked(false);
            } else if (!maximo->isChecked()) {
                minimo->setChecked(true);
            }
        });
        // Ticking the maximum clears the minimum, whose own handler then finds the maximum ticked
        // and leaves things so. Unticking it brings the minimum back.
        connect(maximo, &QCheckBox::toggled, this, [minimo](bool marcado) { minimo->setChecked(!marcado); });
        // "Limpar" leaves "Listar todos os Produtos" as the user last set it.
        auto* todos = findChild<QCheckBox*>(kTodos);
        // clicked, not toggled: a setChecked from code must not overwrite the user's last choice,
        // which limpa_membro puts back.
        connect(todos, &QCheckBox::clicked, this, [this](bool marcado) { todos_ = marcado; });
    }

protected:
    void limpa_membro() override { findChild<QCheckBox*>(kTodos)->setChecked(todos_); }

    // What lists a product comes first, before the code filters: its stock is controlled and,
    // unless every such product is asked for, its available stock is below its base.
    void monta_apos_datas(QString& filtro) override {
        // Starts with AND, so the filter must already hold its WHERE.
        filtro += QStringLiteral(" AND PR.CONTROLA_ESTOQUE = '2'");
        if (marcada(kTodos)) {
            return;
        }
        // The comparison is strict: with a base of 10, a product with 9 available is listed and
        // one with 10 is not. A base that is null or 0 leaves the product out, as there is nothing
        // to fill up to. arg replaces each of the three %1 with the base column.
        const QString base = maximo() ? QStringLiteral("PR.ESTOQUE_MAXIMO") : QStringLiteral("PR.ESTOQUE_MINIMO");
        filtro += QStringLiteral(" AND %1 IS NOT NULL AND %1 > 0 AND %1 > %2").arg(base, QLatin1String(kDisponivel));
    }

    void monta_membro(QString& filtro) override {
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        // Rebuilt from its pieces on each run, so the listing's ending lands before the suffix and
        // is not repeated.
        titulo_relatorio =
            QStringLiteral("Relatório do Estoque dos Produtos") + listagem_.fim_titulo() + QStringLiteral(" (Ponto de Reposição)");
    }

    std::string consulta(const std::string& filtro) const override {
        // With every product listed a missing base counts 0: the suggestion is then minus the
        // stock, and a product above its base gets a negative suggestion and total.
        const std::string base =
            maximo() ? "COALESCE(PR.ESTOQUE_MAXIMO, 0)" : "COALESCE(PR.ESTOQUE_MINIMO, 0)";
        // The expression brings its own parentheses, without which subtracting it from the base
        // would add the committed stock's sign the wrong way round. With a base of 10, 4 available
        // suggests 6, -3 suggests 10 and 15 suggests -5; at a cost of 2.50 the first gives a total
        // of 15.00.
        const std::string disponivel = kDisponivel;
        // A stock at or below zero suggests the whole base, never the base plus what is missing.
        const std::string sugestao =
            "IIF(" + disponivel + " > 0, " + base + " - " + disponivel + ", " + base + ")";
        // Two levels are needed because the quantities look up the order numbers by their column
        // names, which exist only once the inner select is wrapped as R.
        std::string sql = R"sql( SELECT R.*,
        )sql" + quantidade_pedido("ULTIMO_PEDIDO_PENDENTE") +
                          R"sql( QUANTIDADE_PENDENTE,
        )sql" + quantidade_pedido("ULTIMO_PEDIDO_ENVIADO") +
                          R"sql( QUANTIDADE_ENVIADO
   FROM (SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,
                PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO,
                PR.LOCALIZACAO_PRODUTO PR_LOCALIZACAO_PRODUTO, LP.DESCRICAO LP_DESCRICAO,
                )sql";
        // PRODUTO is what gets printed, the bar code or the product's code. PR_CADASTRO is
        // selected beside it in either case, because the ordered quantities are matched on it.
        sql += listagem_.codigo_barra() ? forms::primeiro_codigo_barra().toStdString() : std::string("PR.CADASTRO");
        sql += R"sql( PRODUTO, PR.CADASTRO PR_CADASTRO, PR.EMPRESA PR_EMPRESA,
                PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE, PR.REFERENCIA PR_REFERENCIA,
                )sql" + disponivel +
               R"sql( PR_ESTOQUE, PR.PRECO_CUSTO PR_PRECO_CUSTO,
                COALESCE(PR.ESTOQUE_MINIMO, 0) PR_ESTOQUE_MINIMO, COALESCE(PR.ESTOQUE_MAXIMO, 0) PR_ESTOQUE_MAXIMO,
                PR.PRIORIDADE_COMPRA PR_PRIORIDADE_COMPRA,
                )sql" + sugestao +
               R"sql( SUGESTAO,
                COALESCE(PR.PRECO_CUSTO, 0) * )sql" +
               sugestao + R"sql( TOTAL,
                )sql" + ultimo_pedido("Pendente") +
               R"sql( ULTIMO_PEDIDO_PENDENTE,
                )sql" + ultimo_pedido("Enviado") +
               " ULTIMO_PEDIDO_ENVIADO" + kTabelas + "\n" + filtro + ") R";
        // The filter went inside the inner select, where PR is known; out here only R is, so the
        // order is asked for under that alias. It takes the same grouping as the page, so that the
        // rows of a group come together.
        return sql +
               forms::ordem_produto(listagem_.agrupamento(), marcada(QStringLiteral("cbordem_numerica")), "R");
    }

    // qr_produto, qr_grupo_subgrupo or qr_localizacao.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const Agrupamento agrupa = listagem_.agrupamento();
        // Grouping by location shares the ungrouped layout, whose cost and total columns are
        // visible; the location itself goes in the group's header.
        const std::vector<ColunaRelatorio> colunas =
            agrupa == Agrupamento::GrupoSubgrupo ? colunas_grupo_subgrupo() : colunas_produto();
        auto r = forms::pagina_padrao(colunas, true, papel, kContagem);
        forms::colunas_duas_linhas(*r);
        const double largura = r->page.contentWidthPx();
        if (agrupa == Agrupamento::GrupoSubgrupo) {
            // The group is added before the subgroup, so that the subgroup nests inside it. The
            // code takes 50 and the description the rest of the width.
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("grupo"), QStringLiteral("SP_GRUPO_PRODUTO"),
                                  {{{}, "SP_GRUPO_PRODUTO", 50, Align::Right}, {{}, "GP_DESCRICAO", largura - 50}},
                                  descricao_rodape("GP_DESCRICAO"), {}});
            // The description is 40 narrower than the group's: after the shift of 20 below, the
            // header ends 20 short of the right edge.
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("subgrupo"), QStringLiteral("PR_SUBGRUPO_PRODUTO"),
                                  {{{}, "PR_SUBGRUPO_PRODUTO", 50, Align::Right}, {{}, "SP_DESCRICAO", largura - 90}},
                                  descricao_rodape("SP_DESCRICAO"), {}});
            // The subgroup sits inside its group.
            for (Element& e : r->band(QStringLiteral("cabecalho_subgrupo")).elements) {
                e.rect.translate(20, 0);
            }
            // Has to follow both agrupa_pagina calls, since it asks for elements in the footers of
            // the group and the subgroup.
            total_sob_localizacao(*r, colunas);
        } else if (agrupa == Agrupamento::Localizacao) {
            forms::agrupa_pagina(
                *r, colunas,
                {QStringLiteral("localizacao"), QStringLiteral("PR_LOCALIZACAO_PRODUTO"),
                 {{{}, "PR_LOCALIZACAO_PRODUTO", 50, Align::Right}, {{}, "LP_DESCRICAO", largura - 50}},
                 descricao_rodape("LP_DESCRICAO"), {}});
        }
        // The count on the left, the grand total's caption after it.
        Element& geral = r->band(QStringLiteral("resumo")).element(QStringLiteral("qrltotal_geral"));
        // setLeft moves the left edge alone and keeps the right one, so the caption gets narrower
        // or wider instead of sliding into the sums.
        geral.rect.setLeft(205);
        return r;
    }

    // The base class closes the window first; the release comes last, however the dialog was
    // ended.
    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // Asking one box is enough, since the constructor keeps exactly one of the two bases ticked.
    bool maximo() const { return marcada(kMaximo); }

    // The total's column stays off the detail row and its caption off the header; its sums print
    // under "Localização", which the footers leave empty.
    static void total_sob_localizacao(report::Report& r, const std::vector<ColunaRelatorio>& colunas) {
        // x adds up the widths before the location: 437 + 62 + 62 + 64 = 625. The column is found
        // by field and not by position, so the layout can be reordered.
        double x = 0;
        double largura = 0;
        for (const ColunaRelatorio& c : colunas) {
            if (c.campo == "LP_DESCRICAO") {
                largura = c.largura;
                break;
            }
            x += c.largura;
        }
        r.element(QStringLiteral("colunas"), QStringLiteral("qrltotal")).visible = false;
        r.element(QStringLiteral("detalhe"), QStringLiteral("qrdtotal")).visible = false;
        // The names are made of the groups' names and the field TOTAL in lower case, so renaming
        // either means changing them here.
        const std::pair<const char*, const char*> somas[] = {
            {"resumo", "qrttotal"}, {"rodape_grupo", "qrtgrupo_total"}, {"rodape_subgrupo", "qrtsubgrupo_total"}};
        for (const auto& [banda, campo] : somas) {
            Element& e = r.element(QLatin1String(banda), QLatin1String(campo));
            // Only the horizontal place changes; each sum keeps its band's top and height. The
            // width of 130 less 4 leaves a gap before the next column.
            e.rect = QRectF(x, e.rect.top(), largura - 4, e.rect.height());
        }
    }

    ListagemProduto listagem_;
    // The user's last click on the box for all products; code that ticks or clears the box does
    // not change it.
    bool todos_ = false;
};

}  // namespace estoque_produto_ponto_reposicao

void registra_estoque_produto_ponto_reposicao() {
    using namespace estoque_produto_ponto_reposicao;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_estoque_produto_ponto_reposicao>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque

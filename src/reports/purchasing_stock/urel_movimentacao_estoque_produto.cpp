/*
 * Builds two stock-movement reports, one line per reason or one line per product within each
 * reason, from a single window class and one statement put together in parts. A constant Variante
 * chooses the form: registra hands it to the screen registry, whose factory builds the window from
 * declaracao_movimentacao. The window's overrides then supply the title and extra conditions, the
 * SQL, and the grouping of the detailed page. The parts are tied by names: column fields are the
 * aliases of the SELECT, and the option names declared for the boxes are the ones looked up later.
 */
#include "app/registro_telas.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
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
namespace movimentacao_estoque_produto {

using report::Align;

const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");

// The two twins differ in their texts, their grouping and their page only.
struct Variante {
    // Used twice, as the registration key and as the declaration's screen name, so both come from
    // here.
    QString tela;
    QString titulo;
    QString sufixo;  // the end of the report's title
    // Decides the columns, the SELECT and GROUP BY lists, the sort and the page group; these have
    // to change together.
    bool detalhado;
};

// Lives for the whole program, which the windows and the registered factories rely on, since they
// keep references to it.
const Variante kDetalhado{QStringLiteral("frmrel_movimentacao_estoque_produto_detalhado"),
                          QStringLiteral("Relatório da Movimentação do Estoque dos Produtos Detalhado"),
                          QStringLiteral("Detalhado"), true};
const Variante kResumido{QStringLiteral("frmrel_movimentacao_estoque_produto_resumido"),
                         QStringLiteral("Relatório da Movimentação do Estoque dos Produtos Resumido"),
                         QStringLiteral("Resumido"), false};

// The reason code is stored as a floating-point number: read as the integer it is.
const char* const kMotivo =
    " SELECT CAST(I.MOTIVO_MOVIMENTACAO_ESTOQUE AS INTEGER) I_MOTIVO_MOVIMENTACAO_ESTOQUE, MO.DESCRICAO MO_DESCRICAO,";
// None of these is aggregated, so each one has to be listed in kAgrupaDetalhado as well.
const char* const kProduto = "        I.PRODUTO I_PRODUTO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE,";
// Each item's own price, as it was when it moved, never the product's price of today.
const char* const kSomasCusto = "        SUM(I.QUANTIDADE) I_QUANTIDADE, SUM(I.QUANTIDADE * I.PRECO_CUSTO) I_TOTAL";
// Same aliases as the cost version, so one set of columns prints either price. 3 units at 2.00 and
// 5 at 2.50 give I_QUANTIDADE 8 and I_TOTAL 18.50.
const char* const kSomasVenda = "        SUM(I.QUANTIDADE) I_QUANTIDADE, SUM(I.QUANTIDADE * I.PRECO_VENDA) I_TOTAL";
// Outer joins keep an item whose reason or product is not registered; its descriptions come out
// null. The trailing newline separates this text from the filter appended to it.
const char* const kOrigem = R"sql(
   FROM MOV_MOVIMENTACAO_ESTOQUE M
   LEFT OUTER JOIN MOV_IT_MOVIMENTACAO_ESTOQUE I ON(I.EMPRESA = M.EMPRESA
                                                AND I.NUMERO = M.NUMERO)
   LEFT OUTER JOIN CAD_MOVIMENTACAO_ESTOQUE MO ON(MO.EMPRESA = I.EMPRESA
                                             AND MO.CADASTRO = I.MOTIVO_MOVIMENTACAO_ESTOQUE)
   LEFT OUTER JOIN CAD_PRODUTO PR ON(PR.EMPRESA = I.EMPRESA
                                 AND PR.CADASTRO = I.PRODUTO)
   LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON(SP.EMPRESA = PR.EMPRESA
                                          AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
   LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON(GP.EMPRESA = SP.EMPRESA
                                       AND GP.CADASTRO = SP.GRUPO_PRODUTO)
)sql";
// A movement saved without lines moves nothing: it gives no blank line counted with the others.
// Kept out after the grouping, so the headers of the period still lead the plan (an inner join
// made the server walk every item first).
const char* const kSoComItens = "\n HAVING COUNT(I.NUMERO) > 0";
const char* const kAgrupaDetalhado =
    "\n GROUP BY I.MOTIVO_MOVIMENTACAO_ESTOQUE, MO.DESCRICAO, I.PRODUTO, PR.DESCRICAO, PR.UNIDADE";
const char* const kAgrupaResumido = "\n GROUP BY I.MOTIVO_MOVIMENTACAO_ESTOQUE, MO.DESCRICAO";

// The field names must match the SELECT aliases. Quantity and total close both lists, so the sums
// stand last in either form.
std::vector<forms::ColunaRelatorio> colunas(bool detalhado) {
    const forms::ColunaRelatorio quantidade{QStringLiteral("Quantidade"), "I_QUANTIDADE", 110, Align::Right,
                                            kQuantidade, true};
    const forms::ColunaRelatorio total{QStringLiteral("Total"), "I_TOTAL", 110, Align::Right, kDinheiro, true};
    if (detalhado) {
        return {{QStringLiteral("Cadastro"), "I_PRODUTO", 60, Align::Right},
                {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 360},
                {QStringLiteral("UN"), "PR_UNIDADE", 40},
                quantidade,
                total};
    }
    return {{QStringLiteral("Cadastro"), "I_MOTIVO_MOVIMENTACAO_ESTOQUE", 60, Align::Right},
            {QStringLiteral("Descrição do Motivo da Movimentação do Estoque"), "MO_DESCRICAO", 400},
            quantidade,
            total};
}

// Runs while the base class is being constructed, so it can use nothing but v.
forms::DeclaracaoRelatorio declaracao_movimentacao(const Variante& v) {
    forms::DeclaracaoRelatorio d;
    d.tela = v.tela;
    d.titulo = v.titulo;
    d.titulo_relatorio = v.titulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("M");

    forms::FiltroData data;
    data.legenda = QStringLiteral("Data da Movimentação");
    data.rotulo = QStringLiteral("Data Movimentação");
    data.coluna = QStringLiteral("M.DATA");
    d.datas = {data};

    forms::FiltroCodigo motivo;
    motivo.chave = QStringLiteral("motivo_movimentacao");
    motivo.legenda = QStringLiteral("Motivo da Movimentação");
    motivo.rotulo = QStringLiteral("Motivo Movimentação");
    motivo.assunto = QStringLiteral("Motivo da Movimentação do Estoque");
    motivo.tabela = "CAD_MOVIMENTACAO_ESTOQUE";
    motivo.tela_consulta = QStringLiteral("frmcons_movimentacao_estoque");
    motivo.tela_cadastro = QStringLiteral("frmcad_movimentacao_estoque");
    motivo.coluna = QStringLiteral("I.MOTIVO_MOVIMENTACAO_ESTOQUE");
    // Group and subgroup ("group / subgroup" described) as every product report has them.
    const std::vector<forms::FiltroCodigo> produto = forms::filtros_produto_curva_abc();
    // Taken by position: the shared list has to start with group and then subgroup.
    d.codigos = {motivo, produto[0], produto[1]};

    // The cost price starts ticked. The names of the boxes are repeated as text in the
    // constructor, monta_membro, consulta and custo.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_preco_custo_produto"), QStringLiteral("Preço de Custo dos Produtos"), true},
                  {QStringLiteral("cblistar_preco_venda_produto"), QStringLiteral("Preço de Venda dos Produtos"), false},
                  {QStringLiteral("cblistar_custo_mensal"), QStringLiteral("Listar Somente Custo Mensal"), false}}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    d.colunas = colunas(v.detalhado);
    d.contagem = v.detalhado ? QStringLiteral("Produtos") : QStringLiteral("Registros");
    return d;
}

class JanelaMovimentacaoEstoque : public forms::JanelaRelatorio {
public:
    // The base is built first, so the boxes exist by the time findChild looks for them.
    JanelaMovimentacaoEstoque(const Variante& v, QWidget* pai)
        : forms::JanelaRelatorio(declaracao_movimentacao(v), pai), v_(v) {
        // Pairs of boxes of which ticking one unticks the other; unticking ticks nothing.
        const auto exclusivos = [this](const QString& a, const QString& b, bool filtros) {
            auto* ca = findChild<QCheckBox*>(a);
            auto* cb = findChild<QCheckBox*>(b);
            for (auto [caixa, outra] : {std::pair{ca, cb}, std::pair{cb, ca}}) {
                // Clearing the other box emits toggled(false) there, and its handler ignores that,
                // so the two do not call each other endlessly.
                connect(caixa, &QCheckBox::toggled, this, [this, outra, filtros](bool marcada) {
                    if (marcada && outra->isChecked()) {
                        outra->setChecked(false);
                        if (filtros) {
                            // Comes after setChecked, so the box is already clear when the filter
                            // is updated.
                            marcaFiltro(outra);
                        }
                    }
                });
            }
        };
        exclusivos(QStringLiteral("cbfiltrar_grupo_produto"), QStringLiteral("cbfiltrar_subgrupo_produto"), true);
        exclusivos(QStringLiteral("cblistar_preco_custo_produto"), QStringLiteral("cblistar_preco_venda_produto"),
                   false);
    }

protected:
    void monta_membro(QString& filtro) override {
        // With neither price box ticked the sale price is the one summed.
        titulo_relatorio = QStringLiteral("Relatório da Movimentação do Estoque (%1) dos Produtos %2")
                               .arg(custo() ? QStringLiteral("Preço de Custo") : QStringLiteral("Preço de Venda"),
                                    v_.sufixo);
        if (marcada(QStringLiteral("cblistar_custo_mensal"))) {
            // MO is outer joined, so this condition also drops items whose reason is not
            // registered.
            filtro += QStringLiteral("  AND MO.GERA_CUSTO_MENSAL = '2'");
        }
    }

    // The clauses are appended in the order SQL demands: filter, GROUP BY, HAVING, ORDER BY. The
    // sums follow the same custo() as the title, so the two agree on the price.
    std::string consulta(const std::string& filtro) const override {
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        std::string sql = kMotivo;
        sql += "\n";
        if (v_.detalhado) {
            sql += kProduto;
            sql += "\n";
        }
        sql += custo() ? kSomasCusto : kSomasVenda;
        sql += kOrigem + filtro;
        if (v_.detalhado) {
            sql += kAgrupaDetalhado;
            sql += kSoComItens;
            // Code and description of the reason lead in both orders, which keeps the rows of a
            // reason together for the page group. Alphabetically, two reasons of equal description
            // are still kept apart by their code.
            sql += numerica ? "\n ORDER BY I.MOTIVO_MOVIMENTACAO_ESTOQUE, MO.DESCRICAO, I.PRODUTO, PR.DESCRICAO, PR.UNIDADE"
                            : "\n ORDER BY MO.DESCRICAO, I.MOTIVO_MOVIMENTACAO_ESTOQUE, PR.DESCRICAO, I.PRODUTO, PR.UNIDADE";
        } else {
            sql += kAgrupaResumido;
            sql += kSoComItens;
            sql += numerica ? "\n ORDER BY I.MOTIVO_MOVIMENTACAO_ESTOQUE, MO.DESCRICAO"
                            : "\n ORDER BY MO.DESCRICAO, I.MOTIVO_MOVIMENTACAO_ESTOQUE";
        }
        return sql;
    }

    // The detailed page groups by reason: its code and description over its products, its
    // description and sums under them.
    void ajusta_relatorio(report::Report& r) override {
        // The summary has one row per reason already, so there is nothing to group.
        if (!v_.detalhado) {
            return;
        }
        forms::GrupoRelatorio g;
        g.nome = QStringLiteral("motivo");
        g.campo = QStringLiteral("I_MOTIVO_MOVIMENTACAO_ESTOQUE");
        g.cabecalho = {{QStringLiteral("Cadastro"), "I_MOTIVO_MOVIMENTACAO_ESTOQUE", 60, Align::Right},
                       {QStringLiteral("Descrição"), "MO_DESCRICAO", 400}};
        g.rotulo = [](report::Context& c) { return c.text(QStringLiteral("MO_DESCRICAO")) + QStringLiteral(" ==>"); };
        forms::agrupa_pagina(r, declaracao().colunas, g);
    }

    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // False also when neither box is ticked, which is how the sale price becomes the fallback.
    bool custo() const { return marcada(QStringLiteral("cblistar_preco_custo_produto")); }

    const Variante& v_;
};

void registra(const Variante& v) {
    // The factory captures v by reference and runs later, when the screen is opened: passing a
    // temporary here would leave it dangling.
    registerScreen(v.tela, v.titulo, [&v](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<JanelaMovimentacaoEstoque>(v, pai);
    });
}

}  // namespace movimentacao_estoque_produto

void registra_movimentacao_estoque_produto() {
    movimentacao_estoque_produto::registra(movimentacao_estoque_produto::kDetalhado);
    movimentacao_estoque_produto::registra(movimentacao_estoque_produto::kResumido);
}

}  // namespace zx::relatorios_compras_estoque

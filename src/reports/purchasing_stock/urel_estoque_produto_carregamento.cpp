/*
 * Lists the stock of a company's stock-controlled products on a sheet with ruled columns and three
 * empty boxes for counting by hand, and registers it as a screen. The declaration gives the base
 * window its filters and options; from the ticked boxes the window then completes the filter,
 * writes the query and builds the page. One column list feeds the page, the rules and the moved
 * captions, so their positions agree. The query's order and the page's groups read the same
 * grouping box and must stay in step.
 */
#include "app/registro_telas.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "reports/purchasing_stock/estoque_produto.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QCheckBox>
#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace estoque_produto_carregamento {

using forms::ColunaRelatorio;
using forms::ListagemProduto;
using report::Align;
using report::Element;

const QString kTela = QStringLiteral("frmrel_estoque_produto_carregamento");
const QString kTitulo = QStringLiteral("Relatório do Estoque dos Produtos ( Carregamento )");
const QString kContagem = QStringLiteral("Produtos");

// A line tall enough for a count written by hand in its boxes.
constexpr double kAlturaLinha = 18;

forms::DeclaracaoRelatorio declaracao_carregamento() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTituloEstoqueProduto;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("PR");
    // Opens the WHERE under PR, the alias the later conditions and the query's stock and price
    // expressions use as well.
    d.condicao_inicial = QStringLiteral(" WHERE PR.EMPRESA = :EMPRESA AND PR.CONTROLA_ESTOQUE = '2'");
    d.recarrega_sessao = true;
    d.codigos = forms::filtros_produto_curva_abc();
    d.opcoes = {listar_estoque_produto({}),
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_grupo_subgrupo"), QStringLiteral("Grupo / SubGrupo"), false},
                  {QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true}}},
                ordem_estoque_produto_opcoes()};
    d.contagem = kContagem;
    return d;
}

// The physical stock and its worth at the sale price are summed over the lines of positive stock.
std::vector<ColunaRelatorio> colunas_carregamento() {
    ColunaRelatorio estoque{QStringLiteral("Estoque"), "PR_ESTOQUE", 70, Align::Right, QStringLiteral(",0.000"), true};
    estoque.soma_se_positivo = "PR_ESTOQUE";
    ColunaRelatorio total{QStringLiteral("Total"), "TOTAL", 80, Align::Right, QStringLiteral(",0.00"), true};
    // The condition looks at the stock, not at the total: a line with stock -2 adds nothing to
    // either sum, whatever its price.
    total.soma_se_positivo = "PR_ESTOQUE";
    // The widths fix the sheet: 75 + 70 puts the first box at 145, the boxes end at 310, TOTAL
    // starts at 638 and the sheet closes at 718. The rules and the footer captions add up these
    // widths themselves, so they follow a change made here.
    return {{QStringLiteral("Cadastro"), "PRODUTO", 75, Align::Right},
            estoque,
            {QStringLiteral("Req. 1"), "REQ_1", 55},
            {QStringLiteral("Red.2 "), "RED_2", 55},
            {QStringLiteral("Retorno"), "RETORNO", 55},
            {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 230},
            {QStringLiteral("UN"), "PR_UNIDADE", 28},
            {QStringLiteral("Preço"), "PR_PRECO_VENDA", 70, Align::Right, QStringLiteral(",0.000")},
            total};
}

// Rules between every column of the captions and of each line, a rule over each line, and the
// three count boxes left empty.
void regua_carregamento(report::Report& r, const std::vector<ColunaRelatorio>& colunas) {
    report::Band& cabecalho = r.band(QStringLiteral("colunas"));
    report::Band& detalhe = r.band(QStringLiteral("detalhe"));
    detalhe.height = kAlturaLinha;
    // Must run before the lines are added to this band, or the rules would be shifted along with
    // the texts.
    for (Element& e : detalhe.elements) {
        // Off the rules: down from the one above, right of the one before.
        e.rect.translate(e.align == Align::Left ? 3 : 0, 4);
    }
    // Just the values are hidden; the columns stay in the list, so their captions and rules still
    // mark out the boxes.
    for (const char* caixa : {"qrdreq_1", "qrdred_2", "qrdretorno"}) {
        detalhe.element(QLatin1String(caixa)).visible = false;
    }
    // x is the left edge of the current column: the rules fall at 0, 75, 145 and so on up to 638.
    // After the loop it holds the full width, 718, where the closing rules stand and the
    // horizontal one ends.
    double x = 0;
    int i = 0;
    for (const ColunaRelatorio& c : colunas) {
        const QString n = QString::number(i++);
        cabecalho.add(Element::line(QStringLiteral("qrlvertical_") + n, {x, 0}, {x, 15}));
        detalhe.add(Element::line(QStringLiteral("qrdvertical_") + n, {x, 0}, {x, kAlturaLinha}));
        x += c.largura;
    }
    detalhe.add(Element::line(QStringLiteral("qrlinha_detalhe"), {0, 0}, {x, 0}));
    cabecalho.add(Element::line(QStringLiteral("qrlvertical_fim"), {x, 0}, {x, 15}));
    detalhe.add(Element::line(QStringLiteral("qrdvertical_fim"), {x, 0}, {x, kAlturaLinha}));
    // The header already holds its rules here, so the kind is tested to move the texts alone away
    // from them.
    for (Element& e : cabecalho.elements) {
        if (e.kind == report::ElementKind::Text) {
            e.rect.translate(2, 0);
        }
    }
}

// Where a column starts.
double inicio_coluna(const std::vector<ColunaRelatorio>& colunas, const std::string& campo) {
    // Adds the widths of the columns before the one asked for: REQ_1 gives 75 + 70 = 145. A field
    // that is not in the list gives the full width.
    double x = 0;
    for (const ColunaRelatorio& c : colunas) {
        if (c.campo == campo) {
            break;
        }
        x += c.largura;
    }
    return x;
}

// The stock total stands under its narrow column near the left: the captions of the footers
// and of the summary, and the count, go over the boxes and the description instead.
void rotulos_carregamento(report::Report& r, const std::vector<ColunaRelatorio>& colunas) {
    // With these widths a caption runs from 145 to 633, stopping 5 short of TOTAL at 638.
    const double caixas = inicio_coluna(colunas, "REQ_1");
    const double total = inicio_coluna(colunas, "TOTAL");
    // Bands are picked by kind, so the same loop serves the page with groups and the one without.
    for (const auto& b : r.bands()) {
        if (b->kind != report::BandKind::GroupFooter && b->kind != report::BandKind::Summary) {
            continue;
        }
        for (Element& e : b->elements) {
            if (e.name.startsWith(QLatin1String("qrlrotulo_")) || e.name == QLatin1String("qrltotal_geral")) {
                e.rect = QRectF(caixas, e.rect.top(), total - 5 - caixas, e.rect.height());
                e.align = Align::Right;
            } else if (e.name == QLatin1String("qrlcontagem")) {
                e.rect = QRectF(caixas, e.rect.top(), 120, e.rect.height());
            }
        }
    }
}

class Tfrmrel_estoque_produto_carregamento : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_estoque_produto_carregamento(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_carregamento(), pai), listagem_(this) {
        // Group and subgroup exclude each other; the line goes with either.
        auto* grupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        for (auto [cb, outro] : {std::pair{grupo, subgrupo}, std::pair{subgrupo, grupo}}) {
            // setChecked does not emit clicked, so the two handlers cannot set each other off, and
            // the other box's mark has to be refreshed here. The captures are written cb = cb
            // because C++17 does not let a lambda capture a structured binding by its plain name.
            connect(cb, &QCheckBox::clicked, this, [this, cb = cb, outro = outro](bool marcado) {
                if (marcado && outro->isChecked()) {
                    outro->setChecked(false);
                    marcaFiltro(outro);
                    marcaFiltro(cb);
                }
            });
        }
    }

protected:
    // Appends to the filter it is given, but sets the title afresh each time, so endings from
    // earlier runs do not pile up.
    void monta_membro(QString& filtro) override {
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        titulo_relatorio = kTituloEstoqueProduto + listagem_.fim_titulo();
        listagem_.monta_estoque(filtro, QStringLiteral("PR.ESTOQUE"), true);
    }

    std::string consulta(const std::string& filtro) const override {
        std::string sql = colunas_estoque_produto(listagem_.codigo_barra());
        // The total is built from the same two expressions that fill the stock and price columns,
        // so the three figures on a line agree.
        sql += "\n        PR.ESTOQUE PR_ESTOQUE, PR.PRECO_VENDA PR_PRECO_VENDA, " +
               total_estoque_produto("PR.ESTOQUE", "PR.PRECO_VENDA");
        sql += tabelas_estoque_produto();
        sql += "\n" + filtro;
        return sql + ordem_estoque_produto(agrupamento(), marcada(QStringLiteral("cbordem_numerica")));
    }

    // qr_grupo_subgrupo or qr_produto: only the plain sheet closes with the value alone.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const std::vector<ColunaRelatorio> colunas = colunas_carregamento();
        const AgrupamentoEstoque agrupa = agrupamento();
        auto r = pagina_estoque_produto(colunas, agrupa, papel, kContagem);
        regua_carregamento(*r, colunas);
        rotulos_carregamento(*r, colunas);
        // Without groups the summary loses its stock sum and gets its own caption. With groups it
        // is the subgroup footer that loses the stock sum, and that footer is asked for just in
        // this branch because the plain page has no groups.
        if (agrupa == AgrupamentoEstoque::Nenhum) {
            r->element(QStringLiteral("resumo"), QStringLiteral("qrtpr_estoque")).visible = false;
            r->element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text = QStringLiteral("T.O.T.A.L.  ==>");
        } else {
            r->element(QStringLiteral("rodape_subgrupo"), QStringLiteral("qrtsubgrupo_pr_estoque")).visible = false;
        }
        return r;
    }

    // QDialog's accept() and reject() both lead to done(), so either way of closing reaches the
    // release, after the base class has closed the window.
    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // Asks the group box alone: with no box ticked the sheet is plain.
    AgrupamentoEstoque agrupamento() const {
        return marcada(QStringLiteral("cbagrupar_grupo_subgrupo")) ? AgrupamentoEstoque::GrupoSubgrupo
                                                                   : AgrupamentoEstoque::Nenhum;
    }

    ListagemProduto listagem_;
};

}  // namespace estoque_produto_carregamento

// Hands over a factory that builds a new window on each call. The using directive stays inside the
// function because another screen in the outer namespace has constants of the same names, such as
// kTela.
void registra_estoque_produto_carregamento() {
    using namespace estoque_produto_carregamento;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_estoque_produto_carregamento>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque

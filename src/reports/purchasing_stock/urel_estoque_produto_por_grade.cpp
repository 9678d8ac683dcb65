/*
 * Defines and registers a dialog that reports product stock broken down by bar-code line, the
 * grade, with size, colour and reference. The ticked grouping selects a set of SQL keys through
 * chaves, and the same grouping decides the bands that escolhe_relatorio builds. That method also
 * keeps the price choice and the group fields, which ajusta_relatorio needs afterwards to wrap the
 * query in LinhasGrade. The wrapper adds calculated fields that let a product with several grade
 * lines enter the sums once. The rest of the window ties the subgroup range to the typed group,
 * with two flags that tell real focus changes from its own.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "registrations/produtos/produtos.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace estoque_produto_por_grade {

using forms::ColunaRelatorio;
using forms::FiltroCodigo;
using forms::ListagemProduto;
using report::Align;
using report::Band;
using report::Context;
using report::Element;
using report::Font;

const QString kTela = QStringLiteral("frmrel_estoque_produto_por_grade");
const QString kTitulo = QStringLiteral("Relatório do Estoque da Grade dos Produtos");
const QString kSemGrupo = QStringLiteral(
    "Grupo do Produto não Informado. O Mesmo Precisa ser Preenchido para Consultar o Subgrupo dos Produtos ...");
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");

// The bar-code table leads, so a product without any bar-code line does not appear. The layouts
// and LinhasGrade read the columns by these aliases, while the sort keys use the table names. The
// text stops before the WHERE, which the declaration's initial condition supplies.
const char* const kSelecao = R"sql( SELECT PR.FORNECEDOR PR_FORNECEDOR, FO.NOME FO_NOME, SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,
        PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO, PR.LOCALIZACAO_PRODUTO
        PR_LOCALIZACAO_PRODUTO, LP.DESCRICAO LP_DESCRICAO, PR.CADASTRO PR_CADASTRO, PR.DESCRICAO PR_DESCRICAO,
        PR.UNIDADE PR_UNIDADE, PR.REFERENCIA PR_REFERENCIA, PR.ESTOQUE PR_ESTOQUE, PR.PRECO_CUSTO PR_PRECO_CUSTO,
        CB.CODIGO_BARRA CB_CODIGO_BARRA, CB.REFERENCIA CB_REFERENCIA, CB.TAMANHO CB_TAMANHO, CB.COR CB_COR,
        CB.ESTOQUE CB_ESTOQUE, PR.PRECO_VENDA PR_PRECO_VENDA
   FROM CAD_IT_PRODUTO_CODIGO_BARRA CB
   LEFT OUTER JOIN CAD_PRODUTO PR ON(PR.EMPRESA = CB.EMPRESA
                                 AND PR.CADASTRO = CB.PRODUTO)
   LEFT OUTER JOIN CAD_PESSOA FO ON(FO.CADASTRO = PR.FORNECEDOR)
   LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON(SP.EMPRESA = PR.EMPRESA
                                          AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
   LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON(GP.EMPRESA = SP.EMPRESA
                                       AND GP.CADASTRO = SP.GRUPO_PRODUTO)
   LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON(LP.EMPRESA = PR.EMPRESA
                                             AND LP.CADASTRO = PR.LOCALIZACAO_PRODUTO)
)sql";

// The value selects the SQL keys and the bands alike, so a new one needs a case in chaves, in
// agrupamento and in escolhe_relatorio.
enum class Agrupamento { Produto, GrupoSubgrupo, Localizacao, GrupoSubgrupoFornecedor };

// Each layout's key: every selected column but the sale price, the grade's last, so the grade
// of a product comes in bar-code order; "Alfabética" puts descriptions before codes at the start.
struct Chaves {
    // Serves as the GROUP BY in both orders and as the ORDER BY of the numeric one. Its leading
    // columns follow the groups, so that rows of one group come together.
    std::vector<const char*> numerica;
    // Just the beginning of the alphabetical order; ordem_alfabetica adds the remaining columns
    // from numerica.
    std::vector<const char*> inicio_alfabetica;
    // The groups around the product, outer first, by the fields of query1.
    std::vector<const char*> grupos;
};

// The sets are static, so the returned reference stays valid. A column added to kSelecao must go
// into all four numeric lists, because the GROUP BY is made from them.
const Chaves& chaves(Agrupamento a) {
    static const Chaves produto{
        {"PR.CADASTRO", "PR.DESCRICAO", "PR.UNIDADE", "PR.REFERENCIA", "PR.ESTOQUE", "PR.PRECO_CUSTO",
         "SP.GRUPO_PRODUTO", "GP.DESCRICAO", "PR.SUBGRUPO_PRODUTO", "SP.DESCRICAO", "PR.FORNECEDOR", "FO.NOME",
         "PR.LOCALIZACAO_PRODUTO", "LP.DESCRICAO", "CB.CODIGO_BARRA", "CB.REFERENCIA", "CB.TAMANHO", "CB.COR",
         "CB.ESTOQUE"},
        {"PR.DESCRICAO", "PR.CADASTRO"},
        {}};
    static const Chaves grupo_subgrupo{
        {"SP.GRUPO_PRODUTO", "GP.DESCRICAO", "PR.SUBGRUPO_PRODUTO", "SP.DESCRICAO", "PR.CADASTRO", "PR.DESCRICAO",
         "PR.UNIDADE", "PR.REFERENCIA", "PR.ESTOQUE", "PR.PRECO_CUSTO", "PR.LOCALIZACAO_PRODUTO", "LP.DESCRICAO",
         "PR.FORNECEDOR", "FO.NOME", "CB.CODIGO_BARRA", "CB.REFERENCIA", "CB.TAMANHO", "CB.COR", "CB.ESTOQUE"},
        {"GP.DESCRICAO", "SP.GRUPO_PRODUTO", "SP.DESCRICAO", "PR.SUBGRUPO_PRODUTO", "PR.DESCRICAO", "PR.CADASTRO"},
        {"SP_GRUPO_PRODUTO", "PR_SUBGRUPO_PRODUTO"}};
    static const Chaves localizacao{
        {"PR.LOCALIZACAO_PRODUTO", "LP.DESCRICAO", "PR.CADASTRO", "PR.DESCRICAO", "PR.UNIDADE", "PR.REFERENCIA",
         "PR.ESTOQUE", "PR.PRECO_CUSTO", "SP.GRUPO_PRODUTO", "GP.DESCRICAO", "PR.SUBGRUPO_PRODUTO", "SP.DESCRICAO",
         "PR.FORNECEDOR", "FO.NOME", "CB.CODIGO_BARRA", "CB.REFERENCIA", "CB.TAMANHO", "CB.COR", "CB.ESTOQUE"},
        {"LP.DESCRICAO", "PR.LOCALIZACAO_PRODUTO", "PR.DESCRICAO", "PR.CADASTRO"},
        {"PR_LOCALIZACAO_PRODUTO"}};
    // The supplier stands between subgroup and product in both orders, matching the nesting of the
    // three groups named last.
    static const Chaves grupo_subgrupo_fornecedor{
        {"SP.GRUPO_PRODUTO", "GP.DESCRICAO", "PR.SUBGRUPO_PRODUTO", "SP.DESCRICAO", "PR.FORNECEDOR", "FO.NOME",
         "PR.CADASTRO", "PR.DESCRICAO", "PR.UNIDADE", "PR.REFERENCIA", "PR.ESTOQUE", "PR.PRECO_CUSTO",
         "PR.LOCALIZACAO_PRODUTO", "LP.DESCRICAO", "CB.CODIGO_BARRA", "CB.REFERENCIA", "CB.TAMANHO", "CB.COR",
         "CB.ESTOQUE"},
        {"GP.DESCRICAO", "SP.GRUPO_PRODUTO", "SP.DESCRICAO", "PR.SUBGRUPO_PRODUTO", "FO.NOME", "PR.FORNECEDOR",
         "PR.DESCRICAO", "PR.CADASTRO"},
        {"SP_GRUPO_PRODUTO", "PR_SUBGRUPO_PRODUTO", "PR_FORNECEDOR"}};
    switch (a) {
    case Agrupamento::GrupoSubgrupo: return grupo_subgrupo;
    case Agrupamento::Localizacao: return localizacao;
    case Agrupamento::GrupoSubgrupoFornecedor: return grupo_subgrupo_fornecedor;
    // Leaves the switch for the return below it, so the function has a result for any value.
    case Agrupamento::Produto: break;
    }
    return produto;
}

// Joins with a comma and a space and puts none in front: two names A and B give "A, B", and an
// empty list gives an empty text.
std::string junta(const std::vector<const char*>& colunas) {
    std::string s;
    for (const char* c : colunas) {
        s += (s.empty() ? "" : ", ") + std::string(c);
    }
    return s;
}

// Takes the alphabetical start and then the numeric columns not yet in it. For "Produto" this
// gives PR.DESCRICAO, PR.CADASTRO, PR.UNIDADE and so on, with each column named once and none
// lost.
std::string ordem_alfabetica(const Chaves& c) {
    std::vector<const char*> ordem = c.inicio_alfabetica;
    for (const char* coluna : c.numerica) {
        bool tem = false;
        for (const char* ja : ordem) {
            // One side is made a string_view so that the text is compared; two plain pointers
            // would be compared by address.
            tem = tem || std::string_view(ja) == coluna;
        }
        if (!tem) {
            ordem.push_back(coluna);
        }
    }
    return junta(ordem);
}

// query1 as the layouts read it, with what each product line adds: its total, and its stock and
// values on the first grade line of the product only, so a product counts once in every sum
// however many grade lines it has.
class LinhasGrade : public report::RowSource {
public:
    // Walks all the rows once to note where each product begins, since value() sees one row at a
    // time. This relies on the rows coming sorted by the groups and the product, because a row is
    // compared with just the one before it.
    LinhasGrade(std::unique_ptr<report::RowSource> base, const std::vector<const char*>& grupos, bool custo)
        : base_(std::move(base)), custo_(custo) {
        QStringList chave;
        for (const char* g : grupos) {
            chave << QLatin1String(g);
        }
        // The product closes the key, so a product also counts as new when one of the groups
        // around it changes.
        chave << QStringLiteral("PR_CADASTRO");
        QVariantList anterior;
        for (base_->rewind(); !base_->eof(); base_->next()) {
            QVariantList atual;
            for (const QString& c : chave) {
                atual << base_->value(c);
            }
            // The first row has nothing before it and counts as a beginning. Products 7, 7, 9 give
            // true, false, true.
            primeira_.push_back(primeira_.empty() || atual != anterior);
            anterior = atual;
        }
        // The walk ended past the last row, so the base must go back to the start to match linha_
        // at 0.
        base_->rewind();
    }

    void rewind() override {
        base_->rewind();
        // linha_ is the index into primeira_ and must move with the base, here and in next(); out
        // of step, the sums would take the wrong rows.
        linha_ = 0;
    }
    bool eof() const override { return base_->eof(); }
    void next() override {
        base_->next();
        ++linha_;
    }
    QStringList fieldNames() const override { return base_->fieldNames() + proprios(); }
    bool hasField(const QString& name) const override { return proprios().contains(name) || base_->hasField(name); }
    // Names that are not the wrapper's own go straight to the base. The others are calculated from
    // the product's stock, PR_ESTOQUE, not from the stock of the grade line.
    QVariant value(const QString& name) const override {
        if (!proprios().contains(name)) {
            return base_->value(name);
        }
        const double estoque = numero("PR_ESTOQUE");
        // Given on each row of the product, unlike the counted fields below, so it is for display
        // and not for summing.
        if (name == QLatin1String("PR_TOTAL")) {
            return total(estoque);
        }
        // Past the last row the index is out of range, and the counted fields then give 0.
        const bool conta = linha_ < primeira_.size() && primeira_[linha_];
        if (!conta) {
            // Later grade lines add nothing. A product with stock 10, cost 2 and three lines gives
            // 20, 0, 0 for its cost, so the sum is 20 and not 60.
            return 0.0;
        }
        if (name == QLatin1String("PR_ESTOQUE_CONTADO")) {
            return estoque;
        }
        if (name == QLatin1String("PR_TOTAL_CONTADO")) {
            return total(estoque);
        }
        if (name == QLatin1String("PR_CUSTO_CONTADO")) {
            // No test for stock above zero here: -3 at a cost of 2 counts as -6, while
            // PR_TOTAL_CONTADO gives 0 for the same product.
            return estoque * numero("PR_PRECO_CUSTO");
        }
        // Reached by whichever own name is left over, so a name added to proprios() needs its
        // branch above this line or it would return the sale value.
        return estoque * numero("PR_PRECO_VENDA");  // PR_VENDA_CONTADO
    }

private:
    static const QStringList& proprios() {
        static const QStringList p{QStringLiteral("PR_TOTAL"), QStringLiteral("PR_ESTOQUE_CONTADO"),
                                   QStringLiteral("PR_TOTAL_CONTADO"), QStringLiteral("PR_CUSTO_CONTADO"),
                                   QStringLiteral("PR_VENDA_CONTADO")};
        return p;
    }
    // A null value becomes 0 through QVariant's conversion.
    double numero(const char* campo) const { return base_->value(QLatin1String(campo)).toDouble(); }
    // The product's worth at the price listed, when it has stock.
    double total(double estoque) const {
        // With neither price ticked custo_ is false and the sale price is used, but the layout
        // then hides the total.
        return estoque > 0 ? estoque * numero(custo_ ? "PR_PRECO_CUSTO" : "PR_PRECO_VENDA") : 0.0;
    }

    std::unique_ptr<report::RowSource> base_;
    bool custo_;
    // One entry per row of the base, true where a product begins.
    std::vector<bool> primeira_;
    std::size_t linha_ = 0;
};

// The group typed in the window, which a subgroup must belong to.
using GrupoDigitado = std::function<QString()>;

// Takes the shared subgroup filter, at position 1 of the product filters, and turns it into one
// end of a range. The key decides the widget names, so "inicial" gives
// edtsubgrupo_produto_inicial, which the constructor looks up.
FiltroCodigo filtro_subgrupo(const QString& ponta, const QString& nome_ponta, const GrupoDigitado& grupo) {
    FiltroCodigo f = forms::filtros_produto_curva_abc()[1];
    f.chave = QStringLiteral("subgrupo_produto_") + ponta;
    f.nome_descricao = QStringLiteral("edtdescricao_subgrupo_produto_") + ponta;
    f.rotulo = QStringLiteral("SubGrupo Produto ") + nome_ponta;
    f.assunto = QStringLiteral("SubGrupo do Produto ") + nome_ponta;
    // Both ends go into one range, which the window writes itself.
    f.coluna.clear();
    // A subgroup of another group is no code here.
    f.colunas_teste = {"GRUPO_PRODUTO"};
    // No value means the subgroup is accepted, and a returned text, even an empty one, means it is
    // refused. The group is asked for at each test, so the answer follows what is typed at that
    // moment.
    f.teste = [grupo](const std::function<QString(const char*)>& coluna) -> std::optional<QString> {
        const QString digitado = grupo().trimmed();
        // The empty case is tested first because toInt turns an empty text into 0, which would
        // match a subgroup whose group is 0 or missing. With "3" typed, only subgroups of group 3
        // pass.
        if (!digitado.isEmpty() && coluna("GRUPO_PRODUTO").trimmed().toInt() == digitado.toInt()) {
            return std::nullopt;
        }
        return QString();
    };
    return f;
}

// The function passed in is kept by the two subgroup filters, so whatever it refers to must live
// as long as they do.
forms::DeclaracaoRelatorio declaracao_estoque_grade(const GrupoDigitado& grupo) {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    // Opens the WHERE, which lets monta_membro add conditions that begin with AND. The test on PR
    // also drops bar-code lines whose product is not found, in spite of the outer join.
    d.condicao_inicial = QStringLiteral(" WHERE CB.EMPRESA = :EMPRESA AND PR.CONTROLA_ESTOQUE = '2'");
    d.recarrega_sessao = true;

    const std::vector<FiltroCodigo> produto = forms::filtros_produto_curva_abc();
    FiltroCodigo inicial = filtro_subgrupo(QStringLiteral("inicial"), QStringLiteral("Inicial"), grupo);
    // The first end takes the visible box of the whole range; the last end keeps the name from its
    // own key, cbfiltrar_subgrupo_produto_final.
    inicial.nome_caixa = QStringLiteral("cbfiltrar_subgrupo_produto");
    // The final end has a box of its own, never shown, that follows the subgroup's.
    FiltroCodigo final_ = filtro_subgrupo(QStringLiteral("final"), QStringLiteral("Final"), grupo);

    FiltroCodigo fornecedor;
    fornecedor.chave = QStringLiteral("fornecedor");
    fornecedor.legenda = QStringLiteral("Fornecedor");
    fornecedor.rotulo = QStringLiteral("Fornecedor");
    fornecedor.assunto = QStringLiteral("Fornecedor");
    fornecedor.tabela = "CAD_PESSOA";
    fornecedor.campo_nome = "NOME";
    fornecedor.por_empresa = false;
    fornecedor.coluna_papel = "TIPO_FORNECEDOR";
    fornecedor.papel = QStringLiteral("Fornecedor");
    // "Filtrar" asks only that the person exists.
    fornecedor.papel_ao_filtrar = false;
    fornecedor.tipos_pessoa.fornecedores = true;
    fornecedor.tela_consulta = QStringLiteral("frmcons_pessoa");
    fornecedor.tela_cadastro = QStringLiteral("frmcad_pessoa");
    fornecedor.coluna = QStringLiteral("PR.FORNECEDOR");

    d.codigos = {produto[0], inicial, final_, produto[2], forms::filtro_localizacao_produto(),
                 fornecedor, forms::filtro_classificacao_fiscal_produto()};

    // The names given to these options are the keys that marcada and findChild use further down,
    // so renaming one means changing agrupamento, escolhe_relatorio or the constructor with it.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {ListagemProduto::estoque_positivo(), ListagemProduto::estoque_zerado(),
                  ListagemProduto::estoque_negativo(), ListagemProduto::produtos_ativos(),
                  ListagemProduto::produtos_inativos(),
                  {QStringLiteral("cblistar_preco_custo"), QStringLiteral("Preço de Custo dos Produtos"), true},
                  {QStringLiteral("cblistar_preco_venda"), QStringLiteral("Preço de Venda dos Produtos"), false}}},
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_produto"), QStringLiteral("Produto"), true},
                  {QStringLiteral("cbagrupar_grupo_subgrupo_produto"), QStringLiteral("Grupo / SubGrupo / Produto"),
                   false},
                  {QStringLiteral("cbagrupar_localizacao_produto"),
                   QStringLiteral("Prateleira ( Localização Física ) / Produto"), false},
                  {QStringLiteral("cbagrupar_grupo_subgrupo_fornecedor_produto"),
                   QStringLiteral("Grupo / SubGrupo / Fornecedor / Produto"), false}}},
                forms::ordem_numerica_alfabetica()};
    return d;
}

// The product line's columns, which the captions' first line, the group footers and the summary
// follow; its stock and total are summed from the product's first grade line, and only when its
// stock is above 0.
std::vector<ColunaRelatorio> colunas_produto(bool custo, bool total_somado) {
    ColunaRelatorio estoque{QStringLiteral("Estoque"), "PR_ESTOQUE_CONTADO", 70, Align::Right, kQuantidade, true};
    estoque.soma_se_positivo = "PR_ESTOQUE_CONTADO";
    ColunaRelatorio total{QStringLiteral("Total"), "PR_TOTAL_CONTADO", 80, Align::Right, kDinheiro, total_somado};
    total.soma_se_positivo = "PR_ESTOQUE_CONTADO";
    // The price must stay at position 5, because captions and linha_produto reach it by that
    // index. Cost and sale price exclude each other there and carry different masks, three
    // decimals for cost and two for sale.
    return {{QStringLiteral("Produto"), "PR_CADASTRO", 55, Align::Right},
            {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 215},
            {QStringLiteral("UN"), "PR_UNIDADE", 25},
            {QStringLiteral("Referência"), "PR_REFERENCIA", 90},
            estoque,
            custo ? ColunaRelatorio{QStringLiteral("Pre. Custo"), "PR_PRECO_CUSTO", 70, Align::Right, kQuantidade}
                  : ColunaRelatorio{QStringLiteral("Pre. Venda"), "PR_PRECO_VENDA", 70, Align::Right, kDinheiro},
            total,
            {QStringLiteral("Prateleira"), "LP_DESCRICAO", 110}};
}

// The grade line, under the product's description.
const std::vector<ColunaRelatorio>& colunas_grade() {
    // Built once and shared by the captions and the detail lines, so both lay out the same widths
    // and stay aligned.
    static const std::vector<ColunaRelatorio> c{
        {QStringLiteral("Código Barra"), "CB_CODIGO_BARRA", 120},
        {QStringLiteral("Referência"), "CB_REFERENCIA", 150},
        {QStringLiteral("Tamanho"), "CB_TAMANHO", 60},
        {QStringLiteral("Cor"), "CB_COR", 110},
        {QStringLiteral("Estoque"), "CB_ESTOQUE", 70, Align::Right, kQuantidade},
    };
    return c;
}
// Equal to the width of the "Produto" column, which puts the grade under the description. The five
// grade columns then end at 55 + 510 = 565.
constexpr double kInicioGrade = 55;

class Tfrmrel_estoque_produto_por_grade : public forms::JanelaRelatorio {
public:
    // The base takes a function and not a text because the group's field exists only after the
    // base has built the window, and its content changes while the window is open.
    explicit Tfrmrel_estoque_produto_por_grade(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_estoque_grade([this] { return edtgrupo_ ? edtgrupo_->text() : QString(); }), pai),
          listagem_(this) {
        forms::listar_exclusivas(findChild<QCheckBox*>(QStringLiteral("cblistar_preco_custo")),
                                 findChild<QCheckBox*>(QStringLiteral("cblistar_preco_venda")));
        grupo_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        edtgrupo_ = findChild<QLineEdit*>(QStringLiteral("edtgrupo_produto"));
        subgrupo_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        final_ = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto_final"));
        final_->hide();
        // The subgroup range sits in the typed group: ticked with it, and cleared with it.
        connect(subgrupo_, &QCheckBox::clicked, this, [this](bool marcado) {
            // Ticking the boxes may move the focus; while this guard lives, eventFilter does not
            // treat that as leaving a subgroup field.
            Enquanto proprio(movendo_foco_);
            // setChecked does not emit clicked, so marcaFiltro is called by hand for both boxes,
            // and this handler does not set itself off again.
            final_->setChecked(marcado);
            marcaFiltro(final_);
            grupo_->setChecked(marcado);
            marcaFiltro(grupo_);
        });
        for (const QString& ponta : {QStringLiteral("inicial"), QStringLiteral("final")}) {
            Ponta p{findChild<QLineEdit*>(QStringLiteral("edtsubgrupo_produto_") + ponta),
                    findChild<QLineEdit*>(QStringLiteral("edtdescricao_subgrupo_produto_") + ponta)};
            // eventFilter recognises the two fields through this list, so a field must be in it
            // for the checks to apply.
            pontas_.push_back(p);
            p.edt->installEventFilter(this);
            auto* sb = findChild<QToolButton*>(QStringLiteral("sbsubgrupo_produto_") + ponta);
            // Removes the handlers that this window already had on the button, so that a click
            // runs the lookup tied to the group and not another one besides it.
            disconnect(sb, &QToolButton::clicked, this, nullptr);
            // The end is captured by value, as the loop variable is gone by the time of the click;
            // it holds just two pointers to widgets that the window owns.
            connect(sb, &QToolButton::clicked, this, [this, p] { executa([this, p] { consulta_subgrupo(p); }); });
        }
    }

protected:
    void monta_membro(QString& filtro) override {
        if (subgrupo_->isChecked()) {
            // The parameter names are the keys of the two filters in capitals. The range includes
            // both ends, so giving the same subgroup twice selects that one alone.
            filtro += QStringLiteral("  AND PR.SUBGRUPO_PRODUTO BETWEEN :SUBGRUPO_PRODUTO_INICIAL AND "
                                     ":SUBGRUPO_PRODUTO_FINAL");
        }
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        titulo_relatorio = kTitulo + listagem_.fim_titulo();
        // The stock conditions look at the stock of the grade line, while the product line of the
        // report prints the product's own stock.
        listagem_.monta_estoque(filtro, QStringLiteral("CB.ESTOQUE"), true);
    }

    // Builds the text in the order SQL needs: select, filter, GROUP BY, ORDER BY. The sale price
    // is selected but is not in the keys, so it is added to the GROUP BY here and has no part in
    // the sorting.
    std::string consulta(const std::string& filtro) const override {
        const Chaves& c = chaves(agrupamento());
        const std::string chave = junta(c.numerica);
        return std::string(kSelecao) + filtro + "\n GROUP BY " + chave + ", PR.PRECO_VENDA" + "\n ORDER BY " +
               (marcada(QStringLiteral("cbordem_numerica")) ? chave : ordem_alfabetica(c));
    }

    // Builds the page in steps that depend on each other: the standard page first, then its
    // captions, the outer groups, the product's group, the grade lines and, for "Produto", the
    // summary. What the row source needs is kept at the end.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const bool custo = marcada(QStringLiteral("cblistar_preco_custo"));
        // False when neither price is ticked; the price and total columns then keep their space
        // but show nothing.
        const bool preco = custo || marcada(QStringLiteral("cblistar_preco_venda"));
        const Agrupamento agrupa = agrupamento();
        const bool produto = agrupa == Agrupamento::Produto;
        // In "Produto" the general line's value is the sale total less the cost total.
        const std::vector<ColunaRelatorio> colunas = colunas_produto(custo, preco && !produto);
        auto r = forms::pagina_padrao(colunas, false, papel);
        // The band's labels of the subgroup range are longer than most: the three columns move right.
        Band& banda = r->band(QStringLiteral("filtro"));
        // Each field starts 5 after the end of the one before, 130 + 180 + 5 = 315 and 315 + 70 +
        // 5 = 390, and the third takes the rest of the page width.
        banda.element(QStringLiteral("qrtopcao_filtro_01")).rect = {130, 2, 180, 14};
        banda.element(QStringLiteral("qrtopcao_filtro_02")).rect = {315, 2, 70, 14};
        banda.element(QStringLiteral("qrtopcao_filtro_03")).rect = {390, 2, r->page.contentWidthPx() - 390, 14};
        captions(*r, colunas, preco);

        const double largura = r->page.contentWidthPx();
        // Adds one outer group with its code and description in the header. The indent is taken
        // off the description's width and then added to each position: with an indent of 20 the
        // description starts at 70 and is 70 narrower than the page, so it still ends at the right
        // edge.
        const auto grupo = [&](const char* nome, const char* campo, const char* descricao, double recuo) {
            forms::GrupoRelatorio g{QLatin1String(nome),
                                    QLatin1String(campo),
                                    {{{}, campo, 50, Align::Right}, {{}, descricao, largura - 50 - recuo}},
                                    forms::descricao_rodape(descricao),
                                    {}};
            forms::agrupa_pagina(*r, colunas, g);
            for (Element& e : r->band(QStringLiteral("cabecalho_") + g.nome).elements) {
                e.rect.translate(recuo, 0);
            }
        };
        switch (agrupa) {
        case Agrupamento::GrupoSubgrupoFornecedor:
        case Agrupamento::GrupoSubgrupo:
            // The groups are added from the outside in, in the same order as Chaves::grupos for
            // this layout.
            grupo("grupo", "SP_GRUPO_PRODUTO", "GP_DESCRICAO", 0);
            grupo("subgrupo", "PR_SUBGRUPO_PRODUTO", "SP_DESCRICAO", 20);
            if (agrupa == Agrupamento::GrupoSubgrupoFornecedor) {
                grupo("fornecedor", "PR_FORNECEDOR", "FO_NOME", 40);
            }
            break;
        case Agrupamento::Localizacao:
            grupo("localizacao", "PR_LOCALIZACAO_PRODUTO", "LP_DESCRICAO", 0);
            break;
        case Agrupamento::Produto:
            break;
        }
        // Comes after the outer groups so that the product's group is the innermost one.
        linha_produto(*r, colunas, preco);
        linhas_grade(*r);
        if (produto) {
            resumo_produto(*r, preco);
        }
        // ajusta_relatorio receives just the report, so the price and the groups used for this
        // layout are kept for it. They must match the layout, or the sums would use another price
        // or other beginnings of products.
        custo_ = custo;
        grupos_ = chaves(agrupa).grupos;
        return r;
    }

    // The product line's figures are worked out over query1 as the report walks it.
    void ajusta_relatorio(report::Report& r) override {
        // Needs custo_ and grupos_ as escolhe_relatorio left them, so that method has to run
        // first.
        linhas_ = std::make_unique<LinhasGrade>(forms::linhas_relatorio(query1()), grupos_, custo_);
        // The report gets a plain pointer, so the rows are held in a member and stay alive while
        // the report reads them.
        r.source = linhas_.get();
    }

    void done(int resultado) override {
        // The wrapper reads from query1, so it is dropped before the base closes the window.
        linhas_.reset();
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

    // Watches the two subgroup fields for loss of focus and for F4; other objects and events go on
    // to the base. Returning true stops an event here, so neither the field nor the base sees it.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        for (const Ponta& p : pontas_) {
            if (alvo != p.edt) {
                continue;
            }
            if (evento->type() == QEvent::FocusOut) {
                // The window's own moves of the focus and its lookup are no leaving of the field.
                if (consultando_ || movendo_foco_) {
                    return true;
                }
                // Nor are a window over this one and a field hidden under the focus ("Limpar", its
                // box cleared): what the frame does on leaving, and no more.
                const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
                if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || !p.edt->isVisible()) {
                    return forms::JanelaRelatorio::eventFilter(alvo, evento);
                }
                // Without a group the field has just been emptied and the focus sent elsewhere, so
                // the base is not asked to look up a code. With a group typed, the event goes on
                // to the base below.
                if (sem_grupo(&p)) {
                    return true;
                }
            } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4) {
                // F4 does the same as the button beside the field. The end is copied into the
                // function, not referred to.
                executa([this, p] { consulta_subgrupo(p); });
                return true;
            }
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

private:
    // While the window moves the focus itself, or a window of its own is open over it, leaving a
    // subgroup field is no leaving.
    struct Enquanto {
        // Raises the flag for the life of the object, and the destructor lowers it on any way out,
        // exceptions included. It does not restore an earlier value, so two guards on the same
        // flag must not be nested: the inner one would lower it too soon.
        explicit Enquanto(bool& b) : b_(b) { b_ = true; }
        ~Enquanto() { b_ = false; }
        // A copy would lower the flag when it is destroyed, while the first guard is still in
        // force.
        Enquanto(const Enquanto&) = delete;
        Enquanto& operator=(const Enquanto&) = delete;

    private:
        bool& b_;
    };
    struct Ponta {
        // Both widgets belong to the window; the struct only points to them and can be copied
        // freely.
        QLineEdit* edt;
        QLineEdit* descricao;
    };

    // Turns the ticked box into the enum. With none of the other three ticked the result is
    // Produto.
    Agrupamento agrupamento() const {
        if (marcada(QStringLiteral("cbagrupar_grupo_subgrupo_produto"))) {
            return Agrupamento::GrupoSubgrupo;
        }
        if (marcada(QStringLiteral("cbagrupar_grupo_subgrupo_fornecedor_produto"))) {
            return Agrupamento::GrupoSubgrupoFornecedor;
        }
        return marcada(QStringLiteral("cbagrupar_localizacao_produto")) ? Agrupamento::Localizacao
                                                                         : Agrupamento::Produto;
    }

    // A subgroup asks for its group first: without one the user is told so and sent to it (the
    // field left, `esvazia`, is emptied).
    bool sem_grupo(const Ponta* esvazia) {
        // A group of spaces alone counts as missing. False tells the caller to go on.
        if (!edtgrupo_->text().trimmed().isEmpty()) {
            return false;
        }
        // consulta_subgrupo passes null because the user asked for a list and did not leave a
        // field, so nothing is emptied then.
        if (esvazia) {
            esvazia->edt->clear();
            esvazia->descricao->clear();
        }
        // The focus the message and the group take away is no leaving of the other subgroup field.
        Enquanto proprio(movendo_foco_);
        mostra_mensagem(kSemGrupo);
        edtgrupo_->setFocus();
        return true;
    }

    // The subgroups of the typed group, from the description shown; the one chosen is taken only
    // if it still belongs to that group.
    void consulta_subgrupo(const Ponta& p) {
        if (sem_grupo(nullptr)) {
            return;
        }
        // The lookup gets the description now on the screen through this global, so it is set
        // before the call.
        texto_retorno = p.descricao->text();
        int codigo = 0;
        {
            // The inner braces end the guard as soon as the lookup closes, so that later changes
            // of focus are checked again.
            Enquanto aberta(consultando_);
            codigo = zx::produtos::consulta_subgrupo_produto(this, edtgrupo_->text().trimmed().toInt());
        }
        // Set before the test for 0, so the window's title is put back even when nothing was
        // chosen.
        titulo_tela_atual = kTitulo;
        if (codigo == 0) {
            return;
        }
        // Reads the chosen subgroup again with the typed group as a condition, so one of another
        // group gives no row and both fields are emptied. The description joins both names: group
        // "Bebidas" and subgroup "Sucos" give "Bebidas / Sucos".
        db::Statement st(dm->Firebird,
                         "SELECT S.CADASTRO, G.DESCRICAO || ' / ' || S.DESCRICAO DESCRICAO"
                         " FROM CAD_SUBGRUPO_PRODUTO S"
                         " LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON (G.EMPRESA = S.EMPRESA"
                         "                                     AND G.CADASTRO = S.GRUPO_PRODUTO)"
                         " WHERE S.EMPRESA = :EMPRESA AND S.CADASTRO = :CADASTRO AND S.GRUPO_PRODUTO = :GRUPO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.param("GRUPO") = edtgrupo_->text().trimmed().toInt();
        st.execute();
        if (st.next()) {
            p.edt->setText(QString::number(st.field(0).asInteger()));
            p.descricao->setText(st.field(1).asString());
        } else {
            p.edt->clear();
            p.descricao->clear();
        }
    }

    // The captions' first line over the product line, the second over the grade; the price's
    // and the total's only when a price is listed.
    static void captions(report::Report& r, const std::vector<ColunaRelatorio>& colunas, bool preco) {
        Band& b = r.band(QStringLiteral("colunas"));
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // Room for two lines: the product's captions stay on top, the grade's start at 15 and end
        // at 28, and the rule is moved to 29 beneath them.
        b.height = 30;
        for (Element& e : b.elements) {
            if (e.kind == report::ElementKind::Line) {
                e.rect.moveTop(29);
            }
        }
        if (!preco) {
            // The captions are hidden and not removed, because resumo_produto later takes its
            // position from the caption of the total.
            b.element(QStringLiteral("qrl") + QString::fromStdString(colunas[5].campo).toLower()).visible = false;
            b.element(QStringLiteral("qrlpr_total_contado")).visible = false;
        }
        double x = kInicioGrade;
        for (const ColunaRelatorio& c : colunas_grade()) {
            b.add(Element::label(QStringLiteral("qrlgrade_") + QString::fromStdString(c.campo).toLower(),
                                 {x, 15, c.largura - 4, 13}, c.titulo, negrito, c.alinhamento));
            x += c.largura;
        }
    }

    // The product's group, innermost: its header is the product line, its footer a thin rule.
    static void linha_produto(report::Report& r, const std::vector<ColunaRelatorio>& colunas, bool preco) {
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        report::Group& g = r.addGroup(QStringLiteral("produto"), QStringLiteral("PR_CADASTRO"));
        Band& cab = r.addBand(report::BandKind::GroupHeader, QStringLiteral("cabecalho_produto"), 13, &g);
        double x = 0;
        for (const ColunaRelatorio& c : colunas) {
            QString campo = QString::fromStdString(c.campo);
            // Tells the price and total columns from the rest; they are left out when no price is
            // listed.
            const bool valor = campo == QLatin1String("PR_TOTAL_CONTADO") || c.campo == colunas[5].campo;
            if (!valor || preco) {
                // The product's own stock and total, which the sums take once per product.
                if (campo == QLatin1String("PR_ESTOQUE_CONTADO")) {
                    campo = QStringLiteral("PR_ESTOQUE");
                } else if (campo == QLatin1String("PR_TOTAL_CONTADO")) {
                    campo = QStringLiteral("PR_TOTAL");
                }
                cab.add(Element::dataField(QStringLiteral("qrdproduto_") + campo.toLower(), {x, 1, c.largura - 4, 12},
                                           campo, detalhe, c.alinhamento, c.mascara));
            }
            // Moves on for columns left out as well, so the ones after them stay under their
            // captions.
            x += c.largura;
        }
        Band& rod = r.addBand(report::BandKind::GroupFooter, QStringLiteral("rodape_produto"), 4, &g);
        rod.add(Element::line(QStringLiteral("qrlinha_produto"), {0, 2}, {r.page.contentWidthPx(), 2}, 0.5));
    }

    static void linhas_grade(report::Report& r) {
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        Band& b = r.band(QStringLiteral("detalhe"));
        // The product's columns now stand in its group header, so the fields already in the detail
        // band are cleared to make way for the grade line.
        b.elements.clear();
        double x = kInicioGrade;
        for (const ColunaRelatorio& c : colunas_grade()) {
            const QString campo = QString::fromStdString(c.campo);
            b.add(Element::dataField(QStringLiteral("qrd") + campo.toLower(), {x, 0, c.largura - 4, 12}, campo,
                                     detalhe, c.alinhamento, c.mascara));
            x += c.largura;
        }
    }

    // "Produto": the cost and sale totals of every product, whatever its stock, on two lines
    // above the general one, which takes their difference as its value.
    static void resumo_produto(report::Report& r, bool preco) {
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        Band& b = r.band(QStringLiteral("resumo"));
        // The cost line is at 4 and the sale line at 18, each 13 high, so they end at 17 and 31.
        // The general line moves down to 32, while the rule is left where it was.
        b.height = 48;
        for (Element& e : b.elements) {
            if (e.kind != report::ElementKind::Line) {
                e.rect.moveTop(32);
            }
        }
        // Under the captions of the page's columns.
        const double total = r.element(QStringLiteral("colunas"), QStringLiteral("qrlpr_total_contado")).rect.left();
        // The labels end 5 before the stock column and are aligned right, so their arrows stand
        // close to the figures.
        const double largura =
            r.element(QStringLiteral("colunas"), QStringLiteral("qrlpr_estoque_contado")).rect.left() - 5;
        r.addTotal(QStringLiteral("custo_produto"), QStringLiteral("PR_CUSTO_CONTADO"));
        r.addTotal(QStringLiteral("venda_produto"), QStringLiteral("PR_VENDA_CONTADO"));
        // Adding up the differences row by row gives the same as the sale total less the cost
        // total. Five units at a cost of 2 and a price of 3 give 15 - 10 = 5; the product's later
        // grade lines give 0 - 0.
        r.addTotal(QStringLiteral("diferenca_produto"), {}).expression = [](Context& c) {
            return c.value(QStringLiteral("PR_VENDA_CONTADO")).toDouble() -
                   c.value(QStringLiteral("PR_CUSTO_CONTADO")).toDouble();
        };
        const struct {
            const char* nome;
            const char* rotulo;
            double y;
        } linhas[] = {{"custo_produto", "T.O.T.A.L.  P.R.E.Ç.O. C.U.S.T.O. ==>", 4},
                      {"venda_produto", "T.O.T.A.L.  P.R.E.Ç.O. V.E.N.D.A. ==>", 18}};
        for (const auto& l : linhas) {
            const QString nome = QLatin1String(l.nome);
            // The label holds a letter outside ASCII, so it is read as UTF-8; the names are plain
            // ASCII and Latin-1 is enough.
            b.add(Element::label(QStringLiteral("qrl") + nome, {0, l.y, largura, 13}, QString::fromUtf8(l.rotulo),
                                 negrito, Align::Right));
            b.add(Element::totalField(QStringLiteral("qrt") + nome, {total, l.y, 76, 13}, nome, kDinheiro, negrito));
        }
        // Stands at 32, on the general line, where the total column has no sum of its own in this
        // layout. The cost and sale totals above it are printed whether or not a price is listed.
        if (preco) {
            b.add(Element::totalField(QStringLiteral("qrtdiferenca_produto"), {total, 32, 76, 13},
                                      QStringLiteral("diferenca_produto"), kDinheiro, negrito));
        }
    }

    ListagemProduto listagem_;
    QCheckBox* grupo_ = nullptr;
    QLineEdit* edtgrupo_ = nullptr;
    QCheckBox* subgrupo_ = nullptr;
    QCheckBox* final_ = nullptr;
    std::vector<Ponta> pontas_;
    // True while the subgroup lookup is open over this window.
    bool consultando_ = false;
    // True while the window itself may be moving the focus, as when the subgroup box is clicked or
    // the missing group is reported.
    bool movendo_foco_ = false;
    bool custo_ = true;
    // The pointers are to string literals, so this copy stays valid on its own.
    std::vector<const char*> grupos_;
    std::unique_ptr<LinhasGrade> linhas_;
};

}  // namespace estoque_produto_por_grade

void registra_estoque_produto_por_grade() {
    using namespace estoque_produto_por_grade;
    // Each call makes a new window, owned by whoever called the function.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_estoque_produto_por_grade>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque

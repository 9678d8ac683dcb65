/*
 * Builds and registers the report window that lists products with their tax data. A declaration
 * gives the base window its filters and options; the window class then adds its own conditions to
 * the filter, writes the query and lays out the page. The grouping held by the listing helper is
 * read both for the query's order and for the page's group bands, so the two must stay in step.
 * Column names tie the parts together: query aliases, printed columns and the page elements hidden
 * when the cost is not wanted. The ICMS lookup passes its text through shared return variables.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace tributacao_produto {

using forms::ColunaRelatorio;
using forms::descricao_rodape;
using forms::ListagemProduto;
using report::Align;
using report::Context;

// The key under which the window is both declared and registered.
const QString kTela = QStringLiteral("frmrel_tributacao_produto");
const QString kTitulo = QStringLiteral("Relatório da Tributação dos Produtos");
const QString kContagem = QStringLiteral("Produtos");
// Shared by the filter's declaration and by the click handler that opens the lookup itself, so
// both lead to the same screen.
const QString kConsultaTributo = QStringLiteral("frmcons_tributo_icms");

// The stock printed and summed: 0 for a product whose stock is not controlled. The value counts
// only controlled, positive stock.
const char* const kColunas = R"sql(
        PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE, PR.REFERENCIA PR_REFERENCIA,
        PR.ESTOQUE PR_ESTOQUE, PR.CONTROLA_ESTOQUE PR_CONTROLA_ESTOQUE, PR.PRECO_CUSTO PR_PRECO_CUSTO,
        PR.TRIBUTO_ICMS PR_TRIBUTO_ICMS, PR.ALIQUOTA_ICMS PR_ALIQUOTA_ICMS,
        PR.CLASSIFICACAO_FISCAL PR_CLASSIFICACAO_FISCAL,
        CASE PR.PIS_COFINS WHEN '2' THEN 'Sim' ELSE 'Não' END PR_PIS_COFINS,
        CASE WHEN PR.CONTROLA_ESTOQUE = '2' THEN PR.ESTOQUE ELSE 0 END ESTOQUE,
        CASE WHEN PR.CONTROLA_ESTOQUE = '2' AND PR.ESTOQUE > 0 THEN PR.ESTOQUE * PR.PRECO_CUSTO ELSE 0 END TOTAL)sql";

// Outer joins keep a product that has no subgroup, group or location; its descriptions then come
// back null. The group is reached through the subgroup, so a product without a subgroup has no
// group either. Each join also matches EMPRESA, as the codes repeat between companies.
const char* const kTabelas = R"sql(
 FROM CAD_PRODUTO PR
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA
                                         AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA
                                      AND GP.CADASTRO = SP.GRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA
                                            AND LP.CADASTRO = PR.LOCALIZACAO_PRODUTO))sql";

// These names create the check boxes in the declaration and read them back through marcada, so one
// constant serves both ends.
const QString kIsento = QStringLiteral("cblistar_produto_isento_pis_cofins");
const QString kTributado = QStringLiteral("cblistar_produto_tributado_pis_cofins");
const QString kPrecoCusto = QStringLiteral("cblistar_preco_custo");

using Agrupamento = forms::AgrupamentoProduto;

// The ICMS situation: a text of up to three characters, of no company.
forms::FiltroCodigo filtro_tributo_icms() {
    // The key tributo_icms also forms the widget names the window's constructor searches for:
    // edttributo_icms, edtdescricao_tributo_icms and sbtributo_icms. Changing it here means
    // changing them there.
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("tributo_icms");
    f.legenda = QStringLiteral("Tributo ICMS");
    f.rotulo = QStringLiteral("Tributo Icms");
    f.assunto = QStringLiteral("Tributo do Icms");
    f.tabela = "CAD_TRIBUTO_ICMS";
    f.por_empresa = false;
    f.chave_texto = true;
    // The same limit of three is tested in sbtributo_icmsClick before a returned code is looked
    // up.
    f.tamanho = 3;
    f.tela_consulta = kConsultaTributo;
    f.tela_cadastro = QStringLiteral("frmcad_tributo_icms");
    f.coluna = QStringLiteral("PR.TRIBUTO_ICMS");
    return f;
}

forms::DeclaracaoRelatorio declaracao_tributacao() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("PR");

    // The line after this list is filled relies on its order: index 1 must be the subgroup. The
    // two filters of this report are appended afterwards, so they do not shift that index.
    d.codigos = forms::filtros_produto_curva_abc();
    // Here the subgroup is known by its own description alone.
    d.codigos[1].campo_nome = "DESCRICAO";
    d.codigos.push_back(forms::filtro_localizacao_produto());
    d.codigos.push_back(filtro_tributo_icms());

    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {ListagemProduto::produtos_ativos(), ListagemProduto::produtos_inativos(),
                  {kIsento, QStringLiteral("Produtos Isentos de Pis/Cofins"), true},
                  {kTributado, QStringLiteral("Produtos Tributados de Pis/Cofins"), true},
                  {kPrecoCusto, QStringLiteral("Preço de Custo dos Produtos"), true},
                  ListagemProduto::estoque_positivo(), ListagemProduto::estoque_zerado(),
                  ListagemProduto::estoque_negativo()}},
                forms::agrupar_produto(),
                forms::ordem_numerica_alfabetica()};
    d.contagem = kContagem;
    return d;
}

// The filter band's marks of the PIS/COFINS choice, and its condition.
QString marcas_pis_cofins(bool isento, bool tributado) {
    // Equal flags, both set or both clear, mean no restriction, just as monta_membro adds no
    // condition for them. With isento true and tributado false the band shows "( X ) Isento" and
    // "(   ) Tributado"; with both false it shows two crosses.
    const bool todos = isento == tributado;
    const auto marca = [](bool m) { return m ? QStringLiteral("( X )") : QStringLiteral("(   )"); };
    return QStringLiteral("   ") + marca(todos || isento) + QStringLiteral(" Isento") + QString(20, u' ') +
           marca(todos || tributado) + QStringLiteral(" Tributado");
}

// The columns of the three layouts; the stock and value totals leave out products whose
// controlled stock is not above 0.
std::vector<ColunaRelatorio> colunas_tributacao() {
    // The field names must match the query's aliases, and in lower case they are also part of the
    // element names used in escolhe_relatorio. ESTOQUE is the computed stock, not PR_ESTOQUE: a
    // controlled product with stock -3 and cost 10 prints -3 and a value of 0, while an
    // uncontrolled one with 5 stored prints 0 and 0.
    return {
        {QStringLiteral("Cadastro"), "PRODUTO", 72, Align::Right},
        {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 176},
        {QStringLiteral("UN"), "PR_UNIDADE", 24},
        {QStringLiteral("CST"), "PR_TRIBUTO_ICMS", 30},
        {QStringLiteral("ICMS"), "PR_ALIQUOTA_ICMS", 40, Align::Right, QStringLiteral(",0.00")},
        {QStringLiteral("NCM"), "PR_CLASSIFICACAO_FISCAL", 66},
        {QStringLiteral("PIS/COF."), "PR_PIS_COFINS", 46},
        {QStringLiteral("Estoque"), "ESTOQUE", 74, Align::Right, QStringLiteral(",0.000"), true, "ESTOQUE"},
        {QStringLiteral("Pre. Custo"), "PR_PRECO_CUSTO", 66, Align::Right, QStringLiteral(",0.000")},
        {QStringLiteral("Total"), "TOTAL", 80, Align::Right, QStringLiteral(",0.00"), true, "ESTOQUE"},
    };
}

// The ICMS situation of that code: its code and description, none when not registered.
std::optional<std::pair<QString, QString>> busca_tributo_icms(const QString& codigo) {
    db::Statement st(dm->Firebird, "SELECT CADASTRO, DESCRICAO FROM CAD_TRIBUTO_ICMS WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    // A row whose code is blank counts as not registered. The row is fetched first, so no field is
    // read when the result is empty.
    if (!st.next() || st.field(0).asString().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return std::pair{st.field(0).asString().trimmed(), st.field(1).asString()};
}

class Tfrmrel_tributacao_produto : public forms::JanelaRelatorio {
public:
    // The base is built first from the declaration, so the widgets named after the filter keys can
    // be found by name in the body.
    explicit Tfrmrel_tributacao_produto(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_tributacao(), pai), listagem_(this) {
        forms::grupo_subgrupo_exclusivos(this, [this](QCheckBox* cb) { marcaFiltro(cb); });
        // The ICMS lookup searches by description from the start.
        edttributo_icms_ = findChild<QLineEdit*>(QStringLiteral("edttributo_icms"));
        edtdescricao_tributo_icms_ = findChild<QLineEdit*>(QStringLiteral("edtdescricao_tributo_icms"));
        auto* sb = findChild<QToolButton*>(QStringLiteral("sbtributo_icms"));
        // Drops the click connections already made from this button to the window; otherwise one
        // click would run them as well as the new handler. It must come before the connect, or it
        // would remove that one too.
        disconnect(sb, &QToolButton::clicked, this, nullptr);
        connect(sb, &QToolButton::clicked, this, [this] { executa([this] { sbtributo_icmsClick(); }); });
    }

    // The lookup of the ICMS situations opened on its description search; a code of one to
    // three characters coming back is looked up: found, it fills the field; not found, the
    // field is emptied. Anything else leaves the field as it was.
    void sbtributo_icmsClick() {
        // The current description goes in as the search text, and the same variable is read after
        // the dialog closes. If the text is then empty or longer than three characters, it is not
        // a code and both fields stay untouched.
        texto_retorno = edtdescricao_tributo_icms_->text();
        codigo_retorno = 0;
        if (auto tela = criaTela(kConsultaTributo, this)) {
            if (auto* caixa = tela->findChild<QCheckBox*>(QStringLiteral("cbdescricao"))) {
                caixa->setChecked(true);
            }
            // Opening the dialog takes the focus from the code field. The flag is up for just as
            // long as exec runs, so eventFilter can tell this loss of focus from the user really
            // leaving the field.
            consultando_ = true;
            tela->exec();
            consultando_ = false;
            tela.reset();
            restaura_tela(dm->Firebird, *this);
        }
        const QString codigo = texto_retorno.trimmed();
        if (codigo.isEmpty() || codigo.size() > 3) {
            return;
        }
        if (const auto achado = busca_tributo_icms(codigo)) {
            edttributo_icms_->setText(achado->first);
            edtdescricao_tributo_icms_->setText(achado->second);
        } else {
            edttributo_icms_->clear();
            edtdescricao_tributo_icms_->clear();
        }
    }

protected:
    // Returning true consumes the event; returning false lets the field receive it but skips the
    // base's handling. What is not decided here goes on to the base.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == edttributo_icms_) {
            // The field is not left while its lookup is open.
            if (evento->type() == QEvent::FocusOut && consultando_) {
                return false;
            }
            if (evento->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(evento);
                // F4 does the same as the lookup button.
                if (k->key() == Qt::Key_F4) {
                    executa([this] { sbtributo_icmsClick(); });
                    return true;
                }
                // Digits and the point of the codes; the frame's own keys go on.
                if (k->text() != QLatin1String(".") && recusa_tecla_numerica(k)) {
                    if (forms::tecla_recusada_relatorio) {
                        forms::tecla_recusada_relatorio();
                    }
                    return true;
                }
            }
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

    // Every condition added here starts with AND, so the filter received must already hold a WHERE
    // clause. The title is assigned afresh rather than extended, so a second run does not repeat
    // its ending.
    void monta_membro(QString& filtro) override {
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        titulo_relatorio = kTitulo + listagem_.fim_titulo();

        const bool isento = marcada(kIsento);
        const bool tributado = marcada(kTributado);
        // A condition is needed when exactly one box is marked. With both or neither, products
        // whose PIS_COFINS is neither '1' nor '2' are listed too.
        if (isento != tributado) {
            filtro += isento ? QStringLiteral("  AND PR.PIS_COFINS = '1'") : QStringLiteral("  AND PR.PIS_COFINS = '2'");
        }
        // Labels, complements and values are parallel texts, one line per filter. Each gets
        // exactly one line here, the complement a blank one, so that later lines stay level with
        // each other.
        const QString fim(QChar(13));
        rotulos_filtro_relatorio += QStringLiteral("Produtos PIS/COFINS ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        valores_filtro_relatorio += marcas_pis_cofins(isento, tributado) + fim;

        // The sign of the stored stock, whether the stock is controlled or not.
        listagem_.monta_estoque(filtro, QStringLiteral("PR.ESTOQUE"), true);
    }

    // The text is joined in pieces: the part before kColunas must end in a comma and kColunas must
    // not. PRODUTO is either the bar code or the product code, so the printed column does not
    // depend on which is in use.
    std::string consulta(const std::string& filtro) const override {
        std::string sql = R"sql( SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,
        PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO,
        PR.LOCALIZACAO_PRODUTO PR_LOCALIZACAO_PRODUTO, LP.DESCRICAO LP_DESCRICAO,
        )sql";
        // One bar code per product: its first one stands for the product.
        sql += forms::codigo_barras_simples()
                   ? forms::primeiro_codigo_barra().toStdString() + " PRODUTO, PR.CADASTRO PR_CADASTRO,"
                   : std::string("PR.CADASTRO PRODUTO,");
        sql += kColunas;
        sql += kTabelas;
        sql += "\n" + filtro;
        // Rows of one group must come together for the page's group breaks to work, so the order
        // is taken from the same grouping that escolhe_relatorio uses.
        return sql + forms::ordem_produto(listagem_.agrupamento(), marcada(QStringLiteral("cbordem_numerica")));
    }

    // qr_produto, qr_grupo_subgrupo or qr_localizacao; without the cost, its columns and the
    // value totals are hidden and the stock totals still print.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const std::vector<ColunaRelatorio> colunas = colunas_tributacao();
        auto r = forms::pagina_padrao(colunas, false, papel, kContagem);
        // Each group header gives 50 to the code and shares out the rest of this width to the
        // description.
        const double largura = r->page.contentWidthPx();
        std::vector<QString> grupos;
        switch (listagem_.agrupamento()) {
        case Agrupamento::GrupoSubgrupo:
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("grupo"), QStringLiteral("SP_GRUPO_PRODUTO"),
                                  {{{}, "SP_GRUPO_PRODUTO", 50, Align::Right}, {{}, "GP_DESCRICAO", largura - 50}},
                                  descricao_rodape("GP_DESCRICAO"), {}});
            // The widths add up to largura - 40, which leaves room for the shift of 20 to the
            // right made below.
            forms::agrupa_pagina(*r, colunas,
                                 {QStringLiteral("subgrupo"), QStringLiteral("PR_SUBGRUPO_PRODUTO"),
                                  {{{}, "PR_SUBGRUPO_PRODUTO", 50, Align::Right}, {{}, "SP_DESCRICAO", largura - 90}},
                                  descricao_rodape("SP_DESCRICAO"), {}});
            // The subgroup sits inside its group.
            for (report::Element& e : r->band(QStringLiteral("cabecalho_subgrupo")).elements) {
                e.rect.translate(20, 0);
            }
            // The names kept here lead to the group footers whose value totals may have to be
            // hidden further down; without grouping the list stays empty.
            grupos = {QStringLiteral("grupo"), QStringLiteral("subgrupo")};
            break;
        case Agrupamento::Localizacao:
            forms::agrupa_pagina(
                *r, colunas,
                {QStringLiteral("localizacao"), QStringLiteral("PR_LOCALIZACAO_PRODUTO"),
                 {{{}, "PR_LOCALIZACAO_PRODUTO", 50, Align::Right}, {{}, "LP_DESCRICAO", largura - 50}},
                 descricao_rodape("LP_DESCRICAO"), {}});
            grupos = {QStringLiteral("localizacao")};
            break;
        case Agrupamento::Nenhum:
            break;
        }
        // Elements are found by prefix and field name: qrl in the column titles, qrd in the
        // detail, qrt in the totals, as in qrtsubgrupo_total of rodape_subgrupo. Only their
        // visibility changes, not their rectangles.
        if (!marcada(kPrecoCusto)) {
            for (const char* campo : {"pr_preco_custo", "total"}) {
                r->element(QStringLiteral("colunas"), QStringLiteral("qrl") + QLatin1String(campo)).visible = false;
                r->element(QStringLiteral("detalhe"), QStringLiteral("qrd") + QLatin1String(campo)).visible = false;
            }
            r->element(QStringLiteral("resumo"), QStringLiteral("qrttotal")).visible = false;
            for (const QString& g : grupos) {
                r->element(QStringLiteral("rodape_") + g, QStringLiteral("qrt") + g + QStringLiteral("_total")).visible =
                    false;
            }
        }
        return r;
    }

private:
    ListagemProduto listagem_;
    // Pointers to widgets found among this window's children; the class does not delete them.
    QLineEdit* edttributo_icms_ = nullptr;
    QLineEdit* edtdescricao_tributo_icms_ = nullptr;
    bool consultando_ = false;
};

}  // namespace tributacao_produto

// Each opening builds a new window, handed over to the caller as its owner.
void registra_tributacao_produto() {
    using namespace tributacao_produto;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_tributacao_produto>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque

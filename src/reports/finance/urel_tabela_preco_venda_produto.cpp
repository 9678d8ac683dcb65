/*
 * Prints the sale price table of the products, optionally grouped by group and subgroup or by
 * shelf location, with stock and value totals and a photo per row. The window's boxes steer both
 * halves: consulta chooses columns, grouping and order, while escolhe_relatorio builds a page to
 * match, so the two must read the same choices. ListagemProduto supplies the choices about stock,
 * activity, bar code and grouping. Column positions are worked out from the column list, and
 * totals and photo are placed by them. The photo is fetched row by row while printing, through one
 * statement reused for all rows.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/curva_abc.h"
#include "forms/listagem_produto.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "registrations/produtos/fotos_produto.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_financeiros {
namespace tabela_preco_venda_produto {

using forms::ColunaRelatorio;
using forms::descricao_rodape;
using forms::ListagemProduto;
using report::Align;
using report::Band;
using report::Context;
using report::Element;
using report::Font;

const QString kTela = QStringLiteral("frmrel_tabela_preco_venda_produto");
const QString kTitulo = QStringLiteral("Relatório da Tabela de Preço de Venda dos Produtos");
const QString kContagem = QStringLiteral("Produtos");

// A row with a photo, and one without.
constexpr double kAlturaFoto = 48;
constexpr double kAlturaLinha = 16;

// The code is selected twice on purpose. PRODUTO is what the "Cadastro" column prints and holds
// the bar code in the other variant; PR_CADASTRO is the product code in both, and the photo lookup
// depends on it.
const char* const kColunasCodigo = R"sql(
        PR.CADASTRO PRODUTO, PR.CADASTRO PR_CADASTRO, PR.DESCRICAO PR_DESCRICAO,
        PR.UNIDADE PR_UNIDADE, PR.REFERENCIA PR_REFERENCIA, PR.ESTOQUE PR_ESTOQUE,
        PR.PRECO_CUSTO PR_PRECO_CUSTO, PR.PRECO_VENDA PR_PRECO_VENDA,
        PR.CONTROLA_ESTOQUE PR_CONTROLA_ESTOQUE, PR.PRECO_PROMOCAO PR_PRECO_PROMOCAO,
        PR.PERCENTUAL_LUCRO PR_LUCRO)sql";

// The product group is reached through the subgroup, so a product without a subgroup has no group
// either; the outer joins still keep it in the list. Each join also matches the company.
const char* const kTabelas = R"sql(
 FROM CAD_PRODUTO PR
 LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON (SP.EMPRESA = PR.EMPRESA
                                         AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON (GP.EMPRESA = SP.EMPRESA
                                      AND GP.CADASTRO = SP.GRUPO_PRODUTO)
 LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO LP ON (LP.EMPRESA = PR.EMPRESA
                                            AND LP.CADASTRO = PR.LOCALIZACAO_PRODUTO))sql";

// What follows the keys of every order: the rest of the columns, which never decide.
const char* const kCauda = "PR.UNIDADE, PR.REFERENCIA, PR.ESTOQUE, PR.PRECO_CUSTO, PR.PRECO_VENDA, PR.PRECO_PROMOCAO, ";
// Each ending lists the selected columns its grouping has not already used as keys. Together with
// the keys and kCauda they must cover the whole SELECT, since the same text also closes the GROUP
// BY. kCauda ends in a comma, so an ending has to follow it.
const char* const kFimGrupo = "PR.LOCALIZACAO_PRODUTO, LP.DESCRICAO, PR.CONTROLA_ESTOQUE, PR.PERCENTUAL_LUCRO";
const char* const kFimLocalizacao =
    "SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, PR.CONTROLA_ESTOQUE, PR.PERCENTUAL_LUCRO";
const char* const kFimNenhum = "SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, "
                               "PR.LOCALIZACAO_PRODUTO, LP.DESCRICAO, PR.CONTROLA_ESTOQUE, PR.PERCENTUAL_LUCRO";

using Agrupamento = forms::AgrupamentoProduto;

forms::DeclaracaoRelatorio declaracao_tabela_preco() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("PR");
    d.recarrega_sessao = true;

    d.codigos = forms::filtros_produto_curva_abc();
    d.codigos.push_back(forms::filtro_localizacao_produto());

    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {ListagemProduto::produtos_ativos(), ListagemProduto::produtos_inativos(),
                  {QStringLiteral("cblistar_preco_custo"), QStringLiteral("Preço de Custo dos Produtos"), true},
                  {QStringLiteral("cblistar_preco_promocao"), QStringLiteral("Preço de Promoção dos Produtos"), false},
                  ListagemProduto::estoque_positivo(), ListagemProduto::estoque_zerado(),
                  ListagemProduto::estoque_negativo(),
                  {QStringLiteral("cblistar_foto_produto"), QStringLiteral("Listar a Foto do Produto"), false},
                  ListagemProduto::cadastro_produto(), ListagemProduto::codigo_barra_produto()}},
                forms::agrupar_produto(),
                forms::ordem_numerica_alfabetica()};
    d.contagem = kContagem;
    return d;
}

// Stock that counts in the stock totals: positive, of a product whose stock is controlled.
double estoque_somado(Context& c) {
    const double estoque = c.value(QStringLiteral("PR_ESTOQUE")).toDouble();
    // The flag is trimmed, so a value padded with blanks still matches. With the flag at 2, a
    // stock of 5 adds 5 and a stock of -3 adds 0 instead of lowering the total; with another flag,
    // 5 adds 0.
    return estoque > 0 && c.text(QStringLiteral("PR_CONTROLA_ESTOQUE")).trimmed() == QLatin1String("2") ? estoque : 0;
}

// The row's worth at the sale price, when it has stock; whether the stock is controlled or not.
double valor_somado(Context& c) {
    const double estoque = c.value(QStringLiteral("PR_ESTOQUE")).toDouble();
    // Ten units at 2.50 add 25.00, and a negative stock adds 0. The value total can therefore
    // include products that the stock total leaves out.
    return estoque > 0 ? c.value(QStringLiteral("PR_PRECO_VENDA")).toDouble() * estoque : 0;
}

// Where a column of the page starts.
double inicio_coluna(const std::vector<ColunaRelatorio>& colunas, const std::string& campo) {
    // Adds up the widths before the column: "PR_PRECO_VENDA" starts at 72 + 222 + 24 + 66 = 384.
    // Hidden columns count too, as they keep their place. A field that is not in the list gives
    // the full width, the first free position after the last column, which the photo column uses.
    double x = 0;
    for (const ColunaRelatorio& c : colunas) {
        if (c.campo == campo) {
            return x;
        }
        x += c.largura;
    }
    return x;
}

// A band's value and stock totals under "Pre. Venda" and "Estoque", with its caption `rotulo`
// before them.
void totais_banda(report::Report& r, Band& b, const std::vector<ColunaRelatorio>& colunas, const QString& sufixo,
                  report::Group* grupo, const QString& rotulo) {
    const Font negrito{QStringLiteral("Arial"), 8.25, true};
    const double venda = inicio_coluna(colunas, "PR_PRECO_VENDA");
    const double estoque = inicio_coluna(colunas, "PR_ESTOQUE");
    // The suffix ties each total to the field that prints it and keeps the names of different
    // bands apart, so it must be unique in the report. A null group makes the totals run over the
    // whole report.
    r.addTotal(QStringLiteral("valor_") + sufixo, {}, grupo).expression = valor_somado;
    r.addTotal(QStringLiteral("estoque_") + sufixo, {}, grupo).expression = estoque_somado;
    b.add(Element::totalField(QStringLiteral("qrtvalor_") + sufixo, {venda, 4, 66, 13}, QStringLiteral("valor_") + sufixo,
                              QStringLiteral(",0.00"), negrito, Align::Right));
    b.add(Element::totalField(QStringLiteral("qrtestoque_") + sufixo, {estoque, 4, 66, 13},
                              QStringLiteral("estoque_") + sufixo, QStringLiteral(",0.000"), negrito, Align::Right));
    // The caption must already be in the band. It keeps its left edge and is stretched to end 5
    // before the sale price: from 205 that is 384 - 5 - 205 = 174 wide, ending at 379. Right
    // alignment then puts the text next to the figures.
    Element& legenda = b.element(rotulo);
    legenda.rect = QRectF(legenda.rect.left(), 4, venda - 5 - legenda.rect.left(), 13);
    legenda.align = Align::Right;
}

class Tfrmrel_tabela_preco_venda_produto : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_tabela_preco_venda_produto(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_tabela_preco(), pai), listagem_(this) {
        forms::grupo_subgrupo_exclusivos(this, [this](QCheckBox* cb) { marcaFiltro(cb); });
        // The cost and the promotion price share one column.
        forms::listar_exclusivas(findChild<QCheckBox*>(QStringLiteral("cblistar_preco_custo")),
                                 findChild<QCheckBox*>(QStringLiteral("cblistar_preco_promocao")));
    }

protected:
    void monta_membro(QString& filtro) override {
        filtro += listagem_.condicao_ativos(QStringLiteral("PR.INATIVO"));
        if (marcada(QStringLiteral("cblistar_preco_promocao"))) {
            // The condition opens with AND, so it can only be added to a filter that already has
            // one. Products whose promotion price is null drop out as well, because a comparison
            // with null is not true.
            filtro += QStringLiteral("  AND PR.PRECO_PROMOCAO > 0 ");
        }
        listagem_.monta_estoque(filtro, QStringLiteral("PR.ESTOQUE"), true);
        // Set from kTitulo afresh rather than appended to, so a second run does not repeat the
        // ending.
        titulo_relatorio = kTitulo + listagem_.fim_titulo();
    }

    std::string consulta(const std::string& filtro) const override {
        const bool barra = listagem_.codigo_barra();
        std::string sql = R"sql( SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,
        PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO,
        PR.LOCALIZACAO_PRODUTO PR_LOCALIZACAO_PRODUTO, LP.DESCRICAO LP_DESCRICAO,)sql";
        // Both branches must deliver the same aliases, because the page does not know which one
        // ran. They differ in PRODUTO alone: here it is the product's first bar code.
        if (barra) {
            sql += R"sql(
        PR.CADASTRO PR_CADASTRO, PR.DESCRICAO PR_DESCRICAO, PR.UNIDADE PR_UNIDADE,
        PR.REFERENCIA PR_REFERENCIA, PR.ESTOQUE PR_ESTOQUE, PR.PRECO_CUSTO
        PR_PRECO_CUSTO, PR.PRECO_VENDA PR_PRECO_VENDA, PR.CONTROLA_ESTOQUE
        PR_CONTROLA_ESTOQUE, PR.PRECO_PROMOCAO PR_PRECO_PROMOCAO,
        )sql" + forms::primeiro_codigo_barra().toStdString() +
                   " PRODUTO, PR.PERCENTUAL_LUCRO PR_LUCRO";
        } else {
            sql += kColunasCodigo;
        }
        sql += kTabelas;
        sql += "\n" + filtro;
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        const std::string cauda = kCauda;
        switch (listagem_.agrupamento()) {
        case Agrupamento::GrupoSubgrupo:
            // The bar code variant has no GROUP BY; its PRODUTO is an expression that the list
            // below does not contain.
            if (!barra) {
                // Every column selected: one line per product all the same.
                sql += "\n GROUP BY SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, PR.CADASTRO, "
                       "PR.DESCRICAO, " +
                       cauda + kFimGrupo;
            }
            // The group keys come first because the page breaks on them as rows arrive. By
            // description, each code follows its text, so two subgroups of the same name stay
            // apart instead of interleaving their products.
            sql += numerica ? "\n ORDER BY SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, "
                              "PR.CADASTRO, PR.DESCRICAO, "
                            : "\n ORDER BY GP.DESCRICAO, SP.GRUPO_PRODUTO, SP.DESCRICAO, PR.SUBGRUPO_PRODUTO, "
                              "PR.DESCRICAO, PR.CADASTRO, ";
            return sql + cauda + kFimGrupo;
        case Agrupamento::Localizacao:
            if (!barra) {
                sql += "\n GROUP BY PR.LOCALIZACAO_PRODUTO, LP.DESCRICAO, PR.CADASTRO, PR.DESCRICAO, " + cauda +
                       kFimLocalizacao;
            }
            // Same rule with a single level: the location leads in both orders, and its code
            // separates locations that share a description.
            sql += numerica ? "\n ORDER BY PR.LOCALIZACAO_PRODUTO, LP.DESCRICAO, PR.CADASTRO, PR.DESCRICAO, "
                            : "\n ORDER BY LP.DESCRICAO, PR.LOCALIZACAO_PRODUTO, PR.DESCRICAO, PR.CADASTRO, ";
            return sql + cauda + kFimLocalizacao;
        case Agrupamento::Nenhum:
            break;
        }
        // Without grouping there is no GROUP BY in either variant, and the product's code or
        // description leads the order.
        sql += numerica ? "\n ORDER BY PR.CADASTRO, PR.DESCRICAO, " : "\n ORDER BY PR.DESCRICAO, PR.CADASTRO, ";
        return sql + cauda + kFimNenhum;
    }

    // qr_produto, qr_grupo_subgrupo or qr_localizacao, with the columns the choices show.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const bool custo = marcada(QStringLiteral("cblistar_preco_custo"));
        const bool promocao = marcada(QStringLiteral("cblistar_preco_promocao"));
        const bool foto = marcada(QStringLiteral("cblistar_foto_produto"));
        const Agrupamento agrupa = listagem_.agrupamento();
        // The profit and the promotion price take the same place; without the cost it shows the
        // promotion price, when asked for.
        std::vector<ColunaRelatorio> colunas = {
            {QStringLiteral("Cadastro"), "PRODUTO", 72, Align::Right},
            {QStringLiteral("Descrição do Produto"), "PR_DESCRICAO", 222},
            {QStringLiteral("UN"), "PR_UNIDADE", 24},
            {QStringLiteral("Pre. Custo"), "PR_PRECO_CUSTO", 66, Align::Right, QStringLiteral(",0.000")},
            {QStringLiteral("Pre. Venda"), "PR_PRECO_VENDA", 70, Align::Right, QStringLiteral(",0.00")},
            custo || !promocao
                ? ColunaRelatorio{QStringLiteral("% Lucro"), "PR_LUCRO", 60, Align::Right, QStringLiteral(",0.00")}
                : ColunaRelatorio{QStringLiteral("Promoção"), "PR_PRECO_PROMOCAO", 60, Align::Right,
                                  QStringLiteral(",0.00")},
            {QStringLiteral("Estoque"), "PR_ESTOQUE", 70, Align::Right, QStringLiteral(",0.000")},
        };
        // The shelf gives way to the photo, which takes the same place, and is not needed when the
        // location already heads each group.
        const bool prateleira = !foto && agrupa != Agrupamento::Localizacao;
        if (prateleira) {
            colunas.push_back({QStringLiteral("Prateleira"), "LP_DESCRICAO", 130});
        }
        auto r = forms::pagina_padrao(colunas, false, papel, kContagem);
        // A column is a heading and a detail field, named by prefix plus the field in lower case;
        // both have to be hidden. Hiding leaves the other columns where they are.
        const auto esconde = [&r](const char* campo) {
            r->element(QStringLiteral("colunas"), QStringLiteral("qrl") + QLatin1String(campo)).visible = false;
            r->element(QStringLiteral("detalhe"), QStringLiteral("qrd") + QLatin1String(campo)).visible = false;
        };
        if (!custo) {
            esconde("pr_preco_custo");
            // With the promotion price asked for, the column was built on PR_PRECO_PROMOCAO, so
            // there is no pr_lucro element to hide. With neither price chosen, cost and profit
            // both disappear.
            if (!promocao) {
                esconde("pr_lucro");
            }
        }
        Band& detalhe = r->band(QStringLiteral("detalhe"));
        detalhe.height = kAlturaLinha;
        if (foto) {
            // With photos on, "LP_DESCRICAO" is not among the columns, so the position returned is
            // the full width: 72 + 222 + 24 + 66 + 70 + 60 + 70 = 584.
            poe_foto(*r, inicio_coluna(colunas, "LP_DESCRICAO"));
        }

        const double largura = r->page.contentWidthPx();
        if (agrupa == Agrupamento::GrupoSubgrupo) {
            // The group is added before the subgroup, so the outer level comes first, matching the
            // order of the keys in consulta.
            grupo(*r, colunas, {QStringLiteral("grupo"), QStringLiteral("SP_GRUPO_PRODUTO"),
                                {{{}, "SP_GRUPO_PRODUTO", 50, Align::Right}, {{}, "GP_DESCRICAO", largura - 50}},
                                descricao_rodape("GP_DESCRICAO"), {}, false});
            // The description is 90 short of the page, not 50, which leaves room for the shift by
            // 20 below.
            grupo(*r, colunas, {QStringLiteral("subgrupo"), QStringLiteral("PR_SUBGRUPO_PRODUTO"),
                                {{{}, "PR_SUBGRUPO_PRODUTO", 50, Align::Right}, {{}, "SP_DESCRICAO", largura - 90}},
                                descricao_rodape("SP_DESCRICAO"), {}, false});
            // The subgroup sits inside its group.
            for (Element& e : r->band(QStringLiteral("cabecalho_subgrupo")).elements) {
                // Only the header is indented: the footer's totals have to stay under their
                // columns.
                e.rect.translate(20, 0);
            }
        } else if (agrupa == Agrupamento::Localizacao) {
            grupo(*r, colunas,
                  {QStringLiteral("localizacao"), QStringLiteral("PR_LOCALIZACAO_PRODUTO"),
                   {{{}, "PR_LOCALIZACAO_PRODUTO", 50, Align::Right}, {{}, "LP_DESCRICAO", largura - 50}},
                   descricao_rodape("LP_DESCRICAO"), {}, false});
        }
        // The grand total's caption after the count, then the totals.
        Band& resumo = r->band(QStringLiteral("resumo"));
        Element& geral = resumo.element(QStringLiteral("qrltotal_geral"));
        geral.visible = true;
        // Must come before totais_banda, which measures the caption's width from this left edge.
        geral.rect.setLeft(205);
        totais_banda(*r, resumo, colunas, QStringLiteral("geral"), nullptr, QStringLiteral("qrltotal_geral"));
        return r;
    }

private:
    // A group with its header and a footer holding its caption and its totals.
    static void grupo(report::Report& r, const std::vector<ColunaRelatorio>& colunas, const forms::GrupoRelatorio& g) {
        // The group returned is handed on so that the totals belong to it. Its name also builds
        // the footer and caption names, so the page must be grouped before they are looked up.
        report::Group& grupo = forms::agrupa_pagina(r, colunas, g);
        Band& rodape = r.band(QStringLiteral("rodape_") + g.nome);
        totais_banda(r, rodape, colunas, g.nome, &grupo, QStringLiteral("qrlrotulo_") + g.nome);
    }

    // The "Foto" column in the last place: each row looks its product's first photo up and grows
    // to hold it; a row without one, or whose file cannot be read, stays a plain line.
    void poe_foto(report::Report& r, double x) {
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        r.band(QStringLiteral("colunas"))
            .add(Element::label(QStringLiteral("qrlfoto"), {x, 1, 80, 13}, QStringLiteral("Foto"), cabecalho));
        Band& detalhe = r.band(QStringLiteral("detalhe"));
        // Starting at 1 and 46 high in a row of 48, the picture leaves one pixel free above and
        // below.
        Element imagem = Element::imageOf(QStringLiteral("qrifoto"), {x, 1, 60, kAlturaFoto - 2});
        imagem.center = false;
        detalhe.add(imagem);
        // One statement serves all rows with new parameters each time. Ordered by SEQ, FIRST 1
        // yields the product's lowest photo number.
        qryauxiliar_ = std::make_shared<db::Statement>(dm->Firebird,
                                                       " SELECT FIRST 1 (SEQ)"
                                                       " FROM CAD_IT_PRODUTO_FOTO"
                                                       " WHERE EMPRESA = :EMPRESA"
                                                       "   AND CADASTRO = :CADASTRO"
                                                       " ORDER BY SEQ");
        // The callback holds its own share of the statement, so it stays valid even if the member
        // is later replaced.
        detalhe.beforePrint = [consulta = qryauxiliar_](Band& b, Context& c) {
            Element& e = b.element(QStringLiteral("qrifoto"));
            // Uses PR_CADASTRO because PRODUTO may hold a bar code, which would find no photo.
            const bool carregou = carrega_foto(*consulta, e, QString::number(c.value(QStringLiteral("PR_CADASTRO")).toLongLong()));
            e.visible = carregou;
            // Visibility and height are set for both outcomes; otherwise a row without a photo
            // could keep the picture and the 48 pixels of the row before it.
            b.height = carregou ? kAlturaFoto : kAlturaLinha;
        };
    }

    static bool carrega_foto(db::Statement& consulta, Element& imagem, const QString& produto) {
        try {
            const int empresa = dm->qryempresa.fieldByName("CADASTRO").asInteger();
            // Closes the result left open by the previous row before the parameters change and the
            // statement runs again.
            consulta.close();
            consulta.param("EMPRESA") = empresa;
            consulta.param("CADASTRO") = produto.toLongLong();
            consulta.execute();
            // No row means the product has no photo registered, and a null number cannot name a
            // file; both print a plain line.
            if (!consulta.next() || consulta.field(0).isNull()) {
                return false;
            }
            const int seq = consulta.field(0).asInteger();
            for (const QString& extensao : {QStringLiteral(".jpg"), QStringLiteral(".bmp")}) {
                const QString arquivo = produtos::arquivo_foto_produto(empresa, produto, seq, extensao);
                if (QFile::exists(arquivo)) {
                    // The first file that exists decides, .jpg before .bmp. If it exists but does
                    // not load, the result is false and the other extension is not tried.
                    return imagem.loadImageFile(arquivo);
                }
            }
        } catch (...) {
            // Whatever fails, the row prints without its photo.
        }
        // Reached when neither file exists or after an exception was swallowed, so that one bad
        // photo does not stop the report.
        return false;
    }

    ListagemProduto listagem_;
    // Stays null until poe_foto creates it, which happens only when photos are asked for; a new
    // report with photos replaces it.
    std::shared_ptr<db::Statement> qryauxiliar_;
};

}  // namespace tabela_preco_venda_produto

void registra_tabela_preco_venda_produto() {
    using namespace tabela_preco_venda_produto;
    // The names come from this report's own namespace, and the window is not built until the
    // lambda is called.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_tabela_preco_venda_produto>(pai);
    });
}

}  // namespace zx::relatorios_financeiros

#pragma once
// The listing choices the product reports share: active and inactive products with the ending
// of the title, the three signs of the stock with their condition and the filter band's marks,
// and the product's code or its first bar code, offered only to a company whose bar codes are
// "Simples". A window declares the boxes it offers in its " Listar " and reads the choices
// back through one ListagemProduto.

#include "forms/relatorio.h"

#include <QString>

#include <string>

#include <functional>

class QCheckBox;
class QWidget;

namespace zx::forms {

// The signs of the stock a user ticked.
struct SinaisEstoque {
    bool positivo = false;
    bool zerado = false;
    bool negativo = false;
};

// The condition on the stock column (two blanks, "AND", ">= 0" ...); nothing when all three or
// none are ticked, as every product is then listed.
QString condicao_sinais_estoque(const SinaisEstoque& s, const QString& coluna);
// "   ( X ) Positivo                  (   ) Zerado                  (   ) Negativo": a sign ticked
// is marked, and all three are when none is.
QString marcas_sinais_estoque(const SinaisEstoque& s);

// The product's first bar code, the one of lowest SEQ, as a column of a select over `alias`
// (CAD_PRODUTO); null when it has none.
QString primeiro_codigo_barra(const QString& alias = QStringLiteral("PR"));

// Two boxes of " Listar " that exclude each other (the code and the bar code, two prices):
// ticking one unticks the other; unticking ticks nothing.
void listar_exclusivas(QCheckBox* a, QCheckBox* b);

// Whether the company in use keeps one bar code per product ("Simples").
bool codigo_barras_simples();

// The shelf ("Prateleira ( Localização Física )") the product sits on, compared on
// PR.LOCALIZACAO_PRODUTO.
FiltroCodigo filtro_localizacao_produto();

// The product's NCM ("Classificação Fiscal"), typed with its points ("####.##.##") and kept as
// that text, compared on PR.CLASSIFICACAO_FISCAL; its table belongs to no company.
FiltroCodigo filtro_classificacao_fiscal_produto();

// The group and the subgroup of filtros_produto_curva_abc exclude each other: ticking one unticks
// the other, `marca_filtro` (the window's marcaFiltro) shows what each then holds, and the focus
// goes back to the ticked one's code.
void grupo_subgrupo_exclusivos(QWidget* janela,
                               const std::function<void(QCheckBox*)>& marca_filtro);

// How a product report groups its rows.
enum class AgrupamentoProduto { Nenhum, GrupoSubgrupo, Localizacao };

// The ORDER BY of a product report by its grouping, by code ("Numérica") or by description; the
// columns as the product select names them (SP.GRUPO_PRODUTO ...), or, with `envolvente`, as an
// outer select over it reads them (R.SP_GRUPO_PRODUTO ...).
std::string ordem_produto(AgrupamentoProduto agrupamento, bool numerica, const char* envolvente = nullptr);

// " Agrupar por ": "Nenhum" (ticked by "Limpar"), "Grupo / SubGrupo" and the shelf, one at a time.
GrupoOpcoes agrupar_produto();

// A group footer's caption, taken as its header prints: the description in `campo` and " ==>".
std::function<QString(report::Context&)> descricao_rodape(const char* campo);

class ListagemProduto {
public:
    // The boxes as " Listar " declares them, ticked or not after "Limpar".
    static Opcao produtos_ativos(bool marcada = true);
    static Opcao produtos_inativos(bool marcada = false);
    static Opcao estoque_positivo(bool marcada = true);
    static Opcao estoque_zerado(bool marcada = false);
    static Opcao estoque_negativo(bool marcada = false);
    static Opcao cadastro_produto(bool marcada = true);
    static Opcao codigo_barra_produto(bool marcada = false);

    // Over the boxes of a window already built: the code and the bar code exclude each other,
    // and both stay hidden, as "Limpar" leaves them, unless the company's bar codes are "Simples".
    explicit ListagemProduto(QWidget* janela);

    // "  AND <coluna> = '1'" for the active ones alone, '2' for the inactive alone; both or
    // neither filter nothing.
    QString condicao_ativos(const QString& coluna) const;
    // What ends the title: " Ativos", " Inativos", or nothing for both or neither.
    QString fim_titulo() const;
    SinaisEstoque sinais() const;
    // Appends the stock condition on `coluna` and the band's line "Produtos com Estoque ==>"
    // with the marks, ended by a carriage return unless it is the band's last line.
    void monta_estoque(QString& filtro, const QString& coluna, bool ultima_linha) const;
    // The first bar code is listed in place of the product's code.
    bool codigo_barra() const;
    // The grouping ticked in agrupar_produto's boxes.
    AgrupamentoProduto agrupamento() const;

private:
    bool marcada(const QString& nome) const;

    QWidget* janela_;
    bool simples_;
};

}  // namespace zx::forms

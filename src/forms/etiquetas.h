#pragma once
// The label model of a print, chosen through the label-model lookup of the screen registry, and
// the one walk that hands product labels to the report library's label routine.

#include <QString>

#include <vector>

class QWidget;

namespace zx {

// None active: the system's message and false; one: loaded; several: the lookup
// "frmcons_modelo_etiqueta" decides (false when it chose none).
bool seleciona_modelo_etiqueta(QWidget* chamador = nullptr);

// One product's labels: what each label shows and how many of them.
struct EtiquetaProduto {
    int produto = 0;
    QString codigo_barra, descricao, referencia, tamanho, cor;
    double preco = 0.0;
    // Labels of this product: rounded to the nearest whole number (halves to even); 0 or less
    // still gives one.
    double quantidade = 1.0;
    // Grade labels carry the size's barcode and not the product's code (0 goes out instead).
    bool mostra_produto = true;
};

// One print holds at most this many labels.
constexpr int kMaximoEtiquetasImpressao = 9999;

// The labels, in order, through `imprime_etiqueta_produto` of the report library under the
// chosen model (modelo_etiqueta, colunas_etiqueta, porta_etiqueta): rows of as many labels as
// the model has columns, six at most, each row ended by the routine's closing call, the
// product's unit and price of calculation read for each label. A model with fewer than one
// label a row, or more labels than one print holds, is refused with the system's message (the
// silent abort) before anything prints.
// Without the library or its routine the labels are walked and nothing prints.
void imprime_etiquetas_produto(const std::vector<EtiquetaProduto>& etiquetas);

// The rows a window hands to the product-label window ("frmmov_emissao_etiqueta_produto")
// before showing it, as the fields of that window's list, in text; it takes them when shown.
struct LinhaEtiquetaEntregue {
    QString produto, codigo_barra, descricao_produto, unidade_produto, localizacao_produto,
        quantidade, preco_venda;
};
inline std::vector<LinhaEtiquetaEntregue> etiquetas_produto_entregues;

// The product's first barcode by sequence, else its code padded with zeros to 13 digits.
QString obtem_codigo_barra_produto(int empresa, int produto);

// The signature of the report library's label routine (last-call flag 1: the closing call).
extern "C" {
using imprime_etiqueta_produto_t = void(const char* empresa, const char* cnpj, const char* modelo,
                                        const char* porta, int posicao, int produto,
                                        const char* codigo_barra, const char* descricao,
                                        const char* referencia, const char* tamanho,
                                        const char* cor, double preco, int fim_linha,
                                        const char* unidade_calculo, double preco_unidade_calculo);
}

}  // namespace zx

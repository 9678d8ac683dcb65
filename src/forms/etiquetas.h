#pragma once
// The label model of a print, chosen through the label-model lookup of the screen registry, and
// the one walk that hands product labels to the report library's label routine.

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace zx {
namespace db {
class ClientDataSet;
}

// None active: the system's message and false; one: loaded; several: the lookup
// "frmcons_modelo_etiqueta" decides (false when it chose none).
bool seleciona_modelo_etiqueta(QWidget* chamador = nullptr);

// The row protocol of the report library's label routines. The labels are the quantities
// expanded in order (a countdown per entry: entry 0 `quantidades[0]` times, then entry 1 ...);
// each row holds at most min(colunas, maximo) label calls (`etiqueta(entrada, coluna)`,
// columns from 1), then, after `pausa_ms`, one `fecha_linha()`; the last row may be shorter.
// An entry of 0 or fewer labels still gives one. `colunas` below 1 is the caller's to refuse.
void percorre_etiquetas(const std::vector<int>& quantidades, int colunas, int maximo, int pausa_ms,
                        const std::function<void(std::size_t entrada, int coluna)>& etiqueta,
                        const std::function<void()>& fecha_linha);
// The pause before each closing call. Unset, it waits keeping the event loop running (the
// progress window repaints); tests replace it to record the pause instead of sleeping.
inline std::function<void(int ms)> espera_etiquetas;
// The message a model with fewer than one label a row gets (the silent abort follows).
[[noreturn]] void recusa_colunas_etiqueta();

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

// The current row of a label list whose fields bear the label windows' names (PRODUTO,
// CODIGO_BARRA, DESCRICAO_PRODUTO, REFERENCIA_, TAMANHO_ and COR_GRADE_PRODUTO, PRECO_VENDA):
// one label of it.
EtiquetaProduto etiqueta_produto_da_lista(db::ClientDataSet& lista);

// One print holds at most this many labels.
constexpr int kMaximoEtiquetasImpressao = 9999;

// The labels, in order, through `imprime_etiqueta_produto` of the report library under the
// chosen model (modelo_etiqueta, colunas_etiqueta, porta_etiqueta): rows of as many labels as
// the model has columns, six at most, each row ended by the routine's closing call, the
// product's unit and price of calculation read for each label. A model with fewer than one
// label a row, or more labels than one print holds, is refused with the system's message (the
// silent abort) before anything prints.
// Without the library or its routine the labels are walked and nothing prints.
// `maximo` caps the labels of a row (4 for "ETIQUETA BRISAMO 1 COLUNA" in the product-label
// window, else 6) and `pausa_ms` passes before each closing call.
void imprime_etiquetas_produto(const std::vector<EtiquetaProduto>& etiquetas, int maximo = 6,
                               int pausa_ms = 0);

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

#pragma once
// Product labels: the caller hands the labels of one row one by one and then ends the row,
// which prints them together on the label model's printer (or into a PDF file the model's
// port names).

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace zx::report {
class Report;
}

namespace zx::biblioteca {

struct EtiquetaProduto {
    QString empresa;
    QString cnpj;
    int posicao = 0;  // in its row, from 1
    int produto = 0;
    QString codigo_barra;
    QString descricao;
    QString referencia, tamanho, cor;
    double preco = 0.0;
    QString unidade_calculo;
    double preco_unidade_calculo = 0.0;
};

// Keeps the label for the row being filled.
void guarda_etiqueta_produto(const EtiquetaProduto& etiqueta);
// Prints the labels kept and empties the row. A port ending in ".pdf" is a file: the rows
// printed into it since it was last written by someone else become its pages; any other port
// names the printer.
void fecha_linha_etiquetas_produto(const QString& modelo, const QString& porta);

// Sends one page of labels to a label model's port, as the product labels go: a port ending in
// ".pdf" is a file that gathers the pages sent into it since someone else last wrote it; any
// other port names the printer.
void envia_pagina_etiquetas(std::unique_ptr<report::Report> pagina, const QString& porta,
                            const QString& titulo);

// The labels of the row being filled, kept until the row's closing call prints them together.
template <class Etiqueta>
class LinhaEtiquetas {
public:
    void guarda(Etiqueta etiqueta) { linha_.push_back(std::move(etiqueta)); }
    // Sends the labels kept as one page (laid out by `pagina`) and empties the row; a row
    // without labels sends nothing.
    template <class Pagina>
    void fecha(const QString& porta, const QString& titulo, Pagina&& pagina) {
        std::vector<Etiqueta> linha;
        linha.swap(linha_);
        if (!linha.empty()) {
            envia_pagina_etiquetas(std::forward<Pagina>(pagina)(linha), porta, titulo);
        }
    }

private:
    std::vector<Etiqueta> linha_;
};

}  // namespace zx::biblioteca

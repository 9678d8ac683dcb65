#pragma once
// Address labels: the caller hands the labels of one row one by one and then ends the row,
// which prints them together on the label model's printer (or into a PDF file the model's
// port names), as the product labels go.

#include <QString>

namespace zx::biblioteca {

struct EtiquetaPessoa {
    QString cnpj;  // the company's
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;  // "CEP - city, state"
    int colunas = 1;  // labels side by side on the model's stock
};

// Keeps the label for the row being filled; it takes the row's next place.
void guarda_etiqueta_pessoa(const EtiquetaPessoa& etiqueta);
// Prints the labels kept on `porta` (see envia_pagina_etiquetas) and empties the row.
void fecha_linha_etiquetas_pessoa(const QString& porta);

}  // namespace zx::biblioteca

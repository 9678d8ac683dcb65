#pragma once
// Shipping labels of sales invoices, one label per call, and the shipping notice of an
// invoice's products, read by the keys of its filter text.

#include <QString>

namespace zx::biblioteca {

struct EtiquetaNota {
    QString cnpj;            // the sender's
    QString nota;            // "NF 123"
    QString volume;          // "VOL 1/3"
    QString nome;
    QString endereco;
    QString fone;
    QString transportadora;  // short name
};

// One label of 107 x 53 mm to the label model's port (see envia_pagina_etiquetas).
void imprime_etiqueta(const EtiquetaNota& etiqueta, const QString& porta);

// The keys the program hands in the notice's filter text; anything else is refused.
struct FiltroAvisoEmbarque {
    int empresa = 0;
    int serie = 0;
    int numero = 0;
    bool ordem_numerica = false;  // line order, else alphabetical
};
bool le_filtro_aviso_embarque(const QString& filtro, FiltroAvisoEmbarque& chave);

// Shows the notice of the invoice the filter names in the preview; a text that names no
// invoice in the program's form is refused with a message and nothing is read.
void imprime_aviso(const QString& filtro);

}  // namespace zx::biblioteca

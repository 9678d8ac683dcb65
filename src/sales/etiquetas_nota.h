#pragma once
// Shipping labels of sales invoices ("Emissão das Etiquetas das Notas") with their filter
// dialog and summaries, and the shipping notice of an invoice's products; both print through
// the report library.

#include <QString>

namespace zx {

// The carrier as the label names it: the first two words of a name of three or more words,
// otherwise the whole name.
QString nome_curto_transportadora(const QString& nome);
// The phones that hold a digit, joined by two blanks (each after the first is preceded by
// them, so a line with only a mobile starts with two blanks).
QString linha_telefones_etiqueta(const QString& fone1, const QString& fone2, const QString& celular);
// The notice's filter text for the company, series and number, in line or alphabetical order.
QString filtro_aviso_embarque(int empresa, int serie, int numero, bool numerica);

// The windows the menu opens by name.
void registra_telas_etiquetas_nota();
void registra_tela_aviso_embarque();

}  // namespace zx

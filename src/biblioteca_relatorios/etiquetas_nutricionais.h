#pragma once
// Nutrition-facts labels in five layouts, chosen by the label model's name: the standard and
// the butcher's label, the individual label read turned, three labels side by side on one
// sheet, and the fast-turnover label. Each label is one print-list row.

#include "common/biblioteca_relatorios.h"

#include <QString>

namespace zx::biblioteca {

// Prints `quantidade` labels (see imprime_etiqueta_informacao_nutricional_t); the labels
// printed, 0 when the model's name matches no layout or the destination is neither.
int imprime_etiquetas_nutricionais(const QString& modelo, const QString& porta, int destino,
                                   const EmpresaEtiquetaDll& empresa,
                                   const EtiquetaNutricionalDll* etiquetas, int quantidade);

}  // namespace zx::biblioteca

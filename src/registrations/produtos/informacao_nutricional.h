#pragma once
// Nutrition-facts labels of food products: the products listed in a grid, each with its
// fabrication and validity dates and its number of labels, printed through the report library
// in the layout the label model's name chooses.

namespace zx::produtos {

void registra_tela_informacao_nutricional();

}  // namespace zx::produtos

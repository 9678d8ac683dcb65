#pragma once
// "Consulta dos Campos de Carta de Correção do CTe": the correctable CT-e fields by description
// or code, 30 at a time, handing back the chosen code. Switching the search box reads the list
// again by the other key from the text searched.

#include "forms/consulta.h"

#include <memory>

class QDialog;
class QWidget;

namespace zx::transporte {

forms::DeclaracaoConsulta declaracao_consulta_campos_carta_correcao_cte();
std::unique_ptr<QDialog> cria_consulta_campos_carta_correcao_cte(QWidget* pai);

}  // namespace zx::transporte

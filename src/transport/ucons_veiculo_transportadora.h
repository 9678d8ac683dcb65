#pragma once
// "Consulta dos Veículos da Transportadora": a carrier's vehicles (every carrier's when none is
// handed over), searched by plate, by carrier name or by code, handing back the vehicle's
// internal code. Every type is listed: the caller checks the type of the vehicle it gets.

#include "forms/consulta.h"

#include <memory>

class QDialog;
class QWidget;

namespace zx::transporte {

forms::DeclaracaoConsulta declaracao_consulta_veiculo_transportadora();
std::unique_ptr<QDialog> cria_consulta_veiculo_transportadora(QWidget* pai);

}  // namespace zx::transporte

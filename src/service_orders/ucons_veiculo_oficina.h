#pragma once
// "Consulta dos Veículos": the workshop's vehicles (with cliente_selecionado, the vehicles of that
// customer's orders; F11 lists every vehicle and leaves cliente_selecionado at 0), searched by
// plate (F3, ticked at start), description (F2), fleet (F4) or code, inactive ones with F12, in
// red.

#include "forms/consulta.h"

#include <memory>

class QDialog;
class QWidget;

namespace zx::ordem_servico {

forms::DeclaracaoConsulta declaracao_consulta_veiculo_oficina();
std::unique_ptr<QDialog> cria_consulta_veiculo_oficina(QWidget* pai);
void registra_consulta_veiculo_oficina();

}  // namespace zx::ordem_servico

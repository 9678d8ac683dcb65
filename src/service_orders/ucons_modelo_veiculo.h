#pragma once
// "Consulta dos Modelos dos Veículos": the company's vehicle models with their brand, searched by
// model (F2, ticked at start), brand (F3) or code, listed from texto_retorno, with "Novo".

#include "forms/consulta.h"

#include <memory>

class QDialog;
class QWidget;

namespace zx::ordem_servico {

forms::DeclaracaoConsulta declaracao_consulta_modelo_veiculo();
std::unique_ptr<QDialog> cria_consulta_modelo_veiculo(QWidget* pai);
void registra_consulta_modelo_veiculo();

}  // namespace zx::ordem_servico

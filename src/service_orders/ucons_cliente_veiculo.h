#pragma once
// "Consulta dos Clientes do Veículo..:": the customers of the vehicle veiculo_selecionado (its
// owners when the company keeps them, else the customers of its service orders), searched by
// name (F2), trade name (F3), city (F4), CNPJ/CPF (F5, exact) or code; inactive ones in red. An
// empty list, or "Listar Todos os Clientes ( F12 )", hands the choice to the person lookup.

#include <memory>

class QDialog;
class QWidget;

namespace zx::ordem_servico {

std::unique_ptr<QDialog> cria_consulta_cliente_veiculo(QWidget* pai);
void registra_consulta_cliente_veiculo();

}  // namespace zx::ordem_servico

#pragma once
// "Consulta do Controle de Carregamento": the company's loading controls, opening on the 19
// latest, searched by number, carrier name or issue date, handing back the chosen number. A
// caller asking for "FORNECEDOR" gets only the open controls of the carrier it names.

#include <memory>

class QDialog;
class QWidget;

namespace zx::transporte {

std::unique_ptr<QDialog> cria_consulta_controle_carregamento(QWidget* pai);

}  // namespace zx::transporte

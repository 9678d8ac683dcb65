#pragma once
// "Consulta das Notas Fiscais de Venda" (the caption it has always had): the company's CT-e
// correction letters, newest CT-e first, searched by CT-e number or recipient, handing back the
// CT-e of the chosen letter (`codigo_retorno` the number, `serie_documento` the series). Letters
// of cancelled CT-e are never listed.

#include <memory>

class QDialog;
class QWidget;

namespace zx::transporte {

std::unique_ptr<QDialog> cria_consulta_carta_correcao_cte(QWidget* pai);

}  // namespace zx::transporte

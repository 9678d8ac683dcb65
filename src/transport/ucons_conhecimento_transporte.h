#pragma once
// "Consulta dos Conhecimentos de Transporte Eletrônicos": CT-e of the company (or of every
// company, F4), opening on the 19 highest numbers, searched by number, recipient (F2) or issue
// date (F3), handing back `empresa_retorno`, `codigo_retorno` (number) and `serie_documento`.

#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace zx::transporte {

// The status a caller restricts the next lookup to (the manifest takes "CTE Autorizada" only);
// empty: every status. Bound as a parameter; the lookup clears it when it closes.
inline QString status_consulta_conhecimento;

std::unique_ptr<QDialog> cria_consulta_conhecimento_transporte(QWidget* pai);

}  // namespace zx::transporte

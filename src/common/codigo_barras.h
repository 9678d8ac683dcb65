#pragma once
// The system's own product barcodes, internal EAN-13 codes under the company's prefix, the
// check digit of any typed GTIN, and the label model a label print uses.

#include <QString>

#include <functional>

namespace zx {
namespace db {
class Connection;
}

// The label model chosen for the print (CAD_MODELO_ETIQUETA), read by the label printers.
inline QString modelo_etiqueta;
inline int colunas_etiqueta = 0;
inline QString porta_etiqueta;
inline QString ordem_impressao_etiqueta;

// The product code with its check digit: codes of 11 or 12 characters padded to 12, others
// behind the company's DIGITO_CODIGO_BARRA (with the supplier's code when given); codes
// longer than 12 characters come back unchanged.
QString gera_codigo_barra_com_digito(const QString& produto, const QString& fornecedor,
                                     const QString& digito_codigo_barra);
// The next internal EAN-13 code of the company under its PREFIXO_CODIGO_BARRA_EAN13; past the
// 999th the system's message and the silent abort.
QString gera_codigo_barra_ean13_interno(db::Connection& banco, int empresa);
// True when the length is one a GTIN has (8, 12, 13, 14, 18) and the last digit checks.
bool valida_digito_codigo_barra(const QString& codigo);
// Thirteen digits whose last checks: what scanners read as EAN-13 (labels draw any other text
// in Code 128).
bool codigo_barra_ean13_valido(const QString& codigo);

// Chooses the company's label model: none active gives the system's message and false; one
// is loaded; several open the label-model lookup through `consulta` (which leaves the chosen
// code in `codigo_retorno`), false when none was chosen.
bool seleciona_modelo_etiqueta(db::Connection& banco, int empresa,
                               const std::function<void()>& consulta);

}  // namespace zx

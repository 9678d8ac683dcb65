#pragma once
// Values the text-mode documents take from the database: the text a column shows, amounts set
// right in a fixed width, and the company's heading.

#include <QString>
#include <QStringList>

namespace zx::db {
class Value;
}

namespace zx::printing {

class DocumentoDos;

// The column as a window shows it: blank for NULL, dates dd/mm/yyyy (a time of day only when
// there is one), numbers in their shortest form with a decimal comma and no thousands dots.
QString texto_valor_dos(const db::Value& valor);

// The number through `mascara` (",0.00", ",0.000"), blanks on the left up to `largura`.
QString valor_alinhado_dos(double valor, const QString& mascara, int largura);

// A column of the company in use, trimmed.
QString empresa_dos(const char* coluna);

// The company's heading, positions 1 to 6 of every document: name; address, number and
// district; CEP, city and state; CNPJ; state registration; phone and fax.
QStringList cabecalho_empresa_dos();

// The values from `posicao` on, one after another; answers the position after the last.
int coloca_valores_dos(DocumentoDos& documento, int posicao, const QStringList& valores);

}  // namespace zx::printing

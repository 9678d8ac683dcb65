#pragma once
// Columns a table of the main database gained after installed databases were made.

class QString;

namespace zx {

class MotorAtualizacao;

// Adds each column the base schema gives `tabela` that the database lacks, with its type and
// default. A column the base schema requires is added open: rows already there have no value
// for it, so the step that needs it fills it and then requires it.
void adiciona_colunas_esquema_base(MotorAtualizacao& m, const QString& tabela);

}  // namespace zx

#pragma once
// A field's value as the user reads and types it, in Brazilian formats.

#include "platform/db/statement.h"
#include "platform/db/value.h"

#include <QString>

namespace zx::db {
class Field;
}

namespace zx::ui {

// Display text: numbers through `formato` (a mask as formataNumero takes; without one, the
// shortest form), dates dd/mm/yyyy, timestamps with the time, texts as they are.
QString textoExibicao(const db::Field& campo, const QString& formato = {});
// The text put in front of the user when a value is edited: numbers without thousands dots
// unless `formato` says otherwise.
QString textoEdicao(const db::Field& campo, const QString& formato = {});
// The same for a value of a column of that type.
QString textoValor(const db::Value& valor, db::ColumnInfo::Type tipo, const QString& formato,
                   bool edicao);

// Stores typed text in the current row (the dataset must be in edit or insert): the field's
// on-set-text handler decides when it has one; else numbers and dates are read the Brazilian
// way and an empty text clears the field. A text that does not read gives the user the
// system's message and leaves the field as it was (false).
bool gravaTexto(db::Field& campo, const QString& texto);

}  // namespace zx::ui

#pragma once
// A number shown in a plain edit and read back at save. What the user did not touch stands for
// the stored value, never for the text it was shown as: a stored 1.23456 shown as "1,235" is
// still 1.23456 when the save reads the edit back.

#include <optional>

class QLineEdit;
class QString;

namespace zx::db {
class Field;
}

namespace zx::ui {

// Puts `valor` into `edit` with `casas` decimals (thousands dots when `milhar`) and remembers
// the text as standing for `valor`; an empty value leaves the edit empty.
void mostraNumero(QLineEdit* edit, std::optional<double> valor, int casas, bool milhar = true);
// Whether the edit holds other text than `mostraNumero` put in it (an edit never shown through
// it counts as typed).
bool numeroAlterado(const QLineEdit* edit);
// A typed number rounded half away from zero to `casas` decimals; an empty text reads 0;
// nothing when the text is no number.
std::optional<double> numeroDigitado(const QString& texto, int casas);
// What the edit stands for at save: the value it was shown for while untouched (which may be
// empty), else what was typed at `casas` decimals; `lido` is false when the typed text is no
// number.
struct NumeroEditado {
    bool alterado = false;
    bool lido = true;
    std::optional<double> valor;
};
NumeroEditado numeroEditado(const QLineEdit* edit, int casas);

// A number written into a field's cell (its text handler): not `alterado`, with the stored
// value, when the text still reads as that value (an editor opened and left as it was gives it
// back), so that the field stays as stored; else as `numeroDigitado` reads it. `lido` is false
// for a text that is no number.
NumeroEditado numeroDaCelula(const db::Field& campo, const QString& texto, int casas);

}  // namespace zx::ui

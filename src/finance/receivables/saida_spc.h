#pragma once
// The day titles leave the credit bureau, asked when a payment takes them out.

#include <QDate>

#include <optional>

class QWidget;

namespace zx {

// Asks the exit date in the typed-input prompt; a text that is no date is said and gives none
// (the caller stops before writing anything). The caller's caption is the current one again.
std::optional<QDate> pede_data_saida_spc(QWidget* janela);

}  // namespace zx

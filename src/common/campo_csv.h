#pragma once
// One field of a ";"-separated file, as spreadsheets read it.

#include <string>
#include <string_view>

namespace zx {

// Appends the field's bytes (already in the file's code page) and its ";". A field that would
// split the line or the field (";", a quote, a line break) goes between quotes, its quotes
// doubled; every other field goes as it is.
void acrescenta_campo_csv(std::string& linha, std::string_view campo);

}  // namespace zx

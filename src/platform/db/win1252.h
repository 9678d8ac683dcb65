#pragma once

#include <string>
#include <string_view>

class QString;

namespace zx::db {

// The one converter between the database's WIN1252 bytes and QString. Bytes that WIN1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so any byte
// string survives a round trip.
QString fromWin1252(std::string_view bytes);

// Characters WIN1252 cannot hold become '?'; `unmapped`, when given, receives the first of them
// (a whole code point, 0 when every character fits), so a caller can refuse the value.
std::string toWin1252(const QString& text, char32_t* unmapped = nullptr);

// "U+1F600": how messages name a character the database cannot hold.
std::string codePointName(char32_t c);

}  // namespace zx::db

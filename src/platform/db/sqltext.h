#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zx::db {

struct TranslatedSql {
    std::string sql;                 // with ? in place of each :NAME
    std::vector<std::string> names;  // upper-case name of each ?, in order ("" for a bare ?)
};

// Replaces :NAME parameters outside quotes and comments by positional markers.
TranslatedSql translateParams(std::string_view sql);

// True for statements whose text holds a PSQL body, which must reach the server unparsed.
bool carriesPsqlBody(std::string_view sql);

// SQL text is written in UTF-8; the engine reads it in the attachment's character set. `text`
// becomes those bytes (WIN1252 for WIN1252 and NONE, whose values the layer writes in WIN1252;
// unchanged for UTF8). ASCII text is left alone at the cost of one scan. Throws Error for text
// that is not UTF-8 or holds a character the character set cannot store.
void encodeSqlText(std::string& text, std::string_view charset);
// The reverse, for names the engine hands back (column aliases): attachment bytes to UTF-8.
void decodeSqlText(std::string& text, std::string_view charset);

}  // namespace zx::db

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

}  // namespace zx::db

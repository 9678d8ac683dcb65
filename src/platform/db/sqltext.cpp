#include "platform/db/sqltext.h"

#include <cctype>

namespace zx::db {
namespace {

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Position after the quote, comment or plain character starting at i.
std::size_t skipQuotedOrComment(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
        ++i;
        while (i < s.size()) {
            if (s[i] == c) {
                if (i + 1 < s.size() && s[i + 1] == c) {  // doubled quote inside
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return i;
    }
    if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
        const auto e = s.find('\n', i);
        return e == std::string_view::npos ? s.size() : e;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
        const auto e = s.find("*/", i + 2);
        return e == std::string_view::npos ? s.size() : e + 2;
    }
    return i;
}

std::vector<std::string> leadingWords(std::string_view s, std::size_t count) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size() && words.size() < count) {
        const std::size_t skipped = skipQuotedOrComment(s, i);
        if (skipped != i) {
            if (s[i] == '\'' || s[i] == '"') {
                break;
            }
            i = skipped;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        std::string w;
        while (i < s.size() && isNameChar(s[i])) {
            w.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(s[i]))));
            ++i;
        }
        if (w.empty()) {
            break;
        }
        words.push_back(std::move(w));
    }
    return words;
}

}  // namespace

TranslatedSql translateParams(std::string_view sql) {
    TranslatedSql out;
    out.sql.reserve(sql.size());
    std::size_t i = 0;
    while (i < sql.size()) {
        const std::size_t skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.sql.append(sql.substr(i, skipped - i));
            i = skipped;
            continue;
        }
        if (sql[i] == ':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            std::size_t e = i + 1;
            std::string name;
            while (e < sql.size() && isNameChar(sql[e])) {
                name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(sql[e]))));
                ++e;
            }
            out.names.push_back(std::move(name));
            out.sql.push_back('?');
            i = e;
            continue;
        }
        if (sql[i] == '?') {
            out.names.emplace_back();  // positional, set by index
        }
        out.sql.push_back(sql[i]);
        ++i;
    }
    return out;
}

bool carriesPsqlBody(std::string_view sql) {
    const auto w = leadingWords(sql, 4);
    auto isModule = [](const std::string& x) {
        return x == "PROCEDURE" || x == "TRIGGER" || x == "FUNCTION" || x == "PACKAGE";
    };
    if (w.size() >= 2 && w[0] == "EXECUTE" && w[1] == "BLOCK") {
        return true;
    }
    if (w.size() >= 2 && (w[0] == "CREATE" || w[0] == "ALTER" || w[0] == "RECREATE")) {
        if (isModule(w[1])) {
            return true;
        }
        if (w.size() >= 4 && w[0] == "CREATE" && w[1] == "OR" && w[2] == "ALTER" && isModule(w[3])) {
            return true;
        }
    }
    return false;
}

}  // namespace zx::db

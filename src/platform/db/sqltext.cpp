/*
 * Prepares SQL text for the server without fully parsing it: named parameters become question
 * marks, statements that carry a PSQL body are recognised, and text is converted between UTF-8 and
 * the connection's character set. The scanning functions share one helper that steps over
 * literals, quoted names and comments, so a colon or keyword inside them is not mistaken for code.
 * The encoding functions change the string in place.
 */
#include "platform/db/sqltext.h"

#include "platform/db/error.h"
#include "platform/db/win1252.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <strings.h>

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
    // A result equal to `i` means nothing to skip starts here, which is what both callers test;
    // `i` must lie inside the text. From the first quote of 'it''s' the result is 7, just past the
    // closing one. An unclosed quote or block comment runs to the end of the text.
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

// The entries of `names` line up with the question marks of the result: "a = :id AND b = ?"
// becomes "a = ? AND b = ?" with the names ID and an empty one. A name used twice gets two marks
// and two entries.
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
        // A colon not followed by a letter or underscore is copied as it stands, as in the array
        // slice [1:3].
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

// Four words are enough for the longest form, CREATE OR ALTER TRIGGER. Inside a PSQL body a colon
// marks a variable, which translateParams would turn into a question mark; it does not make this
// check itself, so the caller has to.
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

namespace {

bool isAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

enum class SqlCharset { Win1252, Utf8, Other };

SqlCharset sqlCharset(std::string_view charset) {
    const auto is = [charset](const char* name) {
        // The lengths are compared first, because a string_view need not end in a zero and a mere
        // prefix must not match.
        return charset.size() == std::char_traits<char>::length(name) &&
               strncasecmp(charset.data(), name, charset.size()) == 0;
    };
    // A connection with no character set, or with NONE, is treated as WIN1252.
    if (charset.empty() || is("WIN1252") || is("NONE")) {
        return SqlCharset::Win1252;
    }
    if (is("UTF8") || is("UNICODE_FSS")) {
        return SqlCharset::Utf8;
    }
    return SqlCharset::Other;
}

}  // namespace

void encodeSqlText(std::string& text, std::string_view charset) {
    // ASCII has the same bytes in UTF-8 and WIN1252, so it passes before the character set is
    // looked at; an unsupported set is refused only for text that goes beyond ASCII.
    if (isAscii(text)) {
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // Checked ahead of the character set, so malformed text is refused on a UTF-8 connection too,
    // where valid text goes out unchanged.
    if (utf8.hasError()) {
        throw Error("The SQL text is not valid UTF-8");
    }
    switch (sqlCharset(charset)) {
        case SqlCharset::Utf8:
            return;
        case SqlCharset::Other:
            throw Error("The SQL text holds characters beyond ASCII, which the character set " +
                        std::string(charset) + " of the connection is not read with");
        case SqlCharset::Win1252:
            break;
    }
    // For example é, the bytes C3 A9, becomes the single byte E9. `text` is assigned only at the
    // end, so a character that cannot be mapped throws and leaves it as it was.
    char32_t unmapped = 0;
    std::string encoded = toWin1252(decoded, &unmapped);
    if (unmapped != 0) {
        throw Error("The SQL text holds the character " + codePointName(unmapped) +
                    ", which the database's character set (WIN1252) cannot store");
    }
    text = std::move(encoded);
}

void decodeSqlText(std::string& text, std::string_view charset) {
    // Text in UTF-8 or in a character set not handled here is left as it is.
    if (sqlCharset(charset) == SqlCharset::Win1252 && !isAscii(text)) {
        text = fromWin1252(text).toStdString();
    }
}

}  // namespace zx::db

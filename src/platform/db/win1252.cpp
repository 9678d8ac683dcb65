/*
 * Converts text between WIN1252 bytes and QString, one character at a time. Both directions share
 * one 32-entry table for the bytes 0x80..0x9F; other values up to 0xFF keep their number. Decoding
 * cannot fail, while encoding puts '?' for what does not fit and reports the first such character,
 * which codePointName() can turn into text for a message.
 */
#include "platform/db/win1252.h"

#include <QString>

#include <array>
#include <cstdio>

namespace zx::db {
namespace {

// 0x80..0x9F; zero marks the undefined codes, which map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// 0x20AC sits at index 0 and gives byte 0x80; 0x0081 sits at index 1 and gives 0x81. U+0080 is in
// neither range nor table, so it becomes '?'.
char encodeChar(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return static_cast<char>(u);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

QString fromWin1252(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* d = out.data();
    // The byte must be unsigned: as a signed char, 0x80 would be negative and miss the table.
    for (unsigned char c : bytes) {
        *d++ = QChar(c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : char16_t(c));
    }
    return out;
}

std::string toWin1252(const QString& text, char32_t* unmapped) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    char32_t first = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;  // one character outside the BMP, one replacement
        }
        const char b = code > 0xFFFF ? '?' : encodeChar(static_cast<char16_t>(code));
        // A '?' typed in the text is no loss, hence the look at the code. Zero can mean "none yet"
        // because U+0000 encodes as itself.
        if (b == '?' && code != u'?' && first == 0) {
            first = code;
        }
        out.push_back(b);
    }
    if (unmapped) {
        *unmapped = first;
    }
    return out;
}

std::string codePointName(char32_t c) {
    // "U+", at most eight hex digits and the terminator take 11 bytes.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace zx::db

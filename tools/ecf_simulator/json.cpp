/*
 * Builds, reads and writes JSON values, and converts decimal text and Windows-1252 text on the way
 * in and out of them. Parsing goes through a recursive reader that moves one cursor over the text
 * and fills the value through the same factories and mutators that callers use. A number stays as
 * its literal text from parse to output and is turned into an integer only when a typed getter
 * asks, by way of the decimal helpers. Writing walks the tree and appends to a single string,
 * copying number literals as they are and escaping strings and keys.
 */
#include "json.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zx::ecf_sim {

Json Json::booleano(bool v) {
    Json j;
    j.tipo_ = Tipo::booleano;
    j.booleano_ = v;
    return j;
}

// Kept as decimal text, like a parsed number, so the getters and the writer have one
// representation to handle.
Json Json::inteiro(std::int64_t v) {
    Json j;
    j.tipo_ = Tipo::numero;
    j.texto_ = std::to_string(v);
    return j;
}

Json Json::dinheiro(std::int64_t centavos) {
    Json j;
    j.tipo_ = Tipo::numero;
    j.texto_ = escreve_decimal(centavos, 2);
    return j;
}

Json Json::texto(std::string v) {
    Json j;
    j.tipo_ = Tipo::texto;
    j.texto_ = std::move(v);
    return j;
}

Json Json::lista() {
    Json j;
    j.tipo_ = Tipo::lista;
    return j;
}

Json Json::objeto() {
    Json j;
    j.tipo_ = Tipo::objeto;
    return j;
}

bool Json::como_booleano(bool padrao) const {
    return tipo_ == Tipo::booleano ? booleano_ : padrao;
}

// The literal is scaled by no places, so a fraction rounds: 2.5 gives 3. An exponent such as 1e3
// does not read here and gives the default, unlike in como_centavos.
std::int64_t Json::como_inteiro(std::int64_t padrao) const {
    std::int64_t v = 0;
    if (tipo_ == Tipo::numero && le_decimal(texto_, 0, v)) {
        return v;
    }
    return padrao;
}

std::int64_t Json::como_centavos(std::int64_t padrao) const {
    std::int64_t v = 0;
    if (tipo_ == Tipo::numero) {
        if (le_decimal(texto_, 2, v)) {
            return v;
        }
        // Exponent notation, as other writers may give it.
        char* fim = nullptr;
        // Also reached by a literal with more than 15 integer digits, which le_decimal refuses.
        // For 1.5e2 strtod gives 150.0, stored as 15000 cents.
        double d = std::strtod(texto_.c_str(), &fim);
        if (fim && *fim == '\0') {
            return std::llround(d * 100.0);
        }
    }
    return padrao;
}

// The type must be checked because texto_ also holds number literals; a number gives the default,
// not its digits.
std::string Json::como_texto(const std::string& padrao) const {
    return tipo_ == Tipo::texto ? texto_ : padrao;
}

// A value that is not an object is replaced by an empty one, losing what it held, so a
// default-constructed Json becomes an object on first use. The reference points into a vector:
// adding another member to this object may move the elements and leave it dangling, so don't keep
// it across insertions.
Json& Json::operator[](const std::string& chave) {
    if (tipo_ != Tipo::objeto) {
        *this = objeto();
    }
    for (auto& [k, v] : membros_) {
        if (k == chave) {
            return v;
        }
    }
    membros_.emplace_back(chave, Json());
    return membros_.back().second;
}

// Members are searched in order, one by one. Values of other types have no members, so they give
// null without a type check.
const Json* Json::busca(const std::string& chave) const {
    for (const auto& [k, v] : membros_) {
        if (k == chave) {
            return &v;
        }
    }
    return nullptr;
}

Json* Json::busca(const std::string& chave) {
    for (auto& [k, v] : membros_) {
        if (k == chave) {
            return &v;
        }
    }
    return nullptr;
}

void Json::remove(const std::string& chave) {
    for (auto it = membros_.begin(); it != membros_.end(); ++it) {
        if (it->first == chave) {
            // Erasing invalidates the iterator, so the loop must end here. One match is enough,
            // since operator[] is the only way to add a member and it reuses an existing key.
            membros_.erase(it);
            return;
        }
    }
}

// As with operator[], a value of another type is discarded and becomes a list. The argument is
// taken by value, so it stays valid even if it was copied from inside this value.
void Json::anexa(Json v) {
    if (tipo_ != Tipo::lista) {
        *this = lista();
    }
    itens_.push_back(std::move(v));
}

namespace {

// Appends the quoted form of t. Only control bytes, the quote and the backslash are escaped; bytes
// from 0x80 up pass unchanged, so the text should already be UTF-8 for the output to be valid
// JSON.
void escreve_texto_json(std::string& s, const std::string& t) {
    s += '"';
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Unsigned, because with a signed char the bytes from 0x80 up would compare below 0x20 and
        // be escaped as control characters.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        // Plain runs go in whole: the state is written on every call.
        s.append(t, inicio, i - inicio);
        // The next run starts after the escaped byte. For a"b, the run a is appended, then the
        // escape, and the final append adds b.
        inicio = i + 1;
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            }
        }
    }
    s.append(t, inicio, std::string::npos);
    s += '"';
}

// Recursive-descent reader. Each method returns false on malformed text, with no way to resume,
// and p_ is left just after whatever was consumed. It keeps a reference to the text, which must
// outlive it.
class Leitor {
public:
    explicit Leitor(const std::string& t) : t_(t) {}

    bool documento(Json& saida) {
        espacos();
        if (!valor(saida, 0)) {
            return false;
        }
        espacos();
        // Anything but blanks after the value makes the whole text malformed.
        return p_ == t_.size();
    }

private:
    void espacos() {
        while (p_ < t_.size() &&
               (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) {
            ++p_;
        }
    }

    bool literal(const char* l) {
        std::size_t n = std::char_traits<char>::length(l);
        if (t_.compare(p_, n, l) != 0) {
            return false;
        }
        p_ += n;
        return true;
    }

    // Expects the cursor on the first character of the value, since callers skip blanks
    // beforehand. The depth limit bounds the recursion: the outermost value is at depth 0 and one
    // at depth 65 is refused. On failure saida may hold a partly built value, which Json::le
    // clears.
    bool valor(Json& saida, int profundidade) {
        if (profundidade > 64 || p_ >= t_.size()) {
            return false;
        }
        char c = t_[p_];
        if (c == '{') {
            ++p_;
            saida = Json::objeto();
            espacos();
            // The empty object is handled before the loop because the loop demands a key. For the
            // same reason a comma just before the closing brace is refused.
            if (p_ < t_.size() && t_[p_] == '}') {
                ++p_;
                return true;
            }
            for (;;) {
                espacos();
                std::string chave;
                if (!texto(chave)) {
                    return false;
                }
                espacos();
                if (p_ >= t_.size() || t_[p_] != ':') {
                    return false;
                }
                ++p_;
                espacos();
                Json v;
                if (!valor(v, profundidade + 1)) {
                    return false;
                }
                // A repeated key overwrites the earlier value but keeps its first position, so the
                // last one wins.
                saida[chave] = std::move(v);
                espacos();
                if (p_ < t_.size() && t_[p_] == ',') {
                    ++p_;
                    continue;
                }
                if (p_ < t_.size() && t_[p_] == '}') {
                    ++p_;
                    return true;
                }
                return false;
            }
        }
        if (c == '[') {
            ++p_;
            saida = Json::lista();
            espacos();
            // Same arrangement as for objects: after a comma the loop needs a value, so [1,]
            // fails.
            if (p_ < t_.size() && t_[p_] == ']') {
                ++p_;
                return true;
            }
            for (;;) {
                espacos();
                Json v;
                if (!valor(v, profundidade + 1)) {
                    return false;
                }
                saida.anexa(std::move(v));
                espacos();
                if (p_ < t_.size() && t_[p_] == ',') {
                    ++p_;
                    continue;
                }
                if (p_ < t_.size() && t_[p_] == ']') {
                    ++p_;
                    return true;
                }
                return false;
            }
        }
        if (c == '"') {
            std::string s;
            if (!texto(s)) {
                return false;
            }
            saida = Json::texto(std::move(s));
            return true;
        }
        if (literal("true")) {
            saida = Json::booleano(true);
            return true;
        }
        if (literal("false")) {
            saida = Json::booleano(false);
            return true;
        }
        if (literal("null")) {
            saida = Json();
            return true;
        }
        // Collects every character a number may contain, then lets strtod judge the form: 1-2 is
        // collected whole but refused, as strtod stops at the second sign. The double is dropped
        // and the literal kept.
        std::size_t inicio = p_;
        while (p_ < t_.size() &&
               (std::isdigit(static_cast<unsigned char>(t_[p_])) || t_[p_] == '-' ||
                t_[p_] == '+' || t_[p_] == '.' || t_[p_] == 'e' || t_[p_] == 'E')) {
            ++p_;
        }
        if (p_ == inicio) {
            return false;
        }
        std::string numero = t_.substr(inicio, p_ - inicio);
        char* fim = nullptr;
        std::strtod(numero.c_str(), &fim);
        if (!fim || *fim != '\0') {
            return false;
        }
        saida = Json::numero_texto(std::move(numero));
        return true;
    }

    // Picks the sequence length by code point. U+00E9 becomes C3 A9: the top bits go under the C0
    // marker, the low six under 80.
    static void anexa_utf8(std::string& s, unsigned long cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool hex4(unsigned long& cp) {
        if (p_ + 4 > t_.size()) {
            return false;
        }
        char* fim = nullptr;
        std::string h = t_.substr(p_, 4);
        cp = std::strtoul(h.c_str(), &fim, 16);
        if (!fim || *fim != '\0') {
            return false;
        }
        p_ += 4;
        return true;
    }

    bool texto(std::string& s) {
        if (p_ >= t_.size() || t_[p_] != '"') {
            return false;
        }
        ++p_;
        while (p_ < t_.size()) {
            char c = t_[p_++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                s += c;
                continue;
            }
            if (p_ >= t_.size()) {
                return false;
            }
            char e = t_[p_++];
            switch (e) {
                case '"':
                    s += '"';
                    break;
                case '\\':
                    s += '\\';
                    break;
                case '/':
                    s += '/';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'u': {
                    unsigned long cp = 0;
                    if (!hex4(cp)) {
                        return false;
                    }
                    if (cp >= 0xD800 && cp < 0xDC00 && t_.compare(p_, 2, "\\u") == 0) {
                        p_ += 2;
                        unsigned long baixo = 0;
                        if (!hex4(baixo)) {
                            return false;
                        }
                        // A surrogate pair carries ten bits in each half above 0x10000: D83D
                        // followed by DE00 gives 1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
                    }
                    anexa_utf8(s, cp);
                    break;
                }
                default:
                    return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    const std::string& t_;
    std::size_t p_ = 0;
};

}  // namespace

// The literal is not checked here and is later written without quotes, so the caller must pass a
// valid number. The reader does so after its strtod test.
Json Json::numero_texto(std::string literal) {
    Json j;
    j.tipo_ = Tipo::numero;
    j.texto_ = std::move(literal);
    return j;
}

bool Json::le(const std::string& texto, Json& saida) {
    Leitor l(texto);
    if (!l.documento(saida)) {
        saida = Json();
        return false;
    }
    return true;
}

std::string Json::escreve() const {
    std::string s;
    s.reserve(4096);
    escreve_em(s);
    return s;
}

// Recurses into children with the same string, so nested values are appended in place without
// temporaries.
void Json::escreve_em(std::string& s) const {
    switch (tipo_) {
        case Tipo::nulo:
            s += "null";
            break;
        case Tipo::booleano:
            s += booleano_ ? "true" : "false";
            break;
        case Tipo::numero:
            s += texto_;
            break;
        case Tipo::texto:
            escreve_texto_json(s, texto_);
            break;
        case Tipo::lista: {
            s += '[';
            bool primeiro = true;
            for (const auto& v : itens_) {
                if (!primeiro) {
                    s += ", ";
                }
                primeiro = false;
                v.escreve_em(s);
            }
            s += ']';
            break;
        }
        case Tipo::objeto: {
            s += '{';
            bool primeiro = true;
            for (const auto& [k, v] : membros_) {
                if (!primeiro) {
                    s += ", ";
                }
                primeiro = false;
                escreve_texto_json(s, k);
                s += ": ";
                v.escreve_em(s);
            }
            s += '}';
            break;
        }
    }
}

// saida is set only on success. Blanks are trimmed at both ends, but one after the sign or between
// digits makes the text unreadable.
bool le_decimal(const std::string& texto, int casas, std::int64_t& saida) {
    std::size_t i = 0;
    std::size_t fim = texto.size();
    while (i < fim && texto[i] == ' ') {
        ++i;
    }
    while (fim > i && texto[fim - 1] == ' ') {
        --fim;
    }
    bool negativo = false;
    if (i < fim && (texto[i] == '-' || texto[i] == '+')) {
        negativo = texto[i] == '-';
        ++i;
    }
    // The last separator decides: 1.234,56 splits into 1234 and 56, while 1.234 is read as 1 and
    // 234, not as a thousand.
    std::size_t separador = std::string::npos;
    for (std::size_t k = i; k < fim; ++k) {
        if (texto[k] == ',' || texto[k] == '.') {
            separador = k;
        }
    }
    std::string inteira;
    std::string decimais;
    for (std::size_t k = i; k < fim; ++k) {
        char c = texto[k];
        if (c >= '0' && c <= '9') {
            (separador != std::string::npos && k > separador ? decimais : inteira) += c;
        } else if ((c == ',' || c == '.') && k <= separador) {
            continue;
        } else {
            return false;
        }
    }
    if (inteira.empty() && decimais.empty()) {
        return false;
    }
    // Fifteen digits plus up to three decimal places stay within 18 digits, which fit in 64 bits.
    // Leading zeros count towards the limit.
    if (inteira.size() > 15) {
        return false;
    }
    std::int64_t v = 0;
    for (char c : inteira) {
        v = v * 10 + (c - '0');
    }
    // Missing decimals are filled with zeros: 12.5 with two places gives 1250.
    for (int k = 0; k < casas; ++k) {
        v = v * 10 + (static_cast<std::size_t>(k) < decimais.size() ? decimais[k] - '0' : 0);
    }
    // Half away from zero on the first digit dropped.
    if (decimais.size() > static_cast<std::size_t>(casas) && decimais[casas] >= '5') {
        ++v;
    }
    // The sign goes on after rounding, so both signs round alike: with two places 2.345 gives 235
    // and -2.345 gives -235.
    saida = negativo ? -v : v;
    return true;
}

// Adding 1 before negating keeps the most negative 64-bit value from overflowing.
std::string escreve_decimal(std::int64_t valor, int casas) {
    bool negativo = valor < 0;
    std::uint64_t v =
        negativo ? static_cast<std::uint64_t>(-(valor + 1)) + 1 : static_cast<std::uint64_t>(valor);
    std::string digitos = std::to_string(v);
    if (casas > 0) {
        // Pads until at least one digit stands before the point: 5 with two places becomes 005,
        // then 0.05.
        while (digitos.size() <= static_cast<std::size_t>(casas)) {
            digitos.insert(digitos.begin(), '0');
        }
        digitos.insert(digitos.end() - casas, '.');
    }
    return negativo ? "-" + digitos : digitos;
}

namespace {

// 0x80..0x9F of Windows-1252 (0 where the code page leaves the byte undefined).
constexpr unsigned short kWin1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Stops at three-byte sequences, which is enough because its callers pass nothing above U+FFFD.
void anexa_utf8_cp(std::string& s, unsigned long cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string win1252_para_utf8(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (unsigned char c : s) {
        if (c >= 0x80 && c < 0xA0) {
            unsigned short cp = kWin1252Alto[c - 0x80];
            // Bytes without a meaning in the code page become the replacement character, so they
            // don't survive a round trip: the way back gives a question mark.
            anexa_utf8_cp(r, cp ? cp : 0xFFFD);
        } else {
            anexa_utf8_cp(r, c);
        }
    }
    return r;
}

std::string utf8_para_win1252(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned long cp = c;
        std::size_t n = 1;
        // A lead byte without enough bytes left for its sequence falls through every branch and is
        // taken as a code point of its own, so the indexing never passes the end.
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 0x07UL) << 18) | ((s[i + 1] & 0x3FUL) << 12) | ((s[i + 2] & 0x3FUL) << 6) |
                 (s[i + 3] & 0x3FUL);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0FUL) << 12) | ((s[i + 1] & 0x3FUL) << 6) | (s[i + 2] & 0x3FUL);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1FUL) << 6) | (s[i + 1] & 0x3FUL);
            n = 2;
        }
        i += n;
        // ASCII and U+00A0 to U+00FF have the same number in Windows-1252, so they need no table.
        if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
            r += static_cast<char>(cp);
            continue;
        }
        char b = '?';
        for (int k = 0; k < 32; ++k) {
            // The table's zero entries can't match, since cp is at least 0x80 here. U+20AC is
            // found at k = 0 and gives byte 0x80; a character not in the table leaves one question
            // mark, however many bytes it took.
            if (kWin1252Alto[k] == cp) {
                b = static_cast<char>(0x80 + k);
            }
        }
        r += b;
    }
    return r;
}

}  // namespace zx::ecf_sim

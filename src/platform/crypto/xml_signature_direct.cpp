// Enveloped signature in one pass over the text, for plain documents. The text is read once
// into a flat list of events (plain::Document, which the verifier reads too); from it come the
// inclusive canonical form (C14N 1.0, no comments) of the signed element and the document
// written back exactly as libxml2 writes it, so the bytes are those of the xmlsec1 signer.
// Anything outside the plain shape gives nothing.
#include <libxml/uri.h>

#if defined(__linux__)
#include <sched.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_plain_document.h"
#include "platform/crypto/xml_signature.h"

namespace zx::crypto {

namespace {

constexpr std::string_view kDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
// libxml2 refuses deeper documents by default; they go the general way.
constexpr size_t kMaxDepth = 200;
// A shop's whole stock report runs to tens of MiB; offsets stay far inside 32 bits.
constexpr size_t kMaxSize = 64u << 20;
constexpr size_t kMaxName = 1000;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Character classes, looked up per byte.
enum : uint8_t { kNameStart = 1, kNameChar = 2, kPlain = 4 };

constexpr std::array<uint8_t, 256> makeClasses() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool name = letter || (c >= '0' && c <= '9') || c == '-' || c == '.';
        // Printable ASCII that needs no look in any kind of character data.
        bool plain = c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>';
        t[c] = static_cast<uint8_t>((letter ? kNameStart : 0) | (name ? kNameChar : 0) |
                                    (plain ? kPlain : 0));
    }
    return t;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

bool isNameStart(char c) {
    return kClasses[static_cast<unsigned char>(c)] & kNameStart;
}
bool isNameChar(char c) {
    return kClasses[static_cast<unsigned char>(c)] & kNameChar;
}
// First byte at or after `p` that is not kPlain: '<', '>', '&', a control or UTF-8. Sixteen
// bytes at a time where SSE2 is there (every x86-64), through the table elsewhere and on the
// last bytes; inlined where called, with the constants out of the tag loop.
[[gnu::always_inline]] inline const char* plainEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20), two = _mm_set1_epi8(2), gt = _mm_set1_epi8('>'),
                  amp = _mm_set1_epi8('&');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed: the bytes from 0x80 on are below the blank too. '<' | 2 is '>'.
        const __m128i stop = _mm_or_si128(
            _mm_cmplt_epi8(v, space),
            _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(v, two), gt), _mm_cmpeq_epi8(v, amp)));
        if (const int m = _mm_movemask_epi8(stop))
            return p + std::countr_zero(static_cast<unsigned>(m));
    }
#endif
    while (p < end && (kClasses[static_cast<unsigned char>(*p)] & kPlain))
        ++p;
    return p;
}

// First byte after the name starting at `p`, in a text whose last byte but blanks is '>': the
// loop stops there at the latest. Names are short and come back item after item: the loop's
// branches are foreseen, and it runs faster than sixteen-byte classes that wait on each other.
[[gnu::always_inline]] inline const char* nameEnd(const char* p) {
    while (isNameChar(*p))
        ++p;
    return p;
}

// Whether the `name.size()` bytes at `p` are `name`; `name` lies before `p` in the same text,
// which ends at `end`.
[[gnu::always_inline]] inline bool sameName(const char* p, std::string_view name, const char* end) {
#if defined(__SSE2__)
    if (name.size() <= 16 && end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data()));
        const unsigned want = (1u << name.size()) - 1;
        return (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, w))) & want) == want;
    }
#endif
    return std::memcmp(p, name.data(), name.size()) == 0;
}

bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Replacement of each byte that an escaping writes differently (nullptr: the byte itself).
using EscapeTable = std::array<const char*, 256>;

constexpr EscapeTable makeTable(std::initializer_list<std::pair<char, const char*>> entries) {
    EscapeTable t{};
    for (const auto& [c, s] : entries)
        t[static_cast<unsigned char>(c)] = s;
    return t;
}

// libxml2's writer, text and attribute values.
constexpr EscapeTable kSaveText =
    makeTable({{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'\r', "&#13;"}});
constexpr EscapeTable kSaveAttribute = makeTable({{'<', "&lt;"},
                                                  {'>', "&gt;"},
                                                  {'&', "&amp;"},
                                                  {'"', "&quot;"},
                                                  {'\n', "&#10;"},
                                                  {'\r', "&#13;"},
                                                  {'\t', "&#9;"}});
// Canonical XML.
constexpr EscapeTable kC14NText =
    makeTable({{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'\r', "&#xD;"}});
constexpr EscapeTable kC14NAttribute = makeTable({{'<', "&lt;"},
                                                  {'&', "&amp;"},
                                                  {'"', "&quot;"},
                                                  {'\n', "&#xA;"},
                                                  {'\r', "&#xD;"},
                                                  {'\t', "&#x9;"}});

// Text built piece by piece into a buffer grown by doubling: no library call per piece.
class Buffer {
public:
    explicit Buffer(size_t capacity) { text_.resize(capacity); }
    Buffer& operator+=(char c) {
        room(1);
        text_[size_++] = c;
        return *this;
    }
    Buffer& operator+=(std::string_view s) {
        append(s.data(), s.size());
        return *this;
    }
    void append(const char* s, size_t n) {
        room(n);
        std::memcpy(text_.data() + size_, s, n);
        size_ += n;
    }
    std::string take() {
        text_.resize(size_);
        return std::move(text_);
    }

private:
    void room(size_t n) {
        if (size_ + n > text_.size())
            text_.resize(std::max(2 * text_.size(), size_ + n));
    }
    std::string text_;
    size_t size_ = 0;
};

void appendEscaped(Buffer& out, std::string_view s, const EscapeTable& table) {
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (const char* r = table[static_cast<unsigned char>(s[i])]) {
            out.append(s.data() + run, i - run);
            out += r;
            run = i + 1;
        }
    }
    out.append(s.data() + run, s.size() - run);
}

}  // namespace

namespace plain {

bool Document::read() {
    if (xml_.size() > kMaxSize || !readProlog())
        return false;
    // Fiscal documents hold about one event per 10 bytes: room enough without counting tags.
    events_.reserve(xml_.size() / 8 + 8);
    attributes_.reserve(16);
    return readRoot();
}

bool Document::skipSpaces() {
    size_t from = pos_;
    while (pos_ < xml_.size() && isSpace(xml_[pos_]))
        ++pos_;
    return pos_ > from;
}
bool Document::expect(std::string_view s) {
    if (xml_.substr(pos_, s.size()) != s)
        return false;
    pos_ += s.size();
    return true;
}
// Names without prefixes, in ASCII; anything else is left to the general signer.
bool Document::readName(std::string_view& name) {
    const size_t from = pos_;
    if (!isNameStart(at(pos_)))
        return false;
    // Every tag's name passes here: read through a pointer, without a bounds check per byte
    // beyond the end's.
    const char* p = xml_.data() + pos_;
    const char* const end = xml_.data() + xml_.size();
    while (p < end && isNameChar(*p))
        ++p;
    pos_ = static_cast<size_t>(p - xml_.data());
    unsigned char next = static_cast<unsigned char>(at(pos_));
    if (next == ':' || next >= 0x80 || pos_ - from > kMaxName)
        return false;
    name = std::string_view(xml_.data() + from, pos_ - from);
    return true;
}

// Optional XML declaration, version 1.0, in UTF-8, then blanks up to the root element.
bool Document::readProlog() {
    if (xml_.substr(0, 5) == "<?xml" && isSpace(at(5))) {
        pos_ = 5;
        std::string_view name, value;
        if (!readPseudoAttribute(name, value) || name != "version" || value != "1.0")
            return false;
        size_t before = pos_;
        if (readPseudoAttribute(name, value) && name == "encoding") {
            if (value.size() != 5 || (value[0] | 0x20) != 'u' || (value[1] | 0x20) != 't' ||
                (value[2] | 0x20) != 'f' || value.substr(3) != "-8")
                return false;
            declaredEncoding_ = true;
            before = pos_;
        } else {
            pos_ = before;
        }
        if (readPseudoAttribute(name, value)) {
            if (name != "standalone" || (value != "yes" && value != "no"))
                return false;
        } else {
            pos_ = before;
        }
        skipSpaces();
        if (!expect("?>"))
            return false;
    }
    skipSpaces();
    rootStart_ = pos_;
    return at(pos_) == '<' && isNameStart(at(pos_ + 1));
}
bool Document::readPseudoAttribute(std::string_view& name, std::string_view& value) {
    if (!skipSpaces())
        return false;
    size_t from = pos_;
    while (at(pos_) >= 'a' && at(pos_) <= 'z')
        ++pos_;
    name = xml_.substr(from, pos_ - from);
    size_t close;
    if (!readEquals(close))
        return false;
    value = xml_.substr(pos_, close - pos_);
    pos_ = close + 1;
    return true;
}

// After an attribute's name: blanks, '=', blanks and the opening quote; `close` is where the
// value's closing quote is.
bool Document::readEquals(size_t& close) {
    skipSpaces();
    if (!expect("="))
        return false;
    skipSpaces();
    char quote = at(pos_);
    if (quote != '"' && quote != '\'')
        return false;
    close = xml_.find(quote, ++pos_);
    return close != std::string_view::npos;
}

bool Document::readRoot() {
    std::vector<uint32_t> open;
    do {
        if (pos_ >= xml_.size())
            return false;
        bool ok;
        if (xml_[pos_] != '<')
            ok = readCharacters(Mode::Text, xml_.find('<', pos_));
        else if (at(pos_ + 1) == '/')
            ok = readEndTag(open);
        else if (at(pos_ + 1) == '!')
            ok = expect("<![CDATA[") && readCharacters(Mode::CData, xml_.find("]]>", pos_));
        else
            ok = readStartTag(open);
        if (!ok)
            return false;
    } while (!open.empty());
    rootEnd_ = pos_;
    skipSpaces();
    return pos_ == xml_.size();
}

bool Document::readStartTag(std::vector<uint32_t>& open) {
    Event e(Kind::Start);
    e.from = static_cast<uint32_t>(pos_++);
    if (open.size() >= kMaxDepth || !readName(e.name))
        return false;
    e.parent = open.empty() ? -1 : static_cast<int32_t>(open.back());
    e.firstAttribute = static_cast<uint32_t>(attributes_.size());
    bool closed = false, saved = true, ordered = true;
    for (;;) {
        size_t blanks = pos_;
        bool space = skipSpaces();
        if (at(pos_) == '>') {
            ++pos_;
            saved = saved && !space;
            break;
        }
        if (at(pos_) == '/') {
            if (!expect("/>"))
                return false;
            closed = true;
            break;
        }
        Attribute a;
        size_t close;
        if (!space || !readName(a.name))
            return false;
        if (!readEquals(close) || !decode(Mode::Attribute, close, a.value))
            return false;
        saved = saved && pos_ == blanks + a.name.size() + 3 && xml_[blanks] == ' ' &&
                xml_[pos_ - 1] == '"' && !a.value.decoded &&
                !std::memchr(xml_.data() + pos_, '>', close - pos_);
        pos_ = close + 1;
        if (a.name == "xmlns") {
            if (e.declaresNamespace || !plainNamespace(view(a.value)))
                return false;
            saved = saved && attributes_.size() == e.firstAttribute;
            e.declaresNamespace = true;
            e.text = a.value;
            continue;
        }
        for (size_t i = e.firstAttribute; i < attributes_.size(); ++i)
            if (attributes_[i].name == a.name)
                return false;
        ordered =
            ordered && (attributes_.size() == e.firstAttribute || attributes_.back().name < a.name);
        attributes_.push_back(a);
    }
    e.to = static_cast<uint32_t>(pos_);
    e.savedForm = saved;
    e.canonicalForm = saved && ordered && !e.declaresNamespace;
    e.attributeCount = static_cast<uint32_t>(attributes_.size()) - e.firstAttribute;
    auto index = static_cast<int32_t>(events_.size());
    e.namespaceOwner = e.declaresNamespace ? index
                       : e.parent < 0      ? -1
                                           : events_[e.parent].namespaceOwner;
    events_.push_back(e);
    if (closed)
        return close(index, e.name);
    open.push_back(static_cast<uint32_t>(index));
    return true;
}

bool Document::readEndTag(std::vector<uint32_t>& open) {
    size_t from = pos_;
    pos_ += 2;
    if (open.empty())
        return false;
    // Mostly the open element's name and '>': no need to read the name again.
    std::string_view name = events_[open.back()].name;
    if (xml_.substr(pos_, name.size()) == name && at(pos_ + name.size()) == '>') {
        pos_ += name.size() + 1;
    } else {
        std::string_view read;
        if (!readName(read))
            return false;
        if (skipSpaces())
            plainContent_ = false;
        if (!expect(">") || read != name)
            return false;
    }
    int32_t start = static_cast<int32_t>(open.back());
    open.pop_back();
    if (!close(start, name))
        return false;
    events_.back().from = static_cast<uint32_t>(from);
    events_.back().to = static_cast<uint32_t>(pos_);
    return true;
}

bool Document::close(int32_t start, std::string_view name) {
    // An empty element is written "<a/>" back, "<a></a>" canonically.
    if (events_.size() == static_cast<size_t>(start) + 1)
        plainContent_ = false;
    events_[start].end = static_cast<uint32_t>(events_.size());
    Event e(Kind::End);
    e.name = name;
    e.from = e.to = static_cast<uint32_t>(pos_);
    events_.push_back(e);
    return true;
}

// Text up to `end` (a '<', or the "]]>" closing a CDATA section).
bool Document::readCharacters(Mode mode, size_t end) {
    // Empty CDATA sections become no node or an empty one depending on the parser.
    if (end == std::string_view::npos || end == pos_)
        return false;
    // libxml2 joins neighbouring CDATA sections into one.
    if (mode == Mode::CData && events_.back().kind == Kind::CData)
        return false;
    Event e(mode == Mode::CData ? Kind::CData : Kind::Text);
    if (mode == Mode::CData)
        plainContent_ = false;
    if (!decode(mode, end, e.text))
        return false;
    events_.push_back(e);
    pos_ = mode == Mode::CData ? end + 3 : end;
    return true;
}

// Length of the valid UTF-8 character at `i` that is an XML character, else 0.
size_t Document::utf8Length(size_t i, size_t end) const {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(xml_[k]); };
    unsigned char c = byte(i);
    size_t n = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > end)
        return 0;
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    bool shortest = n == 2 || (n == 3 && cp >= 0x800) || (n == 4 && cp >= 0x10000);
    return shortest && isXmlChar(cp) ? n : 0;
}

// Length of the character or entity reference at `i` (a '&'), with its character.
size_t Document::reference(size_t i, size_t end, uint32_t& c) const {
    size_t semi = xml_.find(';', i);
    if (semi == std::string_view::npos || semi >= end || semi - i > 12)
        return 0;
    std::string_view name = xml_.substr(i + 1, semi - i - 1);
    c = 0;
    if (name == "lt") {
        c = '<';
    } else if (name == "gt") {
        c = '>';
    } else if (name == "amp") {
        c = '&';
    } else if (name == "quot") {
        c = '"';
    } else if (name == "apos") {
        c = '\'';
    } else if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        for (char d : digits) {
            int v = d >= '0' && d <= '9'                            ? d - '0'
                    : hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f' ? (d | 0x20) - 'a' + 10
                                                                    : -1;
            if (v < 0)
                return 0;
            c = c * (hex ? 16 : 10) + static_cast<uint32_t>(v);
            if (c > 0x10FFFF)
                return 0;
        }
    }
    return isXmlChar(c) ? semi - i + 1 : 0;
}

// Checks the characters from pos_ to `end` and gives their value after the parser's
// line-end and attribute normalization and with references replaced.
bool Document::decode(Mode mode, size_t end, Piece& out) {
    bool plain = true;
    for (size_t i = pos_; i < end;) {
        auto c = static_cast<unsigned char>(xml_[i]);
        if (kClasses[c] & kPlain) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            size_t n = utf8Length(i, end);
            // libxml2 writes these as references in attributes of undeclared encoding.
            if (n == 0 || (mode == Mode::Attribute && !declaredEncoding_))
                return false;
            i += n;
            continue;
        }
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return false;
            plain = plain && c != '\r' && mode != Mode::Attribute;
        } else if (c == '&' && mode != Mode::CData) {
            plain = false;
        } else if (c == '<' && mode == Mode::Attribute) {
            return false;
        } else if (c == '>' && mode == Mode::Text) {
            if (i >= pos_ + 2 && xml_[i - 1] == ']' && xml_[i - 2] == ']')
                return false;
            plainContent_ = false;  // both writers give "&gt;"
        }
        ++i;
    }
    if (plain) {
        out = Piece{static_cast<uint32_t>(pos_), static_cast<uint32_t>(end - pos_), false};
        return true;
    }
    size_t from = decoded_.size();
    for (size_t i = pos_; i < end;) {
        char c = xml_[i];
        if (c == '&' && mode != Mode::CData) {
            uint32_t value = 0;
            size_t n = reference(i, end, value);
            if (n == 0 || (value >= 0x80 && mode == Mode::Attribute && !declaredEncoding_))
                return false;
            std::string_view r = xml_.substr(i, n);
            if (mode == Mode::Text && r != "&lt;" && r != "&gt;" && r != "&amp;")
                plainContent_ = false;
            appendUtf8(decoded_, value);
            i += n;
        } else if (c == '\r') {
            plainContent_ = false;
            i += at(i + 1) == '\n' && i + 1 < end ? 2 : 1;
            decoded_ += mode == Mode::Attribute ? ' ' : '\n';
        } else {
            decoded_ += mode == Mode::Attribute && (c == '\t' || c == '\n') ? ' ' : c;
            ++i;
        }
    }
    out = Piece{static_cast<uint32_t>(from), static_cast<uint32_t>(decoded_.size() - from), true};
    return true;
}

namespace {

void canonicalTag(Buffer& out, const Document& doc, std::string_view name, bool declare,
                  std::string_view ns, std::span<const Attribute> attributes,
                  std::vector<const Attribute*>& sorted);

// The signed element's canonical form is its start tag as the canonical form writes it, then
// its content as it stands: a reading that is asked for its digest feeds it the tag when it
// meets it and the content a little behind the reading, while it is in the first cache.
std::string canonicalStartTag(const Document& doc, const Written& out,
                              std::span<const Attribute> attributes) {
    Buffer tag(256);
    std::vector<const Attribute*> sorted;
    canonicalTag(tag, doc, out.name, !out.ns.empty(), out.ns, attributes, sorted);
    return tag.take();
}

// No digest: the check alone.
struct NoDigest {
    static constexpr bool kWanted = false;
    void begin(const Document&, Written&, std::span<const Attribute>, const char*) {}
    void at(const char*) {}
    void finish(const char*, Written&) {}
};

// The library's SHA-1, fed whole blocks as the reading passes them.
struct LibraryDigest {
    static constexpr bool kWanted = true;
    void begin(const Document& doc, Written& out, std::span<const Attribute> attributes,
               const char* content) {
        const std::string tag = canonicalStartTag(doc, out, attributes);
        sha.update(tag);
        hashed = content;
        // The first update of the content fills the tag's last block.
        shift = tag.size() % 64;
        feedAt = address(hashed) + (64 - shift);
    }
    [[gnu::always_inline]] void at(const char* p) {
        if (address(p) >= feedAt) [[unlikely]] {
            const size_t n = (static_cast<size_t>(p - hashed) + shift) / 64 * 64 - shift;
            sha.update(hashed, n);
            hashed += n;
            shift = 0;
            feedAt = address(hashed) + 64;
        }
    }
    void finish(const char* elementEnd, Written& out) {
        sha.update(hashed, static_cast<size_t>(elementEnd - hashed));
        feedAt = kNever;
        out.digest = sha.final();
    }
    Sha1Stream sha;
    const char* hashed = nullptr;
    static uintptr_t address(const char* p) { return reinterpret_cast<uintptr_t>(p); }
    static constexpr uintptr_t kNever = ~uintptr_t(0);
    uintptr_t feedAt = kNever;  // where the next whole block is behind the reading
    size_t shift = 0;
};

}  // namespace

// The declaration and the blanks before the root, in the form written: the root's '<', or
// nullptr.
const char* Document::startWritten() {
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (xml_.size() > kMaxSize)
        return nullptr;
    pos_ = 0;
    attributes_.clear();
    if (xml_.starts_with("<?")) {
        if (!xml_.starts_with(kDeclaration))
            return nullptr;
        pos_ = kDeclaration.size();
        declaredEncoding_ = true;
    }
    skipSpaces();
    rootStart_ = pos_;
    // Every document taken ends in '>' and blanks; known at once, it bounds the loops over
    // names and what follows a '<'.
    const size_t last = xml_.find_last_not_of(" \t\n\r");
    if (last == std::string_view::npos || xml_[last] != '>')
        return nullptr;
    return xml_.data() + pos_;
}

template <class Digest>
bool Document::readWrittenWith(std::string_view parent, std::string_view element, Written& out,
                               Digest& digest) {
    // Read through a pointer held in a register, every step inlined: a large invoice has a
    // tag every ten bytes or so.
    const char* p = startWritten();
    if (!p)
        return false;
    const char* const begin = xml_.data();
    const char* const end = begin + xml_.size();
    std::array<std::string_view, kMaxDepth> open;
    size_t depth = 0;
    const char* opened = nullptr;  // just after the last start tag
    bool seen = false;
    for (;;) {
        if constexpr (Digest::kWanted)
            digest.at(p);
        if (p == end)
            return false;
        if (*p != '<') {
            if (depth == 0)
                return false;
            // Most texts are plain bytes up to the next tag.
            p = plainEnd(p, end);
            if (p == end || *p != '<') {
                if (!(p = readWrittenText(p)))
                    return false;
            }
        }
        if (p[1] == '/') {
            if (depth == 0 || p == opened)
                return false;
            const char* const from = p;
            std::string_view name = open[depth - 1];
            if (static_cast<size_t>(end - p) < name.size() + 3 || !sameName(p + 2, name, end) ||
                p[2 + name.size()] != '>')
                return false;
            p += name.size() + 3;
            if (--depth <= 1) {
                if (depth == 0) {
                    out.parentEnd = static_cast<uint32_t>(from - begin);
                    break;
                }
                if (out.elementEnd == 0 && out.tagTo != 0) {
                    out.elementEnd = static_cast<uint32_t>(p - begin);
                    if constexpr (Digest::kWanted)
                        digest.finish(p, out);
                }
            }
            continue;
        }
        ++p;
        if (depth >= kMaxDepth || p == end || !isNameStart(*p))
            return false;
        const char* q = nameEnd(p);
        if (q == end || static_cast<size_t>(q - p) > kMaxName)
            return false;
        const std::string_view name(p, static_cast<size_t>(q - p));
        p = q;
        const bool root = depth == 0;
        bool target = false;
        if (depth <= 1) {
            target = !root && !seen && name == element;
            if ((root && name != parent) || (!root && name == "Signature"))
                return false;
        }
        if (*p == ' ' && !(p = readWrittenAttributes(p, root, target, out)))
            return false;
        if (*p != '>')
            return false;
        opened = ++p;
        open[depth++] = name;
        if (target) {
            seen = true;
            out.name = name;
            out.tagTo = static_cast<uint32_t>(p - begin);
            if constexpr (Digest::kWanted)
                digest.begin(*this, out, attributes_, p);
        }
    }
    pos_ = static_cast<size_t>(p - begin);
    rootEnd_ = pos_;
    skipSpaces();
    return seen && out.elementEnd != 0 && pos_ == xml_.size();
}

bool Document::readWritten(std::string_view parent, std::string_view element, Written& out,
                           bool digest) {
    if (!digest) {
        NoDigest none;
        return readWrittenWith(parent, element, out, none);
    }
    LibraryDigest library;
    return readWrittenWith(parent, element, out, library);
}

bool Document::readWrittenHead(std::string_view parent, std::string_view element, Written& out) {
    const char* p = startWritten();
    if (!p)
        return false;
    const char* const begin = xml_.data();
    const char* const end = begin + xml_.size();
    // "<name" and its attributes up to '>', p just after it.
    auto startTag = [&](std::string_view name, bool root) {
        if (end - p < static_cast<ptrdiff_t>(name.size() + 2) || *p != '<' ||
            std::string_view(p + 1, name.size()) != name)
            return false;
        if (!root)
            out.name = std::string_view(p + 1, name.size());
        p += 1 + name.size();
        if (*p == ' ' && !(p = readWrittenAttributes(p, root, !root, out)))
            return false;
        if (*p != '>')
            return false;
        ++p;
        return true;
    };
    if (!startTag(parent, true))
        return false;
    while (p < end && isSpace(*p))
        ++p;
    if (!startTag(element, false))
        return false;
    // Searched from the end: in a signed document both end tags are in its last bytes.
    const std::string closeElement = "</" + std::string(element) + ">";
    const std::string closeParent = "</" + std::string(parent) + ">";
    const size_t elementEnd = xml_.rfind(closeElement);
    const size_t parentEnd = xml_.rfind(closeParent);
    if (elementEnd == std::string_view::npos || parentEnd == std::string_view::npos ||
        elementEnd < static_cast<size_t>(p - begin) || parentEnd < elementEnd)
        return false;
    out.tagTo = static_cast<uint32_t>(p - begin);
    out.elementEnd = static_cast<uint32_t>(elementEnd + closeElement.size());
    out.parentEnd = static_cast<uint32_t>(parentEnd);
    return true;
}

// A start tag's attributes as both writers write them, from the blank before the first: where
// the last value ends, or nullptr.
const char* Document::readWrittenAttributes(const char* p, bool root, bool target, Written& out) {
    const char* const begin = xml_.data();
    const char* const end = begin + xml_.size();
    std::string_view previous;
    bool any = false;
    while (p < end && *p == ' ') {
        ++p;
        if (p == end || !isNameStart(*p))
            return nullptr;
        const char* q = nameEnd(p);
        // Followed by '=' and '"': neither is a name character, a prefix's ':' nor UTF-8.
        if (static_cast<size_t>(q - p) > kMaxName || end - q < 2 || q[0] != '=' || q[1] != '"')
            return nullptr;
        Attribute a;
        a.name = std::string_view(p, static_cast<size_t>(q - p));
        p = q + 2;
        const char* const from = p;
        while (p < end && *p != '"' && (kClasses[static_cast<unsigned char>(*p)] & kPlain))
            ++p;
        if (p == end || *p != '"')
            return nullptr;
        a.value =
            Piece{static_cast<uint32_t>(from - begin), static_cast<uint32_t>(p - from), false};
        ++p;
        const bool first = !any;
        any = true;
        if (a.name == "xmlns") {
            if (!root || !first || !plainNamespace(view(a.value)))
                return nullptr;
            out.ns = view(a.value);
        } else if (target) {
            for (const Attribute& b : attributes_)
                if (b.name == a.name)
                    return nullptr;
            attributes_.push_back(a);
        } else if (!(previous < a.name)) {
            return nullptr;  // out of order, or twice
        } else {
            previous = a.name;
        }
    }
    return p < end ? p : nullptr;
}

// The rest of a text as both writers write it, from the first byte that is not kPlain up to
// the next tag's '<', or nullptr.
const char* Document::readWrittenText(const char* p) const {
    const char* const end = xml_.data() + xml_.size();
    for (;; p = plainEnd(p, end)) {
        if (p == end)
            return nullptr;
        const auto c = static_cast<unsigned char>(*p);
        if (c == '<')
            return p;
        if (c == '\n' || c == '\t') {
            ++p;
        } else if (c == '&') {
            const std::string_view r(p, std::min<size_t>(5, static_cast<size_t>(end - p)));
            size_t n = r.starts_with("&lt;") || r.starts_with("&gt;") ? 4 : r == "&amp;" ? 5 : 0;
            if (n == 0)
                return nullptr;
            p += n;
        } else if (c >= 0x80) {
            size_t n = utf8Length(static_cast<size_t>(p - xml_.data()), xml_.size());
            if (n == 0)
                return nullptr;
            p += n;
        } else {
            return nullptr;  // '>', a carriage return or another control character
        }
    }
}

// Namespace names both writers copy unescaped, and absolute, as libxml2's canonicalization
// requires.
bool Document::plainNamespace(std::string_view uri) {
    for (char c : uri)
        if (c <= ' ' || c > '~' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '&')
            return false;
    if (uri.empty())
        return true;
    if (uri == "http://www.w3.org/XML/1998/namespace" || uri == "http://www.w3.org/2000/xmlns/")
        return false;
    // A thread signs document after document in one namespace: parsed once.
    thread_local std::string lastAbsolute;
    if (!lastAbsolute.empty() && uri == lastAbsolute)
        return true;
    std::string text(uri);
    xmlURIPtr parsed = xmlParseURI(text.c_str());
    bool absolute = parsed && parsed->scheme;
    xmlFreeURI(parsed);
    if (absolute)
        lastAbsolute = std::move(text);
    return absolute;
}

namespace {

void canonicalTag(Buffer& out, const Document& doc, std::string_view name, bool declare,
                  std::string_view ns, std::span<const Attribute> attributes,
                  std::vector<const Attribute*>& sorted) {
    out += '<';
    out += name;
    if (declare) {
        out += " xmlns=\"";
        out += ns;
        out += '"';
    }
    sorted.clear();
    for (const Attribute& a : attributes)
        sorted.push_back(&a);
    if (sorted.size() > 1)
        std::sort(sorted.begin(), sorted.end(),
                  [](const Attribute* a, const Attribute* b) { return a->name < b->name; });
    for (const Attribute* a : sorted) {
        out += ' ';
        out += a->name;
        out += "=\"";
        appendEscaped(out, doc.view(a->value), kC14NAttribute);
        out += '"';
    }
    out += '>';
}

void canonicalStartTag(Buffer& out, const Document& doc, int32_t i, int32_t start,
                       std::vector<const Attribute*>& sorted) {
    const Event& e = doc.events()[i];
    std::string_view ns = doc.defaultNamespace(i);
    std::string_view context = i == start ? std::string_view() : doc.defaultNamespace(e.parent);
    canonicalTag(out, doc, e.name, ns != context, ns, doc.attributes(e), sorted);
}

}  // namespace

std::string canonical(const Document& doc, int32_t start) {
    const std::vector<Event>& events = doc.events();
    Buffer out(doc.size());
    std::vector<const Attribute*> sorted;
    const uint32_t last = events[start].end;
    // Inside an element written as the canonical form writes it, only its own tag changes.
    bool asRead = doc.plainContent();
    for (uint32_t i = static_cast<uint32_t>(start) + 1; asRead && i < last; ++i)
        asRead = events[i].kind != Kind::Start || events[i].canonicalForm;
    if (asRead) {
        canonicalStartTag(out, doc, start, start, sorted);
        out += doc.text(events[start].to, events[last].to);
        return out.take();
    }
    for (uint32_t i = static_cast<uint32_t>(start); i <= last; ++i) {
        const Event& e = events[i];
        switch (e.kind) {
            case Kind::Start:
                canonicalStartTag(out, doc, static_cast<int32_t>(i), start, sorted);
                break;
            case Kind::End:
                out += "</";
                out += e.name;
                out += '>';
                break;
            case Kind::Text:
            case Kind::CData:
                appendEscaped(out, doc.view(e.text), kC14NText);
                break;
        }
    }
    return out.take();
}

}  // namespace plain

namespace {

// The Signature element as libxml2 writes it, up to its value, and from its value on.
void appendSignatureHead(std::string& s, std::string_view uri, std::string_view digest) {
    s += "<Signature xmlns=\"";
    s += kDSig;
    s += "\"><SignedInfo><CanonicalizationMethod Algorithm=\"";
    s += kC14N;
    s += "\"/><SignatureMethod Algorithm=\"";
    s += kDSig;
    s += "rsa-sha1\"/><Reference URI=\"";
    s += uri;
    s += "\"><Transforms><Transform Algorithm=\"";
    s += kDSig;
    s += "enveloped-signature\"/><Transform Algorithm=\"";
    s += kC14N;
    s += "\"/></Transforms><DigestMethod Algorithm=\"";
    s += kDSig;
    s += "sha1\"/><DigestValue>";
    s += digest;
    s += "</DigestValue></Reference></SignedInfo><SignatureValue>";
}
void appendSignatureTail(std::string& s, std::string_view value, std::string_view certificate) {
    s += value;
    s += "</SignatureValue><KeyInfo><X509Data><X509Certificate>";
    s += certificate;
    s += "</X509Certificate></X509Data></KeyInfo></Signature>";
}
constexpr size_t kSignatureFixed = 700;

// The whole element; with empty values, the template it comes from.
std::string signatureElement(std::string_view uri, std::string_view digest, std::string_view value,
                             std::string_view certificate) {
    std::string s;
    s.reserve(kSignatureFixed + uri.size() + value.size() + certificate.size());
    appendSignatureHead(s, uri, digest);
    appendSignatureTail(s, value, certificate);
    return s;
}

// Canonical SignedInfo of that element: the dsig namespace on it, empty elements opened and
// closed.
std::string canonicalSignedInfo(std::string_view uri, std::string_view digest) {
    std::string s = "<SignedInfo xmlns=\"";
    s += kDSig;
    s += "\"><CanonicalizationMethod Algorithm=\"";
    s += kC14N;
    s += "\"></CanonicalizationMethod><SignatureMethod Algorithm=\"";
    s += kDSig;
    s += "rsa-sha1\"></SignatureMethod><Reference URI=\"";
    s += uri;
    s += "\"><Transforms><Transform Algorithm=\"";
    s += kDSig;
    s += "enveloped-signature\"></Transform><Transform Algorithm=\"";
    s += kC14N;
    s += "\"></Transform></Transforms><DigestMethod Algorithm=\"";
    s += kDSig;
    s += "sha1\"></DigestMethod><DigestValue>";
    s += digest;
    s += "</DigestValue></Reference></SignedInfo>";
    return s;
}

// Whether the template is `expected` but for blanks before "/>": compared piece by piece
// between its empty-element ends.
bool sameTemplate(std::string_view t, std::string_view expected) {
    size_t k = 0, from = 0;
    for (;;) {
        const size_t close = t.find("/>", from);
        size_t to = close == std::string_view::npos ? t.size() : close;
        if (close != std::string_view::npos)
            while (to > from && isSpace(t[to - 1]))
                --to;
        std::string_view piece = t.substr(from, to - from);
        if (expected.substr(k, piece.size()) != piece)
            return false;
        k += piece.size();
        if (close == std::string_view::npos)
            return k == expected.size();
        if (expected.substr(k, 2) != "/>")
            return false;
        k += 2;
        from = close + 2;
    }
}

bool plainIdentifier(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return isNameChar(c); });
}

// Below this size (an NF-e of some 130 items) handing the check to another thread gains
// nothing on the calling thread and costs the machine a little.
constexpr size_t kCheckAsideFrom = 96u << 10;
std::atomic<uint64_t> checksAside{0}, signaturesAside{0};

// The check that a large text is in the written form, run on another thread while the calling
// one takes the digest and signs: its verdict decides only whether that signature is kept.
struct AsideCheck {
    std::string_view xml, parent, element;
    size_t capacity = 0;  // of the output
    plain::Written written;
    bool ok = false;
    std::string out;  // the text up to the parent's end tag, once the check holds

    void run() noexcept {
        try {
            plain::Document doc(xml);
            ok = doc.readWritten(parent, element, written, false);
            if (ok) {
                out.reserve(capacity);
                out.append(xml.substr(0, written.parentEnd));
            }
        } catch (...) {
            ok = false;  // the calling thread signs the general way, which reports it
        }
    }
};

// The processors this process may run on, but one: pinned to one, a worker would only take
// turns with the caller.
size_t checkWorkerCount() {
    size_t processors = std::thread::hardware_concurrency();
#if defined(__linux__)
    if (cpu_set_t set; sched_getaffinity(0, sizeof set, &set) == 0)
        processors = static_cast<size_t>(CPU_COUNT(&set));
#endif
    return processors > 1 ? std::min<size_t>(4, processors - 1) : 0;
}

// A long-lived thread that runs one check at a time for whichever caller holds it.
class CheckWorker {
public:
    CheckWorker() : thread_([this] { loop(); }) {}
    ~CheckWorker() {
        // A caller still signing keeps its worker to the end of its check.
        while (held_.test_and_set(std::memory_order_acquire))
            held_.wait(true, std::memory_order_acquire);
        state_.store(kStop, std::memory_order_release);
        state_.notify_all();
        thread_.join();
    }
    CheckWorker(const CheckWorker&) = delete;
    CheckWorker& operator=(const CheckWorker&) = delete;

    bool tryHold() { return !held_.test_and_set(std::memory_order_acquire); }
    void start(AsideCheck& check) {
        check_ = &check;
        state_.store(kWork, std::memory_order_release);
        state_.notify_one();
    }
    // Waits for the check started and lets the worker go.
    void finish() {
        for (uint32_t s; (s = state_.load(std::memory_order_acquire)) == kWork;)
            state_.wait(s, std::memory_order_acquire);
        held_.clear(std::memory_order_release);
        held_.notify_one();
    }

private:
    static constexpr uint32_t kIdle = 0, kWork = 1, kStop = 2;
    void loop() {
        for (;;) {
            uint32_t s = state_.load(std::memory_order_acquire);
            if (s == kIdle) {
                state_.wait(kIdle, std::memory_order_acquire);
                continue;
            }
            if (s == kStop)
                return;
            check_->run();
            uint32_t work = kWork;
            state_.compare_exchange_strong(work, kIdle, std::memory_order_acq_rel);
            state_.notify_all();
        }
    }
    std::atomic<uint32_t> state_{kIdle};
    std::atomic_flag held_;
    AsideCheck* check_ = nullptr;
    std::thread thread_;  // last: started once the rest is in place
};

// A few workers, started on first use: a caller that finds them all held checks inline.
class CheckWorkers {
public:
    CheckWorkers() {
        // Where no thread can be started the checks are made inline.
        try {
            for (size_t i = 0, n = checkWorkerCount(); i < n; ++i)
                workers_.push_back(std::make_unique<CheckWorker>());
        } catch (const std::exception&) {
        }
    }
    CheckWorker* hold() {
        for (const std::unique_ptr<CheckWorker>& w : workers_)
            if (w->tryHold())
                return w.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<CheckWorker>> workers_;
};

CheckWorker* holdCheckWorker() {
    static CheckWorkers workers;
    return workers.hold();
}

// A large text signed with the check beside it: the digest and the RSA on this thread, the
// check and the copy of the text on a worker. Nothing when no worker is free, the head of the
// text is not as written or the check does not confirm the places signed; then the signing
// goes on as if this had not been tried.
std::optional<std::string> signWithCheckAside(std::string_view xml, std::string_view parent,
                                              std::string_view element, std::string_view idName,
                                              std::string_view signatureTemplate,
                                              const Certificate& certificate, bool& checkFailed) {
    using plain::Attribute;
    checkFailed = false;
    if (xml.size() < kCheckAsideFrom)
        return std::nullopt;
    plain::Document head(xml);
    plain::Written guess;
    if (!head.readWrittenHead(parent, element, guess))
        return std::nullopt;
    std::string uri;
    for (const Attribute& a : head.attributes())
        if (a.name == idName && plainIdentifier(head.view(a.value)))
            uri = "#" + std::string(head.view(a.value));
    if (uri.empty() || !sameTemplate(signatureTemplate, signatureElement(uri, {}, {}, {})))
        return std::nullopt;
    const std::string der = certificate.derBase64();
    CheckWorker* worker = holdCheckWorker();
    if (!worker)
        return std::nullopt;
    AsideCheck check;
    check.xml = xml;
    check.parent = parent;
    check.element = element;
    check.capacity = xml.size() + kSignatureFixed + uri.size() + 400 + der.size();
    worker->start(check);
    checksAside.fetch_add(1, std::memory_order_relaxed);
    std::string signature;
    try {
        const std::string tag = plain::canonicalStartTag(head, guess, head.attributes());
        const std::string digest =
            toBase64(sha1({tag, xml.substr(guess.tagTo, guess.elementEnd - guess.tagTo)}));
        signature.reserve(kSignatureFixed + uri.size() + 400 + der.size());
        appendSignatureHead(signature, uri, digest);
        appendSignatureTail(signature, certificate.signSha1Base64(canonicalSignedInfo(uri, digest)),
                            der);
    } catch (...) {
        worker->finish();  // the check reads the caller's text: never left running
        throw;
    }
    worker->finish();
    const plain::Written& w = check.written;
    if (!check.ok) {
        checkFailed = true;
        return std::nullopt;
    }
    if (w.tagTo != guess.tagTo || w.elementEnd != guess.elementEnd ||
        w.parentEnd != guess.parentEnd || w.ns != guess.ns)
        return std::nullopt;
    std::string out = std::move(check.out);
    out += signature;
    out.append(xml.substr(w.parentEnd));
    signaturesAside.fetch_add(1, std::memory_order_relaxed);
    return out;
}

}  // namespace

ChecksAside directSignatureChecksAside() {
    return {checksAside.load(std::memory_order_relaxed),
            signaturesAside.load(std::memory_order_relaxed), checkWorkerCount()};
}

std::optional<std::string> signEnvelopedDirect(std::string_view xml, std::string_view parentElement,
                                               std::string_view signedElement,
                                               std::string_view idAttribute,
                                               std::string_view signatureTemplate,
                                               const Certificate& certificate) {
    using plain::Attribute, plain::Event, plain::Kind;
    if (signedElement == "Signature")
        return std::nullopt;
    std::string_view idName = idAttribute.empty() ? "Id" : idAttribute;
    // The system's own writers' output needs no list of events.
    bool checkFailed = false;
    if (std::optional<std::string> signedAside = signWithCheckAside(
            xml, parentElement, signedElement, idName, signatureTemplate, certificate, checkFailed))
        return signedAside;
    plain::Written written;
    if (plain::Document fast(xml);
        !checkFailed && fast.readWritten(parentElement, signedElement, written, true)) {
        std::string uri;
        for (const Attribute& a : fast.attributes())
            if (a.name == idName && plainIdentifier(fast.view(a.value)))
                uri = "#" + std::string(fast.view(a.value));
        if (!uri.empty()) {
            if (!sameTemplate(signatureTemplate, signatureElement(uri, {}, {}, {})))
                return std::nullopt;
            std::string digest = toBase64(written.digest);
            // The text up to the signature's value is written before the RSA step, while it is
            // still in the caches; after it, only the value and what follows.
            const std::string der = certificate.derBase64();
            std::string out;
            out.reserve(xml.size() + kSignatureFixed + uri.size() + 400 + der.size());
            out.append(xml.substr(0, written.parentEnd));
            appendSignatureHead(out, uri, digest);
            const std::string signedInfo = canonicalSignedInfo(uri, digest);
            appendSignatureTail(out, certificate.signSha1Base64(signedInfo), der);
            out.append(xml.substr(written.parentEnd));
            return out;
        }
    }
    plain::Document doc(xml);
    if (!doc.read())
        return std::nullopt;
    const std::vector<Event>& events = doc.events();

    // The first parent in document order that holds the element, and its first such child.
    int32_t parent = -1, target = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (e.kind == Kind::Start && e.name == signedElement && e.parent >= 0 &&
            events[e.parent].name == parentElement && (parent < 0 || e.parent < parent)) {
            parent = e.parent;
            target = static_cast<int32_t>(i);
        }
    }
    if (target < 0)
        return std::nullopt;
    std::string uri;
    for (const Attribute& a : doc.attributes(events[target]))
        if (a.name == idName && plainIdentifier(doc.view(a.value)))
            uri = "#" + std::string(doc.view(a.value));
    // An element without identifier is signed through the whole document (Reference URI "").
    int32_t referenced = target;
    if (uri.empty()) {
        if (!sameTemplate(signatureTemplate, signatureElement({}, {}, {}, {})))
            return std::nullopt;
        referenced = 0;
        while (referenced < static_cast<int32_t>(events.size()) &&
               (events[referenced].kind != Kind::Start || events[referenced].parent >= 0))
            ++referenced;
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].kind == Kind::Start && events[i].name == "Signature")
                return std::nullopt;  // an old signature would be in the digest
    } else if (!sameTemplate(signatureTemplate, signatureElement(uri, {}, {}, {}))) {
        return std::nullopt;
    }

    std::string digest = toBase64(sha1(canonical(doc, referenced)));
    std::string value = certificate.signSha1Base64(canonicalSignedInfo(uri, digest));
    std::string signature = signatureElement(uri, digest, value, certificate.derBase64());

    // A document in the form libxml2 writes, with no old Signature, is the input with the
    // signature put before the parent's end tag.
    bool asRead = doc.plainContent();
    for (size_t i = 0; asRead && i < events.size(); ++i)
        asRead =
            events[i].kind != Kind::Start ||
            (events[i].savedForm && (events[i].parent != parent || events[i].name != "Signature"));
    if (asRead) {
        const size_t at = events[events[parent].end].from;
        std::string out;
        out.reserve(xml.size() + signature.size());
        out.append(xml.substr(0, at));
        out += signature;
        out.append(xml.substr(at));
        return out;
    }
    // The document written back as libxml2 writes it, the old Signature replaced.
    Buffer out(xml.size() + signature.size() + xml.size() / 16);
    out += doc.prolog();
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        switch (e.kind) {
            case Kind::Start:
                if (e.parent == parent && e.name == "Signature") {
                    i = e.end;
                    break;
                }
                out += '<';
                out += e.name;
                if (e.declaresNamespace) {
                    out += " xmlns=\"";
                    out += doc.view(e.text);
                    out += '"';
                }
                for (const Attribute& a : doc.attributes(e)) {
                    out += ' ';
                    out += a.name;
                    out += "=\"";
                    appendEscaped(out, doc.view(a.value), kSaveAttribute);
                    out += '"';
                }
                if (e.end == i + 1) {
                    out += "/>";
                    ++i;
                } else {
                    out += '>';
                }
                break;
            case Kind::End:
                if (i == events[parent].end)
                    out += signature;
                out += "</";
                out += e.name;
                out += '>';
                break;
            case Kind::Text:
                appendEscaped(out, doc.view(e.text), kSaveText);
                break;
            case Kind::CData:
                out += "<![CDATA[";
                out += doc.view(e.text);
                out += "]]>";
                break;
        }
    }
    out += doc.epilog();
    return out.take();
}

}  // namespace zx::crypto

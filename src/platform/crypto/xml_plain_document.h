#pragma once
// The plain shape of XML fiscal documents (no prefixes, comments, processing instructions or
// DOCTYPE, in UTF-8) read in one pass into a flat list of events, and its canonical form. The
// one-pass signer and the verifier share it; anything outside that shape is left to libxml2.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zx::crypto::plain {

// Decoded text: a slice of the input, or of the buffer of decoded values.
struct Piece {
    uint32_t offset = 0;
    uint32_t length = 0;
    bool decoded = false;
};

struct Attribute {
    std::string_view name;
    Piece value;
};

enum class Kind : uint8_t { Start, End, Text, CData };

struct Event {
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    std::string_view name;  // Start, End
    Piece text;             // Text, CData; the namespace declared, for Start
    bool declaresNamespace = false;
    uint32_t firstAttribute = 0;
    uint32_t attributeCount = 0;
    int32_t parent = -1;          // the parent's Start event
    int32_t namespaceOwner = -1;  // the Start event declaring the default namespace in scope
    uint32_t end = 0;             // the element's End event
    uint32_t from = 0, to = 0;    // the tag's bytes in the text (Start, End)
    // Start: the tag as the document writer writes it back (one blank before each attribute,
    // double quotes, values with nothing to escape, the namespace first); `canonicalForm`: as
    // the canonical form writes it too (no namespace declared, attributes in order).
    bool savedForm = false;
    bool canonicalForm = false;
};

// Where a document as the system's writers write it (see Document::readWritten) holds the
// signed element and the end of its parent.
struct Written {
    std::string_view name;        // the signed element's
    std::string_view ns;          // the default namespace in scope on it
    uint32_t tagTo = 0;           // just after its start tag
    uint32_t elementEnd = 0;      // just after its end tag
    uint32_t parentEnd = 0;       // where the parent's end tag starts
    std::string digest;           // see Document::readWritten
};

class Document {
public:
    explicit Document(std::string_view xml) : xml_(xml) {}

    // False when the text is not well formed or has anything beyond the plain shape.
    bool read();

    std::string_view view(Piece p) const {
        return (p.decoded ? std::string_view(decoded_) : xml_).substr(p.offset, p.length);
    }
    std::span<const Attribute> attributes(const Event& e) const {
        return std::span(attributes_).subspan(e.firstAttribute, e.attributeCount);
    }
    std::string_view defaultNamespace(int32_t start) const {
        int32_t owner = start < 0 ? -1 : events_[start].namespaceOwner;
        return owner < 0 ? std::string_view() : view(events_[owner].text);
    }

    // True only for a document in the form both libxml2 and the canonical form write back as
    // it stands (no empty elements, attributes in order, double quotes, no references but
    // "&lt;", "&gt;" and "&amp;", the only namespace declared on the root), whose root is
    // `parent` with a first child `element` and no Signature child: then the signer needs no
    // list of events. False proves nothing: read() decides. The element's attributes are in
    // `attributes()` in the order written.
    // With `digest`, the SHA-1 of the element's canonical form (its start tag as the canonical
    // form writes it, then its content as it stands) is taken in the same pass, into
    // `out.digest`: it counts only when the reading gives true.
    bool readWritten(std::string_view parent, std::string_view element, Written& out,
                     bool digest = false);
    // The root's start tag and a first child `element` just after it (blanks between), read as
    // readWritten() reads them, with the element's end and the parent's end taken as the last
    // of their end tags: a guess for signing beside the reading, which holds only where
    // readWritten() gives true and the same three places.
    bool readWrittenHead(std::string_view parent, std::string_view element, Written& out);
    std::span<const Attribute> attributes() const { return attributes_; }

    const std::vector<Event>& events() const { return events_; }
    // Texts as both writers write them (no references but "&lt;", "&gt;" and "&amp;", no
    // carriage return, no '>'), no CDATA, no empty element, end tags without blanks: then the
    // bytes between tags in the forms written, other than in their tags, are the input's.
    bool plainContent() const { return plainContent_; }
    std::string_view text(size_t from, size_t to) const { return xml_.substr(from, to - from); }
    size_t size() const { return xml_.size(); }
    std::string_view prolog() const { return xml_.substr(0, rootStart_); }
    std::string_view epilog() const { return xml_.substr(rootEnd_); }

private:
    enum class Mode { Attribute, Text, CData };

    char at(size_t i) const { return i < xml_.size() ? xml_[i] : '\0'; }
    bool skipSpaces();
    bool expect(std::string_view s);
    bool readName(std::string_view& name);
    bool readProlog();
    bool readPseudoAttribute(std::string_view& name, std::string_view& value);
    bool readEquals(size_t& close);
    bool readRoot();
    bool readStartTag(std::vector<uint32_t>& open);
    bool readEndTag(std::vector<uint32_t>& open);
    bool close(int32_t start, std::string_view name);
    bool readCharacters(Mode mode, size_t end);
    const char* startWritten();
    template <class Digest>
    bool readWrittenWith(std::string_view parent, std::string_view element, Written& out,
                         Digest& digest);
    const char* readWrittenAttributes(const char* p, bool root, bool target, Written& out);
    const char* readWrittenText(const char* p) const;
    size_t utf8Length(size_t i, size_t end) const;
    size_t reference(size_t i, size_t end, uint32_t& c) const;
    bool decode(Mode mode, size_t end, Piece& out);
    static bool plainNamespace(std::string_view uri);

    std::string_view xml_;
    size_t pos_ = 0;
    size_t rootStart_ = 0;
    size_t rootEnd_ = 0;
    bool declaredEncoding_ = false;
    bool plainContent_ = true;
    std::string decoded_;
    std::vector<Event> events_;
    std::vector<Attribute> attributes_;
};

// Canonical form (C14N 1.0, inclusive; with no comments nor prefixes in the document it is also
// the exclusive one) of the element starting at event `start`, with the default namespace in
// scope declared on it.
std::string canonical(const Document& doc, int32_t start);

}  // namespace zx::crypto::plain

// XLSX: the ZIP through libarchive, its parts through libxml2's SAX push parser, so the sheet is
// read as it is inflated and never held whole. No DTD is accepted and no entity but XML's own is
// known, so a hostile part can neither expand nor fetch anything.

#include "common/planilha_interno.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zx::planilha_interno {
namespace leitura_xlsx {

// Turns an XLSX into a Planilha in several forward passes over the same archive, each opening it
// anew. le_xlsx first gathers the relationships and the workbook, follows ids and types from the
// root to the first worksheet, then loads shared strings and styles, and streams the sheet last,
// because its cells refer to both by index. Zip hands out inflated bytes, analisa pushes them into
// the parser, and an Analisador subclass keeps what it needs of its part. One byte total runs
// through the passes. Reasons found inside parser callbacks are stored by para and thrown by
// analisa once the parser has returned.
const QString kInvalida = QStringLiteral("arquivo não é uma planilha válida");

// Folds ASCII letters only, independent of the process locale, so the bytes of a UTF-8 name
// outside A-Z pass unchanged.
std::string minusculas(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return r;
}

bool termina_com(std::string_view s, std::string_view fim) {
    return s.size() >= fim.size() && s.substr(s.size() - fim.size()) == fim;
}

// Part names compare without case, without a leading "/", with "." and ".." resolved.
std::string normaliza(std::string_view caminho) {
    // Archive entry names and relationship targets both go through here, which is what lets
    // le_xlsx compare them with a plain ==. For example "/XL/./worksheets/../Workbook.xml" gives
    // "xl/workbook.xml".
    std::string s = minusculas(caminho);
    std::replace(s.begin(), s.end(), '\\', '/');
    std::vector<std::string> partes;
    std::size_t i = 0;
    // The bound is <= so that the segment after the last "/" is handled too; there j becomes
    // s.size() and i moves past it, which ends the loop. An empty path yields one empty segment
    // and an empty result.
    while (i <= s.size()) {
        std::size_t j = s.find('/', i);
        if (j == std::string::npos) {
            j = s.size();
        }
        std::string p = s.substr(i, j - i);
        if (p == "..") {
            // A ".." with nothing left to remove is dropped, so a result never climbs above the
            // archive's root.
            if (!partes.empty()) {
                partes.pop_back();
            }
        } else if (!p.empty() && p != ".") {
            partes.push_back(std::move(p));
        }
        i = j + 1;
    }
    std::string r;
    for (const auto& p : partes) {
        if (!r.empty()) {
            r += '/';
        }
        r += p;
    }
    return r;
}

// Keeps the trailing "/", so a file name can be appended directly: "xl/workbook.xml" gives "xl/",
// and a part at the root gives an empty string.
std::string pasta_de(std::string_view parte) {
    auto barra = parte.rfind('/');
    return barra == std::string_view::npos ? std::string()
                                           : std::string(parte.substr(0, barra + 1));
}

// One pass over the archive's entries, each read as it is inflated; every byte inflated counts
// against the limit, whatever the entry declares.
class Zip {
public:
    Zip(const QString& arquivo, std::uint64_t& total)
        : arquivo_(arquivo), total_(total), a_(archive_read_new()) {
        // Only through the central directory: a truncated file has none and is refused whole.
        archive_read_support_format_zip_seekable(a_);
        if (archive_read_open_filename(a_, QFile::encodeName(arquivo).constData(), 64 * 1024) !=
            ARCHIVE_OK) {
            falha(arquivo_, QStringLiteral("arquivo danificado ou incompleto"));
        }
    }
    ~Zip() { archive_read_free(a_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // Advances to the next entry and leaves its normalised name in nome; data of the previous
    // entry not yet read is passed over. False means the archive's end. A warning from libarchive
    // is tolerated, while anything worse refuses the file.
    bool proxima(std::string& nome) {
        archive_entry* e = nullptr;
        const int r = archive_read_next_header(a_, &e);
        if (r == ARCHIVE_EOF) {
            return false;
        }
        if (r < ARCHIVE_WARN) {
            falha(arquivo_, QStringLiteral("arquivo danificado ou incompleto"));
        }
        const char* p = archive_entry_pathname_utf8(e);
        // The UTF-8 form can be null when the stored name does not convert; the raw bytes are
        // tried next, and an entry with neither gets an empty name.
        if (p == nullptr) {
            p = archive_entry_pathname(e);
        }
        nome = normaliza(p != nullptr ? p : "");
        return true;
    }

    // Reads from the entry proxima last stopped at; 0 means that entry has ended. The negative
    // check has to come before the cast, since an error code turned unsigned would count as a huge
    // size.
    std::size_t le(char* buf, std::size_t n) {
        const la_ssize_t r = archive_read_data(a_, buf, n);
        if (r < 0) {
            falha(arquivo_, QStringLiteral("arquivo danificado ou incompleto"));
        }
        total_ += static_cast<std::uint64_t>(r);
        if (total_ > kLimiteBytes) {
            falha(arquivo_, QStringLiteral("conteúdo descompactado passa de 512 MB"));
        }
        return static_cast<std::size_t>(r);
    }

    // For parts held whole in memory. The limit is tested after each block of 64 KB, so the string
    // can exceed kLimiteParteXlsx by at most one block before the file is refused.
    std::string le_tudo() {
        std::string s;
        char buf[64 * 1024];
        while (std::size_t n = le(buf, sizeof buf)) {
            s.append(buf, n);
            if (s.size() > kLimiteParteXlsx) {
                falha(arquivo_, kInvalida);
            }
        }
        return s;
    }

private:
    QString arquivo_;
    // A reference to le_xlsx's counter, so the limit covers the passes together rather than each
    // one: a part inflated in two passes counts twice.
    std::uint64_t& total_;
    archive* a_;
};

// A view over the parser's own attribute array. It and the string views it returns hold only
// during the start-element callback, so whatever must outlive the call has to be copied.
struct Atributos {
    int n;
    const xmlChar** v;  // localname, prefix, URI, value, end: five per attribute

    // Matches attributes without a namespace. The value is not zero-terminated, hence the length
    // taken from the two pointers. A missing attribute and an empty one both come back empty.
    std::string_view valor(std::string_view nome) const {
        for (int i = 0; i < n; ++i) {
            if (v[i * 5 + 2] == nullptr && nome == reinterpret_cast<const char*>(v[i * 5])) {
                return {reinterpret_cast<const char*>(v[i * 5 + 3]),
                        static_cast<std::size_t>(v[i * 5 + 4] - v[i * 5 + 3])};
            }
        }
        return {};
    }
    // The relationship id (r:id), whatever the prefix and the namespace's version.
    std::string_view id_relacao() const {
        for (int i = 0; i < n; ++i) {
            if (v[i * 5 + 2] != nullptr &&
                std::string_view("id") == reinterpret_cast<const char*>(v[i * 5])) {
                return {reinterpret_cast<const char*>(v[i * 5 + 3]),
                        static_cast<std::size_t>(v[i * 5 + 4] - v[i * 5 + 3])};
            }
        }
        return {};
    }
};

// Base of the part readers. A subclass collects its part's data in inicio, fim and texto; texto
// may receive one run of characters in several pieces, so implementations append rather than
// assign.
class Analisador {
public:
    virtual ~Analisador() = default;
    virtual void inicio(std::string_view nome, const Atributos& a) = 0;
    virtual void fim(std::string_view nome) = 0;
    virtual void texto(std::string_view t) = 0;

    // Called from inside the parser: no exception may cross it, so the reason is kept and the
    // parser stopped.
    void para(const QString& motivo) {
        // The first reason wins; a later call while the parser is stopping does not overwrite it.
        if (erro.isEmpty()) {
            erro = motivo;
        }
        xmlStopParser(ctxt);
    }

    // Set by analisa before it feeds content and freed when analisa ends, so para may be called
    // only from within the callbacks.
    xmlParserCtxtPtr ctxt = nullptr;
    QString erro;
};

// The context is the Analisador* that analisa passed as user data, so this cast restores the same
// pointer type. Passing a subclass pointer there instead would break that match.
Analisador* de(void* ctx) {
    return static_cast<Analisador*>(ctx);
}

// Pulls blocks from le until it returns 0 and pushes them into the parser, which calls back into
// a. le runs outside the parser, so it may throw; the parser context is then freed by its
// unique_ptr.
void analisa(const QString& arquivo, const std::function<std::size_t(char*, std::size_t)>& le,
             Analisador& a) {
    xmlSAXHandler sax{};
    // Without this mark libxml2 ignores the namespace-aware element callbacks and the structured
    // error handler set below.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void* ctx, const xmlChar* nome, const xmlChar*, const xmlChar*, int,
                            const xmlChar**, int n, int, const xmlChar** atributos) {
        de(ctx)->inicio(reinterpret_cast<const char*>(nome), Atributos{n, atributos});
    };
    sax.endElementNs = [](void* ctx, const xmlChar* nome, const xmlChar*, const xmlChar*) {
        de(ctx)->fim(reinterpret_cast<const char*>(nome));
    };
    sax.characters = [](void* ctx, const xmlChar* t, int n) {
        de(ctx)->texto({reinterpret_cast<const char*>(t), static_cast<std::size_t>(n)});
    };
    // CDATA sections and whitespace-only runs go to the same handler as ordinary characters, so a
    // cell written either way keeps its text.
    sax.cdataBlock = sax.characters;
    sax.ignorableWhitespace = sax.characters;
    // A spreadsheet part never has a DTD; one here is someone's attempt at entities.
    sax.internalSubset = [](void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        de(ctx)->para(kInvalida);
    };
    sax.externalSubset = sax.internalSubset;
    // Parser messages are swallowed here; analisa learns of malformed XML from ctxt->wellFormed
    // instead.
    sax.serror = [](void*, xmlErrorPtr) {};

    std::vector<char> buf(256 * 1024);
    std::size_t n = le(buf.data(), buf.size());
    // The first bytes, four at most, go in at creation so that libxml2 can detect the encoding.
    // The rest of the same block follows from offset primeiro in the first turn of the loop, and
    // later blocks start at 0.
    const std::size_t primeiro = std::min<std::size_t>(n, 4);
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(
        xmlCreatePushParserCtxt(&sax, &a, buf.data(), static_cast<int>(primeiro), nullptr),
        xmlFreeParserCtxt);
    if (!ctxt) {
        falha(arquivo, QStringLiteral("memória insuficiente"));
    }
    xmlCtxtUseOptions(ctxt.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    a.ctxt = ctxt.get();
    std::size_t inicio = primeiro;
    while (n > 0 && a.erro.isEmpty() && ctxt->wellFormed) {
        xmlParseChunk(ctxt.get(), buf.data() + inicio, static_cast<int>(n - inicio), 0);
        inicio = 0;
        if (!a.erro.isEmpty() || !ctxt->wellFormed) {
            break;
        }
        n = le(buf.data(), buf.size());
    }
    if (a.erro.isEmpty() && ctxt->wellFormed) {
        // The terminating call makes the parser check that the document is complete: a part that
        // is empty or stops halfway becomes not well formed only here.
        xmlParseChunk(ctxt.get(), nullptr, 0, 1);
    }
    // The stored reason is tested first, since it says more than the general message for XML that
    // is not well formed.
    if (!a.erro.isEmpty()) {
        falha(arquivo, a.erro);
    }
    if (!ctxt->wellFormed) {
        falha(arquivo, kInvalida);
    }
}

// Lets a part already in memory go through the same loop as a streamed one. Once pos reaches the
// end, k is 0, which analisa takes as the end of input.
void analisa_texto(const QString& arquivo, const std::string& xml, Analisador& a) {
    std::size_t pos = 0;
    analisa(
        arquivo,
        [&](char* buf, std::size_t n) {
            const std::size_t k = std::min(n, xml.size() - pos);
            std::copy_n(xml.data() + pos, k, buf);
            pos += k;
            return k;
        },
        a);
}

// The zip must stand on the wanted entry, that is, proxima has just returned it; reading consumes
// the entry.
void analisa_entrada(const QString& arquivo, Zip& zip, Analisador& a) {
    analisa(
        arquivo, [&](char* buf, std::size_t n) { return zip.le(buf, n); }, a);
}

struct Relacao {
    std::string id;
    std::string tipo;
    std::string alvo;  // normalised, resolved against the source part's folder
};

class LeRelacoes : public Analisador {
public:
    explicit LeRelacoes(std::string pasta) : pasta_(std::move(pasta)) {}
    void inicio(std::string_view nome, const Atributos& a) override {
        // An external target names something outside the archive, so it can never match an entry
        // and is left out.
        if (nome != "Relationship" || a.valor("TargetMode") == "External") {
            return;
        }
        const std::string_view alvo = a.valor("Target");
        relacoes.push_back(
            {std::string(a.valor("Id")), std::string(a.valor("Type")),
             normaliza(!alvo.empty() && alvo.front() == '/' ? std::string(alvo)
                                                            : pasta_ + std::string(alvo))});
    }
    void fim(std::string_view) override {}
    void texto(std::string_view) override {}

    // Compares only the end of the type, because the URI's beginning differs between the
    // transitional and strict forms of the format. The pointer goes into relacoes and is valid as
    // long as that vector does not change.
    const Relacao* por_tipo(std::string_view fim_tipo) const {
        for (const auto& r : relacoes) {
            if (termina_com(r.tipo, fim_tipo)) {
                return &r;
            }
        }
        return nullptr;
    }
    std::vector<Relacao> relacoes;

private:
    std::string pasta_;
};

class LePasta : public Analisador {
public:
    void inicio(std::string_view nome, const Atributos& a) override {
        if (nome == "workbookPr") {
            const auto v = a.valor("date1904");
            sistema_1904 = v == "1" || v == "true";
        } else if (nome == "sheet") {
            // Sheets that are not worksheets are collected too; le_xlsx tells them apart by their
            // relationship type.
            folhas.emplace_back(a.id_relacao());
        }
    }
    void fim(std::string_view) override {}
    void texto(std::string_view) override {}

    bool sistema_1904 = false;
    std::vector<std::string> folhas;  // relationship ids, in the workbook's order
};

enum class Formato : unsigned char { Numero, Data, Hora };

// A custom format shows a date when it holds day, month or year tokens, a time of day when it
// holds only hour, minute or second ones; quoted text, escaped characters, colours and locales
// do not count.
Formato classifica_formato(std::string_view f) {
    // An "m" is ambiguous, so it is kept apart until the end: "mm/yyyy" is a date through its "y",
    // "mmm" alone a date because no hour or second was seen, and "[h]:mm" a time because one was.
    bool data = false;
    bool mes_ou_minuto = false;
    bool hora = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '"') {
            const auto fim = f.find('"', i + 1);
            // On an unclosed quote or bracket i jumps to the end, which finishes the scan with
            // what was found so far.
            i = fim == std::string_view::npos ? f.size() : fim;
        } else if (c == '\\' || c == '_' || c == '*') {
            // These marks take the next character as a literal or as padding, so it is skipped and
            // a letter there is not read as a token.
            ++i;
        } else if (c == '[') {
            const auto fim = f.find(']', i + 1);
            const std::string_view dentro =
                f.substr(i + 1, fim == std::string_view::npos ? f.npos : fim - i - 1);
            if (!dentro.empty() && dentro.find_first_not_of("hHmMsS") == std::string_view::npos) {
                hora = true;  // elapsed time: [h]:mm
            }
            i = fim == std::string_view::npos ? f.size() : fim;
        } else if (c == ';') {
            // Only the first section decides; the sections after ";" do not change the class.
            break;
        } else {
            // Setting bit 0x20 lowers the letter, so "DD" and "dd" are treated alike.
            switch (c | 0x20) {
                case 'd':
                case 'y':
                    data = true;
                    break;
                case 'm':
                    mes_ou_minuto = true;
                    break;
                case 'h':
                case 's':
                    hora = true;
                    break;
                default:
                    break;
            }
        }
    }
    if (data || (mes_ou_minuto && !hora)) {
        return Formato::Data;
    }
    return hora ? Formato::Hora : Formato::Numero;
}

// Used for ids the workbook does not define itself. Ids outside these ranges, including ones this
// reader does not know, are shown as plain numbers.
Formato formato_embutido(int id) {
    if ((id >= 14 && id <= 17) || id == 22) {
        return Formato::Data;
    }
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) {
        return Formato::Hora;
    }
    return Formato::Numero;
}

// padrao is returned for an empty text, one that does not begin with a number, or one that
// overflows int, so callers choose a default that their own range check refuses or that is a
// sensible fallback.
int inteiro(std::string_view s, int padrao) {
    int v = padrao;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : padrao;
}

class LeEstilos : public Analisador {
public:
    void inicio(std::string_view nome, const Atributos& a) override {
        if (nome == "numFmts") {
            em_num_fmts_ = true;
        } else if (nome == "numFmt" && em_num_fmts_) {
            // An id that is missing or unreadable is filed under -1.
            personalizados_[inteiro(a.valor("numFmtId"), -1)] =
                classifica_formato(a.valor("formatCode"));
        } else if (nome == "cellXfs") {
            em_cell_xfs_ = true;
        } else if (nome == "xf" && em_cell_xfs_) {
            // "xf" also occurs outside cellXfs, under the named styles; counting those would shift
            // the positions that cells use as style index. Position matters here, so an xf without
            // an id still takes its place, with 0.
            ids_.push_back(inteiro(a.valor("numFmtId"), 0));
        }
    }
    void fim(std::string_view nome) override {
        if (nome == "cellXfs") {
            em_cell_xfs_ = false;
        } else if (nome == "numFmts") {
            em_num_fmts_ = false;
        }
    }
    void texto(std::string_view) override {}

    // One entry per cell style, as the cells' "s" attribute counts them.
    std::vector<Formato> formatos() const {
        std::vector<Formato> r;
        r.reserve(ids_.size());
        for (int id : ids_) {
            const auto p = personalizados_.find(id);
            r.push_back(p != personalizados_.end() ? p->second : formato_embutido(id));
        }
        return r;
    }

private:
    std::map<int, Formato> personalizados_;
    std::vector<int> ids_;
    // The differential formats' numFmt elements are not the cells' formats.
    bool em_num_fmts_ = false;
    bool em_cell_xfs_ = false;
};

// The text of a string item: its <t>, or its runs' <t> joined; phonetic runs left out.
class LeTextoRico {
public:
    void inicio(std::string_view nome) {
        if (nome == "rPh") {
            // A counter rather than a flag, so capture resumes only when the outermost phonetic
            // run has closed.
            ++fonetico_;
        } else if (nome == "t" && fonetico_ == 0) {
            em_t_ = true;
        }
    }
    void fim(std::string_view nome) {
        if (nome == "rPh") {
            --fonetico_;
        } else if (nome == "t") {
            em_t_ = false;
        }
    }
    bool captura() const { return em_t_; }

private:
    int fonetico_ = 0;
    bool em_t_ = false;
};

class LeTextos : public Analisador {
public:
    void inicio(std::string_view nome, const Atributos&) override {
        if (nome == "si") {
            atual_.clear();
        } else {
            rico_.inicio(nome);
        }
    }
    void fim(std::string_view nome) override {
        if (nome == "si") {
            if (static_cast<std::int64_t>(textos.size()) >= kLimiteCelulas) {
                return para(motivo_celulas());
            }
            // An item without text is stored too: cells refer to strings by position, and leaving
            // one out would shift all those after it.
            textos.push_back(
                QString::fromUtf8(atual_.data(), static_cast<qsizetype>(atual_.size())));
        } else {
            rico_.fim(nome);
        }
    }
    void texto(std::string_view t) override {
        if (rico_.captura()) {
            atual_.append(t);
            // Bytes of UTF-8: up to three per character of the limit.
            if (atual_.size() > 3 * static_cast<std::size_t>(kLimiteTextoCelula)) {
                para(motivo_texto_celula());
            }
        }
    }
    std::vector<QString> textos;

private:
    LeTextoRico rico_;
    std::string atual_;
};

// "AB12" → column 27, row 11 (0-based); false when it is no cell reference.
bool referencia(std::string_view r, int& linha, int& coluna) {
    std::size_t i = 0;
    long c = 0;
    while (i < r.size() && ((r[i] >= 'A' && r[i] <= 'Z') || (r[i] >= 'a' && r[i] <= 'z'))) {
        // Base 26 with digits 1 to 26: for "AB", A gives 1, then 1 × 26 + 2 = 28, which is column
        // 27 counted from 0. Testing the limit at each letter also keeps a long run of letters
        // from overflowing.
        c = c * 26 + ((r[i] | 0x20) - 'a' + 1);
        if (c > kMaxColunas) {
            return false;
        }
        ++i;
    }
    // Without digits after the letters inteiro gives 0, which the test below refuses, as does a
    // text with no letters (c is 0).
    const int l = inteiro(r.substr(i), 0);
    if (c == 0 || l < 1 || l > kMaxLinhas) {
        return false;
    }
    linha = l - 1;
    coluna = static_cast<int>(c - 1);
    return true;
}

QString texto_data_iso(std::string_view iso) {
    const std::string s(iso);
    int ano = 0, mes = 0, dia = 0, h = 0, m = 0;
    double seg = 0;
    // "2024-03-05T14:30:15.7" fills six fields and gives 14 × 3600 + 30 × 60 + 15 = 52215 seconds,
    // the fraction cut off. A bare date fills three and passes 0, so no time is shown. With fewer
    // than three the text is kept as written.
    const int lidos = std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%lf", &ano, &mes, &dia, &h, &m, &seg);
    if (lidos >= 3) {
        return texto_data_hora(ano, mes, dia,
                               lidos >= 5 ? h * 3600 + m * 60 + static_cast<int>(seg) : 0);
    }
    return QString::fromUtf8(iso.data(), static_cast<qsizetype>(iso.size()));
}

// Streams the worksheet, keeping only the current cell and passing it to monta_ when it closes.
// The texts, formats and monta_ are held by reference, so they must be complete beforehand and
// outlive the parse.
class LeFolha : public Analisador {
public:
    LeFolha(MontaPlanilha& monta, const std::vector<QString>& textos,
            const std::vector<Formato>& formatos, bool sistema_1904)
        : monta_(monta), textos_(textos), formatos_(formatos), sistema_1904_(sistema_1904) {}

    void inicio(std::string_view nome, const Atributos& a) override {
        if (nome == "sheetData") {
            em_dados_ = true;
        } else if (!em_dados_) {
            return;
        } else if (nome == "c") {
            const auto r = a.valor("r");
            if (r.empty()) {
                // References on cells are optional: one without "r" follows the previous cell, or
                // starts the row at column 0. After B3, for instance, the next cell without one is
                // C3.
                coluna_ = proxima_coluna_;
            } else if (!referencia(r, linha_, coluna_)) {
                return para(kInvalida);
            }
            // Catches what referencia does not check: a cell before any row, and a column counted
            // past the last one.
            if (linha_ < 0 || coluna_ >= kMaxColunas) {
                return para(kInvalida);
            }
            tipo_.assign(a.valor("t"));
            estilo_ = inteiro(a.valor("s"), 0);
            valor_.clear();
            em_celula_ = true;
        } else if (nome == "row") {
            const auto r = a.valor("r");
            // A row without "r" follows the one before; since linha_ starts at -1, the first
            // becomes 0. A text that is no number gives 0 - 1 = -1 and is refused just below.
            linha_ = r.empty() ? linha_ + 1 : inteiro(r, 0) - 1;
            if (linha_ < 0 || linha_ >= kMaxLinhas) {
                return para(kInvalida);
            }
            proxima_coluna_ = 0;
        } else if (em_celula_) {
            // Inside a cell, text is taken from <v> or from the <t> of an inline string. A
            // formula's own text sets neither flag, so only its stored result reaches valor_.
            if (nome == "v") {
                em_v_ = true;
            } else {
                rico_.inicio(nome);
            }
        }
    }
    void fim(std::string_view nome) override {
        if (nome == "sheetData") {
            em_dados_ = false;
        } else if (nome == "c" && em_celula_) {
            em_celula_ = false;
            proxima_coluna_ = coluna_ + 1;
            poe_celula();
        } else if (nome == "v") {
            em_v_ = false;
        } else if (em_celula_) {
            rico_.fim(nome);
        }
    }
    void texto(std::string_view t) override {
        if (em_v_ || (em_celula_ && rico_.captura())) {
            valor_.append(t);
            if (valor_.size() > 3 * static_cast<std::size_t>(kLimiteTextoCelula)) {
                para(motivo_texto_celula());
            }
        }
    }

private:
    void poe_celula() {
        // A cell with formatting but no value is skipped, so it does not stretch the sheet.
        if (valor_.empty()) {
            return;
        }
        QString texto;
        if (tipo_ == "s") {
            // For shared strings the value is an index into textos_. One out of range refuses the
            // whole file rather than leaving a gap; that is also what happens when the string part
            // is absent.
            const int i = inteiro(valor_, -1);
            if (i < 0 || static_cast<std::size_t>(i) >= textos_.size()) {
                return para(kInvalida);
            }
            texto = textos_[static_cast<std::size_t>(i)];
        } else if (tipo_ == "b") {
            texto = valor_ == "1" || valor_ == "true" ? QStringLiteral("VERDADEIRO")
                                                      : QStringLiteral("FALSO");
        } else if (tipo_ == "d") {
            texto = texto_data_iso(valor_);
        } else if (tipo_.empty() || tipo_ == "n") {
            double v = 0;
            const char* fim = valor_.data() + valor_.size();
            const auto r = std::from_chars(valor_.data(), fim, v);
            // A style index with no entry, as when the workbook has no styles part, falls back to
            // a plain number.
            const Formato f = estilo_ >= 0 && static_cast<std::size_t>(estilo_) < formatos_.size()
                                  ? formatos_[static_cast<std::size_t>(estilo_)]
                                  : Formato::Numero;
            // The whole text has to be a number; if anything is left over or the value is out of
            // range, it is shown exactly as stored.
            if (r.ec != std::errc() || r.ptr != fim) {
                texto = QString::fromUtf8(valor_.data(), static_cast<qsizetype>(valor_.size()));
            } else if (f != Formato::Numero && v >= 0 && v < 2958466) {
                texto = texto_data_serial(v, sistema_1904_, f == Formato::Hora);
            } else {
                texto = texto_numero(v);
            }
        } else if (tipo_ == "e") {
            // An error value (#DIV/0!) is no text: the cell stays empty, as the spreadsheet
            // program's automation interface gives it.
            return;
        } else {
            // "inlineStr", "str" (a formula's text).
            texto = QString::fromUtf8(valor_.data(), static_cast<qsizetype>(valor_.size()));
        }
        // tenta_por and not poe, because this runs inside a parser callback: a limit comes back as
        // a reason, and para carries it out to analisa.
        if (const QString motivo = monta_.tenta_por(linha_, coluna_, std::move(texto));
            !motivo.isEmpty()) {
            para(motivo);
        }
    }

    MontaPlanilha& monta_;
    const std::vector<QString>& textos_;
    const std::vector<Formato>& formatos_;
    bool sistema_1904_;
    int linha_ = -1;
    int coluna_ = 0;
    int proxima_coluna_ = 0;
    std::string tipo_;
    int estilo_ = 0;
    std::string valor_;
    bool em_dados_ = false;
    bool em_celula_ = false;
    bool em_v_ = false;
    LeTextoRico rico_;
};

// The entries named, read whole in one pass (parts that are small: relationships, the workbook).
std::map<std::string, std::string> le_partes(const QString& arquivo, std::uint64_t& total,
                                             const std::function<bool(const std::string&)>& quer) {
    std::map<std::string, std::string> partes;
    Zip zip(arquivo, total);
    std::string nome;
    while (zip.proxima(nome)) {
        if (quer(nome)) {
            partes[nome] = zip.le_tudo();
        }
    }
    return partes;
}

}  // namespace leitura_xlsx

Planilha le_xlsx(const QString& arquivo) {
    using namespace leitura_xlsx;
    std::uint64_t total = 0;

    // All relationship parts are taken at once because neither their order in the archive nor the
    // workbook's name is known yet.
    auto partes = le_partes(arquivo, total, [](const std::string& nome) {
        return termina_com(nome, ".rels") || termina_com(nome, "workbook.xml");
    });
    std::string pasta_trabalho = "xl/workbook.xml";
    if (auto raiz = partes.find("_rels/.rels"); raiz != partes.end()) {
        LeRelacoes rel("");
        analisa_texto(arquivo, raiz->second, rel);
        if (const Relacao* r = rel.por_tipo("/officeDocument")) {
            pasta_trabalho = r->alvo;
        }
    }
    if (partes.find(pasta_trabalho) == partes.end()) {
        // Reached when the workbook's name does not end in "workbook.xml". The second pass fetches
        // just that part, as its relationships were already gathered by the first; merge keeps
        // entries already present.
        auto mais = le_partes(arquivo, total,
                              [&](const std::string& nome) { return nome == pasta_trabalho; });
        partes.merge(mais);
    }
    const auto wb = partes.find(pasta_trabalho);
    const std::string pasta = pasta_de(pasta_trabalho);
    const auto wb_rels =
        partes.find(pasta + "_rels/" + pasta_trabalho.substr(pasta.size()) + ".rels");
    if (wb == partes.end() || wb_rels == partes.end()) {
        falha(arquivo, kInvalida);
    }
    LePasta livro;
    analisa_texto(arquivo, wb->second, livro);
    LeRelacoes rels(pasta);
    analisa_texto(arquivo, wb_rels->second, rels);

    std::string folha;
    for (const auto& id : livro.folhas) {
        const auto r = std::find_if(rels.relacoes.begin(), rels.relacoes.end(),
                                    [&](const Relacao& x) { return x.id == id; });
        // Skips ids without a relationship and sheets of another kind, such as chart sheets, so
        // the first real worksheet in the workbook's order is taken.
        if (r != rels.relacoes.end() && termina_com(r->tipo, "/worksheet")) {
            folha = r->alvo;
            break;
        }
    }
    if (folha.empty()) {
        falha(arquivo, QStringLiteral("arquivo sem planilha"));
    }
    const Relacao* rel_textos = rels.por_tipo("/sharedStrings");
    const Relacao* rel_estilos = rels.por_tipo("/styles");

    LeTextos textos;
    LeEstilos estilos;
    if (rel_textos || rel_estilos) {
        Zip zip(arquivo, total);
        std::string nome;
        // Counts the parts still to be read, so the pass ends once both are in. A part that is
        // named but not in the archive leaves its reader empty, which is no error at this point.
        int faltam = (rel_textos ? 1 : 0) + (rel_estilos ? 1 : 0);
        while (faltam > 0 && zip.proxima(nome)) {
            if (rel_textos && nome == rel_textos->alvo) {
                analisa_entrada(arquivo, zip, textos);
                --faltam;
            } else if (rel_estilos && nome == rel_estilos->alvo) {
                analisa_entrada(arquivo, zip, estilos);
                --faltam;
            }
        }
    }
    const std::vector<Formato> formatos = estilos.formatos();

    MontaPlanilha monta(arquivo);
    // A fresh pass, since a Zip only moves forward and the sheet may lie before the strings and
    // styles in the archive.
    Zip zip(arquivo, total);
    std::string nome;
    bool achou = false;
    while (!achou && zip.proxima(nome)) {
        if (nome == folha) {
            LeFolha le(monta, textos.textos, formatos, livro.sistema_1904);
            analisa_entrada(arquivo, zip, le);
            achou = true;
        }
    }
    if (!achou) {
        falha(arquivo, kInvalida);
    }
    return monta.termina();
}

}  // namespace zx::planilha_interno

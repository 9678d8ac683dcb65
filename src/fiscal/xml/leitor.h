#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal {

// Largest XML text a reader takes: far above any authorised document (990 items), far below
// what would exhaust memory.
inline constexpr size_t kTamanhoMaximoXML = 16 * 1024 * 1024;
inline constexpr int kProfundidadeMaximaXML = 64;

namespace detalhe {

// Makes room in a vector without clearing it, for a list filled whole right after.
template <class T>
struct SemZerar : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = SemZerar<U>;
    };
    SemZerar() = default;
    template <class U>
    SemZerar(const SemZerar<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

}  // namespace detalhe

// The value of one field as read, converted by its format.
class CampoLido {
public:
    CampoLido() = default;
    CampoLido(TdfeFormatoCampo tipo, std::string texto, int64_t inteiro, Currency moeda,
              double real, TDateTime data)
        : tipo_(tipo),
          texto_(std::move(texto)),
          inteiro_(inteiro),
          moeda_(moeda),
          real_(real),
          data_(data) {}

    TdfeFormatoCampo Tipo() const { return tipo_; }
    const std::string& Texto() const& { return texto_; }
    std::string Texto() && { return std::move(texto_); }
    int Inteiro() const { return static_cast<int>(inteiro_); }
    int64_t Inteiro64() const { return inteiro_; }
    Currency Moeda() const { return moeda_; }
    double Real() const { return real_; }
    TDateTime DataHora() const { return data_; }

private:
    TdfeFormatoCampo tipo_ = fcTexto;
    std::string texto_;
    int64_t inteiro_ = 0;
    Currency moeda_;
    double real_ = 0;
    TDateTime data_;
};

namespace detalhe {

// sizeof(T) bytes as a little-endian number: one load while running.
template <class T>
[[gnu::always_inline]] constexpr uint64_t Carrega(const char* q) {
    if (std::is_constant_evaluated()) {
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(q[i])) << (8 * i);
        return v;
    }
    T v;
    __builtin_memcpy(&v, q, sizeof(T));
    return v;
}

// The last 0 to 8 bytes of a name as one word, by two overlapping loads.
[[gnu::always_inline]] constexpr uint64_t PalavraDoNome(const char* p, size_t n) {
    if (n >= 4)
        return Carrega<uint32_t>(p) | Carrega<uint32_t>(p + n - 4) << 32;
    if (n >= 2)
        return Carrega<uint16_t>(p) | Carrega<uint16_t>(p + n - 2) << 16;
    return n == 1 ? static_cast<unsigned char>(p[0]) : 0;
}

}  // namespace detalhe

// A tag name's hash, eight bytes at a time; the case bit of every byte is set, so letters hash
// without case (the other characters it merges are told apart by comparing the names).
[[gnu::always_inline]] constexpr uint32_t HashDeNome(std::string_view s) {
    constexpr uint64_t kCaixa = 0x2020202020202020ull, kMistura = 0xC2B2AE3D27D4EB4Full;
    const char* p = s.data();
    size_t n = s.size();
    uint64_t h = n * 0x9E3779B97F4A7C15ull;
    for (; n > 8; p += 8, n -= 8) {
        h = (h ^ (detalhe::Carrega<uint64_t>(p) | kCaixa)) * kMistura;
        h ^= h >> 31;
    }
    h = (h ^ (detalhe::PalavraDoNome(p, n) | kCaixa)) * kMistura;
    h ^= h >> 31;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// A tag name, blanks around it dropped, with its hash: a literal name is hashed while compiling.
class NomeDeTag {
public:
    template <size_t N>
    consteval NomeDeTag(const char (&nome)[N]) : NomeDeTag(std::string_view(nome, N - 1)) {}
    constexpr NomeDeTag(std::string_view nome)
        : nome_(SemBrancos(nome)),
          hash_(HashDeNome(nome_)),
          semEspaco_(nome_.find(' ') == std::string_view::npos),
          bit_(nome_.empty() ? 0 : BitDoHash(hash_)) {}
    NomeDeTag(const std::string& nome) : NomeDeTag(std::string_view(nome)) {}

    constexpr std::string_view Nome() const { return nome_; }
    constexpr uint32_t Hash() const { return hash_; }
    // One of 64 bits, by the top bits of the hash: a group's start tags set theirs in its
    // filter. None for an empty name, which no group holds.
    constexpr uint64_t Bit() const { return bit_; }
    // No ' ' inside: a plain name, not a name with an attribute's value.
    constexpr bool SemEspaco() const { return semEspaco_; }
    static constexpr uint64_t BitDoHash(uint32_t hash) { return 1ull << (hash >> 26); }

private:
    static constexpr std::string_view SemBrancos(std::string_view s) {
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
            s.remove_prefix(1);
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
            s.remove_suffix(1);
        return s;
    }

    std::string_view nome_;
    uint32_t hash_;
    bool semEspaco_;
    uint64_t bit_;
};

// What the structural check learnt of the document.
struct EstruturaXML {
    std::string raiz;           // name of the root element
    std::string namespaceRaiz;  // its xmlns, empty when it declares none
};

// Checks that a text is one well-formed XML element tree: tags balanced and properly nested,
// attributes quoted, only the predefined and numeric entities, no DTD (so no entity can
// expand), nesting and size bounded. Raises EZxDFeException with the reason otherwise.
EstruturaXML ValidaEstruturaXML(std::string_view texto);

// The reader of every fiscal XML text. It builds no tree: it narrows the text level by level to
// the group being read (ExtraiGrupo) and pulls single fields and attributes out of the current
// group by text search.
class TLeitor {
public:
    TLeitor();
    // Gives the room of its tags back to the thread (see ComecaEtiquetas).
    ~TLeitor();
    TLeitor(const TLeitor&) = default;
    TLeitor(TLeitor&&) = default;
    TLeitor& operator=(const TLeitor&) = default;
    TLeitor& operator=(TLeitor&&) = default;

    const std::string& Arquivo() const { return arquivo_; }
    // The whole document; the levels are cleared.
    void AtribuiArquivo(std::string texto);
    // Narrows level 0 to a part of the document (one item of a list, say) without copying it or
    // finding its tags again; an empty view gives the whole document back.
    void RestringeArquivo(std::string_view trecho);
    // Asks the processor for a part of the document and its tags before they are read (the
    // next item of a list): the lines of a long document have left its cache by then.
    void Antecipa(std::string_view trecho) const;
    std::string_view Grupo() const { return grupo_; }
    // The group to search next; a view of the document or of a text that outlives the reads.
    void AtribuiGrupo(std::string_view grupo) {
        grupo_ = grupo;
        filtroGrupo_ = grupo.empty() ? 0 : ~0ull;
        indexado_ = false;
        grupoIndexado_ = false;
        consultasAoGrupo_ = 0;
    }
    std::string_view Nivel(int nivel) const;

    // ValidaEstruturaXML of the document, finding its tags in the same pass. A document
    // declared ISO-8859-1 or windows-1252 is turned into UTF-8 first, and one whose tags carry
    // namespace prefixes is read by their local names (`raiz` then names the root without its
    // prefix, `namespaceRaiz` the namespace of that prefix): Arquivo() is that text afterwards.
    EstruturaXML ValidaEstrutura();
    // Loads a file; raises when it cannot be read or is larger than kTamanhoMaximoXML.
    bool CarregaDoArquivo(const std::string& nomeArquivo);

    // Makes the group a successful ExtraiGrupo left at a level current again, as extracting it
    // anew would, once deeper levels were read.
    void VoltaAoNivel(int Nivel);
    // Offset in Arquivo() of the first tag named exactly `nome` (start or closing tag) at or
    // after `de` whose text goes on with `seguinte` after the name; npos when none. Tags only:
    // comments and CDATA sections are not searched.
    size_t ProximaEtiqueta(std::string_view nome, bool fechamento, size_t de,
                           std::string_view seguinte = {}) const;
    // ProximaEtiqueta of a name hashed beforehand, searched from where the last search of the
    // name ended: a list's tags are mostly asked for in document order.
    size_t ProximaDoNome(const NomeDeTag& nome, bool fechamento, size_t de) const;

    std::string_view ExtraiGrupo(int Nivel, std::string_view TAG, std::string_view TAGFim = {},
                                 int Ocorrencia = 1);
    // The same for a group that ends with its own name, the name hashed beforehand.
    std::string_view ExtraiGrupo(int Nivel, const NomeDeTag& TAG, int Ocorrencia);
    CampoLido LeCampo(TdfeFormatoCampo Tipo, std::string_view TAG,
                      std::string_view TagGuarda = {}) const;
    // LeCampo(fcTexto / fcDigitos / fcInteiro, TAG) and the Moeda / Real of a decimal one,
    // without building the other kinds of value.
    // Most fields asked of a group are absent from it: those the group's filter rules out
    // return at once.
    std::string LeTexto(const NomeDeTag& TAG) const {
        return SemOCampo(TAG) ? std::string() : LeTextoAchado(TAG);
    }
    // LeTexto's text as a view of the document, or of `copia` when its references had to be
    // decoded: the caller copies it where it goes, once.
    std::string_view LeTextoEm(const NomeDeTag& TAG, std::string& copia) const {
        return SemOCampo(TAG) ? std::string_view() : LeTextoAchadoEm(TAG, copia);
    }
    std::string LeDigitos(const NomeDeTag& TAG) const {
        return SemOCampo(TAG) ? std::string() : LeDigitosAchado(TAG);
    }
    int64_t LeInteiro(const NomeDeTag& TAG) const {
        return SemOCampo(TAG) ? 0 : LeInteiroAchado(TAG);
    }
    Currency LeMoeda(TdfeFormatoCampo Tipo, const NomeDeTag& TAG) const {
        return EhDecimalLido(Tipo) && SemOCampo(TAG) ? Currency() : LeMoedaAchada(Tipo, TAG);
    }
    double LeReal(TdfeFormatoCampo Tipo, const NomeDeTag& TAG) const {
        return EhDecimalLido(Tipo) && SemOCampo(TAG) ? 0.0 : LeRealAchado(Tipo, TAG);
    }
    std::string LeCampoCNPJCPF(std::string_view TagGuarda = {}) const;
    // The UTC offset ("-02:00") a date-time field carries after its seconds; empty when it
    // carries none.
    std::string LeFusoHorario(const NomeDeTag& TAG) const;
    // With it on, a numeric field whose text is no number raises EZxDFeException naming the
    // field, instead of reading 0.
    void ExigeNumerosValidos(bool exige) { numerosEstritos_ = exige; }
    std::string LeAtributo(std::string_view Atributo, std::string_view TAG) const;
    // Whether `trecho`, a part of a document whose structure was checked and whose root holds
    // no comment, CDATA section or instruction, holds no CR inside a tag nor in the text of an
    // element that holds no other (a field): its line breaks then lie only between tags, where
    // no field that holds no tags reads them.
    bool QuebrasForaDosCampos(std::string_view trecho) const;
    // Each tag of the document in order, as f(name, closing, empty, name number): an empty
    // element <x/> comes once, as a start tag; the number, below NumeroDeNomes(), is the same
    // for every start tag of one name, case ignored. Comments, CDATA sections and instructions
    // are no tags.
    template <class F>
    void CadaEtiqueta(F f) const {
        if (!etiquetasProntas_)
            AchaEtiquetas();
        const char* doc = arquivo_.data();
        const size_t n = contagem_;
        const bool adiante = longo_;
        for (size_t k = 0; k < n; ++k) {
            if (adiante)
                AntecipaEtiquetas(k, n);
            const Etiqueta& e = etiquetas_[k];
            // What follows the name tells most tags apart without a look at the text.
            const bool vazia =
                !e.fechamento &&
                (e.seguinte == '/' || (e.seguinte == ' ' && e.fim > e.posicao &&
                                       e.fim < arquivo_.size() && doc[e.fim - 1] == '/'));
            f(std::string_view(doc + e.posicao + (e.fechamento ? 2 : 1), e.tamanhoNome),
              e.fechamento, vazia, e.nome);
        }
    }
    size_t NumeroDeNomes() const {
        if (!etiquetasProntas_)
            AchaEtiquetas();
        return nomes_.size();
    }

private:
    // A start tag of the current group; offsets in the group.
    struct Marca {
        uint32_t hash;
        uint32_t nome, tamanhoNome;
        uint32_t conteudo;  // first character after the start tag
        bool vazia;         // <TAG/>
        int32_t etiqueta;   // its index in etiquetas_; -1 in a text of the caller's own
    };

    // Tags of the document in order, found once per document: groups and fields are then
    // located without searching the text again.
    struct Etiqueta {
        Etiqueta() {}  // filled in place: the room for a document's tags is not cleared first
        uint32_t hashSemCaixa;  // of the name
        uint32_t nome;          // its entry in nomes_
        uint32_t posicao;       // of '<' in the document
        uint32_t fim;           // of the '>' that ends the tag
        uint32_t tamanhoNome;   // name from posicao + 1 (+ 2 when fechamento)
        char seguinte;          // character after the name
        bool fechamento;
        bool prefixada;  // the name holds a ':'
    };
    // Every tag of one name (case ignored) and kind, in document order:
    // ocorrencias_[inicio, fim).
    struct Nome {
        uint32_t hashSemCaixa;
        uint32_t exemplo;  // one of its tags, for the name
        uint32_t inicio, fim;
        // The closing tags' name of a start tags' one and back, -1 while the check did not pair
        // them.
        int32_t par;
        // The name of the start tag that last came after one of this name, -1 while none did:
        // documents repeat their items, so the next start tag is mostly known before it is read.
        int32_t seguinte;
        bool fechamento;
        bool variaSeguinte;  // more than one name has followed it
        // Where the last search among its tags ended, in ocorrencias_: items are read in
        // document order, so the next search mostly starts there.
        uint32_t dica;
    };
    struct Ocorrencias {
        const uint32_t* inicio = nullptr;
        const uint32_t* fim = nullptr;
        uint32_t* dica = nullptr;  // the name's, null when no tag has it
    };

    std::string arquivo_;
    bool numerosEstritos_ = false;
    std::string_view base_;
    std::string_view grupo_;
    std::vector<std::string_view> niveis_;
    // The tags of each level, [first, last); npos when not yet known.
    mutable std::vector<std::pair<size_t, size_t>> faixas_;
    mutable std::vector<Etiqueta> etiquetas_;
    mutable std::vector<Nome> nomes_;
    mutable std::vector<int32_t> tabelaNomes_;
    mutable std::vector<uint32_t, detalhe::SemZerar<uint32_t>> ocorrencias_;
    mutable size_t contagem_ = 0;               // tags recorded while etiquetas_ is being filled
    mutable std::vector<uint32_t> prefixadas_;  // tags whose name holds a ':'
    // The largest tag lists a reader of this thread gave back, taken by the next reader that
    // needs that much: a large document's lists are tens of megabytes, and mapping and touching
    // them anew for each reading cost more than the reading. Bounded by kTamanhoMaximoXML.
    struct Sala;
    static Sala* SalaDaThread();
    mutable bool etiquetasProntas_ = false;
    // A long document (above 256 KiB: its tags and what is read from it take several times its
    // text): its lines have left the processor's cache by the time they are read again, so the
    // walks over it ask for them ahead; a small document's are still there.
    mutable bool longo_ = false;
    // False once the structure check found no '&' in the document: no field holds a reference.
    bool referencias_ = true;
    // The tags came from the structure check: every closing tag closes the tag open before it.
    mutable bool verificadas_ = false;
    // The root element holds comments, CDATA sections or processing instructions, which may
    // put a '<' between a field's start tag and the tag after it.
    bool marcacaoNoTexto_ = true;
    // The current group: its tags when it lies in the document, else an index of its own.
    mutable size_t grupoDe_ = 0, grupoAte_ = 0;
    mutable bool grupoNoDocumento_ = false;
    // Where the search for a repeated group goes on: readers ask for occurrence 1, 2, 3... of
    // one group under one parent, and each is found from the one before, not from the parent's
    // start. A few are kept, so that nested lists and a parent extracted again keep theirs.
    struct Cursor {
        // The closing tags' name: a short one in place, copied without a call.
        char fimCurto[32];
        size_t tamanhoFim = 0;
        std::string fimLongo;
        std::string_view TagFim() const {
            return tamanhoFim <= sizeof fimCurto ? std::string_view(fimCurto, tamanhoFim)
                                                 : std::string_view(fimLongo);
        }
        void DefineTagFim(std::string_view t) {
            tamanhoFim = t.size();
            if (t.size() <= sizeof fimCurto)
                __builtin_memcpy(fimCurto, t.data(), t.size());
            else
                fimLongo.assign(t);
        }
        int nivel = 0;
        size_t primeira = 0, ultima = 0;  // the parent's tags
        int ocorrencia = 0;               // 0: free
        // The first tag after the closings of the earlier occurrences, and the occurrence's
        // exact closing tag (npos when it has none).
        size_t de = 0, fim = 0;
        uint32_t dicaFechamento = 0, dicaInicio = 0;  // positions in ocorrencias_ to go on from
        uint64_t uso = 0;
    };
    static constexpr size_t kCursores = 8;
    mutable Cursor cursores_[kCursores];
    // The one a first occurrence writes to and no search reads back, not built for each.
    mutable Cursor avulso_;
    mutable uint64_t usoCursores_ = 0;
    mutable std::vector<Marca> marcas_;
    mutable std::vector<int32_t> tabela_;
    mutable bool indexado_ = false;
    // A small group of the document: its first start tag of each name, as 1 + its index from
    // grupoDe_, by hash.
    mutable uint8_t tabelaGrupo_[256] = {};
    // The bits (NomeDeTag::Bit) of the indexed group's start tags: a field whose bit is clear is
    // absent without a look at the table. All of them while the group is not indexed, none when
    // there is no group.
    mutable uint64_t filtroGrupo_ = 0;
    mutable bool grupoIndexado_ = false;
    mutable int consultasAoGrupo_ = 0;

    // Records tags into etiquetas_ with its own copies of the counts and pointers, written back
    // by Conclui: the char fields it stores would otherwise make every member be read again.
    struct Gravador;

    void LimpaNiveis();
    void LimpaCursores() const;
    // ExtraiGrupo, the names' hashes given; `nomeFim` is the closing tags' name entry when the
    // caller found it already, -1 otherwise.
    std::string_view ExtraiGrupoDe(int Nivel, std::string_view TAG, uint32_t hashTag,
                                   std::string_view TAGFim, uint32_t hashFim, int Ocorrencia,
                                   int64_t nomeFim = -1);
    Cursor& CursorDe(int nivel, std::string_view tagFim, size_t primeira, size_t ultima) const;
    std::string_view PrimeiraOcorrencia(int Nivel, std::string_view TAG, uint32_t hashTag,
                                        uint32_t nomeFim);
    // The first start tag named exactly `TAG` among the name's tags [desde, ate) before tag
    // `fim`: "<TAG>" first, else one with attributes; npos when none.
    size_t InicioPorNome(std::string_view TAG, const uint32_t* desde, const uint32_t* ate,
                         size_t fim) const;
    // Makes `grupo`, the tags [de, ate), the group of level Nivel and the current one.
    std::string_view FixaGrupo(int Nivel, std::string_view grupo, size_t de, size_t ate);
    EstruturaXML ValidaEstruturaDasEtiquetas();
    void AchaEtiquetas() const;
    void ComecaEtiquetas(size_t estimativa) const;
    // The entry of the closing tags' name for a start tags' one; `exemplo` is the index the
    // closing tag gets.
    uint32_t NomeDoFechamento(uint32_t deAbertura, size_t inicioNome, size_t fimNome,
                              size_t exemplo) const;
    uint32_t NovoNome(uint32_t hash, uint32_t exemplo, bool fechamento) const;
    // The name's entry, -1 when no tag has it yet.
    int64_t Busca(std::string_view nome, uint32_t hash, bool fechamento) const;
    // Lays out the tags of each name, once all are recorded.
    void IndexaNomes() const;
    Ocorrencias DoNome(std::string_view nome, bool fechamento) const;
    Ocorrencias DoNome(std::string_view nome, uint32_t hash, bool fechamento) const;
    // The tags of the name entry `n`; none when it is -1.
    Ocorrencias OcorrenciasDe(int64_t n) const;
    std::string_view NomeDe(const Etiqueta& e) const;
    void Indexa() const;
    // The document's tags that lie inside a view of the document.
    std::pair<size_t, size_t> Etiquetas(std::string_view trecho) const;
    // The first tag at or after a position of the document, searched from `dica` on in growing
    // steps when every tag before `dica` lies before it (from the start otherwise).
    size_t PrimeiraDesde(size_t posicao, size_t dica) const;
    // In a walk over a long document's tags from `k` to `fim`, the tags and their text a few
    // lines ahead are asked for: they have left the processor's cache since they were found.
    [[gnu::always_inline]] void AntecipaEtiquetas(size_t k, size_t fim) const {
        constexpr size_t kAdiante = 64, kTextoAdiante = 16;
        if (k + kAdiante < fim)
            __builtin_prefetch(&etiquetas_[k + kAdiante]);
        if (k + kTextoAdiante < fim)
            __builtin_prefetch(arquivo_.data() + etiquetas_[k + kTextoAdiante].posicao);
    }
    mutable size_t dicaEtiquetas_ = 0;
    // `hash` is HashDeNome(TAG).
    bool Procura(std::string_view TAG, uint32_t hash, Marca& achada) const;
    void IndexaGrupo() const;
    std::string TextoDoCampo(std::string_view c) const;
    std::string LeTextoAchado(const NomeDeTag& TAG) const;
    std::string_view LeTextoAchadoEm(const NomeDeTag& TAG, std::string& copia) const;
    std::string LeDigitosAchado(const NomeDeTag& TAG) const;
    int64_t LeInteiroAchado(const NomeDeTag& TAG) const;
    Currency LeMoedaAchada(TdfeFormatoCampo Tipo, const NomeDeTag& TAG) const;
    double LeRealAchado(TdfeFormatoCampo Tipo, const NomeDeTag& TAG) const;
    static constexpr bool EhDecimalLido(TdfeFormatoCampo Tipo) {
        return Tipo == fcDecimal2 || Tipo == fcDecimal3 || Tipo == fcDecimal4 ||
               Tipo == fcDecimal6 || Tipo == fcDecimal10;
    }
    // The field reads as absent: no name, no group, or ruled out by the group's filter.
    bool SemOCampo(const NomeDeTag& TAG) const { return (filtroGrupo_ & TAG.Bit()) == 0; }
    bool ProcuraNoGrupo(std::string_view TAG, uint32_t hash, Marca& achada) const;
    Marca MarcaDaEtiqueta(size_t k) const;
    std::string_view Conteudo(const NomeDeTag& TAG, std::string_view TagGuarda) const;
    std::string_view ConteudoGeral(const NomeDeTag& TAG, std::string_view TagGuarda) const;
    // The current group, found and indexed, lies in a checked document that holds no '&': its
    // fields need no decoding of references.
    bool SemReferenciaNoGrupo() const { return !referencias_ && indexado_ && grupoNoDocumento_; }
    std::string_view SemReferencias(std::string_view c, std::string& copia) const;
    // A number or date written inside CDATA, or beside a comment, as the text it holds.
    std::string_view SemMarcacaoNoCampo(std::string_view c, std::string& copia) const;
    void Decimal(const NomeDeTag& TAG, Currency& moeda, double& real) const;
};

// The raw value of attribute `nome` in the attributes of a start tag (the text after its name),
// whatever blanks and quote marks the tag uses; `achou` false when it has none of that name.
std::string_view ValorDoAtributo(std::string_view atributos, std::string_view nome, bool& achou);

// A text declared ISO-8859-1 or windows-1252 as UTF-8, its declaration saying so (bytes that are
// valid UTF-8 already are kept); any other text as it is.
std::string XMLEmUTF8(std::string texto);

// Decodes the predefined entities and the numeric character references (as UTF-8) in one pass:
// "&amp;lt;" gives "&lt;", never "<". Unknown references stay as written. Trims the result.
std::string DecodificaEntidadesXML(std::string_view texto);

}  // namespace zx::fiscal

#include "fiscal/xml/leitor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "fiscal/xml/dfe_excecao.h"

namespace zx::fiscal {

namespace {

constexpr int kNiveis = 11;
// Groups up to this many tags answer field look-ups from their own tags.
constexpr size_t kGrupoPequeno = 200;
// A group of up to sixteen fields (their tags and its own two) is mostly asked for several of
// them: its table is made at the first.
constexpr size_t kGrupoMiudo = 34;

char Minuscula(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

[[gnu::always_inline]] inline uint64_t Palavra(const char* p, size_t n) {
    return detalhe::PalavraDoNome(p, n);
}

// Names are short: compared here, a word at a time, rather than through a library call.
[[gnu::always_inline]] inline bool Iguais(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const char *p = a.data(), *q = b.data();
    size_t n = a.size();
    for (; n > 8; p += 8, q += 8, n -= 8) {
        uint64_t x, y;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y)
            return false;
    }
    return Palavra(p, n) == Palavra(q, n);
}

[[gnu::always_inline]] inline bool IguaisSemCaixaLeitor(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    if (Iguais(a, b))
        return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Minuscula(a[i]) != Minuscula(b[i]))
            return false;
    return true;
}

// Apara without a call for the usual text that has nothing to trim.
[[gnu::always_inline]] inline std::string_view AparaRapido(std::string_view s) {
    if (s.empty() ||
        (static_cast<unsigned char>(s.front()) > ' ' && static_cast<unsigned char>(s.back()) > ' '))
        return s;
    return Apara(s);
}

[[gnu::always_inline]] inline uint32_t HashSemCaixa(std::string_view s) {
    return HashDeNome(s);
}

[[gnu::always_inline]] inline bool EhBranco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string MaiusculasLeitor(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

void PoeUTF8(std::string& r, uint32_t cp) {
    if (cp < 0x80) {
        r += static_cast<char>(cp);
    } else if (cp < 0x800) {
        r += static_cast<char>(0xC0 | (cp >> 6));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        r += static_cast<char>(0xE0 | (cp >> 12));
        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (cp >> 18));
        r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point of a numeric reference body ("#39", "#x41"); 0 when it is not one that XML
// allows.
uint32_t ReferenciaNumerica(std::string_view corpo) {
    if (corpo.size() < 2 || corpo[0] != '#')
        return 0;
    int base = 10;
    corpo.remove_prefix(1);
    if (corpo[0] == 'x' || corpo[0] == 'X') {
        base = 16;
        corpo.remove_prefix(1);
    }
    if (corpo.empty() || corpo.size() > 8)
        return 0;
    uint32_t cp = 0;
    auto r = std::from_chars(corpo.data(), corpo.data() + corpo.size(), cp, base);
    if (r.ec != std::errc() || r.ptr != corpo.data() + corpo.size())
        return 0;
    bool valido = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                  (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    return valido ? cp : 0;
}

// Length of the entity reference at texto[i] ('&'), 0 when it is not a valid one; its
// replacement goes to `saida` when given.
size_t Entidade(std::string_view texto, size_t i, std::string* saida) {
    size_t fim = texto.find(';', i + 1);
    if (fim == std::string_view::npos || fim - i > 12)
        return 0;
    std::string_view corpo = texto.substr(i + 1, fim - i - 1);
    const char* troca = nullptr;
    if (corpo == "amp")
        troca = "&";
    else if (corpo == "lt")
        troca = "<";
    else if (corpo == "gt")
        troca = ">";
    else if (corpo == "quot")
        troca = "\"";
    else if (corpo == "apos")
        troca = "'";
    if (troca) {
        if (saida)
            *saida += troca;
        return fim - i + 1;
    }
    uint32_t cp = ReferenciaNumerica(corpo);
    if (cp == 0)
        return 0;
    if (saida)
        PoeUTF8(*saida, cp);
    return fim - i + 1;
}

void DecodificaEm(std::string& r, std::string_view texto) {
    size_t i = 0;
    while (i < texto.size()) {
        size_t amp = texto.find('&', i);
        if (amp == std::string_view::npos) {
            r.append(texto.substr(i));
            break;
        }
        r.append(texto.substr(i, amp - i));
        size_t n = Entidade(texto, amp, &r);
        if (n == 0) {
            r += '&';
            n = 1;
        }
        i = amp + n;
    }
}

// Free text: CDATA sections taken literally, comments and instructions dropped (they are no
// part of the text), entities decoded elsewhere.
std::string DecodificaTexto(std::string_view texto) {
    // A section begins with '<': a text without '&' and '<' is taken as it is.
    if (texto.find('&') == std::string_view::npos && texto.find('<') == std::string_view::npos)
        return std::string(Apara(texto));
    std::string r;
    r.reserve(texto.size());
    size_t i = 0;
    while (i < texto.size()) {
        size_t c = texto.find('<', i);
        if (c == std::string_view::npos) {
            DecodificaEm(r, texto.substr(i));
            break;
        }
        DecodificaEm(r, texto.substr(i, c - i));
        std::string_view abre, fecha;
        for (auto [a, f] : {std::pair<std::string_view, std::string_view>{"<![CDATA[", "]]>"},
                            {"<!--", "-->"},
                            {"<?", "?>"}})
            if (texto.compare(c, a.size(), a) == 0) {
                abre = a, fecha = f;
                break;
            }
        if (abre.empty()) {
            r += '<';
            i = c + 1;
            continue;
        }
        size_t f = texto.find(fecha, c + abre.size());
        if (f == std::string_view::npos)
            f = texto.size();
        if (abre[1] == '!' && abre[2] == '[')
            r.append(texto.substr(c + abre.size(), f - c - abre.size()));
        i = f + fecha.size();
    }
    return std::string(Apara(r));
}

[[noreturn]] void ErroConversao(std::string_view TAG, std::string_view conteudo,
                                std::string_view tipo) {
    throw EZxDFeException("'" + std::string(conteudo) + "' não é " + std::string(tipo) +
                          " válida (tag <" + std::string(TAG) + ">)");
}

// The number in s[pos, pos+len); -1 when those characters are not all digits.
int Numero(std::string_view s, size_t pos, size_t len) {
    if (pos + len > s.size())
        return -1;
    int n = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

bool DataValida(int a, int m, int d) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (a < 1 || m < 1 || m > 12 || d < 1)
        return false;
    bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return d <= dias[m - 1] + (m == 2 && bissexto ? 1 : 0);
}

bool HoraValida(int h, int m, int s) {
    return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60;
}

TDateTime Data(std::string_view TAG, std::string_view c, size_t pa, size_t pm, size_t pd) {
    int a = Numero(c, pa, 4), m = Numero(c, pm, 2), d = Numero(c, pd, 2);
    if (!DataValida(a, m, d))
        ErroConversao(TAG, c, "uma data");
    return CodificaData(a, m, d);
}

double Hora(std::string_view TAG, std::string_view c, size_t ph, size_t pm, size_t ps) {
    int h = Numero(c, ph, 2), m = Numero(c, pm, 2), s = Numero(c, ps, 2);
    if (!HoraValida(h, m, s))
        ErroConversao(TAG, c, "uma hora");
    return (h * 3600 + m * 60 + s) / 86400.0;
}

double Real(std::string_view c) {
    std::string t(Apara(c));
    for (char& ch : t)
        if (ch == ',')
            ch = '.';
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        return 0;
    return v;
}

// The usual decimal, [-+]digits[.,digits] with at most 13 whole and 15 digits in all, read in one
// pass: the Currency as Currency::DoTexto reads it, the double as std::from_chars does (both
// the digits and the power of ten are exact doubles, so one division rounds correctly). False
// for any other text, which the general readers take.
bool DecimalSimples(std::string_view c, Currency& moeda, double& real) {
    static constexpr auto kPotencias = [] {
        std::array<uint64_t, 16> r{};
        uint64_t v = 1;
        for (uint64_t& x : r) {
            x = v;
            v *= 10;
        }
        return r;
    }();
    const char* p = c.data();
    const char* const fim = p + c.size();
    bool negativo = false;
    if (p != fim && (*p == '-' || *p == '+')) {
        negativo = *p == '-';
        ++p;
    }
    const char* const i0 = p;
    uint64_t inteira = 0;
    for (; p != fim && static_cast<unsigned>(*p - '0') < 10; ++p)
        inteira = inteira * 10 + static_cast<uint64_t>(*p - '0');
    const size_t nInteira = static_cast<size_t>(p - i0);
    if (nInteira == 0 || nInteira > 13)
        return false;
    uint64_t fracao = 0;
    size_t casas = 0;
    if (p != fim) {
        if (*p != '.' && *p != ',')
            return false;
        const char* const f0 = ++p;
        for (; p != fim && static_cast<unsigned>(*p - '0') < 10; ++p)
            fracao = fracao * 10 + static_cast<uint64_t>(*p - '0');
        casas = static_cast<size_t>(p - f0);
        if (p != fim || casas == 0 || nInteira + casas > 15)
            return false;
    }
    // Four places, the fifth digit rounding the fourth up.
    uint64_t quatro = fracao;
    bool arredonda = false;
    if (casas <= 4) {
        quatro *= kPotencias[4 - casas];
    } else {
        const uint64_t resto = kPotencias[casas - 4];
        quatro = fracao / resto;
        arredonda = fracao % resto * 10 / resto >= 5;
    }
    const int64_t bruto = static_cast<int64_t>(inteira * 10000 + quatro) + (arredonda ? 1 : 0);
    moeda = Currency::DoBruto(negativo ? -bruto : bruto);
    const double v = static_cast<double>(inteira * kPotencias[casas] + fracao) /
                     static_cast<double>(kPotencias[casas]);
    real = negativo ? -v : v;
    return true;
}

// The tag name at texto[i] (just after '<').
size_t FimDoNome(std::string_view texto, size_t i) {
    while (i < texto.size() && !EhBranco(texto[i]) && texto[i] != '>' && texto[i] != '/')
        ++i;
    return i;
}

// The '>' closing the start tag that begins at texto[i]; quoted values may hold '>'.
size_t FimDaTag(std::string_view texto, size_t i) {
    char aspas = 0;
    for (; i < texto.size(); ++i) {
        char c = texto[i];
        if (aspas) {
            if (c == aspas)
                aspas = 0;
        } else if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string_view ValorDoAtributo(std::string_view atributos, std::string_view nome, bool& achou) {
    achou = false;
    size_t i = 0;
    const size_t n = atributos.size();
    while (i < n) {
        while (i < n && EhBranco(atributos[i]))
            ++i;
        size_t n0 = i;
        while (i < n && !EhBranco(atributos[i]) && atributos[i] != '=' && atributos[i] != '>' &&
               atributos[i] != '/')
            ++i;
        std::string_view atributo = atributos.substr(n0, i - n0);
        while (i < n && EhBranco(atributos[i]))
            ++i;
        if (atributo.empty() || i >= n || atributos[i] != '=')
            return {};
        ++i;
        while (i < n && EhBranco(atributos[i]))
            ++i;
        if (i >= n || (atributos[i] != '"' && atributos[i] != '\''))
            return {};
        size_t f = atributos.find(atributos[i], i + 1);
        if (f == std::string_view::npos)
            return {};
        if (atributo == nome) {
            achou = true;
            return atributos.substr(i + 1, f - i - 1);
        }
        i = f + 1;
    }
    return {};
}

std::string DecodificaEntidadesXML(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    DecodificaEm(r, texto);
    return std::string(Apara(r));
}

struct TLeitor::Sala {
    std::vector<Etiqueta> etiquetas;
    std::vector<uint32_t, detalhe::SemZerar<uint32_t>> ocorrencias;
    ~Sala();
};

namespace {
// Trivial, so still readable by a reader destroyed after its thread's room (a static one).
thread_local bool salaDesfeita = false;
}  // namespace

TLeitor::Sala::~Sala() { salaDesfeita = true; }

TLeitor::Sala* TLeitor::SalaDaThread() {
    if (salaDesfeita)
        return nullptr;
    thread_local Sala sala;
    return &sala;
}

TLeitor::TLeitor() : niveis_(kNiveis), faixas_(kNiveis) {}

TLeitor::~TLeitor() {
    if (etiquetas_.capacity() == 0 && ocorrencias_.capacity() == 0)
        return;
    Sala* sala = SalaDaThread();
    if (sala == nullptr)
        return;
    if (etiquetas_.capacity() > sala->etiquetas.capacity())
        sala->etiquetas = std::move(etiquetas_);
    if (ocorrencias_.capacity() > sala->ocorrencias.capacity())
        sala->ocorrencias = std::move(ocorrencias_);
}

void TLeitor::LimpaNiveis() {
    for (auto& n : niveis_)
        n = {};
    for (auto& f : faixas_)
        f = {std::string_view::npos, std::string_view::npos};
    niveis_[0] = base_;
    AtribuiGrupo({});
}

void TLeitor::AtribuiArquivo(std::string texto) {
    arquivo_ = std::move(texto);
    base_ = arquivo_;
    etiquetasProntas_ = verificadas_ = false;
    referencias_ = true;
    LimpaCursores();
    LimpaNiveis();
}

void TLeitor::LimpaCursores() const {
    for (Cursor& c : cursores_)
        c.ocorrencia = 0;
}

TLeitor::Cursor& TLeitor::CursorDe(int nivel, std::string_view tagFim, size_t primeira,
                                   size_t ultima) const {
    Cursor* livre = &cursores_[0];
    for (Cursor& c : cursores_) {
        // The parent's tags first: they tell most cursors apart.
        if (c.primeira == primeira && c.ultima == ultima && c.ocorrencia > 0 && c.nivel == nivel &&
            c.tamanhoFim == tagFim.size() && Iguais(c.TagFim(), tagFim)) {
            c.uso = ++usoCursores_;
            return c;
        }
        if (c.uso < livre->uso)
            livre = &c;
    }
    // The one least recently used gives way.
    livre->DefineTagFim(tagFim);
    livre->nivel = nivel;
    livre->primeira = primeira;
    livre->ultima = ultima;
    livre->ocorrencia = 0;
    livre->dicaFechamento = livre->dicaInicio = 0;
    livre->uso = ++usoCursores_;
    return *livre;
}

void TLeitor::RestringeArquivo(std::string_view trecho) {
    const bool doDocumento = trecho.data() >= arquivo_.data() &&
                             trecho.data() + trecho.size() <= arquivo_.data() + arquivo_.size();
    base_ = trecho.empty() || !doDocumento ? std::string_view(arquivo_) : trecho;
    LimpaNiveis();
}

namespace {

// Characters that end a tag name: blanks, '>' and '/'.
struct FimDeNome {
    bool fim[256] = {};
    constexpr FimDeNome() {
        for (unsigned char c : {' ', '\t', '\r', '\n', '>', '/'})
            fim[c] = true;
    }
};
constexpr FimDeNome kFimDeNome;

// The entries of a name's tag list that one line of the processor's cache holds.
constexpr size_t kOcorrenciasPorLinha = 64 / sizeof(uint32_t);

}  // namespace

struct TLeitor::Gravador {
    const TLeitor* l;
    const char* doc;
    size_t tamanho;
    Etiqueta* et;
    size_t capacidade;
    size_t k;  // tags recorded

    explicit Gravador(const TLeitor& leitor)
        : l(&leitor),
          doc(leitor.arquivo_.data()),
          tamanho(leitor.arquivo_.size()),
          et(leitor.etiquetas_.data()),
          capacidade(leitor.etiquetas_.size()),
          k(leitor.contagem_) {}
    void Conclui() const { l->contagem_ = k; }

    // Records a tag and counts it under its name; `nome` is the name's entry when already
    // known, -1 when it must be looked up; `plana`: the '>' follows the name.
    [[gnu::always_inline]] uint32_t Registra(size_t posicao, size_t fimNome, size_t fim,
                                             bool fechamento, bool prefixada, int64_t nome,
                                             bool plana = false) {
        const size_t inicioNome = posicao + (fechamento ? 2 : 1);
        if (k == capacidade) {
            l->etiquetas_.resize(k * 2);
            et = l->etiquetas_.data();
            capacidade = l->etiquetas_.size();
        }
        if (prefixada)
            l->prefixadas_.push_back(static_cast<uint32_t>(k));
        uint32_t id;
        if (nome >= 0) {
            id = static_cast<uint32_t>(nome);
        } else {
            const std::string_view texto(doc + inicioNome, fimNome - inicioNome);
            const uint32_t hash = HashSemCaixa(texto);
            const int64_t achado = l->Busca(texto, hash, fechamento);
            id = achado >= 0 ? static_cast<uint32_t>(achado)
                             : l->NovoNome(hash, static_cast<uint32_t>(k), fechamento);
        }
        Nome& n = l->nomes_[id];
        ++n.inicio;  // a count until the lists are laid out
        const uint32_t hash = n.hashSemCaixa;
        // What follows the name, blanks skipped when only blanks lie before the tag's end:
        // "<prod\n>" and "</total >" are the plain tags, "<det\tnItem=...>" one with attributes
        // (' ').
        char seguinte = plana ? '>' : fimNome < tamanho ? doc[fimNome] : '\0';
        if (!plana && EhBranco(seguinte)) {
            size_t q = fimNome;
            while (q < fim && EhBranco(doc[q]))
                ++q;
            const char depois = q < tamanho ? doc[q] : '\0';
            seguinte = depois == '>' || depois == '/' ? depois : ' ';
        }
        Etiqueta& e = et[k];
        e.hashSemCaixa = hash;
        e.nome = id;
        e.posicao = static_cast<uint32_t>(posicao);
        e.fim = static_cast<uint32_t>(fim);
        e.tamanhoNome = static_cast<uint32_t>(fimNome - inicioNome);
        e.seguinte = seguinte;
        e.fechamento = fechamento;
        e.prefixada = prefixada;
        ++k;
        return id;
    }
};

void TLeitor::AchaEtiquetas() const {
    ComecaEtiquetas(arquivo_.size() / 8);
    Gravador gravador(*this);
    std::string_view t = arquivo_;
    size_t i = 0;
    while ((i = t.find('<', i)) != std::string_view::npos && i + 1 < t.size()) {
        char c = t[i + 1];
        if (c == '!' || c == '?') {
            std::string_view fim = t.compare(i, 9, "<![CDATA[") == 0 ? "]]>"
                                   : t.compare(i, 4, "<!--") == 0    ? "-->"
                                   : c == '?'                        ? "?>"
                                                                     : ">";
            size_t f = t.find(fim, i + 2);
            if (f == std::string_view::npos)
                break;
            i = f + fim.size();
            continue;
        }
        bool fechamento = c == '/';
        size_t inicioNome = i + (fechamento ? 2 : 1);
        size_t fimNome = inicioNome;
        bool prefixada = false;
        for (; fimNome < t.size(); ++fimNome) {
            char ch = t[fimNome];
            if (kFimDeNome.fim[static_cast<unsigned char>(ch)])
                break;
            prefixada |= ch == ':';
        }
        size_t gt = fimNome < t.size() && t[fimNome] == '>' ? fimNome
                    : fechamento                            ? t.find('>', fimNome)
                                                            : FimDaTag(t, fimNome);
        if (gt == std::string_view::npos)
            gt = t.size();
        gravador.Registra(i, fimNome, gt, fechamento, prefixada, -1);
        i = gt == t.size() ? gt : gt + 1;
    }
    gravador.Conclui();
    IndexaNomes();
    etiquetasProntas_ = true;
}

inline std::string_view TLeitor::NomeDe(const Etiqueta& e) const {
    return std::string_view(arquivo_.data() + e.posicao + (e.fechamento ? 2 : 1), e.tamanhoNome);
}

[[gnu::always_inline]] inline int64_t TLeitor::Busca(std::string_view nome, uint32_t hash,
                                                     bool fechamento) const {
    const uint32_t chave = hash ^ (fechamento ? 0x9E3779B9u : 0u);
    const size_t mascara = tabelaNomes_.size() - 1;
    for (size_t h = chave & mascara;; h = (h + 1) & mascara) {
        int32_t n = tabelaNomes_[h];
        if (n < 0)
            return -1;
        const Nome& o = nomes_[static_cast<size_t>(n)];
        if (o.hashSemCaixa == hash && o.fechamento == fechamento &&
            IguaisSemCaixaLeitor(NomeDe(etiquetas_[o.exemplo]), nome))
            return n;
    }
}

void TLeitor::ComecaEtiquetas(size_t estimativa) const {
    LimpaCursores();
    etiquetasProntas_ = false;
    verificadas_ = false;
    contagem_ = 0;
    if (Sala* sala = SalaDaThread()) {
        if (sala->etiquetas.capacity() > etiquetas_.capacity())
            etiquetas_.swap(sala->etiquetas);
        if (sala->ocorrencias.capacity() > ocorrencias_.capacity())
            ocorrencias_.swap(sala->ocorrencias);
    }
    etiquetas_.clear();  // nothing kept: what it held is not copied when the room grows
    etiquetas_.resize(std::max<size_t>(estimativa, 64));
    prefixadas_.clear();
    nomes_.clear();
    // An NF-e has about 120 names: room for them at once, not grown by doubling.
    nomes_.reserve(256);
    tabelaNomes_.assign(1024, -1);
}

uint32_t TLeitor::NovoNome(uint32_t hash, uint32_t exemplo, bool fechamento) const {
    if ((nomes_.size() + 1) * 4 > tabelaNomes_.size()) {  // short probes for the readers
        tabelaNomes_.assign(tabelaNomes_.size() * 2, -1);
        const size_t mascara = tabelaNomes_.size() - 1;
        for (size_t n = 0; n < nomes_.size(); ++n) {
            size_t h =
                (nomes_[n].hashSemCaixa ^ (nomes_[n].fechamento ? 0x9E3779B9u : 0u)) & mascara;
            while (tabelaNomes_[h] >= 0)
                h = (h + 1) & mascara;
            tabelaNomes_[h] = static_cast<int32_t>(n);
        }
    }
    const size_t mascara = tabelaNomes_.size() - 1;
    size_t h = (hash ^ (fechamento ? 0x9E3779B9u : 0u)) & mascara;
    while (tabelaNomes_[h] >= 0)
        h = (h + 1) & mascara;
    const uint32_t id = static_cast<uint32_t>(nomes_.size());
    tabelaNomes_[h] = static_cast<int32_t>(id);
    nomes_.push_back(Nome{hash, exemplo, 0, 0, -1, -1, fechamento, false, 0});
    return id;
}

[[gnu::always_inline]] inline uint32_t TLeitor::NomeDoFechamento(uint32_t deAbertura,
                                                                 size_t inicioNome, size_t fimNome,
                                                                 size_t exemplo) const {
    int32_t par = nomes_[deAbertura].par;
    if (par < 0) {
        const uint32_t hash = nomes_[deAbertura].hashSemCaixa;
        const std::string_view nome(arquivo_.data() + inicioNome, fimNome - inicioNome);
        par = static_cast<int32_t>(Busca(nome, hash, true));
        if (par < 0)
            par = static_cast<int32_t>(NovoNome(hash, static_cast<uint32_t>(exemplo), true));
        nomes_[deAbertura].par = par;
        nomes_[static_cast<size_t>(par)].par = static_cast<int32_t>(deAbertura);
    }
    return static_cast<uint32_t>(par);
}

void TLeitor::IndexaNomes() const {
    constexpr size_t kDocumentoLongo = 256 * 1024;
    longo_ = arquivo_.size() > kDocumentoLongo;
    // Each name's tags, laid out one list after another.
    uint32_t soma = 0;
    for (Nome& n : nomes_) {
        uint32_t quantas = n.inicio;
        n.inicio = n.fim = n.dica = soma;
        soma += quantas;
    }
    etiquetas_.resize(contagem_);
    ocorrencias_.resize(etiquetas_.size());
    uint32_t* const o = ocorrencias_.data();
    // One loop for each kind of document: a short one's tests nothing per tag.
    const auto indexa = [&](auto adiante) {
        for (size_t k = 0; k < etiquetas_.size(); ++k) {
            uint32_t& fim = nomes_[etiquetas_[k].nome].fim;
            // Each name's list is written a line at a time, too many lists at once for the
            // processor to follow: its next line asked for ahead.
            if constexpr (decltype(adiante)::value)
                __builtin_prefetch(o + fim + kOcorrenciasPorLinha, 1);
            o[fim++] = static_cast<uint32_t>(k);
        }
    };
    if (longo_)
        indexa(std::true_type{});
    else
        indexa(std::false_type{});
}

[[gnu::always_inline]] inline TLeitor::Ocorrencias TLeitor::DoNome(std::string_view nome,
                                                                   bool fechamento) const {
    return DoNome(nome, HashSemCaixa(nome), fechamento);
}

[[gnu::always_inline]] inline TLeitor::Ocorrencias TLeitor::DoNome(std::string_view nome,
                                                                   uint32_t hash,
                                                                   bool fechamento) const {
    if (!etiquetasProntas_)
        AchaEtiquetas();
    return OcorrenciasDe(Busca(nome, hash, fechamento));
}

[[gnu::always_inline]] inline TLeitor::Ocorrencias TLeitor::OcorrenciasDe(int64_t n) const {
    if (n < 0)
        return {};
    Nome& o = nomes_[static_cast<size_t>(n)];
    return {ocorrencias_.data() + o.inicio, ocorrencias_.data() + o.fim, &o.dica};
}

void TLeitor::Antecipa(std::string_view trecho) const {
    const char* doc = arquivo_.data();
    if (!etiquetasProntas_ || !longo_ || trecho.empty() || trecho.data() < doc ||
        trecho.data() + trecho.size() > doc + arquivo_.size())
        return;
    constexpr size_t kLinha = 64;
    for (size_t i = 0; i < trecho.size(); i += kLinha)
        __builtin_prefetch(trecho.data() + i);
    // Its tags, not searched for (a search would wait for the very lines asked for): the last
    // part's tags end where the reading is, and the document's tags are spread about evenly,
    // so the part's lie within its share past that point and as much again.
    if (contagem_ == 0)
        return;
    const size_t parte = trecho.size() * contagem_ / arquivo_.size() + 1;
    const size_t a = std::min(dicaEtiquetas_, contagem_);
    const size_t b = std::min(a + 3 * parte, contagem_);
    const char* e = reinterpret_cast<const char*>(etiquetas_.data());
    for (size_t i = a * sizeof(Etiqueta); i < b * sizeof(Etiqueta); i += kLinha)
        __builtin_prefetch(e + i);
}

std::pair<size_t, size_t> TLeitor::Etiquetas(std::string_view trecho) const {
    if (!etiquetasProntas_)
        AchaEtiquetas();
    size_t inicio = static_cast<size_t>(trecho.data() - arquivo_.data());
    size_t fim = inicio + trecho.size();
    // Parts are mostly asked for in document order (the items of a list): each search goes on
    // from where the last one ended.
    const size_t a = PrimeiraDesde(inicio, dicaEtiquetas_);
    const size_t b = PrimeiraDesde(fim, a);
    dicaEtiquetas_ = b;
    return {a, b};
}

size_t TLeitor::PrimeiraDesde(size_t posicao, size_t dica) const {
    const size_t n = etiquetas_.size();
    // Every tag before `a` lies before `posicao`.
    size_t a = dica <= n && (dica == 0 || etiquetas_[dica - 1].posicao < posicao) ? dica : 0;
    size_t b = a;
    for (size_t passo = 1; b < n && etiquetas_[b].posicao < posicao; passo *= 2) {
        a = b + 1;
        b = a + passo;
    }
    b = std::min(b, n);
    auto menor = [](const Etiqueta& e, size_t p) { return e.posicao < p; };
    return static_cast<size_t>(
        std::lower_bound(etiquetas_.begin() + static_cast<std::ptrdiff_t>(a),
                         etiquetas_.begin() + static_cast<std::ptrdiff_t>(b), posicao, menor) -
        etiquetas_.begin());
}

std::string_view TLeitor::Nivel(int nivel) const {
    return nivel >= 0 && nivel < kNiveis ? niveis_[nivel] : std::string_view{};
}

bool TLeitor::CarregaDoArquivo(const std::string& nomeArquivo) {
    std::error_code erro;
    auto tamanho = std::filesystem::file_size(nomeArquivo, erro);
    std::ifstream f(nomeArquivo, std::ios::binary);
    if (erro || !f)
        throw EZxDFeException("Não foi possível abrir o arquivo " + nomeArquivo);
    if (tamanho > kTamanhoMaximoXML)
        throw EZxDFeException("Arquivo " + nomeArquivo + " maior que o limite de " +
                              std::to_string(kTamanhoMaximoXML) + " bytes");
    std::string bruto(tamanho, '\0');
    f.read(bruto.data(), static_cast<std::streamsize>(tamanho));
    bruto.resize(static_cast<size_t>(f.gcount()));
    // Read as lines and joined with CR LF, whatever the file's own line breaks.
    std::string texto;
    texto.reserve(bruto.size() + bruto.size() / 32);
    for (size_t i = 0; i < bruto.size(); ++i) {
        char c = bruto[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bruto.size() && bruto[i + 1] == '\n')
                ++i;
            if (i + 1 < bruto.size())
                texto += "\r\n";
        } else {
            texto += c;
        }
    }
    AtribuiArquivo(std::move(texto));
    return true;
}

namespace {

// "name attr='value'" asked of ExtraiGrupo.
struct AtributoPedido {
    std::string_view elemento, atributo, valor;
    bool valido = false;
};

AtributoPedido PedidoDeAtributo(std::string_view tag) {
    AtributoPedido r;
    size_t b = 0;
    while (b < tag.size() && !EhBranco(tag[b]))
        ++b;
    r.elemento = tag.substr(0, b);
    std::string_view resto = Apara(tag.substr(b));
    size_t igual = resto.find('=');
    if (r.elemento.empty() || igual == std::string_view::npos)
        return r;
    r.atributo = Apara(resto.substr(0, igual));
    std::string_view v = Apara(resto.substr(igual + 1));
    if (v.size() < 2 || (v[0] != '"' && v[0] != '\'') || v.back() != v[0])
        return r;
    r.valor = v.substr(1, v.size() - 2);
    r.valido = !r.atributo.empty() && r.atributo.find_first_of(" \t\r\n") == std::string_view::npos;
    return r;
}

// The first entry of a sorted list of tag indices that is at or after `de`.
const uint32_t* APartirDe(const uint32_t* inicio, const uint32_t* fim, size_t de) {
    return std::lower_bound(inicio, fim, static_cast<uint32_t>(de));
}

// APartirDe below past the hint's first two entries.
const uint32_t* APartirDeLonge(const uint32_t* inicio, const uint32_t* fim, size_t de,
                               const uint32_t* dica) {
    size_t passo = 1;
    for (const uint32_t* a = dica;;) {
        if (a == fim || *a >= de)
            return a;
        const uint32_t* b = static_cast<size_t>(fim - a) > passo ? a + passo : fim;
        if (b == fim || *b >= de)
            return APartirDe(a + 1, b, de);
        a = b;
        passo *= 2;
    }
}

// The same, searched forward from `dica` in growing steps when no entry before it is at or after
// `de`: a list read in order costs a few steps per entry, whatever its length. The usual answer,
// the hint or the entry after it, without a call.
[[gnu::always_inline]] inline const uint32_t* APartirDe(const uint32_t* inicio,
                                                        const uint32_t* fim, size_t de,
                                                        const uint32_t* dica) {
    if (inicio == fim)
        return fim;
    if (dica < inicio || dica > fim || (dica > inicio && dica[-1] >= de))
        return APartirDe(inicio, fim, de);
    if (dica == fim || *dica >= de)
        return dica;
    if (dica + 1 == fim || dica[1] >= de)
        return dica + 1;
    return APartirDeLonge(inicio, fim, de, dica);
}

}  // namespace

std::string_view TLeitor::ExtraiGrupo(int Nivel, std::string_view TAG, std::string_view TAGFim,
                                      int Ocorrencia) {
    if (AparaRapido(TAGFim).empty())
        TAGFim = TAG;
    return ExtraiGrupoDe(Nivel, TAG, HashSemCaixa(TAG), TAGFim, HashSemCaixa(TAGFim), Ocorrencia);
}

std::string_view TLeitor::ExtraiGrupoDe(int Nivel, std::string_view TAG, uint32_t hashTag,
                                        std::string_view TAGFim, uint32_t hashFim,
                                        int Ocorrencia, int64_t nomeFim) {
    niveis_[0] = base_;
    AtribuiGrupo({});
    if (Nivel < 1 || Nivel >= kNiveis)
        return {};
    const std::string_view s = niveis_[Nivel - 1];
    if (s.empty())
        return {};
    // Closing tags: "</TAGFim>", or else one with a prefix, "</TAGFim:...>". Most groups asked
    // for are not in the document at all: no more to do then.
    const Ocorrencias fechamentos =
        nomeFim >= 0 ? OcorrenciasDe(nomeFim) : DoNome(TAGFim, hashFim, true);
    if (fechamentos.inicio == fechamentos.fim && prefixadas_.empty())
        return {};
    const std::string_view doc = arquivo_;
    if (faixas_[Nivel - 1].first == std::string_view::npos)
        faixas_[Nivel - 1] = Etiquetas(s);
    const auto [primeira, ultima] = faixas_[Nivel - 1];
    const size_t fimTexto = static_cast<size_t>(s.data() - doc.data()) + s.size();
    auto fechaExato = [&](const Etiqueta& e) {
        return e.seguinte == '>' && Iguais(NomeDe(e), TAGFim);
    };
    auto fechaPrefixo = [&](const Etiqueta& e) {
        if (!e.fechamento)
            return false;
        std::string_view n = NomeDe(e);
        return n.size() > TAGFim.size() && n.substr(0, TAGFim.size()) == TAGFim &&
               n[TAGFim.size()] == ':';
    };
    auto fimDe = [&](const Etiqueta& e) -> size_t { return std::min<size_t>(e.fim + 1, fimTexto); };
    // The first occurrence reads the same whatever the cursors hold, and most groups are asked
    // for once: it takes none. The second then starts from the parent's first tag, and each
    // later one from the cursor the one before it left.
    Cursor& cursor = Ocorrencia > 1 ? CursorDe(Nivel, TAGFim, primeira, ultima) : avulso_;
    avulso_.ocorrencia = 0;
    // A first occurrence goes on from where the last search of its name ended.
    uint32_t semNome = 0;
    uint32_t& dicaFechamento = Ocorrencia > 1     ? cursor.dicaFechamento
                               : fechamentos.dica ? *fechamentos.dica
                                                  : semNome;
    auto dica = [&](uint32_t i) {
        return ocorrencias_.data() + std::min<size_t>(i, ocorrencias_.size());
    };
    auto fechamentoExato = [&](size_t de) -> size_t {
        for (const uint32_t* k =
                 APartirDe(fechamentos.inicio, fechamentos.fim, de, dica(dicaFechamento));
             k != fechamentos.fim && *k < ultima; ++k)
            if (fechaExato(etiquetas_[*k])) {
                dicaFechamento = static_cast<uint32_t>(k - ocorrencias_.data());
                return *k;
            }
        return std::string_view::npos;
    };
    auto proximoFechamento = [&](size_t de) -> size_t {
        size_t k = fechamentoExato(de);
        if (k != std::string_view::npos)
            return k;
        const uint32_t* fimP = prefixadas_.data() + prefixadas_.size();
        for (const uint32_t* p = APartirDe(prefixadas_.data(), fimP, de); p != fimP && *p < ultima;
             ++p)
            if (fechaPrefixo(etiquetas_[*p]))
                return *p;
        return std::string_view::npos;
    };

    // Occurrence k starts after the exact closings of the k - 1 before it; the cursor knows
    // where the last one asked for started and ended.
    size_t de = primeira;
    int k0 = 1;
    if (cursor.ocorrencia > 0 && cursor.ocorrencia <= Ocorrencia) {
        de = cursor.de;
        k0 = cursor.ocorrencia;
        if (k0 < Ocorrencia && cursor.fim != std::string_view::npos) {
            de = cursor.fim + 1;
            ++k0;
        }
    }
    for (int k = k0; k < Ocorrencia; ++k) {
        size_t f = fechamentoExato(de);
        if (f == std::string_view::npos) {
            cursor.ocorrencia = k;
            cursor.de = de;
            cursor.fim = std::string_view::npos;
            return {};
        }
        de = f + 1;
    }
    size_t fim = proximoFechamento(de);
    cursor.ocorrencia = std::max(Ocorrencia, 1);
    cursor.de = de;
    cursor.fim =
        fim != std::string_view::npos && etiquetas_[fim].fechamento && fechaExato(etiquetas_[fim])
            ? fim
            : std::string_view::npos;
    if (fim == std::string_view::npos)
        return {};

    size_t inicio = std::string_view::npos;
    size_t k = std::string_view::npos;  // the start tag's index, when found by name
    bool semBranco = true;  // names are short: no library call
    for (char c : TAG)
        if (c == ' ') {
            semBranco = false;
            break;
        }
    if (semBranco) {
        // The first "<TAG>", else "<TAG ", else "<TAG:", before the end of that occurrence.
        const Ocorrencias inicios = DoNome(TAG, hashTag, false);
        uint32_t& dicaInicio = Ocorrencia > 1 ? cursor.dicaInicio
                               : inicios.dica ? *inicios.dica
                                              : semNome;
        const uint32_t* desde = APartirDe(inicios.inicio, inicios.fim, de, dica(dicaInicio));
        if (inicios.inicio != inicios.fim)
            dicaInicio = static_cast<uint32_t>(desde - ocorrencias_.data());
        k = InicioPorNome(TAG, desde, inicios.fim, fim);
        if (k == std::string_view::npos) {
            const uint32_t* fimP = prefixadas_.data() + prefixadas_.size();
            for (const uint32_t* p = APartirDe(prefixadas_.data(), fimP, de); p != fimP && *p < fim;
                 ++p) {
                const Etiqueta& e = etiquetas_[*p];
                std::string_view n = NomeDe(e);
                if (!e.fechamento && n.size() > TAG.size() && n.substr(0, TAG.size()) == TAG &&
                    n[TAG.size()] == ':') {
                    k = *p;
                    break;
                }
            }
        }
        if (k != std::string_view::npos)
            inicio = etiquetas_[k].posicao;
    } else if (const AtributoPedido pedido = PedidoDeAtributo(TAG); pedido.valido) {
        // A tag with an attribute's value ("det nItem=\"3\""): the first start tag of that name
        // whose attribute has that value, however the tag spaces and quotes it.
        const Ocorrencias inicios = DoNome(pedido.elemento, false);
        for (const uint32_t* p = APartirDe(inicios.inicio, inicios.fim, de);
             p != inicios.fim && *p < fim; ++p) {
            const Etiqueta& e = etiquetas_[*p];
            if (!Iguais(NomeDe(e), pedido.elemento))
                continue;
            const size_t fimNome = e.posicao + 1 + e.tamanhoNome;
            bool achou = false;
            std::string_view v =
                ValorDoAtributo(doc.substr(fimNome, e.fim - fimNome), pedido.atributo, achou);
            if (achou && v == pedido.valor) {
                k = *p;
                inicio = e.posicao;
                break;
            }
        }
    } else {
        // Any other text with a blank in it: plain text search.
        size_t base = de < ultima ? etiquetas_[de].posicao : fimTexto;
        std::string_view antes = doc.substr(base, fimDe(etiquetas_[fim]) - base);
        for (char seguinte : {'>', ' ', ':'}) {
            size_t p = antes.find("<" + std::string(TAG) + seguinte);
            if (p != std::string_view::npos) {
                inicio = base + p;
                break;
            }
        }
        if (inicio != std::string_view::npos) {
            auto menor = [](const Etiqueta& e, size_t p) { return e.posicao < p; };
            k = std::lower_bound(etiquetas_.begin() + de, etiquetas_.begin() + ultima, inicio,
                                 menor) -
                etiquetas_.begin();
        }
    }
    if (inicio == std::string_view::npos)
        return {};
    // Between `de` and the occurrence's end no closing tag ends the group before that end.
    size_t f2 = k >= de && k <= fim ? fim : proximoFechamento(k);
    size_t fim2 = f2 == std::string_view::npos ? fimTexto : fimDe(etiquetas_[f2]);
    return FixaGrupo(Nivel, doc.substr(inicio, fim2 - inicio), k,
                     f2 == std::string_view::npos ? ultima : f2 + 1);
}

size_t TLeitor::InicioPorNome(std::string_view TAG, const uint32_t* desde, const uint32_t* ate,
                              size_t fim) const {
    for (char seguinte : {'>', ' '}) {
        for (const uint32_t* p = desde; p != ate && *p < fim; ++p) {
            const Etiqueta& e = etiquetas_[*p];
            if (!Iguais(NomeDe(e), TAG))
                continue;
            if (e.seguinte == seguinte || (seguinte == ' ' && e.seguinte != '>' &&
                                           e.seguinte != '/' && e.seguinte != '\0'))
                return *p;
        }
    }
    return std::string_view::npos;
}

std::string_view TLeitor::FixaGrupo(int Nivel, std::string_view grupo, size_t de, size_t ate) {
    while (!grupo.empty() && static_cast<unsigned char>(grupo.back()) <= ' ')
        grupo.remove_suffix(1);
    niveis_[Nivel] = grupo;
    faixas_[Nivel] = {de, ate};
    AtribuiGrupo(grupo);
    // The group's tags are those of its own start and end: no search for them.
    grupoDe_ = de;
    grupoAte_ = ate;
    grupoNoDocumento_ = indexado_ = true;
    return grupo;
}

// ExtraiGrupoDe for a first occurrence of a name with no blank, its closing tags' name entry
// known, in a document with no prefixed name: no cursor, and no search of prefixed tags.
std::string_view TLeitor::PrimeiraOcorrencia(int Nivel, std::string_view TAG, uint32_t hashTag,
                                             uint32_t nomeFim) {
    niveis_[0] = base_;
    AtribuiGrupo({});
    const std::string_view s = niveis_[Nivel - 1];
    const Ocorrencias fechamentos = OcorrenciasDe(nomeFim);
    if (s.empty() || fechamentos.inicio == fechamentos.fim)
        return {};
    if (faixas_[Nivel - 1].first == std::string_view::npos)
        faixas_[Nivel - 1] = Etiquetas(s);
    const auto [de, ultima] = faixas_[Nivel - 1];
    auto dica = [&](uint32_t i) {
        return ocorrencias_.data() + std::min<size_t>(i, ocorrencias_.size());
    };
    size_t fim = std::string_view::npos;
    for (const uint32_t* k =
             APartirDe(fechamentos.inicio, fechamentos.fim, de, dica(*fechamentos.dica));
         k != fechamentos.fim && *k < ultima; ++k) {
        const Etiqueta& e = etiquetas_[*k];
        if (e.seguinte == '>' && Iguais(NomeDe(e), TAG)) {
            *fechamentos.dica = static_cast<uint32_t>(k - ocorrencias_.data());
            fim = *k;
            break;
        }
    }
    if (fim == std::string_view::npos)
        return {};
    // Names are kept without case: the checked closing tags' name knows its start tags' one.
    const int32_t abertura = nomes_[nomeFim].par;
    const Ocorrencias inicios =
        OcorrenciasDe(abertura >= 0 ? abertura : Busca(TAG, hashTag, false));
    if (inicios.inicio == inicios.fim)
        return {};
    const uint32_t* desde = APartirDe(inicios.inicio, inicios.fim, de, dica(*inicios.dica));
    *inicios.dica = static_cast<uint32_t>(desde - ocorrencias_.data());
    const size_t k = InicioPorNome(TAG, desde, inicios.fim, fim);
    if (k == std::string_view::npos)
        return {};
    const size_t inicio = etiquetas_[k].posicao;
    const size_t fimTexto = static_cast<size_t>(s.data() - arquivo_.data()) + s.size();
    const size_t fim2 = std::min<size_t>(etiquetas_[fim].fim + 1, fimTexto);
    return FixaGrupo(Nivel, std::string_view(arquivo_.data() + inicio, fim2 - inicio), k, fim + 1);
}

std::string_view TLeitor::ExtraiGrupo(int Nivel, const NomeDeTag& TAG, int Ocorrencia) {
    // Most groups asked for are not in the document: no closing tag has their name.
    int64_t nomeFim = -1;
    if (etiquetasProntas_ && prefixadas_.empty() && Nivel >= 1 && Nivel < kNiveis &&
        (nomeFim = Busca(TAG.Nome(), TAG.Hash(), true)) < 0) {
        niveis_[0] = base_;
        AtribuiGrupo({});
        return {};
    }
    if (nomeFim >= 0 && Ocorrencia <= 1 && TAG.SemEspaco())
        return PrimeiraOcorrencia(Nivel, TAG.Nome(), TAG.Hash(), static_cast<uint32_t>(nomeFim));
    return ExtraiGrupoDe(Nivel, TAG.Nome(), TAG.Hash(), TAG.Nome(), TAG.Hash(), Ocorrencia,
                         nomeFim);
}

void TLeitor::VoltaAoNivel(int Nivel) {
    niveis_[0] = base_;
    AtribuiGrupo(niveis_[Nivel]);
    std::tie(grupoDe_, grupoAte_) = faixas_[Nivel];
    grupoNoDocumento_ = indexado_ = true;
}

bool TLeitor::QuebrasForaDosCampos(std::string_view trecho) const {
    if (!verificadas_ || marcacaoNoTexto_ || trecho.data() < arquivo_.data() ||
        trecho.data() + trecho.size() > arquivo_.data() + arquivo_.size())
        return false;
    const auto [a, b] = Etiquetas(trecho);
    const char* const doc = arquivo_.data();
    const auto semCR = [doc](size_t de, size_t ate) {
        return ate <= de || std::memchr(doc + de, '\r', ate - de) == nullptr;
    };
    const bool adiante = longo_;
    for (size_t k = a; k < b; ++k) {
        if (adiante)
            AntecipaEtiquetas(k, b);
        const Etiqueta& e = etiquetas_[k];
        if (!semCR(e.posicao, e.fim))
            return false;
        // A start tag its closing tag follows: the field's text between them.
        if (!e.fechamento && k + 1 < etiquetas_.size() && etiquetas_[k + 1].fechamento &&
            !semCR(e.fim + 1, etiquetas_[k + 1].posicao))
            return false;
    }
    return true;
}

size_t TLeitor::ProximaEtiqueta(std::string_view nome, bool fechamento, size_t de,
                                std::string_view seguinte) const {
    const Ocorrencias o = DoNome(nome, fechamento);
    auto antes = [this](uint32_t k, size_t p) { return etiquetas_[k].posicao < p; };
    for (const uint32_t* k = std::lower_bound(o.inicio, o.fim, de, antes); k != o.fim; ++k) {
        const Etiqueta& e = etiquetas_[*k];
        const size_t depois = e.posicao + (fechamento ? 2 : 1) + e.tamanhoNome;
        if (Iguais(NomeDe(e), nome) && arquivo_.compare(depois, seguinte.size(), seguinte) == 0)
            return e.posicao;
    }
    return std::string_view::npos;
}

size_t TLeitor::ProximaDoNome(const NomeDeTag& nome, bool fechamento, size_t de) const {
    if (!etiquetasProntas_)
        AchaEtiquetas();
    const Ocorrencias o = OcorrenciasDe(Busca(nome.Nome(), nome.Hash(), fechamento));
    if (o.inicio == o.fim)
        return std::string_view::npos;
    auto antes = [this](uint32_t k, size_t p) { return etiquetas_[k].posicao < p; };
    // The hint serves when every tag of the name before it lies before `de`; from it, the first
    // at or after `de` is searched in growing steps.
    const uint32_t* k = ocorrencias_.data() + *o.dica;
    // A list read in order takes the next line of each name's tags a few items on: asked for
    // now, as a long document's names are too many for the processor to follow.
    if (longo_)
        __builtin_prefetch(k + kOcorrenciasPorLinha);
    if (k < o.inicio || k > o.fim || (k > o.inicio && !antes(k[-1], de))) {
        k = std::lower_bound(o.inicio, o.fim, de, antes);
    } else {
        for (size_t passo = 1; k != o.fim && antes(*k, de); passo *= 2) {
            const uint32_t* b = static_cast<size_t>(o.fim - k) > passo ? k + passo : o.fim;
            if (b == o.fim || !antes(*b, de)) {
                k = std::lower_bound(k + 1, b, de, antes);
                break;
            }
            k = b;
        }
    }
    for (; k != o.fim; ++k) {
        const Etiqueta& e = etiquetas_[*k];
        if (Iguais(NomeDe(e), nome.Nome())) {
            *o.dica = static_cast<uint32_t>(k - ocorrencias_.data());
            return e.posicao;
        }
    }
    return std::string_view::npos;
}

void TLeitor::Indexa() const {
    std::string_view g = grupo_;
    grupoNoDocumento_ = !g.empty() && g.data() >= arquivo_.data() &&
                        g.data() + g.size() <= arquivo_.data() + arquivo_.size();
    indexado_ = true;
    if (grupoNoDocumento_) {
        std::tie(grupoDe_, grupoAte_) = Etiquetas(g);
        return;
    }
    // A text of the caller's own: its start tags, first occurrence of each name.
    marcas_.clear();
    size_t i = 0;
    while ((i = g.find('<', i)) != std::string_view::npos) {
        if (i + 1 >= g.size())
            break;
        char c = g[i + 1];
        if (c == '/') {
            i += 2;
            continue;
        }
        if (c == '?' || c == '!') {
            std::string_view fim = g.compare(i, 9, "<![CDATA[") == 0 ? "]]>"
                                   : g.compare(i, 4, "<!--") == 0    ? "-->"
                                   : c == '?'                        ? "?>"
                                                                     : ">";
            size_t f = g.find(fim, i + 2);
            if (f == std::string_view::npos)
                break;
            i = f + fim.size();
            continue;
        }
        size_t fimNome = FimDoNome(g, i + 1);
        size_t gt = FimDaTag(g, fimNome);
        if (gt == std::string_view::npos)
            break;
        std::string_view nome = g.substr(i + 1, fimNome - i - 1);
        marcas_.push_back(Marca{HashSemCaixa(nome), static_cast<uint32_t>(i + 1),
                                static_cast<uint32_t>(nome.size()), static_cast<uint32_t>(gt + 1),
                                g[gt - 1] == '/', -1});
        i = gt + 1;
    }
    size_t tamanho = 16;
    while (tamanho < marcas_.size() * 2)
        tamanho *= 2;
    tabela_.assign(tamanho, -1);
    for (size_t m = 0; m < marcas_.size(); ++m) {
        const Marca& k = marcas_[m];
        std::string_view nome = g.substr(k.nome, k.tamanhoNome);
        for (size_t h = k.hash & (tamanho - 1);; h = (h + 1) & (tamanho - 1)) {
            int32_t e = tabela_[h];
            if (e < 0) {
                tabela_[h] = static_cast<int32_t>(m);
                break;
            }
            const Marca& o = marcas_[e];
            if (o.hash == k.hash && IguaisSemCaixaLeitor(g.substr(o.nome, o.tamanhoNome), nome))
                break;  // the first occurrence is kept
        }
    }
}

inline TLeitor::Marca TLeitor::MarcaDaEtiqueta(size_t k) const {
    const size_t base = static_cast<size_t>(grupo_.data() - arquivo_.data());
    const Etiqueta& e = etiquetas_[k];
    return Marca{e.hashSemCaixa,
                 static_cast<uint32_t>(e.posicao + 1 - base),
                 e.tamanhoNome,
                 static_cast<uint32_t>(e.fim + 1 - base),
                 arquivo_[e.fim - 1] == '/',
                 static_cast<int32_t>(k)};
}

// A small group's own start tags, the first of each name, in a table of its own: the same tag
// the document-wide look-up finds, without the search among the name's other occurrences.
void TLeitor::IndexaGrupo() const {
#ifdef __SSE2__
    // Sixteen stores, not a string instruction of 32 steps.
    const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 16
    for (size_t i = 0; i < sizeof tabelaGrupo_; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tabelaGrupo_ + i), zero);
#else
    std::memset(tabelaGrupo_, 0, sizeof tabelaGrupo_);
#endif
    uint64_t filtro = 0;
    const size_t fimGrupo = static_cast<size_t>(grupo_.data() - arquivo_.data()) + grupo_.size();
    constexpr size_t mascara = sizeof tabelaGrupo_ - 1;
    for (size_t k = grupoDe_; k < grupoAte_; ++k) {
        const Etiqueta& e = etiquetas_[k];
        // Tags lie in order: those after one that ends past the group all do.
        if (e.fim >= fimGrupo)
            break;
        if (e.fechamento)
            continue;
        filtro |= NomeDeTag::BitDoHash(e.hashSemCaixa);
        for (size_t h = e.hashSemCaixa & mascara;; h = (h + 1) & mascara) {
            const uint8_t v = tabelaGrupo_[h];
            if (v == 0) {
                tabelaGrupo_[h] = static_cast<uint8_t>(k - grupoDe_ + 1);
                break;
            }
            const Etiqueta& o = etiquetas_[grupoDe_ + v - 1];
            if (o.hashSemCaixa == e.hashSemCaixa && IguaisSemCaixaLeitor(NomeDe(o), NomeDe(e)))
                break;  // the first one is kept
        }
    }
    filtroGrupo_ = filtro;
    grupoIndexado_ = true;
}

bool TLeitor::ProcuraNoGrupo(std::string_view TAG, uint32_t hash, Marca& achada) const {
    if (!grupoIndexado_)
        IndexaGrupo();
    constexpr size_t mascara = sizeof tabelaGrupo_ - 1;
    for (size_t h = hash & mascara;; h = (h + 1) & mascara) {
        const uint8_t v = tabelaGrupo_[h];
        if (v == 0)
            return false;
        const size_t k = grupoDe_ + v - 1;
        const Etiqueta& e = etiquetas_[k];
        if (e.hashSemCaixa == hash && IguaisSemCaixaLeitor(NomeDe(e), TAG)) {
            achada = MarcaDaEtiqueta(k);
            return true;
        }
    }
}

[[gnu::always_inline]] inline bool TLeitor::Procura(std::string_view TAG, uint32_t hash,
                                                    Marca& achada) const {
    if (!indexado_)
        Indexa();
    if (grupoNoDocumento_) {
        // A group asked for more than one field answers from a table of its own tags.
        if (grupoAte_ - grupoDe_ <= kGrupoMiudo ||
            (grupoAte_ - grupoDe_ <= kGrupoPequeno && ++consultasAoGrupo_ > 1))
            return ProcuraNoGrupo(TAG, hash, achada);
        const size_t base = static_cast<size_t>(grupo_.data() - arquivo_.data());
        const Ocorrencias inicios = DoNome(TAG, hash, false);
        if (inicios.inicio == inicios.fim)
            return false;
        const uint32_t* desde =
            APartirDe(inicios.inicio, inicios.fim, grupoDe_, ocorrencias_.data() + *inicios.dica);
        *inicios.dica = static_cast<uint32_t>(desde - ocorrencias_.data());
        for (const uint32_t* p = desde; p != inicios.fim && *p < grupoAte_; ++p) {
            if (etiquetas_[*p].fim >= base + grupo_.size())
                continue;
            achada = MarcaDaEtiqueta(*p);
            return true;
        }
        return false;
    }
    size_t mascara = tabela_.size() - 1;
    for (size_t h = hash & mascara;; h = (h + 1) & mascara) {
        int32_t e = tabela_[h];
        if (e < 0)
            return false;
        const Marca& m = marcas_[e];
        if (m.hash == hash && IguaisSemCaixaLeitor(grupo_.substr(m.nome, m.tamanhoNome), TAG)) {
            achada = m;
            return true;
        }
    }
}

[[gnu::always_inline]] inline std::string_view TLeitor::Conteudo(const NomeDeTag& nome,
                                                                 std::string_view TagGuarda) const {
    const std::string_view TAG = nome.Nome();
    if (SemOCampo(nome))
        return {};
    if (grupoIndexado_ && TagGuarda.empty()) {
        // The indexed group's own table, and the usual field whose closing tag comes next: what
        // the general path below finds, without building its marks.
        constexpr size_t mascara = sizeof tabelaGrupo_ - 1;
        const uint32_t hash = nome.Hash();
        for (size_t h = hash & mascara;; h = (h + 1) & mascara) {
            const uint8_t v = tabelaGrupo_[h];
            if (v == 0)
                return {};
            const size_t k = grupoDe_ + v - 1;
            const Etiqueta& e = etiquetas_[k];
            if (e.hashSemCaixa != hash || !IguaisSemCaixaLeitor(NomeDe(e), TAG))
                continue;
            if (arquivo_[e.fim - 1] == '/')
                return {};
            if (verificadas_ && k + 1 < etiquetas_.size()) {
                const Etiqueta& f = etiquetas_[k + 1];
                const size_t base = static_cast<size_t>(grupo_.data() - arquivo_.data());
                if (f.fechamento && f.fim < base + grupo_.size() &&
                    (!marcacaoNoTexto_ || IguaisSemCaixaLeitor(NomeDe(f), TAG)))
                    return AparaRapido(
                        std::string_view(arquivo_.data() + e.fim + 1, f.posicao - e.fim - 1));
            }
            break;
        }
    }
    return ConteudoGeral(nome, TagGuarda);
}

// The general search, for any group and field.
[[gnu::always_inline]] inline std::string_view TLeitor::ConteudoGeral(const NomeDeTag& nome,
                                                         std::string_view TagGuarda) const {
    const std::string_view TAG = nome.Nome();
    Marca m;
    if (!Procura(TAG, nome.Hash(), m) || m.vazia)
        return {};
    TagGuarda = AparaRapido(TagGuarda);
    if (!TagGuarda.empty()) {
        Marca guarda;
        if (Procura(TagGuarda, HashSemCaixa(TagGuarda), guarda) && guarda.nome < m.nome)
            return {};
    }
    // Usually the next tag closes the field and no markup lies between: no text search.
    if (m.etiqueta >= 0 && static_cast<size_t>(m.etiqueta) + 1 < etiquetas_.size()) {
        const Etiqueta& f = etiquetas_[static_cast<size_t>(m.etiqueta) + 1];
        const size_t base = static_cast<size_t>(grupo_.data() - arquivo_.data());
        if (f.fechamento && f.fim < base + grupo_.size()) {
            // The closing tag lies after the start tag and inside the group.
            std::string_view c(grupo_.data() + m.conteudo, f.posicao - base - m.conteudo);
            // Checked tags: a closing tag right after a start tag is its own, and with no
            // comment, CDATA or instruction inside the root only text lies between.
            if (verificadas_ && (!marcacaoNoTexto_ || IguaisSemCaixaLeitor(NomeDe(f), TAG)))
                return AparaRapido(c);
            if (f.seguinte == '>' && IguaisSemCaixaLeitor(NomeDe(f), TAG) &&
                c.find('<') == std::string_view::npos)
                return AparaRapido(c);
        }
    }
    size_t p = m.conteudo;
    while ((p = grupo_.find('<', p)) != std::string_view::npos) {
        // A closing tag written inside a CDATA section or a comment is text.
        const std::string_view fimSecao = grupo_.compare(p, 9, "<![CDATA[") == 0 ? "]]>"
                                          : grupo_.compare(p, 4, "<!--") == 0    ? "-->"
                                                                                 : "";
        if (!fimSecao.empty()) {
            p = grupo_.find(fimSecao, p);
            if (p == std::string_view::npos)
                return {};
            continue;
        }
        if (grupo_.compare(p, 2, "</") != 0) {
            ++p;
            continue;
        }
        size_t fimNome = p + 2 + TAG.size();
        if (fimNome < grupo_.size() &&
            IguaisSemCaixaLeitor(grupo_.substr(p + 2, TAG.size()), TAG)) {
            size_t q = fimNome;
            while (q < grupo_.size() && EhBranco(grupo_[q]))
                ++q;
            if (q < grupo_.size() && grupo_[q] == '>')
                return Apara(grupo_.substr(m.conteudo, p - m.conteudo));
        }
        p += 2;
    }
    return {};
}

namespace {

[[noreturn]] void ErroDeFormato(std::string_view TAG, std::string_view c) {
    throw EZxDFeException("Tag <" + MaiusculasLeitor(Apara(TAG)) + "> com conteúdo inválido. " +
                          std::string(c));
}

// The digits of a text as a number; 0 past 18 of them.
int64_t InteiroDe(std::string_view c) {
    int64_t inteiro = 0;
    int digitos = 0;
    for (char ch : c)
        if (ch >= '0' && ch <= '9') {
            if (++digitos > 18)
                return 0;
            inteiro = inteiro * 10 + (ch - '0');
        }
    return inteiro;
}

// False when the text is no number (both values then 0).
[[gnu::always_inline]] inline bool DecimalDe(std::string_view c, Currency& moeda, double& real) {
    if (!DecimalSimples(c, moeda, real)) {
        bool ok = Currency::DoTexto(c, moeda);
        if (!ok)
            moeda = Currency();
        real = Real(c);
        return ok;
    }
    return true;
}

bool InteiroValido(std::string_view c) {
    c = Apara(c);
    if (!c.empty() && (c[0] == '-' || c[0] == '+'))
        c.remove_prefix(1);
    if (c.empty() || c.size() > 18)
        return false;
    for (char ch : c)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

[[noreturn]] void ErroNumero(std::string_view TAG, std::string_view c) {
    throw EZxDFeException("Tag <" + std::string(Apara(TAG)) + "> com número inválido: '" +
                          std::string(c) + "'");
}

}  // namespace

// A field's content as its conversion takes it: references ("&#51;47.28") decoded first. An
// absent field's view has no data at all: searched as a view, never handed to memchr. A field
// of a document the structure check found no '&' in holds none.
inline std::string_view TLeitor::SemReferencias(std::string_view c, std::string& copia) const {
    if (c.empty() || SemReferenciaNoGrupo() || c.find('&') == std::string_view::npos)
        return c;
    copia = DecodificaEntidadesXML(c);
    return copia;
}

inline std::string_view TLeitor::SemMarcacaoNoCampo(std::string_view c, std::string& copia) const {
    if ((verificadas_ && !marcacaoNoTexto_) || c.find('<') == std::string_view::npos)
        return c;
    copia = DecodificaTexto(c);
    return copia;
}

// A field's free text. In a checked document with no '&' at all and no comment, CDATA section
// or instruction inside its root, decoding would give the trimmed text back as it is.
inline std::string TLeitor::TextoDoCampo(std::string_view c) const {
    if (SemReferenciaNoGrupo() && !marcacaoNoTexto_ && verificadas_)
        return std::string(AparaRapido(c));
    return DecodificaTexto(c);
}

CampoLido TLeitor::LeCampo(TdfeFormatoCampo Tipo, std::string_view TAG,
                           std::string_view TagGuarda) const {
    std::string_view c = Conteudo(TAG, TagGuarda);
    if (Tipo > fcDataHoraCompacta)
        ErroDeFormato(TAG, c);
    std::string texto;
    int64_t inteiro = 0;
    Currency moeda;
    double real = 0;
    TDateTime data;
    if (c.empty())
        return CampoLido(Tipo, {}, 0, {}, 0, {});
    std::string decodificado, semMarcacao;
    if (Tipo != fcTexto && Tipo != fcDigitos)
        c = SemMarcacaoNoCampo(SemReferencias(c, decodificado), semMarcacao);
    switch (Tipo) {
        case fcTexto:
            texto = TextoDoCampo(c);
            break;
        case fcDigitos:
            texto = c;
            break;
        case fcInteiro:
            if (numerosEstritos_ && !InteiroValido(c))
                ErroNumero(TAG, c);
            inteiro = InteiroDe(c);
            break;
        case fcData:
            data = Data(TAG, c, 0, 5, 8);
            break;
        case fcDataHora:
            if (c.find('/') != std::string_view::npos)
                data = TDateTime(Data(TAG, c, 6, 3, 0).valor + Hora(TAG, c, 11, 14, 17));
            else
                data = TDateTime(Data(TAG, c, 0, 5, 8).valor + Hora(TAG, c, 11, 14, 17));
            break;
        case fcDecimal2:
        case fcDecimal3:
        case fcDecimal4:
        case fcDecimal6:
        case fcDecimal10:
            if (!DecimalDe(c, moeda, real) && numerosEstritos_)
                ErroNumero(TAG, c);
            break;
        case fcHora:
            data = TDateTime(Hora(TAG, c, 0, 3, 6));
            break;
        case fcDataCompacta:
            data = Data(TAG, c, 0, 4, 6);
            break;
        case fcHoraCompacta:
            data = TDateTime(Hora(TAG, c, 0, 2, 4));
            break;
        case fcDataDMA:
            data = Data(TAG, c, 6, 3, 0);
            break;
        case fcDataHoraCompacta:
            data = TDateTime(Data(TAG, c, 0, 4, 6).valor + Hora(TAG, c, 8, 10, 12));
            break;
        default:
            break;
    }
    return CampoLido(Tipo, std::move(texto), inteiro, moeda, real, data);
}

std::string TLeitor::LeTextoAchado(const NomeDeTag& TAG) const {
    std::string copia;
    const std::string_view v = LeTextoAchadoEm(TAG, copia);
    if (v.data() == copia.data())
        return copia;
    return std::string(v);
}

std::string_view TLeitor::LeTextoAchadoEm(const NomeDeTag& TAG, std::string& copia) const {
    std::string_view c = Conteudo(TAG, {});
    if (c.empty())
        return {};
    if (SemReferenciaNoGrupo() && !marcacaoNoTexto_ && verificadas_)
        return AparaRapido(c);
    copia = DecodificaTexto(c);
    return copia;
}

std::string TLeitor::LeDigitosAchado(const NomeDeTag& TAG) const {
    return std::string(Conteudo(TAG, {}));
}

int64_t TLeitor::LeInteiroAchado(const NomeDeTag& TAG) const {
    std::string_view c = Conteudo(TAG, {});
    std::string semMarcacao;
    c = SemMarcacaoNoCampo(c, semMarcacao);
    if (!SemReferenciaNoGrupo()) {
        std::string copia;
        c = SemReferencias(c, copia);
        if (numerosEstritos_ && !c.empty() && !InteiroValido(c))
            ErroNumero(TAG.Nome(), c);
        return InteiroDe(c);
    }
    if (numerosEstritos_ && !c.empty() && !InteiroValido(c))
        ErroNumero(TAG.Nome(), c);
    return InteiroDe(c);
}

[[gnu::always_inline]] inline void TLeitor::Decimal(const NomeDeTag& TAG, Currency& moeda,
                                                    double& real) const {
    std::string_view c = Conteudo(TAG, {});
    if (c.empty())
        return;
    std::string semMarcacao;
    c = SemMarcacaoNoCampo(c, semMarcacao);
    if (!SemReferenciaNoGrupo()) {
        std::string copia;
        c = SemReferencias(c, copia);
        if (!c.empty() && !DecimalDe(c, moeda, real) && numerosEstritos_)
            ErroNumero(TAG.Nome(), c);
        return;
    }
    if (!DecimalDe(c, moeda, real) && numerosEstritos_)
        ErroNumero(TAG.Nome(), c);
}

Currency TLeitor::LeMoedaAchada(TdfeFormatoCampo Tipo, const NomeDeTag& TAG) const {
    if (!EhDecimalLido(Tipo))
        return LeCampo(Tipo, TAG.Nome()).Moeda();
    Currency moeda;
    double real = 0;
    Decimal(TAG, moeda, real);
    return moeda;
}

double TLeitor::LeRealAchado(TdfeFormatoCampo Tipo, const NomeDeTag& TAG) const {
    if (!EhDecimalLido(Tipo))
        return LeCampo(Tipo, TAG.Nome()).Real();
    Currency moeda;
    double real = 0;
    Decimal(TAG, moeda, real);
    return real;
}

std::string TLeitor::LeFusoHorario(const NomeDeTag& TAG) const {
    std::string copia, semMarcacao;
    std::string_view c = SemMarcacaoNoCampo(SemReferencias(Conteudo(TAG, {}), copia), semMarcacao);
    // YYYY-MM-DDTHH:MM:SS followed by the offset, +HH:MM or -HH:MM.
    if (c.size() != 25 || c.find('/') != std::string_view::npos)
        return {};
    std::string_view fuso = c.substr(19);
    const bool ok = (fuso[0] == '+' || fuso[0] == '-') && fuso[3] == ':' &&
                    Numero(fuso, 1, 2) >= 0 && Numero(fuso, 1, 2) <= 14 &&
                    Numero(fuso, 4, 2) >= 0 && Numero(fuso, 4, 2) <= 59;
    return ok ? std::string(fuso) : std::string();
}

std::string TLeitor::LeCampoCNPJCPF(std::string_view TagGuarda) const {
    std::string r = LeCampo(fcTexto, "CNPJ", TagGuarda).Texto();
    if (Apara(r).empty())
        r = LeCampo(fcTexto, "CPF", TagGuarda).Texto();
    return r;
}

namespace {

// Where the attribute's name starts and where its "=" ends; npos when absent. A blank in the
// name ("Reference URI") stands for any run of blanks, and blanks may come before the "=".
std::pair<size_t, size_t> PosicaoAtributo(std::string_view atributo, std::string_view texto,
                                          size_t inicio) {
    constexpr auto npos = std::string_view::npos;
    if (!atributo.empty() && atributo.back() == '=')
        atributo.remove_suffix(1);
    atributo = Apara(atributo);
    size_t b = 0;
    while (b < atributo.size() && !EhBranco(atributo[b]))
        ++b;
    const std::string_view primeira = atributo.substr(0, b);
    if (primeira.empty())
        return {npos, npos};
    for (size_t p = texto.find(primeira, inicio); p != npos; p = texto.find(primeira, p + 1)) {
        size_t j = p + primeira.size();
        size_t a = b;
        bool casa = true;
        while (casa && a < atributo.size()) {
            // One more word of the name: at least one blank, then the word.
            while (a < atributo.size() && EhBranco(atributo[a]))
                ++a;
            size_t f = a;
            while (f < atributo.size() && !EhBranco(atributo[f]))
                ++f;
            const size_t brancos = j;
            while (j < texto.size() && EhBranco(texto[j]))
                ++j;
            casa = j > brancos && texto.substr(j, f - a) == atributo.substr(a, f - a);
            j += f - a;
            a = f;
        }
        if (!casa)
            continue;
        while (j < texto.size() && EhBranco(texto[j]))
            ++j;
        if (j < texto.size() && texto[j] == '=')
            return {p, j + 1};
    }
    return {npos, npos};
}

}  // namespace

std::string TLeitor::LeAtributo(std::string_view Atributo, std::string_view TAG) const {
    Atributo = Apara(Atributo);
    if (Atributo.empty())
        return {};
    auto [p, depois] = PosicaoAtributo(Atributo, grupo_, 0);
    if (!TAG.empty()) {
        size_t t = grupo_.find(TAG);
        if (t != std::string_view::npos && p != std::string_view::npos && p < t)
            std::tie(p, depois) = PosicaoAtributo(Atributo, grupo_, t);
    }
    if (p == std::string_view::npos)
        return {};
    std::string_view resto = Apara(grupo_.substr(depois));
    size_t aspas = resto.find('"');
    size_t apostrofo = resto.find('\'');
    char q = apostrofo < aspas ? '\'' : '"';
    size_t abre = std::min(aspas, apostrofo);
    if (abre == std::string_view::npos)
        return {};
    size_t fecha = resto.find(q, abre + 1);
    if (fecha == std::string_view::npos)
        return {};
    return DecodificaEntidadesXML(resto.substr(abre + 1, fecha - abre - 1));
}

namespace {

// What a character is inside a tag name.
enum : uint8_t { kNome = 0, kFimNome = 1, kProibido = 2, kDoisPontos = 3 };
struct ClassesDeNome {
    uint8_t c[256] = {};
    constexpr ClassesDeNome() {
        for (unsigned char x : {' ', '\t', '\r', '\n', '>', '/'})
            c[x] = kFimNome;
        for (unsigned char x : {'<', '"', '\'', '=', '&'})
            c[x] = kProibido;
        c[static_cast<unsigned char>(':')] = kDoisPontos;
    }
};
constexpr ClassesDeNome kClasses;

// The end of the UTF-8 sequence that starts with the byte at `i` (>= 0x80); 0 when it is not
// one (overlong forms, surrogates and code points past U+10FFFF included).
size_t FimDaSequenciaUTF8(const unsigned char* u, size_t n, size_t i) {
    const unsigned char c = u[i];
    size_t extra;
    uint32_t cp, minimo;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1, cp = c & 0x1F, minimo = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2, cp = c & 0x0F, minimo = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3, cp = c & 0x07, minimo = 0x10000;
    } else {
        return 0;
    }
    for (size_t k = 1; k <= extra; ++k) {
        if (i + k >= n || (u[i + k] & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (u[i + k] & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return i + extra + 1;
}

// Offset of the first byte that breaks UTF-8; npos when the text is valid.
size_t ByteInvalidoUTF8(std::string_view t) {
    const auto* u = reinterpret_cast<const unsigned char*>(t.data());
    const size_t n = t.size();
    size_t i = 0;
    while (i < n) {
        // ASCII runs, 32 and then eight bytes at a time.
        while (i + 32 <= n) {
            uint64_t w[4];
            std::memcpy(w, u + i, 32);
            if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull)
                break;
            i += 32;
        }
        while (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, u + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        if (u[i] < 0x80) {
            ++i;
            continue;
        }
        const size_t f = FimDaSequenciaUTF8(u, n, i);
        if (f == 0)
            return i;
        i = f;
    }
    return std::string_view::npos;
}

// What the encoding check and the structure check need of every byte, found in one pass.
struct BytesDoTexto {
    bool nulo = false;          // a byte 0
    bool referencias = false;   // an '&'
    size_t invalido = std::string_view::npos;  // as ByteInvalidoUTF8
};

BytesDoTexto VarreBytes(std::string_view t) {
    const auto* u = reinterpret_cast<const unsigned char*>(t.data());
    const size_t n = t.size();
    BytesDoTexto r;
    // A broken byte ends the pass: plain searches tell the rest.
    auto quebrado = [&](size_t em) {
        r.invalido = em;
        r.nulo = t.find('\0') != std::string_view::npos;
        r.referencias = t.find('&') != std::string_view::npos;
        return r;
    };
    size_t i = 0;
#ifdef __SSE2__
    // 64 bytes a step: the smallest byte tells a 0, a comparison an '&', the high bits a byte
    // that starts or goes on a sequence, checked one by one within the step.
    __m128i menor = _mm_set1_epi8(-1), ecomercial = _mm_setzero_si128();
    const __m128i e = _mm_set1_epi8('&');
    while (i + 64 <= n) {
        const auto* p = reinterpret_cast<const __m128i*>(u + i);
        const __m128i a = _mm_loadu_si128(p), b = _mm_loadu_si128(p + 1),
                      c = _mm_loadu_si128(p + 2), d = _mm_loadu_si128(p + 3);
        menor = _mm_min_epu8(menor, _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d)));
        ecomercial = _mm_or_si128(
            ecomercial, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, e), _mm_cmpeq_epi8(b, e)),
                                     _mm_or_si128(_mm_cmpeq_epi8(c, e), _mm_cmpeq_epi8(d, e))));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) {
            i += 64;
            continue;
        }
        // A sequence may run past the step: the next one starts after it.
        for (const size_t ate = i + 64; i < ate;) {
            const size_t f = u[i] < 0x80 ? i + 1 : FimDaSequenciaUTF8(u, n, i);
            if (f == 0)
                return quebrado(i);
            i = f;
        }
    }
    r.nulo = _mm_movemask_epi8(_mm_cmpeq_epi8(menor, _mm_setzero_si128())) != 0;
    r.referencias = _mm_movemask_epi8(ecomercial) != 0;
#endif
    while (i < n) {
        r.nulo |= u[i] == 0;
        r.referencias |= u[i] == '&';
        const size_t f = u[i] < 0x80 ? i + 1 : FimDaSequenciaUTF8(u, n, i);
        if (f == 0)
            return quebrado(i);
        i = f;
    }
    return r;
}

// Fiscal XML is UTF-8: a text in another encoding, or declared in one, is refused before its
// bytes are taken for characters they are not.
// `referencias` tells whether the text holds an '&'.
void VerificaCodificacao(std::string_view t, size_t inicio, bool& referencias) {
    const BytesDoTexto bytes = VarreBytes(t);
    referencias = bytes.referencias;
    if (t.substr(0, 2) == "\xFF\xFE" || t.substr(0, 2) == "\xFE\xFF" || bytes.nulo)
        throw EZxDFeException(
            "Documento XML em UTF-16 ou com bytes nulos não é aceito: o documento deve estar em "
            "UTF-8");
    if (t.compare(inicio, 5, "<?xml") == 0) {
        const size_t fim = t.find("?>", inicio);
        std::string_view declaracao =
            t.substr(inicio, fim == std::string_view::npos ? 0 : fim - inicio);
        bool achou = false;
        std::string_view codificacao =
            declaracao.size() > 5 ? ValorDoAtributo(declaracao.substr(5), "encoding", achou)
                                  : std::string_view{};
        if (achou && !IguaisSemCaixaLeitor(Apara(codificacao), "UTF-8") &&
            !IguaisSemCaixaLeitor(Apara(codificacao), "UTF8"))
            throw EZxDFeException("Codificação \"" + std::string(codificacao) +
                                  "\" não aceita: o documento XML deve estar em UTF-8");
    }
    const size_t invalido = bytes.invalido;
    if (invalido != std::string_view::npos)
        throw EZxDFeException("Documento XML com bytes que não são UTF-8 válido (posição " +
                              std::to_string(invalido + 1) + ")");
}

// The structure check; `aoAchar(posicao, fimNome, fim, fechamento, prefixada, previsto, aberta)`
// is told of each tag, in document order, with offsets in `t`; what it returns for a start tag is
// kept with the open element and given back as `aberta` with its closing tag (0 to a start tag).
// `aoAchar.Previsto(prefixada, pai)` names the start tag likely to come next inside the open
// element whose start tag returned `pai` (kSemPai at the top; empty when none); `previsto` tells
// the tag had that name, which then was neither scanned nor checked again.
constexpr uint32_t kSemPai = UINT32_MAX;

// The first '<' of dados[de, n), null when none: a field's text is mostly short, and its first
// 16 bytes are looked at without a call.
[[gnu::always_inline]] inline const void* ProximoMenor(const char* dados, size_t de, size_t n) {
#ifdef __SSE2__
    if (de + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + de));
        const int m = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        if (m != 0)
            return dados + de + __builtin_ctz(static_cast<unsigned>(m));
        de += 16;
    }
#endif
    return std::memchr(dados + de, '<', n - de);
}

template <class AoAchar>
EstruturaXML VerificaEstrutura(std::string_view t, AoAchar aoAchar, bool& marcacaoNoTexto,
                               bool& temReferencias) {
    auto erro = [](const std::string& motivo) -> EZxDFeException {
        return EZxDFeException("XML mal formado: " + motivo);
    };
    if (t.size() > kTamanhoMaximoXML)
        throw EZxDFeException("Documento XML maior que o limite de " +
                              std::to_string(kTamanhoMaximoXML) + " bytes");
    size_t i = t.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    // Most documents hold no reference at all: their texts need no look for one.
    VerificaCodificacao(t, i, temReferencias);
    EstruturaXML info;
    std::string_view pilha[kProfundidadeMaximaXML];
    bool prefixadas[kProfundidadeMaximaXML];
    uint32_t dasAbertas[kProfundidadeMaximaXML];
    size_t altura = 0;
    bool raizFechada = false;
    marcacaoNoTexto = false;

    const bool referencias = temReferencias;
    auto verificaTexto = [&](std::string_view texto, bool dentro) {
        if (!dentro) {
            for (char c : texto)
                if (!EhBranco(c))
                    throw erro("texto fora do elemento raiz");
            return;
        }
        if (!referencias)
            return;
        size_t a = 0;
        while ((a = texto.find('&', a)) != std::string_view::npos) {
            size_t n = Entidade(texto, a, nullptr);
            if (n == 0) {
                size_t f = texto.find(';', a);
                throw erro("referência de entidade desconhecida " +
                           std::string(texto.substr(a, f == std::string_view::npos
                                                           ? std::min<size_t>(16, texto.size() - a)
                                                           : f - a + 1)));
            }
            a += n;
        }
    };
    const char* const dados = t.data();
    const size_t n = t.size();
    auto pulaBrancos = [dados, n](size_t q) {
        while (q < n && EhBranco(dados[q]))
            ++q;
        return q;
    };

    while (i < n) {
        // Tags mostly follow one another: no search for the next one then.
        const void* achado = dados[i] == '<' ? dados + i : ProximoMenor(dados, i, n);
        size_t lt = achado ? static_cast<size_t>(static_cast<const char*>(achado) - dados)
                           : std::string_view::npos;
        if (altura == 0 || referencias)
            verificaTexto(t.substr(i, achado ? lt - i : std::string_view::npos), altura > 0);
        if (!achado)
            break;
        i = lt;
        const char marca = i + 1 < n ? dados[i + 1] : '\0';
        // The usual tags, written with no blank nor attribute: a closing tag of the open element,
        // and inside the root a start tag of the name expected next. What the general path
        // below does for them, without its checks that cannot fail then.
        if (marca == '/' && altura > 0) {
            const std::string_view aberta = pilha[altura - 1];
            const size_t fimNome = i + 2 + aberta.size();
            if (fimNome < n && dados[fimNome] == '>' &&
                Iguais(std::string_view(dados + i + 2, aberta.size()), aberta)) {
                aoAchar(i, fimNome, fimNome, true, prefixadas[altura - 1], false,
                        dasAbertas[altura - 1]);
                if (--altura == 0)
                    raizFechada = true;
                i = fimNome + 1;
                continue;
            }
        } else if (marca != '!' && marca != '?' && altura > 0 &&
                   altura < static_cast<size_t>(kProfundidadeMaximaXML)) {
            bool prefixadaPrevista = false;
            const std::string_view p = aoAchar.Previsto(prefixadaPrevista, dasAbertas[altura - 1]);
            const size_t fimNome = i + 1 + p.size();
            if (!p.empty() && fimNome < n && dados[fimNome] == '>' &&
                Iguais(std::string_view(dados + i + 1, p.size()), p)) {
                dasAbertas[altura] = aoAchar(i, fimNome, fimNome, false, prefixadaPrevista, true, 0);
                prefixadas[altura] = prefixadaPrevista;
                pilha[altura++] = std::string_view(dados + i + 1, p.size());
                i = fimNome + 1;
                continue;
            }
        }
        if ((marca == '!' || marca == '?') && altura > 0)
            marcacaoNoTexto = true;
        if (marca == '!' && t.compare(i, 4, "<!--") == 0) {
            size_t f = t.find("-->", i + 4);
            if (f == std::string_view::npos)
                throw erro("comentário sem fim");
            i = f + 3;
        } else if (marca == '!' && t.compare(i, 9, "<![CDATA[") == 0) {
            if (altura == 0)
                throw erro("seção CDATA fora do elemento raiz");
            size_t f = t.find("]]>", i + 9);
            if (f == std::string_view::npos)
                throw erro("seção CDATA sem fim");
            i = f + 3;
        } else if (marca == '!') {
            throw EZxDFeException("XML com declaração DOCTYPE ou ENTITY não é aceito");
        } else if (marca == '?') {
            size_t f = t.find("?>", i + 2);
            if (f == std::string_view::npos)
                throw erro("instrução de processamento sem fim");
            i = f + 2;
        } else {
            const bool fechamento = marca == '/';
            const size_t inicioNome = i + (fechamento ? 2 : 1);
            size_t fimNome = inicioNome;
            uint8_t visto = 0;  // the classes met, as bits
            // A closing tag mostly closes the open element: its name is compared whole, once.
            bool fechaAAberta = false;
            if (fechamento && altura > 0 && inicioNome + pilha[altura - 1].size() < n &&
                Iguais(std::string_view(dados + inicioNome, pilha[altura - 1].size()),
                       pilha[altura - 1]) &&
                kClasses.c[static_cast<unsigned char>(dados[inicioNome + pilha[altura - 1].size()])] ==
                    kFimNome) {
                fimNome = inicioNome + pilha[altura - 1].size();
                visto = static_cast<uint8_t>(prefixadas[altura - 1] ? 1u << kDoisPontos : 0u);
                fechaAAberta = true;
            }
            bool previsto = false;
            if (!fechamento) {
                bool prefixadaPrevista = false;
                const std::string_view p = aoAchar.Previsto(
                    prefixadaPrevista, altura > 0 ? dasAbertas[altura - 1] : kSemPai);
                if (!p.empty() && inicioNome + p.size() < n &&
                    Iguais(std::string_view(dados + inicioNome, p.size()), p) &&
                    kClasses.c[static_cast<unsigned char>(dados[inicioNome + p.size()])] == kFimNome) {
                    fimNome = inicioNome + p.size();
                    visto = static_cast<uint8_t>(prefixadaPrevista ? 1u << kDoisPontos : 0u);
                    previsto = true;
                }
            }
            if (!previsto)
                for (; fimNome < n; ++fimNome) {
                    uint8_t c = kClasses.c[static_cast<unsigned char>(dados[fimNome])];
                    if (c == kFimNome)
                        break;
                    visto |= static_cast<uint8_t>(1u << c);
                }
            const std::string_view nome(dados + inicioNome, fimNome - inicioNome);
            const bool prefixada = visto & (1u << kDoisPontos);
            if (fechamento) {
                size_t q = pulaBrancos(fimNome);
                if (q >= n)
                    throw erro("fim inesperado do documento");
                if (dados[q] != '>')
                    throw erro("tag de fechamento </" + std::string(nome) + " inválida");
                if (!fechaAAberta && (altura == 0 || !Iguais(pilha[altura - 1], nome)))
                    throw erro("</" + std::string(nome) + "> não fecha " +
                               (altura == 0 ? std::string("nenhum elemento")
                                            : "<" + std::string(pilha[altura - 1]) + ">"));
                aoAchar(i, fimNome, q, true, prefixada, false, dasAbertas[altura - 1]);
                if (--altura == 0)
                    raizFechada = true;
                i = q + 1;
                continue;
            }
            if (fimNome >= n)
                throw erro("fim inesperado do documento");
            if (nome.empty())
                throw erro("tag sem nome");
            if (visto & (1u << kProibido))
                throw erro("nome de tag inválido <" + std::string(nome) + ">");
            if (raizFechada)
                throw erro("conteúdo após o elemento raiz");
            bool raiz = altura == 0 && info.raiz.empty();
            if (raiz)
                info.raiz = nome;
            // Attributes: name="value" or name='value', separated by blanks.
            size_t q = fimNome;
            bool vazia = false;
            for (;;) {
                q = pulaBrancos(q);
                if (q >= n)
                    throw erro("fim inesperado do documento");
                if (dados[q] == '>')
                    break;
                if (dados[q] == '/') {
                    if (q + 1 >= n || dados[q + 1] != '>')
                        throw erro("tag <" + std::string(nome) + "> mal fechada");
                    vazia = true;
                    ++q;
                    break;
                }
                size_t n0 = q;
                while (q < n && !EhBranco(dados[q]) && dados[q] != '=' && dados[q] != '>' &&
                       dados[q] != '/' && dados[q] != '<')
                    ++q;
                std::string_view atributo = t.substr(n0, q - n0);
                q = pulaBrancos(q);
                if (atributo.empty() || q >= n || dados[q] != '=')
                    throw erro("atributo sem valor em <" + std::string(nome) + ">");
                q = pulaBrancos(q + 1);
                if (q >= n || (dados[q] != '"' && dados[q] != '\''))
                    throw erro("atributo sem aspas em <" + std::string(nome) + ">");
                size_t f = t.find(dados[q], q + 1);
                if (f == std::string_view::npos)
                    throw erro("fim inesperado do documento");
                std::string_view valor = t.substr(q + 1, f - q - 1);
                if (valor.find('<') != std::string_view::npos)
                    throw erro("'<' em valor de atributo");
                verificaTexto(valor, true);
                if (raiz && atributo == "xmlns")
                    info.namespaceRaiz = valor;
                q = f + 1;
                if (q < n && !EhBranco(dados[q]) && dados[q] != '>' && dados[q] != '/')
                    throw erro("atributos sem separação em <" + std::string(nome) + ">");
            }
            const uint32_t daAberta = aoAchar(i, fimNome, q, false, prefixada, previsto, 0);
            if (vazia) {
                if (altura == 0)
                    raizFechada = true;
            } else {
                if (altura >= static_cast<size_t>(kProfundidadeMaximaXML))
                    throw erro("aninhamento maior que " + std::to_string(kProfundidadeMaximaXML) +
                               " níveis");
                prefixadas[altura] = prefixada;
                dasAbertas[altura] = daAberta;
                pilha[altura++] = nome;
            }
            i = q + 1;
        }
    }
    if (info.raiz.empty())
        throw erro("nenhum elemento");
    if (altura != 0)
        throw erro("fim inesperado do documento");
    aoAchar.Conclui();
    return info;
}

}  // namespace

EstruturaXML ValidaEstruturaXML(std::string_view t) {
    struct {
        std::string_view Previsto(bool&, uint32_t) const { return {}; }
        uint32_t operator()(size_t, size_t, size_t, bool, bool, bool, uint32_t) const { return 0; }
        void Conclui() const {}
    } nada;
    bool marcacao, referencias;
    return VerificaEstrutura(t, nada, marcacao, referencias);
}

namespace {

// The encodings other than UTF-8 an issuer may declare: ISO-8859-1 and its Windows superset,
// read alike (the Windows table is the one such files hold in practice).
bool DeclaraLatin1(std::string_view t) {
    const size_t inicio = t.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    if (t.compare(inicio, 5, "<?xml") != 0)
        return false;
    const size_t fim = t.find("?>", inicio);
    if (fim == std::string_view::npos)
        return false;
    bool achou = false;
    const std::string_view c =
        Apara(ValorDoAtributo(t.substr(inicio + 5, fim - inicio - 5), "encoding", achou));
    for (std::string_view nome :
         {"ISO-8859-1", "ISO8859-1", "ISO_8859-1", "LATIN1", "LATIN-1", "WINDOWS-1252", "CP1252"})
        if (achou && IguaisSemCaixaLeitor(c, nome))
            return true;
    return false;
}

// A Latin-1 / Windows-1252 text as UTF-8, its declaration saying so. A text that is valid UTF-8
// already (a declaration copied by mistake) keeps its bytes: Latin-1 accents never form valid
// UTF-8 sequences, so only the declaration was wrong.
std::string EmUTF8(std::string_view t) {
    static constexpr char16_t k80a9F[32] = {
        0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
        0x2039, 0x152,  0x8D,   0x17D,  0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    std::string r;
    if (ByteInvalidoUTF8(t) == std::string_view::npos) {
        r.assign(t);
    } else {
        r.reserve(t.size() + t.size() / 8);
        // A byte-order mark before Latin-1 bytes says nothing of them.
        for (unsigned char c : t.substr(0, 3) == "\xEF\xBB\xBF" ? t.substr(3) : t) {
            const char32_t cp = c >= 0x80 && c <= 0x9F ? k80a9F[c - 0x80] : c;
            if (cp < 0x80) {
                r += static_cast<char>(cp);
            } else if (cp < 0x800) {
                r += static_cast<char>(0xC0 | cp >> 6);
                r += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                r += static_cast<char>(0xE0 | cp >> 12);
                r += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
                r += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
    }
    const size_t fim = r.find("?>");
    const size_t enc = r.find("encoding");
    const size_t aspas = enc < fim ? r.find_first_of("\"'", enc) : std::string::npos;
    const size_t fecha = aspas < fim ? r.find(r[aspas], aspas + 1) : std::string::npos;
    if (fecha < fim)
        r.replace(aspas + 1, fecha - aspas - 1, "UTF-8");
    return r;
}

// The text with the prefixes of its tag names dropped (<ns2:ide> is read as <ide>), and a
// prefixed element's own declaration (xmlns:ns2=) made its default one when it has none: the
// readers search tags by their local names. Comments, CDATA sections, instructions and the text
// between tags are copied as they are. `nsRaiz` receives the namespace of the root's prefix.
std::string SemPrefixos(std::string_view t, std::string& nsRaiz) {
    std::string r;
    r.reserve(t.size());
    bool raiz = true;
    size_t i = 0;
    while (i < t.size()) {
        const size_t lt = t.find('<', i);
        if (lt == std::string_view::npos) {
            r.append(t.substr(i));
            break;
        }
        r.append(t.substr(i, lt - i));
        std::string_view fimMarca;
        if (t.compare(lt, 4, "<!--") == 0)
            fimMarca = "-->";
        else if (t.compare(lt, 9, "<![CDATA[") == 0)
            fimMarca = "]]>";
        else if (t.compare(lt, 2, "<?") == 0)
            fimMarca = "?>";
        else if (t.compare(lt, 2, "<!") == 0)
            fimMarca = ">";
        if (!fimMarca.empty()) {
            const size_t f = t.find(fimMarca, lt);
            const size_t ate = f == std::string_view::npos ? t.size() : f + fimMarca.size();
            r.append(t.substr(lt, ate - lt));
            i = ate;
            continue;
        }
        const size_t gt = t.find('>', lt);
        const size_t fimTag = gt == std::string_view::npos ? t.size() : gt + 1;
        const std::string_view tag = t.substr(lt, fimTag - lt);
        const size_t inicioNome = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
        size_t fimNome = inicioNome;
        while (fimNome < tag.size() && !EhBranco(tag[fimNome]) && tag[fimNome] != '>' &&
               tag[fimNome] != '/')
            ++fimNome;
        const std::string_view nome = tag.substr(inicioNome, fimNome - inicioNome);
        const size_t doisPontos = nome.find(':');
        if (doisPontos == std::string_view::npos) {
            r.append(tag);
        } else {
            const std::string_view atributos = tag.substr(fimNome);
            const std::string declaracao = "xmlns:" + std::string(nome.substr(0, doisPontos));
            bool temPadrao = false, temPropria = false;
            ValorDoAtributo(atributos, "xmlns", temPadrao);
            const std::string_view ns = ValorDoAtributo(atributos, declaracao, temPropria);
            if (raiz && inicioNome == 1)
                nsRaiz.assign(ns);
            r.append(tag.substr(0, inicioNome));
            r.append(nome.substr(doisPontos + 1));
            if (temPropria && !temPadrao) {
                // Only the declaration's name changes; its value is copied as it is.
                const size_t p =
                    atributos.rfind(declaracao, static_cast<size_t>(ns.data() - atributos.data()));
                r.append(atributos.substr(0, p));
                r.append("xmlns");
                r.append(atributos.substr(p + declaracao.size()));
            } else {
                r.append(atributos);
            }
        }
        if (inicioNome == 1)
            raiz = false;
        i = fimTag;
    }
    return r;
}

}  // namespace

std::string XMLEmUTF8(std::string texto) {
    return DeclaraLatin1(texto) ? EmUTF8(texto) : std::move(texto);
}

EstruturaXML TLeitor::ValidaEstrutura() {
    if (DeclaraLatin1(arquivo_))
        AtribuiArquivo(EmUTF8(arquivo_));
    EstruturaXML info = ValidaEstruturaDasEtiquetas();
    if (!prefixadas_.empty()) {
        std::string nsRaiz;
        AtribuiArquivo(SemPrefixos(arquivo_, nsRaiz));
        info = ValidaEstruturaDasEtiquetas();
        if (!nsRaiz.empty())
            info.namespaceRaiz = nsRaiz;
    }
    return info;
}

EstruturaXML TLeitor::ValidaEstruturaDasEtiquetas() {
    ComecaEtiquetas(arquivo_.size() / 8);
    // Taken by value by the check, so that its counts stay in registers. The check keeps each
    // open element's name for its closing tag.
    // The start tag that followed a name inside a parent's name, by the pair, the last time:
    // items repeat their groups, and a name shared by several of them ("vBC", "CST") is
    // followed by another in each. Only names met with more than one follower are looked up by
    // the pair; a pair not met yet falls back on the name's last follower.
    struct Previsao {
        uint32_t anterior;  // 1 + the name, 0 while the entry is free
        uint32_t pai;
        int32_t seguinte;
    };
    constexpr size_t kPrevisoes = 128;
    Previsao previsoes[kPrevisoes];
    std::memset(previsoes, 0, sizeof previsoes);
    struct Registro {
        Gravador g;
        Previsao* previsoes;
        int64_t anterior = -1;  // the last start tag's name
        int64_t previsto = -1;
        Previsao* vaga = nullptr;  // the pair's entry, when the last name has several followers
        uint32_t pai = 0;

        [[gnu::always_inline]] std::string_view Previsto(bool& prefixada, uint32_t doPai) {
            if (anterior < 0)
                return {};
            const Nome& a = g.l->nomes_[static_cast<size_t>(anterior)];
            previsto = a.seguinte;
            if (a.variaSeguinte) {
                pai = doPai;
                vaga = &previsoes[(static_cast<uint32_t>(anterior) * 37u + doPai) &
                                  (kPrevisoes - 1)];
                if (vaga->anterior == anterior + 1 && vaga->pai == doPai)
                    previsto = vaga->seguinte;
            }
            if (previsto < 0)
                return {};
            const Etiqueta& e = g.et[g.l->nomes_[static_cast<size_t>(previsto)].exemplo];
            prefixada = e.prefixada;
            return std::string_view(g.doc + e.posicao + (e.fechamento ? 2 : 1), e.tamanhoNome);
        }
        [[gnu::always_inline]] uint32_t operator()(size_t posicao, size_t fimNome, size_t fim,
                                                   bool fechamento, bool prefixada, bool acertou,
                                                   uint32_t aberta) {
            // The check tells of a tag that ends where its name does only when its '>' is there.
            const bool plana = fim == fimNome;
            if (fechamento) {
                g.Registra(posicao, fimNome, fim, true, prefixada,
                           g.l->NomeDoFechamento(aberta, posicao + 2, fimNome, g.k), plana);
                return 0;
            }
            const uint32_t id = g.Registra(posicao, fimNome, fim, false, prefixada,
                                           acertou ? previsto : -1, plana);
            if (anterior >= 0) {
                Nome& a = g.l->nomes_[static_cast<size_t>(anterior)];
                if (a.variaSeguinte)
                    *vaga = Previsao{static_cast<uint32_t>(anterior) + 1, pai,
                                     static_cast<int32_t>(id)};
                else if (a.seguinte >= 0 && a.seguinte != static_cast<int32_t>(id))
                    a.variaSeguinte = true;
                a.seguinte = static_cast<int32_t>(id);
            }
            anterior = id;
            return id;
        }
        void Conclui() const { g.Conclui(); }
    };
    referencias_ = true;
    bool referencias = true;
    EstruturaXML info = VerificaEstrutura(arquivo_, Registro{Gravador(*this), previsoes},
                                          marcacaoNoTexto_, referencias);
    referencias_ = referencias;
    IndexaNomes();
    etiquetasProntas_ = verificadas_ = true;
    return info;
}

}  // namespace zx::fiscal

/*
 * Parses an INI text into a vector of sections, each a vector of key and value pairs, and writes
 * it back in the same order. Reads and writes go through one linear, case-blind search, so the
 * first match wins everywhere. Typed reads and writes are built on the text ones: a logical is an
 * integer, and an integer is stored as text. The file is touched only by CarregaArquivo and
 * GravaArquivo, so changes stay in memory until the latter is called.
 */
#include "fiscal/dfe/dfe_ini.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "fiscal/xml/gerador.h"

namespace zx::fiscal {

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts to unsigned char are required: toupper is undefined for negative values, which
    // accented bytes have where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

void TMemIniFile::DefineTexto(std::string_view texto) {
    secoes_.clear();
    Secao* atual = nullptr;
    size_t pos = 0;
    // The comparison includes the end, so a text without a final line break still has its last
    // line read; pos then becomes size + 1 and the loop stops.
    while (pos <= texto.size()) {
        size_t fim = texto.find('\n', pos);
        if (fim == std::string_view::npos)
            fim = texto.size();
        std::string_view linha = Apara(texto.substr(pos, fim - pos));
        pos = fim + 1;
        if (linha.empty() || linha[0] == ';')
            continue;
        if (linha.front() == '[' && linha.back() == ']') {
            // A one-character line cannot be both "[" and "]", so the size is at least 2 here and
            // the subtraction does not wrap.
            std::string nome(Apara(linha.substr(1, linha.size() - 2)));
            // A section name seen before, in any case, reopens that section, and its keys are
            // appended there.
            atual = const_cast<Secao*>(Procura(nome));
            if (!atual) {
                secoes_.push_back({nome, {}});
                // The pointer is taken after push_back, which may move the sections and invalidate
                // older pointers.
                atual = &secoes_.back();
            }
            continue;
        }
        size_t igual = linha.find('=');
        // Keys before the first section header and lines without "=" are dropped.
        if (!atual || igual == std::string_view::npos)
            continue;
        // The value keeps blanks after the "=": "a = b" gives key "a" and value " b". A repeated
        // key is stored twice, and Valor finds the first.
        atual->chaves.emplace_back(std::string(Apara(linha.substr(0, igual))),
                                   std::string(linha.substr(igual + 1)));
    }
}

// Comment lines were not kept by DefineTexto, so loading and saving a file loses them.
std::string TMemIniFile::Texto() const {
    std::string r;
    for (const Secao& s : secoes_) {
        r += "[" + s.nome + "]\n";
        for (const auto& [k, v] : s.chaves)
            r += k + "=" + v + "\n";
        r += "\n";
    }
    return r;
}

void TMemIniFile::CarregaArquivo() {
    std::ifstream in(nomeArquivo_, std::ios::binary);
    if (!in) {
        secoes_.clear();
        return;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    DefineTexto(ss.str());
}

void TMemIniFile::GravaArquivo() const {
    std::ofstream out(nomeArquivo_, std::ios::binary | std::ios::trunc);
    out << Texto();
}

const TMemIniFile::Secao* TMemIniFile::Procura(std::string_view secao) const {
    for (const Secao& s : secoes_)
        if (IguaisSemCaixa(s.nome, secao))
            return &s;
    return nullptr;
}

// The result points into the stored sections, so it must not be kept across a change to the INI.
const std::string* TMemIniFile::Valor(std::string_view secao, std::string_view chave) const {
    const Secao* s = Procura(secao);
    if (!s)
        return nullptr;
    for (const auto& [k, v] : s->chaves)
        if (IguaisSemCaixa(k, chave))
            return &v;
    return nullptr;
}

bool TMemIniFile::SecaoExiste(std::string_view secao) const {
    return Procura(secao) != nullptr;
}

std::vector<std::string> TMemIniFile::LeSecao(std::string_view secao) const {
    std::vector<std::string> r;
    if (const Secao* s = Procura(secao))
        for (const auto& kv : s->chaves)
            r.push_back(kv.first);
    return r;
}

std::string TMemIniFile::LeTexto(std::string_view secao, std::string_view chave,
                                 std::string_view padrao) const {
    const std::string* v = Valor(secao, chave);
    return v ? *v : std::string(padrao);
}

int TMemIniFile::LeInteiro(std::string_view secao, std::string_view chave, int padrao) const {
    const std::string* v = Valor(secao, chave);
    if (!v)
        return padrao;
    std::string_view t = Apara(*v);
    int r = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), r);
    // The whole value must be a number in range: "12" gives 12, while "12x", "+12", an empty value
    // or an overflow gives the default.
    return ec == std::errc() && p == t.data() + t.size() ? r : padrao;
}

bool TMemIniFile::LeLogico(std::string_view secao, std::string_view chave, bool padrao) const {
    // Nonzero numbers count as true; a word such as "true" is not a number and yields the default.
    return LeInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

void TMemIniFile::GravaTexto(std::string_view secao, std::string_view chave,
                             std::string_view valor) {
    Secao* s = const_cast<Secao*>(Procura(secao));
    if (!s) {
        secoes_.push_back({std::string(secao), {}});
        s = &secoes_.back();
    }
    for (auto& [k, v] : s->chaves)
        if (IguaisSemCaixa(k, chave)) {
            // The existing key keeps its position and its spelling; only the value changes.
            v = valor;
            return;
        }
    s->chaves.emplace_back(std::string(chave), std::string(valor));
}

void TMemIniFile::GravaInteiro(std::string_view secao, std::string_view chave, int valor) {
    GravaTexto(secao, chave, std::to_string(valor));
}

void TMemIniFile::GravaLogico(std::string_view secao, std::string_view chave, bool valor) {
    GravaTexto(secao, chave, valor ? "1" : "0");
}

}  // namespace zx::fiscal

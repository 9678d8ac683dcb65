#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zx::fiscal {

// One position of a conversion routine's two parallel lists.
template <class E>
struct ParCodigo {
    std::string_view texto;
    E valor;
};

// Last match wins; a value the list does not hold gives the empty text.
template <class E, size_t N>
std::string_view EnumeradoParaTexto(E valor, const ParCodigo<E> (&lista)[N]) {
    std::string_view r;
    for (const auto& p : lista)
        if (p.valor == valor)
            r = p.texto;
    return r;
}

inline bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x == y)
            continue;
        // Characters equal but for case are equal with the case bit set.
        if ((x | 0x20) != (y | 0x20))
            return false;
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// Case-insensitive, untrimmed, last match wins; unknown text gives the first value, ok false.
template <class E, size_t N>
E TextoParaEnumerado(bool& ok, std::string_view texto, const ParCodigo<E> (&lista)[N]) {
    // From the end: the first match found is the last one. The length and the first and last
    // characters with the case bit set rule out most entries before they are compared.
    const size_t n = texto.size();
    const char primeiro = n ? static_cast<char>(texto[0] | 0x20) : '\0';
    const char ultimo = n ? static_cast<char>(texto[n - 1] | 0x20) : '\0';
    for (size_t i = N; i-- > 0;) {
        const std::string_view t = lista[i].texto;
        if (t.size() != n || (n > 0 && (static_cast<char>(t[0] | 0x20) != primeiro ||
                                        static_cast<char>(t[n - 1] | 0x20) != ultimo)))
            continue;
        if (IguaisSemCaixa(t, texto)) {
            ok = true;
            return lista[i].valor;
        }
    }
    ok = false;
    return lista[0].valor;
}

namespace detalhe {

// A code of up to 7 bytes as one number: its bytes, letters in upper case, and its length in the
// top byte. Two such codes are equal to IguaisSemCaixa exactly when their numbers are.
constexpr uint64_t ChaveDeCodigo(std::string_view s) {
    uint64_t k = static_cast<uint64_t>(s.size()) << 56;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        k |= static_cast<uint64_t>(c) << (8 * i);
    }
    return k;
}

// The keys of a list whose codes are all short; `curtos` false when one is not.
template <class E, size_t N>
struct ChavesDaLista {
    std::array<uint64_t, N> chave{};
    bool curtos = true;
};

template <class E, size_t N>
constexpr ChavesDaLista<E, N> ChavesDe(const ParCodigo<E> (&lista)[N]) {
    ChavesDaLista<E, N> r;
    for (size_t i = 0; i < N; ++i) {
        r.curtos = r.curtos && lista[i].texto.size() <= 7;
        r.chave[i] = r.curtos ? ChaveDeCodigo(lista[i].texto) : 0;
    }
    return r;
}

}  // namespace detalhe

// TextoParaEnumerado of a list known while compiling: its codes are turned into numbers then, and
// a text is looked up by comparing one number per entry.
template <const auto& Lista>
auto TextoParaEnumerado(bool& ok, std::string_view texto) {
    static constexpr auto kChaves = detalhe::ChavesDe(Lista);
    if constexpr (!kChaves.curtos) {
        return TextoParaEnumerado(ok, texto, Lista);
    } else {
        if (texto.size() <= 7) {
            const uint64_t chave = detalhe::ChaveDeCodigo(texto);
            for (size_t i = kChaves.chave.size(); i-- > 0;)
                if (kChaves.chave[i] == chave) {
                    ok = true;
                    return Lista[i].valor;
                }
        }
        ok = false;
        return Lista[0].valor;
    }
}

}  // namespace zx::fiscal

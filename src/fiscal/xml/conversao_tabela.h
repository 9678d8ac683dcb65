#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// ChaveDeCodigo of a text of up to 7 bytes while running: its bytes by two overlapping loads,
// its letters put in upper case all at once.
inline uint64_t ChaveDoTexto(std::string_view s) {
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t w;
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = a | (static_cast<uint64_t>(b) >> (8 * (8 - n))) << 32;
    } else if (n >= 2) {
        uint16_t a, b;
        std::memcpy(&a, p, 2);
        std::memcpy(&b, p + n - 2, 2);
        w = a | (static_cast<uint64_t>(b) >> (8 * (4 - n))) << 16;
    } else {
        w = n ? static_cast<unsigned char>(p[0]) : 0;
    }
    // A byte below 0x80 from 'a' to 'z' has its high bit set in the first sum and not in the
    // second; its case bit is then cleared.
    constexpr uint64_t kAltos = 0x8080808080808080ull;
    const uint64_t sete = w & ~kAltos;
    const uint64_t minuscula =
        (sete + 0x1F1F1F1F1F1F1F1Full) & ~(sete + 0x0505050505050505ull) & ~w & kAltos;
    return (w ^ minuscula >> 2) | static_cast<uint64_t>(n) << 56;
}

// The keys of a list whose codes are all short, in an open table of twice its size: each key
// gives 1 + its last entry (0: free). `curtos` false when a code is longer.
template <size_t N>
struct ChavesDaLista {
    static_assert(N < 65535);
    static constexpr size_t kTamanho = std::bit_ceil(2 * N);
    std::array<uint64_t, kTamanho> chave{};
    std::array<uint16_t, kTamanho> entrada{};
    bool curtos = true;

    static constexpr size_t Posicao(uint64_t k) {
        return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 40) & (kTamanho - 1);
    }
    // 1 + the last entry of that key, 0 when none has it.
    constexpr size_t Entrada(uint64_t k) const {
        for (size_t h = Posicao(k);; h = (h + 1) & (kTamanho - 1))
            if (entrada[h] == 0 || chave[h] == k)
                return entrada[h];
    }
};

template <class E, size_t N>
constexpr ChavesDaLista<N> ChavesDe(const ParCodigo<E> (&lista)[N]) {
    ChavesDaLista<N> r;
    for (size_t i = 0; i < N; ++i)
        r.curtos = r.curtos && lista[i].texto.size() <= 7;
    if (!r.curtos)
        return r;
    for (size_t i = 0; i < N; ++i) {
        const uint64_t k = ChaveDeCodigo(lista[i].texto);
        size_t h = r.Posicao(k);
        while (r.entrada[h] != 0 && r.chave[h] != k)
            h = (h + 1) & (r.kTamanho - 1);
        r.chave[h] = k;
        r.entrada[h] = static_cast<uint16_t>(i + 1);  // a later entry of the key replaces it
    }
    return r;
}

}  // namespace detalhe

// TextoParaEnumerado of a list known while compiling: its codes are turned into numbers then, and
// a text is looked up by its number in a table of them.
template <const auto& Lista>
auto TextoParaEnumerado(bool& ok, std::string_view texto) {
    static constexpr auto kChaves = detalhe::ChavesDe(Lista);
    if constexpr (!kChaves.curtos) {
        return TextoParaEnumerado(ok, texto, Lista);
    } else {
        if (texto.size() <= 7) {
            const size_t e = kChaves.Entrada(detalhe::ChaveDoTexto(texto));
            if (e != 0) {
                ok = true;
                return Lista[e - 1].valor;
            }
        }
        ok = false;
        return Lista[0].valor;
    }
}

}  // namespace zx::fiscal

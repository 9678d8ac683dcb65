#pragma once

#include <cstddef>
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

}  // namespace zx::fiscal

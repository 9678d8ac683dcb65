#pragma once
// Small pieces the printer operations share: a call with one reply buffer, and the fitting of
// replies and texts.

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <QString>

#include <optional>
#include <string>

namespace zx::ecf {

// One call with a reply buffer of `tamanho` blanks, analysed under `funcao` by the brand in
// use: the reply as the library left it, or nothing when the analysis failed.
template <class F>
std::optional<std::string> le_resposta(const Entrada<F>& entrada, int tamanho,
                                       const QString& funcao) {
    std::string resposta(static_cast<std::size_t>(tamanho), ' ');
    retorno_impressora_fiscal = chama(entrada, resposta.data());
    if (!analisa_retorno(funcao)) {
        return std::nullopt;
    }
    return resposta;
}

// The reply, trimmed.
inline QString aparado(const std::string& resposta) {
    return de_win1252(resposta).trimmed();
}

// Characters `posicao` (counted from 1) to `posicao + tamanho - 1`.
inline QString trecho(const QString& texto, int posicao, int tamanho) {
    return texto.mid(posicao - 1, tamanho);
}

// An input text for a library call, in WIN1252 bytes: `chama(e, Texto(a), Texto(b))`.
struct Texto {
    explicit Texto(const QString& texto) : bytes(win1252(texto)) {}
    operator const char*() const { return bytes.c_str(); }  // NOLINT: handed to the C signature
    std::string bytes;
};
inline constexpr const char* kTextoNulo = nullptr;

// Amounts as the libraries take them, rounded on the amount's shortest decimal form: cents
// without separators (12.345 gives "1235"), and the thousandths or hundredths text of Epson
// (1.5 gives "1500" thousandths), the shortest exact decimal text of value × 1000 (× 100).
QString centavos(double valor);
QString milesimos(double valor);
QString centesimos_epson(double valor);

inline bool modelo_e(const char* modelo) {
    return modelo_impressora_fiscal == QLatin1String(modelo);
}

}  // namespace zx::ecf

/*
 * Converts between doubles, decimal text and the four-place fixed-point Currency, rounding on
 * decimal digits rather than on binary fractions. FormataDouble splits the double with Decompoe
 * and rounds the digits with Arredonda. The Currency constructor reuses that path: it formats to
 * four places and parses the text back with DoTexto. Currency::Formata needs no double and works
 * on the scaled integer alone.
 */
#include "fiscal/xml/moeda.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zx::fiscal {

namespace {

// Splits the shortest decimal form of v into sign, digits and the position of the decimal point.
struct Decimal {
    bool negativo = false;
    std::string digitos;  // no leading zeros except a lone "0"
    int pontoEm = 0;      // number of digits before the point (may be <= 0 or > size)
};

Decimal Decompoe(double v) {
    Decimal d;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, r.ptr - buf);
    if (!s.empty() && s[0] == '-') {
        d.negativo = true;
        s.remove_prefix(1);
    }
    auto e = s.find('e');
    std::string_view mant = s.substr(0, e);
    int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
    for (char c : mant)
        if (c != '.')
            d.digitos += c;
    d.pontoEm = exp + 1;
    return d;
}

// Rounds digits (with the point after `pontoEm` digits) to `casas` places, half away from zero;
// returns the integer part and the fraction as texts.
void Arredonda(const Decimal& d, int casas, std::string& inteira, std::string& fracao) {
    // Bring to a plain digit string scaled by 10^casas, plus the first dropped digit.
    std::string escalado;
    int total = d.pontoEm + casas;  // digits that stay
    // No digit stays, so the result is 0 or one unit of the last place. With total 0 the first
    // digit is the one that decides: 0.05 to one place gives 0.1. With total below 0 a zero comes
    // before it, so nothing rounds up.
    if (total <= 0) {
        escalado = "0";
        bool arredondaCima = (total == 0 && !d.digitos.empty() && d.digitos[0] >= '5');
        if (arredondaCima)
            escalado = "1";
    } else {
        for (int i = 0; i < total; ++i)
            escalado += i < static_cast<int>(d.digitos.size()) ? d.digitos[i] : '0';
        // The carry runs left through the nines: 9.995 to two places keeps 999, turns it into 000
        // and gains a leading 1, giving 10.00.
        if (total < static_cast<int>(d.digitos.size()) && d.digitos[total] >= '5') {
            int i = static_cast<int>(escalado.size()) - 1;
            while (i >= 0 && escalado[i] == '9')
                escalado[i--] = '0';
            if (i < 0)
                escalado.insert(escalado.begin(), '1');
            else
                ++escalado[i];
        }
    }
    // Guarantees at least one integer digit before the split: 0.05 to two places holds just 5,
    // becomes 005 and splits into 0 and 05.
    while (static_cast<int>(escalado.size()) < casas + 1)
        escalado.insert(escalado.begin(), '0');
    inteira = escalado.substr(0, escalado.size() - casas);
    fracao = escalado.substr(escalado.size() - casas);
    size_t nz = inteira.find_first_not_of('0');
    inteira = nz == std::string::npos ? "0" : inteira.substr(nz);
}

}  // namespace

std::string FormataDouble(double valor, int casas, char separador) {
    if (!std::isfinite(valor))
        valor = 0;
    // Also catches negative zero, which is therefore written without a sign.
    if (valor == 0) {
        std::string s = "0";
        if (casas > 0) {
            s += separador;
            s.append(casas, '0');
        }
        return s;
    }
    Decimal d = Decompoe(valor);
    std::string inteira, fracao;
    Arredonda(d, casas, inteira, fracao);
    // A negative value that rounds to zero loses its sign: -0.004 to two places is 0.00.
    bool zero = inteira == "0" && fracao.find_first_not_of('0') == std::string::npos;
    std::string s = (d.negativo && !zero) ? "-" : "";
    s += inteira;
    if (casas > 0) {
        s += separador;
        s += fracao;
    }
    return s;
}

Currency::Currency(double valor) {
    if (!std::isfinite(valor) || valor == 0)
        return;
    // The text already has four places, so DoTexto has nothing left to round: 2.67555 becomes
    // 2.6756 and then 26756.
    std::string s = FormataDouble(valor, 4);
    Currency c;
    DoTexto(s, c);
    bruto_ = c.bruto_;
}

// Writes resultado only on success. Point and comma are both decimal marks and just one may
// appear, so 1.234,56 is refused; .5 and 5. are accepted, a lone sign or point is not.
bool Currency::DoTexto(std::string_view texto, Currency& resultado) {
    while (!texto.empty() && static_cast<unsigned char>(texto.front()) <= ' ')
        texto.remove_prefix(1);
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ')
        texto.remove_suffix(1);
    if (texto.empty())
        return false;
    bool neg = false;
    if (texto[0] == '-' || texto[0] == '+') {
        neg = texto[0] == '-';
        texto.remove_prefix(1);
    }
    int64_t inteira = 0, frac = 0;
    int casas = 0;
    bool viuDigito = false, viuPonto = false, arredonda = false;
    for (char c : texto) {
        if (c == '.' || c == ',') {
            if (viuPonto)
                return false;
            viuPonto = true;
        } else if (c >= '0' && c <= '9') {
            viuDigito = true;
            if (!viuPonto) {
                // Tested before the multiplication, this caps the integer part at 922337203685469,
                // so scaling it by 10000 and adding the fraction still fits in 64 bits.
                if (inteira > 92233720368546)
                    return false;
                inteira = inteira * 10 + (c - '0');
            } else if (casas < 4) {
                frac = frac * 10 + (c - '0');
                ++casas;
            } else if (casas == 4) {
                // The fifth decimal alone decides the rounding; later ones must still be digits
                // but do not count. 1.23456 gives 12346.
                arredonda = c >= '5';
                ++casas;
            }
        } else {
            return false;
        }
    }
    if (!viuDigito)
        return false;
    // Scales a short fraction to four places: in 1.5 the 5 becomes 5000. casas may be 5 here,
    // hence the min.
    for (int i = std::min(casas, 4); i < 4; ++i)
        frac *= 10;
    int64_t bruto = inteira * 10000 + frac + (arredonda ? 1 : 0);
    resultado.bruto_ = neg ? -bruto : bruto;
    return true;
}

std::string Currency::Formata(int casas, char separador) const {
    int64_t v = bruto_;
    bool neg = v < 0;
    // Adding 1 before negating keeps the most negative int64_t from overflowing.
    uint64_t a = neg ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    uint64_t inteira, frac;
    int fcasas = casas;
    if (casas < 4) {
        static constexpr uint64_t div[] = {10000, 1000, 100, 10};
        // d is the weight of the dropped places. For 26756 at two places d is 100, q is 267 and r
        // is 56, so q goes up to 268 and splits into 2 and 68.
        uint64_t d = div[casas];
        uint64_t q = a / d, r = a % d;
        if (r * 2 >= d)
            ++q;  // half away from zero on the magnitude
        uint64_t p = 1;
        for (int i = 0; i < casas; ++i)
            p *= 10;
        inteira = q / p;
        frac = q % p;
    } else {
        inteira = a / 10000;
        frac = a % 10000;
        fcasas = 4;
    }
    char buf[48];
    // The text is built backwards from the end of the buffer: padding zeros past the fourth place,
    // fraction, separator, integer part, sign.
    char* fim = buf + sizeof buf;
    char* p = fim;
    for (int i = fcasas; i < casas; ++i)
        *--p = '0';
    for (int i = 0; i < fcasas; ++i) {
        *--p = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    if (casas > 0)
        *--p = separador;
    do {
        *--p = static_cast<char>('0' + inteira % 10);
        inteira /= 10;
    } while (inteira);
    // Judged by the digits written, so that an amount rounded to zero carries no minus sign.
    bool zero = true;
    for (char* q = p; q < fim; ++q)
        if (*q >= '1' && *q <= '9')
            zero = false;
    if (neg && !zero)
        *--p = '-';
    return std::string(p, fim);
}

}  // namespace zx::fiscal

#include "common/ie/inscricao_estadual.h"

#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

namespace zx {
namespace {

int Dig(const std::string& s, size_t i) {
    return s[i] - '0';
}

// Sum of the first weights.size() digits of s, each times its weight.
int Soma(const std::string& s, std::initializer_list<int> pesos, size_t inicio = 0) {
    int total = 0;
    size_t i = inicio;
    for (int p : pesos)
        total += Dig(s, i++) * p;
    return total;
}

// Weights from `maior` down to 2 over `n` digits from `inicio`.
int SomaDecrescente(const std::string& s, size_t n, int maior, size_t inicio = 0) {
    int total = 0;
    for (size_t i = 0; i < n; ++i)
        total += Dig(s, inicio + i) * (maior - static_cast<int>(i));
    return total;
}

// 11 minus the remainder; 0 when the remainder is 0 or 1.
int Resto11(int soma) {
    int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

// 11 minus the remainder; 0 when that gives 10 or 11.
int Onze(int soma) {
    int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

bool Comeca(const std::string& s, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (s.rfind(p, 0) == 0)
            return true;
    return false;
}

// Two check digits over 11 and 12 digits with weights 4,3,2,9..2 and 5,4,3,2,9..2 (AC, DF).
bool TrezeDigitos(const std::string& s) {
    if (s.size() != 13)
        return false;
    int d1 = Onze(Soma(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    int d2 = Onze(Soma(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d1 == Dig(s, 11) && d2 == Dig(s, 12);
}

// Nine digits, one check digit over eight with weights 9..2 by the given rule.
bool Nove(const std::string& s, int (*regra)(int)) {
    return s.size() == 9 && regra(SomaDecrescente(s, 8, 9)) == Dig(s, 8);
}

bool AP(const std::string& s) {
    if (s.size() != 9 || !Comeca(s, {"03"}))
        return false;
    const long n = std::stol(s.substr(0, 8));
    int p = 0, d = 0;
    if (n >= 3000001 && n <= 3017000) {
        p = 5;
    } else if (n >= 3017001 && n <= 3019022) {
        p = 9;
        d = 1;
    }
    int dv = 11 - (p + SomaDecrescente(s, 8, 9)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = d;
    return dv == Dig(s, 8);
}

bool AM(const std::string& s) {
    if (s.size() != 9)
        return false;
    const int soma = SomaDecrescente(s, 8, 9);
    return (soma < 11 ? 11 - soma : Resto11(soma)) == Dig(s, 8);
}

bool AL(const std::string& s) {
    if (s.size() != 9 || !Comeca(s, {"24"}) || std::string("03578").find(s[2]) == std::string::npos)
        return false;
    int dv = (SomaDecrescente(s, 8, 9) * 10) % 11;
    return (dv == 10 ? 0 : dv) == Dig(s, 8);
}

bool BA(const std::string& s) {
    if (s.size() != 8 && s.size() != 9)
        return false;
    const size_t base = s.size() - 2;  // digits before the two check digits
    const char chave = s.size() == 8 ? s[0] : s[1];
    const bool modulo10 = std::string("0123458").find(chave) != std::string::npos;
    auto dv = [&](int soma) {
        if (modulo10) {
            int d = 10 - soma % 10;
            return d == 10 ? 0 : d;
        }
        return Resto11(soma);
    };
    // The second digit first, over the base; then the first, over the base and the second.
    const int d2 = dv(SomaDecrescente(s, base, static_cast<int>(base) + 1));
    const int d1 = dv(SomaDecrescente(s, base, static_cast<int>(base) + 2) + d2 * 2);
    return d1 == Dig(s, base) && d2 == Dig(s, base + 1);
}

bool GO(const std::string& s) {
    if (s.size() != 9 || !Comeca(s, {"10", "11", "15", "20", "29"}))
        return false;
    const long n = std::stol(s.substr(0, 8));
    if (n == 11094402)
        return Dig(s, 8) == 0 || Dig(s, 8) == 1;
    const int r = SomaDecrescente(s, 8, 9) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
    return dv == Dig(s, 8);
}

bool MT(std::string s) {
    if (s.size() > 11 || s.size() < 9)
        return false;
    s.insert(0, 11 - s.size(), '0');
    return Resto11(Soma(s, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(s, 10);
}

bool MS(const std::string& s) {
    if (s.size() != 9 || !Comeca(s, {"28", "50"}))
        return false;
    const int r = SomaDecrescente(s, 8, 9) % 11;
    int dv = r == 0 ? 0 : 11 - r;
    return (dv > 9 ? 0 : dv) == Dig(s, 8);
}

bool MG(const std::string& s) {
    if (s.size() != 13)
        return false;
    // First digit: a zero goes in after the municipality; weights 1, 2 alternating; the digits
    // of the products are added; the digit completes the sum to the next ten.
    const std::string com_zero = s.substr(0, 3) + "0" + s.substr(3, 8);
    int soma = 0;
    for (size_t i = 0; i < com_zero.size(); ++i) {
        const int p = Dig(com_zero, i) * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    const int d1 = (10 - soma % 10) % 10;
    const int d2 = Resto11(Soma(s.substr(0, 11) + char('0' + d1),
                                {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d1 == Dig(s, 11) && d2 == Dig(s, 12);
}

bool PR(const std::string& s) {
    if (s.size() != 10)
        return false;
    const int d1 = Resto11(Soma(s, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int d2 = Resto11(Soma(s, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return d1 == Dig(s, 8) && d2 == Dig(s, 9);
}

bool PE(const std::string& s) {
    if (s.size() == 9) {
        const int d1 = Resto11(SomaDecrescente(s, 7, 8));
        const int d2 = Resto11(SomaDecrescente(s, 8, 9));
        return d1 == Dig(s, 7) && d2 == Dig(s, 8);
    }
    if (s.size() == 14) {  // the former CACEPE number
        int dv = 11 - Soma(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return dv == Dig(s, 13);
    }
    return false;
}

bool RN(const std::string& s) {
    if ((s.size() != 9 && s.size() != 10) || !Comeca(s, {"20"}))
        return false;
    const size_t n = s.size() - 1;
    int dv = (SomaDecrescente(s, n, static_cast<int>(n) + 1) * 10) % 11;
    return (dv == 10 ? 0 : dv) == Dig(s, n);
}

bool RO(const std::string& s) {
    auto ajusta = [](int dv) { return dv >= 10 ? dv - 10 : dv; };
    if (s.size() == 14)
        return ajusta(11 - Soma(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11) == Dig(s, 13);
    if (s.size() == 9)  // the former number: municipality, then five digits weighed
        return ajusta(11 - SomaDecrescente(s, 5, 6, 3) % 11) == Dig(s, 8);
    return false;
}

bool RR(const std::string& s) {
    if (s.size() != 9 || !Comeca(s, {"24"}))
        return false;
    return Soma(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == Dig(s, 8);
}

bool RS(const std::string& s) {
    return s.size() == 10 && Onze(Soma(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == Dig(s, 9);
}

bool SP(const std::string& s) {
    auto d1 = [](const std::string& t, size_t de) {
        return Soma(t, {1, 3, 4, 5, 6, 7, 8, 10}, de) % 11 % 10;
    };
    if (s.size() == 13 && s[0] == 'P')  // rural producer: P, eight digits, the digit, three
        return d1(s, 1) == Dig(s, 9);
    if (s.size() != 12)
        return false;
    const int d2 = Soma(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return d1(s, 0) == Dig(s, 8) && d2 == Dig(s, 11);
}

bool TO(const std::string& s) {
    if (s.size() == 9)
        return Resto11(SomaDecrescente(s, 8, 9)) == Dig(s, 8);
    if (s.size() == 11) {  // the former number: the type in digits 3 and 4 is not weighed
        const std::string tipo = s.substr(2, 2);
        if (tipo != "01" && tipo != "02" && tipo != "03" && tipo != "99")
            return false;
        return Resto11(SomaDecrescente(s.substr(0, 2) + s.substr(4), 8, 9)) == Dig(s, 10);
    }
    return false;
}

}  // namespace

bool inscricao_estadual_valida(std::string_view ie, std::string_view uf) {
    std::string s;
    for (char c : ie) {
        if (c == '.' || c == '-' || c == '/' || c == ' ')
            continue;
        s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string estado;
    for (char c : uf)
        if (c != ' ')
            estado += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s == "ISENTO")
        return estado.size() == 2;
    const bool rural = estado == "SP" && !s.empty() && s[0] == 'P';
    if (s.empty())
        return false;
    for (size_t i = rural ? 1 : 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;

    if (estado == "AC")
        return Comeca(s, {"01"}) && TrezeDigitos(s);
    if (estado == "DF")
        return Comeca(s, {"07", "08"}) && TrezeDigitos(s);
    if (estado == "AL")
        return AL(s);
    if (estado == "AP")
        return AP(s);
    if (estado == "AM")
        return AM(s);
    if (estado == "BA")
        return BA(s);
    if (estado == "CE" || estado == "PB" || estado == "PI" || estado == "SE")
        return Nove(s, Onze);
    if (estado == "ES" || estado == "SC")
        return Nove(s, Resto11);
    if (estado == "MA")
        return Comeca(s, {"12"}) && Nove(s, Resto11);
    if (estado == "PA")
        return Comeca(s, {"15"}) && Nove(s, Resto11);
    if (estado == "GO")
        return GO(s);
    if (estado == "MT")
        return MT(s);
    if (estado == "MS")
        return MS(s);
    if (estado == "MG")
        return MG(s);
    if (estado == "PR")
        return PR(s);
    if (estado == "PE")
        return PE(s);
    if (estado == "RJ")
        return s.size() == 8 && Resto11(Soma(s, {2, 7, 6, 5, 4, 3, 2})) == Dig(s, 7);
    if (estado == "RN")
        return RN(s);
    if (estado == "RO")
        return RO(s);
    if (estado == "RR")
        return RR(s);
    if (estado == "RS")
        return RS(s);
    if (estado == "SP")
        return SP(s);
    if (estado == "TO")
        return TO(s);
    return false;
}

}  // namespace zx

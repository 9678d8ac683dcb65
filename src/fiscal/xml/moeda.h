#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace zx::fiscal {

// Money, quantities and rates of the fiscal models: a signed 64-bit fixed-point number with
// exactly four decimal places. Conversions from double round the shortest decimal form of the
// double half away from zero, so 2.67555 becomes 2.6756 whatever the binary noise.
class Currency {
public:
    constexpr Currency() = default;
    constexpr Currency(int inteiro) : bruto_(static_cast<int64_t>(inteiro) * 10000) {}
    Currency(double valor);

    static constexpr Currency DoBruto(int64_t bruto) {
        Currency c;
        c.bruto_ = bruto;
        return c;
    }
    // Reads "1234.5" or "1234,5"; false when the text is not a number.
    static bool DoTexto(std::string_view texto, Currency& resultado);

    constexpr int64_t Bruto() const { return bruto_; }
    double ParaDouble() const { return static_cast<double>(bruto_) / 10000.0; }

    // The value with the given number of places (0 to 10), rounded half away from zero.
    std::string Formata(int casas, char separador = '.') const;

    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr Currency operator+(Currency a, Currency b) {
        return DoBruto(a.bruto_ + b.bruto_);
    }
    friend constexpr Currency operator-(Currency a, Currency b) {
        return DoBruto(a.bruto_ - b.bruto_);
    }
    Currency& operator+=(Currency o) {
        bruto_ += o.bruto_;
        return *this;
    }

private:
    int64_t bruto_ = 0;
};

// Writes a double with exactly `casas` places (0 to 15), rounding its shortest decimal form half
// away from zero; locale-independent.
std::string FormataDouble(double valor, int casas, char separador = '.');

}  // namespace zx::fiscal

#pragma once
// A small JSON value for the simulator's flat files. Numbers keep their literal text, so money
// written as 123.45 reads back as 12345 cents without passing through a double.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zx::ecf_sim {

class Json {
public:
    enum class Tipo { nulo, booleano, numero, texto, lista, objeto };

    Json() = default;
    static Json booleano(bool v);
    static Json inteiro(std::int64_t v);
    static Json dinheiro(std::int64_t centavos);  // 2 decimals: 1234 -> 12.34
    static Json texto(std::string v);
    static Json numero_texto(std::string literal);  // a JSON number literal, kept as written
    static Json lista();
    static Json objeto();

    Tipo tipo() const { return tipo_; }
    bool nulo() const { return tipo_ == Tipo::nulo; }

    // Readers with a default for an absent or mistyped value.
    bool como_booleano(bool padrao = false) const;
    std::int64_t como_inteiro(std::int64_t padrao = 0) const;
    std::int64_t como_centavos(std::int64_t padrao = 0) const;
    std::string como_texto(const std::string& padrao = {}) const;

    // Objects: members in insertion order.
    Json& operator[](const std::string& chave);  // adds a null member when absent
    const Json* busca(const std::string& chave) const;
    Json* busca(const std::string& chave);
    void remove(const std::string& chave);
    const std::vector<std::pair<std::string, Json>>& membros() const { return membros_; }

    // Lists.
    void anexa(Json v);
    std::vector<Json>& itens() { return itens_; }
    const std::vector<Json>& itens() const { return itens_; }

    std::string escreve() const;
    // False on a malformed text (the value is then null).
    static bool le(const std::string& texto, Json& saida);

private:
    void escreve_em(std::string& s) const;

    Tipo tipo_ = Tipo::nulo;
    bool booleano_ = false;
    std::string texto_;  // the string, or a number's literal
    std::vector<Json> itens_;
    std::vector<std::pair<std::string, Json>> membros_;
};

// Decimal text -> integer scaled by 10^casas, rounded half away from zero. Accepts a comma or a
// point as the decimal separator (the last one found; earlier ones are taken as thousands
// separators) and a leading sign. False when the text holds anything else or no digit.
bool le_decimal(const std::string& texto, int casas, std::int64_t& saida);
// Integer scaled by 10^casas -> "123.45".
std::string escreve_decimal(std::int64_t valor, int casas);

// Windows-1252 <-> UTF-8 (the vendor libraries' texts travel as WIN1252 bytes).
std::string win1252_para_utf8(const std::string& s);
std::string utf8_para_win1252(const std::string& s);

}  // namespace zx::ecf_sim

#pragma once
// The sales invoice's status words as its triggers read them. An NFC-e passes through the
// NF-e's states under its own words ("NFCE Autorizada" ...) and counts as that NF-e word: the
// readers of what the triggers moved (past stock, sales histories, repairs) count the same words.
// Header only: the support tools read it without the server library.

#include <span>
#include <string>
#include <string_view>

namespace zx::logica::status_venda {

// The invoiced statuses, and those that undo an invoiced one, as NF-e words.
inline constexpr std::string_view kFaturadas[] = {"NFE Autorizada", "NFSE Autorizada", "Faturada"};
inline constexpr std::string_view kDesfeitas[] = {"NFE Cancelada", "NFSE Cancelada", "Cancelada",
                                                  "NFE Denegada"};

inline constexpr std::string_view kPrefixoNfe = "NFE ";
inline constexpr std::string_view kPrefixoNfce = "NFCE ";

// SQL: the status `coluna` read as its NF-e word.
inline std::string como_nfe(std::string_view coluna) {
    const std::string c(coluna);
    return "IIF(" + c + " STARTING WITH '" + std::string(kPrefixoNfce) + "', '" +
           std::string(kPrefixoNfe) + "' || SUBSTRING(" + c + " FROM " +
           std::to_string(kPrefixoNfce.size() + 1) + "), " + c + ")";
}

// SQL: the list "('NFE Autorizada', ...)" of the words; `com_nfce` puts each NF-e word's NFC-e
// word after it, so a reader tests the column itself (and its index still serves).
inline std::string lista(std::span<const std::string_view> palavras, bool com_nfce = false) {
    std::string l;
    const auto junta = [&l](std::string_view prefixo, std::string_view resto) {
        l += (l.empty() ? "('" : ", '") + std::string(prefixo) + std::string(resto) + "'";
    };
    for (std::string_view p : palavras) {
        junta({}, p);
        if (com_nfce && p.starts_with(kPrefixoNfe)) {
            junta(kPrefixoNfce, p.substr(kPrefixoNfe.size()));
        }
    }
    return l + ")";
}

}  // namespace zx::logica::status_venda

#pragma once
// The NCM codes of the two legal filters of the inventory: products leaving tax substitution
// in Santa Catarina under Decree 1173 and under Circular SEF/DIAT 005/2019.

#include <span>
#include <string>
#include <vector>

namespace zx::estoque {

enum class FiltroLegal { Nenhum, Decreto1173, Circular005_2019 };

// One published list: codes compared by their first `digitos` digits (8: whole codes).
struct ListaNcm {
    int digitos;
    std::span<const char* const> codigos;
};

// The filter's lists in the order the act gives them (none for Nenhum).
const std::vector<ListaNcm>& listas_ncm(FiltroLegal filtro);

// The product filter's term keeping the products whose NCM is in the lists ("  AND
// PR.CLASSIFICACAO_FISCAL IN (SELECT ...)"); empty for Nenhum. Built from the lists alone.
std::string condicao_ncm(FiltroLegal filtro);

}  // namespace zx::estoque

/*
 * Turns the code lists of a legal filter into one SQL condition on the product's NCM: lists are
 * merged by prefix length, each length gives one IN term, and the terms are joined by OR.
 */
#include "stock/inventario_ncm.h"

#include <map>

namespace zx::estoque {

std::string condicao_ncm(FiltroLegal filtro) {
    const std::vector<ListaNcm>& listas = listas_ncm(filtro);
    if (listas.empty()) {
        return {};
    }
    // The act's two lists of one length go into one IN.
    std::map<int, std::string> porDigitos;
    for (const ListaNcm& l : listas) {
        std::string& in = porDigitos[l.digitos];
        for (const char* codigo : l.codigos) {
            in += (in.empty() ? "'" : ", '") + std::string(codigo) + "'";
        }
    }
    std::string condicao;
    for (const auto& [digitos, in] : porDigitos) {
        // Four digits give SUBSTRING(X.CADASTRO FROM 1 FOR 4); eight compare the code whole.
        const std::string coluna =
            digitos == 8 ? "X.CADASTRO" : "SUBSTRING(X.CADASTRO FROM 1 FOR " + std::to_string(digitos) + ")";
        condicao += (condicao.empty() ? "" : " OR ") + coluna + " IN (" + in + ")";
    }
    return "  AND PR.CLASSIFICACAO_FISCAL IN (SELECT X.CADASTRO\nFROM CAD_CLASSIFICACAO_FISCAL X\nWHERE " + condicao +
           ")";
}

}  // namespace zx::estoque

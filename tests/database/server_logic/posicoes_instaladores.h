#pragma once
// Where each installer stands in one of the updater's recreation lists, by position.

#include "database/updater/registro_atualizacao.h"

#include <QString>

#include <map>
#include <vector>

namespace zx::test {

inline std::map<int, QString> posicoes(const std::vector<InstaladorObjeto>& lista) {
    std::map<int, QString> r;
    for (const auto& i : lista) {
        r[i.ordem] = i.nome;
    }
    return r;
}

}  // namespace zx::test

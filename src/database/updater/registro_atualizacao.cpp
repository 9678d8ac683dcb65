/*
 * Collects what an update run executes into five lists and hands them out in running order.
 * Registration appends in arrival order; sorting waits until a list is asked for and works on a
 * copy.
 */
#include "database/updater/registro_atualizacao.h"

#include <algorithm>

namespace zx {

void RegistroAtualizacao::registra_passo(PassoAtualizacao passo) {
    passos_.push_back(std::move(passo));
}
void RegistroAtualizacao::registra_passo_especifico(PassoAtualizacao passo) {
    especificos_.push_back(std::move(passo));
}
void RegistroAtualizacao::registra_passo_frente_caixa(PassoAtualizacao passo) {
    frente_caixa_.push_back(std::move(passo));
}
void RegistroAtualizacao::registra_instalador_trigger(InstaladorObjeto instalador) {
    triggers_.push_back(std::move(instalador));
}
void RegistroAtualizacao::registra_instalador_procedure(InstaladorObjeto instalador) {
    procedures_.push_back(std::move(instalador));
}

std::vector<PassoAtualizacao> RegistroAtualizacao::ordena(std::vector<PassoAtualizacao> v) {
    // Stable, so entries equal in all three fields keep their registration order; (2017, 7, 10)
    // runs before (2017, 8, 1).
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return std::tie(a.ano, a.mes, a.ordem) < std::tie(b.ano, b.mes, b.ordem);
    });
    return v;
}

std::vector<InstaladorObjeto> RegistroAtualizacao::ordena(std::vector<InstaladorObjeto> v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.ordem < b.ordem; });
    return v;
}

RegistroAtualizacao& registro_atualizacao() {
    // Built on the first call, so a registration made during static initialisation finds it ready.
    static RegistroAtualizacao registro;
    return registro;
}

}  // namespace zx

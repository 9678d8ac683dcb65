// The state-registration check library: a module beside the program that exports the one
// routine the person registration fetches by name. It answers 0 for a valid registration,
// 1 for an invalid one and -1 when a parameter is missing.

#include "common/ie/inscricao_estadual.h"

#include <cctype>
#include <string>

extern "C" __attribute__((visibility("default"))) int ConsisteInscricaoEstadual(const char* ie, const char* uf) {
    if (!ie || !uf) {
        return -1;
    }
    std::string estado(uf);
    for (char& c : estado) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return zx::inscricao_estadual_valida(ie, estado) ? 0 : 1;
}

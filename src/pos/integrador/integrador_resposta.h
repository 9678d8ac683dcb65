#pragma once

#include <string>

#include "fiscal/xml/leitor.h"

namespace zx::integrador {

// The head of an Integrador answer: whose command it answers and the Integrador's own verdict
// ("EE" when it could not process the command).
class TIntegradorResposta {
public:
    fiscal::TLeitor Leitor;
    int Identificador = 0;
    std::string Codigo;
    std::string Valor;

    void Limpa();
    void LeResposta(const std::string& resposta);
};

}  // namespace zx::integrador

#pragma once
// Every trigger and stored procedure this library writes, with the database it goes to, so
// that what an installation holds can be checked against what the program defines.

#include <QString>

#include <vector>

namespace zx {

struct ObjetoServidor {
    QString nome;
    bool trigger = true;
    QString banco;  // file name without extension: "DADOS"
};

std::vector<ObjetoServidor> objetos_logica_servidor();

}  // namespace zx

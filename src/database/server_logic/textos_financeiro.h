#pragma once
// The statements of the finance objects: account statement, settlement postings, cheques,
// expenses and the finance listings. Internal to this library.

#include "database/server_logic/textos.h"

namespace zx::logica {

std::vector<Objeto> objetos_extrato();
std::vector<Objeto> objetos_cheques();
std::vector<Objeto> objetos_procedures_cheques();
std::vector<Objeto> objetos_procedures_cheques_emitidos();
std::vector<Objeto> objetos_despesas();
std::vector<Objeto> objetos_listagens_financeiro();

}  // namespace zx::logica

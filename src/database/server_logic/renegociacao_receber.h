#pragma once
// What the database does when a renegotiation of a customer's titles is deleted.

#include "database/server_logic/textos.h"

#include <QStringList>

namespace zx {

class MotorAtualizacao;

bool cria_triggers_renegociacao_titulo(MotorAtualizacao& m);

QStringList objetos_renegociacao_receber();

namespace logica {
std::vector<Objeto> objetos_renegociacao_receber();
}  // namespace logica

}  // namespace zx

#pragma once
// What the database does when a vehicle purchase order is closed, reopened, changed or deleted:
// the vehicle's cost copy ("OC") and the order's payable titles follow the order.

#include "database/server_logic/textos.h"

#include <QStringList>

namespace zx {

class MotorAtualizacao;

bool cria_triggers_ordem_compra(MotorAtualizacao& m);

QStringList objetos_ordem_compra();

namespace logica {
std::vector<Objeto> objetos_ordem_compra();
}  // namespace logica

}  // namespace zx

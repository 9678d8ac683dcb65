#pragma once
// The triggers that take a stock movement's and an inventory's lines away with their head: the
// tables keep no cascading key, and a line deleted this way goes through its own delete
// trigger (a movement line gives its stock back).

#include <QStringList>

#include <vector>

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

namespace logica {
struct Objeto;
std::vector<Objeto> objetos_exclusao_cabecalho_estoque();
}  // namespace logica

bool cria_trigger_mov_movimentacao_estoque_01(MotorAtualizacao& m);
bool cria_trigger_mov_inventario_01(MotorAtualizacao& m);

// Both, on every update and on a new installation (a step behind the newest month's gate).
void instala_exclusao_cabecalho_estoque(MotorAtualizacao& m);
void registra_exclusao_cabecalho_estoque(RegistroAtualizacao& registro);

QStringList objetos_exclusao_cabecalho_estoque();

}  // namespace zx

#pragma once
// The listing of a receivable instalment's occurrences, read by the settlement and the
// occurrence windows.

#include "database/server_logic/textos.h"

#include <QStringList>

namespace zx {

class MotorAtualizacao;

bool cria_procedure_pro_mov_it_receber_ocorrencia(MotorAtualizacao& m);

QStringList objetos_ocorrencias_receber();

namespace logica {
std::vector<Objeto> objetos_ocorrencias_receber();
}  // namespace logica

}  // namespace zx

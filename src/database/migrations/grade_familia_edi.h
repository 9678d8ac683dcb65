#pragma once
// The last step of the 2017-07 baseline of the main database: product colours, grades and
// families, background-service settings, EDI models, the entry CFOP map, account transfers,
// row-hash counts with nullable hashes, file layouts and supplier types.

namespace zx {

class MotorAtualizacao;
class RegistroAtualizacao;

void atualiza_banco_2017_07_grade_familia_edi(MotorAtualizacao& m);

// Registers it as the last step of the 2017-07 group.
void registra_passo_2017_07_grade_familia_edi(RegistroAtualizacao& registro);

}  // namespace zx
